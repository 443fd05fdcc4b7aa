// Drawing the text markup: background, frame, selection highlight, the lines and the caret.
// The text, background and frame stay out of the renderer's hit map; the whole frame area is
// entered into it once, so that a click anywhere on the box picks the markup.
#include <algorithm>
#include <cmath>

#include "markup/model/RedlineTextElement.h"
#include "markup/model/RedlineTextGeometry.h"
#include "render/ZODRenderer.h"
#include "render/ZODViewState.h"

namespace OXU {

using namespace RedlineText;

namespace {

// Rounds outward, minima down and maxima up, so the integer rectangle covers the whole fractional
// one: 10.2 to 20.1 becomes 10 to 21, and a minimum of -0.5 becomes -1.
RECT ToRect(const DLRect& r) {
  return RECT{static_cast<int32_t>(std::floor(r.minX)), static_cast<int32_t>(std::floor(r.minY)),
              static_cast<int32_t>(std::ceil(r.maxX)), static_cast<int32_t>(std::ceil(r.maxY))};
}

}  // namespace

// Records the view matrices and pushes nothing; Draw pushes the element matrix itself, and only
// around the frame.
void CRedlineTextElement::BeginRender(ZODRenderer& renderer) {
  if (const ZODViewState* view = renderer.GetViewState()) RememberViewMatrices(*view);
}

void CRedlineTextElement::Draw(ZODRenderer* renderer, float /*scale*/) {
  if (renderer == nullptr || renderer->GetViewState() == nullptr) return;
  // Paired with the ResumeHitMap at the end. The early return above comes before it, so suspending
  // and resuming stay balanced on both paths.
  renderer->SuspendHitMap();
  if (page_ != nullptr && pointCount_ >= 4) {
    // Text set before the page was ready has no lines yet, because Relayout returned early; this
    // is the next chance to lay it out.
    if (text_.GetLength() > 0 && lines_.empty()) Relayout();
    const float h = GetTextHeight();
    // The angle is measured on the transformed top edge, so it includes any rotation held in the
    // matrix as well as that of the points: an edge from (0,0) to (0,5) gives a quarter turn.
    const DLPoint p0 = elementToWorld_.Get().TransformPoint(points_[0]);
    const DLPoint p1 = elementToWorld_.Get().TransformPoint(points_[1]);
    const float angle = static_cast<float>(std::atan2(static_cast<double>(p1.y - p0.y), p1.x - p0.x));
    renderer->SetTextColor(GetColor());
    renderer->SetTextHeight(h);
    renderer->SetTextWidthX(1.0f);
    renderer->SetTextWeight(GetBold() ? 2.0f : 1.0f);
    renderer->SetTextItalic(GetItalic());
    renderer->SetTextUnderline(GetUnderline());
    renderer->SetTextStrikeOut(false);
    renderer->SetTextFontName(&GetFontName());
    renderer->SetTextOrientation(angle);
    renderer->SetTextCharset(3);
    renderer->SetTextRightToLeft(false);
    renderer->SetTextGlyphText(false);
    renderer->SetTextHeightByCharHeight(true);
    renderer->SetTextMonospacing(false);
    renderer->SetTextStrokeEmbedded(false);

    DLPoint frame[4];
    FrameCorners(frame);
    renderer->PushMatrix(&elementToWorld_.Get(), 0, 1);
    // An opaque box is painted either in its secondary colour or in the renderer's own background
    // colour, which hides what lies beneath it. It must come before the lines, or it would cover
    // them.
    if (GetOpaque() != kOpaqueTransparent) {
      const DLColor background = renderer->GetRenderState().backgroundColor;
      renderer->SetBrushColor(GetOpaque() == kOpaqueSecondaryColor ? GetSecondaryColor() : &background);
      renderer->DrawPolygon(frame, 4, false, nullptr);
    }
    // The hit map is open for this one polygon only; the frame and text drawn afterwards must not
    // add entries of their own.
    renderer->ResumeHitMap();
    renderer->SetPenWidth(0.0f);
    renderer->HitMapPolygon(frame, 4, false, true);
    renderer->SuspendHitMap();
    DrawFrame(*renderer, frame);
    renderer->PopMatrix();
    // Runs after PopMatrix because the line origins are already world points; under the element
    // matrix they would be transformed twice.
    DrawLines(*renderer);
  }
  renderer->ResumeHitMap();
}

void CRedlineTextElement::DrawFrame(ZODRenderer& renderer, const DLPoint frame[4]) {
  DLRect drawn;
  if (IsSelected()) {
    renderer.SetPenColor(GetColor());
    renderer.SetPenWidth(0.0f);
    renderer.SetLinestyleScaleMethod(1);
    renderer.SetLinestyleScale(1.0f);
    renderer.SetLinestyleJustificationMethod(0);
    if (editing_) {
      renderer.SetLinestyleIndex(-1);
      renderer.DrawHaloPolygon(frame, 4, &drawn);
    } else {
      renderer.SetLinestyleIndex(-3);
      renderer.DrawPolyLine(frame, 4, true, &drawn);
    }
  } else {
    if (GetOpaque() == kOpaqueSecondaryColor) {
      // A thin border in the text colour around the coloured background.
      renderer.SetPenColor(GetColor());
      renderer.SetPenWidth(0.0f);
      renderer.SetLinestyleIndex(-1);
    } else {
      renderer.SetLinestyleIndex(-6);
    }
    renderer.DrawPolyLine(frame, 4, true, &drawn);
  }
  // Whichever branch drew the frame reported its extent in drawn, and this becomes the markup's
  // device rectangle.
  deviceBounds_ = ToRect(drawn);
}

void CRedlineTextElement::DrawLines(ZODRenderer& renderer) {
  const float h = GetTextHeight();
  const DLPoint p0 = elementToWorld_.Get().TransformPoint(points_[0]);
  const DLPoint p1 = elementToWorld_.Get().TransformPoint(points_[1]);
  const DLPoint p3 = elementToWorld_.Get().TransformPoint(points_[3]);
  // Points from the baseline to the top of the text, one text height long, along the box's left
  // side; a box without height falls back to the y axis.
  const DLPoint up = Times(UnitOr(Minus(p0, p3), DLPoint(0.0f, 1.0f)), h);
  const DLPoint e = UnitOr(Minus(p1, p0), DLPoint(1.0f, 0.0f));
  const int caretLine = editing_ ? CaretLine() : -1;
  const int lo = std::min(caret_, anchor_);
  const int hi = std::max(caret_, anchor_);
  // Text index of the current line's first character. Adding up line lengths works because each
  // line feed is kept in its line as one space.
  int start = 0;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const int n = lines_[i].GetLength();
    const bool shaped = displayLines_[i].GetLength() > 0;
    const DLString& text = shaped ? displayLines_[i] : lines_[i];
    const float* pos = GetLinePositions(static_cast<int>(i));
    const DLPoint& origin = lineOrigins_[i];
    if (editing_ && showCaret_ && caret_ != anchor_) {
      // The selection is cut to this line. With a line starting at 5 that has 4 characters and a
      // selection from 3 to 7, a is 0 and b is 2, so the band runs from the origin to pos[1].
      // Lines outside the selection get a equal to b and no band.
      const int a = std::clamp(lo - start, 0, n);
      const int b = std::clamp(hi - start, 0, n);
      if (a != b) {
        const float x0 = a == 0 ? 0.0f : pos[a - 1];
        const float x1 = b == 0 ? 0.0f : pos[b - 1];
        const DLPoint band[4] = {Plus(origin, Times(e, x0)), Plus(origin, Times(e, x1)),
                                 Plus(Plus(origin, Times(e, x1)), up), Plus(Plus(origin, Times(e, x0)), up)};
        const DLColor& color = *GetColor();
        renderer.FillHighlightPolygon(band, 4, color.red, color.green, color.blue, nullptr);
      }
    }
    // Shaped lines hold glyphs instead of characters, so the renderer has to be told for each line
    // which kind it receives.
    renderer.SetTextGlyphText(shaped);
    const bool caretHere = editing_ && showCaret_ && static_cast<int>(i) == caretLine;
    renderer.DrawText(&text, &origin, pos, caretHere, caretHere ? caret_ - start : 0, false, nullptr, nullptr);
    start += n;
  }
}

void CRedlineTextElement::DrawTextOverlay(ZODRenderer* renderer) {
  if (renderer == nullptr || renderer->GetViewState() == nullptr || pointCount_ < 4) return;
  DLPoint frame[4];
  FrameCorners(frame);
  renderer->PushMatrix(&elementToWorld_.Get(), 0, 1);
  // The scale method is renderer state that later drawing depends on, so it is read here and put
  // back once the band is entered.
  const int method = renderer->GetRenderState().linestyleScaleMethod;
  renderer->SetLinestyleScaleMethod(0);
  renderer->SetPenWidth(15.0f);
  renderer->HitMapPolygon(frame, 4, true, true);
  renderer->SetLinestyleScaleMethod(method);
  renderer->PopMatrix();
}

}  // namespace OXU
