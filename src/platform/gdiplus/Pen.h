// Pens: what they paint with (a copy of a colour or brush), their width in device pixels, caps
// and joins.
#pragma once

#include <memory>

#include "platform/gdiplus/Paint.h"

struct GpPen {
  std::unique_ptr<oxu::gdiplus::Paint> paint;
  REAL width = 1;  // device pixels; below 1 the pen draws one-pixel lines
  GpUnit unit = UnitWorld;
  GpLineCap startCap = LineCapFlat;
  GpLineCap endCap = LineCapFlat;
  GpDashCap dashCap = DashCapFlat;
  GpLineJoin join = LineJoinMiter;
  REAL miterLimit = 10;
};
