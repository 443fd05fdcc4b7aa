// Command states and the host's customisation applied to widgets, child containers and pop-up
// menus; external buttons put into the row by their placement.
#include <gtest/gtest.h>

#include "ContainerFixture.h"
#include "foundation/XMLTree.h"
#include "ui/customisation/extensibility/MenuDecl.h"
#include "ui/customisation/extensibility/SystemExceptions.h"
#include "platform/win/VisualStyle.h"
#include "ui/customisation/options/CUICustomizationManager.h"

namespace OXU::test {
namespace {


// States 1 and 2 both hide and disable, 3 and 4 only grey, 0 does neither. Each case has its own
// bar, so no state carries over from the one before.
TEST(ContainerCustomization, CommandStatesShowHideAndGrey) {
  struct Case {
    int32_t state;
    bool shown;
    bool enabled;
  } cases[] = {{0, true, true}, {1, false, false}, {2, false, false}, {3, true, false}, {4, true, false}};
  for (const Case& c : cases) {
    TestBar bar;
    COXControl* widget = bar.AddWidget(150, 20);
    bar.commandStates[150] = c.state;
    bar.UpdateControlStates();
    EXPECT_EQ(widget->IsShown(), c.shown) << "state " << c.state;
    EXPECT_EQ(widget->IsEnabled(), c.enabled) << "state " << c.state;
    // IsWindowVisible also looks at the parents, so this check relies on the bar's own window
    // being visible.
    EXPECT_EQ(IsWindowVisible(widget->GetWindow()) != 0, c.shown) << "state " << c.state;
  }
}

// The host's bits are set per id in the owner's manager and take effect at the next
// UpdateControlStates. A disabled widget stays shown. The owner is declared before the bar so that
// it outlives it.
TEST(ContainerCustomization, HostBitsDisableAndHide) {
  Owner owner;
  TestBar bar(&owner);
  COXControl* disabled = bar.AddWidget(1, 20);
  COXControl* hidden = bar.AddWidget(2, 20);
  COXControl* plain = bar.AddWidget(3, 20);
  owner.manager.SetCtrlDisabled(1, true);
  owner.manager.SetCtrlHidden(2, true);
  // Explicit zeros keep the base class from answering these commands, so any change comes from the
  // host's bits.
  for (int id : {1, 2, 3}) bar.commandStates[id] = 0;
  bar.UpdateControlStates();
  EXPECT_FALSE(disabled->IsEnabled());
  EXPECT_TRUE(disabled->IsShown());
  EXPECT_FALSE(hidden->IsShown());
  EXPECT_TRUE(plain->IsEnabled() && plain->IsShown());
  EXPECT_EQ(bar.GetCtrlState(1), kCtrlDisabledBit);
  EXPECT_EQ(bar.GetCtrlState(2), kCtrlHiddenBit);
}

// A menu item cannot be hidden in place, so states 1 and 2 delete it, while 3 leaves it greyed.
// The bar uses the item's id as its command, so the table is keyed by menu ids.
TEST(ContainerCustomization, MenuItemsAreDeletedOrGreyedByState) {
  TestBar bar;
  HMENU menu = CreatePopupMenu();
  for (UINT id : {100u, 101u, 102u, 103u}) AppendMenuW(menu, MF_STRING, id, u"item");
  bar.commandStates = {{100, 0}, {101, 1}, {102, 2}, {103, 3}};
  bar.UpdateMenuItems(menu);
  ASSERT_EQ(GetMenuItemCount(menu), 2);
  EXPECT_EQ(GetMenuItemID(menu, 0), 100u);
  // 103 has moved from position 3 to 1, since positions close up after a deletion.
  EXPECT_EQ(GetMenuItemID(menu, 1), 103u);
  EXPECT_EQ(GetMenuState(menu, 100, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_EQ(GetMenuState(menu, 103, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
  DestroyMenu(menu);
}

// A pop-up has no command id of its own, so a pseudo command stands for it and the pop-up is
// recognised by an item inside it: 32882 finds the one holding 32880, and 42080 the one holding
// 32867.
TEST(ContainerCustomization, PopupsAreFoundByPseudoCommand) {
  TestBar bar;
  HMENU menu = CreatePopupMenu();
  HMENU first = CreatePopupMenu();
  AppendMenuW(first, MF_STRING, 32880, u"rotate");
  HMENU publish = CreatePopupMenu();
  AppendMenuW(publish, MF_STRING, 32867, u"publish");
  AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(first), u"Rotate/Mirror");
  AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(publish), u"Finalize");
  EXPECT_EQ(bar.FindSubmenuPosition(32882, menu), 0) << "a first-item pop-up answers 0";
  EXPECT_EQ(bar.FindSubmenuPosition(42080, menu), 1);
  // 0 means the first position as well as not found, so a caller cannot tell them apart by the
  // result alone.
  EXPECT_EQ(bar.FindSubmenuPosition(32884, menu), 0) << "no such pop-up";
  EXPECT_EQ(bar.FindSubmenuPosition(100, menu), 0) << "no pseudo command";
  // The state is looked up under the pseudo command, and the pop-up goes as a whole.
  bar.commandStates[42080] = 2;
  bar.UpdateMenuItems(menu);
  ASSERT_EQ(GetMenuItemCount(menu), 1) << "the switched-off pop-up goes, the first stays";
  EXPECT_EQ(GetSubMenu(menu, 0), first);
  // Destroying a menu destroys the pop-ups still attached to it, so `first` needs no call of its
  // own.
  DestroyMenu(menu);
}

TEST(ContainerCustomization, HasActiveControlNeedsAnEnabledVisibleWindow) {
  TestBar bar;
  bar.AddWidget(1, 20);
  EXPECT_EQ(bar.HasActiveControl(), 1);
  EnableWindow(bar.GetHwnd(), FALSE);
  EXPECT_EQ(bar.HasActiveControl(), 0);
  // The window is enabled again first, so that the last zero comes from the disabled widget and
  // not from the window.
  EnableWindow(bar.GetHwnd(), TRUE);
  bar.EnableAll(0);
  EXPECT_EQ(bar.HasActiveControl(), 0);
  EXPECT_FALSE(bar.Controls()[0]->IsEnabled());
}

// Describes an external button as the host would: the declaration is read from XML, the container
// type is 0, and the button goes before or after the widget whose oxid is `pivot`. The text is
// widened character by character, which is right for plain ASCII only.
ControlPlacement Ordered(int32_t xid, int32_t pivot, bool before) {
  auto button = std::make_shared<Extensibility::ButtonDecl>();
  const std::string text = "<button xid=\"" + std::to_string(xid) + "\"/>";
  CXMLTree tree;
  tree.ReadString(DLString(std::u16string(text.begin(), text.end()).c_str()));
  button->XmlRead(&tree);
  auto placement = std::make_shared<Extensibility::PlacementOrdered>();
  placement->pivotXid = pivot;
  placement->preOrder = before;
  return ControlPlacement{button, 0, placement};
}

// Lists the row in its current order, so one comparison covers both which widgets are there and
// where they stand.
std::vector<int32_t> Oxids(const TestBar& bar) {
  std::vector<int32_t> oxids;
  for (const COXControl* control : bar.Controls()) oxids.push_back(control->GetOxid());
  return oxids;
}

// The row grows from 1, 2 to 1, 50, 2, then 1, 51, 50, 2. No widget has oxid 99, so 52 goes to the
// end.
TEST(ContainerCustomization, ExternalButtonsLandByTheirPlacement) {
  TestBar bar;
  bar.AddWidget(1, 20);
  bar.AddWidget(2, 20, 10, 2);
  bar.AddExternalButton(Ordered(50, 2, true));
  bar.AddExternalButton(Ordered(51, 1, false));
  bar.AddExternalButton(Ordered(52, 99, true));
  EXPECT_EQ(Oxids(bar), (std::vector<int32_t>{1, 51, 50, 2, 52}));
  EXPECT_EQ(bar.FindControl(50, false)->zone, 2) << "the pivot gives its zone";
  EXPECT_TRUE(bar.FindControl(52, false)->external);

  // Three placements that must add nothing: a control that is not a button, a container type other
  // than this bar's, and one with no control at all. The count therefore stays at five.
  ControlPlacement notAButton = Ordered(53, 1, true);
  notAButton.control = std::make_shared<Extensibility::MenuDecl>();
  bar.AddExternalButton(notAButton);
  ControlPlacement elsewhere = Ordered(54, 1, true);
  elsewhere.containerType = 9;
  bar.AddExternalButton(elsewhere);
  ControlPlacement empty;
  bar.AddExternalButton(empty);
  EXPECT_EQ(bar.Controls().size(), 5u);

  bar.RemoveExternalButtons();
  EXPECT_EQ(Oxids(bar), (std::vector<int32_t>{1, 2}));
}

// A host's label or tooltip of any length, with control characters, is shown as plain text of
// bounded length: the characters as spaces, the rest cut.
TEST(ContainerCustomization, ExternalTextsAreShownPlainAndBounded) {
  TestBar bar;
  std::string label(100000, 'L');
  // Written as a character reference because XML turns a raw tab in an attribute into a space
  // while parsing. The reference yields a real tab, so the space found later is the container's
  // doing.
  label.replace(0, 4, "a&#9;b");
  const std::string text = "<button xid=\"60\" label=\"" + label + "\" tooltip=\"tip&#10;" + std::string(100000, 'T') + "\"/>";
  auto button = std::make_shared<Extensibility::ButtonDecl>();
  CXMLTree tree;
  tree.ReadString(DLString(std::u16string(text.begin(), text.end()).c_str()));
  button->XmlRead(&tree);
  // Only the placement is wanted from Ordered; its plain button is replaced by the one with the
  // long texts.
  ControlPlacement placement = Ordered(60, 0, true);
  placement.control = button;
  bar.AddExternalButton(placement);
  const COXControl* added = bar.FindControl(60, false);
  ASSERT_NE(added, nullptr);
  // Larger than the 128 characters expected, so the length measured is the label's own and not the
  // buffer's limit.
  char16_t shown[512] = {};
  const int length = GetWindowTextW(added->GetWindow(), shown, 512);
  EXPECT_EQ(length, 128);
  EXPECT_EQ(std::u16string(shown, 5), u"a bLL");
  const DLString& tip = added->TooltipText();
  EXPECT_EQ(tip.GetLength(), 1024);
  EXPECT_EQ(tip.Left(4).Compare(u"tip "), 0);
}

// The owner's window belongs to a second bar, which is declared first so that it outlives the bar
// under test. A click on an external button goes there as a posted message and never reaches
// OnControlClicked.
TEST(ContainerCustomization, ExternalClickPostsItsOxidToTheOwner) {
  TestBar control;
  Owner owner;
  owner.window = control.GetHwnd();
  TestBar bar(&owner);
  bar.AddExternalButton(Ordered(77, 0, true));
  HWND button = bar.FindControl(77, false)->GetWindow();
  SendMessageW(button, WM_LBUTTONDOWN, 0, 0);
  SendMessageW(button, WM_LBUTTONUP, 0, 0);
  EXPECT_TRUE(bar.clicks.empty());
  MSG msg{};
  // A posted message waits in the queue until fetched. With the same value as lower and upper
  // bound, the filter passes over any other message.
  ASSERT_TRUE(PeekMessageW(&msg, owner.window, kMessageCustomButtonInvoked, kMessageCustomButtonInvoked, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 0u);
  EXPECT_EQ(msg.lParam, 77);
}

}  // namespace
}  // namespace OXU::test

namespace OXU::test {
namespace {

TEST(ContainerTheme, DarkThemeTakesTheVisualStyleOffItsNativeControls) {
  TestBar bar;
  // A child of the bar's window, so it is destroyed along with it. AddThemedWindow makes the
  // container include it in ApplyTheme.
  HWND list = CreateWindowExW(0, u"LISTBOX", u"", WS_CHILD | WS_VISIBLE, 0, 0, 40, 40, bar.GetHwnd(), nullptr, nullptr, nullptr);
  COXControl* widget = bar.AddWidget(1, 20);
  bar.AddThemedWindow(list);
  std::u16string name;
  bar.ApplyTheme();
  EXPECT_EQ(oxu::win::WindowVisualStyle(list, &name), oxu::win::VisualStyle::Named);
  EXPECT_EQ(name, u"Explorer");
  // The light theme has already been applied, so this checks the change from a named style to
  // none, not just the initial state.
  bar.darkTheme = true;
  bar.textColor = RGB(250, 240, 230);
  bar.ApplyTheme();
  bar.ApplyColors();
  EXPECT_EQ(oxu::win::WindowVisualStyle(list), oxu::win::VisualStyle::Off);
  EXPECT_EQ(widget->TextColor(), RGB(250, 240, 230));
  EXPECT_TRUE(widget->UsesDarkVariant());
}

}  // namespace
}  // namespace OXU::test
