/*
 * Picks out the documents with no trigrams and finds a reason for each by reading its text once
 * more. What extraction did with a document is first mapped to the origin of its text, which goes
 * with the text to TextQuality::WhyNoTrigrams. When that finds nothing wrong, a fallback reason is
 * chosen, so kNone is not returned.
 */
#include "run/WithoutTrigrams.h"

#include <string>

#include "engine/FileText.h"
#include "engine/FileKinds.h"
#include "extract/TextQuality.h"

namespace vorbel {

namespace {

TextQuality::Origin OriginOf(ExtractionAction action, const std::string& originalPath) {
  // There is no default case, so a compiler can warn when a new action is not handled here.
  switch (action) {
    case ExtractionAction::ConvertWithPdfToText:
      return TextQuality::Origin::kConvertedPdf;
    case ExtractionAction::ConvertWithAbiWord:
      // Under convert-all a PDF goes to AbiWord too.
      return IsPdfType(originalPath) ? TextQuality::Origin::kConvertedPdf : TextQuality::Origin::kConverted;
    case ExtractionAction::ConvertHtml:
    case ExtractionAction::ConvertNotebook:
      return TextQuality::Origin::kConverted;
    case ExtractionAction::Copy:
    case ExtractionAction::Ignore:
    case ExtractionAction::LeaveInPlace:
      break;
  }
  return TextQuality::Origin::kAsHandedIn;
}

}  // namespace

std::vector<DocumentWithoutTrigrams> FindWithoutTrigrams(
    const DocumentList& list, const std::unordered_map<const Document*, ExtractionAction>& actions) {
  std::vector<DocumentWithoutTrigrams> found;
  for (int i = 0; i < list.Size(); ++i) {
    const Document* document = list.GetDocument(i);
    if (document->GetTrigramCount() > 0) continue;
    const auto action = actions.find(document);
    // A document missing from actions is treated as left in place, which makes its origin
    // kAsHandedIn.
    const TextQuality::Origin origin = OriginOf(
        action != actions.end() ? action->second : ExtractionAction::LeaveInPlace, document->GetOriginalPathname());
    using NoTrigrams = TextQuality::NoTrigrams;
    std::string text;
    NoTrigrams reason = ReadFileText(document->GetPathname(), &text)
                            ? TextQuality::WhyNoTrigrams(text, *document, origin)
                            : NoTrigrams::kUnreadable;
    // The file was read with no trigram a moment ago; if it has one now, it
    // is all template, or someone changed it meanwhile.
    if (reason == NoTrigrams::kNone && list.CountTemplateTrigrams() > 0) reason = NoTrigrams::kAllTemplate;
    // Must come after the template test, as it takes whatever is still unexplained.
    if (reason == NoTrigrams::kNone) reason = NoTrigrams::kChanged;
    found.push_back({i, document->GetOriginalPathname(), reason});
  }
  return found;
}

}  // namespace vorbel
