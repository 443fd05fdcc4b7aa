// The find-all search a document keeps, run again over the pages the view comes to, so that
// they show the same hits; the page texts, and texts made into search expressions.
#include <string_view>

#include "displaylist/document/ZODDocument.h"
#include "platform/crt16/crt16.h"
#include "view/ZODControllerSearchHost.h"
#include "view/ZODRedlineableController.h"

namespace OXU {

// Runs the stored search for a single page on a copy, so the stored one keeps its own page,
// direction and start position for the next page.
void ZODRedlineableController::FindStoredSearch(const TextSearchQuery& search, DLColor colour, int page) {
  ZODDocument* document = GetDocument();
  if (GetView() == nullptr || redlineableView_ == nullptr || document == nullptr || search.expressions.empty()) return;
  TextSearchQuery query = search;
  query.findAll = true;
  query.forward = true;
  query.pageIndex = page;
  query.startPage = 0;
  query.startPosition = 0;
  // Colours already stored are kept and only missing ones take the given colour: three expressions
  // with one stored colour get two copies of it. Surplus colours are cut off.
  query.colours.resize(query.expressions.size(), colour);
  std::vector<HitRecord> hits;
  document->GetTextSearchDocument()->FindText(query, hits);
  ZODControllerSearchHost host(*this);
  host.SetHitRanges(hits);
}

// Makes an expression that matches the text literally: "a.b c" becomes "a\.b\sc".
void ZODRedlineableController::MakeSearchPattern(const DLString& text, DLString& pattern) {
  static constexpr std::u16string_view kSpecial = u"#$()*+./?[\\]^{|}";
  pattern = DLString();
  for (int i = 0; i < text.GetLength(); ++i) {
    const char16_t c = text.GetData()[i];
    // Each white space character gives its own \s, so two spaces need two in the page text, though
    // a tab or line break may stand for either.
    if (iswspace(c)) {
      pattern += u"\\s";
      continue;
    }
    if (kSpecial.find(c) != std::u16string_view::npos) pattern += u"\\";
    pattern += DLString(&c, 1);
  }
}

void ZODRedlineableController::GetPageText(int page, DLString& text, int offset) {
  text = DLString();
  ZODDocument* document = GetDocument();
  // The offset is taken off the page number: page 5 with offset 2 reads page 3. A negative outcome
  // leaves the text empty.
  if (GetView() == nullptr || document == nullptr || page - offset < 0) return;
  if (const DLString* pageText = document->GetTextIndex()->GetPageText(page - offset)) text = *pageText;
}

int ZODRedlineableController::GetPageTextLength(int page) {
  ZODDocument* document = GetDocument();
  // Zero stands both for an empty page and for having no view, document or page.
  if (GetView() == nullptr || document == nullptr || HasNoPage()) return 0;
  return document->GetTextIndex()->GetPageTextLength(page);
}

}  // namespace OXU
