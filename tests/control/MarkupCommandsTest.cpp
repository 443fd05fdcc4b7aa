// The markup commands as the bars send them to the control window: a request the host takes is
// only fired (a save is the control's own again in integration mode), a stamp template is made
// on the first page only, and closing the edit markup ends a markup tool but no other.
#include <gtest/gtest.h>

#include "MarkupFilesFixture.h"
#include "control/services/FileRequestKinds.h"

namespace OXU::testing {
namespace {

constexpr DISPID kRequestMarkupSaveEvent = 31;

class MarkupCommandsTest : public MarkupFilesTest {
 protected:
  void Command(int command) { SendMessageW(control->Window(), WM_COMMAND, static_cast<WPARAM>(command), 0); }
  short MouseTool() {
    SHORT tool = 0;
    viewer->get_MouseTool(&tool);
    return tool;
  }
};

TEST_F(MarkupCommandsTest, ASaveTheHostTakesIsOnlyRequestedExceptInIntegrationMode) {
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  Call(&IOrlixClientXView_1::SaveAsMarkupEdit, folder.Native("edit.xml"));
  ASSERT_EQ(Count(kMarkupEditSaved), 1);
  CreateLineAndBlockout();
  ASSERT_EQ(viewer->RegisterFileIOEvent(kRequestMarkupSave, 1), S_OK);
  Command(COrlixXView::kSaveMarkupCommand);
  EXPECT_EQ(Count(kRequestMarkupSaveEvent), 1);
  EXPECT_EQ(Count(kMarkupEditSaved), 1) << "nothing saved";
  EXPECT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupEditDirty), 1);

  control->integrationMode = true;
  Command(COrlixXView::kSaveMarkupCommand);
  EXPECT_EQ(Count(kRequestMarkupSaveEvent), 1);
  EXPECT_EQ(Count(kMarkupEditSaved), 2) << "the control saved";
  control->integrationMode = false;
}

TEST_F(MarkupCommandsTest, ANewStampTemplateIsMadeOnTheFirstPageOnly) {
  Open();
  ASSERT_EQ(viewer->put_CurrentPageNumber(2), S_OK);
  driver.Advance(kOpeningAnimation);
  ShownErrors();
  Command(COrlixXView::kNewStampTemplateCommand);
  EXPECT_EQ(ShownErrors(), std::vector<long>{226});
  EXPECT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupStampTemplateLoaded), 0);
}

TEST_F(MarkupCommandsTest, ClosingTheEditMarkupEndsAMarkupToolOnly) {
  Open();
  const struct {
    short before, after;
  } cases[] = {{15, 2}, {30, 30}};
  for (const auto& c : cases) {
    Command(COrlixXView::kNewMarkupCommand);
    ASSERT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupEditLoaded), 1);
    ASSERT_EQ(viewer->put_MouseTool(c.before), S_OK);
    ASSERT_EQ(MouseTool(), c.before);
    Command(COrlixXView::kCloseMarkupCommand);
    EXPECT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupEditLoaded), 0);
    EXPECT_EQ(MouseTool(), c.after) << c.before;
  }
}

}  // namespace
}  // namespace OXU::testing
