// The tools that change what the view shows without touching the document: pan (which also
// follows links on a click), rubber-band zoom, slide zoom and rotation. The magnifier tool is in
// ZODMagnifierTool.h.
#pragma once

#include "foundation/DLString.h"
#include "view/ZODMouseTool.h"

namespace OXU {

// A markup with a note or hyperlink, an unsigned signature (which becomes the active one), a
// hyperlink, a logo or a block attribute lies under the window point.
bool IsLinkAt(ZODController& controller, const DLPoint& pointer);
// A click on such a thing: the host is given the link, the signature or the changemark.
void ActivateLinkAt(ZODController& controller, const DLPoint& pointer);

// Dragging with the right button zooms: up enlarges, down reduces, one percent a pixel.
class ZODDynamicRightMouseButtonZoomTool : public ZODMouseWheelZoomTool {
 public:
  using ZODMouseWheelZoomTool::ZODMouseWheelZoomTool;

  void OnRButtonDown() override { BeginDragZoom(); }
  void OnRButtonDrag() override { DragZoom(); }
  // Cursor 35 while the right button is held, 32 while the middle button pans.
  int GetCursorId() const override;

 protected:
  void BeginDragZoom();
  void DragZoom();

 private:
  float zoomAtPress_ = 1.0f;
  bool zoomStarted_ = false;
};

class ZODPanTool : public ZODDynamicRightMouseButtonZoomTool {
 public:
  ZODPanTool();

  int GetCursorId() const override;
  void OnLButtonDown() override { last_ = GetDownPosition(); }
  void OnLButtonDrag() override { PanFollowing(last_); }
  // A click on a link hands it to the host.
  void OnLClick() override;

 private:
  bool LooksForLinks() const;

  DLPoint last_;
};

class ZODZoomTool : public ZODDynamicRightMouseButtonZoomTool {
 public:
  ZODZoomTool();

  void Draw(HDC dc, ZODRenderer* renderer, const RECT* rect) override;
  void OnLButtonDown() override;
  void OnLButtonDrag() override;
  // A band more than 10 pixels each way zooms to it.
  void OnLButtonUp() override;

 private:
  RECT band_{};
  bool bandShown_ = false;
};

// Zooms by dragging up and down with either button.
class ZODSlideZoomTool : public ZODDynamicRightMouseButtonZoomTool {
 public:
  ZODSlideZoomTool();

  void OnLButtonDown() override { BeginDragZoom(); }
  void OnLButtonDrag() override { DragZoom(); }
};

class ZODRotateTool : public ZODMouseWheelZoomTool {
 public:
  ZODRotateTool();

  void Draw(HDC dc, ZODRenderer* renderer, const RECT* rect) override;
  void OnLButtonDown() override;
  // Turns the page with the pointer about the viewport's centre; Shift holds it to 45 degrees.
  void OnLButtonDrag() override;
  void OnLButtonUp() override;

 private:
  float PointerAngle() const;

  float rotationAtPress_ = 0.0f;
  float startAngle_ = 0.0f;
  bool guideShown_ = false;
  DLPoint guideEnd_;
};

}  // namespace OXU
