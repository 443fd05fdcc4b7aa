// The scratch folder of a whole-process comparison of PDF tools: paths in it quoted for the
// shell, quiet runs, and the text check every output must pass. Removed with its files when done.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace bench {

inline bool RunQuiet(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// Whether every tool is installed; names the first that is not.
inline bool ToolsPresent(std::initializer_list<const char*> tools) {
  for (const char* tool : tools) {
    if (!RunQuiet(std::string("command -v ") + tool)) {
      std::printf("\n(%s is not installed)\n", tool);
      return false;
    }
  }
  return true;
}

class PdfPeerFolder {
 public:
  explicit PdfPeerFolder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() / ("oxu-bench-" + name + "-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~PdfPeerFolder() { std::filesystem::remove_all(path_); }
  PdfPeerFolder(const PdfPeerFolder&) = delete;
  PdfPeerFolder& operator=(const PdfPeerFolder&) = delete;

  std::string Path(const std::string& leaf) const { return (path_ / leaf).string(); }
  std::string At(const std::string& leaf) const { return "'" + Path(leaf) + "'"; }
  // Whether the file holds the original's text as pdftotext reads it; says why not.
  bool SameText(const std::string& original, const std::string& leaf) const {
    if (RunQuiet("pdftotext " + At(original) + " " + At("before.txt")) && RunQuiet("pdftotext " + At(leaf) + " " + At("after.txt")) &&
        RunQuiet("cmp " + At("before.txt") + " " + At("after.txt"))) {
      return true;
    }
    std::printf("\nthe text of %s is not the original's\n", leaf.c_str());
    return false;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace bench
