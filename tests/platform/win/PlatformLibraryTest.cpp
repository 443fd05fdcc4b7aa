// Every program and library of the build shares one platform library, so that window and GDI
// handles, the clipboard and the COM runtime exist once per process.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
      if (!entry.is_regular_file() || file.filename() == "libOxuPlatform.so" || !IsElf(file)) {
        continue;
      }
      // Benchmarks are measuring tools, not what ships: one that makes no platform call is
      // linked without the library, and `./oxu bench` must not turn this test red.
      if (file.filename().string().starts_with("bench_")) continue;
      // oxu-find opens no module of ours and holds its platform code itself (below).
      if (file.filename() == "oxu-find") continue;
      const std::string dynamic = DynamicSection(file);
      EXPECT_NE(dynamic.find("[libOxuPlatform.so]"), std::string::npos) << file;
      EXPECT_NE(dynamic.find("(RUNPATH)"), std::string::npos) << file;
      EXPECT_NE(dynamic.find("[$ORIGIN"), std::string::npos) << file;
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

// oxu-find starts as fast as a C program: it maps the C library and nothing else of the
// system's or ours, the platform code, the C++ runtime and ICU being linked into it.
TEST(PlatformLibrary, FindHostMapsOnlyTheCLibrary) {
  const std::string dynamic = DynamicSection(fs::path(OXU_BUILD_DIR) / "bin/oxu-find");
  ASSERT_NE(dynamic.find("[libc.so.6]"), std::string::npos) << dynamic;
  for (const char* library : {"libOxuPlatform", "libstdc++", "libgcc_s", "libicu", "libboost", "libuuid"})
    EXPECT_EQ(dynamic.find(std::string("[") + library), std::string::npos) << "oxu-find needs " << library;
}

// Libraries a program loads on first use rather than at start: libcurl with its TLS, Kerberos
// and LDAP libraries by the first download, libcups by the first printer asked for, the window
// and drawing libraries and ICU by the first window, drawing, font or character classified
// (platform/kernel/deferred_calls.cpp lists their calls), and libtiff with its codec libraries by the first TIFF file in every program that
// links the raster layer.
TEST(PlatformLibrary, LeavesLibrariesToTheirFirstUse) {
  struct Case {
    const char* file;
    std::vector<std::string> deferred;
  };
  const Case cases[] = {
#if defined(__x86_64__)
      {"lib/libOxuPlatform.so",
       {"libcurl", "libcups", "libcairo", "libpixman", "libfreetype", "libfontconfig", "libharfbuzz", "libxcb",
        "libxkbcommon", "libicu"}},
#else
      {"lib/libOxuPlatform.so", {"libcurl", "libcups"}},
#endif
      {"bin/oxu-find", {"libtiff"}},
      {"bin/oxu-render", {"libtiff"}},
  };
  for (const Case& c : cases) {
    const std::string dynamic = DynamicSection(fs::path(OXU_BUILD_DIR) / c.file);
    ASSERT_NE(dynamic.find("(NEEDED)"), std::string::npos) << dynamic;
    for (const std::string& library : c.deferred)
      EXPECT_EQ(dynamic.find("[" + library), std::string::npos) << c.file << " needs " << library << "\n" << dynamic;
  }
}

}  // namespace
