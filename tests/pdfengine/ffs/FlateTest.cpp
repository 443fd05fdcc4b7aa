#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/ffs/ffsflate.h"
#include "pdfengine/ffs/ffshex.h"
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

// What a reading makes of coded bytes: the bytes, zlib's message when it found damage, and how
// much of the coded bytes it took.
struct Reading {
  std::string bytes;
  std::string damage;
  size_t taken = 0;
};

// zlib's own inflate of the zlib format (or of raw deflate data) over all the bytes at once.
Reading ZlibReads(const std::string& coded, bool framed) {
  z_stream z{};
  inflateInit2(&z, framed ? MAX_WBITS : -MAX_WBITS);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(coded.data()));
  z.avail_in = static_cast<uInt>(coded.size());
  Reading reading;
  int result = Z_OK;
  for (Bytef out[4096]; result == Z_OK;) {
    z.next_out = out;
    z.avail_out = sizeof out;
    result = inflate(&z, Z_NO_FLUSH);
    reading.bytes.append(reinterpret_cast<char*>(out), sizeof out - z.avail_out);
  }
  if (result == Z_DATA_ERROR) reading.damage = z.msg;
  reading.taken = coded.size() - z.avail_in;
  inflateEnd(&z);
  return reading;
}

// The filter's reading in reads of `chunk` bytes, over a memory reader of the bytes (which tells
// how much was taken) or, with a `window`, over a source that hands them out `window` at a time.
Reading FilterReads(const std::string& coded, bool framed, int32_t chunk, int32_t window) {
  gWarnings.clear();
  FFsBuf* memory = ffstest::Reader(coded);
  const std::string hex = ffstest::Hex(coded);
  FFsBuf* hexMemory = ffstest::Reader(hex);
  FFs* source = window ? static_cast<FFs*>(FFsFilter_Make<FFsHex>(hexMemory, FFS_READ, nullptr, window)) : memory;
  FFs* flate = framed ? FFsFlate::New(source, FFS_READ) : FFsFlate::NewRaw(source, FFS_READ);
  Reading reading;
  reading.bytes = ffstest::Drain(flate, chunk);
  flate->Release();
  if (window) source->Release();
  reading.taken = window ? 0 : static_cast<size_t>(memory->Tell());
  hexMemory->Release();
  memory->Release();
  for (const std::string& warning : gWarnings) reading.damage += warning.substr(warning.find(": ") + 2);
  return reading;
}

// Two header bytes of the given method and window byte, with the header's check made right.
std::string Header(uint8_t methodAndWindow, uint8_t flags) {
  flags = static_cast<uint8_t>(flags + (31 - (methodAndWindow * 256 + flags) % 31) % 31);
  return {static_cast<char>(methodAndWindow), static_cast<char>(flags)};
}

std::string WithPresetDictionary(const std::string& text) {
  z_stream z{};
  deflateInit(&z, 6);
  deflateSetDictionary(&z, reinterpret_cast<const Bytef*>("line of text"), 12);
  std::string out(compressBound(text.size()) + 64, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// Whatever the coded bytes, valid or not, the filter gives what zlib's inflate gives, warns
// where zlib finds damage, with zlib's words, and takes as much of them: read in small and large
// reads, with the coded bytes at hand all at once or a byte or a few at a time.
TEST_F(FlateTest, ReadsEveryStreamAsZlibDoes) {
  const std::string text = Text(70000);
  const std::string valid = Zlib(text, 30000);
  std::string badCheck = valid;
  badCheck.back() = static_cast<char>(badCheck.back() ^ 1);
  size_t flushed = 0;
  std::string reservedBlock = Zlib(text, 3000, &flushed);
  reservedBlock[flushed] = 0x06;
  const std::string body = valid.substr(2);
  struct Case {
    const char* what;
    std::string coded;
    bool framed = true;
  };
  const Case cases[] = {
      {"valid", valid},
      {"many times larger decoded", Zlib(std::string(1 << 20, '\0') + text, 0)},
      {"empty", Zlib("", 0)},
      {"a wrong Adler-32", badCheck},
      {"cut in the data", valid.substr(0, valid.size() / 2)},
      {"cut in the trailer", valid.substr(0, valid.size() - 2)},
      {"cut in the header", valid.substr(0, 1)},
      {"nothing at all", ""},
      {"bytes after the end", valid + "more bytes"},
      {"damaged data", reservedBlock},
      {"a wrong header check", std::string("\x78\x9D") + body},
      {"an unknown method", Header(0x77, 0) + body},
      {"too large a window", Header(0x88, 0) + body},
      {"a preset dictionary", WithPresetDictionary(text)},
      {"a preset dictionary cut short", WithPresetDictionary(text).substr(0, 4)},
      // A length code that deflate reserves (286), which zlib refuses even with an Adler-32
      // that fits the length other decoders read into it.
      {"a reserved length code", ffstest::FromHex("78 9C 4B 1C 03 00 D9 A8 62 24")},
      // Found by the filters' fuzz target (its five bytes of filter choice left off).
      {"cut after the first window", ReadBytes(OXU_FIXTURES "/fuzz/pdf_filters/flate-cut-after-window").substr(5)},
      {"raw deflate", valid.substr(2, valid.size() - 6), false},
      {"raw deflate cut short", valid.substr(2, valid.size() / 2), false},
      {"raw deflate damaged", reservedBlock.substr(2), false},
  };
  for (const Case& c : cases) {
    const Reading zlib = ZlibReads(c.coded, c.framed);
    for (const int32_t chunk : {997, 1 << 16}) {
      for (const int32_t window : {0, 1, 7}) {
        const Reading ours = FilterReads(c.coded, c.framed, chunk, window);
        const std::string where = std::string(c.what) + ", reads of " + std::to_string(chunk) + ", window " + std::to_string(window);
        EXPECT_EQ(Difference(ours.bytes, zlib.bytes), "") << where;
        EXPECT_EQ(ours.damage, zlib.damage) << where;
        if (!window) {
          EXPECT_EQ(ours.taken, zlib.taken) << where;
        }
      }
    }
  }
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
