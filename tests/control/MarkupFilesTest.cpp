// The markup file members of the viewer control: the edit markup made, saved, closed and opened
// again; the review markups in their order, and the thumbnails drawn again as they open and
// close; the prompts and the close chain; the errors.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "MarkupFilesFixture.h"
#include "control/MarkupEntityTour.h"
#include "control/services/ZODTriadManager.h"
#include "markup/model/RedlineElementTypes.h"
#include "platform/win/controls/Controls.h"
#include "markup/model/ZODRedlineDocument.h"
#include "support/CommandOutput.h"
#include "support/ImageCompare.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/markup/dialogs/CDLCMCloseCtrl.h"
#include "ui/markup/dialogs/CMarkupDeletionFilterDlg.h"
#include "ui/shell/CPanelContainerCtrl.h"
#include "ui/shell/CThumbnailPanel.h"
#include "ui/shell/CYesNoOrCancelDlg.h"
#include "view/CThumbnailManager.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;

// The shell prints the tool's path if it is found and nothing if it is not, so empty output means
// that xmllint is missing.
bool HaveXmllint() { return !testsupport::CommandOutput("command -v xmllint").empty(); }

// Matches by local name, because the elements are in a namespace that a plain //Line would not
// reach. The result is xmllint's raw output, so callers compare it with the line break, as in
// "2\n".
std::string CountMarkups(const std::string& file) {
  return testsupport::CommandOutput("xmllint --xpath \"count(//*[local-name()='Line' or local-name()='Blockout'])\" " +
                                    file);
}

TEST_F(MarkupFilesTest, SavedMarkupsAreWellFormedAndDrawnAgainFromTheFile) {
  if (!HaveXmllint()) GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  EXPECT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupEditLoaded), 1);
  CreateLineAndBlockout();
  const std::string out = folder.Native("out.xml");
  Call(&IOrlixClientXView_1::SaveAsMarkupEdit, out);
  ASSERT_EQ(Count(kMarkupEditSaved), 1);
  // The save event is the last one logged and carries the full path of the file.
  EXPECT_EQ(log->events.back().text, std::u16string(out.begin(), out.end()));
  EXPECT_EQ(std::system(("xmllint --noout " + out).c_str()), 0);
  EXPECT_EQ(CountMarkups(out), "2\n");
  driver.PaintPending();
  // First of three pictures: with the markups as drawn, then a fresh control without them, then
  // the same control with the saved file opened.
  const std::string drawn = folder.Native("drawn.png");
  ASSERT_TRUE(driver.RenderToPng(control->Window(), drawn));

  // The same document in a fresh control, without the markups, then with the file.
  ReplaceControl();
  Open();
  driver.PaintPending();
  const std::string bare = folder.Native("bare.png");
  ASSERT_TRUE(driver.RenderToPng(control->Window(), bare));
  // Putting the file name opens that file as the edit markup; there is no separate open call.
  Call(&IOrlixClientXView_1::put_MrkEditFilename, out);
  driver.Advance(kOpeningAnimation);
  driver.PaintPending();
  const std::string again = folder.Native("again.png");
  ASSERT_TRUE(driver.RenderToPng(control->Window(), again));
  EXPECT_EQ(Get(&IOrlixClientXView_1::get_MrkEditFilename), std::u16string(out.begin(), out.end()));

  cairo_surface_t* first = testsupport::ReadPng(drawn);
  cairo_surface_t* plain = testsupport::ReadPng(bare);
  cairo_surface_t* reopened = testsupport::ReadPng(again);
  // The signal-to-noise ratio is infinite only when the mean squared error is 0, that is when the
  // pictures are equal pixel by pixel.
  EXPECT_TRUE(std::isinf(testsupport::Psnr(first, reopened))) << "the markups are drawn as before";
  // Without this check the one above would also pass if the markups were drawn in neither picture.
  EXPECT_FALSE(std::isinf(testsupport::Psnr(first, plain))) << "the markups show on the page";
  for (cairo_surface_t* surface : {first, plain, reopened}) cairo_surface_destroy(surface);
}

TEST_F(MarkupFilesTest, ReviewMarkupsKeepTheirOpeningOrder) {
  Open();
  // Both files are written before anything is opened for review, since writing each one makes and
  // closes an edit markup.
  const std::string a = WriteMarkupFile("a.xml", {{"Line", u"", 0.1, 0.1, 0.2, 0.2}});
  const std::string b = WriteMarkupFile("b.xml", {{"Line", u"", 0.3, 0.3, 0.4, 0.4}});
  const std::u16string both = std::u16string(a.begin(), a.end()) + u"*" + std::u16string(b.begin(), b.end());
  // Names are joined with "*", and the property gives them back in the same form and order.
  Call(&IOrlixClientXView_1::put_MrkReviewFilename, a + "*" + b);
  EXPECT_EQ(Get(&IOrlixClientXView_1::get_MrkReviewFilename), both);
  EXPECT_EQ(Count(kMarkupReviewLoaded), 2);

  // A file named twice is opened again, once.
  viewer->CloseAllMarkupReview();
  // Naming the file twice leaves one review markup, not two.
  Call(&IOrlixClientXView_1::OpenMarkupReview, a + "*" + a);
  SHORT reviews = 0;
  viewer->get_NumberReviewMarkups(&reviews);
  EXPECT_EQ(reviews, 1);

  // The edit markup's file is not opened for review; a review file opened for editing is
  // closed as review first.
  viewer->CloseAllMarkupReview();
  Call(&IOrlixClientXView_1::OpenMarkupEdit, a);
  // File a is open for editing at this point, so only b becomes a review markup and the property
  // holds that one name.
  Call(&IOrlixClientXView_1::OpenMarkupReview, a + "*" + b);
  EXPECT_EQ(Get(&IOrlixClientXView_1::get_MrkReviewFilename), std::u16string(b.begin(), b.end()));
  // The log already holds the closings made further up, so the test compares with the count before
  // the call.
  const int closedBefore = Count(kMarkupReviewClosed);
  Call(&IOrlixClientXView_1::OpenMarkupEdit, b);
  EXPECT_EQ(Count(kMarkupReviewClosed), closedBefore + 1);
  viewer->get_NumberReviewMarkups(&reviews);
  EXPECT_EQ(reviews, 0);
  EXPECT_EQ(Get(&IOrlixClientXView_1::get_MrkEditFilename), std::u16string(b.begin(), b.end()));
}

// A review markup opened or closed tells the control through its markup document: the
// thumbnails, which show every markup document's markups, are drawn again.
TEST_F(MarkupFilesTest, AReviewMarkupOpenedOrClosedHasTheThumbnailsDrawnAgain) {
  Open();
  const std::string a = WriteMarkupFile("a.xml", {{"Line", u"", 0.1, 0.1, 0.2, 0.2}});
  // The thumbnail panel has to be shown first, as the grid whose thumbnails are looked at is taken
  // from it.
  ASSERT_EQ(viewer->SetDisplayPanel(0, 1), S_OK);
  CThumbnailPanel* panel = control->panelContainer->GetThumbnailPanel();
  ASSERT_NE(panel, nullptr);
  CThumbnailManager* grid = panel->GetActiveGrid();
  ASSERT_NE(grid, nullptr);
  // More than a question: it moves the clock on by 1000, which gives the thumbnails time to be
  // drawn, and then tells whether the first one is up to date.
  const auto drawn = [&] {
    driver.Advance(1000);
    return !grid->GetThumbnail(0).NeedsRendering();
  };
  ASSERT_TRUE(drawn());
  Call(&IOrlixClientXView_1::OpenMarkupReview, a);
  // Handles what is waiting without calling drawn(), which would move the clock on and have the
  // thumbnail drawn again before the test could see that it needed it.
  driver.PumpUntilIdle();
  EXPECT_TRUE(grid->GetThumbnail(0).NeedsRendering()) << "opened";
  // Brings the thumbnail up to date once more, so that the last check sees the effect of the
  // closing alone.
  ASSERT_TRUE(drawn());
  ASSERT_EQ(viewer->CloseMarkupReview(0), S_OK);
  driver.PumpUntilIdle();
  EXPECT_TRUE(grid->GetThumbnail(0).NeedsRendering()) << "closed";
}

TEST_F(MarkupFilesTest, SavingWritesOnlyChangesUnlessSavedAs) {
  Open();
  const std::string a = WriteMarkupFile("a.xml", {{"Line", u"", 0.1, 0.1, 0.2, 0.2}});
  Call(&IOrlixClientXView_1::OpenMarkupEdit, a);
  const auto written = std::filesystem::last_write_time(a);
  // Writing a.xml has already logged a save, so the counts below are relative to this one.
  const int saves = Count(kMarkupEditSaved);
  EXPECT_EQ(viewer->SaveMarkup(), S_OK);
  EXPECT_EQ(Count(kMarkupEditSaved), saves) << "nothing changed: nothing written";
  EXPECT_EQ(std::filesystem::last_write_time(a), written);
  const std::string copy = folder.Native("copy.xml");
  // Saving under a name writes even though nothing has changed since the file was opened.
  Call(&IOrlixClientXView_1::SaveAsMarkupEdit, copy);
  EXPECT_EQ(Count(kMarkupEditSaved), saves + 1);
  EXPECT_TRUE(std::filesystem::exists(copy));

  // Without a prompt the close leaves the cancel flag as it was.
  LONG cancelled = 7;
  // The flag starts at 7, which is neither of the values an answer would give, so any write to it
  // would show.
  EXPECT_EQ(viewer->CloseMarkupEdit(0, &cancelled), S_OK);
  EXPECT_EQ(cancelled, 7);
  EXPECT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupEditLoaded), 0);
}

// A save that cannot write keeps the old file and the changes, says nothing was saved, and the
// close still asks about them. The folder is made immutable, which binds root as well.
TEST_F(MarkupFilesTest, ASaveThatCannotWriteKeepsTheOldFileAndTheChanges) {
  Open();
  // The folder must exist before WriteMarkupFile saves into it.
  std::filesystem::create_directories(folder.Native("sub"));
  const std::string a = WriteMarkupFile("sub/a.xml", {{"Line", u"", 0.1, 0.1, 0.2, 0.2}});
  const std::string before = testsupport::CommandOutput("cat " + a);
  Call(&IOrlixClientXView_1::OpenMarkupEdit, a);
  CreateLineAndBlockout();
  // Comes last in the preparation, after the file is written and the markup changed. An immutable
  // folder takes no new, renamed or removed entries, but a file already in it can still be written
  // to, which is why the content of the old file is compared as well.
  if (std::system(("chattr +i " + folder.Native("sub") + " 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "the folder cannot be made immutable here (chattr)";
  const int saves = Count(kMarkupEditSaved);
  // The call answers S_OK even though nothing could be written; the missing save event and the
  // dirty flag tell of the failure.
  EXPECT_EQ(viewer->SaveMarkup(), S_OK);
  // From here until the folder is released only EXPECT is used: a failing ASSERT would leave the
  // test with the folder still immutable.
  EXPECT_EQ(Count(kMarkupEditSaved), saves) << "nothing was saved";
  EXPECT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupEditDirty), 1);
  LONG cancelled = 0;
  // The answer is set up before the call because the prompt runs inside it, and CloseMarkupEdit
  // returns only once the prompt is closed.
  driver.Answer(Match::Dialog(CYesNoOrCancelDlg::kTemplate), {Action::Click(CYesNoOrCancelDlg::kCancel)});
  EXPECT_EQ(viewer->CloseMarkupEdit(1, &cancelled), S_OK);
  EXPECT_EQ(cancelled, 1);
  // Lifts the flag again, as nothing in the folder could be removed otherwise.
  std::system(("chattr -i " + folder.Native("sub")).c_str());
  EXPECT_EQ(testsupport::CommandOutput("cat " + a), before) << "the old file stays";
  // The cancelled close has left the edit markup open, with its changes.
  EXPECT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupEditLoaded), 1);
}

TEST_F(MarkupFilesTest, CancellingTheSavePromptKeepsTheChangedMarkup) {
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  CreateLineAndBlockout();
  // The prompt comes only for a changed markup, so the test makes sure there is something to lose.
  ASSERT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupEditDirty), 1);
  driver.Answer(Match::Dialog(CYesNoOrCancelDlg::kTemplate), {Action::Click(CYesNoOrCancelDlg::kCancel)});
  EXPECT_EQ(viewer->NewMarkup(), S_OK);
  // The one creation is that of the first NewMarkup; the cancelled second one has neither closed
  // the old markup nor made a new one.
  EXPECT_EQ(Count(kMarkupEditCreated), 1) << "no new markup";
  EXPECT_EQ(Count(kMarkupEditClosed), 0);
  EXPECT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupEditDirty), 1);
  EXPECT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupStampTemplateLoaded), 0);

  // Without the warning the changes go unasked.
  viewer->put_WarnOnUnsavedMrkClose(0);
  // No answer is set up for this call, because no prompt is expected. The dirty flag is 0
  // afterwards since the markup is a new one.
  EXPECT_EQ(viewer->NewMarkup(), S_OK);
  EXPECT_EQ(Count(kMarkupEditCreated), 2);
  EXPECT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupEditDirty), 0);
}

TEST_F(MarkupFilesTest, ReviewClosingAndOpeningErrors) {
  Open();
  const std::string a = WriteMarkupFile("a.xml", {{"Line", u"", 0.1, 0.1, 0.2, 0.2}});
  Call(&IOrlixClientXView_1::OpenMarkupReview, a);
  // A number from 0 up names one review markup and -1 closes the only one or asks which of
  // several; -2 is neither and must be ignored without an error code.
  EXPECT_EQ(viewer->CloseMarkupReview(-2), S_OK);
  SHORT reviews = 0;
  viewer->get_NumberReviewMarkups(&reviews);
  EXPECT_EQ(reviews, 1) << "-2 closes nothing";
  EXPECT_EQ(viewer->CloseMarkupReview(-1), S_OK);
  viewer->get_NumberReviewMarkups(&reviews);
  EXPECT_EQ(reviews, 0) << "the only review markup closes without a question";

  // Called for its side effect: it moves past the errors shown so far, so that the next call
  // returns only new ones.
  ShownErrors();
  Call(&IOrlixClientXView_1::OpenMarkupReview, "all");
  EXPECT_EQ(ShownErrors(), std::vector<long>{25}) << "\"all\" is no file here: it cannot be fetched";
  const std::string damaged = folder.Native("damaged.xml");
  std::FILE* file = std::fopen(damaged.c_str(), "w");
  // The text stops inside the Page tag, so the file can be fetched but not parsed.
  std::fputs("<OXUMarkupDocument majorversion=\"2\" minorversion=\"9\" revision=\"0\"><PageList><Page", file);
  std::fclose(file);
  Call(&IOrlixClientXView_1::OpenMarkupReview, damaged);
  // Error 12 stands for a file that was read but is damaged, unlike the 25 above for one that
  // could not be fetched.
  EXPECT_EQ(ShownErrors(), std::vector<long>{12});
  EXPECT_GE(Count(kMarkupLoadFailure), 1);
}

TEST_F(MarkupFilesTest, StampTemplatesTakeThePlaceOfTheEditMarkupOnPageOneOnly) {
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  // Page 2 is where the request has to be refused.
  ASSERT_EQ(viewer->put_CurrentPageNumber(2), S_OK);
  driver.Advance(kOpeningAnimation);
  ShownErrors();
  EXPECT_EQ(viewer->NewMarkupStampTemplate(), S_OK);
  // The refusal must come before the edit markup is closed; if it came later, the user would end
  // up with neither an edit markup nor a stamp template.
  EXPECT_EQ(ShownErrors(), std::vector<long>{226});
  EXPECT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupEditLoaded), 1) << "nothing was closed";

  ASSERT_EQ(viewer->put_CurrentPageNumber(1), S_OK);
  driver.Advance(kOpeningAnimation);
  // The edit markup has no changes, so it closes without a question and no answer has to be set
  // up.
  EXPECT_EQ(viewer->NewMarkupStampTemplate(), S_OK);
  EXPECT_EQ(Count(kMarkupEditClosed), 1);
  EXPECT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupStampTemplateLoaded), 1);
  EXPECT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupEditLoaded), 0);
}

TEST_F(MarkupFilesTest, ClosingTheEditMarkupEndsAMarkupTool) {
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  // A markup tool can be chosen only while an edit markup is open, so NewMarkup has to come first.
  ASSERT_EQ(viewer->put_MouseTool(18), S_OK);
  SHORT tool = 0;
  viewer->get_MouseTool(&tool);
  ASSERT_EQ(tool, 18) << "markup tools are available while an edit markup is open";
  // Closes through the manager and not through the viewer's interface, so the tool has to end
  // however the closing is started.
  control->markupManager->CloseEditMarkup();
  viewer->get_MouseTool(&tool);
  EXPECT_EQ(tool, 1);
  // The setter answers S_OK although the tool is not taken, so the tool is read back to see the
  // refusal.
  EXPECT_EQ(viewer->put_MouseTool(18), S_OK);
  viewer->get_MouseTool(&tool);
  EXPECT_EQ(tool, 1) << "and not without one";
}

TEST_F(MarkupFilesTest, MarkupFactsOfTheDocument) {
  INT result = -1;
  // Asked before any document is open: the question needs none, and a missing file gives 0 rather
  // than an error code.
  EXPECT_EQ(viewer->TestMarkup(com::Bstr(u"/no/such/markup.xml").Get(), &result), S_OK);
  EXPECT_EQ(result, 0);

  Open();
  // Two markup documents that came with the document, and one review markup.
  ZODRedlineMarkupHost& host = control->triadManager->GetCurrentDocument()->GetMarkupHost();
  // Both live on the test's stack and the host is given their addresses, so they have to be
  // detached before the test ends or it would be left with dangling pointers.
  ZODRedlineDocument first, second;
  for (ZODRedlineDocument* embedded : {&first, &second}) {
    embedded->SetEmbedded(true);
    host.AttachReviewDocument(embedded);
  }
  const std::string a = WriteMarkupFile("a.xml", {{"Line", u"", 0.1, 0.1, 0.2, 0.2}});
  Call(&IOrlixClientXView_1::OpenMarkupReview, a);
  // Two embedded documents and one ordinary review markup are attached here.
  EXPECT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupBurnedIn), 1);
  host.DetachRedlineDocument(&first);
  host.DetachRedlineDocument(&second);
  // The review markup opened from a file is still there, so it alone does not count as burned in.
  EXPECT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupBurnedIn), 0);

  // The zone goes into the TZ variable of the whole process, which later tests share.
  Call(&IOrlixClientXView_1::put_TimeZone, "EST+5");
  EXPECT_STREQ(std::getenv("TZ"), "EST+5");
  // Checks the reset and also undoes the change for the tests that follow. The variable is
  // removed, not set to an empty text, so getenv returns null.
  Call(&IOrlixClientXView_1::put_TimeZone, "");
  EXPECT_EQ(std::getenv("TZ"), nullptr) << "the system's zone applies again";
  EXPECT_EQ(Get(&IOrlixClientXView_1::get_TimeZone), u"");
}

// A markup file names the loader of the document it was made on; xmllint reads the same name
// and version from the file. A file that is no markup file, or none at all, has no loader.
TEST_F(MarkupFilesTest, AMarkupFileNamesItsDocumentsLoader) {
  Open();
  const std::string file = WriteMarkupFile("made.xml", {{"Line", u"", 0.1, 0.1, 0.2, 0.2}});
  // The demo package names no loader: the file gets the driver information a loader's page leaves.
  ASSERT_EQ(std::system(("sed -i 's|<QIVInfo\\([^>]*\\)>|<QIVInfo\\1><DriverInfo v1=\"4\" v2=\"5\" v3=\"0\" "
                         "v4=\"125\">oxt2dl</DriverInfo>|' '" + file + "'")
                            .c_str()),
            0);
  // The file's elements are in the markup namespace.
  const std::string driver = "//*[local-name()='QIVInfo']/*[local-name()='DriverInfo']";
  std::string expected = testsupport::CommandOutput("xmllint --xpath \"concat(string(" + driver + "), '|', " + driver +
                                                    "/@v1, '.', " + driver + "/@v2, '.', " + driver + "/@v3, '.', " +
                                                    driver + "/@v4)\" '" + file + "'");
  while (!expected.empty() && expected.back() == '\n') expected.pop_back();
  const size_t bar = expected.find('|');
  // With no DriverInfo in the file the name is empty and the bar comes first, at 0; a bar further
  // on shows that the sed command above took effect.
  ASSERT_TRUE(bar != std::string::npos && bar > 0) << "the file names no loader: " << expected;
  // Returns the answer as narrow text so that it can be compared with what xmllint printed. The
  // cast back keeps one byte for each character, which is enough for these ASCII names.
  const auto info = [&](const std::string& name) {
    BSTR text = nullptr;
    EXPECT_EQ(viewer->GetMarkupLoaderInfo(com::Bstr(std::u16string(name.begin(), name.end())).Get(), &text), S_OK);
    const std::u16string answer(com::BstrView(text));
    SysFreeString(text);
    return std::string(answer.begin(), answer.end());
  };
  EXPECT_EQ(info(file), expected);
  const std::string notMarkup = folder.Native("notes.xml");
  std::system(("echo '<notes/>' > '" + notMarkup + "'").c_str());
  for (const std::string& name : {notMarkup, folder.Native("absent.xml"), std::string()})
    EXPECT_EQ(info(name), "Loader Info Unavailable") << name;
}

TEST_F(MarkupFilesTest, ClearingDeletesEveryMarkupAndLogsTheFilter) {
  if (!HaveXmllint()) GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
  // The steps are taken one by one instead of through Open(), so that logging is already on when
  // the document is loaded.
  Activate();
  const std::string logFile = folder.Native("log.xml");
  ASSERT_EQ(viewer->BeginLogging(com::Bstr(std::u16string(logFile.begin(), logFile.end())).Get(), com::Bstr(u"").Get()),
            S_OK);
  PutFilename(DemoPackage());
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  CreateLineAndBlockout();
  // With 0 everything goes without a question; with 1 the deletion filter dialog is shown first.
  EXPECT_EQ(viewer->ClearMarkupAndHistory(0), S_OK);
  const ZODRedlineDocument* edit = control->markupManager->GetEditMarkup();
  // Clearing empties the edit markup but does not close it.
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->CountMatchingElements(0, false, false), 0);
  // Logging has to end before the log file is read.
  EXPECT_EQ(viewer->EndLogging(1), S_OK);
  EXPECT_EQ(testsupport::CommandOutput("xmllint --xpath 'string(//DeletaAllMarkup/Data/TypeFilter)' " + logFile), "All\n");
}

TEST_F(MarkupFilesTest, TheCloseForReviewPromptClosesTheChosenReviewMarkups) {
  Open();
  std::string names;
  for (const char* name : {"r1.xml", "r2.xml", "r3.xml", "r4.xml"}) {
    const std::string path = WriteMarkupFile(name, {{"Line", u"", 0.1, 0.1, 0.2, 0.2}});
    // Builds "r1*r2*r3*r4" out of full paths, with no separator before the first.
    names += (names.empty() ? "" : "*") + path;
  }
  Call(&IOrlixClientXView_1::OpenMarkupReview, names);
  const int closedBefore = Count(kMarkupReviewClosed);
  // Selects the list items 0 and 2, which are r1 and r3, and then presses OK. The actions run in
  // this order, so the selection is made before the dialog closes.
  driver.Answer(Match::Dialog(CDLCMCloseCtrl::kTemplate), {Action::Run([](HWND dialog) {
                                                             for (int item : {0, 2})
                                                               SendDlgItemMessageW(dialog, CDLCMCloseCtrl::kList,
                                                                                   LB_SETSEL, TRUE, item);
                                                           }),
                                                           Action::Click(IDOK)});
  EXPECT_EQ(viewer->CloseMarkupReview(-1), S_OK);
  // An ASSERT, because the checks below index the last two closings and need both to be there.
  ASSERT_EQ(Count(kMarkupReviewClosed), closedBefore + 2);
  std::vector<std::u16string> closed;
  for (const auto& event : log->events)
    if (event.id == kMarkupReviewClosed) closed.push_back(event.text);
  // Six characters are just the file name, as in "r3.xml", without the folder in front.
  const auto tail = [](const std::u16string& path) { return path.substr(path.size() - 6); };
  // With index 2 closed first, index 0 still stands for r1.
  EXPECT_EQ(tail(closed[closed.size() - 2]), u"r3.xml") << "the later one first";
  EXPECT_EQ(tail(closed.back()), u"r1.xml");
  const std::u16string left = Get(&IOrlixClientXView_1::get_MrkReviewFilename);
  // The "*" is part of the search, so r2 must be followed by another name and not be the last one.
  EXPECT_NE(left.find(u"r2.xml*"), std::u16string::npos);
  EXPECT_NE(left.find(u"r4.xml"), std::u16string::npos);
}

TEST_F(MarkupFilesTest, TheDeletionFilterDeletesTheRedactionsOfOneReason) {
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  // Makes an action that stores the number of listed reasons while the dialog is open. It writes
  // through a reference to the caller's variable, so that variable must live until the dialog has
  // run.
  const auto listedReasons = [&](int& count) {
    return Action::Run([&count](HWND dialog) {
      count = static_cast<int>(SendDlgItemMessageW(dialog, CMarkupDeletionFilterDlg::kReasons, CB_GETCOUNT, 0, 0));
    });
  };
  int listed = -1;
  // The first run counts the reasons and cancels; the edit markup is still empty.
  driver.Answer(Match::Dialog(CMarkupDeletionFilterDlg::kTemplate), {listedReasons(listed), Action::Click(IDCANCEL)});
  EXPECT_EQ(viewer->ClearMarkupAndHistory(1), S_OK);
  EXPECT_EQ(listed, 0) << "no redaction, no reason";
  CreateMarkups({{"Blockout", u"Privacy", 0.1, 0.1, 0.2, 0.2},
                 {"Blockout", u"Privacy", 0.3, 0.3, 0.4, 0.4},
                 {"Line", u"", 0.5, 0.5, 0.6, 0.6}});
  // The reasons are counted before OK closes the dialog. The test picks no entry in the list, so
  // the deletion works with the reason the dialog offers by itself.
  driver.Answer(Match::Dialog(CMarkupDeletionFilterDlg::kTemplate),
                {listedReasons(listed), Action::Click(CMarkupDeletionFilterDlg::kWithReason), Action::Click(IDOK)});
  EXPECT_EQ(viewer->ClearMarkupAndHistory(1), S_OK);
  EXPECT_EQ(listed, 1) << "two redactions of one reason list it once";
  const ZODRedlineDocument* edit = control->markupManager->GetEditMarkup();
  // Both redactions carry the reason "Privacy", so one pass removes the two of them.
  EXPECT_EQ(edit->CountMatchingElements(kRedlineBlockout, false, false), 0);
  EXPECT_EQ(edit->CountMatchingElements(kRedlineLine, false, false), 1) << "what has no reason stays";

  // Cancelled, nothing goes.
  driver.Answer(Match::Dialog(CMarkupDeletionFilterDlg::kTemplate), {Action::Click(IDCANCEL)});
  // The markup pointer fetched above is used again after this call, since the cancelled dialog
  // leaves the same edit markup open.
  EXPECT_EQ(viewer->ClearMarkupAndHistory(1), S_OK);
  EXPECT_EQ(edit->CountMatchingElements(kRedlineLine, false, false), 1);
}

TEST_F(MarkupFilesTest, ConsolidatingMergesTheReviewMarkupsIntoTheEditMarkup) {
  Open();
  // The files are written under one name and merged under another, so the merge has to take over
  // markups that are not the current user's own.
  Call(&IOrlixClientXView_1::put_UserName, "reviewer");
  const std::string a = WriteMarkupFile("a.xml", {{"Line", u"", 0.1, 0.1, 0.2, 0.2}, {"Line", u"", 0.3, 0.3, 0.4, 0.4}});
  const std::string b = WriteMarkupFile("b.xml", {{"Line", u"", 0.5, 0.5, 0.6, 0.6}});
  Call(&IOrlixClientXView_1::put_UserName, "editor");
  // Called with nothing to merge first: it must answer S_OK without leaving an empty edit markup
  // behind.
  EXPECT_EQ(viewer->ConsolidateMarkups(), S_OK);
  EXPECT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupEditLoaded), 0) << "no review markup: no edit markup made";

  Call(&IOrlixClientXView_1::OpenMarkupReview, a + "*" + b);
  EXPECT_EQ(viewer->ConsolidateMarkups(), S_OK);
  EXPECT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupEditLoaded), 1);
  SHORT reviews = -1;
  viewer->get_NumberReviewMarkups(&reviews);
  EXPECT_EQ(reviews, 0);
  // Two lines from a.xml and one from b.xml make 3, and the review markups they came from are
  // closed.
  EXPECT_EQ(control->markupManager->GetEditMarkup()->CountMatchingElements(kRedlineLine, false, false), 3);
}

TEST_F(MarkupFilesTest, RasterMarkupFilesAreRememberedOrReportedWithError23) {
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  const std::string picture = folder.Native("stamp.png");
  // A drawing of the control's own window serves as a real picture file.
  ASSERT_TRUE(driver.RenderToPng(control->Window(), picture));
  constexpr DISPID kRasterMarkupLoadFailure = 47, kRasterMarkupLoadSuccess = 48;
  Call(&IOrlixClientXView_1::put_RasterMrkFilename, picture);
  EXPECT_EQ(Count(kRasterMarkupLoadSuccess), 1);
  EXPECT_EQ(Get(&IOrlixClientXView_1::get_RasterMrkFilename), std::u16string(picture.begin(), picture.end()));
  ShownErrors();
  Call(&IOrlixClientXView_1::put_RasterMrkFilename, folder.Native("missing.png"));
  EXPECT_EQ(ShownErrors(), std::vector<long>{23}) << "a file that cannot be had";
  const std::string text = folder.Native("text.png");
  // The file can be read and has a picture's extension, so only its content can be what is
  // refused.
  std::system(("echo no picture >" + text).c_str());
  Call(&IOrlixClientXView_1::put_RasterMrkFilename, text);
  EXPECT_EQ(ShownErrors(), std::vector<long>{23}) << "a file that is no picture";
  // Two errors were shown, but the failure event came only once.
  EXPECT_EQ(Count(kRasterMarkupLoadFailure), 1);
  EXPECT_EQ(Get(&IOrlixClientXView_1::get_RasterMrkFilename), std::u16string(picture.begin(), picture.end()))
      << "the picture placed before stays";
}

TEST_F(MarkupFilesTest, AnUntrustedCallerNamesNoLocalMarkupFile) {
  Open();
  // Written while local names are still accepted, because the save would otherwise have to name a
  // local file under the restriction set below.
  const std::string a = WriteMarkupFile("a.xml", {{"Line", u"", 0.1, 0.1, 0.2, 0.2}});
  auto safety = com::ComPtr<IObjectSafety>::QueryFrom(unknown.Get());
  ASSERT_TRUE(safety);
  // The first argument says which options are being set and the second gives their values, so the
  // same flag in both turns it on.
  ASSERT_EQ(safety->SetInterfaceSafetyOptions(IOrlixClientXView_1::iid, INTERFACESAFE_FOR_UNTRUSTED_CALLER,
                                              INTERFACESAFE_FOR_UNTRUSTED_CALLER),
            S_OK);
  ShownErrors();
  Call(&IOrlixClientXView_1::OpenMarkupEdit, a);
  // The same error as for a file that cannot be fetched: the name is refused although the file
  // exists.
  EXPECT_EQ(ShownErrors(), std::vector<long>{25}) << "a local name is not fetched";
  EXPECT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupEditLoaded), 0);
  Call(&IOrlixClientXView_1::OpenMarkupReview, a);
  SHORT reviews = -1;
  viewer->get_NumberReviewMarkups(&reviews);
  EXPECT_EQ(reviews, 0);
}

TEST_F(MarkupFilesTest, AStampTemplateIsSavedAsAStampFileAndOpenedAgain) {
  if (!HaveXmllint()) GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
  constexpr DISPID kStampTemplateLoaded = 73, kStampTemplateSaved = 75, kStampTemplateClosed = 76;
  Open();
  // The document opens on page 1, the only page on which a stamp template can be started.
  ASSERT_EQ(viewer->NewMarkupStampTemplate(), S_OK);
  ASSERT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupStampTemplateLoaded), 1);
  // The helper needs no change: the stamp template stands where the edit markup would, and the
  // controller adds the shapes to it.
  CreateLineAndBlockout();
  EXPECT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupStampTemplateDirty), 1);
  const std::string stamp = folder.Native("stamp.xsp");
  Call(&IOrlixClientXView_1::SaveAsMarkupStampTemplate, stamp);
  EXPECT_EQ(Count(kStampTemplateSaved), 1);
  // The root element sets a stamp file apart from a markup file, whose root is OXUMarkupDocument.
  EXPECT_EQ(testsupport::CommandOutput("xmllint --xpath 'local-name(/*)' " + stamp), "OXUMarkupStamp\n");
  EXPECT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupStampTemplateDirty), 0);

  LONG cancelled = 0;
  // The template was saved just before, so even with the prompt asked for there is no question and
  // no answer is set up.
  EXPECT_EQ(viewer->CloseMarkupStampTemplate(1, &cancelled), S_OK);
  EXPECT_EQ(Count(kStampTemplateClosed), 1);
  Call(&IOrlixClientXView_1::OpenMarkupStampTemplate, stamp);
  EXPECT_EQ(Count(kStampTemplateLoaded), 1);
  EXPECT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupStampTemplateLoaded), 1);
  EXPECT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupEditLoaded), 0) << "the stamp template takes the edit markup's place";
}

}  // namespace
}  // namespace OXU::testing
