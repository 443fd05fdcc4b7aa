// Every common control in a dialog: its picture is a valid PNG, its ink stays inside its
// rectangle, and Tab moves the keyboard focus into it and on out of it.
#include <cstdlib>

#include "WinTest.h"
#include "platform/res/Resources.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/dialogs/DialogTemplate.h"

namespace oxu::win::test {
namespace {

using CommonControlPictures = WinTest;

// Form lays the three items out in this order, and the dialog manager takes its Tab order from the
// order of creation. Tab from kBefore therefore reaches kControl, and the next Tab reaches kAfter.
constexpr int kBefore = 10, kControl = 20, kAfter = 30;

// One control to picture. Form combines style with WS_VISIBLE and WS_TABSTOP, and a null fill
// leaves the control as it was created.
struct Case {
  const char16_t* className;
  DWORD style;
  std::function<void(HWND)> fill;  // gives the control something to show
};

// The control spans 60 to 160 across and 30 to 100 down in a form of 220 by 150 dialog units. That
// leaves bare dialog around it for the ring check and in the lower right corner for the background
// sample. The caption must stay the one the test passes to Match::Caption.
std::vector<uint8_t> Form(const Case& c) {
  return DialogTemplateWriter(WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 220, 150, u"Picture")
      .Font(8, u"MS Shell Dlg")
      .Item(0x80, kBefore, u"Before", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 5, 5, 40, 14)
      .Item(c.className, kControl, u"", WS_VISIBLE | WS_TABSTOP | c.style, 60, 30, 100, 70)
      .Item(0x80, kAfter, u"After", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 5, 130, 40, 14)
      .Bytes();
}

// The exit status alone decides, since the tool's output is thrown away. The quotes keep a path
// with spaces in one piece.
bool PngChecks(const std::string& path) {
  const std::string command = "pngcheck -q '" + path + "' > /dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// Index 99 lies beyond the number of tabs inserted here, which asks for a place at the end. The
// cast is needed because the same record also serves for reading text, so its text pointer is not
// const.
void InsertTab(HWND tabs, const char16_t* label) {
  TCITEMW item{TCIF_TEXT, 0, 0, const_cast<LPWSTR>(label), 0, -1, 0};
  SendMessageW(tabs, TCM_INSERTITEMW, 99, reinterpret_cast<LPARAM>(&item));
}

std::vector<Case> Cases() {
  return {
      {TRACKBAR_CLASSW, TBS_AUTOTICKS | TBS_BOTH, [](HWND h) { SendMessageW(h, TBM_SETPOS, TRUE, 30); }},
      {PROGRESS_CLASSW, 0, [](HWND h) { SendMessageW(h, PBM_SETPOS, 60, 0); }},
      {UPDOWN_CLASSW, 0, nullptr},
      {WC_TABCONTROLW, 0, [](HWND h) {
         InsertTab(h, u"One");
         InsertTab(h, u"Two");
       }},
      {WC_TREEVIEWW, WS_BORDER | 0x37, [](HWND h) {
         TVINSERTSTRUCTW insert{};
         insert.hParent = TVI_ROOT;
         insert.hInsertAfter = TVI_LAST;
         insert.item.mask = TVIF_TEXT;
         insert.item.pszText = const_cast<LPWSTR>(u"Item");
         SendMessageW(h, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert));
       }},
      {WC_LISTVIEWW, WS_BORDER | LVS_REPORT, [](HWND h) {
         // A report view shows its rows in columns, so the column has to exist before the row can
         // leave any ink.
         LVCOLUMNW column{LVCF_TEXT | LVCF_WIDTH, 0, 80, const_cast<LPWSTR>(u"Name"), 0, 0};
         SendMessageW(h, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
         LVITEMW item{LVIF_TEXT, 0, 0, 0, 0, const_cast<LPWSTR>(u"Row"), 0, 0, 0, 0};
         SendMessageW(h, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
       }},
      {MONTHCAL_CLASSW, 0, nullptr},
      {ANIMATE_CLASSW, ACS_CENTER, [](HWND h) { SendMessageW(h, ACM_OPENW, 0, reinterpret_cast<LPARAM>(MAKEINTRESOURCEW(95))); }},
      {RICHEDIT_CLASSW, WS_BORDER, [](HWND h) { SetWindowTextW(h, u"Rich text"); }},
      {WC_COMBOBOXEXW, CBS_DROPDOWN, [](HWND h) {
         COMBOBOXEXITEMW item{CBEIF_TEXT, 0, const_cast<LPWSTR>(u"Choice"), 0, 0, 0, 0, 0, 0};
         SendMessageW(h, CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
         // Inserting an item does not choose it; the selection is what puts its text into the
         // field.
         SendMessageW(h, CB_SETCURSEL, 0, 0);
       }},
  };
}

// Each case registers an answer for the dialog's caption and then runs the dialog. The answer does
// the checking while the dialog is up and closes it at the end, so the cases run one after
// another.
TEST_F(CommonControlPictures, InkInsideTheControlAndTabFocusInAndOut) {
  const bool checker = std::system("command -v pngcheck > /dev/null 2>&1") == 0;
  for (const Case& c : Cases()) {
    // Each char16_t is narrowed to a char, which keeps the name intact because these class names
    // are plain ASCII. The name gives each picture its own file.
    const std::string name(c.className, c.className + std::char_traits<char16_t>::length(c.className));
    // The answer has to be in place before RunModalDialog, which returns only once the dialog has
    // ended. It may capture c, name and checker by reference because they outlive that call.
    driver.Answer(testing::Match::Caption(u"Picture"), {testing::Action::Run([&](HWND dialog) {
                    HWND control = GetDlgItem(dialog, kControl);
                    if (c.fill) c.fill(control);
                    const std::string path = ::testing::TempDir() + "/" + name + ".png";
                    ASSERT_TRUE(driver.RenderToPng(dialog, path)) << name;
                    if (checker) {
                      EXPECT_TRUE(PngChecks(path)) << name;
                    }

                    // The dialog's own colour, far from any control, against the ring just
                    // outside the control and the control's inside.
                    RECT client, r;
                    GetClientRect(dialog, &client);
                    const COLORREF background = driver.Pixel(dialog, POINT{client.right - 3, client.bottom - 3});
                    GetWindowRect(control, &r);
                    // The rectangle is converted from screen to dialog coordinates as two points,
                    // the same coordinates that driver.Pixel is given with the dialog.
                    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
                    int outside = 0, ink = 0;
                    // The right and bottom edges are exclusive, so the ring runs three pixels out
                    // on each side. For a control from 100 to 200 the columns are 97 and 202.
                    // Corners are counted twice, which does not matter when the expected count is
                    // zero.
                    for (int x = r.left - 3; x <= r.right + 2; ++x) {
                      for (int y : {r.top - 3, r.bottom + 2}) outside += driver.Pixel(dialog, POINT{x, y}) != background;
                    }
                    for (int y = r.top - 3; y <= r.bottom + 2; ++y) {
                      for (int x : {r.left - 3, r.right + 2}) outside += driver.Pixel(dialog, POINT{x, y}) != background;
                    }
                    // Every second pixel in each direction is enough, as the test asks only
                    // whether there is some ink.
                    for (int y = r.top; y < r.bottom; y += 2) {
                      for (int x = r.left; x < r.right; x += 2) ink += driver.Pixel(dialog, POINT{x, y}) != background;
                    }
                    EXPECT_EQ(outside, 0) << name << " draws outside itself";
                    EXPECT_GT(ink, 0) << name << " draws nothing";

                    SetFocus(GetDlgItem(dialog, kBefore));
                    driver.Key(VK_TAB);
                    HWND focus = GetFocus();
                    // A control may hand the focus to a window inside itself, as the extended
                    // combo box does with its edit field, so a child counts too.
                    EXPECT_TRUE(focus == control || IsChild(control, focus)) << name << " takes the focus by Tab";
                    driver.Key(VK_TAB);
                    EXPECT_EQ(GetDlgCtrlID(GetFocus()), kAfter) << name << " gives the focus on by Tab";
                    EndDialog(dialog, 0);
                  })});
    const auto bytes = Form(c);
    RunModalDialog(nullptr, bytes.data(), bytes.size(), 0, nullptr, nullptr, 0);
  }
  // The skip comes after the loop so that the pixel and focus checks run even without the tool.
  if (!checker) GTEST_SKIP() << "pngcheck (Debian package pngcheck) is missing; the pictures went unchecked";
}

}  // namespace
}  // namespace oxu::win::test
