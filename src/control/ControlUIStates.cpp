/*
 * Answers, from one COrlixXView, the questions that command states, document rights and view
 * snapshots put to it. Three small classes hold a reference to the control and keep nothing else,
 * so an answer is read from the control at the moment of the call and the control must outlive
 * them. What concerns the open document goes through the helpers OpenDocument and OpenController,
 * which give null while no document is open; the methods turn that null into a neutral answer such
 * as false, 0 or -1. Viewports travel both ways: GetViewportState reads the view into plain
 * values, and ShowViewport converts such values to a region before it moves the view.
 */
#include "control/ControlUIStates.h"

#include <algorithm>
#include <cmath>

#include "control/CDocumentDrawingWnd.h"
#include "control/COrlixXView.h"
#include "control/ViewportStates.h"
#include "control/services/CControlParameters.h"
#include "control/services/ZODIntegrationManager.h"
#include "control/services/ZODTriadManager.h"
#include "foundation/SystemClipboard.h"
#include "markup/model/CMeasureCategoryRecord.h"
#include "markup/model/MarkupClipboard.h"
#include "markup/model/RedlineTextElement.h"
#include "render/ZODIsoBanners.h"
#include "render/ZODViewState.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/tasks/CFindbarCtrl.h"

namespace OXU {

namespace {

// The thumbnail panel is not part of this control: its size stays at the panel's default.
constexpr int kDefaultThumbnailSize = 100;

// The panel keys and their bits of the panel word.
struct PanelKey {
  // Compared without regard to letter case in GetKey.
  const char16_t* name;
  uint32_t bit;
};
// GetKey searches this table before it asks for a general parameter value, so a name listed here
// is answered from the panel word alone. A panel key that is left out would be looked up as an
// ordinary parameter instead.
constexpr PanelKey kPanelKeys[] = {
    {u"enablethumbnailpanel", CControlParameters::kPanelThumbnails},
    {u"enablechangemarkpanel", CControlParameters::kPanelChangemarks},
    {u"enableredactverifypanel", CControlParameters::kPanelRedactVerify},
    {u"enablebookmarkpanel", CControlParameters::kPanelBookmarks},
    {u"enabletakeoffpanel", CControlParameters::kPanelTakeoff},
    {u"enablecheckviewpanel", CControlParameters::kPanelCheckview},
};

// Tests documentOpen as well as the manager, because the triad manager can exist while no document
// is open. Callers therefore need a single null test for both cases.
CDLOXElaborateDocument* OpenDocument(COrlixXView& control) {
  return control.documentOpen && control.triadManager ? control.triadManager->GetDocument() : nullptr;
}

// The rights, the expiry and the rights button belong to secured display-list files: the
// documents that came in a secure container.
bool IsSecuredDisplayList(COrlixXView& control) {
  // False also when nothing is open, so the callers need no test of their own.
  const CDLOXElaborateDocument* document = OpenDocument(control);
  return document != nullptr && document->IsSecure();
}

// Has the same gate as OpenDocument: a controller is handed out only while a document is open,
// even if the triad manager is there.
ZODController* OpenController(COrlixXView& control) {
  return control.documentOpen && control.triadManager ? control.triadManager->GetController() : nullptr;
}

}  // namespace

// The three pointers are fetched once and any of them may be null, so a case tests those it uses.
// Of the three, document alone implies an open document; a case that tests just triad or markups
// can be true without one.
bool ControlCommandFacts::GetFact(CommandFact fact) {
  CDLOXElaborateDocument* document = OpenDocument(control_);
  ZODTriadManager* triad = control_.triadManager.get();
  const ZODMarkupManager* markups = control_.markupManager.get();
  switch (fact) {
    case CommandFact::DocumentLoaded: return control_.documentOpen;
    case CommandFact::IntegrationMode: return control_.integrationMode;
    case CommandFact::RasterDocument: return CDLOXElaborateDocument::IsRasterExtension(control_.sourceKind);
    case CommandFact::RasterCompareDocument:
      return CDLOXElaborateDocument::IsRasterExtension(control_.compareSourceKind);
    case CommandFact::DisplayListFile: return IsSecuredDisplayList(control_);
    case CommandFact::OpenFileIsXdl: return control_.sourceKind.EqualsNoCase(u"xdl");
    case CommandFact::OcrFile: return control_.sourceKind.EqualsNoCase(u"ocr");
    // Does not look at documentOpen: a view that exists counts as loaded.
    case CommandFact::ViewLoaded: return triad != nullptr && triad->GetView() != nullptr;
    // Only a scanned page, drawn in its raster's own space, is mirrored.
    case CommandFact::MirrorAccepted: {
      // The question is put for the current page, so the answer can change when the user turns to
      // another page.
      const ZODController* controller = OpenController(control_);
      return controller != nullptr && controller->HasRasterWorldspace(controller->GetCurrentPage());
    }
    // A find bar that does not exist counts like one without text, hence the true answer for null.
    case CommandFact::InfoBarSearchMissingOrEmpty:
      return control_.GetFindBar() == nullptr || !control_.GetFindBar()->HasSearchText();
    // Decided by the search text kept in the result store of the triad's current document, not by
    // the text that stands in the find bar.
    case CommandFact::InfoBarSearchHasResults:
      return control_.documentOpen && triad != nullptr && triad->GetCurrentDocument() != nullptr &&
             triad->GetCurrentDocument()->GetSearchResultStore().searchText.GetLength() > 0;
    case CommandFact::TextSelected: return triad != nullptr && triad->GetView() != nullptr && triad->GetView()->HasHighlights();
    case CommandFact::CompareSwitch: return true;  // no key turns comparing off
    case CommandFact::CompareAttached: return triad != nullptr && triad->IsCompareActive();
    case CommandFact::CompareAligned: {
      // Starts at 0 because the result code is not looked at: a getter that fails without writing
      // reads as not aligned.
      LONG aligned = 0;
      static_cast<IOrlixClientXView_1&>(control_).get_CompareViewHasBeenAligned(&aligned);
      return aligned != 0;
    }
    // Without a parameter object page control is allowed, whereas GetKey answers false in that
    // situation.
    case CommandFact::AllowPageControl:
      return control_.parameters == nullptr || control_.parameters->GetAllowPageControl();
    case CommandFact::HasBookmarks: return document != nullptr && !document->GetBookMarkTree().IsEmpty();
    case CommandFact::LiveMarkupElement: return document != nullptr && document->CountAllMarkups(false, false) > 0;
    case CommandFact::ChangemarksConfigured:
      return document != nullptr && document->AnyMarkupLayerReports();
    case CommandFact::EditMarkupOpen: return document != nullptr && markups != nullptr && markups->IsMarkupEditLoaded();
    case CommandFact::EditMarkupDirty: return document != nullptr && markups != nullptr && markups->IsEditMarkupDirty();
    case CommandFact::StampTemplateOpen:
      return document != nullptr && markups != nullptr && markups->IsStampTemplateLoaded();
    case CommandFact::StampTemplateDirty:
      return document != nullptr && markups != nullptr && markups->IsStampTemplateDirty();
    // The two takeoff facts ask the markup manager alone, unlike the stamp template facts above,
    // so they can be true with no document open.
    case CommandFact::TakeoffTemplateOpen: return markups != nullptr && markups->IsTakeoffTemplateOpen();
    case CommandFact::TakeoffTemplateDirty: return markups != nullptr && markups->IsTakeoffTemplateModified();
    case CommandFact::MarkupLoaded: return document != nullptr && markups != nullptr && markups->IsAnyMarkupLoaded();
    case CommandFact::RedactionsNotBurnedIn:
      return document != nullptr && markups != nullptr && markups->HasRedactionsToBurnIn();
    case CommandFact::MarkupBurnedIn: {
      LONG burnedIn = 0;
      static_cast<IOrlixClientXView_1&>(control_).get_MarkupBurnedIn(&burnedIn);
      return burnedIn != 0;
    }
    // Markup text is being edited: the items are the characters of the one text markup.
    case CommandFact::SelectionMode: return control_.editModeActive;
    case CommandFact::SelectionItems: {
      // The type must be tested before the cast, since the static_cast checks nothing itself. The
      // order of the && operands keeps that rule, and a null or non-text markup ends the test
      // early.
      const CRedlineElement* sole = markups != nullptr ? markups->GetSoleMarkup() : nullptr;
      return sole != nullptr && sole->GetTypeId() == kRedlineText &&
             static_cast<const CRedlineTextElement*>(sole)->GetText().GetLength() > 0;
    }
    // The three clipboard facts read the system clipboard, which other programs can change at any
    // time. They hold for the moment of the call and should not be kept.
    case CommandFact::ClipboardHasMarkups: return System::GetClipboardTextLength(kMarkupClipboardFormat) > 0;
    case CommandFact::ClipboardHasText: return System::GetClipboardTextLength(nullptr) > 0;
    case CommandFact::ClipboardHasBitmap: return System::IsClipboardImageAvailable();
    // The measurement model, the panels and the triad's entries are not parts of this
    // control: nothing of theirs is open.
    default: return false;
  }
}

// What stands for "nothing there" depends on the count: mostly 0, but -1 for the current page and
// the category kind, and 1 for the history position. Callers must not treat them alike.
int ControlCommandFacts::GetCount(CommandCount count) {
  ZODTriadManager* triad = control_.triadManager.get();
  const COXViewStateManager* views = control_.viewStates.get();
  switch (count) {
    case CommandCount::TotalPages: return control_.GetTotalPages();
    // Page numbers start at 1 here, so -1 cannot be taken for a page.
    case CommandCount::CurrentPage: return control_.documentOpen ? control_.GetCurrentPageNumber() : -1;
    case CommandCount::CompareTotalPages: {
      // Asks the triad directly, so the count follows the compare document and not documentOpen.
      CDLOXElaborateDocument* compare = triad != nullptr ? triad->GetCompareDocument() : nullptr;
      return compare != nullptr ? compare->GetPageCount() : 0;
    }
    case CommandCount::CompareCurrentPage: return -1;
    case CommandCount::OpenMarkups: return control_.GetOpenMarkupCount();
    case CommandCount::Layers: {
      // Set to 0 beforehand, so a call that fails without writing counts no layers.
      INT layers = 0;
      static_cast<IOrlixClientXView_1&>(control_).GetNumberOfLayers(&layers);
      return layers;
    }
    // The states are asked at every refresh: a list the integration cannot give counts 0
    // without a message each time (the host's own count reports it).
    case CommandCount::IntegrationMarkups:
      // The three integration counts pass a function instead of calling the manager themselves,
      // which leaves access to the integration manager to the control. The last argument is false
      // in all three, for the silent count described above.
      return control_.CountIntegrationMarkups([](ZODIntegrationManager& m) { return m.GetMarkupCount(false, false); });
    case CommandCount::EditableIntegrationMarkups:
      return control_.CountIntegrationMarkups([](ZODIntegrationManager& m) { return m.GetMarkupCount(true, false); });
    case CommandCount::IntegrationStampTemplates:
      return control_.CountIntegrationMarkups([](ZODIntegrationManager& m) { return m.GetStampTemplateCount(false); });
    case CommandCount::ThumbnailSize: return kDefaultThumbnailSize;
    // Counts the whole selection, whatever page it is on. With three markups selected and one of
    // them on the current page, this count is 3 and DeletableSelectedMarkups is 1.
    case CommandCount::SelectedMarkups: {
      ZODController* controller = OpenController(control_);
      return controller != nullptr ? controller->GetSelectedMarkupCount() : 0;
    }
    case CommandCount::DeletableSelectedMarkups: {
      // The delete command takes the selected markups of the current page.
      ZODController* controller = OpenController(control_);
      return controller != nullptr ? controller->GetSelectedMarkupCountOnPage() : 0;
    }
    case CommandCount::MeasureCategoryKind: {
      // The takeoff tools of the current category's kind are the ones available.
      const CMeasureCategoryRecord* category =
          control_.markupManager ? control_.markupManager->GetCurrentMeasureCategory() : nullptr;
      return category != nullptr ? category->GetType() : -1;
    }
    case CommandCount::ViewPins: return views != nullptr ? views->GetViewPinCount() : 0;
    case CommandCount::ViewHistoryEntries: return views != nullptr ? views->GetHistoryCount() : 0;
    // Without a view-state manager the position reads 1 while the number of entries reads 0.
    case CommandCount::ViewHistoryPosition: return views != nullptr ? views->GetHistoryPosition() : 1;
    default: return 0;
  }
}

int ControlCommandFacts::GetCompareViewMode() { return control_.GetCompareViewMode(); }

// Looks a name up in three steps: the panel table, then the one key the control can switch on
// itself, then the general parameters. With no parameter object the answer is false for any name,
// the control's own network flag included.
bool ControlCommandFacts::GetKey(const char16_t* name) {
  if (!control_.parameters) return false;
  const DLString key(name);
  for (const PanelKey& panel : kPanelKeys) {
    // A match ends the search even when its bit is clear, so a panel that is switched off is not
    // looked up again as a general parameter. For example, "EnableBookmarkPanel" finds the fourth
    // entry and returns whether kPanelBookmarks is set.
    if (key.EqualsNoCase(panel.name)) return (control_.parameters->GetPanelBits() & panel.bit) != 0;
  }
  // Either source is enough: a set networkCsf wins over a parameter that is off, and a clear one
  // leaves the decision to the parameter.
  if (key.EqualsNoCase(u"enablenetworkcsf")) return control_.networkCsf || control_.parameters->GetValue(key).flag;
  return control_.parameters->GetValue(key).flag;
}

// Empty text stands for a missing parameter object; the caller cannot tell that from a key whose
// text is empty.
DLString ControlCommandFacts::GetKeyText(const char16_t* name) {
  return control_.parameters ? control_.parameters->GetValue(DLString(name)).text : DLString();
}

// The document's tool states are not kept by this control: undo, redo and links stay off.
bool ControlCommandFacts::IsToolStateEnabled(int) { return false; }

// No host member or key sets the view-tool switches: they keep their value of a reset, on.
bool ControlCommandFacts::IsViewToolSwitchOn(int) { return true; }

bool ControlRightsOwner::HasTriadManager() { return control_.triadManager != nullptr; }

// Dereferences the manager without a test, so HasTriadManager must have answered true before this
// is called.
bool ControlRightsOwner::IsRightGranted(uint32_t bit) { return control_.triadManager->IsRightGranted(bit); }

bool ControlRightsOwner::HasActiveDocument() { return OpenDocument(control_) != nullptr; }

bool ControlRightsOwner::IsDisplayListFile() { return IsSecuredDisplayList(control_); }

// True only for an open document with at least one banner; no document and an empty banner set
// give the same false.
bool ControlRightsOwner::HasDocumentBanners() {
  CDLOXElaborateDocument* document = OpenDocument(control_);
  return document != nullptr && !document->GetIsoBanners().IsEmpty();
}

// The open document does not keep the container's marking flags.
bool ControlRightsOwner::HasDocumentSecurityMarks() { return false; }

// The document reports 0 for no expiry and this interface uses -1, so 0 is translated. No open
// document takes the same path: expiry becomes 0 and the answer is -1, while any other value
// passes unchanged.
int64_t ControlRightsOwner::GetDocumentExpiryTime() {
  const CDLOXElaborateDocument* document = OpenDocument(control_);
  const int64_t expiry = document != nullptr ? document->GetExpiryTime() : 0;
  return expiry != 0 ? expiry : -1;
}

DLString ControlRightsOwner::FormatDateTime(int64_t time) {
  DLString text;
  control_.FormatTime(time, text, false);
  return text;
}

HINSTANCE ControlRightsOwner::GetResourceModule() { return control_.GetResourceModule(); }

// Needs both parts: the view supplies the view state, the controller the page extents the values
// are related to. If either is missing, values is left untouched.
bool ControlViewStateOwner::GetViewportState(int kind, ViewportValues& values) {
  ZODController* controller = OpenController(control_);
  ZODRedlineableView* view = control_.triadManager ? control_.triadManager->GetView() : nullptr;
  if (controller == nullptr || view == nullptr) return false;
  // Must come before the read. During an animation the view state would be a position on the way,
  // and a snapshot would keep that instead of the place the view is heading for.
  view->FinishAnimation();
  return ReadViewport(view->GetViewState(), kind, controller->GetPageExtents(), values);
}

// The conversion is finished before the controller is called, which is what lets a refusal leave
// the view as it was.
bool ControlViewStateOwner::ShowViewport(const ViewportValues& values, int kind) {
  ZODController* controller = OpenController(control_);
  ZODRedlineableView* view = control_.triadManager ? control_.triadManager->GetView() : nullptr;
  if (controller == nullptr || view == nullptr) return false;
  const RECT& area = control_.GetDocumentArea();
  // Moves the document area to the origin and keeps its size. An area from (200, 50) to (1000,
  // 650) becomes 0, 0, 800, 600.
  const RECT viewport{0, 0, area.right - area.left, area.bottom - area.top};
  ViewportRegion region;
  // The view's largest zoom goes into the conversion, so the region is worked out with the limit
  // of the view that will show it.
  if (!ToViewportRegion(values, kind, controller->GetPageExtents(), viewport, view->GetViewState().GetMaxZoom(),
                        region))
    return false;
  controller->ShowRegion(region.centre, region.width, region.height, region.degrees, region.zoom, viewport, true,
                         region.keepZoom);
  // Follows ShowRegion, so that the repaint draws the new region.
  control_.RedrawDocumentWindow();
  return true;
}

// The interface has no result to return, so values that ShowViewport refuses are dropped without
// notice and the view stays where it is.
void ControlViewStateOwner::SetViewportState(const ViewportValues& values, int kind) { ShowViewport(values, kind); }

int ControlViewStateOwner::GetCurrentPageNumber() { return control_.GetCurrentPageNumber(); }

// A state kept for a page the document no longer has goes to the nearest page.
void ControlViewStateOwner::SetCurrentPageNumber(int page) {
  const int count = control_.GetTotalPages();
  // With five pages, 12 becomes 5 and 0 becomes 1. The test for a positive count is needed because
  // std::clamp requires its lower bound not to exceed the upper one, which a count of 0 would
  // break.
  if (count > 0) control_.PutCurrentPageNumber(std::clamp(page, 1, count));
}

// The compare view answers through the control's compare members; a member the control does
// not have leaves the first view's answer.
bool ControlViewStateOwner::IsCompareViewAttached() {
  LONG attached = 0;
  // A failed call counts as no compare view, whatever was written to the variable.
  return SUCCEEDED(control_.get_CompareViewAttached(&attached)) && attached != 0;
}

int ControlViewStateOwner::GetCompareCurrentPageNumber() {
  INT page = 0;
  return SUCCEEDED(control_.get_CompareCurrentPageNumber(&page)) ? page : control_.GetCurrentPageNumber();
}

int ControlViewStateOwner::GetCompareViewMode() { return control_.GetCompareViewMode(); }

void ControlViewStateOwner::SetCompareViewMode(int mode) { control_.put_CompareViewMode(static_cast<SHORT>(mode)); }

void ControlViewStateOwner::GoToComparePages(int page, int) { control_.PutCurrentPageNumber(page); }

// 0 stands for no open document, because documentSerial by itself does not tell whether its
// document is still open.
uint64_t ControlViewStateOwner::GetDocumentSerial() { return control_.documentOpen ? control_.documentSerial : 0; }

}  // namespace OXU
