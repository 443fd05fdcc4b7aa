/*
 * Exercises the basic stream calls on memory streams: reading by byte, line and stop set, writing
 * and growth, seeking, cloning and closing. Streams made with Reader use the bytes where they lie,
 * so the tests keep the text alive until the stream is done. A writer has one position for reading
 * and writing, which is why it is rewound before it is drained. Raised errors are expected with
 * EXPECT_THROW, fatal assertions through FatalOf, which hands back their text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/ffs/ffstap.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_alloc.h"
#include "support/pdfengine/EngineFixture.h"
#include "StreamHelpers.h"

namespace pdfengine {
namespace {

using StreamTest = testsupport::EngineFixture;
using ffstest::Drain;
using ffstest::Reader;

// Drain stops at the read that returns 0, which leaves ReadPtr null. Later reads have to take that
// as the end and answer 0 or -1 again.
TEST_F(StreamTest, ReadingAtTheEndDoesNotFillAgain) {
  const std::string text = "abc";
  FFsBuf* s = Reader(text);
  EXPECT_EQ(Drain(s), "abc");
  ASSERT_EQ(s->ReadPtr, nullptr);
  char byte;
  EXPECT_EQ(s->Read(&byte, 1), 0);
  EXPECT_EQ(FFS_GetC(s), -1);
  s->Release();
}

TEST_F(StreamTest, ReadUntilStopsBeforeTheStopByte) {
  // The literal is split because c and d are hexadecimal digits and would otherwise join the \x85
  // escape.
  const std::string text = std::string("ab\x85" "cd\r\nef", 9);
  FFsBuf* s = Reader(text);
  const uint8_t stops[] = {'\r', '\n'};
  char out[16];
  int stop = 0;
  // With a count of -2 the read stops at 0x85 too, although the set holds just CR and LF. The stop
  // byte is reported but stays in the stream, so the next FFS_GetC returns it.
  EXPECT_EQ(s->ReadUntil(out, sizeof out, stops, -2, &stop), 2);
  EXPECT_EQ(stop, 0x85);
  EXPECT_EQ(FFS_GetC(s), 0x85);
  EXPECT_EQ(s->ReadUntil(out, sizeof out, stops, -2, &stop), 2);
  EXPECT_EQ(std::string(out, 2), "cd");
  EXPECT_EQ(stop, '\r');
  // The stream still stands at CR, and without a set that byte is read like any other.
  EXPECT_EQ(s->ReadUntil(out, 1, stops, 0, &stop), 1);  // no stop set: a plain read
  EXPECT_EQ(stop, -1);
  EXPECT_EQ(s->ReadUntil(out, 2, stops, 1, &stop), 2);  // LF is not in a set of one
  EXPECT_EQ(std::string(out, 2), "\ne");
  EXPECT_EQ(stop, -1);  // the destination is full
  s->Release();
}

// The result is the length of the whole line even when the destination is too small: "abcde" with
// size 3 answers 5 and stores "ab" and a zero. CR LF counts as one line end, an empty line answers
// 0, and -1 means that no line is left.
TEST_F(StreamTest, ReadLineTakesEveryLineEnd) {
  struct Case {
    std::string input;
    int32_t size;
    std::vector<int32_t> lengths;
    std::vector<std::string> texts;
  } cases[] = {
      {"a\r\nb\rc\n", 16, {1, 1, 1, -1}, {"a", "b", "c", ""}},
      {"abc", 16, {3, -1}, {"abc", ""}},
      {"abcde\n", 3, {5, -1}, {"ab", ""}},
      {"\n\n", 16, {0, 0, -1}, {"", "", ""}},
  };
  for (const Case& c : cases) {
    FFsBuf* s = Reader(c.input);
    for (size_t i = 0; i < c.lengths.size(); ++i) {
      // Filled beforehand so that an empty line passes only if the call writes its terminating
      // zero.
      char line[16] = "x";
      EXPECT_EQ(FFS_ReadLine(s, line, c.size), c.lengths[i]) << c.input << " line " << i;
      if (c.lengths[i] >= 0) {
        EXPECT_EQ(std::string(line), c.texts[i]);
      }
    }
    s->Release();
  }
}

// The returned memory belongs to the caller, who frees it with rt_free. Two zero bytes follow the
// data and are not part of the length, so even an empty stream gives a readable block.
TEST_F(StreamTest, ReadAllEndsWithTwoZerosAndStopsAtItsCeiling) {
  int32_t length = -1;
  uint8_t* data = FFS_ReadAll(Reader(""), &length);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(data[0], 0);
  EXPECT_EQ(data[1], 0);
  rt_free(data);

  const std::string text(5000, 'q');
  data = FFS_ReadAll(Reader(text), &length);
  EXPECT_EQ(length, 5000);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), 5000), text);
  EXPECT_EQ(data[5001], 0);
  rt_free(data);

  EXPECT_THROW(FFS_ReadAll(Reader(text), &length, 4096), EngineException);
  // A block filled up to the ceiling, and one byte more after it.
  EXPECT_THROW(FFS_ReadAll(Reader(std::string(65537, 'q')), &length, 65536), EngineException);

  // Data over several blocks, ending inside one or right at its end, arrives whole.
  for (size_t size : {size_t{65536}, size_t{65537}, size_t{262144}, size_t{300001}}) {
    std::string many(size, '\0');
    for (size_t i = 0; i < size; ++i) many[i] = static_cast<char>(i * 131 >> 7);
    data = FFS_ReadAll(Reader(many), &length, static_cast<int32_t>(size));  // the ceiling is no bar
    ASSERT_EQ(length, static_cast<int32_t>(size));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), many) << size;
    EXPECT_EQ(data[size] | data[size + 1], 0) << size;
    rt_free(data);
  }
}

// Capacity grows by half until the data fits, and 3456 is the first step that holds 3000.
// GetBuffer then cuts the block to the bytes written.
TEST_F(StreamTest, AWriterGrowsByHalfAndIsTrimmedWhenHandedOver) {
  FFsBuf* s = FFsBuf::NewWriter();
  const std::string text(3000, 'w');
  s->Write(text.data(), 3000);
  EXPECT_EQ(s->BufferSize, 3456);  // 1024, 1536, 2304, 3456
  int32_t length = 0, position = -1;
  uint8_t* memory = s->GetBuffer(&length, &position);
  EXPECT_EQ(length, 3000);
  EXPECT_EQ(s->BufferSize, 3000);
  EXPECT_EQ(position, 0);
  s->Release();
  rt_free(memory);  // a plain writer's memory is the caller's

  // Memory too small for a growth by half still grows.
  FFsBuf* tiny = FFsBuf::NewEx(1, rt_alloc(1), 0);
  tiny->Clear();
  // Half of 1 rounds down to 0, so the growth rule alone would stay at one byte for ever.
  tiny->Write(text.data(), 100);
  EXPECT_EQ(tiny->Length(), 100);
  tiny->Release();
}

// A seek outside the data goes to the nearer end and answers 0, while one that reaches its target
// answers 1. From 3, going back 5 ends at 0; asking for 11 of 10 bytes ends at 10.
TEST_F(StreamTest, MemorySeeksClampAndShareOnePosition) {
  FFsBuf* s = FFsBuf::NewOwnedWriter();
  s->Write("0123456789", 10);
  EXPECT_EQ(s->Seek(4, FFS_BEGIN), 1);
  EXPECT_EQ(s->Tell(), 4);
  EXPECT_EQ(s->Seek(0, FFS_END), 1);
  EXPECT_EQ(s->Tell(), 10);
  EXPECT_EQ(s->Seek(3, FFS_BEGIN), 1);
  EXPECT_EQ(s->Seek(-5, FFS_CURRENT), 0);
  EXPECT_EQ(s->Tell(), 0);
  EXPECT_EQ(s->Seek(11, FFS_BEGIN), 0);
  EXPECT_EQ(s->Tell(), 10);
  // Data written after a seek back ends where writing stopped, unless a seek marks the end.
  s->Seek(2, FFS_BEGIN);
  s->Write("ab", 2);
  // This seek fixes the end at 10 before the rewind, so the bytes after "ab" survive.
  s->Seek(0, FFS_END);
  s->Rewind();
  EXPECT_EQ(Drain(s), "01ab456789");
  s->Clear();
  s->Write("0123456789", 10);
  s->Seek(2, FFS_BEGIN);
  s->Write("ab", 2);
  // Without a seek to the end, the rewind takes position 4, where writing stopped, as the end.
  s->Rewind();
  EXPECT_EQ(Drain(s), "01ab");
  s->Release();
}

// The null pointer ends the list. An empty string among the others is passed over and must not be
// mistaken for the end of the stream, while a list without strings gives no stream at all.
TEST_F(StreamTest, StringArraysReadAsOneStream) {
  const char* strings[] = {"ab", "", "cd", nullptr};
  FFsBufCSA* s = FFsBufCSA::New(strings);
  EXPECT_EQ(s->Clone(), nullptr);  // not random access
  EXPECT_EQ(Drain(s), "abcd");
  s->Release();
  const char* none[] = {nullptr};
  EXPECT_EQ(FFsBufCSA::New(none), nullptr);
}

// The stream object is built in the caller's array, which must be aligned, large enough and alive
// until the release. The allocation count taken before must not move.
TEST_F(StreamTest, InPlaceReadersTakeNoMemory) {
  alignas(16) unsigned char object[sizeof(FFsBuf)];
  const int32_t before = rt_AllocLiveCount();
  FFsBuf* s = FFsBuf::NewInPlace(object, sizeof object, "xyz", 3);
  EXPECT_EQ(rt_AllocLiveCount(), before);
  EXPECT_EQ(Drain(s), "xyz");
  s->Release();
  EXPECT_EQ(FatalOf([] { FFsBuf::NewInPlace(nullptr, 0, nullptr, 0); }), "assert: buf");
}

// The clone starts at the position of its source, here 4, and reading it leaves the source alone.
// At the end of the data there is nothing to clone and the result is null.
TEST_F(StreamTest, CloneOfARandomReaderIsATapUntilTheEnd) {
  const std::string text = "0123456789";
  FFsBuf* s = Reader(text);
  s->Seek(4, FFS_BEGIN);
  auto* tap = static_cast<FFs*>(s->Clone());
  ASSERT_NE(gco_Cast<FFsTap>(tap), nullptr);
  EXPECT_EQ(Drain(tap), "456789");
  tap->Release();
  Drain(s);
  EXPECT_EQ(s->Clone(), nullptr);
  s->Release();
}

TEST_F(StreamTest, ClosedStreamsRefuseWritesAndLengths) {
  FFsBuf* s = FFsBuf::NewOwnedWriter();
  s->Close();
  EXPECT_FALSE(s->IsOpen());
  EXPECT_EQ(FatalOf([s] { s->Write("x", 1); }), "assert: !self->Closed");
  FFsBuf* reader = Reader("abc");
  reader->Close();
  // The qualified name calls the base version directly, bypassing any override in the memory
  // stream.
  EXPECT_THROW(reader->FFs::Length(), EngineException);
  reader->Release();
  s->Release();
}

// The result counts the characters written: "12 obj x" has 8, and 5000 letters with two brackets
// make 5002. The second text follows the first with no zero between them.
TEST_F(StreamTest, PrintfFormatsShortAndLongTexts) {
  FFsBuf* s = FFsBuf::NewOwnedWriter();
  EXPECT_EQ(FFS_Printf(s, "%d obj %s", 12, "x"), 8);
  const std::string longText(5000, 'L');
  EXPECT_EQ(FFS_Printf(s, "[%s]", longText.c_str()), 5002);
  s->Rewind();
  EXPECT_EQ(Drain(s), "12 obj x[" + longText + "]");
  s->Release();
}

}  // namespace
}  // namespace pdfengine
