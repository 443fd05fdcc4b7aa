// The drawing window's menus as a user opens them: a right click that does not move opens the
// view menu, with what cannot be done greyed, and its items act; a right drag or a host that
// switched the menu off opens none; the menu key opens it too, and the text-editing menu while
// markup text is edited. The view menu's panes open and close their panels and show which is
// open; each shortcut the menu shows does what its item does; the text-editing menu types its
// symbols into the text and selects the whole text.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "control/CDocumentDrawingWnd.h"
#include "control/ViewerControlFixture.h"
#include "foundation/Guid.h"
#include "markup/model/CMeasureCategoryList.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/RedlineTextElement.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/shell/CBookmarkPanel.h"
#include "ui/shell/CPanelContainerCtrl.h"
#include "platform/com/Bstr.h"
#include "platform/win/clipboard.h"
#include "platform/win/testing/Driver.h"

namespace OXU::testing {
namespace {

using oxu::win::input::Button;
using oxu::win::testing::kAlt;
using oxu::win::testing::kCtrl;
using oxu::win::testing::kShift;

constexpr UINT kNextPageItem = 32819;
constexpr UINT kVkApps = 0x5D;

class DrawingWindowMenusTest : public ViewerControlTest {
 protected:
  HWND Drawing() { return control->GetDocumentDrawingWindow()->GetHwnd(); }
  // The menus that opened while the pointer pressed the right button at `from` and let go at
  // `to`. A menu is answered only when one is expected: a menu nobody waits for fails the test,
  // and so does an answer no menu took.
  size_t MenusOfRightDrag(POINT from, POINT to, bool expected) {
    const size_t before = driver.MenuSnapshots().size();
    if (expected) driver.AnswerMenu(0);
    driver.Drag(Drawing(), from, to, Button::Right, 0, 1);
    return driver.MenuSnapshots().size() - before;
  }
  int Page() {
    INT page = 0;
    EXPECT_EQ(viewer->get_CurrentPageNumber(&page), S_OK);
    return page;
  }
  // The view menu as a right click opens it, the item chosen (0: none).
  std::string ViewMenu(UINT choice) {
    const size_t before = driver.MenuSnapshots().size();
    driver.AnswerMenu(choice);
    driver.Click(Drawing(), POINT{200, 150}, Button::Right);
    driver.Advance(kOpeningAnimation);
    return driver.MenuSnapshots().size() > before ? driver.MenuSnapshots().back() : std::string();
  }
  // Where the page lies: x, y, width, height and rotation.
  std::tuple<double, double, double, double, double> Viewport() {
    double x = 0, y = 0, width = 0, height = 0, rotation = 0;
    viewer->GetCurrentViewportState(&x, &y, &width, &height, &rotation, 0);
    return {x, y, width, height, rotation};
  }
  // What a user sees of the control's state: the page and its place, the tool, the open panel,
  // the placekeepers, the background and the options.
  std::string State() {
    std::ostringstream out;
    const auto [x, y, width, height, rotation] = Viewport();
    SHORT tool = 0, background = 0;
    viewer->get_MouseTool(&tool);
    viewer->get_BackgroundColor(&background);
    INT pins = 0;
    viewer->get_NumberOfViewPins(&pins);
    LONG smooth = 0;
    viewer->get_EnhancedRenderMode(&smooth);
    out << "page " << Page() << " view " << x << ' ' << y << ' ' << width << ' ' << height << ' ' << rotation << " tool "
        << tool << " background " << background << " pins " << pins << " smooth " << smooth << " panels";
    for (int panel = 0; panel < CPanelContainerCtrl::kPanelCount; ++panel) {
      LONG shown = 0;
      viewer->GetDisplayPanel(panel, &shown);
      out << ' ' << shown;
    }
    return out.str();
  }
};

// The key a menu shows beside its item ("Ctrl + Alt + Left Arrow", "Ctrl+Page Up", "End"), as
// the driver presses it.
struct ShownKey {
  UINT key = 0;
  UINT mods = 0;
};
ShownKey KeyOfLabel(const std::string& label) {
  ShownKey shown;
  std::vector<std::string> parts;
  std::istringstream in(label);
  for (std::string part; std::getline(in, part, '+');) {
    while (!part.empty() && part.front() == ' ') part.erase(part.begin());
    while (!part.empty() && part.back() == ' ') part.pop_back();
    parts.push_back(part);
  }
  const struct {
    const char* name;
    UINT key;
  } names[] = {{"Left Arrow", VK_LEFT}, {"Right Arrow", VK_RIGHT}, {"Space", VK_SPACE}, {"Page Up", VK_PRIOR},
               {"Page Down", VK_NEXT},  {"Home", VK_HOME},          {"End", VK_END}};
  for (const std::string& part : parts) {
    if (part == "Ctrl") shown.mods |= kCtrl;
    else if (part == "Shift") shown.mods |= kShift;
    else if (part == "Alt") shown.mods |= kAlt;
    else if (part.size() == 1) shown.key = static_cast<UINT>(part[0]);
    for (const auto& name : names) {
      if (part == name.name) shown.key = name.key;
    }
  }
  return shown;
}

TEST_F(DrawingWindowMenusTest, ARightClickOpensTheViewMenuWhoseItemsAct) {
  Open();
  driver.AnswerMenu(kNextPageItem);
  driver.Click(Drawing(), POINT{200, 150}, Button::Right);
  driver.Advance(kOpeningAnimation);
  ASSERT_EQ(driver.MenuSnapshots().size(), 1u);
  const std::string& menu = driver.MenuSnapshots()[0];
  EXPECT_NE(menu.find("Fit All\tCtrl + E [32809]"), std::string::npos) << menu;
  // Nothing has been done yet: nothing to take back or do again.
  EXPECT_NE(menu.find("Undo\tCtrl + Z [32870] greyed"), std::string::npos) << menu;
  EXPECT_NE(menu.find("Redo\tCtrl + Y [32871] greyed"), std::string::npos) << menu;
  EXPECT_NE(menu.find("Default [32854] checked"), std::string::npos) << menu;
  EXPECT_EQ(Page(), 2) << "the chosen item turned the page";
}

// The view menu offers the panes, Mirror and Smooth Edges; a pane chosen opens its panel, shows
// checked in the next menu and, chosen again, closes it; Smooth Edges turns smoothing over.
TEST_F(DrawingWindowMenusTest, TheViewMenuOpensThePanesAndTurnsTheOptions) {
  Open();
  const std::string menu = ViewMenu(42013);
  for (const char* item : {"Show Pane\n  Page Thumbnails\tCtrl + T [32869]", "Mirror\tCtrl + F [32841]",
                           "Smooth Edges (Slower) [32856]", "Paste Clipboard Image\tCtrl + Alt + V [42102]",
                           "Next Bookmark\tCtrl + Alt + B [42014]", "Previous Changemark [42017]",
                           "Checkview\tCtrl + Alt + E [42100]", "Takeoff\tCtrl + Alt + T [3264]"})
    EXPECT_NE(menu.find(item), std::string::npos) << item << "\n" << menu;
  LONG shown = 0;
  ASSERT_EQ(viewer->GetDisplayPanel(CPanelContainerCtrl::kVerify, &shown), S_OK);
  EXPECT_EQ(shown, 1) << "Verify did not open the verify panel";
  EXPECT_NE(ViewMenu(42013).find("Verify\tCtrl + Shift + V [42013] checked"), std::string::npos);
  viewer->GetDisplayPanel(CPanelContainerCtrl::kVerify, &shown);
  EXPECT_EQ(shown, 0) << "Verify chosen again did not close the panel";
  EXPECT_EQ(ViewMenu(0).find("[42013] checked"), std::string::npos);

  LONG smooth = 0;
  viewer->get_EnhancedRenderMode(&smooth);
  const std::string smoothItem = ViewMenu(32856);
  EXPECT_EQ(smoothItem.find("Smooth Edges (Slower) [32856] checked") != std::string::npos, smooth != 0) << smoothItem;
  LONG turned = 0;
  viewer->get_EnhancedRenderMode(&turned);
  EXPECT_NE(turned, smooth) << "Smooth Edges did not turn smoothing over";
  EXPECT_EQ(ViewMenu(0).find("Smooth Edges (Slower) [32856] checked") != std::string::npos, turned != 0);
}

// Every item that shows a key: from the same start (the second page, zoomed in) the key leaves
// the control as the item does. The panes' keys open their panels.
TEST_F(DrawingWindowMenusTest, EachKeyTheViewMenuShowsDoesWhatItsItemDoes) {
  Open();
  // The same start each time: no panel open and no bookmark chosen, the second page upright and
  // zoomed in once, the pan tool, the default background, no placekeepers and smoothing on.
  const auto start = [&] {
    if (CBookmarkPanel* bookmarks = control->panelContainer->GetBookmarkPanel())
      SendMessageW(bookmarks->GetTree(), TVM_SELECTITEM, TVGN_CARET, 0);
    for (int panel = 0; panel < CPanelContainerCtrl::kPanelCount; ++panel) viewer->SetDisplayPanel(panel, 0);
    ASSERT_EQ(viewer->put_CurrentPageNumber(2), S_OK);
    for (int turns = 0; turns < 4 && std::get<4>(Viewport()) != 0; ++turns) viewer->Rotate90();
    viewer->put_MouseTool(10);
    viewer->put_BackgroundColor(0);
    viewer->ClearViewPins();
    viewer->put_EnhancedRenderMode(1);
    viewer->FitAll();
    driver.Advance(kOpeningAnimation);
    SetFocus(Drawing());
    driver.Key(VK_ADD);
    driver.Advance(kOpeningAnimation);
  };
  start();
  const std::string menu = ViewMenu(0);
  struct Item {
    UINT id;
    std::string label;
  };
  std::vector<Item> items;
  std::istringstream lines(menu);
  for (std::string line; std::getline(lines, line);) {
    const size_t tab = line.find('\t'), open = line.rfind(" ["), close = line.rfind(']');
    if (tab == std::string::npos || open == std::string::npos || close < open || line.find(" greyed") != std::string::npos)
      continue;
    items.push_back(Item{static_cast<UINT>(std::stoul(line.substr(open + 2, close - open - 2))), line.substr(tab + 1, open - tab - 1)});
  }
  ASSERT_GE(items.size(), 15u) << menu;
  int panesOpened = 0;
  for (const Item& item : items) {
    SCOPED_TRACE(item.label);
    const ShownKey key = KeyOfLabel(item.label);
    ASSERT_NE(key.key, 0u);
    start();
    const std::string before = State();
    ViewMenu(item.id);
    const std::string byItem = State();
    start();
    driver.Key(key.key, key.mods);
    driver.Advance(kOpeningAnimation);
    EXPECT_EQ(State(), byItem) << "from " << before;
    if (byItem.find("panels") != std::string::npos &&
        byItem.substr(byItem.find("panels")) != before.substr(before.find("panels")))
      ++panesOpened;
  }
  EXPECT_EQ(panesOpened, 6) << "each of the six panes' items opened its panel";
}

// While a text markup is edited the text-editing menu types its symbols at the caret, and
// Select All makes the next letter replace the whole text.
TEST_F(DrawingWindowMenusTest, TheTextEditingMenuTypesSymbolsAndSelectsTheWholeText) {
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  constexpr SHORT kTextTool = 13;
  ASSERT_EQ(viewer->put_MouseTool(kTextTool), S_OK);
  driver.Click(Drawing(), POINT{200, 150});
  driver.Advance(kOpeningAnimation);
  driver.Type(u"ab");
  ASSERT_TRUE(control->editModeActive) << "the text tool made no text to edit";
  const auto text = [&] {
    const auto* sole = dynamic_cast<const CRedlineTextElement*>(control->markupManager->GetSoleMarkup());
    return sole != nullptr ? std::u16string(sole->GetText().GetData()) : std::u16string(u"(none)");
  };
  ASSERT_EQ(text(), u"ab");
  const auto choose = [&](UINT item) {
    driver.AnswerMenu(item);
    driver.Click(Drawing(), POINT{200, 150}, Button::Right);
    driver.Advance(kOpeningAnimation);
  };
  choose(32977);
  choose(32981);
  EXPECT_EQ(text(), u"ab\u00B1\u00AE");
  // While text is edited Select All is there to choose.
  EXPECT_NE(driver.MenuSnapshots().back().find("Select All [32976]\n"), std::string::npos)
      << driver.MenuSnapshots().back();
  choose(32976);
  driver.Type(u"x");
  EXPECT_EQ(text(), u"x");
  // With no text left to select it is greyed.
  driver.Key(VK_BACK);
  ASSERT_EQ(text(), u"");
  choose(0);
  EXPECT_NE(driver.MenuSnapshots().back().find("Select All [32976] greyed"), std::string::npos)
      << driver.MenuSnapshots().back();
}

TEST_F(DrawingWindowMenusTest, OnlyAClickThatMovesUnderThreePixelsOpensTheMenu) {
  Open();
  EXPECT_EQ(MenusOfRightDrag(POINT{200, 150}, POINT{203, 150}, false), 0u);
  EXPECT_EQ(MenusOfRightDrag(POINT{200, 150}, POINT{200, 147}, false), 0u);
  EXPECT_EQ(MenusOfRightDrag(POINT{200, 150}, POINT{202, 148}, true), 1u);
}

TEST_F(DrawingWindowMenusTest, AHostThatSwitchedTheMenuOffGetsNone) {
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  EXPECT_EQ(viewer->SetOrlixXParam(com::Bstr(u"enablerightmousebuttonmenu").Get(), com::Bstr(u"false").Get(), 0), S_OK);
  EXPECT_EQ(MenusOfRightDrag(POINT{200, 150}, POINT{200, 150}, false), 0u);
  control->editModeActive = true;
  EXPECT_EQ(MenusOfRightDrag(POINT{200, 150}, POINT{200, 150}, false), 0u) << "nor the text-editing menu";
  driver.Key(kVkApps);
  EXPECT_TRUE(driver.MenuSnapshots().empty());
  control->editModeActive = false;
}

TEST_F(DrawingWindowMenusTest, TheMenuKeyOpensTheMenuOfWhatIsBeingDone) {
  // The clipboard is the process's: an earlier test may have left a text on it.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  SetFocus(Drawing());
  driver.AnswerMenu(0);
  driver.Key(kVkApps);
  ASSERT_EQ(driver.MenuSnapshots().size(), 1u);
  EXPECT_NE(driver.MenuSnapshots()[0].find("[32809]"), std::string::npos);
  control->editModeActive = true;
  driver.AnswerMenu(0);
  driver.Key(kVkApps);
  ASSERT_EQ(driver.MenuSnapshots().size(), 2u);
  // Nothing is selected and the clipboard is empty: every item is greyed.
  EXPECT_EQ(driver.MenuSnapshots()[1],
            "Cut [32972] greyed\nCopy [32973] greyed\nPaste [32974] greyed\nDelete [32975] greyed\n----\n"
            "Select All [32976] greyed\n----\n? [32977]\n? [32978]\n? [32979]\n? [32980]\n? [32981]\n");
  control->editModeActive = false;
}

// The right click of tool 8 belongs to the tool: no menu opens (a menu nobody answers would
// fail the test).
TEST_F(DrawingWindowMenusTest, ARightButtonToolKeepsItsClick) {
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  ASSERT_EQ(viewer->put_MouseTool(8), S_OK);
  EXPECT_EQ(MenusOfRightDrag(POINT{200, 150}, POINT{200, 150}, false), 0u);
}

// The tools that take the right button: the measuring tools 8 and 35 keep every right click,
// also the second of a double click; the drawing tools 12, 17 and 26 and the measurement markup
// tools 43 and 44 keep the one that finishes their shape (it comes out selected) and leave a
// right click with nothing drawn to the menu.
// The clock moves between clicks, so that each is a click of its own.
TEST_F(DrawingWindowMenusTest, RightButtonToolsKeepTheClicksThatAreTheirs) {
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  // The measurement markup tools measure in the current category, of their kind (0 length,
  // 1 area); -1: the tool needs none.
  const struct {
    SHORT tool;
    bool menuWhenNothingDrawn;
    int32_t categoryKind;
  } cases[] = {{8, false, -1}, {35, false, -1}, {12, true, -1}, {17, true, -1},
               {26, true, -1}, {43, true, 0},   {44, true, 1}};
  const auto menusOfRightClick = [&](bool expected) {
    const size_t before = driver.MenuSnapshots().size();
    if (expected) driver.AnswerMenu(0);
    driver.Click(Drawing(), POINT{200, 150}, Button::Right);
    return driver.MenuSnapshots().size() - before;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tool);
    if (c.categoryKind >= 0) {
      MeasureCategoryValues values;
      values.name = c.categoryKind == 0 ? u"Walls" : u"Floors";
      values.units = MeasureUnitSettings::Of(c.categoryKind, 1, 0, 0, 2);
      const GUID category = control->markupManager->GetEditMarkup()->GetOwnMeasureCategories().Create(values);
      control->markupManager->SetCurrentMeasureCategory(System::GuidToHexString(category), 1);
    }
    ASSERT_EQ(viewer->put_MouseTool(c.tool), S_OK);
    SHORT chosen = 0;
    ASSERT_EQ(viewer->get_MouseTool(&chosen), S_OK);
    ASSERT_EQ(chosen, c.tool);
    driver.Advance(1000);
    EXPECT_EQ(menusOfRightClick(c.menuWhenNothingDrawn), c.menuWhenNothingDrawn ? 1u : 0u);
    if (!c.menuWhenNothingDrawn) EXPECT_EQ(menusOfRightClick(false), 0u) << "the second click of a double click";
    driver.Advance(1000);
    for (POINT point : {POINT{100, 100}, POINT{200, 100}}) {
      driver.Click(Drawing(), point);
      driver.Advance(1000);
    }
    EXPECT_EQ(menusOfRightClick(false), 0u);
    driver.Advance(1000);
    ASSERT_EQ(viewer->put_MouseTool(2), S_OK);
  }
}

}  // namespace
}  // namespace OXU::testing
