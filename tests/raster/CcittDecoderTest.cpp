// The system's own T.4/T.6 decoder against libtiff's uncompressed copy of the same scan-like
// page, alone and wrapped as ".ig4" strips.
#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "raster/CcittDecoder.h"
#include "raster/MonochromeRasterImage.h"
#include "raster/RasterFileTools.h"
#include "support/ScanLikePage.h"

namespace {

using namespace raster_test;
using OXU::CcittDecoder;
using OXU::CMonochromeRasterImage;

using Rows = std::vector<std::vector<uint8_t>>;  // packed, most significant bit first

// Holds the coded bytes of each strip just as they lie in the file, with the page size needed to
// wrap them again. It stays all zero with no data when the file cannot be opened, so the tests
// assert on data.size() before they index it.
struct Strips {
  int width = 0, height = 0, rowsPerStrip = 0;
  std::vector<std::string> data;
};

Strips ReadRawStrips(const std::string& path) {
  Strips s;
  TIFF* tiff = TIFFOpen(path.c_str(), "r");
  if (!tiff) return s;
  uint32_t w = 0, h = 0, r = 0;
  TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &h);
  // A file without this tag gets libtiff's default, the largest 32-bit number. Taking the smaller
  // of it and the height below turns that into the real row count before the cast to int.
  TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &r);
  s.width = static_cast<int>(w), s.height = static_cast<int>(h), s.rowsPerStrip = static_cast<int>(std::min(r, h));
  for (tstrip_t i = 0; i < TIFFNumberOfStrips(tiff); ++i) {
    std::string bytes(TIFFRawStripSize(tiff, i), '\0');
    // The buffer starts at the stored size of the strip and is then cut to the count that libtiff
    // reports as read. No decompression happens here, so the bytes can go straight to the decoder
    // under test.
    bytes.resize(static_cast<size_t>(TIFFReadRawStrip(tiff, i, bytes.data(), static_cast<tmsize_t>(bytes.size()))));
    s.data.push_back(bytes);
  }
  TIFFClose(tiff);
  return s;
}

Rows ReadScanlines(const std::string& path) {
  Rows rows;
  TIFF* tiff = TIFFOpen(path.c_str(), "r");
  if (!tiff) return rows;
  uint32_t h = 0;
  TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &h);
  for (uint32_t y = 0; y < h; ++y) {
    std::vector<uint8_t> row(static_cast<size_t>(TIFFScanlineSize(tiff)));
    TIFFReadScanline(tiff, row.data(), y, 0);
    rows.push_back(row);
  }
  TIFFClose(tiff);
  return rows;
}

// Runs the decoder over one strip held in memory and paints its change positions into packed rows.
// The loop ends at the first result other than kLine, whether end of data or a bad line, so a
// decoding failure shows up as too few rows.
Rows Decode(const std::string& data, int coding, int width) {
  size_t at = 0;
  CcittDecoder decoder(coding, width, false, [&](uint8_t* buffer, size_t capacity) {
    // Once at reaches the end of data this gives 0, which is how the decoder learns that the input
    // is used up.
    const size_t n = std::min(capacity, data.size() - at);
    std::memcpy(buffer, data.data() + at, n);
    at += n;
    return n;
  });
  Rows rows;
  std::vector<int32_t> changes;
  while (decoder.DecodeLine(changes) == CcittDecoder::kLine) {
    std::vector<uint8_t> row(static_cast<size_t>(width + 7) / 8);
    int32_t from = 0;
    bool black = false;
    // The width closes the last run. With width 8 and changes {6} the list becomes {6, 8}: pixels
    // 0 to 5 stay white, 6 and 7 turn black, and the byte is 0x03. If the list already ends at the
    // width, the extra run is empty.
    changes.push_back(width);
    for (int32_t to : changes) {
      for (int x = from; black && x < to; ++x) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
      from = to;
      black = !black;
    }
    rows.push_back(row);
  }
  return rows;
}

// Row y (top first) of a one-bit image, packed most significant bit first.
std::vector<uint8_t> PictureRow(const CMonochromeRasterImage& image, int y) {
  std::vector<uint8_t> row(static_cast<size_t>(image.GetWidth() + 7) / 8);
  // Memory rows run from the bottom up, so in an image 10 high picture row 0 is memory row 9.
  const int memoryRow = image.GetHeight() - 1 - y;
  std::vector<uint8_t> decoded(static_cast<size_t>(image.GetStride() > 0 ? image.GetStride() : image.GetWidth() / 8 + 16));
  if (image.IsRunStorage()) image.DecodeRunRow(memoryRow, decoded.data(), static_cast<int>(decoded.size()));
  for (int x = 0; x < image.GetWidth(); ++x) {
    // Run storage decodes into bytes with the leftmost pixel in the least significant bit, the
    // reverse of the rows compared here, hence the different shifts when reading and when setting
    // a bit.
    const bool ink = image.IsRunStorage() ? (decoded[x / 8] >> (x % 8)) & 1 : image.GetPixel(x, memoryRow);
    if (ink) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
  }
  return row;
}

// Appends the value least significant byte first, whatever the byte order of the machine: 40
// becomes 28 00 00 00 in hexadecimal.
void Put32(std::string& out, uint32_t v) { for (int i = 0; i < 4; ++i) out += char(v >> (8 * i)); }

// Builds the 15 bytes that precede one strip's coded data: a zero byte, the coding with 0x10 added
// for the inverted sense, width, height and five zero bytes. The other two layouts written by
// these tests start with 0xFF and 0x01 instead of zero.
std::string CodedStripHeader(int coding, int width, int height, bool inverted = false) {
  std::string h(1, '\0');
  h += char(coding | (inverted ? 0x10 : 0));
  Put32(h, static_cast<uint32_t>(width));
  Put32(h, static_cast<uint32_t>(height));
  h += std::string(5, '\0');  // uninterpreted value, bit order, mirror
  return h;
}

// An uncompressed one-bit TIFF holding each row followed by its negative.
bool WriteRowsWithNegatives(const std::string& path, const Rows& rows, int width) {
  TIFF* tiff = TIFFOpen(path.c_str(), "w");
  if (!tiff) return false;
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(width));
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(rows.size() * 2));
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 1);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(rows.size() * 2));
  bool ok = true;
  for (size_t y = 0; y < rows.size(); ++y) {
    // A copy is needed because TIFFWriteScanline takes a writable buffer and the bytes are
    // inverted in place for the second line. Page row y lands on file rows 2y and 2y + 1.
    std::vector<uint8_t> row = rows[y];
    ok = ok && TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(2 * y), 0) != -1;
    for (uint8_t& b : row) b = static_cast<uint8_t>(~b);
    ok = ok && TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(2 * y + 1), 0) != -1;
  }
  TIFFClose(tiff);
  return ok;
}

// The page: lines of text, ruled boxes and scanner speckle.
class ScanLikePage : public ::testing::Test {
 protected:
  // Makes the files once for the whole suite, as the tools are slow to start. Without tiffcp,
  // scratch_ stays null and ok_ false; SetUp then skips before anything uses scratch_, and
  // deleting the null pointer at the end does nothing.
  static void SetUpTestSuite() {
    if (!HaveTool("tiffcp")) return;
    scratch_ = new ScratchFolder;
    const std::string page = *scratch_ / "page.tif";
    ok_ = testsupport::MakeScanLikePage(*scratch_ / "text.pbm", page) &&
          Shell("tiffcp -c none -r 100000 '" + page + "' '" + *scratch_ / "none.tif" + "'");
    // The name of the coding doubles as the file name, so "g3:1d" gives g3:1d.tif, which the case
    // table of the first test spells out again. The large -r value asks for the page in a single
    // strip.
    for (const char* c : {"g3:1d", "g3:2d", "g4"})
      ok_ = ok_ && Shell(std::string("tiffcp -c ") + c + " -r 100000 '" + page + "' '" + *scratch_ / (std::string(c).substr(0, 5) + ".tif") + "'");
    ok_ = ok_ && Shell("tiffcp -c g4 -r 37 '" + page + "' '" + *scratch_ / "strips.tif" + "'");
  }
  static void TearDownTestSuite() { delete scratch_; }
  void SetUp() override {
    // The skip returns from SetUp, so expected_ is read only when the files were made.
    if (!ok_) GTEST_SKIP() << "netpbm, ImageMagick or tiffcp missing";
    expected_ = ReadScanlines(*scratch_ / "none.tif");
  }
  static inline ScratchFolder* scratch_ = nullptr;
  static inline bool ok_ = false;
  Rows expected_;
};

TEST_F(ScanLikePage, EveryCodingDecodesPixelIdentical) {
  // Pairs each tiffcp coding with the decoder's number for it: 0 for one-dimensional T.4, 1 for
  // two-dimensional T.4 and 2 for T.6.
  struct Case {
    const char* file;
    int coding;
  } cases[] = {{"g3:1d.tif", 0}, {"g3:2d.tif", 1}, {"g4.tif", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Strips strips = ReadRawStrips(*scratch_ / c.file);
    ASSERT_EQ(strips.data.size(), 1u);
    const Rows rows = Decode(strips.data[0], c.coding, strips.width);
    // Must hold before the loop, which indexes expected_ by the decoded row number.
    ASSERT_EQ(rows.size(), expected_.size());
    for (size_t y = 0; y < rows.size(); ++y) ASSERT_EQ(rows[y], expected_[y]) << "row " << y;
  }
}

TEST_F(ScanLikePage, Ig4StripsLoadIntoBitmapAndRunStorage) {
  const Strips single = ReadRawStrips(*scratch_ / "g4.tif");
  const Strips several = ReadRawStrips(*scratch_ / "strips.tif");
  ASSERT_GT(several.data.size(), 2u);
  ASSERT_NE(several.height % several.rowsPerStrip, 0);  // the last strip is shorter
  std::string one = CodedStripHeader(2, single.width, single.height) + single.data[0];
  std::string directory;
  // The layout for several strips is the marker 0xFFFFFFFF, the strip count, the rows per strip
  // and one length for each strip, then the strips themselves in the same order.
  Put32(directory, 0xFFFFFFFFu);
  Put32(directory, static_cast<uint32_t>(several.data.size()));
  Put32(directory, static_cast<uint32_t>(several.rowsPerStrip));
  std::string body;
  for (size_t i = 0; i < several.data.size(); ++i) {
    // The last strip takes what is left: with 100 rows in strips of 37, strip 2 has min(37, 100 -
    // 74) = 26.
    const int rows = std::min(several.rowsPerStrip, several.height - static_cast<int>(i) * several.rowsPerStrip);
    // The first strip's header carries the height of the whole page, the later ones only their own
    // row count. The length entered in the directory includes the 15 header bytes.
    const std::string strip = CodedStripHeader(2, several.width, i == 0 ? several.height : rows) + several.data[i];
    Put32(directory, static_cast<uint32_t>(strip.size()));
    body += strip;
  }
  const std::string onePath = *scratch_ / "one.ig4", severalPath = *scratch_ / "several.ig4";
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the image loads it.
  std::ofstream(onePath, std::ios::binary) << one;
  std::ofstream(severalPath, std::ios::binary) << directory + body;
  for (const std::string& path : {onePath, severalPath})
    for (bool runs : {false, true}) {
      SCOPED_TRACE(path + (runs ? " runs" : " bitmap"));
      CMonochromeRasterImage image;
      ASSERT_TRUE(image.LoadFromFile(Wide(path).c_str(), nullptr, runs, 0));
      EXPECT_EQ(image.IsRunStorage(), runs);
      ASSERT_EQ(image.GetHeight(), static_cast<int>(expected_.size()));
      for (int y = 0; y < image.GetHeight(); ++y) ASSERT_EQ(PictureRow(image, y), expected_[y]) << "row " << y;
    }
}

// Continued coding carries two coded lines a row; a G4 coder's output of rows each followed by
// its negative must give the page's rows alone.
TEST_F(ScanLikePage, ContinuedCodingDeliversTheFirstLineOfEachPair) {
  const std::string pairs = *scratch_ / "pairs.tif", coded = *scratch_ / "pairs-g4.tif";
  ASSERT_TRUE(WriteRowsWithNegatives(pairs, expected_, ReadRawStrips(*scratch_ / "g4.tif").width));
  ASSERT_TRUE(Shell("tiffcp -c g4 -r 100000 '" + pairs + "' '" + coded + "'"));
  const Strips strips = ReadRawStrips(coded);
  ASSERT_EQ(strips.data.size(), 1u);
  const int height = static_cast<int>(expected_.size());
  const std::string path = *scratch_ / "continued.ig4";
  // The header gives the height in picture rows, half the number of coded lines in the strip.
  std::ofstream(path, std::ios::binary) << CodedStripHeader(3, strips.width, height) + strips.data[0];
  CMonochromeRasterImage image;
  ASSERT_TRUE(image.LoadFromFile(Wide(path).c_str(), nullptr, false, 0));
  ASSERT_EQ(image.GetHeight(), height);
  for (int y = 0; y < height; ++y) ASSERT_EQ(PictureRow(image, y), expected_[y]) << "row " << y;
}

// Four coded lines of 8 pixels, two rows. Line 0: horizontal white 6, black 4, which passes the
// end by 2: the ink goes on at the start of line 1, which then codes horizontal white 3, black 3.
// Lines 2 and 3: V0 four times each over line 1. End of block.
TEST(Ig4File, ContinuedCodingCarriesRunsIntoTheNextLine) {
  ScratchFolder scratch;
  const std::string path = scratch / "carry.ig4";
  // The length 7 is needed because the data holds a zero byte, at which a plain literal would end.
  // The bits begin 001 1110 011 for horizontal, white 6, black 4, then 001 1000 10 for horizontal,
  // white 3, black 3, then eight ones for the V0 codes.
  std::ofstream(path, std::ios::binary) << CodedStripHeader(3, 8, 2) + std::string("\x3C\xCC\x5F\xE0\x02\x00\x20", 7);
  for (bool runs : {false, true}) {
    SCOPED_TRACE(runs ? "runs" : "bitmap");
    CMonochromeRasterImage image;
    ASSERT_TRUE(image.LoadFromFile(Wide(path).c_str(), nullptr, runs, 0));
    EXPECT_EQ(PictureRow(image, 0), std::vector<uint8_t>{0x03});  // line 0
    // 0xC7 is 11000111: two carried black pixels, three white, three black.
    EXPECT_EQ(PictureRow(image, 1), std::vector<uint8_t>{0xC7});  // line 2: the ink of line 1
  }
}

TEST(Ig4File, BlankCodingsInversionAndEarlyEnd) {
  ScratchFolder scratch;
  struct Case {
    const char* name;
    std::string bytes;
    bool loads;
    int inkAtTopLeft;
  } cases[] = {
      // Coding 7 is stored without coding: every row background.
      {"blank", CodedStripHeader(7, 20, 10), true, 0},
      // T.6 data of one all-white row (V0 over the white reference) then end of block; the
      // inverted sense turns decoded white into ink and leaves undecoded rows background.
      {"inverted", CodedStripHeader(2, 8, 10, true) + std::string("\x80\x08\x00\x80", 4), true, 1},
      // An extension code in the first row: nothing decoded before a twentieth of the rows.
      {"bad-first-row", CodedStripHeader(2, 8, 100) + std::string("\x02\x00\x00\x00", 4), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = scratch / (std::string(c.name) + ".ig4");
    std::ofstream(path, std::ios::binary) << c.bytes;
    CMonochromeRasterImage image;
    EXPECT_EQ(image.LoadFromFile(Wide(path).c_str(), nullptr, false, 0), c.loads);
    if (!c.loads) continue;
    // Memory row height - 1 is the top of the picture and row 0 its bottom. In the inverted case
    // one row of ten is decoded, so the top left is ink while the bottom left was never reached
    // and stays background.
    EXPECT_EQ(image.GetPixel(0, image.GetHeight() - 1), c.inkAtTopLeft == 1);
    EXPECT_FALSE(image.GetPixel(0, 0));
  }
  CMonochromeRasterImage image;
  EXPECT_FALSE(image.LoadFromFile(Wide(scratch / "missing.ig4").c_str(), nullptr, false, 0));
}

TEST(Ig4File, TiledStripPutsRowsTogetherAcrossTiles) {
  ScratchFolder scratch;
  // 40 x 10 pixels in 2 x 2 tiles of 24 x 6; the last column is 16 wide, the last row 4 high.
  std::string file(1, '\x01');
  for (uint32_t v : {40u, 10u}) Put32(file, v);
  file += std::string(2, '\0');
  for (uint32_t v : {2u, 2u, 4u, 6u, 24u, 4u, 16u}) Put32(file, v);
  // The header takes 1 + 8 + 2 + 28 = 39 bytes. Each of the four table entries takes 9, a kind
  // byte and two 32-bit numbers, so the tile data starts at byte 75.
  const size_t tableAt = file.size(), dataAt = tableAt + 4 * 9;
  const std::string raw = [] {
    std::string rows;
    // Each raw row fills 64 bytes although 24 pixels need only 3. 0xF0 inks the four leftmost
    // pixels.
    for (int r = 0; r < 4; ++r) rows += std::string(1, '\xF0') + std::string(63, '\0');
    return rows;
  }();
  const std::string coded("\xF0\x01\x00\x10", 4);  // four white rows of 16, end of block
  // Tiles go left to right, then down. Kinds 0 and 1 have no data and stand for all background and
  // all ink, 3 is raw rows and 2 is T.6 data.
  struct Tile {
    char kind;
    std::string data;
  } tiles[] = {{0, ""}, {1, ""}, {3, raw}, {2, coded}};
  std::string data;
  for (const Tile& t : tiles) {
    file += t.kind;
    Put32(file, static_cast<uint32_t>(t.data.size()));
    // Offsets count from the start of the file. The first three tiles get 75, since the two before
    // the raw one are empty, and the last gets 75 + 256 = 331.
    Put32(file, static_cast<uint32_t>(dataAt + data.size()));
    data += t.data;
  }
  ASSERT_EQ(file.size(), dataAt);
  const std::string path = scratch / "tiled.ig4";
  std::ofstream(path, std::ios::binary) << file + data;
  for (bool runs : {false, true}) {
    SCOPED_TRACE(runs ? "runs" : "bitmap");
    CMonochromeRasterImage image;
    ASSERT_TRUE(image.LoadFromFile(Wide(path).c_str(), nullptr, runs, 0));
    ASSERT_EQ(image.GetWidth(), 40);
    for (int y = 0; y < 10; ++y) {
      const std::vector<uint8_t> row = PictureRow(image, y);
      for (int x = 0; x < 40; ++x) {
        const bool ink = (row[x / 8] >> (7 - x % 8)) & 1;
        // The upper six rows are ink from column 24 on, the second tile; the lower four only in
        // columns 0 to 3, from the raw tile.
        const bool expected = y < 6 ? x >= 24 : x < 4;
        ASSERT_EQ(ink, expected) << x << "," << y;
      }
    }
  }
}

}  // namespace
