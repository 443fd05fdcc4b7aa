// Publishing with the redactions burnt in, as a host drives the control on the demo package with
// an edit markup of two redactions over "Kitchen" and "Pool": the output holds neither word
// (pdftotext, and tesseract on pdftoppm's picture), qpdf accepts it, and the open document
// comes back as it was: the same picture, its text whole, its redactions still proposals; the task
// bar's review draft writes without the burn-in. The
// burned-in mark the container options read follows what was written; a failed or cancelled
// write leaves it as it was. And the redaction script's own record in the activity log.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "MarkupFilesFixture.h"
#include "control/ControlExportHost.h"
#include "control/services/CDLOXElaborateDocument.h"
#include "control/services/PasswordDialogs.h"
#include "control/services/ZODTriadManager.h"
#include "markup/model/ZODRedlineDocument.h"
#include "platform/win/dialogs/Dialogs.h"
#include "support/CommandOutput.h"
#include "support/ImageCompare.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/shell/CTaskbarCtrl.h"
#include "ui/tasks/CAutoRedactionResultsDlg.h"
#include "ui/tasks/CPDFExportOptionsDlg.h"
#include "view/ZODCompareController.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;

constexpr DISPID kPageOutput = 103;
constexpr DISPID kExportCanceled = 120;
constexpr DISPID kExportPDFFailure = 44;
constexpr int kStatusCancel = 3854;

constexpr char kRoomsScript[] =
    "<RedactionScript version=\"3\"><RedactionCommand comment=\"Rooms\"><SearchString string=\"Kitchen\"/>"
    "<SearchString string=\"Pool\"/></RedactionCommand></RedactionScript>";

bool Have(const char* tools) {
  return std::system(("for t in " + std::string(tools) + "; do command -v $t >/dev/null || exit 1; done").c_str()) == 0;
}

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

class PublishBurnInTest : public MarkupFilesTest {
 protected:
  void SetUp() override {
    if (!Have("qpdf pdftotext pdftoppm xmllint")) GTEST_SKIP() << "qpdf, poppler-utils or xmllint is missing";
    Open();
    host = std::make_unique<ControlExportHost>(*control);
  }
  std::string Script(const std::string& name, const std::string& bytes) {
    testsupport::WriteBytes(folder.Native(name), bytes);
    return folder.Native(name);
  }
  // The edit markup with the two redactions, made by the script run (its message answered).
  void RedactRooms() {
    ASSERT_EQ(viewer->NewMarkup(), S_OK);
    driver.Answer(Match::Dialog(CAutoRedactionResultsDlg::kTemplate), {Action::Click(CAutoRedactionResultsDlg::kOk)});
    INT created = 0;
    ASSERT_EQ(viewer->RedactFromScript(com::Bstr(Wide(Script("rooms.xrs", kRoomsScript))).Get(), &created), S_OK);
    ASSERT_EQ(created, 2);
  }
  ZODRedlineDocument* EditMarkup() { return control->triadManager->GetController()->GetActiveRedlineDocument(); }
  int Proposals() { return EditMarkup()->CountUnappliedRedactions(); }
  std::string PageText() {
    DLString text;
    control->triadManager->GetDocument()->GetPageText(text, 0);
    return text.ToMultiByte(false, DLString::EncUTF8);
  }
  // The control's window as it is drawn now.
  std::string Picture(const std::string& name) {
    driver.PaintPending();
    EXPECT_TRUE(driver.RenderToPng(control->Window(), folder.Native(name)));
    return folder.Native(name);
  }
  // The document as the user sees it: the same picture as before, its text whole, its
  // redactions proposals on an edit markup that can be changed.
  void ExpectDocumentAsBefore(const std::string& before, const std::string& name) {
    EXPECT_EQ(testsupport::PsnrOfFiles(before, Picture(name)), INFINITY) << name;
    ExpectDocumentWhole();
  }
  void ExpectDocumentWhole() {
    for (const char* word : {"Kitchen", "Pool"}) EXPECT_NE(PageText().find(word), std::string::npos) << word;
    EXPECT_EQ(Proposals(), 2);
    EXPECT_TRUE(EditMarkup()->IsEditable());
    EXPECT_FALSE(EditMarkup()->GetRedactionsApplied());
  }
  // What pdftotext, and tesseract on pdftoppm's picture of the first page, read in the file.
  std::string ReadBack(const std::string& pdf) {
    std::string text = testsupport::CommandOutput("pdftotext '" + pdf + "' -");
    if (Have("tesseract")) {
      const std::string page = folder.Native("page");
      testsupport::CommandOutput("pdftoppm -r 150 -f 1 -l 1 -png -singlefile '" + pdf + "' '" + page + "'");
      text += testsupport::CommandOutput("tesseract '" + page + ".png' stdout 2>/dev/null");
    }
    return text;
  }
  static bool QpdfAccepts(const std::string& pdf) {
    return std::system(("qpdf --check '" + pdf + "' >/dev/null 2>&1").c_str()) == 0;
  }
  HRESULT ExportPdf(const std::string& path) { return viewer->ExportPDF(com::Bstr(Wide(path)).Get(), 0); }
  // A container: the unredacted view behind a password, or the redactions burnt in.
  HRESULT ExportCsf(const std::string& path, bool unredactedViewPassword) {
    return viewer->ExportCSFEx(com::Bstr(Wide(path)).Get(), nullptr, nullptr, 0,
                               com::Bstr(unredactedViewPassword ? u"secret" : u"").Get(), unredactedViewPassword ? 1 : 0,
                               0x237D, 0, 0, nullptr, 0, 0, 0.0, 0.0);
  }

  std::unique_ptr<ControlExportHost> host;
};

TEST_F(PublishBurnInTest, AFinalizingPdfKeepsNeitherWordAndGivesTheDocumentBack) {
  RedactRooms();
  const std::string before = Picture("before.png");
  EXPECT_TRUE(host->RedactionsNotBurnedIn());
  const std::string pdf = folder.Native("rooms.pdf");
  ASSERT_EQ(ExportPdf(pdf), S_OK);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_TRUE(QpdfAccepts(pdf));
  const std::string read = ReadBack(pdf);
  EXPECT_EQ(read.find("Kitchen"), std::string::npos) << read;
  EXPECT_EQ(read.find("Pool"), std::string::npos) << read;
  EXPECT_NE(read.find("Living"), std::string::npos) << read;

  ExpectDocumentAsBefore(before, "after.png");
  // A search of the open document finds the covered word again.
  SHORT found = 0;
  EXPECT_EQ(viewer->FindText(com::Bstr(u"Kitchen").Get(), 1, 0, 2, com::Bstr(u"").Get(), &found), S_OK);
  EXPECT_NE(found, 0);
  // The container options no longer offer an unredacted view of what was burnt in; another
  // markup file opened makes it offered again.
  EXPECT_FALSE(host->RedactionsNotBurnedIn());
  ASSERT_EQ(viewer->put_WarnOnUnsavedMrkClose(0), S_OK);
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  EXPECT_TRUE(host->RedactionsNotBurnedIn());
}

TEST_F(PublishBurnInTest, ADocumentWithoutRedactionsBurnsNothingIn) {
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  ASSERT_EQ(ExportPdf(folder.Native("plain.pdf")), S_OK);
  EXPECT_TRUE(host->RedactionsNotBurnedIn());
  EXPECT_FALSE(control->triadManager->GetDocument()->HasBurnCheckpoint());
}

TEST_F(PublishBurnInTest, AReviewDraftBurnsNothingInAndGivesTheDocumentBack) {
  // A review draft does not finalize the redactions: the mark stays clear. Its output is made
  // from the burned pages all the same, and the open document's pages and markups are given
  // back as well, the window as it was.
  RedactRooms();
  const std::string before = Picture("before.png");
  ASSERT_EQ(viewer->SetExportParam(1, com::Bstr(u"FinalizeRedactions").Get(), com::Bstr(u"false").Get()), S_OK);
  const std::string draft = folder.Native("draft.pdf");
  ASSERT_EQ(ExportPdf(draft), S_OK);
  EXPECT_EQ(ReadBack(draft).find("Kitchen"), std::string::npos);
  EXPECT_TRUE(host->RedactionsNotBurnedIn());
  ExpectDocumentAsBefore(before, "after.png");
}

// The task bar's two PDF commands, the options and the file answered as a user would: the review
// draft writes its pages with the markups never shown burnt in and finalises again afterwards;
// the finalizing publish writes them burnt in and sets the mark.
TEST_F(PublishBurnInTest, TheTaskBarsReviewDraftWritesWithoutTheBurnInAndTheFinalPublishWithIt) {
  RedactRooms();
  bool burnInWhileWriting = false;
  log->reply = [&](DISPID id, DISPPARAMS&) {
    if (id == kPageOutput) burnInWhileWriting |= control->markupManager->IsBurnInPrepared();
  };
  const struct {
    int command;
    const char* file;
    bool burnsIn;
  } publishes[] = {{42072, "draft.pdf", false}, {32867, "final.pdf", true}};
  for (const auto& publish : publishes) {
    SCOPED_TRACE(publish.file);
    burnInWhileWriting = false;
    const int pagesBefore = Count(kPageOutput);
    driver.Answer(Match::Dialog(CPDFExportOptionsDlg::kTemplate), {Action::Click(IDOK)});
    AnswerFileDialog(folder.Native(publish.file));
    control->taskBar->OnCommand(publish.command);
    EXPECT_EQ(driver.PendingAnswers(), 0u);
    EXPECT_GT(Count(kPageOutput), pagesBefore) << "no page was written";
    EXPECT_TRUE(QpdfAccepts(folder.Native(publish.file)));
    EXPECT_EQ(burnInWhileWriting, publish.burnsIn);
    EXPECT_EQ(host->RedactionsNotBurnedIn(), !publish.burnsIn);
    BSTR finalize = nullptr;
    ASSERT_EQ(viewer->GetExportParam(1, com::Bstr(u"FinalizeRedactions").Get(), &finalize), S_OK);
    EXPECT_EQ(std::u16string(com::BstrView(finalize)), u"true");
    SysFreeString(finalize);
    ExpectDocumentWhole();
  }
}

TEST_F(PublishBurnInTest, AWriteThatFailsOrIsCancelledLeavesTheDocumentAndTheMarkAsTheyWere) {
  // A copy of the package, whose last page file goes before the write reaches it.
  const std::string copy = folder.Native("copy");
  std::filesystem::copy(std::filesystem::path(DemoPackage()).parent_path(), copy);
  PutFilename(copy + "/Index.xdl");
  RedactRooms();
  const std::string before = Picture("before.png");
  ASSERT_EQ(viewer->put_SuppressInfoMessages(1), S_OK);
  // A folder where the file should go: nothing is written, the folder stays.
  const std::string taken = folder.Native("taken.pdf");
  std::filesystem::create_directory(taken);
  ASSERT_EQ(ExportPdf(taken), S_OK);
  EXPECT_EQ(Count(kExportPDFFailure), 1);
  EXPECT_TRUE(std::filesystem::is_directory(taken));
  // The write fails on the missing page, the redactions burnt in by then.
  const int pages = control->GetTotalPages();
  std::filesystem::remove(copy + "/Page" + std::to_string(pages - 1) + ".zdl");
  ASSERT_EQ(ExportPdf(folder.Native("partial.pdf")), S_OK);
  EXPECT_EQ(Count(kExportPDFFailure), 2);
  EXPECT_FALSE(std::filesystem::exists(folder.Native("partial.pdf")));
  EXPECT_TRUE(host->RedactionsNotBurnedIn());
  ExpectDocumentAsBefore(before, "failed.png");

  // Cancel in the status dialog while the pages are written.
  ASSERT_GE(control->GetTotalPages(), 2);
  const int pagesBefore = Count(kPageOutput);
  log->reply = [&](DISPID id, DISPPARAMS&) {
    if (id == kPageOutput && Count(kPageOutput) == pagesBefore + 1) driver.ClickControl(GetActiveWindow(), kStatusCancel);
  };
  ASSERT_EQ(ExportPdf(folder.Native("stopped.pdf")), S_OK);
  EXPECT_EQ(Count(kExportCanceled), 1);
  EXPECT_TRUE(host->RedactionsNotBurnedIn());
  ExpectDocumentAsBefore(before, "cancelled.png");
}

// A container whose unredacted view a password guards burns nothing into the open document and
// leaves the mark clear; opened without the password it shows the redacted view, with it the
// pages whole. One that finalizes its redactions sets the mark.
TEST_F(PublishBurnInTest, AContainerBurnsInUnlessAPasswordGuardsTheUnredactedView) {
  RedactRooms();
  const std::string before = Picture("before.png");
  const std::string guarded = folder.Native("guarded.csf");
  ASSERT_EQ(ExportCsf(guarded, true), S_OK);
  ASSERT_TRUE(std::filesystem::exists(guarded));
  EXPECT_TRUE(ShownErrors().empty());
  EXPECT_TRUE(host->RedactionsNotBurnedIn());
  ExpectDocumentAsBefore(before, "guarded.png");
  ASSERT_EQ(ExportCsf(folder.Native("burnt.csf"), false), S_OK);
  ASSERT_TRUE(std::filesystem::exists(folder.Native("burnt.csf")));
  EXPECT_FALSE(host->RedactionsNotBurnedIn());
  ExpectDocumentAsBefore(before, "after.png");

  EXPECT_EQ(std::system(("'" OXU_OPEN "' '" + guarded + "' >/dev/null").c_str()), 0);
  const struct {
    const char* view;
    std::vector<Action> answer;
    bool whole;
  } views[] = {
      {"redacted", {Action::Click(CRedactionPasswordDlg::kViewRedacted)}, false},
      {"unredacted",
       {Action::SetText(CRedactionPasswordDlg::kPassword, u"secret"), Action::Click(CRedactionPasswordDlg::kEnter)},
       true},
  };
  ASSERT_EQ(viewer->put_WarnOnUnsavedMrkClose(0), S_OK);
  for (const auto& view : views) {
    SCOPED_TRACE(view.view);
    driver.Answer(Match::Dialog(CRedactionPasswordDlg::kTemplate), view.answer);
    PutFilename(guarded);
    EXPECT_EQ(driver.PendingAnswers(), 0u);
    const std::string text = PageText();
    EXPECT_NE(text.find("Living"), std::string::npos) << text;
    for (const char* word : {"Kitchen", "Pool"}) EXPECT_EQ(text.find(word) != std::string::npos, view.whole) << word;
  }
}

// A script run is one "RunScript" event of the log that names the script and holds the run's
// own events; a damaged or missing script is one closed event with nothing run inside it, and a
// message naming the file.
TEST_F(PublishBurnInTest, AScriptRunIsOneRunScriptEventOfTheLog) {
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  const std::string logFile = folder.Native("run.log");
  ASSERT_EQ(viewer->BeginLogging(com::Bstr(Wide(logFile)).Get(), com::Bstr(u"audit.xsl").Get()), S_OK);
  const std::string script = Script("rooms.xrs", kRoomsScript);
  driver.Answer(Match::Dialog(CAutoRedactionResultsDlg::kTemplate), {Action::Click(CAutoRedactionResultsDlg::kOk)});
  INT created = 0;
  ASSERT_EQ(viewer->RedactFromScript(com::Bstr(Wide(script)).Get(), &created), S_OK);
  EXPECT_EQ(created, 2);
  std::u16string told;
  log->reply = [&](DISPID id, DISPPARAMS& params) {
    if (id != kRequestInfoMessageDisplay || params.cArgs != 3) return;
    told += std::u16string(com::BstrView(params.rgvarg[1].bstrVal)) + u"|";
    if ((params.rgvarg[0].vt & VT_BYREF) != 0) *params.rgvarg[0].plVal = 0;
  };
  const std::string damaged = Script("damaged.xrs", "<RedactionScript version=\"3\"><RedactionCommand");
  ASSERT_EQ(viewer->RedactFromScript(com::Bstr(Wide(damaged)).Get(), &created), S_OK);
  EXPECT_EQ(created, 0);
  const std::string missing = folder.Native("missing.xrs");
  ASSERT_EQ(viewer->RedactFromScript(com::Bstr(Wide(missing)).Get(), &created), S_OK);
  EXPECT_EQ(created, 0);
  EXPECT_EQ(Proposals(), 2);
  // Each refused script was named to the user.
  for (const char* name : {"damaged.xrs", "missing.xrs"}) EXPECT_NE(told.find(Wide(name)), std::u16string::npos) << name;
  ASSERT_EQ(viewer->EndLogging(1), S_OK);

  EXPECT_EQ(std::system(("xmllint --noout '" + logFile + "'").c_str()), 0);
  const auto xpath = [&](const std::string& query) {
    return testsupport::CommandOutput("xmllint --xpath '" + query + "' '" + logFile + "' 2>&1");
  };
  EXPECT_EQ(xpath("count(//RunScript)"), "3\n");
  EXPECT_EQ(xpath("count(//RunScript[.//ScriptFile]//FindAndRedactScript_RunScriptFromFile)"), "1\n");
  EXPECT_EQ(xpath("string((//RunScript//ScriptFile)[1])"), script + "\n");
  EXPECT_EQ(xpath("string((//RunScript//ScriptFile)[2])"), damaged + "\n");
  EXPECT_EQ(xpath("string((//RunScript//ScriptFile)[3])"), missing + "\n");
  for (const char* refused : {"2", "3"})
    EXPECT_EQ(xpath(std::string("count((//RunScript)[") + refused + "]//*[not(self::ScriptFile) and not(ancestor-or-self::Data)])"),
              "0\n");
  EXPECT_EQ(xpath("count(/*/FindAndRedactScript_RunScriptFromFile)"), "0\n");
}

}  // namespace
}  // namespace OXU::testing
