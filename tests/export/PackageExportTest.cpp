// Packages and secure containers written by the package exporters, and several exporters run
// together by the exporter chain.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "displaylist/document/SCFManager.h"
#include "displaylist/document/ZODElaborateDocument.h"
#include "export/CCSFExporter.h"
#include "export/CExporterChain.h"
#include "export/CPDFExporter.h"
#include "export/CXDLExporter.h"
#include "export/ExportFixture.h"
#include "foundation/WarningList.h"

namespace exporttest {
namespace {

using namespace OXU;
namespace fs = std::filesystem;

// Both conditions must hold for the same entry. The text is compared from its start only, since
// rfind with position 0 tries no later place, so a message may go on with a path that differs from
// run to run.
bool HasWarning(int kind, const std::u16string& start) {
  for (const DLWarning& warning : GetWarningList().GetEntries()) {
    const std::u16string text(warning.message.GetData(), warning.message.GetLength());
    if (warning.kind == kind && text.rfind(start, 0) == 0) return true;
  }
  return false;
}

// Converts a copy to UTF-8 for std::filesystem and leaves the caller's string as it is.
std::string Native(const DLString& path) { return DLString(path).ToMultiByte(true, DLString::EncUTF8, false); }

class PackageExportTest : public ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    // Page 0 reads "Page A" and page 4 "Page E", so a text read back from a package tells which
    // document page it came from. The sum of letter and index is an int and needs the cast back to
    // a character.
    for (int i = 0; i < 5; ++i) AddTextPage(4, 3, {u"Page " + std::u16string(1, char16_t(u'A' + i))});
    // The warning list outlives a single test, so it is emptied here to keep HasWarning from
    // finding an entry of an earlier one.
    GetWarningList().Clear();
  }

  // The page texts of the container, opened with the password.
  std::vector<std::string> ContainerTexts(const std::string& csf) {
    // Reads through a new document, not the fixture's, so the texts can come from nowhere but the
    // file on disk.
    ZODElaborateDocument opened;
    EXPECT_EQ(opened.OpenContainer(WidePath(csf), u"", u""), kOpenDone);
    std::vector<std::string> texts;
    for (int page = 0; page < opened.GetPageCount(); ++page) {
      DLString text;
      opened.GetPageText(text, page);
      // Narrows each UTF-16 unit to one char, which is enough for the plain ASCII texts of these
      // pages.
      texts.emplace_back(text.GetData(), text.GetData() + text.GetLength());
    }
    return texts;
  }
};

TEST_F(PackageExportTest, CsfWithoutPackagePathUsesAFreshFolderAndRemovesIt) {
  CCSFExporter exporter(&controller);
  exporter.SetOutputPath(WidePath("out.csf"));
  exporter.SetPages({0, 2});
  exporter.BeginExport(2);
  // The name is copied before EndExport, because the checks after it need the path of a folder
  // that is gone by then.
  const std::string made = Native(exporter.GetTemporaryFolder());
  EXPECT_EQ(fs::path(made).filename().string().rfind("DL_", 0), 0u) << made;
  // Only the owner may read, write or enter the folder; a bit for the group or for others would
  // break the equality.
  EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(exporter.ExportPage(0), 0);
  // The argument is the page's index in the document, not its place in the list: page 2 is the
  // second page of the container and reads "Page C".
  EXPECT_EQ(exporter.ExportPage(2), 0);
  EXPECT_EQ(exporter.EndExport(2), 0);
  EXPECT_FALSE(fs::exists(made));
  EXPECT_EQ(ContainerTexts("out.csf"), (std::vector<std::string>{"Page A\n", "Page C\n"}));

  // A container that cannot be written: warning 15 and the folder gone all the same.
  CCSFExporter failing(&controller);
  failing.SetOutputPath(WidePath("missing/out.csf"));
  failing.BeginExport(5);
  const std::string failed = Native(failing.GetTemporaryFolder());
  // Proves that the folder was there first; otherwise its absence after EndExport would say
  // nothing about its removal.
  ASSERT_TRUE(fs::exists(failed));
  EXPECT_NE(failing.EndExport(5), 0);
  EXPECT_TRUE(HasWarning(15, u"Failed to Create CSF file: "));
  EXPECT_FALSE(fs::exists(failed));

  // Pages that stopped early: no container, and the folder gone.
  CCSFExporter stopped(&controller);
  stopped.SetOutputPath(WidePath("stopped.csf"));
  stopped.SetPages({0, 1});
  stopped.BeginExport(2);
  const std::string stoppedFolder = Native(stopped.GetTemporaryFolder());
  EXPECT_EQ(stopped.ExportPage(0), 0);
  // Two pages were announced and one was written, so the end must report a failure instead of
  // sealing half a container.
  EXPECT_NE(stopped.EndExport(2), 0);
  EXPECT_FALSE(fs::exists(Path("stopped.csf")));
  EXPECT_FALSE(fs::exists(stoppedFolder));
}

TEST_F(PackageExportTest, CsfFromAWrittenPackageBuildsOnlyTheContainer) {
  CXDLExporter xdl(&controller);
  xdl.SetOutputPath(WidePath("pkg/Index.xdl"));
  xdl.SetPages({1});
  // Asserted, because the container below is built from this package. The export makes the folder
  // "pkg" itself, as nothing here creates it.
  ASSERT_EQ(xdl.ExportDocument(WidePath("pkg/Index.xdl")), 0);
  CCSFExporter exporter(&controller);
  exporter.SetOutputPath(WidePath("out.csf"));
  exporter.SetPackagePath(WidePath("pkg/Index.xdl"));
  // Declares the package at the path above finished, so the exporter takes it as it is: no
  // temporary folder is made, ExportPage(0) succeeds without adding a page, and the list 0, 1, 2
  // has no effect on the container, which holds just "Page B".
  exporter.SetPackageWritten(true);
  exporter.SetPages({0, 1, 2});
  exporter.BeginExport(3);
  EXPECT_EQ(exporter.GetTemporaryFolder().GetLength(), 0);
  EXPECT_EQ(exporter.ExportPage(0), 0);
  EXPECT_EQ(exporter.EndExport(3), 0);
  EXPECT_EQ(ContainerTexts("out.csf"), (std::vector<std::string>{"Page B\n"}));
}

TEST_F(PackageExportTest, SinglePageIsWrittenAlone) {
  CXDLExporter exporter(&controller);
  exporter.SetOutputPath(WidePath("pkg/Index.xdl"));
  exporter.SetPages({0, 1, 2, 3, 4});
  exporter.SetSinglePage(3);
  exporter.BeginExport(5);
  // The calls for the four other pages also return 0, although nothing of them reaches the
  // package. A loop over the whole list therefore needs no special case for a single page.
  for (int page = 0; page < 5; ++page) EXPECT_EQ(exporter.ExportPage(page), 0);
  // Five pages were announced and one was written, yet the end succeeds, unlike that of a
  // container whose pages stopped early.
  ASSERT_EQ(exporter.EndExport(5), 0);
  ZODElaborateDocument opened;
  ASSERT_TRUE(opened.OpenSourceFile(WidePath("pkg/Index.xdl"), u"xdl"));
  ASSERT_EQ(opened.GetPageCount(), 1);
  DLString text;
  opened.GetPageText(text, 0);
  EXPECT_EQ(std::string(text.GetData(), text.GetData() + text.GetLength()), "Page D\n");
}

// Records what it is asked to export; fails the page failAt, and its end when endFails.
class RecordingExporter : public ZODBaseExporter {
 public:
  // The base gets no controller, which is enough as long as WritePage just records. The kind goes
  // into the log as a number: here 0 is the XDL package, 1 the CSF container, 2 the PDF and 3 the
  // TIFF. A failAt of -1 matches no page.
  RecordingExporter(int kind, std::vector<std::string>& log, bool pairing = false, int failAt = -1,
                    bool endFails = false)
      : ZODBaseExporter(nullptr, 0), log_(log), pairing_(pairing), failAt_(failAt), endFails_(endFails) {
    exporterKind_ = kind;
  }
  // When this is true the chain announces two pages through SetPagePair and then asks for one
  // output page for both.
  bool IsPagePairing() const override { return pairing_; }
  void SetPagePair(int first, int second) override {
    log_.push_back("pair " + std::to_string(first) + "," + std::to_string(second));
  }
  void BeginExport(int) override { log_.push_back("begin " + std::to_string(exporterKind_)); }
  // The entry is made before the result is returned, so an end that fails still shows in the log.
  int EndExport(int) override {
    log_.push_back("end " + std::to_string(exporterKind_));
    return endFails_ ? kExportFailed : kExportDone;
  }
  int ExportDocument(const DLString&) override { return 0; }
  // Logs first and fails afterwards, so the failing page is part of the expected sequence.
  int WritePage(const DLString&, int page) override {
    log_.push_back(std::to_string(exporterKind_) + ":" + std::to_string(page));
    return page == failAt_ ? kExportFailed : kExportDone;
  }

 private:
  // A reference, so exporters in one chain write into one list and their order among each other
  // can be checked. The list must outlive the chain, which is why the tests declare it outside the
  // chain's block.
  std::vector<std::string>& log_;
  bool pairing_;
  int failAt_;
  bool endFails_;
};

TEST(ExporterChainTest, PairsOrderFailuresAndFolders) {
  std::vector<std::string> log;
  {
    CExporterChain chain;
    // Hands the exporters made with new over to the chain; the test never deletes them.
    chain.SetOwnsExporters(true);
    chain.Add(new RecordingExporter(kExporterTiff, log, true));
    // Five pages make three pairs: 0 and 1, 2 and 3, then 4 with -1 for the missing partner. The
    // page number passed on for writing is that of the pair, 0 to 2.
    EXPECT_EQ(chain.Run({0, 1, 2, 3, 4}), 0);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"begin 3", "pair 0,1", "3:0", "pair 2,3", "3:1", "pair 4,-1", "3:2",
                                           "end 3"}));

  log.clear();
  {
    CExporterChain chain;
    chain.SetOwnsExporters(true);
    // Added before the package but run after it, since the kind decides the order and not the
    // order of adding. It fails on page 1, so page 2 is asked of neither exporter.
    chain.Add(new RecordingExporter(kExporterPdf, log, false, 1));
    chain.Add(new RecordingExporter(kExporterXdl, log));
    EXPECT_EQ(chain.Run({0, 1, 2}), kExportFailed);
  }
  // The package first for every page; a failed page ends the loop, and every exporter ends.
  EXPECT_EQ(log, (std::vector<std::string>{"begin 0", "begin 2", "0:0", "2:0", "0:1", "2:1", "end 0", "end 2"}));

  // Every page went out, but an end failed: the run fails, names that exporter, and still ends
  // the others.
  log.clear();
  {
    CExporterChain chain;
    chain.SetOwnsExporters(true);
    // The pointers are kept to compare with GetFailedExporter. They are good while the chain
    // lives, so these checks stand inside its block.
    auto* pdf = new RecordingExporter(kExporterPdf, log);
    auto* container = new RecordingExporter(kExporterCsf, log, false, -1, true);
    auto* tiff = new RecordingExporter(kExporterTiff, log, false, -1, true);
    chain.Add(pdf);
    chain.Add(container);
    chain.Add(tiff);
    EXPECT_EQ(chain.Run({0}), kExportFailed);
    // The container runs before the TIFF, so its end is the first failure.
    EXPECT_EQ(chain.GetFailedExporter(), container);
    EXPECT_EQ(log, (std::vector<std::string>{"begin 1", "begin 2", "begin 3", "1:0", "2:0", "3:0", "end 1", "end 2",
                                             "end 3"}));
  }
  {
    CExporterChain chain;
    chain.SetOwnsExporters(true);
    chain.Add(new RecordingExporter(kExporterPdf, log));
    EXPECT_EQ(chain.Run({0}), kExportDone);
    // After a run without failures there is no exporter to name.
    EXPECT_EQ(chain.GetFailedExporter(), nullptr);
  }

  // Drops the entries of the chain before, so that an empty log at the end proves that no exporter
  // was even begun.
  log.clear();
  GetWarningList().Clear();
  {
    CExporterChain chain;
    chain.SetOwnsExporters(true);
    auto* bare = new RecordingExporter(kExporterPdf, log);
    // A bare file name has no folder part, and the folder check has nothing to object to.
    bare->SetOutputPath(u"out.pdf");
    chain.Add(bare);
    EXPECT_EQ(chain.CheckFolders(), 0);
    auto* missing = new RecordingExporter(kExporterXdl, log);
    missing->SetOutputPath(u"/nonexistent-oxu-folder/pkg/Index.xdl");
    chain.Add(missing);
    // The PDF's path is fine, but one missing folder stops the whole run before any begin, with 1
    // as the result.
    EXPECT_EQ(chain.Run({0}), 1);
  }
  EXPECT_TRUE(log.empty());
  // The message names the folder up to and including its last slash, without the file name.
  EXPECT_TRUE(HasWarning(15, u"Export directory does not exist: /nonexistent-oxu-folder/pkg/"));
  // A chain with no exporters refuses to run with the same result.
  EXPECT_EQ(CExporterChain().Run({0}), 1);
}

// Keeps the timing lines it is handed, when it wants them.
class TimingSink : public IExportTraceSink {
 public:
  explicit TimingSink(bool wants) : wants_(wants) {}
  bool WantsTiming() const override { return wants_; }
  // Copies the line into a string, so the list does not depend on how long the caller's buffer
  // lives.
  void Trace(const char* line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;

 private:
  bool wants_;
};

TEST(ExporterPageTimingTest, TimingLinesPackageOptionAndPagesByValue) {
  std::vector<std::string> log;
  RecordingExporter exporter(kExporterPdf, log);
  TimingSink wanting(true), refusing(false);
  // ExportPage of the base leads to WritePage of the recorder, which is how the log gets its
  // entries without a chain.
  EXPECT_EQ(exporter.ExportPage(0), kExportDone);  // no sink: nothing to tell
  exporter.SetTraceSink(&refusing);
  EXPECT_EQ(exporter.ExportPage(1), kExportDone);
  exporter.SetTraceSink(&wanting);
  // One page of one digit and one of two, to show that the page number is not padded in the timing
  // line.
  for (int page : {2, 13}) EXPECT_EQ(exporter.ExportPage(page), kExportDone);
  EXPECT_TRUE(refusing.lines.empty());
  ASSERT_EQ(wanting.lines.size(), 2u);
  // Two spaces stand before the page number and three after the colon, and the time has five
  // decimals, as in "page  2:   0.00012". The time itself varies, so just its form is checked.
  EXPECT_TRUE(std::regex_match(wanting.lines[0], std::regex(R"(Write page time page  2:   \d+\.\d{5})"))) << wanting.lines[0];
  EXPECT_TRUE(std::regex_match(wanting.lines[1], std::regex(R"(Write page time page  13:   \d+\.\d{5})"))) << wanting.lines[1];
  // The four pages were written whether there was no sink, one that refused or one that listened;
  // the leading 2 is the kind of the PDF exporter.
  EXPECT_EQ(log, (std::vector<std::string>{"2:0", "2:1", "2:2", "2:13"}));

  EXPECT_FALSE(exporter.GetPackageOption());
  exporter.SetPackageOption(true);
  EXPECT_TRUE(exporter.GetPackageOption());
  exporter.SetPackageOption(false);
  EXPECT_FALSE(exporter.GetPackageOption());

  std::vector<int> pages = {3, 1, 2};
  exporter.SetPagesByValue(pages);
  // Changes the caller's list after it was handed over. The exporter must still have its three
  // pages, in the order given and not sorted.
  pages.push_back(9);
  EXPECT_EQ(exporter.GetPages(), (std::vector<int>{3, 1, 2}));
}

TEST_F(PackageExportTest, ChainWritesPdfAndPackageAndContainerInOnePass) {
  // The folders must exist before the run, because the chain checks them first and refuses a
  // missing one, unlike a package export run on its own.
  fs::create_directory(Path("pkg"));
  fs::create_directory(Path("pkg2"));
  CExporterChain chain;
  chain.SetOwnsExporters(true);
  auto* pdf = new CPDFExporter(&controller, kExportMarkupModeBit1);
  pdf->SetOutputPath(WidePath("out.pdf"));
  auto* xdl = new CXDLExporter(&controller);
  xdl->SetOutputPath(WidePath("pkg/Index.xdl"));
  auto* csf = new CCSFExporter(&controller);
  csf->SetOutputPath(WidePath("out.csf"));
  chain.Add(pdf);
  chain.Add(xdl);
  chain.Add(csf);
  // The pages go out in the order of this list, so the container begins with "Page E" and ends
  // with "Page A".
  ASSERT_EQ(chain.Run({4, 0}), 0);
  // The package was added second and stands first after the run, ahead of the PDF.
  EXPECT_EQ(chain.GetExporters().front(), xdl);
  EXPECT_TRUE(fs::exists(Path("out.pdf")));
  EXPECT_TRUE(fs::exists(Path("pkg/Index.xdl")));
  EXPECT_EQ(ContainerTexts("out.csf"), (std::vector<std::string>{"Page E\n", "Page A\n"}));

  // A missing folder: nothing is written by any of them.
  CExporterChain missing;
  missing.SetOwnsExporters(true);
  auto* lost = new CPDFExporter(&controller, kExportMarkupModeBit1);
  lost->SetOutputPath(WidePath("gone/out.pdf"));
  auto* kept = new CXDLExporter(&controller);
  kept->SetOutputPath(WidePath("pkg2/Index.xdl"));
  missing.Add(kept);
  // The PDF is added last and its folder is never made. The package before it has a folder that
  // exists, so an empty "pkg2" shows that the check covers the whole chain before the first
  // exporter starts.
  missing.Add(lost);
  EXPECT_EQ(missing.Run({}), 1);
  EXPECT_TRUE(fs::is_empty(Path("pkg2")));
}

// The words dldump shows drawn on a page of a package.
std::string DrawnTexts(const std::string& index, int page) {
  // Page numbers count from 0. The filter keeps the lines of drawn text, and a page without such
  // lines gives an empty string.
  return CommandOutput(std::string(OXU_DLDUMP_PATH) + " " + index + " " + std::to_string(page) + " | grep 'Text = '");
}

// A package carries pages, never markups: the pages as the document has them. A blockout that
// is a proposal over an unburned page promises nothing of the package, and the page goes as it
// is; the blockouts of a layer whose redactions are applied are out of the pages, and out of the
// package (dldump of its page files) and out of a container, the other pages intact.
TEST_F(PackageExportTest, APackageCarriesThePagesAsTheDocumentHasThem) {
  // At 100 units to the inch the page is 400 x 300, so the blockout spans 0.3 to 2.5 inches across
  // and 1.8 to 2.4 inches up from the bottom.
  ReadMarkups({{0, 30, 180, 250, 240, "Exemption four"}});
  const auto exportPackage = [&](const std::string& name) {
    CXDLExporter exporter(&controller);
    return RunExport(exporter, WidePath(name + "/Index.xdl"));
  };
  ASSERT_EQ(exportPackage("proposed"), kExportDone);
  EXPECT_NE(DrawnTexts(Path("proposed/Index.xdl"), 0).find("Text = Page A"), std::string::npos);

  layer.SetRedactionsApplied(true);
  // A precondition of the second half: no blockout may be left as a mere proposal, or its text
  // would rightly stay in the package.
  ASSERT_EQ(layer.CountUnappliedRedactions(), 0);
  ASSERT_EQ(exportPackage("applied"), kExportDone);
  EXPECT_EQ(DrawnTexts(Path("applied/Index.xdl"), 0).find("Page A"), std::string::npos);
  // The letter follows from the index, so page 2 must still show "Page C". This guards against a
  // redaction that takes text from pages it does not cover.
  for (int page = 1; page < 5; ++page)
    EXPECT_NE(DrawnTexts(Path("applied/Index.xdl"), page).find(std::string("Text = Page ") + char('A' + page)),
              std::string::npos) << page;
  // The container seals the same pages.
  CCSFExporter container(&controller);
  ASSERT_EQ(RunExport(container, WidePath("applied.csf")), kExportDone);
  // Reads the page texts through the document classes, a second way to the content beside the dump
  // of drawn text used above.
  const std::vector<std::string> sealed = ContainerTexts("applied.csf");
  // The redacted page keeps its place in the container, so there are still five. Asserted, because
  // the lines below index into the list.
  ASSERT_EQ(sealed.size(), 5u);
  EXPECT_EQ(sealed[0].find("Page"), std::string::npos) << sealed[0];
  EXPECT_EQ(std::vector<std::string>(sealed.begin() + 1, sealed.end()),
            (std::vector<std::string>{"Page B\n", "Page C\n", "Page D\n", "Page E\n"}));
}

}  // namespace
}  // namespace exporttest
