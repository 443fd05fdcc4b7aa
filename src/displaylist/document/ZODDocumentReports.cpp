// What the document tells about its pages and where they came from: the loader's information
// line, the memory statistics of a page, and the loader and driver of the document.
#include "displaylist/document/ZODDocument.h"

#include <vector>

namespace OXU {

namespace {

constexpr int kVersionParts = 4;

// "1.2.3.4" into four numbers; missing parts are 0.
void ParseVersion(const DLString& text, int version[kVersionParts]) {
  // Clearing comes first because the loop below may stop early and leave later parts unwritten.
  for (int i = 0; i < kVersionParts; ++i) version[i] = 0;
  int part = 0;
  bool digits = false;
  for (int i = 0; i < text.GetLength() && part < kVersionParts; ++i) {
    const char16_t c = text.GetAt(i);
    if (c >= u'0' && c <= u'9') {
      version[part] = version[part] * 10 + (c - u'0');
      // Characters other than digits and points are skipped without ending a number, so "v10b2"
      // gives 102, 0, 0, 0.
      digits = true;
    } else if (c == u'.' && digits) {
      // A point ends a part only after a digit, so a leading or doubled point shifts nothing:
      // "1..2" gives 1, 2, 0, 0. After the fourth part the loop stops and the rest is ignored.
      ++part;
      digits = false;
    }
  }
}

}  // namespace

DLString ZODDocument::GetPageInfoText(int page) {
  DLString text;
  ZODPage* content = GetPage(page);
  if (!content || content->GetLoaderName().GetLength() == 0) return text;
  text.Format(u"Loader Version Info: %s %s", content->GetLoaderName().GetData(), content->GetLoaderVersion().GetData());
  return text;
}

DLString ZODDocument::GetPageStatistics(int page) const {
  DLString text;
  // Only a page already in memory is measured; the check also has to come before the slot's page
  // is used.
  if (!IsPageLoaded(page)) return text;
  text.Format(u"Memory Footprint for this page: %lld bytes",
              static_cast<long long>(slots_[page].page->GetMemoryFootprint()));
  return text;
}

// Page 0 speaks for the whole document. On false neither output has been written, so the caller
// must clear them itself, as GetDriverInfo does.
bool ZODDocument::GetLoaderInfo(DLString& name, int version[4]) {
  ZODPage* first = GetPage(0);
  if (!first || first->GetLoaderName().GetLength() == 0) return false;
  name = first->GetLoaderName();
  ParseVersion(first->GetLoaderVersion(), version);
  return true;
}

void ZODDocument::GetDriverInfo(DLString& driver, int driverVersion[4], DLString& subDriver, int subDriverVersion[4]) {
  // Without pages the outputs keep whatever the caller put in them; with pages all four are set.
  if (GetPageCount() == 0) return;
  subDriver.Empty();
  for (int i = 0; i < kVersionParts; ++i) subDriverVersion[i] = 0;
  if (!GetLoaderInfo(driver, driverVersion)) {
    driver.Empty();
    for (int i = 0; i < kVersionParts; ++i) driverVersion[i] = 0;
  }
}

int ZODDocument::FindSourceFirstPage(const DLString& source) const {
  // Each source name is compared once, and the slots then only look up the result by their name
  // number.
  std::vector<bool> matches(sourceNames_.size());
  for (size_t i = 0; i < sourceNames_.size(); ++i) matches[i] = sourceNames_[i].EqualsNoCase(source);
  const bool noName = source.GetLength() == 0;
  for (size_t page = 0; page < slots_.size(); ++page) {
    const int name = slots_[page].sourceName;
    // A negative name number marks a page without a source name; such a page is found only by an
    // empty source.
    if (name < 0 ? noName : matches[static_cast<size_t>(name)]) return static_cast<int>(page);
  }
  return -1;
}

void ZODDocument::GetPageSourceName(DLString& out, int page) const {
  if (!IsValidPage(page)) return;
  const int name = slots_[page].sourceName;
  out = name < 0 ? DLString() : sourceNames_[static_cast<size_t>(name)];
}

}  // namespace OXU
