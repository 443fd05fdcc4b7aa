// The close-for-review prompt: what it lists, what it closes and in which order, and a selection
// too large to close.
#include <gtest/gtest.h>

#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/testing/Driver.h"
#include "ui/markup/dialogs/CDLCMCloseCtrl.h"
#include "ui/shell/DialogHelpers.h"
#include "MarkupDialogOwner.h"

namespace OXU::test {
namespace {

using oxu::win::ModalKind;
using oxu::win::testing::Action;
using oxu::win::testing::Match;

// Opens the close prompt over a list of markups and checks which indices it closes, in what order,
// and which names remain. Steps select lines by index, and the same index identifies the markup in
// ReviewMarkups, which records closings and drops the closed names. The prompt's return value is
// checked along with that record, because OK can also end the dialog without closing anything.
Action SelectItems(std::vector<int> items) {
  return Action::Run([items](HWND dialog) {
    // LB_SETSEL adds to a multiple selection and leaves other lines as they are. An empty vector
    // sends no message, so the selection then stays unchanged.
    for (int item : items) SendDlgItemMessageW(dialog, CDLCMCloseCtrl::kList, LB_SETSEL, TRUE, item);
  });
}

class CloseForReview : public ::testing::Test {
 protected:
  void SetUp() override { driver.OnFailure([](const std::string& message) { ADD_FAILURE() << message; }); }

  oxu::win::testing::Driver driver;
  MarkupDialogOwner owner;
  // The prompt works on this object directly, so closed and names can be inspected after DoModal.
  ReviewMarkups markups;
};

TEST_F(CloseForReview, ListsFileNamesAndClosesTheChosenFromTheLast) {
  markups.names = {u"/reviews/a.xml", u"C:\\reviews\\b.xml", u"http://server/markups/c.xml", u"d.xml"};
  std::vector<std::u16string> lines;
  driver.Answer(Match::Dialog(CDLCMCloseCtrl::kTemplate),
                {Action::Run([&](HWND dialog) {
                   HWND list = GetDlgItem(dialog, CDLCMCloseCtrl::kList);
                   const auto count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
                   for (int i = 0; i < count; ++i) {
                     // LB_GETTEXT is told no buffer size, so the listed names must fit into 64
                     // characters with their terminator.
                     std::u16string line(64, u'\0');
                     SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()));
                     lines.emplace_back(line.c_str());
                   }
                 }),
                 SelectItems({1, 3}), Action::Click(IDOK)});
  CDLCMCloseCtrl prompt(&owner, &markups);
  EXPECT_EQ(prompt.DoModal(nullptr), IDOK);
  EXPECT_EQ(lines, (std::vector<std::u16string>{u"a.xml", u"b.xml", u"c.xml", u"d.xml"}));
  EXPECT_EQ(markups.closed, (std::vector<int>{3, 1}));
  EXPECT_EQ(markups.names, (std::vector<std::u16string>{u"/reviews/a.xml", u"http://server/markups/c.xml"}));
}

TEST_F(CloseForReview, CancelAndAnEmptySelectionCloseNothing) {
  markups.names = {u"a.xml", u"b.xml"};
  struct Case {
    std::vector<Action> steps;
    intptr_t result;
  };
  const std::vector<Case> cases = {
      {{SelectItems({0}), Action::Click(IDCANCEL)}, IDCANCEL},
      {{Action::Click(CDLCMCloseCtrl::kHelp), Action::Click(IDOK)}, IDOK},
  };
  // Both cases share one markup list, and the check after the loop covers the two runs together.
  // In the second case Help records its topic and leaves the dialog open for the OK that follows.
  for (const Case& c : cases) {
    driver.Answer(Match::Dialog(CDLCMCloseCtrl::kTemplate), c.steps);
    CDLCMCloseCtrl prompt(&owner, &markups);
    EXPECT_EQ(prompt.DoModal(nullptr), c.result);
  }
  EXPECT_TRUE(markups.closed.empty());
  EXPECT_EQ(owner.helpTopics, std::vector<int>{CDLCMCloseCtrl::kHelpTopic});
}

TEST_F(CloseForReview, WithoutTheMarkupListTheListIsEmptyAndOkClosesNothing) {
  // Starts at -1, so the expected 0 shows that the step ran and found the list empty.
  int count = -1;
  driver.Answer(Match::Dialog(CDLCMCloseCtrl::kTemplate), {Action::Run([&](HWND dialog) {
                                                             count = static_cast<int>(SendDlgItemMessageW(
                                                                 dialog, CDLCMCloseCtrl::kList, LB_GETCOUNT, 0, 0));
                                                           }),
                                                           Action::Click(IDOK)});
  CDLCMCloseCtrl prompt(&owner, nullptr);
  EXPECT_EQ(prompt.DoModal(nullptr), IDOK);
  EXPECT_EQ(count, 0);
}

TEST_F(CloseForReview, FiveHundredChosenAreRefusedWithAMessageAndTheDialogStays) {
  // Exactly kMaxSelected names are made, which is already too many to close. The letters repeat
  // after 26, so i = 27 gives "mb.xml" again; the prompt works with indices, and equal names do no
  // harm here.
  for (int i = 0; i < CDLCMCloseCtrl::kMaxSelected; ++i) markups.names.push_back(u"m" + std::u16string(1, u'a' + i % 26) + u".xml");
  std::u16string message;
  driver.Answer(Match::Dialog(CDLCMCloseCtrl::kTemplate),
                {Action::Run([](HWND dialog) {
                   // An index of -1 applies LB_SETSEL to every line of the list.
                   SendDlgItemMessageW(dialog, CDLCMCloseCtrl::kList, LB_SETSEL, TRUE, static_cast<LPARAM>(-1));
                 }),
                 Action::Click(IDOK), Action::Run([&](HWND dialog) { EXPECT_TRUE(IsWindowVisible(dialog)); }),
                 SelectItems({}), Action::Click(IDCANCEL)});
  driver.Answer(Match::Kind(ModalKind::MessageBox), {Action::Run([&](HWND box) {
                                                        message = DialogItemText(box, 0xFFFF).GetData();
                                                      }),
                                                      Action::Click(IDOK)});
  CDLCMCloseCtrl prompt(&owner, &markups);
  EXPECT_EQ(prompt.DoModal(nullptr), IDCANCEL);
  EXPECT_TRUE(markups.closed.empty());
  EXPECT_NE(message.find(u"fewer than 500"), std::u16string::npos) << std::string(message.begin(), message.end());
}

}  // namespace
}  // namespace OXU::test
