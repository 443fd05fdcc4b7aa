// Small operations that the control's members, the file manager and the integration manager
// share: the name of the document shown, page facts, publish results, the protection of the
// picture against capture, and the text search's state.
#include "control/COrlixXView.h"
#include "control/CDocumentDrawingWnd.h"
#include "control/services/ZODIntegrationManager.h"
#include "control/services/ZODTriadManager.h"
#include "displaylist/document/SCFDataSecurity.h"
#include "ui/markup/CChangemarkPanel.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/shell/CPanelContainerCtrl.h"
#include "ui/shell/TextSearchResults.h"
#include "view/ZODCompareController.h"
#include "view/ZODCompareView.h"

namespace OXU {

namespace {

// Answers small questions about the open document for the rest of the control and carries out
// small changes of state for it. File names come from source, markup facts from markupManager, and
// documents and search results from triadManager. Because these members can be absent, an
// operation that depends on one tests it and then gives an empty, false or zero answer or does
// nothing. The search operations work on the documents themselves: clearing covers the document
// and its compare document, while the two queries look at the current one.
constexpr int kPrintCommand = 118;
constexpr int kPublishCommand = 103;

}  // namespace

// The compare file's name is given only in compare-only mode. In the other compare modes the
// answer is still the name of the main document.
DLString COrlixXView::GetCurrentFileName() {
  if (!documentOpen) return DLString();
  const bool compareShown = IsCompareViewShown() && GetCompareViewMode() == ZODCompareView::kCompareOnly;
  return compareShown ? source.compareFilename : source.filename;
}

// Works the flag out afresh on each call, so with no document open protection is turned off again.
// A print command that is switched off or not permitted protects the picture, but publishing
// counts only when it is not permitted: publish switched off with print available gives false.
bool COrlixXView::UpdateScreenCaptureProtection() {
  bool protect = false;
  if (documentOpen) {
    const CommandState print = customization->GetCommandState(kPrintCommand);
    protect = print == kCommandSwitchedOff || print == kCommandNotPermitted ||
              customization->GetCommandState(kPublishCommand) == kCommandNotPermitted;
    // Both sources must allow copying, the clipboard right and the local copyText flag; one
    // refusal is enough to protect. If either object is missing, the two commands alone decide.
    if (rightsInfo && triadManager)
      protect = protect || !triadManager->IsRightGranted(kSCFRightCopyToClipboard) || !rightsInfo->Local().copyText;
  }
  if (documentDrawingWnd) documentDrawingWnd->CaptureEntry().enabled = protect;
  return protect;
}

bool COrlixXView::GetReviewMarkupFileName(int index, DLString& name) {
  if (!markupManager) return false;
  const int count = markupManager->GetReviewMarkupCount();
  if (count <= 0) return false;
  // -1 passes the range check and goes on to the markup manager. With 3 review markups the
  // accepted values are -1, 0, 1 and 2, while 3 or -2 empties the name and fails. The earlier
  // returns leave the name as it was.
  if (index != -1 && (index < 0 || index >= count)) {
    name.Empty();
    return false;
  }
  name = markupManager->GetReviewMarkupFileName(index);
  return true;
}

bool COrlixXView::GetCurrentPageInfo(CurrentPageInfo& info) {
  if (!documentOpen) return false;
  const int page = GetCurrentPageNumber();
  PageFacts facts;
  // info is written only after this test, so on false the caller's structure keeps its old
  // contents.
  if (!ReadPageFacts(page, facts) || facts.width <= 0 || facts.height <= 0) return false;
  // Assigns just the PageFacts base of info; the page number and total are filled in separately
  // below.
  static_cast<PageFacts&>(info) = facts;
  info.pageNumber = page;
  info.totalPages = GetTotalPages();
  return true;
}

int COrlixXView::GetIntegrationBookmarkCount() {
  ZODIntegrationManager* integration = ConnectedIntegration();
  return integration != nullptr ? integration->GetBookmarkCount() : 0;
}

void COrlixXView::MarkEditMarkupModified() {
  if (!markupManager) return;
  markupManager->MarkEditMarkupModified();
  UpdateControlVisibility();
}

// With any markup loaded, one publish raises two events, the burn-in event first and then the
// publish event, both with the same name and option.
void COrlixXView::FirePublishResult(const DLString& name, int option, bool success) {
  if (markupManager && markupManager->IsAnyMarkupLoaded()) {
    if (success) viewEvents.Fire_BurnInSuccess(name.GetData(), option);
    else viewEvents.Fire_BurnInFailure(name.GetData(), option);
  }
  if (success) viewEvents.Fire_PublishSuccess(name.GetData(), option);
  else viewEvents.Fire_PublishFailure(name.GetData(), option);
}

void COrlixXView::ClearTextSearch() {
  if (!triadManager) return;
  if (ZODCompareView* view = triadManager->GetView()) {
    view->ClearHighlights();
    view->ClearTextSelection();
  }
  // This only marks the window for painting. The paint comes later through the message queue, when
  // the results below are already cleared.
  if (documentDrawingWnd) InvalidateRect(documentDrawingWnd->GetHwnd(), nullptr, FALSE);
  for (CDLOXElaborateDocument* document : {triadManager->GetDocument(), triadManager->GetCompareDocument()}) {
    if (document == nullptr) continue;
    document->GetSearchResults().clear();
    document->GetSearchResultStore().Clear();
  }
}

bool COrlixXView::HasTextSearchResults() {
  CDLOXElaborateDocument* document = findBar && triadManager ? triadManager->GetCurrentDocument() : nullptr;
  // Hits may be in the store or in the result list, so either one counts. Without a find bar the
  // answer is false whatever the document holds.
  return document != nullptr && (document->GetSearchResultStore().GetHitCount() > 0 || !document->GetSearchResults().empty());
}

CChangemarkPanel* COrlixXView::GetChangemarkPanel() const {
  return panelContainer ? dynamic_cast<CChangemarkPanel*>(panelContainer->GetPanel(CPanelContainerCtrl::kChangemarks))
                        : nullptr;
}

// When it cannot tell, the answer is true: no current document means pages must still be loaded.
// Equal page counts are not enough, since an indexed page may still lack its text. For example, 10
// pages against 7 in the index gives true at once, and 10 against 10 gives true at the first page
// without text.
bool COrlixXView::NeedsPageLoadForTextSearch() {
  if (sourceKind.EqualsNoCase(u"csf") || (rightsInfo && documentOpen && rightsInfo->IsQivFile())) return false;
  CDLOXElaborateDocument* document = triadManager ? triadManager->GetCurrentDocument() : nullptr;
  if (document == nullptr) return true;
  const ZODTextIndex* index = document->GetTextIndex();
  if (index->GetPageCount() != document->GetPageCount()) return true;
  for (int page = 0; page < document->GetPageCount(); ++page) {
    if (!index->HasPageText(page)) return true;
  }
  return false;
}

}  // namespace OXU
