// Reading code for its structure: what becomes a token in each language, where
// each token lies in the text, and what that does to the scores of disguised
// copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/CodeLanguage.h"
#include "engine/Document.h"
#include "tests/engine/ListBuilder.h"
#include "engine/StructureReader.h"

namespace vorbel {
namespace {

// Shows that StructureReader turns program text into tokens that stay the same when names,
// comments, layout and declarations are disguised. The first tests compare token texts for each
// language, then the byte ranges that lead from a token back to the source, and the ranges left
// out. The later tests go through the whole engine: sources are written to files, read as a
// DocumentList with a chosen CodeReading, and scored pair by pair. A change to what counts as a
// token can thus show twice, as a changed list here and as a changed score there.
std::vector<std::string> Tokens(CodeLanguage language, const std::string& text) {
  StructureReader reader(text, language);
  std::vector<std::string> tokens;
  while (reader.ReadToken()) tokens.emplace_back(reader.GetTokenText());
  // Both checks run for each text given to this helper, so all table rows also test the end of the
  // input, including the row that gives no token.
  EXPECT_TRUE(reader.IsFinished());
  EXPECT_FALSE(reader.ReadToken()) << "a finished reader stays finished";
  return tokens;
}

using Lang = CodeLanguage;

// Some rows pin down several rules at once. In "do x--; while (x >= 0);" both "do" and "while"
// give "loop", and ">=" gives "<", so a do loop has two loop tokens. In "Map<String, List<int[]>>
// m; (int) x; a < b;" the generic type vanishes because a name follows it, the cast keeps its
// "int" because it opens no declaration, and "a < b" remains a comparison although it too begins
// with a name and "<".
TEST(StructureReaderTest, TokensByLanguage) {
  const struct {
    // The language is given directly, not through a file name, so one word can be tried in
    // several: "def" is a keyword in Python and in kOther, but just another name in Java.
    Lang language;
    std::string text;
    // Literals are expected with their quotes and prefixes, exactly as written. Where one ends
    // depends on the language: in the Java row a backslash keeps the next quote inside the string,
    // while in the C# string that starts with @ the backslash is plain text and a doubled quote
    // stays inside.
    std::vector<std::string> tokens;
  } cases[] = {
      // Names become id; keywords, operators (longest first) and numbers stay.
      {Lang::kJava, "total = count >>>= 0x1F + 3.14e-2f;", {"id", "=", "id", ">>>=", "0x1F", "+", "3.14e-2f", ";"}},
      {Lang::kJava, "if (Ölçü == _a++) return x$;", {"if", "(", "id", "==", "id", "++", ")", "return", "id", ";"}},
      // A member's name after an object keeps its text; one of the own
      // object's is the program's own. Where members are the program's own
      // (C's structs), every name is id.
      {Lang::kJava, "in.nextInt() + this.count", {"id", ".", "nextInt", "(", ")", "+", "this", ".", "id"}},
      {Lang::kPython, "self.items.append(x)", {"id", ".", "id", ".", "append", "(", "id", ")"}},
      {Lang::kPhp, "$this->n . $o->size()", {"id", "->", "id", ".", "id", "->", "size", "(", ")"}},
      {Lang::kC, "p.x = q->next;", {"id", ".", "id", "=", "id", "->", "id", ";"}},
      // Every loop is "loop", every comparison of order "<".
      {Lang::kJava, "do x--; while (x >= 0);", {"loop", "id", "--", ";", "loop", "(", "id", "<", "0", ")", ";"}},
      {Lang::kPython, "for a in b:\n  while a > 1: pass",
       {"loop", "id", "in", "id", ":", "loop", "id", "<", "1", ":", "pass"}},
      {Lang::kRuby, "until done do end", {"loop", "id", "do", "end"}},
      // Words that only decorate a declaration, the type that opens one, and
      // grouping braces are left out.
      {Lang::kJava, "public static final int[] v = {1};", {"id", "=", "1", ";"}},
      {Lang::kJava, "Map<String, List<int[]>> m; (int) x; a < b;",
       {"id", ";", "(", "int", ")", "id", ";", "id", "<", "id", ";"}},
      {Lang::kCpp, "const std::vector<int>& v, unsigned long n, char **argv", {"id", "::", "id", ",", "id", ",", "id"}},
      {Lang::kJavaScript, "const f = function(a) { let b = a; }",
       {"id", "=", "function", "(", "id", ")", "id", "=", "id", ";"}},
      // ...but not in languages that write the type after the name, nor
      // braces that make data.
      {Lang::kGo, "var n int = 1", {"id", "id", "=", "1"}},
      {Lang::kPython, "d = {}", {"id", "=", "{", "}"}},
      {Lang::kC, "x<<=2; a->b; .5", {"id", "<<=", "2", ";", "id", "->", "id", ";", ".5"}},
      // Comments are dropped in each language's own forms.
      {Lang::kJava, "a /* b\n c */ + // d\n e /** f */", {"id", "+", "id"}},
      {Lang::kJava, "x /* never closed", {"id"}},
      {Lang::kPython, "x = 1  # note\n# whole line\ny //= 2", {"id", "=", "1", "id", "//=", "2"}},
      {Lang::kC, "#include <stdio.h>\n#define N 3", {"#", "include", "<", "id", ".", "id", "<", "#", "define", "id", "3"}},
      {Lang::kPhp, "$a = 1; # note\n// more\n$b", {"id", "=", "1", ";", "id"}},
      // A literal is one token, as written, escapes and all.
      {Lang::kJava, R"(s = "a \" // b" + '\'' + "";)", {"id", "=", R"("a \" // b")", "+", R"('\'')", "+", R"("")", ";"}},
      {Lang::kJava, "t = \"\"\"\n  text \"block\"\n\"\"\";", {"id", "=", "\"\"\"\n  text \"block\"\n\"\"\"", ";"}},
      {Lang::kCSharp, "p = @\"C:\\dir\"\"s\";", {"id", "=", "@\"C:\\dir\"\"s\"", ";"}},
      {Lang::kJavaScript, "f(`a\n${b}`, 'c')", {"id", "(", "`a\n${b}`", ",", "'c'", ")"}},
      {Lang::kPython, "print(r'\\d', f\"{x}\", b'')", {"id", "(", "r'\\d'", ",", "f\"{x}\"", ",", "b''", ")"}},
      {Lang::kCpp, "w = L\"wide\"; u8\"x\";", {"id", "=", "L\"wide\"", ";", "u8\"x\"", ";"}},
      // An unclosed literal ends with its line, where lines end literals.
      {Lang::kC, "s = \"open\nx;", {"id", "=", "\"open", "id", ";"}},
      // Python: a string standing alone as a statement is documentation...
      {Lang::kPython, "def f(a):\n    \"\"\"Doc.\n    More.\"\"\"\n    'also'\n    return a",
       {"def", "id", "(", "id", ")", ":", "return", "id"}},
      // ...but not as an argument on a line of its own, or in an expression.
      {Lang::kPython, "print(\n    'kept'\n)\nx = 'kept'", {"id", "(", "'kept'", ")", "id", "=", "'kept'"}},
      // Keywords belong to their language.
      {Lang::kPython, "def self(): pass", {"def", "id", "(", ")", ":", "pass"}},
      {Lang::kJava, "x = def + pass;", {"id", "=", "id", "+", "id", ";"}},
      {Lang::kOther, "def class fn", {"def", "class", "fn"}},
      // Nothing but blanks and comments: no token.
      {Lang::kJava, " \n\t// only a comment\n", {}},
  };
  // Whole lists are compared, so a token too many, one missing or two in the wrong order each fail
  // the row.
  for (const auto& c : cases) EXPECT_EQ(Tokens(c.language, c.text), c.tokens) << c.text;
}

// A token's text may differ from what stands in the source, as "id" does for "total". The start
// and end must still enclose the source text, since shared passages are cut out of the document by
// these offsets.
TEST(StructureReaderTest, PlacesAreThoseOfTheTextItStandsFor) {
  // The last letter of the name takes two bytes in UTF-8, and both must lie inside the range,
  // which is why the wanted source ends in two escaped bytes. The comment between "=" and the
  // string must not stretch the range of either neighbour.
  const std::string text = "total = /* c */ \"s\" + countÉ;";
  StructureReader reader(text, Lang::kJava);
  struct Place {
    std::string token;
    std::string source;
  };
  std::vector<Place> read;
  while (reader.ReadToken()) {
    // Both the token and its source are copied into strings before the next ReadToken, so the list
    // does not depend on what the reader does with its buffer.
    read.push_back({std::string(reader.GetTokenText()),
                    text.substr(reader.GetTokenStart(), reader.GetTokenEnd() - reader.GetTokenStart())});
  }
  const std::vector<std::pair<std::string, std::string>> wanted = {
      {"id", "total"}, {"=", "="}, {"\"s\"", "\"s\""}, {"+", "+"}, {"id", "count\xC3\x89"}, {";", ";"}};
  // The loop below indexes both lists by the same number, so unequal lengths must end the test
  // here.
  ASSERT_EQ(read.size(), wanted.size());
  for (size_t i = 0; i < wanted.size(); ++i) {
    EXPECT_EQ(read[i].token, wanted[i].first) << i;
    EXPECT_EQ(read[i].source, wanted[i].second) << i;
  }
  // A stream gives the same reading as the text in place.
  std::istringstream stream(text);
  // The stream check counts the tokens and leaves their texts and places to the checks above.
  StructureReader streamed(stream, Lang::kJava);
  size_t n = 0;
  while (streamed.ReadToken()) ++n;
  EXPECT_EQ(n, wanted.size());
}

// Forms that copies exchange for one another read alike; forms that do
// something else do not.
TEST(StructureReaderTest, EquivalentFormsReadAlike) {
  // Both sides of a row are read in the same language and should give equal lists, or must not.
  // For the first row both come out as if ( id < id ) id = id ; because the braces go, ">" is read
  // as "<" and the names are "id". The operands are not swapped back: they need no swapping once
  // each is "id".
  const struct {
    Lang language;
    std::string a, b;
    // False marks pairs that must stay apart. In C the star goes with the type in "static const
    // unsigned int *p = 0;", yet in "*p = 0;" it is a dereference and stays, so that line does not
    // read like "p = 0;".
    bool alike;
  } cases[] = {
      // A comparison turned round, with or without braces around one statement.
      {Lang::kJava, "if (a > b) { max = a; }", "if (y < x)\n  big = x;", true},
      // A condition negated with the branches swapped.
      {Lang::kJava, "if (n >= 10) large(); else small();", "if (n < 10) tiny(); else huge();", true},
      // Declared with its type and decorations, or assigned where it is used.
      {Lang::kJava, "private static final int LIMIT = 10;", "limit = 10;", true},
      {Lang::kJava, "String[] names = new String[3];", "var list = new String[3];", true},
      {Lang::kJava, "List<Integer> xs = new ArrayList<>();", "ArrayList<Integer> ys = new ArrayList<>();", true},
      {Lang::kJava, "for (int i = 0; i < n; i++)", "for (k = 0; k < m; k++)", true},
      {Lang::kJava, "public void run() {}", "void go()", true},
      {Lang::kC, "static const unsigned int *p = 0;", "p = 0;", true},
      {Lang::kC, "static const unsigned int n = 0;", "n = 0;", true},
      {Lang::kCSharp, "public static readonly string Name = \"x\";", "name = \"x\";", true},
      {Lang::kJavaScript, "let total = 0;", "var sum = 0;", true},
      {Lang::kRust, "let mut n = 0;", "pub n = 0;", true},
      // Loops of every kind.
      {Lang::kCSharp, "foreach (x in xs) f(x);", "for (x in xs) { f(x); }", true},
      // What stays apart: the library's members, equality and order.
      {Lang::kJava, "s.length()", "s.size()", false},
      {Lang::kJava, "if (a == b)", "if (a < b)", false},
      {Lang::kPython, "for x in xs:", "if x in xs:", false},
      {Lang::kC, "*p = 0;", "p = 0;", false},
  };
  for (const auto& c : cases) {
    // Only the token texts are compared. The places differ between the two sides, and so does the
    // amount of text left out.
    EXPECT_EQ(Tokens(c.language, c.a) == Tokens(c.language, c.b), c.alike) << c.a << " / " << c.b;
  }
}

TEST(StructureReaderTest, WhatIsLeftOutIsSkippedInTextOrder) {
  // The type is known to open a declaration only at the name after the
  // comment, so the comment is skipped first.
  const std::string text = "public int /* c */ n = 1; { n++; }";
  StructureReader reader(text, Lang::kJava);
  std::vector<std::string> tokens;
  // The source text of each token is collected here instead of its own text, so that tokens and
  // skipped parts can be checked against the same string.
  while (reader.ReadToken()) {
    tokens.emplace_back(text.substr(reader.GetTokenStart(), reader.GetTokenEnd() - reader.GetTokenStart()));
  }
  EXPECT_EQ(tokens, (std::vector<std::string>{"n", "=", "1", ";", "n", "++", ";"}));
  std::vector<std::string> skipped;
  // A skipped range runs from begin up to, but not including, end, like the range of a token.
  // Blanks are not reported: the wanted list has the modifier, the type, the comment and the two
  // braces, but nothing for the spaces between them.
  for (const TextRange& r : reader.Skipped()) skipped.push_back(text.substr(r.begin, r.end - r.begin));
  // "int" stands before the comment although the reader can judge it only later, so the ranges
  // must be put in order of position, not of discovery. Code that walks the text alongside them
  // can then go forward once.
  EXPECT_EQ(skipped, (std::vector<std::string>{"public", "int", "/* c */", "{", "}"}));
}

TEST(StructureReaderTest, LanguageIsToldByTheExtensionInAnyCase) {
  // A header is read as C++, not as C, since "x.h" alone does not tell which it is. "java" has no
  // dot and "d.py/x" has its dot in the folder, so both fall back to kOther.
  const std::pair<const char*, Lang> cases[] = {
      {"a/T01.java", Lang::kJava}, {"MAIN.JAVA", Lang::kJava}, {"x.c", Lang::kC},         {"x.h", Lang::kCpp},
      {"x.Cpp", Lang::kCpp},       {"x.py", Lang::kPython},    {"x.cs", Lang::kCSharp},   {"x.ts", Lang::kJavaScript},
      {"x.txt", Lang::kOther},     {"java", Lang::kOther},     {"d.py/x", Lang::kOther},  {"x.", Lang::kOther},
  };
  for (const auto& [path, language] : cases) EXPECT_EQ(CodeLanguageOf(path), language) << path;
  EXPECT_EQ(CodeReadingFromName("structure"), CodeReading::kStructure);
  EXPECT_EQ(CodeReadingFromName("exact"), CodeReading::kExact);
  // Names of readings must match exactly, unlike extensions. An unknown name gives an empty result
  // instead of a default, which leaves it to the caller to decide.
  EXPECT_FALSE(CodeReadingFromName("Structure").has_value());
  // The name is a C string, so the characters are compared and not the pointers.
  EXPECT_STREQ(CodeReadingName(CodeReading::kStructure), "structure");
}

// Each language: an original, a copy with every name changed, a copy with
// only its comments (and layout) changed, and an unrelated program.
struct Disguises {
  // Begins with the dot and is appended to the file name, from which the language is told. A wrong
  // one would have the program read by another language's rules.
  std::string extension;
  // The scoring test puts these into its list in this order, so the original becomes document 0
  // and the others 1, 2 and 3.
  std::string original, renamed, recommented, unrelated;
};

// Each copy changes one thing, so a failing score points at its cause. The renamed copies keep
// comments, literals, keywords and library members such as nextInt or WriteLine word for word,
// because those remain in the structure reading and would lower the score. The recommented copies
// keep all names and the order of the code, and move only line breaks, braces and comments. When
// adding a language, keep to this, and choose an unrelated program that shares little of the
// structure.
const Disguises kPrograms[] = {
    {".java",
     "import java.util.Scanner;\n/** Sums the numbers read. */\npublic class Sum {\n"
     "  public static void main(String[] args) {\n    Scanner in = new Scanner(System.in);\n"
     "    int total = 0; // running sum\n    while (in.hasNextInt()) total += in.nextInt();\n"
     "    System.out.println(\"Total: \" + total);\n  }\n}\n",
     "import java.util.Scanner;\n/** Sums the numbers read. */\npublic class Adder {\n"
     "  public static void main(String[] argv) {\n    Scanner kb = new Scanner(System.in);\n"
     "    int acc = 0; // running sum\n    while (kb.hasNextInt()) acc += kb.nextInt();\n"
     "    System.out.println(\"Total: \" + acc);\n  }\n}\n",
     "import java.util.Scanner;\npublic class Sum {\n  // entry point, written by me\n"
     "  public static void main(String[] args)\n  {\n    /* the input */ Scanner in = new Scanner(System.in);\n"
     "    int total = 0;\n    while (in.hasNextInt())\n      total += in.nextInt(); // add\n"
     "    System.out.println(\"Total: \" + total);\n  }\n}\n",
     "public class Grid {\n  static char[][] cells = new char[8][8];\n  static boolean free(int r, int c) {\n"
     "    return r >= 0 && c >= 0 && r < 8 && c < 8 && cells[r][c] == '.';\n  }\n}\n"},
    {".c",
     "#include <stdio.h>\n/* largest of n */\nint largest(const int *v, int n) {\n  int best = v[0];\n"
     "  for (int i = 1; i < n; i++) if (v[i] > best) best = v[i];\n  return best;\n}\n",
     "#include <stdio.h>\n/* largest of n */\nint biggest(const int *arr, int len) {\n  int m = arr[0];\n"
     "  for (int k = 1; k < len; k++) if (arr[k] > m) m = arr[k];\n  return m;\n}\n",
     "#include <stdio.h>\n// finds the maximum\nint largest(const int *v, int n)\n{\n  int best = v[0]; /* start */\n"
     "  for (int i = 1; i < n; i++)\n    if (v[i] > best) best = v[i];\n  return best; // done\n}\n",
     "#include <string.h>\nvoid reverse(char *s) {\n  size_t n = strlen(s);\n"
     "  while (n > 1) { char t = *s; *s = s[n - 1]; s[n - 1] = t; s++; n -= 2; }\n}\n"},
    {".cpp",
     "#include <vector>\n// mean of the values\ndouble mean(const std::vector<double>& xs) {\n  double sum = 0;\n"
     "  for (double x : xs) sum += x;\n  return xs.empty() ? 0 : sum / xs.size();\n}\n",
     "#include <vector>\n// mean of the values\ndouble average(const std::vector<double>& values) {\n  double s = 0;\n"
     "  for (double v : values) s += v;\n  return values.empty() ? 0 : s / values.size();\n}\n",
     "#include <vector>\n/* Computes the arithmetic mean. */\ndouble mean(const std::vector<double>& xs)\n{\n"
     "  double sum = 0;  // accumulator\n  for (double x : xs)\n    sum += x;\n"
     "  return xs.empty() ? 0 : sum / xs.size();\n}\n",
     "#include <map>\nclass Counter {\n public:\n  void add(const std::string& w) { ++counts_[w]; }\n"
     "  int get(const std::string& w) const { auto it = counts_.find(w); return it == counts_.end() ? 0 : it->second; }\n"
     " private:\n  std::map<std::string, int> counts_;\n};\n"},
    {".py",
     "def fizzbuzz(n):\n    \"\"\"Print FizzBuzz up to n.\"\"\"\n    for i in range(1, n + 1):\n"
     "        if i % 15 == 0:\n            print('FizzBuzz')\n        elif i % 3 == 0:\n            print('Fizz')\n"
     "        else:\n            print(i)\n",
     "def game(limit):\n    \"\"\"Print FizzBuzz up to n.\"\"\"\n    for k in range(1, limit + 1):\n"
     "        if k % 15 == 0:\n            print('FizzBuzz')\n        elif k % 3 == 0:\n            print('Fizz')\n"
     "        else:\n            print(k)\n",
     "# my homework\ndef fizzbuzz(n):\n    '''Loops and prints.'''\n    for i in range(1, n + 1):  # each number\n"
     "        if i % 15 == 0:\n            print('FizzBuzz')\n        elif i % 3 == 0:\n            print('Fizz')\n"
     "        else:\n            print(i)\n",
     "import json\n\nclass Store:\n    def __init__(self, path):\n        self.path = path\n\n"
     "    def load(self):\n        with open(self.path) as f:\n            return json.load(f)\n"},
    {".js",
     "// count words\nfunction countWords(text) {\n  const words = text.split(/\\s+/);\n  const counts = {};\n"
     "  for (const w of words) counts[w] = (counts[w] || 0) + 1;\n  return counts;\n}\n",
     "// count words\nfunction tally(s) {\n  const parts = s.split(/\\s+/);\n  const result = {};\n"
     "  for (const p of parts) result[p] = (result[p] || 0) + 1;\n  return result;\n}\n",
     "/**\n * Counts how often each word occurs.\n */\nfunction countWords(text) {\n"
     "  const words = text.split(/\\s+/); // on white space\n  const counts = {};\n"
     "  for (const w of words) counts[w] = (counts[w] || 0) + 1;\n  return counts;\n}\n",
     "class Queue {\n  constructor() { this.items = []; }\n  push(x) { this.items.push(x); }\n"
     "  shift() { return this.items.shift(); }\n  get size() { return this.items.length; }\n}\n"},
    {".cs",
     "using System;\n// Greets the user\nclass Hello {\n  static void Main() {\n"
     "    string name = Console.ReadLine();\n    Console.WriteLine(@\"Hello, \" + name + \"!\");\n  }\n}\n",
     "using System;\n// Greets the user\nclass Greeter {\n  static void Main() {\n"
     "    string who = Console.ReadLine();\n    Console.WriteLine(@\"Hello, \" + who + \"!\");\n  }\n}\n",
     "using System;\n/* Program: hello */\nclass Hello\n{\n  static void Main()\n  {\n"
     "    string name = Console.ReadLine(); // ask\n    Console.WriteLine(@\"Hello, \" + name + \"!\");\n  }\n}\n",
     "using System.Collections.Generic;\nstruct Point { public int X, Y; }\nstatic class Geometry {\n"
     "  public static int Manhattan(Point a, Point b) => Math.Abs(a.X - b.X) + Math.Abs(a.Y - b.Y);\n}\n"},
};

TEST(StructureReaderTest, DisguisedCopiesScoreAsCopiesAndUnrelatedProgramsStayLow) {
  for (const Disguises& p : kPrograms) {
    ScratchFolder folder;
    const std::string texts[] = {p.original, p.renamed, p.recommented, p.unrelated};
    // The same four texts are scored under both readings, so the difference between the scores
    // comes from the reading alone. Each round fills a new list and writes the files again under
    // the same names, while the folder lasts for both rounds.
    for (CodeReading reading : {CodeReading::kExact, CodeReading::kStructure}) {
      DocumentList list;
      for (int i = 0; i < 4; ++i) {
        auto document = std::make_unique<Document>(
            folder.Write("prog" + std::to_string(i) + p.extension, texts[i]), Document::CodeDocument);
        // The reading has to be set before ReadAndCompare, which is where the documents are read
        // into tokens. The list takes over the document on the next line, so this pointer can't be
        // used after that.
        document->SetCodeReading(reading);
        list.AddDocument(std::move(document));
      }
      ReadAndCompare(&list);
      // The three scores are those of the original, document 0, against each of the others. The
      // copies are not compared with one another.
      const float renamed = list.ComputeResemblance(0, 1), recommented = list.ComputeResemblance(0, 2);
      const float unrelated = list.ComputeResemblance(0, 3);
      if (reading == CodeReading::kStructure) {
        // Exactly 1 is asked for, without a tolerance: a disguised copy should give the very token
        // sequence of the original, so even a single trigram of its own is a mistake. Seeing a
        // value just below 1 here usually means that one token reads differently, and the language
        // tables above are the place to pin it down.
        EXPECT_EQ(renamed, 1.0f) << p.extension;
        EXPECT_EQ(recommented, 1.0f) << p.extension;
        // The limit is not 0, because programs in one language share keywords, punctuation and the
        // common token "id", and so a few trigrams such as those around an assignment.
        EXPECT_LT(unrelated, 0.3f) << p.extension;
      } else {
        // The exact reading is what it always was: a disguise costs the copy.
        EXPECT_LT(renamed, 0.9f) << p.extension;
        // The limit is looser than for renaming. The words of a comment are tokens in this
        // reading, so changed comments cost something, but the tokens of the code itself are
        // untouched.
        EXPECT_LT(recommented, 1.0f) << p.extension;
      }
    }
  }
}

// Follows a match from the score back to the source. Both texts read as id = id + 1 ; and these
// six tokens give four trigrams, all of them shared. The places must then point into each
// document's own wording, with its own names, although the trigrams are made of "id".
TEST(StructureReaderTest, SharedPassagesPointAtEachDocumentsOwnText) {
  ScratchFolder folder;
  const std::string a = "int total = count + 1;";
  const std::string b = "// renamed\nint sum = n + 1;";
  DocumentList list;
  // The loop goes over addresses, so that the comparison with &a below can tell which text is at
  // hand and give each file a name of its own. Both names end in .c, which selects the language.
  for (const std::string* text : {&a, &b}) {
    auto document = std::make_unique<Document>(folder.Write(text == &a ? "a.c" : "b.c", *text), Document::CodeDocument);
    document->SetCodeReading(CodeReading::kStructure);
    list.AddDocument(std::move(document));
  }
  ReadAndCompare(&list);
  // Without a full match the trigrams and places below would mean little, so the test ends here if
  // the score is off.
  ASSERT_EQ(list.ComputeResemblance(0, 1), 1.0f);
  std::vector<std::string> trigrams;
  list.CollectMatchingTrigrams(0, 1, &trigrams);
  // Trigrams are collected in the order of their token numbers, which depends on which token was
  // seen first. Sorting makes the wanted list independent of that: "+" sorts before "=", and both
  // before "id".
  std::sort(trigrams.begin(), trigrams.end());
  EXPECT_EQ(trigrams, (std::vector<std::string>{"+ 1 ;", "= id +", "id + 1", "id = id"}));
  // The arguments are the document to be re-read, the pair whose shared trigrams count, and the
  // text of that document. The places found are offsets into b, not into a.
  const std::vector<SharedTrigram> inB = list.FindSharedTrigrams(1, 0, 1, b);
  // Calling front() or back() on an empty vector is undefined, so the test must stop here if
  // nothing was found.
  ASSERT_FALSE(inB.empty());
  // The first trigram starts at byte 15, after the 11 bytes of the comment line and the 4 of "int
  // ", and ends at 22. The type is left out of the reading, so it lies outside the passage too.
  EXPECT_EQ(b.substr(inB.front().start, inB.front().end - inB.front().start), "sum = n");
  // The last trigram runs from 23 to 27, the end of the text. The passage has the spacing of the
  // source, "+ 1;", while the trigram itself is written "+ 1 ;".
  EXPECT_EQ(b.substr(inB.back().start, inB.back().end - inB.back().start), "+ 1;");
}

}  // namespace
}  // namespace vorbel
