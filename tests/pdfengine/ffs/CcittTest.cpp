#include <gtest/gtest.h>

#include <random>
#include <string>

#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/ffs/ffsccitt.h"
#include "pdfengine/gco/errmgr.h"
#include "support/ScanLikePage.h"
#include "support/ScratchFolder.h"
#include "support/pdfengine/EngineFixture.h"
#include "StreamHelpers.h"
#include "TiffStrip.h"

namespace pdfengine {
namespace {

using CcittTest = testsupport::EngineFixture;
using ffstest::DecodeWith;
using ffstest::Difference;
using ffstest::EncodeWith;
using ffstest::FromHex;
using ffstest::Hex;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

// Bits written as text ("0011 0101"), padded with zeros to whole bytes.
std::string Bits(const std::string& text) {
  std::string out;
  int n = 0, byte = 0;
  for (char c : text) {
    if (c != '0' && c != '1') continue;
    byte = byte << 1 | (c - '0');
    if (++n == 8) out += static_cast<char>(byte), n = 0, byte = 0;
  }
  if (n) out += static_cast<char>(byte << (8 - n));
  return out;
}

FFsCcittParams Params(int32_t k, int32_t columns, int32_t rows = 0, bool endOfBlock = true) {
  FFsCcittParams p;
  p.K = k;
  p.Columns = columns;
  p.Rows = rows;
  p.EndOfBlock = endOfBlock;
  return p;
}

auto Ccitt(const FFsCcittParams& p) {
  return [p](FFs* f) { return FFsCcitt::New(f, p, FFS_IsWrite(f) ? FFS_WRITE : FFS_READ); };
}

// The scan-like page uncompressed (one-bit rows) and the folder it lies in.
class CcittPage : public CcittTest {
 protected:
  static void SetUpTestSuite() {
    folder_ = new testsupport::ScratchFolder;
    ok_ = ffstest::HaveTool("tiffcp") &&
          testsupport::MakeScanLikePage(folder_->Native("text.pbm"), folder_->Native("page.tif")) &&
          ffstest::Run("tiffcp -c none -r 100000 " + folder_->Native("page.tif") + " " + folder_->Native("none.tif"));
    if (ok_) page_ = ffstest::ReadTiff(ReadBytes(folder_->Native("none.tif")));
  }
  static void TearDownTestSuite() { delete folder_; }
  void SetUp() override {
    CcittTest::SetUp();
    if (!ok_) GTEST_SKIP() << "netpbm, ImageMagick or tiffcp is missing";
  }
  FFsCcittParams PageParams(int32_t k, bool endOfBlock) const {
    FFsCcittParams p = Params(k, static_cast<int32_t>(page_.width), static_cast<int32_t>(page_.height), endOfBlock);
    p.BlackIs1 = 1;  // TIFF fax data codes zero bits as the white runs, whatever the photometric
    return p;
  }
  static inline testsupport::ScratchFolder* folder_ = nullptr;
  static inline bool ok_ = false;
  static inline ffstest::TiffImage page_;
};

TEST_F(CcittPage, LibtiffStripsDecodeToThePage) {
  struct Case {
    const char* codec;
    int32_t k;
    bool endOfBlock;
  } cases[] = {{"g3:1d", 0, false}, {"g3:1d:fill", 0, false}, {"g3:2d", 1, false}, {"g4", -1, false}, {"g4", -1, true}};
  for (const Case& c : cases) {
    const std::string coded = folder_->Native("coded.tif");
    ASSERT_TRUE(ffstest::Run("tiffcp -c " + std::string(c.codec) + " -r 100000 " + folder_->Native("page.tif") + " " + coded));
    const ffstest::TiffImage strip = ffstest::ReadTiff(ReadBytes(coded));
    // Reads of a row or more decode whole rows straight into the reader's memory.
    for (int32_t size : {1, 997, 1 << 16})
      EXPECT_EQ(Difference(DecodeWith(strip.data, Ccitt(PageParams(c.k, c.endOfBlock)), size), page_.data), "")
          << c.codec << ", reads of " << size;
  }
}

TEST_F(CcittPage, OurCodingsDecodeThroughLibtiff) {
  struct Case {
    const char* name;
    int32_t k;
    bool endOfLine, byteAlign;
    uint32_t compression, t4Options;
  } cases[] = {
      {"K = 0 with end-of-line codes", 0, true, false, 3, 0},
      {"K = 0 byte-aligned (modified Huffman)", 0, false, true, 2, 0},
      {"K = 3", 3, true, false, 3, 1},
      {"K = -1", -1, false, false, 4, 0},
  };
  for (const Case& c : cases) {
    FFsCcittParams p = PageParams(c.k, c.compression != 2);
    p.EndOfLine = c.endOfLine;
    p.EncodedByteAlign = c.byteAlign;
    ffstest::TiffImage coded = page_;
    coded.compression = c.compression;
    coded.t4Options = c.t4Options;
    coded.data = EncodeWith(page_.data, Ccitt(p));
    WriteBytes(folder_->Native("ours.tif"), ffstest::WriteTiff(coded));
    ASSERT_TRUE(ffstest::Run("tiffcp -c none " + folder_->Native("ours.tif") + " " + folder_->Native("back.tif")))
        << c.name;
    EXPECT_EQ(Difference(ffstest::ReadTiff(ReadBytes(folder_->Native("back.tif"))).data, page_.data), "") << c.name;
    EXPECT_EQ(Difference(DecodeWith(coded.data, Ccitt(p)), page_.data), "") << c.name << ", read back by us";
  }
}

// Rows of `width` pixels, 1 for black: runs of every length, a row of speckle and a blank row.
std::string MixedRows(uint32_t width, uint32_t height) {
  const size_t rowBytes = (width + 7) / 8;
  std::string rows(rowBytes * height, '\0');
  std::mt19937 random(width);
  for (uint32_t y = 0; y < height; ++y) {
    bool ink = false;
    for (uint32_t x = 0; x < width; ++x) {
      const bool flip = y % 5 == 3 ? random() % 2 == 0 : y % 5 != 4 && random() % (1 + y * 7 % 40) == 0;
      ink = ink != flip;
      if (ink) rows[y * rowBytes + x / 8] |= static_cast<char>(0x80 >> (x % 8));
    }
  }
  return rows;
}

// The rows the filter delivers, one read per row, until the data ends or the filter raises.
std::string RowsUntilDamage(const std::string& coded, const FFsCcittParams& p) {
  const int32_t rowBytes = (p.Columns + 7) / 8;
  FFsBuf* source = ffstest::Reader(coded);
  FFs* filter = FFsCcitt::New(source, p, FFS_READ);
  std::string rows, row(static_cast<size_t>(rowBytes), '\0');
  try {
    while (filter->Read(row.data(), rowBytes) == rowBytes) rows += row;
  } catch (const EngineException&) {
  }
  filter->Release();
  source->Release();
  return rows;
}

// libtiff codes rows of widths that fill no whole byte or word; the filter gives them back in
// both polarities. Data cut, or with a byte turned over, just after libtiff's coding of the
// first rows alone still gives those rows.
TEST_F(CcittPage, LibtiffCodedRowsOfAnyWidth) {
  struct Case {
    const char* codec;
    int32_t k;
    bool byteAlign;
  } codecs[] = {{"g4", -1, false}, {"g3:1d", 0, false}, {"g3:2d", 1, false}, {"g3:2d:fill", 1, true}};
  constexpr uint32_t kHeight = 25, kIntact = 12;
  auto code = [&](const ffstest::TiffImage& image, const char* codec) {
    WriteBytes(folder_->Native("rows.tif"), ffstest::WriteTiff(image));
    const std::string coded = folder_->Native("coded.tif");
    EXPECT_TRUE(ffstest::Run("tiffcp -c " + std::string(codec) + " " + folder_->Native("rows.tif") + " " + coded));
    return ffstest::ReadTiff(ReadBytes(coded)).data;
  };
  for (uint32_t width : {1u, 7u, 13u, 33u, 100u, 1001u, 2479u}) {
    ffstest::TiffImage image;
    image.width = width, image.height = kHeight;
    image.data = MixedRows(width, kHeight);
    ffstest::TiffImage first = image;
    first.height = kIntact;
    first.data.resize(kIntact * ((width + 7) / 8));
    std::string complement = image.data;
    for (char& b : complement) b = static_cast<char>(~b);
    for (const Case& c : codecs) {
      SCOPED_TRACE(std::string(c.codec) + ", width " + std::to_string(width));
      const std::string data = code(image, c.codec);
      const size_t intact = code(first, c.codec).size();
      ASSERT_LT(intact, data.size());
      FFsCcittParams p = Params(c.k, static_cast<int32_t>(width), kHeight, false);
      p.EncodedByteAlign = c.byteAlign;
      p.EndOfLine = c.k >= 0;
      p.BlackIs1 = 1;
      EXPECT_EQ(Difference(DecodeWith(data, Ccitt(p)), image.data), "");
      EXPECT_EQ(Difference(RowsUntilDamage(data, p), image.data), "") << "read a row at a time";
      p.BlackIs1 = 0;
      EXPECT_EQ(Difference(DecodeWith(data, Ccitt(p)), complement), "") << "black as 0";
      p.BlackIs1 = 1;
      std::string damaged = data;
      damaged[intact] = static_cast<char>(~damaged[intact]);
      for (const std::string& broken : {data.substr(0, intact), damaged}) {
        const std::string rows = RowsUntilDamage(broken, p);
        ASSERT_GE(rows.size(), first.data.size());
        EXPECT_EQ(Difference(rows.substr(0, first.data.size()), first.data), "");
      }
    }
  }
}

TEST_F(CcittTest, DecodingCases) {
  // K = 0, 8 columns: a white run of 8 and nothing more is one white row.
  EXPECT_EQ(Hex(DecodeWith(Bits("10011"), Ccitt(Params(0, 8)))), "FF");
  FFsCcittParams inverted = Params(0, 8);
  inverted.BlackIs1 = 1;
  EXPECT_EQ(Hex(DecodeWith(Bits("10011"), Ccitt(inverted))), "00");
  // A row whose runs add up to more than the columns ends at the columns.
  EXPECT_EQ(Hex(DecodeWith(Bits("0111 011 10011"), Ccitt(Params(0, 4)))), "CF FF")
      << "white 2, black 4 (cut to 2), then a row of white 8 (cut to 4)";
  // K < 0: two end-of-line codes end the data, whatever the rows say.
  EXPECT_EQ(Hex(DecodeWith(Bits("1 000000000001 000000000001 1"), Ccitt(Params(-1, 8, 5)))), "FF");
  // K > 0: a row after an end-of-line code whose tag bit is 0 is coded against the row before.
  EXPECT_EQ(Hex(DecodeWith(Bits("000000000001 1 0111 11 1011  000000000001 0 1 1 1"), Ccitt(Params(1, 8)))),
            "CF CF");
  // Without an end-of-block pattern, Rows rows.
  EXPECT_EQ(Hex(DecodeWith(Bits("1 1 1 1"), Ccitt(Params(-1, 8, 2, false)))), "FF FF");
  // Data cut inside a row: the row is not delivered.
  EXPECT_EQ(Hex(DecodeWith(Bits("10011 0111"), Ccitt(Params(0, 8)))), "FF");
}

TEST_F(CcittTest, UncompressedModeInBothCodings) {
  // White, black; two white, black; black; then leave after two white, white follows.
  const char* pixels = "01 001 1 000000001 0";
  EXPECT_EQ(Hex(DecodeWith(Bits(std::string("0000001 111 ") + pixels), Ccitt(Params(-1, 8)))), "B3");
  EXPECT_EQ(Hex(DecodeWith(Bits(std::string("000000001111 ") + pixels), Ccitt(Params(0, 8)))), "B3");
  // Five white, then leave before a black run of 3 (code 10).
  EXPECT_EQ(Hex(DecodeWith(Bits("000000001111 000001 0000001 1 10"), Ccitt(Params(0, 8)))), "F8");
}

TEST_F(CcittTest, DamageRaisesOnlyWhereDecodingCannotGoOn) {
  // Row 1: VL3, VL2, V0 over white (black at 5); row 2: V0, then VL3 back before a0.
  const std::string coded = Bits("0000010 000010 1 1 0000010");
  FFsBuf* source = ffstest::Reader(coded);
  FFs* filter = FFsCcitt::New(source, Params(-1, 8), FFS_READ);
  EXPECT_EQ(FFS_GetC(filter), 0xFB) << "the row before the damage";
  EXPECT_THROW(FFS_GetC(filter), EngineException);
  filter->Release();
  source->Release();
  // A read of both rows raises too: the damage is reported, not a shortened read.
  EXPECT_THROW(DecodeWith(coded, Ccitt(Params(-1, 8)), 2), EngineException);
  EXPECT_EQ(DecodeWith(Bits("1 0000001 000"), Ccitt(Params(-1, 8))), std::string(1, '\xFF'))
      << "a code that matches nothing ends the data";
}

TEST_F(CcittTest, EncodingCases) {
  const std::string black(2, '\0');
  EXPECT_EQ(Hex(EncodeWith(black, Ccitt(Params(0, 16, 0, false)))), Hex(Bits("00110101 0000010111")))
      << "a white run of 0, then a black run of 16";
  const std::string coded = EncodeWith(std::string(1, '\xFF'), Ccitt(Params(-1, 8)));
  EXPECT_EQ(Hex(coded), Hex(Bits("1 000000000001 000000000001"))) << "V0, the end of block, padding";
  EXPECT_EQ(Hex(EncodeWith(std::string(1, '\xFF'), Ccitt(Params(1, 8, 0, false)))), Hex(Bits("1 10011")))
      << "K = 1 still carries tag bits";
}

TEST_F(CcittTest, ReadingStopsAfterTheCodedData) {
  std::string rows;
  for (int i = 0; i < 40; ++i) rows += static_cast<char>(i * 37), rows += static_cast<char>(i * 11);
  const std::string coded = EncodeWith(rows, Ccitt(Params(-1, 16)));
  const std::string data = coded + "EI tail";
  FFsBuf* source = ffstest::Reader(data);
  FFs* filter = FFsCcitt::New(source, Params(-1, 16), FFS_READ);
  EXPECT_EQ(Difference(ffstest::Drain(filter), rows), "");
  filter->Release();
  EXPECT_EQ(source->Tell(), static_cast<int32_t>(coded.size())) << "the content that follows stays unread";
  source->Release();
}

}  // namespace
}  // namespace pdfengine
