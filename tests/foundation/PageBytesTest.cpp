// A page's bytes read into the holder's memory or lent from a mapping of the file, and a file
// cut short while it is mapped: its lost pages read as zeros and the bytes are spoiled, where
// the process would otherwise have died of a bus error.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <thread>

#include "foundation/PageBytes.h"
#include "support/ScratchFolder.h"

namespace OXU {
namespace {

TEST(PageBytes, LendsAMappedFileAndTakesOwnBytesBack) {
  testsupport::ScratchFolder folder;
  const std::string path = folder.Native("page.txt");
  const std::string text(100000, 'x');
  std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF" << text;
  const int fd = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  PageBytes bytes;
  ASSERT_TRUE(bytes.MapFile(fd, text.size() + 3));
  ::close(fd);
  bytes.Skip(3);
  EXPECT_EQ(bytes.View(), text);
  EXPECT_FALSE(bytes.Spoiled());

  std::copy_n("own", 3, bytes.Own().Grow(3));
  bytes.TakeOwn(3);
  EXPECT_EQ(bytes.View(), "own");
}

TEST(PageBytes, AFileCutShortWhileMappedReadsAsZerosAndIsSpoiled) {
  testsupport::ScratchFolder folder;
  const std::string path = folder.Native("page.txt");
  constexpr size_t kLength = 1 << 20;
  std::ofstream(path, std::ios::binary) << std::string(kLength, 'y');
  const int fd = ::open(path.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  PageBytes bytes;
  ASSERT_TRUE(bytes.MapFile(fd, kLength));
  // Another program cuts the file to its first 8 KiB: the rest of the mapping has no file left.
  ASSERT_EQ(::ftruncate(fd, 8192), 0);
  ::close(fd);
  const std::string_view view = bytes.View();
  EXPECT_EQ(view[100], 'y');
  EXPECT_EQ(std::count(view.begin(), view.end(), '\0'), static_cast<long>(kLength - 8192));
  EXPECT_TRUE(bytes.Spoiled());

  // The next file lent is sound again.
  std::ofstream(path, std::ios::binary) << std::string(kLength, 'z');
  const int again = ::open(path.c_str(), O_RDONLY);
  ASSERT_TRUE(bytes.MapFile(again, kLength));
  ::close(again);
  EXPECT_EQ(bytes.View().back(), 'z');
  EXPECT_FALSE(bytes.Spoiled());
}

// A search's page holders pass between its threads: a holder lent a mapping on one thread may be
// given back on another, and a page lent on one thread is read on another.
TEST(PageBytes, AMappingPassedBetweenThreadsIsGuardedAsWell) {
  testsupport::ScratchFolder folder;
  const std::string path = folder.Native("page.txt");
  constexpr size_t kLength = 1 << 20;
  std::ofstream(path, std::ios::binary) << std::string(kLength, 'y');
  auto lend = [&](PageBytes& bytes) {
    const int fd = ::open(path.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(bytes.MapFile(fd, kLength));
    ::close(fd);
  };
  PageBytes holders[8];
  PageBytes last;
  std::thread([&] {
    for (PageBytes& holder : holders) {
      lend(holder);
      std::thread([&] { holder.TakeOwn(0); }).join();
    }
    lend(last);
  }).join();
  ASSERT_EQ(::truncate(path.c_str(), 8192), 0);
  const std::string_view view = last.View();
  EXPECT_EQ(view[100], 'y');
  EXPECT_EQ(std::count(view.begin(), view.end(), '\0'), static_cast<long>(kLength - 8192));
  EXPECT_TRUE(last.Spoiled());
}

}  // namespace
}  // namespace OXU
