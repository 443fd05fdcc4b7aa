// A renderer that writes down, in order, the state calls and primitives the line records make,
// so that tests can read a page's call sequence as a list of names.
#pragma once

#include <string>
#include <vector>

#include "render/ZODRenderer.h"

namespace OXU::testing {

// Setters note their name and then forward to ZODRenderer, so the inherited state keeps up with
// the page. The name is noted first, so a setter called from within the base class would appear
// after its caller. Drawing overrides only record: they rasterise nothing and leave the DLRect
// argument untouched.
class TraceRenderer : public ZODRenderer {
 public:
  // A culled primitive would be missing from the sequence, so culling is off from the start.
  TraceRenderer() { SetCullingDisabled(true); }
  // Sets the inherited flag directly and adds nothing to calls.
  void SetDrawing(bool on) { drawingEnabled_ = on; }

  std::vector<std::string> calls;
  // Setters and DrawEllipse add no entry here, so an index into this list is not an index into
  // calls.
  std::vector<std::vector<DLPoint>> drawnPoints;  // the points of each primitive, in order

  void SetPenColor(const DLColor* c) override { Note("SetPenColor"); ZODRenderer::SetPenColor(c); }
  void SetPenWidth(float w) override { Note("SetPenWidth"); ZODRenderer::SetPenWidth(w); }
  void SetLinestyleIndex(int i) override { Note("SetLinestyleIndex"); ZODRenderer::SetLinestyleIndex(i); }
  void SetLinestylePattern(const DLLinestyle* p) override {
    Note("SetLinestylePattern");
    ZODRenderer::SetLinestylePattern(p);
  }
  void SetEndcapStyleStart(int s) override { Note("SetEndcapStyleStart"); ZODRenderer::SetEndcapStyleStart(s); }
  void SetEndcapStyleEnd(int s) override { Note("SetEndcapStyleEnd"); ZODRenderer::SetEndcapStyleEnd(s); }
  void SetJoinStyle(int s) override { Note("SetJoinStyle"); ZODRenderer::SetJoinStyle(s); }
  void SetROPCode(int r) override { Note("SetROPCode"); ZODRenderer::SetROPCode(r); }
  void SetPolyFillMode(int m) override { Note("SetPolyFillMode"); ZODRenderer::SetPolyFillMode(m); }
  void SetBrushColor(const DLColor* c) override { Note("SetBrushColor"); ZODRenderer::SetBrushColor(c); }
  void SetBrushHatch(const DLColor* c, int s, bool o, const DLColor* b) override {
    Note("SetBrushHatch");
    ZODRenderer::SetBrushHatch(c, s, o, b);
  }
  void SetPenHatch(const DLColor* c, int s, bool o, const DLColor* b) override {
    Note("SetPenHatch");
    ZODRenderer::SetPenHatch(c, s, o, b);
  }
  void SetAlpha(float a) override { Note("SetAlpha"); ZODRenderer::SetAlpha(a); }
  void SetColorBy(int m) override { Note("SetColorBy"); ZODRenderer::SetColorBy(m); }
  void SetLayer(int id) override { Note("SetLayer"); ZODRenderer::SetLayer(id); }
  void SetCurrentLayer(DLRenderByLayerCallback* l) override { Note("SetCurrentLayer"); ZODRenderer::SetCurrentLayer(l); }

  // Colour, size and style are dropped; only the name and the position are kept.
  void DrawPoint(const DLPoint* p, const DLColor*, float, int, DLRect*) override { Drawn("DrawPoint", p, 1); }
  void DrawRun(const DLPoint* a, const DLPoint* b, const DLColor*, float, DLRect*) override { Drawn2("DrawRun", a, b); }
  void DrawLineSegment(const DLPoint* a, const DLPoint* b, DLRect*) override { Drawn2("DrawLineSegment", a, b); }
  void DrawPolyLine(const DLPoint* p, int n, bool, DLRect*) override { Drawn("DrawPolyLine", p, n); }
  void DrawPolygon(const DLPoint* p, int n, bool, DLRect*) override { Drawn("DrawPolygon", p, n); }
  void DrawLineGroup(const DLPoint* p, int n, DLRect*) override { Drawn("DrawLineGroup", p, n); }
  void DrawTriStrip(const DLPoint* p, int n, DLRect*) override { Drawn("DrawTriStrip", p, n); }
  // Reports success without looking at the segment, and records no points.
  bool DrawEllipse(CEvaluatableElipticalArcSegment*, bool, bool) override {
    Note("DrawEllipse");
    return true;
  }

 private:
  void Note(const char* name) { calls.emplace_back(name); }
  void Drawn(const char* name, const DLPoint* p, int n) {
    Note(name);
    // Copies the points, since the caller's array may be gone when a test reads them. n must be
    // the number of points at p; 0 stores an empty list.
    drawnPoints.emplace_back(p, p + n);
  }
  void Drawn2(const char* name, const DLPoint* a, const DLPoint* b) {
    // Drawn needs adjacent points, so the two are first gathered in an array. It copies them
    // before the array goes out of scope.
    const DLPoint both[2] = {*a, *b};
    Drawn(name, both, 2);
  }
};

}  // namespace OXU::testing
