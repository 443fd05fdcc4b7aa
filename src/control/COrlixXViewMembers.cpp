// The automation members that name what the control shows: the document (Filename, with SRC
// and DocID as its synonyms), the markup files, the compare file, the pages, and the texts the
// control reports about itself.
#include "control/COrlixXView.h"
#include "control/MouseToolCommands.h"
#include "control/MemberAnswers.h"
#include "control/services/ZODTriadManager.h"
#include "control/services/ControlStringIds.h"
#include "platform/com/Bstr.h"
#include "platform/com/ErrorInfo.h"
#include "ui/shell/StatusGuard.h"

namespace OXU {

HRESULT COrlixXView::get_Filename(BSTR* result) { return Answer(source.GetFilename(), result); }

HRESULT COrlixXView::put_Filename(BSTR value) {
  source.PutFilename(FromBstr(value));
  return S_OK;
}

// The synonyms go through the interface's own entries, as a host that replaces them expects.
HRESULT COrlixXView::get_SRC(BSTR* result) { return static_cast<IOrlixClientXView_1*>(this)->get_Filename(result); }
HRESULT COrlixXView::put_SRC(BSTR value) { return static_cast<IOrlixClientXView_1*>(this)->put_Filename(value); }
HRESULT COrlixXView::get_DocID(BSTR* result) { return static_cast<IOrlixClientXView_1*>(this)->get_Filename(result); }
HRESULT COrlixXView::put_DocID(BSTR value) { return static_cast<IOrlixClientXView_1*>(this)->put_Filename(value); }

// While a status dialog serves messages the document stays: closing it then waits until the
// dialog has ended, and the caller is told it did not happen yet.
HRESULT COrlixXView::CloseFile() {
  return RunWhenNoStatusDialog([this] { source.CloseFile(); }) ? S_OK : E_PENDING;
}

HRESULT COrlixXView::get_VersionString(BSTR* result) { return Answer(versionString, result); }

HRESULT COrlixXView::get_ErrorMessage(BSTR* result) { return Answer(errorMessage, result); }

HRESULT COrlixXView::get_MrkReviewFilename(BSTR* result) { return Answer(source.GetMrkReviewFilename(), result); }

HRESULT COrlixXView::put_MrkReviewFilename(BSTR value) {
  source.PutMrkReviewFilename(FromBstr(value));
  return S_OK;
}

HRESULT COrlixXView::get_MrkEditFilename(BSTR* result) { return Answer(source.GetMrkEditFilename(), result); }

HRESULT COrlixXView::put_MrkEditFilename(BSTR value) {
  source.PutMrkEditFilename(FromBstr(value));
  return S_OK;
}

HRESULT COrlixXView::get_CompareFilename(BSTR* result) { return Answer(source.GetCompareFilename(), result); }

HRESULT COrlixXView::put_CompareFilename(BSTR value) {
  source.PutCompareFilename(FromBstr(value));
  return S_OK;
}

HRESULT COrlixXView::CloseCompareFile() {
  source.CloseCompareFile();
  return S_OK;
}

HRESULT COrlixXView::get_TotalPages(INT* result) {
  if (result == nullptr) return S_OK;  // built members answer S_OK on every path
  *result = GetTotalPages();
  return S_OK;
}

HRESULT COrlixXView::get_CurrentPageNumber(INT* result) {
  if (result == nullptr) return S_OK;  // built members answer S_OK on every path
  *result = GetCurrentPageNumber();
  return S_OK;
}

HRESULT COrlixXView::get_MouseTool(SHORT* result) {
  if (result == nullptr) return S_OK;  // built members answer S_OK on every path
  // While the focused review runs its controller's tool is the one in use.
  const ZODController* controller = triadManager ? triadManager->GetActiveController() : nullptr;
  *result = static_cast<SHORT>(controller != nullptr ? controller->GetMouseTool() : storedMouseTool);
  return S_OK;
}

HRESULT COrlixXView::put_MouseTool(SHORT value) {
  // Only the numbered tools; SetMouseTool refuses one that may not be used now.
  if (value >= kFirstMouseTool && value <= kLastMouseTool) SetMouseTool(value);
  return S_OK;
}

HRESULT COrlixXView::get_EnableNetworkCSF(VARIANT_BOOL* result) {
  if (result == nullptr) return S_OK;  // built members answer S_OK on every path
  *result = networkCsf ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT COrlixXView::put_EnableNetworkCSF(VARIANT_BOOL value) {
  networkCsf = value != VARIANT_FALSE;
  return S_OK;
}

// A member whose behaviour this viewer does not have fails, saying so, rather than answering
// S_OK with nothing done.
HRESULT COrlixXView::MemberNotAvailable(const char16_t* member) {
  DLString text;
  text.Format(LoadResourceString(*this, ControlString::kMemberNotAvailable).GetData(), member);
  return com::ReportError(E_NOTIMPL, u"OrlixClientX.OrlixClientXView_1", text.GetData());
}

}  // namespace OXU
