// The calibration and measurement settings dialogs, run headless with the test driver: the units
// and forms they show, the lengths and scales they hand back, and the values they refuse.
#include <gtest/gtest.h>

#include <string>

#include "platform/win/Modal.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/testing/Driver.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/tasks/IMeasureDialogOwner.h"
#include "ui/tasks/IMeasurementHost.h"
#include "ui/tasks/MeasurementManager.h"
#include "ui/tasks/ZODCalibrateCtrl.h"
#include "ui/tasks/ZODMeasureSettingsCtrl.h"

namespace OXU {
namespace {

using oxu::win::ModalKind;
using oxu::win::testing::Action;
using oxu::win::testing::Match;
using Calibrate = ZODCalibrateCtrl;
using Settings = ZODMeasureSettingsCtrl;

// Compared whole with every collected message box text, for the calibration length and the ratio's
// drawing value alike, so both dialogs must use exactly this wording.
constexpr const char16_t* kRangeMessage = u"Please enter a value between 0.000000001 and 9999999999";

// The current page is reported as 2, counted from 1, while the manager takes page indexes from 0;
// that is why the tests read and set page 1. There is no settings store and no model page, so
// neither plays a part in the scales checked here.
struct Host : IMeasurementHost {
  bool HasMeasuredDocument() const override { return true; }
  int GetMeasuredPageCount() const override { return 4; }
  int GetMeasuredCurrentPage() const override { return 2; }
  bool IsModelPage(int) const override { return false; }
  CPersistedSettings* GetMeasurementSettingsStore() const override { return nullptr; }
  DLString GetMeasurementSettingsParameter() const override { return DLString(); }
};

// Gives the dialogs the fixture's manager and records the help context instead of opening
// anything. `help` stays 0 until a dialog asks for help.
struct Owner : IMeasureDialogOwner {
  MeasurementManager* GetMeasurementManager() override { return manager; }
  HWND GetMeasureDialogParent() override { return nullptr; }
  void ShowMeasureHelp(int context) override { help = context; }
  MeasurementManager* manager = nullptr;
  int help = 0;
};

// Copies the text out of the control, so that it can still be compared after the dialog has closed
// and its controls are gone.
std::u16string Text(HWND dialog, int id) { return DialogItemText(dialog, id).GetData(); }

class MeasureDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    // Whatever the driver reports fails the running test. ADD_FAILURE does not end the test, so
    // the expectations after DoModal still run and show how far the dialog got.
    driver.OnFailure([](const std::string& message) { ADD_FAILURE() << message; });
    owner.manager = &manager;
    // The page memory is reached through the class and not through a dialog, so it outlives each
    // dialog. Without this, what one test left there would still be present in the next.
    Settings::PageMemory().clear();
  }
  // The page (index 1) in a system and unit.
  void PageIn(int32_t system, int32_t unit) { ASSERT_TRUE(manager.SetCurrentPageOptions(system, unit, 2, 0)); }
  // Each refusal's message box, answered with OK.
  void ExpectRefusals(int count, std::vector<std::u16string>& messages) {
    // Queues one answer per expected box. It has to be called before DoModal, which does not
    // return until the dialog is closed, and `messages` must live that long because the steps
    // write to it by reference. 0xFFFF is the id of a message box's text control.
    for (int i = 0; i < count; ++i)
      driver.Answer(Match::Kind(ModalKind::MessageBox),
                    {Action::Run([&](HWND box) { messages.push_back(Text(box, 0xFFFF)); }), Action::Click(IDOK)});
  }

  oxu::win::testing::Driver driver;
  Host host;
  // The manager is given the address of `host`, so `host` has to stay declared above it: members
  // are built in order of declaration and destroyed in reverse.
  MeasurementManager manager{nullptr, nullptr, &host, MeasurementManager::Registration::kTemporary};
  Owner owner;
};

TEST_F(MeasureDialogs, ThirtyInchesOnAnArchitecturalPageOpenAsTwoFeetSixInches) {
  PageIn(0, 0);
  std::u16string feet, inches, unit;
  bool inchesShown = false;
  // The steps are queued first and run inside DoModal. The texts and the visibility have to be
  // read in a Run step, since the controls exist only while the dialog is open.
  driver.Answer(Match::Dialog(Calibrate::kTemplate), {Action::Run([&](HWND dialog) {
                                                        feet = Text(dialog, Calibrate::kLength);
                                                        inches = Text(dialog, Calibrate::kInches);
                                                        unit = Text(dialog, Calibrate::kUnitLabel);
                                                        inchesShown =
                                                            IsWindowVisible(GetDlgItem(dialog, Calibrate::kInches));
                                                      }),
                                                      Action::Click(Calibrate::kHelp), Action::Click(IDCANCEL)});
  Calibrate dialog(&owner);
  // 30 inches are 2 x 12 + 6, so on a page of system 0 the length box shows the 2 feet and the
  // second box the remaining 6 inches.
  dialog.SetInitialLength(30.0);
  EXPECT_EQ(dialog.DoModal(nullptr), IDCANCEL);
  EXPECT_EQ(feet, u"2");
  EXPECT_EQ(inches, u"6");
  EXPECT_EQ(unit, u"'(ft)");
  EXPECT_TRUE(inchesShown);
  // Help is clicked before Cancel, so the IDCANCEL above also shows that asking for help leaves
  // the dialog open.
  EXPECT_EQ(owner.help, Calibrate::kHelpContext);
}

TEST_F(MeasureDialogs, ChangingTheUnitShowsTheTypedLengthInIt) {
  PageIn(1, 1);
  std::u16string inInches, backInFeet;
  // Starts as true, the opposite of what is expected, so that the check fails if the step that
  // reads it never runs.
  bool inchesShown = true;
  // The page is in feet, so the typed 3 means 3 ft. Choosing entry 0, inches, turns it into 3 x 12
  // = 36, and entry 1, feet, turns that back into 3. The separate inches box stays hidden, as this
  // page is of system 1 and not 0.
  driver.Answer(
      Match::Dialog(Calibrate::kTemplate),
      {Action::SetText(Calibrate::kLength, u"3"), Action::Select(Calibrate::kUnits, 0), Action::Run([&](HWND dialog) {
         inInches = Text(dialog, Calibrate::kLength);
         inchesShown = IsWindowVisible(GetDlgItem(dialog, Calibrate::kInches));
       }),
       Action::Select(Calibrate::kUnits, 1),
       Action::Run([&](HWND dialog) { backInFeet = Text(dialog, Calibrate::kLength); }), Action::Click(IDCANCEL)});
  Calibrate dialog(&owner);
  EXPECT_EQ(dialog.DoModal(nullptr), IDCANCEL);
  EXPECT_EQ(inInches, u"36");
  EXPECT_EQ(backInFeet, u"3");
  EXPECT_FALSE(inchesShown);
}

TEST_F(MeasureDialogs, AMillimetrePageGetsItsLengthBackInMillimetres) {
  PageIn(2, 3);
  std::u16string inMetres;
  driver.Answer(Match::Dialog(Calibrate::kTemplate),
                {Action::SetText(Calibrate::kLength, u"1000"), Action::Select(Calibrate::kUnits, 2),
                 Action::Run([&](HWND dialog) { inMetres = Text(dialog, Calibrate::kLength); }), Action::Click(IDOK)});
  Calibrate dialog(&owner);
  EXPECT_EQ(dialog.DoModal(nullptr), IDOK);
  EXPECT_EQ(inMetres, u"1");
  // The length comes back in the page's unit, not in the one last chosen in the dialog: 1000 mm
  // are shown as 1 m, and OK still returns 1000.
  EXPECT_DOUBLE_EQ(dialog.GetCurrentLength(), 1000.0);
}

TEST_F(MeasureDialogs, ACalibrationLengthOutOfRangeKeepsTheDialogOpenWithTheInitialLength) {
  PageIn(1, 0);
  // Zero and the negative number lie below the range, and 1e308 and the 300 nines are finite but
  // far above it. The empty text holds no number, while "nan" and "inf" are words that common
  // number parsers accept, so a check of the range alone could let "nan" through.
  const std::vector<std::u16string> refused = {u"0", u"-5", u"", u"1e308", u"nan", u"inf", std::u16string(300, u'9')};
  std::vector<Action> steps;
  std::vector<std::u16string> shown;
  for (const std::u16string& text : refused) {
    steps.push_back(Action::SetText(Calibrate::kLength, text));
    steps.push_back(Action::Click(IDOK));
    // This step runs in DoModal, after the loop has ended. It may use `shown` by reference because
    // that outlives the dialog; the loop's `text` would be gone by then.
    steps.push_back(Action::Run([&](HWND dialog) { shown.push_back(Text(dialog, Calibrate::kLength)); }));
  }
  // Reached only if every refusal has left the dialog open.
  steps.push_back(Action::Click(IDCANCEL));
  driver.Answer(Match::Dialog(Calibrate::kTemplate), steps);
  std::vector<std::u16string> messages;
  ExpectRefusals(static_cast<int>(refused.size()), messages);
  Calibrate dialog(&owner);
  dialog.SetInitialLength(12.5);
  EXPECT_EQ(dialog.DoModal(nullptr), IDCANCEL);
  // Comparing whole vectors checks the number of boxes along with their text: one message for each
  // refused entry, neither more nor fewer.
  EXPECT_EQ(messages, std::vector<std::u16string>(refused.size(), kRangeMessage));
  EXPECT_EQ(shown, std::vector<std::u16string>(refused.size(), u"12.5"));
}

TEST_F(MeasureDialogs, AQuarterInchToAFootIsTheCustomScale48ShownAgainOnReopening) {
  PageIn(1, 0);
  // A quarter inch on the drawing stands for 1 foot, that is 12 inches, and 12 / 0.25 = 48. Unit
  // entry 0 is inches and entry 1 feet, so the two sides have to be brought to one unit before
  // dividing.
  driver.Answer(Match::Dialog(Settings::kTemplate),
                {Action::Click(Settings::kCustom), Action::SetText(Settings::kDrawingValue, u"0.25"),
                 Action::Select(Settings::kDrawingUnits, 0), Action::SetText(Settings::kWorldValue, u"1"),
                 Action::Select(Settings::kWorldUnits, 1), Action::Click(IDOK)});
  Settings first(&owner);
  EXPECT_EQ(first.DoModal(nullptr), IDOK);
  EXPECT_DOUBLE_EQ(manager.GetPageScaleFactor(1), 48.0);
  EXPECT_EQ(std::u16string(manager.GetPageScaleDescription().name.GetData()), u"Custom");
  std::u16string current;
  bool customChecked = false;
  driver.Answer(Match::Dialog(Settings::kTemplate), {Action::Run([&](HWND dialog) {
                                                       current = Text(dialog, Settings::kCurrentText);
                                                       customChecked =
                                                           IsDlgButtonChecked(dialog, Settings::kCustom) == BST_CHECKED;
                                                     }),
                                                     Action::Click(IDCANCEL)});
  // A new dialog object holds nothing of the first one, so the scale it shows must come from what
  // OK stored outside the dialog.
  Settings again(&owner);
  EXPECT_EQ(again.DoModal(nullptr), IDCANCEL);
  EXPECT_EQ(current, u"Custom : 48");
  EXPECT_TRUE(customChecked);
}

TEST_F(MeasureDialogs, RatioTextsThatAreNoPlainPositiveNumberAreRefusedAndReset) {
  PageIn(1, 0);
  // "1a", "1/4" and "1.2.3" begin with a usable number, so the whole text has to be checked and
  // not just the part a parser manages to read.
  const std::vector<std::u16string> refused = {u"1a",    u"1/4", u"-2",  u"0",     u"",
                                               u"1e308", u"nan", u"inf", u"1.2.3", std::u16string(300, u'9')};
  // The custom ratio is chosen once, before the loop. The drawing value is then the box that OK
  // checks in each round.
  std::vector<Action> steps = {Action::Click(Settings::kCustom)};
  std::vector<std::u16string> reset;
  for (const std::u16string& text : refused) {
    steps.push_back(Action::SetText(Settings::kDrawingValue, text));
    steps.push_back(Action::Click(IDOK));
    steps.push_back(Action::Run([&](HWND dialog) { reset.push_back(Text(dialog, Settings::kDrawingValue)); }));
  }
  steps.push_back(Action::Click(IDCANCEL));
  driver.Answer(Match::Dialog(Settings::kTemplate), steps);
  std::vector<std::u16string> messages;
  ExpectRefusals(static_cast<int>(refused.size()), messages);
  Settings dialog(&owner);
  EXPECT_EQ(dialog.DoModal(nullptr), IDCANCEL);
  EXPECT_EQ(messages, std::vector<std::u16string>(refused.size(), kRangeMessage));
  EXPECT_EQ(reset, std::vector<std::u16string>(refused.size(), u"1.0"));
  // Neither the ten refused attempts nor the Cancel after them reached the manager; the page still
  // has the factor it started with.
  EXPECT_DOUBLE_EQ(manager.GetPageScaleFactor(1), 1.0);
}

TEST_F(MeasureDialogs, OkWithPredefinedAndNoRowAppliesTheOptionsAndKeepsTheScale) {
  PageIn(1, 0);
  // 24 differs from the initial factor of 1, so a scale that was kept can be told from one that
  // was reset.
  ASSERT_TRUE(manager.SetPageScaleFactor(24.0, 1));
  // CB_SETCURSEL with -1 clears the list's selection without sending CBN_SELCHANGE. The dialog
  // therefore learns only at OK that no row is selected, and must then leave the factor alone
  // while still storing the 4 decimals.
  driver.Answer(
      Match::Dialog(Settings::kTemplate),
      {Action::Click(Settings::kPredefined), Action::Select(Settings::kDecimals, 4),
       Action::Run([](HWND dialog) { SendDlgItemMessageW(dialog, Settings::kPredefinedList, CB_SETCURSEL, -1, 0); }),
       Action::Click(IDOK)});
  Settings dialog(&owner);
  EXPECT_EQ(dialog.DoModal(nullptr), IDOK);
  EXPECT_EQ(manager.GetPageSettings(1).displayPrecision, 4);
  EXPECT_DOUBLE_EQ(manager.GetPageScaleFactor(1), 24.0);
}

TEST_F(MeasureDialogs, ACalibratedPageOpensOnTheCalibratedEntry) {
  PageIn(1, 0);
  // A drawn length of 2 that stands for 96 gives the factor 96 / 2 = 48. The dialog has to open on
  // the entry for it by itself, as no step selects anything.
  ASSERT_TRUE(manager.Calibrate(2.0, 96.0));
  std::u16string entry;
  bool predefined = false;
  driver.Answer(Match::Dialog(Settings::kTemplate), {Action::Run([&](HWND dialog) {
                                                       entry = Text(dialog, Settings::kPredefinedList);
                                                       predefined = IsDlgButtonChecked(dialog, Settings::kPredefined) ==
                                                                    BST_CHECKED;
                                                     }),
                                                     Action::Click(IDCANCEL)});
  Settings dialog(&owner);
  EXPECT_EQ(dialog.DoModal(nullptr), IDCANCEL);
  EXPECT_TRUE(predefined);
  EXPECT_EQ(entry, u"Calibrated");
}

}  // namespace
}  // namespace OXU
