// Raster files the fuzz targets found faults with, kept as fixtures (tests/fixtures/fuzz/FORMAT/):
// each is read as its target reads it, into a colour image and a one-bit image. Under
// `./oxu sanitize` any undefined behaviour or overflow they once caused fails the test.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/ScratchFolder.h"

#include "foundation/WarningList.h"
#include "raster/ColorRasterImage.h"
#include "raster/MonochromeRasterImage.h"

namespace OXU {
namespace {

TEST(FuzzFindings, RasterFilesAreRead) {
  int count = 0;
  for (const char* format : {"png", "bmp", "jpeg", "icr", "irl", "ig4"}) {
    const std::filesystem::path folder = std::string(OXU_FIXTURES) + "/fuzz/" + format;
    if (!std::filesystem::exists(folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      SCOPED_TRACE(entry.path().string());
      const std::string path = entry.path().string();
      const std::u16string wide(path.begin(), path.end());
      CColorRasterImage colour;
      colour.LoadFromFile(wide.c_str(), nullptr, false, 0);
      CMonochromeRasterImage oneBit;
      oneBit.LoadFromFile(wide.c_str(), nullptr, false, 0);
      ++count;
    }
  }
  GetWarningList().Clear();
  EXPECT_GT(count, 0);
}

std::u16string Fixture(const std::string& leaf) {
  const std::string path = std::string(OXU_FIXTURES) + "/fuzz/" + leaf;
  return std::u16string(path.begin(), path.end());
}

// Small files announcing far more than they hold are refused before their memory is taken: an
// image of gigabytes, millions of rows of a picture stored as it is, millions of rows of one pixel.
TEST(FuzzFindings, SmallFilesDoNotTakeWhatTheyAnnounce) {
  CColorRasterImage colour;
  EXPECT_FALSE(colour.LoadFromFile(Fixture("icr/small-file-claiming-gigabytes.icr").c_str(), nullptr, false, 0));
  CMonochromeRasterImage oneBit;
  EXPECT_FALSE(oneBit.LoadFromFile(Fixture("bmp/small-file-claiming-millions-of-rows.bmp").c_str(), nullptr, false, 0));
  CMonochromeRasterImage runs;
  EXPECT_FALSE(runs.LoadFromFile(Fixture("irl/millions-of-narrow-rows.irl").c_str(), nullptr, true, 0));
  GetWarningList().Clear();
}

// A BMP cut short still gets its picture, with the rows it holds (the load says it is not whole),
// while it has at least half of them.
TEST(FuzzFindings, ACutBmpReadsWhileItHoldsHalfItsRows) {
  constexpr uint32_t kWidth = 32768, kHeight = 5000, kRowBytes = kWidth / 8, kOffset = 62;
  auto put32 = [](std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
  };
  std::string file = "BM";
  put32(file, kOffset + kRowBytes * kHeight);
  put32(file, 0);
  put32(file, kOffset);
  put32(file, 40);
  put32(file, kWidth);
  put32(file, kHeight);
  file += std::string("\x01\x00\x01\x00", 4);  // one plane, one bit
  for (int i = 0; i < 6; ++i) put32(file, 0);
  put32(file, 0);
  put32(file, 0x00FFFFFF);  // black, white
  testsupport::ScratchFolder folder;
  for (const auto& [percent, made] : {std::pair{60, true}, std::pair{40, false}}) {
    SCOPED_TRACE(percent);
    const std::string cut = file + std::string(static_cast<size_t>(kRowBytes) * kHeight * percent / 100, '\xF0');
    testsupport::WriteBytes(folder.Native("cut.bmp"), cut);
    CMonochromeRasterImage image;
    EXPECT_FALSE(image.LoadFromFile(folder.Wide("cut.bmp").c_str(), nullptr, false, 0));
    EXPECT_EQ(image.GetHeight(), made ? static_cast<int>(kHeight) : 0);
  }
  GetWarningList().Clear();
}

}  // namespace
}  // namespace OXU
