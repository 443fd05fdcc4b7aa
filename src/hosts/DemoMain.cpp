// The demonstration: a sample document of three pages (vector drawing, text and a raster image)
// is built through the page insert path, as a loader builds pages, and written by the package
// writer as a package ("Index.xdl" with its page files and text index) into the folder given
// (scripts/demo.sh then draws each page of the package to PNG with oxu-render).
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "displaylist/document/ZODRedlineableDocument.h"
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
  static const char16_t* const kNames[OXU::kDemoPageCount] = {u"Floor plan", u"Typefaces", u"Raster image"};
  static const char* const kWhat[OXU::kDemoPageCount] = {"vector drawing: a floor plan", "text in TrueType faces",
                                                         "an embedded raster image"};
  OXU::ZODRedlineableDocument document;
  document.SetTitle(u"Demonstration");
  for (int number = 1; number <= OXU::kDemoPageCount; ++number) {
    if (document.CreatePage(kNames[number - 1], u"oxu-demo", number - 1) != 0) return 1;
    OXU::BuildDemoPage(number, *document.GetPage(number - 1));
    std::printf("Page %d (%s) built through the insert path\n", number, kWhat[number - 1]);
  }
  const std::string index = (folder / "Index.xdl").string();
  OXU::DLString scratch;
  if (document.ExportPackage(FromUtf8(index), scratch, nullptr, nullptr, 2, 0, 0, false, 0) != 0) {
    std::fprintf(stderr, "oxu-demo: cannot write the package %s: %s\n", index.c_str(), scratch.ToMultiByte(true));
    return 1;
  }
  std::printf("The package is written: %s with its page files and text index\n", index.c_str());
  return 0;
}
