/*
 * Drives two file classes through the same calls on an opaque handle: the buffered one on a named
 * temporary, the standard one on a file in a scratch folder. Seek answers 0 or 1, and Tell shows
 * whether the position moved.
 */
#include "foundation/FileIO.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/VirtualFile.h"
#include "support/ScratchFolder.h"

namespace {

TEST(FileIOBuffered, SeeksWithinTheBufferAndReportsFailures) {
  OXU::System::FileIOBuffered io;
  void* handle = io.Open(u":TMPFIL:seek", u"wb+");
  ASSERT_NE(handle, nullptr);
  // Item size comes before item count and the result counts items: 5 items of 2 bytes store 10
  // bytes, yet return 5.
  EXPECT_EQ(io.Write("0123456789", 2, 5, handle), 5u);
  const auto* file = static_cast<OXU_FILE*>(handle);

  struct Case {
    int32_t offset;
    int origin;
    int result;
    int64_t position;
  };
  const Case cases[] = {
      {0, 2, 0, 10},           // end: the length
      {1, 2, 1, 10},           // past the end from the end fails
      {-4, 2, 0, 6},           {-11, 2, 1, 6},
      {-2, 1, 0, 4},           {7, 1, 1, 4},  // beyond the data from here fails
      {-5, 1, 1, 4},           {3, 0, 0, 3},
      {5000, 0, 0, 5000},      // past the data, inside the buffer
      {10241, 0, 1, 5000},     {-1, 0, 1, 5000},
      {123, 7, 0, 5000},       // unknown origin: nothing moves
  };
  // The rows share one handle, so their order matters: -2 from the current position gives 4
  // because the row before left it at 6.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.offset << " from " << c.origin);
    EXPECT_EQ(io.Seek(handle, c.offset, c.origin), c.result);
    EXPECT_EQ(io.Tell(handle), c.position);
  }
  char buffer[4];
  // The position is still 5000, so nothing is read, and seeking there has not lengthened the 10
  // bytes.
  EXPECT_EQ(io.Read(buffer, 1, 4, handle), 0u);
  EXPECT_EQ(file->length, 10u);
  EXPECT_EQ(io.Close(handle), 0);
}

TEST(FileIOStandard, ReadsAndWritesDiskFiles) {
  testsupport::ScratchFolder folder;
  OXU::System::FileIOStandard io;
  void* handle = io.Open(folder.Wide("doc.xml").c_str(), u"wb");
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(io.Write("<a/>", 1, 4, handle), 4u);
  EXPECT_EQ(io.Tell(handle), 4);
  EXPECT_EQ(io.Close(handle), 0);
  handle = io.Open(folder.Wide("doc.xml").c_str(), u"rb");
  EXPECT_EQ(io.Seek(handle, 1, 0), 0);
  char buffer[3];
  EXPECT_EQ(io.Read(buffer, 1, 3, handle), 3u);
  EXPECT_EQ(std::string(buffer, 3), "a/>");
  io.Close(handle);
  EXPECT_EQ(io.Open(folder.Wide("missing.xml").c_str(), u"rb"), nullptr);
}

}  // namespace
