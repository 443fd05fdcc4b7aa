// The small drawings of measure markups in PDF output: vertex crosses, outlines with a light
// fill, count ticks and boxed labels, written as vector paths (the labels as pictures), at fixed
// sizes in points whatever the view's scale.
#include <cmath>
#include <vector>

#include "export/PdfExportState.h"
#include "export/ZODPdfExportRenderer.h"
#include "pdfengine/pdfupd/pdfrw.h"
#include "raster/RasterImageDC.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {

// Turns decoration calls into PDF content, and draws nothing while graphics are suppressed, no
// writer is open or a needed argument is null. Crosses, outlines and ticks send path operators
// straight to the writer, past the pen state the renderer tracks, so they do it between
// PushGraphicsState and PopGraphicsState, after which that state counts as unknown. Positions
// arrive in page units, mapped by TransformPoint or TransformPoints, or in device points with y
// down, flipped here with pageHeight_. The boxed label is rasterised and placed as an image, while
// the tag goes through DrawPolygon and DrawText under a matrix of its own.
constexpr double kHairline = 0.1;
constexpr float kHighlightOpacity = 0.25f;
// At 72 per inch one label pixel is one PDF point, so the pixel box can serve directly as page
// coordinates.
constexpr int kLabelResolution = 72;
constexpr float kTagTextHeight = 12.0f;

// The colour moved towards another by a share (0: unchanged, 1: the other).
DLColor Toward(const DLColor& from, const DLColor& to, double share) {
  // With a share in 0..1 the result stays between a and b, so the narrowing cast cannot wrap: 100
  // towards 200 by 0.2 gives 120.
  const auto mix = [share](int a, int b) { return static_cast<uint8_t>(std::lround(a + (b - a) * share)); };
  return DLColor(mix(from.red, to.red), mix(from.green, to.green), mix(from.blue, to.blue));
}

}  // namespace

void ZODPdfExportRenderer::StrokeLine(double x0, double y0, double x1, double y1) {
  writer_->MoveTo(x0, y0);
  writer_->LineTo(x1, y1);
  writer_->Stroke();
}

// Leaves colour, width and dash set in the writer for the strokes that follow, so callers open a
// graphics level first. The empty dash array clears a pattern left by an earlier line style.
void ZODPdfExportRenderer::SetHairlineStroke(const DLColor& colour, double width) {
  double rgb[3];
  ColorToRGB(colour, rgb);
  writer_->SetStrokeRGB(rgb[0], rgb[1], rgb[2]);
  writer_->SetLineWidth(width);
  writer_->SetDashArray(0, nullptr, 0);
}

void ZODPdfExportRenderer::DrawCrossMarker(HDC, const RECT* r, bool) {
  if (SuppressesGraphics() || writer_ == nullptr || r == nullptr) return;
  // Integer halves put the centre on a whole point: left 10 and right 15 give x 12.
  const double x = (r->left + r->right) / 2;
  const double y = pageHeight_ - (r->top + r->bottom) / 2;
  const DLColor& paper = state_.backgroundColor;
  // A mean of exactly 128 still counts as dark paper.
  const bool lightPaper = (paper.red + paper.green + paper.blue) / 3 > 128;
  PushGraphicsState();
  writer_->SetLineWidth(kHairline);
  writer_->SetDashArray(0, nullptr, 0);
  // The largest cross first: the smaller, stronger ones lie on top towards the centre.
  for (int e = 5; e >= 1; --e) {
    // The arms fade into the paper outwards. On light paper the grey runs from 1.0 at e = 5 down
    // to 0.2 at e = 1; on dark paper from 0.0 up to 0.8.
    const double grey = (lightPaper ? e * 51 : 255 - e * 51) / 255.0;
    writer_->SetStrokeRGB(grey, grey, grey);
    StrokeLine(x - e, y - e, x + e, y + e);
    StrokeLine(x + e, y - e, x - e, y + e);
  }
  PopGraphicsState();
}

void ZODPdfExportRenderer::DrawMarkupPolyline(const DLPoint* points, int count, bool closed, bool filled,
                                              const DLColor* outline, const DLColor* fill, float, DLRect*) {
  if (SuppressesGraphics() || writer_ == nullptr || points == nullptr || count < 1) return;
  std::vector<DLDoublePoint> mapped;
  // A filled shape needs the closed list even when its outline is open, and the outline then
  // follows that same list.
  if (closed || filled) {
    ClosedPoints(points, count, mapped);
  } else {
    mapped.resize(static_cast<size_t>(count));
    TransformPoints(points, mapped.data(), count);
  }
  const int n = static_cast<int>(mapped.size());
  // The fill goes first so that the outline lies over it at full strength.
  if (filled && fill != nullptr) FillTranslucent(mapped.data(), n, *fill, kHighlightOpacity, nullptr);
  if (outline == nullptr) return;
  PushGraphicsState();
  SetHairlineStroke(*outline, kHairline);
  writer_->MoveTo(mapped[0].x, mapped[0].y);
  for (int i = 1; i < n; ++i) writer_->LineTo(mapped[i].x, mapped[i].y);
  if (closed) writer_->ClosePath();
  writer_->Stroke();
  PopGraphicsState();
}

void ZODPdfExportRenderer::DrawMarkupCircle(const DLPoint* centre, const DLPoint* onCircle, bool filled,
                                            const DLColor* outline, const DLColor* fill, int, DLRect*) {
  if (SuppressesGraphics() || writer_ == nullptr || centre == nullptr || onCircle == nullptr) return;
  const DLDoublePoint c = TransformPoint(*centre), p = TransformPoint(*onCircle);
  // The radius is measured after mapping, so it follows the view's scale although the line width
  // does not: mapped points 3 and 4 apart give radius 5.
  const double radius = std::hypot(p.x - c.x, p.y - c.y);
  if (filled && fill != nullptr)
    FillTranslucentPath(*fill, kHighlightOpacity, [&] { writer_->Circle(c.x, c.y, radius); });
  if (outline == nullptr) return;
  PushGraphicsState();
  SetHairlineStroke(*outline, kHairline);
  writer_->Circle(c.x, c.y, radius);
  writer_->Stroke();
  PopGraphicsState();
}

void ZODPdfExportRenderer::DrawCheckMarker(const DLPoint* point, const DLColor* colour, DLRect*) {
  if (SuppressesGraphics() || writer_ == nullptr || point == nullptr || colour == nullptr) return;
  const DLDoublePoint at = TransformPoint(*point);
  const double x = std::trunc(at.x), y = std::trunc(at.y);
  PushGraphicsState();
  // Three passes, each wider, stronger and shorter than the one before: a tick with a soft edge.
  for (int i = 2; i <= 4; ++i) {
    // The share of paper colour falls from 0.3 to 0.1 while the width grows from 2 to 4 points.
    SetHairlineStroke(Toward(*colour, state_.backgroundColor, (5 - i) * 0.1), i);
    const int k = i - 2;
    // Both arms are one path, so they join at (x, y). The first pass runs from (x - 6, y + 6) to
    // (x + 12, y + 12), the last only from (x - 2, y + 2) to (x + 4, y + 4).
    writer_->MoveTo(x - 6 + 2 * k, y + 6 - 2 * k);
    writer_->LineTo(x, y);
    writer_->LineTo(x + 12 - 4 * k, y + 12 - 4 * k);
    writer_->Stroke();
    // The stem below the tick shortens with the passes too: 4.5, 3, then 1.5 points.
    StrokeLine(x, y, x, y - 1.5 * (5 - i));
  }
  PopGraphicsState();
}

void ZODPdfExportRenderer::DrawCenteredLabel(const DLColor* colour, const DLPoint* point, const DLString* text) {
  if (SuppressesGraphics() || writer_ == nullptr || colour == nullptr || point == nullptr || text == nullptr ||
      text->GetLength() == 0)
    return;
  CColorRasterImageDC label;
  RECT box{0, 0, 0, 0};
  const float pagePoint[2] = {point->x, point->y};
  // The label shows wherever it lands on the output page, whatever window the view was made for.
  const RECT viewed = deviceViewRect_;
  deviceViewRect_ = RECT{0, 0, static_cast<int32_t>(std::ceil(pageWidth_)), static_cast<int32_t>(std::ceil(pageHeight_))};
  DrawBoxedLabel(colour, pagePoint, text, kLabelResolution, &label, &box);
  // Restored before the empty-box return, so that no path out leaves the page-sized window behind.
  deviceViewRect_ = viewed;
  if (box.right <= box.left || box.bottom <= box.top) return;
  PushGraphicsState();
  if (pdfengine::PdfStream* image = MakeImageXObject(&label, false, false, nullptr, 1, *colour)) {
    // Corners run bottom left, bottom right, top left, top right. On a page 792 high, a box from
    // 100 down to 120 spans PDF y 672 to 692.
    const DLDoublePoint corners[4] = {DLDoublePoint(box.left, pageHeight_ - box.bottom),
                                      DLDoublePoint(box.right, pageHeight_ - box.bottom),
                                      DLDoublePoint(box.left, pageHeight_ - box.top),
                                      DLDoublePoint(box.right, pageHeight_ - box.top)};
    DrawQuad(corners, image);
  }
  PopGraphicsState();
}

void ZODPdfExportRenderer::DrawTagLabel(const DLColor* colour, const RECT* anchor, const DLString* text) {
  if (SuppressesGraphics() || writer_ == nullptr || viewState_ == nullptr || colour == nullptr || anchor == nullptr ||
      text == nullptr || text->GetLength() == 0)
    return;
  // Page units are PDF points while the tag draws: the anchor is in device points, y down.
  DLMatrix points;
  // This flip and the one in TransformPoints cancel out: with height 792, page y 700 becomes
  // device y 92 and then PDF y 700 again.
  points.SetAffine(1, 0, 0, -1, 0, pageHeight_);
  PushMatrix(&points, 1, 0);
  const DLColor black(0, 0, 0);
  const DLString face(u"Arial");
  SetTextColor(&black);
  SetTextWidthX(1.0f);
  SetTextWeight(1.0f);
  SetTextItalic(true);
  SetTextItalicAngle(0.0f);
  SetTextHeightByCharHeight(false);
  SetTextAntiAliased(true);
  SetTextPitchAndFamily(0);
  SetTextUnderline(false);
  SetTextStrikeOut(false);
  SetTextFontName(&face);
  SetTextOrientation(0.0f);
  SetTextMonospacing(false);
  SetTextGlyphText(false);
  SetTextCharset(kPdfMarkupTextCharset);
  SetTextRightToLeft(false);
  SetTextStrokeEmbedded(false);
  SetTextHeight(kTagTextHeight);
  const int count = text->GetLength();
  std::vector<float> advances(static_cast<size_t>(count), 0.0f);
  // The text attributes must be set before this call, as the positions measured here decide the
  // tag's width. The text is not empty, so back() is valid.
  GetCharPositions(text->GetData(), advances.data(), count);
  const float width = advances.back(), c = kTagTextHeight / 2;
  // Left of the anchor when the tag fits between it and the page's edge, else right of it.
  const bool onLeft = width + 3 * c < anchor->left;
  const float left = onLeft ? anchor->left - 2 * c - width : anchor->right + 2 * c;
  // These are still device values, y down, so top is the smaller number; subtracting from y below
  // turns them into page points.
  const float right = left + width, bottom = static_cast<float>(anchor->bottom), top = bottom - kTagTextHeight;
  const float tipX = static_cast<float>(onLeft ? anchor->left : anchor->right), tipY = (bottom + top) / 2;
  const float near = onLeft ? right + c : left - c, far = onLeft ? left - c : right + c;
  const float y = pageHeight_;
  const DLPoint tag[5] = {DLPoint(far, y - top), DLPoint(near, y - top), DLPoint(tipX, y - tipY),
                          DLPoint(near, y - bottom), DLPoint(far, y - bottom)};
  SetBrushColor(colour);
  SetPenColor(&black);
  SetPenWidth(0.0f);
  SetPenWeight(0.0f);
  SetLinestyleIndex(kLinestyleSolid);
  // Drawn before the text, which would otherwise be covered by the fill.
  DrawPolygon(tag, 5, true, nullptr);
  float descent = 0.2f, ascent = 0.8f;
  GetFontExtents(&descent, &ascent);
  // Raises the baseline from the tag's lower edge by the descent, a fraction of the text height:
  // 0.2 gives 2.4 points.
  const DLPoint origin(left, y - bottom + descent * kTagTextHeight);
  DrawText(text, &origin, advances.data(), false, 0, false, nullptr, nullptr);
  // Balances the PushMatrix above; a return added in between would leave later drawing under the
  // tag's matrix.
  PopMatrix();
}

}  // namespace OXU
