// The control window's life: what the control makes when its window is created, in which
// order, and how it takes everything down again when the window goes.
#include <random>

#include "control/CDocumentDrawingWnd.h"
#include "control/COrlixXView.h"
#include "control/MarkupEntityTour.h"
#include "control/services/CControlParameters.h"
#include "control/services/ProcessTimeZone.h"
#include "control/services/ZODFileIO.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdiplus/GdiPlus.h"
#include "platform/win/Drop.h"
#include "platform/win/Win.h"
#include "ui/markup/CMrkEntityManager.h"
#include "ui/markup/ZODMarkupManager.h"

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
  LoadChangemarkConfig();
  CreateChildWindows();
  if (documentDrawingWnd) {
    const HWND drawing = documentDrawingWnd->GetHwnd();
    SetFocus(drawing);
    activeFocusWindow = mainFocusWindow = drawing;
  }
  FinishInitialisation();
  if (acceptDroppedFiles) DragAcceptFiles(Window(), TRUE);
  return 0;
}

void COrlixXView::CreateChildWindows() {
  if (!LoadLanguageResources(false)) {
    LoadLanguageResources(true);
    englishResourceFallback = true;
  }
  fileIO = std::make_unique<ZODFileIO>(Window(), this);
  if (!rightsInfo) rightsInfo = std::make_unique<CKestrolinInfo>(&rightsOwner);
  customization->SetRights(rightsInfo.get());
  markupManager = std::make_unique<ZODMarkupManager>(Window(), &containerOwner, &markupOwner);
  if (integrationMode) {
    fileIO->RouteRequestsToIntegration();
  } else if (hostFileEvents) {
    fileIO->RouteRequestsToHost();
  } else {
    fileIO->ResetRequestRouting();
  }
  documentDrawingWnd = std::make_unique<CDocumentDrawingWnd>(Window(), this);
  if (documentDrawingWnd->GetHwnd() == nullptr) {
    documentDrawingWnd.reset();  // the control goes on without it
  } else {
    ShowWindow(documentDrawingWnd->GetHwnd(), SW_SHOW);
  }
  entityManager = std::make_unique<CMrkEntityManager>(Window(), &containerOwner, &markupOwner);
  LayoutChildWindows();
}

void COrlixXView::FinishInitialisation() {
  initialised = true;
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
  entityManager.reset();
  markupManager.reset();
  if (parameters) parameters->WritePersistedSettings();
  if (selectionPen) DeleteObject(selectionPen);
  if (whitePen) DeleteObject(whitePen);
  selectionPen = whitePen = nullptr;
  // A zone that a document's parameters set ends with the window: TZ is removed, so local time
  // is the system's again.
  SetProcessTimeZone(DLString());
  NotifyListener(kListenerViewerClosed, DLString());
  activeFocusWindow = mainFocusWindow = nullptr;
  fileIO.reset();
  documentDrawingWnd.reset();
  windowCreated = false;
}

void COrlixXView::LayoutChildWindows() {
  RECT client{};
  if (Window() == nullptr || !GetClientRect(Window(), &client)) return;
  // The frame: the client outline, a white line on row 1 and the selection-coloured lines one
  // pixel above and left of the document.
  documentArea = RECT{client.left + 2, client.top + 3, client.right - 1, client.bottom - 1};
  if (documentArea.right < documentArea.left) documentArea.right = documentArea.left;
  if (documentArea.bottom < documentArea.top) documentArea.bottom = documentArea.top;
  if (documentDrawingWnd) {
    MoveWindow(documentDrawingWnd->GetHwnd(), documentArea.left, documentArea.top,
               documentArea.right - documentArea.left, documentArea.bottom - documentArea.top, TRUE);
  }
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
