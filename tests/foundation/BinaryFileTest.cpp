// Binary streams: a gzip page stream through a memory file, plain reads and their counters.
#include <gtest/gtest.h>

#include <string>

#include "foundation/BinaryFile.h"
#include "support/ScratchFolder.h"

namespace {

TEST(BinaryFile, GzipPageStreamRoundTripsThroughAMemoryFile) {
  char16_t name[1024];
  VFileMakeTempMemoryName(name, 1024, u"zdl");
  // 50000 equal bytes shrink to almost nothing, so a stored size below 1000 proves that the stream
  // was compressed.
  const std::string records(50000, 'r');
  {
    DLBinaryOutFile out(name, true);
    out.Write(records.data(), static_cast<uint32_t>(records.size()));
    // The stream must be closed before the stored size is read, as gzip holds data back until it
    // is finished.
    EXPECT_EQ(out.Close(), 0);
    EXPECT_EQ(out.handle, nullptr);
  }
  uint32_t stored = 0;
  ASSERT_NE(VFileGetMemoryFileBuffer(name, &stored), nullptr);
  EXPECT_LT(stored, 1000u);

  DLBinaryInFile in(name, true);
  std::string back(records.size(), '\0');
  in.Read(back.data(), static_cast<uint32_t>(back.size()));
  EXPECT_EQ(back, records);
  uint8_t byte = 7;
  // One byte past the end sets eof but leaves both the target and the counter as they were.
  in.ReadByte(&byte);
  EXPECT_EQ(in.eof, 1);
  EXPECT_EQ(byte, 7);
  EXPECT_EQ(in.bytesRead, 50000);
  EXPECT_EQ(in.Close(), 0);
  VFileRemove(name);
}

TEST(BinaryFile, PlainReadsCountBytesAndMarkTheEnd) {
  testsupport::ScratchFolder folder;
  testsupport::WriteBytes(folder.Native("plain.dl"), "abcdef");
  DLBinaryInFile in(folder.Wide("plain.dl").c_str(), false);
  char buffer[4];
  uint8_t byte = 0;
  in.Read(buffer, 4).ReadByte(&byte);
  EXPECT_EQ(byte, 'e');
  // Five of the six bytes are gone, so this read gets only "f". A short read does not set eof; the
  // next one, which gets nothing, does.
  in.Read(buffer, 4);
  EXPECT_EQ(in.eof, 0);
  EXPECT_EQ(in.bytesRead, 6);
  in.Read(buffer, 4);
  EXPECT_EQ(in.eof, 1);
  EXPECT_EQ(in.bytesRead, 6);

  DLBinaryOutFile out(folder.Wide("out.dl").c_str(), false);
  EXPECT_EQ(out.Write("xyz", 3), 3);
  EXPECT_EQ(out.Close(), 0);
  EXPECT_EQ(testsupport::ReadBytes(folder.Native("out.dl")), "xyz");
}

TEST(BinaryFile, AFailedOpenReadsNothingAndClosesWithTheNullResults) {
  DLBinaryInFile plain(u"/no/such/file.dl", false);
  DLBinaryInFile gzip(u"/no/such/file.zdl", true);
  char buffer[4];
  EXPECT_EQ(plain.handle, nullptr);
  // Reading a stream that never opened is allowed and reports the end at once. The close results
  // differ, though: 0 for plain, -2 for gzip.
  plain.Read(buffer, 4);
  gzip.Read(buffer, 4);
  EXPECT_EQ(plain.eof, 1);
  EXPECT_EQ(gzip.eof, 1);
  EXPECT_EQ(plain.Close(), 0);
  EXPECT_EQ(gzip.Close(), -2);

  DLBinaryOutFile out(u"/no/such/folder/file.zdl", true);
  EXPECT_EQ(out.Close(), -1);  // the write-back failed: reported, the disk is unchanged
}

}  // namespace
