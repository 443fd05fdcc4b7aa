// Declared menus built into pop-up menus, and the clean-up passes every pop-up menu goes
// through: empty sub-menus and redundant separators removed.
#include <gtest/gtest.h>

#include <string>

#include "CustomisationTestSupport.h"
#include "foundation/XMLTree.h"
#include "ui/customisation/extensibility/MenuDecl.h"

namespace {

using namespace OXU::Extensibility;
using namespace customisation_test;

// The menu in one line: "-" a separator, ">(...)" a sub-menu, else the item's id.
std::string Shape(HMENU menu) {
  std::string shape;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    if (!shape.empty()) shape += ' ';
    if (HMENU sub = GetSubMenu(menu, i))
      shape += ">(" + Shape(sub) + ")";
    else if (const UINT id = GetMenuItemID(menu, i))
      shape += std::to_string(id);
    else
      shape += '-';
  }
  return shape;
}

// A menu of ids from a shape as Shape writes it (sub-menus one level deep).
HMENU Build(const std::string& shape) {
  HMENU menu = CreatePopupMenu();
  HMENU target = menu;
  HMENU sub = nullptr;
  size_t at = 0;
  while (at < shape.size()) {
    const size_t end = shape.find(' ', at);
    std::string word = shape.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? shape.size() : end + 1;
    if (word.rfind(">(", 0) == 0) {
      sub = CreatePopupMenu();
      AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"sub");
      target = sub;
      word = word.substr(2);
    }
    const bool closes = !word.empty() && word.back() == ')';
    if (closes) word.pop_back();
    if (word == "-")
      AppendMenuW(target, MF_SEPARATOR, 0, nullptr);
    else if (!word.empty())
      AppendMenuW(target, MF_STRING, static_cast<UINT_PTR>(std::stoi(word)), u"item");
    if (closes) target = menu;
  }
  return menu;
}

std::unique_ptr<MenuDecl> ReadMenu(const std::string& items) {
  auto menu = std::make_unique<MenuDecl>();
  OXU::CXMLTree tree;
  tree.ReadString(OXU::DLString(Wide("<menu xid=\"1\">" + items + "</menu>").c_str()));
  menu->XmlRead(&tree);
  return menu;
}

TEST(MenuDecl, BuildsItemsInOrderWithTheirIdsAndLabels) {
  const auto declared = ReadMenu(
      "<menu-text xid=\"5\" label=\"Open\"><image>%NO_SUCH_VARIABLE%/none.png</image></menu-text>"
      "<menu-separator/><menu-text xid=\"6\" label=\"Close\"/>");
  int asked = 0;
  HMENU menu = declared->Create([&](const std::u16string& path) {
    ++asked;
    EXPECT_EQ(path, u"%NO_SUCH_VARIABLE%/none.png");
    return static_cast<HBITMAP>(nullptr);
  });
  ASSERT_TRUE(menu);
  EXPECT_EQ(Shape(menu), "5 - 6");
  EXPECT_EQ(asked, 1);
  // An item whose picture does not load shows its label, without a picture.
  char16_t text[32] = {};
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_TYPE | MIIM_CHECKMARKS;
  info.dwTypeData = text;
  info.cch = 32;
  ASSERT_TRUE(GetMenuItemInfoW(menu, 0, TRUE, &info));
  EXPECT_EQ(std::u16string(text), u"Open");
  EXPECT_EQ(info.hbmpUnchecked, nullptr);
  DestroyMenu(menu);
}

TEST(MenuDecl, OnlySeparatorsBuildAMenuTheCleanUpEmpties) {
  HMENU menu = ReadMenu("<menu-separator/><menu-separator/><menu-separator/>")->Create();
  EXPECT_EQ(Shape(menu), "- - -");
  RemoveRedundantMenuSeparators(menu);
  EXPECT_EQ(Shape(menu), "");
  DestroyMenu(menu);
  HMENU empty = MenuDecl().Create();
  EXPECT_EQ(GetMenuItemCount(empty), 0);
  DestroyMenu(empty);
}

TEST(MenuDecl, CleanUpPasses) {
  struct Case {
    const char* before;
    const char* after;
  } cases[] = {
      // Separators at either end and doubled ones reduce to single ones between items.
      {"- - 1 - - - 2 - 3 -", "1 - 2 - 3"},
      // An item of id 0 counts as a separator.
      {"1 0 - 2 0", "1 - 2"},
      // A sub-menu of separators goes with its item; sub-menus are cleaned too.
      {"1 >(- -) 2", "1 2"},
      {"1 - >(- 3 - - 4 -) - 2", "1 - >(3 - 4) - 2"},
      {"1 >() - 2", "1 - 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    HMENU menu = Build(c.before);
    RemoveEmptySubMenus(menu);
    RemoveRedundantMenuSeparators(menu);
    EXPECT_EQ(Shape(menu), c.after);
    DestroyMenu(menu);
  }
  RemoveEmptySubMenus(nullptr);
  RemoveRedundantMenuSeparators(nullptr);
}

TEST(MenuDecl, ANestedEmptySubMenuGoesWhileItsParentStays) {
  HMENU menu = CreatePopupMenu();
  HMENU parent = CreatePopupMenu();
  HMENU nested = CreatePopupMenu();
  AppendMenuW(nested, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(parent, MF_STRING, 7, u"Command");
  AppendMenuW(parent, MF_POPUP, reinterpret_cast<UINT_PTR>(nested), u"Nested");
  AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(parent), u"Parent");
  RemoveEmptySubMenus(menu);
  EXPECT_EQ(Shape(menu), ">(7)");
  DestroyMenu(menu);
}

TEST(MenuDecl, ItemsOrderByXidThenLabelAndTooManyAreRefused) {
  const auto a = ReadMenu("<menu-text xid=\"2\" label=\"a\"/>");
  const auto b = ReadMenu("<menu-text xid=\"2\" label=\"B\"/>");
  const auto c = ReadMenu("<menu-text xid=\"2\" label=\"A\"/>");
  EXPECT_LT(a->Compare(*b), 0);
  EXPECT_EQ(a->Compare(*c), 0);
  std::string many;
  for (int i = 0; i < 1001; ++i) many += "<menu-separator/>";
  EXPECT_TRUE(RaisedBy([&] { ReadMenu(many); }).raised);
}

}  // namespace
