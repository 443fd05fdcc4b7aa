// Paths: figures of points with their types and a fill mode.
#include "platform/gdiplus/PathGeometry.h"
#include "platform/gdiplus/Startup.h"

using namespace oxu::gdiplus;

// Creates, counts and frees the heap-allocated path objects. Arguments are checked through Admit
// first, so a refused call leaves its output untouched.
GpStatus GdipCreatePath(GpFillMode mode, GpPath** path) {
  GpStatus status = Admit(path && IsValidFillMode(mode));
  if (status == Ok) *path = new GpPath{{}, {}, mode};
  return status;
}

GpStatus GdipCreatePath2(const GpPointF* points, const BYTE* types, INT count, GpFillMode mode, GpPath** path) {
  // Both arrays must hold `count` entries, since that many are copied. A count of zero makes an
  // empty path, though both pointers must still be non-null.
  GpStatus status = Admit(points && types && count >= 0 && path && IsValidFillMode(mode));
  if (status != Ok) return status;
  *path = new GpPath{std::vector<GpPointF>(points, points + count), std::vector<BYTE>(types, types + count), mode};
  return Ok;
}

GpStatus GdipDeletePath(GpPath* path) {
  GpStatus status = Admit(path != nullptr);
  if (status == Ok) delete path;
  return status;
}

GpStatus GdipGetPointCount(GpPath* path, INT* count) {
  GpStatus status = Admit(path && count);
  if (status == Ok) *count = static_cast<INT>(path->points.size());
  return status;
}
