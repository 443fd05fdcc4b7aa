// The deletion filter: the reasons it lists, what OK reads for each choice, the session-script
// lock on "All", and Help that does nothing.
#include <gtest/gtest.h>

#include "platform/win/commdlg/CommDlg.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/testing/Driver.h"
#include "support/PaletteChoice.h"
#include "ui/shell/COXTBButton.h"
#include "ui/markup/dialogs/CMarkupDeletionFilterDlg.h"
#include "ui/shell/DialogHelpers.h"
#include "MarkupDialogOwner.h"

namespace OXU::test {
namespace {

using Dlg = CMarkupDeletionFilterDlg;
using oxu::win::ModalKind;
using oxu::win::testing::Action;
using oxu::win::testing::Match;

// Tests how the deletion filter turns its controls into a mode, a reason and a colour. A test
// hands the collected reasons and a starting colour to the dialog, scripts the clicks, and reads
// the getters once DoModal has returned. Enabled states, focus and the painted colour exist only
// while the window is open, so steps copy them into local variables. Choices that open the palette
// or the colour dialog need answers for those windows too.
std::vector<std::u16string> ListedReasons(HWND dialog) {
  std::vector<std::u16string> reasons;
  HWND list = GetDlgItem(dialog, Dlg::kReasons);
  const auto count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // The combo box writes without knowing the buffer size, so a reason used here must fit into 64
    // characters with its terminator. c_str() then cuts the string at that terminator.
    std::u16string text(64, u'\0');
    SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    reasons.emplace_back(text.c_str());
  }
  return reasons;
}

// CB_SETCURSEL sends no change notification, so the tests that use this step rely on OK reading
// the selection from the list itself.
Action ChooseReason(int index) {
  return Action::Run([index](HWND dialog) { SendDlgItemMessageW(dialog, Dlg::kReasons, CB_SETCURSEL, index, 0); });
}

class DeletionFilter : public ::testing::Test {
 protected:
  void SetUp() override { driver.OnFailure([](const std::string& message) { ADD_FAILURE() << message; }); }

  oxu::win::testing::Driver driver;
  MarkupDialogOwner owner;
};

// Duplicates are dropped by exact comparison: two "Privacy" entries become one, while "a" and "A"
// both stay. An empty reason moves to the front, so "A", "", "B" is listed as "<blank>", "A", "B".
TEST_F(DeletionFilter, ListsEachReasonOnceWithTheEmptyOneAsBlankFirst) {
  struct Case {
    std::vector<DLString> collected;
    std::vector<std::u16string> listed;
  };
  const std::vector<Case> cases = {
      {{u"Privacy", u"Privacy"}, {u"Privacy"}},
      {{}, {}},
      {{u"A", u"", u"B"}, {u"<blank>", u"A", u"B"}},
      {{u"a", u"A"}, {u"a", u"A"}},
  };
  for (const Case& c : cases) {
    std::vector<std::u16string> listed;
    bool focusOnCancel = false;
    driver.Answer(Match::Dialog(Dlg::kTemplate), {Action::Run([&](HWND dialog) {
                                                    listed = ListedReasons(dialog);
                                                    // The focus has to be read as the first step, before
                                                    // a click could move it.
                                                    focusOnCancel = GetFocus() == GetDlgItem(dialog, IDCANCEL);
                                                  }),
                                                  Action::Click(IDCANCEL)});
    Dlg dialog(&owner);
    dialog.SetReasons(c.collected);
    EXPECT_EQ(dialog.DoModal(nullptr), IDCANCEL);
    EXPECT_EQ(listed, c.listed);
    // The count is asked for after the dialog has closed and still matches what was listed.
    EXPECT_EQ(dialog.GetReasonCount(), static_cast<int>(c.listed.size()));
    EXPECT_TRUE(focusOnCancel);
  }
}

// With the reasons "" and "Privacy", index 1 gives "Privacy" and index 0 gives an empty reason,
// not the "<blank>" label on display. An empty list also gives an empty reason. In mode All the
// reason stays empty although "A" is listed, and without a pick the starting colour comes back.
TEST_F(DeletionFilter, OkReadsTheChosenModeReasonAndColour) {
  struct Case {
    std::vector<DLString> collected;
    std::vector<Action> steps;
    Dlg::Mode mode;
    std::u16string reason;
    COLORREF color;
  };
  const COLORREF start = RGB(0, 0, 0);
  const std::vector<Case> cases = {
      {{u"A"}, {Action::Click(IDOK)}, Dlg::kModeAll, u"", start},
      {{u"", u"Privacy"}, {Action::Click(Dlg::kWithReason), ChooseReason(1), Action::Click(IDOK)}, Dlg::kModeWithReason,
       u"Privacy", start},
      {{u"", u"Privacy"}, {Action::Click(Dlg::kWithReason), ChooseReason(0), Action::Click(IDOK)}, Dlg::kModeWithReason,
       u"", start},
      {{}, {Action::Click(Dlg::kWithReason), Action::Click(IDOK)}, Dlg::kModeWithReason, u"", start},
      {{u"A"}, {Action::Click(Dlg::kWithColor), testsupport::PickFromPalette(driver, Dlg::kColor), Action::Click(IDOK)},
       Dlg::kModeWithColor, u"", testsupport::kPaletteBlue},
      {{u"A"}, {Action::Click(Dlg::kWithColor), Action::Click(Dlg::kColor), Action::Click(IDOK)}, Dlg::kModeWithColor,
       u"", RGB(10, 20, 30)},
  };
  for (const Case& c : cases) {
    driver.Answer(Match::Dialog(Dlg::kTemplate), c.steps);
    // The expected colour doubles as the mark of the one case that goes through the colour dialog.
    // Its two further answers are queued only then, since in the other cases nothing would use
    // them.
    if (c.color == RGB(10, 20, 30)) {
      // "More..." in the popup leads to the colour dialog.
      driver.Answer(Match::Dialog(CColorSelectionDlg::kTemplate), {Action::Click(CColorSelectionDlg::kMoreColors)});
      driver.Answer(Match::Kind(ModalKind::ColorDialog),
                    {Action::SetText(oxu::win::kRedControl, u"10"), Action::SetText(oxu::win::kGreenControl, u"20"),
                     Action::SetText(oxu::win::kBlueControl, u"30"), Action::Click(IDOK)});
    }
    Dlg dialog(&owner);
    dialog.SetReasons(c.collected);
    dialog.SetColor(start);
    EXPECT_EQ(dialog.DoModal(nullptr), IDOK);
    EXPECT_EQ(dialog.GetMode(), c.mode);
    EXPECT_EQ(std::u16string(dialog.GetReason().GetData()), c.reason);
    EXPECT_EQ(dialog.GetColor(), c.color);
  }
}

TEST_F(DeletionFilter, TheColourButtonShowsTheColourChosen) {
  std::vector<COLORREF> shown;
  // The same step is placed in the script twice, before and after the pick. It captures shown by
  // reference, so both copies append to one vector, in the order they run.
  auto look = Action::Run([&](HWND dialog) {
    HWND button = GetDlgItem(dialog, Dlg::kColor);
    RECT client{};
    GetClientRect(button, &client);
    // The button has to be repainted before its pixel is read, or the second look could still find
    // the old colour. The x position is half of what the arrow leaves: a client 50 wide with an
    // arrow 10 wide would give 20.
    driver.PaintPending();
    // The swatch sits in the middle of the picture, left of the arrow.
    shown.push_back(driver.Pixel(button, {(client.right - COXTBButton::kArrowWidth) / 2, client.bottom / 2}));
  });
  driver.Answer(Match::Dialog(Dlg::kTemplate),
                {Action::Click(Dlg::kWithColor), look, testsupport::PickFromPalette(driver, Dlg::kColor), look,
                 Action::Click(IDCANCEL)});
  Dlg dialog(&owner);
  dialog.SetColor(RGB(200, 40, 0));
  EXPECT_EQ(dialog.DoModal(nullptr), IDCANCEL);
  // The first value is the colour set before opening, the second the one picked. The button
  // follows the pick at once, without waiting for OK.
  EXPECT_EQ(shown, (std::vector<COLORREF>{RGB(200, 40, 0), testsupport::kPaletteBlue}));
}

TEST_F(DeletionFilter, OnlyAllCanBeChosenWhileASessionScriptRecords) {
  // Must be set before the dialog opens, as the first step already looks at the buttons.
  owner.recording = true;
  bool reasonEnabled = true, colorEnabled = true;
  driver.Answer(Match::Dialog(Dlg::kTemplate), {Action::Run([&](HWND dialog) {
                                                  reasonEnabled = IsWindowEnabled(GetDlgItem(dialog, Dlg::kWithReason));
                                                  colorEnabled = IsWindowEnabled(GetDlgItem(dialog, Dlg::kWithColor));
                                                }),
                                                Action::Click(Dlg::kWithReason), Action::Click(Dlg::kWithColor),
                                                Action::Click(IDOK)});
  Dlg dialog(&owner);
  dialog.SetReasons({u"A"});
  EXPECT_EQ(dialog.DoModal(nullptr), IDOK);
  EXPECT_FALSE(reasonEnabled);
  EXPECT_FALSE(colorEnabled);
  // The script clicks both disabled choices before OK, and neither click may change the mode.
  EXPECT_EQ(dialog.GetMode(), Dlg::kModeAll);
}

TEST_F(DeletionFilter, TheListAndTheColourAreUsableOnlyWithTheirChoiceAndHelpDoesNothing) {
  // Each pair holds the state of the reason list first and of the colour button second. The three
  // looks are taken on opening, after "with reason" and after "with colour", so the expected pairs
  // show that making one choice disables the control of the other.
  std::vector<std::pair<bool, bool>> enabled;
  auto record = Action::Run([&](HWND dialog) {
    enabled.emplace_back(IsWindowEnabled(GetDlgItem(dialog, Dlg::kReasons)) != 0,
                         IsWindowEnabled(GetDlgItem(dialog, Dlg::kColor)) != 0);
  });
  bool openAfterHelp = false;
  driver.Answer(Match::Dialog(Dlg::kTemplate),
                {record, Action::Click(Dlg::kWithReason), record, Action::Click(Dlg::kWithColor), record,
                 Action::Click(Dlg::kHelp), Action::Run([&](HWND dialog) { openAfterHelp = IsWindowVisible(dialog); }),
                 Action::Click(IDCANCEL)});
  Dlg dialog(&owner);
  EXPECT_EQ(dialog.DoModal(nullptr), IDCANCEL);
  EXPECT_EQ(enabled, (std::vector<std::pair<bool, bool>>{{false, false}, {true, false}, {false, true}}));
  EXPECT_TRUE(openAfterHelp);
  // The dialog stays open after Help, and no topic reaches the owner.
  EXPECT_TRUE(owner.helpTopics.empty());
}

}  // namespace
}  // namespace OXU::test
