/*
 * Remembers per window the style given through SetWindowTheme, for WindowVisualStyle to report.
 * Only Off and Named are stored: going back to the default erases the entry, so a missing entry
 * means Default.
 */
#include "platform/win/VisualStyle.h"

#include <map>

namespace oxu::win {
namespace {

struct Style {
  VisualStyle kind;
  std::u16string name;
};

// By window; an entry lives until the window is given a style again (handles are not reused).
std::map<HWND, Style>& Styles() {
  static std::map<HWND, Style> styles;
  return styles;
}

}  // namespace

VisualStyle WindowVisualStyle(HWND hwnd, std::u16string* subAppName) {
  auto found = Styles().find(hwnd);
  // Destroying a window does not remove its entry, so a dead handle must be caught here.
  // `subAppName` is then left untouched.
  if (found == Styles().end() || !IsWindow(hwnd)) return VisualStyle::Default;
  if (subAppName != nullptr) *subAppName = found->second.name;
  return found->second.kind;
}

}  // namespace oxu::win

HRESULT SetWindowTheme(HWND hwnd, LPCWSTR subAppName, LPCWSTR subIdList) {
  using oxu::win::VisualStyle;
  if (!IsWindow(hwnd)) return E_INVALIDARG;
  bool off = subAppName != nullptr && subAppName[0] == 0 && subIdList != nullptr && subIdList[0] == 0;
  if (off) oxu::win::Styles()[hwnd] = {VisualStyle::Off, {}};
  else if (subAppName != nullptr && subAppName[0] != 0) oxu::win::Styles()[hwnd] = {VisualStyle::Named, subAppName};
  else oxu::win::Styles().erase(hwnd);
  return S_OK;
}
