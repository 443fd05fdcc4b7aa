// The status windows of the engine's page loading: while a container runs an operation under
// its status dialog, the pages the engine loads for it are shown there, and a text search can be
// stopped from it.
#include "control/COrlixXView.h"
#include "control/automation/COxAnswers.h"
#include "control/services/IControlOwner.h"
#include "control/services/ZODTriadManager.h"
#include "ui/shell/CGenericStatusDlg.h"
#include "ui/shell/COX2DControlContainer.h"

namespace OXU {

namespace {

constexpr int kLoadingPageOfString = 3854;
constexpr int kLoadingPageForSearchString = 3852;

int Percent(int done, int count) {
  return count > 0 ? static_cast<int>(static_cast<double>(done) / count * 100.0) : 0;
}

}  // namespace

void COrlixXView::ShowPageLoadStatus(int page, int pageCount) {
  CGenericStatusDlg* status = pageLoadStatus != nullptr ? pageLoadStatus->ActiveStatus() : nullptr;
  if (status == nullptr) return;
  DLString text;
  text.Format(LoadResourceString(*this, kLoadingPageOfString).GetData(), page, pageCount);
  status->SetStatusText(text, Percent(page, pageCount), false);
  pageLoadStatusPage = page;
}

bool COrlixXView::ReportPageLoadProgress(int, int page) {
  ShowPageLoadStatus(page, GetTotalPages());
  return false;
}

bool COrlixXView::ReportProgress(uint8_t, int page, int pageCount) {
  ShowPageLoadStatus(page, pageCount);
  return false;
}

bool COrlixXView::RequestPageForTextSearch(int, int index) {
  if (textSearchStatus != nullptr) {
    // A cancel seen once stops every later request of the same search.
    if (textSearchStatus->ShouldStopOperation()) return false;
    if (CGenericStatusDlg* status = textSearchStatus->ActiveStatus()) {
      DLString text;
      text.Format(LoadResourceString(*this, kLoadingPageForSearchString).GetData(), index);
      status->SetStatusText(text, 0, false);
      textSearchStatusPage = index;
    }
  }
  if (!triadManager) return true;
  CDLOXElaborateDocument* compare = triadManager->GetCompareDocument();
  CDLOXElaborateDocument* document =
      (compareMode && compare != nullptr) || triadManager->compareIsCurrent ? compare : triadManager->GetDocument();
  if (document == nullptr || document->IsPageLoaded(index)) return true;
  // The host may load the page itself, or stop the search.
  const com::ComPtr<IOxBoolAnswer> suppressProgress = NewBoolAnswer();
  const com::ComPtr<IOxBoolAnswer> cancel = NewBoolAnswer();
  if (suppressProgress && cancel) {
    suppressProgress->put_Answer(VARIANT_TRUE);
    cancel->put_Answer(VARIANT_FALSE);
    viewEvents.Fire_RequestPageLoadForTextSearch(index + 1, suppressProgress.Get(), cancel.Get());
    if (ReadAnswer(cancel.Get())) {
      if (textSearchStatus != nullptr) textSearchStatus->CancelOperation(0);
      return false;
    }
  }
  return document->LoadPage(index);
}

}  // namespace OXU
