// The tools that place content chosen beforehand: the raster tool a picture file, the stamp tool
// a stamp template. A click places the content at its natural size, centred on the click and
// upright on the screen; a drag scales it to the drag, aspect kept, its diagonal from the press
// as long as the drag and in the drag's quadrant. A box of 10 device units or less in either
// direction counts as a click. The content is placed by the markup's element-to-world matrix;
// its points never move.
#pragma once

#include "view/ZODRedlineCreateTools.h"

namespace OXU {

class CRedline_PlacedContentTool : public CRedlineCreate_DragTool {
 public:
  // A drag box must exceed this in both directions to size the content.
  static constexpr float kLeastSizingBox = 10.0f;

  using CRedlineCreate_DragTool::CRedlineCreate_DragTool;

  bool IsSizedByDragging() const { return sizedByDragging_; }

 protected:
  void UpdateGeometry(CRedlineElement& element) override;
  bool CompleteGeometry(CRedlineElement& element) override;
  // The content's width and height in its own units; false without content.
  virtual bool ContentSize(CRedlineElement& element, float& width, float& height) const = 0;
  // The page length of one content unit at the natural size.
  virtual double NaturalScale(CRedlineElement& element) const = 0;
  // How close the pointer may come to the press on each axis, in device units.
  virtual float LeastSpan() const { return 0.0f; }
  void SetSizedByDragging(bool on) { sizedByDragging_ = on; }

 private:
  // The angle that turns the content upright on the screen.
  float ScreenUprightAngle() const;

  bool sizedByDragging_ = false;
};

class CRedline_RasterTool : public CRedline_PlacedContentTool {
 public:
  using CRedline_PlacedContentTool::CRedline_PlacedContentTool;

  // The raster tool offers no property of its own.
  int GetPropertyMask() const override { return 0; }
  // A black-and-white picture is placed as a monochrome raster.
  void SetMonochrome(bool monochrome) { monochrome_ = monochrome; }
  bool IsMonochrome() const { return monochrome_; }

 protected:
  void InitGeometry(CRedlineElement& element) override;
  bool ContentSize(CRedlineElement& element, float& width, float& height) const override;
  // One pixel at the picture's resolution (96 dpi when it gives none).
  double NaturalScale(CRedlineElement& element) const override;

 private:
  bool monochrome_ = false;
};

class CRedline_StampTool : public CRedline_PlacedContentTool {
 public:
  using CRedline_PlacedContentTool::CRedline_PlacedContentTool;

 protected:
  // Loads the pending template, scales its fonts and lines to the page and moves its content to
  // start at the origin.
  void InitGeometry(CRedlineElement& element) override;
  bool ContentSize(CRedlineElement& element, float& width, float& height) const override;
  // The template's units in the current page's units.
  double NaturalScale(CRedlineElement& element) const override;
  float LeastSpan() const override { return 2.0f; }
  // The stamp's tokens take their values (date, user...) once it is placed.
  void AfterCreate(CRedlineElement& element) override;

 private:
  double StampToPage(CRedlineElement& element) const;
};

}  // namespace OXU
