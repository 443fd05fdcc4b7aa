// The system's own raster files: ".irl" (one-bit runs) and ".icr" (colour), their bytes as
// gunzip sees them and their reading back.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "foundation/WarningList.h"
#include "raster/ColorRasterImage.h"
#include "raster/MonochromeRasterImage.h"
#include "raster/RasterFileInfo.h"
#include "raster/RasterFileTools.h"

namespace {

using namespace raster_test;
using OXU::CColorRasterImage;
using OXU::CMonochromeRasterImage;

// Returns the unpacked file as ints, so that it compares directly with brace lists of plain
// numbers.
std::vector<int> Gunzipped(const std::string& path) {
  const std::string bytes = Output("gzip -dc '" + path + "'");
  return std::vector<int>(reinterpret_cast<const unsigned char*>(bytes.data()),
                          reinterpret_cast<const unsigned char*>(bytes.data()) + bytes.size());
}

// Least significant byte first: 300 becomes 44, 1, 0, 0.
std::vector<int> Le32(int v) { return {v & 255, (v >> 8) & 255, (v >> 16) & 255, (v >> 24) & 255}; }

std::vector<int> Cat(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Runs alternate background and ink, starting with background, and count through the row padding
// and on into the next row. The background after the last ink is not written.
TEST(IrlFile, RunsAreFlexIntsOfTheWholeBuffer) {
  ScratchFolder scratch;
  CMonochromeRasterImage image;
  ASSERT_TRUE(image.Create(300, 2));  // stride 40 bytes: 320 pixels a buffer row
  const int size = image.GetImageSize();
  // Thirteen bytes: the mark 1, then width, height and buffer size, here 40 * 2 = 80.
  const std::vector<int> header = Cat({{1}, Le32(300), Le32(2), Le32(size)});
  const std::string path = scratch / "runs.irl";
  ASSERT_TRUE(image.SaveToFile(Wide(path).c_str()));
  EXPECT_EQ(Gunzipped(path), header);  // all background: no run at all

  image.SetPixel(0, 0, true);  // the first pixel is ink
  ASSERT_TRUE(image.SaveToFile(Wide(path).c_str()));
  // No background, then one ink pixel.
  EXPECT_EQ(Gunzipped(path), Cat({header, {0, 1}}));

  image.SetPixel(0, 0, false);
  image.SetPixel(253, 0, true);  // 253 background pixels before it
  ASSERT_TRUE(image.SaveToFile(Wide(path).c_str()));
  // Lengths up to 252 take one byte. 253 is itself the mark for a two-byte length, so a run of 253
  // is written as 253, 253, 0.
  EXPECT_EQ(Gunzipped(path), Cat({header, {253, 253, 0, 1}}));

  CMonochromeRasterImage big;
  // The picture is 8 pixels narrower than its buffer row, so the run before (0, 1) is 65,536 long
  // and not 65,528. That no longer fits two bytes and needs mark 254 with a four-byte length.
  ASSERT_TRUE(big.Create(65536 - 8, 4));  // one buffer row of exactly 65,536 pixels
  big.SetPixel(0, 1, true);
  ASSERT_TRUE(big.SaveToFile(Wide(path).c_str()));
  const std::vector<int> bytes = Gunzipped(path);
  // The first four bytes after the header; the length's top byte, a zero, follows them.
  EXPECT_EQ(std::vector<int>(bytes.begin() + 13, bytes.begin() + 17), (std::vector<int>{254, 0, 0, 1}));
}

// The third argument of LoadFromFile picks the storage: false gives a bitmap, true keeps the runs.
// Both must show the picture that was saved.
TEST(IrlFile, BitmapAndRunStorageReadTheSamePicture) {
  ScratchFolder scratch;
  CMonochromeRasterImage image;
  ASSERT_TRUE(image.Create(123, 45));
  // The last column is always ink, so a run ends right at the picture's edge, next to the spare
  // columns.
  for (int y = 0; y < 45; ++y)
    for (int x = 0; x < 123; ++x) image.SetPixel(x, y, (x * 7 + y * 3) % 11 < 4 || x == 122);
  const std::string path = scratch / "pattern.irl";
  ASSERT_TRUE(image.SaveToFile(Wide(path).c_str()));
  CMonochromeRasterImage bitmap, runs;
  ASSERT_TRUE(bitmap.LoadFromFile(Wide(path).c_str(), nullptr, false, 0));
  ASSERT_TRUE(runs.LoadFromFile(Wide(path).c_str(), nullptr, true, 0));
  ASSERT_TRUE(runs.IsRunStorage());
  std::vector<uint8_t> row(static_cast<size_t>(bitmap.GetStride()));
  for (int y = 0; y < 45; ++y) {
    ASSERT_TRUE(runs.DecodeRunRow(y, row.data(), static_cast<int>(row.size())));
    for (int x = 0; x < 123; ++x) {
      ASSERT_EQ(bitmap.GetPixel(x, y), image.GetPixel(x, y)) << x << "," << y;
      // Decoded run rows hold the leftmost pixel in the lowest bit, the reverse of the bitmap's
      // own bytes.
      ASSERT_EQ(((row[x / 8] >> (x % 8)) & 1) != 0, image.GetPixel(x, y)) << x << "," << y;
    }
  }
  // Saving from run storage gives the same file content.
  const std::string again = scratch / "again.irl";
  ASSERT_TRUE(runs.SaveToFile(Wide(again).c_str()));
  EXPECT_EQ(Gunzipped(again), Gunzipped(path));
}

// A wrong header makes loading fail with a warning, while a file that ends early still loads, with
// background where the runs are missing.
TEST(IrlFile, BadHeadersWarnAndCutFilesLoad) {
  ScratchFolder scratch;
  const std::string bad = scratch / "bad.irl";
  // A complete 13-byte header whose first byte is 8 instead of 1.
  ASSERT_TRUE(Shell("printf '\\010\\001\\000\\000\\000\\001\\000\\000\\000\\000\\000\\000\\000' | gzip > '" + bad + "'"));
  CMonochromeRasterImage image;
  EXPECT_FALSE(image.LoadFromFile(Wide(bad).c_str(), nullptr, false, 0));
  const auto warnings = GetWarningList().TakeEntries();
  ASSERT_FALSE(warnings.empty());
  EXPECT_EQ(warnings.back().kind, 17);
  EXPECT_EQ(std::u16string(warnings.back().message.GetData()).find(u"Invalid irl file: "), 0u);

  CMonochromeRasterImage full;
  ASSERT_TRUE(full.Create(64, 64));
  full.Fill(0);  // all ink
  const std::string whole = scratch / "whole.irl", cut = scratch / "cut.irl";
  ASSERT_TRUE(full.SaveToFile(Wide(whole).c_str()));
  // Gaps in every second row break up the ink, which gives enough runs for the cut to fall among
  // them.
  for (int y = 0; y < 64; y += 2) full.SetPixel(5, y, false);
  ASSERT_TRUE(full.SaveToFile(Wide(whole).c_str()));
  // Keeps the 13 header bytes and 27 bytes of runs, far too few to reach the last row.
  ASSERT_TRUE(Shell("gzip -dc '" + whole + "' | head -c 40 | gzip > '" + cut + "'"));
  CMonochromeRasterImage partial;
  ASSERT_TRUE(partial.LoadFromFile(Wide(cut).c_str(), nullptr, false, 0));
  EXPECT_FALSE(partial.GetPixel(60, 63));  // past the cut: background
}

// Pins both layouts byte by byte. Without a palette the file holds depth, width, stride, height
// and the raw buffer; with one it starts with 0 and adds the colour count, the colours and one
// index per pixel.
TEST(IcrFile, ByteExamples) {
  ScratchFolder scratch;
  CColorRasterImage image;
  ASSERT_TRUE(image.Create(3, 2));
  // Numbers the padding too: a row is 9 pixel bytes and 3 spare ones, and all 24 bytes must appear
  // in the file.
  for (int i = 0; i < image.GetImageSize(); ++i) image.GetBits()[i] = static_cast<uint8_t>(i + 1);
  const std::string direct = scratch / "direct.icr";
  ASSERT_TRUE(image.SaveToFile(Wide(direct).c_str()));
  std::vector<int> pixels;
  for (int i = 0; i < 24; ++i) pixels.push_back(i + 1);
  EXPECT_EQ(Gunzipped(direct), Cat({{24}, Le32(3), Le32(12), Le32(2), pixels}));

  const uint8_t palette[6] = {10, 20, 30, 40, 50, 60};
  image.SetPalette(palette, 2, 3);
  // Uses the palette's colours only, in a checkerboard, so that each pixel has an index.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) std::memcpy(image.GetBits() + y * 12 + x * 3, palette + ((x + y) % 2) * 3, 3);
  const std::string indexed = scratch / "indexed.icr";
  ASSERT_TRUE(image.SaveToFile(Wide(indexed).c_str()));
  // 2 + 4 * 4 + 6 + 6 = 30 bytes. The stride field still says 12, although the indices are stored
  // without padding.
  const std::vector<int> expected = Cat({{0, 24}, Le32(3), Le32(12), Le32(2), Le32(2),
                                         {10, 20, 30, 40, 50, 60}, {0, 1, 0}, {1, 0, 1}});
  EXPECT_EQ(Gunzipped(indexed), expected);
  EXPECT_EQ(expected.size(), 30u);
  CColorRasterImage back;
  ASSERT_TRUE(back.LoadFromFile(Wide(indexed).c_str(), nullptr, false, 0));
  // Compares 9 of the 12 bytes in a row, because the padding is not in an indexed file.
  for (int y = 0; y < 2; ++y) EXPECT_EQ(std::memcmp(back.GetBits() + y * 12, image.GetBits() + y * 12, 9), 0);
  int w, h, dpi, bits;
  ASSERT_TRUE(OXU::GetRasterFileInfo(Wide(indexed).c_str(), w, h, dpi, bits));
  EXPECT_EQ(bits, 24);
  // The layout above has no field for resolution, yet 300 is reported.
  EXPECT_EQ(dpi, 300);
  const std::string odd = scratch / "odd.icr";
  // A lone byte of 16, which is neither the 0 of an indexed file nor a depth used here.
  ASSERT_TRUE(Shell("printf '\\020' | gzip > '" + odd + "'"));
  EXPECT_FALSE(OXU::GetRasterFileInfo(Wide(odd).c_str(), w, h, dpi, bits));
}

TEST(IcrFile, PackedPaletteAndThirtyTwoBitFiles) {
  ScratchFolder scratch;
  CColorRasterImage image;
  ASSERT_TRUE(image.Create(6, 3));
  // Four colours are the most that two-bit indices can tell apart.
  const uint8_t colours[4][3] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {255, 255, 255}};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 6; ++x) std::memcpy(image.GetBits() + y * image.GetStride() + x * 3, colours[(x + y) % 4], 3);
  std::vector<uint8_t> original(image.GetBits(), image.GetBits() + image.GetImageSize());
  const std::string packed = scratch / "packed.icr";
  ASSERT_TRUE(image.SavePalettizedIcr(Wide(packed).c_str(), true));
  const std::vector<int> bytes = Gunzipped(packed);
  ASSERT_GT(bytes.size(), 18u);
  EXPECT_EQ(bytes[1], 2);                                // two-bit indices
  // Whole groups of four and leftover pixels are added, 1 + 2 = 3. Rounding 6 / 4 up would give 2
  // and fail here.
  EXPECT_EQ(std::vector<int>(bytes.begin() + 6, bytes.begin() + 10), Le32(3));  // 6 / 4 + 6 mod 4
  CColorRasterImage back;
  ASSERT_TRUE(back.LoadFromFile(Wide(packed).c_str(), nullptr, false, 0));
  // Compares whole buffers, padding included, so loading must leave the row ends as Create does.
  EXPECT_EQ(std::vector<uint8_t>(back.GetBits(), back.GetBits() + back.GetImageSize()), original);

  CColorRasterImage wide;
  wide.SetColorDepth(32);
  ASSERT_TRUE(wide.Create(5, 4));
  // Fourth bytes get arbitrary values as well (the first is 9), so they must pass through the file
  // unchanged.
  for (int i = 0; i < wide.GetImageSize(); ++i) wide.GetBits()[i] = static_cast<uint8_t>(i * 3);
  const std::string path = scratch / "wide.icr";
  ASSERT_TRUE(wide.SaveToFile(Wide(path).c_str()));
  // No depth is set here; the 32 bits have to come from the file.
  CColorRasterImage fresh;
  ASSERT_TRUE(fresh.LoadFromFile(Wide(path).c_str(), nullptr, false, 0));
  EXPECT_EQ(fresh.GetBitsPerPixel(), 32);
  EXPECT_EQ(std::memcmp(fresh.GetBits(), wide.GetBits(), wide.GetImageSize()), 0);
}

}  // namespace
