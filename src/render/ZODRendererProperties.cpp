// Pen, brush, line-style and text attribute setters and the drawn pen width. Each only stores
// values and marks the font stale; the concrete renderers build device objects later.
#include <algorithm>

#include "geometry/DLLinestyle.h"
#include "render/DisplayListAppServices.h"
#include "render/ZODLayerVisibilityTable.h"
#include "render/ZODRenderer.h"
#include "render/ZODViewState.h"

namespace OXU {

void ZODRenderer::SetBrushColor(const DLColor* color) {
  if (!SetsMatch()) return;
  if (state_.colorBy == DLCB_NORMAL) {
    state_.brushColor = *MapColor(color);
    state_.brushKind = kBrushSolid;
    state_.brushPattern = nullptr;
  }
  state_.requestedBrushColor = *color;
}

void ZODRenderer::SetBrushPattern(CRasterImage* pattern) {
  if (!SetsMatch()) return;
  state_.brushPattern = pattern;
  state_.brushKind = kBrushPattern;
}

void ZODRenderer::SetBrushHatch(const DLColor* color, int style, bool opaque, const DLColor* background) {
  if (!SetsMatch()) return;
  state_.brushColor = *MapColor(color);
  state_.brushHatchStyle = style;
  state_.brushHatchOpaque = opaque;
  state_.brushKind = kBrushHatch;
  state_.brushPattern = nullptr;
  state_.brushHatchBackground = *MapColor(background);
}

void ZODRenderer::SetBrushNull() {
  if (!SetsMatch()) return;
  state_.brushKind = kBrushNull;
  state_.brushPattern = nullptr;
}

void ZODRenderer::SetBrushHide() {
  if (!SetsMatch()) return;
  state_.brushKind = kBrushHide;
  state_.brushPattern = nullptr;
}

void ZODRenderer::SetPenPattern(CRasterImage* pattern) {
  if (!SetsMatch()) return;
  state_.penFromBrush = true;
  state_.penPattern = pattern;
  state_.penBrushKind = kBrushPattern;
}

void ZODRenderer::SetPenHatch(const DLColor* color, int style, bool opaque, const DLColor* background) {
  if (!SetsMatch()) return;
  state_.penFromBrush = true;
  state_.penBrushColor = *MapColor(color);
  state_.penHatchStyle = style;
  state_.penHatchOpaque = opaque;
  state_.penBrushKind = kBrushHatch;
  state_.penPattern = nullptr;
  state_.penHatchBackground = *MapColor(background);
}

void ZODRenderer::SetPenColor(const DLColor* color) {
  if (!SetsMatch()) return;
  if (state_.colorBy == DLCB_NORMAL) {
    state_.penFromBrush = false;
    state_.penColor = *MapColor(color);
  }
  state_.requestedPenColor = *color;
}

void ZODRenderer::SetPenWidth(float width) {
  if (state_.penWidthLocked || !SetsMatch()) return;
  state_.penWidth = width;
  if (!state_.lineWeightEnabled && viewState_ != nullptr) WidenCullRect(width);
}

void ZODRenderer::SetPenWeight(float inches) {
  if (state_.penWidthLocked || !SetsMatch()) return;
  if (state_.lineWeightBy == DLCB_NORMAL) state_.penWeight = inches;
  state_.requestedPenWeight = inches;
  if (state_.lineWeightEnabled && viewState_ != nullptr) WidenCullRect(state_.penWeight);
}

void ZODRenderer::SetEndcapStyleStart(int style) {
  if (SetsMatch()) state_.endcapStart = style;
}

void ZODRenderer::SetEndcapStyleEnd(int style) {
  if (SetsMatch()) state_.endcapEnd = style;
}

void ZODRenderer::SetJoinStyle(int style) {
  if (SetsMatch()) state_.joinStyle = style;
}

void ZODRenderer::SetMiterLimit(float limit) {
  if (SetsMatch()) state_.miterLimit = limit;
}

void ZODRenderer::SetROPCode(int rop) {
  if (SetsMatch()) state_.ropCode = rop;
}

void ZODRenderer::SetPolyFillMode(int mode) {
  if (SetsMatch()) state_.polyFillMode = mode;
}

void ZODRenderer::SetAlpha(float alpha) {
  if (SetsMatch()) state_.alpha = alpha;
}

void ZODRenderer::EnableLineWeight(bool on) {
  if (SetsMatch()) state_.lineWeightEnabled = on;
}

void ZODRenderer::SetLayer(int id) {
  if (!SetsMatch()) return;
  state_.layerId = id;
  state_.layerVisible = id == -1 || layerTable_ == nullptr || layerTable_->IsLayerVisible(id);
}

void ZODRenderer::SetLinestylePattern(const DLLinestyle* pattern) {
  if (!SetsMatch()) return;
  const bool dashed = pattern != nullptr && pattern->GetCount() > 0;
  if (state_.linestyleBy == DLCB_NORMAL) {
    state_.linestylePattern = dashed ? pattern : nullptr;
    state_.linestyleIndex = dashed ? kLinestyleDashed : kLinestyleSolid;
    state_.requestedLinestylePattern = state_.linestylePattern;
  } else {
    state_.requestedLinestylePattern = pattern;
    state_.requestedLinestyleIndex = dashed ? kLinestyleDashed : kLinestyleSolid;
  }
}

void ZODRenderer::SetLinestyleIndex(int index) {
  if (!SetsMatch()) return;
  if (state_.linestyleBy == DLCB_NORMAL) {
    if (index != kLinestyleDashed) state_.linestylePattern = nullptr;
    state_.linestyleIndex = index;
  }
  state_.requestedLinestyleIndex = index;
}

void ZODRenderer::SetLinestyleScale(float scale) {
  if (SetsMatch()) state_.linestyleScale = scale;
}

void ZODRenderer::SetLinestyleScaleMethod(int method) {
  if (SetsMatch()) state_.linestyleScaleMethod = method;
}

void ZODRenderer::SetLinestyleJustificationMethod(int method) {
  if (SetsMatch()) state_.linestyleJustification = method;
}

bool ZODRenderer::ToggleAlternateProperties() {
  alternateSetCurrent_ = alternateSetCurrent_ == 0 ? 1 : 0;
  return alternateSetCurrent_ != 0;
}

void ZODRenderer::SetAlternateProperties(bool selected) { alternateSetSelected_ = selected ? 1 : 0; }

float ZODRenderer::ComputeDevicePenWidth() {
  if (thinLines_) return minimumPenWidth_;
  float width;
  if (state_.lineWeightEnabled && lineWeightsAllowed_ && state_.penWeight > 0.0f && state_.penWidth == 0.0f) {
    width = InchesToDevice(state_.penWeight);
  } else if (state_.linestyleScaleMethod == 1 && viewState_ != nullptr) {
    width = state_.penWidth * viewState_->GetScale();
  } else {
    width = state_.penWidth;
  }
  if (app_ != nullptr && !appColorMappingDisabled_) {
    const float dpi = static_cast<float>(deviceResolution_);
    const float millimetres = app_->MapPenWidth(&state_.penColor, width / dpi * 25.4f);
    width = millimetres * dpi / 25.4f;
  }
  return std::max(width, minimumPenWidth_);
}

// --- Text attributes: each marks the font stale, also while the alternate sets differ ---

void ZODRenderer::SetTextColor(const DLColor* color) {
  fontDirty_ = true;
  if (!SetsMatch()) return;
  if (state_.colorBy == DLCB_NORMAL) state_.textColor = *MapColor(color);
  state_.requestedTextColor = *color;
}

void ZODRenderer::SetTextHeight(float height) {
  fontDirty_ = true;
  state_.textHeight = height;
}

void ZODRenderer::SetTextHeightByCharHeight(bool on) {
  fontDirty_ = true;
  state_.textHeightByCharHeight = on;
}

void ZODRenderer::SetTextOrientation(float angle) {
  fontDirty_ = true;
  state_.textOrientation = angle;
}

void ZODRenderer::SetTextFontName(const DLString* name) {
  fontDirty_ = true;
  if (SetsMatch() && name != &state_.fontName) state_.fontName = *name;
}

void ZODRenderer::SetTextWidthX(float value) { StoreTextAttribute(&ZODRenderState::textWidthX, value); }
void ZODRenderer::SetTextWeight(float value) { StoreTextAttribute(&ZODRenderState::textWeight, value); }
void ZODRenderer::SetTextItalic(bool value) { StoreTextAttribute(&ZODRenderState::textItalic, value); }
void ZODRenderer::SetTextItalicAngle(float value) { StoreTextAttribute(&ZODRenderState::textItalicAngle, value); }
void ZODRenderer::SetTextAntiAliased(bool value) { StoreTextAttribute(&ZODRenderState::textAntiAliased, value); }
void ZODRenderer::SetTextPitchAndFamily(uint8_t value) { StoreTextAttribute(&ZODRenderState::textPitchAndFamily, value); }
void ZODRenderer::SetTextUnderline(bool value) { StoreTextAttribute(&ZODRenderState::textUnderline, value); }
void ZODRenderer::SetTextStrikeOut(bool value) { StoreTextAttribute(&ZODRenderState::textStrikeOut, value); }
void ZODRenderer::SetTextMonospacing(bool value) { StoreTextAttribute(&ZODRenderState::textMonospacing, value); }
void ZODRenderer::SetTextGlyphText(bool value) { StoreTextAttribute(&ZODRenderState::textGlyphText, value); }
void ZODRenderer::SetTextCharset(int value) { StoreTextAttribute(&ZODRenderState::textCharset, value); }
void ZODRenderer::SetTextRightToLeft(bool value) { StoreTextAttribute(&ZODRenderState::textRightToLeft, value); }
void ZODRenderer::SetTextStrokeEmbedded(bool value) { StoreTextAttribute(&ZODRenderState::textStrokeEmbedded, value); }

}  // namespace OXU
