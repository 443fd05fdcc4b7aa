// The members by which the host switches parts of the control's own window: the splash panel,
// the load status, dropped files, the right-button menu, the style, and the keyboard focus it
// asks about. The switches of the separate bars earlier viewers had keep nothing.
#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/services/CControlParameters.h"
#include "control/services/ZODTriadManager.h"
#include "platform/win/Drop.h"

namespace OXU {
namespace {

constexpr const char16_t* kRightButtonMenuKey = u"enablerightmousebuttonmenu";

}  // namespace

HRESULT COrlixXView::get_ShowAbout(LONG* result) { return AnswerFlag(splashShown, result); }

HRESULT COrlixXView::put_ShowAbout(LONG value) {
  if (value != 0) ShowSplash();
  else HideSplash();
  return S_OK;
}

HRESULT COrlixXView::get_DisplayToolbarTools(LONG* result) { return AnswerFlag(false, result); }
HRESULT COrlixXView::put_DisplayToolbarTools(LONG) { return S_OK; }
HRESULT COrlixXView::get_DisplayToolbarView(LONG*) { return S_OK; }
HRESULT COrlixXView::put_DisplayToolbarView(LONG) { return S_OK; }
HRESULT COrlixXView::get_DisplayToolbarPage(LONG*) { return S_OK; }
HRESULT COrlixXView::put_DisplayToolbarPage(LONG) { return S_OK; }
HRESULT COrlixXView::get_DisplayFindCtrl(LONG*) { return S_OK; }
HRESULT COrlixXView::put_DisplayFindCtrl(LONG) { return S_OK; }

HRESULT COrlixXView::get_DisplayLoadStatus(LONG* result) { return AnswerFlag(displayLoadStatus, result); }

HRESULT COrlixXView::put_DisplayLoadStatus(LONG value) {
  displayLoadStatus = value != 0;
  return S_OK;
}

HRESULT COrlixXView::get_AllowDragAndDropFileOpen(LONG* result) { return AnswerFlag(acceptDroppedFiles, result); }

HRESULT COrlixXView::put_AllowDragAndDropFileOpen(LONG value) {
  acceptDroppedFiles = value != 0;
  if (Window() != nullptr) DragAcceptFiles(Window(), acceptDroppedFiles ? TRUE : FALSE);
  return S_OK;
}

HRESULT COrlixXView::get_EnableRightMouseButtonMenu(LONG* result) {
  return AnswerFlag(parameters && parameters->GetValue(DLString(kRightButtonMenuKey)).flag, result);
}

HRESULT COrlixXView::put_EnableRightMouseButtonMenu(LONG value) {
  if (parameters) parameters->SetParameter(DLString(kRightButtonMenuKey), DLString(value != 0 ? u"true" : u"false"));
  return S_OK;
}

// The focus on the control's own window is the control's: it passes it on to its drawing window
// at once, so the host rarely meets it there.
HRESULT COrlixXView::get_HasKeyboardFocus(LONG* result) {
  const bool withDocument = documentOpen && triadManager && triadManager->GetController() != nullptr;
  const HWND focus = GetFocus();
  const bool focused = Window() != nullptr && focus != nullptr && (focus == Window() || IsChild(Window(), focus));
  return AnswerFlag(withDocument && focused, result);
}

HRESULT COrlixXView::get_ControlStyle(BSTR* result) { return Answer(DLString(u"0"), result); }

HRESULT COrlixXView::put_ControlStyle(BSTR) {
  if (initialised) UpdateControlVisibility();
  return S_OK;
}

HRESULT COrlixXView::get_ControlStyleEx(LONG* result) {
  if (result != nullptr) *result = controlInitializedId;
  return S_OK;
}

}  // namespace OXU
