// The control's printing members over its print driver and its Print dialog.
#include "control/CDocumentDrawingWnd.h"
#include "control/COrlixXView.h"
#include "control/ControlPrintHost.h"
#include "control/MemberAnswers.h"
#include "control/services/ZODTriadManager.h"
#include "platform/win/Win.h"
#include "ui/tasks/ZODPrintCtrl.h"
#include "ui/tasks/ZODPrintDlgCtrl.h"

namespace OXU {
namespace {

// The command whose state decides whether the user may print.
constexpr int kPrintCommand = 118;

}  // namespace

HRESULT COrlixXView::Print() {
  if (documentOpen) ShowPrintDialog(false);
  return S_OK;
}

HRESULT COrlixXView::ShowPrintCtrl() { return Print(); }

void COrlixXView::ShowPrintDialog(bool region) {
  if (!documentOpen || !IsCommandAvailable(kPrintCommand) || !printCtrl || triadManager == nullptr ||
      triadManager->GetController() == nullptr)
    return;
  HideSplash();
  printCtrl->LoadPrintSettings();
  if (printCtrl->GetPrinterName().GetLength() == 0) {
    printHost->ReportNoPrinter();
    return;
  }
  if (region) printCtrl->SetPrintRegion(true, printRegionSet ? printRegion.data() : nullptr);
  HWND parent = GetActiveWindow();
  ZODPrintDlgCtrl dialog(*printCtrl, printHost.get());
  dialog.DoModal(parent != nullptr ? parent : Window());
  if (region) printCtrl->SetPrintRegion(false, nullptr);
  if (CDocumentDrawingWnd* drawing = GetDocumentDrawingWindow()) InvalidateRect(drawing->GetHwnd(), nullptr, TRUE);
}

HRESULT COrlixXView::PrintCurrentView() {
  if (documentOpen && printCtrl && IsCommandAvailable(kPrintCommand)) printCtrl->PrintCurrentView();
  return S_OK;
}

HRESULT COrlixXView::PrintPageRange(LONG Start, LONG End) {
  if (documentOpen && printCtrl && IsCommandAvailable(kPrintCommand))
    printCtrl->PrintPageRange(static_cast<int>(Start), static_cast<int>(End));
  return S_OK;
}

HRESULT COrlixXView::PrintDesignatedPages(BSTR PageList) {
  if (documentOpen && printCtrl && IsCommandAvailable(kPrintCommand)) printCtrl->PrintDesignatedPages(FromBstr(PageList));
  return S_OK;
}

HRESULT COrlixXView::UseCurrentWindowsDefaultPrinter() {
  if (printCtrl) printCtrl->EnsureDefaultPrinter(true);
  return S_OK;
}

HRESULT COrlixXView::OXSetPrintPageRange(LONG PageRangeType, BSTR) {
  if (printCtrl) printCtrl->SetStoredPrintRange(static_cast<int>(PageRangeType));
  return S_OK;
}

HRESULT COrlixXView::OXGetPrintPageRange(IOxStringAnswer*, LONG* PageRangeType) {
  if (PageRangeType == nullptr) return E_POINTER;
  *PageRangeType = printCtrl ? static_cast<LONG>(printCtrl->Settings().range) : 0;
  return S_OK;
}

HRESULT COrlixXView::OXSetPrintColorMode(LONG ColorMode) {
  if (printCtrl) printCtrl->SetStoredColourMode(static_cast<int>(ColorMode));
  return S_OK;
}

HRESULT COrlixXView::OXGetPrintColorMode(LONG* ColorMode) {
  if (ColorMode == nullptr) return E_POINTER;
  *ColorMode = printCtrl ? printCtrl->GetStoredColourMode() : 2;
  return S_OK;
}

}  // namespace OXU
