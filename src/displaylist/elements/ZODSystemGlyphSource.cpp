#include "displaylist/elements/ZODSystemGlyphSource.h"

#include <algorithm>
#include <string_view>

#include "displaylist/elements/TextFontMapping.h"
#include "platform/crt16/wide_ctype.h"
#include "platform/gdi/Gdi.h"
#include "render/ZODRendererFonts.h"

namespace OXU {

namespace {

// Outlines are measured in thousandths of an em.
constexpr int32_t kDesignHeight = 1000;

}  // namespace

DLString FaceWithoutEmbeddedPrefix(const DLString& name) {
  if (!IsEmbeddedFontName(name)) return name;
  return DLString(name.GetData() + std::char_traits<char16_t>::length(kEmbeddedFontPrefix));
}

ZODSystemGlyphSource::ZODSystemGlyphSource(const ZODFontDescription& description)
    : dc_(CreateCompatibleDC(nullptr)), glyphIndexFont_(description.glyphIndexFont) {
  logical_ = DescribeTextFont(description.italic, description.weight, description.underline, description.strikeOut,
                              description.charsetIndex, description.pitchAndFamily,
                              FaceWithoutEmbeddedPrefix(description.name));
  font_ = Request(kDesignHeight, logical_.lfWeight);
  original_ = static_cast<HFONT>(SelectObject(dc_, font_));

  // A stand-in face answering as "Arial" for another name is asked again at a lighter weight.
  char16_t chosen[LF_FACESIZE] = {};
  GetTextFaceW(dc_, LF_FACESIZE, chosen);
  if (std::u16string_view(chosen) == u"Arial" && description.name.Find(chosen) < 0 && logical_.lfWeight > 300) {
    HFONT lighter = Request(kDesignHeight, 300);
    // The new font is selected before the old one is deleted, because GDI does not delete a font
    // that is still selected.
    SelectObject(dc_, lighter);
    DeleteObject(font_);
    font_ = lighter;
  }

  SetBkMode(dc_, TRANSPARENT);
  SetTextCharacterExtra(dc_, 0);
  SetTextAlign(dc_, TA_BASELINE);
  // Scale the cell so that its part above the baseline, without internal leading, is one em.
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc_, &metrics);
  const int32_t em = metrics.tmHeight - metrics.tmInternalLeading - metrics.tmDescent;
  // With a height of 1150, internal leading of 150 and descent of 200 the em part is 800, the
  // ratio 0.8 and the new request 1250. The floor of 500 keeps the request from exceeding 2000.
  const double emPerDesign = std::max(500, em) / static_cast<double>(kDesignHeight);
  HFONT scaled = Request(static_cast<int32_t>(kDesignHeight / emPerDesign), logical_.lfWeight);
  SelectObject(dc_, scaled);
  DeleteObject(font_);
  font_ = scaled;
}

ZODSystemGlyphSource::~ZODSystemGlyphSource() {
  SelectObject(dc_, original_);
  DeleteObject(font_);
  DeleteDC(dc_);
}

HFONT ZODSystemGlyphSource::Request(int32_t height, int32_t weight) {
  logical_.lfHeight = height;
  logical_.lfWeight = weight;
  return CreateFontIndirectW(&logical_);
}

ZODSystemGlyph ZODSystemGlyphSource::Build(char16_t character) {
  const bool blank = !glyphIndexFont_ && iswspace(character);
  HFONT substitute = nullptr;
  HFONT previous = nullptr;
  // The linked font is looked up only for a visible character above 0x80 that the face lacks, and
  // is held until both widths and path are taken.
  const bool linked = !glyphIndexFont_ && !blank && character > 0x80 && !FontHasGlyph(dc_, character) &&
                      GetFontLinkedFont(dc_, character, &substitute, &previous);

  ABC abc{};
  if (glyphIndexFont_) {
    const WORD glyph = character;
    GetCharABCWidthsI(dc_, 0, 1, &glyph, &abc);
  } else {
    GetCharABCWidthsW(dc_, character, character, &abc);
  }
  BeginPath(dc_);
  // A blank leaves the path empty, so it gets an advance but no points.
  if (!blank) ExtTextOutW(dc_, 0, 0, glyphIndexFont_ ? ETO_GLYPH_INDEX : 0, nullptr, &character, 1, nullptr);
  EndPath(dc_);
  ZODSystemGlyph glyph;
  // With a size of 0 GetPath copies nothing and returns the number of points.
  const int count = GetPath(dc_, nullptr, nullptr, 0);
  if (count > 0) {
    std::vector<POINT> points(static_cast<size_t>(count));
    glyph.types.resize(static_cast<size_t>(count));
    if (GetPath(dc_, points.data(), glyph.types.data(), count) == count) {
      // Device y runs downward: a point 700 units above the baseline has y -700 and is stored as
      // 0.7.
      for (const POINT& p : points)
        glyph.points.emplace_back(static_cast<float>(p.x) / kDesignHeight, static_cast<float>(-p.y) / kDesignHeight);
    } else {
      // Points are still empty here, so the types are emptied to match.
      glyph.types.clear();
    }
  }
  glyph.advance = static_cast<float>(abc.abcA + static_cast<int>(abc.abcB) + abc.abcC) / kDesignHeight;
  if (linked) ReleaseLinkedFont(dc_, substitute, previous);
  return glyph;
}

}  // namespace OXU
