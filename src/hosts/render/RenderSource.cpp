#include "hosts/render/RenderSource.h"

#include <string>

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

}  // namespace

bool OpenRenderSource(const DLString& path, int pageNumber, ZODPage& page, std::string& error) {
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
  error = "not a page file (.dl or .zdl)";
  return false;
}

}  // namespace OXU
