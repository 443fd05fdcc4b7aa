// One character of a display-list font: its outline in em units (y upward) as path points
// with one path point type each, and its advance. In a fonts block each coordinate travels
// as a 10-bit step between the outline's offset and its largest extent. Small text draws from
// pictures: blended, from anti-aliased pictures of the glyph as the device shows it; quickly,
// from a one-bit picture made once at 100 pixels per em.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/DLColor.h"
#include "geometry/DLMatrix.h"
#include "geometry/DLPoint.h"

class DLBinaryInFile;
class DLBinaryOutFile;

namespace OXU {

class CEvaluatableLoopList;
class CMonochromeRasterImage;
class CRasterImage;
class ZODRenderer;

class ZODGlyph {
 public:
  ZODGlyph();
  virtual ~ZODGlyph();
  ZODGlyph(const ZODGlyph&) = delete;
  ZODGlyph& operator=(const ZODGlyph&) = delete;

  // A glyph of a block of that version (1, 2 or 3); false when the file ended early.
  bool Read(DLBinaryInFile& in, int version);
  // The newest glyph layout (version 3).
  void Write(DLBinaryOutFile& out) const;

  // Replace the outline, then simplify and bound it.
  void SetOutline(const DLPoint* points, const uint8_t* types, uint32_t count, float advance);
  void SetOutlineFromLoopData(const void* loops, int32_t length, float advance);
  void SetOutlineFromLoops(const CEvaluatableLoopList& loops, float advance);

  // The given advance; else the outline's width when that exceeds 0.01 em; else half an em.
  float GetAdvance() const;
  uint32_t GetPointCount() const { return static_cast<uint32_t>(points_.size()); }
  const DLPoint* GetPoints() const { return points_.data(); }
  const uint8_t* GetPointTypes() const { return types_.data(); }
  float GetMinX() const { return minX_; }
  float GetMaxX() const { return maxX_; }
  float GetMinY() const { return minY_; }
  float GetMaxY() const { return maxY_; }
  bool IsUsed() const { return used_; }
  void SetUsed(bool used) { used_ = used; }

  // The picture at 100 pixels per em, made when missing; false when the glyph is too large to
  // draw from a picture. Text of a renderer asking for bold embedded fonts is emboldened.
  bool RenderBitmap(ZODRenderer* renderer);
  // Blends the picture into the target in the colour (smoothed when blending): m maps picture pixels (y upward, the
  // picture's origin at GetBitmapOrigin from the glyph origin) to target pixels. A glyph
  // without ink or a picture under 2 x 2 pixels draws nothing.
  void DrawBitmap(CRasterImage* target, const DLMatrix& m, const DLColor& color, bool blend);
  // The picture's lower left corner from the glyph origin, in picture pixels, y upward.
  int GetBitmapOriginX() const { return bitmapOriginX_; }
  int GetBitmapOriginY() const { return bitmapOriginY_; }
  bool IsBitmapEmpty() const { return emptyBitmap_; }

  // Blends the glyph into a colour raster in the colour, anti-aliased as the device shows it
  // through m (glyph units to target pixels, y down from the target's top): from a picture of
  // its coverage at that size and turn and at its place within a pixel (to a sixteenth),
  // made the first time and kept for the few sizes last shown. Bold text of an embedded font is
  // widened as its one-bit picture is. False when the glyph is too large for a picture.
  bool DrawSmooth(CRasterImage* target, const DLMatrix& m, const DLColor& color, bool embolden);

  // Hands the outline to a clip collector so that text can act as a clip outline.
  void EmitOutline(ZODRenderer* collector, bool flag) const;

 private:
  // Smallest and largest x and y over the points, Bezier segments sampled along the curve.
  void UpdateBounds();
  void Simplify();

  // A picture of the glyph's coverage, a byte a pixel, and what it was made for: the linear part
  // of the device matrix in 1/64 pixel, the origin's place within its pixel in sixteenths, and
  // widening; its box from the origin's pixel.
  struct Coverage {
    std::array<int32_t, 7> key{};
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> alpha;
  };
  static Coverage MakeCoverage(const std::vector<DLPoint>& points, const std::vector<uint8_t>& types,
                               const DLMatrix& m, const std::array<int32_t, 7>& key, float widening,
                               float minX, float minY, float maxX, float maxY);
  static void BlendCoverage(const Coverage& coverage, CRasterImage& target, int x, int y, const DLColor& color);

  std::unique_ptr<CMonochromeRasterImage> bitmap_;
  std::vector<Coverage> coverages_;  // the most recently made last
  std::vector<uint8_t> types_;
  std::vector<DLPoint> points_;
  float minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
  float advance_ = 0;
  int bitmapOriginX_ = 0;
  int bitmapOriginY_ = 0;
  bool emptyBitmap_ = false;
  bool used_ = false;
};

}  // namespace OXU
