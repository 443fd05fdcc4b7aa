// The markup creation tools' base: a creation tool is an edit tool that, when a press lands on
// neither a selected markup nor one of its handles, begins a new markup of its type, grows it
// with the pointer and, at the end of the gesture, keeps it as one undoable creation or drops
// it. Every creation is logged, also one the size rule drops; Cancel leaves no trace.
//
// The markup under construction belongs to its page from the moment it is made; the tool keeps
// only its GUID and looks it up in the active markup document each time, so that undo history
// that is cut or cleared, or a document that goes, never leaves the tool holding a freed markup.
// The creation's log event is opened only around the record it writes, so that nothing else
// the user does meanwhile is logged inside it.
//
// CRedlineCreate_DragTool grows its markup from the press to the release;
// CRedlineCreate_RectTool's markup is the rectangle the drag spans; CRedlineCreate_PointTool
// places one point per click until a double click, Enter, Escape or a right press ends it (or,
// with a fixed count, the click after the last point).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/wintypes.h"
#include "view/ZODRedlineEditTool.h"

namespace OXU {

class CRedlineElement;
class ZODRedlineDocument;

class CRedlineCreateTool : public ZODRedlineEditTool {
 public:
  CRedlineCreateTool(int toolId, int cursorId, int32_t elementType);

  void Attach(ZODViewState* state) override;
  void Detach() override;
  // The properties of the markups the tool makes, without the two that only finished markups
  // have (0x400, 0x800) and the measure category, which a markup being drawn has none of.
  int GetPropertyMask() const override;
  // Drops the markup under construction without an undo step or a log record; true when there
  // was one.
  bool Cancel() override;
  bool IsInOperation() const override { return creating_ || ZODRedlineEditTool::IsInOperation(); }
  // A markup dragged when the pointer is lost is finished where the pointer was last seen.
  bool ReleasesLostDrag() const override { return true; }
  void Reset() override;
  void OnLButtonDown() override;
  void OnLButtonDrag() override;
  void OnLButtonUp() override;

  int32_t GetElementType() const { return elementType_; }
  bool IsCreating() const { return creating_; }
  // The markup under construction; null when there is none or it has gone.
  CRedlineElement* GetCreatedElement() const;

 protected:
  // Makes the markup on the current page of the active markup document and gives it its first
  // points; false when nothing was made.
  virtual bool BeginCreate();
  // Ends the construction: the markup is kept as one undoable creation (selected unless the
  // tool says otherwise) or, when the geometry says so, deleted; a changemark is deleted when
  // asked to discard one. The creation is logged either way.
  void FinishCreate(bool discardChangemark);

  virtual void InitGeometry(CRedlineElement& element) { (void)element; }
  virtual void UpdateGeometry(CRedlineElement& element) = 0;
  // Whether the markup is kept.
  virtual bool CompleteGeometry(CRedlineElement& element) { (void)element; return true; }
  virtual void AfterCreate(CRedlineElement& element) { (void)element; }

  // A press that the edit tool takes: on a selected markup of the active document (with its
  // handles) it moves or resizes the selection instead of creating.
  bool PressGoesToEditing() const;
  // The press lands on one of the selection's handles.
  bool PressOnSelectionHandle() const;
  // Begins a creation at the press: hover and selection cleared, the markup made and shown.
  void StartCreating();
  // While creating, the markup follows the pointer; false when the tool is not creating.
  bool FollowPointer();
  void SetCreating(bool on) { creating_ = on; }
  // Ends the text selection the tools that mark the page's text drive: the area rectangle,
  // the view's highlights, hover and markup selection.
  void DropTextSelection();
  void SetSelectAfterCreate(bool on) { selectAfterCreate_ = on; }

  // The size rule: the markup's page extents on the screen reach 5 device units, in both
  // directions or in either.
  static constexpr float kLeastOnScreen = 5.0f;
  bool ReachesOnScreen(CRedlineElement& element, bool both) const;
  // How far the pointer is from the press on each axis, in device units.
  DLPoint DragSpan() const;
  // The length of one page unit in device units.
  float ViewScale() const;
  // Replaces the markup's points by these device points.
  void SetDevicePoints(CRedlineElement& element, const DLPoint* points, int count) const;
  // A changemark note for the markup over the device rectangle (no larger than the note size),
  // as its own undoable creation; the note is selected instead of the markup and its entry in
  // the changemark list opens.
  void AddChangemarkForMarkup(const RECT& rect, CRedlineElement& markup);
  // The side of a changemark note placed with a click (device units): the viewer setting.
  int DefaultChangemarkSize() const;
  // The markup keeps the view it was made in: the view state, the layers shown and the page.
  void StoreCurrentView(CRedlineElement& element) const;
  // The markup's points start again as `count` copies of the press point.
  void RepeatPressPoint(CRedlineElement& element, int count) const;

 private:
  void ForgetCreation();

  int32_t elementType_;
  GUID created_{};
  bool hasCreated_ = false;
  bool creating_ = false;
  bool creationToLog_ = false;
  bool selectAfterCreate_ = true;
};

// Press, drag, release.
class CRedlineCreate_DragTool : public CRedlineCreateTool {
 public:
  using CRedlineCreateTool::CRedlineCreateTool;
};

// The markup is the rectangle the drag spans (Shift makes it a square); a drag of 1 unit or
// less in either direction is dropped.
class CRedlineCreate_RectTool : public CRedlineCreateTool {
 public:
  using CRedlineCreateTool::CRedlineCreateTool;

 protected:
  void InitGeometry(CRedlineElement& element) override;
  void UpdateGeometry(CRedlineElement& element) override;
  bool CompleteGeometry(CRedlineElement& element) override;
};

// One point per click, the last one following the pointer; Shift makes each new segment
// horizontal or vertical from the click before.
class CRedlineCreate_PointTool : public CRedlineCreateTool {
 public:
  // `requiredPoints` above 0: the markup has exactly that many points and the click after the
  // last one ends it.
  CRedlineCreate_PointTool(int toolId, int cursorId, int32_t elementType, int requiredPoints = 0);

  void HandleCommand(int code, int arg) override;
  void OnLButtonDown() override;
  void OnLButtonUp() override;
  void OnHover() override;
  void OnLButtonDblClk() override;
  void OnRButtonDown() override;

 protected:
  void InitGeometry(CRedlineElement& element) override;
  void UpdateGeometry(CRedlineElement& element) override;
  bool CompleteGeometry(CRedlineElement& element) override;

 private:
  bool HasFixedCount() const { return requiredPoints_ > 0; }
  // A double click, Enter, Escape or a right press ends a markup without a fixed count.
  bool Finish();

  int requiredPoints_;
};

// The creation tool of a tool table entry; null for the tools made elsewhere.
std::unique_ptr<ZODRedlineTool> MakeCreationTool(const RedlineToolEntry& entry);

}  // namespace OXU
