// The observable behaviour of the basic controls that callers rely on.
#include "WinTest.h"
#include "platform/win/controls/Controls.h"

namespace oxu::win::test {
namespace {

using Controls = WinTest;

// Each row builds its own control inside its function, so no state passes from one row to the
// next. The functions capture nothing and get the fixture as an argument when they need its
// driver.
TEST_F(Controls, TableOfCases) {
  struct Case {
    const char* what;
    std::function<bool(Controls&)> holds;
  } cases[] = {
      {"CB_FINDSTRINGEXACT finds ABC for abc", [](Controls&) {
         // ABCD goes in first on purpose: a search by prefix would stop at index 0, while the
         // exact one has to pass it and return 1. Starting from -1 searches from the first item.
         Hosted combo(u"COMBOBOX", CBS_DROPDOWNLIST);
         SendMessageW(combo.control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"ABCD"));
         SendMessageW(combo.control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"ABC"));
         return SendMessageW(combo.control, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"abc")) == 1 &&
                SendMessageW(combo.control, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"ab")) == 0;
       }},
      {"sorted insertion returns the new index", [](Controls&) {
         // The order ignores case: apple, Melon, pear, Zebra. Compared by character code, Melon
         // would come before apple and get index 0 instead of 1.
         Hosted list(u"LISTBOX", LBS_SORT);
         SendMessageW(list.control, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"pear"));
         SendMessageW(list.control, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Zebra"));
         LRESULT apple = SendMessageW(list.control, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"apple"));
         LRESULT melon = SendMessageW(list.control, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Melon"));
         char16_t first[16] = {};
         SendMessageW(list.control, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first));
         return apple == 0 && melon == 1 && std::u16string(first) == u"apple";
       }},
      {"a list scrolls across its horizontal extent and no further", [](Controls&) {
         // At the far right the item ends at the client edge. With a client 100 wide and an extent
         // of 400, it runs from -300 to 100.
         Hosted list(u"LISTBOX", WS_HSCROLL);
         SendMessageW(list.control, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"wide"));
         SendMessageW(list.control, LB_SETHORIZONTALEXTENT, 400, 0);
         RECT client{}, item{};
         GetClientRect(list.control, &client);
         SendMessageW(list.control, WM_HSCROLL, SB_RIGHT, 0);
         SendMessageW(list.control, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
         const bool scrolled = item.left == client.right - 400 && item.right == client.right;
         // An extent narrower than the client leaves nothing to scroll, so the list must return to
         // offset 0 by itself.
         SendMessageW(list.control, LB_SETHORIZONTALEXTENT, 10, 0);
         SendMessageW(list.control, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
         return scrolled && SendMessageW(list.control, LB_GETHORIZONTALEXTENT, 0, 0) == 10 && item.left == 0;
       }},
      {"a sorted combo box keeps its items in order", [](Controls&) {
         // The second string is returned at index 0, in front of the one added before it.
         Hosted combo(u"COMBOBOX", CBS_DROPDOWN | CBS_SORT);
         SendMessageW(combo.control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"b"));
         return SendMessageW(combo.control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"a")) == 0;
       }},
      {"SetWindowTextW fires EN_CHANGE", [](Controls&) {
         Hosted edit(u"EDIT", WS_BORDER);
         // A change made by the program is announced just like typing.
         SetWindowTextW(edit.control, u"new");
         return edit.Notified(EN_CHANGE);
       }},
      {"BM_CLICK checks a radio and fires BN_CLICKED", [](Controls&) {
         // The automatic style checks itself, so the parent needs no code for it. WS_GROUP starts
         // a group for the button.
         Hosted radio(u"BUTTON", BS_AUTORADIOBUTTON | WS_GROUP);
         SendMessageW(radio.control, BM_CLICK, 0, 0);
         return SendMessageW(radio.control, BM_GETCHECK, 0, 0) == BST_CHECKED && radio.Notified(BN_CLICKED);
       }},
      {"ES_NUMBER refuses a letter", [](Controls& t) {
         Hosted edit(u"EDIT", ES_NUMBER);
         // Typed keys go to the window with the focus, so it has to be set first.
         SetFocus(edit.control);
         t.driver.Type(u"4a2");
         char16_t text[16] = {};
         GetWindowTextW(edit.control, text, 16);
         return std::u16string(text) == u"42";
       }},
      {"the limit keeps typing short and says EN_MAXTEXT", [](Controls& t) {
         Hosted edit(u"EDIT", 0);
         // The first three letters fit and the fourth is refused, which is what sends the
         // notification.
         SendMessageW(edit.control, EM_LIMITTEXT, 3, 0);
         SetFocus(edit.control);
         t.driver.Type(u"abcd");
         return GetWindowTextLengthW(edit.control) == 3 && edit.Notified(EN_MAXTEXT);
       }},
      {"SB_THUMBTRACK carries a 16-bit position", [](Controls& t) {
         Hosted bar(u"SCROLLBAR", SBS_VERT, RECT{10, 10, 27, 210});
         // The range has to pass 65535, or the 16-bit position and the full one would never
         // differ.
         SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE, 0, 100000, 1000, 0, 0};
         SetScrollInfo(bar.control, SB_CTL, &info, TRUE);
         RECT r;
         GetClientRect(bar.control, &r);
         int full = -1, carried = -1;
         // The full position is asked for inside the handler because nTrackPos holds good only
         // while the thumb is being tracked.
         bar.parent.answer = [&](HWND, UINT m, WPARAM w, LPARAM, LRESULT&) {
           if (m == WM_VSCROLL && LOWORD(w) == SB_THUMBTRACK) {
             carried = HIWORD(w);
             SCROLLINFO now{sizeof now, SIF_TRACKPOS, 0, 0, 0, 0, 0};
             GetScrollInfo(bar.control, SB_CTL, &now);
             full = now.nTrackPos;
           }
           return false;
         };
         // The drag has to start on the thumb and end far enough down to pass 65535. x 8 is the
         // middle of a bar 17 wide.
         t.driver.Drag(bar.control, POINT{8, 20}, POINT{8, 150});
         // The message keeps the low 16 bits: a full position of 70000 would arrive as 70000 -
         // 65536 = 4464.
         return full > 65535 && carried == (full & 0xFFFF);
       }},
  };
  for (Case& c : cases) EXPECT_TRUE(c.holds(*this)) << c.what;
}

TEST_F(Controls, RadioButtonsOfAGroupExcludeEachOther) {
  Watched parent(RECT{0, 0, 200, 200});
  HWND buttons[3];
  for (int i = 0; i < 3; ++i) {
    // Only the first button has WS_GROUP, so the two after it belong to its group. For a child
    // window the menu argument carries the control identifier, here 1 to 3.
    buttons[i] = CreateWindowExW(0, u"BUTTON", u"r", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0),
                                 10, 10 + 20 * i, 80, 16, parent.hwnd(), reinterpret_cast<HMENU>(static_cast<uintptr_t>(i + 1)),
                                 nullptr, nullptr);
  }
  // Points are relative to each button. The second click must check the third button and clear the
  // first without help from the parent.
  driver.Click(buttons[0], POINT{5, 8});
  driver.Click(buttons[2], POINT{5, 8});
  EXPECT_EQ(SendMessageW(buttons[0], BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_UNCHECKED));
  EXPECT_EQ(SendMessageW(buttons[2], BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
}

TEST_F(Controls, AnEditTakesTypingSelectionAndUndo) {
  Hosted edit(u"EDIT", WS_BORDER | ES_AUTOHSCROLL);
  SetFocus(edit.control);
  driver.Type(u"hello world");
  driver.Key(VK_LEFT, testing::kCtrl | testing::kShift);  // selects "world"
  // Typing over a selection replaces it, so "world" goes with the first letter.
  driver.Type(u"there");
  char16_t text[32] = {};
  GetWindowTextW(edit.control, text, 32);
  EXPECT_EQ(std::u16string(text), u"hello there");
  // One undo takes back all five typed letters and restores the word they replaced.
  driver.Key('Z', testing::kCtrl);
  GetWindowTextW(edit.control, text, 32);
  EXPECT_EQ(std::u16string(text), u"hello world");
}

// A multi-line edit puts what follows a tab at the next tab stop, so tabbed lines stand in
// columns; a single-line edit keeps the tab as a character.
TEST_F(Controls, AMultiLineEditLinesUpTabbedText) {
  Hosted edit(u"EDIT", WS_BORDER | ES_MULTILINE);
  // Positions count every character, the line break as two: the x after the first tab is 2, the
  // second line starts at 5 and its x is 12.
  SetWindowTextW(edit.control, u"a\tx\r\nlonger\tx");
  // The low word is a signed 16-bit coordinate, negative for text scrolled off to the left, hence
  // the cast to short.
  const auto x = [&](int position) { return static_cast<short>(LOWORD(SendMessageW(edit.control, EM_POSFROMCHAR, position, 0))); };
  // Taken before the stops change, to measure the wider ones against. "longer" must end before the
  // first stop, or the two lines would not share it.
  const int column = x(2);
  EXPECT_EQ(x(2), x(12)) << "both lines' second column starts at the same stop";
  EXPECT_GT(x(2) - x(1), x(1) - x(0)) << "the tab is wider than a character";
  INT wider = 64;
  EXPECT_TRUE(SendMessageW(edit.control, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&wider)));
  // Distances are measured from x(0) because the text starts after a margin, and only the part
  // beyond it doubles.
  EXPECT_EQ(x(2) - x(0), 2 * (column - x(0))) << "stops every 64 dialog units instead of 32";
  EXPECT_EQ(x(2), x(12));
  Hosted line(u"EDIT", WS_BORDER);
  SetWindowTextW(line.control, u"a\tx");
  const auto lineX = [&](int position) { return static_cast<short>(LOWORD(SendMessageW(line.control, EM_POSFROMCHAR, position, 0))); };
  // In a single line the tab is narrower than the whole column was, so no stop was applied.
  EXPECT_LT(lineX(2) - lineX(1), column - x(0));
}

TEST_F(Controls, AComboListDropsAndChoosesByPointer) {
  // The height of 190 covers the dropped list too, while the client rectangle read below is only
  // the field.
  Hosted combo(u"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, RECT{10, 10, 160, 200});
  for (const char16_t* item : {u"one", u"two", u"three"}) SendMessageW(combo.control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  RECT field;
  GetClientRect(combo.control, &field);
  // Five pixels from the right edge is on the drop button.
  driver.Click(combo.control, POINT{field.right - 5, field.bottom / 2});
  ASSERT_TRUE(SendMessageW(combo.control, CB_GETDROPPEDSTATE, 0, 0));
  // Index 0 asks for the height of a list item, not of the field. With a field of 21 and items of
  // 16, the click below lands at 21 + 16 + 8 = 45, the middle of the second item.
  const int itemHeight = static_cast<int>(SendMessageW(combo.control, CB_GETITEMHEIGHT, 0, 0));
  // The second item, in the list under the field.
  driver.Click(combo.control, POINT{20, field.bottom + itemHeight + itemHeight / 2});
  EXPECT_FALSE(SendMessageW(combo.control, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessageW(combo.control, CB_GETCURSEL, 0, 0), 1);
  EXPECT_TRUE(combo.Notified(CBN_SELCHANGE));
  EXPECT_TRUE(combo.Notified(CBN_CLOSEUP));
}

}  // namespace
}  // namespace oxu::win::test

namespace oxu::win::test {
namespace {

TEST_F(Controls, AWindowsOwnScrollBarComesWithItsRangeAndScrollsIt) {
  Watched window(RECT{0, 0, 200, 200});
  RECT before, after;
  GetClientRect(window.hwnd(), &before);
  // Positions 0 to 999 with a page of 100 do not fit, so setting the range also makes the bar
  // appear. The highest position is 999 - 100 + 1 = 900.
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE, 0, 999, 100, 0, 0};
  SetScrollInfo(window.hwnd(), SB_VERT, &info, TRUE);
  GetClientRect(window.hwnd(), &after);
  EXPECT_EQ(after.right, before.right - GetSystemMetrics(SM_CXVSCROLL)) << "the bar takes its room";
  int lastTrack = -1, ends = 0;
  // Notes the last tracked position and counts the ends, since a drag sends many tracks but should
  // end once.
  window.answer = [&](HWND, UINT m, WPARAM w, LPARAM, LRESULT&) {
    if (m != WM_VSCROLL) return false;
    if (LOWORD(w) == SB_THUMBTRACK) lastTrack = HIWORD(w);
    if (LOWORD(w) == SB_ENDSCROLL) ++ends;
    return false;
  };
  // Drag the thumb from the top of the track down to the middle of the bar (client
  // coordinates: the bar lies right of the client area).
  const int x = after.right + GetSystemMetrics(SM_CXVSCROLL) / 2;
  driver.Drag(window.hwnd(), POINT{x, 20}, POINT{x, 100});
  EXPECT_GT(lastTrack, 300);
  EXPECT_EQ(ends, 1);
  // The page is still 100, so the 51 positions from 0 to 50 all fit in it.
  info.nMax = 50;
  SetScrollInfo(window.hwnd(), SB_VERT, &info, TRUE);
  GetClientRect(window.hwnd(), &after);
  EXPECT_EQ(after.right, before.right) << "no longer needed, it goes";
}

}  // namespace
}  // namespace oxu::win::test
