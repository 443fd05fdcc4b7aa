// The side panels at the control's right edge and the bar beside them: the host's member opens
// and closes them, a refused panel changes nothing, the bar's button, keys and drag open, close
// and size them, the keyboard toggles them, the panel last open is remembered, and each panel's
// stepping buttons show the pictures drawn for them.
#include <gtest/gtest.h>

#include <string>

#include "ViewerControlFixture.h"
#include "control/CDocumentDrawingWnd.h"
#include "foundation/Settings.h"
#include "platform/com/Bstr.h"
#include "support/ImageCompare.h"
#include "ui/shell/COXTBButton.h"
#include "ui/shell/COXTab.h"
#include "ui/shell/CPanelContainerCtrl.h"
#include "ui/shell/CPanelToggleCtrl.h"
#include "view/DisplayOptionKeys.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::kCtrl;
using oxu::win::testing::kShift;

class SidePanelsTest : public ViewerControlTest {
 protected:
  RECT PlaceOf(HWND window) const {
    RECT place{};
    GetWindowRect(window, &place);
    MapWindowPoints(nullptr, control->Window(), reinterpret_cast<POINT*>(&place), 2);
    return place;
  }
  RECT Client() const {
    RECT client{};
    GetClientRect(control->Window(), &client);
    return client;
  }
  bool Shown(LONG panel) {
    LONG shown = -1;
    EXPECT_EQ(viewer->GetDisplayPanel(panel, &shown), S_OK);
    return shown == 1;
  }
  int Width() {
    INT width = 0;
    EXPECT_EQ(viewer->get_TabbedPanelWidth(&width), S_OK);
    return width;
  }
  void Parameters(const char16_t* block) {
    com::Bstr text{std::u16string_view(block)};
    ASSERT_EQ(viewer->put_OrlixXParams(text.Get()), S_OK);
  }
  HWND Container() const { return control->panelContainer->GetHwnd(); }
  HWND Toggle() const { return control->panelToggle->GetHwnd(); }
  int StoredSidePanel() {
    return control->DisplaySettings()->GetInt(DisplayOption::kSection, DisplayOption::kSidePanel);
  }
};

// How many pixels of a widget's picture differ from the picture file, read by cairo's own PNG
// reader (premultiplied, one level of rounding allowed); -1 when the sizes differ or the file
// cannot be read.
long DifferingPixels(const COXGdiPlusBitmap& picture, const std::string& file) {
  cairo_surface_t* expected = testsupport::ReadPng(file);
  long differing = -1;
  if (cairo_surface_status(expected) == CAIRO_STATUS_SUCCESS && !picture.IsEmpty() &&
      static_cast<int>(picture.Width()) == cairo_image_surface_get_width(expected) &&
      static_cast<int>(picture.Height()) == cairo_image_surface_get_height(expected)) {
    cairo_surface_flush(expected);
    const uint8_t* rows = cairo_image_surface_get_data(expected);
    const int stride = cairo_image_surface_get_stride(expected);
    differing = 0;
    for (int y = 0; y < static_cast<int>(picture.Height()); ++y)
      for (int x = 0; x < static_cast<int>(picture.Width()); ++x) {
        ARGB seen = 0;
        GdipBitmapGetPixel(picture.Get(), x, y, &seen);
        const uint32_t meant = *reinterpret_cast<const uint32_t*>(rows + y * stride + 4 * x);
        const uint32_t alpha = seen >> 24;
        bool same = alpha == meant >> 24;
        for (int shift = 0; shift < 24 && same; shift += 8) {
          const int premultiplied = static_cast<int>((((seen >> shift) & 0xFF) * alpha + 127) / 255);
          same = std::abs(premultiplied - static_cast<int>((meant >> shift) & 0xFF)) <= 1;
        }
        differing += same ? 0 : 1;
      }
  }
  cairo_surface_destroy(expected);
  return differing;
}

TEST_F(SidePanelsTest, OpenPanelsSitAtTheRightEdgeWithTheBarBesideThem) {
  Activate();
  // Without a document no panel opens.
  ASSERT_EQ(viewer->SetDisplayPanel(0, 1), S_OK);
  EXPECT_FALSE(control->sidePanelShown);
  PutFilename(DemoPackage());
  ASSERT_TRUE(control->panelContainer && control->panelToggle);
  EXPECT_FALSE(IsWindowVisible(Container()));
  EXPECT_TRUE(IsWindowVisible(Toggle()));
  EXPECT_EQ(PlaceOf(Toggle()).right, Client().right - 1) << "closed, the bar takes the right edge";

  ASSERT_EQ(viewer->SetDisplayPanel(0, 1), S_OK);
  EXPECT_TRUE(control->sidePanelShown);
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(Shown(3));
  ASSERT_TRUE(IsWindowVisible(Container()));
  const RECT panels = PlaceOf(Container());
  const RECT toggle = PlaceOf(Toggle());
  EXPECT_EQ(panels.right, Client().right - 1);
  // As wide as the display settings keep them (216 until a host or the user sizes them).
  EXPECT_GT(Width(), 4);
  EXPECT_EQ(panels.right - panels.left, Width());
  EXPECT_EQ(toggle.right, panels.left);
  EXPECT_EQ(toggle.right - toggle.left, 10);
  COXTab* tabs = control->panelContainer->GetTabStrip();
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(PlaceOf(tabs->GetWindow()).bottom - PlaceOf(tabs->GetWindow()).top, 34);
  ASSERT_EQ(tabs->Tabs().size(), 6u);
  ASSERT_NE(tabs->GetSelectedTab(), nullptr);
  EXPECT_EQ(tabs->GetSelectedTab()->GetControlId(), 2834) << "the thumbnails' tab";

  // Any index past the six closes them; the current panel is kept for the next opening.
  ASSERT_EQ(viewer->SetDisplayPanel(9, 1), S_OK);
  EXPECT_FALSE(control->sidePanelShown);
  EXPECT_FALSE(IsWindowVisible(Container()));
  ASSERT_EQ(viewer->SetDisplayPanel(3, 1), S_OK);
  ASSERT_EQ(viewer->SetDisplayPanel(3, 0), S_OK);
  EXPECT_FALSE(control->sidePanelShown);
  EXPECT_EQ(control->panelContainer->GetCurrentPanel(), 3);
  LONG shown = 0;
  EXPECT_EQ(viewer->get_DisplayThumbnailPanel(&shown), S_OK);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(viewer->put_DisplayThumbnailPanel(1), S_OK);
  EXPECT_TRUE(Shown(0));
}

TEST_F(SidePanelsTest, APanelWhoseCommandIsSwitchedOffOrHiddenDoesNotOpen) {
  Parameters(u"enablebookmarkpanel=false");
  Open();
  ASSERT_EQ(viewer->SetDisplayPanel(3, 1), S_OK);
  EXPECT_FALSE(control->sidePanelShown);
  // A click on the refused panel's tab changes nothing either.
  ASSERT_EQ(viewer->SetDisplayPanel(0, 1), S_OK);
  control->panelContainer->OnControlClicked(2836);
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(Shown(3));
}

TEST_F(SidePanelsTest, TheBarsButtonOpensAndClosesThePanels) {
  Open();
  HWND button = GetDlgItem(Toggle(), CPanelToggleCtrl::kToggleButton);
  ASSERT_NE(button, nullptr);
  driver.Click(button, POINT{4, 10});
  EXPECT_TRUE(control->sidePanelShown) << "one click opens them once";
  EXPECT_TRUE(IsWindowVisible(Container()));
  driver.Click(button, POINT{4, 10});
  EXPECT_FALSE(control->sidePanelShown);
}

TEST_F(SidePanelsTest, ArrowKeysOnTheBarMoveThePanelsEdgeAndANarrowWidthCloses) {
  Open();
  ASSERT_EQ(viewer->SetDisplayPanel(0, 1), S_OK);
  const int start = Width();
  SendMessageW(Toggle(), WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(Width(), start + 3);
  EXPECT_EQ(PlaceOf(Container()).right - PlaceOf(Container()).left, start + 3);
  ASSERT_EQ(viewer->put_TabbedPanelWidth(6), S_OK);
  EXPECT_TRUE(control->sidePanelShown);
  SendMessageW(Toggle(), WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_FALSE(control->sidePanelShown) << "3 pixels close the panels";
  EXPECT_EQ(Width(), 212) << "and they open again at 212";
  EXPECT_EQ(control->DisplaySettings()->GetInt(DisplayOption::kSection, DisplayOption::kPanelWidth), 3);
  ASSERT_EQ(viewer->SetDisplayPanel(0, 1), S_OK);
  EXPECT_EQ(PlaceOf(Container()).right - PlaceOf(Container()).left, 212);
}

TEST_F(SidePanelsTest, DraggingTheBarSizesThePanelsOnlyOnceTheCursorLeavesIt) {
  Open();
  ASSERT_EQ(viewer->SetDisplayPanel(0, 1), S_OK);
  // Inside the bar the width stays.
  const int start = Width();
  driver.Drag(Toggle(), POINT{2, 100}, POINT{8, 140});
  EXPECT_EQ(Width(), start);
  // Out of it on either side, the panels' edge follows the cursor; the bar's last column is
  // inside it, the next one out (the bar is 10 wide).
  const struct {
    int x;
    bool out;
  } ends[] = {{9, false}, {10, true}, {0, false}, {-1, true}, {-100, true}};
  const int right = Client().right;
  // Each press lower than the last, so that none makes a double click, and all above the button.
  int y = 40;
  for (const auto& end : ends) {
    SCOPED_TRACE(end.x);
    const int before = Width();
    const int barLeft = PlaceOf(Toggle()).left;
    y += 15;
    driver.Drag(Toggle(), POINT{5, y}, POINT{end.x, y});
    EXPECT_EQ(Width(), end.out ? right - (barLeft + end.x) : before);
    EXPECT_EQ(PlaceOf(Container()).left, right - Width() - 1) << "the client's last column stays free";
  }
}

TEST_F(SidePanelsTest, KeysToggleThePanelsOfAnOpenDocument) {
  Activate();
  SetFocus(control->GetDocumentDrawingWindow()->GetHwnd());
  driver.Key('T', kCtrl);
  EXPECT_FALSE(control->sidePanelShown) << "nothing without a document";
  Open();
  SetFocus(control->GetDocumentDrawingWindow()->GetHwnd());
  driver.Key('T', kCtrl);
  EXPECT_TRUE(Shown(0));
  driver.Key('B', kCtrl);
  EXPECT_TRUE(Shown(3));
  driver.Key('B', kCtrl);
  EXPECT_FALSE(control->sidePanelShown);
  driver.Key('M', kCtrl | kShift);
  EXPECT_TRUE(Shown(1)) << "the changemarks' tab opens on no panel of its own";
}

TEST_F(SidePanelsTest, ClosingTheDocumentRemembersTheOpenPanelAndClosesIt) {
  struct Case {
    LONG panel;
    int stored;
  };
  Activate();
  for (const Case& c : {Case{0, 2}, Case{1, 4}, Case{2, 5}, Case{3, 3}, Case{4, 6}, Case{5, 7}, Case{-1, 1}}) {
    SCOPED_TRACE(c.panel);
    PutFilename(DemoPackage());
    ASSERT_TRUE(control->IsDocumentLoaded());
    ASSERT_EQ(viewer->SetDisplayPanel(c.panel, c.panel >= 0 ? 1 : 0), S_OK);
    ASSERT_TRUE(control->CloseDocument(true));
    EXPECT_EQ(StoredSidePanel(), c.stored);
    EXPECT_FALSE(control->sidePanelShown);
  }
}

// Each panel's stepping buttons hold, for light and for dark panels, the pictures of their own
// step (the resource files as drawn), never another widget's.
TEST_F(SidePanelsTest, EachPanelsSteppingButtonsShowTheirOwnPictures) {
  Open();
  const struct {
    int panel;
    int32_t item;
    const char* picture;
  } buttons[] = {
      {CPanelContainerCtrl::kThumbnails, 2843, "first"},    {CPanelContainerCtrl::kThumbnails, 2844, "previous"},
      {CPanelContainerCtrl::kThumbnails, 2845, "next"},     {CPanelContainerCtrl::kThumbnails, 2846, "last"},
      {CPanelContainerCtrl::kThumbnails, 2847, "previous_markup"},
      {CPanelContainerCtrl::kThumbnails, 2848, "next_markup"},
      {CPanelContainerCtrl::kBookmarks, 2347, "previous"},  {CPanelContainerCtrl::kBookmarks, 2346, "next"},
      {CPanelContainerCtrl::kVerify, 1309, "first"},        {CPanelContainerCtrl::kVerify, 1310, "previous"},
      {CPanelContainerCtrl::kVerify, 1311, "next"},         {CPanelContainerCtrl::kVerify, 3273, "last"},
  };
  for (const auto& button : buttons) {
    SCOPED_TRACE(std::string(button.picture) + " of panel " + std::to_string(button.panel));
    ASSERT_EQ(viewer->SetDisplayPanel(button.panel, 1), S_OK);
    COXDialogBar* panel = control->panelContainer->GetPanel(button.panel);
    ASSERT_NE(panel, nullptr);
    auto* widget = dynamic_cast<COXTBButton*>(panel->FindControlByDlgId(button.item));
    ASSERT_NE(widget, nullptr);
    const std::string file = std::string(OXU_WIDGET_PICTURES "/panel_") + button.picture;
    EXPECT_EQ(DifferingPixels(widget->PictureForLightRegion(), file + "_light.png"), 0);
    EXPECT_EQ(DifferingPixels(widget->PictureForDarkRegion(), file + "_dark.png"), 0);
  }
}

}  // namespace
}  // namespace OXU::testing
