// The takeoff export: the lines of Walls and Doors as a spreadsheet reads them back (python3's
// csv module), names quoted so that a spreadsheet neither splits nor runs them, the file's bytes,
// and targets that cannot be written reported with nothing half-written left. Then the export
// dialog run headless: which buttons the selection allows, and the clipboard holding the file's
// text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/SystemClipboard.h"
#include "markup/model/CMeasureCategoryRecord.h"
#include "platform/win/Modal.h"
#include "platform/win/clipboard.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/testing/Driver.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/tasks/CMeasureExportDlg.h"
#include "ui/tasks/MeasurementManager.h"
#include "ui/tasks/TakeoffExport.h"

namespace OXU {
namespace {

using oxu::win::ModalKind;
using oxu::win::testing::Action;
using oxu::win::testing::Match;

// Built from pointer and length, not up to the first zero unit, so a stray zero inside the text
// would show up in a comparison.
std::u16string Text(const DLString& text) { return std::u16string(text.GetData(), static_cast<size_t>(text.GetLength())); }

// Walls: a length in feet, English, two decimals, 120 inches; Doors: a count of 3.
std::vector<TakeoffTotal> WallsAndDoors() {
  return {{DLString(u"Walls"), MeasureUnitSettings::Of(0, 1, 1, 0, 2), 120.0},
          {DLString(u"Doors"), MeasureUnitSettings::Of(2, 0, 1, 0, 2), 3.0}};
}

DLString ExportText(const std::vector<TakeoffTotal>& totals) {
  // The formatter gets null for its three pointers and lives only for this call, so each text is
  // built with a fresh one and nothing carries over between tests.
  const MeasurementManager formatter(nullptr, nullptr, nullptr, MeasurementManager::Registration::kTemporary);
  return BuildTakeoffExportText(totals, formatter);
}

// The rows python3's csv module reads from the file, one line per row, fields joined by "|".
std::string CsvRows(const std::string& path) {
  // The utf-8-sig codec takes the byte-order mark off; otherwise it would stand before the first
  // quote and the name would not be read as a quoted field. The empty newline argument leaves the
  // CR LF ends to the csv module, and skipinitialspace drops the blank after each comma.
  return testsupport::CommandOutput(
      "python3 -c 'import csv,sys\n"
      "for row in csv.reader(open(sys.argv[1], encoding=\"utf-8-sig\", newline=\"\"), skipinitialspace=True):\n"
      "  print(\"|\".join(row))' " + path);
}

TEST(TakeoffExport, WallsAndDoorsReadBackAsTheirNameTotalAndUnit) {
  // 120 inches / 12 = 10 feet, shown with two decimals. The two blanks after 10.00 belong to the
  // formatted total, while the count has neither decimals nor blanks.
  EXPECT_EQ(Text(ExportText(WallsAndDoors())), u"\"Walls\", 10.00  , ft\r\n\"Doors\", 3, count\r\n");
  testsupport::ScratchFolder folder;
  const std::string path = folder.Native("takeoff.csv");
  std::string reason;
  ASSERT_TRUE(WriteTakeoffExportFile(DLString(folder.Wide("takeoff.csv").c_str()), ExportText(WallsAndDoors()), reason));
  const std::string bytes = testsupport::ReadBytes(path);
  EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  // A zero byte would mean 16-bit units or a string terminator had reached the file.
  EXPECT_EQ(bytes.find('\0'), std::string::npos);
  EXPECT_EQ(bytes.substr(3), "\"Walls\", 10.00  , ft\r\n\"Doors\", 3, count\r\n");
  // Only blanks at the start of a field are skipped, so the two after 10.00 are still there when
  // the row is read back.
  EXPECT_EQ(CsvRows(path), "Walls|10.00  |ft\nDoors|3|count\n");
}

TEST(TakeoffExport, NamesAreQuotedAndNeverRunAsFormulas) {
  // Each case gives the name, its quoted form and what the csv reader returns. Inner quotes are
  // doubled and read back as one. A leading =, +, - or @ gets an apostrophe that stays part of the
  // name when read; in Doors=2 the sign is not first, so nothing is added.
  const struct {
    const char16_t* name;
    const char16_t* quoted;
    const char* read;
  } cases[] = {
      {u"Walls, inner", u"\"Walls, inner\"", "Walls, inner"},
      {u"6\" pipe", u"\"6\"\" pipe\"", "6\" pipe"},
      {u"=HYPERLINK(\"x\")", u"\"'=HYPERLINK(\"\"x\"\")\"", "'=HYPERLINK(\"x\")"},
      {u"+1", u"\"'+1\"", "'+1"},
      {u"-1", u"\"'-1\"", "'-1"},
      {u"@SUM", u"\"'@SUM\"", "'@SUM"},
      {u"Doors=2", u"\"Doors=2\"", "Doors=2"},
      {u"", u"\"\"", ""},
  };
  testsupport::ScratchFolder folder;
  for (const auto& c : cases) {
    const std::string label(c.read);
    EXPECT_EQ(Text(QuotedTakeoffName(DLString(c.name))), c.quoted) << label;
    std::string reason;
    const std::vector<TakeoffTotal> one{{DLString(c.name), MeasureUnitSettings::Of(2, 0, 1, 0, 2), 1.0}};
    // Each round writes the same file, so from the second case on this also checks that an
    // existing export is replaced: a row left over from the round before would fail the comparison
    // below.
    ASSERT_TRUE(WriteTakeoffExportFile(DLString(folder.Wide("one.csv").c_str()), ExportText(one), reason));
    EXPECT_EQ(CsvRows(folder.Native("one.csv")), label + "|1|count\n") << label;
  }
}

TEST(TakeoffExport, ATargetThatCannotBeWrittenIsLeftAsItWasWithNothingBeside) {
  testsupport::ScratchFolder folder;
  std::filesystem::create_directory(folder.path() / "folder");
  testsupport::WriteBytes(folder.Native("plain"), "a file");
  testsupport::WriteBytes(folder.Native("kept.csv"), "old");
  std::filesystem::create_directory(folder.path() / "locked");
  // Read and execute without write: the folder can be listed and entered, but no file can be
  // created in it.
  std::filesystem::permissions(folder.path() / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  struct Target {
    std::string path;
    const char* what;
  };
  // The targets fail at different points: a folder cannot be opened as a file, a path through a
  // plain file does not resolve, and /dev/full can be opened but refuses the data with a no-space
  // error.
  std::vector<Target> targets{{folder.Native("folder"), "a folder"},
                              {folder.Native("plain") + "/out.csv", "a file taken for a folder"},
                              {"/dev/full", "a full device"}};
  // The owner's permissions do not hold the superuser back.
  if (geteuid() != 0) targets.push_back({folder.Native("locked") + "/out.csv", "a folder without write permission"});
  const DLString text = ExportText(WallsAndDoors());
  for (const Target& target : targets) {
    std::string reason;
    EXPECT_FALSE(WriteTakeoffExportFile(DLString(std::u16string(target.path.begin(), target.path.end()).c_str()), text, reason))
        << target.what;
    EXPECT_FALSE(reason.empty()) << target.what;
  }
  {
    // A disk that fills while the file is written.
    testsupport::FileSizeLimit full(16);
    std::string reason;
    // The export is 44 bytes, 3 for the mark and 22 and 19 for the rows, so a limit of 16 stops it
    // partway rather than at the start.
    EXPECT_FALSE(WriteTakeoffExportFile(DLString(folder.Wide("kept.csv").c_str()), text, reason));
    EXPECT_FALSE(reason.empty());
  }
  // The old content must survive a write that had already begun, so the target may not be emptied
  // before the new text is complete.
  EXPECT_EQ(testsupport::ReadBytes(folder.Native("kept.csv")), "old");
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) left.push_back(entry.path().filename());
  // Directory iteration has no fixed order, so the names are sorted before they are compared. A
  // temporary file left by a failed write would appear here as an extra name.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"folder", "kept.csv", "locked", "plain"}));
  EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "folder"));
  // Removing entries from a folder needs write permission on it, so the rights are given back
  // before the scratch folder goes out of scope.
  std::filesystem::permissions(folder.path() / "locked", std::filesystem::perms::owner_all);
}

class TakeoffExportDialog : public ::testing::Test {
 protected:
  // Reports the driver's own failures as test failures, so a script that goes wrong does not pass
  // unnoticed.
  void SetUp() override { driver.OnFailure([](const std::string& message) { ADD_FAILURE() << message; }); }
  static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
  // Save to Clipboard, Save to File, Select All, Deselect All.
  static std::vector<bool> Buttons(HWND dialog) {
    return {Enabled(dialog, CMeasureExportDlg::kToClipboard), Enabled(dialog, CMeasureExportDlg::kToFile),
            Enabled(dialog, CMeasureExportDlg::kSelectAll), Enabled(dialog, CMeasureExportDlg::kDeselectAll)};
  }
  CMeasureExportDlg::Setup MakeSetup(const std::string& path) {
    CMeasureExportDlg::Setup setup;
    // Stands in for the file chooser and accepts at once. The path is captured by value because
    // the callback outlives this function's argument.
    setup.chooseFile = [path](HWND, DLString& chosen) {
      chosen = DLString(std::u16string(path.begin(), path.end()).c_str());
      return true;
    };
    // Writes into the fixture, so the fixture must outlive the dialog that holds this callback.
    setup.showHelp = [this](int topic) { help = topic; };
    return setup;
  }

  oxu::win::testing::Driver driver;
  testsupport::ScratchFolder folder;
  int help = 0;
  // Walls in feet and Doors as a count, without measurements yet.
  CMeasureCategoryRecord walls{GUID{1, 0, 0, {}}, DLString(u"Walls"), DLColor(), MeasureUnitSettings::Of(0, 1, 1, 0, 2)};
  CMeasureCategoryRecord doors{GUID{2, 0, 0, {}}, DLString(u"Doors"), DLColor(), MeasureUnitSettings::Of(2, 0, 1, 0, 2)};
};

TEST_F(TakeoffExportDialog, TheSelectionDecidesWhatTheButtonsAllowAndWhatIsExported) {
  std::vector<std::vector<bool>> states;
  // Each call makes an action that records the button states when the script reaches it, not when
  // the script is put together.
  const auto look = [&] { return Action::Run([&](HWND dialog) { states.push_back(Buttons(dialog)); }); };
  // The script is queued before DoModal, which does not return until one of its actions closes the
  // dialog.
  driver.Answer(Match::Dialog(CMeasureExportDlg::kTemplate),
                {look(), Action::Click(CMeasureExportDlg::kDeselectAll), look(), Action::Run([&](HWND dialog) {
                   // A click on the second row, as the user picks it.
                   HWND list = GetDlgItem(dialog, CMeasureExportDlg::kList);
                   const int height = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
                   // One and a half row heights down is the middle of the second row: with rows of
                   // 16 the click lands at 24, inside 16 to 31.
                   driver.Click(list, POINT{10, height + height / 2});
                 }),
                 look(), Action::Click(CMeasureExportDlg::kToClipboard), Action::Click(CMeasureExportDlg::kToFile),
                 Action::Click(CMeasureExportDlg::kHelp), Action::Click(IDOK)});
  CMeasureExportDlg dialog(MakeSetup(folder.Native("doors.csv")), {&walls, &doors});
  EXPECT_EQ(dialog.DoModal(nullptr), IDOK);
  // Stops the test here if a look was missed, as the lines below index all three.
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(states[0], (std::vector<bool>{true, true, false, true})) << "all selected at first";
  EXPECT_EQ(states[1], (std::vector<bool>{false, false, true, false}));
  // With one of two rows selected there is something to save, something left to select and
  // something to deselect, so all four buttons are on.
  EXPECT_EQ(states[2], (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(help, CMeasureExportDlg::kHelpTopic);
  // Only the row picked by the click is exported, and its count is 0 because the record has no
  // measurements.
  EXPECT_EQ(testsupport::ReadBytes(folder.Native("doors.csv")), "\xEF\xBB\xBF\"Doors\", 0, count\r\n");
  const size_t length = System::GetClipboardTextLength(nullptr);
  // One unit more than the text leaves room for the terminator, which the resize below cuts off
  // again.
  std::u16string clipboard(length + 1, u'\0');
  ASSERT_TRUE(OpenClipboard(nullptr));
  System::GetClipboardText(clipboard.data(), clipboard.size(), nullptr);
  clipboard.resize(length);
  // The same row as in the file, but without the byte-order mark.
  EXPECT_EQ(clipboard, u"\"Doors\", 0, count\r\n");
}

TEST_F(TakeoffExportDialog, AFileThatCannotBeWrittenIsReportedByName) {
  std::vector<std::u16string> messages;
  driver.Answer(Match::Dialog(CMeasureExportDlg::kTemplate),
                {Action::Click(CMeasureExportDlg::kToFile), Action::Key(VK_ESCAPE)});
  // The message box opens while the click on the save button is still being handled, so it needs
  // its own answer, queued before the dialog runs.
  driver.Answer(Match::Kind(ModalKind::MessageBox),
                {Action::Run([&](HWND box) { messages.push_back(DialogItemText(box, 0xFFFF).GetData()); }),
                 Action::Click(IDOK)});
  CMeasureExportDlg dialog(MakeSetup(folder.Native("")), {&walls});
  // IDCANCEL comes from the Escape key, which shows that the failed save left the dialog open.
  EXPECT_EQ(dialog.DoModal(nullptr), IDCANCEL);
  ASSERT_EQ(messages.size(), 1u);
  const std::u16string name = folder.Wide("");
  EXPECT_EQ(messages[0].substr(0, name.size()), name);
  EXPECT_NE(messages[0].find(u"File is not writable."), std::u16string::npos);
}

}  // namespace
}  // namespace OXU
