// The markup page's part of the older bracketed text format.
#include "markup/model/CTokenList.h"
#include "markup/model/ZODRedlinePage.h"

namespace OXU {

bool ZODRedlinePage::ReadLegacy(CTokenList& page, int flavour, std::vector<GUID>* guidsOut) {
  const int index = page.FindChild(u"PAGE_DATA");
  if (index < 0) return false;
  CTokenList& data = *page.GetChildren()[index];
  driverFormatVersion_ = 0;
  transformPending_ = true;
  ComputeTransform();
  bool result = false;
  for (const std::unique_ptr<CTokenList>& record : data.GetChildren()) {
    DLString author;
    record->GetText(u"AUTHOR", &author, nullptr);
    if (record->GetKeyword().EqualsNoCase(u"GROUP") && author.GetLength() == 0) {
      for (const std::unique_ptr<CTokenList>& member : record->GetChildren()) {
        DLString memberAuthor;
        member->GetText(u"AUTHOR", &memberAuthor, nullptr);
        if (memberAuthor.GetLength() != 0) result = FindOrAddAuthor(memberAuthor)->ReadMrkElement(*member, flavour, this, guidsOut);
      }
      continue;
    }
    result = FindOrAddAuthor(author)->ReadMrkElement(*record, flavour, this, guidsOut);
  }
  // Each record maps its points through the page's matrix as it is read. With the page's
  // geometry known that matrix was the real one, so the points are already in world units and
  // fitting the page must not map them again.
  if (basePageKnown_) transformPending_ = false;
  return result;
}

}  // namespace OXU
