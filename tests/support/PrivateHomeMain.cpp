// The main of every GoogleTest program of the suite. Before any test runs, the process gets a
// home of its own: HOME and the XDG folders point into a new private folder under the temporary
// folder, removed when the tests end. So no test reads or writes the settings, registry, logs
// or caches of whoever runs the suite, and no run reads what an earlier one left. The OCR the
// tests start works on one thread.
//
// Each test then gets a fresh home inside it, removed when the test ends: a program runs all
// its tests in one process when started by hand, and the settings one test's control saves at
// its end would otherwise be what the next test's control starts from (under ctest every test
// has a process, and so a home, of its own).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Points HOME and the XDG folders into a root folder.
void UseHome(const std::string& root) {
  const auto set = [&](const char* name, const char* below) { ::setenv(name, (root + below).c_str(), 1); };
  set("HOME", "");
  set("XDG_CONFIG_HOME", "/.config");
  set("XDG_STATE_HOME", "/.local/state");
  set("XDG_CACHE_HOME", "/.cache");
  set("XDG_DATA_HOME", "/.local/share");
  // The one folder the rules want made already, private to the user.
  set("XDG_RUNTIME_DIR", "/runtime");
  ::mkdir((root + "/runtime").c_str(), 0700);
  // The Windows name of the home folder, which tests set for themselves.
  ::unsetenv("USERPROFILE");
}

// A new private folder; the program ends when none can be made.
std::string MakeFolder(const std::string& pattern) {
  std::string path = pattern;
  if (::mkdtemp(path.data()) == nullptr) {
    std::perror(("the tests' home folder " + pattern + " cannot be made").c_str());
    std::exit(1);
  }
  return path;
}

class PrivateHome {
 public:
  PrivateHome() {
    const char* temp = std::getenv("TMPDIR");
    root_ = MakeFolder(std::string(temp != nullptr && temp[0] == '/' ? temp : "/tmp") + "/oxu-home-XXXXXX");
    UseHome(root_);
  }
  ~PrivateHome() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  PrivateHome(const PrivateHome&) = delete;
  PrivateHome& operator=(const PrivateHome&) = delete;

  const std::string& Root() const { return root_; }

 private:
  std::string root_;
};

// A home of each test's own, inside the process's; the process's home again between tests.
class HomePerTest : public ::testing::EmptyTestEventListener {
 public:
  explicit HomePerTest(const PrivateHome& process) : process_(process) {}
  void OnTestStart(const ::testing::TestInfo&) override {
    current_ = MakeFolder(process_.Root() + "/test-XXXXXX");
    UseHome(current_);
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    UseHome(process_.Root());
    std::error_code ignored;
    std::filesystem::remove_all(current_, ignored);
  }

 private:
  const PrivateHome& process_;
  std::string current_;
};

}  // namespace

int main(int argc, char** argv) {
  const PrivateHome home;
  // The OCR that tests read pictures with works on one thread: its threads spin while they wait
  // for each other, and on a loaded machine a line of text then takes minutes.
  ::setenv("OMP_THREAD_LIMIT", "1", 1);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new HomePerTest(home));
  return RUN_ALL_TESTS();
}
