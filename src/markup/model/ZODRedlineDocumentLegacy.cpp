// Opening a file of the older bracketed text format: the header, then one "PAGE" group per page
// read by its page, with the header's palette naming the markups' colours meanwhile.
#include <algorithm>

#include "displaylist/document/ZODRedlineableDocument.h"
#include "markup/model/DLMrkHeaderParser.h"
#include "markup/model/ZODRedlineDocument.h"

namespace OXU {

namespace {

// Page counts of a file are bounded by the base document's, or by this without one.
constexpr int kMaxLegacyPagesWithoutBase = 100000;

}  // namespace

bool ZODRedlineDocument::OpenLegacyFile(const DLString& fileName, int flavour) {
  DLMrkHeaderParser header(fileName);
  if (!header.ReadHeader() || !header.IsValidHeader()) return false;
  // The header and its palette serve the records only while the file is read, however the
  // reading ends (memory running out included).
  struct HeaderInUse {
    ZODRedlineDocument& document;
    ~HeaderInUse() {
      document.legacyHeader_ = nullptr;
      document.SetLegacyColorTable({});
    }
  } inUse{*this};
  legacyHeader_ = &header;
  SetLegacyColorTable(header.GetPalette());
  SetVersion(-1, -1, -1, true);
  driverFormatVersion_ = 0;
  const int limit = baseDocument_ != nullptr ? baseDocument_->GetPageCount() : kMaxLegacyPagesWithoutBase;
  const int count = std::clamp(header.GetPageCount(), 0, limit);
  SetPageCount(count);
  bool result = false;
  int pageIndex = count;
  for (int read = 0; read < count && header.ReadGroup(); ++read) {
    CTokenList& group = header.GetCurrentGroup();
    if (!group.GetKeyword().EqualsNoCase(u"PAGE")) continue;
    const auto& values = group.GetChildren();
    if (!values.empty() && values[0]->IsLeaf() && values[0]->GetHead().kind == CToken::kInteger)
      pageIndex = values[0]->GetHead().integerValue;
    if (pageIndex >= 0 && pageIndex < count) result = GetPage(pageIndex)->ReadLegacy(group, flavour, nullptr);
    if (!result) break;
  }
  if (header.GetBudget().IsRefused()) {
    header.GetBudget().WarnRefused(fileName);
    result = false;
  }
  for (int index = 0; index < count && authorName_.GetLength() != 0; ++index) {
    if (pages_[index]->GetAuthors().empty()) pages_[index]->FindOrAddAuthor(authorName_);
  }
  return result;
}

}  // namespace OXU
