// The control's keyboard shortcuts as keys typed into its drawing window: a Ctrl+letter shortcut
// runs once, on the character its key press types; page keys page; End and Home stay with the
// text while markup text is edited; a key the host switched off does nothing and goes nowhere;
// the tool keys and control characters map as the table says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/CDocumentDrawingWnd.h"
#include "control/KeystrokeHandler.h"
#include "control/OxtPackage.h"
#include "control/ViewerControlFixture.h"
#include "control/services/ZODTriadManager.h"
#include "platform/com/ErrorInfo.h"
#include "platform/kernel/utf16_path.h"
#include "platform/win/Input.h"
#include "platform/win/testing/Driver.h"
#include "raster/ColorRasterImage.h"
#include "support/ScratchFolder.h"
#include "markup/model/ZODRedlineDocument.h"
#include "ui/markup/ZODMarkupManager.h"
#include "view/ZODCompareView.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::kAlt;
using oxu::win::testing::kCtrl;
using oxu::win::testing::kShift;

constexpr DISPID kBeforeCopy = 52;

// One page of text.
constexpr char kTextPage[] = R"(page "Notes"
0x8001 [f32 0 0 1100 850] f32 0.01 text "in" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0
0x2013 chars "Arial"
0x200E f32 36
0x1027 i32 14 text "The north wall" f32 60 780 0 u8 0 255 255 255 0 null
)";

class KeystrokeHandlerTest : public ViewerControlTest {
 protected:
  void OpenFocused(const std::string& path = DemoPackage()) {
    Open(path);
    SetFocus(control->GetDocumentDrawingWindow()->GetHwnd());
  }
  int Page() {
    INT page = 0;
    EXPECT_EQ(viewer->get_CurrentPageNumber(&page), S_OK);
    return page;
  }
  void Key(UINT key, UINT mods = 0) {
    driver.Key(key, mods);
    driver.Advance(kOpeningAnimation);
  }
  // The member a key reached, as the failure it left names it ("" when no member failed): the
  // members these keys are bound to are not built in this viewer and say so.
  std::string MemberReachedBy(UINT key, UINT mods) {
    SetErrorInfo(0, nullptr);
    Key(key, mods);
    com::ComPtr<IErrorInfo> error;
    if (GetErrorInfo(0, error.Receive()) != S_OK) return "";
    BSTR description = nullptr;
    error->GetDescription(&description);
    const std::string text = kernel::ToUtf8(std::u16string(com::BstrView(description)));
    SysFreeString(description);
    const std::string prefix = "The member ";
    return text.rfind(prefix, 0) == 0 ? text.substr(prefix.size(), text.find(' ', prefix.size()) - prefix.size()) : text;
  }
  // Whether Ctrl+P reached Print: without a printer here, Print shows error 17's message box,
  // which is answered when the key is `expected` to reach it (and fails the test unanswered).
  bool CtrlPReachesPrint(bool expected) {
    constexpr DISPID kInfoMessage = 49;
    const int before = log->Count(kInfoMessage);
    if (expected) driver.Answer(oxu::win::testing::Match::Dialog(478), {oxu::win::testing::Action::End(IDOK)});
    Key('P', kCtrl);
    return log->Count(kInfoMessage) > before;
  }
  double Rotation() {
    double x = 0, y = 0, width = 0, height = 0, rotation = 0;
    EXPECT_EQ(viewer->GetCurrentViewportState(&x, &y, &width, &height, &rotation, 0), S_OK);
    return rotation;
  }
};

TEST_F(KeystrokeHandlerTest, PageKeysPageAndEndAndHomeGoToTheEndsUnlessTextIsEdited) {
  OpenFocused();
  Key(VK_NEXT);
  EXPECT_EQ(Page(), 2);
  Key(VK_END);
  EXPECT_EQ(Page(), 3);
  Key(VK_NEXT);
  EXPECT_EQ(Page(), 3) << "no wrap past the last page";
  Key(VK_PRIOR);
  EXPECT_EQ(Page(), 2);
  control->editModeActive = true;
  Key(VK_HOME);
  EXPECT_EQ(Page(), 2) << "Home moves the caret of the edited text";
  control->editModeActive = false;
  Key(VK_HOME);
  EXPECT_EQ(Page(), 1);
}

// Page keys that came while the viewer was busy are taken together: each run of presses of one
// key moves the view once, by the presses, and only the pages the runs lead to are loaded.
TEST_F(KeystrokeHandlerTest, PageKeysThatCameMeanwhileMoveTheViewOnceByRun) {
  testsupport::ScratchFolder folder;
  const std::string content = std::string(kTextPage).substr(std::string(kTextPage).find('\n') + 1);
  std::string pages;
  for (int page = 1; page <= 40; ++page) pages += "page \"Sheet " + std::to_string(page) + "\"\n" + content;
  OpenFocused(PackageFrom(folder, "forty", pages));
  const auto queue = [](UINT key, int presses) {
    for (int i = 0; i < presses; ++i) {
      for (const auto kind : {oxu::win::input::Kind::KeyDown, oxu::win::input::Kind::KeyUp}) {
        oxu::win::input::RawInput raw;
        raw.kind = kind;
        raw.vk = key;
        oxu::win::input::Inject(raw);
      }
    }
  };
  const size_t eventsBefore = log->events.size();
  queue(VK_NEXT, 12);
  queue(VK_PRIOR, 3);
  queue(VK_NEXT, 50);
  driver.Advance(kOpeningAnimation);
  EXPECT_EQ(Page(), 40) << "12 on, 3 back, then past the last page";
  int pageChanges = 0;
  for (size_t i = eventsBefore; i < log->events.size(); ++i)
    pageChanges += log->events[i].id == 3 && log->events[i].number == 2;
  EXPECT_EQ(pageChanges, 3);
  const auto* document = control->triadManager->GetCurrentDocument();
  for (int page = 2; page <= 40; ++page)
    EXPECT_EQ(document->IsPageLoaded(page - 1), page == 13 || page == 10 || page == 40) << "page " << page;
}

TEST_F(KeystrokeHandlerTest, AKeyTheHostSwitchedOffDoesNothing) {
  OpenFocused();
  EXPECT_EQ(viewer->EnableAcceleratorKey(VK_NEXT, 0, 0), S_OK);
  Key(VK_NEXT);
  EXPECT_EQ(Page(), 1);
  EXPECT_EQ(viewer->EnableAcceleratorKey(VK_NEXT, 0, 1), S_OK);
  Key(VK_NEXT);
  EXPECT_EQ(Page(), 2);
}

TEST_F(KeystrokeHandlerTest, CtrlCCopiesOnceOnTheCharacterItTypes) {
  testsupport::ScratchFolder folder;
  OpenFocused(PackageFrom(folder, "notes", kTextPage));
  ZODTextHighlight highlight;
  highlight.Set(0, 4, 8, DLColor(0, 0, 255));
  ZODView* view = control->triadManager->GetView();
  view->SetHasHighlights(true);
  view->SetHighlights({highlight}, false, false);
  Key('C', kCtrl);
  EXPECT_EQ(log->Count(kBeforeCopy), 1);
  DLString text;
  text.GetFromClipboard();
  EXPECT_EQ(std::u16string(text.GetData()), u"north");
}

TEST_F(KeystrokeHandlerTest, ToolKeysAndControlCharactersMapAsTheTableSays) {
  const struct {
    UINT key;
    bool ctrl, shift;
    int toolKey;
  } keys[] = {
      {0xBB, true, true, 13},  {0xBB, true, false, 0}, {VK_ADD, false, false, 13}, {0xBD, true, false, 14},
      {0xBD, false, false, 0}, {VK_ESCAPE, false, false, 7}, {VK_DELETE, false, false, 2}, {'A', false, false, 0},
  };
  for (const auto& k : keys)
    EXPECT_EQ(KeystrokeHandler::MapToolKey(k.key, k.ctrl, k.shift), k.toolKey) << k.key << " " << k.ctrl << k.shift;
  EXPECT_EQ(KeystrokeHandler::MapControlCharacter(3), static_cast<UINT>('C'));
  EXPECT_EQ(KeystrokeHandler::MapControlCharacter(26), static_cast<UINT>('Z'));
  EXPECT_EQ(KeystrokeHandler::MapControlCharacter(27), 0u);
  EXPECT_EQ(KeystrokeHandler::MapControlCharacter(34), 34u);
}

// Each key reaches its member exactly once: a Ctrl+Shift or Ctrl+Alt shortcut runs on the key
// press, and the character the press types does not run it again.
TEST_F(KeystrokeHandlerTest, KeysReachTheirMembers) {
  OpenFocused();
  const struct {
    UINT key, mods;
    const char* member;
  } keys[] = {
      // The demo package has no layers: the layer command is unavailable and the key runs nothing.
      {'L', kCtrl, ""},
  };
  for (const auto& k : keys) EXPECT_EQ(MemberReachedBy(k.key, k.mods), k.member);
  // Ctrl+Alt+V pastes the clipboard's picture, which the host is asked about first.
  constexpr DISPID kBeforePaste = 53;
  CColorRasterImage picture;
  picture.SetColorDepth(24);
  ASSERT_TRUE(picture.Create(8, 8));
  ASSERT_TRUE(picture.CopyToClipboard());
  Key('V', kCtrl | kAlt);
  EXPECT_EQ(log->Count(kBeforePaste), 1) << "Ctrl+Alt+V did not reach PasteImageFromClipboard";
  // Ctrl+Shift+B burns the markups in: the container publish asks for its options.
  bool publishAsked = false;
  driver.Answer(oxu::win::testing::Match::Dialog(3227),
                {oxu::win::testing::Action::Run([&](HWND) { publishAsked = true; }),
                 oxu::win::testing::Action::End(IDCANCEL)});
  Key('B', kCtrl | kShift);
  EXPECT_TRUE(publishAsked) << "Ctrl+Shift+B did not reach BurnInMarkup";
  EXPECT_TRUE(CtrlPReachesPrint(true));

  const double upright = Rotation();
  Key(VK_SPACE, kCtrl);
  EXPECT_NE(Rotation(), upright) << "Ctrl+Space rotates";
  Key(VK_SPACE, kCtrl | kShift);
  EXPECT_EQ(Rotation(), upright) << "Ctrl+Shift+Space turns back once, not twice";
}

TEST_F(KeystrokeHandlerTest, ADisabledKeyOrCommandConsumesTheKey) {
  OpenFocused();
  EXPECT_EQ(viewer->EnableAcceleratorKey(0x100050, 0, 0), S_OK);
  EXPECT_FALSE(CtrlPReachesPrint(false)) << "Ctrl+P switched off";
  EXPECT_EQ(viewer->EnableAcceleratorKey(0x100050, 0, 1), S_OK);
  EXPECT_EQ(viewer->EnableAcceleratorKey(0x50, 0, 0), S_OK);
  EXPECT_TRUE(CtrlPReachesPrint(true)) << "P alone switched off leaves Ctrl+P";
  // A conditional entry switched off is consumed too: End neither pages nor reaches the tool.
  EXPECT_EQ(viewer->EnableAcceleratorKey(VK_END, 0, 0), S_OK);
  Key(VK_END);
  EXPECT_EQ(Page(), 1);
}

// Esc while a line is being dragged cancels it: no line is left when the button comes up, and
// the tool draws the next line as usual.
TEST_F(KeystrokeHandlerTest, EscapeCancelsALineDrag) {
  OpenFocused();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  ASSERT_EQ(viewer->put_MouseTool(18), S_OK);
  const HWND drawing = control->GetDocumentDrawingWindow()->GetHwnd();
  SetFocus(drawing);
  const auto lines = [&] { return control->markupManager->GetEditMarkup()->CountPageElements(0, false); };
  SendMessageW(drawing, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
  SendMessageW(drawing, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 160));
  SendMessageW(drawing, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, 220));
  Key(VK_ESCAPE);
  SendMessageW(drawing, WM_LBUTTONUP, 0, MAKELPARAM(300, 220));
  driver.Advance(kOpeningAnimation);
  EXPECT_EQ(lines(), 0);
  driver.Drag(drawing, POINT{100, 100}, POINT{300, 220});
  driver.Advance(kOpeningAnimation);
  EXPECT_EQ(lines(), 1);
}

}  // namespace
}  // namespace OXU::testing
