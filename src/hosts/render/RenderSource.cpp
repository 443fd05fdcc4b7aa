#include "hosts/render/RenderSource.h"

#include <string>

#include "displaylist/document/PackageIndex.h"
#include "displaylist/document/ZODPageFile.h"

namespace OXU {
namespace {

bool EndsWith(const DLString& path, const char16_t* suffix) {
  DLString lower = path;
  lower.MakeLower();
  const std::u16string_view tail(suffix);
  const int length = static_cast<int>(tail.size());
  if (lower.GetLength() < length) return false;
  return std::u16string_view(lower.GetData() + lower.GetLength() - length, tail.size()) == tail;
}

// A page of a package: its index names the page files, which lie beside it under `prefix`.
bool LoadIndexedPage(const DLString& indexName, const DLString& prefix, int pageNumber, ZODPage& page,
                     std::string& error) {
  PackageIndex index;
  if (!ReadPackageIndex(indexName, index)) {
    error = "no readable package index";
    return false;
  }
  if (pageNumber > static_cast<int>(index.pages.size())) {
    error = "the package has " + std::to_string(index.pages.size()) + " pages";
    return false;
  }
  DLString pageName = prefix;
  pageName += index.pages[static_cast<size_t>(pageNumber - 1)].pageId;
  if (!LoadPageFile(page, pageName)) {
    error = std::string("cannot read the page file ") + pageName.ToMultiByte(false, DLString::EncUTF8, false);
    return false;
  }
  return true;
}

// The page of the package in the container, read through the container's entry names.
bool OpenContainerPage(const DLString& path, int pageNumber, ZODPage& page, std::string& error,
                       COXUSCFManager& container, const char16_t* password) {
  const SCFOpenResult opened = container.Open(path.GetData(), password, nullptr);
  if (opened != kSCFOpened) {
    error = "cannot open the container (open result " + std::to_string(static_cast<int>(opened)) + ")";
    return false;
  }
  DLString entries = u":SCFQIV:";
  entries += path;
  entries += u"|";
  DLString indexName = entries;
  indexName += u"index.xdl";
  return LoadIndexedPage(indexName, entries, pageNumber, page, error);
}

}  // namespace

bool OpenRenderSource(const DLString& path, int pageNumber, ZODPage& page, std::string& error,
                      COXUSCFManager* container, const char16_t* password) {
  if (EndsWith(path, u".csf") && container != nullptr) {
    return OpenContainerPage(path, pageNumber, page, error, *container, password);
  }
  if (EndsWith(path, u".xdl")) {
    DLString index(path);
    return LoadIndexedPage(path, DLString(index.GetFolder()), pageNumber, page, error);
  }
  if (EndsWith(path, u".dl") || EndsWith(path, u".zdl")) {
    if (pageNumber != 1) {
      error = "a page file holds one page";
      return false;
    }
    if (!LoadPageFile(page, path)) {
      error = "cannot read the page file";
      return false;
    }
    return true;
  }
  error = container != nullptr ? "not a package index (.xdl), page file (.dl or .zdl) or CSF"
                                : "not a package index (.xdl) or page file (.dl or .zdl)";
  return false;
}

}  // namespace OXU
