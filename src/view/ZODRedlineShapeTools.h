// The shape creation tools: what each one gives its markup from the press, the pointer and the
// release. Device points are view pixels (y down); the markups take page points.
#pragma once

#include <array>

#include "markup/tools/MarkupShapeGeometry.h"
#include "view/ZODRedlineCreateTools.h"

namespace OXU {

// A freehand stroke: every pointer move of the drag adds a point. The sketch (non-editable
// polyline) needs 2 points, the sketched polygon 3; both leave their markup unselected.
class CRedline_SketchTool : public CRedlineCreate_DragTool {
 public:
  CRedline_SketchTool(int toolId, int cursorId, int32_t elementType, int leastPoints);

 protected:
  void InitGeometry(CRedlineElement& element) override;
  void UpdateGeometry(CRedlineElement& element) override;
  bool CompleteGeometry(CRedlineElement& element) override;

 private:
  int leastPoints_;
};

// A line or arrow from the press to the pointer; Shift keeps it horizontal or vertical. Kept
// when it reaches 5 device units in either direction.
class CRedline_LineTool : public CRedlineCreate_DragTool {
 public:
  using CRedlineCreate_DragTool::CRedlineCreate_DragTool;

 protected:
  void InitGeometry(CRedlineElement& element) override;
  void UpdateGeometry(CRedlineElement& element) override;
  bool CompleteGeometry(CRedlineElement& element) override;
};

// The ellipse inscribed in the dragged rectangle (Shift: a circle). Its three points lie on a
// circle of 10000 device units around the press; the element's transform shrinks that circle
// to the rectangle.
class CRedline_EllipseTool : public CRedlineCreate_DragTool {
 public:
  using CRedlineCreate_DragTool::CRedlineCreate_DragTool;

 protected:
  void InitGeometry(CRedlineElement& element) override;
  void UpdateGeometry(CRedlineElement& element) override;
  bool CompleteGeometry(CRedlineElement& element) override;
};

// A rectangle of 32 points with corners rounded by a sixth of its shorter side.
class CRedline_RoundedRectTool : public CRedlineCreate_DragTool {
 public:
  using CRedlineCreate_DragTool::CRedlineCreate_DragTool;

 protected:
  void InitGeometry(CRedlineElement& element) override;
  void UpdateGeometry(CRedlineElement& element) override;
  bool CompleteGeometry(CRedlineElement& element) override;
};

// A changemark note, always square. A click places a note of DefaultChangemarkSize centred on
// it; a drag makes the note's size the next default. The note keeps the view it was made in,
// and its entry in the changemark list opens, waiting for the note's text.
class CRedline_ChangemarkTool : public CRedlineCreate_DragTool {
 public:
  CRedline_ChangemarkTool(int toolId, int cursorId, int32_t elementType);

 protected:
  void InitGeometry(CRedlineElement& element) override;
  void UpdateGeometry(CRedlineElement& element) override;
  bool CompleteGeometry(CRedlineElement& element) override;
  void AfterCreate(CRedlineElement& element) override;

 private:
  void RememberSize(int size) const;
};

// The rectangle cloud: its vertices are not offered for editing.
class CRedline_RectCloudTool : public CRedlineCreate_RectTool {
 public:
  using CRedlineCreate_RectTool::CRedlineCreate_RectTool;

 protected:
  void InitGeometry(CRedlineElement& element) override;
};

// The cross-out: two strokes, from the upper left to the lower right corner and from the upper
// right to the lower left.
class CRedline_XoutTool : public CRedlineCreate_RectTool {
 public:
  using CRedlineCreate_RectTool::CRedlineCreate_RectTool;

 protected:
  void InitGeometry(CRedlineElement& element) override;
  void UpdateGeometry(CRedlineElement& element) override;
};

// The scratch-out: a jittered zigzag that fills the dragged rectangle; the jitter is drawn once
// per press. Kept when the drag exceeds 5 device units in both directions.
class CRedline_SquigleRectTool : public CRedlineCreate_DragTool {
 public:
  using CRedlineCreate_DragTool::CRedlineCreate_DragTool;

 protected:
  void InitGeometry(CRedlineElement& element) override;
  void UpdateGeometry(CRedlineElement& element) override;
  bool CompleteGeometry(CRedlineElement& element) override;

 private:
  std::array<DLPoint, kSquigglePoints> jitter_{};
  std::array<DLPoint, kSquigglePoints> path_{};
};

}  // namespace OXU
