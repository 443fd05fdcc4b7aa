/*
 * Checks the Win32 file calls and the private temporary file helpers against the real file system.
 * Files are made through wide paths and handles, then looked at through native paths and stat, so
 * both views must agree on names, bytes and permissions. The Win32 calls report failure by their
 * return value and leave the reason in GetLastError, which is read before another call can change
 * it, while the private helpers return an errno value directly. Each test has its own scratch
 * folder, but the current folder belongs to the whole process.
 */
#include "platform/kernel/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/kernel/handles.h"
#include "platform/kernel/last_error.h"
#include "platform/kernel/temp_files.h"
#include "support/ScratchFolder.h"

namespace {

using testsupport::ReadBytes;
using testsupport::ScratchFolder;

TEST(KernelFiles, WritesAndReadsThroughBackslashPaths) {
  ScratchFolder folder;
  std::u16string name = folder.Wide("sub");
  // CREATE_ALWAYS makes a file but not the folders above it, so sub has to be there first.
  ASSERT_TRUE(CreateDirectoryW(name.c_str(), nullptr));
  name += u"\\data.bin";
  HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_FLAG_WRITE_THROUGH, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(file, "hello", 5, &written, nullptr));
  EXPECT_EQ(written, 5u);
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(ReadBytes(folder.Native("sub/data.bin")), "hello");

  file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                     FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  LARGE_INTEGER size{};
  EXPECT_TRUE(GetFileSizeEx(file, &size));
  EXPECT_EQ(size.QuadPart, 5);
  char buffer[16] = {};
  DWORD read = 0;
  // Asks for 16 bytes where 5 exist. The zeroed rest of the buffer ends the string for the
  // comparison below.
  EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
  EXPECT_EQ(read, 5u);  // a short read at the end is success
  EXPECT_STREQ(buffer, "hello");
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
}

TEST(KernelFiles, ReportsWindowsErrorCodes) {
  ScratchFolder folder;
  const std::u16string missing = folder.Wide("missing.bin");
  EXPECT_EQ(CreateFileW(missing.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GetFileAttributesW(missing.c_str()), INVALID_FILE_ATTRIBUTES);

  // CREATE_NEW succeeds just while the name is free: this call makes the file, and the same call
  // below finds it and is refused.
  HANDLE file = CreateFileW(missing.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  EXPECT_EQ(CreateFileW(missing.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  EXPECT_EQ(GetFileAttributesW(missing.c_str()), FILE_ATTRIBUTE_NORMAL);
  // An empty name stands for the scratch folder itself.
  EXPECT_EQ(GetFileAttributesW(folder.Wide("").c_str()), FILE_ATTRIBUTE_DIRECTORY);
  // A folder is not a file to open.
  EXPECT_EQ(CreateFileW(folder.Wide("").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                        nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_TRUE(DeleteFileW(missing.c_str()));
  EXPECT_FALSE(DeleteFileW(missing.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(KernelFiles, PrivateTemporaryFilesAndFoldersAreExclusiveAndOwnerOnly) {
  ScratchFolder folder;
  const std::u16string file = folder.Wide("private.tmp");
  const std::u16string sub = folder.Wide("private.dir");
  // Zero means made. The second call must say EEXIST instead of opening what is there, or two
  // users of one name would share a file.
  EXPECT_EQ(kernel::CreatePrivateFile(file.c_str()), 0);
  EXPECT_EQ(kernel::CreatePrivateFile(file.c_str()), EEXIST);
  EXPECT_EQ(kernel::CreatePrivateFolder(sub.c_str()), 0);
  EXPECT_EQ(kernel::CreatePrivateFolder(sub.c_str()), EEXIST);
  struct stat status {};
  ASSERT_EQ(::stat(folder.Native("private.tmp").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(folder.Native("private.dir").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  // A planted link is never followed.
  std::filesystem::create_symlink(folder.Native("elsewhere"), folder.Native("planted"));
  // The link's target does not exist, so an open that followed the link would create it; the next
  // check shows that nothing appeared there.
  EXPECT_NE(kernel::CreatePrivateFile(folder.Wide("planted").c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(folder.Native("elsewhere")));

  char16_t temp[MAX_PATH];
  const DWORD length = GetTempPathW(MAX_PATH, temp);
  ASSERT_GT(length, 0u);
  // The length leaves out the terminator, so this is the last character. The closing separator
  // lets a caller append a file name directly.
  EXPECT_EQ(temp[length - 1], u'/');
}

}  // namespace

// The old folder is kept in before and set again at the end, so that later tests in this process
// do not run from a scratch folder.
TEST(KernelFiles, ChangesTheCurrentFolderAndBack) {
  testsupport::ScratchFolder folder;
  char16_t before[1024];
  ASSERT_GT(GetCurrentDirectoryW(1024, before), 0u);
  const std::u16string target = folder.Wide("");
  ASSERT_TRUE(SetCurrentDirectoryW(target.c_str()));
  char16_t now[1024];
  ASSERT_GT(GetCurrentDirectoryW(1024, now), 0u);
  // The system reports the current folder with links resolved, so the scratch path is made
  // canonical before the two are compared.
  EXPECT_EQ(std::filesystem::path(std::u16string(now)), std::filesystem::canonical(folder.path()));
  // The size needed counts the terminator: for "/tmp" it would be 5, where a successful call
  // returns 4. The refused call must leave now unchanged, as its text gives the expected length.
  EXPECT_EQ(GetCurrentDirectoryW(2, now), std::u16string(now).size() + 1) << "too small: the size needed";
  EXPECT_FALSE(SetCurrentDirectoryW(u"/no/such/folder"));
  ASSERT_TRUE(SetCurrentDirectoryW(before));
}

// A copy onto an existing private file rewrites it in place: it stays owner-only, however the
// source is readable; a full disk or a missing source is a failure.
TEST(KernelFiles, CopiesOntoFilesInPlace) {
  ScratchFolder folder;
  const std::string source = folder.Native("source.xrl");
  testsupport::WriteBytes(source, std::string(100000, 'm'));
  ::chmod(source.c_str(), 0644);
  const std::u16string wideSource = folder.Wide("source.xrl");
  const std::u16string copy = folder.Wide("copy.xrl");
  testsupport::WriteBytes(folder.Native("copy.xrl"), "an older, longer text that must not survive the copy at all");
  ::chmod(folder.Native("copy.xrl").c_str(), 0600);

  // TRUE forbids overwriting, so the existing copy is refused here, while the same flag works
  // below for fresh.xrl, which does not exist yet.
  EXPECT_FALSE(CopyFileW(wideSource.c_str(), copy.c_str(), TRUE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  ASSERT_TRUE(CopyFileW(wideSource.c_str(), copy.c_str(), FALSE));
  EXPECT_EQ(ReadBytes(folder.Native("copy.xrl")), std::string(100000, 'm'));
  struct stat status {};
  ASSERT_EQ(::stat(folder.Native("copy.xrl").c_str(), &status), 0);
  // The source is 0644, so 0600 here means that the copy took over the bytes but not the mode.
  EXPECT_EQ(status.st_mode & 0777, 0600u);

  const std::u16string fresh = folder.Wide("fresh.xrl");
  EXPECT_TRUE(CopyFileW(wideSource.c_str(), fresh.c_str(), TRUE));
  EXPECT_EQ(ReadBytes(folder.Native("fresh.xrl")).size(), 100000u);

  const std::u16string missing = folder.Wide("missing.xrl");
  EXPECT_FALSE(CopyFileW(missing.c_str(), copy.c_str(), FALSE));
  {
    // 100000 bytes against a limit of 4096: the copy starts and then fails partway. What copy.xrl
    // holds afterwards is not checked.
    testsupport::FileSizeLimit limit(4096);
    EXPECT_FALSE(CopyFileW(wideSource.c_str(), copy.c_str(), FALSE)) << "the disk filled up";
  }
}
