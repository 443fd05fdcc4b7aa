// The prompt for a stamp's text: its question with a colon, the offered answer selected, Help,
// and an answer cut to 255 characters.
#include <gtest/gtest.h>

#include <string>

#include "ControlFixture.h"
#include "control/services/CPromptDlg.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;

using PromptDialogTest = DriverTest;

// Shows the modal prompt once for each question and drives it from inside: the queued steps read
// the question and the selection, press Help, type 300 characters and confirm. The results are
// checked after the dialog has closed. One control serves both rounds, so its list of help topics
// ends with two entries.
TEST_F(PromptDialogTest, QuestionGetsOneColonAndTheAnswerIsCut) {
  RecordingControl control;
  for (const char16_t* question : {u"Reviewer", u"Reviewer:"}) {
    CPromptDlg prompt(&control, question, u"offered");
    std::u16string shown(64, u'\0');
    DWORD selection = 0;
    // Queued before DoModal, which does not return until the dialog closes. The selection is read
    // before SetText replaces the offered answer.
    driver.Answer(Match::Dialog(CPromptDlg::kTemplate),
                  {Action::Run([&](HWND dialog) {
                     GetDlgItemTextW(dialog, CPromptDlg::kQuestion, shown.data(), 64);
                     selection = static_cast<DWORD>(SendDlgItemMessageW(dialog, CPromptDlg::kAnswer, EM_GETSEL, 0, 0));
                   }),
                   Action::Click(CPromptDlg::kHelp), Action::SetText(CPromptDlg::kAnswer, std::u16string(300, u'x')),
                   Action::Click(IDOK)});
    ASSERT_EQ(prompt.DoModal(nullptr), IDOK);
    EXPECT_EQ(std::u16string(shown.c_str()), std::u16string(question) + u":");
    // EM_GETSEL packs the start into the low word and the end into the high word; "offered" has 7
    // characters, so 0 to 7 covers it.
    EXPECT_EQ(selection, MAKELONG(0, 7)) << "the offered answer is selected whole";
    EXPECT_EQ(prompt.GetAnswer().GetLength(), CPromptDlg::kAnswerLimit);
  }
  EXPECT_EQ(control.helpTopics, (std::vector<int>{1133, 1133})) << "Help shows its topic and the dialog stays";
}

}  // namespace
}  // namespace OXU::testing
