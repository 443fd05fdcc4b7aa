// Banners and watermarks drawn through the renderer interface: the twelve edge texts in rich
// text, the watermark image about the page centre and the watermark text tiled over the page.
// Every renderer inherits this; the concrete ones only draw the single lines.
#include <algorithm>
#include <cmath>
#include <vector>

#include "render/ZODBannerSet.h"
#include "render/ZODBannerText.h"
#include "render/ZODRenderer.h"
#include "render/ZODViewState.h"
#include "raster/ColorRasterImage.h"

namespace OXU {

namespace {

// Draws a page's banners in one pass led by DrawBannerSet, which swaps in the view, collision
// setting and flip flag it needs and puts them back at the end. Rich text is parsed into runs and
// line heights; LayoutOf turns a position number into an origin and directions; each run is then
// shrunk to fit, measured and passed to DrawBannerTextLine. The horizontal edge texts go first,
// because they move the limits at which the side texts are anchored. bannerTextStyle_ holds the
// shared defaults, so PrepareBannerFont has to run before either text path reads it.
constexpr float kDefaultBannerHeightInches = 0.166666f;
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t kSourceCopy = 0xCC0020;

float SumOf(const std::vector<float>& values) {
  float sum = 0.0f;
  for (float v : values) sum += v;
  return sum;
}

// Where an edge text starts, which way it runs and where its further lines lie.
struct PositionLayout {
  DLPoint origin;
  DLVector along;
  DLVector step;
  float angle = 0.0f;
  int alignment = 0;  // 0 start, 1 centre, 2 end
};

// Needs the position numbers to run in threes per edge (top, bottom, left, right), because the
// remainder by 3 selects both the anchor and the alignment.
PositionLayout LayoutOf(int position, float w, float h, float bannerHeight, float firstLine, float total, float bottom,
                        float top) {
  const float q = bannerHeight / 4.0f;
  const float halfPi = static_cast<float>(kPi / 2.0);
  PositionLayout layout;
  if (position <= kBannerBottomRight) {
    // Lines step downwards, so a bottom text starts high enough for its last line to end at the
    // margin. With q = 5 and three lines of 20 (total 60) the first sits at 45, the next at 25 and
    // the last at 5.
    const float y = position <= kBannerTopRight ? h - q - firstLine : q + total - firstLine;
    const float xs[3] = {q, w / 2.0f, w - q};
    layout.origin = DLPoint(xs[position % 3], y);
    layout.along = DLVector(1, 0);
    layout.step = DLVector(0, -1);
    layout.alignment = position % 3;
    return layout;
  }
  // The outer side anchors follow the limits left by the top and bottom texts, which keeps the
  // side texts clear of them; the middle one ignores the limits.
  const float ys[3] = {top - bannerHeight, h / 2.0f, bottom + bannerHeight / 2.0f};
  const int place = (position - kBannerLeftTop) % 3;
  if (position <= kBannerLeftBottom) {
    layout.origin = DLPoint(firstLine + q, ys[place]);
    layout.along = DLVector(0, 1);
    layout.step = DLVector(1, 0);
    layout.angle = halfPi;
    // Left-edge text runs upwards, so the one at the top must end at its anchor and the one at the
    // bottom must start there. Right-edge text runs downwards and needs the opposite.
    layout.alignment = 2 - place;
  } else {
    layout.origin = DLPoint(w - q - firstLine, ys[place]);
    layout.along = DLVector(0, -1);
    layout.step = DLVector(-1, 0);
    layout.angle = 3.0f * halfPi;
    layout.alignment = place;
  }
  return layout;
}

// The image scaled to the page (times the set's scale), turned by the set's rotation about its
// centre and placed at the centre of the page rectangle.
void DrawWatermarkImage(ZODRenderer& renderer, const ZODBannerSet& set, float pageWidth, float pageHeight) {
  auto* image = const_cast<CColorRasterImage*>(set.GetWatermarkImage());
  const auto imageWidth = static_cast<float>(image->GetWidth());
  const auto imageHeight = static_cast<float>(image->GetHeight());
  // The smaller ratio keeps the whole image on the page at scale 1: a 400 x 200 image on an 850 x
  // 1100 page gives min(2.125, 5.5) = 2.125 and fills the width.
  const float fit = set.watermarkImageScale * std::min(pageWidth / imageWidth, pageHeight / imageHeight);
  DLMatrix toCentre;
  toCentre.SetAffine(1.0, 0.0, 0.0, 1.0, -imageWidth / 2.0, -imageHeight / 2.0);
  DLMatrix turnScaleAndPlace;
  DLMatrix::BuildTransform(turnScaleAndPlace, fit, fit, set.watermarkImageRotation * kRadiansPerDegree,
                           pageWidth / 2.0, pageHeight / 2.0);
  DLMatrix placement;
  // The image centre goes to the origin before turning and scaling; otherwise the image would
  // swing about its corner and miss the page centre.
  DLMatrix::Multiply(placement, toCentre, turnScaleAndPlace);
  const DLColor black(0, 0, 0);
  renderer.DrawRaster(image, &placement, &black, set.watermarkImageOpacity, kSourceCopy, nullptr);
}

}  // namespace

// Turns the advances into running sums in the same buffer: 5, 6, 7 becomes 5, 11, 18, so each
// entry is the far end of its character.
void ZODRenderer::GetCharPositions(const char16_t* text, float* positions, int count) {
  GetCharAdvances(text, positions, count);
  if (count < 2) return;
  for (int i = 1; i < count; ++i) positions[i] += positions[i - 1];
}

// Measures with whatever font is current, so SetBannerFont has to come first. The text height
// stays changed after the call.
float ZODRenderer::MeasureTextWidth(float height, const DLString* text) {
  SetTextHeight(height);
  std::vector<float> advances(static_cast<size_t>(text->GetLength()), 0.0f);
  GetCharAdvances(text->GetData(), advances.data(), text->GetLength());
  return SumOf(advances);
}

void ZODRenderer::PrepareBannerFont(const ZODBannerSet* set, float scale, float w, float h) {
  bannerTextStyle_.face = u"Arial";
  bannerTextStyle_.color = DLColor(0, 0, 0);
  bannerTextStyle_.style = 0;
  bannerTextStyle_.opacity = 0.5f;
  bannerTextStyle_.height = scale * kDefaultBannerHeightInches;
  if (set == nullptr) return;
  if (set->fontName.GetLength() > 0) bannerTextStyle_.face = set->fontName;
  bannerTextStyle_.color = set->color;
  bannerTextStyle_.style = set->fontStyle;
  bannerTextStyle_.opacity = set->GetWatermarkOpacity();
  const auto smaller = static_cast<float>(static_cast<int>(std::min(w, h)));
  // Keeps the height between 0.6% and 11% of the shorter page side, cut to a whole number. On a
  // side of 816 the range is 4.896 to 89.76, so a font height of 1.0 at scale 96 drops from 96 to
  // 89.76.
  bannerTextStyle_.height = std::clamp(set->fontHeight * scale, 0.006f * smaller, 0.11f * smaller);
}

// Sets the full list of text attributes for each run, so that bold, italic or underline from the
// run before does not carry over. An empty face is filled in on the run itself, hence the
// non-const pointer.
void ZODRenderer::SetBannerFont(BannerRun* run, float height, const DLColor* color, int style, float angle) {
  SetTextHeight(height);
  SetTextColor(color);
  SetPenColor(color);
  if (run->face.GetLength() == 0) run->face = u"Arial";
  SetTextFontName(&run->face);
  SetTextCharset(0);
  SetTextPitchAndFamily(0);
  SetTextWeight((style & kBannerBold) != 0 ? 2.0f : 1.0f);
  SetTextItalic((style & kBannerItalic) != 0);
  SetTextUnderline((style & kBannerUnderline) != 0);
  SetTextStrikeOut(false);
  SetTextGlyphText(false);
  SetTextOrientation(angle);
  SetTextWidthX(1.0f);
  SetTextHeightByCharHeight(false);
}

// Passes face and height in a request instead of through the text setters, so it can be called
// before SetBannerFont.
float ZODRenderer::MeasureBannerLine(const DLString* text, const DLString* face, float height) {
  ZODTextMeasureRequest request;
  request.font.name = *face;
  request.font.charsetIndex = 3;
  request.height = height;
  std::vector<float> advances(static_cast<size_t>(text->GetLength()), 0.0f);
  MeasureSystemText(text->GetData(), advances.data(), text->GetLength(), request);
  return SumOf(advances);
}

// Scales the height on the assumption that width grows in proportion to it, leaving one text
// height of room. For length 600, height 20 and width 1160 the result is 20 * 580 / 1160 = 10. The
// narrowest outcome over the lines wins. The floor of 8 also lifts smaller requested heights, and
// text held at the floor can still be longer than the room.
float ZODRenderer::FitBannerLineHeight(const DLString* text, float length, const DLString* face, float height) {
  float result = height;
  const int lines = text->GetLineCount();
  for (int i = 0; i < lines; ++i) {
    const DLString line = text->GetLine(i);
    if (line.GetLength() == 0) continue;
    const float width = MeasureBannerLine(&line, face, height);
    if (length - height < width) result = std::min(result, height * (length - height) / width);
  }
  return result < 8.0f ? 8.0f : result;
}

void ZODRenderer::DrawBannerSet(const ZODBannerSet* set, const RECT* page, float scale, bool opaque) {
  if (set == nullptr || set->IsEmpty()) return;
  const bool collisionWas = colorCollisionEnabled_;
  SetCCR(true);
  opaqueBanners_ = opaque;
  const float pageWidth = static_cast<float>(page->right - page->left);
  const float pageHeight = static_cast<float>(page->bottom - page->top);
  PrepareBannerFont(set, scale, pageWidth, std::fabs(pageHeight));

  // viewState_ may point at the local ownView until the end of this method, so an early return
  // added below must restore it first or leave a dangling pointer.
  ZODViewState* previousView = viewState_;
  ZODViewState ownView;
  float w;
  float h;
  if (bannerViewState_ != nullptr) {
    viewState_ = bannerViewState_;
    w = bannerViewState_->GetPageExtents().GetWidth();
    h = bannerViewState_->GetPageExtents().GetHeight();
  } else {
    const DLRect extents = OrderedBannerRect(0.0f, 0.0f, pageWidth, pageHeight);
    ownView.SetFitToWindow();
    ownView.UpdateTransform(&extents, page);
    viewState_ = &ownView;
    w = extents.GetWidth();
    h = extents.GetHeight();
  }
  // The drawing state is reset without being saved; only the view, flip flag and collision setting
  // are restored to their earlier values at the end.
  state_.Reset();
  const bool flipWas = bannerYFlip_;
  bannerYFlip_ = false;

  float bottom = 0.0f;
  float top = h;
  // Ascending order matters: the top and bottom texts update the two limits that LayoutOf reads
  // for the side texts.
  for (int i = 0; i < kBannerPositionCount; ++i) DrawBannerPosition(i, set, w, h, &bottom, &top, nullptr, scale);

  if (set->HasUsableImage()) DrawWatermarkImage(*this, *set, pageWidth, pageHeight);

  // The margin call gets the page size with the scale divided out and fills the rectangle that the
  // watermark text is tiled over. The text comes after the image, so it is painted over it.
  DLRect inside;
  set->GetMargins(w / scale, h / scale, inside, scale);
  DrawWatermarkText(&set->GetWatermark().text, &inside, scale);

  bannerYFlip_ = flipWas;
  viewState_ = previousView;
  opaqueBanners_ = false;
  SetCCR(collisionWas);
}

void ZODRenderer::DrawBannerPosition(int position, const ZODBannerSet* set, float w, float h, float* bottom,
                                     float* top, void* /*extra*/, float scale) {
  const DLString& text = set->GetLine(position).text;
  if (text.GetLength() == 0) return;
  const float length = position <= kBannerBottomRight ? w : h;
  const float bannerHeight = bannerTextStyle_.height;
  ZODBannerText parsed(bannerHeight, bannerTextStyle_.face, bannerTextStyle_.style, bannerTextStyle_.color, scale,
                       std::min(w, h));
  parsed.Parse(text);
  const std::vector<float>& lineHeights = parsed.GetLineHeights();
  const float firstLine = lineHeights.empty() ? bannerHeight : lineHeights.front();
  const PositionLayout layout =
      LayoutOf(position, w, h, bannerHeight, firstLine, parsed.GetTotalHeight(), *bottom, *top);

  // A copy, because SetBannerFont may write a default face into a run.
  std::vector<BannerRun> runs = parsed.GetRuns();
  DLPoint lineOrigin = layout.origin;
  size_t line = 0;
  float along = 0.0f;
  bool firstOfLine = true;
  for (size_t i = 0; i < runs.size(); ++i) {
    BannerRun& run = runs[i];
    if (run.lineBreak) {
      ++line;
      // Moves on by the height of the line being entered, not the one just left, so lines of mixed
      // size keep their own spacing.
      const float next = line < lineHeights.size() ? lineHeights[line] : bannerHeight;
      lineOrigin.x += layout.step.x * next;
      lineOrigin.y += layout.step.y * next;
      along = 0.0f;
      firstOfLine = true;
      continue;
    }
    if (run.text.GetLength() == 0) continue;
    const float fitted = FitBannerLineHeight(&run.text, length, &run.face, run.height);
    // The whole line's width places its first run; later runs follow on.
    float lineWidth = 0.0f;
    float ownWidth = 0.0f;
    // The font is set before each measurement because MeasureTextWidth reads the current one. The
    // loop leaves the last run's font selected, which is why this run's font is set again before
    // drawing.
    for (size_t j = i; j < runs.size() && !runs[j].lineBreak; ++j) {
      if (runs[j].text.GetLength() == 0) continue;
      const float height = j == i ? fitted : FitBannerLineHeight(&runs[j].text, length, &runs[j].face, runs[j].height);
      SetBannerFont(&runs[j], height, &runs[j].color, runs[j].style, layout.angle);
      const float width = MeasureTextWidth(height, &runs[j].text);
      if (j == i) ownWidth = width;
      lineWidth += width;
    }
    // An overlong line is aligned as if it just filled the edge, which limits how far its start
    // moves back.
    lineWidth = std::min(lineWidth, length);
    float shift = 0.0f;
    if (firstOfLine) shift = layout.alignment == 0 ? 0.0f : layout.alignment == 1 ? -lineWidth / 2.0f : -lineWidth;
    SetBannerFont(&run, fitted, &run.color, run.style, layout.angle);
    const float offset = along + shift;
    const DLPoint at(lineOrigin.x + layout.along.x * offset, lineOrigin.y + layout.along.y * offset);
    DrawBannerTextLine(fitted, at.x, at.y, &run.text);
    // The shift is carried into the running position once. On a centred line with runs of 30 and
    // 50 the shift is -40: the first run starts at -40, the second at 30 - 40 = -10, and the line
    // ends at 40.
    along += ownWidth + shift;
    firstOfLine = false;
    if (position >= kBannerBottomLeft && position <= kBannerBottomRight) *bottom = std::max(*bottom, at.y + fitted / 2.0f);
    if (position <= kBannerTopRight) *top = std::min(*top, at.y);
  }
}

void ZODRenderer::DrawWatermarkText(const DLString* text, const DLRect* rect, float scale) {
  if (text->GetLength() == 0) return;
  const bool flipWas = bannerYFlip_;
  bannerYFlip_ = false;
  const float rectWidth = rect->GetWidth();
  const float rectHeight = rect->GetHeight();
  const float tileWidth = rectWidth / static_cast<float>(watermarkColumns_);
  const float tileHeight = rectHeight / static_cast<float>(watermarkRows_);

  ZODBannerText parsed(bannerTextStyle_.height, bannerTextStyle_.face, bannerTextStyle_.style, bannerTextStyle_.color,
                       scale, std::min(rectWidth, rectHeight));
  parsed.Parse(*text);
  std::vector<DLString> lines;
  const DLString faceWas = bannerTextStyle_.face;
  bool styled = false;
  const std::vector<BannerRun>& runs = parsed.GetRuns();
  for (size_t i = 0; i < runs.size(); ++i) {
    if (runs[i].text.GetLength() == 0) continue;
    // Runs between two breaks are joined: "A", "B", break, "C" gives the lines "AB" and "C".
    // Consecutive breaks add no blank line.
    if (lines.empty() || (i > 0 && runs[i - 1].lineBreak))
      lines.push_back(runs[i].text);
    else
      lines.back() += runs[i].text;
    // One font serves the whole watermark, taken from the first run that has text; styles of later
    // runs are not used.
    if (!styled) {
      bannerTextStyle_.face = runs[i].face;
      bannerTextStyle_.style = runs[i].style;
      bannerTextStyle_.color = runs[i].color;
      styled = true;
    }
  }
  // Longest means most characters, not greatest width; the height fitted to this line is used for
  // all of them.
  const DLString* longest = nullptr;
  for (const DLString& line : lines)
    if (longest == nullptr || line.GetLength() > longest->GetLength()) longest = &line;
  if (longest == nullptr || longest->GetLength() == 0) {
    bannerTextStyle_.face = faceWas;
    bannerYFlip_ = flipWas;
    return;
  }
  ApplyLabelFont();
  // The face is put back only now, so that ApplyLabelFont() runs with the watermark's own face in
  // place.
  bannerTextStyle_.face = faceWas;

  const float diagonal = std::sqrt(rectWidth * rectWidth + rectHeight * rectHeight);
  DLVector direction(rectWidth, rectHeight);
  // The text runs parallel to the rectangle's diagonal. For 600 x 800 and two columns the vector
  // is (300, 400) with length 500, which is the diagonal of one tile when there are also two rows.
  direction.SetLength(diagonal / static_cast<float>(watermarkColumns_));
  const DLRect firstTile = DLRect::FromBounds(rect->minX, rect->minY, rect->minX + tileWidth, rect->minY + tileHeight);
  const auto lineCount = static_cast<int>(lines.size());
  const float textHeight = FitTextHeight(longest, &direction, &firstTile, lineCount);
  // Perpendicular to the text, pointing to its upper side. With direction (300, 400) and height 50
  // the step is (-32, 24), a line spacing of 40.
  DLVector step(-direction.y, direction.x);
  step.SetLength(0.8f * textHeight);

  SetDrawingBanners(true);
  SetTextHeight(textHeight);
  // Widths are measured with the text level; the slant is set after the measuring loop.
  SetTextOrientation(0.0f);
  SetTextHeightByCharHeight(false);
  if ((bannerTextStyle_.style & kBannerUnderline) != 0) SetTextUnderline(true);
  SetTextWeight((bannerTextStyle_.style & kBannerBold) != 0 ? 3.0f : 1.0f);
  std::vector<float> widths;
  for (const DLString& line : lines) {
    std::vector<float> advances(static_cast<size_t>(line.GetLength()), 0.0f);
    GetCharAdvances(line.GetData(), advances.data(), line.GetLength());
    widths.push_back(SumOf(advances));
  }
  SetTextOrientation(std::atan2(direction.y, direction.x));

  DLVector unit = direction;
  unit.SetLength(1.0f);
  // Centres the block of lines with baselines on average 0.4 of a step below the tile centre, so
  // the letters straddle it. One line gets -0.4; two lines get 0.1 and -0.9.
  const float firstOffset = static_cast<float>(lineCount) / 2.0f - 0.9f;
  for (unsigned column = 0; column < watermarkColumns_; ++column) {
    for (unsigned row = 0; row < watermarkRows_; ++row) {
      const float cx = rect->minX + tileWidth / 2.0f + static_cast<float>(column) * tileWidth;
      const float cy = rect->minY + tileHeight / 2.0f + static_cast<float>(row) * tileHeight;
      for (int k = 0; k < lineCount; ++k) {
        const float lineOffset = firstOffset - static_cast<float>(k);
        const float half = widths[static_cast<size_t>(k)] / 2.0f;
        // Going back half the line's own width along the slanted baseline centres each line
        // separately.
        const float x = cx + step.x * lineOffset - unit.x * half;
        const float y = cy + step.y * lineOffset - unit.y * half;
        DrawBannerTextLine(textHeight, x, y, &lines[static_cast<size_t>(k)]);
      }
    }
  }
  SetDrawingBanners(false);
  bannerYFlip_ = flipWas;
}

}  // namespace OXU
