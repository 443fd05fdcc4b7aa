// Undo events: one object per change of markups, which knows the markups it touched (by GUID,
// so that it stays valid when a markup object is replaced) and performs the change on Redo.
// The markup document keeps them in its undo list; events of kinds 19 and 20 open and close a
// group that undo and redo treat as one step.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/DLString.h"
#include "geometry/DLRect.h"
#include "platform/wintypes.h"

namespace OXU {

class CRedlineElement;
class ZODRedlineDocument;
class ZODRedlinePage;

// The event kinds.
enum RedlineEventKind : int32_t {
  kRedlineEventCreate = 1,
  kRedlineEventDelete = 2,
  kRedlineEventMove = 3,
  kRedlineEventResize = 4,
  kRedlineEventRotate = 5,
  kRedlineEventChangeArcSweep = 6,
  kRedlineEventMovePoint = 7,
  kRedlineEventChangeProperty = 9,
  kRedlineEventTextChange = 10,
  kRedlineEventAlterChangemark = 11,
  kRedlineEventBlockoutPeekThrough = 12,
  kRedlineEventAspectResize = 13,
  kRedlineEventMoveLeaderPoint = 14,
  kRedlineEventCreateMeasureCategory = 15,
  kRedlineEventEditMeasureCategory = 16,
  kRedlineEventDeleteMeasureCategory = 17,
  kRedlineEventBlockoutPeekThroughGroup = 18,
  kRedlineEventGroupStart = 19,
  kRedlineEventGroupEnd = 20,
  kRedlineEventSetSignatureImage = 21,
  kRedlineEventAlterCheckview = 22,
};

// What an event asks of the controller whose view it brings back to the change: the page and
// the visible page area when the event is made, going to a page and showing an area.
class IRedlineEventView {
 public:
  virtual int GetCurrentPage() const = 0;
  virtual DLRect GetVisibleRect() const = 0;
  virtual void GotoPage(int page) = 0;
  virtual void EnsureRectVisible(const DLRect& area) = 0;
  // Repaints the view (a changed note or instruction text shows at once).
  virtual void RequestRedraw() = 0;

 protected:
  ~IRedlineEventView() = default;
};

class ZODRedlineEvent {
 public:
  ZODRedlineEvent(const ZODRedlineEvent&) = delete;
  ZODRedlineEvent& operator=(const ZODRedlineEvent&) = delete;
  virtual ~ZODRedlineEvent() = default;

  // Performs the change (again): each markup found by its GUID is changed and stamped with the
  // time. Kinds that change geometry first return to the state captured when the event was
  // made, so that a drag redone at each mouse move moves by the full offset, once. With log,
  // markups are told to the host and, from the second Redo on, each is logged as redone.
  virtual void Redo(bool log);
  // Takes the change back, markup by markup from the last.
  virtual void Undo(bool log);
  // Binds the event to the controller whose view it shows (null detaches it): the page and
  // the visible area of that moment are what it shows until a changed markup reports extents.
  virtual void SetController(IRedlineEventView* view);
  // Brings the controller's view to the page and area of the change; nothing without one.
  virtual void ShowAffectedArea();
  // Appends a markup by GUID.
  virtual void AddElement(const GUID& guid);
  // Whether Redo returns to the captured state first.
  virtual bool UndoBeforeRedo() const { return true; }

  int32_t GetKind() const { return kind_; }
  // Tells this event from every other of the process, so that a tool can hold an event of the
  // undo list by its number and find out when the list let it go.
  uint64_t GetSerial() const { return serial_; }
  const DLString& GetAuthor() const { return author_; }
  void SetAuthor(const DLString& author) { author_ = author; }
  ZODRedlinePage* GetPage() const { return page_; }
  void SetPage(ZODRedlinePage* page) { page_ = page; }
  bool GetShowOnUndo() const { return showOnUndo_; }
  void SetShowOnUndo(bool show) { showOnUndo_ = show; }
  const std::vector<GUID>& GetElementGuids() const { return guids_; }
  int GetElementCount() const { return static_cast<int>(guids_.size()); }
  // The one markup of an event that holds exactly one, or null.
  CRedlineElement* GetSingleElement() const;
  // The page area shown again: the union of the changed markups' extents once any reported.
  const DLRect& GetAreaToShow() const { return areaToShow_; }
  // Grows the extents of the change by a rectangle (one with a bound of -1 is ignored).
  void AddExtents(const DLRect& extents);

 protected:
  explicit ZODRedlineEvent(int32_t kind);

  // The change of one markup, the i-th of the event.
  virtual void RedoElement(CRedlineElement& /*element*/, int /*index*/) {}
  virtual void UndoElement(CRedlineElement& /*element*/, int /*index*/) {}
  ZODRedlineDocument* GetDocument() const;
  IRedlineEventView* GetView() const { return view_; }
  // Tells the host that a markup changed (once skipped after SetSuppressNotification).
  void NotifyElementChanged(const CRedlineElement& element);
  void SetSuppressNotification(bool suppress) { suppressNotification_ = suppress; }

 private:
  int32_t kind_;
  uint64_t serial_;
  DLString author_;
  std::vector<GUID> guids_;
  ZODRedlinePage* page_ = nullptr;
  bool suppressNotification_ = false;
  bool redoneOnce_ = false;
  bool showOnUndo_ = true;
  DLRect areaToShow_;
  DLRect extents_ = DLRect::FromBounds(-1.0f, -1.0f, -1.0f, -1.0f);
  bool extentsSet_ = false;
  int pageIndex_ = -1;
  IRedlineEventView* view_ = nullptr;
};

// The brackets of an undo group: they change nothing themselves.
class ZODUndoGroupStart final : public ZODRedlineEvent {
 public:
  ZODUndoGroupStart() : ZODRedlineEvent(kRedlineEventGroupStart) {}
};

class ZODUndoGroupEnd final : public ZODRedlineEvent {
 public:
  ZODUndoGroupEnd() : ZODRedlineEvent(kRedlineEventGroupEnd) {}
};

// A new event of the kind; null for kinds without an event class here (8, 23 and beyond, and
// the blockout peek-through, signature image and checkview text kinds, whose markup operations
// do not exist yet).
std::unique_ptr<ZODRedlineEvent> CreateRedlineEvent(int32_t kind);

}  // namespace OXU
