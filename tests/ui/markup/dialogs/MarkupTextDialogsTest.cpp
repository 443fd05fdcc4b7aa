// The markup text editor's line ends, the hyperlink question's answers, and the incompatibility
// question's three ways out.
#include <gtest/gtest.h>

#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/testing/Driver.h"
#include "ui/markup/dialogs/CEditMarkupTextDlg.h"
#include "ui/markup/dialogs/CHyperlinkEditDlg.h"
#include "ui/markup/dialogs/CMrkExtentsMismatchDlg.h"
#include "ui/shell/DialogHelpers.h"
#include "MarkupDialogOwner.h"

namespace OXU::test {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;

// GoogleTest builds a new fixture for each test, so queued answers and recorded help topics do not
// carry over from one test to the next.
class MarkupTextDialogs : public ::testing::Test {
 protected:
  // A complaint from the driver becomes a failure of the running test, so an unexpected dialog
  // event is reported even where no expectation looks for it.
  void SetUp() override { driver.OnFailure([](const std::string& message) { ADD_FAILURE() << message; }); }

  oxu::win::testing::Driver driver;
  MarkupDialogOwner owner;
};

TEST_F(MarkupTextDialogs, EditMarkupTextEndsEveryLineInCarriageReturnAndLineFeed) {
  // Only a line feed without a carriage return before it gains one. In "a\r\nb\nc" the first break
  // stays and the second becomes "\r\n"; a lone carriage return, as in "a\rb", is left alone.
  const std::vector<std::pair<std::u16string, std::u16string>> cases = {
      {u"a\nb", u"a\r\nb"},
      {u"a\r\nb\nc", u"a\r\nb\r\nc"},
      {u"\n", u"\r\n"},
      {u"a\rb", u"a\rb"},
      {u"a\r\rb\r\n", u"a\r\rb\r\n"},
      {u"", u""},
  };
  for (const auto& [typed, stored] : cases) {
    std::u16string shown;
    // The steps run in order: the text on opening is read first, then replaced by the typed one,
    // then accepted. Reading later would see the typed text instead.
    driver.Answer(Match::Dialog(CEditMarkupTextDlg::kTemplate),
                  {Action::Run([&](HWND dialog) { shown = DialogItemText(dialog, CEditMarkupTextDlg::kText).GetData(); }),
                   Action::SetText(CEditMarkupTextDlg::kText, typed), Action::Click(IDOK)});
    CEditMarkupTextDlg dialog(&owner);
    dialog.SetText(u"first\nline");
    EXPECT_EQ(dialog.DoModal(nullptr), IDOK);
    // The text given to SetText held a bare line feed, so the conversion is checked on the way
    // into the control as well as on the way out.
    EXPECT_EQ(shown, u"first\r\nline");
    EXPECT_EQ(std::u16string(dialog.GetText().GetData()), stored);
  }
}

TEST_F(MarkupTextDialogs, EditMarkupTextCancelKeepsTheText) {
  driver.Answer(Match::Dialog(CEditMarkupTextDlg::kTemplate),
                {Action::SetText(CEditMarkupTextDlg::kText, u"changed"), Action::Click(IDCANCEL)});
  CEditMarkupTextDlg dialog(&owner);
  dialog.SetText(u"kept");
  EXPECT_EQ(dialog.DoModal(nullptr), IDCANCEL);
  // The edit field held "changed" when Cancel was clicked, so this shows that the field is copied
  // back on OK only.
  EXPECT_EQ(std::u16string(dialog.GetText().GetData()), u"kept");
}

TEST_F(MarkupTextDialogs, HyperlinkAnswers) {
  // start is the link set before the dialog opens, shown the field's text on opening, and link
  // what GetLink returns after the steps.
  struct Case {
    std::u16string start;
    std::vector<Action> steps;
    intptr_t result;
    std::u16string link;
    std::u16string shown;
  };
  // An empty start shows the bare prefix, and accepting that prefix untouched yields an empty
  // link. Cancel also yields an empty link, even when one was set before. The 1500 characters of
  // the last case come back cut to kMaxLink.
  const std::vector<Case> cases = {
      {u"", {Action::Click(IDOK)}, IDOK, u"", u"http://"},
      {u"", {Action::SetText(CHyperlinkEditDlg::kLink, u""), Action::Click(IDOK)}, IDOK, u"", u"http://"},
      {u"", {Action::SetText(CHyperlinkEditDlg::kLink, u"http://a.example/"), Action::Click(IDOK)}, IDOK,
       u"http://a.example/", u"http://"},
      {u"http://b.example/", {Action::Click(IDOK)}, IDOK, u"http://b.example/", u"http://b.example/"},
      {u"http://b.example/", {Action::Click(IDCANCEL)}, IDCANCEL, u"", u"http://b.example/"},
      {u"", {Action::SetText(CHyperlinkEditDlg::kLink, std::u16string(1500, u'x')), Action::Click(IDOK)}, IDOK,
       std::u16string(CHyperlinkEditDlg::kMaxLink, u'x'), u"http://"},
  };
  for (const Case& c : cases) {
    std::u16string shown;
    DWORD selection = 0;
    auto look = Action::Run([&](HWND dialog) {
      shown = DialogItemText(dialog, CHyperlinkEditDlg::kLink).GetData();
      // With null pointers as arguments, CB_GETEDITSEL still returns the selection packed in one
      // value: the start in the low word and the end in the high word.
      selection = static_cast<DWORD>(SendDlgItemMessageW(dialog, CHyperlinkEditDlg::kLink, CB_GETEDITSEL, 0, 0));
    });
    // The look goes in front of the case's own steps, so it sees the field before a step changes
    // its text or selection.
    std::vector<Action> steps{look};
    steps.insert(steps.end(), c.steps.begin(), c.steps.end());
    driver.Answer(Match::Dialog(CHyperlinkEditDlg::kTemplate), steps);
    CHyperlinkEditDlg dialog(&owner);
    dialog.SetLink(c.start.c_str());
    EXPECT_EQ(dialog.DoModal(nullptr), c.result);
    EXPECT_EQ(std::u16string(dialog.GetLink().GetData()), c.link);
    EXPECT_EQ(shown, c.shown);
    // The caret behind the prefix, or the whole link selected.
    const int end = static_cast<int>(c.shown.size());
    EXPECT_EQ(LOWORD(selection), c.start.empty() ? end : 0);
    EXPECT_EQ(HIWORD(selection), end);
  }
}

TEST_F(MarkupTextDialogs, HyperlinkListsEachRecentLinkOnce) {
  std::vector<std::u16string> listed;
  driver.Answer(Match::Dialog(CHyperlinkEditDlg::kTemplate), {Action::Run([&](HWND dialog) {
                                                                HWND box = GetDlgItem(dialog, CHyperlinkEditDlg::kLink);
                                                                const auto n = SendMessageW(box, CB_GETCOUNT, 0, 0);
                                                                for (LRESULT i = 0; i < n; ++i) {
                                                                  // CB_GETLBTEXT takes no buffer length, so every link
                                                                  // listed here must stay below 64 characters,
                                                                  // including its terminator. The c_str() below drops
                                                                  // the unused zeros.
                                                                  std::u16string text(64, u'\0');
                                                                  SendMessageW(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
                                                                  listed.emplace_back(text.c_str());
                                                                }
                                                              }),
                                                              Action::Click(IDCANCEL)});
  CHyperlinkEditDlg dialog(&owner);
  dialog.SetRecentLinks({u"http://b/", u"http://a/", u"http://b/", u"http://B/"});
  EXPECT_EQ(dialog.DoModal(nullptr), IDCANCEL);
  EXPECT_TRUE(dialog.IsInitialised());
  // Sorting takes the order in the list out of the test. The capital B sorts ahead of the small
  // letters.
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::u16string>{u"http://B/", u"http://a/", u"http://b/"}));
}

TEST_F(MarkupTextDialogs, IncompatibilityQuestionTellsContinueCancelAndTheCloseBoxApart) {
  struct Case {
    std::vector<Action> steps;
    intptr_t result;
    bool continues;
  };
  // This is the command that the title bar's close box sends, so the dialog takes the same path as
  // for a click there.
  const auto closeBox = Action::Run([](HWND dialog) { SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); });
  // The Cancel button returns its own id, while the close box returns IDCANCEL; neither continues.
  // Help leaves the dialog open, so its case needs the close box as a second step to end DoModal.
  const std::vector<Case> cases = {
      {{Action::Click(CMrkExtentsMismatchDlg::kContinue)}, CMrkExtentsMismatchDlg::kContinue, true},
      {{Action::Click(CMrkExtentsMismatchDlg::kCancel)}, CMrkExtentsMismatchDlg::kCancel, false},
      {{closeBox}, IDCANCEL, false},
      {{Action::Click(CMrkExtentsMismatchDlg::kHelp), closeBox}, IDCANCEL, false},
  };
  for (const Case& c : cases) {
    driver.Answer(Match::Dialog(CMrkExtentsMismatchDlg::kTemplate), c.steps);
    CMrkExtentsMismatchDlg dialog(&owner);
    EXPECT_EQ(dialog.DoModal(nullptr), c.result);
    EXPECT_EQ(dialog.Continues(), c.continues);
  }
  // One owner serves all four cases, so a single entry shows that only the Help click asked for a
  // topic, and did so once.
  EXPECT_EQ(owner.helpTopics, std::vector<int>{CMrkExtentsMismatchDlg::kHelpTopic});
}

}  // namespace
}  // namespace OXU::test
