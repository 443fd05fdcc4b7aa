// The redaction members as a host calls them on the demo package: a script run on the edit
// markup answers what it created as one undo step, a script that fails its check shows its
// error and runs nothing, the check's XML answer as xmllint reads it, and the transparency of
// unapplied redactions, and a PDF export after a script that keeps no redacted word anywhere.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <regex>
#include <string>

#include "MarkupFilesFixture.h"
#include "OxtPackage.h"
#include "control/CDocumentDrawingWnd.h"
#include "control/services/ZODTriadManager.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineDocument.h"
#include "support/CommandOutput.h"
#include "support/ImageCompare.h"
#include "ui/tasks/CAutoRedactionResultsDlg.h"
#include "markup/tools/SearchQuery.h"
#include "markup/tools/ZODRedlineSearch.h"
#include "platform/win/dialogs/Dialogs.h"
#include "view/ZODCompareController.h"
#include "view/ZODCompareView.h"

namespace OXU::testing {
namespace {

constexpr DISPID kBatchMrkProcess = 109;
constexpr int kUndoCommand = 3;
constexpr LONG kUndoState = 8;

constexpr char kSsnScript[] =
    "<RedactionScript version=\"3\"><RedactionCommand comment=\"SSN\">"
    "<SearchString string=\"[:ssn:]\"/></RedactionCommand></RedactionScript>";

std::u16string Widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

class RedactionMembersTest : public MarkupFilesTest {
 protected:
  std::string Script(const std::string& name, const std::string& bytes) {
    testsupport::WriteBytes(folder.Native(name), bytes);
    return folder.Native(name);
  }
  // A script that runs ends with the results message, answered with OK.
  int RedactFromScript(const std::string& path, bool runs = true) {
    if (runs)
      driver.Answer(oxu::win::testing::Match::Dialog(CAutoRedactionResultsDlg::kTemplate),
                    {oxu::win::testing::Action::Click(CAutoRedactionResultsDlg::kOk)});
    INT created = -1;
    EXPECT_EQ(viewer->RedactFromScript(com::Bstr(std::u16string(path.begin(), path.end())).Get(), &created), S_OK);
    return created;
  }
  // The check's answer as a host reads it: UTF-16 XML, the error code through xmllint.
  std::string CheckedErrorCode(const std::string& path) {
    BSTR response = nullptr;
    EXPECT_EQ(viewer->ValidateRedactionScriptEx(com::Bstr(std::u16string(path.begin(), path.end())).Get(), 0,
                                                &response),
              S_OK);
    const std::u16string text(com::BstrView(response));
    SysFreeString(response);
    std::string bytes = "\xFF\xFE";  // UTF-16LE, as the declaration says
    for (char16_t c : text) bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    testsupport::WriteBytes(folder.Native("response.xml"), bytes);
    return testsupport::CommandOutput("xmllint --xpath 'string(/Response/ErrorCode)' " + folder.Native("response.xml") +
                                      " 2>&1");
  }
  int Redactions() {
    ZODCompareController* controller = control->triadManager->GetController();
    ZODRedlineDocument* markups = controller != nullptr ? controller->GetActiveRedlineDocument() : nullptr;
    return markups != nullptr ? markups->CountUnappliedRedactions() : -1;
  }
};

TEST_F(RedactionMembersTest, AScriptRunOnTheEditMarkupIsOneUndoStep) {
  if (std::system("command -v xmllint >/dev/null") != 0) GTEST_SKIP() << "xmllint (libxml2-utils) is missing";
  const std::string script = Script("ssn.xrs", kSsnScript);
  EXPECT_EQ(CheckedErrorCode(script), "1\n");  // no document yet
  Open();
  EXPECT_EQ(CheckedErrorCode(script), "0\n");
  EXPECT_EQ(RedactFromScript(script, false), 0);  // no edit markup
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  EXPECT_EQ(GetFlag(&IOrlixClientXView_1::get_RedactionsExist), 0);
  const int visibilityUpdates = control->visibilityUpdates;
  EXPECT_EQ(RedactFromScript(script), 1);
  EXPECT_EQ(Redactions(), 1);
  EXPECT_GT(control->visibilityUpdates, visibilityUpdates) << "the control's visibility follows a run";
  EXPECT_EQ(GetFlag(&IOrlixClientXView_1::get_RedactionsExist), 1);
  EXPECT_EQ(Count(kBatchMrkProcess), 2);
  LONG undoable = 0;
  EXPECT_EQ(viewer->UIStateEnabled(kUndoState, &undoable), S_OK);
  EXPECT_EQ(undoable, 1);
  EXPECT_EQ(viewer->Undo(), S_OK);
  EXPECT_EQ(Redactions(), 0);
  EXPECT_EQ(GetFlag(&IOrlixClientXView_1::get_RedactionsExist), 0);
  EXPECT_EQ(Count(kBatchMrkProcess), 4) << "the undo is one batch of its own";
  EXPECT_EQ(viewer->UIStateEnabled(kUndoState, &undoable), S_OK);
  EXPECT_EQ(undoable, 0);
  EXPECT_EQ(viewer->Redo(), S_OK);
  EXPECT_EQ(Redactions(), 1);
}

TEST_F(RedactionMembersTest, AScriptThatFailsItsCheckShowsItsErrorAndRunsNothing) {
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  std::string deep;
  for (int i = 0; i < 10000; ++i) deep += "<RedactionScript>";
  const struct {
    std::string path;
    long error;
  } cases[] = {
      {Script("unknown.xrs", "<RedactionScript version=\"3\"><Nonsense/></RedactionScript>"), 24},
      {folder.Native("missing.xrs"), 24},
      {Script("future.xrs", "<RedactionScript version=\"99\"/>"), 37},
      {Script("deep.xrs", deep), 24},
      {Script("entity.xrs", "<!DOCTYPE r [<!ENTITY e SYSTEM \"/etc/passwd\">]><RedactionScript version=\"3\">"
                            "<RedactionCommand><SearchString string=\"&e;\"/></RedactionCommand></RedactionScript>"),
       24},
      {Script("big.xrs", std::string(50 << 20, ' ')), 24},
      {Script("damaged.xrs", "<RedactionScript version=\"3\"><RedactionCommand><SearchString string=\"caf\xC3(\"/>"
                             "</RedactionCommand></RedactionScript>"),
       24},
  };
  ShownErrors();
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.path);
    LONG valid = -1;
    EXPECT_EQ(viewer->ValidateRedactionScript(com::Bstr(std::u16string(bad.path.begin(), bad.path.end())).Get(),
                                              &valid),
              S_OK);
    EXPECT_EQ(valid, 0);
    EXPECT_EQ(RedactFromScript(bad.path, false), 0);
    EXPECT_EQ(ShownErrors(), std::vector<long>{bad.error});
    EXPECT_EQ(Redactions(), 0);
  }
  EXPECT_EQ(Count(kBatchMrkProcess), 0);
}

// A session recorded while a script ran becomes a script that makes the same redactions on a
// fresh edit markup; stopping without a name or with logging off writes nothing.
TEST_F(RedactionMembersTest, ARecordedSessionPlaysBackTheSameRedactions) {
  if (std::system("command -v xmllint >/dev/null") != 0) GTEST_SKIP() << "xmllint (libxml2-utils) is missing";
  const std::string script = Script("ssn.xrs", kSsnScript);
  const std::string recorded = folder.Native("recorded.xrs");
  const auto stop = [&](const std::string& name) {
    EXPECT_EQ(viewer->StopSessionScript(com::Bstr(std::u16string(name.begin(), name.end())).Get()), S_OK);
  };
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  EXPECT_EQ(viewer->BeginLogging(com::Bstr(Widen(folder.Native("log.xml"))).Get(), com::Bstr(u"").Get()), S_OK);
  EXPECT_EQ(viewer->StartSessionScript(), S_OK);
  EXPECT_EQ(RedactFromScript(script), 1);
  stop("");  // ends the session, writes nothing
  stop(recorded);
  EXPECT_FALSE(std::filesystem::exists(recorded));

  EXPECT_EQ(viewer->StartSessionScript(), S_OK);
  EXPECT_EQ(RedactFromScript(script), 0);  // already redacted: skipped
  EXPECT_EQ(viewer->EndLogging(0), S_OK);
  stop(recorded);  // logging off: the session goes on
  EXPECT_FALSE(std::filesystem::exists(recorded));
  EXPECT_EQ(viewer->BeginLogging(com::Bstr(Widen(folder.Native("log.xml"))).Get(), com::Bstr(u"").Get()), S_OK);
  EXPECT_EQ(viewer->StartSessionScript(), S_OK);
  LONG cancelled = 0;
  ASSERT_EQ(viewer->CloseMarkupEdit(0, &cancelled), S_OK);
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  EXPECT_EQ(RedactFromScript(script), 1);
  stop(recorded);
  EXPECT_EQ(testsupport::CommandOutput("xmllint --noout " + recorded + " 2>&1"), "");
  EXPECT_EQ(viewer->EndLogging(0), S_OK);

  ASSERT_EQ(viewer->CloseMarkupEdit(0, &cancelled), S_OK);
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  EXPECT_EQ(RedactFromScript(recorded), 1);
  EXPECT_EQ(Redactions(), 1);
}

// A page whose names hold "plan" as a word and inside longer words, beside a line turned 45
// degrees with a number in it, and bookmarks that hold the same.
constexpr char kPlanetPages[] = R"(page "Planet plan"
0x8001 [f32 0 0 1100 850] f32 0.01 text "in" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0
0x2013 chars "Arial"
0x200E f32 24
0x200D u8 0 0 0
0x1027 i32 11 text "Planet plan" f32 60 780 0 u8 0 255 255 255 0 null
0x1027 i32 21 text "Planetary explanation" f32 60 730 0 u8 0 255 255 255 0 null
0x2016 f32 0.785398
0x1027 i32 24 text "Slanted 418-22-7391 note" f32 300 150 0 u8 0 255 255 255 0 null
0x2016 f32 0
0x8002 text ""
bookmarks
0x800F text "Planet plan" text "airplane meta" text "http://example.org/planets" text "Plante" i32 0 0 1 null u32 0 i32 0 f32 0 0 0 0 0 i32 0
0x800F text "Planetary explanation" text "plan meta" text "" text "" i32 0 0 1 null u32 0 i32 0 f32 0 0 0 0 0 i32 0
)";

// The control's PDF export after a script ran is made from the burned pages: qpdf finds the
// redacted word in no outline item, link or information string, pdftotext in no text, while
// the longer words that hold its letters and the words beside the slanted number stay.
TEST_F(RedactionMembersTest, APdfExportAfterAScriptKeepsNoRedactedWordAnywhere) {
  if (std::system("command -v qpdf >/dev/null && command -v pdftotext >/dev/null") != 0)
    GTEST_SKIP() << "qpdf or pdftotext (poppler-utils) is missing";
  Open(PackageFrom(folder, "planets", kPlanetPages));
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  EXPECT_GE(RedactFromScript(Script("plan.xrs", "<RedactionScript version=\"3\">"
                                                "<RedactionCommand comment=\"Plan\"><SearchString string=\"\\&lt;plan\\&gt;\"/>"
                                                "</RedactionCommand><RedactionCommand comment=\"SSN\">"
                                                "<SearchString string=\"[:ssn:]\"/></RedactionCommand>"
                                                "</RedactionScript>")),
            2);
  const std::string pdf = folder.Native("planets.pdf");
  ASSERT_EQ(viewer->ExportPDF(com::Bstr(Widen(pdf)).Get(), 0), S_OK);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string objects = testsupport::CommandOutput("qpdf --json --decode-level=all '" + pdf + "'");
  const std::string text = testsupport::CommandOutput("pdftotext -raw '" + pdf + "' -");
  // The word alone, in any case, as the whole-word search reads it.
  const std::regex word("(^|[^A-Za-z0-9_])plan([^A-Za-z0-9_]|$)", std::regex::icase);
  for (const std::string& output : {objects, text}) {
    EXPECT_FALSE(std::regex_search(output, word)) << output;
    EXPECT_EQ(output.find("7391"), std::string::npos) << output;
  }
  for (const char* kept : {"u:Planet\"", "u:Planetary explanation\""})
    EXPECT_NE(objects.find(kept), std::string::npos) << kept;
  for (const char* kept : {"Planet\n", "Planetary explanation"})
    EXPECT_NE(text.find(kept), std::string::npos) << kept << " in " << text;
  // pdftotext -raw gives the slanted line a character a line.
  std::string joined;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) joined += c;
  for (const char* kept : {"Slanted", "note"}) EXPECT_NE(joined.find(kept), std::string::npos) << kept << " in " << joined;
}

TEST_F(RedactionMembersTest, TransparencyTakesPercentagesFromNoneToAll) {
  double transparency = -1.0;
  EXPECT_EQ(viewer->get_PreFinalizedRedactionTransparency(&transparency), S_OK);
  EXPECT_EQ(transparency, -1.0);  // nothing open: not written
  Open();
  EXPECT_EQ(viewer->put_PreFinalizedRedactionTransparency(100.0), S_OK);
  EXPECT_EQ(viewer->get_PreFinalizedRedactionTransparency(&transparency), S_OK);
  EXPECT_NEAR(transparency, 100.0, 1e-4);
  for (double ignored : {100.5, -0.5}) {
    EXPECT_EQ(viewer->put_PreFinalizedRedactionTransparency(ignored), S_OK);
    EXPECT_EQ(viewer->get_PreFinalizedRedactionTransparency(&transparency), S_OK);
    EXPECT_NEAR(transparency, 100.0, 1e-4);
  }
  EXPECT_EQ(viewer->put_PreFinalizedRedactionTransparency(25.0), S_OK);
  EXPECT_EQ(viewer->get_PreFinalizedRedactionTransparency(&transparency), S_OK);
  EXPECT_NEAR(transparency, 25.0, 1e-4);

  // Fully transparent, an unapplied redaction leaves the page's pixels as they were. The
  // number is on the second page.
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  ASSERT_EQ(viewer->put_CurrentPageNumber(2), S_OK);
  driver.Advance(kOpeningAnimation);
  const auto picture = [&](const std::string& name) {
    driver.PaintPending();
    // The page's window alone: the bars follow the markup's state.
    EXPECT_TRUE(driver.RenderToPng(control->GetDocumentDrawingWindow()->GetHwnd(), folder.Native(name)));
    return testsupport::ReadPng(folder.Native(name));
  };
  cairo_surface_t* bare = picture("bare.png");
  EXPECT_EQ(RedactFromScript(Script("ssn.xrs", kSsnScript)), 1);
  cairo_surface_t* covered = picture("covered.png");
  EXPECT_EQ(viewer->put_PreFinalizedRedactionTransparency(100.0), S_OK);
  cairo_surface_t* clear = picture("clear.png");
  EXPECT_FALSE(std::isinf(testsupport::Psnr(bare, covered))) << "the redaction shows at 25%";
  EXPECT_TRUE(std::isinf(testsupport::Psnr(bare, clear))) << "at 100% it does not";
  for (cairo_surface_t* surface : {bare, covered, clear}) cairo_surface_destroy(surface);
}

}  // namespace
}  // namespace OXU::testing

namespace OXU::testing {
namespace {

// The find-and-redact dialogs' run and a list of scripts: each in one markup batch and one undo
// step, however many scripts; a script that fails its check is passed over, the others run.
TEST_F(RedactionMembersTest, FindAndRedactAndScriptListsRunAsOneBatchEach) {
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  EXPECT_EQ(control->RunFindAndRedact(u"macro::ssn", u"SSN", false, false), 1);
  EXPECT_EQ(Redactions(), 1);
  EXPECT_EQ(Count(kBatchMrkProcess), 2);
  control->triadManager->GetController()->ZoomCommand(kUndoCommand);
  EXPECT_EQ(Redactions(), 0);

  const std::string ssn = Script("ssn.xrs", kSsnScript);
  const std::string rooms = Script("rooms.txt", "!redact!Rooms\nPool\n");
  const std::string bad = Script("bad.xrs", "<RedactionScript version=\"99\"/>");
  std::u16string shown;
  driver.Answer(oxu::win::testing::Match::Dialog(CAutoRedactionResultsDlg::kTemplate),
                {oxu::win::testing::Action::Run([&](HWND dialog) {
                   char16_t text[128] = {};
                   GetDlgItemTextW(dialog, CAutoRedactionResultsDlg::kMessage, text, 128);
                   shown = text;
                 }),
                 oxu::win::testing::Action::Click(CAutoRedactionResultsDlg::kOk)});
  ShownErrors();
  const int created = control->RedactFromScripts({DLString(Widen(ssn).c_str()), DLString(Widen(bad).c_str()),
                                                  DLString(Widen(rooms).c_str())});
  EXPECT_EQ(ShownErrors(), std::vector<long>{37});
  EXPECT_GE(created, 2);
  EXPECT_EQ(Redactions(), created);
  EXPECT_EQ(shown, Widen(std::to_string(created)) + u" Vivavevu(s) created.") << "one message for the list";
  EXPECT_EQ(Count(kBatchMrkProcess), 6);
}

// While both documents are shown the controller's find-and-redact forms search nothing.
TEST_F(RedactionMembersTest, FindAndRedactFindsNothingWhileTwoDocumentsAreShown) {
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  ZODCompareController* controller = control->triadManager->GetController();
  SearchOptions options;
  options.findAll = true;
  options.spanPieces = true;
  std::vector<HitRecord> hits;
  EXPECT_EQ(controller->FindAndRedactMacro(u"ssn", options, hits), kSearchFound);
  EXPECT_FALSE(hits.empty());
  ASSERT_EQ(viewer->put_CompareFilename(com::Bstr(Widen(DemoPackage())).Get()), S_OK);
  driver.Advance(kOpeningAnimation);
  ASSERT_EQ(viewer->put_CompareViewMode(ZODCompareView::kOverlay), S_OK);
  EXPECT_EQ(controller->FindAndRedactMacro(u"ssn", options, hits), kSearchNothingAnywhere);
  EXPECT_TRUE(hits.empty());
  EXPECT_EQ(controller->FindAndRedactName(u"John Smith", options, hits), kSearchNothingAnywhere);
}

}  // namespace
}  // namespace OXU::testing
