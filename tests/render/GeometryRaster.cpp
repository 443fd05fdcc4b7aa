#include "render/GeometryRaster.h"

#include <cmath>

#include "displaylist/elements/ZODElement.h"
#include "displaylist/elements/ZODElementGroup.h"
#include "platform/gdi/Gdi.h"

namespace OXU {

namespace {

constexpr COLORREF kInk = 0x000000;

// Selects a GDI object into the context for one drawing and deletes it afterwards.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), object_(object), old_(SelectObject(dc, object)) {}
  ~Selected() {
    SelectObject(dc_, old_);
    DeleteObject(object_);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ object_;
  HGDIOBJ old_;
};

}  // namespace

GeometryRaster::GeometryRaster(int pixels, float scale) : size_(pixels), scale_(scale) {
  SetCullingDisabled(true);
  dc_ = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = pixels;
  info.bmiHeader.biHeight = pixels;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bits_ = static_cast<uint32_t*>(bits);
  oldBitmap_ = SelectObject(dc_, bitmap_);
  PatBlt(dc_, 0, 0, pixels, pixels, WHITENESS);
}

GeometryRaster::~GeometryRaster() {
  SelectObject(dc_, oldBitmap_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

void GeometryRaster::DrawAll(ZODElementGroup& group) {
  group.Rewind();
  while (group.Next()) group.Current()->Render(*this, nullptr);
  GdiFlush();
}

bool GeometryRaster::IsInked(int x, int y) const {
  if (!bits_ || x < 0 || y < 0 || x >= size_ || y >= size_) return false;
  // DIB rows run bottom-up.
  return (bits_[static_cast<size_t>(size_ - 1 - y) * static_cast<size_t>(size_) + static_cast<size_t>(x)] &
          0xFFFFFFu) != 0xFFFFFFu;
}

std::vector<POINT> GeometryRaster::ToPixels(const DLPoint* points, int count) const {
  std::vector<POINT> pixels;
  for (int i = 0; i < count; ++i)
    pixels.push_back({static_cast<LONG>(std::lround(points[i].x * scale_)),
                      static_cast<LONG>(std::lround(points[i].y * scale_))});
  return pixels;
}

void GeometryRaster::Stroke(const DLPoint* points, int count, bool closed) {
  if (count < 1) return;
  std::vector<POINT> pixels = ToPixels(points, count);
  if (closed) pixels.push_back(pixels.front());
  // A single pixel still shows: the line ends one step to the right.
  if (pixels.size() == 1) pixels.push_back({pixels[0].x + 1, pixels[0].y});
  Selected pen(dc_, CreatePen(PS_SOLID, 1, kInk));
  Polyline(dc_, pixels.data(), static_cast<int>(pixels.size()));
}

void GeometryRaster::Fill(const DLPoint* points, int count) {
  if (count < 3) return;
  const std::vector<POINT> pixels = ToPixels(points, count);
  Selected pen(dc_, CreatePen(PS_SOLID, 1, kInk));
  Selected brush(dc_, CreateSolidBrush(kInk));
  Polygon(dc_, pixels.data(), count);
}

void GeometryRaster::DrawPoint(const DLPoint* point, const DLColor*, float size, int, DLRect*) {
  const float half = size / 2.0f;
  const DLPoint square[4] = {{point->x - half, point->y - half},
                             {point->x + half, point->y - half},
                             {point->x + half, point->y + half},
                             {point->x - half, point->y + half}};
  Fill(square, 4);
}

void GeometryRaster::DrawRun(const DLPoint* from, const DLPoint* to, const DLColor*, float width, DLRect*) {
  const std::vector<POINT> pixels = ToPixels(std::vector<DLPoint>{*from, *to}.data(), 2);
  Selected pen(dc_, CreatePen(PS_SOLID, std::max(1, static_cast<int>(std::lround(width * scale_))), kInk));
  Polyline(dc_, pixels.data(), 2);
}

void GeometryRaster::DrawLineSegment(const DLPoint* from, const DLPoint* to, DLRect*) {
  const DLPoint line[2] = {*from, *to};
  Stroke(line, 2, false);
}

void GeometryRaster::DrawLineGroup(const DLPoint* pairs, int count, DLRect*) {
  for (int i = 0; i + 1 < count; i += 2) Stroke(pairs + i, 2, false);
}

void GeometryRaster::DrawPolyLine(const DLPoint* points, int count, bool closed, DLRect*) {
  Stroke(points, count, closed);
}

void GeometryRaster::DrawTriStrip(const DLPoint* points, int count, DLRect*) {
  for (int i = 0; i + 2 < count; ++i) Fill(points + i, 3);
}

void GeometryRaster::DrawGradient(const DLPoint* points, const uint8_t*, const uint8_t*, const uint8_t*, int count,
                                  const uint32_t* triangles, int triangleCount, DLRect*) {
  for (int t = 0; t < triangleCount; ++t) {
    DLPoint corners[3];
    bool valid = true;
    for (int k = 0; k < 3; ++k) {
      const uint32_t index = triangles[3 * t + k];
      valid = valid && index < static_cast<uint32_t>(count);
      if (valid) corners[k] = points[index];
    }
    if (valid) Fill(corners, 3);
  }
}

void GeometryRaster::DrawPolygon(const DLPoint* points, int count, bool, DLRect*) { Fill(points, count); }

void GeometryRaster::Figures::AddPoint(const DLPoint& p) { figures_.back().points.push_back(p); }

void GeometryRaster::Figures::BeginPath(const DLMatrix*, bool) { figures_.assign(1, Figure{}); }

void GeometryRaster::Figures::EndFigure(bool close) {
  figures_.back().closed = close;
  figures_.emplace_back();
}

void GeometryRaster::Figures::EndPath(bool filled, bool stroked, bool clip, ClipOperation) {
  if (clip) return;
  for (const Figure& figure : figures_) {
    const int count = static_cast<int>(figure.points.size());
    if (filled) raster_.Fill(figure.points.data(), count);
    if (stroked) raster_.Stroke(figure.points.data(), count, figure.closed);
  }
}

}  // namespace OXU
