// Where a key typed in a bar goes: a field keeps its typing, caret, clipboard and undo keys, takes
// Ctrl+A as select-all and gives the page the keyboard back on Enter (a one-line field only) and
// Esc; the shortcuts are offered Ctrl and Alt keys and the function keys from anywhere, and Page
// Up and Down from a bar's other windows.
#include <gtest/gtest.h>

#include "control/BarKeys.h"

namespace OXU::testing {
namespace {

constexpr HeldModifiers kNone{}, kCtrl{true, false, false}, kCtrlShift{true, false, true}, kAlt{false, true, false},
    kShift{false, false, true};

TEST(BarKeysTest, EachKeyGoesWhereTheTableSays) {
  using K = BarWindowKind;
  using R = BarKeyRoute;
  const struct {
    BarWindowKind kind;
    UINT message;
    WPARAM key;
    HeldModifiers held;
    BarKeyRoute route;
  } cases[] = {
      // A one-line field: typing, its editing keys and its clipboard stay; the rest are shortcuts.
      {K::kField, WM_CHAR, 'a', kNone, R::kWindow},
      {K::kField, WM_CHAR, 'A', kShift, R::kWindow},
      {K::kField, WM_CHAR, 1, kCtrl, R::kSelectAll},
      {K::kField, WM_CHAR, 3, kCtrl, R::kWindow},   // Ctrl+C
      {K::kField, WM_CHAR, 22, kCtrl, R::kWindow},  // Ctrl+V
      {K::kField, WM_CHAR, 26, kCtrl, R::kWindow},  // Ctrl+Z
      {K::kField, WM_CHAR, 19, kCtrl, R::kShortcut},  // Ctrl+S
      {K::kField, WM_CHAR, 20, kCtrl, R::kShortcut},  // Ctrl+T
      {K::kField, WM_CHAR, 16, kCtrl, R::kShortcut},  // Ctrl+P
      {K::kField, WM_CHAR, u'\r', kNone, R::kEnterThenPage},
      {K::kField, WM_KEYDOWN, VK_ESCAPE, kNone, R::kToPage},
      {K::kField, WM_KEYDOWN, VK_F3, kNone, R::kShortcut},
      {K::kField, WM_KEYDOWN, VK_NEXT, kNone, R::kWindow},
      {K::kField, WM_KEYDOWN, VK_END, kNone, R::kWindow},
      {K::kField, WM_KEYDOWN, VK_DELETE, kNone, R::kWindow},
      {K::kField, WM_KEYDOWN, VK_LEFT, kCtrl, R::kWindow},
      {K::kField, WM_KEYDOWN, VK_RIGHT, kCtrlShift, R::kWindow},
      {K::kField, WM_KEYDOWN, 'S', kCtrlShift, R::kShortcut},
      {K::kField, WM_KEYDOWN, 'S', kCtrl, R::kWindow},  // Ctrl+letter acts on its character
      {K::kField, WM_SYSKEYDOWN, 'B', kAlt, R::kShortcut},
      {K::kField, WM_KEYUP, VK_RETURN, kNone, R::kWindow},
      // A field of several lines keeps Enter for its new line.
      {K::kMultiLineField, WM_CHAR, u'\r', kNone, R::kWindow},
      {K::kMultiLineField, WM_KEYDOWN, VK_ESCAPE, kNone, R::kToPage},
      {K::kMultiLineField, WM_CHAR, 1, kCtrl, R::kSelectAll},
      // Any other window of a bar: Page Up and Down and every Ctrl or Alt key are the shortcuts'.
      {K::kControl, WM_KEYDOWN, VK_NEXT, kNone, R::kShortcut},
      {K::kControl, WM_KEYDOWN, VK_PRIOR, kNone, R::kShortcut},
      {K::kControl, WM_KEYDOWN, VK_DOWN, kNone, R::kWindow},
      {K::kControl, WM_KEYDOWN, VK_SPACE, kNone, R::kWindow},
      {K::kControl, WM_KEYDOWN, VK_ESCAPE, kNone, R::kToPage},
      {K::kControl, WM_CHAR, 1, kCtrl, R::kShortcut},
      {K::kControl, WM_CHAR, u'\r', kNone, R::kWindow},
      {K::kControl, WM_KEYDOWN, 'T', kCtrlShift, R::kShortcut},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RouteBarKey(c.kind, c.message, c.key, c.held), c.route)
        << "kind " << static_cast<int>(c.kind) << " message " << c.message << " key " << c.key;
}

}  // namespace
}  // namespace OXU::testing
