/*
 * Runs a change over a set of markups forwards or backwards with the bookkeeping around it, and
 * leaves the change of one markup to RedoElement and UndoElement of the derived events. Markups
 * are looked up in the document by GUID at each pass, and one that is not found is skipped. The
 * document is reached through the page, so SetPage must come before anything that looks a markup
 * up. Redo also gathers the area that ShowAffectedArea later brings into view.
 */
#include "markup/model/ZODRedlineEvent.h"

#include <atomic>

#include "displaylist/elements/CDLUICallback.h"
#include "foundation/LogManager.h"
#include "foundation/SystemTime.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementLogEvents.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineEventKinds.h"
#include "markup/model/ZODRedlinePage.h"

namespace OXU {

namespace {

// Engine events: a markup changed; the same for markups flagged to report as such.
constexpr int kMarkupChangedEvent = 29;
constexpr int kFlaggedMarkupChangedEvent = 37;

}  // namespace

// The counter is shared by all events and stepped atomically, so events made on different threads
// still get different numbers. The first is 1; 0 is not handed out.
ZODRedlineEvent::ZODRedlineEvent(int32_t kind) : kind_(kind) {
  static std::atomic<uint64_t> lastSerial{0};
  serial_ = ++lastSerial;
}

ZODRedlineDocument* ZODRedlineEvent::GetDocument() const { return page_ != nullptr ? page_->GetRedlineDocument() : nullptr; }

void ZODRedlineEvent::AddElement(const GUID& guid) { guids_.push_back(guid); }

CRedlineElement* ZODRedlineEvent::GetSingleElement() const {
  const ZODRedlineDocument* document = GetDocument();
  return guids_.size() == 1 && document != nullptr ? document->FindElementByGuid(guids_[0]) : nullptr;
}

// The page stored here also decides which markups add their extents in Redo. Detaching keeps the
// page and area last stored.
void ZODRedlineEvent::SetController(IRedlineEventView* view) {
  view_ = view;
  if (view == nullptr) return;
  pageIndex_ = view->GetCurrentPage();
  areaToShow_ = view->GetVisibleRect();
}

void ZODRedlineEvent::ShowAffectedArea() {
  if (view_ == nullptr) return;
  view_->GotoPage(pageIndex_);
  view_->EnsureRectVisible(areaToShow_);
}

void ZODRedlineEvent::AddExtents(const DLRect& extents) {
  if (extents.minX == -1.0f || extents.minY == -1.0f || extents.maxX == -1.0f || extents.maxY == -1.0f) return;
  // The first rectangle replaces the -1 bounds instead of being joined to them: a union with them
  // would stretch a change at 10 to 20 down to -1.
  if (!extentsSet_) {
    extents_ = extents;
    extentsSet_ = true;
  } else {
    extents_.Union(extents);
  }
  areaToShow_ = extents_;
}

void ZODRedlineEvent::NotifyElementChanged(const CRedlineElement& element) {
  // The suppression is used up by one call, so in an event of several markups only the first goes
  // unreported.
  if (suppressNotification_) {
    suppressNotification_ = false;
    return;
  }
  const ZODRedlineDocument* document = GetDocument();
  CDLUICallback* callback = document != nullptr ? document->GetUICallback() : nullptr;
  if (callback == nullptr) return;
  const bool flagged = (element.GetMask() & 0x800000) != 0;
  callback->NotifyEvent(flagged ? kFlaggedMarkupChangedEvent : kMarkupChangedEvent,
                        reinterpret_cast<intptr_t>(&element.GetGuid()));
}

void ZODRedlineEvent::Redo(bool log) {
  ZODRedlineDocument* document = GetDocument();
  // With a captured state, a drag redone at offset 5 and then at 8 ends at 8, not 13. This inner
  // Undo neither logs nor notifies the host.
  if (UndoBeforeRedo()) {
    CSuspendLogging quiet;
    Undo(false);
  }
  bool blockout = false;
  for (size_t i = 0; document != nullptr && i < guids_.size(); ++i) {
    CRedlineElement* element = document->FindElementByGuid(guids_[i]);
    if (element == nullptr) continue;
    std::unique_ptr<CRedlineElement_Redo_LogEvent> event;
    // Made before the change and destroyed at the end of the pass, so the log event spans the
    // change. The first Redo with log performs the change and is not logged as a redo; earlier
    // ones without log do not count.
    if (redoneOnce_ && log) event = std::make_unique<CRedlineElement_Redo_LogEvent>(&guids_[i]);
    RedoElement(*element, static_cast<int>(i));
    element->SetModificationTime(static_cast<int32_t>(System::GetTime32()));
    DLRect extents;
    element->ComputeBounds(extents);
    // Bounds are taken after the change, and only from markups on the page stored by
    // SetController. They add up over repeated Redos, since the extents are not reset.
    if (element->GetPage() != nullptr && element->GetPage()->GetPageIndex() == pageIndex_) AddExtents(extents);
    if (log) NotifyElementChanged(*element);
    blockout = blockout || element->GetTypeId() == kRedlineBlockout;
  }
  if (log) redoneOnce_ = true;
  if (document == nullptr) return;
  document->SetModified();
  if (blockout) document->SetRefreshPending(true);
}

void ZODRedlineEvent::Undo(bool log) {
  ZODRedlineDocument* document = GetDocument();
  bool blockout = false;
  // The test comes before the decrement, so the unsigned index stops at 0 without wrapping: three
  // markups are visited as 2, 1, 0.
  for (size_t i = guids_.size(); document != nullptr && i-- > 0;) {
    CRedlineElement* element = document->FindElementByGuid(guids_[i]);
    if (element == nullptr) continue;
    std::unique_ptr<CRedlineElement_Undo_LogEvent> event;
    if (log) event = std::make_unique<CRedlineElement_Undo_LogEvent>(&guids_[i]);
    UndoElement(*element, static_cast<int>(i));
    if (log) NotifyElementChanged(*element);
    blockout = blockout || element->GetTypeId() == kRedlineBlockout;
  }
  if (document == nullptr) return;
  document->SetModified();
  if (blockout) document->SetRefreshPending(true);
}

// The new event has no page, view or markups yet; the caller sets the page before adding markups.
// Numbers outside the enumeration, such as 0, 8 or 23, give null.
std::unique_ptr<ZODRedlineEvent> CreateRedlineEvent(int32_t kind) {
  switch (kind) {
    case kRedlineEventCreate: return std::make_unique<ZODRedlineCreateEvent>();
    case kRedlineEventDelete: return std::make_unique<ZODRedlineDeleteEvent>();
    case kRedlineEventMove: return std::make_unique<ZODRedlineMoveEvent>();
    case kRedlineEventResize: return std::make_unique<ZODRedlineResizeEvent>();
    case kRedlineEventRotate: return std::make_unique<ZODRedlineRotateEvent>();
    case kRedlineEventChangeArcSweep: return std::make_unique<ZODRedlineChangeArcSweepEvent>();
    case kRedlineEventMovePoint: return std::make_unique<ZODRedlineMovePointEvent>();
    case kRedlineEventChangeProperty: return std::make_unique<ZODRedlineChangePropertyEvent>();
    case kRedlineEventTextChange: return std::make_unique<ZODRedlineTextChangeEvent>();
    case kRedlineEventAlterChangemark: return std::make_unique<ZODRedlineAlterChangemarkEvent>();
    case kRedlineEventBlockoutPeekThrough: return std::make_unique<ZODRedlineBlockoutPeekThroughEvent>();
    case kRedlineEventBlockoutPeekThroughGroup: return std::make_unique<ZODRedlineBlockoutPeekThroughGroupEvent>();
    case kRedlineEventSetSignatureImage: return std::make_unique<SetSignatureImageEvent>();
    case kRedlineEventAlterCheckview: return std::make_unique<ZODRedlineAlterCheckviewEvent>();
    case kRedlineEventAspectResize: return std::make_unique<ZODRedlineAspectResizeEvent>();
    case kRedlineEventMoveLeaderPoint: return std::make_unique<ZODRedlineMoveLeaderPointEvent>();
    case kRedlineEventCreateMeasureCategory: return std::make_unique<CreateMeasureCategoryEvent>();
    case kRedlineEventEditMeasureCategory: return std::make_unique<EditMeasureCategoryEvent>();
    case kRedlineEventDeleteMeasureCategory: return std::make_unique<DeleteMeasureCategoryEvent>();
    case kRedlineEventGroupStart: return std::make_unique<ZODUndoGroupStart>();
    case kRedlineEventGroupEnd: return std::make_unique<ZODUndoGroupEnd>();
    default: return nullptr;
  }
}

}  // namespace OXU
