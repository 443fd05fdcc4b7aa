/*
 * Drives the atomic writer against files in a scratch folder and against devices, checking what
 * stands at the target path before and after a commit. A writer opens on a wide path, takes bytes
 * through Write and puts them in place with Commit; without a successful commit the old bytes must
 * stay. The closing checks come after the writer's inner block, so they also cover what its
 * destructor does. Counting the folder's entries shows whether a temporary file stayed behind.
 */
#include "platform/kernel/atomic_file_writer.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/ScratchFolder.h"

namespace {

using testsupport::ReadBytes;
using testsupport::ScratchFolder;
using testsupport::WriteBytes;

// Counts direct entries and not those of subfolders; directory_iterator skips "." and "..", so a
// folder with just the target gives 1.
size_t CountEntries(const ScratchFolder& folder) {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    ++count;
  }
  return count;
}

TEST(AtomicFileWriter, ReplacesTheFileAndKeepsItsPermissions) {
  ScratchFolder folder;
  const std::string target = folder.Native("page.dl");
  WriteBytes(target, "old content");
  ::chmod(target.c_str(), 0640);
  {
    kernel::AtomicFileWriter writer(folder.Wide("page.dl").c_str());
    ASSERT_TRUE(writer.IsOpen());
    EXPECT_TRUE(writer.Write("new ", 4));
    EXPECT_EQ(ReadBytes(target), "old content");  // nothing changes before the commit
    EXPECT_TRUE(writer.Write("content", 7));
    EXPECT_TRUE(writer.Commit());
  }
  EXPECT_EQ(ReadBytes(target), "new content");
  struct stat status {};
  ASSERT_EQ(::stat(target.c_str(), &status), 0);
  // st_mode also carries the file type, so the mask 0777 leaves just the permission bits to
  // compare.
  EXPECT_EQ(status.st_mode & 0777, 0640u);
  EXPECT_EQ(CountEntries(folder), 1u);
}

TEST(AtomicFileWriter, AFailedWriteLeavesTheOldFileAndNoLeftovers) {
  ScratchFolder folder;
  const std::string target = folder.Native("page.dl");
  WriteBytes(target, "old content");
  {
    kernel::AtomicFileWriter writer(folder.Wide("page.dl").c_str());
    ASSERT_TRUE(writer.IsOpen());
    const std::string big(64 * 1024, 'x');
    // 65536 bytes cannot fit under a 4096-byte limit. The limit lasts to the end of the block, so
    // it covers the commit too.
    testsupport::FileSizeLimit diskFull(4096);
    EXPECT_FALSE(writer.Write(big.data(), big.size()));
    // The failure must stick: a caller that looks at Commit alone would otherwise take a cut file
    // for a whole one.
    EXPECT_FALSE(writer.Commit());
  }
  EXPECT_EQ(ReadBytes(target), "old content");
  EXPECT_EQ(CountEntries(folder), 1u);

  {
    kernel::AtomicFileWriter abandoned(folder.Wide("page.dl").c_str());
    // No Commit follows, so the destructor alone has to discard these bytes.
    abandoned.Write("never committed", 15);
  }
  EXPECT_EQ(ReadBytes(target), "old content");
  EXPECT_EQ(CountEntries(folder), 1u);

  kernel::AtomicFileWriter nowhere(folder.Wide("no/such/folder/page.dl").c_str());
  EXPECT_FALSE(nowhere.IsOpen());
  EXPECT_FALSE(nowhere.Commit());
}

TEST(AtomicFileWriter, DevicesAreWrittenInPlaceNeverReplaced) {
  struct stat before {};
  ASSERT_EQ(::stat("/dev/null", &before), 0);
  {
    kernel::AtomicFileWriter writer(u"/dev/null");
    ASSERT_TRUE(writer.IsOpen());
    EXPECT_TRUE(writer.Write("discarded", 9));
    EXPECT_TRUE(writer.Commit());
  }
  struct stat after {};
  ASSERT_EQ(::stat("/dev/null", &after), 0);
  EXPECT_TRUE(S_ISCHR(after.st_mode));
  // A rename over the path would leave another inode there, and a regular file instead of a
  // character device.
  EXPECT_EQ(after.st_ino, before.st_ino);
}

// A link to a device, or to a file a process holds open (as /dev/stdout is, sent to a file), is
// written through: the link stays a link.
TEST(AtomicFileWriter, ALinkToADeviceOrAnOpenFileIsWrittenThroughNeverReplaced) {
  ScratchFolder folder;
  const std::string sent = folder.Native("sent.txt");
  WriteBytes(sent, "");
  const int open = ::open(sent.c_str(), O_WRONLY);
  ASSERT_GE(open, 0);
  // The second link leads to sent.txt through the descriptor, which therefore has to stay open
  // until the loop ends.
  for (const std::string& to : {std::string("/dev/null"), "/proc/self/fd/" + std::to_string(open)}) {
    const std::filesystem::path link = folder.path() / "out";
    std::filesystem::remove(link);
    std::filesystem::create_symlink(to, link);
    {
      kernel::AtomicFileWriter writer(folder.Wide("out").c_str());
      ASSERT_TRUE(writer.IsOpen()) << to;
      EXPECT_TRUE(writer.Write("written", 7));
      EXPECT_TRUE(writer.Commit());
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << to;
    EXPECT_EQ(std::filesystem::read_symlink(link), to);
    // The two entries are sent.txt and the link.
    EXPECT_EQ(CountEntries(folder), 2u) << to;
  }
  ::close(open);
  EXPECT_EQ(ReadBytes(sent), "written");
}

}  // namespace
