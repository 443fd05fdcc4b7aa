#include "platform/com/ole/Accessible.h"

#include <string>

#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/win/Accessibility.h"
#include "platform/win/Win.h"

namespace {

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

class WindowAccessible final : public com::Object<WindowAccessible, IAccessible> {
 public:
  explicit WindowAccessible(HWND window) : window_(window) {}

  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }

  HRESULT get_accParent(IDispatch**) override { return E_NOTIMPL; }
  HRESULT get_accChildCount(LONG* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT get_accChild(VARIANT, IDispatch**) override { return E_NOTIMPL; }
  HRESULT get_accName(VARIANT child, BSTR* name) override {
    std::u16string text = Property(u"Name");
    if (text.empty() && IsWindow(window_)) {
      text.assign(static_cast<size_t>(GetWindowTextLengthW(window_)) + 1, u'\0');
      text.resize(static_cast<size_t>(GetWindowTextW(window_, text.data(), static_cast<int>(text.size()))));
    }
    return Text(child, text, name);
  }
  HRESULT get_accValue(VARIANT child, BSTR* value) override { return Text(child, Property(u"Value"), value); }
  HRESULT get_accDescription(VARIANT child, BSTR* text) override {
    return Text(child, Property(u"Description"), text);
  }
  HRESULT get_accRole(VARIANT child, VARIANT* role) override { return Number(child, u"Role", role); }
  HRESULT get_accState(VARIANT child, VARIANT* state) override { return Number(child, u"State", state); }
  HRESULT get_accHelp(VARIANT, BSTR*) override { return E_NOTIMPL; }
  HRESULT get_accHelpTopic(BSTR*, VARIANT, LONG*) override { return E_NOTIMPL; }
  HRESULT get_accKeyboardShortcut(VARIANT, BSTR*) override { return E_NOTIMPL; }
  HRESULT get_accFocus(VARIANT*) override { return E_NOTIMPL; }
  HRESULT get_accSelection(VARIANT*) override { return E_NOTIMPL; }
  HRESULT get_accDefaultAction(VARIANT, BSTR*) override { return E_NOTIMPL; }
  HRESULT accSelect(LONG, VARIANT) override { return E_NOTIMPL; }
  HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
    if (!left || !top || !width || !height) return E_POINTER;
    if (!IsSelf(child)) return E_INVALIDARG;
    RECT place{};
    if (!GetWindowRect(window_, &place)) return E_FAIL;
    *left = place.left, *top = place.top, *width = place.right - place.left, *height = place.bottom - place.top;
    return S_OK;
  }
  HRESULT accNavigate(LONG, VARIANT, VARIANT*) override { return E_NOTIMPL; }
  HRESULT accHitTest(LONG, LONG, VARIANT*) override { return E_NOTIMPL; }
  HRESULT accDoDefaultAction(VARIANT) override { return E_NOTIMPL; }
  HRESULT put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  std::u16string Property(const char16_t* name) const { return oxu::win::AccessibleProperty(window_, name); }

  HRESULT Text(const VARIANT& child, const std::u16string& text, BSTR* out) const {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (!IsSelf(child)) return E_INVALIDARG;
    if (!IsWindow(window_)) return E_FAIL;
    if (text.empty()) return S_FALSE;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
  }

  HRESULT Number(const VARIANT& child, const char16_t* name, VARIANT* out) const {
    if (out == nullptr) return E_POINTER;
    out->vt = VT_EMPTY;
    if (!IsSelf(child)) return E_INVALIDARG;
    const std::u16string digits = Property(name);
    if (digits.empty()) return S_FALSE;
    LONG value = 0;
    for (char16_t c : digits) value = value * 10 + (c - u'0');
    out->vt = VT_I4;
    out->lVal = value;
    return S_OK;
  }

  HWND window_;
};

}  // namespace

HRESULT AccessibleObjectFromWindow(HWND window, DWORD objectId, REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  const auto id = static_cast<LONG>(objectId);
  if (!IsWindow(window) || (id != OBJID_WINDOW && id != OBJID_CLIENT)) return E_INVALIDARG;
  com::ComPtr<WindowAccessible> accessible = com::Make<WindowAccessible>(nullptr, window);
  if (!accessible) return E_OUTOFMEMORY;
  return accessible->QueryInterface(riid, object);
}
