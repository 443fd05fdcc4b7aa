// Naming another document while the edit markup holds changes asks about them first: Cancel
// keeps the document shown, No opens the new one and drops the changes.
#include <gtest/gtest.h>

#include <filesystem>

#include "MarkupFilesFixture.h"
#include "platform/win/testing/Driver.h"
#include "ui/shell/CYesNoOrCancelDlg.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;

class DocumentClosePromptTest : public MarkupFilesTest {
 protected:
  // The demo package under a second name.
  std::string OtherName() {
    const std::string other = folder.Native("other.xdl");
    // The target is made absolute because a relative one would be resolved from the link's own
    // folder. An existing link makes this throw, so a test calls it once and keeps the path.
    std::filesystem::create_symlink(std::filesystem::absolute(DemoPackage()), other);
    return other;
  }
};

TEST_F(DocumentClosePromptTest, CancelKeepsTheDocumentAndNoOpensTheNewOneUnsaved) {
  Open();
  const std::u16string shown = Get(&IOrlixClientXView_1::get_Filename);
  const std::string other = OtherName();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  CreateLineAndBlockout();
  // The question depends on this flag: with an unchanged markup the next open would go through
  // unasked, as the second test shows.
  ASSERT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupEditDirty), 1);

  // The answer is set up before the open, since the dialog comes up inside PutFilename.
  driver.Answer(Match::Dialog(CYesNoOrCancelDlg::kTemplate), {Action::Click(CYesNoOrCancelDlg::kCancel)});
  PutFilename(other);
  EXPECT_EQ(Get(&IOrlixClientXView_1::get_Filename), shown);
  EXPECT_TRUE(control->IsDocumentLoaded());
  EXPECT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupEditDirty), 1) << "the changes stay";
  EXPECT_EQ(Count(kMarkupEditClosed), 0);

  driver.Answer(Match::Dialog(CYesNoOrCancelDlg::kTemplate), {Action::Click(CYesNoOrCancelDlg::kNo)});
  PutFilename(other);
  // Widening char by char matches only while the path is plain ASCII.
  EXPECT_EQ(Get(&IOrlixClientXView_1::get_Filename), std::u16string(other.begin(), other.end()));
  EXPECT_TRUE(control->IsDocumentLoaded());
  EXPECT_EQ(Count(kMarkupEditSaved), 0) << "No saves nothing";
  // The count was still 0 after Cancel, so this one event comes from the second attempt.
  EXPECT_EQ(Count(kMarkupEditClosed), 1);
  EXPECT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupEditLoaded), 0);
}

TEST_F(DocumentClosePromptTest, AnUnchangedMarkupClosesWithoutAQuestion) {
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  // No answer is set up here, because NewMarkup alone leaves nothing to ask about.
  PutFilename(OtherName());
  EXPECT_TRUE(control->IsDocumentLoaded());
  EXPECT_EQ(Count(kMarkupEditClosed), 1);
}

}  // namespace
}  // namespace OXU::testing
