// The mouse tools: objects the controller owns, makes current and feeds with the pointer, wheel
// and key input of the drawing window. ZODMouseTool turns raw input into a fixed sequence of
// handler calls: it maps the pointer through an open auto-magnifier, applies the Shift
// constraints, converts to page coordinates, snaps to page geometry, tells a click from a drag
// after 5 pixels, scrolls when a drag leaves the viewport, and calls one handler per event. A
// tool overrides only the handlers it needs. ZODMouseWheelZoomTool adds wheel zoom and scroll
// and middle-button panning.
#pragma once

#include "geometry/DLPoint.h"
#include "platform/wintypes.h"
#include "view/ZODDrawableTool.h"

namespace OXU {

class CRedlineElement;
class ZODController;
class ZODView;
class ZODViewState;

class ZODMouseTool : public ZODDrawableTool {
 public:
  // Key commands of the drawing window that every tool understands; the text markup tool also
  // reads a typed character (its argument), Enter, Backspace, Home and End, and takes the four
  // scroll commands as the arrow keys.
  enum Command : int {
    kCommandCharacter = 0,
    kCommandDelete = 2,
    kCommandEnter = 3,
    kCommandCancel = 7,
    kCommandBackspace = 8,
    kCommandScrollLeft = 9,
    kCommandScrollRight = 10,
    kCommandScrollUp = 11,
    kCommandScrollDown = 12,
    kCommandZoomIn = 13,
    kCommandZoomOut = 14,
    kCommandHome = 15,
    kCommandEnd = 16,
  };
  // A drag starts once the pointer has moved more than this far from the press.
  static constexpr float kDragThreshold = 5.0f;

  ZODMouseTool(int toolId, int cursorId) : cursorId_(cursorId), toolId_(toolId) {}

  // --- Entry points the controller calls, with window pixels ---
  // The modifier keys (MK_SHIFT, MK_CONTROL) that came with the event about to be delivered;
  // the controller sets them before each pointer and key event.
  void SetEventKeys(UINT keys) { eventKeys_ = keys; }
  void MouseMove(float x, float y);
  void LButtonDown(float x, float y);
  void LButtonUp(float x, float y);
  void RButtonDown(float x, float y);
  void RButtonUp(float x, float y);
  void MButtonDown(float x, float y);
  void MButtonUp(float x, float y);
  void LButtonDblClk(float x, float y);

  // --- Virtual operations ---
  // Sends the redraw and refresh that the event asked for, once.
  void AfterEvent() override;
  bool IsDrawable() override { return true; }
  // The snap marker; tools add their own marks after calling this.
  void Draw(HDC dc, ZODRenderer* renderer, const RECT* rect) override;
  virtual void SetController(ZODController* controller) { controller_ = controller; }
  virtual void BeginInteraction();
  virtual void EndInteraction();
  virtual void Attach(ZODViewState* state);
  virtual void Detach();
  virtual int GetToolId() const { return toolId_; }
  virtual int GetCursorId() const { return cursorId_; }
  virtual int GetPropertyMask() const { return 0; }
  virtual void OnWheelUp() {}
  virtual void OnWheelDown() {}
  virtual void HandleCommand(int code, int arg);
  virtual void HandleCommandUp(int, int) {}
  virtual void NotifyToolChange();
  virtual bool Cancel() { return false; }
  virtual bool IsSnapOn() const;
  // Shift and Ctrl as the event being handled carried them (SetEventKeys).
  virtual bool IsShiftDown() const;
  virtual bool IsControlDown() const;
  virtual bool CanLButtonDown() const { return !rightDown_; }
  virtual bool CanRButtonDown() const { return !leftDown_; }
  virtual bool CanMButtonDown() const { return !middleDown_; }
  virtual bool CanLButtonDblClk() const { return !rightDown_; }
  virtual void OnLButtonDown() {}
  virtual void OnLButtonDrag() {}
  virtual void OnLButtonUp() {}
  virtual void OnDragStart() {}
  virtual void OnRButtonDown() {}
  virtual void OnRButtonDrag() {}
  virtual void OnRButtonUp() {}
  virtual void OnMButtonDown() {}
  virtual void OnMButtonDrag() {}
  virtual void OnMButtonUp() {}
  virtual void OnLClick() {}
  virtual void OnRClick() {}
  virtual void OnMClick() {}
  virtual void OnHover() {}
  virtual void OnLButtonDblClk() {}
  virtual bool IsIdle() const { return !leftDown_ && !rightDown_ && !middleDown_ && viewState_ != nullptr; }

  // --- For the markup and measuring tools ---
  CRedlineElement* HitTestMarkupAtPointer(bool& flag) const;
  // Opens an unframed magnifier around the pointer when the page is shown below its own size.
  void UpdateAutoMagnifier();
  void CloseAutoMagnifier();
  // Multiplies the open auto-magnifier's magnification, which the tool keeps for its next one.
  void MultiplyAutoMagnification(float factor);
  // The pointer left the window with a button held: the buttons count as released without
  // their release events, and the tool's unfinished work is cancelled; a tool that ends a lost
  // drag as a release gets that release at the last pointer position instead.
  void AbandonGesture();
  virtual bool ReleasesLostDrag() const { return false; }

  // --- Mode switches (kept across attachment) ---
  void SetSnapping(bool on) { snapping_ = on; }
  void SetSnapInverted(bool on) { snapInverted_ = on; }
  void SetConstrainOrthogonal(bool on) { constrainOrthogonal_ = on; }
  void SetConstrainOrthogonalOnPress(bool on) { constrainOrthogonalOnPress_ = on; }
  void SetConstrainToAngle(bool on, float referenceAngle, bool relative) {
    constrainToAngle_ = on;
    referenceAngle_ = referenceAngle;
    relativeAngle_ = relative;
  }
  void SetConstrainDiagonal(bool on) { constrainDiagonal_ = on; }
  // The page point the Shift constraints measure from (the press point until a tool moves it).
  void SetConstraintAnchor(const DLPoint& page) { anchor_ = page; }
  void SetConstraintWithoutShift(bool on) { constraintWithoutShift_ = on; }
  void SetAutoScroll(bool on) { autoScroll_ = on; }
  void SetMagnifierFollows(bool on) { magnifierFollows_ = on; }

  // --- State a test or a subclass reads ---
  const DLPoint& GetDownPosition() const { return down_; }
  const DLPoint& GetCurrentPosition() const { return current_; }
  const DLPoint& GetPagePosition() const { return pagePosition_; }
  const DLPoint& GetPageDownPosition() const { return pageDown_; }
  bool IsDragging() const { return dragging_; }
  bool IsSnapped() const { return snapped_; }
  bool IsPositionAccepted() const { return positionAccepted_; }
  bool IsAutoMagnifierOpen() const { return autoMagnifierOpen_; }
  bool IsLeftDown() const { return leftDown_; }
  bool IsRightDown() const { return rightDown_; }
  bool IsMiddleDown() const { return middleDown_; }
  ZODController* GetController() const { return controller_; }
  ZODViewState* GetViewState() const { return viewState_; }

 protected:
  ZODView* GetView() const;
  void RequestRedraw() { redrawPending_ = true; }
  void RequestViewRefresh() { viewRefreshPending_ = true; }
  void SuppressContextMenu() { contextMenuSuppressed_ = true; }
  // The page point of a window point, and back.
  DLPoint ToPage(const DLPoint& screen) const;
  DLPoint ToScreen(const DLPoint& page) const;

  bool interactiveOnLeftDrag_ = false;
  bool interactiveOnMiddleDrag_ = false;
  bool commandsEnabled_ = true;
  bool refreshOnAttach_ = true;
  int cursorId_;

 private:
  DLPoint MapThroughMagnifier(const DLPoint& position);
  // Shift constraints measured from the anchor; `press` applies only the press constraint.
  DLPoint Constrain(const DLPoint& position, bool press) const;
  bool ConstraintsApply() const;
  void UpdatePagePosition();
  void Snap();
  void AutoScroll();

  int toolId_;
  UINT eventKeys_ = 0;
  ZODViewState* viewState_ = nullptr;  // not owned
  ZODController* controller_ = nullptr;  // not owned
  bool leftDown_ = false;
  bool rightDown_ = false;
  bool middleDown_ = false;
  bool contextMenuSuppressed_ = false;
  bool snapping_ = false;
  bool snapInverted_ = false;
  bool snapped_ = false;
  int snapKind_ = 1;
  bool constrainOrthogonal_ = false;
  bool constrainOrthogonalOnPress_ = false;
  bool constrainToAngle_ = false;
  bool constrainDiagonal_ = false;
  float referenceAngle_ = 0.0f;
  bool relativeAngle_ = true;
  bool constraintWithoutShift_ = false;
  bool autoScroll_ = false;
  bool autoMagnifierOpen_ = false;
  bool magnifierFollows_ = false;
  bool positionAccepted_ = false;
  float magnification_ = 1.0f;
  DLPoint magnifierCentre_;
  DLPoint down_;
  DLPoint current_;
  DLPoint up_;
  DLPoint anchor_;
  DLPoint pageDown_;
  DLPoint pagePosition_;
  DLPoint pageUp_;
  bool redrawPending_ = false;
  bool viewRefreshPending_ = false;
  bool dragging_ = false;
  float lastMagnifierZoom_ = 0.0f;
};

// Wheel zoom about the pointer (scrolling on zoom-width pages) and middle-button panning, for
// every view tool.
class ZODMouseWheelZoomTool : public ZODMouseTool {
 public:
  using ZODMouseTool::ZODMouseTool;

  int GetCursorId() const override;
  void OnWheelUp() override;
  void OnWheelDown() override;
  void OnMButtonDown() override;
  void OnMButtonDrag() override;
  void OnMButtonUp() override;
  virtual void ZoomAtPointer(bool zoomIn);
  virtual void ScrollByWheel(bool up);

 protected:
  bool IsMiddlePanning() const { return middlePan_; }
  // Moves the view state so that the page follows the pointer from `last`; false when the
  // pointer has not moved a whole pixel.
  bool PanFollowing(DLPoint& last);
  bool IsCurrentPageZoomWidth() const;

 private:
  void Wheel(bool up);

  DLPoint lastMiddle_;
  bool middlePan_ = false;
};

}  // namespace OXU
