// The text compare panes of the control: shown under the top rows in compare view mode 10, with
// the resize bar between them and the document view, and their height kept as a share of the
// client height; the comparison's progress in their status dialog and their group reports.
#include <algorithm>

#include "compare/CTextCompareContainerCtrl.h"
#include "compare/CTextCompareResizeCtrl.h"
#include "control/COrlixXView.h"
#include "control/services/CControlParameters.h"
#include "control/services/ZODTriadManager.h"
#include "ui/shell/CGenericStatusDlg.h"
#include "ui/shell/ZODHorScrollCtrl.h"

namespace OXU {

namespace {

// The status dialog's texts while the texts are gathered and compared.
constexpr unsigned kLoadingPageFromText = 3848;
constexpr unsigned kFirstDocumentText = 3849;
constexpr unsigned kSecondDocumentText = 3850;
constexpr unsigned kFindingDifferencesText = 3851;
constexpr unsigned kCreatingReportText = 3593;

constexpr int32_t kDisplaySection = 1;
constexpr int32_t kTextCompareHeightKey = 103;
// The layout gives the panes the stored share of the client height less its two border pixels,
// less the resize bar; the share is stored so that it gives back the height set (half a pixel
// more, so that the layout's truncation keeps it).
constexpr int kBorderPixels = 2;

}  // namespace

void COrlixXView::ShowTextCompare(bool show) {
  textCompareShown = show && textCompare != nullptr;
  const int command = textCompareShown ? SW_SHOW : SW_HIDE;
  if (textCompare && textCompare->GetHwnd()) ShowWindow(textCompare->GetHwnd(), command);
  if (textCompareBar && textCompareBar->GetWindow()) ShowWindow(textCompareBar->GetWindow(), command);
  LayoutChildWindows();
  if (!textCompareShown) return;
  textCompare->Refresh();
  SetFocus(textCompare->GetHwnd());
}

void COrlixXView::CloseTextCompare() {
  if (!textCompare) return;
  ShowTextCompare(false);
  textCompare->CloseCompare();
}

void COrlixXView::NotifyTextCompare(int groupCount, int currentGroup, int relayout) {
  if (textCompare) textCompare->SetGroupPosition(groupCount, currentGroup, relayout != 0);
}

bool COrlixXView::ReportTextComparePageProgress(int page, int pageCount, bool firstDocument, bool findingDifferences,
                                                intptr_t, intptr_t) {
  CGenericStatusDlg* status = textCompare ? textCompare->ActiveStatus() : nullptr;
  if (status == nullptr) return true;
  // Showing the progress serves the dialog, whose Cancel stops the comparison.
  if (findingDifferences) {
    status->SetStatusText(LoadResourceString(*this, kFindingDifferencesText), 100, false);
  } else if (pageCount >= 1) {
    DLString text;
    text.Format(LoadResourceString(*this, kLoadingPageFromText).GetData(), page + 1, pageCount,
                LoadResourceString(*this, firstDocument ? kFirstDocumentText : kSecondDocumentText).GetData());
    status->SetStatusText(text, static_cast<int>(static_cast<double>(page + 1) / pageCount * 100.0), false);
  }
  return !textCompare->ShouldStopOperation();
}

void COrlixXView::ReportTextCompareProgress(int percent) {
  if (CGenericStatusDlg* status = textCompare ? textCompare->ActiveStatus() : nullptr)
    status->SetStatusText(LoadResourceString(*this, kCreatingReportText), percent, false);
}

void COrlixXView::SetTextCompareSplit(int pixels) {
  RECT client{};
  if (Window() != nullptr && GetClientRect(Window(), &client) && client.bottom - client.top > kBorderPixels) {
    const float share = (static_cast<float>(pixels) + CTextCompareResizeCtrl::kThickness + 0.5f) /
                        static_cast<float>(client.bottom - client.top - kBorderPixels);
    if (triadManager) triadManager->GetApp().SetRealSetting(kDisplaySection, kTextCompareHeightKey, share);
    if (parameters) parameters->SetTextCompareHeight(share);
  }
  if (textCompare) textCompare->SetSplitHeight(pixels);
  LayoutChildWindows();
}

int COrlixXView::GetTextCompareSplit() {
  if (textCompare) return textCompare->GetSplitHeight();
  RECT client{};
  if (Window() == nullptr || !GetClientRect(Window(), &client) || client.bottom <= client.top) return -1;
  const float share = parameters ? parameters->GetTextCompareHeight() : 0.5f;
  return static_cast<int>(share * static_cast<float>(client.bottom - client.top));
}

void COrlixXView::DragTextCompareSplit(int screenY) {
  RECT client{};
  if (!textCompare || Window() == nullptr || !GetClientRect(Window(), &client)) return;
  POINT cursor{0, screenY};
  ScreenToClient(Window(), &cursor);
  // The panes lie under the top rows (none in this control) and above the bottom rows.
  const int top = client.top + 1;
  int bottom = client.bottom - 1;
  if (horizontalScrollBar && IsWindowVisible(horizontalScrollBar->GetHwnd())) bottom -= ZODScrollBarCtrl::kThickness;
  SetTextCompareSplit(cursor.y < top ? client.top : std::min(bottom, static_cast<int>(cursor.y)) - top);
}

}  // namespace OXU
