// What views, tools and markups draw over a page on the screen renderer: rubber bands drawn
// with XOR so that drawing them again removes them, the button face, background erasing,
// markers, labels and the markup shapes whose pen widths are in device pixels.
#include <algorithm>
#include <cmath>

#include "platform/gdi/Gdi.h"
#include "render/ArialFont.h"
#include "render/ScopedDCObjects.h"
#include "render/ZODStandardRenderer.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {

// Paints feedback, markers, labels and markup with GDI calls on a device context. Geometry given
// in page units is first taken to device pixels, while the frames and marker rectangles passed as
// RECT are in pixels already. The XOR frames can be taken away by an identical second call,
// whereas markers, labels and markup overwrite or blend with what is there. Pens, brushes, fonts
// and modes go through a ScopedDCObjects whose block covers just the strokes that need them. The
// cross, the tick and the label fonts scale with GetResolution() / 96.
constexpr COLORREF kXorGrey = 0x808080;

HPEN SolidPen(int width, COLORREF colour) { return CreatePen(PS_SOLID, width, colour); }

COLORREF Grey(int level) { return RGB(level, level, level); }

void Line(HDC dc, int x0, int y0, int x1, int y1) {
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
}

// Seeds the box from points[0], so count must be at least 1. The box encloses the points alone,
// without the width of the pen that draws them.
DLRect DeviceBox(const POINT* points, int count) {
  DLRect box(DLPoint(static_cast<float>(points[0].x), static_cast<float>(points[0].y)));
  for (int i = 1; i < count; ++i) box.AddPoint(DLPoint(static_cast<float>(points[i].x), static_cast<float>(points[i].y)));
  return box;
}


}  // namespace

// Takes the integer mean of the three channels, which must exceed 128: (255, 255, 0) gives 170 and
// is light, while (128, 128, 128) is still dark. The markers choose the direction of their grey
// ramps by this.
bool ZODStandardRenderer::IsLightBackground() const {
  const DLColor& paper = state_.backgroundColor;
  return (paper.red + paper.green + paper.blue) / 3 > 128;
}

// Grey mode comes after ResolveDrawColor and uses the plain mean of the channels, so a resolved
// (255, 0, 0) turns into grey 85.
COLORREF ZODStandardRenderer::ResolveOverlayColor(const DLColor* color) const {
  DLColor resolved;
  ResolveDrawColor(&resolved, color);
  if (state_.greyMode) {
    const int grey = (resolved.red + resolved.green + resolved.blue) / 3;
    return Grey(grey);
  }
  return RGB(resolved.red, resolved.green, resolved.blue);
}

// ---- XOR feedback ---------------------------------------------------------------------------

void ZODStandardRenderer::DrawXorFrame(HDC dc, const RECT* r) {
  if (dc == nullptr || r == nullptr) return;
  ScopedDCObjects scope(dc);
  scope.SelectMade(SolidPen(2, kXorGrey));
  scope.SelectBorrowed(GetStockObject(NULL_BRUSH));
  // R2_NOTXORPEN stores NOT (pen XOR screen), which is its own inverse. With the 0x80 pen a white
  // channel goes 0xFF to 0x80 and back to 0xFF on the second call. This holds only if both calls
  // get the same rectangle and nothing repaints the pixels in between.
  scope.SetRop(R2_NOTXORPEN);
  Rectangle(dc, r->left, r->top, r->right, r->bottom);
}

void ZODStandardRenderer::DrawXorDottedFrame(HDC dc, const RECT* r) {
  if (dc == nullptr || r == nullptr) return;
  ScopedDCObjects scope(dc);
  // The width has to stay 1: GDI draws a PS_DOT pen made by CreatePen as a solid line when it is
  // wider.
  scope.SelectMade(CreatePen(PS_DOT, 1, kXorGrey));
  scope.SelectBorrowed(GetStockObject(NULL_BRUSH));
  scope.SetRop(R2_NOTXORPEN);
  Rectangle(dc, r->left, r->top, r->right, r->bottom);
}

// A null dc means the renderer's own target here, whereas the XOR frames return on null.
// InvertRect flips each pixel, so the same call again restores the area.
void ZODStandardRenderer::InvertRectangle(HDC dc, const RECT* r) {
  if (dc == nullptr) dc = targetDC_;
  if (dc == nullptr || r == nullptr) return;
  InvertRect(dc, r);
}

// The four corners are mapped one by one and joined as a polygon, so the frame follows a rotated
// page, which Rectangle could not do. They run round the outline; another order would make the
// edges cross.
void ZODStandardRenderer::DrawXorPageFrame(HDC dc, const DLRect* page) {
  if (dc == nullptr || page == nullptr) return;
  const POINT corners[4] = {ToDevicePoint(DLPoint(page->minX, page->maxY)), ToDevicePoint(DLPoint(page->minX, page->minY)),
                            ToDevicePoint(DLPoint(page->maxX, page->minY)), ToDevicePoint(DLPoint(page->maxX, page->maxY))};
  ScopedDCObjects scope(dc);
  scope.SelectMade(CreatePen(PS_DOT, 1, kXorGrey));
  scope.SelectBorrowed(GetStockObject(NULL_BRUSH));
  scope.SetRop(R2_NOTXORPEN);
  Polygon(dc, corners, 4);
}

void ZODStandardRenderer::DrawXorLeaderLine(HDC dc, int x, int y, int x2, int y2) {
  if (dc == nullptr) return;
  {
    // This scope has its own block so that the XOR mode ends with it and does not reach the grip
    // drawn below.
    ScopedDCObjects scope(dc);
    scope.SelectMade(SolidPen(1, kXorGrey));
    scope.SelectBorrowed(GetStockObject(NULL_BRUSH));
    scope.SetRop(R2_NOTXORPEN);
    // The circle is centred on the start point with a radius of 3 pixels. Like the line, it
    // disappears when the call is repeated with the same points.
    Ellipse(dc, x - 3, y - 3, x + 3, y + 3);
    Line(dc, x, y, x2, y2);
  }
  // The grip at the end is drawn plainly.
  ScopedDCObjects scope(dc);
  scope.SelectMade(SolidPen(1, RGB(0, 0, 0)));
  scope.SelectMade(CreateSolidBrush(0x40FF40));
  // The grip overwrites its pixels, so repeating the call paints it again instead of removing it.
  // Whoever takes the leader line away has to repaint the area around (x2, y2).
  Ellipse(dc, x2 - 5, y2 - 5, x2 + 5, y2 + 5);
}

// ---- button face and background -------------------------------------------------------------

void ZODStandardRenderer::DrawButtonFace(HDC dc, const RECT* r) {
  if (dc == nullptr || r == nullptr) return;
  ScopedDCObjects scope(dc);
  // The copy mode is set explicitly, since a mixing mode left on the DC would let the old pixels
  // show through the face.
  scope.SetRop(R2_COPYPEN);
  scope.SelectMade(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
  scope.SelectMade(SolidPen(1, GetSysColor(COLOR_BTNSHADOW)));
  Rectangle(dc, r->left, r->top, r->right, r->bottom);
  // The highlight goes over the left and top edges of the shadow outline and leaves the right and
  // bottom in shadow, which makes the face look raised. Drawn in the other order, the shadow would
  // cover all four edges.
  scope.SelectMade(SolidPen(1, GetSysColor(COLOR_BTNHIGHLIGHT)));
  MoveToEx(dc, r->left, r->bottom, nullptr);
  LineTo(dc, r->left, r->top);
  LineTo(dc, r->right, r->top);
}

// With outsidePage false everything gets the paper colour. With it true everything gets the shadow
// colour first, and the page is then painted on top; if page is null, the surround colour is all
// that remains.
void ZODStandardRenderer::EraseBackground(bool outsidePage, const DLRect* page) {
  const DLColor& paper = state_.backgroundColor;
  const COLORREF colour = outsidePage ? GetSysColor(COLOR_BTNSHADOW) : RGB(paper.red, paper.green, paper.blue);
  // The back buffer is filled directly when there is one. The GDI fill is the fallback and needs
  // both a DC and a view, because the view supplies the rectangle.
  if (targetRaster_ != nullptr) {
    targetRaster_->Fill(colour);
  } else if (targetDC_ != nullptr && viewState_ != nullptr) {
    HBRUSH brush = CreateSolidBrush(ResolveGdiColor(DLColor(GetRValue(colour), GetGValue(colour), GetBValue(colour))));
    FillRect(targetDC_, &viewState_->GetDeviceRect(), brush);
    DeleteObject(brush);
  }
  if (!outsidePage || page == nullptr || targetDC_ == nullptr) return;
  // The page shows in the paper colour on the shadow-coloured surround.
  const POINT corners[4] = {ToDevicePoint(DLPoint(page->minX, page->maxY)), ToDevicePoint(DLPoint(page->minX, page->minY)),
                            ToDevicePoint(DLPoint(page->maxX, page->minY)), ToDevicePoint(DLPoint(page->maxX, page->maxY))};
  ScopedDCObjects scope(targetDC_);
  // Without a pen the polygon is only filled, so no outline in a foreign colour appears round the
  // page.
  scope.SelectBorrowed(GetStockObject(NULL_PEN));
  scope.SelectMade(CreateSolidBrush(RGB(paper.red, paper.green, paper.blue)));
  Polygon(targetDC_, corners, 4);
}

void ZODStandardRenderer::DrawCrossAtPoint(const DLPoint* point, const DLColor* color) {
  if (targetDC_ == nullptr || point == nullptr || color == nullptr) return;
  const POINT p = ToDevicePoint(*point);
  ScopedDCObjects scope(targetDC_);
  scope.SelectMade(SolidPen(1, RGB(color->red, color->green, color->blue)));
  // LineTo leaves out its end point, so each stroke ends one step further on: the offsets -1 to 2
  // light the pixels -1, 0 and 1. The two strokes make a 3 by 3 cross centred on the point.
  Line(targetDC_, p.x - 1, p.y - 1, p.x + 2, p.y + 2);
  Line(targetDC_, p.x - 1, p.y + 1, p.x + 2, p.y - 2);
}

// ---- markers --------------------------------------------------------------------------------

void ZODStandardRenderer::DrawMarkerSymbol(HDC dc, const RECT* r, int symbol) {
  if (dc == nullptr) dc = targetDC_;
  if (dc == nullptr || r == nullptr) return;
  const int cx = (r->left + r->right) / 2;
  const int cy = (r->top + r->bottom) / 2;
  const bool light = IsLightBackground();
  // One pixel is taken off each side for the box and the discs. Symbols 3 and 5 are laid out from
  // the centre with fixed pixel offsets and do not follow the size of r.
  const RECT inset{r->left + 1, r->top + 1, r->right - 1, r->bottom - 1};
  constexpr COLORREF kBlack = 0x000000, kWhite = 0xFFFFFF, kMagenta = 0xFF00FF;
  ScopedDCObjects scope(dc);
  auto penAndBrush = [&](COLORREF pen, COLORREF brush) {
    scope.SelectMade(SolidPen(1, pen));
    scope.SelectMade(CreateSolidBrush(brush));
  };
  switch (symbol) {
    case 0:
      penAndBrush(kBlack, kWhite);
      Rectangle(dc, inset.left, inset.top, inset.right, inset.bottom);
      break;
    case 1:
    case 2:
    case 7:
      // A COLORREF is laid out as 0xBBGGRR, so 0x00FFFF is yellow and 0xFFFF00 is cyan. Symbol 1
      // is black with a white rim, 2 is yellow and 7 cyan, both with a black rim.
      penAndBrush(symbol == 1 ? kWhite : kBlack, symbol == 1 ? kBlack : symbol == 2 ? 0x00FFFF : 0xFFFF00);
      Ellipse(dc, inset.left, inset.top, inset.right, inset.bottom);
      break;
    case 3:
      scope.SelectMade(CreateSolidBrush(kMagenta));
      for (int k = 0; k < 5; ++k) {
        // The levels run 51, 63, 85, 127, 255 while the strokes get shorter, from 15 pixels down
        // to 7. On light paper they are inverted to 204 down to 0, so in both cases the contrast
        // is greatest at the centre, which is drawn last.
        const int level = 255 / (5 - k);
        scope.SelectMade(SolidPen(1, Grey(light ? 255 - level : level)));
        Line(dc, cx - 7 + k, cy - 7 + k, cx + 8 - k, cy + 8 - k);
        Line(dc, cx + 7 - k, cy - 7 + k, cx - 8 + k, cy + 8 - k);
      }
      break;
    case 4: {
      penAndBrush(kMagenta, kMagenta);
      const POINT diamond[4] = {{cx, r->top}, {r->right, cy}, {cx, r->bottom}, {r->left, cy}};
      Polygon(dc, diamond, 4);
      break;
    }
    case 5: {
      scope.SelectMade(CreateSolidBrush(0x0000FF));
      static constexpr int kLightGreys[4] = {128, 96, 64, 32};
      static constexpr int kDarkGreys[4] = {127, 159, 191, 223};
      for (int k = 0; k < 4; ++k) {
        // Four ticks are laid over each other, each with shorter arms and a thicker pen than the
        // one before. The greys move away from the paper: darker on a light page, lighter on a
        // dark one. All of them share the corner at (cx, cy + 1).
        scope.SelectMade(SolidPen(k + 1, Grey(light ? kLightGreys[k] : kDarkGreys[k])));
        MoveToEx(dc, cx - 8 + 2 * k, cy - 7 + 2 * k, nullptr);
        LineTo(dc, cx, cy + 1);
        LineTo(dc, cx + 16 - 4 * k, cy - 15 + 4 * k);
        // The stem below the corner shrinks with the arms: 1.5 * (4 - k) truncates to 6, 4, 3 and
        // 1 pixels.
        Line(dc, cx, cy + 1, cx, cy + 1 + static_cast<int>(1.5 * (4 - k)));
      }
      break;
    }
    case 6:
      scope.SelectMade(SolidPen(1, kMagenta));
      scope.SelectBorrowed(GetStockObject(NULL_BRUSH));
      Ellipse(dc, r->left + 1, r->top + 1, r->right, r->bottom);
      // The cross hairs stick out of r by about two pixels on each side, so an area repainted to
      // remove this symbol must be larger than r.
      Line(dc, r->left - 2, cy, r->right + 3, cy);
      Line(dc, cx, r->bottom + 2, cx, r->top - 3);
      break;
    default:
      break;
  }
}

// Draws a diagonal cross as nested strokes in a grey ramp, centred in r. Only the centre of r
// matters; the size comes from the resolution and the large flag.
void ZODStandardRenderer::DrawCrossMarker(HDC dc, const RECT* r, bool large) {
  if (dc == nullptr) dc = targetDC_;
  if (dc == nullptr || r == nullptr) return;
  // At 96 dots per inch the arms are 7 or 4 pixels long, at 144 they are 10 (from 10.5) or 6. If
  // the result is 0 the loop does not run, so the division by size below is never reached.
  const int size = static_cast<int>(GetResolution() / 96.0 * (large ? 7 : 4));
  const int cx = (r->left + r->right) / 2;
  const int cy = (r->top + r->bottom) / 2;
  const bool light = IsLightBackground();
  ScopedDCObjects scope(dc);
  // Outermost strokes first, so that the centre gets the strongest grey.
  for (int n = size; n >= 1; --n) {
    // For size 7, t falls from 255 at the tips to 36 at the innermost stroke. On light paper that
    // runs from white to nearly black, and on dark paper the ramp is reversed.
    const int t = static_cast<int>(static_cast<double>(n) / size * 255);
    scope.SelectMade(SolidPen(1, Grey(light ? t : 255 - t)));
    Line(dc, cx - n, cy - n, cx + n + 1, cy + n + 1);
    Line(dc, cx + n, cy - n, cx - n - 1, cy + n + 1);
  }
}

// Draws a tick whose corner lies on the point, fading into the paper at its rim. Without a view
// the point is taken as device pixels already.
void ZODStandardRenderer::DrawCheckMarker(const DLPoint* point, const DLColor* color, DLRect* extents) {
  if (targetDC_ == nullptr || point == nullptr || color == nullptr) return;
  const DLPoint d = viewState_ != nullptr ? viewState_->GetPageToDevice().TransformPoint(*point) : *point;
  const int px = static_cast<int>(d.x);
  const int py = static_cast<int>(d.y);
  const int o = static_cast<int>(GetResolution() / 96.0 * 4);
  const DLColor& paper = state_.backgroundColor;
  {
    ScopedDCObjects scope(targetDC_);
    for (int k = 0; k < o; ++k) {
      const int n = o - k;
      // The fade is the share of paper colour in the stroke. With o = 4 it goes 1, 0.75, 0.5,
      // 0.25, so a black tick on white paper has the channel values 255, 191, 127 and 63. The
      // result stays between the two inputs and fits a byte.
      const double fade = static_cast<double>(n) / o;
      auto toward = [fade](int c, int target) { return static_cast<uint8_t>(c + (target - c) * fade); };
      const DLColor faded(toward(color->red, paper.red), toward(color->green, paper.green), toward(color->blue, paper.blue));
      // The pen widths run from 0 to o - 1, and GDI draws width 0 as one pixel. The shorter,
      // stronger strokes are the thicker ones and cover the faint ones.
      scope.SelectMade(SolidPen(k, ResolveOverlayColor(&faded)));
      MoveToEx(targetDC_, px - 2 * o + 2 * k, py - 2 * o + 2 * k, nullptr);
      LineTo(targetDC_, px, py);
      LineTo(targetDC_, px + 4 * o - 4 * k, py - 4 * o + 4 * k);
      Line(targetDC_, px, py, px, py + static_cast<int>(1.5 * n));
    }
  }
  if (IsInsideHitRegion()) {
    // The hit map gets the tick with a borrowed pen setting. Both values are written straight to
    // state_ rather than through the setters, and must be put back below, or the next primitives
    // would take over this width.
    const float width = state_.penWidth;
    const int method = state_.linestyleScaleMethod;
    state_.penWidth = 5.0f;
    state_.linestyleScaleMethod = 0;
    // Marking the pen dirty forces RealizeHitMapPen to pick up the temporary width.
    hitMapPenDirty_ = true;
    RealizeHitMapPen(true);
    MoveToEx(hitMapDC_, px - 2 * o, py - 2 * o, nullptr);
    LineTo(hitMapDC_, px, py);
    LineTo(hitMapDC_, px + 4 * o, py - 4 * o);
    state_.penWidth = width;
    state_.linestyleScaleMethod = method;
    // The hit-map pen still has the temporary width here, so it is marked once more and gets
    // rebuilt from the restored state.
    hitMapPenDirty_ = true;
  }
  if (extents != nullptr) {
    *extents = DLRect::FromBounds(static_cast<float>(px - 8), static_cast<float>(py - 16), static_cast<float>(px + 16),
                                  static_cast<float>(py + 8));
  }
}

// ---- labels ---------------------------------------------------------------------------------

void ZODStandardRenderer::DrawCenteredLabel(const DLColor* color, const DLPoint* point, const DLString* text) {
  if (viewState_ == nullptr || targetDC_ == nullptr || point == nullptr || text == nullptr || color == nullptr) return;
  // The font height is 16 pixels at 96 dots per inch and 24 at 144.
  const int height = static_cast<int>(GetResolution() / 96.0 * 16);
  ScopedDCObjects scope(targetDC_);
  scope.SelectMade(CreateArialFont(height));
  const DLColor& paper = state_.backgroundColor;
  const DLColor& ink = state_.collisionColor;
  scope.SetBkMode(OPAQUE);
  scope.SetBkColor(RGB(paper.red, paper.green, paper.blue));
  scope.SetTextColor(RGB(ink.red, ink.green, ink.blue));
  // DrawText expects left and top alignment on the DC; another setting would shift the text out of
  // its box.
  scope.SetTextAlign(TA_LEFT);
  const int length = text->GetLength();
  RECT box{0, 0, 0, 0};
  // DT_CALCRECT only measures: it sets box to the size of the text and draws nothing.
  DrawTextW(targetDC_, text->GetData(), length, &box, DT_CALCRECT | DT_SINGLELINE | DT_BOTTOM);
  const DLPoint d = viewState_->GetPageToDevice().TransformPoint(*point);
  const int w = box.right - box.left;
  const int h = box.bottom - box.top;
  // The measured size is centred on the mapped point. With w = 41 and d.x = 100.7, left becomes
  // 100 - 20 = 80 and right 121.
  box.left = static_cast<int>(d.x) - w / 2;
  box.top = static_cast<int>(d.y) - h / 2;
  box.right = box.left + w;
  box.bottom = box.top + h;
  const RECT& view = viewState_->GetDeviceRect();
  // The text is skipped when its box misses the view altogether. The comparisons are strict, so a
  // box that merely touches an edge counts as outside.
  if (box.left < view.right && box.right > view.left && box.top < view.bottom && box.bottom > view.top) {
    DrawTextW(targetDC_, text->GetData(), length, &box, DT_SINGLELINE | DT_BOTTOM);
  }
  scope.SelectMade(SolidPen(1, ResolveOverlayColor(color)));
  scope.SelectBorrowed(GetStockObject(NULL_BRUSH));
  Rectangle(targetDC_, box.left, box.top, box.right, box.bottom);
}

void ZODStandardRenderer::DrawTagLabel(const DLColor* color, const RECT* anchor, const DLString* text) {
  if (viewState_ == nullptr || targetDC_ == nullptr || anchor == nullptr || text == nullptr || color == nullptr) return;
  const int h = static_cast<int>(GetResolution() / 96.0 * 16);
  const COLORREF fill = RGB(color->red, color->green, color->blue);
  ScopedDCObjects scope(targetDC_);
  scope.SelectMade(CreateArialFont(h, true, CLEARTYPE_QUALITY));
  scope.SelectMade(SolidPen(1, 0xFFFFFF));
  scope.SelectMade(CreateSolidBrush(fill));
  scope.SetBkColor(fill);
  scope.SetTextColor(0xFFFFFF);
  scope.SetBkMode(TRANSPARENT);
  scope.SetTextAlign(TA_LEFT);
  const int length = text->GetLength();
  RECT measured{0, 0, 0, 0};
  DrawTextW(targetDC_, text->GetData(), length, &measured, DT_CALCRECT | DT_SINGLELINE | DT_BOTTOM);
  const int w = measured.right - measured.left;
  const int th = measured.bottom - measured.top;
  // The padding beside the text is half the font height, and the pointed end takes the same width
  // again. A tag is therefore w + 3 * c wide from its flat end to its tip, which is the room
  // tested for below.
  const int c = h / 2;
  // The tag goes left of the anchor when there is room, else right of it.
  const bool onLeft = w + 3 * c < anchor->left - viewState_->GetDeviceRect().left;
  // Example with w = 60, c = 8, the view starting at 0 and anchor->left = 100: 84 < 100, so the
  // tag goes left. The text spans 24 to 84, the body 16 to 92, and the tip touches the anchor at
  // 100.
  RECT box;
  box.left = onLeft ? anchor->left - 2 * c - w : anchor->right + 2 * c;
  box.right = box.left + w;
  box.bottom = anchor->bottom;
  box.top = box.bottom - th;
  // The tip lies level with the middle of the text box: a bottom of 200 and a text height of 16
  // give 192.
  const int tipY = (2 * anchor->bottom - th) / 2;
  const int outerLeft = box.left - c;
  const int outerRight = box.right + c;
  POINT tag[5];
  if (onLeft) {
    tag[0] = {outerLeft, box.top};
    tag[1] = {outerRight, box.top};
    tag[2] = {anchor->left, tipY};
    tag[3] = {outerRight, box.bottom};
    tag[4] = {outerLeft, box.bottom};
  } else {
    // This is the mirror image of the left-hand tag. The points must stay in order round the
    // outline, with the tip between the two corners nearest the anchor.
    tag[0] = {outerRight, box.top};
    tag[1] = {outerLeft, box.top};
    tag[2] = {anchor->right, tipY};
    tag[3] = {outerLeft, box.bottom};
    tag[4] = {outerRight, box.bottom};
  }
  Polygon(targetDC_, tag, 5);
  DrawTextW(targetDC_, text->GetData(), length, &box, DT_SINGLELINE | DT_BOTTOM);
}

// ---- markup shapes --------------------------------------------------------------------------

void ZODStandardRenderer::DrawMarkupPolyline(const DLPoint* points, int count, bool closed, bool filled,
                                             const DLColor* outline, const DLColor* fill, float penWidth,
                                             DLRect* extents) {
  if (points == nullptr || count < 2 || targetDC_ == nullptr) return;
  const COLORREF outlineColour = ResolveOverlayColor(outline);
  const COLORREF fillColour = ResolveOverlayColor(fill);
  POINT* device = MapPoints(points, count, 1);
  int n = count;
  // The closing point goes to device[count], one past the mapped points, so the buffer has to hold
  // count + 1 entries.
  if (closed) device[n++] = device[0];
  if (filled) {
    // The flag is up only during the blend call and must come down again, or later blends would be
    // drawn with it too.
    lightTranslucency_ = true;
    BlendPolygon(device, n, GetRValue(fillColour), GetGValue(fillColour), GetBValue(fillColour), nullptr);
    lightTranslucency_ = false;
  }
  {
    ScopedDCObjects scope(targetDC_);
    // The width is cut to whole device pixels: 2.9 gives 2, and anything below 1 gives 0, which
    // GDI draws one pixel wide.
    scope.SelectMade(SolidPen(static_cast<int>(penWidth), outlineColour));
    if (filled) {
      // The null brush keeps Polygon from painting over the blended interior. Polygon joins the
      // last point to the first by itself, so a filled shape has a closed outline even when closed
      // is false.
      scope.SelectBorrowed(GetStockObject(NULL_BRUSH));
      Polygon(targetDC_, device, n);
    } else {
      Polyline(targetDC_, device, n);
    }
  }
  // The extents are read from device, so this has to come before the scratch buffers are released.
  if (extents != nullptr) *extents = DeviceBox(device, n);
  ReleaseScratchBuffers();
}

void ZODStandardRenderer::DrawMarkupCircle(const DLPoint* centre, const DLPoint* onCircle, bool filled,
                                           const DLColor* outline, const DLColor* fill, int /*unused*/,
                                           DLRect* extents) {
  if (centre == nullptr || onCircle == nullptr || targetDC_ == nullptr) return;
  // Both points are clamped to the device range before the radius is measured, so a point far
  // outside gives a smaller circle.
  auto toDevice = [this](const DLPoint& p) {
    const DLPoint d = viewState_ != nullptr ? viewState_->GetPageToDevice().TransformPoint(p) : p;
    return DLPoint(std::clamp(d.x, deviceMin_, deviceMax_), std::clamp(d.y, deviceMin_, deviceMax_));
  };
  const DLPoint c = toDevice(*centre);
  // The radius is measured in device space and so follows the zoom. A centre at (100, 100) and a
  // point at (103, 104) give radius 5 and a box from 95 to 105.
  const float radius = c.Distance(toDevice(*onCircle));
  const DLRect box = DLRect::FromBounds(c.x - radius, c.y - radius, c.x + radius, c.y + radius);
  const int left = static_cast<int>(box.minX), top = static_cast<int>(box.minY);
  const int right = static_cast<int>(box.maxX), bottom = static_cast<int>(box.maxY);
  if (filled) {
    const COLORREF fillColour = ResolveOverlayColor(fill);
    // The fill is blended before the outline is drawn, so that the line stays unblended on top of
    // it.
    lightTranslucency_ = true;
    BlendEllipse(left, top, right, bottom, GetRValue(fillColour), GetGValue(fillColour), GetBValue(fillColour), nullptr);
    lightTranslucency_ = false;
  }
  {
    ScopedDCObjects scope(targetDC_);
    scope.SelectMade(SolidPen(1, ResolveOverlayColor(outline)));
    scope.SelectBorrowed(GetStockObject(NULL_BRUSH));
    Ellipse(targetDC_, left, top, right, bottom);
  }
  if (extents != nullptr) *extents = box;
}

}  // namespace OXU
