// Find all over pages read as UTF-8 bytes against the same pages decoded one at a time: the
// first byte picks match case and hits running into the next page, the second the length of
// the expression (its bytes widened to UTF-16 units), and the rest, cut in three, are the
// pages' bytes. Any difference in hits, hit texts or failure is a fault, and so is any
// difference in the hits handed over page by page as they are found.
#include <cstdint>
#include <string>
#include <vector>

#include "displaylist/document/ZODTextSearchDocument.h"
#include "../support/HandedHits.h"
#include "../support/Utf8TestPages.h"

namespace {

OXU::ZODTextIndex& Attach(OXU::ZODTextSearchDocument& search, testsupport::Utf8TestPages& pages) {
  OXU::ZODTextIndex& index = search.GetTextIndex();
  index.SetSource(&pages);
  index.SetPageCount(pages.PageCount());
  index.SetProvidedPagesHeld(2);
  return index;
}

void AppendHit(OXU::DLString& outcome, const OXU::HitRecord& hit, const OXU::DLString& text) {
  outcome += hit.page;
  outcome += u" ";
  outcome += hit.start;
  outcome += u" ";
  outcome += hit.end;
  outcome += u" ";
  outcome += text;
}

std::string Outcome(testsupport::Utf8TestPages& pages, const OXU::TextSearchQuery& query) {
  OXU::ZODTextSearchDocument search;
  OXU::ZODTextIndex& index = Attach(search, pages);
  std::vector<OXU::HitRecord> records;
  search.FindText(query, records);
  OXU::DLString outcome = search.GetLastError();
  for (const OXU::HitRecord& hit : records) {
    OXU::DLString text;
    index.GetText(hit.page, hit.start, hit.end + 1, text);
    AppendHit(outcome, hit, text);
  }
  return outcome.ToMultiByte(false, OXU::DLString::EncUTF8, false);
}

// The same, from the hits handed over; with the hits of the pages before a failure dropped, as
// gathering them does.
std::string Handed(testsupport::Utf8TestPages& pages, const OXU::TextSearchQuery& query) {
  OXU::ZODTextSearchDocument search;
  Attach(search, pages);
  testsupport::HandedHits handed;
  search.FindAll(query, handed);
  if (!handed.inPageOrder) __builtin_trap();
  OXU::DLString outcome = search.GetLastError();
  for (size_t i = 0; i < handed.records.size() && search.GetLastError().GetLength() == 0; ++i)
    AppendHit(outcome, handed.records[i], OXU::DLString(handed.texts[i].data(), static_cast<int>(handed.texts[i].size())));
  return outcome.ToMultiByte(false, OXU::DLString::EncUTF8, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || data[1] > size - 2) return 0;
  const std::u16string expression(data + 2, data + 2 + data[1]);
  const std::string rest(data + 2 + data[1], data + size);
  std::vector<std::string> pages;
  for (size_t i = 0; i < 3; ++i) pages.push_back(rest.substr(i * rest.size() / 3, rest.size() / 3 + (i == 2 ? 2 : 0)));
  OXU::TextSearchQuery query;
  query.expressions = {OXU::DLString(expression.data(), static_cast<int>(expression.size()))};
  query.matchCase = data[0] & 1;
  query.spanPieces = data[0] & 2;
  query.findAll = true;
  testsupport::Utf8TestPages decoded(pages, false);
  testsupport::Utf8TestPages bytes(pages, true);
  const std::string expected = Outcome(decoded, query);
  if (Outcome(bytes, query) != expected || Handed(bytes, query) != expected) __builtin_trap();
  return 0;
}
