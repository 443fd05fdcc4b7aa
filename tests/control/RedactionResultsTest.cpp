// The "Redaction Results" message after an automatic redaction: its lines for the counts, the
// answer of each way out, and no window while messages are suppressed.
#include <gtest/gtest.h>

#include <string>

#include "ViewerControlFixture.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/tasks/CAutoRedactionResultsDlg.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;

using Dialog = CAutoRedactionResultsDlg;

// Checks the message that ShowVivavevuResultMessage opens for two counts, with a test driver
// playing the user. Show first queues what is to happen in the dialog, then makes the call, which
// returns once the dialog is closed. A queued answer reads or draws the dialog before its last
// action closes it, and the value the call returns tells how it was closed.
class RedactionResultsTest : public ViewerControlTest {
 protected:
  // The message shown for the counts, the dialog closed by `close`; the control's answer.
  int Show(int created, int removed, Action close, std::u16string* text = nullptr) {
    std::u16string shown;
    // Queued before the call below, since that call does not return until the dialog has closed.
    // For the same reason the step may fill the local `shown` by reference.
    driver.Answer(Match::Dialog(Dialog::kTemplate), {Action::Run([&](HWND dialog) {
                                                       char16_t buffer[256] = {};
                                                       GetDlgItemTextW(dialog, Dialog::kMessage, buffer, 256);
                                                       shown = buffer;
                                                     }),
                                                     close});
    const int answer = control->ShowVivavevuResultMessage(created, removed);
    if (text != nullptr) *text = shown;
    return answer;
  }
  testsupport::ScratchFolder folder;
};

TEST_F(RedactionResultsTest, TheMessageHasALineForEachCountThatMatters) {
  Activate();
  // A zero count gets no line unless both are zero: {0, 2} gives only the removed line, but {0, 0}
  // still gives the created line, so the message is not empty.
  const struct {
    int created, removed;
    const char16_t* text;
  } cases[] = {
      {3, 0, u"3 Vivavevu(s) created."},
      {0, 2, u"2 Vivavevu(s) removed."},
      {0, 0, u"0 Vivavevu(s) created."},
      {1, 1, u"1 Vivavevu(s) created.\r\n1 Vivavevu(s) removed."},
  };
  for (const auto& c : cases) {
    std::u16string text;
    EXPECT_EQ(Show(c.created, c.removed, Action::Click(Dialog::kOk), &text), Dialog::kEndedByOk);
    EXPECT_EQ(text, c.text) << c.created << " " << c.removed;
  }
}

TEST_F(RedactionResultsTest, EachWayOutHasItsAnswerAndSuppressedMessagesOpenNoWindow) {
  Activate();
  EXPECT_EQ(Show(1, 0, Action::Key(VK_RETURN)), IDOK);
  EXPECT_EQ(Show(1, 0, Action::Key(VK_ESCAPE)), IDCANCEL);
  // Suppressed: no answer is queued, so a window would fail the test.
  EXPECT_EQ(viewer->put_SuppressInfoMessages(1), S_OK);
  EXPECT_EQ(control->ShowVivavevuResultMessage(4, 1), 32);
  // Zero also shows that the two answers queued by Show above were used up.
  EXPECT_EQ(driver.PendingAnswers(), 0u);
}

TEST_F(RedactionResultsTest, TheDialogDrawsAsAPicture) {
  if (std::system("command -v pngcheck >/dev/null") != 0) GTEST_SKIP() << "pngcheck is missing";
  Activate();
  const std::string picture = folder.Native("results.png");
  // The picture is taken before the click, because the click ends the dialog and its window with
  // it.
  driver.Answer(Match::Dialog(Dialog::kTemplate),
                {Action::Run([&](HWND dialog) { EXPECT_TRUE(driver.RenderToPng(dialog, picture)); }),
                 Action::Click(Dialog::kOk)});
  EXPECT_EQ(control->ShowVivavevuResultMessage(2, 1), Dialog::kEndedByOk);
  EXPECT_NE(testsupport::CommandOutput("pngcheck " + picture).find("OK"), std::string::npos);
}

}  // namespace
}  // namespace OXU::testing
