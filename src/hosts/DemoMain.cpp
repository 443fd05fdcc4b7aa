// The demonstration: a sample document of three pages (vector drawing, text and a raster image)
// is built through the page insert path, as a loader builds pages, and written as page files into
// the folder given (scripts/demo.sh then draws each page to PNG with oxu-render).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "displaylist/document/ZODPageFile.h"
#include "foundation/DLString.h"
#include "hosts/demo/DemoPages.h"

namespace {

OXU::DLString FromUtf8(const std::string& text) {
  OXU::DLString out;
  out.AppendMultiByte(text.c_str(), static_cast<int>(text.size()), OXU::DLString::EncUTF8);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: oxu-demo OUTPUT-FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "oxu-demo: cannot make %s: %s\n", folder.c_str(), error.message().c_str());
    return 1;
  }
  static const char* const kWhat[OXU::kDemoPageCount] = {"vector drawing: a floor plan", "text in TrueType faces",
                                                         "an embedded raster image"};
  for (int number = 1; number <= OXU::kDemoPageCount; ++number) {
    OXU::ZODPage page;
    OXU::BuildDemoPage(number, page);
    const std::string path = (folder / ("page-" + std::to_string(number) + ".zdl")).string();
    if (!OXU::SavePageFile(page, FromUtf8(path), OXU::ZODWriteOptions{})) {
      std::fprintf(stderr, "oxu-demo: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("Page %d (%s) built through the insert path and written to %s\n", number, kWhat[number - 1],
                path.c_str());
  }
  return 0;
}
