// The anti-aliased renderer's path buffer: device points (floats) with their GDI+ point types,
// built figure by figure from the points a path element emits.
//
// At high zoom a page's paths reach far beyond the window; with clipping to the device on,
// every segment is cut to the device rectangle (or laid onto its border when it passes outside)
// so that GDI+ never receives far-away coordinates, and collinear axis-parallel steps along the
// border merge into one point so that a clipped outline does not grow with the zoom.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdiplus/GdiPlus.h"

namespace OXU {

// Whether device points span less than a speck (two pixels) both across and down: a fill that
// small is all edge, and outlining it to close seams with its neighbours would spread its ink
// over several times its area.
bool IsDeviceSpeck(const GpPointF* points, int count);

class GdiPlusDevicePath {
 public:
  static constexpr int kInitialCapacity = 4000;
  // The type of the last point of a closed figure.
  static constexpr BYTE kLineAndClose = PathPointTypeLine | PathPointTypeCloseSubpath;

  GdiPlusDevicePath();

  // The device rectangle, inclusive, that segments are clipped to.
  void SetDeviceRect(int xMin, int xMax, int yMin, int yMax);
  void SetClipToDevice(bool on) { clipToDevice_ = on; }
  bool ClipsToDevice() const { return clipToDevice_; }

  // Empties the path; the buffers keep their capacity.
  void Clear();

  // A new figure starts at the point.
  void PathMoveTo(float x, float y);
  // A line from the previous point to the point.
  void PathLineTo(float x, float y);
  // Draws back to the figure's start point and marks the figure closed.
  void PathCloseFigure();

  // Appends a point, dropping a repeat of the last point and merging a step that continues the
  // last axis-parallel step in the same direction into it.
  void AppendPathPoint(float x, float y, BYTE type);
  // Moves the last point (appends when the path is empty).
  void ReplaceLastPathPoint(float x, float y, BYTE type);
  // Cuts the segment to the device rectangle; a segment that passes outside is laid onto the
  // rectangle's border. The ends keep their roles.
  void ClipSegmentToDevice(float& x0, float& y0, float& x1, float& y1) const;

  const GpPointF* GetPoints() const { return points_.data(); }
  const BYTE* GetTypes() const { return types_.data(); }
  int GetCount() const { return static_cast<int>(points_.size()); }
  bool IsEmpty() const { return points_.empty(); }
  bool IsSpeck() const { return IsDeviceSpeck(points_.data(), GetCount()); }

 private:
  // Outcode bits of a point outside the device rectangle.
  static constexpr int kLeft = 1;
  static constexpr int kRight = 2;
  static constexpr int kAbove = 4;
  static constexpr int kBelow = 8;

  int OutcodeOf(float x, float y) const;
  void ClampByOutcode(float& x, float& y, int code) const;
  bool DiffersFromLast(float x, float y) const;

  std::vector<GpPointF> points_;
  std::vector<BYTE> types_;
  GpPointF figureStart_{0.0f, 0.0f};
  int figureStartIndex_ = 0;
  bool clipToDevice_ = false;
  // The end of the last segment as given, before clipping.
  GpPointF previous_{0.0f, 0.0f};
  float xMin_ = 0.0f;
  float xMax_ = 0.0f;
  float yMin_ = 0.0f;
  float yMax_ = 0.0f;
};

}  // namespace OXU
