// A renderer that draws nothing and records every primitive it is asked for, with the render
// state of the moment, so that tests can check what elements and the renderer base draw.
#pragma once

#include <string>
#include <vector>

#include "foundation/DLString.h"
#include "render/ZODRenderer.h"

namespace OXU {

struct RecordedCall {
  std::string name;
  std::vector<DLPoint> points;
  ZODRenderState state;  // as it was when the primitive was called
  bool flag = false;     // closed, outline, fill, opaque or stroke-only, as the primitive has one
  DLString text;
  DLMatrix matrix;       // the placement of rasters and tiles, the arc matrix of ellipses
  std::vector<float> advances;  // of text drawn or measured
  float value = 0.0f;           // the answer of a query, as a number
};

class RecordingRenderer : public ZODRenderer {
 public:
  RecordingRenderer() = default;

  const std::vector<RecordedCall>& GetCalls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  // The calls of one primitive, in order.
  std::vector<RecordedCall> CallsNamed(const std::string& name) const;

  void EraseBackground(bool border, const DLRect* extents) override;
  void DrawPoint(const DLPoint* point, const DLColor* color, float size, int kind, DLRect* extents) override;
  void DrawRun(const DLPoint* from, const DLPoint* to, const DLColor* color, float width, DLRect* extents) override;
  void DrawLineSegment(const DLPoint* from, const DLPoint* to, DLRect* extents) override;
  void DrawLineGroup(const DLPoint* pairs, int count, DLRect* extents) override;
  void DrawPolyLine(const DLPoint* points, int count, bool closed, DLRect* extents) override;
  void DrawTriStrip(const DLPoint* points, int count, DLRect* extents) override;
  // Records the corners of every triangle, three points each.
  void DrawGradient(const DLPoint* points, const uint8_t* red, const uint8_t* green, const uint8_t* blue, int count,
                    const uint32_t* triangles, int triangleCount, DLRect* extents) override;
  void DrawPolygon(const DLPoint* points, int count, bool outline, DLRect* extents) override;
  void DrawText(const DLString* text, const DLPoint* origin, const float* advances, bool showCaret, int caretIndex,
                bool opaque, const DLColor* background, DLRect* extents) override;
  void DrawGlyphPath(const DLPoint* points, const uint8_t* types, int count, bool strokeOnly) override;
  void DrawRaster(CRasterImage* image, const DLMatrix* placement, const DLColor* color, float opacity, uint32_t rop,
                  const DLString* name) override;
  void FillWithRasterTile(CRasterImage* image, const DLMatrix* placement, const DLPoint* quad,
                          const DLPoint* origin) override;
  bool DrawEllipse(CEvaluatableElipticalArcSegment* arc, bool fill, bool stroke) override;
  void HitMapPolygon(const DLPoint* points, int count, bool outlineOnly, bool close) override;
  void AddHighlightPolygon(const DLPoint* points, int count) override;
  void DrawScreenWatermark(const ZODIsoBanners* settings) override;
  // Recorded with the start point, the text and the height as value.
  void DrawBannerTextLine(float height, float x, float y, const DLString* text) override;
  int BeginBlockArrayPattern(float minX, float minY, float maxX, float maxY) override;
  void EndBlockArrayPattern() override;
  void PlaceBlockArrayPattern(int pattern, float x, float y, int columns, int rows) override;

  // The markup brackets and output groups keep their base behaviour; groups are recorded with
  // their kind as value.
  bool BeginMarkup(CRedlineElement* markup) override;
  void EndMarkup(CRedlineElement* markup) override;
  void PushGroup(ZODOutputGroup* group) override;
  void PopGroup() override;

  // The font operations keep their base behaviour and are recorded with what they answered.
  void RealizeFont() override;
  void GetCharAdvances(const char16_t* text, float* advances, int count) override;
  void GetTextAscentDescent(const char16_t* text, int count, float* below, float* above, float* lineHeight) override;
  void GetFontExtents(float* descent, float* ascent) override;
  float FitTextHeight(const DLString* text, DLVector* direction, const DLRect* box, int lineCount) override;

 private:
  RecordedCall& Record(const char* name, const DLPoint* points, int count);

  std::vector<RecordedCall> calls_;
};

}  // namespace OXU
