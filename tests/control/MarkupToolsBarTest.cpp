// The markup tools bar of the control: shown at the left edge only while a markup is edited and
// the host chose it; the checked button and the line tray's member following the mouse tool; the
// pop-out listing a tray in order, opened and closed by the Right arrow and left by Escape; the
// picture and stamp tools falling back to Select when the user cancels the file's choice.
#include <gtest/gtest.h>

#include <cairo.h>

#include <string>
#include <vector>

#include "ViewerControlFixture.h"
#include "control/CDocumentDrawingWnd.h"
#include "platform/win/testing/Driver.h"
#include "support/ScratchFolder.h"
#include "ui/markup/CMrkbarCtrl.h"
#include "ui/markup/CTrayCtrl.h"
#include "ui/shell/COXTBButton.h"
#include "ui/shell/CInfobarCtrl.h"
#include "ui/shell/CTaskbarCtrl.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;

class MarkupToolsBarTest : public ViewerControlTest {
 protected:
  CMrkbarCtrl& Bar() { return *control->markupToolsBar; }
  bool BarShows() { return IsWindowVisible(Bar().GetHwnd()) != 0; }
  bool Shows(int item) { return IsWindowVisible(GetDlgItem(Bar().GetHwnd(), item)) != 0; }
  bool PopOutShows() { return IsWindowVisible(Bar().PopOut()->GetHwnd()) != 0; }
  void SetParam(const char16_t* name, const char16_t* value) {
    EXPECT_EQ(viewer->SetOrlixXParam(com::Bstr(name).Get(), com::Bstr(value).Get(), 0), S_OK);
  }
  void OpenForEditing() {
    Open();
    ASSERT_EQ(viewer->NewMarkup(), S_OK);
    driver.PumpUntilIdle();
    ASSERT_TRUE(BarShows());
  }
  void SelectTool(SHORT tool) {
    ASSERT_EQ(viewer->put_MouseTool(tool), S_OK);
    driver.PumpUntilIdle();
  }
  SHORT Tool() {
    SHORT tool = 0;
    viewer->get_MouseTool(&tool);
    return tool;
  }
  // The tooltips of the pop-out's buttons in use, in row order.
  std::vector<std::u16string> PopOutTooltips() {
    std::vector<std::u16string> tips;
    for (const COXTBButton* button : Bar().PopOut()->UsedButtons())
      if (button->IsShown()) tips.emplace_back(button->TooltipText().GetData());
    return tips;
  }
  RECT PlaceInControl(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    MapWindowPoints(nullptr, control->Window(), reinterpret_cast<POINT*>(&place), 2);
    return place;
  }
};

TEST_F(MarkupToolsBarTest, ShowsOnlyWhileAMarkupIsEditedAndTheHostChoseIt) {
  Open();
  EXPECT_EQ(viewer->DisplayCtrl(CMrkbarCtrl::kOxid, 1), S_OK);
  EXPECT_FALSE(BarShows()) << "no markup open";

  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  driver.PumpUntilIdle();
  ASSERT_TRUE(BarShows());
  const RECT bar = PlaceInControl(Bar().GetHwnd());
  EXPECT_EQ(bar.right - bar.left, CMrkbarCtrl::kThickness);
  EXPECT_EQ(bar.left, 1);
  EXPECT_EQ(bar.top, PlaceInControl(control->infoBar->GetHwnd()).bottom) << "below the task and information bars";
  EXPECT_GE(PlaceInControl(control->GetDocumentDrawingWindow()->GetHwnd()).left, bar.right)
      << "the document stands right of the column";
  for (int item : {CMrkbarCtrl::kSelect, CMrkbarCtrl::kArrowPointer, CMrkbarCtrl::kText, CMrkbarCtrl::kPicture,
                   CMrkbarCtrl::kLine, CMrkbarCtrl::kCloud})
    EXPECT_TRUE(Shows(item)) << item;
  EXPECT_FALSE(Shows(CMrkbarCtrl::kByzantineArrow)) << "a tray shows its first member only";
  EXPECT_TRUE(Bar().MissingPictures().empty()) << "a button without its picture";
  for (const COXControl* button : Bar().Controls())
    EXPECT_LE(button->ClientSize().cx, CMrkbarCtrl::kThickness - 2) << button->GetControlId() << " is wider than the bar";

  for (const char16_t* type : {u"1", u"2", u"3"}) {
    SetParam(u"markuptoolbartype", type);
    control->UpdateControlVisibility();
    EXPECT_FALSE(BarShows()) << "markuptoolbartype " << static_cast<char>(type[0]);
  }
  SetParam(u"markuptoolbartype", u"0");
  control->UpdateControlVisibility();
  EXPECT_TRUE(BarShows());

  EXPECT_EQ(viewer->DisplayCtrl(CMrkbarCtrl::kOxid, 0), S_OK);
  EXPECT_FALSE(BarShows()) << "the host hid it";
  EXPECT_EQ(viewer->DisplayCtrl(CMrkbarCtrl::kOxid, 1), S_OK);
  EXPECT_EQ(viewer->EnableCtrl(CMrkbarCtrl::kOxid, 0), S_OK);
  EXPECT_TRUE(BarShows());
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Bar().GetHwnd(), CMrkbarCtrl::kLine))) << "the host disabled it";
}

TEST_F(MarkupToolsBarTest, TheCheckedButtonAndTheTraysMemberFollowTheMouseTool) {
  OpenForEditing();
  SelectTool(41);
  const COXTBButton* arrow = Bar().Button(CMrkbarCtrl::kByzantineArrow);
  ASSERT_NE(arrow, nullptr);
  EXPECT_TRUE(arrow->IsChecked());
  EXPECT_EQ(Bar().TrayOf(CMrkbarCtrl::kLine)->Current(), arrow);
  EXPECT_TRUE(Shows(CMrkbarCtrl::kByzantineArrow));
  EXPECT_FALSE(Shows(CMrkbarCtrl::kLine)) << "the line tray shows its new member in the line's place";
  EXPECT_FALSE(Bar().Button(CMrkbarCtrl::kSelect)->IsChecked());

  Bar().OnControlDropDown(CMrkbarCtrl::kByzantineArrow);
  ASSERT_TRUE(PopOutShows());
  EXPECT_EQ(PopOutTooltips(),
            (std::vector<std::u16string>{u"Line", u"Polyline", u"Arc", u"Crossout", u"Scratchout", u"Arrow Pointer"}));
  const RECT popOut = PlaceInControl(Bar().PopOut()->GetHwnd());
  EXPECT_EQ(popOut.left, PlaceInControl(Bar().GetHwnd()).right) << "beside the bar";
  EXPECT_EQ(popOut.top, PlaceInControl(arrow->GetWindow()).top - 2) << "next to its button";

  // A member chosen in the pop-out becomes the tray's member at the next update.
  HWND polyline = GetDlgItem(Bar().PopOut()->GetHwnd(), 2730);
  ASSERT_NE(polyline, nullptr);
  driver.Click(polyline, POINT{4, 4});
  driver.PumpUntilIdle();
  EXPECT_EQ(Tool(), 17);
  EXPECT_FALSE(PopOutShows());
  EXPECT_TRUE(Shows(2730));
  EXPECT_FALSE(Shows(CMrkbarCtrl::kByzantineArrow));
}

// The host hides tools by their customisation ids: a tray whose member is hidden shows its last
// member still shown, and a tray all of whose members are hidden shows none.
TEST_F(MarkupToolsBarTest, HiddenMembersLeaveTheTrayToTheLastOneShown) {
  OpenForEditing();
  const int lineTray[] = {2724, 2730, 2731, 2732, 2733, 2737};
  const LONG lineOxids[] = {1917, 1918, 1919, 1920, 1921, 1922};
  ASSERT_EQ(viewer->DisplayCtrl(1917, 0), S_OK);
  EXPECT_FALSE(Shows(CMrkbarCtrl::kLine));
  EXPECT_TRUE(Shows(CMrkbarCtrl::kByzantineArrow));
  EXPECT_EQ(Bar().TrayOf(CMrkbarCtrl::kLine)->Current(), Bar().Button(CMrkbarCtrl::kByzantineArrow));
  for (LONG oxid : lineOxids) ASSERT_EQ(viewer->DisplayCtrl(oxid, 0), S_OK);
  for (int item : lineTray) EXPECT_FALSE(Shows(item)) << item;
  EXPECT_TRUE(Shows(CMrkbarCtrl::kCloud)) << "the other trays stay";
}

TEST_F(MarkupToolsBarTest, RightArrowOpensAndClosesATrayAndEscapeReturnsToTheBar) {
  OpenForEditing();
  HWND line = GetDlgItem(Bar().GetHwnd(), CMrkbarCtrl::kLine);
  SetFocus(line);
  driver.Key(VK_RIGHT);
  ASSERT_TRUE(PopOutShows());
  EXPECT_EQ(GetFocus(), GetDlgItem(Bar().PopOut()->GetHwnd(), CMrkbarCtrl::kLine)) << "on the same tool in the pop-out";
  SetFocus(line);
  driver.Key(VK_RIGHT);
  EXPECT_FALSE(PopOutShows()) << "a second Right closes it";

  SetFocus(line);
  driver.Key(VK_RIGHT);
  ASSERT_TRUE(PopOutShows());
  driver.Key(VK_ESCAPE);
  EXPECT_FALSE(PopOutShows());
  EXPECT_EQ(GetFocus(), line);
}

// A scanned page has no text to strike out, highlight or underline; a drawing has.
TEST_F(MarkupToolsBarTest, ARasterImageDisablesTheTextMarkupTools) {
  const int textTools[] = {CMrkbarCtrl::kStrikeout, CMrkbarCtrl::kStrikethrough, CMrkbarCtrl::kHighlightText,
                           CMrkbarCtrl::kUnderlineText};
  OpenForEditing();
  for (int item : textTools) EXPECT_TRUE(IsWindowEnabled(GetDlgItem(Bar().GetHwnd(), item))) << item;

  testsupport::ScratchFolder folder;
  const std::string scan = folder.Native("scan.png");
  cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 100);
  ASSERT_EQ(cairo_surface_write_to_png(picture, scan.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(picture);
  ReplaceControl();
  Open(scan);
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  driver.PumpUntilIdle();
  ASSERT_TRUE(BarShows());
  for (int item : textTools) EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Bar().GetHwnd(), item))) << item;
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(Bar().GetHwnd(), CMrkbarCtrl::kLine)));
}

// Without a picture or a stamp chosen before, the user is asked for one; cancelling selects the
// Select tool instead.
TEST_F(MarkupToolsBarTest, CancellingThePicturesOrStampsChoiceSelectsTheSelectTool) {
  OpenForEditing();
  for (int item : {CMrkbarCtrl::kPicture, CMrkbarCtrl::kStamp}) {
    SelectTool(18);
    driver.Answer(Match::Kind(oxu::win::ModalKind::FileDialog), {Action::Click(IDCANCEL)});
    driver.Click(GetDlgItem(Bar().GetHwnd(), item), POINT{4, 4});
    driver.PumpUntilIdle();
    EXPECT_EQ(driver.PendingAnswers(), 0u) << item << ": the user was not asked";
    EXPECT_EQ(Tool(), CMrkbarCtrl::kSelectTool) << item;
    EXPECT_TRUE(Bar().Button(CMrkbarCtrl::kSelect)->IsChecked()) << item;
  }
  // A picture the parameters name is taken without asking.
  testsupport::ScratchFolder folder;
  const std::string picture = folder.Native("stamp.png");
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 20);
  ASSERT_EQ(cairo_surface_write_to_png(surface, picture.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(surface);
  SetParam(u"markuprasterfile", std::u16string(picture.begin(), picture.end()).c_str());
  driver.Click(GetDlgItem(Bar().GetHwnd(), CMrkbarCtrl::kPicture), POINT{4, 4});
  driver.PumpUntilIdle();
  EXPECT_EQ(Tool(), CMrkbarCtrl::kPictureTool);
  EXPECT_TRUE(Bar().Button(CMrkbarCtrl::kPicture)->IsChecked());
}

// The picture the parameters name is loaded once: the same name in another letter case keeps
// the file placed (the name need not exist), while a name of no file places nothing.
TEST_F(MarkupToolsBarTest, ThePicturesFileIsLoadedOnceUnderItsName) {
  OpenForEditing();
  testsupport::ScratchFolder folder;
  const std::string picture = folder.Native("plan-stamp.png");
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 20);
  ASSERT_EQ(cairo_surface_write_to_png(surface, picture.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(surface);
  const std::u16string name(picture.begin(), picture.end());
  const auto placed = [&] {
    BSTR held = nullptr;
    viewer->get_RasterMrkFilename(&held);
    std::u16string text = held != nullptr ? std::u16string(held) : std::u16string();
    SysFreeString(held);
    return text;
  };
  SetParam(u"markuprasterfile", name.c_str());
  EXPECT_TRUE(control->EnsureRasterMarkupFile());
  EXPECT_EQ(placed(), name);
  std::u16string shouted = name;
  for (char16_t& c : shouted) c = c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c;
  SetParam(u"markuprasterfile", shouted.c_str());
  EXPECT_TRUE(control->EnsureRasterMarkupFile());
  EXPECT_EQ(placed(), name) << "the file was placed again";
  EXPECT_EQ(driver.PendingAnswers(), 0u);
}

}  // namespace
}  // namespace OXU::testing
