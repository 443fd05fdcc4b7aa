// The "Copy to Designated Pages" dialog on page 3 of 10: the typed lists it takes and the pages
// they give, those it refuses with its warning and keeps the dialog open for, a letter removed
// as it is typed, and "All pages" taken without a look at the list.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/testing/Driver.h"
#include "ui/markup/dialogs/CApplyMrk2SelectedPagesDlg.h"
#include "ui/shell/DialogHelpers.h"
#include "MarkupDialogOwner.h"

namespace OXU::test {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;
using Dialog = CApplyMrk2SelectedPagesDlg;

class CopyToPagesDialog : public ::testing::Test {
 protected:
  void SetUp() override { driver.OnFailure([](const std::string& message) { ADD_FAILURE() << message; }); }
  // The dialog run with the list typed and OK pressed; a list expected to be refused has its
  // warning answered, and the dialog still open is then cancelled.
  std::vector<int> Choose(const std::u16string& list, bool expectRefusal, bool& refused) {
    refused = false;
    std::vector<Action> steps{Action::Click(Dialog::kDesignatedPages), Action::SetText(Dialog::kPageList, list),
                              Action::Click(IDOK)};
    if (expectRefusal) steps.push_back(Action::Click(IDCANCEL));
    driver.Answer(Match::Dialog(Dialog::kTemplate), steps);
    if (expectRefusal)
      driver.Answer(Match::Caption(u"Invalid Page Range"), {Action::Run([&](HWND) { refused = true; }), Action::End(IDOK)});
    Dialog dialog(&owner);
    dialog.SetCurrentPage(3);
    dialog.SetPageCount(10);
    std::vector<int> pages;
    if (dialog.DoModal(nullptr) == IDOK) dialog.GetDesignatedPages(pages);
    return pages;
  }

  oxu::win::testing::Driver driver;
  MarkupDialogOwner owner;
};

TEST_F(CopyToPagesDialog, TheListGivesItsPagesButTheCurrentOne) {
  const struct {
    std::u16string list;
    bool refused;
    std::vector<int> pages;
  } cases[] = {
      {u"1,3,5-7", false, {0, 4, 5, 6}}, {u"3", true, {}},     {u"12", true, {}},         {u"5-12", true, {}},
      {u"1-3-5", true, {}},              {u"1,", true, {}},     {u"1-3,5", false, {0, 1, 4}},
  };
  for (const auto& c : cases) {
    bool refused = false;
    EXPECT_EQ(Choose(c.list, c.refused, refused), c.pages) << std::string(c.list.begin(), c.list.end());
    EXPECT_EQ(refused, c.refused) << std::string(c.list.begin(), c.list.end());
    EXPECT_EQ(driver.PendingAnswers(), 0u);
  }
}

TEST_F(CopyToPagesDialog, ALetterGoesAsItIsTypedAndAllPagesNeedsNoList) {
  std::u16string shown;
  driver.Answer(Match::Dialog(Dialog::kTemplate),
                {Action::Click(Dialog::kDesignatedPages), Action::SetText(Dialog::kPageList, u"1,x2"),
                 Action::Run([&](HWND dialog) { shown = DialogItemText(dialog, Dialog::kPageList).GetData(); }),
                 Action::Click(Dialog::kAllPages), Action::Click(IDOK)});
  Dialog dialog(&owner);
  dialog.SetCurrentPage(3);
  dialog.SetPageCount(10);
  EXPECT_EQ(dialog.DoModal(nullptr), IDOK);
  EXPECT_EQ(shown, u"1,2");
  EXPECT_TRUE(dialog.IsAllPages());
  std::vector<int> pages;
  EXPECT_FALSE(dialog.GetDesignatedPages(pages));
}

}  // namespace
}  // namespace OXU::test
