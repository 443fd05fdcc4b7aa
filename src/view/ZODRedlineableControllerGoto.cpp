// Moves of the view to a markup's stored view, to the changemarks of the application's list and
// to checkviews.
#include <memory>

#include "displaylist/document/ZODDocument.h"
#include "displaylist/elements/CDLUICallback.h"
#include "foundation/WarningList.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/model/IRedlineableDocument.h"
#include "markup/model/RedlineCheckviewElements.h"
#include "markup/model/ZODRedlinePage.h"
#include "view/ZODGotoRedlineElementAnimateEvent.h"
#include "view/ZODRedlineableController.h"
#include "view/ZODView.h"

namespace OXU {

namespace {

constexpr int kWarningPageNotLoaded = 5;
constexpr int kEventViewChanged = 6;

}  // namespace

// Starts an animated move from the view's present state to the one stored with the markup. The
// view, the markup's page and its stored view are used without a check here, so they must exist
// before the call.
void ZODRedlineableController::MoveToMarkup(CRedlineElement& markup, bool placeOnPage) {
  ZODView* view = GetView();
  auto move = std::make_unique<ZODGotoRedlineElementAnimateEvent>(GetOwner(), markup.GetGuid());
  move->From() = view->GetViewState();
  ZODViewState& to = move->To();
  // A copy, so the fitting below changes the target of this move and leaves the markup's stored
  // view as it was.
  to = *markup.GetViewStatePointer();
  const RECT viewport = view->GetViewState().GetDeviceRect();
  const int page = markup.GetPage()->GetPageIndex();
  // Changemarks have their transform worked out anew from the page's extents and the present
  // viewport; plain markups and checkviews keep the stored one. In both cases the zoom is then
  // fitted to the viewport.
  if (placeOnPage) {
    ZODDocument* document = view->GetDocument();
    to.UpdateTransform(document != nullptr ? document->GetPageExtents(page) : nullptr, &viewport);
  }
  to.AdjustZoomToViewport(&viewport);
  move->SetTargetPage(page);
  move->Start();
  // The view owns the move from here on and `move` is null afterwards, so the target page and the
  // start have to come first.
  view->SetAnimateEvent(std::move(move));
}

void ZODRedlineableController::GotoChangemarkElement(CRedlineElement* changemark) {
  ZODView* view = GetView();
  if (HasNoPage() || view == nullptr || GetOwner() == nullptr || changemark == nullptr || changemark->GetPage() == nullptr)
    return;
  // Read before the selection is cleared, which would lose it. A changemark that was selected ends
  // as the only selected markup; one that was not stays unselected.
  const bool selected = changemark->IsSelected();
  ClearSelection(true);
  if (selected) {
    changemark->Select();
    NotifyMarkupsChanged();
  }
  const int page = changemark->GetPage()->GetPageIndex();
  ZODDocument* document = view->GetDocument();
  // The page is loaded before the move because MoveToMarkup asks the document for its extents.
  // Page indices count from 0, so a failure on index 4 is reported as page 5.
  if (document == nullptr || !document->LoadPage(page)) {
    DLString text;
    text.Format(u"Failed to load page %d for Changemark target", page + 1);
    GetWarningList().AddWarning(kWarningPageNotLoaded, text);
    return;
  }
  MoveToMarkup(*changemark, true);
}

// `f2` counts only together with `f1` (17 with it, 13 without), and `f3` only when `f1` is false
// (5 or 1). The view change event follows whichever code was sent.
void ZODRedlineableController::ReportChangemarkMove(bool f1, bool f2, bool f3) {
  SendEvent(f1 ? (f2 ? 17 : 13) : (f3 ? 5 : 1));
  SendEvent(kEventViewChanged);
}

void ZODRedlineableController::GotoChangemark(CRedlineElement* changemark, bool f1, bool f2, bool f3) {
  CRedlineableDisplayListApp* app = RedlineableApp();
  if (HasNoPage() || GetView() == nullptr || app == nullptr || changemark == nullptr || changemark->GetPage() == nullptr)
    return;
  GotoChangemarkElement(changemark);
  // The application keeps its current changemark as a position in its list, so the element is
  // looked up again by GUID.
  app->SetCurrentChangemark(app->FindChangemark(&changemark->GetGuid()));
  ReportChangemarkMove(f1, f2, f3);
}

// The same move for a caller that holds the position instead of the element; a negative index, or
// one for which the application has no element, changes nothing.
void ZODRedlineableController::GotoChangemarkByIndex(int index, bool f1, bool f2, bool f3) {
  CRedlineableDisplayListApp* app = RedlineableApp();
  if (HasNoPage() || GetView() == nullptr || app == nullptr || index < 0) return;
  CRedlineElement* changemark = app->GetChangemarkElement(index);
  if (changemark == nullptr || changemark->GetPage() == nullptr) return;
  GotoChangemarkElement(changemark);
  app->SetCurrentChangemark(index);
  ReportChangemarkMove(f1, f2, f3);
}

// Unlike the changemark moves, this leaves the selection and the application's current changemark
// alone.
void ZODRedlineableController::GotoMarkup(const GUID& guid) {
  IRedlineableDocument* layer = MarkupLayer();
  ZODView* view = GetView();
  if (view == nullptr || HasNoPage() || layer == nullptr) return;
  GUID key = guid;
  CRedlineElement* markup = layer->FindElementByGuid(&key);
  if (markup == nullptr || markup->GetPage() == nullptr) return;
  if (ZODDocument* document = view->GetDocument()) document->LoadPage(markup->GetPage()->GetPageIndex());
  MoveToMarkup(*markup, false);
  NotifyRedraw();
}

void ZODRedlineableController::GotoCheckview(const GUID& guid, bool select, bool f2, bool quiet, bool f3) {
  if (!quiet) {
    if (!select) ClearSelection(true);
    // Sent before the checkview is looked up, so the host hears of a GUID that leads to no move
    // too. The code is 42 or 43 when both `select` and `f3` are set, otherwise 44. The host gets
    // the address of the caller's GUID, not a copy, and must copy the value to keep it.
    if (CDLUICallback* callback = GetOwner() != nullptr ? GetOwner()->GetUICallback() : nullptr)
      callback->NotifyEvent(select && f3 ? (f2 ? 42 : 43) : 44, reinterpret_cast<intptr_t>(&guid));
    NotifyRedraw();
  }
  ZODView* view = GetView();
  CRedlineCheckviewElement* checkview = redlineableView_ != nullptr ? FindCheckview(guid, true) : nullptr;
  if (view == nullptr || checkview == nullptr) return;
  // Done for quiet calls too: `quiet` holds back the host's event and the early redraw, not the
  // change of selection or the move.
  ClearSelection(true);
  if (select) {
    checkview->Select();
    NotifyMarkupsChanged();
  }
  const ZODRedlinePage* page = checkview->GetPage();
  ZODDocument* document = view->GetDocument();
  if (document != nullptr && (page->GetDriverFormatVersion() == 0 || page->IsNormalised()))
    document->LoadPage(page->GetPageIndex());
  MoveToMarkup(*checkview, false);
  BeginCheckviewHighlight(guid);
}

// Draws the changemark's stored view into `image` with the changemark's own layer visibility,
// without moving the view on screen. The copy right is checked before the index, so without it
// even an unknown index gives kNotAllowed.
IChangemarkSnapshotSource::Result ZODRedlineableController::DrawChangemarkView(int index, CColorRasterImageDC& image) {
  CRedlineableDisplayListApp* app = RedlineableApp();
  ZODView* view = GetView();
  if (HasNoPage() || view == nullptr || app == nullptr) return kFailed;
  // The picture carries the document's content out of the viewer, as a copy does.
  if (!view->IsRightGranted(kRightCopy)) return kNotAllowed;
  CRedlineElement* changemark = app->GetChangemarkElement(index);
  if (changemark == nullptr || changemark->GetPage() == nullptr) return kFailed;
  const ZODViewState state = *changemark->GetViewStatePointer();
  return view->RenderPageToRaster(image, state, changemark->GetPage()->GetPageIndex(),
                                  changemark->GetLayerVisibilityTable())
             ? kDrawn
             : kFailed;
}

}  // namespace OXU
