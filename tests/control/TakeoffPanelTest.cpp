// The takeoff panel over the demo package's edit markup: its rows sorted by name (both ways), the
// row selected as the current category, New through the category dialog, Delete handing the
// current category to the next row, a category that is not editable kept, Export only with a
// category and its file read back by python3's csv module, and takeoff templates that are
// damaged, hostile or far too large refused by name with the panel as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "MarkupFilesFixture.h"
#include "control/services/CControlParameters.h"
#include "foundation/Guid.h"
#include "markup/model/CMeasureCategoryList.h"
#include "markup/model/ZODRedlineDocument.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/Controls.h"
#include "support/CommandOutput.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/shell/CPanelContainerCtrl.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/tasks/CMeasureCategoryDlg.h"
#include "ui/tasks/CMeasureExportDlg.h"
#include "ui/tasks/CMeasurementPanel.h"
#include "ui/tasks/MeasurementManager.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;
using Panel = CMeasurementPanel;

// The number SetDisplayPanel takes for this panel. ThePanel() finds the same panel through the
// container's own constant, so the two are kept apart.
constexpr LONG kTakeoffPanel = 4;

// Cuts each UTF-16 unit to one byte, which is right only for ASCII text such as the names, paths
// and totals compared here.
std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// Categories are made directly in the edit markup, while the panel is driven and read through its
// window: clicks and keys go in, list messages bring back what is displayed. Tests can so compare
// the rows with the markup manager's current category. Show() has to run before any helper that
// goes through ThePanel().
class TakeoffPanelTest : public MarkupFilesTest {
 protected:
  void SetUp() override {
    Open();
    // A fatal failure in SetUp keeps the test body from running, so tests can dereference the edit
    // markup without checking it.
    ASSERT_EQ(viewer->NewMarkup(), S_OK);
  }
  ZODMarkupManager& Markups() { return *control->markupManager; }
  // A new category of the edit markup: length in feet (English, two decimals), area, or count.
  std::u16string AddCategory(const char16_t* name, int kind = 0) {
    MeasureCategoryValues values;
    values.name = name;
    values.color = DLColor(10, 20, 30);
    values.units = MeasureUnitSettings::Of(kind, 1, 1, 0, 2);
    const GUID guid = Markups().GetEditMarkup()->GetOwnMeasureCategories().Create(values);
    // The hex digits are the form in which tests name a category later, in FindMeasureCategory and
    // in the categoryguid attribute of a markup.
    const DLString digits = System::GuidToHexString(guid);
    return std::u16string(digits.GetData(), static_cast<size_t>(digits.GetLength()));
  }
  void Show() {
    ASSERT_EQ(viewer->SetDisplayPanel(kTakeoffPanel, 1), S_OK);
    driver.PumpUntilIdle();
    ASSERT_NE(ThePanel(), nullptr);
  }
  // Looked up on each call rather than kept. The cast gives null when the container holds no panel
  // of this type, which Show() checks for the helpers that dereference it.
  Panel* ThePanel() { return dynamic_cast<Panel*>(control->panelContainer->GetPanel(CPanelContainerCtrl::kTakeoff)); }
  HWND Item(int id) { return GetDlgItem(ThePanel()->GetHwnd(), id); }
  bool Enabled(int id) { return IsWindowEnabled(Item(id)) != FALSE; }
  // The row travels in the message's first parameter and the column in iSubItem. The buffer starts
  // zeroed, so a cell that cannot be read comes back as an empty string.
  std::u16string Cell(int row, int column) {
    char16_t text[256] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 256;
    SendMessageW(Item(Panel::kList), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    return text;
  }
  // Names in the order the list displays them, so one comparison checks both the content and the
  // sorting.
  std::vector<std::u16string> Rows() {
    std::vector<std::u16string> names;
    const int count = static_cast<int>(SendMessageW(Item(Panel::kList), LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) names.push_back(Cell(row, Panel::kCategoryColumn));
    return names;
  }
  // The placeholder lets a comparison fail with readable text when no category is current, instead
  // of dereferencing null.
  std::u16string Current() {
    const CMeasureCategoryRecord* category = Markups().GetCurrentMeasureCategory();
    return category != nullptr ? std::u16string(category->GetName().GetData()) : u"(none)";
  }
  // Starting at -1 searches from before the first row; -1 as the result means that nothing is
  // selected.
  int SelectedRow() {
    return static_cast<int>(SendMessageW(Item(Panel::kList), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  }
  // A click on the row's name, as the user selects it.
  void ClickRow(int row) {
    // LVM_GETITEMRECT reads the wanted part of the row from the rectangle's left field; the zero
    // set here is LVIR_BOUNDS, the whole row. The click then lands 10 pixels inside its right
    // edge, at half its height.
    RECT box{};
    SendMessageW(Item(Panel::kList), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&box));
    driver.Advance(kOpeningAnimation);  // apart from the click before: no double click
    driver.Click(Item(Panel::kList), POINT{box.right - 10, (box.top + box.bottom) / 2});
    driver.PumpUntilIdle();
  }
  // A click on the header of the column.
  void ClickHeader(int column) {
    // The widths of the columns before this one add up to its left edge, so column 0 is clicked at
    // x = 5. The header lies at the top of the list, which is why y = 5 hits it and not a row.
    int left = 0;
    for (int c = 0; c < column; ++c)
      left += static_cast<int>(SendMessageW(Item(Panel::kList), LVM_GETCOLUMNWIDTH, c, 0));
    driver.Advance(kOpeningAnimation);
    driver.Click(Item(Panel::kList), POINT{left + 5, 5});
    driver.PumpUntilIdle();
  }
  void ClickButton(int id) {
    driver.ClickControl(ThePanel()->GetHwnd(), id);
    driver.PumpUntilIdle();
  }
  std::u16string Parameter(const char16_t* name) {
    return std::u16string(control->parameters->GetValue(DLString(name)).text.GetData());
  }
};

TEST_F(TakeoffPanelTest, RowsAreSortedByNameAndTheCategoryHeaderTurnsTheOrderEachClick) {
  AddCategory(u"slab");
  AddCategory(u"Beam");
  AddCategory(u"Rail");
  Show();
  EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"Beam", u"Rail", u"slab"})) << "letter case does not order";
  EXPECT_EQ(Cell(0, Panel::kCountColumn), u"0");
  EXPECT_EQ(Cell(0, Panel::kTotalColumn), u"0.00  ft");
  // The panel opens in ascending order, so the first click gives the descending one.
  ClickHeader(Panel::kCategoryColumn);
  EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"slab", u"Rail", u"Beam"}));
  // This click must also leave the direction alone: the next one on the category header goes back
  // to ascending, as if this one had not happened.
  ClickHeader(Panel::kCountColumn);
  EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"slab", u"Rail", u"Beam"})) << "another header sorts nothing";
  ClickHeader(Panel::kCategoryColumn);
  EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"Beam", u"Rail", u"slab"}));
  // A new row takes its place in the order chosen: the markup document tells the control that
  // its categories changed.
  AddCategory(u"Door");
  // Reload() is not called, so the row can only come from that notice, once the waiting messages
  // are handled. Door belongs between Beam and Rail.
  driver.PumpUntilIdle();
  EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"Beam", u"Door", u"Rail", u"slab"}));
}

// The row after the deleted one becomes current, or the row before it when the last was deleted.
// Of rows 0 to 2, deleting row 2 therefore leaves row 1, Rail.
TEST_F(TakeoffPanelTest, DeletingTheLastOfThreeRowsMakesTheSecondCurrent) {
  AddCategory(u"Beam");
  AddCategory(u"Rail");
  AddCategory(u"Slab");
  Show();
  ClickRow(2);
  EXPECT_EQ(Current(), u"Slab");
  EXPECT_EQ(Parameter(u"markuptoolbartype"), u"3") << "choosing a category shows the takeoff tools";
  ASSERT_TRUE(Enabled(Panel::kDelete));
  ClickButton(Panel::kDelete);
  EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"Beam", u"Rail"}));
  EXPECT_EQ(Current(), u"Rail");
  EXPECT_EQ(SelectedRow(), 1);
  // The Delete key on the first row hands it to the row after it.
  ClickRow(0);
  // The click before has made Beam current. Without it the key would act on Rail, current since
  // the first deletion.
  driver.Key(VK_DELETE);
  driver.PumpUntilIdle();
  EXPECT_EQ(Rows(), std::vector<std::u16string>{u"Rail"});
  EXPECT_EQ(Current(), u"Rail");
  // One undo takes back one deletion: Beam returns, Slab stays deleted.
  ASSERT_EQ(viewer->Undo(), S_OK);
  ThePanel()->Reload();
  EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"Beam", u"Rail"}));
}

TEST_F(TakeoffPanelTest, ACategoryThatIsNotEditableIsNeitherEditedNorDeleted) {
  const std::u16string fixed = AddCategory(u"Fixed");
  AddCategory(u"Open");
  Markups().FindMeasureCategory(DLString(fixed.c_str()))->SetEditable(false);
  Show();
  // The editable row comes first, so the buttons are seen enabled and then have to turn off when
  // the selection moves to Fixed.
  ClickRow(1);
  EXPECT_TRUE(Enabled(Panel::kEdit));
  EXPECT_TRUE(Enabled(Panel::kDelete));
  ClickRow(0);
  EXPECT_EQ(Current(), u"Fixed");
  EXPECT_FALSE(Enabled(Panel::kEdit));
  EXPECT_FALSE(Enabled(Panel::kDelete));
  driver.Key(VK_DELETE);
  driver.PumpUntilIdle();
  // The key and these direct calls go around the disabled buttons, so the handlers themselves have
  // to refuse the category.
  ThePanel()->OnControlClicked(Panel::kDelete);
  ThePanel()->OnControlClicked(Panel::kEdit);
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"Fixed", u"Open"}));
}

TEST_F(TakeoffPanelTest, ExportWaitsForACategoryThatNewMakesCurrent) {
  Show();
  EXPECT_TRUE(Rows().empty());
  EXPECT_FALSE(Enabled(Panel::kExport));
  EXPECT_FALSE(Enabled(Panel::kEdit));
  EXPECT_TRUE(Enabled(Panel::kNew));
  // The answer is queued before the click, because the dialog runs while the click is being
  // handled. None left pending afterwards shows that the dialog did appear.
  driver.Answer(Match::Dialog(CMeasureCategoryDlg::kTemplate),
                {Action::SetText(CMeasureCategoryDlg::kName, u"Walls"), Action::Click(IDOK)});
  ClickButton(Panel::kNew);
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_EQ(Rows(), std::vector<std::u16string>{u"Walls"});
  EXPECT_EQ(Current(), u"Walls");
  EXPECT_EQ(SelectedRow(), 0);
  EXPECT_TRUE(Enabled(Panel::kExport));
  EXPECT_TRUE(Enabled(Panel::kEdit));
}

TEST_F(TakeoffPanelTest, TheExportedFileHoldsEachCategorysTotalAsThePanelShowsIt) {
  const std::u16string slab = AddCategory(u"Slab", 1);
  // Spreadsheet programs take a leading equals sign as the start of a formula. The panel shows the
  // name as it is, while the exported file is expected to put an apostrophe before it.
  const std::u16string doors = AddCategory(u"=Doors", 2);
  // Both rectangles belong to Slab, giving it a count of 2; =Doors gets none and stays at 0.
  CreateMarkups({{"MeasureRectangle", u"", 0.2, 0.2, 0.4, 0.4, u"categoryguid=\"" + slab + u"\""},
                 {"MeasureRectangle", u"", 0.5, 0.5, 0.7, 0.7, u"categoryguid=\"" + slab + u"\""}});
  MeasurementManager& live = *control->measurementManager;
  // Taken before the export, to compare afterwards: the export needs scales for its totals but
  // must leave the live ones unchanged.
  const int records = live.GetPageRecordCount();
  const double factor = live.GetPageScaleFactor(0);
  Show();
  ASSERT_EQ(Rows(), (std::vector<std::u16string>{u"=Doors", u"Slab"}));
  EXPECT_EQ(Cell(1, Panel::kCountColumn), u"2");
  // Read from the panel rather than worked out here, so the file is held to what the user sees.
  const std::u16string total = Cell(1, Panel::kTotalColumn);
  const std::string file = folder.Native("takeoff.csv");
  // Two dialogs follow one another, the export choices and then the file dialog, and both answers
  // have to be waiting before the click.
  driver.Answer(Match::Dialog(CMeasureExportDlg::kTemplate), {Action::Click(CMeasureExportDlg::kToFile), Action::Click(IDOK)});
  AnswerFileDialog(file);
  ClickButton(Panel::kExport);
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  // A separate CSV reader judges the quoting. The utf-8-sig encoding drops a byte order mark if
  // there is one, and the total is printed directly followed by its unit, so =Doors gives 0count.
  const std::string rows = testsupport::CommandOutput(
      "python3 -c 'import csv,sys\n"
      "for row in csv.reader(open(sys.argv[1], encoding=\"utf-8-sig\", newline=\"\"), skipinitialspace=True):\n"
      "  print(row[0] + \"|\" + row[1] + row[2])' " + file);
  // The dialog lists the categories in the markup's own order.
  const std::string doorsLine = "'=Doors|0count\n", slabLine = "Slab|" + Narrow(total) + "\n";
  EXPECT_TRUE(rows == doorsLine + slabLine || rows == slabLine + doorsLine) << rows;
  EXPECT_EQ(live.GetPageRecordCount(), records) << "the live scales are not touched";
  EXPECT_EQ(live.GetPageScaleFactor(0), factor);
}

TEST_F(TakeoffPanelTest, ATemplateThatIsDamagedHostileOrTooLargeIsRefusedByNameAndChangesNothing) {
  AddCategory(u"Beam");
  Show();
  std::string huge = "<?xml version=\"1.0\"?>\n<TakeoffCategorySet><TakeoffCategoryList>";
  // Each entry takes 73 characters besides its number, so the file comes to nearly 7.8 million
  // bytes.
  for (int i = 0; i < 100000; ++i)
    huge += "<TakeoffCategory><CategoryName>C" + std::to_string(i) + "</CategoryName><Count/></TakeoffCategory>";
  huge += "</TakeoffCategoryList></TakeoffCategorySet>\n";
  // A file read but refused in part is reported as not loaded (12) besides its warning.
  const struct {
    const char* name;
    std::string content;
    bool notLoaded;
  } files[] = {
      {"damaged.xtt", "<?xml version=\"1.0\"?>\n<TakeoffCategorySet><TakeoffCategoryList><TakeoffCategory><Cat", false},
      {"hostile.xtt", "<?xml version=\"1.0\"?>\n<!DOCTYPE t [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;"
                      "&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY p SYSTEM \"/etc/passwd\">]>"
                      "<TakeoffCategorySet><TakeoffCategoryList><TakeoffCategory><CategoryName>&c;&p;</CategoryName>"
                      "<Count/></TakeoffCategory></TakeoffCategoryList></TakeoffCategorySet>\n", false},
      {"huge.xtt", huge, true},
  };
  // The first file breaks off inside a tag. In the second, expanding the entities would give a
  // name of 10 x 10 x 10 = 1000 letters followed by the text of a local file. The third is well
  // formed and only too large.
  for (const auto& f : files) {
    const std::string path = folder.Native(f.name);
    // The unnamed stream is closed at the end of this statement, so the whole content is on disk
    // before the control opens it.
    std::ofstream(path, std::ios::binary) << f.content;
    std::vector<std::u16string> messages;
    log->reply = [&](DISPID id, DISPPARAMS& params) {
      if (id != kRequestInfoMessageDisplay || params.cArgs != 3) return;
      // COM passes arguments last to first: of three, index 1 is the middle one, the text, and
      // index 0 the last, through which the host's answer goes back.
      if (params.rgvarg[1].vt == VT_BSTR) messages.emplace_back(com::BstrView(params.rgvarg[1].bstrVal));
      if ((params.rgvarg[0].vt & VT_BYREF) != 0) *params.rgvarg[0].plVal = 0;
    };
    Call(&IOrlixClientXView_1::OpenMarkupTakeoffTemplate, path);
    // The handler refers to this round's messages, so it has to go before they do.
    log->reply = nullptr;
    const std::vector<long> codes = ShownErrors();
    if (f.notLoaded) EXPECT_NE(std::find(codes.begin(), codes.end(), 12L), codes.end()) << f.name << ": not loaded";
    EXPECT_EQ(Rows(), std::vector<std::u16string>{u"Beam"}) << f.name;
    EXPECT_FALSE(Markups().IsTakeoffTemplateOpen()) << f.name;
    bool named = false;
    for (const std::u16string& message : messages) named = named || Narrow(message).find(f.name) != std::string::npos;
    EXPECT_TRUE(named) << f.name << ": " << (messages.empty() ? std::string("no message") : Narrow(messages.back()));
  }
}

}  // namespace
}  // namespace OXU::testing
