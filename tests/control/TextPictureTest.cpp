// The control's picture of a text: a PNG that pngcheck accepts, 32 pixels wider and 4 higher
// than GDI+ measures the text at 72 points, with black ink centred on a transparent ground, as
// ImageMagick reads it; a refused path, no text, an overlong text and an unknown face write
// nothing, and a failed write leaves the old file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ViewerControlFixture.h"
#include "control/ControlOwnOperations.h"
#include "platform/com/ErrorInfo.h"
#include "platform/gdiplus/GdiPlus.h"
#include "raster/RasterImageDC.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;
constexpr auto Output = testsupport::SucceededCommandOutput;
constexpr int kErrorDialog = 478;

// The text's box as GDI+ measures it at 72 points of the face in a 4000 x 1000 box.
GpRectF Measured(const std::u16string& text, const char16_t* face) {
  CColorRasterImageDC scratch;
  scratch.SetColorDepth(32);
  EXPECT_TRUE(scratch.Create(1, 1));
  GpGraphics* graphics = nullptr;
  GpFontFamily* family = nullptr;
  GpFont* font = nullptr;
  GpRectF bounds{};
  const GpRectF box{0, 0, 4000, 1000};
  EXPECT_EQ(GdipCreateFromHDC(scratch.GetMemoryDC(), &graphics), Ok);
  EXPECT_EQ(GdipCreateFontFamilyFromName(face, nullptr, &family), Ok);
  EXPECT_EQ(GdipCreateFont(family, 72, FontStyleRegular, UnitPoint, &font), Ok);
  EXPECT_EQ(GdipMeasureString(graphics, text.c_str(), static_cast<INT>(text.size()), font, &box, nullptr, &bounds,
                              nullptr, nullptr),
            Ok);
  GdipDeleteFont(font);
  GdipDeleteFontFamily(family);
  GdipDeleteGraphics(graphics);
  return bounds;
}

class TextPictureTest : public ViewerControlTest {
 protected:
  void SetUp() override {
    if (std::system("command -v pngcheck >/dev/null && command -v identify >/dev/null") != 0)
      GTEST_SKIP() << "pngcheck or ImageMagick is missing";
    Activate();
  }
  HRESULT Render(const std::string& path, const std::u16string& text, const char16_t* face = u"DejaVu Sans") {
    return RenderTextToPng(*control, std::u16string(path.begin(), path.end()).c_str(), text.c_str(), face);
  }

  testsupport::ScratchFolder folder;
};

TEST_F(TextPictureTest, HelloIsBlackInkCentredOnAPictureOfTheMeasuredSizeWithItsMargin) {
  const std::string path = folder.Native("out.png");
  ASSERT_EQ(Render(path, u"Hello"), S_OK);
  EXPECT_EQ(Output("pngcheck -q '" + path + "' >/dev/null && echo sound"), "sound\n")
      << Output("pngcheck '" + path + "'");
  const GpRectF text = Measured(u"Hello", u"DejaVu Sans");
  const int width = static_cast<int>(text.Width) + 32, height = static_cast<int>(text.Height) + 4;
  EXPECT_GT(text.Width, 100) << "72 points of five letters";
  EXPECT_EQ(Output("identify -format '%w %h %[channels]' '" + path + "'"),
            std::to_string(width) + " " + std::to_string(height) + " srgba");
  // Every pixel's colour is black, opaque where the letters are and clear round them.
  EXPECT_EQ(Output("convert '" + path + "' -alpha off -format '%[fx:maxima]' info:"), "0");
  EXPECT_EQ(Output("convert '" + path + "' -alpha extract -format '%[fx:maxima] %[fx:p[0,0]]' info:"), "1 0");
  // The letters' box, from the alpha: inside the picture, about as far from the left as from the
  // right (the first and last letters' side bearings differ by a few pixels).
  const std::string ink = Output("convert '" + path + "' -alpha extract -trim -format '%w %h %X %Y' info:");
  int inkWidth = 0, inkHeight = 0, left = 0, top = 0;
  ASSERT_EQ(std::sscanf(ink.c_str(), "%d %d %d %d", &inkWidth, &inkHeight, &left, &top), 4) << ink;
  EXPECT_GT(inkWidth, width / 2);
  EXPECT_LT(inkWidth, width - 32);
  EXPECT_LE(std::abs(left - (width - left - inkWidth)), 8) << ink;
  EXPECT_GT(top, 0);
  EXPECT_LT(top + inkHeight, height);
}

TEST_F(TextPictureTest, WhatCannotBeDrawnOrWrittenWritesNothingAndSaysWhy) {
  const std::string old = folder.Native("old.png");
  testsupport::WriteBytes(old, "the old picture");
  struct Case {
    const char* what;
    std::u16string text;
    const char16_t* face;
    HRESULT expected;
  };
  const Case cases[] = {
      {"no text", u"", u"DejaVu Sans", E_INVALIDARG},
      {"a megabyte of text", std::u16string(1 << 20, u'W'), u"DejaVu Sans", E_INVALIDARG},
      {"a face that is not installed", u"Hello", u"No Such Face 12", E_INVALIDARG},
      {"no face", u"Hello", nullptr, E_INVALIDARG},
  };
  for (const Case& c : cases) {
    SetErrorInfo(0, nullptr);
    EXPECT_EQ(Render(old, c.text, c.face), c.expected) << c.what;
    com::ComPtr<IErrorInfo> error;
    EXPECT_EQ(GetErrorInfo(0, error.Receive()), S_OK) << c.what << ": no reason given";
    EXPECT_EQ(testsupport::ReadBytes(old), "the old picture") << c.what;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator{}), 1)
      << "a file was left beside the old one";
}

TEST_F(TextPictureTest, APathTheOutputCheckRefusesWritesNothing) {
  // Error 36, that the file cannot be written, is shown and answered.
  driver.Answer(Match::Dialog(kErrorDialog), {Action::End(IDOK)});
  EXPECT_EQ(Render(folder.Native("missing/out.png"), u"Hello"), E_ACCESSDENIED);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace OXU::testing
