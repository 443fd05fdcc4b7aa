// Search texts of the search language: the first byte picks find all, match case and direction,
// the other bytes, each widened to a UTF-16 unit, are the query. It is compiled and run over a
// small document with the shipped kinds of macros, twice (the second search goes on from the
// first one's hit).
#include <cstdint>
#include <string>

#include "displaylist/document/ZODElaborateDocument.h"
#include "foundation/WarningList.h"
#include "markup/tools/HeadlessSearchHost.h"
#include "markup/tools/MacroTable.h"
#include "markup/tools/ZODRedlineSearch.h"

namespace {

OXU::ZODElaborateDocument& Document() {
  static OXU::ZODElaborateDocument* document = [] {
    auto* made = new OXU::ZODElaborateDocument();
    made->SetForceDocViewBehavior(true);
    const char16_t* pages[] = {u"Dr. John Q. Smith, Jr. 123-45-6789\nNew York 1,234.56",
                               u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaab  call (555) 123-4567 john@example.com"};
    for (int i = 0; i < 2; ++i) {
      made->CreatePage(OXU::DLString(u"page"), OXU::DLString(), i);
      made->GetTextSearchDocument()->GetTextIndex().SetPageText(i, OXU::DLString(pages[i]));
    }
    return made;
  }();
  return *document;
}

OXU::MacroTable Macros() {
  OXU::MacroTable macros;
  macros.AddMacro(u"ssn", u"\\b\\d{3}-\\d{2}-\\d{4}\\b", true, 0, false);
  macros.AddMacro(u"region", u"us", true, 0, false);
  macros.AddMacro(u"loop", u"[:loop:][:loop:]", true, 0, false);
  macros.AddMacro(u"zip", u"\\<\\#\\#\\#\\#\\#\\>\\|\\[zip]", false, 0, true);
  macros.AddMacro(u"name", u"[:( lastname=\"\" {\"[:firstname:]\"} ) ( {fullname} )]", true, 0, false);
  macros.AddMacro(u"fullname", u"[:firstname:]\\s+[:lastname:]", true, 1, false);
  return macros;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t flags = data[0];
  const std::u16string query(data + 1, data + size);
  OXU::MacroTable macros = Macros();
  OXU::HeadlessSearchHost host(&Document());
  OXU::ZODRedlineSearch search({nullptr, &macros, &host});
  OXU::SearchOptions options;
  options.findAll = flags & 1;
  options.matchCase = flags & 2;
  options.forward = !(flags & 4);
  options.fromCurrent = true;
  options.spanPieces = flags & 8;
  std::vector<OXU::HitRecord> results;
  search.FindAndRedact(query, options, results);
  search.FindAndRedact(query, options, results);
  GetWarningList().Clear();
  return 0;
}
