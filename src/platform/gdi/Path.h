// The path bracket of a device context: figures recorded in device coordinates between
// BeginPath and EndPath, kept with the point types that GetPath reports.
#pragma once

#include <vector>

#include "platform/gdi/GdiTypes.h"

namespace oxu::gdi {

struct PathPoint {
  double x;
  double y;
  BYTE type;
};

struct Path {
  enum class State { None, Open, Closed };
  State state = State::None;
  std::vector<PathPoint> points;
  bool figureOpen = false;  // a move-to is owed before the next segment when false

  void Clear() {
    points.clear();
    figureOpen = false;
  }
};

}  // namespace oxu::gdi
