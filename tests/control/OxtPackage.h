// Packages made by the generator from pages of a test source written in the test's folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/ScratchFolder.h"

namespace OXU::testing {

// The pages (the source without its "oxt 1" first line) published as the package `name` of
// the folder; its index path.
inline std::string PackageFrom(const testsupport::ScratchFolder& folder, const std::string& name,
                               const std::string& pages) {
  const std::string source = folder.Native(name + ".oxt");
  std::ofstream(source) << "oxt 1\n" << pages;
  const std::string command = std::string("'") + OXU_GENERATE + "' '" + source + "' '" + folder.Native(name) + "' > /dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return folder.Native(name + "/Index.xdl");
}

}  // namespace OXU::testing
