// Pop-up menus tracked in their modal loop and answered by the test driver, and menus read from
// templates.
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "WinTest.h"
#include "platform/win/menus/Menus.h"

namespace oxu::win::test {
namespace {

using Menus = WinTest;

HMENU ContextMenu() {
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, 101, u"&Copy");
  AppendMenuW(menu, MF_STRING | MF_GRAYED, 102, u"&Paste");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  HMENU more = CreatePopupMenu();
  AppendMenuW(more, MF_STRING | MF_CHECKED, 201, u"&Deep");
  AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(more), u"&More");
  return menu;
}

TEST_F(Menus, AnAnsweredMenuReturnsTheCommandEvenInAPopup) {
  Watched owner(RECT{0, 0, 300, 300});
  HMENU menu = ContextMenu();
  for (UINT command : {101u, 201u}) {
    driver.AnswerMenu(command);
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, 50, 50, owner.hwnd(), nullptr),
              static_cast<BOOL>(command));
  }
  driver.AnswerMenu(0);
  EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, 50, 50, owner.hwnd(), nullptr), 0);
  EXPECT_GE(owner.Count(WM_INITMENUPOPUP), 3);
  EXPECT_EQ(owner.Count(WM_COMMAND), 0) << "TPM_RETURNCMD posts nothing";
  DestroyMenu(menu);
}

// The owner closes while its menu waits for input (another thread asks it to): the menu ends
// at once, choosing nothing.
TEST_F(Menus, ClosingTheOwnerEndsItsMenu) {
  Watched owner(RECT{0, 0, 300, 300});
  std::promise<void> opened;
  bool told = false;
  owner.answer = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
    if (message == WM_INITMENUPOPUP && !told) {
      told = true;
      opened.set_value();
    }
    return false;
  };
  std::thread closer([&, ready = opened.get_future()] {
    ready.wait();
    SendNotifyMessageW(owner.hwnd(), WM_CLOSE, 0, 0);
  });
  HMENU menu = ContextMenu();
  EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 50, 50, owner.hwnd(), nullptr), 0);
  closer.join();
  EXPECT_FALSE(IsWindow(owner.hwnd()));
  DestroyMenu(menu);
}

// A menu nobody answers, or one answered as a dialog, is ended by the driver with one failure
// each, and its loop returns choosing nothing.
TEST_F(Menus, AMenuWithoutItsAnswerEndsOnceWithOneFailure) {
  std::vector<std::string> failures;
  setenv("OXU_MODAL_WATCHDOG_MS", "50", 1);
  testing::Driver quick;
  unsetenv("OXU_MODAL_WATCHDOG_MS");
  quick.OnFailure([&](const std::string& message) { failures.push_back(message); });
  Watched owner(RECT{0, 0, 300, 300});
  HMENU menu = ContextMenu();
  EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 50, 50, owner.hwnd(), nullptr), 0);
  EXPECT_EQ(failures.size(), 1u);
  quick.Answer(testing::Match::Dialog(267), {});
  EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 50, 50, owner.hwnd(), nullptr), 0);
  EXPECT_EQ(failures.size(), 2u);
  DestroyMenu(menu);
}

TEST_F(Menus, WithoutReturnCmdTheCommandIsPosted) {
  Watched owner(RECT{0, 0, 300, 300});
  HMENU menu = ContextMenu();
  driver.AnswerMenu(101);
  EXPECT_TRUE(TrackPopupMenu(menu, 0, 50, 50, 0, owner.hwnd(), nullptr));
  driver.PumpUntilIdle();
  bool posted = false;
  for (const Seen& s : owner.seen) posted |= s.message == WM_COMMAND && LOWORD(s.wParam) == 101;
  EXPECT_TRUE(posted);
  DestroyMenu(menu);
}

TEST_F(Menus, AGreyedItemCannotBeChosen) {
  Watched owner(RECT{0, 0, 300, 300});
  HMENU menu = ContextMenu();
  std::vector<std::string> failures;
  driver.OnFailure([&](const std::string& message) { failures.push_back(message); });
  driver.AnswerMenu(102);
  EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 50, 50, owner.hwnd(), nullptr), 0);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("greyed"), std::string::npos) << failures[0];
  // Clicking it by hand leaves the menu open; Esc then dismisses it.
  BOOL chosen = -1;
  driver.Answer(testing::Match::Kind(ModalKind::Menu), {testing::Action::Run([&](HWND) {
                  RECT item;
                  bool greyed = false;
                  ASSERT_TRUE(FindOpenMenuItem(102, &item, &greyed));
                  POINT centre{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
                  HWND popup = WindowFromPoint(centre);
                  ScreenToClient(popup, &centre);
                  driver.Click(popup, centre);
                  driver.Key(VK_ESCAPE);
                })});
  chosen = TrackPopupMenuEx(menu, TPM_RETURNCMD, 50, 50, owner.hwnd(), nullptr);
  EXPECT_EQ(chosen, 0);
  DestroyMenu(menu);
}

// A sub-menu stays open while its item is pointed at again or chosen again, as the pointer
// moving along the item into it and the Right key do: the item inside can then be chosen.
TEST_F(Menus, ASubMenuStaysOpenWhileItsItemIsPointedAtAgain) {
  Watched owner(RECT{0, 0, 300, 300});
  HMENU menu = ContextMenu();
  driver.Answer(testing::Match::Kind(ModalKind::Menu), {testing::Action::Run([&](HWND) {
                  // Opens "More" and finds "Deep" in it, level with "More".
                  RECT deep;
                  bool greyed = false;
                  ASSERT_TRUE(FindOpenMenuItem(201, &deep, &greyed));
                  POINT more{60, (deep.top + deep.bottom) / 2};
                  HWND popup = WindowFromPoint(more);
                  ScreenToClient(popup, &more);
                  driver.Move(popup, more);
                  driver.Move(popup, POINT{more.x + 5, more.y});
                  POINT centre{(deep.left + deep.right) / 2, (deep.top + deep.bottom) / 2};
                  HWND inner = WindowFromPoint(centre);
                  ASSERT_NE(inner, popup) << "the sub-menu closed";
                  ScreenToClient(inner, &centre);
                  driver.Click(inner, centre);
                })});
  EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 50, 50, owner.hwnd(), nullptr), 201);
  // Up wraps to "More" and opens it; Right goes into it; Return chooses "Deep".
  driver.Answer(testing::Match::Kind(ModalKind::Menu), {testing::Action::Key(VK_UP), testing::Action::Key(VK_RIGHT),
                                                        testing::Action::Key(VK_RETURN)});
  EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 50, 50, owner.hwnd(), nullptr), 201);
  DestroyMenu(menu);
}

TEST_F(Menus, ItemsByCommandAndPosition) {
  HMENU menu = ContextMenu();
  EXPECT_EQ(GetMenuItemCount(menu), 4);
  EXPECT_EQ(GetMenuState(menu, 102, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
  EXPECT_EQ(GetMenuState(menu, 201, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED) << "found inside the pop-up";
  EXPECT_EQ(EnableMenuItem(menu, 102, MF_BYCOMMAND | MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
  EXPECT_EQ(CheckMenuItem(menu, 0, MF_BYPOSITION | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
  char16_t text[32] = {};
  GetMenuStringW(menu, 3, text, 32, MF_BYPOSITION);
  EXPECT_EQ(std::u16string(text), u"&More");
  EXPECT_TRUE(DeleteMenu(menu, 101, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuItemID(menu, 0), 102u);
  HMENU inner = GetSubMenu(menu, 2);
  DestroyMenu(menu);
  EXPECT_FALSE(IsMenu(inner)) << "pop-ups go with their menu";
}

std::vector<uint8_t> Words(std::initializer_list<uint16_t> words) {
  std::vector<uint8_t> bytes;
  for (uint16_t w : words) {
    bytes.push_back(static_cast<uint8_t>(w & 0xFF));
    bytes.push_back(static_cast<uint8_t>(w >> 8));
  }
  return bytes;
}

TEST_F(Menus, ReadFromAMenuTemplateWithinItsBounds) {
  // A pop-up "F" holding "Open" (1) and, last, a separator; then "Help" (2), last of the bar.
  auto bytes = Words({0, 0, MF_POPUP, 'F', 0, 0, 1, 'O', 'p', 'e', 'n', 0, MF_END, 0, 0, MF_END, 2, 'H', 'e', 'l', 'p', 0});
  HMENU menu = LoadMenuFromTemplate(bytes.data(), bytes.size());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(GetMenuItemCount(menu), 2);
  HMENU file = GetSubMenu(menu, 0);
  EXPECT_EQ(GetMenuItemCount(file), 2);
  EXPECT_EQ(GetMenuItemID(file, 0), 1u);
  EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
  EXPECT_EQ(GetMenuItemID(menu, 1), 2u);
  DestroyMenu(menu);
  for (size_t cut = 0; cut < bytes.size(); cut += 3) {
    EXPECT_EQ(LoadMenuFromTemplate(bytes.data(), cut), nullptr) << "cut at " << cut;
  }
}

}  // namespace
}  // namespace oxu::win::test

namespace oxu::win::test {
namespace {


TEST(MenuTemplates, BothLayoutsGiveTheirItems) {
  auto classic = FixtureBytes("menu.mnu");
  HMENU menu = LoadMenuFromTemplate(classic.data(), classic.size());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(DescribeMenu(menu), "&File\n  &Open [1]\n  ----\n&Help [2]\n");
  DestroyMenu(menu);
  auto extended = FixtureBytes("menuex.mnu");
  menu = LoadMenuFromTemplate(extended.data(), extended.size());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(DescribeMenu(menu), "&Edit\n  &Copy [10]\n  ----\n  &Paste [11] greyed\n&About [20]\n");
  DestroyMenu(menu);
}

}  // namespace
}  // namespace oxu::win::test
