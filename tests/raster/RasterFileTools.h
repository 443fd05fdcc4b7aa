// Helpers of the raster file tests: shell tools that make or check files, a scratch folder,
// and the pixels of images read back by ImageMagick.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/PngSuite.h"

namespace raster_test {

inline bool HaveTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[65536];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

inline bool Shell(const std::string& command) { return std::system(command.c_str()) == 0; }

// A fresh folder under the system's temporary folder, removed with the object.
class ScratchFolder {
 public:
  ScratchFolder() {
    char pattern[] = "/tmp/oxu-rasterfiles-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~ScratchFolder() { std::filesystem::remove_all(path_); }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Width x height pixels of `channels` bytes each, rows top first, as ImageMagick decodes them.
struct Pixels {
  int width = 0, height = 0, channels = 0;
  std::vector<unsigned char> bytes;
  const unsigned char* At(int x, int y) const { return &bytes[(static_cast<size_t>(y) * width + x) * channels]; }
};

inline Pixels ReadWithImageMagick(const std::string& path, const char* map = "rgba") {
  Pixels p;
  p.channels = std::string(map) == "gray" ? 1 : static_cast<int>(std::string(map).size());
  const std::string size = Output("identify -format '%w %h' '" + path + "[0]' 2>/dev/null");
  if (std::sscanf(size.c_str(), "%d %d", &p.width, &p.height) != 2) return {};
  const std::string data = Output("convert '" + path + "[0]' -set colorspace sRGB -depth 8 " + map + ":- 2>/dev/null");
  if (data.size() != static_cast<size_t>(p.width) * p.height * p.channels) return {};
  p.bytes.assign(data.begin(), data.end());
  return p;
}

using testsupport::PngSuiteFolder;

}  // namespace raster_test
