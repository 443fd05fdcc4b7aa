// The edit subclass's private messages to its container, and the font name list in its combo box.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/testing/Driver.h"
#include "ui/shell/CEditWndEx.h"
#include "ui/shell/COXControlContainer.h"
#include "ui/shell/FontNameList.h"

namespace OXU::test {
namespace {

using oxu::win::testing::Driver;
using oxu::win::testing::kShift;

// One recorded message. Its field is the wParam, in which the subclass passes the handle of the
// edit window.
struct Told {
  UINT message;
  WPARAM field;
};
// Global because the window procedure is a plain function with no test object at hand. Each test
// that reads it clears it first.
std::vector<Told> told;

LRESULT RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Both ends of the range are recorded; a message numbered outside it would go unnoticed by the
  // tests. Recorded messages still go on to the default procedure.
  if (message >= WM_USER + 100 && message <= WM_USER + 130) told.push_back({message, wParam});
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND RecordingWindow() {
  // A class name can be registered only once in a process, so the static initialiser runs on the
  // first call and its result serves the later ones.
  static const bool registered = [] {
    WNDCLASSW type{};
    type.lpfnWndProc = &RecordingProcedure;
    type.lpszClassName = u"EditSubclassOwner";
    return RegisterClassW(&type) != 0;
  }();
  EXPECT_TRUE(registered);
  return CreateWindowExW(0, u"EditSubclassOwner", u"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr,
                         nullptr, nullptr);
}

std::u16string Text(const DLString& text) { return std::u16string(text.GetData(), text.GetLength()); }

std::u16string TextOf(HWND window) {
  std::u16string text(256, u'\0');
  GetWindowTextW(window, text.data(), 256);
  // GetWindowTextW writes at most 255 characters and a terminator; building the result from
  // c_str() drops the unused zeros behind it.
  return text.c_str();
}

// A multi-line field would type Enter and Tab itself; the subclass takes them while it has an
// owner window, and without one every character reaches the field.
TEST(EditSubclass, HandsEnterAndTabsToTheOwnerAndTypesTheRest) {
  HWND owner = RecordingWindow();
  for (bool withOwner : {true, false}) {
    Driver driver;
    HWND field = CreateWindowExW(0, u"EDIT", u"", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, 0, 0, 200, 60,
                                 owner, nullptr, nullptr, nullptr);
    CEditWndEx subclass;
    subclass.SubclassWindow(field);
    if (withOwner) subclass.ownerWindow = owner;
    // Cleared before the focus moves, because gaining the focus is itself the first of the four
    // messages expected.
    told.clear();
    SetFocus(field);
    driver.Key(VK_RETURN);
    driver.Key(VK_TAB, kShift);
    driver.Key(VK_TAB);
    driver.Type(u"a");
    if (withOwner) {
      ASSERT_EQ(told.size(), 4u);
      const UINT expected[] = {kMessageChildEditFocus, kMessageEditEnter, kMessageEditShiftTab, kMessageEditTab};
      for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(told[i].message, expected[i]) << i;
        EXPECT_EQ(told[i].field, reinterpret_cast<WPARAM>(field)) << i;
      }
      EXPECT_EQ(TextOf(field), u"a");
      // Only the one flag is compared, as the answer may carry others for the edit control.
      EXPECT_EQ(SendMessageW(field, WM_GETDLGCODE, VK_RETURN, 0) & DLGC_WANTALLKEYS, DLGC_WANTALLKEYS);
    } else {
      EXPECT_TRUE(told.empty());
      // Left to itself, the field types Enter as a carriage return and line feed, and a tab for
      // Tab both with and without Shift.
      EXPECT_EQ(TextOf(field), u"\r\n\t\ta");
    }
    // The field gets its own procedure back before the subclass object ends with this pass of the
    // loop.
    subclass.UnsubclassWindow();
    DestroyWindow(field);
  }
  DestroyWindow(owner);
}

TEST(EditSubclass, TheDialogManagerKeepsKeysTheFieldDoesNotWant) {
  HWND owner = RecordingWindow();
  HWND field = CreateWindowExW(0, u"EDIT", u"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 20, owner, nullptr, nullptr, nullptr);
  CEditWndEx subclass;
  subclass.SubclassWindow(field);
  subclass.ownerWindow = owner;
  // Enter alone is given up; the subclass still claims Tab.
  subclass.wantsEnter = false;
  EXPECT_EQ(SendMessageW(field, WM_GETDLGCODE, VK_RETURN, 0) & DLGC_WANTALLKEYS, 0);
  EXPECT_EQ(SendMessageW(field, WM_GETDLGCODE, VK_TAB, 0) & DLGC_WANTALLKEYS, DLGC_WANTALLKEYS);
  told.clear();
  // Sent straight to the field, past any dialog manager, so the character handler itself has to
  // respect wantsEnter.
  SendMessageW(field, WM_CHAR, u'\r', 0);
  EXPECT_TRUE(told.empty()) << "Enter is not reported when not wanted";
  DestroyWindow(field);
  EXPECT_EQ(subclass.GetHwnd(), nullptr) << "the subclass lets go of a destroyed field";
  DestroyWindow(owner);
}

// Calls the callback as GDI would. elfLogFont is the first member of the larger structure, so the
// callback can get back from its address to the full name. The name must be shorter than
// elfFullName, whose zeros end it. The result 1 lets an enumeration go on, and is expected for
// skipped names too.
void Enumerate(FontNameList& list, const char16_t* fullName) {
  ENUMLOGFONTEXW face{};
  std::char_traits<char16_t>::copy(face.elfFullName, fullName, std::char_traits<char16_t>::length(fullName));
  TEXTMETRICW metrics{};
  EXPECT_EQ(EnumFontNameProc(&face.elfLogFont, &metrics, TRUETYPE_FONTTYPE, reinterpret_cast<LPARAM>(&list)), 1);
}

// The spelling met first is the one kept.
TEST(FontNameList, KeepsEachNameOnceWhateverItsCaseAndNoEmptyOne) {
  FontNameList list;
  for (const char16_t* name : {u"Liberation Serif", u"LIBERATION serif", u"", u"Liberation Sans"}) Enumerate(list, name);
  ASSERT_EQ(list.GetSize(), 2u);
  EXPECT_EQ(Text(list[0]), u"Liberation Serif");
  EXPECT_EQ(Text(list[1]), u"Liberation Sans");
  list.Clear();
  EXPECT_EQ(list.GetSize(), 0u);
}

TEST(FontNameList, TheSystemsFontsFillIt) {
  FontNameList list;
  HDC dc = GetDC(nullptr);
  // With an empty face name and the default character set, GDI lists the fonts of every character
  // set, so one name may be reported several times. The pairwise check below shows that the
  // repeats were dropped.
  LOGFONTW all{};
  all.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExW(dc, &all, &EnumFontNameProc, reinterpret_cast<LPARAM>(&list), 0);
  ReleaseDC(nullptr, dc);
  ASSERT_GT(list.GetSize(), 0u);
  bool liberation = false;
  for (size_t i = 0; i < list.GetSize(); ++i) {
    EXPECT_GT(list[i].GetLength(), 0);
    for (size_t j = 0; j < i; ++j) EXPECT_FALSE(list[i].EqualsNoCase(list[j]));
    liberation = liberation || list[i].Find(u"Liberation") == 0;
  }
  EXPECT_TRUE(liberation) << "fonts-liberation2 is installed";
}

// The combo box sorts; the list takes on its order, and the selection falls on the first name
// the selected one begins, or on "Font Name".
TEST(FontNameList, FillsASortedComboBoxAndSelects) {
  // "Liberation" begins both Sans and Serif, and the first in order wins; "liberation serif"
  // matches whatever its case; "Zapfino" matches nothing. "Font Name" stands last at index 3,
  // although sorting would put it right after Arial.
  struct Case {
    const char16_t* selected;
    int index;
    const char16_t* shown;
  } cases[] = {
      {u"Liberation", 1, u"Liberation Sans"},
      {u"liberation serif", 2, u"Liberation Serif"},
      {u"Zapfino", 3, u"Font Name"},
  };
  for (const Case& c : cases) {
    HWND combo = CreateWindowExW(0, u"COMBOBOX", u"", WS_POPUP | CBS_DROPDOWNLIST | CBS_SORT | CBS_HASSTRINGS, 0, 0,
                                 200, 200, nullptr, nullptr, nullptr, nullptr);
    FontNameList list;
    for (const char16_t* name : {u"Liberation Serif", u"Arial", u"Liberation Sans"}) Enumerate(list, name);
    list.FillComboBox(combo, DLString(c.selected));
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 4);
    // The names went in as Serif, Arial, Sans, so the list itself has been reordered to match the
    // box.
    EXPECT_TRUE(Text(list[0]) == u"Arial" && Text(list[1]) == u"Liberation Sans" &&
                Text(list[2]) == u"Liberation Serif");
    const LRESULT selected = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    EXPECT_EQ(selected, c.index);
    std::u16string text(64, u'\0');
    SendMessageW(combo, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(text.data()));
    EXPECT_EQ(std::u16string(text.c_str()), c.shown);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 0, 0), -1);
    DestroyWindow(combo);
  }
}

TEST(FontNameList, AddsNothingWithoutAComboBox) {
  AddComboStringUnique(nullptr, DLString(u"Arial"), 7);  // must not crash
  HWND combo = CreateWindowExW(0, u"COMBOBOX", u"", WS_POPUP | CBS_DROPDOWNLIST | CBS_HASSTRINGS, 0, 0, 200, 200,
                               nullptr, nullptr, nullptr, nullptr);
  AddComboStringUnique(combo, DLString(u"Arial"), 7);
  // The same name in another case is neither added nor allowed to change the item data, which
  // stays 7.
  AddComboStringUnique(combo, DLString(u"ARIAL"), 8);
  EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 1);
  EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 0, 0), 7);
  DestroyWindow(combo);
}

}  // namespace
}  // namespace OXU::test
