// The "Takeoff Category" dialog run headless with the test driver: OK only with a name, the
// unit and precision lists each unit system shows, what a category being edited keeps, and
// names another category has, refused with the warning while the dialog stays open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/PaletteChoice.h"
#include "platform/win/Modal.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/testing/Driver.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/tasks/CMeasureCategoryDlg.h"

namespace OXU {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;
using Dialog = CMeasureCategoryDlg;

// Runs the dialog for real against steps queued on the driver: each test queues them, builds the
// dialog from MakeSetup and perhaps a template, and calls DoModal, during which the steps run.
// Controls exist only while the dialog is open, so their state is copied into locals inside
// Action::Run and checked afterwards, together with what GetValues returns. The callbacks from
// MakeSetup write the names asked about and the help topic into the fixture.
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

// Reads the rows of a combo box in order. CB_GETLBTEXT is given no buffer size, so a row must fit
// in 64 characters with its terminator.
std::vector<std::u16string> Rows(HWND dialog, int id) {
  HWND list = GetDlgItem(dialog, id);
  std::vector<std::u16string> rows;
  const LRESULT count = SendMessageW(list, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char16_t text[64] = {};
    SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    rows.emplace_back(text);
  }
  return rows;
}

// For a combo box this is the text of the selected row, and for control 0xFFFF of a message box it
// is the message.
std::u16string Shown(HWND dialog, int id) { return DialogItemText(dialog, id).GetData(); }

// Walls: a length in centimetres, metric, two decimals, in green.
MeasureCategoryValues Walls() {
  MeasureCategoryValues values;
  values.name = u"Walls";
  // Unit code 4 is centimetres and system 2 is metric, the same codes the unit system test expects
  // back for its "cm" row.
  values.units = MeasureUnitSettings::Of(0, 4, 2, 0, 2);
  values.color = DLColor(0, 128, 0);
  return values;
}

class TakeoffCategoryDialog : public ::testing::Test {
 protected:
  void SetUp() override { driver.OnFailure([](const std::string& message) { ADD_FAILURE() << message; }); }
  Dialog::Setup MakeSetup() {
    Dialog::Setup setup;
    // Every name asked about is logged before the answer, so a test can check which names were
    // asked and in what order. The match is exact. Both lambdas hold the fixture, which outlives
    // the dialogs as they are locals of the tests.
    setup.nameTaken = [this](const DLString& name) {
      asked.emplace_back(name.GetData());
      return std::u16string(name.GetData()) == u"Doors";
    };
    setup.showHelp = [this](int topic) { help = topic; };
    return setup;
  }

  oxu::win::testing::Driver driver;
  std::vector<std::u16string> asked;
  int help = 0;
};

TEST_F(TakeoffCategoryDialog, ANewCategoryStartsUnnamedAndOkWaitsForAName) {
  // Each flag starts as the opposite of what is expected, so a step that never ran fails the test
  // instead of passing by chance.
  bool okAtFirst = true, okWithName = false, okEmptiedAgain = true;
  std::u16string name;
  driver.Answer(Match::Dialog(Dialog::kTemplate),
                {Action::Run([&](HWND dialog) {
                   okAtFirst = Enabled(dialog, IDOK);
                   name = Shown(dialog, Dialog::kName);
                 }),
                 Action::SetText(Dialog::kName, u"W"), Action::Run([&](HWND d) { okWithName = Enabled(d, IDOK); }),
                 Action::SetText(Dialog::kName, u""), Action::Run([&](HWND d) { okEmptiedAgain = Enabled(d, IDOK); }),
                 Action::Click(Dialog::kHelp), Action::SetText(Dialog::kName, u"Slabs"), Action::Click(IDOK)});
  const MeasureCategoryValues walls = Walls();
  // The false marks a new category: the Walls values serve as a template that gives its units and
  // colour but not its name.
  Dialog dialog(MakeSetup(), &walls, false);
  ASSERT_EQ(dialog.DoModal(nullptr), IDOK);
  EXPECT_EQ(name, u"") << "the template's name is not offered";
  EXPECT_FALSE(okAtFirst);
  EXPECT_TRUE(okWithName);
  EXPECT_FALSE(okEmptiedAgain);
  EXPECT_EQ(help, Dialog::kHelpTopic);
  EXPECT_EQ(std::u16string(dialog.GetValues().name.GetData()), u"Slabs");
  EXPECT_EQ(dialog.GetValues().color, DLColor(0, 128, 0));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(dialog.GetValues().units.values[i], walls.units.values[i]) << i;
}

TEST_F(TakeoffCategoryDialog, EachUnitSystemShowsItsUnitsAndPrecisions) {
  const std::vector<std::u16string> decimals{u"1", u"0.1", u"0.01", u"0.001", u"0.0001", u"0.00001"};
  const std::vector<std::u16string> english{u"in", u"ft", u"yd", u"mi"};
  // The dialog starts with metric and cm. Switching to row 0 or 1 leaves no cm to select, so the
  // first unit, "in" with code 0, is taken. Row 3 has a single blank unit with code 7. Selecting
  // row 2 again must keep cm, code 4, and not fall back to the first row, mm. Only row 0 measures
  // in fractions.
  const struct {
    int systemRow;
    std::vector<std::u16string> units, precisions;
    std::u16string unit;  // selected after the change
    int32_t unitCode, system;
  } cases[] = {
      {3, {u""}, decimals, u"", 7, 3},
      {1, english, decimals, u"in", 0, 1},
      {0, english, {u"1", u"1/2", u"1/4", u"1/8", u"1/16"}, u"in", 0, 0},
      {2, {u"mm", u"cm", u"m", u"km"}, decimals, u"cm", 4, 2},  // the system it had: the unit stays
  };
  for (const auto& c : cases) {
    std::vector<std::u16string> units, precisions;
    std::u16string unit, systems;
    driver.Answer(Match::Dialog(Dialog::kTemplate), {Action::Select(Dialog::kSystem, c.systemRow),
                                                     Action::Run([&](HWND dialog) {
                                                       units = Rows(dialog, Dialog::kUnit);
                                                       precisions = Rows(dialog, Dialog::kPrecision);
                                                       unit = Shown(dialog, Dialog::kUnit);
                                                     }),
                                                     Action::SetText(Dialog::kName, u"Walls"), Action::Click(IDOK)});
    // Each case starts from fresh values and a new dialog, so no system change carries over to the
    // next.
    const MeasureCategoryValues walls = Walls();
    Dialog dialog(MakeSetup(), &walls, true);
    ASSERT_EQ(dialog.DoModal(nullptr), IDOK);
    EXPECT_EQ(units, c.units) << c.systemRow;
    EXPECT_EQ(precisions, c.precisions) << c.systemRow;
    EXPECT_EQ(unit, c.unit) << c.systemRow;
    EXPECT_EQ(dialog.GetValues().Unit(), c.unitCode) << c.systemRow;
    EXPECT_EQ(dialog.GetValues().System(), c.system) << c.systemRow;
  }
}

TEST_F(TakeoffCategoryDialog, AnEditedCategoryKeepsItsKindAndRefusesAnotherCategorysName) {
  bool kindsEnabled = true;
  std::u16string restored;
  std::vector<std::u16string> warnings;
  // The first OK is refused because of the name "Doors". The steps after it run in the same
  // dialog, which shows that the warning did not close it, and the last OK succeeds with the
  // restored name.
  driver.Answer(Match::Dialog(Dialog::kTemplate),
                {Action::Run([&](HWND dialog) {
                   // Joined with ||, so a single radio button left enabled is enough to fail the
                   // check.
                   kindsEnabled = Enabled(dialog, Dialog::kLengthRadio) || Enabled(dialog, Dialog::kAreaRadio) ||
                                  Enabled(dialog, Dialog::kCountRadio);
                 }),
                 Action::SetText(Dialog::kName, u"Doors"), Action::Click(IDOK),
                 Action::Run([&](HWND dialog) { restored = Shown(dialog, Dialog::kName); }),
                 Action::Select(Dialog::kPrecision, 4), testsupport::PickFromPalette(driver, Dialog::kColour),
                 Action::Click(IDOK)});
  // Matched by its caption, so a message box with another title would not be answered here.
  driver.Answer(Match::Caption(u"Invalid Category Name"),
                {Action::Run([&](HWND box) { warnings.push_back(Shown(box, 0xFFFF)); }), Action::Click(IDOK)});
  const MeasureCategoryValues walls = Walls();
  Dialog dialog(MakeSetup(), &walls, true);
  ASSERT_EQ(dialog.DoModal(nullptr), IDOK);
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_FALSE(kindsEnabled);
  EXPECT_EQ(warnings, std::vector<std::u16string>{u"Category name already exists"});
  EXPECT_EQ(restored, u"Walls") << "the edited category's own name comes back";
  // The dialog asks about the edited category's own name as well. A nameTaken callback must
  // therefore answer false for the category being edited, or it could not be saved under its old
  // name.
  EXPECT_EQ(asked, (std::vector<std::u16string>{u"Doors", u"Walls"}));
  EXPECT_EQ(std::u16string(dialog.GetValues().name.GetData()), u"Walls");
  // Row 4 of the decimal list is 0.0001, and the row number is also the number of decimals.
  EXPECT_EQ(dialog.GetValues().DecimalPrecision(), 4);
  EXPECT_EQ(dialog.GetValues().color, DLColor::FromColorRef(testsupport::kPaletteBlue));
}

TEST_F(TakeoffCategoryDialog, ACountHasNoUnitToChooseAndCancelGivesNothing) {
  std::vector<bool> unitsEnabled;
  driver.Answer(Match::Dialog(Dialog::kTemplate), {Action::Click(Dialog::kCountRadio), Action::Run([&](HWND dialog) {
                                                     // Walks the control ids from the unit label to the
                                                     // system list, which must be consecutive. They give
                                                     // the five false values expected below, and the
                                                     // sixth value is the unit list after switching to
                                                     // area. An id added in between would change that
                                                     // count.
                                                     for (int id = Dialog::kUnitLabel; id <= Dialog::kSystem; ++id)
                                                       unitsEnabled.push_back(Enabled(dialog, id));
                                                   }),
                                                   Action::Click(Dialog::kAreaRadio), Action::Run([&](HWND dialog) {
                                                     unitsEnabled.push_back(Enabled(dialog, Dialog::kUnit));
                                                   }),
                                                   Action::Click(Dialog::kCountRadio), Action::Click(IDCANCEL)});
  Dialog dialog(MakeSetup(), nullptr, false);
  EXPECT_EQ(dialog.DoModal(nullptr), IDCANCEL);
  EXPECT_EQ(unitsEnabled, (std::vector<bool>{false, false, false, false, false, true}));
  // Cancel closes the dialog without asking whether a name is taken.
  EXPECT_TRUE(asked.empty());
}

// With a null template the dialog supplies its own starting values. They are read before any step
// changes a control, and type 0 in the result is the length.
TEST_F(TakeoffCategoryDialog, WithoutATemplateALengthInMetresInRedIsOffered) {
  std::u16string system, unit, precision;
  driver.Answer(Match::Dialog(Dialog::kTemplate), {Action::Run([&](HWND dialog) {
                                                     system = Shown(dialog, Dialog::kSystem);
                                                     unit = Shown(dialog, Dialog::kUnit);
                                                     precision = Shown(dialog, Dialog::kPrecision);
                                                   }),
                                                   Action::SetText(Dialog::kName, u"Doors "), Action::Click(IDOK)});
  Dialog dialog(MakeSetup(), nullptr, false);
  ASSERT_EQ(dialog.DoModal(nullptr), IDOK);
  EXPECT_EQ(system, u"Metric");
  EXPECT_EQ(unit, u"m");
  EXPECT_EQ(precision, u"0.1");
  EXPECT_EQ(dialog.GetValues().color, DLColor(255, 0, 0));
  EXPECT_EQ(dialog.GetValues().Type(), 0);
  // The trailing blank is neither trimmed from the result nor ignored in the comparison, so "Doors
  // " passes where "Doors" would be refused.
  EXPECT_EQ(std::u16string(dialog.GetValues().name.GetData()), u"Doors ") << "only the same name is taken";
}

}  // namespace
}  // namespace OXU
