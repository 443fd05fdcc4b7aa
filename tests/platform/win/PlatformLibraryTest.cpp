// Every program and library of the build reaches the platform through its shared libraries
// (libOxuPlatform.so and the libraries of its areas), so that window and GDI handles, the
// clipboard and the COM runtime exist once per process.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

bool IsElf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  char magic[4] = {};
  in.read(magic, 4);
  return in && magic[0] == 0x7F && magic[1] == 'E' && magic[2] == 'L' && magic[3] == 'F';
}

// The dynamic section as readelf prints it.
std::string DynamicSection(const fs::path& file) {
  std::string command = "readelf -d '" + file.string() + "' 2>&1";
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
    pclose(pipe);
  }
  return text;
}

TEST(PlatformLibrary, EveryProgramAndLibraryNeedsIt) {
  const fs::path build = OXU_BUILD_DIR;
  int checked = 0;
  for (const char* folder : {"bin", "lib"}) {
    for (const auto& entry : fs::directory_iterator(build / folder)) {
      const fs::path& file = entry.path();
      if (!entry.is_regular_file() || file.filename().string().starts_with("libOxuPlatform") || !IsElf(file)) {
        continue;
      }
      // Benchmarks are measuring tools, not what ships: one that makes no platform call is
      // linked without the library, and `./oxu bench` must not turn this test red.
      if (file.filename().string().starts_with("bench_")) continue;
      const std::string dynamic = DynamicSection(file);
      // A program that calls only drawing or window functions names that area's library alone.
      EXPECT_NE(dynamic.find("[libOxuPlatform"), std::string::npos) << file;
      EXPECT_NE(dynamic.find("(RUNPATH)"), std::string::npos) << file;
      EXPECT_NE(dynamic.find("[$ORIGIN"), std::string::npos) << file;
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
