// The screen renderer's text: display-list fonts draw their own glyphs (from rasters, or as
// outline paths through DrawGlyphPath); the system's TrueType faces draw through a GDI font
// realised from the text state and ExtTextOutW with the laid-out advances.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "geometry/PixelNoise.h"
#include "platform/gdi/Gdi.h"
#include "render/ZODStandardRenderer.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {

constexpr double kHalfPi = 1.5707963267948966;
// Runs this long (in device pixels) or longer are placed character by character: a spacing
// array of such lengths is beyond what the text output takes.
constexpr int kLongestSpacedRun = 32000;
constexpr int kCaretWidth = 2;

// A device distance as whole pixels toward zero, held to the int range; no distance (NaN) is 0.
int WholePixels(double value) {
  // NaN is the only value unequal to itself. It has to be caught first, because std::clamp would
  // pass it through and casting it to int is undefined.
  if (!(value == value)) return 0;
  // The clamp works on doubles, before the cast, since casting a double outside the int range is
  // undefined too.
  return static_cast<int>(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

}  // namespace

// The corners run around the box: baseline start, baseline end, then the two above them, so they
// can be used as a polygon in this order. The box starts on the baseline and leaves out the
// descent. With angle 0, origin (10, 20), total 50 and height 12 the corners are (10, 20), (60,
// 20), (60, 32) and (10, 32).
void ZODStandardRenderer::GetTextBox(const DLPoint& origin, float total, DLPoint corners[4]) const {
  const double a = state_.textOrientation;
  const double h = state_.textHeight;
  const double ax = std::cos(a);
  const double ay = std::sin(a);
  const double ux = std::cos(a + kHalfPi);
  const double uy = std::sin(a + kHalfPi);
  corners[0] = origin;
  corners[1] = DLPoint(static_cast<float>(origin.x + total * ax), static_cast<float>(origin.y + total * ay));
  corners[2] = DLPoint(static_cast<float>(corners[1].x + h * ux), static_cast<float>(corners[1].y + h * uy));
  corners[3] = DLPoint(static_cast<float>(origin.x + h * ux), static_cast<float>(origin.y + h * uy));
}

// Takes device pixels, so the device context must be in its whole-pixel mapping when this is
// called. Inverting also means that a second draw at the same place restores the pixels.
void ZODStandardRenderer::DrawCaretLine(const POINT& foot, const POINT& head) {
  // Drawn with R2_NOT, the caret inverts what lies under it.
  HPEN pen = CreatePen(PS_SOLID, kCaretWidth, 0);
  HGDIOBJ replaced = SelectObject(targetDC_, pen);
  const int rop = SetROP2(targetDC_, R2_NOT);
  MoveToEx(targetDC_, foot.x, foot.y, nullptr);
  LineTo(targetDC_, head.x, head.y);
  SetROP2(targetDC_, rop);
  // The pen has to leave the device context before it is deleted, as GDI does not delete a
  // selected object.
  SelectObject(targetDC_, replaced);
  DeleteObject(pen);
}

// An empty string passes only when a caret is asked for, and a string with characters passes only
// with advances. Past this check, advances may therefore be null only when the length is 0.
bool ZODStandardRenderer::HasTextToDraw(const DLString* text, const DLPoint* origin, const float* advances,
                                        bool showCaret) const {
  if (!textDrawingEnabled_ || text == nullptr || origin == nullptr) return false;
  const int count = text->GetLength();
  return (count > 0 || showCaret) && (count < 1 || advances != nullptr);
}

void ZODStandardRenderer::DrawText(const DLString* text, const DLPoint* origin, const float* advances, bool showCaret,
                                   int caretIndex, bool opaque, const DLColor* background, DLRect* extents) {
  if (!HasTextToDraw(text, origin, advances, showCaret)) return;
  const int count = text->GetLength();
  // Overlapping glyph contours fill solid under the winding rule.
  const bool switchedFillMode = state_.polyFillMode == 0;
  // Switched only when the mode was 0, and the last line of the method switches it back under the
  // same flag. A return added in between would leave the winding rule on for later polygons.
  if (switchedFillMode) SetPolyFillMode(1);
  RealizeFont();

  // The embedded branch needs the view's page-to-device matrix, so without a view state even an
  // embedded font takes the GDI path.
  const bool embedded = currentFont_ && currentFont_->IsEmbedded();
  if (!embedded || viewState_ == nullptr) {
    DrawTextRun(text, origin, advances, showCaret, caretIndex, opaque, background, extents);
  } else {
    // Advances are running totals from the origin, not widths: entry i is where character i ends,
    // and the last entry is the length of the whole run.
    const float total = count > 0 ? advances[count - 1] : 0.0f;
    const DLMatrix& toDevice = viewState_->GetPageToDevice();
    const RECT& view = viewState_->GetDeviceRect();
    DLPoint box[4];
    GetTextBox(*origin, total, box);

    // Glyph rasters are blended into the back buffer past any clip region: clipped text is
    // drawn as outlines.
    bool outlines = vectorEmbeddedText_ || state_.textStrokeEmbedded || drawingBanners_;
    if (!outlines && state_.clipActive && count > 0) {
      POINT first = ToDevicePoint(box[0]);
      RECT bounds{first.x, first.y, first.x, first.y};
      for (int i = 1; i < 4; ++i) {
        const POINT p = ToDevicePoint(box[i]);
        bounds.left = std::min(bounds.left, p.x);
        bounds.right = std::max(bounds.right, p.x);
        bounds.top = std::min(bounds.top, p.y);
        bounds.bottom = std::max(bounds.bottom, p.y);
      }
      // The box is drawn in by one pixel on each side, so text that merely touches the clip's edge
      // still counts as unclipped, and is then held to the view, so parts off screen do not count
      // as clipped. A box from 10 to 60 is tested at 11 and 59. The inner max keeps the upper
      // limit from falling below 0 for an empty view, which std::clamp does not allow.
      const LONG maxX = view.right - 1;
      const LONG maxY = view.bottom - 1;
      bounds.left = std::clamp<LONG>(bounds.left + 1, 0, std::max<LONG>(0, maxX));
      bounds.top = std::clamp<LONG>(bounds.top + 1, 0, std::max<LONG>(0, maxY));
      bounds.right = std::clamp<LONG>(bounds.right - 1, 0, std::max<LONG>(0, maxX));
      bounds.bottom = std::clamp<LONG>(bounds.bottom - 1, 0, std::max<LONG>(0, maxY));
      outlines = !(IsPointVisible(bounds.left, bounds.top) && IsPointVisible(bounds.right, bounds.top) &&
                   IsPointVisible(bounds.left, bounds.bottom) && IsPointVisible(bounds.right, bounds.bottom));
    }

    // The background is laid out in the text's own frame, with the baseline at y = 0, and then
    // turned and moved to the origin. Descent and ascent are fractions of the text height: with
    // height 10, descent 0.2 and ascent 0.9 it reaches from -2 to 9. It must be painted before the
    // glyphs, or it would cover them.
    if (opaque && background != nullptr && count > 0) {
      float descent = 0.0f;
      float ascent = 0.0f;
      GetFontExtents(&descent, &ascent);
      const float h = state_.textHeight;
      DLMatrix place;
      DLMatrix::BuildTransform(place, 1.0, 1.0, state_.textOrientation, origin->x, origin->y);
      const DLPoint corners[4] = {place.TransformPoint(DLPoint(0.0f, -h * descent)),
                                  place.TransformPoint(DLPoint(total, -h * descent)),
                                  place.TransformPoint(DLPoint(total, h * ascent)),
                                  place.TransformPoint(DLPoint(0.0f, h * ascent))};
      // The fill borrows the brush of the current state. The whole state is put back before the
      // glyph run below reads its colour and sizes from it.
      ZODRenderState saved;
      GetState(&saved);
      state_.brushKind = kBrushSolid;
      SetBrushColor(background);
      DrawPolygon(corners, 4, false, extents);
      SetState(&saved);
    }

    ZODGlyphRun run;
    run.target = targetRaster_;
    run.view = toDevice;
    run.clip = DLRect::FromBounds(static_cast<float>(view.left), static_cast<float>(view.bottom),
                                  static_cast<float>(view.right), static_cast<float>(view.top));
    run.color = fixedColorMode_ ? fixedColor_ : DLColor::FromColorRef(ResolveGdiColor(state_.textColor));
    run.origin = *origin;
    run.widthFactor = state_.textWidthX;
    run.height = state_.textHeight;
    run.orientation = state_.textOrientation;
    run.italicAngle = state_.textItalicAngle;
    run.text = text->GetData();
    run.count = count;
    run.advances = advances;
    run.heightByCharHeight = state_.textHeightByCharHeight;
    run.blend = !IsQuickRenderer();
    run.stroke = state_.textStrokeEmbedded;
    run.asOutlines = outlines;
    if (count > 0) currentFont_->DrawText(this, run);

    // Caret index k stands behind k characters, at advances[k - 1]; index 0 stands at the origin.
    // As the index may not exceed the count, advances is not read for an empty string, where it
    // may be null.
    if (showCaret && caretIndex <= count) {
      const double a = state_.textOrientation;
      const float d = caretIndex >= 1 ? advances[caretIndex - 1] : 0.0f;
      const DLPoint foot(static_cast<float>(origin->x + d * std::cos(a)), static_cast<float>(origin->y + d * std::sin(a)));
      const DLPoint head(static_cast<float>(foot.x + state_.textHeight * std::cos(a + kHalfPi)),
                         static_cast<float>(foot.y + state_.textHeight * std::sin(a + kHalfPi)));
      DrawCaretLine(ToDevicePointUnclamped(foot), ToDevicePointUnclamped(head));
    }
  }

  // Text is entered in the hit map as its whole box, not as glyph shapes, so a point between
  // letters also hits. This follows both drawing branches.
  if (count > 0 && IsInsideHitRegion()) {
    DLPoint box[4];
    GetTextBox(*origin, advances[count - 1], box);
    POINT device[5];
    for (int i = 0; i < 4; ++i) device[i] = ToDevicePoint(box[i]);
    device[4] = device[0];
    // The box must be filled whatever brush the state holds. The dirty flag makes the solid kind
    // take effect now, and setting it again afterwards makes the next shape realise the restored
    // kind.
    const int savedKind = state_.brushKind;
    state_.brushKind = kBrushSolid;
    hitMapBrushDirty_ = true;
    RealizeHitMapPen(false);
    RealizeHitMapBrush();
    Polygon(hitMapDC_, device, 5);
    state_.brushKind = savedKind;
    hitMapBrushDirty_ = true;
  }
  if (switchedFillMode) SetPolyFillMode(0);
}

// Draws one run through GDI: page advances become whole logical steps, the text goes out in one
// call or character by character, and the caret follows from the same steps. Modes, colours and
// fonts changed on the device context are put back before the caret is drawn.
void ZODStandardRenderer::DrawTextRun(const DLString* text, const DLPoint* origin, const float* advances,
                                      bool showCaret, int caretIndex, bool opaque, const DLColor* background,
                                      DLRect* extents) {
  if (targetDC_ == nullptr || text == nullptr || origin == nullptr) return;
  // Stipple and fixed-colour text becomes an outlined, brush-filled shape.
  const bool asPath = stippleMode_ || fixedColorMode_;
  // From here on GDI collects the text's outlines instead of painting them, until the path is
  // closed near the end.
  if (asPath) BeginPath(targetDC_);
  const int count = text->GetLength();
  if (count < 1 || advances == nullptr) {
    // An open path would swallow whatever is drawn next on this device context, so the early exit
    // has to drop it.
    if (asPath) AbortPath(targetDC_);
    return;
  }

  const DLMatrix* toDevice = viewState_ != nullptr ? &viewState_->GetPageToDevice() : nullptr;
  // Anti-aliased glyphs show where they stand within a pixel: the run is laid out in hundredths
  // of a millimetre (y up) with the font realised in them, instead of on whole pixels. The
  // baseline stands on the top edge of the pixel row it falls in, as glyph rasterisers set it,
  // so that a line's letters sit on one edge instead of being blurred across two rows.
  const bool fine = fineFont_ != nullptr && !asPath;
  const double unitsPerPixel = fine ? HimetricPerPixel(targetDC_) : 1.0;
  // MM_HIMETRIC has y growing upwards, hence the minus sign. At 96 dpi, with about 26.46 units to
  // a pixel, device point (10.5, 20.7) becomes (278, -529): x keeps its fraction of a pixel, while
  // y is first taken to row 20.
  const auto toLogical = [&](const DLPoint& p) {
    if (!fine) return ToDevicePointUnclamped(p);
    const DLPoint d = toDevice != nullptr ? toDevice->TransformPoint(p) : p;
    return POINT{WholePixels(std::round(d.x * unitsPerPixel)), WholePixels(std::round(-std::floor(WithoutPixelNoise(d.y)) * unitsPerPixel))};
  };
  // The steps live in a scratch buffer, so the caret code below has to read them before
  // ReleaseScratchBuffers runs.
  int* steps = GetAdvanceBuffer(count);
  // Sums of steps run in 64 bits: a page's advances may add up past the int range.
  int64_t length = 0;
  for (int i = 0; i < count; ++i) {
    float scaled = toDevice != nullptr ? toDevice->TransformLength(advances[i]) : advances[i];
    if (std::fabs(scaled) < 1e-6f) scaled = 0.0f;
    // Each step absorbs the rounding of the ones before it.
    steps[i] = WholePixels(scaled * unitsPerPixel - static_cast<double>(length));
    length += steps[i];
  }

  const int savedMode = SetBkMode(targetDC_, opaque ? OPAQUE : TRANSPARENT);
  const COLORREF savedColor = GetBkColor(targetDC_);
  if (opaque && background != nullptr) SetBkColor(targetDC_, ResolveGdiColor(*background));
  // Only the fine layout changes the mapping. Everything passed to the text output after this must
  // be in the units of toLogical.
  const int savedMapMode = fine ? SetMapMode(targetDC_, MM_HIMETRIC) : 0;
  HGDIOBJ wholePixelFont = fine ? SelectObject(targetDC_, fineFont_) : nullptr;

  const POINT start = ToDevicePointUnclamped(*origin);
  const POINT logicalStart = toLogical(*origin);
  const UINT options = state_.textGlyphText ? ETO_GLYPH_INDEX : 0;
  // Erased characters keep their places but draw nothing: the face's mark for a missing
  // character would show where redacted text stood.
  DLString shown;
  const char16_t* chars = text->GetData();
  // In glyph text the values are glyph numbers, not characters, so the replacement is limited to
  // character text. The caller's string is not changed; chars then points into shown, which must
  // live until the output calls are done.
  if (!state_.textGlyphText && text->Find(u"\uFFFF") >= 0) {
    shown = *text;
    shown.Replace(char16_t{0xFFFF}, u' ');
    chars = shown.GetData();
  }
  // The length is in logical units, so the limit is scaled to match: 32000 pixels at 96 dpi are
  // about 846,667 units.
  if (length < kLongestSpacedRun * unitsPerPixel) {
    ExtTextOutW(targetDC_, logicalStart.x, logicalStart.y, options, nullptr, chars, static_cast<UINT>(count), steps);
  } else {
    const double a = state_.textOrientation;
    for (int i = 0; i < count; ++i) {
      POINT at = logicalStart;
      if (i > 0) {
        const float d = advances[i - 1];
        // Each character is placed afresh from its page position, with no spacing array, so the
        // size of the whole run no longer matters to a single call.
        at = toLogical(DLPoint(static_cast<float>(origin->x + d * std::cos(a)), static_cast<float>(origin->y + d * std::sin(a))));
      }
      ExtTextOutW(targetDC_, at.x, at.y, options, nullptr, chars + i, 1, nullptr);
    }
  }
  // The mapping goes back to pixels before the caret is drawn, since the caret's points are
  // computed in pixels.
  if (fine) {
    SelectObject(targetDC_, wholePixelFont);
    SetMapMode(targetDC_, savedMapMode);
  }
  SetBkMode(targetDC_, savedMode);
  SetBkColor(targetDC_, savedColor);

  if (showCaret && caretIndex <= count) {
    const double g = toDevice != nullptr ? toDevice->GetRotationAngle(state_.textOrientation, true)
                                         : state_.textOrientation;
    int64_t units = 0;
    // Summing the steps, rather than reading the advance, puts the caret where the rounded
    // characters really stand. The sum is turned back into pixels: 635 units at 96 dpi are 24
    // pixels.
    for (int i = 0; i < caretIndex; ++i) units += steps[i];
    const double d = static_cast<double>(units) / unitsPerPixel;
    const double h = toDevice != nullptr ? toDevice->TransformLength(state_.textHeight) : state_.textHeight;
    const double footX = start.x + d * std::cos(g);
    // Device y grows downwards while the angle turns counter-clockwise, so the sine is subtracted.
    const double footY = start.y - d * std::sin(g);
    const POINT foot{WholePixels(footX + 0.5), WholePixels(footY + 0.5)};
    const POINT head{WholePixels(footX + h * std::cos(g + kHalfPi) + 0.5),
                     WholePixels(footY - h * std::sin(g + kHalfPi) + 0.5)};
    DrawCaretLine(foot, head);
  }

  // The caller's rectangle is replaced, not enlarged, by the upright bounds of the text box in
  // device pixels.
  if (extents != nullptr) {
    DLPoint box[4];
    GetTextBox(*origin, advances[count - 1], box);
    const POINT first = ToDevicePoint(box[0]);
    DLRect bounds(DLPoint(static_cast<float>(first.x), static_cast<float>(first.y)));
    for (int i = 1; i < 4; ++i) {
      const POINT p = ToDevicePoint(box[i]);
      bounds.AddPoint(DLPoint(static_cast<float>(p.x), static_cast<float>(p.y)));
    }
    *extents = bounds;
  }

  // The path has to be closed before it can be painted, and StrokeAndFillPath uses it up. Stipple
  // mode outlines in the collision colour with every other pixel set; fixed-colour mode uses a
  // solid line.
  if (asPath) {
    RealizeBrush();
    EndPath(targetDC_);
    const LOGBRUSH collision{BS_SOLID, state_.collisionColor.ToColorRef(), 0};
    HPEN outline = stippleMode_ ? ExtCreatePen(PS_ALTERNATE, 1, &collision, 0, nullptr)
                                : CreatePen(PS_SOLID, 1, fixedColor_.ToColorRef());
    HGDIOBJ replaced = SelectObject(targetDC_, outline);
    StrokeAndFillPath(targetDC_);
    SelectObject(targetDC_, replaced);
    DeleteObject(outline);
  }
  ReleaseScratchBuffers();
}

// Hundredths of a millimetre in one pixel: 2540 / 96 is about 26.46, and 2540 / 144 about 17.64. A
// device that reports no dpi is taken as 96, which also avoids dividing by zero.
double ZODStandardRenderer::HimetricPerPixel(HDC dc) {
  constexpr double kHimetricPerInch = 2540.0;
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  return kHimetricPerInch / (dpi > 0 ? dpi : 96);
}

// Expects a closed path on the target and at least one device point. PathToRegion consumes the
// path, so the caller cannot paint it afterwards.
void ZODStandardRenderer::ShadeGlyphPath(const POINT* points, int count, COLORREF colour) {
  // Translucent watermark glyphs: the glyph becomes the clip, and a grid of lines in the colour
  // moved toward white shows the paper between them.
  HRGN glyph = PathToRegion(targetDC_);
  if (glyph == nullptr) return;
  HRGN saved = CreateRectRgn(0, 0, 0, 0);
  // A result of 0 means that no clip was set and -1 that the call failed. Either way saved becomes
  // null, and selecting a null region at the end removes the glyph clip.
  if (GetClipRgn(targetDC_, saved) <= 0) {
    DeleteObject(saved);
    saved = nullptr;
  }
  ExtSelectClipRgn(targetDC_, glyph, RGN_COPY);
  // The copy above dropped the clip in force, so the global clip is applied again on top of the
  // glyph.
  if (globalClip_ != nullptr) ExtSelectClipRgn(targetDC_, globalClip_, RGN_AND);

  // The points may include curve control points. A Bezier curve stays within the hull of its
  // points, so this box still holds the whole glyph.
  RECT box{points[0].x, points[0].y, points[0].x, points[0].y};
  for (int i = 1; i < count; ++i) {
    box.left = std::min(box.left, points[i].x);
    box.right = std::max(box.right, points[i].x);
    box.top = std::min(box.top, points[i].y);
    box.bottom = std::max(box.bottom, points[i].y);
  }
  const int resolution = GetResolution();
  const int step = std::max(3, static_cast<int>(std::ceil(resolution * 3 / 150.0)));
  const int width = std::max(1, static_cast<int>(std::ceil(resolution / 300.0)));
  const float fade = 1.0f - bannerTextStyle_.opacity;
  const DLColor c = DLColor::FromColorRef(colour);
  // Opacity 0.25 gives a fade of 0.75, which moves a channel of 55 by 150 of the remaining 200, to
  // 205.
  auto toward = [fade](uint8_t v) { return static_cast<uint8_t>(v + static_cast<int>((255 - v) * fade)); };
  HPEN pen = CreatePen(PS_SOLID, width, DLColor(toward(c.red), toward(c.green), toward(c.blue)).ToColorRef());
  HGDIOBJ replaced = SelectObject(targetDC_, pen);
  for (LONG y = box.top; y <= box.bottom; y += step) {
    MoveToEx(targetDC_, box.left, y, nullptr);
    // LineTo leaves out its end point, so the line is drawn one pixel further to cover the box's
    // last column.
    LineTo(targetDC_, box.right + 1, y);
  }
  for (LONG x = box.left; x <= box.right; x += step) {
    MoveToEx(targetDC_, x, box.top, nullptr);
    LineTo(targetDC_, x, box.bottom + 1);
  }
  SelectObject(targetDC_, replaced);
  DeleteObject(pen);

  ExtSelectClipRgn(targetDC_, saved, RGN_COPY);
  if (saved != nullptr) DeleteObject(saved);
  DeleteObject(glyph);
}

// Turns the outline into a device path and paints it in one of three ways: stroked only, shaded
// with a grid for translucent banners, or filled. The types array is handed to PolyDraw and needs
// one entry for each point.
void ZODStandardRenderer::DrawGlyphPath(const DLPoint* points, const uint8_t* types, int count, bool strokeOnly) {
  if (targetDC_ == nullptr || points == nullptr || types == nullptr || count < 1) return;
  POINT* device = MapPoints(points, count);
  const COLORREF colour = ResolveGdiColor(state_.textColor);
  BeginPath(targetDC_);
  PolyDraw(targetDC_, device, types, count);
  EndPath(targetDC_);
  if (strokeOnly) {
    HPEN pen = CreatePen(PS_SOLID, GetBoldStrokeWidth(), colour);
    HGDIOBJ replaced = SelectObject(targetDC_, pen);
    StrokePath(targetDC_);
    SelectObject(targetDC_, replaced);
    DeleteObject(pen);
  } else if (drawingBanners_ && std::fabs(bannerTextStyle_.opacity - 1.0f) > 1e-6f) {
    // An opacity within 1e-6 of 1 does not come here and is filled as usual.
    ShadeGlyphPath(device, count, colour);
  } else {
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ replacedBrush = SelectObject(targetDC_, brush);
    // Bold display-list glyphs are emboldened by a two-pixel outline.
    if (IsEmbeddedFontName(state_.fontName) && state_.textWeight > 1.0f) {
      // A pen two pixels wide is centred on the contour, so the glyph gains about one pixel on
      // each side.
      HPEN pen = CreatePen(PS_SOLID, 2, colour);
      HGDIOBJ replacedPen = SelectObject(targetDC_, pen);
      StrokeAndFillPath(targetDC_);
      SelectObject(targetDC_, replacedPen);
      DeleteObject(pen);
    } else {
      FillPath(targetDC_);
    }
    SelectObject(targetDC_, replacedBrush);
    DeleteObject(brush);
  }
  // The mapped points are scratch memory which ShadeGlyphPath still reads, so they are released
  // only after the painting.
  ReleaseScratchBuffers();
}

}  // namespace OXU
