// The select-and-edit tool of markups. A click selects the own markup under the pointer (Ctrl
// adds to the selection or, released without a drag, takes a selected one out again); a press
// on empty page drags a rubber band whose markups become the selection; a drag from a selected
// markup moves the whole selection; the selection's handles resize it about the opposite
// handle, rotate it about its centre, and move single vertices, a text's size grip, the corners
// of a rotated text box and a measurement's label. A double click opens what the markup holds.
// With the adopt option, Shift-press takes over another author's markup.
//
// Every change is one undo event of the active markup document per drag, applied again at each
// pointer move with the whole offset, scale or angle from the press; only the last step is
// logged. The tool holds that event by number, so an undo list cut or cleared under a drag
// leaves it with nothing rather than a freed event.
//
// Pasted markups ride the tool: BeginPlacement arms it, the paste feeds it a press, and the
// markups follow the pointer until the next press places them and closes the paste's undo
// group. The tool holds them by GUID.
//
// Files: input, handles, cursor and drawing (this one's .cpp); the drag steps (…Steps.cpp).
#pragma once

#include <vector>

#include "markup/model/PendingUndoEvent.h"
#include "view/ZODRedlineTools.h"

namespace OXU {

class CRedlineElement;

// Which handles a selection shows.
struct SelectionHandleKinds {
  bool box = false;
  bool rotation = false;
  bool vertices = false;
  bool textSize = false;
  bool leader = false;
  bool rotatedCorners = false;
  bool bounds = false;
};

// The handles of one selected markup (`single`, with its device bounds), or of a selection of
// several (`single` null).
SelectionHandleKinds HandleKindsOf(const CRedlineElement* single, const RECT& bounds);

class ZODRedlineEditTool : public ZODRedlineTool {
 public:
  // Handle indexes; box handles 0 to 7 run west, east, north, south, north-west, north-east,
  // south-west, south-east.
  enum Handle : int {
    kNoHandle = -1,
    kWest = 0,
    kEast = 1,
    kNorth = 2,
    kSouth = 3,
    kNorthWest = 4,
    kNorthEast = 5,
    kSouthWest = 6,
    kSouthEast = 7,
    kRotation = 8,
    kCentre = 9,
    kVertex = 10,
    kTextSize = 11,
    kRotatedTopLeft = 12,
    kRotatedTopRight = 13,
    kRotatedBottomLeft = 14,
    kRotatedBottomRight = 15,
    kLeader = 16,
  };
  // Cursor codes the control maps to its cursors.
  enum Cursor : int {
    kCursorRotate = 4,
    kCursorWestEast = 6,
    kCursorNorthSouth = 7,
    kCursorNorthWestSouthEast = 8,
    kCursorNorthEastSouthWest = 9,
    kCursorFourWay = 10,
    kCursorOverMarkup = 33,
    kCursorOverMarkupPressed = 34,
  };
  // A handle is hit within this many pixels on both axes.
  static constexpr int kHandleReach = 7;
  // The rotation handle stands this far above the centre, and at least this far from the top.
  static constexpr int kRotationHandleRise = 40;
  static constexpr int kRotationHandleMargin = 10;
  // A move of this many pixels or less moves nothing.
  static constexpr float kMoveDeadZone = 3.0f;

  ZODRedlineEditTool(int toolId, int cursorId, int32_t markupType);

  void Draw(HDC dc, ZODRenderer* renderer, const RECT* rect) override;
  void Attach(ZODViewState* state) override;
  void Detach() override;
  int GetCursorId() const override;
  void OnLButtonDown() override;
  void OnLButtonDrag() override;
  void OnLButtonUp() override;
  void OnDragStart() override;
  void OnLClick() override;
  void OnHover() override;
  void OnLButtonDblClk() override;
  bool IsInOperation() const override { return ZODRedlineTool::IsInOperation() || placing_; }
  void Reset() override;

  // Placement of pasted markups, held by GUID: the next press picks them up, and the press
  // after it places them.
  void BeginPlacement(std::vector<GUID> pasted);
  bool IsPlacing() const { return placing_; }
  bool IsPlacementArmed() const { return armed_; }

  // The handle under the pointer and its cursor code; false when none is.
  bool HitTestHandles(int& cursor, int& handle) const;
  // The editable markup under the pointer (with selected markups only, only a selected one)
  // and its cursor code; null when none is.
  CRedlineElement* HitTestEditableMarkup(int& cursor) const;
  static int RotatedHandleCursor(int handle, const DLPoint corners[4]);
  // The handle positions for the selection as it was last drawn.
  void UpdateHandles() const;
  const POINT* GetHandlePoints() const { return handles_; }
  const std::vector<POINT>& GetVertexHandles() const { return vertices_; }
  int GetHandleIndex() const { return handleIndex_; }
  bool IsMoving() const { return moving_; }
  bool IsRubberBanding() const { return rubberBand_; }

  // Creation tools hand a press over to editing only on a markup that is already selected.
  void SetSelectedMarkupsOnly(bool on) { selectedMarkupsOnly_ = on; }

 protected:
  // The controller's active markup document and current page.
  ZODRedlineDocument* ActiveDocument() const;
  int CurrentPage() const;
  // Shows the changemark's entry of its document's changemark list, when it has one; the entry
  // of a changemark just made waits for its note.
  void OpenChangemark(const CRedlineElement& changemark, bool newlyCreated);
  // Shows the checkview selected and asks for its instructions: those of a checkview just drawn
  // are typed afresh, others are edited.
  void OpenCheckview(const CRedlineElement& checkview, bool newlyCreated);

 private:
  // Clears the drag and press state (Attach, Detach, Reset).
  void ClearState();
  // The kinds that the current selection shows; false without a selection.
  bool CurrentHandleKinds(SelectionHandleKinds& kinds, CRedlineElement*& single) const;
  int CursorOfHandle(int handle) const;
  void PressOnMarkup(CRedlineElement* markup);
  bool AdoptMarkupUnderPointer();
  void StartRubberBand();
  void EndRubberBand();
  void EndPlacement();
  void DrawHandles(HDC dc, ZODRenderer* renderer);

  // Drag steps (…Steps.cpp); `final` marks the release.
  void BeginHandleDrag(int handle);
  void TrackHandle(bool final);
  // The pending event of the kind with the selection (or the carried markups) in it; made
  // at the first step. Null without a document or when the document refuses the event.
  template <class Event>
  Event* PendingEvent(int32_t kind);
  void GiveSelection(ZODRedlineEvent& event);
  void TrackMove(bool final);
  void BeginResize();
  void TrackResize(bool final);
  void BeginAspectResize();
  void TrackAspectResize(bool final);
  void BeginRotate();
  void TrackRotate(bool final);
  void BeginPointEdit();
  void TrackPointEdit(bool final);
  void TrackTextSize(bool final);
  void TrackLeaderPoint(bool final);
  // The page length of one device pixel.
  float PageLengthOfPixel() const;
  // The measurement of a measuring markup follows its new geometry.
  void UpdateMeasurement(CRedlineElement& markup);

  PendingUndoEvent pending_;
  int handleIndex_ = kNoHandle;
  int boxWidth_ = 1;
  int boxHeight_ = 1;
  DLPoint anchor_;
  // The page point a move measures from: the press that began it (for pasted markups, the
  // paste's press, not the one that places them).
  DLPoint moveFrom_;
  DLVector aspectDiagonal_;
  float aspectDiagonalLength_ = 0.0f;
  bool aspectFirstStep_ = true;
  POINT rotationCentre_{0, 0};
  bool rubberBand_ = false;
  bool handleDrag_ = false;
  int vertexIndex_ = 0;
  bool moving_ = false;
  bool selectedMarkupsOnly_ = false;
  bool armed_ = false;
  bool placing_ = false;
  bool ctrlClickPending_ = false;
  bool pressedOnMarkup_ = false;
  bool openedMagnifier_ = false;
  // The drag's event left the undo list under it: the drag changes nothing more.
  bool dragLost_ = false;
  float startFontSize_ = 0.0f;
  std::vector<GUID> carried_;
  // Filled by UpdateHandles, from the selection as last drawn.
  mutable POINT handles_[10] = {};
  mutable std::vector<POINT> vertices_;
  mutable DLPoint rotatedCorners_[4];
};

}  // namespace OXU
