// Glyph outlines from engine paths for the Type 1 generator.
#include <cmath>
#include <cstdint>
#include <limits>

#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gfx/pth.h"
#include "pdfengine/gfx/pthstroke.h"
#include "pdfengine/gfx/type1gen.h"

namespace pdfengine {

namespace {

// Cut toward zero; what lies beyond the integers (or is no number) is held at their ends.
int32_t Truncated(double value) {
  // NaN fails both comparisons below, so it must be caught first. The bounds come before the cast
  // because casting a double outside the int32_t range is undefined.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

void T1Gen::AddPath(const Pth* path) {
  const int32_t count = path->GetCount();
  for (int32_t i = 0; i < count; ++i) {
    const PthElement& e = path->At(i);
    // Absolute positions are cut, not steps, so rounding does not build up: x at 0.6, 1.2, 1.8
    // gives 0, 1, 1, while cutting each step of 0.6 would never leave 0.
    const int32_t x = Truncated(e.x), y = Truncated(e.y);
    switch (e.kind) {
      case kPthMove: MoveTo(x, y); break;
      case kPthLine: LineTo(x, y); break;
      case kPthClose: ClosePath(); break;
      case kPthCurve: {
        // The index test stands first so that At is not asked for an element past the end.
        rt_Check(i + 2 < count && path->At(i + 1).kind == kPthCurve && path->At(i + 2).kind == kPthCurve,
                 "assert: curve has three points");
        const PthElement& c2 = path->At(i + 1);
        const PthElement& end = path->At(i + 2);
        CurveTo(x, y, Truncated(c2.x), Truncated(c2.y), Truncated(end.x), Truncated(end.y));
        // Skips the two points used here; the loop's own step then reaches the next element.
        i += 2;
        break;
      }
      default: rt_Fatal("assert: path element kind");
    }
  }
}

void T1Gen::AddStrokedPath(const Pth* path, double width, int cap, int join, double miterLimit) {
  // The steps below change the path in place, so they work on a clone and the caller's path stays
  // as it was.
  auto* copy = static_cast<Pth*>(path->Clone());
  Pth* outline = nullptr;
  try {
    copy->RemoveDuplicates(1e-6);
    copy->FlattenDefault();  // the stroker reads polylines
    // Only the sign of the limit carries the direction: -10 strokes with limit 10 and then
    // reverses.
    outline = Pth_Stroke(copy, cap, width, join, std::fabs(miterLimit));
    if (miterLimit < 0) outline->Reverse();
    AddPath(outline);
  } catch (...) {
    gco_Release(outline);
    copy->Release();
    throw;
  }
  gco_Release(outline);
  copy->Release();
}

}  // namespace pdfengine
