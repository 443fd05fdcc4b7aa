/*
 * Exercises the readers that sit on top of another stream: taps with a position of their own, a
 * look-back reader over a sequential source, and a mask that joins byte ranges. Each test builds a
 * source from numbered text, wraps it, and compares what comes out with substrings of that text.
 * The wrappers read through the source, so the tests release them before it. The text itself is
 * not copied by the sources and has to outlive them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/ffs/ffsmask.h"
#include "pdfengine/ffs/ffsseekr.h"
#include "pdfengine/ffs/ffstap.h"
#include "pdfengine/gco/errmgr.h"
#include "support/pdfengine/EngineFixture.h"
#include "StreamHelpers.h"

namespace pdfengine {
namespace {

using ReaderTest = testsupport::EngineFixture;
using ffstest::Drain;
using ffstest::Reader;

// The i / 251 term keeps bytes 256 apart from being equal: byte 0 is 0, while byte 256 is 1792 +
// 1, which is 1 after the cast. A read from the wrong block therefore shows up.
std::string Numbered(int32_t n) {
  std::string text;
  for (int32_t i = 0; i < n; ++i) text += static_cast<char>(i * 7 + i / 251);
  return text;
}

TEST_F(ReaderTest, TapsReadIndependentlyOfTheirSource) {
  const std::string text = Numbered(300);
  FFsBuf* source = Reader(text);
  // A tap starts where its source stands when it is made, so the two seeks place a at 100 and b at
  // 250. The source must still be at 250 after both have read.
  source->Seek(100, FFS_BEGIN);
  FFsTap* a = FFsTap::New(source);
  source->Seek(250, FFS_BEGIN);
  FFsTap* b = FFsTap::New(source);
  char x[10], y[10];
  for (int i = 0; i < 3; ++i) {
    a->Read(x, 10);
    b->Read(y, 10);
    EXPECT_EQ(std::string(x, 10), text.substr(100 + 10 * i, 10));
    EXPECT_EQ(std::string(y, 10), text.substr(250 + 10 * i, 10));
    EXPECT_EQ(source->Tell(), 250);
  }
  EXPECT_EQ(Drain(a).size(), 170u);  // 200 in all, then the end
  EXPECT_EQ(a->Tell(), 300);
  EXPECT_THROW(a->Clone(), EngineException);  // at its end
  // Five bytes before the end of 300 is 295, and the clone takes over that position.
  b->Seek(-5, FFS_END);
  auto* c = static_cast<FFs*>(b->Clone());
  EXPECT_EQ(Drain(c), text.substr(295));
  const std::string block(2000, 'x');
  EXPECT_THROW(b->Write(block.data(), 2000), EngineException);
  c->Release();
  a->Release();
  b->Release();
  source->Release();
}

// A sequential source that hands its data out in windows of at most 100 bytes.
class Trickle : public FFsBuf {
  GCO_CLASS(Trickle)

 public:
  // Stores the address of the text, so the caller's string must live as long as the stream.
  static Trickle* New(const std::string& text) {
    auto* s = static_cast<Trickle*>(NewEx(1, nullptr, 512, &gClass));
    s->fText = &text;
    s->Flags = FFS_READ;
    return s;
  }
  // Copies the next window into the buffer and moves fAt on. A text of 2000 bytes gives at most
  // 100 at a time; once nothing is left, ReadPtr becomes null, which marks the end, and 0 is
  // returned.
  int Fill() override {
    const size_t n = std::min<size_t>({100, fText->size() - fAt, static_cast<size_t>(BufferSize)});
    if (n == 0) {
      ReadPtr = nullptr;
      return 0;
    }
    std::memcpy(Buffer, fText->data() + fAt, n);
    fAt += n;
    ReadPtr = Buffer;
    ReadLimit = Buffer + n;
    return 1;
  }

 private:
  const std::string* fText = nullptr;
  size_t fAt = 0;
};
GCO_DEFINE_CLASS(Trickle, FFsBuf);

TEST_F(ReaderTest, LookBackReadersSeekBackOverWhatTheyKept) {
  const std::string text = Numbered(2000);
  Trickle* source = Trickle::New(text);
  // Equal pointers make an empty window that is not yet the end, so the first read has to call
  // Fill.
  source->ReadLimit = source->ReadPtr = source->Buffer;
  FFsSeekRel* reader = FFsSeekRel::New(source, 256);
  std::string first(1500, '\0');
  EXPECT_EQ(reader->Read(first.data(), 1500), 1500);
  EXPECT_EQ(first, text.substr(0, 1500));
  EXPECT_EQ(reader->Tell(), 1500);
  EXPECT_EQ(reader->Seek(-200, FFS_CURRENT), 1);
  EXPECT_EQ(reader->Tell(), 1300);
  char again[300];
  // The first 200 of these bytes come from what was kept, the other 100 are new from the source.
  reader->Read(again, 300);
  EXPECT_EQ(std::string(again, 300), text.substr(1300, 300));
  EXPECT_EQ(reader->Seek(1400, FFS_BEGIN), 1);
  EXPECT_EQ(FFS_GetC(reader), static_cast<uint8_t>(text[1400]));
  EXPECT_THROW(reader->Seek(0, FFS_BEGIN), EngineException) << "further back than the look-back";
  EXPECT_EQ(reader->Length(), -1);
  EXPECT_EQ(reader->Seek(5000, FFS_CURRENT), 0);
  EXPECT_EQ(reader->Tell(), 2000);
  reader->Release();
  EXPECT_EQ(source->ReadPtr, nullptr) << "the source stands where the reader stopped";
  source->Release();
}

TEST_F(ReaderTest, RangesReadAsOneStream) {
  const std::string text = Numbered(400);
  FFsBuf* file = Reader(text);
  // Ranges need not ascend, and an empty one adds nothing: 5 + 0 + 3 gives a stream of 8.
  const int32_t offsets[] = {100, 300, 50};
  const int32_t lengths[] = {5, 0, 3};
  FFsMask* mask = FFsMask::New(file, 3, offsets, lengths);
  EXPECT_EQ(mask->Length(), 8);
  EXPECT_EQ(Drain(mask), text.substr(100, 5) + text.substr(50, 3));
  EXPECT_EQ(mask->Tell(), 8);
  // Position 6 is one byte into the last range, past the 5 of the first, so it maps to 50 + 1.
  mask->Seek(6, FFS_BEGIN);
  EXPECT_EQ(FFS_GetC(mask), static_cast<uint8_t>(text[51]));
  mask->Seek(20, FFS_BEGIN);
  EXPECT_EQ(mask->Tell(), 8);
  EXPECT_EQ(FFS_GetC(mask), -1);
  mask->Release();

  const int32_t past[] = {390}, longer[] = {50};
  mask = FFsMask::New(file, 1, past, longer);
  EXPECT_EQ(Drain(mask), text.substr(390)) << "a range past the end ends with the file";
  mask->Release();
  EXPECT_EQ(FFsMask::New(file, 0, past, longer), nullptr);
  file->Release();
}

TEST_F(ReaderTest, RangeProgressCanCancel) {
  const std::string text = Numbered(4000);
  FFsBuf* file = Reader(text);
  const int32_t offsets[] = {0}, lengths[] = {4000};
  FFsMask* mask = FFsMask::New(file, 1, offsets, lengths);
  // Static because the callback captures nothing; cleared because its contents outlast a run of
  // the test.
  static std::vector<int> seen;
  seen.clear();
  mask->SetProgress([](int percent, void*) -> int { return seen.push_back(percent), percent >= 50; }, nullptr);
  EXPECT_THROW(Drain(mask), EngineException);
  // 1024 and 2048 of 4000 bytes are 25 and 51 percent rounded down, and 51 is the first value at
  // which the callback asks to cancel.
  EXPECT_EQ(seen, (std::vector<int>{0, 25, 51}));
  mask->Release();
  file->Release();
}

}  // namespace
}  // namespace pdfengine
