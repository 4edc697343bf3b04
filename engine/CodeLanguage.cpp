#include "engine/CodeLanguage.h"

#include <array>
#include <unordered_map>

#include "engine/FileKinds.h"

namespace vorbel {

namespace {

constexpr int kLanguages = static_cast<int>(CodeLanguage::kOther) + 1;

// Keywords, literal words (true, null, ...) and the words of the
// preprocessor. Short on purpose: a name left out is read as any other name.
constexpr std::string_view kCKeywords =
    "auto break case char const continue default do double else enum extern float for goto if inline int long "
    "register restrict return short signed sizeof static struct switch typedef union unsigned void volatile while "
    "_Bool include define undef ifdef ifndef endif elif pragma NULL";
constexpr std::string_view kCppKeywords =
    "bool catch class constexpr const_cast decltype delete dynamic_cast explicit false final friend mutable namespace "
    "new noexcept nullptr operator override private protected public reinterpret_cast static_cast template this "
    "throw true try typeid typename using virtual";
constexpr std::string_view kCSharpKeywords =
    "abstract as base bool break byte case catch char checked class const continue decimal default delegate do "
    "double else enum event explicit extern false finally fixed float for foreach goto if implicit in int interface "
    "internal is lock long namespace new null object operator out override params private protected public readonly "
    "ref return sbyte sealed short sizeof stackalloc static string struct switch this throw true try typeof uint "
    "ulong unchecked unsafe ushort using var virtual void volatile while async await get set";
constexpr std::string_view kJavaKeywords =
    "abstract assert boolean break byte case catch char class const continue default do double else enum extends "
    "final finally float for goto if implements import instanceof int interface long native new package private "
    "protected public return short static strictfp super switch synchronized this throw throws transient try void "
    "volatile while true false null var record yield";
constexpr std::string_view kJavaScriptKeywords =
    "async await break case catch class const continue debugger default delete do else export extends false "
    "finally for function if import in instanceof let new null of return super switch this throw true try typeof "
    "undefined var void while with yield interface type enum implements private public protected readonly";
constexpr std::string_view kPythonKeywords =
    "False None True and as assert async await break class continue def del elif else except finally for from "
    "global if import in is lambda nonlocal not or pass raise return try while with yield";
constexpr std::string_view kGoKeywords =
    "break case chan const continue default defer else fallthrough for func go goto if import interface map package "
    "range return select struct switch type var true false nil";
constexpr std::string_view kRustKeywords =
    "as async await break const continue crate dyn else enum extern false fn for if impl in let loop match mod move "
    "mut pub ref return self Self static struct super trait true type unsafe use where while";
constexpr std::string_view kKotlinKeywords =
    "as break class continue do else false for fun if in interface is null object package return super this throw "
    "true try typealias val var when while import";
constexpr std::string_view kScalaKeywords =
    "abstract case catch class def do else extends false final finally for if implicit import lazy match new null "
    "object override package private protected return sealed super this throw trait try true type val var while "
    "with yield";
constexpr std::string_view kSwiftKeywords =
    "as break case catch class continue default defer deinit do else enum extension fallthrough false for func "
    "guard if import in init is let nil protocol repeat return self struct subscript super switch throw throws true "
    "try typealias var where while";
constexpr std::string_view kObjectiveCExtra = "self super nil YES NO interface implementation end property";
constexpr std::string_view kPhpKeywords =
    "abstract and array as break case catch class clone const continue declare default do echo else elseif empty "
    "extends false final finally fn for foreach function global if implements include include_once instanceof "
    "interface isset list namespace new null or print private protected public require require_once return static "
    "switch throw trait true try unset use var while xor yield";
constexpr std::string_view kRubyKeywords =
    "alias and begin break case class def defined do else elsif end ensure false for if in module next nil not or "
    "redo rescue retry return self super then true undef unless until when while yield require";

// The keywords with a role (CodeLanguage.h, WordRole), each a subset of its
// language's keywords. A loop's keyword is the same whether it tests first or
// last, counts or iterates; "do" opens no loop in Swift and Ruby.
constexpr std::string_view kCLoops = "for while do";
constexpr std::string_view kCSharpLoops = "for foreach while do";
constexpr std::string_view kPythonLoops = "for while";
constexpr std::string_view kGoLoops = "for";
constexpr std::string_view kRustLoops = "for while loop";
constexpr std::string_view kSwiftLoops = "for while repeat";
constexpr std::string_view kRubyLoops = "for while until";
// Who may see a name, whether it may change, how it is stored, and the
// words that only introduce a declaration: copies add and drop them freely.
constexpr std::string_view kCDecorations = "static extern inline register volatile auto const void";
constexpr std::string_view kCppDecorations =
    "virtual override final public private protected explicit constexpr mutable";
constexpr std::string_view kCSharpDecorations =
    "public private protected internal static readonly sealed virtual override abstract const void async "
    "volatile extern unsafe";
constexpr std::string_view kJavaDecorations =
    "public private protected static final abstract synchronized transient volatile native strictfp void";
constexpr std::string_view kJavaScriptDecorations = "const let var async export public private protected readonly";
constexpr std::string_view kGoDecorations = "var const";
constexpr std::string_view kRustDecorations = "let mut pub";
constexpr std::string_view kKotlinDecorations = "val var";
constexpr std::string_view kScalaDecorations = "val var lazy private protected override final abstract sealed implicit";
constexpr std::string_view kSwiftDecorations = "let var";
constexpr std::string_view kPhpDecorations = "public private protected static final abstract var";
// Built-in types, where a declaration names its type first.
constexpr std::string_view kCTypes = "char short int long float double signed unsigned _Bool";
constexpr std::string_view kCppTypes = "bool";
constexpr std::string_view kCSharpTypes =
    "bool byte sbyte char decimal double float int uint long ulong short ushort object string var";
constexpr std::string_view kJavaTypes = "boolean byte char short int long float double var";

template <typename Add>
void ForEachWord(std::string_view words, Add add) {
  while (!words.empty()) {
    const size_t space = words.find(' ');
    add(words.substr(0, space));
    if (space == std::string_view::npos) break;
    words.remove_prefix(space + 1);
  }
}

struct KeywordTables {
  std::array<std::unordered_map<std::string_view, WordRole>, kLanguages> words;  // each keyword's role

  KeywordTables() {
    auto add = [this](CodeLanguage language, std::initializer_list<std::string_view> lists) {
      for (CodeLanguage to : {language, CodeLanguage::kOther}) {
        auto& table = words[static_cast<int>(to)];
        for (std::string_view list : lists) {
          ForEachWord(list, [&](std::string_view word) { table.emplace(word, WordRole::kOther); });
        }
      }
    };
    add(CodeLanguage::kC, {kCKeywords});
    add(CodeLanguage::kCpp, {kCKeywords, kCppKeywords});
    add(CodeLanguage::kCSharp, {kCSharpKeywords});
    add(CodeLanguage::kJava, {kJavaKeywords});
    add(CodeLanguage::kJavaScript, {kJavaScriptKeywords});
    add(CodeLanguage::kPython, {kPythonKeywords});
    add(CodeLanguage::kGo, {kGoKeywords});
    add(CodeLanguage::kRust, {kRustKeywords});
    add(CodeLanguage::kKotlin, {kKotlinKeywords});
    add(CodeLanguage::kScala, {kScalaKeywords});
    add(CodeLanguage::kSwift, {kSwiftKeywords});
    add(CodeLanguage::kObjectiveC, {kCKeywords, kObjectiveCExtra});
    add(CodeLanguage::kPhp, {kPhpKeywords});
    add(CodeLanguage::kRuby, {kRubyKeywords});

    // Only a keyword has a role. A word keeps the first role it is given,
    // also in kOther, which has every language's.
    auto role = [this](CodeLanguage language, WordRole what, std::initializer_list<std::string_view> lists) {
      for (CodeLanguage to : {language, CodeLanguage::kOther}) {
        auto& table = words[static_cast<int>(to)];
        for (std::string_view list : lists) {
          ForEachWord(list, [&](std::string_view word) {
            const auto keyword = table.find(word);
            if (keyword != table.end() && keyword->second == WordRole::kOther) keyword->second = what;
          });
        }
      }
    };
    role(CodeLanguage::kC, WordRole::kLoop, {kCLoops});
    role(CodeLanguage::kC, WordRole::kDecoration, {kCDecorations});
    role(CodeLanguage::kC, WordRole::kType, {kCTypes});
    role(CodeLanguage::kCpp, WordRole::kLoop, {kCLoops});
    role(CodeLanguage::kCpp, WordRole::kDecoration, {kCDecorations, kCppDecorations});
    role(CodeLanguage::kCpp, WordRole::kType, {kCTypes, kCppTypes});
    role(CodeLanguage::kObjectiveC, WordRole::kLoop, {kCLoops});
    role(CodeLanguage::kObjectiveC, WordRole::kDecoration, {kCDecorations});
    role(CodeLanguage::kObjectiveC, WordRole::kType, {kCTypes});
    role(CodeLanguage::kCSharp, WordRole::kLoop, {kCSharpLoops});
    role(CodeLanguage::kCSharp, WordRole::kDecoration, {kCSharpDecorations});
    role(CodeLanguage::kCSharp, WordRole::kType, {kCSharpTypes});
    role(CodeLanguage::kJava, WordRole::kLoop, {kCLoops});
    role(CodeLanguage::kJava, WordRole::kDecoration, {kJavaDecorations});
    role(CodeLanguage::kJava, WordRole::kType, {kJavaTypes});
    role(CodeLanguage::kJavaScript, WordRole::kLoop, {kCLoops});
    role(CodeLanguage::kJavaScript, WordRole::kDecoration, {kJavaScriptDecorations});
    role(CodeLanguage::kPython, WordRole::kLoop, {kPythonLoops});
    role(CodeLanguage::kGo, WordRole::kLoop, {kGoLoops});
    role(CodeLanguage::kGo, WordRole::kDecoration, {kGoDecorations});
    role(CodeLanguage::kRust, WordRole::kLoop, {kRustLoops});
    role(CodeLanguage::kRust, WordRole::kDecoration, {kRustDecorations});
    role(CodeLanguage::kKotlin, WordRole::kLoop, {kCLoops});
    role(CodeLanguage::kKotlin, WordRole::kDecoration, {kKotlinDecorations});
    role(CodeLanguage::kScala, WordRole::kLoop, {kCLoops});
    role(CodeLanguage::kScala, WordRole::kDecoration, {kScalaDecorations});
    role(CodeLanguage::kSwift, WordRole::kLoop, {kSwiftLoops});
    role(CodeLanguage::kSwift, WordRole::kDecoration, {kSwiftDecorations});
    role(CodeLanguage::kPhp, WordRole::kLoop, {kCSharpLoops});
    role(CodeLanguage::kPhp, WordRole::kDecoration, {kPhpDecorations});
    role(CodeLanguage::kRuby, WordRole::kLoop, {kRubyLoops});
  }
};

const KeywordTables& Keywords() {
  static const KeywordTables tables;
  return tables;
}

//                                   slash  hash   doc    multi  back   triple verb   type   braces member own
constexpr LanguageRules kCRules     {true,  false, false, false, false, false, false, true,  true,  "",   ""};
constexpr LanguageRules kCppRules   {true,  false, false, false, false, false, false, true,  true,  ".",  "this"};
constexpr LanguageRules kObjCRules  {true,  false, false, false, false, false, false, true,  true,  "",   "self"};
constexpr LanguageRules kRustRules  {true,  false, false, false, false, false, false, false, true,  ".",  "self"};
constexpr LanguageRules kCSharpRules{true,  false, false, false, false, true,  true,  true,  true,  ".",  "this"};
constexpr LanguageRules kJavaRules  {true,  false, false, false, false, true,  false, true,  true,  ".",  "this"};
constexpr LanguageRules kJvmRules   {true,  false, false, false, false, true,  false, false, true,  ".",  "this"};
constexpr LanguageRules kSwiftRules {true,  false, false, false, false, true,  false, false, true,  ".",  "self"};
constexpr LanguageRules kScriptRules{true,  false, false, false, true,  false, false, false, true,  ".",  "this"};
constexpr LanguageRules kGoRules    {true,  false, false, false, true,  false, false, false, true,  ".",  ""};
constexpr LanguageRules kPythonRules{false, true,  true,  false, false, true,  false, false, false, ".",  "self"};
constexpr LanguageRules kPhpRules   {true,  true,  false, true,  false, false, false, false, true,  "->", "$this"};
constexpr LanguageRules kRubyRules  {false, true,  false, true,  false, false, false, false, false, ".",  "self"};
// A language not known: where its types and members go is not known either.
constexpr LanguageRules kOtherRules {true,  false, false, false, false, false, false, false, true,  "",   ""};

}  // namespace

CodeLanguage CodeLanguageOf(std::string_view path) {
  const FileType* type = FileTypeOf(path);
  return type != nullptr ? type->language : CodeLanguage::kOther;
}

const LanguageRules& RulesOf(CodeLanguage language) {
  switch (language) {
    case CodeLanguage::kCSharp: return kCSharpRules;
    case CodeLanguage::kJava: return kJavaRules;
    case CodeLanguage::kKotlin: return kJvmRules;
    case CodeLanguage::kScala: return kJvmRules;
    case CodeLanguage::kSwift: return kSwiftRules;
    case CodeLanguage::kJavaScript: return kScriptRules;
    case CodeLanguage::kGo: return kGoRules;
    case CodeLanguage::kPython: return kPythonRules;
    case CodeLanguage::kPhp: return kPhpRules;
    case CodeLanguage::kRuby: return kRubyRules;
    case CodeLanguage::kC: return kCRules;
    case CodeLanguage::kRust: return kRustRules;
    case CodeLanguage::kObjectiveC: return kObjCRules;
    case CodeLanguage::kOther: return kOtherRules;
    case CodeLanguage::kCpp: break;
  }
  return kCppRules;
}

bool IsKeyword(CodeLanguage language, std::string_view word) {
  return KeywordRole(language, word).has_value();
}

std::optional<WordRole> KeywordRole(CodeLanguage language, std::string_view word) {
  if (word.size() > 16) return std::nullopt;
  const auto& words = Keywords().words[static_cast<int>(language)];
  const auto found = words.find(word);
  if (found == words.end()) return std::nullopt;
  return found->second;
}

WordRole RoleOf(CodeLanguage language, std::string_view word) {
  return KeywordRole(language, word).value_or(WordRole::kOther);
}

}  // namespace vorbel
