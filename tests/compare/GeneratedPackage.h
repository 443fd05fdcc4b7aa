// Packages published by oxu-generate from small test-loader sources: each page a list of text
// lines set one below the other, opened as the viewer opens a package.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "displaylist/document/ZODElaborateDocument.h"
#include "support/ScratchFolder.h"

namespace testsupport {

using PageLines = std::vector<std::string>;

// Publishes the pages into folder `name` of the scratch folder; the path of its index.
inline std::string PublishPackage(const ScratchFolder& scratch, const std::string& name,
                                  const std::vector<PageLines>& pages) {
  const std::string source = scratch.Native(name + ".oxt");
  {
    std::ofstream out(source);
    out << "oxt 1\n";
    for (size_t p = 0; p < pages.size(); ++p) {
      out << "page \"Page " << p + 1 << "\"\n"
          << "0x8001 [f32 0 0 1100 850] f32 0.01 text \"in\" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0\n"
          << "0x2013 chars \"Arial\"\n0x200E f32 20\n0x200D u8 0 0 0\n";
      int y = 800;
      for (const std::string& line : pages[p]) {
        out << "0x1027 i32 " << line.size() << " text \"" << line << "\" f32 60 " << y
            << " 0 u8 0 255 255 255 0 null\n";
        y -= 40;
      }
      out << "0x8002 text \"\"\n";
    }
  }
  const std::string folder = scratch.Native(name);
  const std::string command = "'" OXU_GENERATE "' '" + source + "' '" + folder + "' >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return folder + "/Index.xdl";
}

inline std::unique_ptr<OXU::ZODElaborateDocument> OpenPackage(const std::string& index) {
  auto document = std::make_unique<OXU::ZODElaborateDocument>();
  const std::u16string path(index.begin(), index.end());
  EXPECT_TRUE(document->OpenSourceFile(OXU::DLString(path.c_str()), u"xdl")) << index;
  return document;
}

}  // namespace testsupport
