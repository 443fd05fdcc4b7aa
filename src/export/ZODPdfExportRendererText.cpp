// Text of the PDF export renderer: every glyph comes from a display-list font, through the
// Type 1 fonts generated from its outlines. A run whose font advances agree with the display
// list's is one text-showing operation, any other is placed character by character.
#include <cmath>
#include <vector>

#include "displaylist/elements/ZODFont.h"
#include "export/CPDFFontSet.h"
#include "export/PdfExportState.h"
#include "export/ZODPdfExportRenderer.h"
#include "pdfengine/pdfupd/pdfrw.h"

namespace OXU {
namespace {

// Shows a text run as PDF text, whole where the widths allow it and otherwise one character at a
// time. DrawText derives a size, a horizontal scale and a baseline direction from the view, paints
// the optional background, then measures the run to choose between the two ways. advances holds
// running totals along the baseline: entry i is where character i ends. The selected font is
// remembered in fontHandle_, which DrawText clears on both sides of its saved graphics level.
constexpr int kMaxWholeText = 254;
// PDF text rendering mode 3 neither fills nor strokes: the text is not seen but can still be
// searched and copied.
constexpr int kInvisibleText = 3;

DLDoublePoint Minus(const DLDoublePoint& a, const DLDoublePoint& b) { return DLDoublePoint(a.x - b.x, a.y - b.y); }
double Length(const DLDoublePoint& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

bool ZODPdfExportRenderer::SelectFont(const ZODFontRef& ref, ZODFont& font, char16_t character, double size) {
  // The font is asked for per character, since the characters of one display-list font may lie in
  // different PDF fonts. Nothing is written while font and size stay the same.
  pdfengine::PdfDictionary* handle = fonts_->GetFont(*writer_, ref, font, character);
  if (handle == fontHandle_ && size == fontHandleSize_) return true;
  writer_->SetFont(handle, size);
  fontHandle_ = handle;
  fontHandleSize_ = size;
  return true;
}

void ZODPdfExportRenderer::DrawText(const DLString* text, const DLPoint* origin, const float* advances, bool, int,
                                    bool opaque, const DLColor* background, DLRect*) {
  if (text == nullptr || origin == nullptr || advances == nullptr || text->GetLength() == 0 || writer_ == nullptr)
    return;
  const ZODFontRef ref = GetCurrentFont();
  ZODFont* font = dynamic_cast<ZODFont*>(ref.Get());
  // Hidden text is still written, invisibly, unless the options ask for its removal.
  const bool hidden = suppressGraphics_ || (font != nullptr && font->HasOnlyEmptyGlyphs());
  if (hidden && options_.removeHiddenText) return;
  const int count = text->GetLength();
  const char16_t* characters = text->GetData();

  // The baseline and the up direction of one page unit, in PDF points.
  const float angle = state_.textOrientation;
  // Mapping points one unit from the origin and subtracting cancels the view's shift and leaves
  // its scale and rotation. At angle 0 the points are (x + 1, y) and (x, y + 1).
  const DLPoint base[3] = {*origin, DLPoint(origin->x + std::cos(angle), origin->y + std::sin(angle)),
                           DLPoint(origin->x - std::sin(angle), origin->y + std::cos(angle))};
  DLDoublePoint mapped[3];
  TransformPoints(base, mapped, 3);
  const DLDoublePoint along = Minus(mapped[1], mapped[0]), up = Minus(mapped[2], mapped[0]);
  const double alongLength = Length(along), upLength = Length(up);
  // Both lengths are divisors below, and a view that squeezes one of them to nothing leaves no
  // direction to write in.
  if (alongLength < 1e-9 || upLength < 1e-9) return;
  const float heightFactor = font != nullptr ? (state_.textHeightByCharHeight ? font->GetCharHeightFactor()
                                                                              : font->GetHeightFactor())
                                             : 1.0f;
  // A height of 10 with upLength 0.5 and factor 1.2 gives 6 points. Zero and negative heights end
  // at 0.001, so the size stays positive.
  const double size = std::max(std::fabs(state_.textHeight) < 1e-6f ? 0.0 : state_.textHeight * upLength * heightFactor, 0.001);
  const double widthFactor = std::max(static_cast<double>(state_.textWidthX), 0.001);
  // The size follows the up direction, so a view that stretches the baseline differently needs a
  // correction: 0.5 along and 0.25 up give 2 at a width factor of 1.
  const double horizontal = widthFactor * alongLength / upLength;
  const DLDoublePoint unit(along.x / alongLength, along.y / alongLength);
  // Upright to the baseline, whatever the view does to it: the text stays readable.
  const DLDoublePoint normal(-unit.y, unit.x);
  const double skew = std::tan(state_.textItalicAngle);

  if (opaque && background != nullptr && !suppressGraphics_) {
    const ZODFontExtents extents = font != nullptr ? font->GetExtents() : ZODFontExtents{0.2f, 0.8f, 0.2f, 0.8f};
    const double below = state_.textHeight * extents.LayoutDescent(), above = state_.textHeight * extents.LayoutAscent();
    const float width = advances[count - 1];
    // At angle 0 the box runs from (x, y - below) to (x + width, y + above); the sines and cosines
    // turn it about the origin with the text. It is painted first so that the glyphs lie on top.
    const DLPoint box[4] = {
        DLPoint(origin->x + below * std::sin(angle), origin->y - below * std::cos(angle)),
        DLPoint(origin->x + width * std::cos(angle) + below * std::sin(angle), origin->y + width * std::sin(angle) - below * std::cos(angle)),
        DLPoint(origin->x + width * std::cos(angle) - above * std::sin(angle), origin->y + width * std::sin(angle) + above * std::cos(angle)),
        DLPoint(origin->x - above * std::sin(angle), origin->y + above * std::cos(angle))};
    DLDoublePoint corners[4];
    TransformPoints(box, corners, 4);
    PushGraphicsState();
    double rgb[3];
    ColorToRGB(*background, rgb);
    writer_->SetFillRGB(rgb[0], rgb[1], rgb[2]);
    writer_->MoveTo(corners[0].x, corners[0].y);
    for (int i = 1; i < 4; ++i) writer_->LineTo(corners[i].x, corners[i].y);
    writer_->ClosePath();
    writer_->Fill();
    PopGraphicsState();
  }
  if (font == nullptr) return;

  // Line feeds are not shown.
  const auto isShown = [&](int i) { return characters[i] != u'\n' && characters[i] != 0; };
  bool anyShown = false;
  for (int i = 0; i < count && !anyShown; ++i) anyShown = isShown(i);
  if (!anyShown) return;

  PushGraphicsState();
  double rgb[3];
  ColorToRGB(state_.textColor, rgb);
  writer_->SetFillRGB(rgb[0], rgb[1], rgb[2]);
  writer_->SetStrokeRGB(rgb[0], rgb[1], rgb[2]);
  writer_->SetLineWidth(size * 0.02);
  MarkStateUnknown();
  // Makes the first SelectFont write the font inside this saved level, even if the same one was
  // used before.
  fontHandle_ = nullptr;
  if (hidden) writer_->SetTextRender(kInvisibleText);
  // The size is left to SetFont, so the matrix holds the direction, the horizontal scale and the
  // slant. For a level baseline with horizontal 2 and skew 0.25 it is [2 0 0.5 1 x y].
  const auto matrixAt = [&](double advance) {
    const DLDoublePoint at(mapped[0].x + unit.x * advance * alongLength, mapped[0].y + unit.y * advance * alongLength);
    return pdfengine::MatrixRecord{unit.x * horizontal, unit.y * horizontal, normal.x + skew * unit.x * horizontal,
                                   normal.y + skew * unit.y * horizontal, at.x, at.y};
  };
  double fontAdvances = 0.0;
  pdfengine::PdfDictionary* firstFont = nullptr;
  bool multiFont = false;
  int shownCount = 0;
  std::u16string line;
  for (int i = 0; i < count; ++i) {
    if (!isShown(i)) continue;
    pdfengine::PdfDictionary* handle = fonts_->GetFont(*writer_, ref, *font, characters[i]);
    if (firstFont == nullptr) firstFont = handle;
    else if (handle != firstFont) multiFont = true;
    fontAdvances += CPDFFontSet::Advance(CPDFFontSet::GlyphOf(*font, characters[i])) * size;
    line += characters[i];
    ++shownCount;
  }
  const double width = advances[count - 1] * alongLength;
  // The totals may differ by a fifth of the size over the whole run. With size 10, font advances
  // of 50 and a width of 51, the difference of 1 is below 2 and the run is shown whole.
  if (count <= kMaxWholeText && !multiFont && std::fabs(fontAdvances * horizontal - width) < 0.2 * size) {
    SelectFont(ref, *font, line[0], size);
    writer_->SetTextMatrix(matrixAt(0.0));
    // Spreads the difference over the shown characters: 1 point over 10 characters adds 0.1 to
    // each. The width is divided by horizontal because the text matrix scales the spacing too.
    // shownCount is at least 1 after the anyShown test.
    writer_->SetTextSpacing((width / horizontal - fontAdvances) / shownCount, 0.0);
    writer_->ShowText(line.c_str());
  } else {
    // Each character gets its own matrix here, so spacing left from an earlier run must not count.
    writer_->SetTextSpacing(0.0, 0.0);
    for (int i = 0; i < count; ++i) {
      if (!isShown(i)) continue;
      SelectFont(ref, *font, characters[i], size);
      // A character starts where the one before it ends: advances 6, 11, 17 put three characters
      // at 0, 6 and 11. Characters that are not shown still take up their advance.
      writer_->SetTextMatrix(matrixAt(i > 0 ? advances[i - 1] : 0.0));
      const char16_t one[2] = {characters[i], 0};
      writer_->ShowText(one);
    }
  }
  if (hidden) writer_->SetTextRender(0);
  // The restore takes the font back to what the writer no longer knows: the next text selects
  // its own.
  PopGraphicsState();
  fontHandle_ = nullptr;
}

void ZODPdfExportRenderer::DrawBannerTextLine(float height, float x, float y, const DLString* text) {
  if (text == nullptr || text->GetLength() == 0) return;
  // Set before the positions are asked for and before DrawText reads the height from the state. It
  // is not set back here.
  SetTextHeight(height);
  std::vector<float> positions(static_cast<size_t>(text->GetLength()), 0.0f);
  GetCharPositions(text->GetData(), positions.data(), text->GetLength());
  const DLPoint origin(x, y);
  DrawText(text, &origin, positions.data(), false, 0, false, nullptr, nullptr);
}

}  // namespace OXU
