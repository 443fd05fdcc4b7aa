// A fresh folder for one test, removed with everything in it when the test ends, and helpers
// that read and write its files with the standard library (independently of the code tested).
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testsupport {

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "oxu-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string Native(const std::string& leaf) const { return (path_ / leaf).string(); }
  // The path of a leaf as the system's wide text.
  std::u16string Wide(const std::string& leaf) const {
    const std::string native = Native(leaf);
    return std::u16string(native.begin(), native.end());
  }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// While it lives, the process's temporary folder (TMPDIR) is `folder`; the earlier setting comes
// back after it.
class TempFolderScope {
 public:
  explicit TempFolderScope(const std::filesystem::path& folder) {
    if (const char* earlier = std::getenv("TMPDIR")) earlier_ = earlier, hadEarlier_ = true;
    ::setenv("TMPDIR", folder.c_str(), 1);
  }
  explicit TempFolderScope(const ScratchFolder& folder) : TempFolderScope(folder.path()) {}
  ~TempFolderScope() {
    if (hadEarlier_) {
      ::setenv("TMPDIR", earlier_.c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }
  TempFolderScope(const TempFolderScope&) = delete;
  TempFolderScope& operator=(const TempFolderScope&) = delete;

 private:
  std::string earlier_;
  bool hadEarlier_ = false;
};

// While it lives, files of this process cannot grow beyond `bytes`: writes past it fail as on
// a full disk (the signal the kernel sends for it is ignored meanwhile).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

}  // namespace testsupport
