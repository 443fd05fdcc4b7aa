// The variable-text editor: the token menu that "%" opens, what each choice inserts and where it
// leaves the caret, the tokens the customisation takes away, and the line ends of the result.
#include <gtest/gtest.h>

#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/testing/Driver.h"
#include "ui/markup/dialogs/CVariableTextDlg.h"
#include "ui/shell/DialogHelpers.h"
#include "MarkupDialogOwner.h"

namespace OXU::test {
namespace {

using Dlg = CVariableTextDlg;
using oxu::win::testing::Action;
using oxu::win::testing::Match;

class VariableText : public ::testing::Test {
 protected:
  void SetUp() override { driver.OnFailure([](const std::string& message) { ADD_FAILURE() << message; }); }

  // The caret at the end of the variable text, as a click behind it leaves it.
  static Action CaretAtEnd() {
    return Action::Run([](HWND dialog) {
      const int end = GetWindowTextLengthW(GetDlgItem(dialog, Dlg::kVariableText));
      SendDlgItemMessageW(dialog, Dlg::kVariableText, EM_SETSEL, static_cast<WPARAM>(end), end);
    });
  }
  Action Type(std::u16string text) {
    return Action::Run([this, text](HWND) { driver.Type(text); });
  }
  // Runs the dialog on "ab", types "%" at its end with the menu answered by `command`, then `after`.
  std::u16string Run(UINT command, std::u16string after = u"") {
    driver.Answer(Match::Dialog(Dlg::kTemplate), {CaretAtEnd(), Type(u"%"), Type(after), Action::Click(IDOK)});
    driver.AnswerMenu(command);
    Dlg dialog(nullptr, &owner, u"ab", u"Approved");
    EXPECT_EQ(dialog.DoModal(nullptr), IDOK);
    return dialog.GetVariableText().GetData();
  }

  oxu::win::testing::Driver driver;
  MarkupDialogOwner owner;
};

TEST_F(VariableText, PercentOpensTheTokensAndTheChoiceGoesInAtTheCaret) {
  struct Case {
    UINT command;
    std::u16string after;
    std::u16string text;
  };
  const std::vector<Case> cases = {
      {0, u"", u"ab"},
      {42032, u"", u"ab%"},
      {42020, u"x", u"ab%Datex"},
      {42021, u"3", u"ab%SysDatePlusDays(3)"},
      {42037, u"Q", u"ab%prompt(Q)"},
      {42033, u"", u"ab©"},
      {42034, u"", u"ab®"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.command, c.after), c.text) << "command " << c.command;
}

TEST_F(VariableText, TheMenuListsTheTokensTheCustomisationLeaves) {
  owner.manager.SetCtrlHidden(100901, true);
  owner.manager.SetCtrlDisabled(100902, true);
  // The last token hidden leaves its separator at the end: it goes too.
  owner.manager.SetCtrlHidden(100917, true);
  Run(0);
  ASSERT_EQ(driver.MenuSnapshots().size(), 1u);
  const std::string& menu = driver.MenuSnapshots()[0];
  EXPECT_EQ(menu.find("SysDatePlusDays"), std::string::npos) << menu;
  EXPECT_NE(menu.find("Date [42020]\nTime [42022] greyed\nMilTime [42023]"), std::string::npos) << menu;
  EXPECT_NE(menu.find("[42034]"), std::string::npos) << menu;
  EXPECT_EQ(menu.find("[42033]"), std::string::npos) << menu;
  EXPECT_EQ(menu.find("----"), std::string::npos) << menu;
  // A greyed token cannot be chosen.
  driver.OnFailure([](const std::string&) {});
  EXPECT_EQ(Run(42022), u"ab");
}

TEST_F(VariableText, LinesEndInLineFeedsOutsideAndEnterMakesANewLine) {
  std::u16string current, variable;
  driver.Answer(Match::Dialog(Dlg::kTemplate),
                {Action::Run([&](HWND dialog) {
                   current = DialogItemText(dialog, Dlg::kCurrentText).GetData();
                   variable = DialogItemText(dialog, Dlg::kVariableText).GetData();
                 }),
                 CaretAtEnd(), Action::Key(VK_RETURN), Type(u"c"), Action::Click(Dlg::kHelp), Action::Click(IDOK)});
  Dlg dialog(nullptr, &owner, u"a\nb", u"Ap\nproved");
  EXPECT_EQ(dialog.DoModal(nullptr), IDOK);
  EXPECT_EQ(current, u"Ap\r\nproved");
  EXPECT_EQ(variable, u"a\r\nb");
  EXPECT_EQ(std::u16string(dialog.GetVariableText().GetData()), u"a\nb\nc");
  EXPECT_EQ(owner.helpTopics, std::vector<int>{Dlg::kHelpTopic});
}

TEST_F(VariableText, CancelKeepsTheVariableText) {
  driver.Answer(Match::Dialog(Dlg::kTemplate), {Type(u"zz"), Action::Click(IDCANCEL)});
  Dlg dialog(nullptr, &owner, u"kept", u"");
  EXPECT_EQ(dialog.DoModal(nullptr), IDCANCEL);
  EXPECT_EQ(std::u16string(dialog.GetVariableText().GetData()), u"kept");
}

}  // namespace
}  // namespace OXU::test
