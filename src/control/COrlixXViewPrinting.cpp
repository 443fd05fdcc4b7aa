// The control's printing members over its print driver. The Print dialog is not among them yet:
// Print and ShowPrintCtrl still answer that they are not available.
#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "ui/tasks/ZODPrintCtrl.h"

namespace OXU {
namespace {

// The command whose state decides whether the user may print.
constexpr int kPrintCommand = 118;

}  // namespace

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
