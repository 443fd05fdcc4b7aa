// The user's folders by the XDG rules, and the private folders made for them.
#include "platform/kernel/user_folders.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "support/ScratchFolder.h"
#include "support/VariableScope.h"

namespace {

using kernel::UserFolder;
using kernel::UserFolderKind;
using testsupport::VariableScope;

// One setting of the two variables and the folder that must come out of it.
struct FolderCase {
  const char* home;
  const char* configHome;  // null: unset
  const char* expected;
};

// Only an absolute XDG_CONFIG_HOME counts; a relative or empty one is as if it were unset.
TEST(UserFolders, ConfigFolderFollowsTheRules) {
  const FolderCase cases[] = {
      {"/home/ann", nullptr, "/home/ann/.config"},
      {"/home/ann/", nullptr, "/home/ann/.config"},
      {"/home/ann", "/srv/settings", "/srv/settings"},
      {"/home/ann", "/srv/settings/", "/srv/settings"},
      {"/home/ann", "", "/home/ann/.config"},
      {"/home/ann", "relative/settings", "/home/ann/.config"},
      {"/home/ann", "./settings", "/home/ann/.config"},
      {"/", nullptr, "/.config"},
  };
  for (const FolderCase& c : cases) {
    const VariableScope home("HOME", c.home);
    const VariableScope config("XDG_CONFIG_HOME", c.configHome);
    // "/srv/settings/" loses its last separator, and a home of "/" gives "/.config", not
    // "//.config". Both scopes are still alive here, so the call sees this case's values.
    EXPECT_EQ(UserFolder(UserFolderKind::kConfig), c.expected) << c.home << " " << (c.configHome ? c.configHome : "unset");
  }
}

// Each kind must look at its own variable: mixing up two of them would give the wrong default or
// miss "/elsewhere".
TEST(UserFolders, EachKindHasItsVariableAndDefault) {
  const VariableScope home("HOME", "/home/ann");
  struct Kind {
    UserFolderKind kind;
    const char* variable;
    const char* byDefault;
  };
  for (const Kind& k : {Kind{UserFolderKind::kConfig, "XDG_CONFIG_HOME", "/home/ann/.config"},
                        Kind{UserFolderKind::kState, "XDG_STATE_HOME", "/home/ann/.local/state"},
                        Kind{UserFolderKind::kCache, "XDG_CACHE_HOME", "/home/ann/.cache"},
                        Kind{UserFolderKind::kData, "XDG_DATA_HOME", "/home/ann/.local/share"}}) {
    {
      // The inner block ends this scope before the next one sets the same variable.
      const VariableScope unset(k.variable, nullptr);
      EXPECT_EQ(UserFolder(k.kind), k.byDefault) << k.variable;
    }
    const VariableScope named(k.variable, "/elsewhere");
    // The variable's value stands for the whole folder: nothing such as ".config" is appended to
    // it.
    EXPECT_EQ(UserFolder(k.kind), "/elsewhere") << k.variable;
  }
}

// The password database answers for a missing or empty HOME, and only then.
TEST(UserFolders, HomeComesFromThePasswordDatabaseOnlyWithoutHome) {
  const passwd* entry = ::getpwuid(::geteuid());
  ASSERT_NE(entry, nullptr);
  // Copied because getpwuid may reuse its record on the next call, which the code under test can
  // make.
  const std::string own = entry->pw_dir;
  {
    const VariableScope home("HOME", "/not/the/database/home");
    EXPECT_EQ(kernel::HomeFolder(), "/not/the/database/home");
  }
  // The cast gives the list one element type, const char*. Null leaves HOME unset and "" sets it
  // empty; both must lead to the database.
  for (const char* home : {static_cast<const char*>(nullptr), ""}) {
    const VariableScope unset("HOME", home);
    const VariableScope config("XDG_CONFIG_HOME", nullptr);
    // Separators at the end are cut: in "/root/" the last other character is at 4, so 5 characters
    // stay. A plain "/" is kept, as cutting it would leave nothing.
    EXPECT_EQ(kernel::HomeFolder(), own == "/" ? own : own.substr(0, own.find_last_not_of('/') + 1));
    // A home of "/" adds nothing here, or the expected path would begin with two separators.
    EXPECT_EQ(UserFolder(UserFolderKind::kConfig), (own == "/" ? "" : kernel::HomeFolder()) + "/.config");
  }
}

TEST(UserFolders, MakesMissingFoldersPrivateAndKeepsTheOthers) {
  testsupport::ScratchFolder folder;
  ::chmod(folder.path().c_str(), 0755);
  // None of the three levels exists yet, so one call has to make them all, and each is checked for
  // 0700, not just the last.
  const std::string deep = folder.Native("a/b/c");
  std::string problem;
  ASSERT_TRUE(kernel::MakeUserFolders(deep, &problem)) << problem;
  for (const std::string& made : {folder.Native("a"), folder.Native("a/b"), deep}) {
    struct stat status {};
    ASSERT_EQ(::stat(made.c_str(), &status), 0) << made;
    EXPECT_EQ(status.st_mode & 0777, 0700u) << made;
  }
  struct stat top {};
  ::stat(folder.path().c_str(), &top);
  EXPECT_EQ(top.st_mode & 0777, 0755u) << "a folder already there keeps its mode";
  // Folders that exist already count as success, so a program can call this on each start.
  EXPECT_TRUE(kernel::MakeUserFolders(deep + "/", &problem)) << "once more, with a separator at the end";
}

TEST(UserFolders, RefusesAFileInThePlaceOfAFolder) {
  testsupport::ScratchFolder folder;
  std::ofstream(folder.Native("file")) << "not a folder";
  std::string problem;
  EXPECT_FALSE(kernel::MakeUserFolders(folder.Native("file"), &problem));
  EXPECT_EQ(problem, "it is a file");
  // Here the file stands in the middle of the path, so the reason differs from the one for a file
  // at its end.
  EXPECT_FALSE(kernel::MakeUserFolders(folder.Native("file/below"), &problem));
  EXPECT_EQ(problem, "a file is in its way");
  // What a relative path means depends on the current folder, so it is refused before anything is
  // made.
  EXPECT_FALSE(kernel::MakeUserFolders("relative/folder", &problem));
  EXPECT_EQ(problem, "it is not an absolute path");
}

}  // namespace
