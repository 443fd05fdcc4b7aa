#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/gdi/DibCanvas.h"
#include "platform/gdi/GlyphCoverage.h"

using oxu::test::DibCanvas;

namespace {

// Device pixels are 2540 / 96 hundredths of a millimetre: a hundredth-of-a-millimetre mapping
// places text at positions within a pixel, as the viewer's renderer does.
constexpr double kUnitsPerPixel = 2540.0 / 96.0;

// Sentences in four fonts (one narrowed, one with characters that come from a fallback face) at
// six sizes, each copy at eight positions across a pixel and four down.
void DrawSentences(DibCanvas& canvas) {
  struct Face {
    const char16_t* name;
    int weight;
    bool italic;
    double width;  // of the average character, in ems; 0 for the face's own
    const char16_t* text;
  } faces[] = {{u"Times New Roman", FW_NORMAL, false, 0, u"The quick fox, 1984."},
               {u"Arial", FW_BOLD, true, 0, u"Jumps over WAVY lazy dogs!"},
               {u"Arial", FW_NORMAL, false, 0.3, u"Jumps over WAVY lazy dogs!"},
               {u"Arial", FW_NORMAL, false, 0, u"Tokyo \u6771\u4EAC, Caf\u00E9 \u00DFt"}};
  canvas.Clear(0xFFFFFF);
  SetMapMode(canvas.dc(), MM_HIMETRIC);
  SetBkMode(canvas.dc(), TRANSPARENT);
  SetTextColor(canvas.dc(), RGB(20, 30, 40));
  double top = 4;
  for (const Face& face : faces) {
    for (int em : {7, 11, 16, 19, 27, 45}) {
      LOGFONTW logical{};
      logical.lfHeight = -static_cast<int32_t>(std::lround(em * kUnitsPerPixel));
      logical.lfWidth = static_cast<int32_t>(std::lround(face.width * em * kUnitsPerPixel));
      logical.lfWeight = face.weight;
      logical.lfItalic = face.italic;
      logical.lfQuality = ANTIALIASED_QUALITY;
      std::u16string name(face.name);
      name.copy(logical.lfFaceName, name.size());
      HFONT font = CreateFontIndirectW(&logical);
      HGDIOBJ previous = SelectObject(canvas.dc(), font);
      const int length = static_cast<int>(std::char_traits<char16_t>::length(face.text));
      for (int down = 0; down < 4; ++down) {
        for (int across = 0; across < 8; ++across) {
          const double x = 4 + across * (em * 12.0 + 0.125);
          const double y = top + em + down * (em * 1.3 + 0.25);
          ExtTextOutW(canvas.dc(), static_cast<int>(std::lround(x * kUnitsPerPixel)),
                      -static_cast<int>(std::lround(y * kUnitsPerPixel)), 0, nullptr, face.text,
                      static_cast<UINT>(length), nullptr);
        }
      }
      top += em * 1.3 * 4 + 4;
      SelectObject(canvas.dc(), previous);
      DeleteObject(font);
    }
  }
}

// Anti-aliased text drawn from the coverage kept for its glyphs, once while it is kept and once
// from it, gives the pixels of the same text with every glyph's coverage filled afresh.
TEST(GlyphCoverage, KeptCoverageDrawsThePixelsOfCoverageFilledAfresh) {
  DibCanvas afresh(1900, 2200, 24), keeping(1900, 2200, 24), kept(1900, 2200, 24);
  const size_t budget = oxu::gdi::SetGlyphCoverageBudget(0);
  DrawSentences(afresh);
  oxu::gdi::SetGlyphCoverageBudget(budget);
  DrawSentences(keeping);
  DrawSentences(kept);
  const std::vector<uint8_t> expected = afresh.Bytes();
  long inked = 0;
  for (uint8_t byte : expected) inked += byte < 128;
  EXPECT_GT(inked, 100000) << "the sentences drew too little to compare";
  const auto differing = [&](const DibCanvas& canvas) {
    const std::vector<uint8_t> got = canvas.Bytes();
    long count = 0;
    for (size_t i = 0; i < got.size(); ++i) count += got[i] != expected[i];
    return count;
  };
  EXPECT_EQ(differing(keeping), 0);
  EXPECT_EQ(differing(kept), 0);
}

}  // namespace
