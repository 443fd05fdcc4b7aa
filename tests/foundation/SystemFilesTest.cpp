// Temporary files and folders, the user's data folder and paths beside the module.
#include "foundation/SystemFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/kernel/utf16_path.h"
#include "support/ScratchFolder.h"
#include "support/VariableScope.h"

namespace {

using testsupport::ScratchFolder;
using testsupport::TempFolderScope;

// For a path without a slash, rfind gives npos and adding 1 wraps to 0, so the whole path is
// returned.
std::string Leaf(const char16_t* path) {
  const std::string native = kernel::ToUtf8(path);
  return native.substr(native.rfind('/') + 1);
}

TEST(SystemFiles, TemporaryFilesArePrivateAndNamedByDateProcessThreadTickAndCounter) {
  ScratchFolder folder;
  // Declared after the folder, the scope ends before it, so temporary files stop going there
  // before the folder object is destroyed.
  TempFolderScope scope(folder);
  char16_t first[1024];
  char16_t second[1024];
  char16_t third[1024];
  // The extension may come with or without its dot, and both forms must give exactly one. A null
  // extension gives a name with no dot at all.
  ASSERT_TRUE(OXU::System::CreateTempFile(u"log", first, 1024));
  ASSERT_TRUE(OXU::System::CreateTempFile(u".log", second, 1024));
  ASSERT_TRUE(OXU::System::CreateTempFile(nullptr, third, 1024));

  const std::string a = Leaf(first);
  const std::string b = Leaf(second);
  EXPECT_TRUE(kernel::ToUtf8(first).starts_with(folder.path().string() + "/DL_"));
  EXPECT_TRUE(a.ends_with(".log") && !a.ends_with("..log"));
  EXPECT_TRUE(b.ends_with(".log") && !b.ends_with("..log"));
  EXPECT_EQ(Leaf(third).find('.'), std::string::npos);
  // DL_YYMMDD_pid_tid_tick_counter: one thread's names differ in tick and counter only, and
  // the counter of the next name is one more.
  const auto fields = [](const std::string& leaf) {
    std::vector<std::string> parts;
    // The name is cut at the dot first, so the sixth field is the bare counter that std::stoul
    // reads below.
    std::stringstream stream(leaf.substr(0, leaf.find('.')));
    for (std::string part; std::getline(stream, part, '_');) parts.push_back(part);
    return parts;
  };
  const std::vector<std::string> fa = fields(a);
  const std::vector<std::string> fb = fields(b);
  // The sizes are asserted before the fields are indexed, so a name of another shape ends the test
  // instead of reading past the vector.
  ASSERT_EQ(fa.size(), 6u);
  ASSERT_EQ(fb.size(), 6u);
  EXPECT_EQ(fa[0], "DL");
  EXPECT_EQ(fa[1].size(), 6u);
  EXPECT_EQ(std::vector<std::string>(fa.begin(), fa.begin() + 4),
            std::vector<std::string>(fb.begin(), fb.begin() + 4));
  EXPECT_EQ(std::stoul(fb[5]), std::stoul(fa[5]) + 1);

  struct stat status {};
  ASSERT_EQ(::stat(kernel::ToUtf8(first).c_str(), &status), 0);
  EXPECT_EQ(status.st_size, 0);
  // The mask removes the file type bits. 0600 lets the owner read and write and gives nobody else
  // access.
  EXPECT_EQ(status.st_mode & 0777, 0600u);

  // Eight characters cannot hold the path. The call fails and leaves an empty string, so the 'x'
  // has to be gone.
  char16_t tooSmall[8] = {u'x'};
  EXPECT_FALSE(OXU::System::CreateTempFile(u"log", tooSmall, 8));
  EXPECT_EQ(tooSmall[0], u'\0');
}

TEST(SystemFiles, TemporaryNamesStayUniqueAcrossThreads) {
  ScratchFolder folder;
  TempFolderScope scope(folder);
  std::vector<std::vector<std::u16string>> names(4);
  std::vector<std::thread> workers;
  for (auto& list : names) {
    workers.emplace_back([&list] {
      for (int i = 0; i < 200; ++i) {
        char16_t name[1024];
        // Only names of files really created are kept, so the count of 800, four threads with 200
        // each, fails on a refused creation as well as on a repeated name.
        if (OXU::System::CreateTempFile(u"tmp", name, 1024)) list.emplace_back(name);
      }
    });
  }
  for (auto& worker : workers) worker.join();
  std::set<std::u16string> unique;
  for (const auto& list : names) unique.insert(list.begin(), list.end());
  EXPECT_EQ(unique.size(), 800u);
}

TEST(SystemFiles, TemporaryFoldersArePrivate) {
  ScratchFolder folder;
  TempFolderScope scope(folder);
  char16_t path[1024];
  ASSERT_TRUE(OXU::System::CreateTempFolder(path, 1024));
  const std::string native = kernel::ToUtf8(path);
  // The path comes back with its closing slash, so a file name can be appended directly.
  EXPECT_TRUE(native.ends_with("/"));
  struct stat status {};
  ASSERT_EQ(::stat(native.c_str(), &status), 0);
  EXPECT_TRUE(S_ISDIR(status.st_mode));
  // A folder needs the execute bit to be entered, hence 0700 where the files have 0600.
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  char16_t second[1024];
  ASSERT_TRUE(OXU::System::CreateTempFolder(second, 1024));  // waits for the next tick
  EXPECT_NE(std::u16string(path), std::u16string(second));
}

TEST(SystemFiles, DeletingFilesInAFolderKeepsHiddenFilesLinksAndFolders) {
  ScratchFolder folder;
  testsupport::WriteBytes(folder.Native("a.dl"), "a");
  testsupport::WriteBytes(folder.Native("b.zdl"), "b");
  testsupport::WriteBytes(folder.Native(".hidden"), "h");
  std::filesystem::create_directory(folder.Native("sub"));
  testsupport::WriteBytes(folder.Native("sub/inner"), "i");
  // The link leads to a file in "sub". The check below uses is_symlink, which looks at the link
  // itself, while exists would follow it to its target.
  std::filesystem::create_symlink(folder.Native("sub/inner"), folder.Native("link"));
  // A folder path written with a closing backslash must be accepted too.
  const std::u16string withBackslash = folder.Wide("") + u"\\";
  EXPECT_TRUE(OXU::System::DeleteFilesInFolder(withBackslash.c_str()));
  EXPECT_FALSE(std::filesystem::exists(folder.Native("a.dl")));
  EXPECT_FALSE(std::filesystem::exists(folder.Native("b.zdl")));
  EXPECT_TRUE(std::filesystem::exists(folder.Native(".hidden")));
  EXPECT_TRUE(std::filesystem::exists(folder.Native("sub/inner")));
  EXPECT_TRUE(std::filesystem::is_symlink(folder.Native("link")));
  // A folder that does not exist counts as success, since it holds nothing to delete.
  EXPECT_TRUE(OXU::System::DeleteFilesInFolder(u"/no/such/folder"));
}

// The product's folder of the user's settings is "OXU" in $XDG_CONFIG_HOME, made with every
// folder above it, private to the user.
TEST(SystemFiles, UserDataFolderIsMadeInTheSettingsFolder) {
  ScratchFolder folder;
  // Neither "config" nor "OXU" exists yet, so the call has to make both levels.
  const testsupport::VariableScope settings("XDG_CONFIG_HOME", folder.Native("config"));
  char16_t path[1024];
  OXU::System::GetUserDataFolder(path);
  EXPECT_EQ(kernel::ToUtf8(path), folder.Native("config/OXU"));
  EXPECT_EQ(OXU::System::UserDataFolderPath(), folder.Native("config/OXU"));
  struct stat status {};
  ASSERT_EQ(::stat(folder.Native("config/OXU").c_str(), &status), 0);
  EXPECT_TRUE(S_ISDIR(status.st_mode));
  EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST(SystemFiles, ModuleFolderPathAndShortNames) {
  char16_t path[1024];
  OXU::System::GetModuleFolderPath(path, u"autorecognize tests.txt");
  EXPECT_TRUE(kernel::ToUtf8(path).ends_with("/bin/autorecognize tests.txt"));
  // Without a file name the result is an empty path, not the module's folder.
  OXU::System::GetModuleFolderPath(path, nullptr);
  EXPECT_EQ(path[0], u'\0');
  // With 1100 characters the name alone exceeds the 1024 of the buffer. The path is emptied rather
  // than cut, so no caller opens a shortened name.
  OXU::System::GetModuleFolderPath(path, std::u16string(1100, u'x').c_str());
  EXPECT_EQ(path[0], u'\0');

  ScratchFolder folder;
  testsupport::WriteBytes(folder.Native("long name.txt"), "");
  char16_t shortName[260];
  EXPECT_TRUE(OXU::System::GetShortFileName(folder.Wide("long name.txt").c_str(), shortName));
  // The "short" name is the long one unchanged, blank included.
  EXPECT_EQ(std::u16string(shortName), folder.Wide("long name.txt"));
  // A missing file still returns true. Only the empty result tells a caller that there is no such
  // file.
  EXPECT_TRUE(OXU::System::GetShortFileName(folder.Wide("missing").c_str(), shortName));
  EXPECT_EQ(shortName[0], u'\0');
}

}  // namespace
