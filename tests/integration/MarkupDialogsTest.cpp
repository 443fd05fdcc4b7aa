// The plug-in's dialogs driven as a user would and written to PNG: the open dialog's columns,
// selection and sorting, the publish option, the save-file dialog's extension and the mail.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "PluginFixture.h"
#include "http/Logger.h"
#include "integration/ByteArraySourceStream.h"
#include "integration/DocData.h"
#include "integration/MarkupDialogs.h"
#include "platform/shell/shell.h"
#include "platform/win/Win.h"
#include "platform/win/commdlg/CommDlg.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/testing/Driver.h"

namespace plugintest {
namespace {

using oxu::win::ModalKind;
using oxu::win::testing::Action;
using oxu::win::testing::Match;

// Control id of the list inside the open dialog, whose own id is 103.
constexpr int kList = 203;

// Holds what a dialog test needs. A modal dialog keeps its Show call from returning, so a test
// first queues its answers with the driver and then makes the call, during which they are played.
// The driver is the first member and so is destroyed last, after the dialogs that it drives.
struct DialogTest : ::testing::Test {
  // Driver failures turn up in the middle of a dialog call, where no assertion of the test can see
  // them, so they are added to the running test as non-fatal failures.
  DialogTest() { driver.OnFailure([](const std::string& message) { ADD_FAILURE() << message; }); }

  // The open dialog for the names, looked at (and pictured) by `look` before `finish` ends it.
  int Open(const std::vector<std::u16string>& names, bool forReview, std::function<void(HWND list)> look,
           Action finish, std::vector<std::u16string>* chosen) {
    // The step may capture by reference because it runs while ShowMarkupOpenDialog below is still
    // on the stack. It has to come before `finish`, which closes the dialog and with it the list.
    // A second call in the same test overwrites open.png.
    driver.Answer(Match::Dialog(103), {Action::Run([&](HWND dialog) {
                                         HWND list = GetDlgItem(dialog, kList);
                                         if (look) look(list);
                                         EXPECT_TRUE(driver.RenderToPng(dialog, folder.Native("open.png")));
                                       }),
                                       finish});
    // The result is 0 after OK and 1 after Cancel.
    return dialogs.ShowMarkupOpenDialog(&doc, names, *chosen, forReview);
  }
  static std::vector<std::string> Headers(HWND list) {
    std::vector<std::string> headers;
    // There is no count to ask for, so the loop runs until the list refuses an index, which is the
    // first one past the last column.
    for (int i = 0;; ++i) {
      char16_t text[64] = {};
      LVCOLUMNW column{};
      column.mask = LVCF_TEXT;
      column.pszText = text;
      column.cchTextMax = 64;
      if (!SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column))) break;
      headers.push_back(Narrow(std::u16string(text)));
    }
    return headers;
  }
  // The row travels in wParam and the column in iSubItem. The buffer starts zeroed, so a cell
  // without text reads as an empty string.
  static std::string Cell(HWND list, int row, int column) {
    char16_t text[128] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 128;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return Narrow(std::u16string(text));
  }
  // Clicks on the rows, the first alone and the others with Ctrl held.
  void Select(HWND list, std::initializer_list<int> rows) {
    // The first click carries no modifier and so replaces the selection the dialog opened with;
    // the later ones add to it with Ctrl.
    UINT mods = 0;
    for (int row : rows) {
      RECT rect{};
      // LVM_GETITEMRECT reads from `left` which part of the row is wanted and then overwrites it
      // with the answer, so it must be set anew for each row.
      rect.left = 0;  // LVIR_BOUNDS
      SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
      driver.Advance(1000);
      driver.Click(list, POINT{rect.left + 10, (rect.top + rect.bottom) / 2}, oxu::win::input::Button::Left, mods);
      mods = oxu::win::testing::kCtrl;
    }
  }
  // A click on a column's header, well apart from the one before.
  void ClickHeader(HWND list, int column) {
    driver.Advance(1000);
    // Counts on columns 120 wide: column 2 is clicked at x = 270, inside its span of 240 to 359,
    // and y = 5 lies in the header.
    driver.Click(list, POINT{column * 120 + 30, 5});
  }

  oxu::win::testing::Driver driver;
  testsupport::ScratchFolder folder;
  integration::DocData doc;
  integration::MarkupDialogs dialogs{nullptr};
};

TEST_F(DialogTest, ColumnsNeedEveryEntryToHaveAnAuthorAndAValidDate) {
  // The logger is shared by the whole process, so the level raised here is put back once both
  // dialogs are done.
  http::Logger& logger = http::Logger::GetInstance();
  logger.SetLogFilePath(folder.Wide("client.log"));
  logger.SetLevel(http::kTrace);
  std::vector<std::u16string> chosen;
  std::vector<std::string> headers;
  const auto read = [&](HWND list) { headers = Headers(list); };
  // One author "none" takes the Author column away for all three rows, while the dates 100, 200
  // and 300 keep the Date column.
  EXPECT_EQ(Open({u"a|ann|100", u"b|none|200", u"c|cy|300"}, false, read, Action::Click(IDOK), &chosen), 0);
  EXPECT_EQ(headers, (std::vector<std::string>{"Name", "Date"}));
  // Here the date 0 counts as invalid and removes the Date column, though the first row has a good
  // one.
  EXPECT_EQ(Open({u"a|ann|100", u"b|bob|0"}, false, read, Action::Click(IDOK), &chosen), 0);
  EXPECT_EQ(headers, (std::vector<std::string>{"Name", "Author"}));
  logger.SetLevel(http::Logger::kDefaultLevel);
  std::string log;
  // Zero bytes are dropped so that a plain search finds the text even where each letter was
  // written as two bytes.
  for (const char c : testsupport::ReadBytes(folder.Native("client.log")))
    if (c != 0) log += c;
  EXPECT_TRUE(Has(log, "invalid date")) << log;
  // No row was clicked, so OK returned the first one, which the dialog had selected by itself.
  EXPECT_EQ(Narrow(chosen.at(0)), "a|ann|100");
  EXPECT_TRUE(std::filesystem::file_size(folder.Native("open.png")) > 0);
}

TEST_F(DialogTest, ReviewTakesSeveralRowsTopDownOtherModesOne) {
  const std::vector<std::u16string> names = {u"b|ann|100", u"a|bob|200", u"c|cy|300"};
  std::vector<std::u16string> chosen;
  // Sorted by name descending (c, b, a), the first and last displayed rows.
  const auto pick = [&](HWND list) {
    ClickHeader(list, 0);
    Select(list, {2, 0});
  };
  ASSERT_EQ(Open(names, true, pick, Action::Click(IDOK), &chosen), 0);
  EXPECT_EQ(chosen, (std::vector<std::u16string>{u"c|cy|300", u"a|bob|200"}));
  // The same two clicks outside review leave a single choice.
  ASSERT_EQ(Open(names, false, pick, Action::Click(IDOK), &chosen), 0);
  EXPECT_EQ(chosen.size(), 1u);
  std::u16string stamp;
  // No header is clicked here, so the rows stand as given, b, a, c. Row 2 is c and row 1 is a,
  // which makes a the last one clicked.
  driver.Answer(Match::Dialog(103), {Action::Run([&](HWND dialog) { Select(GetDlgItem(dialog, kList), {2, 1}); }),
                                     Action::Click(IDOK)});
  ASSERT_EQ(dialogs.ShowOpenStampTemplateDialog(&doc, names, &stamp, true), 0);
  EXPECT_EQ(Narrow(stamp), "a|bob|200") << "the row clicked last";
  // `chosen` still holds the entry from the earlier call; Cancel has to empty it.
  ASSERT_EQ(Open(names, true, pick, Action::Click(IDCANCEL), &chosen), 1);
  EXPECT_TRUE(chosen.empty());
}

TEST_F(DialogTest, HeadersSortNameDescendingThenAscendingAndDateNewestFirst) {
  doc.SetParam(u"dateformat", u"%d.%m.%Y");
  // The times fall in 2013 (b), 2001 (a) and 2008 (c), so newest first is b, c, a. The first is
  // midday UTC on 31 December, which keeps the expected date the same in time zones less than
  // twelve hours away.
  const std::vector<std::u16string> names = {u"b|ann|1388491200", u"a|bob|1000000000", u"c|cy|1200000000"};
  std::vector<std::u16string> chosen;
  std::vector<std::string> order;
  std::string date;
  const auto look = [&](HWND list) {
    const auto column = [&](int index) {
      std::string text;
      for (int row = 0; row < 3; ++row) text += Cell(list, row, index) + " ";
      return text;
    };
    // Must be read before the first header click, while b is still in row 0. Column 2 is the date
    // because every entry has an author and so all three columns are there.
    date = Cell(list, 0, 2);
    ClickHeader(list, 0);
    order.push_back(column(0));
    ClickHeader(list, 0);
    order.push_back(column(0));
    ClickHeader(list, 2);
    order.push_back(column(0));
  };
  ASSERT_EQ(Open(names, false, look, Action::Click(IDCANCEL), &chosen), 1);
  EXPECT_EQ(date, "31.12.2013");
  EXPECT_EQ(order, (std::vector<std::string>{"c b a ", "a b c ", "b c a "}));
}

TEST_F(DialogTest, AHundredThousandMarkupsFillTheOpenDialog) {
  std::vector<std::u16string> names;
  // The names repeat after 26 entries, so i = 0 and i = 26 both give "ma|ann|1000". The row count
  // below therefore also shows that equal entries are not merged.
  for (int i = 0; i < 100000; ++i) names.push_back(u"m" + std::u16string(1, u'a' + i % 26) + u"|ann|" + u"1000");
  std::vector<std::u16string> chosen;
  LRESULT rows = 0;
  const auto count = [&](HWND list) { rows = SendMessageW(list, LVM_GETITEMCOUNT, 0, 0); };
  ASSERT_EQ(Open(names, false, count, Action::Click(IDOK), &chosen), 0);
  EXPECT_EQ(rows, 100000);
  EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(DialogTest, HelpOpensOnlyAHelpFileThatExistsAtTheModesTopic) {
  oxu::shell::HelpRecorder help;
  std::u16string missing, absent;
  const auto ask = [&](std::u16string* text) {
    // `text` is captured by value because the step runs after `ask` has returned. The text is read
    // before the click on OK, which closes the box; 0xFFFF is the id of a message box's text.
    driver.Answer(Match::Kind(ModalKind::MessageBox), {Action::Run([text](HWND box) {
                                                         char16_t buffer[128] = {};
                                                         GetDlgItemTextW(box, 0xFFFF, buffer, 128);
                                                         *text = buffer;
                                                       }),
                                                       Action::Click(IDOK)});
  };
  std::vector<std::u16string> chosen;
  // Button 9 is IDHELP. The box it brings up has to be closed before the Cancel that follows can
  // reach the dialog, so its answer is queued before the call as well.
  driver.Answer(Match::Dialog(103), {Action::Click(9), Action::Click(IDCANCEL)});
  ask(&missing);
  dialogs.ShowMarkupOpenDialog(&doc, {u"a|ann|1"}, chosen, true);
  doc.SetParam(u"helpfile", folder.Wide("none.chm"));
  driver.Answer(Match::Dialog(103), {Action::Click(9), Action::Click(IDCANCEL)});
  ask(&absent);
  dialogs.ShowMarkupOpenDialog(&doc, {u"a|ann|1"}, chosen, true);
  testsupport::WriteBytes(folder.Native("help.chm"), "help");
  doc.SetParam(u"helpfile", folder.Wide("help.chm"));
  // No answer for a message box is queued this time, because the file now exists and help opens in
  // its place.
  driver.Answer(Match::Dialog(103), {Action::Click(9), Action::Click(IDCANCEL)});
  dialogs.ShowMarkupOpenDialog(&doc, {u"a|ann|1"}, chosen, true);
  EXPECT_EQ(Narrow(missing), "No help file specified.");
  EXPECT_EQ(Narrow(absent), "Help file does not exist.");
  // One request after three clicks on Help: the two that ended in a message asked for nothing.
  ASSERT_EQ(help.Requests().size(), 1u);
  EXPECT_EQ(help.Requests()[0].topic, 46);
}

TEST_F(DialogTest, ThePublishOptionWritesItsKindsPair) {
  // Choosing the mail button writes both parameters of the pair, the one for the file explicitly
  // as "false".
  driver.Answer(Match::Dialog(201), {Action::Click(208), Action::Click(IDOK)});
  EXPECT_EQ(dialogs.ShowExportPDFOptionDialog(&doc), 0);
  EXPECT_EQ(doc.GetParam(u"genericintegration_exportpdfthruemail"), u"true");
  EXPECT_EQ(doc.GetParam(u"genericintegration_exportpdftofile"), u"false");
  // Cancel returns 1 and writes nothing, so the parameter still reads as empty.
  driver.Answer(Match::Dialog(201), {Action::Click(IDCANCEL)});
  EXPECT_EQ(dialogs.ShowExportTIFOptionDialog(&doc), 1);
  EXPECT_EQ(doc.GetParam(u"genericintegration_exporttiftofile"), u"");
}

TEST_F(DialogTest, ASavedPathGetsTheExtensionUnlessItEndsInIt) {
  struct Case {
    std::u16string typed;
    std::string written;
  };
  const std::u16string base = folder.Wide("");
  // "plan" gains ".tif". "X.TIF" already ends in the extension when case is ignored, so it stays
  // as typed.
  for (const Case& c : {Case{base + u"plan", "plan.tif"}, Case{base + u"X.TIF", "X.TIF"}}) {
    driver.Answer(Match::Kind(ModalKind::FileDialog), {Action::SetText(oxu::win::kFileNameControl, c.typed), Action::Click(IDOK)});
    // The length is given because the bytes contain a zero; measured as a C string they would end
    // after three.
    integration::ByteArraySourceStream source("II*\0", 4);
    // Starts as true so that the false checked below must have been set by the call.
    bool cancelled = true;
    EXPECT_TRUE(integration::ExportPublishedFileToLocalFileSystem(u"drawing.tif", &source, u"Save TIF Dialog",
                                                                  u"TIF Files", u".tif", nullptr, &cancelled));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(testsupport::ReadBytes(folder.Native(c.written)), std::string("II*\0", 4)) << c.written;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.Native("X.TIF.tif")));
}

TEST_F(DialogTest, AnAbandonedMailCountsAsSentAndOnlyOwnFilesGo) {
  testsupport::WriteBytes(folder.Native("out.pdf"), "%PDF");
  oxu::shell::MailRecorder recorder(true);
  // A mail that the user abandons still returns 0, and the recorder shows the file and the text
  // that were handed over.
  EXPECT_EQ(integration::EmailPublishedFile(&doc, u"out.pdf", u"Please view", folder.Wide("out.pdf")), 0);
  ASSERT_EQ(recorder.Requests().size(), 1u);
  EXPECT_EQ(recorder.Requests()[0].files, std::vector<std::u16string>{folder.Wide("out.pdf")});
  EXPECT_EQ(Narrow(recorder.Requests()[0].body), "Please view");
  // The result is 3 and the document gets the error text. The recorder still counts one request,
  // so the refusal comes before any mail is made.
  EXPECT_EQ(integration::EmailPublishedFile(&doc, u"x", u"", u"/etc"), 3);
  EXPECT_EQ(Narrow(doc.GetLastErrorMessage()), "Error sending file via email.");
  EXPECT_EQ(recorder.Requests().size(), 1u);
}

}  // namespace
}  // namespace plugintest
