// Drawing a blockout: the highlight of the text a proposal covers, the area less its
// peek-throughs (translucent while proposed, opaque once published), its edge and the reason
// label fitted into the largest free rectangle.
#include <algorithm>
#include <cstdlib>

#include "displaylist/document/ZODTextHighlight.h"
#include "displaylist/elements/TextFontMapping.h"
#include "foundation/Settings.h"
#include "markup/model/RedlineBlockoutElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlinePage.h"
#include "platform/crt16/wide_numbers.h"
#include "render/DisplayListAppServices.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

// Settings sections and keys the blockout reads.
constexpr int32_t kDisplayOptions = 1;
constexpr int32_t kPublishOptions = 8;
constexpr int32_t kReasonsFontMinKey = 66;
constexpr int32_t kReasonsFontDesiredKey = 67;
constexpr int32_t kReasonsFontKey = 68;
constexpr int32_t kBlockoutOpacityKey = 86;
constexpr int32_t kReasonsFontColorKey = 89;
constexpr int32_t kReasonsAutoFontColorKey = 90;
constexpr int32_t kReasonsFontBoldKey = 91;
constexpr int32_t kReasonsFontItalicKey = 92;
constexpr int32_t kReasonsFontUnderlineKey = 93;
constexpr int32_t kXorTextHighlightsKey = 106;

// Null without an application object. The preview then falls back to defaults, while the reason
// label is not drawn.
CSettings* SettingsOf(ZODRenderer& renderer) {
  CDisplayListAppServices* app = renderer.GetApp();
  return app != nullptr ? app->GetSettings() : nullptr;
}

// "R G B", each decimal or hexadecimal after "0x"; a missing number is 0.
DLColor ParseColorText(const DLString& text) {
  int channels[3] = {0, 0, 0};
  const char16_t* p = text.GetData();
  for (int& channel : channels) {
    while (*p == u' ') ++p;
    if (*p == 0) break;
    char16_t* end = nullptr;
    const bool hex = p[0] == u'0' && (p[1] == u'x' || p[1] == u'X');
    // The "0x" is skipped by hand and the base passed on, so "0xFF 128 0" gives 255, 128 and 0.
    channel = static_cast<int>(wcstol(hex ? p + 2 : p, &end, hex ? 16 : 10));
    // Text that is not a number ends the parse, and the channels not yet read stay 0.
    if (end == nullptr || end == p) break;
    p = end;
  }
  // Clamping comes before the narrowing cast; 300 becomes 255 here, where the cast alone would
  // wrap it to 44.
  return DLColor(static_cast<uint8_t>(std::clamp(channels[0], 0, 255)),
                 static_cast<uint8_t>(std::clamp(channels[1], 0, 255)),
                 static_cast<uint8_t>(std::clamp(channels[2], 0, 255)));
}

// Cumulative advances of the text in the label font at the size; answers the total width.
float MeasureLabel(const DLString& text, float size, const DLString& face, bool bold, bool italic, bool underline,
                   std::vector<float>& positions) {
  const int n = text.GetLength();
  positions.assign(static_cast<size_t>(n), 0.0f);
  // Returns before the call and before back(), which is undefined on an empty vector.
  if (n == 0) return 0.0f;
  MeasureTextWithFontLink(text.GetData(), positions.data(), size, n, 1.0f, bold ? 2.0f : 1.0f, italic, underline,
                          false, 3, 0, face, false, true, nullptr);
  // Turns single advances into right edges: 5, 4, 6 become 5, 9, 15. DrawReasonLabel relies on
  // this when it looks for the last character that fits.
  for (int i = 1; i < n; ++i) positions[static_cast<size_t>(i)] += positions[static_cast<size_t>(i - 1)];
  return positions.back();
}

}  // namespace

DLString CRedlineBlockoutElement::GetLabelText(bool numbering) const {
  DLString label;
  if (numbering) {
    label = DLString(static_cast<int>(reasonNumber_));
    // The dash appears only when a comment follows, so a numbered blockout without one shows the
    // bare number.
    if (GetComment().GetLength() > 0) label += u" - ";
  }
  label += GetComment();
  return label;
}

// --- The preview of the covered text ---

bool CRedlineBlockoutElement::PreviewHighlightColor(ZODRenderer& renderer, DLColor& out) {
  const DLColor& c = *GetBlockoutColor();
  // One quarter of the colour and three quarters white: channel 0 becomes 191 and 255 stays 255.
  const auto lighten = [](uint8_t channel) { return (channel + 765) / 4; };
  const int light[3] = {lighten(c.red), lighten(c.green), lighten(c.blue)};
  CSettings* settings = SettingsOf(renderer);
  float opacity = settings != nullptr ? settings->GetReal(kDisplayOptions, kBlockoutOpacityKey) : 0.5f;
  opacity = std::clamp(opacity, 0.0f, 1.0f);
  float t = opacity;
  int channels[3] = {light[0], light[1], light[2]};
  // Below half opacity the light colour is blended towards white or black, whichever is nearer the
  // background. Doubling the opacity makes the blend start from the full light colour at 0.5,
  // without a jump. At 0.25, t is 0.5 and a channel of 191 becomes 223 on a light background and
  // 95 on a dark one.
  if (opacity < 0.5f) {
    // Draw reads this flag and leaves out the edge of a faded blockout.
    faded_ = true;
    t = 2.0f * opacity;
    const DLColor& bg = renderer.GetRenderState().backgroundColor;
    // 384 is three times 128, about half of the largest possible sum, 765.
    const bool lightBackground = bg.red + bg.green + bg.blue >= 384;
    for (int i = 0; i < 3; ++i)
      channels[i] = static_cast<int>(lightBackground ? light[i] * t + (1.0f - t) * 255.0f : light[i] * t);
  }
  out = DLColor(static_cast<uint8_t>(channels[0]), static_cast<uint8_t>(channels[1]),
                static_cast<uint8_t>(channels[2]));
  // False when the highlight would be practically invisible; BeginRender then draws none.
  return t > 0.01f;
}

void CRedlineBlockoutElement::BeginRender(ZODRenderer& renderer) {
  // Reset ahead of the early returns, so that a blockout faded in an earlier pass gets its edge
  // back once it is no longer previewed. Draw depends on this, so BeginRender has to run before
  // it.
  faded_ = false;
  const ZODRedlineDocument* document = GetRedlineDocument();
  IRedlinePageTextSource* text = document != nullptr ? document->GetPageTextSource() : nullptr;
  // A non-null text source implies a non-null document, which is why document is used after that
  // test.
  if (applied_ || text == nullptr || !document->IsRedactionPreview() || document->GetOwner() == nullptr) return;
  // The highlights below are sized from the covered ranges, so these must be brought up to date
  // first.
  if (!coveredTextKnown_) UpdatePeekThrough();
  DLColor colour;
  if (!PreviewHighlightColor(renderer, colour)) return;
  const int page = page_->GetPageIndex();
  std::vector<ZODTextHighlight> highlights(coveredStarts_.size());
  for (size_t i = 0; i < highlights.size() && i < coveredEnds_.size(); ++i)
    highlights[i].Set(page, coveredStarts_[i], coveredEnds_[i], colour);
  CSettings* settings = SettingsOf(renderer);
  const bool exclusiveOr = settings != nullptr && settings->GetBool(kDisplayOptions, kXorTextHighlightsKey);
  if (!highlights.empty()) text->DrawTextHighlights(renderer, page, highlights, exclusiveOr);
}

// --- The area ---

void CRedlineBlockoutElement::Draw(ZODRenderer* renderer, float /*scale*/) {
  if (renderer == nullptr || !visible_ || pointCount_ < 4) return;
  const std::vector<DLPoint> world = WorldPoints();
  DLColor colour;
  renderer->ResolveDrawColor(&colour, GetBlockoutColor());
  // Replaces the resolved colour, so the edge and the label computed from it follow the grey as
  // well.
  if (renderer->IsGreyedMarkup()) colour = DLColor(128, 128, 128);
  const ZODRedlineDocument* document = GetRedlineDocument();
  const bool translucent = document != nullptr && document->GetPageTextSource() != nullptr &&
                           document->IsRedactionPreview();
  const DLColor& bg = renderer->GetRenderState().backgroundColor;
  // Keeps the edge apart from a fill that matches the background: black on black gives 85 and
  // white on white 170, while black on white stays 0.
  const auto edgeChannel = [](int c, int b) { return static_cast<uint8_t>(std::clamp((2 * c - b + 255) / 3, 0, 255)); };
  const DLColor edge(edgeChannel(colour.red, bg.red), edgeChannel(colour.green, bg.green),
                     edgeChannel(colour.blue, bg.blue));
  const int outline = GetOutlinePointCount();
  DLRect drawn;
  // The outline points come first in the array and the peek-through points after them, so the two
  // counts must add up to pointCount_.
  renderer->FillQuadRegion(world.data(), outline, pointCount_ - outline, colour.red, colour.green, colour.blue,
                           GetBlockoutEdge() && !faded_, edge.red, edge.green, edge.blue, &drawn, translucent);
  deviceBounds_ = RECT{static_cast<int32_t>(drawn.minX), static_cast<int32_t>(drawn.minY),
                       static_cast<int32_t>(drawn.maxX), static_cast<int32_t>(drawn.maxY)};
  // Bit 0 of the label mode switches labels on. Without a comment or numbering there would be no
  // text to place.
  if (document != nullptr && (document->GetRedactionLabelMode() & 1) != 0 &&
      (GetComment().GetLength() > 0 || renderer->IsNumberingReasons()))
    DrawReasonLabel(*renderer, colour, translucent);
}

// --- The reason label ---

void CRedlineBlockoutElement::DrawReasonLabel(ZODRenderer& renderer, const DLColor& colour, bool translucent) {
  CSettings* settings = SettingsOf(renderer);
  if (settings == nullptr || page_ == nullptr) return;
  // Must come before labelWidth_, labelHeight_ and labelCenter_ are read below.
  EnsureLabelArea();
  const ZODRedlineDocument* document = GetRedlineDocument();
  IRedlinePageTextSource* text = document != nullptr ? document->GetPageTextSource() : nullptr;
  const float unitScale = text != nullptr ? text->GetPageUnitScale(page_->GetPageIndex()) : 1.0f;
  const float u = unitScale > 0.0f ? unitScale : 1.0f;
  // Sizes are set in points, 72 to the inch, and divided by the page's unit scale; u replaces a
  // scale of 0 or less by 1 so that the division holds.
  float smallest = static_cast<float>(settings->GetInt(kPublishOptions, kReasonsFontMinKey)) / 72.0f / u;
  float size = static_cast<float>(settings->GetInt(kPublishOptions, kReasonsFontDesiredKey)) / 72.0f / u;
  const DLString face = settings->GetString(kPublishOptions, kReasonsFontKey);
  const bool bold = settings->GetBool(kPublishOptions, kReasonsFontBoldKey);
  const bool italic = settings->GetBool(kPublishOptions, kReasonsFontItalicKey);
  const bool underline = settings->GetBool(kPublishOptions, kReasonsFontUnderlineKey);
  const bool automatic = settings->GetBool(kPublishOptions, kReasonsAutoFontColorKey);
  const DLColor fontColour = ParseColorText(settings->GetString(kPublishOptions, kReasonsFontColorKey));

  // The minimum may not exceed 0.75% of the page height: a 6 point minimum is 0.0833, but on a
  // page 11 units high it drops to 0.0825.
  smallest = std::min(smallest, 0.0075f * page_->GetExtents().height);
  bool fixedSize = false;
  if (size > 0.8f * labelHeight_) {
    size = 0.8f * labelHeight_;
    // When even the minimum is too tall for the area, the label keeps the minimum size and is not
    // shrunk to the width either, only cut.
    if (smallest > 0.8f * labelHeight_) {
      size = smallest;
      fixedSize = true;
    }
  }
  DLString label = GetLabelText(renderer.IsNumberingReasons());
  std::vector<float> positions;
  float width = MeasureLabel(label, size, face, bold, italic, underline, positions);
  if (width > labelWidth_) {
    if (!fixedSize && width > 0.0f) {
      // Scales by the ratio of widths with 2% to spare: size 0.2 with a label 4 wide in an area 3
      // wide gives 0.147. The minimum still holds, so the label is measured again and may remain
      // too wide.
      size = std::max(size * labelWidth_ * 0.98f / width, smallest);
      width = MeasureLabel(label, size, face, bold, italic, underline, positions);
    }
    if (width > labelWidth_) {
      // Cut to what fits with an ellipsis, keeping at least one character of the label.
      std::vector<float> dots;
      const float dotsWidth = MeasureLabel(DLString(u"..."), size, face, bold, italic, underline, dots);
      // With six characters of advance 5, dots 3 wide in total and an area of 20, the loop stops
      // at three characters, since 15 + 3 fits and 20 + 3 does not.
      int kept = label.GetLength();
      while (kept > 1 && labelWidth_ < positions[static_cast<size_t>(kept - 1)] + dotsWidth) --kept;
      const float base = kept > 0 ? positions[static_cast<size_t>(kept - 1)] : 0.0f;
      label = label.Left(kept);
      label += u"...";
      // The positions must match the new text one to one: the kept characters, then the dots
      // shifted by the right edge of the last kept one.
      positions.resize(static_cast<size_t>(kept));
      for (float dot : dots) positions.push_back(base + dot);
      width = positions.back();
    }
  }
  // Uses the width after any shrinking or cutting, so the text as finally drawn, ellipsis
  // included, is centred in the label area.
  const DLPoint origin(labelCenter_.x - width / 2, labelCenter_.y - size / 3);
  renderer.DrawContrastLabel(translucent, size, &face, &label, &origin, positions.data(), &colour, automatic,
                             &fontColour, bold, italic, underline);
}

}  // namespace OXU
