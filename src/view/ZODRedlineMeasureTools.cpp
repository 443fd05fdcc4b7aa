/*
 * Turns mouse gestures into measurement markups. A class template wraps each gesture class and
 * adds what a markup needs: the category's colour and fill while drawing, a record of the document
 * and page a shape was begun on, and the creation of the markup from the gathered points. A press
 * starts the shape, each later input first checks that its document and page are still current,
 * and CreateMeasureMarkup ends it and notifies the host. The count tool supplies its own one-point
 * gesture on the same base, and a factory builds the tools from the shared tool table.
 */
#include "view/ZODRedlineMeasureTools.h"

#include "displaylist/document/ZODDocument.h"
#include "displaylist/elements/CDLUICallback.h"
#include "generator/CDisplayListApp.h"
#include "markup/model/CMeasureCategory.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/IMeasureCategoryList.h"
#include "markup/model/RedlineElementLogEvents.h"
#include "markup/model/RedlineElementProperties.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineEvent.h"
#include "render/ZODRenderer.h"
#include "view/IRedlineableController.h"
#include "view/ZODController.h"
#include "view/ZODRedlineTools.h"
#include "view/ZODView.h"

namespace OXU {
namespace {

// Engine event: a measurement markup was made.
constexpr int kEventMeasurementCreated = 36;
// The category kind whose shapes are filled.
constexpr int32_t kAreaCategory = 1;
const DLColor kUncategorisedShape{0, 0, 255};
const DLColor kUncategorisedCount{0, 255, 0};

// Follows the default markup properties to the category they name. The result is null when a link
// in that chain is missing or the stored value does not convert to a GUID, and the drawing code
// then uses the uncategorised colours.
CMeasureCategory* FindCurrentCategory(ZODController* controller, ZODRedlineDocument* document) {
  IRedlineableController* markups = controller != nullptr ? controller->GetRedlineableControllerInterface() : nullptr;
  const CRedlineElementProperties* defaults = markups != nullptr ? markups->GetDefaultMarkupProperties() : nullptr;
  IMeasureCategoryList* categories = document != nullptr ? document->GetMeasureCategoryList() : nullptr;
  GUID guid{};
  if (defaults == nullptr || categories == nullptr || !defaults->MeasureCategoryGuid.ToGuid(guid)) return nullptr;
  return categories->FindByGuid(guid);
}

// The measurement markup of the points on the current page, bound to its category and scaled to
// the page, as one undoable creation, selected and logged; null when none could be made.
CRedlineElement* MakeMeasureMarkup(ZODController& controller, ZODRedlineDocument& document, ZODDocument& pages,
                       CDLUICallback& host, int32_t type, const CPointList& points) {
  const int page = controller.GetCurrentPage();
  CRedlineElement* element = page >= 0 ? document.CreateElement(page, type) : nullptr;
  if (element == nullptr) return nullptr;
  CRedlineElement_Create_LogEvent logged;
  element->InitPoints();
  // The geometry goes in before the scale, the category and the label, because the label's place
  // is worked out from the finished shape.
  for (int i = 0; i < points.GetCount(); ++i) element->AddPoint(points[i]);
  // Page scale and host scale multiply, in double: 0.5 and 48 give 24.
  element->SetMeasureScale(static_cast<double>(pages.GetPageUnitScale(page)) * host.GetPageScale());
  element->BindMeasureCategory(&document);
  // The label's default place depends on the category (an area's label sits at its centre).
  if (type != kRedlineMeasureCount) element->ComputeLeaderPoints();
  if (ZODRedlineEvent* creation =
          document.AddUndoEvent(kRedlineEventCreate, page, dynamic_cast<IRedlineEventView*>(&controller), true)) {
    // The event refers to the markup by GUID, and Redo with true applies the creation with
    // logging.
    creation->AddElement(element->GetGuid());
    creation->Redo(true);
  }
  element->Select();
  LogCreatedElement(element);
  return element;
}

}  // namespace

// --- Base ---

template <class Gesture>
ZODRedlineDocument* CRedlineMeasureBaseTool<Gesture>::ActiveDocument() const {
  ZODController* controller = this->GetController();
  return controller != nullptr ? controller->GetActiveRedlineDocument() : nullptr;
}

template <class Gesture>
void CRedlineMeasureBaseTool<Gesture>::SetInProgress(bool on) {
  // Only the first press of a shape records its owner. Further presses, as for the corners of a
  // polygon, leave the record alone, so it still names the document and page the shape was begun
  // on.
  if (on && !inProgress_) {
    document_ = ActiveDocument();
    documentInstance_ = document_ != nullptr ? document_->GetInstanceNumber() : 0;
    page_ = this->GetController() != nullptr ? this->GetController()->GetCurrentPage() : -1;
  } else if (!on) {
    document_ = nullptr;
    documentInstance_ = 0;
    page_ = -1;
  }
  inProgress_ = on;
}

// Cancels a shape whose document or page is no longer the current one and returns true, which
// tells the input handlers to ignore the event. A polygon begun on page 3 is dropped at the first
// input after a change to page 4.
template <class Gesture>
bool CRedlineMeasureBaseTool<Gesture>::DropOrphanedShape() {
  if (!inProgress_) return false;
  ZODRedlineDocument* active = ActiveDocument();
  const int page = this->GetController() != nullptr ? this->GetController()->GetCurrentPage() : -1;
  // The instance number is compared as well as the pointer, since a new document may be allocated
  // at the address of one that is gone. The stored pointer is compared here, not followed.
  if (page == page_ && active == document_ && (active == nullptr || active->GetInstanceNumber() == documentInstance_))
    return false;
  Cancel();
  return true;
}

template <class Gesture>
CMeasureCategory* CRedlineMeasureBaseTool<Gesture>::GetCurrentCategory() const {
  return FindCurrentCategory(this->GetController(), ActiveDocument());
}

template <class Gesture>
int CRedlineMeasureBaseTool<Gesture>::GetPropertyMask() const {
  // These three properties are taken out of what the markup type supports while the tool is in
  // use.
  const PropertyMask finishedOnly = RedlineMask::kHyperlink | RedlineMask::kComment | RedlineMask::kMeasureCategoryGuid;
  return static_cast<int>(CRedlineElement::PropertyMaskForType(markupType_) & ~finishedOnly);
}

template <class Gesture>
void CRedlineMeasureBaseTool<Gesture>::Draw(HDC dc, ZODRenderer* renderer, const RECT* rect) {
  // Without a shape in progress the gesture's own drawing is bypassed, so points left from an
  // earlier shape do not show.
  if (!inProgress_) {
    ZODMouseWheelZoomTool::Draw(dc, renderer, rect);
    return;
  }
  // The category is looked up at every draw, so a change of category during a shape shows at the
  // next redraw. Shapes without a category are filled too.
  const CMeasureCategory* category = GetCurrentCategory();
  const DLColor colour = category != nullptr ? category->GetColor() : kUncategorisedShape;
  this->SetColor(colour.red, colour.green, colour.blue);
  this->SetFill(category == nullptr || category->GetUnitSettings().values[0] == kAreaCategory);
  Gesture::Draw(dc, renderer, rect);
}

template <class Gesture>
void CRedlineMeasureBaseTool<Gesture>::Attach(ZODViewState* state) {
  SetInProgress(false);
  Gesture::Attach(state);
}

template <class Gesture>
void CRedlineMeasureBaseTool<Gesture>::Detach() {
  SetInProgress(false);
  Gesture::Detach();
}

template <class Gesture>
bool CRedlineMeasureBaseTool<Gesture>::Cancel() {
  SetInProgress(false);
  return Gesture::Cancel();
}

template <class Gesture>
void CRedlineMeasureBaseTool<Gesture>::HandleCommand(int code, int arg) {
  // The result is not used: the command still reaches the gesture after a stale shape has been
  // dropped.
  DropOrphanedShape();
  Gesture::HandleCommand(code, arg);
}

template <class Gesture>
void CRedlineMeasureBaseTool<Gesture>::OnLButtonDown() {
  // A press goes on even when a stale shape was dropped, because it can begin a new one.
  DropOrphanedShape();
  if (ZODController* controller = this->GetController()) {
    controller->ClearHover();
    controller->ClearMarkupSelection();
  }
  this->RequestRedraw();
  // Marked before the gesture sees the press. If the gesture finishes a shape within this call,
  // CreateMeasureMarkup clears the mark, and setting it afterwards would leave the tool in
  // progress with no shape.
  SetInProgress(true);
  Gesture::OnLButtonDown();
}

template <class Gesture>
void CRedlineMeasureBaseTool<Gesture>::OnLButtonDrag() {
  if (!DropOrphanedShape()) Gesture::OnLButtonDrag();
}

template <class Gesture>
void CRedlineMeasureBaseTool<Gesture>::OnLButtonUp() {
  if (!DropOrphanedShape()) Gesture::OnLButtonUp();
}

template <class Gesture>
void CRedlineMeasureBaseTool<Gesture>::OnHover() {
  if (!DropOrphanedShape()) Gesture::OnHover();
}

template <class Gesture>
void CRedlineMeasureBaseTool<Gesture>::OnLButtonDblClk() {
  if (!DropOrphanedShape()) Gesture::OnLButtonDblClk();
}

template <class Gesture>
void CRedlineMeasureBaseTool<Gesture>::OnRButtonDown() {
  if (!DropOrphanedShape()) Gesture::OnRButtonDown();
}

template <class Gesture>
void CRedlineMeasureBaseTool<Gesture>::CreateMeasureMarkup() {
  // A shape dropped here makes no markup and sends no notice.
  if (DropOrphanedShape()) return;
  ZODController* controller = this->GetController();
  ZODView* view = controller != nullptr ? controller->GetView() : nullptr;
  ZODDocument* pages = view != nullptr ? view->GetDocument() : nullptr;
  CDisplayListApp* app = controller != nullptr ? controller->GetOwner() : nullptr;
  CDLUICallback* host = app != nullptr ? app->GetUICallback() : nullptr;
  ZODRedlineDocument* document = ActiveDocument();
  const CRedlineElement* made = nullptr;
  if (pages != nullptr && host != nullptr && document != nullptr) {
    made = MakeMeasureMarkup(*controller, *document, *pages, *host, markupType_, this->GetPoints());
    this->RequestRedraw();
    this->RequestViewRefresh();
  }
  // The shape ends whether or not a markup was made, and before the notice, so a host that calls
  // back finds the tool idle. A failed creation is announced with 0.
  SetInProgress(false);
  // The host reads the notice's parameter as the identifier of the markup it concerns, as it
  // does for the other markup notices.
  if (host != nullptr)
    host->NotifyEvent(kEventMeasurementCreated, made != nullptr ? reinterpret_cast<intptr_t>(&made->GetGuid()) : 0);
}

// The member definitions live in this .cpp, so other units can link only against the gestures
// instantiated here. A new gesture class needs its own line.
template class CRedlineMeasureBaseTool<ZODMeasureBaseTool>;
template class CRedlineMeasureBaseTool<ZODMeasureLineTool>;
template class CRedlineMeasureBaseTool<ZODMeasureCircleTool>;
template class CRedlineMeasureBaseTool<ZODMeasurePolygonTool>;
template class CRedlineMeasureBaseTool<ZODMeasureRectTool>;

// --- Count ---

void CRedline_MeasureCountTool::Draw(HDC dc, ZODRenderer* renderer, const RECT* rect) {
  // Calls the plain drawing directly rather than the base's version, because a count shows a check
  // marker instead of a coloured or filled shape.
  ZODMouseWheelZoomTool::Draw(dc, renderer, rect);
  if (!IsInProgress() || points_.GetCount() < 1 || renderer == nullptr || GetViewState() == nullptr) return;
  const CMeasureCategory* category = GetCurrentCategory();
  const DLColor colour = category != nullptr ? category->GetColor() : kUncategorisedCount;
  renderer->DrawCheckMarker(&points_[0], &colour, nullptr);
}

void CRedline_MeasureCountTool::OnLButtonDown() {
  // The base goes first, since it may cancel a stale shape; the list is then reset to the single
  // point of this press.
  CRedlineMeasureBaseTool::OnLButtonDown();
  points_.SetCount(0);
  points_.AddPoint(GetPagePosition());
  ReportPointer();
}

void CRedline_MeasureCountTool::OnLButtonDrag() {
  CRedlineMeasureBaseTool::OnLButtonDrag();
  if (points_.GetCount() > 0) SetPoint(0, GetPagePosition());
}

void CRedline_MeasureCountTool::OnLButtonUp() {
  CRedlineMeasureBaseTool::OnLButtonUp();
  // The base call above may have cancelled the shape, in which case the release makes nothing.
  if (!IsInProgress() || points_.GetCount() == 0) return;
  ReportPointer();
  // The marker is placed where the button is released, not where it was pressed.
  SetPoint(0, GetPagePosition());
  CreateMeasureMarkup();
}

// --- The tools of the table ---

std::vector<std::unique_ptr<ZODMouseTool>> MakeRedlineMeasureTools(ZODController* controller) {
  std::vector<std::unique_ptr<ZODMouseTool>> tools;
  for (const RedlineToolEntry& entry : RedlineToolTable()) {
    std::unique_ptr<ZODMouseTool> tool;
    switch (entry.markupType) {
      case kRedlineMeasureLine:
        tool = std::make_unique<CRedline_MeasureLineTool>(entry.toolId, entry.cursorId, entry.markupType);
        break;
      case kRedlineMeasurePolyline:
        tool = std::make_unique<CRedline_MeasurePolylineTool>(entry.toolId, entry.cursorId, entry.markupType);
        break;
      case kRedlineMeasurePolygon:
        tool = std::make_unique<CRedline_MeasurePolygonTool>(entry.toolId, entry.cursorId, entry.markupType);
        break;
      case kRedlineMeasureRectangle:
        tool = std::make_unique<CRedline_MeasureRectangleTool>(entry.toolId, entry.cursorId, entry.markupType);
        break;
      case kRedlineMeasureCircle:
        tool = std::make_unique<CRedline_MeasureCircleTool>(entry.toolId, entry.cursorId, entry.markupType);
        break;
      case kRedlineMeasureCount:
        tool = std::make_unique<CRedline_MeasureCountTool>(entry.toolId, entry.cursorId, entry.markupType);
        break;
      // Here continue goes on with the next table entry, past the two lines below, so no empty
      // pointer is used or stored for other markup types.
      default: continue;
    }
    tool->SetController(controller);
    tools.push_back(std::move(tool));
  }
  // The caller owns the tools, which stand in the order of the table.
  return tools;
}

}  // namespace OXU
