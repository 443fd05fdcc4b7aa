/*
 * Checks the memory stream behind CreateStreamOnHGlobal in both kinds of ownership: one that
 * allocates and frees its block, and one that reads a block the caller keeps.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/com/ole/Stream.h"

namespace {

LARGE_INTEGER At(LONGLONG offset) { return LARGE_INTEGER{offset}; }

TEST(GlobalStream, ReadsWritesSeeksAndGrowsIntoItsOwnBlock) {
  IStream* stream = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  ULONG done = 0;
  ASSERT_EQ(stream->Write("abcdef", 6, &done), S_OK);
  EXPECT_EQ(done, 6u);
  ULARGE_INTEGER position{};
  ASSERT_EQ(stream->Seek(At(-4), STREAM_SEEK_END, &position), S_OK);
  // Six bytes were written, and four back from the end is position 2, so the next read finds only
  // "cdef".
  EXPECT_EQ(position.QuadPart, 2u);
  char buffer[8] = {};
  EXPECT_EQ(stream->Read(buffer, 8, &done), S_FALSE);  // fewer bytes than asked
  EXPECT_EQ(done, 4u);
  EXPECT_STREQ(buffer, "cdef");
  EXPECT_EQ(stream->Seek(At(-1), STREAM_SEEK_SET, nullptr), STG_E_INVALIDFUNCTION);

  // Writing past the end leaves zeros in the gap.
  ASSERT_EQ(stream->Seek(At(10), STREAM_SEEK_SET, nullptr), S_OK);
  ASSERT_EQ(stream->Write("Z", 1, nullptr), S_OK);
  STATSTG stat{};
  ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
  // The single byte lands at offset 10, which makes the size 11, with four zeros at offsets 6 to
  // 9.
  EXPECT_EQ(stat.cbSize.QuadPart, 11u);
  HGLOBAL block = nullptr;
  ASSERT_EQ(GetHGlobalFromStream(stream, &block), S_OK);
  ASSERT_GE(GlobalSize(block), 11u);
  EXPECT_EQ(std::memcmp(block, "abcdef\0\0\0\0Z", 11), 0);

  // A clone reads the same bytes from its own position.
  IStream* clone = nullptr;
  ASSERT_EQ(stream->Clone(&clone), S_OK);
  ASSERT_EQ(clone->Seek(At(0), STREAM_SEEK_SET, nullptr), S_OK);
  ASSERT_EQ(clone->Read(buffer, 3, &done), S_OK);
  EXPECT_EQ(std::string(buffer, 3), "abc");
  // Stream and clone share the block, so it must live until the last of them is released. The
  // clone goes on at offset 3.
  stream->Release();
  ASSERT_EQ(clone->Read(buffer, 3, &done), S_OK);
  EXPECT_EQ(std::string(buffer, 3), "def");
  clone->Release();
}

TEST(GlobalStream, ReadsACallersBlockWithoutFreeingIt) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
  std::memcpy(GlobalLock(block), "\x89PNG", 4);
  IStream* stream = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(block, FALSE, &stream), S_OK);
  char head[4];
  ULONG done = 0;
  ASSERT_EQ(stream->Read(head, 4, &done), S_OK);
  EXPECT_EQ(std::memcmp(head, "\x89PNG", 4), 0);
  stream->Release();
  EXPECT_EQ(GlobalSize(block), 4u);  // still the caller's, still locked once
  // False is the expected answer: the lock count has fallen to zero. True would mean that the
  // stream had left a lock behind.
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_EQ(GlobalFree(block), nullptr);
}

}  // namespace
