// Pens: made from a colour or a brush, with caps, joins and the miter limit.
#include "platform/gdiplus/Pen.h"
#include "platform/gdiplus/Startup.h"

using namespace oxu::gdiplus;

namespace {

// Device pixels of a pen width in a unit, at the screen's 96 pixels per inch.
double PixelsPerUnit(GpUnit unit) {
  // A point is 1/72 inch, so a width of 3 points gives 3 * 96 / 72 = 4 pixels. Units not listed
  // count as pixels already.
  switch (unit) {
    case UnitPoint: return 96.0 / 72.0;
    case UnitInch: return 96.0;
    case UnitDocument: return 96.0 / 300.0;
    case UnitMillimeter: return 96.0 / 25.4;
    default: return 1.0;
  }
}

bool IsValidUnit(GpUnit unit) { return unit >= UnitWorld && unit <= UnitMillimeter; }
bool IsValidCap(GpLineCap cap) { return cap >= LineCapFlat && cap <= LineCapTriangle; }
// The dash cap values are not consecutive, so they are compared one by one instead of as a range.
bool IsValidDashCap(GpDashCap cap) { return cap == DashCapFlat || cap == DashCapRound || cap == DashCapTriangle; }

// Takes over the paint and stores the width already converted to pixels. The unit is kept beside
// it so that GdipGetPenWidth can convert back; changing one without the other would make the
// reported width wrong.
GpStatus NewPen(std::unique_ptr<Paint> paint, REAL width, GpUnit unit, GpPen** pen) {
  *pen = new GpPen{};
  (*pen)->paint = std::move(paint);
  (*pen)->width = static_cast<REAL>(width * PixelsPerUnit(unit));
  (*pen)->unit = unit;
  return Ok;
}

}  // namespace

GpStatus GdipCreatePen1(ARGB colour, REAL width, GpUnit unit, GpPen** pen) {
  GpStatus status = Admit(pen && IsValidUnit(unit));
  return status == Ok ? NewPen(std::make_unique<SolidPaint>(colour), width, unit, pen) : status;
}

GpStatus GdipCreatePen2(GpBrush* brush, REAL width, GpUnit unit, GpPen** pen) {
  // A null brush never reaches PaintOf, and a brush that yields no paint is refused by the same
  // check as a null one.
  Paint* paint = brush ? PaintOf(brush) : nullptr;
  GpStatus status = Admit(paint && pen && IsValidUnit(unit));
  // The caller still owns the brush; the pen owns the clone and frees it when deleted.
  return status == Ok ? NewPen(paint->Clone(), width, unit, pen) : status;
}

GpStatus GdipDeletePen(GpPen* pen) {
  GpStatus status = Admit(pen != nullptr);
  if (status == Ok) delete pen;
  return status;
}

GpStatus GdipSetPenStartCap(GpPen* pen, GpLineCap cap) {
  GpStatus status = Admit(pen && IsValidCap(cap));
  if (status == Ok) pen->startCap = cap;
  return status;
}

GpStatus GdipSetPenEndCap(GpPen* pen, GpLineCap cap) {
  GpStatus status = Admit(pen && IsValidCap(cap));
  if (status == Ok) pen->endCap = cap;
  return status;
}

GpStatus GdipSetPenDashCap197819(GpPen* pen, GpDashCap cap) {
  GpStatus status = Admit(pen && IsValidDashCap(cap));
  if (status == Ok) pen->dashCap = cap;
  return status;
}

GpStatus GdipSetPenLineCap197819(GpPen* pen, GpLineCap start, GpLineCap end, GpDashCap dash) {
  // All three caps are checked before the first is stored, so one bad value leaves the pen
  // unchanged.
  GpStatus status = Admit(pen && IsValidCap(start) && IsValidCap(end) && IsValidDashCap(dash));
  if (status != Ok) return status;
  pen->startCap = start;
  pen->endCap = end;
  pen->dashCap = dash;
  return Ok;
}

GpStatus GdipSetPenLineJoin(GpPen* pen, GpLineJoin join) {
  GpStatus status = Admit(pen && join >= LineJoinMiter && join <= LineJoinMiterClipped);
  if (status == Ok) pen->join = join;
  return status;
}

// Limits below 1 act as 1: a miter is never shorter than the line is wide.
GpStatus GdipSetPenMiterLimit(GpPen* pen, REAL limit) {
  GpStatus status = Admit(pen != nullptr);
  if (status == Ok) pen->miterLimit = limit < 1 ? 1 : limit;
  return status;
}

GpStatus GdipGetPenWidth(GpPen* pen, REAL* width) {
  GpStatus status = Admit(pen && width);
  // Undoes the conversion in NewPen: a pen made 3 points wide holds 4 pixels, and 4 / (96 / 72)
  // reports 3 again.
  if (status == Ok) *width = static_cast<REAL>(pen->width / PixelsPerUnit(pen->unit));
  return status;
}
