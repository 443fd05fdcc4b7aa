/*
 * Implements the methods, events, drawing and mouse handling of the control that the tests run
 * against. Results are simple functions of the arguments, so that a caller can tell whether each
 * value crossed the interface intact. Strings go out through Answer, which reuses the caller's
 * slot, and the event methods report what the listeners left in the arguments. Ask and OpenLink
 * reach outside the control, to a dialog in this library and to the page that hosts it.
 */
#include "TestControlObject.h"

#include <string>

#include "platform/kernel/modules.h"
#include "platform/res/ResourceWindows.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"

namespace {

// These numbers must agree with the dialog template in the library's resources. A wrong text
// identifier would leave the question blank, and a wrong button identifier would make No do
// nothing.
constexpr WORD kQuestionDialog = 267;
constexpr int kQuestionText = 619;
constexpr int kNoButton = 618;

// The question dialog: the text of the question, and Yes, No or Cancel as its result.
INT_PTR QuestionProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // On this message lParam is the last argument Ask gave to DialogBoxParamW, the question string
    // itself. It stays valid because the dialog is modal and Ask has not returned.
    SetDlgItemTextW(dialog, kQuestionText, reinterpret_cast<LPCWSTR>(lParam));
    return TRUE;
  }
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    const int id = LOWORD(wParam);
    if (id == IDOK || id == IDCANCEL || id == kNoButton) {
      // The button's identifier becomes the return value of DialogBoxParamW, and so the result of
      // Ask.
      EndDialog(dialog, id);
      return TRUE;
    }
  }
  return FALSE;
}

// SysReAllocStringLen frees the string already in the slot, so the slot must hold null or a valid
// BSTR. The callers clear it first, because an out parameter may arrive uninitialised.
HRESULT Answer(std::u16string_view text, BSTR* result) {
  if (result == nullptr) return E_POINTER;
  return SysReAllocStringLen(result, text.data(), static_cast<UINT>(text.size())) ? S_OK : E_OUTOFMEMORY;
}

// The digits and the minus sign are ASCII, so each char widens to one UTF-16 unit.
std::u16string Number(LONG value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

HRESULT TestControlObject::get_Caption(BSTR* result) {
  if (result) *result = nullptr;
  return Answer(caption_, result);
}

HRESULT TestControlObject::put_Caption(BSTR value) {
  caption_ = com::BstrView(value);
  return S_OK;
}

HRESULT TestControlObject::get_Count(LONG* result) {
  if (result == nullptr) return E_POINTER;
  *result = count_;
  return S_OK;
}

HRESULT TestControlObject::put_Count(LONG value) {
  count_ = value;
  return S_OK;
}

HRESULT TestControlObject::Add(LONG a, LONG b, LONG* result) {
  if (result == nullptr) return E_POINTER;
  *result = a + b;
  return S_OK;
}

// Joins its arguments with bars, so that swapped or lost ones show: "a", "b" and 3 give "a|b|3".
HRESULT TestControlObject::Concat(BSTR first, BSTR second, LONG count, BSTR* result) {
  if (result) *result = nullptr;
  return Answer(std::u16string(com::BstrView(first)) + u"|" + std::u16string(com::BstrView(second)) + u"|" +
                    Number(count),
                result);
}

// Returns two results of different kinds: 1234 gives 12 as a long and 34 in a variant. Division
// rounds toward zero, so -250 gives -2 and -50. The variant must be initialised by the caller, as
// its old content is released first.
HRESULT TestControlObject::Split(LONG value, LONG* high, VARIANT* low) {
  if (high == nullptr || low == nullptr) return E_POINTER;
  *high = value / 100;
  VariantClear(low);
  low->vt = VT_I4;
  low->lVal = value % 100;
  return S_OK;
}

HRESULT TestControlObject::Greet(BSTR name, BSTR* result) {
  if (result) *result = nullptr;
  return Answer(u"hello " + std::u16string(com::BstrView(name)), result);
}

HRESULT TestControlObject::RaiseNamed(BSTR text) {
  events_.Fire_Named(text);
  return S_OK;
}

HRESULT TestControlObject::RaiseBeforeChange(LONG* result) {
  if (result == nullptr) return E_POINTER;
  // Starts as consent, so with no listener the result is 1. Listeners get the address and may
  // change the value.
  LONG proceed = 1;
  events_.Fire_BeforeChange(&proceed);
  *result = proceed;
  return S_OK;
}

HRESULT TestControlObject::RaiseChanging(BSTR text, BSTR* result) {
  if (result) *result = nullptr;
  // A copy of its own, because a listener may replace the string through the pointer. Whatever is
  // there after the event is freed here, once Answer has copied it. A veto yields an empty string
  // and still S_OK.
  BSTR proposed = SysAllocString(text);
  LONG allow = 1;
  events_.Fire_Changing(&proposed, &allow);
  const HRESULT hr = Answer(allow ? com::BstrView(proposed) : u"", result);
  SysFreeString(proposed);
  return hr;
}

// Opens nothing: it reports 1 for a path with text and 0 for an empty or null one, whose length
// SysStringLen gives as 0.
HRESULT TestControlObject::OpenPath(BSTR path, LONG* result) {
  if (result == nullptr) return E_POINTER;
  *result = SysStringLen(path) > 0 ? 1 : 0;
  return S_OK;
}

HRESULT TestControlObject::get_Version(BSTR* result) {
  if (result) *result = nullptr;
  return Answer(u"1.0", result);
}

HRESULT TestControlObject::Ask(BSTR question, LONG* result) {
  if (result == nullptr) return E_POINTER;
  HMODULE self = nullptr;
  // Finds this library by the address of a function in it, because the dialog template lies here
  // and not in the host's program. The reference count stays unchanged, so there is nothing to
  // free afterwards.
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&QuestionProcedure), &self);
  *result = static_cast<LONG>(
      DialogBoxParamW(self, MAKEINTRESOURCEW(kQuestionDialog), Window(), &QuestionProcedure, reinterpret_cast<LPARAM>(question)));
  return S_OK;
}

// Having no site, no container or no HTML document is an ordinary case and not an error: the
// result is then 0 with S_OK. It becomes 1 only if the page's open call succeeds and also returns
// a window.
HRESULT TestControlObject::OpenLink(BSTR url, LONG* result) {
  if (result == nullptr) return E_POINTER;
  *result = 0;
  // Through the page the control is shown in, when its host plays one.
  com::ComPtr<IOleContainer> container;
  if (!Site() || FAILED(Site()->GetContainer(container.Receive()))) return S_OK;
  auto page = com::ComPtr<IHTMLDocument2>::QueryFrom(container.Get());
  if (!page) return S_OK;
  com::Variant target(std::u16string_view(u"_blank")), none;
  com::ComPtr<IDispatch> window;
  *result = SUCCEEDED(page->open(url, target, none, none, window.Receive())) && window ? 1 : 0;
  return S_OK;
}

void TestControlObject::OnDraw(HDC dc, const RECT& bounds) {
  HBRUSH blue = CreateSolidBrush(RGB(32, 96, 200));
  FillRect(dc, &bounds, blue);
  DeleteObject(blue);
  // DrawTextW takes a rectangle it may change, while bounds is constant, so it gets a copy.
  RECT text = bounds;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  // DT_VCENTER works only together with DT_SINGLELINE. The length is passed explicitly, so the
  // text need not end at the first zero.
  DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

bool TestControlObject::OnMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
  if (message != WM_LBUTTONDOWN) return false;
  // These macros keep the sign of the coordinates; LOWORD and HIWORD would turn a negative
  // position into a large positive one.
  events_.Fire_Clicked(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  result = 0;
  return true;
}

HRESULT TestControlObject::FindEventPoint(REFIID riid, IConnectionPoint** point) {
  return com::FindConnectionPointIn({&events_}, riid, point);
}
