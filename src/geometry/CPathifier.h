// A point collector that also knows paths and figures: segments emit into it, and the path
// operations bracket what they emit.
#pragma once

#include <cstdint>

#include "geometry/CPointCollector.h"

namespace OXU {

// The clip-combining codes a path that ends as a clip is merged with.
enum class ClipOperation : int32_t { Set = 0, Clear = 1, And = 2, Or = 3, Xor = 4, Diff = 5 };

class CPathifier : public CPointCollector {
 public:
  // matrix: page units to the pathifier's units, or null.
  virtual void BeginPath(const DLMatrix* /*matrix*/, bool /*clip*/) {}
  // Fills and/or strokes the finished path or, with clip, merges it into the clip by `operation`.
  virtual void EndPath(bool /*filled*/, bool /*stroked*/, bool /*clip*/, ClipOperation /*operation*/) {}
  virtual void EndFigure(bool /*close*/) {}
  virtual void AbortPath() {}

 protected:
  CPathifier() = default;
};

}  // namespace OXU
