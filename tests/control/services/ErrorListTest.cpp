// The error list: engine warnings turned into records, the fatal tests, duplicates, and which
// records a display shows.
#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "control/services/CDLOXErrorManager.h"
#include "control/services/COXErrorDlg.h"
#include "foundation/WarningList.h"
#include "platform/win/Win.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;

std::vector<int> Codes(const CDLOXErrorManager& errors) {
  std::vector<int> codes;
  for (const CDLOXError& record : errors.GetErrors()) codes.push_back(record.GetCode());
  return codes;
}

TEST(ErrorCodes, EngineKindsAndFatalCodes) {
  const std::pair<int, int> kinds[] = {{1, 0},   {2, 2},   {13, 13}, {14, 14}, {15, 36}, {16, 40}, {17, 31},
                                       {18, 1},  {19, 33}, {20, 30}, {21, 1},  {25, 38}, {26, 15}, {27, 16},
                                       {29, 1},  {30, 39}, {31, 1},  {37, 1},  {0, 1},   {-4, 1}};
  for (const auto& [kind, code] : kinds) EXPECT_EQ(EngineErrorKindToCode(kind), code) << kind;
  for (int code : {6, 13, 15, 16, 18, 19, 21, 29, 31, 32, 35, 42, 101, 102, 103, 104, 105, 107, 310, 312, 400}) {
    EXPECT_TRUE(IsFatalErrorCode(code)) << code;
  }
  for (int code : {0, 1, 12, 14, 23, 30, 33, 36, 106, 108, 109, 226, 300, 309}) {
    EXPECT_FALSE(IsFatalErrorCode(code)) << code;
  }
}

class ErrorListTest : public DriverTest {
 protected:
  void SetUp() override { GetWarningList().Clear(); }
  void TearDown() override { GetWarningList().Clear(); }

  RecordingControl control;
};

TEST_F(ErrorListTest, WarningsBecomeRecordsExceptTheDroppedKinds) {
  CDLOXErrorManager errors(&control);
  for (int kind : {3, 23, 25, 36, 1, 22, 40, 19, 5}) GetWarningList().AddWarning(kind, Wide("w" + std::to_string(kind)));
  EXPECT_FALSE(errors.HasAnyFatalError());
  GetWarningList().AddWarning(13, u"Future file format");
  // Read, not taken: the waiting warning counts before the list has any record.
  EXPECT_TRUE(errors.HasAnyFatalError());
  EXPECT_TRUE(errors.HasAnyFatalError());
  errors.CollectEngineErrors();
  EXPECT_TRUE(GetWarningList().IsEmpty());
  // Kind 1 (code 0) has no texts and adds nothing; kinds mapping to code 1 add nothing either.
  EXPECT_EQ(Codes(errors), (std::vector<int>{33, 5, 13}));
  EXPECT_TRUE(errors.HasFatalError());
  EXPECT_TRUE(errors.HasErrorsToShow());
  // An engine error added directly keeps its text as the record's file.
  errors.Clear();
  errors.AddEngineError(1, u"nothing to say");
  errors.AddEngineError(99, u"beyond the table");
  EXPECT_EQ(Codes(errors), std::vector<int>{1});
}

TEST_F(ErrorListTest, AMissingReferenceIsFatalOnlyAtAbort) {
  control.fileKind = u"dwg";
  for (int level : {kEffectWarn, kEffectIgnore, kEffectAbort}) {
    control.xrefLevels[0] = level;
    CDLOXErrorManager errors(&control);
    GetWarningList().AddWarning(17, u"base-plan.dwg");
    EXPECT_TRUE(errors.HasAnyFatalError());
    errors.CollectEngineErrors();
    ASSERT_EQ(Codes(errors), std::vector<int>{31});
    EXPECT_EQ(errors.HasFatalError(), level == kEffectAbort) << level;
    EXPECT_TRUE(errors.HasAnyFatalError());
    EXPECT_FALSE(errors.HasErrorsToShow());
  }
}

TEST_F(ErrorListTest, SecuredFileCodes) {
  for (int code : {101, 102, 103, 104, 105, 106, 107, 109}) {
    CDLOXErrorManager errors(&control);
    errors.AddErrorCode(code);
    EXPECT_EQ(errors.HasFatalError(), code != 106 && code != 109) << code;
    EXPECT_TRUE(errors.HasErrorsToShow()) << code;
  }
}

TEST_F(ErrorListTest, DuplicatesAreListedOnceUntilShown) {
  CDLOXErrorManager errors(&control);
  errors.AddErrorForFile(12, u"review.xrl");
  errors.AddErrorForFile(12, u"REVIEW.XRL");
  errors.AddErrorForFile(12, u"other.xrl");
  EXPECT_EQ(errors.GetErrors().size(), 2u);
  EXPECT_EQ(errors.CountUnshownErrors(), 2);
  driver.Answer(Match::Dialog(COXErrorDlg::kTemplate), {Action::Click(COXErrorDlg::kOk)});
  driver.Answer(Match::Dialog(COXErrorDlg::kTemplate), {Action::Click(COXErrorDlg::kOk)});
  errors.DisplayErrors();
  EXPECT_EQ(errors.CountUnshownErrors(), 0);
  errors.AddErrorForFile(12, u"review.xrl");
  EXPECT_EQ(errors.GetErrors().size(), 3u);
  EXPECT_EQ(errors.CountUnshownErrors(), 1);
  EXPECT_EQ(errors.GetLastError()->GetCode(), 12);
  errors.Clear();
  EXPECT_EQ(errors.GetLastError(), nullptr);
}

TEST_F(ErrorListTest, DisplayStopsAfterACodeThatEndsIt) {
  CDLOXErrorManager errors(&control);
  errors.AddErrorForFile(12, u"review.xrl");
  errors.AddErrorCode(32);
  errors.AddErrorForFile(30, u"stamps.xml");
  std::vector<std::string> captions;
  for (int i = 0; i < 2; ++i) {
    driver.Answer(Match::Dialog(COXErrorDlg::kTemplate),
                  {Action::Run([&](HWND dialog) {
                     char16_t caption[64] = {};
                     GetWindowTextW(dialog, caption, 64);
                     captions.push_back(Narrow(DLString(caption)));
                   }),
                   Action::Click(COXErrorDlg::kOk)});
  }
  errors.DisplayErrors();
  EXPECT_EQ(captions, (std::vector<std::string>{"Can't Open Markup", "Error"}));
  ASSERT_EQ(errors.GetErrors().size(), 3u);
  EXPECT_TRUE(errors.GetErrors()[0].IsShown());
  EXPECT_TRUE(errors.GetErrors()[1].IsShown());
  EXPECT_FALSE(errors.GetErrors()[2].IsShown());
  EXPECT_EQ(driver.PendingAnswers(), 0u);
}

}  // namespace
}  // namespace OXU::testing
