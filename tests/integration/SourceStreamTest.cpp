// Sources read from memory and from files, and the temporary file of a memory source.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "http/UrlEncoding.h"
#include "integration/ByteArraySourceStream.h"
#include "integration/FileSourceStream.h"
#include "support/ScratchFolder.h"

namespace {

using integration::ByteArraySourceStream;
using integration::FileSourceStream;

// Reads sources piece by piece and checks the file name each kind of stream offers to code that
// needs a path. A memory source writes its bytes to a temporary file on the first request for the
// name and removes it when destroyed, while a file source simply returns its own path.
TEST(SourceStreamTest, MemoryIsReadInPiecesAndWrittenToOnePrivateFile) {
  const char data[] = "0123456789";
  // Declared outside the block so that the path is still known after the stream has gone.
  std::string file;
  {
    ByteArraySourceStream stream(data, 10);
    char buffer[4];
    std::vector<int> reads;
    // Ten bytes through a buffer of four give 4, 4 and 2, and then 0 for the end of the data.
    for (int i = 0; i < 4; ++i) reads.push_back(stream.Read(buffer, 4));
    EXPECT_EQ(reads, (std::vector<int>{4, 4, 2, 0}));
    EXPECT_EQ(stream.GetSize(), 10);
    file = http::ToUtf8(stream.GetFileName());
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(testsupport::ReadBytes(file), "0123456789");
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // The mask drops the file type bits, leaving read and write for the owner alone.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // The second call reuses the file without writing it again.
    testsupport::WriteBytes(file, "changed");
    EXPECT_EQ(http::ToUtf8(stream.GetFileName()), file);
    EXPECT_EQ(testsupport::ReadBytes(file), "changed");
  }
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(SourceStreamTest, AFileKeepsItsPositionWhenAskedForItsSize) {
  testsupport::ScratchFolder folder;
  testsupport::WriteBytes(folder.Native("data"), "abcdefghij");
  FileSourceStream stream(folder.Wide("data"));
  char buffer[4] = {};
  ASSERT_EQ(stream.Read(buffer, 3), 3);
  EXPECT_EQ(stream.GetSize(), 10);
  ASSERT_EQ(stream.Read(buffer, 4), 4);
  // The first read took "abc", so this one must begin at "d" even though the size was asked for in
  // between.
  EXPECT_EQ(std::string(buffer, 4), "defg");
  EXPECT_EQ(stream.GetFileName(), folder.Wide("data"));
  // A missing file is reported by the constructor, so no stream exists that could fail later for
  // this reason.
  EXPECT_THROW(FileSourceStream(folder.Wide("missing")), integration::FileSourceNotAccessible);
}

}  // namespace
