// The control window's life: what the control makes when its window is created, in which
// order, and how it takes everything down again when the window goes.
#include <random>

#include "compare/CTextCompareContainerCtrl.h"
#include "compare/CTextCompareResizeCtrl.h"
#include "export/CAdvPrintSettings.h"
#include "control/CDocumentDrawingWnd.h"
#include "control/COrlixXView.h"
#include "control/MarkupEntityTour.h"
#include "control/services/CControlParameters.h"
#include "control/services/ProcessTimeZone.h"
#include "control/services/ZODFileIO.h"
#include "foundation/SystemGradientFill.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdiplus/GdiPlus.h"
#include "platform/win/Drop.h"
#include "platform/win/Win.h"
#include "ui/markup/CMrkEntityManager.h"
#include "ui/markup/CMrkbarCtrl.h"
#include "ui/tasks/CMeasureResultsCtrl.h"
#include "ui/tasks/CMeasurebarCtrl.h"
#include "ui/tasks/CTakeoffbarCtrl.h"
#include "ui/markup/ZODBannerCtrl.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/shell/CInfobarCtrl.h"
#include "ui/tasks/CFindbarCtrl.h"
#include "ui/tasks/CRedactionbarCtrl.h"
#include "ui/tasks/ZODCompareCtrl.h"
#include "ui/shell/CNavToolsCtrl.h"
#include "ui/shell/CPanelContainerCtrl.h"
#include "ui/shell/CPanelToggleCtrl.h"
#include "ui/shell/CTaskbarCtrl.h"
#include "ui/shell/ZODSplashCtrl.h"
#include "ui/shell/ZODHorScrollCtrl.h"
#include "ui/shell/ZODVertScrollCtrl.h"

namespace OXU {

namespace {

// ControlInitialized carries a printable character code: 32 to 126.
constexpr int kFirstInitializedId = 32;
constexpr int kInitializedIdCount = 95;
constexpr COLORREF kSelectionPenColor = 0x9C8C8C;
constexpr COLORREF kWhitePenColor = 0xFFFFFF;

int DrawInitializedId() {
  static std::mt19937 generator{std::random_device{}()};
  return kFirstInitializedId + static_cast<int>(generator() % kInitializedIdCount);
}

}  // namespace

LRESULT COrlixXView::OnCreate() {
  const GdiplusStartupInput input;
  GdiplusStartup(&gdiplusToken, &input, nullptr);
  if (!initialised) {
    controlInitializedId = DrawInitializedId();
    viewEvents.Fire_ControlInitialized(controlInitializedId);
  }
  DetectHtmlHost();
  windowCreated = true;
  LoadWindowTheme();
  CreateChildWindows();
  LoadChangemarkConfig();
  if (documentDrawingWnd) {
    const HWND drawing = documentDrawingWnd->GetHwnd();
    SetFocus(drawing);
    activeFocusWindow = mainFocusWindow = drawing;
  }
  FinishInitialisation();
  if (acceptDroppedFiles) DragAcceptFiles(Window(), TRUE);
  return 0;
}

namespace {

// A child window that could not be made is dropped, and the control goes on without it; one
// that was is shown or hidden as its step says and joins the containers.
template <class Child>
void Keep(std::unique_ptr<Child>& child, bool shown, std::vector<COXControlContainer*>& containers) {
  if (child->GetHwnd() == nullptr) {
    child.reset();
    return;
  }
  ShowWindow(child->GetHwnd(), shown ? SW_SHOW : SW_HIDE);
  containers.push_back(child.get());
}

}  // namespace

// The children in their fixed order. The bars and panels of the tool and compare rows, the
// bookmark, export and menu managers and the information bar's child bars are not
// part of this control yet: their steps are skipped, and every use of them tests for them.
void COrlixXView::CreateChildWindows() {
  containers.clear();
  fileIO = std::make_unique<ZODFileIO>(Window(), this);
  if (integrationMode) {
    fileIO->RouteRequestsToIntegration();
  } else if (hostFileEvents) {
    fileIO->RouteRequestsToHost();
  } else {
    fileIO->ResetRequestRouting();
  }
  // Without the user's language library the English resources serve.
  if (!LoadLanguageResources(false)) {
    LoadLanguageResources(true);
    englishResourceFallback = true;
  }
  verticalScrollBar = std::make_unique<ZODVertScrollCtrl>(Window(), &containerOwner, &scrollBarOwner);
  Keep(verticalScrollBar, true, containers);
  horizontalScrollBar = std::make_unique<ZODHorScrollCtrl>(Window(), &containerOwner, &scrollBarOwner);
  Keep(horizontalScrollBar, true, containers);
  bannerBar = std::make_unique<ZODBannerCtrl>(Window(), &containerOwner, &bannerBarOwner);
  Keep(bannerBar, false, containers);
  splashPanel = std::make_unique<ZODSplashCtrl>(Window(), &containerOwner, &infoAndSplashOwner);
  Keep(splashPanel, false, containers);
  splashShown = false;
  if (!rightsInfo) rightsInfo = std::make_unique<CKestrolinInfo>(&rightsOwner);
  customization->SetRights(rightsInfo.get());
  markupManager = std::make_unique<ZODMarkupManager>(Window(), &containerOwner, &markupOwner);
  navigationBar = std::make_unique<CNavToolsCtrl>(Window(), &containerOwner, &navigationBarOwner);
  Keep(navigationBar, true, containers);
  taskBar = std::make_unique<CTaskbarCtrl>(Window(), &containerOwner, &taskBarOwner);
  Keep(taskBar, true, containers);
  // The left column's bars: the markup tools, the redaction tools, the measure tools, then the
  // takeoff tools.
  markupToolsBar = std::make_unique<CMrkbarCtrl>(Window(), &containerOwner, &markupToolsBarOwner);
  Keep(markupToolsBar, false, containers);
  redactionBar = std::make_unique<CRedactionbarCtrl>(Window(), &containerOwner, &redactionBarOwner);
  Keep(redactionBar, false, containers);
  measureBar = std::make_unique<CMeasurebarCtrl>(Window(), &containerOwner, &measureBarsOwner);
  Keep(measureBar, false, containers);
  takeoffBar = std::make_unique<CTakeoffbarCtrl>(Window(), &containerOwner, &measureBarsOwner);
  Keep(takeoffBar, false, containers);
  panelToggle = std::make_unique<CPanelToggleCtrl>(Window(), &containerOwner, &panelOwner);
  Keep(panelToggle, true, containers);
  // Shown only once the side panels open.
  panelContainer = std::make_unique<CPanelContainerCtrl>(Window(), &containerOwner, &panelOwner, &panelOwner, &panelOwner,
                                                        &panelOwner);
  Keep(panelContainer, sidePanelShown, containers);
  compareBar = std::make_unique<ZODCompareCtrl>(Window(), &containerOwner, &compareBarOwner);
  Keep(compareBar, false, containers);
  infoBar = std::make_unique<CInfobarCtrl>(Window(), &containerOwner, &infoAndSplashOwner);
  Keep(infoBar, false, containers);
  if (infoBar) {
    const DLString terms = parameters ? parameters->GetValue(u"highlightterms").text : DLString();
    findBar = std::make_unique<CFindbarCtrl>(infoBar->GetHwnd(), &containerOwner, &findBarOwner, terms);
    if (findBar->GetHwnd() == nullptr) findBar.reset();
    else infoBar->SetChildBar(CInfobarCtrl::ChildBar::kFind, findBar.get());
  }
  CreateMarkupPropsBar();
  CreateMeasureResultsBar();
  documentDrawingWnd = std::make_unique<CDocumentDrawingWnd>(Window(), this);
  Keep(documentDrawingWnd, true, containers);
  entityManager = std::make_unique<CMrkEntityManager>(Window(), &containerOwner, &markupOwner);
  // The text compare panes and their resize bar come last, hidden until compare view mode 10.
  textCompare = std::make_unique<CTextCompareContainerCtrl>(Window(), &containerOwner, &textCompareOwner);
  Keep(textCompare, false, containers);
  textCompareBar = std::make_unique<CTextCompareResizeCtrl>(&textCompareOwner, Window());
  if (textCompareBar->GetWindow() == nullptr) textCompareBar.reset();
  else ShowWindow(textCompareBar->GetWindow(), SW_HIDE);
  textCompareShown = false;
  BuildFocusOrder();
  for (COXControlContainer* container : containers) container->OnAllCreated();
  RefreshScrollBars();
  LayoutChildWindows();
}

void COrlixXView::FinishInitialisation() {
  initialised = true;
  // The side panels open as wide as the parameters say, the switches as they set them.
  if (Window() != nullptr) ApplyParametersToUI();
  selectionPen = CreatePen(PS_SOLID, 0, kSelectionPenColor);
  whitePen = CreatePen(PS_SOLID, 0, kWhitePenColor);
  if (parameters) parameters->ApplySignatureItems();
  // The names the host set before the window existed open now: the document, then the markup
  // files, then the compare file.
  source.FinishInitialisation();
  LayoutChildWindows();
  try {
    ApplyPendingCustomisation();
  } catch (const System::BaseException&) {
    // An extension whose buttons or delegates fail adds nothing; the control goes on.
  }
}

void COrlixXView::OnDestroy() {
  destroying = true;
  if (documentOpen) CloseDocument(true);
  if (parameters) parameters->WritePersistedSettings();
  printerList.reset();
  if (selectionPen) DeleteObject(selectionPen);
  if (whitePen) DeleteObject(whitePen);
  selectionPen = whitePen = nullptr;
  // A zone that a document's parameters set ends with the window: TZ is removed, so local time
  // is the system's again.
  SetProcessTimeZone(DLString());
  NotifyListener(kListenerViewerClosed, DLString());
  activeFocusWindow = mainFocusWindow = focusedChildWindow = nullptr;
  focusOrder.clear();
  // The animation's thread is asked to end before anything else goes.
  if (infoBar) infoBar->StopBusyAnimation();
  containers.clear();
  textCompareShown = false;
  textCompareBar.reset();
  textCompare.reset();
  // The entity manager reads the markup manager's documents, so it goes first.
  entityManager.reset();
  markupManager.reset();
  fileIO.reset();
  verticalScrollBar.reset();
  horizontalScrollBar.reset();
  bannerBar.reset();
  navigationBar.reset();
  taskBar.reset();
  redactionBar.reset();
  markupToolsBar.reset();
  measureBar.reset();
  takeoffBar.reset();
  panelToggle.reset();
  panelContainer.reset();
  sidePanelShown = false;
  compareBar.reset();
  // The find bar's window lives in the information bar's and goes first.
  if (infoBar) infoBar->SetChildBar(CInfobarCtrl::ChildBar::kFind, nullptr);
  findBar.reset();
  DestroyMarkupPropsBar();
  DestroyMeasureResultsBar();
  infoBar.reset();
  splashPanel.reset();
  splashShown = false;
  documentDrawingWnd.reset();
  // The next window's drawing binds the gradient fill afresh.
  System::ResetGradientFill();
  windowCreated = false;
}

void COrlixXView::DetectHtmlHost() {
  htmlDocument.Reset();
  inHtmlPage = false;
  IOleClientSite* site = Site();
  if (site == nullptr) return;
  com::ComPtr<IOleContainer> container;
  if (FAILED(site->GetContainer(container.Receive())) || !container) return;
  htmlDocument = com::ComPtr<IHTMLDocument2>::QueryFrom(container.Get());
  inHtmlPage = static_cast<bool>(htmlDocument);
}

}  // namespace OXU
