// A checkview drawn by hand with its tool asks for its instructions in the checkview dialog: OK
// keeps it with them in the saved edit markup (read back by xmllint), Cancel takes it away; the
// selected checkview's instructions are edited later as one undoable step.
#include <gtest/gtest.h>

#include <string>

#include "MarkupFilesFixture.h"
#include "control/CDocumentDrawingWnd.h"
#include "platform/win/Win.h"
#include "platform/win/testing/Driver.h"
#include "ui/markup/ZODMarkupManager.h"
#include "support/CommandOutput.h"
#include "ui/markup/dialogs/CheckviewEditCtrl.h"
#include "ui/shell/DialogHelpers.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;

constexpr SHORT kCheckviewTool = 56;

class CheckviewDrawingTest : public MarkupFilesTest {
 protected:
  void SetUp() override {
    Open();
    ASSERT_EQ(viewer->NewMarkup(), S_OK);
    driver.Advance(kOpeningAnimation);
    drawing = control->GetDocumentDrawingWindow()->GetHwnd();
    RECT client{};
    GetClientRect(drawing, &client);
    centre = POINT{client.right / 2, client.bottom / 2};
  }
  // The instructions the dialog opened with, then what the steps do.
  void AnswerCheckviewDialog(std::u16string* shown, std::vector<Action> steps) {
    steps.insert(steps.begin(), Action::Run([shown](HWND dialog) {
      *shown = DialogItemText(dialog, CheckviewEditCtrl::kText).GetData();
    }));
    driver.Answer(Match::Dialog(CheckviewEditCtrl::kTemplate), std::move(steps));
  }
  void DrawCheckview() {
    ASSERT_EQ(viewer->put_MouseTool(kCheckviewTool), S_OK);
    SetFocus(drawing);
    driver.Drag(drawing, POINT{centre.x - 60, centre.y - 40}, POINT{centre.x + 60, centre.y + 40});
    driver.PaintPending();
  }
  // XPath over the saved edit markup, as xmllint reads it.
  std::string Saved(const std::string& xpath) {
    const std::string file = folder.Native("cv.xml");
    Call(&IOrlixClientXView_1::SaveAsMarkupEdit, file);
    return testsupport::CommandOutput("xmllint --xpath \"" + xpath + "\" '" + file + "' 2>&1");
  }

  HWND drawing = nullptr;
  POINT centre{};
};

constexpr const char* kInstructions = "string(//*[local-name()='Checkview']/*[local-name()='Comment'])";
constexpr const char* kCheckviews = "count(//*[local-name()='Checkview'])";

TEST_F(CheckviewDrawingTest, ADrawnCheckviewKeepsTheInstructionsTypedForItOrGoesOnCancel) {
  struct Case {
    int button;
    const char* count;
    const char* instructions;
  } const cases[] = {{IDOK, "1\n", "Check the kitchen door\n"}, {IDCANCEL, "0\n", "\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ASSERT_EQ(viewer->NewMarkup(), S_OK);
    std::u16string shown = u"unasked";
    AnswerCheckviewDialog(&shown, {Action::SetText(CheckviewEditCtrl::kText, u"Check the kitchen door"), Action::Click(c.button)});
    DrawCheckview();
    EXPECT_EQ(driver.PendingAnswers(), 0u) << "drawing the checkview asks for its instructions";
    EXPECT_EQ(shown, u"") << "a new checkview's instructions start empty";
    EXPECT_EQ(Saved(kCheckviews), c.count);
    EXPECT_EQ(Saved(kInstructions), c.instructions);
  }
}

TEST_F(CheckviewDrawingTest, EditingTheSelectedCheckviewsInstructionsIsOneUndoableStep) {
  std::u16string shown;
  AnswerCheckviewDialog(&shown, {Action::SetText(CheckviewEditCtrl::kText, u"Pool fence"), Action::Click(IDOK)});
  DrawCheckview();
  ASSERT_EQ(Saved(kInstructions), "Pool fence\n");

  // The checkview just drawn stays the selected one.
  AnswerCheckviewDialog(&shown, {Action::SetText(CheckviewEditCtrl::kText, u"Pool gate latch"), Action::Click(IDOK)});
  control->markupManager->EditCheckviewTitle();
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_EQ(shown, u"Pool fence") << "the dialog shows the instructions it has";
  EXPECT_EQ(Saved(kInstructions), "Pool gate latch\n");
  ASSERT_EQ(viewer->Undo(), S_OK);
  EXPECT_EQ(Saved(kInstructions), "Pool fence\n") << "one undo step takes the edit back";
  EXPECT_EQ(Saved(kCheckviews), "1\n");
}

}  // namespace
}  // namespace OXU::testing
