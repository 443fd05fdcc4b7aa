// The main of every GoogleTest program of the suite. Before any test runs, the process gets a
// home of its own: HOME and the XDG folders point into a new private folder under the temporary
// folder, removed when the tests end. So no test reads or writes the settings, registry, logs
// or caches of whoever runs the suite, and no run reads what an earlier one left.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class PrivateHome {
 public:
  PrivateHome() {
    const char* temp = std::getenv("TMPDIR");
    std::string pattern = std::string(temp != nullptr && temp[0] == '/' ? temp : "/tmp") + "/oxu-home-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror(("the tests' home folder " + pattern + " cannot be made").c_str());
      std::exit(1);
    }
    root_ = pattern;
    Set("HOME", "");
    Set("XDG_CONFIG_HOME", "/.config");
    Set("XDG_STATE_HOME", "/.local/state");
    Set("XDG_CACHE_HOME", "/.cache");
    Set("XDG_DATA_HOME", "/.local/share");
    // The one folder the rules want made already, private to the user.
    Set("XDG_RUNTIME_DIR", "/runtime");
    ::mkdir((root_ + "/runtime").c_str(), 0700);
    // The Windows name of the home folder, which tests set for themselves.
    ::unsetenv("USERPROFILE");
  }
  ~PrivateHome() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  PrivateHome(const PrivateHome&) = delete;
  PrivateHome& operator=(const PrivateHome&) = delete;

 private:
  void Set(const char* name, const char* below) const { ::setenv(name, (root_ + below).c_str(), 1); }

  std::string root_;
};

}  // namespace

int main(int argc, char** argv) {
  const PrivateHome home;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
