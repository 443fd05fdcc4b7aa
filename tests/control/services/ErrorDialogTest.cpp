// The error dialogs, answered through the window system's test driver: the host's say before
// a dialog shows, the Help button, the error dialog sized to its text, the details dialog.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ControlFixture.h"
#include "control/services/CDLOXErrorManager.h"
#include "control/services/COXErrorDlg.h"
#include "control/services/ZODDetailedErrorMsgDlg.h"
#include "foundation/WarningList.h"
#include "platform/win/Win.h"
#include "platform/win/dialogs/Dialogs.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;

RECT WindowRect(HWND hwnd) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  return rect;
}

std::string ItemText(HWND dialog, int id) {
  char16_t text[512] = {};
  GetDlgItemTextW(dialog, id, text, 512);
  return Narrow(DLString(text));
}

class ErrorDialogTest : public DriverTest {
 protected:
  CDLOXError Record(int code, const char16_t* file = u"") {
    CDLOXError record(&control, code, DLString(file));
    record.BuildTexts();
    return record;
  }

  RecordingControl control;
};

TEST_F(ErrorDialogTest, TheHostDecidesWhetherTheDialogShows) {
  struct Case {
    bool suppressInfoMessages;
    long hostDisplay;
    bool answerObject;
    bool hostSuppressesEx;
    long displayFired;
    bool shows;
  };
  const Case cases[] = {
      {false, -1, true, false, 1, true},  {true, -1, true, false, 0, false}, {true, 1, true, false, 0, true},
      {false, -1, true, true, 1, false},  {true, 1, true, true, 0, false},   {false, 0, false, false, 1, false},
      {true, 1, false, true, 0, true},
  };
  for (const Case& c : cases) {
    control.suppressInfoMessages = c.suppressInfoMessages;
    control.hostDisplay = c.hostDisplay;
    control.answerObjectAvailable = c.answerObject;
    control.hostSuppressesEx = c.hostSuppressesEx;
    control.requests.clear();
    std::string shownText;
    if (c.shows) {
      driver.Answer(Match::Dialog(COXErrorDlg::kTemplate),
                    {Action::Run([&](HWND dialog) { shownText = ItemText(dialog, COXErrorDlg::kText); }),
                     Action::Click(COXErrorDlg::kOk)});
    }
    CDLOXError record = Record(29, u"plans.csf");
    EXPECT_EQ(record.Display(), c.shows);
    // Offered once, whether it showed or not.
    EXPECT_TRUE(record.IsShown());
    ASSERT_EQ(control.requests.size(), 1u);
    EXPECT_EQ(control.requests[0].code, 29);
    EXPECT_EQ(control.requests[0].displayAsked, c.displayFired);
    EXPECT_EQ(Narrow(control.requests[0].text), "File: Site Plan.xdl\r\n\r\nInvalid password\r\n");
    if (c.shows) {
      EXPECT_EQ(shownText, "File: Site Plan.xdl\r\n\r\nInvalid password\r\n");
    }
    EXPECT_FALSE(record.Display()) << "a shown record is not offered again";
    EXPECT_EQ(control.requests.size(), 1u);
  }
  EXPECT_EQ(driver.PendingAnswers(), 0u);
}

TEST_F(ErrorDialogTest, ASuppressedRecordCountsAsShown) {
  CDLOXErrorManager errors(&control);
  control.hostSuppressesEx = true;
  errors.AddErrorCode(21);
  errors.DisplayErrors();
  EXPECT_EQ(errors.CountUnshownErrors(), 0);
  errors.DisplayErrors();
  EXPECT_EQ(control.requests.size(), 1u);
}

TEST_F(ErrorDialogTest, AnIgnoredReferenceIsNeverOffered) {
  control.fileKind = u"dxf";
  control.xrefLevels[1] = kEffectIgnore;
  CDLOXError record = Record(18, u"txt.shx");
  EXPECT_FALSE(record.Display());
  EXPECT_FALSE(record.DisplayDetailed());
  EXPECT_FALSE(record.IsShown());
  EXPECT_TRUE(control.requests.empty());
}

TEST_F(ErrorDialogTest, HelpShowsTheTopicAndLeavesTheDialogOpen) {
  bool helpVisible = false;
  driver.Answer(Match::Dialog(COXErrorDlg::kTemplate),
                {Action::Run([&](HWND dialog) { helpVisible = IsWindowVisible(GetDlgItem(dialog, COXErrorDlg::kHelp)); }),
                 Action::Click(COXErrorDlg::kHelp), Action::Click(COXErrorDlg::kOk)});
  CDLOXError secured = Record(101);
  EXPECT_TRUE(secured.Display());
  EXPECT_TRUE(helpVisible);
  EXPECT_EQ(control.helpTopics, std::vector<int>{82});

  driver.Answer(Match::Dialog(COXErrorDlg::kTemplate),
                {Action::Run([&](HWND dialog) { helpVisible = IsWindowVisible(GetDlgItem(dialog, COXErrorDlg::kHelp)); }),
                 Action::Key(VK_ESCAPE)});
  CDLOXError plain = Record(21);
  EXPECT_TRUE(plain.Display());
  EXPECT_FALSE(helpVisible);
}

struct Shown {
  RECT window{};
  RECT text{};
};

Shown ShowMessage(oxu::win::testing::Driver& driver, RecordingControl& control, const char16_t* message) {
  Shown shown;
  driver.Answer(Match::Dialog(COXErrorDlg::kTemplate), {Action::Run([&](HWND dialog) {
                                                          shown.window = WindowRect(dialog);
                                                          shown.text = WindowRect(GetDlgItem(dialog, COXErrorDlg::kText));
                                                        }),
                                                        Action::Click(COXErrorDlg::kOk)});
  COXErrorDlg dialog(&control);
  dialog.SetMessage(message);
  dialog.SetTitle(u"Error");
  EXPECT_EQ(dialog.DoModal(nullptr), COXErrorDlg::kOk);
  return shown;
}

TEST_F(ErrorDialogTest, TheDialogGrowsWithItsText) {
  const Shown one = ShowMessage(driver, control, u"Invalid file.");
  const Shown two = ShowMessage(
      driver, control,
      u"Invalid file.\r\nThe second line of this message is a good deal longer than the dialog's template is wide.");
  const int lineHeight = one.text.bottom - one.text.top;
  ASSERT_GT(lineHeight, 8);
  // One line height taller, and wide enough for the longer line with its margins.
  EXPECT_EQ((two.window.bottom - two.window.top) - (one.window.bottom - one.window.top), lineHeight);
  EXPECT_EQ(two.text.bottom - two.text.top, 2 * lineHeight);
  EXPECT_GT(two.window.right - two.window.left, one.window.right - one.window.left);
  EXPECT_EQ((two.window.right - two.window.left) - (two.text.right - two.text.left), 20);
  // The text box is centred.
  EXPECT_NEAR(two.text.left - two.window.left, two.window.right - two.text.right, 1);
}

TEST_F(ErrorDialogTest, TheDialogDrawsItsText) {
  const std::string path = ::testing::TempDir() + "/error-dialog.png";
  int inkPixels = 0;
  driver.Answer(Match::Dialog(COXErrorDlg::kTemplate),
                {Action::Run([&](HWND dialog) {
                   ASSERT_TRUE(driver.RenderToPng(dialog, path));
                   HWND text = GetDlgItem(dialog, COXErrorDlg::kText);
                   RECT box{};
                   GetClientRect(text, &box);
                   for (int y = 0; y < box.bottom; ++y) {
                     for (int x = 0; x < box.right; ++x) {
                       const COLORREF pixel = driver.Pixel(text, POINT{x, y});
                       if (GetRValue(pixel) < 96 && GetGValue(pixel) < 96 && GetBValue(pixel) < 96) ++inkPixels;
                     }
                   }
                 }),
                 Action::Click(COXErrorDlg::kOk)});
  CDLOXError record = Record(36);
  EXPECT_TRUE(record.Display());
  EXPECT_GT(inkPixels, 200) << "the message's letters are dark on the box";
  if (std::system("command -v pngcheck > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "pngcheck (Debian package pngcheck) is missing; the picture went unchecked";
  }
  EXPECT_EQ(std::system(("pngcheck -q '" + path + "' > /dev/null").c_str()), 0);
}

TEST_F(ErrorDialogTest, DetailsOpenAndCloseOnRequest) {
  struct Step {
    std::string toggle;
    int height = 0;
  };
  std::vector<Step> steps;
  std::string message, details;
  bool toggleVisible = false;
  auto note = [&](HWND dialog) {
    steps.push_back({ItemText(dialog, ZODDetailedErrorMsgDlg::kToggle), WindowRect(dialog).bottom - WindowRect(dialog).top});
  };
  driver.Answer(Match::Dialog(ZODDetailedErrorMsgDlg::kTemplate),
                {Action::Run([&](HWND dialog) {
                   toggleVisible = IsWindowVisible(GetDlgItem(dialog, ZODDetailedErrorMsgDlg::kToggle));
                   message = ItemText(dialog, ZODDetailedErrorMsgDlg::kMessage);
                   details = ItemText(dialog, ZODDetailedErrorMsgDlg::kDetails);
                   note(dialog);
                 }),
                 Action::Click(ZODDetailedErrorMsgDlg::kToggle), Action::Run(note),
                 Action::Click(ZODDetailedErrorMsgDlg::kToggle), Action::Run(note), Action::Click(IDOK)});
  CDLOXError record = Record(28, u"HTTP 503");
  EXPECT_TRUE(record.DisplayDetailed());
  EXPECT_TRUE(toggleVisible);
  EXPECT_EQ(message, "Communication with Orlix! Server error: \r\n\r\n");
  EXPECT_EQ(details, "Server Details: \r\n\r\nHTTP 503");
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].toggle, "Show Details >>");
  EXPECT_EQ(steps[1].toggle, "Hide Details <<");
  EXPECT_EQ(steps[2].toggle, "Show Details >>");
  EXPECT_GT(steps[1].height, steps[0].height);
  EXPECT_EQ(steps[2].height, steps[0].height);

  // Codes 15, 16 and 38 go to the plain dialog and answer false.
  driver.Answer(Match::Dialog(COXErrorDlg::kTemplate), {Action::Click(COXErrorDlg::kOk)});
  CDLOXError format = Record(15, u"drawing.xyz");
  EXPECT_FALSE(format.DisplayDetailed());
  EXPECT_TRUE(format.IsShown());
  CDLOXError silent = Record(38);
  EXPECT_FALSE(silent.DisplayDetailed());
  EXPECT_EQ(driver.PendingAnswers(), 0u);
}

}  // namespace
}  // namespace OXU::testing
