// Display-list fonts of system faces against the face's own numbers, read with fontTools.
#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "displaylist/elements/ZODFontManager.h"
#include "foundation/WarningList.h"
#include "platform/gdi/GdiTypes.h"
#include "raster/ColorRasterImage.h"
#include "render/RecordingRenderer.h"
#include "support/CommandOutput.h"

namespace OXU::testing {
namespace {

using testsupport::CommandOutput;

const char16_t kText[] = u"Hamburgefonstiv";

struct FaceNumbers {
  double cell = 0;  // win ascent + win descent, font units
  std::vector<double> advances;
  double boundsTop = 0;
  double ninthAdvance = 0;  // of glyph index 9
};

FaceNumbers ReadFace(const std::string& family, const std::string& utf8Text) {
  FaceNumbers face;
  const std::string path = CommandOutput("fc-match -f '%{file}\\n%{index}' '" + family + "'");
  const char* fixtures = std::getenv("OXU_FIXTURES") ? std::getenv("OXU_FIXTURES") : OXU_FIXTURES;
  std::istringstream lines(CommandOutput(std::string("/usr/bin/python3 ") + fixtures +
                                         "/displaylist/face_metrics.py '" + path.substr(0, path.find('\n')) + "' " +
                                         path.substr(path.find('\n') + 1) + " '" + utf8Text + "'"));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "cell") {
      double upem, ascent, descent;
      words >> upem >> ascent >> descent;
      face.cell = ascent + descent;
    } else if (key == "advances") {
      for (double a; words >> a;) face.advances.push_back(a);
    } else if (key == "bounds") {
      double xMin, yMin, xMax;
      words >> xMin >> yMin >> xMax >> face.boundsTop;
    } else if (key == "glyph9") {
      words >> face.ninthAdvance;
    }
  }
  return face;
}

class SystemFaceFont : public ::testing::Test {
 protected:
  void SetUp() override {
    face = ReadFace("Arial", "Hamburgefonstiv");
    if (face.advances.size() != std::char_traits<char16_t>::length(kText)) GTEST_SKIP() << "fontTools is not there";
    arial.name = DLString(u"Arial");
  }
  FaceNumbers face;
  ZODFontDescription arial;
};

// "Arial" stands for Liberation Sans, which has Arial's widths.
TEST_F(SystemFaceFont, ArialTextMeasuresTheFacesAdvances) {
  const int count = static_cast<int>(face.advances.size());
  ZODFontManager fonts;
  RecordingRenderer renderer;
  renderer.Begin(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &fonts, nullptr);
  renderer.SetTextFontName(&arial.name);
  renderer.SetTextHeight(100.0f);
  std::vector<float> throughRenderer(count);
  renderer.GetCharAdvances(kText, throughRenderer.data(), count);

  std::vector<float> outlines(count);
  fonts.SetCurrentFont(arial)->MeasureGlyphs(kText, outlines.data(), count, 100.0f, 1.0f, false);
  for (int i = 0; i < count; ++i) {
    const double expected = face.advances[i] * 100 / face.cell;
    EXPECT_NEAR(throughRenderer[i], expected, 1.0) << i;
    // The outline font works at 1000 units and a factor from integer cell metrics.
    EXPECT_NEAR(outlines[i], expected, expected * 0.01 + 0.1) << i;
  }
}

TEST_F(SystemFaceFont, BuiltGlyphsHaveTheFacesShape) {
  ZODFontManager fonts;
  auto* font = static_cast<ZODFont*>(fonts.SetCurrentFont(arial).Get());
  const ZODGlyph* h = font->BuildGlyph(u'H');
  ASSERT_GT(h->GetPointCount(), 0u);
  // Straight-sided "H": its twelve corners and no curves.
  const std::vector<uint8_t> types(h->GetPointTypes(), h->GetPointTypes() + h->GetPointCount());
  EXPECT_GE(types.size(), 12u);
  EXPECT_LE(types.size(), 13u);
  EXPECT_EQ(std::count(types.begin(), types.end(), PT_BEZIERTO), 0);
  EXPECT_NEAR(h->GetMaxY() / h->GetAdvance(), face.boundsTop / face.advances[0], 0.01);
  // Blanks other than the space are empty and narrow; the space has the face's width.
  const ZODGlyph* tab = font->BuildGlyph(u'\t');
  EXPECT_EQ(tab->GetPointCount(), 0u);
  EXPECT_FLOAT_EQ(tab->GetAdvance(), 0.36f);
  EXPECT_GT(font->BuildGlyph(u' ')->GetAdvance(), 0.2f);

  // In a glyph-index font the tab's code is glyph index 9, drawn like any other.
  ZODFontDescription indices = arial;
  indices.glyphIndexFont = true;
  auto* indexFont = static_cast<ZODFont*>(fonts.SetCurrentFont(indices).Get());
  const ZODGlyph* ninth = indexFont->BuildGlyph(9);
  EXPECT_GT(ninth->GetPointCount(), 0u);
  EXPECT_NEAR(ninth->GetAdvance() / h->GetAdvance(), face.ninthAdvance / face.advances[0], 0.01);
}

// Liberation Sans has no ideographs: the linked face measures and draws them.
TEST_F(SystemFaceFont, MissingCharacterComesFromTheLinkedFace) {
  const FaceNumbers linkedFace = ReadFace("WenQuanYi Zen Hei", "\u4E2D");
  if (linkedFace.advances.size() != 1) GTEST_SKIP() << "no CJK face";
  const char16_t ideograph[] = u"\u4E2D";
  ZODFontManager fonts;
  ZODFontRef font = fonts.SetCurrentFont(arial);
  float outline = 0;
  font->MeasureGlyphs(ideograph, &outline, 1, 100.0f, 1.0f, false);
  const double expected = linkedFace.advances[0] * 100 / linkedFace.cell;
  EXPECT_NEAR(outline, expected, expected * 0.02);

  RecordingRenderer renderer;
  ZODGlyphRun run;
  run.text = ideograph;
  run.count = 1;
  run.height = 10.0f;
  font->DrawText(&renderer, run);
  const auto drawn = renderer.CallsNamed("DrawGlyphPath");
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_GT(drawn[0].points.size(), 20u);
}

TEST_F(SystemFaceFont, EmbeddedFontWarnsOnceForACharacterItLacks) {
  ZODFontManager fonts;
  ZODFontDescription embedded;
  embedded.name = DLString(u"DLFONT:Arial");
  ZODFontRef font = fonts.SetCurrentFont(embedded);
  float advance = 0;
  font->MeasureGlyphs(u"x", &advance, 1, 10.0f, 1.0f, false);
  auto* dlFont = static_cast<ZODFont*>(font.Get());
  EXPECT_EQ(dlFont->FindGlyph(u'x'), nullptr);  // measuring does not build embedded glyphs
  EXPECT_FLOAT_EQ(advance, 5.0f * dlFont->GetHeightFactor());

  GetWarningList().Clear();
  RecordingRenderer renderer;
  ZODGlyphRun run;
  run.text = u"xx";
  run.count = 2;
  run.height = 10.0f;
  font->DrawText(&renderer, run);
  const std::vector<DLWarning> warnings = GetWarningList().TakeEntries();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].kind, 37);
  EXPECT_EQ(warnings[0].message.Compare(u"Missing glyph in embedded font: DLFONT:Arial: x (0x0078)"), 0);
  EXPECT_EQ(renderer.CallsNamed("DrawGlyphPath").size(), 2u);
  EXPECT_FALSE(dlFont->HasOnlyEmptyGlyphs());
}

// A renderer that draws text up to 100 device pixels high from glyph pictures.
class PictureRenderer : public RecordingRenderer {
 public:
  int GetQuality() override { return 100; }
};

TEST_F(SystemFaceFont, SmallTextIsBlendedFromGlyphPictures) {
  ZODFontManager fonts;
  ZODFontRef font = fonts.SetCurrentFont(arial);
  CColorRasterImage target;
  ASSERT_TRUE(target.Create(120, 60));
  target.Fill(RGB(255, 255, 255));
  PictureRenderer renderer;
  ZODGlyphRun run;
  run.target = &target;
  run.view.SetAffine(1, 0, 0, -1, 0, 60);  // page y upward, device rows downward
  run.color = DLColor(0, 0, 0);
  run.origin = DLPoint(10, 20);
  run.height = 30.0f;
  run.text = u"H";
  run.count = 1;
  font->DrawText(&renderer, run);
  EXPECT_TRUE(renderer.CallsNamed("DrawGlyphPath").empty());

  // Ink lies within the "H" as the face's numbers place it: from the left side bearing to the
  // right of the stems, from the baseline up to the cap height.
  const ZODGlyph* h = static_cast<ZODFont*>(font.Get())->FindGlyph(u'H');
  const float scale = run.height * static_cast<ZODFont*>(font.Get())->GetHeightFactor();
  int ink = 0;
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (int row = 0; row < target.GetHeight(); ++row) {
    const uint8_t* line = target.GetBits() + static_cast<size_t>(row) * target.GetStride();
    for (int x = 0; x < target.GetWidth(); ++x) {
      if (line[x * target.GetBytesPerPixel()] > 128) continue;
      ++ink;
      const float pageY = static_cast<float>(row) + 0.5f;  // bottom-up rows: row 0 is page y 0
      minX = std::min(minX, x + 0.5f);
      maxX = std::max(maxX, x + 0.5f);
      minY = std::min(minY, pageY);
      maxY = std::max(maxY, pageY);
    }
  }
  ASSERT_GT(ink, 50);
  EXPECT_NEAR(minX, 10 + h->GetMinX() * scale, 1.5f);
  EXPECT_NEAR(maxX, 10 + h->GetMaxX() * scale, 1.5f);
  EXPECT_NEAR(minY, 20 + h->GetMinY() * scale, 1.5f);
  EXPECT_NEAR(maxY, 20 + h->GetMaxY() * scale, 1.5f);

  // Text higher than the pictures serve is drawn as outlines.
  run.height = 200.0f;
  font->DrawText(&renderer, run);
  EXPECT_EQ(renderer.CallsNamed("DrawGlyphPath").size(), 1u);
}

}  // namespace
}  // namespace OXU::testing
