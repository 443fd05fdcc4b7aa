// The extended combo and list box, driven by typed keys and mouse moves, and the style changes
// applied to combos as they are created.
#include <thread>

#include "DrawnWidgetFixture.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/testing/Driver.h"
#include "ui/shell/COXComboEX.h"
#include "ui/shell/COXListBox.h"
#include "ui/shell/ComboBoxStyleUpdater.h"

namespace OXU::test {
namespace {

// Gives EXPECT_EQ a string to compare by its characters instead of a pointer.
std::u16string Text(const DLString& text) { return text.GetData(); }

using oxu::win::testing::Driver;

constexpr int32_t kComboOxid = 77;

// Keeps what the widgets report, in order of arrival, so a test can check both the oxid passed and
// how often a call came. The tooltip text is one digit made from the index, 2 giving "item 2",
// which holds for indexes 0 to 9; a negative index gives an empty string.
struct ComboBar : TestBar {
  ComboBar() : TestBar(nullptr, RECT{0, 0, 400, 300}) {}
  void OnControlEnter(int32_t oxid) override { entered.push_back(oxid); }
  void OnControlEditDone(int32_t oxid) override { editsDone.push_back(oxid); }
  DLString GetTooltipText(int32_t index) const override {
    askedTooltips.push_back(index);
    if (index < 0) return DLString();
    const std::u16string text = u"item " + std::u16string(1, static_cast<char16_t>(u'0' + index));
    return DLString(text.c_str());
  }
  std::vector<int32_t> entered, editsDone;
  // Mutable because the const GetTooltipText records each request here.
  mutable std::vector<int32_t> askedTooltips;
};

class ComboWidgets : public DrawnWidget {
 protected:
  // `bar` owns the container and `recorder` is the same object under its own type, so it stays
  // valid just as long as `bar` is not replaced.
  void SetUp() override {
    DrawnWidget::SetUp();
    bar = std::make_unique<ComboBar>();
    recorder = static_cast<ComboBar*>(bar.get());
  }
  // The items go in before the box is wrapped. The window's id is 5 and the oxid 77, so a report
  // that carried the wrong one of the two would show up in the recorder's lists.
  COXComboEX* AddCombo(DWORD kind, std::initializer_list<const char16_t*> items) {
    HWND box = Item(5, 120, 200, u"COMBOBOX", kind | WS_TABSTOP);
    for (const char16_t* item : items) SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    return Add<COXComboEX>(bar.get(), box, 5, kComboOxid);
  }
  // The 256 characters include the terminating null, so up to 255 are read. The string is then cut
  // to the returned length, which is 0 for an empty window.
  static std::u16string TextOf(HWND window) {
    std::u16string text(256, u'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), 256)));
    return text;
  }
  Driver driver;
  ComboBar* recorder = nullptr;
};

// "(round)" is the first item, so a combo that handled the parenthesis as usual would select it;
// CB_ERR shows that the character never got that far. A drop-down list has no edit field, hence
// the null EditWindow and the focus on the combo itself.
TEST_F(ComboWidgets, DropDownListSwallowsAnOpeningParenthesis) {
  COXComboEX* combo = AddCombo(CBS_DROPDOWNLIST, {u"(round)", u"square"});
  EXPECT_EQ(combo->EditWindow(), nullptr);
  SetFocus(combo->GetWindow());
  driver.Type(u"(");
  EXPECT_EQ(SendMessageW(combo->GetWindow(), CB_GETCURSEL, 0, 0), CB_ERR) << "\"(\" selects nothing";
  driver.Type(u"s");
  EXPECT_EQ(SendMessageW(combo->GetWindow(), CB_GETCURSEL, 0, 0), 1) << "other characters select as usual";
  EXPECT_EQ(SendMessageW(combo->GetWindow(), CB_GETDROPPEDSTATE, 0, 0), 0) << "without auto-drop the list stays shut";
  // The same letter as before now also opens the list, which leaves the flag as the only
  // difference. The open list is needed for the Escape check that follows.
  combo->autoDrop = true;
  driver.Type(u"s");
  EXPECT_NE(SendMessageW(combo->GetWindow(), CB_GETDROPPEDSTATE, 0, 0), 0);
  driver.Key(VK_ESCAPE);
  EXPECT_TRUE(combo->cancelled);
  EXPECT_EQ(SendMessageW(combo->GetWindow(), CB_GETDROPPEDSTATE, 0, 0), 0);
}

TEST_F(ComboWidgets, NumericOnlyComboKeepsDigitsPointsAndCommas) {
  COXComboEX* combo = AddCombo(CBS_DROPDOWN, {u"10", u"20"});
  ASSERT_NE(combo->EditWindow(), nullptr);
  combo->numericOnly = true;
  SetFocus(combo->EditWindow());
  // The letters and the space are dropped one by one as they arrive: "1a 2.5,x9" loses a, the
  // space and x, and leaves "12.5,9". Backspace reaches the edit field as a character too, so the
  // filter has to let it through.
  driver.Type(u"1a 2.5,x9");
  EXPECT_EQ(TextOf(combo->EditWindow()), u"12.5,9");
  driver.Key(VK_BACK);
  EXPECT_EQ(TextOf(combo->EditWindow()), u"12.5,") << "Backspace still edits";
}

// Follows one text through both ways of committing. Enter stores "42"; the 7 makes the field
// "427", which Escape leaves unstored; losing the focus then stores it.
TEST_F(ComboWidgets, EnterCommitsAndFocusLossClearsTheCancelledFlag) {
  COXComboEX* combo = AddCombo(CBS_DROPDOWN, {u"10"});
  // A second window that can take the focus, so that the combo loses it in the ordinary way.
  HWND elsewhere = Item(6, 40, 20, u"EDIT");
  SetFocus(combo->EditWindow());
  driver.Type(u"42");
  driver.Key(VK_RETURN);
  EXPECT_EQ(Text(combo->text), u"42");
  EXPECT_FALSE(combo->committedByEnter) << "the Enter character ends it, as every character does";
  EXPECT_EQ(recorder->entered, std::vector<int32_t>{kComboOxid});
  driver.Type(u"7");
  driver.Key(VK_ESCAPE);
  EXPECT_TRUE(combo->cancelled);
  EXPECT_EQ(Text(combo->text), u"42") << "Escape commits nothing";
  SetFocus(elsewhere);
  EXPECT_FALSE(combo->cancelled) << "leaving the field commits";
  EXPECT_EQ(Text(combo->text), u"427");
  EXPECT_EQ(Text(combo->textAtFocusLoss), u"427");
  // A single entry, although Enter had committed before: Enter reports through OnControlEnter, and
  // leaving the field through OnControlEditDone.
  EXPECT_EQ(recorder->editsDone, std::vector<int32_t>{kComboOxid});
  SetFocus(combo->EditWindow());
  EXPECT_EQ(Text(combo->textAtFocus), u"427");
  driver.Key(VK_DOWN);
  EXPECT_NE(SendMessageW(combo->GetWindow(), CB_GETDROPPEDSTATE, 0, 0), 0) << "Down opens the closed list";
}

TEST_F(ComboWidgets, EnterKeyMarksTheCommitUntilTheNextKey) {
  COXComboEX* combo = AddCombo(CBS_DROPDOWN, {});
  SetFocus(combo->EditWindow());
  driver.Type(u"5");
  // Sent straight to the window, the key brings no WM_CHAR after it, as it would when going
  // through the message loop. That character would clear the flag before it could be seen.
  SendMessageW(combo->EditWindow(), WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_TRUE(combo->committedByEnter);
  EXPECT_EQ(Text(combo->text), u"5");
  SendMessageW(combo->EditWindow(), WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_FALSE(combo->committedByEnter);
}

TEST_F(ComboWidgets, ListBoxTooltipFollowsTheItemUnderTheMouse) {
  HWND list = Item(7, 120, 200, u"LISTBOX", LBS_NOTIFY);
  for (const char16_t* item : {u"one", u"two", u"three"}) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  auto* box = Add<COXListBox>(bar.get(), list, 7, 70);
  // Asked for rather than assumed, because it depends on the font. With height h, item 1 covers y
  // from h up to 2h, and three items end at 3h, well inside the list.
  const int itemHeight = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
  driver.Move(list, POINT{10, itemHeight + 2});
  EXPECT_EQ(box->HoveredItem(), 1);
  EXPECT_EQ(Text(box->TooltipText()), u"item 1");
  driver.Move(list, POINT{10, itemHeight + 4});
  // Moving from h + 2 to h + 4 stays within item 1, so the text is kept and the container is not
  // asked again.
  EXPECT_EQ(recorder->askedTooltips, std::vector<int32_t>{1}) << "the same item asks once";
  driver.Move(list, POINT{10, 3 * itemHeight + 5});
  EXPECT_EQ(recorder->askedTooltips.back(), -1) << "below the last item";
  EXPECT_EQ(Text(box->TooltipText()), u"");
  driver.Move(list, POINT{10, 2});
  EXPECT_EQ(Text(box->TooltipText()), u"item 0");
  // Leaving the window clears both the item and its text; otherwise the tooltip of item 0 would
  // remain.
  SendMessageW(list, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(box->HoveredItem(), -1);
  EXPECT_EQ(Text(box->TooltipText()), u"");
}

// The updater is one shared instance, so its records outlive a test's fixture. Each test has to
// use up or withdraw what it registers, or later combos would be changed by it.
class ComboStyles : public DrawnWidget {
 protected:
  HWND Combo(int32_t id) { return Item(id, 100, 100, u"COMBOBOX", CBS_DROPDOWN); }
  // The low two bits of a combo's style hold its kind: 2 is CBS_DROPDOWN, 3 is CBS_DROPDOWNLIST.
  static DWORD KindOf(HWND combo) { return static_cast<DWORD>(GetWindowLongPtrW(combo, GWL_STYLE)) & 3; }
  ComboBoxStyleUpdater& updater = ComboBoxStyleUpdater::Instance();
};

TEST_F(ComboStyles, RecordsApplyInOrderToSuccessiveWindowsAndTheHookGoes) {
  // A drop-down list with its text scrolling, then one that also sorts.
  updater.Register({3, 0x43, 1302, 0});
  // Both records name id 1302, so their order decides which window gets which: the first combo is
  // not sorted, the second is.
  updater.Register({3, 0x43 | CBS_SORT, 1302, 0});
  EXPECT_TRUE(updater.IsHookInstalled());
  HWND other = Combo(1303);
  EXPECT_EQ(KindOf(other), CBS_DROPDOWN) << "another id is left alone";
  HWND first = Combo(1302);
  EXPECT_EQ(KindOf(first), CBS_DROPDOWNLIST);
  EXPECT_EQ(GetWindowLongPtrW(first, GWL_STYLE) & CBS_SORT, 0);
  // The style bits alone could have been changed after creation. A missing edit field shows that
  // they were in place while the combo built its parts.
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetComboBoxInfo(first, &info));
  EXPECT_EQ(info.hwndItem, nullptr) << "the combo was built as a drop-down list";
  HWND second = Combo(1302);
  EXPECT_NE(GetWindowLongPtrW(second, GWL_STYLE) & CBS_SORT, 0);
  EXPECT_EQ(updater.PendingCount(), 0u);
  EXPECT_FALSE(updater.IsHookInstalled()) << "no hook without records";
  EXPECT_EQ(KindOf(Combo(1302)), CBS_DROPDOWN) << "each record is used once";
}

TEST_F(ComboStyles, ParentMatchAndScopeWithdrawal) {
  {
    // The first record is met by a combo whose parent has id 9. Nothing here has id 4242, so the
    // second is still pending when the block ends and the scope's destructor has to take it back.
    ComboStyleScope scope{{3, 0x43, 9, 1}, {3, 0x43, 4242, 0}};
    EXPECT_TRUE(updater.IsHookInstalled());
    HWND holder = Item(9, 200, 200, u"STATIC");
    HWND inner = CreateWindowExW(0, u"COMBOBOX", u"", WS_CHILD | CBS_DROPDOWN, 0, 0, 50, 50, holder,
                                 reinterpret_cast<HMENU>(static_cast<intptr_t>(1)), nullptr, nullptr);
    EXPECT_EQ(KindOf(inner), CBS_DROPDOWNLIST) << "matched by its parent's id";
    EXPECT_EQ(updater.PendingCount(), 1u);
  }
  EXPECT_EQ(updater.PendingCount(), 0u) << "the unused record is withdrawn";
  EXPECT_FALSE(updater.IsHookInstalled());
}

// The other thread's record counts there and not here, although both use the same updater.
TEST_F(ComboStyles, RecordsOfAnotherThreadStayWithIt) {
  uint64_t ticket = 0;
  std::thread other([&] {
    ticket = updater.Register({3, 0x43, 1400, 0});
    EXPECT_EQ(updater.PendingCount(), 1u);
  });
  // The join comes before `ticket` is read, so the other thread's write to it is finished.
  other.join();
  EXPECT_EQ(updater.PendingCount(), 0u);
  EXPECT_FALSE(updater.IsHookInstalled());
  EXPECT_EQ(KindOf(Combo(1400)), CBS_DROPDOWN) << "this thread's windows never see the other's records";
  // No window will ever use this record, so it is taken back by its ticket.
  updater.Withdraw(ticket);
}

}  // namespace
}  // namespace OXU::test
