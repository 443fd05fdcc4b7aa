// The markup manager's measure categories on the demo package: finding one by a GUID text of
// any length and letter case, the current category and what deleting it does, names taken by
// other categories, following the category of a measurement the user selects, and categories
// made and changed in the category dialog. Also the single selected markup and the display
// after a burn-in without redactions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MarkupFilesFixture.h"
#include "foundation/Guid.h"
#include "markup/model/CMeasureCategoryList.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "ui/markup/CMrkEntityManager.h"
#include "ui/markup/ZODMarkupManager.h"
#include "platform/win/testing/Driver.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/tasks/CMeasureCategoryDlg.h"
#include "view/IRedlineableController.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;

// Gives each test an open document with a new edit markup, puts categories straight into that
// markup's own list, and then looks them up, deletes, edits or selects them through the markup
// manager. GUIDs pass between the helpers as std::u16string and become DLString at the call, so a
// test can shorten, lengthen or recase one. A null record reads as "(none)", which turns a failed
// lookup into a plain mismatch of names. Tests that meet a dialog queue their answers on the
// driver first, because the call that opens the dialog returns only when it is closed.
class MeasureCategoriesTest : public MarkupFilesTest {
 protected:
  void SetUp() override {
    Open();
    // The categories live in the edit markup, so nothing below works without one. A fatal failure
    // here keeps the test body from running.
    ASSERT_EQ(viewer->NewMarkup(), S_OK);
  }
  ZODMarkupManager& Markups() { return *control->markupManager; }
  // Follows the edit markup's pointer without a check, so call it only while a markup is open for
  // editing.
  CMeasureCategoryList& EditCategories() { return Markups().GetEditMarkup()->GetOwnMeasureCategories(); }
  // The new category's GUID as 32 hexadecimal digits.
  std::u16string AddCategory(const char16_t* name) {
    MeasureCategoryValues values;
    values.name = name;
    values.color = DLColor(10, 20, 30);
    // Type, unit and measuring system come first; the tests read them back as Type() 1 (an area),
    // Unit() 3 and System() 2.
    values.units = MeasureUnitSettings::Of(1, 3, 2, 0, 2);
    // Create works on the list alone: the new category does not become the current one until a
    // test makes it so.
    return Text(System::GuidToHexString(EditCategories().Create(values)));
  }
  static std::u16string Text(const DLString& text) { return std::u16string(text.GetData(), text.GetLength()); }
  static DLString Wide(const std::u16string& text) { return DLString(text.c_str()); }
  // The hexadecimal letters in the other case.
  static std::u16string OtherCase(std::u16string text) {
    // Digits and other characters pass through unchanged: "0A9f" becomes "0a9F".
    for (char16_t& c : text) {
      if (c >= u'A' && c <= u'F') c = static_cast<char16_t>(c - u'A' + u'a');
      else if (c >= u'a' && c <= u'f') c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return text;
  }
  std::u16string Found(const std::u16string& guid) {
    const CMeasureCategoryRecord* category = Markups().FindMeasureCategory(Wide(guid));
    return category != nullptr ? Text(category->GetName()) : u"(none)";
  }
  std::u16string Current() {
    const CMeasureCategoryRecord* category = Markups().GetCurrentMeasureCategory();
    return category != nullptr ? Text(category->GetName()) : u"(none)";
  }
  // The tests compare this with lists of one name or none, so they settle nothing about the order
  // of several categories.
  std::vector<std::u16string> Collected() {
    std::vector<std::u16string> names;
    for (const CMeasureCategoryRecord* category : Markups().GetMeasureCategories()) names.push_back(Text(category->GetName()));
    return names;
  }
  // Adds to the selection instead of replacing it: two calls in a row leave two markups selected.
  // Call ClearSelection first to have one selected alone. The pump lets the pending messages run
  // before the test looks at the result.
  void Select(const std::u16string& id) {
    ASSERT_EQ(viewer->ModifyMarkupEntity(com::Bstr(id).Get(), 0, com::Bstr(u"").Get()), S_OK);
    driver.PumpUntilIdle();
  }
  // Also used right after CreateMarkups, so that a test does not depend on what creating the
  // markups left selected.
  void ClearSelection() {
    control->GetMarkupController()->ClearSelection(true);
    driver.PumpUntilIdle();
  }
};

TEST_F(MeasureCategoriesTest, AGuidTextIsReadByItsLast32CharactersInAnyLetterCase) {
  const std::u16string slab = AddCategory(u"Slab");
  AddCategory(u"Rail");
  // The prefixed text has 42 characters and its last 32 are Slab's digits, so it matches. With
  // "00" appended there are 34, and the last 32 start at Slab's third digit, which names no
  // category. Without its first digit the text has 31, too few for a GUID.
  const struct {
    std::u16string guid;
    const char16_t* found;
  } cases[] = {
      {slab, u"Slab"},
      {OtherCase(slab), u"Slab"},
      {u"0123456789" + slab, u"Slab"},
      {slab + u"00", u"(none)"},
      {slab.substr(1), u"(none)"},
      {u"", u"(none)"},
      {u"not a guid at all", u"(none)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Found(c.guid), c.found) << std::string(c.guid.begin(), c.guid.end());
}

TEST_F(MeasureCategoriesTest, TheCurrentCategoryIsMadeOnceAndForgottenWhenItIsDeleted) {
  const std::u16string slab = AddCategory(u"Slab");
  const std::u16string rail = AddCategory(u"Rail");
  // Adding two categories has chosen neither of them.
  EXPECT_EQ(Current(), u"(none)");
  Markups().SetCurrentMeasureCategory(Wide(OtherCase(slab)), 1);
  EXPECT_EQ(Current(), u"Slab");
  EXPECT_EQ(Text(Markups().GetCurrentMeasureCategoryGuid()), slab) << "kept as the category's own digits";
  Markups().SetCurrentMeasureCategory(Wide(slab), 1);
  EXPECT_EQ(Text(Markups().GetCurrentMeasureCategoryGuid()), slab);
  Markups().ApplyCurrentCategoryToDefaults();
  // Blue is the last value of DLColor(10, 20, 30), so red and blue exchanged on the way would read
  // 10 here.
  EXPECT_EQ(Markups().GetTakeoffDefaults().color.blue, 30);
  EXPECT_EQ(Markups().GetTakeoffDefaults().Type(), 1);
  EXPECT_EQ(Markups().GetTakeoffDefaults().Unit(), 3);

  // A deleted category is not found, not collected and not made current.
  ASSERT_TRUE(Markups().DeleteMeasureCategory(Wide(rail)));
  EXPECT_TRUE(Markups().IsTakeoffTemplateModified());
  EXPECT_EQ(Found(rail), u"(none)");
  EXPECT_EQ(Collected(), std::vector<std::u16string>{u"Slab"});
  // Naming a deleted category is ignored and does not clear the choice, so Slab stays current.
  Markups().SetCurrentMeasureCategory(Wide(rail), 1);
  EXPECT_EQ(Current(), u"Slab");
  EXPECT_FALSE(Markups().DeleteMeasureCategory(Wide(rail))) << "deleted once";

  // Deleting the current one, named in other letters, leaves none current; undo brings it back.
  ASSERT_TRUE(Markups().DeleteMeasureCategory(Wide(OtherCase(slab))));
  EXPECT_EQ(Current(), u"(none)");
  EXPECT_EQ(Markups().GetCurrentMeasureCategoryGuid().GetLength(), 0);
  EXPECT_TRUE(Collected().empty());
  // One undo takes back the latest deletion, Slab's. The test checks that Slab can be found again,
  // not that it is current again.
  ASSERT_EQ(viewer->Undo(), S_OK);
  EXPECT_EQ(Found(slab), u"Slab");
}

// The current category decides which measurement markup tools may be chosen (a length one the
// line tools, an area one the area tools) and is the one they draw in and bind to.
TEST_F(MeasureCategoriesTest, TheCurrentCategoryChoosesTheMeasurementToolsThatDrawInIt) {
  IRedlineableController* controller = control->GetMarkupController();
  ASSERT_NE(controller, nullptr);
  // Asks for a tool and returns the one then in force. A refused tool still answers S_OK, so only
  // reading the tool back shows the refusal.
  const auto tool = [&](SHORT wanted) {
    EXPECT_EQ(viewer->put_MouseTool(wanted), S_OK);
    SHORT now = 0;
    EXPECT_EQ(viewer->get_MouseTool(&now), S_OK);
    return now;
  };
  EXPECT_NE(tool(44), 44) << "no current category";
  const std::u16string slab = AddCategory(u"Slab");
  Markups().SetCurrentMeasureCategory(Wide(slab), 1);
  // The controller's default properties carry the current category's GUID, which is how newly
  // drawn measurements come to be bound to it.
  EXPECT_EQ(Text(controller->GetDefaultMarkupProperties()->MeasureCategoryGuid), slab);
  EXPECT_NE(tool(42), 42) << "an area category draws no lines";
  EXPECT_EQ(tool(44), 44);

  const struct {
    SHORT tool;
    bool measures;
  } cases[] = {{44, true}, {7, true}, {18, false}, {10, false}};
  for (const auto& c : cases) {
    // Must hold before the next check, which would otherwise speak of whatever tool stayed in
    // force. Tool 44 is allowed here only because Slab is still current.
    ASSERT_EQ(tool(c.tool), c.tool);
    EXPECT_EQ(control->IsMeasureToolActive(), c.measures) << c.tool;
  }

  ASSERT_TRUE(Markups().DeleteMeasureCategory(Wide(slab)));
  // Deleting the category empties the GUID in the defaults too, so new markups are not bound to a
  // category that is gone.
  EXPECT_EQ(controller->GetDefaultMarkupProperties()->MeasureCategoryGuid.GetLength(), 0);
}

TEST_F(MeasureCategoriesTest, ANameIsTakenOnlyByAnotherLiveCategory) {
  const std::u16string slab = AddCategory(u"Slab");
  const std::u16string rail = AddCategory(u"Rail");
  const std::u16string gone = AddCategory(u"Beam");
  ASSERT_TRUE(Markups().DeleteMeasureCategory(Wide(gone)));
  // The GUID names the category being renamed, whose own name does not count as a clash. "RAIL"
  // with Slab's GUID meets Rail and is taken; "Slab" with Slab's GUID meets only itself and is
  // free. An empty GUID excludes no category.
  const struct {
    const char16_t* name;
    std::u16string guid;
    bool taken;
  } cases[] = {
      {u"RAIL", slab, true},        // another category's name, any letter case
      {u"Slab", slab, false},       // keeping its own name
      {u"slab", OtherCase(slab), false},
      {u"Slab", u"", true},         // a new category
      {u"Beam", slab, false},       // the deleted category's name is free
      {u"Post", rail, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Markups().MeasureCategoryNameExists(DLString(c.name), Wide(c.guid)), c.taken)
        << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name));
}

TEST_F(MeasureCategoriesTest, SelectingOneMeasurementMakesItsCategoryCurrent) {
  const std::u16string slab = AddCategory(u"Slab");
  const std::u16string rail = AddCategory(u"Rail");
  // The first measurement belongs to Rail, the category added second, so following it cannot be
  // confused with taking the first in the list.
  const std::vector<std::u16string> ids =
      CreateMarkups({{"MeasureRectangle", u"", 0.2, 0.2, 0.4, 0.4, u"categoryguid=\"" + rail + u"\""},
                     {"MeasureRectangle", u"", 0.5, 0.5, 0.7, 0.7, u"categoryguid=\"" + slab + u"\""},
                     {"Line", u"", 0.1, 0.8, 0.3, 0.9}});
  ASSERT_EQ(ids.size(), 3u);
  ClearSelection();
  Select(ids[0]);
  EXPECT_EQ(Current(), u"Rail");
  // Two selected: no single measurement to follow.
  Select(ids[1]);
  // Slab here would mean that the latest click was followed even with two measurements selected.
  EXPECT_EQ(Current(), u"Rail");
  ClearSelection();
  Select(ids[1]);
  EXPECT_EQ(Current(), u"Slab");
  // A markup without a category leaves the current one.
  ClearSelection();
  Select(ids[2]);
  EXPECT_EQ(Current(), u"Slab");
}

TEST_F(MeasureCategoriesTest, ACategoryTypedInTheDialogIsMadeCurrentAndOneUndoTakesItAway) {
  // Filled by the queued actions while the dialog is open, so both must outlive the call that
  // shows it.
  std::u16string offered, unit;
  driver.Answer(Match::Dialog(CMeasureCategoryDlg::kTemplate),
                {Action::Run([&](HWND dialog) {
                   offered = Text(DialogItemText(dialog, CMeasureCategoryDlg::kName));
                   unit = Text(DialogItemText(dialog, CMeasureCategoryDlg::kUnit));
                 }),
                 Action::Click(CMeasureCategoryDlg::kAreaRadio), Action::SetText(CMeasureCategoryDlg::kName, u"Slab"),
                 Action::Click(IDOK)});
  const std::u16string slab = Text(Markups().CreateMeasureCategory());
  // Zero pending answers proves that the dialog really appeared and used the queued steps.
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_EQ(offered, u"");
  EXPECT_EQ(unit, u"m") << "the takeoff defaults: metres";
  ASSERT_EQ(slab.size(), 32u);
  EXPECT_EQ(Current(), u"Slab");
  EXPECT_EQ(Markups().GetCurrentMeasureCategory()->GetValues().Type(), 1);
  EXPECT_EQ(Markups().GetTakeoffDefaults().Type(), 1) << "the new category's settings are the defaults";
  EXPECT_TRUE(Markups().IsTakeoffTemplateModified());

  // The next one starts from the current category; a cancelled dialog makes nothing.
  driver.Answer(Match::Dialog(CMeasureCategoryDlg::kTemplate),
                {Action::Run([&](HWND dialog) { offered = Text(DialogItemText(dialog, CMeasureCategoryDlg::kName)); }),
                 Action::Click(IDCANCEL)});
  // An empty GUID is how the caller learns that the dialog was cancelled.
  EXPECT_EQ(Markups().CreateMeasureCategory().GetLength(), 0);
  EXPECT_EQ(offered, u"") << "a new category's name starts empty";
  EXPECT_EQ(Collected(), std::vector<std::u16string>{u"Slab"});

  // A single undo reaches the creation of Slab, so the cancelled dialog left no undo step of its
  // own.
  ASSERT_EQ(viewer->Undo(), S_OK);
  EXPECT_TRUE(Collected().empty());
}

TEST_F(MeasureCategoriesTest, AnEditedCategoryKeepsItsKindRefusesATakenNameAndIsUndoneInOneStep) {
  const std::u16string slab = AddCategory(u"Slab");
  AddCategory(u"Rail");
  std::vector<std::u16string> warnings;
  // The first OK is refused because "rail" matches Rail in any letter case. The dialog stays open,
  // and the same answer goes on to type "Floor", choose the other system and press OK again.
  driver.Answer(Match::Dialog(CMeasureCategoryDlg::kTemplate),
                {Action::SetText(CMeasureCategoryDlg::kName, u"rail"), Action::Click(IDOK),
                 Action::SetText(CMeasureCategoryDlg::kName, u"Floor"), Action::Select(CMeasureCategoryDlg::kSystem, 1),
                 Action::Click(IDOK)});
  // Queued before the edit starts, since the warning opens while the category dialog is still up.
  // The item 0xFFFF holds the message box's text.
  driver.Answer(Match::Caption(u"Invalid Category Name"),
                {Action::Run([&](HWND box) { warnings.push_back(Text(DialogItemText(box, 0xFFFF))); }),
                 Action::Click(IDOK)});
  ASSERT_TRUE(Markups().EditMeasureCategory(Wide(OtherCase(slab))));
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_EQ(warnings, std::vector<std::u16string>{u"Category name already exists"});
  const MeasureCategoryValues edited = Markups().FindMeasureCategory(Wide(slab))->GetValues();
  EXPECT_EQ(Text(edited.name), u"Floor");
  EXPECT_EQ(edited.Type(), 1) << "an area stays an area";
  // The system went from 2 to 1, and with it the unit from 3 to 0: the old unit is not carried
  // over into the new system.
  EXPECT_EQ(edited.System(), 1);
  EXPECT_EQ(edited.Unit(), 0) << "English starts in inches";
  EXPECT_TRUE(Markups().IsTakeoffTemplateModified());

  // Keeping its own name is no clash.
  driver.Answer(Match::Dialog(CMeasureCategoryDlg::kTemplate), {Action::Click(IDOK)});
  EXPECT_TRUE(Markups().EditMeasureCategory(Wide(slab)));
  EXPECT_EQ(driver.PendingAnswers(), 0u);

  // One undo for each of the two accepted dialogs. The name and the system come back together,
  // System() from 1 to 2.
  ASSERT_EQ(viewer->Undo(), S_OK);
  ASSERT_EQ(viewer->Undo(), S_OK);
  EXPECT_EQ(Found(slab), u"Slab");
  EXPECT_EQ(Markups().FindMeasureCategory(Wide(slab))->GetValues().System(), 2);
}

// No answer is queued on the driver, as none of these calls should get as far as a dialog.
TEST_F(MeasureCategoriesTest, WithoutAnEditMarkupOrASuchCategoryNoDialogIsShown) {
  const std::u16string slab = AddCategory(u"Slab");
  ASSERT_TRUE(Markups().DeleteMeasureCategory(Wide(slab)));
  EXPECT_FALSE(Markups().EditMeasureCategory(Wide(slab))) << "deleted";
  EXPECT_FALSE(Markups().EditMeasureCategory(Wide(u"not a guid")));
  LONG cancelled = 0;
  // From here on even creating, which needs no existing category, returns an empty GUID.
  ASSERT_EQ(viewer->CloseMarkupEdit(0, &cancelled), S_OK);
  EXPECT_EQ(Markups().CreateMeasureCategory().GetLength(), 0);
  EXPECT_FALSE(Markups().EditMeasureCategory(Wide(slab)));
}

TEST_F(MeasureCategoriesTest, TheSoleMarkupIsTheOneSelectedAlone) {
  const std::vector<std::u16string> ids =
      CreateMarkups({{"Line", u"", 0.2, 0.6, 0.5, 0.8}, {"Line", u"", 0.3, 0.2, 0.6, 0.4}});
  ASSERT_EQ(ids.size(), 2u);
  ClearSelection();
  EXPECT_EQ(Markups().GetSoleMarkup(), nullptr) << "none selected";
  Select(ids[1]);
  const CRedlineElement* sole = Markups().GetSoleMarkup();
  ASSERT_NE(sole, nullptr);
  // Compared by address: the manager hands out the very element the entity manager finds, not a
  // copy.
  EXPECT_EQ(sole, control->entityManager->FindMarkup(Wide(ids[1])));
  Select(ids[0]);
  EXPECT_EQ(Markups().GetSoleMarkup(), nullptr) << "two selected";
  LONG cancelled = 0;
  ASSERT_EQ(viewer->CloseMarkupEdit(0, &cancelled), S_OK);
  EXPECT_EQ(Markups().GetSoleMarkup(), nullptr) << "no edit markup";
}

TEST_F(MeasureCategoriesTest, ABurnInWithoutRedactionsLeavesTheMarkupsAsTheyWere) {
  CreateMarkups({{"Line", u"", 0.2, 0.6, 0.5, 0.8}});
  ZODRedlineDocument* edit = Markups().GetEditMarkup();
  // The state is read before any burn-in call and compared after each round, so the test does not
  // assume what a new markup starts with.
  const bool editable = edit->IsEditable();
  const int mode = edit->GetRedactionMode();
  const bool applied = edit->GetRedactionsApplied();
  const auto unchanged = [&] {
    EXPECT_EQ(edit->IsEditable(), editable);
    EXPECT_EQ(edit->GetRedactionMode(), mode);
    EXPECT_EQ(edit->GetRedactionsApplied(), applied);
  };
  // Neither round may end as burned in. The first reports success with nothing prepared; the
  // second prepares but reports that the output failed.
  Markups().ResetMarkupsAfterBurnIn(true);
  unchanged();
  EXPECT_FALSE(Markups().IsBurnedIn()) << "nothing was prepared";
  Markups().PrepareBurnIn(true);
  Markups().ResetMarkupsAfterBurnIn(false);
  unchanged();
  EXPECT_FALSE(Markups().IsBurnedIn()) << "the output was not reached";
}

}  // namespace
}  // namespace OXU::testing
