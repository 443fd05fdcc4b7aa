// Colour collision replacement, the colour-source modes and the output colour rules.
#include <cstdlib>

#include "geometry/DLLinestyle.h"
#include "render/DLRenderByCallbacks.h"
#include "render/ZODRenderer.h"

namespace OXU {
namespace {

// Settles colours in two stages. A layer or insert colour passes through MapColor, which swaps it
// for the collision colour when it lies too near the paper; at output, ResolveDrawColor and
// ResolveRasterColor apply the rule of the current output mode. state_ keeps requested values
// apart from those in effect, so a change of paper, collision setting or source mode can work out
// the latter again. SetsMatch() guards the mode setters, and a refused call changes nothing.
DLColor Grey(const DLColor& c) {
  const uint8_t grey = static_cast<uint8_t>((c.red + c.green + c.blue) / 3);
  return DLColor(grey, grey, grey);
}

DLColor Inverse(const DLColor& c) {
  return DLColor(static_cast<uint8_t>(255 - c.red), static_cast<uint8_t>(255 - c.green),
                 static_cast<uint8_t>(255 - c.blue));
}

DLColor ApplyRule(const ZODColorRule& rule, const DLColor& c) {
  switch (rule.kind) {
    case ZODColorRule::kSingleColor:
      return rule.color;
    case ZODColorRule::kGrey:
      return Grey(c);
    default:
      return c;
  }
}

bool HasDashes(const DLLinestyle* pattern) { return pattern != nullptr && pattern->GetCount() > 0; }

bool FromInsert(int mode) { return mode == DLCB_BYINSERT || mode == DLCB_BYINSERTLAYER; }
bool FromSource(int mode) { return mode == DLCB_BYLAYER || FromInsert(mode); }

}  // namespace

// Compares channel by channel, limits included: with white paper and tolerance 10, (250, 246, 245)
// is replaced and (250, 246, 244) is not. The result points either at the argument or into state_,
// so copy it before changing state_. The argument must not be null while collision is enabled.
const DLColor* ZODRenderer::MapColor(const DLColor* color) {
  if (!colorCollisionEnabled_) return color;
  const DLColor& paper = state_.backgroundColor;
  const int t = colorCollisionTolerance_;
  if (std::abs(color->red - paper.red) <= t && std::abs(color->green - paper.green) <= t &&
      std::abs(color->blue - paper.blue) <= t) {
    return &state_.collisionColor;
  }
  return color;
}

void ZODRenderer::ReapplyRequestedColors() {
  // Copies: the setters store into the very fields they would read from.
  const DLColor pen = state_.requestedPenColor;
  const DLColor brush = state_.requestedBrushColor;
  const DLColor text = state_.requestedTextColor;
  SetPenColor(&pen);
  // Other brush kinds are left as they are, since only a solid brush takes its colour again here.
  if (state_.brushKind == kBrushSolid) SetBrushColor(&brush);
  SetTextColor(&text);
}

void ZODRenderer::SetCCR(bool on) {
  if (on == colorCollisionEnabled_) return;
  colorCollisionEnabled_ = on;
  ReapplyRequestedColors();
}

bool ZODRenderer::DisableColorCollision(int) {
  // With the tolerance at zero, a later SetCCR(true), as in DrawBannerSet, replaces only colours
  // equal to the paper.
  colorCollisionTolerance_ = 0;
  SetCCR(false);
  return true;
}

void ZODRenderer::SetBackgroundColor(const DLColor* color) {
  if (colorPairLocked_ || !SetsMatch()) return;
  state_.backgroundColor = *color;
  ReapplyRequestedColors();
}

void ZODRenderer::SetCollisionColor(const DLColor* color) {
  if (colorPairLocked_ || !SetsMatch()) return;
  state_.collisionColor = *color;
  ReapplyRequestedColors();
}

// Fixes the pair: from here on SetBackgroundColor and SetCollisionColor do nothing, while another
// call to this method still gets through. Colours already in effect are not mapped again.
void ZODRenderer::SetColorReplacement(const DLColor* background, const DLColor* collision) {
  if (!SetsMatch()) return;
  state_.backgroundColor = *background;
  state_.collisionColor = *collision;
  colorPairLocked_ = true;
}

// Ignores both the lock and SetsMatch(), and does not map the current colours again.
void ZODRenderer::CopyColorPair(const ZODRenderer* other) {
  state_.backgroundColor = other->state_.backgroundColor;
  state_.collisionColor = other->state_.collisionColor;
}

void ZODRenderer::SetGreyMode(bool on) {
  if (SetsMatch()) state_.greyMode = on;
}

void ZODRenderer::SetSingleColorMode(bool on) {
  if (SetsMatch()) state_.singleColorMode = on;
}

void ZODRenderer::BeginHighlightMode() {
  if (SetsMatch()) state_.highlightMode = true;
}

void ZODRenderer::EndHighlightMode() {
  if (SetsMatch()) state_.highlightMode = false;
}

// --- Colour-source modes ---

template <class F>
void ZODRenderer::WithSource(int mode, F&& f) {
  // Runs f on the object behind the mode. If that object is missing, f is not called and the
  // values in effect stay as they were. Layer and insert are different types, so f has to be
  // generic.
  switch (mode) {
    case DLCB_BYLAYER:
      if (state_.currentLayer != nullptr) f(state_.currentLayer);
      break;
    case DLCB_BYINSERT:
      if (state_.currentInsert != nullptr) f(state_.currentInsert);
      break;
    case DLCB_BYINSERTLAYER:
      if (state_.currentInsert != nullptr && state_.currentInsert->GetLayer() != nullptr) {
        f(state_.currentInsert->GetLayer());
      }
      break;
    default:
      break;
  }
}

// One source colour drives pen, brush and text. The requested colours are not touched, which is
// what lets SetColorBy bring them back later.
template <class Source>
void ZODRenderer::ApplySourceColor(Source* source) {
  DLColor color;
  source->GetColor(&color);
  state_.penFromBrush = false;
  const DLColor mapped = *MapColor(&color);
  state_.penColor = state_.brushColor = state_.textColor = mapped;
}

template <class Source>
void ZODRenderer::ApplySourceLinestyle(Source* source) {
  if (source->GetLinestyleIndex() == kLinestyleDashed) {
    state_.linestylePattern = source->GetLinestylePattern();
    state_.linestyleIndex = kLinestyleDashed;
  } else {
    state_.linestyleIndex = kLinestyleSolid;
    state_.linestylePattern = nullptr;
  }
}

// Null is stored as well, but leaves colour, linestyle and weight at their last values. Otherwise
// only the attributes set to follow the layer are refreshed.
void ZODRenderer::SetCurrentLayer(DLRenderByLayerCallback* layer) {
  fontDirty_ = true;
  state_.currentLayer = layer;
  if (layer == nullptr) return;
  if (state_.colorBy == DLCB_BYLAYER) ApplySourceColor(layer);
  if (state_.linestyleBy == DLCB_BYLAYER) ApplySourceLinestyle(layer);
  if (state_.lineWeightBy == DLCB_BYLAYER) state_.penWeight = layer->GetWeight();
}

void ZODRenderer::SetCurrentInsert(DLRenderByInsertCallback* insert) {
  fontDirty_ = true;
  state_.currentInsert = insert;
  if (insert == nullptr) return;
  // Covers the insert's own attributes and those of its layer; WithSource picks the right object
  // for the mode.
  if (FromInsert(state_.colorBy)) {
    WithSource(state_.colorBy, [this](auto* source) { ApplySourceColor(source); });
  }
  if (FromInsert(state_.linestyleBy)) {
    WithSource(state_.linestyleBy, [this](auto* source) { ApplySourceLinestyle(source); });
  }
  if (FromInsert(state_.lineWeightBy)) {
    WithSource(state_.lineWeightBy, [this](auto* source) { state_.penWeight = source->GetWeight(); });
  }
}

void ZODRenderer::SetColorBy(int mode) {
  // Choosing the current mode again is a no-op, so it does not read a changed source colour;
  // setting the layer or insert again does.
  if (mode == state_.colorBy || !SetsMatch()) return;
  state_.colorBy = mode;
  fontDirty_ = true;
  if (FromSource(mode)) {
    WithSource(mode, [this](auto* source) { ApplySourceColor(source); });
  } else {
    ReapplyRequestedColors();
  }
}

void ZODRenderer::SetLinestyleBy(int mode) {
  if (mode == state_.linestyleBy || !SetsMatch()) return;
  state_.linestyleBy = mode;
  fontDirty_ = true;
  if (FromSource(mode)) {
    WithSource(mode, [this](auto* source) {
      const DLLinestyle* pattern = source->GetLinestyleIndex() == kLinestyleDashed ? source->GetLinestylePattern()
                                                                                   : nullptr;
      // A source that claims dashes but has no pattern entries is drawn solid.
      if (HasDashes(pattern)) {
        state_.linestylePattern = pattern;
        state_.linestyleIndex = kLinestyleDashed;
      } else {
        state_.linestyleIndex = kLinestyleSolid;
        state_.linestylePattern = nullptr;
      }
    });
  } else {
    state_.linestylePattern = state_.requestedLinestylePattern;
    state_.linestyleIndex = state_.requestedLinestyleIndex;
  }
}

void ZODRenderer::SetLineWeightBy(int mode) {
  // There is no shortcut for an unchanged mode here, so repeating the call reads the source's
  // weight again.
  if (!SetsMatch()) return;
  state_.lineWeightBy = mode;
  if (FromSource(mode)) {
    WithSource(mode, [this](auto* source) { state_.penWeight = source->GetWeight(); });
  } else {
    state_.penWeight = state_.requestedPenWeight;
  }
}

// --- Output colour rules ---

void ZODRenderer::SetColorRule(int index, const ZODColorRule& rule) {
  switch (index) {
    case kVectorRule:
      vectorColorRule_ = rule;
      break;
    case kRasterRule:
      rasterColorRule_ = rule;
      break;
    case kSharedRule:
      sharedColorRule_ = rule;
      break;
    default:
      break;
  }
}

// Hiding wins over everything, then a null source gives black, then the mode decides. The output
// is cleared before the source is read, so the two must be different objects.
void ZODRenderer::ResolveDrawColor(DLColor* out, const DLColor* source) const {
  *out = DLColor(0, 0, 0);
  if (hideMode_) {
    *out = state_.backgroundColor;
    return;
  }
  if (source == nullptr) return;
  *out = *source;
  switch (outputColorMode_) {
    case 0:
      // With a single colour of (255, 0, 0) and collision off, a source equal to the paper becomes
      // (0, 255, 255) and other sources become (255, 0, 0).
      if (vectorColorRule_.kind == ZODColorRule::kSingleColor && !colorCollisionEnabled_ &&
          *source == state_.backgroundColor) {
        // Paper-coloured drawing stays distinguishable from the single colour.
        *out = Inverse(vectorColorRule_.color);
      } else {
        *out = ApplyRule(vectorColorRule_, *source);
      }
      break;
    case 1:
    case 2:
      *out = ApplyRule(sharedColorRule_, *source);
      break;
    case 3:
      *out = DLColor(0, 0, 0);
      break;
    default:
      break;
  }
}

// Rasters ignore hiding, and modes 2 and 3 leave them unchanged, although those modes do affect
// drawn colours.
void ZODRenderer::ResolveRasterColor(DLColor* out, const DLColor* source) const {
  *out = source != nullptr ? *source : DLColor(0, 0, 0);
  if (outputColorMode_ == 0) {
    *out = ApplyRule(rasterColorRule_, *out);
  } else if (outputColorMode_ == 1) {
    *out = ApplyRule(sharedColorRule_, *out);
  }
}

int ZODRenderer::GetColorRuleKind(int index) const {
  // In mode 1 rasters follow the shared rule, so that kind is reported in place of the stored
  // raster rule.
  if (outputColorMode_ == 1 && index == kRasterRule) return sharedColorRule_.kind;
  switch (index) {
    case kVectorRule:
      return vectorColorRule_.kind;
    case kRasterRule:
      return rasterColorRule_.kind;
    case kSharedRule:
      return sharedColorRule_.kind;
    default:
      return ZODColorRule::kUnchanged;
  }
}

}  // namespace OXU
