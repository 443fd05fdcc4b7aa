// Paging the open document, and both documents of the compare view: the next, previous, first
// and last page and a page by number. A page that cannot be loaded (a page file of a package
// missing) leaves the page shown before and reports error 5 once. And mirroring a scanned
// page's raster.
#include <algorithm>

#include "control/CDocumentDrawingWnd.h"
#include "control/COrlixXView.h"
#include "control/services/CControlParameters.h"
#include "control/services/CDLOXErrorManager.h"
#include "control/services/ZODTriadManager.h"
#include "platform/win/Win.h"
#include "ui/shell/WaitCursor.h"

namespace OXU {
namespace {

constexpr int kNextPageCommand = 128;
constexpr int kPreviousPageCommand = 129;
constexpr int kLastPageCommand = 191;
constexpr int kFirstPageCommand = 192;
constexpr int kErrorPageNotLoaded = 5;
constexpr int kMirrorRasterCommand = 134;
// The engine code the host hears once a raster was mirrored.
constexpr LONG kRasterMirroredEvent = 100;

bool IsPageLoaded(CDLOXElaborateDocument* document, int page) {
  return document != nullptr && page >= 0 && page < document->GetPageCount() && document->IsPageLoaded(page);
}

}  // namespace

bool COrlixXView::IsTwoDocumentPaging() {
  return IsCompareViewShown() && triadManager->GetCompareDocument() != nullptr &&
         triadManager->compareViewMode != ZODCompareView::kPrimaryOnly &&
         triadManager->compareViewMode != ZODCompareView::kCompareOnly;
}

bool COrlixXView::ChangePage(int index, PageStep how) {
  ZODCompareController* controller = triadManager ? triadManager->GetController() : nullptr;
  if (!documentOpen || controller == nullptr || triadManager->GetCurrentDocument() == nullptr) return false;
  pageLoadOk = true;
  const bool changed = IsTwoDocumentPaging() ? ChangeComparePages(index, how) : ChangeSinglePage(index, how);
  if (changed) RedrawDocumentWindow();
  return changed;
}

bool COrlixXView::ChangeSinglePage(int index, PageStep how) {
  ZODCompareController* controller = triadManager->GetController();
  const int current = GetCurrentPageNumber() - 1;
  const int count = GetTotalPages();
  int target = 0;
  switch (how) {
    case PageStep::kTo: target = index; break;
    case PageStep::kNext: target = current + 1; break;
    case PageStep::kPrevious: target = current - 1; break;
  }
  if (target < 0 || target > count - 1) return false;
  {
    WaitCursor wait;
    controller->GotoPage(target);
    if (!IsPageLoaded(triadManager->GetCurrentDocument(), target) || controller->GetCurrentPage() != target)
      pageLoadOk = false;
  }
  if (pageLoadOk) return true;
  RevertPageChange(current);
  return false;
}

bool COrlixXView::ChangeComparePages(int index, PageStep how) {
  ZODCompareController* controller = triadManager->GetController();
  ZODCompareView* view = triadManager->GetView();
  const int counts[2] = {GetTotalPages(), triadManager->GetCompareDocument()->GetPageCount()};
  const int current[2] = {view->GetPrimaryPage(), view->GetComparePage()};
  int targets[2] = {current[0], current[1]};
  for (int i = 0; i < 2; ++i) {
    if (how == PageStep::kTo) targets[i] = index;
    if (how == PageStep::kNext && current[i] < counts[i] - 1) targets[i] = current[i] + 1;
    if (how == PageStep::kPrevious && current[i] > 0) targets[i] = current[i] - 1;
  }
  if (how == PageStep::kTo && (index < 0 || index > counts[0] - 1 || index > counts[1] - 1)) return false;
  if (targets[0] == current[0] && targets[1] == current[1]) return false;
  {
    WaitCursor wait;
    if (how == PageStep::kNext) controller->NextPage(false);
    if (how == PageStep::kPrevious) controller->PreviousPage(false);
    if (how == PageStep::kTo) controller->GotoPage(index);
    if (!IsPageLoaded(triadManager->GetDocument(), targets[0]) ||
        !IsPageLoaded(triadManager->GetCompareDocument(), targets[1]))
      pageLoadOk = false;
  }
  if (pageLoadOk) return true;
  RevertPageChange(current[0]);
  return false;
}

void COrlixXView::RevertPageChange(int previous) {
  triadManager->GetController()->GotoPage(previous);
  errorManager->AddErrorForFile(kErrorPageNotLoaded, DLString());
  errorManager->DisplayErrors();
}

void COrlixXView::RedrawDocumentWindow() {
  if (documentDrawingWnd) documentDrawingWnd->RedrawAfterInput();
}

// The drawing window shows the mirrored raster before the host hears of it.
HRESULT COrlixXView::MirrorRaster(LONG Horizontal, LONG Page) {
  ZODCompareController* controller = triadManager ? triadManager->GetController() : nullptr;
  if (!IsCommandAvailable(kMirrorRasterCommand) || controller == nullptr) return S_OK;
  controller->FlipRaster(Horizontal != 0, static_cast<int>(Page));
  RedrawDocumentWindow();
  viewEvents.Fire_QivEvent(kRasterMirroredEvent);
  return S_OK;
}

void COrlixXView::PutCurrentPageNumber(int page) {
  if (documentOpen && page >= 1 && page <= GetTotalPages()) ChangePage(page - 1, PageStep::kTo);
}

bool COrlixXView::GoToFirstPage() {
  if (!IsCommandAvailable(kFirstPageCommand)) return false;
  PutCurrentPageNumber(1);
  return GetCurrentPageNumber() == 1;
}

bool COrlixXView::GoToLastPage() {
  if (!IsCommandAvailable(kLastPageCommand)) return false;
  int last = GetTotalPages();
  if (IsTwoDocumentPaging()) last = std::min(last, triadManager->GetCompareDocument()->GetPageCount());
  PutCurrentPageNumber(last);
  return GetCurrentPageNumber() == last;
}

HRESULT COrlixXView::put_CurrentPageNumber(INT value) {
  if (documentOpen && triadManager && triadManager->GetController() != nullptr) {
    PutCurrentPageNumber(value);
  } else if (parameters) {
    // Before a document opens the number is the page it opens at.
    DLString text;
    text.Format(u"%d", value);
    parameters->SetParameter(u"pagenumber", text);
  }
  return S_OK;
}

HRESULT COrlixXView::GotoMarkupPage(INT IterationType) {
  enum { kFirstMarkupPage = 1, kNextMarkupPage = 2, kPreviousMarkupPage = 3, kLastMarkupPage = 4 };
  ZODCompareController* controller = OpenDocumentController();
  if (controller == nullptr || IterationType < kFirstMarkupPage || IterationType > kLastMarkupPage) return S_OK;
  const int current = controller->GetCurrentPage();
  int page = controller->FindMarkupPage(IterationType);
  // Past the last page with markups the search starts again from the first, and before the
  // first from the last.
  if (page == current && IterationType == kNextMarkupPage) page = controller->FindMarkupPage(kFirstMarkupPage);
  if (page == current && IterationType == kPreviousMarkupPage) page = controller->FindMarkupPage(kLastMarkupPage);
  if (page >= 0 && page != current) put_CurrentPageNumber(page + 1);
  return S_OK;
}

HRESULT COrlixXView::NextPage() {
  if (documentOpen && IsCommandAvailable(kNextPageCommand)) ChangePage(0, PageStep::kNext);
  return S_OK;
}

HRESULT COrlixXView::PreviousPage() {
  if (documentOpen && IsCommandAvailable(kPreviousPageCommand)) ChangePage(0, PageStep::kPrevious);
  return S_OK;
}

void COrlixXView::PageByKeys(PageStep how, UINT key) {
  const int command = how == PageStep::kNext ? kNextPageCommand : kPreviousPageCommand;
  if (!documentOpen || !IsCommandAvailable(command)) return;
  // Both documents of a compare view step page by page, each within its own pages.
  const int presses = IsTwoDocumentPaging() ? 1 : 1 + TakeWaitingPresses(key);
  if (presses == 1) {
    ChangePage(0, how);
    return;
  }
  const int current = GetCurrentPageNumber() - 1;
  const int target = std::clamp(how == PageStep::kNext ? current + presses : current - presses, 0, GetTotalPages() - 1);
  if (target != current) ChangePage(target, PageStep::kTo);
}

int COrlixXView::TakeWaitingPresses(UINT key) {
  const HWND focus = GetFocus();
  int presses = 0;
  MSG waiting{};
  while (PeekMessageW(&waiting, nullptr, WM_KEYDOWN, WM_KEYUP, PM_NOREMOVE) && waiting.hwnd == focus &&
         waiting.wParam == key) {
    PeekMessageW(&waiting, nullptr, WM_KEYDOWN, WM_KEYUP, PM_REMOVE);
    if (waiting.message == WM_KEYDOWN) ++presses;
  }
  return presses;
}

}  // namespace OXU
