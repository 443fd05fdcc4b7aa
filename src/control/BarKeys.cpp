#include "control/BarKeys.h"

#include <string_view>

#include "platform/win/controls/Controls.h"

namespace OXU {

namespace {

constexpr UINT kVkF1 = 0x70;
constexpr UINT kVkF24 = 0x87;

// The characters Ctrl types with A, C, V, X, Y and Z.
constexpr WPARAM kCtrlA = 1, kCtrlC = 3, kCtrlV = 22, kCtrlX = 24, kCtrlY = 25, kCtrlZ = 26;

bool IsFunctionKey(WPARAM key) { return key >= kVkF1 && key <= kVkF24; }

// The keys that move the caret or edit at it, with any modifiers.
bool IsCaretOrEditingKey(WPARAM key) {
  return (key >= VK_PRIOR && key <= VK_DOWN) || key == VK_DELETE || key == VK_BACK || key == VK_INSERT;
}

BarKeyRoute RouteFieldKey(bool multiLine, UINT message, WPARAM key, HeldModifiers held) {
  const bool command = held.ctrl && !held.alt;
  switch (message) {
    case WM_CHAR:
      if (key == u'\r' && !held.ctrl && !held.alt) return multiLine ? BarKeyRoute::kWindow : BarKeyRoute::kEnterThenPage;
      if (!command) return BarKeyRoute::kWindow;
      if (key == kCtrlA) return BarKeyRoute::kSelectAll;
      if (key == kCtrlC || key == kCtrlV || key == kCtrlX || key == kCtrlY || key == kCtrlZ) return BarKeyRoute::kWindow;
      return key >= 1 && key <= 36 ? BarKeyRoute::kShortcut : BarKeyRoute::kWindow;
    case WM_KEYDOWN:
      if (key == VK_ESCAPE && !held.ctrl && !held.alt && !held.shift) return BarKeyRoute::kToPage;
      if (IsFunctionKey(key)) return BarKeyRoute::kShortcut;
      if (IsCaretOrEditingKey(key)) return BarKeyRoute::kWindow;
      return held.ctrl && (held.alt || held.shift) ? BarKeyRoute::kShortcut : BarKeyRoute::kWindow;
    case WM_SYSKEYDOWN: return BarKeyRoute::kShortcut;
    default: return BarKeyRoute::kWindow;
  }
}

BarKeyRoute RouteControlKey(UINT message, WPARAM key, HeldModifiers held) {
  switch (message) {
    case WM_CHAR: return held.ctrl && !held.alt ? BarKeyRoute::kShortcut : BarKeyRoute::kWindow;
    case WM_KEYDOWN:
      if (key == VK_ESCAPE && !held.ctrl && !held.alt && !held.shift) return BarKeyRoute::kToPage;
      if (IsFunctionKey(key) || key == VK_PRIOR || key == VK_NEXT) return BarKeyRoute::kShortcut;
      return held.ctrl && (held.alt || held.shift) ? BarKeyRoute::kShortcut : BarKeyRoute::kWindow;
    case WM_SYSKEYDOWN: return BarKeyRoute::kShortcut;
    default: return BarKeyRoute::kWindow;
  }
}

}  // namespace

BarWindowKind KindOfBarWindow(HWND window) {
  char16_t name[16] = {};
  GetClassNameW(window, name, 16);
  if (std::u16string_view(name) != u"EDIT") return BarWindowKind::kControl;
  return (GetWindowLongPtrW(window, GWL_STYLE) & ES_MULTILINE) != 0 ? BarWindowKind::kMultiLineField
                                                                     : BarWindowKind::kField;
}

BarKeyRoute RouteBarKey(BarWindowKind kind, UINT message, WPARAM key, HeldModifiers held) {
  if (kind == BarWindowKind::kControl) return RouteControlKey(message, key, held);
  return RouteFieldKey(kind == BarWindowKind::kMultiLineField, message, key, held);
}

}  // namespace OXU
