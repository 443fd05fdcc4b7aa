// The text of the open document as the host reaches it: page texts and selections (copying text
// needs the copy right), term hits, the find member that steps from hit to hit, and the search
// text of the start-up, searched through the find bar.
#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/services/CControlParameters.h"
#include "control/services/ParameterValues.h"
#include "control/services/ZODTriadManager.h"
#include "displaylist/document/SCFDataSecurity.h"
#include "displaylist/document/SelectionGroup.h"
#include "view/ZODCompareController.h"
#include "view/ZODCompareView.h"

namespace OXU {

namespace {

// Members that need the open document get it from OpenDocumentController() and do nothing with the
// text when it is null. Selections and term hits share one export and one import, told apart by
// the termHits flag, and travel as XML through a SelectionGroup. A find goes from FindText, which
// checks the command and the text, to FindDocumentText, which compares the request with the text
// and flag kept in the document's result store. Only a changed request searches again; the same
// one just steps to the next or previous hit.
constexpr int kFindCommand = 158;
constexpr int kSearchFromCurrentHit = 2;

}  // namespace

bool COrlixXView::MayCopyText() { return HostPermits(kSCFRightCopyToClipboard, &CKestrolinInfo::LocalRights::copyText); }

HRESULT COrlixXView::TextSel_GetPageText(LONG Page, BSTR* Text) {
  ZODCompareController* controller = OpenDocumentController();
  DLString text;
  if (controller != nullptr && MayCopyText()) controller->GetPageText(static_cast<int>(Page), text, 0);
  return Answer(text, Text);
}

HRESULT COrlixXView::ExportTextHits(BSTR Options, BSTR* XML, bool termHits) {
  ZODCompareController* controller = OpenDocumentController();
  DLString xml;
  if (controller != nullptr && MayCopyText()) {
    try {
      SelectionGroup group;
      // The options come as a number in text form and are parsed inside the try, so an exception
      // there also ends in an empty answer.
      const int flags = ParseInteger(FromBstr(Options));
      if (termHits) controller->ExportMarkupHits(group, flags, 0);
      else controller->ExportSearchHits(group, flags, 0);
      const std::u16string written = group.WriteToString();
      xml = DLString(written.c_str());
    } catch (...) {
      // A group that cannot be written answers nothing.
      xml.Empty();
    }
  }
  // Still empty here when no document is open, the copy right is missing or the writing failed;
  // the host cannot tell these apart.
  return Answer(xml, XML);
}

HRESULT COrlixXView::ImportTextHits(BSTR XML, bool termHits) {
  ZODCompareController* controller = OpenDocumentController();
  const DLString xml = FromBstr(XML);
  // Empty XML returns before the import, so it cannot be used to clear the present hits.
  if (controller == nullptr || xml.GetLength() == 0) return S_OK;
  try {
    SelectionGroup group;
    group.ReadFromString(xml.GetData());
    if (termHits) controller->ImportMarkupHits(group, 0);
    else controller->ImportSearchHits(group, 0);
  } catch (...) {
    // Damaged XML from the host changes nothing.
  }
  return S_OK;
}

HRESULT COrlixXView::TextSel_GetSelection(BSTR Options, BSTR* XML) { return ExportTextHits(Options, XML, false); }
HRESULT COrlixXView::TextSel_SetSelection(BSTR XML) { return ImportTextHits(XML, false); }
HRESULT COrlixXView::TextSel_GetTermHits(BSTR Options, BSTR* XML) { return ExportTextHits(Options, XML, true); }
HRESULT COrlixXView::TextSel_SetTermHits(BSTR XML) { return ImportTextHits(XML, true); }

HRESULT COrlixXView::FindText(BSTR SearchString, LONG SearchForward, LONG MatchCase, LONG SearchPosition,
                              BSTR /*SearchParams*/, SHORT* result) {
  // Set first, so that a disabled find command and an empty search text both answer 0.
  if (result != nullptr) *result = 0;
  if (!customization->IsCommandEnabled(kFindCommand)) return S_OK;
  const DLString text = FromBstr(SearchString);
  if (text.GetLength() == 0) {
    ClearTextSearch();
    return S_OK;
  }
  // Only 1 and 3 make this false. The value 2 and anything out of range, such as 0 or 7, mean the
  // current hit.
  const bool fromCurrentHit = SearchPosition < 1 || SearchPosition > 3 || SearchPosition == kSearchFromCurrentHit;
  const bool found = FindDocumentText(text, SearchForward != 0, MatchCase != 0, fromCurrentHit);
  RedrawDocumentWindow();
  if (result != nullptr) *result = found ? 1 : 0;
  return S_OK;
}

bool COrlixXView::FindDocumentText(const DLString& text, bool forward, bool matchCase, bool fromCurrentHit) {
  ZODCompareController* controller = OpenDocumentController();
  CDLOXElaborateDocument* document = triadManager ? triadManager->GetCurrentDocument() : nullptr;
  if (controller == nullptr || document == nullptr) return false;
  // Two documents shown together are not searched.
  if (IsCompareViewShown() && GetCompareViewMode() != ZODCompareView::kPrimaryOnly &&
      GetCompareViewMode() != ZODCompareView::kCompareOnly)
    return true;
  TextSearchResults& store = document->GetSearchResultStore();
  const uint8_t flags = matchCase ? 1 : 0;
  // Repeating a text with the same case setting only steps on. The same text with MatchCase
  // changed from 0 to 1 turns flags from 0 to 1 and starts a new search.
  if (store.searchText.Compare(text.GetData()) != 0 || store.searchFlag != flags) {
    // A new search: every hit of the document, stepped through from the current page.
    ClearTextSearch();
    TextSearchQuery query;
    DLString pattern;
    controller->MakeSearchPattern(text, pattern);
    query.expressions.push_back(pattern);
    query.matchCase = matchCase;
    query.findAll = true;
    document->GetTextSearchDocument()->FindText(query, document->GetSearchResults());
    // The text as the host gave it is kept, not the pattern made from it, because the next call
    // compares its own raw text with this. Keeping a differing pattern would search anew at each
    // step.
    store.searchText = text;
    store.searchFlag = flags;
  } else if (!fromCurrentHit) {
    // Reached only for a repeated search. A new search does not look at fromCurrentHit.
    triadManager->GetView()->ClearTextSelection();
  }
  // A new search steps too, so the first call already moves to a hit in the wanted direction.
  return forward ? controller->FindNext() : controller->FindPrevious();
}

HRESULT COrlixXView::get_SearchText(BSTR* result) {
  return Answer(parameters ? parameters->GetValue(u"searchtextatstartup").text : DLString(), result);
}

HRESULT COrlixXView::put_SearchText(BSTR value) {
  if (!parameters) return S_OK;
  const DLString text = FromBstr(value);
  // RunStartupSearch takes no argument, so the text has to be in the parameters before it is
  // called.
  parameters->SetParameter(DLString(u"searchtextatstartup"), text);
  RunStartupSearch();
  return S_OK;
}

HRESULT COrlixXView::ClearMrkUndoHistory() {
  if (ZODCompareController* controller = OpenDocumentController()) controller->ClearUndoHistory();
  return S_OK;
}

}  // namespace OXU
