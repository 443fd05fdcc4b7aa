// The renderer's font operations: realising the display-list font of the text state, measuring
// and the vertical extents of text, and fitting a text into a box.
#include <algorithm>
#include <cmath>
#include <vector>

#include "render/ZODRenderer.h"

namespace OXU {
namespace {

// Without a display-list font, text boxes reach this far below and above the baseline.
constexpr float kDefaultDescent = 0.2f;
constexpr float kDefaultAscent = 0.8f;

}  // namespace

ZODFontDescription ZODRenderer::GetFontDescription() const {
  ZODFontDescription description;
  description.name = state_.fontName;
  description.charsetIndex = state_.textCharset;
  description.pitchAndFamily = state_.textPitchAndFamily;
  description.weight = state_.textWeight;
  description.italic = state_.textItalic;
  description.underline = state_.textUnderline;
  description.strikeOut = state_.textStrikeOut;
  description.glyphIndexFont = state_.textGlyphText;
  return description;
}

ZODTextMeasureRequest ZODRenderer::GetTextMeasureRequest() const {
  ZODTextMeasureRequest request;
  request.font = GetFontDescription();
  request.height = state_.textHeight;
  request.widthFactor = state_.textWidthX;
  request.heightByCharHeight = state_.textHeightByCharHeight;
  return request;
}

void ZODRenderer::RealizeFont() {
  if (!fontDirty_) return;
  currentFont_ = ZODFontRef();
  if (fontManager_ == nullptr) return;
  currentFont_ = fontManager_->SetCurrentFont(GetFontDescription());
  fontDirty_ = false;
}

ZODFontRef ZODRenderer::GetCurrentFont() {
  RealizeFont();
  return currentFont_;
}

void ZODRenderer::GetCharAdvances(const char16_t* text, float* advances, int count) {
  if (text == nullptr || advances == nullptr || count <= 0) return;
  const ZODTextMeasureRequest request = GetTextMeasureRequest();
  if (fontManager_ != nullptr && IsEmbeddedFontName(state_.fontName)) {
    fontManager_->MeasureText(text, advances, count, request);
  } else {
    MeasureSystemText(text, advances, count, request);
  }
}

void ZODRenderer::GetTextAscentDescent(const char16_t* text, int count, float* below, float* above,
                                       float* lineHeight) {
  float descent = kDefaultDescent;
  float ascent = kDefaultAscent;
  float factor = 1.0f;
  RealizeFont();
  if (currentFont_) {
    currentFont_->GetVerticalMetrics(text, std::max(0, count), state_.textHeightByCharHeight, &ascent, &descent,
                                     &factor);
  }
  if (below != nullptr) *below = descent;
  if (above != nullptr) *above = ascent;
  if (lineHeight != nullptr) *lineHeight = state_.textHeight * factor;
}

void ZODRenderer::GetFontExtents(float* descent, float* ascent) {
  RealizeFont();
  if (!currentFont_) {
    *descent = kDefaultDescent;
    *ascent = kDefaultAscent;
    return;
  }
  const ZODFontExtents extents = currentFont_->GetExtents();
  *descent = extents.LayoutDescent();
  *ascent = extents.LayoutAscent();
}

float ZODRenderer::FitTextHeight(const DLString* text, DLVector* direction, const DLRect* box, int lineCount) {
  const float length = direction->GetLength();
  SetTextHeight(100.0f);
  const int count = text->GetLength();
  std::vector<float> advances(static_cast<size_t>(count), 0.0f);
  GetCharAdvances(text->GetData(), advances.data(), count);
  float width = 0.0f;
  for (float advance : advances) width += advance;
  if (width <= 0.0f || lineCount <= 0) return 0.0f;

  // The height at which one line is exactly as long as the direction, and the block of lines.
  const float lineHeight = length / (width / 100.0f);
  const float blockHeight = static_cast<float>(lineCount) * lineHeight;
  const float halfX = length / 2.0f;
  const float halfY = blockHeight / 2.0f;
  const float angle = std::atan2(direction->y, direction->x);
  const float radius = std::sqrt(halfX * halfX + halfY * halfY);
  const float angleOne = std::atan2(halfY, halfX) + angle;
  const float angleTwo = std::atan2(-halfY, halfX) + angle;
  const DLPoint cornerOne(radius * std::cos(angleOne), radius * std::sin(angleOne));
  const DLPoint cornerTwo(radius * std::cos(angleTwo), radius * std::sin(angleTwo));

  // The scales at which the block's corners meet the box's top or bottom and its sides.
  const float centreX = (box->minX + box->maxX) / 2.0f;
  const float centreY = (box->minY + box->maxY) / 2.0f;
  float toEdges = 1.0f;
  if (std::fabs((box->maxX - box->minX) * cornerOne.y) > 0.001f) {
    toEdges = std::fabs((box->maxY - centreY) / cornerOne.y);
  }
  float toSides = 1.0f;
  if (std::fabs((box->maxY - box->minY) * cornerTwo.x) > 0.001f) {
    toSides = std::fabs((box->maxX - centreX) / cornerTwo.x);
  }
  return std::min(toEdges, toSides) * blockHeight / static_cast<float>(lineCount);
}

}  // namespace OXU
