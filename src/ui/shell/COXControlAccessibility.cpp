// What a widget tells assistive tools (its name, description, role, value and state, set on its
// window's property map), and its tooltip, which also names it.
#include <string>

#include "platform/com/Bstr.h"
#include "platform/com/ole/Accessible.h"
#include "platform/crt16/wide_string.h"
#include "platform/res/Resources.h"
#include "platform/win/Accessibility.h"
#include "platform/win/controls/Controls.h"
#include "ui/shell/COXControl.h"
#include "ui/shell/COXControlContainer.h"
#include "ui/shell/ShellModule.h"

namespace OXU {
namespace {

// Tooltip strings are read into a buffer of this many characters.
constexpr int kTooltipCapacity = 256;

HRESULT SetProperty(HWND window, const char16_t* name, const std::u16string& value) {
  if (window == nullptr) return E_INVALIDARG;
  return oxu::win::SetAccessibleProperty(window, name, value) ? S_OK : E_FAIL;
}

bool IsPasswordField(HWND window) {
  char16_t className[16] = {};
  GetClassNameW(window, className, 16);
  return _wcsicmp(className, u"EDIT") == 0 &&
         (GetWindowLongPtrW(window, GWL_STYLE) & static_cast<LONG_PTR>(ES_PASSWORD)) != 0;
}

}  // namespace

void COXControl::SetTooltipFromResource(int32_t stringId, bool asWindowText, int maxWidth) {
  std::u16string text = res::LoadString(ShellModule(), static_cast<UINT>(stringId));
  if (text.size() >= kTooltipCapacity) text.resize(kTooltipCapacity - 1);
  if (text.empty()) return;
  tooltipStringId_ = stringId;
  SetTooltip(DLString(text.c_str()), asWindowText, maxWidth);
}

void COXControl::SetTooltip(const DLString& text, bool asWindowText, int maxWidth) {
  tooltipText_ = text;
  if (container_ != nullptr) container_->AddTooltip(window_, text, maxWidth);
  if (asWindowText && window_ != nullptr) SetWindowTextW(window_, text.GetData());
  SetAccName(text);
}

HRESULT COXControl::SetAccName(const DLString& text) { return SetProperty(window_, u"Name", text.GetData()); }

HRESULT COXControl::AppendAccName(const DLString& text) {
  DLString name = GetAccName();
  name += text;
  return SetAccName(name);
}

HRESULT COXControl::SetAccDescription(const DLString& text) {
  return SetProperty(window_, u"Description", text.GetData());
}

HRESULT COXControl::SetAccRole(int32_t role) {
  const std::string digits = std::to_string(role);
  return SetProperty(window_, u"Role", std::u16string(digits.begin(), digits.end()));
}

HRESULT COXControl::SetAccValue(const DLString& text) {
  if (window_ != nullptr && IsPasswordField(window_)) return SetProperty(window_, u"Value", u"");
  return SetProperty(window_, u"Value", text.GetData());
}

HRESULT COXControl::SetAccState(int32_t state) {
  const std::string digits = std::to_string(state);
  return SetProperty(window_, u"State", std::u16string(digits.begin(), digits.end()));
}

// As assistive tools see it: through the window's accessible object.
DLString COXControl::GetAccName() const {
  IAccessible* accessible = nullptr;
  if (window_ == nullptr ||
      FAILED(AccessibleObjectFromWindow(window_, static_cast<DWORD>(OBJID_WINDOW), IID_IAccessible,
                                        reinterpret_cast<void**>(&accessible))))
    return DLString();
  com::ComPtr<IAccessible> held = com::ComPtr<IAccessible>::Adopt(accessible);
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  DLString text;
  if (held->get_accName(self, &name) == S_OK && name != nullptr) text = DLString(name);
  SysFreeString(name);
  return text;
}

}  // namespace OXU
