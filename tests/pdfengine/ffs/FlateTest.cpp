#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/ffs/ffsflate.h"
#include "pdfengine/gco/errmgr.h"
#include "support/ScratchFolder.h"
#include "support/pdfengine/EngineFixture.h"
#include "StreamHelpers.h"

namespace pdfengine {
namespace {

using ffstest::DecodeWith;
using ffstest::Difference;
using ffstest::EncodeWith;
using testsupport::ReadBytes;
using testsupport::ScratchFolder;
using testsupport::WriteBytes;

std::vector<std::string> gWarnings;

class FlateTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    gWarnings.clear();
    rt_WarnHook = [](const char* text, const char*, int) { gWarnings.push_back(text); };
  }
};

std::string Text(int32_t n) {
  std::string text;
  for (int32_t i = 0; static_cast<int32_t>(text.size()) < n; ++i) text += "line " + std::to_string(i * i % 1009) + " of text\n";
  text.resize(n);
  return text;
}

// What zlib itself makes of the bytes, with a full flush after the first `flushAt`.
std::string Zlib(const std::string& bytes, size_t flushAt, size_t* flushedSize = nullptr) {
  z_stream z{};
  deflateInit(&z, 6);
  std::string out(compressBound(bytes.size()) + 64, '\0');
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(flushAt);
  deflate(&z, Z_FULL_FLUSH);
  if (flushedSize) *flushedSize = z.total_out;
  z.avail_in = static_cast<uInt>(bytes.size() - flushAt);
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

auto Flate() {
  return [](FFs* f) -> FFs* { return FFsFlate::New(f, FFS_IsWrite(f) ? FFS_WRITE : FFS_READ); };
}

TEST_F(FlateTest, AgreesWithZlibFlateBothWays) {
  if (!ffstest::HaveTool("zlib-flate")) GTEST_SKIP() << "zlib-flate (qpdf) is missing";
  ScratchFolder folder;
  std::string text = Text(200000);
  for (int i = 0; i < 5000; ++i) text[static_cast<size_t>(i) * 37 % text.size()] = static_cast<char>(i);
  WriteBytes(folder.Native("ours.z"), EncodeWith(text, Flate()));
  ASSERT_TRUE(ffstest::Run("zlib-flate -uncompress < " + folder.Native("ours.z") + " > " + folder.Native("back")));
  EXPECT_EQ(Difference(ReadBytes(folder.Native("back")), text), "");
  WriteBytes(folder.Native("plain"), text);
  ASSERT_TRUE(ffstest::Run("zlib-flate -compress < " + folder.Native("plain") + " > " + folder.Native("theirs.z")));
  EXPECT_EQ(Difference(DecodeWith(ReadBytes(folder.Native("theirs.z")), Flate()), text), "");
}

// Reads of a window or more inflate straight into the reader's memory, smaller ones through the
// filter's window: the bytes are the same.
constexpr int32_t kReadSizes[] = {1, 997, 1024, 4096, 1 << 16, 1 << 20};

TEST_F(FlateTest, ReadsOfAnySizeGiveTheSameBytes) {
  std::string text = Text(300000);
  for (int i = 0; i < 5000; ++i) text[static_cast<size_t>(i) * 59 % text.size()] = static_cast<char>(i);
  const std::string coded = Zlib(text, 100000);
  for (int32_t size : kReadSizes) EXPECT_EQ(Difference(DecodeWith(coded, Flate(), size), text), "") << size;
}

TEST_F(FlateTest, DamagedDataYieldsWhatCameBeforeIt) {
  const std::string text = Text(8000);
  size_t flushed = 0;
  std::string coded = Zlib(text, 3000, &flushed);
  coded[flushed] = 0x06;  // a block of the reserved type
  for (int32_t size : kReadSizes) {
    gWarnings.clear();
    EXPECT_EQ(DecodeWith(coded, Flate(), size), text.substr(0, 3000)) << size;
    ASSERT_EQ(gWarnings.size(), 1u) << size;
    EXPECT_NE(gWarnings[0].find("Flate data damaged"), std::string::npos);
  }
  // A cut stream ends with the data it had.
  const std::string whole = Zlib(text, 3000, &flushed);
  EXPECT_EQ(DecodeWith(whole.substr(0, flushed), Flate()), text.substr(0, 3000));
}

TEST_F(FlateTest, ReadingStopsAtTheEndOfTheCompressedData) {
  const std::string text = Text(5000);
  const std::string coded = Zlib(text, 0) + "garbage after the stream";
  FFsBuf* source = ffstest::Reader(coded);
  FFs* flate = FFsFlate::New(source, FFS_READ);
  EXPECT_EQ(ffstest::Drain(flate), text);
  EXPECT_EQ(source->Tell(), static_cast<int32_t>(coded.size()) - 24) << "the garbage is never read";
  flate->Release();
  source->Release();
  EXPECT_EQ(DecodeWith(Zlib("", 0), Flate()), "");
}

TEST_F(FlateTest, WritersMakeCompleteStreams) {
  const std::string empty = EncodeWith("", Flate());
  uLongf size = 16;
  Bytef out[16];
  EXPECT_EQ(uncompress(out, &size, reinterpret_cast<const Bytef*>(empty.data()), empty.size()), Z_OK);
  EXPECT_EQ(size, 0u);
  const std::string text = Text(3000);
  const std::string raw = EncodeWith(text, [](FFs* f) { return FFsFlate::NewRaw(f, FFS_WRITE); });
  EXPECT_EQ(DecodeWith(raw, [](FFs* f) { return FFsFlate::NewRaw(f, FFS_READ); }), text);
  EXPECT_NE(static_cast<unsigned char>(raw[0]), 0x78) << "no zlib header";
  EXPECT_EQ(EncodeWith(text, Flate()).size(), raw.size() + 6) << "header and Adler-32 trailer";
}

TEST_F(FlateTest, AClonedReaderContinuesFromTheSamePlace) {
  const std::string text = Text(10000);
  const std::string coded = Zlib(text, 0);
  FFsBuf* source = ffstest::Reader(coded);
  FFs* flate = FFsFlate::New(source, FFS_READ);
  std::string head(4000, '\0');
  flate->Read(head.data(), 4000);
  auto* clone = static_cast<FFs*>(flate->Clone());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(ffstest::Drain(clone), text.substr(4000));
  EXPECT_EQ(ffstest::Drain(flate), text.substr(4000));
  clone->Release();
  flate->Release();
  source->Release();
}

TEST_F(FlateTest, ABombStopsAtTheReadAllCeiling) {
  const std::string bomb = Zlib(std::string(8 << 20, '\0'), 0);
  FFsBuf* source = ffstest::Reader(bomb);
  int32_t length = 0;
  EXPECT_THROW(FFS_ReadAll(FFsFlate::New(source, FFS_READ), &length, 1 << 20), EngineException);
  source->Release();
}

}  // namespace
}  // namespace pdfengine
