// Folder creation, the expansion of one %NAME% and the converter's process folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "http/Util.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Exercises the Util functions against a real scratch folder and the real process environment. The
// tests that depend on environment variables change them through ScopedVariable, which puts the
// former state back at the end of its scope, so the order of the tests does not matter. Wide
// copies byte by byte and therefore suits ASCII paths only.
std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Sets an environment variable for one test.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv runs, since the pointer from getenv may not survive a
    // change to the environment.
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value) ::setenv(name, value, 1); else ::unsetenv(name);
  }
  ~ScopedVariable() {
    if (had_) ::setenv(name_, old_.c_str(), 1); else ::unsetenv(name_);
  }

 private:
  // Held as a pointer, so the name must outlive the object; the tests pass literals.
  const char* name_;
  std::string old_;
  // Tells a variable that was set to an empty string from one that was not set, which old_ alone
  // cannot do.
  bool had_ = false;
};

TEST(UtilTest, MakeDirectoriesCreatesMissingParentsPrivately) {
  testsupport::ScratchFolder scratch;
  const std::string trailings[] = {"", "/", "\\"};
  for (const std::string& trailing : trailings) {
    // The index of the trailing text gives each round a tree of its own, t0 to t2. With a shared
    // tree, later rounds would find the folders already made.
    const std::string folder = scratch.Native("t" + std::to_string(&trailing - trailings) + "/a/b/c");
    ASSERT_TRUE(http::Util::MakeDirectories(Wide(folder + trailing))) << folder;
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
  }
  EXPECT_FALSE(http::Util::MakeDirectories(u"nosuchseparator"));
  // A parent that is a file: the folders that could be made stay, the call fails.
  testsupport::WriteBytes(scratch.Native("file"), "x");
  EXPECT_FALSE(http::Util::MakeDirectories(Wide(scratch.Native("file/a"))));
}

TEST(UtilTest, ExpandsOnlyTheFirstVariable) {
  ScopedVariable appdata("OXU_TEST_APPDATA", "/home/u/data");
  ScopedVariable nope("OXU_TEST_NOPE", nullptr);
  const struct {
    const char16_t* path;
    const char16_t* text;
    bool expanded;
    bool notSet;
  } cases[] = {
      {u"%OXU_TEST_APPDATA%\\logs\\x.log", u"/home/u/data\\logs\\x.log", true, false},
      {u"%OXU_TEST_APPDATA%/%OXU_TEST_APPDATA%", u"/home/u/data/%OXU_TEST_APPDATA%", true, false},
      {u"%OXU_TEST_NOPE%\\x.log", u"%OXU_TEST_NOPE%\\x.log", false, true},
      {u"a%%b", u"a%%b", false, false},
      {u"a%", u"a%", false, false},
      {u"a%b", u"a%b", false, false},
  };
  for (const auto& c : cases) {
    // The text comes back unchanged when nothing is expanded. The notSet flag then separates a
    // named variable that does not exist from input that names none, such as "a%%b".
    const http::Util::Expansion result = http::Util::ExpandEnvironmentVariable(c.path);
    EXPECT_EQ(result.text, c.text);
    EXPECT_EQ(result.expanded, c.expanded);
    EXPECT_EQ(result.notSet, c.notSet);
  }
}

TEST(UtilTest, ProcessTempFolderIsNamedAfterTheProcess) {
  const std::u16string pid = Wide(std::to_string(::getpid()));
  {
    // With or without the final slash, the result has exactly one separator before _otemp.
    ScopedVariable tmp("TMP", "/var/tmp/");
    EXPECT_EQ(http::Util::GetProcessTempFolder(), u"/var/tmp/_otemp" + pid);
  }
  {
    ScopedVariable tmp("TMP", "/var/tmp");
    EXPECT_EQ(http::Util::GetProcessTempFolder(), u"/var/tmp/_otemp" + pid);
  }
  {
    // TMP is removed first, because a value inherited from the surrounding environment could
    // otherwise hide the TMPDIR case.
    ScopedVariable tmp("TMP", nullptr);
    ScopedVariable tmpdir("TMPDIR", "/srv/t");
    EXPECT_EQ(http::Util::GetProcessTempFolder(), u"/srv/t/_otemp" + pid);
  }
}

}  // namespace
