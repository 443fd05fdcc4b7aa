#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "raster/MonochromeRasterImage.h"

namespace {

using OXU::CMonochromeRasterImage;

bool HaveTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// The picture as ImageMagick reads it back: one string per row, '#' for black.
std::vector<std::string> ReadBack(const std::string& png) {
  const std::string pbm = Output("convert '" + png + "' pbm:-");
  int width = 0, height = 0, used = 0;
  if (std::sscanf(pbm.c_str(), "P4 %d %d%n", &width, &height, &used) != 2) return {};
  const size_t rowBytes = static_cast<size_t>(width + 7) / 8;
  const char* bits = pbm.c_str() + used + 1;
  if (pbm.size() < used + 1 + rowBytes * height) return {};
  std::vector<std::string> rows;
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x)
      row += (bits[y * rowBytes + x / 8] >> (7 - x % 8)) & 1 ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

class MonochromePng : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTool("pngcheck") || !HaveTool("convert"))
      GTEST_SKIP() << "pngcheck and ImageMagick's convert check the PNG files";
    path_ = (std::filesystem::temp_directory_path() /
             ("oxu-mono-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
              "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png"))
                .string();
  }
  void TearDown() override { std::filesystem::remove(path_); }
  std::u16string Path16() const { return std::u16string(path_.begin(), path_.end()); }

  std::string path_;
};

const std::vector<std::string> kPicture = {"#.........#", "..##.......", "##########."};

TEST_F(MonochromePng, BitmapStorageWritesInkBlackTopRowFirst) {
  CMonochromeRasterImage image;
  ASSERT_TRUE(image.Create(11, 3));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 11; ++x) image.SetPixel(x, 2 - y, kPicture[y][x] == '#');
  ASSERT_TRUE(image.SavePngFile(Path16().c_str(), false));
  EXPECT_NE(Output("pngcheck -v '" + path_ + "'").find("11 x 3 image, 1-bit grayscale"), std::string::npos);
  EXPECT_EQ(ReadBack(path_), kPicture);

  ASSERT_TRUE(image.SavePngFile(Path16().c_str(), true));
  EXPECT_EQ(ReadBack(path_)[0], ".#########.") << "the stored sense writes ink as white";
}

TEST_F(MonochromePng, RunStorageWritesTheSamePicture) {
  CMonochromeRasterImage image;
  ASSERT_TRUE(image.BeginRunRows(11, 3));
  for (const std::string& row : kPicture) {
    uint8_t packed[2] = {0, 0};
    for (int x = 0; x < 11; ++x)
      if (row[x] == '#') packed[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    image.WriteRow(packed, 2, true, false);
  }
  ASSERT_TRUE(image.SavePngFile(Path16().c_str(), false));
  EXPECT_EQ(Output("pngcheck '" + path_ + "'").rfind("OK", 0), 0u);
  EXPECT_EQ(ReadBack(path_), kPicture);
}

TEST_F(MonochromePng, AFileThatCannotBeOpenedIsAFailure) {
  CMonochromeRasterImage image;
  ASSERT_TRUE(image.Create(4, 4));
  EXPECT_FALSE(image.SavePngFile(u"/nonexistent-folder/x.png", false));
}

}  // namespace
