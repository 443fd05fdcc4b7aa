// The control's keyboard shortcuts as keys typed into its drawing window: a Ctrl+letter shortcut
// runs once, on the character its key press types; page keys page; End and Home stay with the
// text while markup text is edited; a key the host switched off does nothing and goes nowhere;
// the tool keys and control characters map as the table says.
#include <gtest/gtest.h>

#include <vector>

#include "control/CDocumentDrawingWnd.h"
#include "control/KeystrokeHandler.h"
#include "control/OxtPackage.h"
#include "control/ViewerControlFixture.h"
#include "control/services/ZODTriadManager.h"
#include "platform/win/testing/Driver.h"
#include "support/ScratchFolder.h"
#include "view/ZODCompareView.h"

namespace OXU::testing {
namespace {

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

}  // namespace
}  // namespace OXU::testing
