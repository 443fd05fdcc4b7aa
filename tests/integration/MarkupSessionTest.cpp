// A user's session with the plug-in's markups against the test document server: opened by
// display name, saved as a new name, reopened by its native name, closed; stamp tokens
// resolved; PDF and TIFF exports that reach the server byte for byte, checked by Debian tools.
#include <gtest/gtest.h>

#include <filesystem>

#include "MarkupSessionFixture.h"
#include "support/CommandOutput.h"

namespace plugintest {
namespace {

// Follows one markup through a whole session and then sends two exports, comparing the bytes on
// the client's side with those in the server's folder at each stage. The steps of the test feed
// one another: the local file of the first open is what gets saved under the new name, the native
// name returned by that save is what is reopened, and the PDF made for the first export is the
// source of the TIFF for the second. Command-line tools make and check the files, so the test is
// skipped when one of them is not found.
bool ToolsPresent() {
  for (const char* tool : {"xmllint", "qpdf", "pdftocairo", "pdftoppm", "tiffcp", "tiffinfo"})
    if (testsupport::CommandOutput(std::string("command -v ") + tool).empty()) return false;
  return true;
}

TEST(MarkupSessionTest, AMarkupRoundTripAndExportsReachTheServerWhole) {
  if (!ToolsPresent()) GTEST_SKIP() << "needs libxml2-utils, qpdf, poppler-utils and libtiff-tools";
  MarkupSession session;
  const std::string markup = "<?xml version=\"1.0\"?>\n<markups><line x=\"1\"/></markups>\n";
  session.StoreMarkup("review", "review|alice|1388444400", markup);
  ASSERT_TRUE(session.Start({{u"removepdfdialog", u"true"}, {u"removetifdialog", u"true"}}));

  // The name goes in as the display name and comes back as the full native name, while local
  // receives the path of the opened copy.
  Text name(u"review"), local;
  ASSERT_TRUE(session.integration.Intg_OpenMarkup(session.doc, session.version, name, local)) << session.Detail();
  EXPECT_EQ(Narrow(name), "review|alice|1388444400");
  EXPECT_EQ(testsupport::ReadBytes(Narrow(local)), markup);

  // The answer has to be in place before the call below, because that call returns only when the
  // dialog has been dealt with.
  session.driver.Answer(Match::Dialog(109), {Action::SetText(205, u"copy"), Action::Click(IDOK)});
  Text newName;
  ASSERT_TRUE(session.integration.Intg_PopupSaveAsMarkupDialog(session.doc, session.version, newName));
  EXPECT_EQ(Narrow(newName), "copy");
  Text stored;
  // Starts as true so that the check for false proves the call wrote it.
  bool cancelled = true;
  ASSERT_TRUE(session.integration.Intg_SaveAsMarkup(session.doc, session.version, newName, local, stored, cancelled))
      << session.Detail();
  EXPECT_FALSE(cancelled);
  // The user part is the username set by MarkupSession::Start. The last part is left open, as it
  // is not known beforehand.
  EXPECT_TRUE(Narrow(stored).starts_with("copy|bob|")) << Narrow(stored);
  const std::string kept = (session.store.path() / "markups" / "copy").string();
  EXPECT_EQ(testsupport::ReadBytes(kept), markup);
  // With --noout xmllint prints nothing for well-formed input, and 2>&1 brings its complaints into
  // the compared text.
  EXPECT_EQ(testsupport::CommandOutput("xmllint --noout '" + kept + "' 2>&1"), "");

  Text reopened = stored, again;
  ASSERT_TRUE(session.integration.Intg_OpenMarkup(session.doc, session.version, reopened, again));
  EXPECT_EQ(testsupport::ReadBytes(Narrow(again)), markup);
  EXPECT_TRUE(session.integration.Intg_CloseMarkup(session.doc, session.version, reopened, 0));
  EXPECT_TRUE(Has(session.Operations(), "closemarkup ")) << session.Operations();

  OXU::StampEntityToken date{Text(u"%DBSTRING1"), Text(u"approved"), 1, Text()};
  // The list holds a pointer to date, so the resolved value is read from date itself.
  OXU::StampEntityTokenList tokens{&date, nullptr};
  session.Answer("resolvestampentity", "approved=yes\n");
  ASSERT_TRUE(session.integration.Intg_ResolveStampEntityTokenSet(tokens));
  EXPECT_EQ(Narrow(date.value), "yes");

  const std::string source = std::string(OXU_SOURCE_DIR) + "/tests/fixtures/pdfengine/resources/devicen.pdf";
  const std::string pdf = session.files.Native("drawing.pdf");
  // The echo runs only if the command before it succeeds, so the output "made" stands for its exit
  // status.
  ASSERT_EQ(testsupport::CommandOutput("pdftocairo -pdf '" + source + "' '" + pdf + "' && echo made"), "made\n");
  ASSERT_TRUE(session.integration.Intg_ExportPDFWithMarkupBurnin(session.doc, session.version, Text(Wide(pdf)),
                                                                 cancelled))
      << session.Message() << " / " << session.Detail();
  EXPECT_FALSE(cancelled);
  const std::string exported = (session.store.path() / "exports" / "7.pdf").string();
  EXPECT_EQ(testsupport::ReadBytes(exported), testsupport::ReadBytes(pdf));
  EXPECT_TRUE(Has(testsupport::CommandOutput("qpdf --check '" + exported + "' 2>&1"), "No syntax or stream"));

  const std::string page = session.files.Native("page");
  const std::string tif = session.files.Native("drawing.tif");
  // With -singlefile pdftoppm adds just ".tif" to the page root and no page number, which is the
  // name tiffcp then reads. The LZW compression chosen here is what tiffinfo must still report for
  // the exported file.
  ASSERT_EQ(testsupport::CommandOutput("pdftoppm -tiff -r 20 -singlefile '" + pdf + "' '" + page + "' && tiffcp -c lzw '" +
                                       page + ".tif' '" + tif + "' && echo made"),
            "made\n");
  ASSERT_TRUE(session.integration.Intg_ExportTiffWithMarkupBurnin(session.doc, session.version, Text(Wide(tif)),
                                                                  cancelled));
  const std::string exportedTif = (session.store.path() / "exports" / "7.tif").string();
  EXPECT_EQ(testsupport::ReadBytes(exportedTif), testsupport::ReadBytes(tif));
  EXPECT_TRUE(Has(testsupport::CommandOutput("tiffinfo '" + exportedTif + "' 2>&1"), "LZW"));
}

}  // namespace
}  // namespace plugintest
