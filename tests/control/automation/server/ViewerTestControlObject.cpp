/*
 * Host calls arrive here as COM methods and window messages; file names are passed to source_, and
 * the open and close overrides further down act on triad_ and then tell the host the outcome
 * through events_. source_.documentLoaded is the state they share: opening sets it, closing clears
 * it, and mouse events, the title and a repeated close depend on it. Each change to triad_ or that
 * flag comes before the matching event, so a handler that calls back in meets the new state.
 */
#include "ViewerTestControlObject.h"

#include <algorithm>

#include "control/automation/FileRequestEvents.h"
#include "control/automation/OwnerEvents.h"
#include "control/services/ControlStringIds.h"
#include "foundation/SecretWipe.h"
#include "platform/kernel/modules.h"
#include "platform/win/Win.h"

namespace {

// Posted when the window exists: the control's final initialisation runs once it is made.
constexpr UINT kFinishInitialisation = WM_USER + 1;
// WM_KEYDOWN carries a virtual key code, which for a letter equals its capital in ASCII, so this
// matches with or without Shift.
constexpr WPARAM kExtentsKey = 'M';

OXU::DLString FromBstr(BSTR text) {
  // The length is the BSTR's own count, so embedded nulls are kept and a null BSTR counts as 0.
  return OXU::DLString(com::BstrView(text).data(), static_cast<int>(SysStringLen(text)));
}

// The file's kind as the file manager would tell it: its extension.
OXU::DLString KindOf(const OXU::DLString& path) {
  const char16_t* text = path.GetData();
  // The scan runs from the end and stops at a separator, so a dot in a folder name is not taken
  // for an extension. For "a/Plan.DWG" (length 10) the dot is at 6 and Right(3) gives "dwg";
  // "a.b/plan" gives an empty kind.
  for (int i = path.GetLength() - 1; i >= 0 && text[i] != u'/' && text[i] != u'\\'; --i) {
    if (text[i] == u'.') {
      OXU::DLString kind = path.Right(path.GetLength() - i - 1);
      kind.MakeLower();
      return kind;
    }
  }
  return {};
}

}  // namespace

// capacity includes the terminator: with 16, at most 15 characters are copied and the null goes at
// or before index 15. When no password is obtained the buffer stays untouched.
bool EnginePasswordCallback::GetPassword(char16_t* buffer, int capacity) {
  if (buffer == nullptr || capacity < 1) return false;
  OXU::DLString password;
  if (!control_.Triad().RequestEnginePassword(password)) return false;
  const int length = std::min(password.GetLength(), capacity - 1);
  std::copy_n(password.GetData(), length, buffer);
  buffer[length] = u'\0';
  // Only after the copy may this local be wiped; the caller's buffer then holds the password and
  // is the caller's to clear.
  OXU::WipeSecret(password);
  return true;
}

ViewerTestControlObject::ViewerTestControlObject()
    : events_(this), engineCallback_(*this), triad_(this), source_(*this) {
  source_.versionString = u"1.0.0.0";
}

// Tearing down in the body means events_, source_ and the callbacks still exist if the triad
// manager calls its owner meanwhile.
ViewerTestControlObject::~ViewerTestControlObject() { triad_.DestroyTriad(); }

HRESULT ViewerTestControlObject::Answer(const OXU::DLString& text, BSTR* result) {
  if (result == nullptr) return S_OK;
  // This call frees the string already in *result, so on entry it must be null or a valid BSTR.
  SysReAllocStringLen(result, text.GetData(), static_cast<UINT>(text.GetLength()));
  return S_OK;
}

HRESULT ViewerTestControlObject::get_Filename(BSTR* result) { return Answer(source_.GetFilename(), result); }

// S_OK says only that the name was handed on. Whether the file opened shows in the load events
// fired by OpenDocument.
HRESULT ViewerTestControlObject::put_Filename(BSTR value) {
  source_.PutFilename(FromBstr(value));
  return S_OK;
}

// The synonyms go through the interface's own entries, as a host that replaces them expects.
HRESULT ViewerTestControlObject::get_SRC(BSTR* result) {
  return static_cast<IOrlixClientXView_1*>(this)->get_Filename(result);
}
HRESULT ViewerTestControlObject::put_SRC(BSTR value) {
  return static_cast<IOrlixClientXView_1*>(this)->put_Filename(value);
}
HRESULT ViewerTestControlObject::get_DocID(BSTR* result) {
  return static_cast<IOrlixClientXView_1*>(this)->get_Filename(result);
}
HRESULT ViewerTestControlObject::put_DocID(BSTR value) {
  return static_cast<IOrlixClientXView_1*>(this)->put_Filename(value);
}

HRESULT ViewerTestControlObject::CloseFile() {
  source_.CloseFile();
  return S_OK;
}

HRESULT ViewerTestControlObject::get_VersionString(BSTR* result) { return Answer(source_.versionString, result); }

HRESULT ViewerTestControlObject::get_MrkReviewFilename(BSTR* result) {
  return Answer(source_.GetMrkReviewFilename(), result);
}

HRESULT ViewerTestControlObject::put_MrkReviewFilename(BSTR value) {
  source_.PutMrkReviewFilename(FromBstr(value));
  return S_OK;
}

HRESULT ViewerTestControlObject::get_MrkEditFilename(BSTR* result) {
  return Answer(source_.GetMrkEditFilename(), result);
}

HRESULT ViewerTestControlObject::put_MrkEditFilename(BSTR value) {
  source_.PutMrkEditFilename(FromBstr(value));
  return S_OK;
}

HRESULT ViewerTestControlObject::get_CompareFilename(BSTR* result) {
  return Answer(source_.GetCompareFilename(), result);
}

HRESULT ViewerTestControlObject::put_CompareFilename(BSTR value) {
  source_.PutCompareFilename(FromBstr(value));
  return S_OK;
}

HRESULT ViewerTestControlObject::CloseCompareFile() {
  source_.CloseCompareFile();
  return S_OK;
}

HRESULT ViewerTestControlObject::get_EnableNetworkCSF(VARIANT_BOOL* result) {
  if (result) *result = networkCsf_ ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT ViewerTestControlObject::put_EnableNetworkCSF(VARIANT_BOOL value) {
  // Any nonzero value turns the flag on, so a host that puts 1 reads back VARIANT_TRUE, which is
  // -1.
  networkCsf_ = value != VARIANT_FALSE;
  return S_OK;
}

HRESULT ViewerTestControlObject::FireGenericIntegrationEvent(BSTR eventID, BSTR params, IOxStringAnswer* response) {
  events_.Fire_GenericIntegrationEvent(eventID, params, response);
  return S_OK;
}

void ViewerTestControlObject::OnDraw(HDC dc, const RECT& bounds) {
  HBRUSH grey = CreateSolidBrush(RGB(192, 192, 192));
  FillRect(dc, &bounds, grey);
  DeleteObject(grey);
}

bool ViewerTestControlObject::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_CREATE:
      // Posting defers the work until the message loop runs, after creation has returned; a host
      // that pumps no messages never reaches FinishInitialisation.
      PostMessageW(Window(), kFinishInitialisation, 0, 0);
      return false;
    case kFinishInitialisation:
      source_.FinishInitialisation();
      result = 0;
      return true;
    case WM_MOUSEMOVE: {
      if (!source_.documentLoaded) return false;
      LONG x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
      // The coordinates are signed and may be negative while the mouse is captured. They go by
      // address, but what a handler writes there is dropped. Left and right held together give 1
      // and 2 in separate arguments.
      events_.Fire_OQMVMouseMove(&x, &y, (wParam & MK_LBUTTON) ? 1 : 0, (wParam & MK_RBUTTON) ? 2 : 0);
      result = 0;
      return true;
    }
    case WM_KEYDOWN: {
      if (wParam != kExtentsKey) return false;
      const com::ComPtr<IOxBoolAnswer> handled = OXU::NewBoolAnswer();
      if (!handled) return true;  // no answer object: the event is not fired
      LONG action = 0;
      events_.Fire_MarkupExtentsMismatched(&action, handled.Get());
      result = 0;
      return true;
    }
    default:
      return false;
  }
}

HRESULT ViewerTestControlObject::FindEventPoint(REFIID riid, IConnectionPoint** point) {
  return com::FindConnectionPointIn({&events_}, riid, point);
}

HINSTANCE ViewerTestControlObject::GetResourceModule() {
  HMODULE self = nullptr;
  // The address of a constant in this library finds the library itself, where a null module name
  // would find the host's executable. No reference is added, so callers must not free the handle.
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&kFinishInitialisation), &self);
  return self;
}

OXU::DLString ViewerTestControlObject::GetDocumentTitle(bool evenWithoutDocument) {
  // The condition groups as (loaded || evenWithoutDocument), so the flag yields the file name even
  // before a load.
  return source_.documentLoaded || evenWithoutDocument ? source_.filename : OXU::DLString();
}

OXU::DLString ViewerTestControlObject::GetActiveDocumentFileKind() { return KindOf(source_.filename); }

void ViewerTestControlObject::FireRequestInfoMessageDisplay(int code, const OXU::DLString& text, long& display) {
  OXU::FireInfoMessageDisplay(events_, code, text, display);
}

bool ViewerTestControlObject::FireRequestInfoMessageDisplayEx(int code, const OXU::DLString& text, bool& answer) {
  return OXU::FireInfoMessageDisplayEx(events_, code, text, answer);
}

void ViewerTestControlObject::DisplayHelpTopic(int topic) { events_.Fire_DisplayHelp(topic); }

bool ViewerTestControlObject::IsCommandAvailable(int command) {
  constexpr int kNetworkPasswordCommand = 265;
  // Command 265 follows the EnableNetworkCSF property; every other number is available.
  return command != kNetworkPasswordCommand || networkCsf_;
}

void ViewerTestControlObject::FireFileIsPasswordProtected(int passwordType, long& prompt) {
  // The name comes from source_.filename, which is already set while OpenDocument is still loading
  // and documentLoaded is false.
  OXU::FirePasswordProtected(events_, passwordType, source_.filename, prompt);
}

bool ViewerTestControlObject::FireRequestNetworkCSFPassword(OXU::DLString& password) {
  return OXU::FireNetworkPasswordRequest(events_, password);
}

void ViewerTestControlObject::FireFileRequest(int kind) { OXU::FireFileRequestEvent(events_, kind); }

bool ViewerTestControlObject::FireTempOutputFileCreated(int kind, const OXU::DLString& fileName, bool& cancel) {
  return OXU::FireTempOutputFileCreated(events_, kind, fileName, cancel);
}

// Comparison goes first, while the triad it belongs to still exists. The flag is cleared before
// FileClosed fires, so a handler that closes again returns at the first line and the event is not
// repeated.
bool ViewerTestControlObject::CloseDocument(bool) {
  if (!source_.documentLoaded) return true;
  if (triad_.IsCompareActive()) CloseCompareFile();
  triad_.DestroyTriad();
  source_.documentLoaded = false;
  events_.Fire_FileClosed();
  return true;
}

void ViewerTestControlObject::OpenDocument() {
  // A copy keeps the reported name steady even if a handler assigns another file name during the
  // open.
  const OXU::DLString name = source_.filename;
  lastOpenError_ = triad_.OpenDocument(name, KindOf(name), nullptr, 0, false);
  if (lastOpenError_ != 0) {
    // A failed open may leave a partly built triad, so it is removed before the host hears of the
    // failure.
    triad_.DestroyTriad();
    events_.Fire_FileLoadFailure(name.GetData());
    return;
  }
  source_.documentLoaded = true;
  events_.Fire_FileLoaded(name.GetData());
}

void ViewerTestControlObject::OpenCompareFile() {
  const OXU::DLString name = source_.compareFilename;
  if (triad_.OpenCompareDocument(name, KindOf(name), nullptr, 0, false) == 0) {
    events_.Fire_CompareFileLoadSuccess(name.GetData());
  } else {
    // Failure undoes only the comparison; the main document, its flag and lastOpenError_ stay as
    // they were.
    triad_.CloseCompareDocument();
    events_.Fire_CompareFileLoadFailure(name.GetData());
  }
}

void ViewerTestControlObject::FireCompareFileClosed(const OXU::DLString& name) {
  events_.Fire_CompareFileClosed(name.GetData());
}

OXU::DLString ViewerTestControlObject::GetNoFileText() {
  OXU::DLString text = OXU::LoadResourceString(*this, OXU::ControlString::kNoFileLoaded);
  // The literal stands in when the string resource yields nothing, so the text is never empty.
  return text.GetLength() > 0 ? text : OXU::DLString(u"No File Loaded");
}
