/*
 * Checks the PNG and TIFF predictors against netpbm and libtiff, and by hand-worked bytes. Small
 * parsers pull the compressed data out of real files; it then runs through a decompressor and a
 * predictor stacked on it, and the rows are compared with what the tools make of the same file.
 * PNG rows are compared as sample values, because PNM packs low depths differently, and TIFF rows
 * as bytes. The last tests turn to writing: rows must survive a round trip, and whole PNG files
 * must satisfy pngcheck.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/ffs/ffsflate.h"
#include "pdfengine/ffs/ffslzw.h"
#include "pdfengine/ffs/ffspng.h"
#include "pdfengine/ffs/ffspred.h"
#include "pdfengine/gco/errmgr.h"
#include "support/PngSuite.h"
#include "support/ScratchFolder.h"
#include "support/pdfengine/EngineFixture.h"
#include "StreamHelpers.h"
#include "TiffStrip.h"

namespace pdfengine {
namespace {

using PredictorTest = testsupport::EngineFixture;
using ffstest::DecodeWith;
using ffstest::Difference;
using ffstest::EncodeWith;
using ffstest::FromHex;
using ffstest::Hex;
using testsupport::ReadBytes;
using testsupport::ScratchFolder;
using testsupport::WriteBytes;

// The casts to unsigned char matter: a plain char above 0x7F may be negative, and its sign bits
// would spill over the higher bytes. The caller must make sure that four bytes exist at the
// offset.
uint32_t BigEndian(const std::string& s, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(s[at]) << 24 | static_cast<unsigned char>(s[at + 1]) << 16 |
                               static_cast<unsigned char>(s[at + 2]) << 8 | static_cast<unsigned char>(s[at + 3]));
}

struct Png {
  uint32_t width = 0, height = 0, depth = 0, colourType = 0;
  // The contents of all IDAT chunks joined, since one zlib stream may be split between chunks at
  // any byte.
  std::string idat;
};

Png ReadPng(const std::string& file) {
  Png png;
  // Starts after the 8 byte signature and goes on while a length and a type still fit.
  for (size_t at = 8; at + 8 <= file.size();) {
    const uint32_t length = BigEndian(file, at);
    const std::string type = file.substr(at + 4, 4);
    if (type == "IHDR") {
      png.width = BigEndian(file, at + 8);
      png.height = BigEndian(file, at + 12);
      png.depth = static_cast<unsigned char>(file[at + 16]);
      png.colourType = static_cast<unsigned char>(file[at + 17]);
    } else if (type == "IDAT") {
      png.idat += file.substr(at + 8, length);
    }
    // A chunk is 4 bytes of length, 4 of type, the data and 4 of CRC. IHDR at 8 with 13 data bytes
    // puts the next chunk at 8 + 12 + 13 = 33. The CRC is stepped over, not checked.
    at += 12 + length;
  }
  return png;
}

// The samples of packed rows of `depth` bits, each row starting on a byte.
std::vector<uint32_t> Samples(const std::string& rows, uint32_t perRow, uint32_t depth, uint32_t rowCount) {
  std::vector<uint32_t> out;
  // Rounded up to whole bytes: 5 samples of 2 bits are 10 bits and take 2 bytes, and the spare
  // bits are never returned.
  const size_t rowBytes = (perRow * depth + 7) / 8;
  for (uint32_t r = 0; r < rowCount; ++r) {
    const auto* row = reinterpret_cast<const unsigned char*>(rows.data() + r * rowBytes);
    for (uint32_t i = 0; i < perRow; ++i) {
      if (depth == 16) out.push_back(row[2 * i] << 8 | row[2 * i + 1]);
      else out.push_back(row[i * depth / 8] >> (8 - depth - i * depth % 8) & ((1u << depth) - 1));
    }
  }
  return out;
}

// The samples of a PNM file as pngtopnm writes them (PBM bits are 1 for black).
std::vector<uint32_t> PnmSamples(const std::string& pnm, uint32_t* width) {
  size_t at = 0;
  // Returns the next word of the header and moves the shared position past it, so the order of the
  // calls below is the order of the fields.
  auto field = [&]() {
    while (at < pnm.size() && std::isspace(static_cast<unsigned char>(pnm[at]))) ++at;
    size_t start = at;
    while (at < pnm.size() && !std::isspace(static_cast<unsigned char>(pnm[at]))) ++at;
    return pnm.substr(start, at - start);
  };
  const std::string kind = field();
  *width = std::stoul(field());
  const uint32_t height = std::stoul(field());
  // P4 has no maxval; reading one would take bytes of the picture for a header field.
  const uint32_t maxval = kind == "P4" ? 1 : std::stoul(field());
  // A single white space byte separates the header from the samples.
  const std::string data = pnm.substr(at + 1);
  const uint32_t channels = kind == "P6" ? 3 : 1;
  if (kind == "P4") {
    std::vector<uint32_t> bits = Samples(data, *width, 1, height);
    // Turned over to agree with PNG grey, where 1 is white.
    for (uint32_t& b : bits) b ^= 1;
    return bits;
  }
  // A maxval above 255 means two bytes a sample. Below that a sample fills a byte even when the
  // PNG packs it in 2 or 4 bits.
  return Samples(data, *width * channels, maxval > 255 ? 16 : 8, height);
}

TEST_F(PredictorTest, PngSuiteRowsMatchPngtopnm) {
  if (!ffstest::HaveTool("pngtopnm")) GTEST_SKIP() << "pngtopnm (netpbm) is missing";
  const std::string suite = testsupport::PngSuiteFolder();
  if (suite.empty()) GTEST_SKIP() << "the PNG test suite is missing";
  ScratchFolder folder;
  for (const char* name : {"basn0g01", "basn0g02", "basn0g04", "basn0g08", "basn0g16", "basn2c08", "basn2c16",
                           "ftbbn0g04", "ftbwn0g16", "ftbrn2c08", "ftp0n0g08", "ftp0n2c08"}) {
    const std::string path = suite + "/" + name + ".png";
    const Png png = ReadPng(ReadBytes(path));
    ASSERT_GT(png.width, 0u) << path;
    // Colour type 2 is RGB; the other files in the list are grey.
    const int colors = png.colourType == 2 ? 3 : 1;
    const std::string rows = DecodeWith(png.idat, [&](FFs* f) -> FFs* {
      FFsFlate* flate = FFsFlate::New(f, FFS_READ);
      FFs* predictor = FFsPngPre::New(flate, png.width, colors, png.depth, FFS_READ);
      // The predictor holds its own reference to the decompressor, so this one can go and
      // releasing the predictor is enough later.
      flate->Release();
      return predictor;
    });
    ASSERT_TRUE(ffstest::Run("pngtopnm " + path + " > " + folder.Native("out.pnm"))) << name;
    uint32_t width = 0;
    EXPECT_EQ(Samples(rows, png.width * colors, png.depth, png.height),
              PnmSamples(ReadBytes(folder.Native("out.pnm")), &width))
        << name;
  }
}

TEST_F(PredictorTest, TiffStripsMatchTheirUncompressedForm) {
  if (!ffstest::HaveTool("tiffcp")) GTEST_SKIP() << "tiffcp (libtiff-tools) is missing";
  ScratchFolder folder;
  struct Case {
    uint32_t bits, samples;
  } cases[] = {{8, 3}, {16, 1}, {8, 1}};
  for (const Case& c : cases) {
    ffstest::TiffImage image;
    image.width = 123;
    image.height = 45;
    image.bits = c.bits;
    image.samples = c.samples;
    // 2 is RGB and 1 is grey with zero as black.
    image.photometric = c.samples == 3 ? 2 : 1;
    for (uint32_t i = 0; i < image.width * image.height * c.samples * c.bits / 8; ++i) {
      image.data += static_cast<char>((i / 7) * 13 + (i % 300 < 150 ? 0 : i * 5));
    }
    WriteBytes(folder.Native("in.tif"), ffstest::WriteTiff(image));
    // Both conversions use -B for big-endian output, so the bytes of 16-bit samples have the same
    // order in the expected and the coded file.
    ASSERT_TRUE(ffstest::Run("tiffcp -B -c none " + folder.Native("in.tif") + " " + folder.Native("none.tif")));
    const std::string expected = ffstest::ReadTiff(ReadBytes(folder.Native("none.tif"))).data;
    for (const char* codec : {"lzw:2", "zip:2"}) {
      // 45 rows a strip is the whole image height, so the picture is one strip and one compressed
      // stream. It must change along with the height set above. The 2 after the codec name asks
      // for horizontal differencing.
      ASSERT_TRUE(ffstest::Run("tiffcp -B -r 45 -c " + std::string(codec) + " " + folder.Native("in.tif") + " " +
                               folder.Native("coded.tif")));
      const ffstest::TiffImage coded = ffstest::ReadTiff(ReadBytes(folder.Native("coded.tif")));
      // Without this, a file written with no predictor would test the wrong thing.
      ASSERT_EQ(coded.predictor, 2u);
      const std::string rows = DecodeWith(coded.data, [&](FFs* f) -> FFs* {
        // Compression 5 is LZW, which in TIFF widens its codes one early, hence the 1. The other
        // codec in the list is Deflate.
        FFs* codec = coded.compression == 5 ? static_cast<FFs*>(FFsLzw::New(f, FFS_READ, 1))
                                            : static_cast<FFs*>(FFsFlate::New(f, FFS_READ));
        FFs* predictor = FFsTiffP2::New(codec, image.width, c.samples, c.bits, FFS_READ);
        codec->Release();
        return predictor;
      });
      EXPECT_EQ(Difference(rows, expected), "") << codec << " " << c.bits << " bits, " << c.samples << " samples";
    }
  }
}

TEST_F(PredictorTest, PredictorEdgeCases) {
  auto png = [](const std::string& hex, int columns, int colors = 1, int bits = 8) {
    return Hex(DecodeWith(FromHex(hex), [=](FFs* f) { return FFsPngPre::New(f, columns, colors, bits, FFS_READ); }));
  };
  EXPECT_EQ(png("02 01 02 03", 3), "01 02 03") << "Up passes the first row unchanged";
  // Sub adds the left neighbour: 1, 1 + 2 = 3, 3 + 3 = 6. The second row is Up with its last byte
  // missing, so 6 + 0 stays 6.
  EXPECT_EQ(png("01 01 02 03 02 01 01", 3), "01 03 06 02 04 06") << "a cut row is completed with zeros";
  // Average gives 10, then 20 + 10 / 2 = 28 in hexadecimal. Paeth then picks the byte above both
  // times: 08 + 10 = 18 and 08 + 28 = 30.
  EXPECT_EQ(png("03 10 20 04 08 08", 2, 1, 8), "10 28 18 30") << "Average, then Paeth";
  // PNG defines filter types 0 to 4, so 5 is refused.
  EXPECT_THROW(png("05 01 02", 2), EngineException);
  auto tiff = [](const std::string& hex, int columns, int colors, int bits) {
    return Hex(DecodeWith(FromHex(hex), [=](FFs* f) { return FFsTiffP2::New(f, columns, colors, bits, FFS_READ); }));
  };
  EXPECT_EQ(tiff("00 FF 00 01", 2, 1, 16), "00 FF 01 00") << "the carry reaches the high byte";
  // One-bit sums are exclusive ors with the sample before: 10110100 becomes 11011000.
  EXPECT_EQ(tiff("B4", 8, 1, 1), "D8");
  // Sums wrap within four bits: 1, then 1 + 15 = 0, then 0 + 1 = 1, then 1 + 0 = 1.
  EXPECT_EQ(tiff("1F 10", 4, 1, 4), "10 11") << "4-bit samples are undone, not returned raw";
  // The differences 1, 1, 1, 3 add up to 1, 2, 3 and 6, which wraps to 2: 01 10 11 10.
  EXPECT_EQ(tiff("57", 4, 1, 2), "6E");
  // A sample is added to the same component of the pixel before, so 4, 5, 6 become 1 + 4, 2 + 5
  // and 3 + 6.
  EXPECT_EQ(tiff("01 02 03 04 05 06", 2, 3, 8), "01 02 03 05 07 09");
  // Shapes the predictors cannot undo, or would need more memory than a row can have.
  EXPECT_THROW(tiff("00", 1, 1, 3), EngineException);
  EXPECT_THROW(png("00", 0, 1, 8), EngineException);
  // Such a row would take 2^30 * 32 * 16 bits, or 64 GiB, a product that does not fit in 32 bits
  // either.
  EXPECT_THROW(png("00", 1 << 30, 32, 16), EngineException);
}

TEST_F(PredictorTest, PngRowsRoundTrip) {
  std::string rows;
  for (int i = 0; i < 40 * 3 * 17; ++i) rows += static_cast<char>(i * i / 7);
  const std::string coded = EncodeWith(rows, [](FFs* f) { return FFsPngPre::New(f, 40, 3, 8, FFS_WRITE); });
  // One filter byte for each of the 17 rows of 120 bytes: 2040 + 17 = 2057.
  EXPECT_EQ(coded.size(), rows.size() + 17);
  EXPECT_EQ(coded[0], 4) << "every row goes out with the Paeth filter";
  EXPECT_EQ(DecodeWith(coded, [](FFs* f) { return FFsPngPre::New(f, 40, 3, 8, FFS_READ); }), rows);
}

TEST_F(PredictorTest, PngFilesPassPngcheck) {
  if (!ffstest::HaveTool("pngcheck") || !ffstest::HaveTool("pngtopnm")) GTEST_SKIP() << "pngcheck or netpbm missing";
  ScratchFolder folder;
  const uint32_t width = 37, height = 11;
  std::string pixels;
  // The pattern repeats after 251 bytes while a row has 111, so neighbouring rows differ and a
  // shifted or swapped row would be noticed.
  for (uint32_t i = 0; i < width * height * 3; ++i) pixels += static_cast<char>(i % 251 * 3);
  const std::string file = EncodeWith(pixels, [&](FFs* f) {
    return FFsPngFile::New(f, width, height, 3, 8, true, FFS_WRITE);
  });
  WriteBytes(folder.Native("out.png"), file);
  EXPECT_TRUE(ffstest::Run("pngcheck -q " + folder.Native("out.png")));
  ASSERT_TRUE(ffstest::Run("pngtopnm " + folder.Native("out.png") + " > " + folder.Native("out.pnm")));
  uint32_t readWidth = 0;
  EXPECT_EQ(PnmSamples(ReadBytes(folder.Native("out.pnm")), &readWidth), Samples(pixels, width * 3, 8, height));
  const Png png = ReadPng(file);
  EXPECT_EQ(png.width, width);
  // The first chunk starts right after the 8 byte signature, with its length.
  EXPECT_EQ(BigEndian(file, 8), 13u) << "IHDR holds 13 bytes";
  // The closing chunk has no data, so its 12 bytes are length, type and CRC, and the type begins 8
  // bytes before the end.
  EXPECT_EQ(file.substr(file.size() - 8, 4), "IEND");
}

}  // namespace
}  // namespace pdfengine
