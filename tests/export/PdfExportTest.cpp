// PDF export of whole documents, read back by independent tools: pdfinfo for page sizes,
// pdffonts for the fonts, pdftotext for what a reader finds, qpdf for soundness and for every
// stream in the clear, pikepdf for the content operators and the outline.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "displaylist/document/ZODBookMark.h"
#include "export/CPDFExporter.h"
#include "export/ExportFixture.h"
#include "export/ZODPdfExportRenderer.h"
#include "foundation/WarningList.h"
#include "render/ZODBannerSet.h"
#include "support/ImageCompare.h"

namespace exporttest {
namespace {

using namespace OXU;

// GTEST_SKIP returns from the function it stands in, so this has to be a macro used directly in
// the test body. Inside a helper it would leave just the helper and the test would go on.
#define REQUIRE_POPPLER()                                                                                   \
  if (!HasTool("pdfinfo") || !HasTool("pdftotext") || !HasTool("pdffonts") || !HasTool("qpdf"))            \
  GTEST_SKIP() << "poppler-utils or qpdf missing"

// What one export is asked to do; a test changes the fields it cares about and keeps the rest. An
// empty page list exports the whole document: PageSizesInPoints gets its three pages that way.
struct PdfRun {
  uint32_t options = kExportMarkupModeBit1;
  uint32_t pdfOptions = 0;
  std::string owner, user;
  std::vector<int> pages;
};

// The search resumes one character after each hit, so overlapping hits count: "aa" is found twice
// in "aaa".
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class PdfExportTest : public ExportTest {
 protected:
  // Each call builds a new exporter, so no option carries over to the next run. The warning list
  // is shared, though, and is cleared here so that Warnings() afterwards tells of this run alone.
  // A further run with the same name writes to the same path.
  int Run(const PdfRun& r, const std::string& name = "out.pdf") {
    CPDFExporter exporter(&controller, r.options);
    exporter.SetPdfOptions(r.pdfOptions);
    exporter.SetOwnerPassword(DLString(r.owner.c_str()));
    exporter.SetUserPassword(DLString(r.user.c_str()));
    exporter.SetPages(r.pages);
    exporter.SetRedactionReportName(DLString(u"out.pdf"));
    GetWarningList().Clear();
    return RunExport(exporter, WidePath(name));
  }
  // Pages count from 1, and 0 reads the whole file: Text(2) passes "-f 2 -l 2". The final "-"
  // sends the text to standard output. It reads out.pdf whatever name Run was given.
  std::string Text(int page = 0) {
    const std::string range = page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
    return CommandOutput("pdftotext -layout" + range + " '" + Path("out.pdf") + "' -");
  }
  // qpdf exits with a value other than 0 for warnings as well as for errors, so a file it merely
  // had to repair fails here too. The check is an EXPECT, so the test still goes on to say what
  // else differs.
  void ExpectSound(const std::string& name = "out.pdf") {
    EXPECT_EQ(std::system(("qpdf --check '" + Path(name) + "' >/dev/null 2>&1").c_str()), 0) << name;
  }
  // Gives each entry as its kind, a space and its message, such as "15 DiskFull", so that a test
  // can compare the whole list at once. The message is converted unit by unit to char, which suits
  // ASCII text.
  std::vector<std::string> Warnings() {
    std::vector<std::string> out;
    for (const DLWarning& w : GetWarningList().TakeEntries())
      out.push_back(std::to_string(w.kind) + " " +
                    std::string(w.message.GetData(), w.message.GetData() + w.message.GetLength()));
    return out;
  }
  // Looks at the target's name alone. Tests that also care about temporary files check that the
  // whole folder is empty instead.
  bool NothingWritten() { return !std::filesystem::exists(Path("out.pdf")); }
};

TEST_F(PdfExportTest, PageSizesInPoints) {
  REQUIRE_POPPLER();
  AddTextPage(8.5f, 11.0f, {u"Letter"});
  AddTextPage(17.0f, 11.0f, {u"Tabloid"});
  // Longer than 200 inches: both sides shrink until the longer is 200.
  AddTextPage(300.0f, 10.0f, {u"Banner"});
  // A point is 1/72 inch: 8.5 x 11 inches give 612 x 792 and 17 inches give 1224. The banner is
  // scaled by 200/300, so its sides become 200 and 6.667 inches, or 14400 x 480 points.
  ASSERT_EQ(Run(PdfRun{}), kExportDone);
  ExpectSound();
  // Without a page range pdfinfo gives one size, that of the first page; with -f and -l it prints
  // a numbered line for each page.
  const std::string info = CommandOutput("pdfinfo -f 1 -l 3 '" + Path("out.pdf") + "'");
  EXPECT_NE(info.find("Page    1 size:  612 x 792 pts"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    2 size:  1224 x 792 pts"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    3 size:  14400 x 480 pts"), std::string::npos) << info;
}

TEST_F(PdfExportTest, TextIsEmbeddedSearchableAndPlacedAsDrawn) {
  REQUIRE_POPPLER();
  AddTextPage(8.5f, 11.0f, {u"Public information stays", u"Second line of the page"});
  std::u16string many;
  // One unbroken word of 300 letters: eleven whole alphabets and fourteen letters more.
  for (int i = 0; i < 300; ++i) many += static_cast<char16_t>(u'A' + i % 26);
  std::u16string distinct;
  // 260 different characters, U+0100 to U+0203. A Type 1 font is addressed by one-byte codes, 256
  // at most, so these cannot share a single font.
  for (char16_t c = 0x100; c < 0x100 + 260; ++c) distinct += c;
  AddTextPage(8.5f, 11.0f, {many, distinct});
  ASSERT_EQ(Run(PdfRun{}), kExportDone);
  ExpectSound();
  const std::string first = Text(1);
  EXPECT_NE(first.find("Public information stays"), std::string::npos) << first;
  EXPECT_NE(first.find("Second line of the page"), std::string::npos) << first;
  std::string second = Text(2);
  // With -layout pdftotext may put spaces between letters that are placed singly, so they are
  // taken out before the search. One alphabet, the first 26 letters, is enough to show that the
  // codes map back to the right characters.
  second.erase(std::remove(second.begin(), second.end(), ' '), second.end());
  EXPECT_NE(second.find(std::string(many.begin(), many.begin() + 26)), std::string::npos) << second;

  // Every font embedded with its characters; 260 characters of one face take two fonts.
  const std::string fonts = CommandOutput("pdffonts '" + Path("out.pdf") + "'");
  std::istringstream lines(fonts);
  std::string line;
  int rows = 0, sans = 0;
  // pdffonts starts with two lines that are no fonts: the column titles and a row of dashes.
  std::getline(lines, line), std::getline(lines, line);
  while (std::getline(lines, line)) {
    ++rows;
    EXPECT_NE(line.find("Type 1"), std::string::npos) << line;
    // The columns are embedded, subset and Unicode map. The middle one is "no" because pdffonts
    // tells a subset by a six-letter tag and a plus sign before the name, and these names begin
    // with "Embedded_Subset_" instead.
    EXPECT_NE(line.find(" yes no  yes"), std::string::npos) << line;
    // rfind from position 0 can match just at the start, so this asks whether the name begins so.
    if (line.rfind("Embedded_Subset_Liberation", 0) == 0) ++sans;
  }
  EXPECT_GE(rows, 2) << fonts;
  // One face, some 300 characters: its first font holds 250 and a second the rest.
  EXPECT_EQ(sans, 2) << fonts;

  // 300 characters are placed one by one.
  const std::string ops = CommandOutput("/usr/bin/python3 '" + std::string(OXU_FIXTURES) +
                                        "/../export/pdf_facts.py' '" + Path("out.pdf") + "' ops 2");
  // Counts the text-showing operators on the second page. If the script cannot run, its output
  // holds none and the count stays 0, which is why the message below points to pikepdf.
  int shows = 0;
  for (size_t at = ops.find(" Tj\n"); at != std::string::npos; at = ops.find(" Tj\n", at + 1)) ++shows;
  EXPECT_GE(shows, 300) << "pikepdf missing?";
}

TEST_F(PdfExportTest, BlockoutsLeaveNothingOfWhatTheyCover) {
  REQUIRE_POPPLER();
  AddTextPage(8.5f, 11.0f, {u"Public information stays", u"Secretword Confidential", u"Ordinary ending line"});
  AddTextPage(8.5f, 11.0f, {u"An untouched page"});
  // The second line's baseline is at 940 units, its words 30 units high.
  ReadMarkups({{0, 30, 925, 800, 980, "Exemption four"}, {0, 30, 925, 800, 980, "Exemption four"}});
  PdfRun run;
  run.options |= kExportReasonReport;
  ASSERT_EQ(Run(run), kExportDone);
  ExpectSound();
  // The covered words must be gone while the text around them and on the other page remains.
  // Without the second half, a page that lost all its text would pass.
  const std::string text = Text();
  EXPECT_EQ(text.find("Secretword"), std::string::npos) << text;
  EXPECT_EQ(text.find("Confidential"), std::string::npos) << text;
  EXPECT_NE(text.find("Public information stays"), std::string::npos) << text;
  EXPECT_NE(text.find("Ordinary ending line"), std::string::npos) << text;
  EXPECT_NE(text.find("An untouched page"), std::string::npos) << text;
  // The report follows the two document pages as page 3. Both blockouts have the same rectangle
  // and the same reason, yet they count as two.
  EXPECT_NE(Text(3).find("Redaction Summary ( 2 redactions )"), std::string::npos) << Text(3);
  // No stream holds the words in any form a reader could decode.
  ASSERT_EQ(std::system(("qpdf --qdf --object-streams=disable '" + Path("out.pdf") + "' '" + Path("qdf.pdf") + "'")
                            .c_str()),
            0);
  // The rewritten file has its streams uncompressed and no object streams, so a plain search of
  // the bytes reaches the page content.
  std::ifstream file(Path("qdf.pdf"), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.find("Secretword"), std::string::npos);
  EXPECT_EQ(bytes.find("Confidential"), std::string::npos);
  // A byte search finds just words written in their own character codes. pdftotext maps font codes
  // back to characters, which covers text coded otherwise, and the shorter "Secret" also catches a
  // word that was cut in part.
  const std::string all = CommandOutput("pdftotext -raw '" + Path("qdf.pdf") + "' -");
  EXPECT_EQ(all.find("Secret"), std::string::npos) << all;
}

TEST_F(PdfExportTest, BookmarksOnlyWhenAsked) {
  REQUIRE_POPPLER();
  AddTextPage(8.5f, 11.0f, {u"One"});
  AddTextPage(8.5f, 11.0f, {u"Two"});
  auto mark = std::make_unique<ZODBookMark>();
  mark->name = u"Second page";
  // Pages count from 0 here, so 1 is the second page.
  mark->page = 1;
  // The tree takes over the mark, and the local pointer is empty afterwards.
  document.GetBookMarkTree().AddChild(nullptr, std::move(mark));
  ASSERT_EQ(Run(PdfRun{}), kExportDone);
  const std::string script = "/usr/bin/python3 '" + std::string(OXU_FIXTURES) + "/../export/pdf_facts.py' '" +
                             Path("out.pdf") + "' outline 1";
  // The script reads whatever out.pdf holds when it is run, so the same command serves both
  // exports. An empty answer could also come from a script that did not start; the exact line
  // expected after the second run rules that out.
  EXPECT_EQ(CommandOutput(script), "");
  PdfRun marked;
  marked.options |= kExportBookmarks;
  ASSERT_EQ(Run(marked), kExportDone);
  EXPECT_EQ(CommandOutput(script), "0 Second page -> 1\n");
}

TEST_F(PdfExportTest, FailuresWriteNothing) {
  for (int i = 0; i < 4; ++i) AddTextPage(8.5f, 11.0f, {u"Page"});
  // The export is stopped in the third progress call, counted 0, 1, 2, so the counter ends at 3
  // although there are four pages. The finishing call must not come after a cancel.
  host.cancelAt = 2;
  EXPECT_EQ(Run(PdfRun{}), kExportCancelled);
  EXPECT_EQ(host.progressCalls, 3);
  EXPECT_EQ(host.finishedCalls, 0);
  EXPECT_TRUE(NothingWritten());
  // Turns cancelling off again, as the rest of the test uses the same host and expects
  // kExportFailed rather than kExportCancelled.
  host.cancelAt = -1;

  // PDF/A forbids encryption, so the two wishes contradict each other. The export has to refuse
  // them with a warning rather than drop either one.
  PdfRun archive;
  archive.pdfOptions = kPdfA1b;
  archive.user = "reader";
  archive.owner = "owner";
  EXPECT_EQ(Run(archive), kExportFailed);
  EXPECT_EQ(Warnings(), std::vector<std::string>{"33 Archive PDF formats cannot be password protected."});
  EXPECT_TRUE(NothingWritten());

  // A secure document without every right: a failure, and nothing written.
  document.SetSecurity(0x33BF & ~0x2000u, 0);
  // The mask set above is 0x13BF, the value 0x33BF with the one bit 0x2000 cleared. That single
  // missing right is enough to make a default run fail.
  EXPECT_EQ(Run(PdfRun{}), kExportFailed);
  EXPECT_TRUE(NothingWritten());
  // The same refusal when the caller drives the pages itself. RunExport is not involved here, so
  // the output path is set by hand, and each page has to report the failure, not just the first.
  CPDFExporter stepwise(&controller, kExportMarkupModeBit1);
  stepwise.SetOutputPath(WidePath("out.pdf"));
  stepwise.SetPages({0, 1});
  stepwise.BeginExport(2);
  EXPECT_EQ(stepwise.ExportPage(0), kExportFailed);
  EXPECT_EQ(stepwise.ExportPage(1), kExportFailed);
  stepwise.EndExport(2);
  EXPECT_TRUE(NothingWritten());
}

// While it lives, files of the process cannot grow beyond a size: a write past it fails (the
// signal it would raise is ignored), as on a full disk.
class FileSizeLimit {
 public:
  // The old limit is read first, since the new one reuses its hard limit: an ordinary process may
  // raise its soft limit again only up to that. The signal is ignored before the limit drops,
  // because by default SIGXFSZ ends the process. The limit holds for every file the process
  // writes, so keep the object's life short.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    signal_ = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, saved_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undone in the opposite sense: the limit is raised before the old signal handling returns, so
  // no write in between can meet the limit with the signal active.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, signal_);
  }

 private:
  rlimit saved_{};
  // The handler that was in place before, as std::signal returned it.
  void (*signal_)(int) = nullptr;
};

// A file that cannot be written whole (as on a full disk) fails the export with the file's name
// in the warning list, and leaves nothing in the folder: neither a partial target nor the file
// written first for fast web view.
TEST_F(PdfExportTest, ATargetThatCannotBeWrittenLeavesNoFile) {
  AddTextPage(8.5f, 11.0f, {u"A page whose file is larger than the disk allows"});
  // Once with the target written directly and once by way of the temporary file. Both values are
  // spelled as uint32_t because a braced list in a for loop needs a single type.
  for (const uint32_t pdfOptions : {0u, uint32_t{kPdfFastWebView}}) {
    PdfRun run;
    run.pdfOptions = pdfOptions;
    int result = 0;
    {
      // The limit ends with this block, before the checks, so that a test log going to a file is
      // not cut off at 512 bytes.
      FileSizeLimit limit(512);
      result = Run(run);
    }
    EXPECT_EQ(result, kExportFailed) << pdfOptions;
    EXPECT_EQ(Warnings(), std::vector<std::string>{"15 Could not write to file: " + Path("out.pdf")}) << pdfOptions;
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "a file is left, options " << pdfOptions;
  }
}

// A fast-web file is written by the engine's linearizer from the plain file: a disk with room
// for the one but not the other gives the engine's error by its name, and leaves no file.
TEST_F(PdfExportTest, AnEngineErrorNamesItselfAndLeavesNoFile) {
  AddTextPage(8.5f, 11.0f, {u"A page written twice, the second time for fast web view"});
  PdfRun fastWeb;
  fastWeb.pdfOptions = kPdfFastWebView;
  // Two runs without a limit measure the plain and the linearized file, so the test need not
  // assume any size.
  ASSERT_EQ(Run(PdfRun{}), kExportDone);
  const auto plain = std::filesystem::file_size(Path("out.pdf"));
  ASSERT_EQ(Run(fastWeb), kExportDone);
  const auto linearized = std::filesystem::file_size(Path("out.pdf"));
  // The limit is set halfway between the two sizes, so they must lie clearly apart. With 10000 and
  // 11000 bytes it would be 10500: the plain file fits and the linearized one does not. A gap
  // above 64 leaves at least 32 bytes on either side.
  ASSERT_GT(linearized, plain + 64);
  // The measuring runs left their result here, and the last check wants an empty folder.
  std::filesystem::remove(Path("out.pdf"));
  int result = 0;
  {
    FileSizeLimit limit((plain + linearized) / 2);
    result = Run(fastWeb);
  }
  EXPECT_EQ(result, kExportFailed);
  // The kind is 15, as for a target that cannot be written, but the text is the engine's error
  // name and not the file's path.
  EXPECT_EQ(Warnings(), std::vector<std::string>{"15 DiskFull"});
  EXPECT_TRUE(std::filesystem::is_empty(folder)) << "a partial or temporary file is left";
}

// Archive output: marked PDF/A-1b, no optional content even when every layer is asked for, and
// the flattened page (under a blockout) without soft masks or alpha.
TEST_F(PdfExportTest, ArchiveOutputIsMarkedAndHoldsNoTransparency) {
  REQUIRE_POPPLER();
  if (std::system("/usr/bin/python3 -c 'import pikepdf' 2>/dev/null") != 0) GTEST_SKIP() << "python3-pikepdf missing";
  AddTextPage(8.5f, 11.0f, {u"Public information stays", u"Secretword Confidential"});
  ReadMarkups({{0, 30, 925, 800, 980, "Exemption four"}});
  // The exporter is built by hand because PdfRun has no field for the layering mode.
  CPDFExporter exporter(&controller, kExportMarkupModeBit1);
  exporter.SetPdfOptions(kPdfA1b);
  exporter.SetLayeringMode(2);
  GetWarningList().Clear();
  ASSERT_EQ(RunExport(exporter, WidePath("out.pdf")), kExportDone);
  ExpectSound();
  // The script prints one line with the PDF/A mark and whether the catalog has optional content,
  // then a further line for each soft mask or alpha below 1 it meets. Comparing the whole output
  // therefore also demands that no such line follows.
  const std::string facts = CommandOutput(
      "/usr/bin/python3 -c \"import pikepdf,sys\n"
      "p = pikepdf.open(sys.argv[1])\n"
      "print(p.open_metadata().pdfa_status, '/OCProperties' in p.Root)\n"
      "for o in p.objects:\n"
      "  if isinstance(o, pikepdf.Dictionary) or isinstance(o, pikepdf.Stream):\n"
      "    if '/SMask' in o: print('smask')\n"
      "    for k in ('/CA', '/ca'):\n"
      "      if k in o and float(o[k]) < 1: print('alpha')\n\" '" + Path("out.pdf") + "'");
  EXPECT_EQ(facts, "1B False\n");
  EXPECT_EQ(Text().find("Secretword"), std::string::npos);
  EXPECT_NE(Text().find("Public information stays"), std::string::npos);
}

TEST_F(PdfExportTest, FastWebViewIsLinearizedThroughAPrivateTemporaryFile) {
  REQUIRE_POPPLER();
  const std::string scratch = Path("tmp");
  std::filesystem::create_directory(scratch);
  const char* previous = std::getenv("TMPDIR");
  // Copied into a string, since setenv may make the pointer from getenv invalid.
  const std::string kept = previous != nullptr ? previous : "";
  setenv("TMPDIR", scratch.c_str(), 1);
  AddTextPage(8.5f, 11.0f, {u"First"});
  AddTextPage(8.5f, 11.0f, {u"Second"});
  PdfRun run;
  run.pdfOptions = kPdfFastWebView;
  // The result is kept and checked after the environment is restored: a failing ASSERT returns at
  // once and would leave TMPDIR changed for later tests. A variable that was not set is removed
  // again, as an empty one is not the same.
  const int result = Run(run);
  if (previous != nullptr) setenv("TMPDIR", kept.c_str(), 1);
  else unsetenv("TMPDIR");
  ASSERT_EQ(result, kExportDone);
  EXPECT_EQ(std::system(("qpdf --check-linearization '" + Path("out.pdf") + "' >/dev/null 2>&1").c_str()), 0);
  EXPECT_NE(CommandOutput("pdfinfo '" + Path("out.pdf") + "'").find("Optimized:       yes"), std::string::npos);
  EXPECT_NE(Text(2).find("Second"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(scratch)) << "the temporary file stayed";
}

// An encrypted file is linearized too: with only an owner password the temporary file opens
// without one, with a user password through it; both stay encrypted and linearized.
TEST_F(PdfExportTest, FastWebViewOfAnEncryptedFileKeepsItsPasswords) {
  REQUIRE_POPPLER();
  AddTextPage(8.5f, 11.0f, {u"First"});
  AddTextPage(8.5f, 11.0f, {u"Second"});
  for (const std::string& user : {std::string(), std::string("reader")}) {
    PdfRun run;
    run.pdfOptions = kPdfFastWebView;
    run.owner = "owner";
    run.user = user;
    ASSERT_EQ(Run(run), kExportDone) << user;
    const std::string out = Path("out.pdf");
    // With just an owner password the file opens without one, so the option is left out in the
    // first round.
    const std::string password = user.empty() ? "" : " --password=" + user;
    EXPECT_EQ(std::system(("qpdf --is-encrypted '" + out + "'").c_str()), 0) << user;
    EXPECT_EQ(std::system(("qpdf" + password + " --check-linearization '" + out + "' >/dev/null 2>&1").c_str()), 0)
        << user;
    // The owner password has to open both files, which shows that it survived linearizing along
    // with the user password.
    EXPECT_EQ(std::system(("qpdf --password=owner --decrypt '" + out + "' '" + Path("open.pdf") + "'").c_str()), 0)
        << user;
  }
}

TEST_F(PdfExportTest, BannersAreTextOnEveryPage) {
  REQUIRE_POPPLER();
  AddTextPage(8.5f, 11.0f, {u"Body text"});
  // The set is passed on by address, so it is declared before the controller and the exporter and
  // outlives both. The fixture's own controller is not used in this test.
  ZODBannerSet banners;
  banners.SetText(u"TOP SECRET", kBannerTopLeft, false);
  DocumentExportController bannered(&document, &markups, &app, &banners);
  CPDFExporter exporter(&bannered, kExportMarkupModeBit1);
  ASSERT_EQ(RunExport(exporter, WidePath("out.pdf")), kExportDone);
  ExpectSound();
  const std::string text = Text();
  EXPECT_NE(text.find("TOP SECRET"), std::string::npos) << text;
  EXPECT_NE(text.find("Body text"), std::string::npos) << text;
}

TEST_F(PdfExportTest, StepWiseExportWritesEachPageAsItComes) {
  REQUIRE_POPPLER();
  AddTextPage(8.5f, 11.0f, {u"First"});
  AddTextPage(8.5f, 11.0f, {u"Second"});
  CPDFExporter exporter(&controller, kExportMarkupModeBit1);
  exporter.SetOutputPath(WidePath("out.pdf"));
  // Document pages, counted from 0, in the order the caller will deliver them. The PDF follows
  // that order: document page 1 becomes the first page of the file, so Text(1) finds "Second".
  exporter.SetPages({1, 0});
  exporter.BeginExport(2);
  EXPECT_EQ(exporter.ExportPage(1), kExportDone);
  EXPECT_EQ(exporter.ExportPage(0), kExportDone);
  // The file is read back after EndExport, which completes it.
  EXPECT_EQ(exporter.EndExport(2), kExportDone);
  ExpectSound();
  EXPECT_NE(Text(1).find("Second"), std::string::npos);
  EXPECT_NE(Text(2).find("First"), std::string::npos);
}

// A PDF date is "D:" and fourteen digits, then the offset, so the offset starts at character 16.
// It has a sign and two digits for the hours: 1 gives +01, -5 gives -05, and zero takes a plus.
TEST(PdfAnnotationDates, EndInTheOffsetFromUtc) {
  EXPECT_EQ(ZODPdfExportRenderer::AnnotationDate(0, 1).substr(16), "+01'00'");
  EXPECT_EQ(ZODPdfExportRenderer::AnnotationDate(0, -5).substr(16), "-05'00'");
  EXPECT_EQ(ZODPdfExportRenderer::AnnotationDate(0, 0).substr(16), "+00'00'");
  // Time 0 is the start of 1970 in UTC but still 1969 in zones west of it, so just the century is
  // compared.
  EXPECT_EQ(ZODPdfExportRenderer::AnnotationDate(0, 0).rfind("D:19", 0), 0u);
}

// A line, a stamp and a changemark with two replies on a page.
constexpr const char* kMarkupXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<OXUMarkupDocument majorversion="2" minorversion="9" revision="0"><PageList>
<Page index="0" left="0" bottom="0" right="850" top="1100"><AuthorList><Author name="tester">
<Line guid="0F1E2D3C4B5A69788796A5B4C3D2E1F0" time="1700000000" creationtime="1700000000" color="255|0|0" linewidth="0.05">
<PointList pointcount="2"><Point><x>100</x><y>750</y></Point><Point><x>600</x><y>600</y></Point></PointList></Line>
<Changemark guid="1F1E2D3C4B5A69788796A5B4C3D2E1F1" creationtime="1700000000" time="1700000100" color="255|0|0" hyperlink="" comment="Check it">
<PointList pointcount="6"><Point><x>100</x><y>100</y></Point><Point><x>150</x><y>100</y></Point><Point><x>150</x><y>150</y></Point>
<Point><x>100</x><y>150</y></Point><Point><x>100</x><y>100</y></Point><Point><x>125</x><y>125</y></Point></PointList>
<Title>Terrace</Title><Comment>Check it</Comment><ConversationGuid>2F1E2D3C4B5A69788796A5B4C3D2E1F2</ConversationGuid></Changemark>
<ChangemarkReply guid="3F1E2D3C4B5A69788796A5B4C3D2E1F3" creationtime="1700000200" time="1700000200">
<Reply>First answer</Reply><ReplyAuthor>ann</ReplyAuthor><ConversationGuid>2F1E2D3C4B5A69788796A5B4C3D2E1F2</ConversationGuid></ChangemarkReply>
<ChangemarkReply guid="4F1E2D3C4B5A69788796A5B4C3D2E1F4" creationtime="1700000300" time="1700000300">
<Reply>Second answer</Reply><ReplyAuthor>bob</ReplyAuthor><ConversationGuid>2F1E2D3C4B5A69788796A5B4C3D2E1F2</ConversationGuid></ChangemarkReply>
</Author></AuthorList></Page></PageList></OXUMarkupDocument>
)";

TEST_F(PdfExportTest, MarkupsBecomeNotesWithAppearances) {
  REQUIRE_POPPLER();
  if (std::system("/usr/bin/python3 -c 'import pikepdf' 2>/dev/null") != 0) GTEST_SKIP() << "python3-pikepdf missing";
  AddTextPage(8.5f, 11.0f, {u"Marked page"});
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the layer reads it.
  std::ofstream(Path("notes.xml")) << kMarkupXml;
  ASSERT_TRUE(layer.OpenXmlFile(WidePath("notes.xml"), false));
  // Prints each note's subtype, whether it has an appearance, and its text through repr, which
  // shows a line break as a backslash and an n. That is why the expected text below has doubled
  // backslashes.
  const std::string notes = "/usr/bin/python3 -c \"import pikepdf,sys\n"
                            "p = pikepdf.open(sys.argv[1])\n"
                            "for a in p.pages[0].obj.get('/Annots', []):\n"
                            "  print(a.Subtype, '/AP' in a, repr(bytes(a.Contents).decode('utf-16')))\n\" '" +
                            Path("out.pdf") + "'";
  // Without markups as annotations the line is drawn into the page; the changemark is a note.
  ASSERT_EQ(Run(PdfRun{}), kExportDone);
  ExpectSound();
  const std::string plain = CommandOutput(notes);
  EXPECT_EQ(Count(plain, "/Square True"), 1) << plain;
  EXPECT_NE(plain.find("\\n--------- 2 Replies ---------\\n\\n"), std::string::npos) << plain;
  EXPECT_NE(plain.find("Reply by :ann"), std::string::npos) << plain;
  EXPECT_NE(plain.find("Second answer"), std::string::npos) << plain;

  PdfRun annotated;
  annotated.pdfOptions = kPdfMarkupsAsAnnotations;
  ASSERT_EQ(Run(annotated), kExportDone);
  ExpectSound();
  // The second square is the line, which now becomes a note as well.
  EXPECT_EQ(Count(CommandOutput(notes), "/Square True"), 2) << CommandOutput(notes);
}

// An upright text on yellow, the same text turned a quarter, and a stamp holding a red square.
constexpr const char* kTextMarkupXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<OXUMarkupDocument majorversion="2" minorversion="9" revision="0"><PageList>
<Page index="0" left="0" bottom="0" right="850" top="1100"><AuthorList><Author name="tester">
<Text guid="5F1E2D3C4B5A69788796A5B4C3D2E1F5" time="1700000000" creationtime="1700000000" color="0|0|255"
 secondarycolor="255|255|0" opaque="secondarycolor" fontsize="0.2" font="Arial" comment="Remark">
<PointList pointcount="4"><Point><x>100</x><y>900</y></Point><Point><x>400</x><y>900</y></Point>
<Point><x>400</x><y>800</y></Point><Point><x>100</x><y>800</y></Point></PointList>
<TextLine>Free note</TextLine><TextLine>second line</TextLine></Text>
<Text guid="6F1E2D3C4B5A69788796A5B4C3D2E1F6" time="1700000000" creationtime="1700000000" color="0|0|255"
 fontsize="0.2" font="Arial">
<PointList pointcount="4"><Point><x>600</x><y>300</y></Point><Point><x>600</x><y>600</y></Point>
<Point><x>500</x><y>600</y></Point><Point><x>500</x><y>300</y></Point></PointList>
<TextLine>Turned note</TextLine></Text>
<Stamp guid="7F1E2D3C4B5A69788796A5B4C3D2E1F7" time="1700000000" creationtime="1700000000" stamptoinches="1"
 pageheightinches="11" left="100" bottom="100" right="200" top="200"><Matrix>1|0|0|1|0|0</Matrix><Elements>
<Polygon guid="8F1E2D3C4B5A69788796A5B4C3D2E1F8" time="1700000000" creationtime="1700000000" color="255|0|0"
 secondarycolor="255|0|0" opaque="secondarycolor"><PointList pointcount="4"><Point><x>100</x><y>100</y></Point>
<Point><x>200</x><y>100</y></Point><Point><x>200</x><y>200</y></Point><Point><x>100</x><y>200</y></Point></PointList>
</Polygon></Elements></Stamp>
</Author></AuthorList></Page></PageList></OXUMarkupDocument>
)";

// With markups as annotations an upright text markup is a free-text note in a generated font,
// a turned one a square note drawing its text, and a stamp draws into the page.
TEST_F(PdfExportTest, TextMarkupsBecomeFreeTextNotesWhenUpright) {
  REQUIRE_POPPLER();
  if (std::system("/usr/bin/python3 -c 'import pikepdf' 2>/dev/null") != 0) GTEST_SKIP() << "python3-pikepdf missing";
  // The page has no text of its own, so whatever text is found comes from the markups.
  AddPage(8.5f, 11.0f);
  std::ofstream(Path("texts.xml")) << kTextMarkupXml;
  ASSERT_TRUE(layer.OpenXmlFile(WidePath("texts.xml"), false));
  // Drawn into the page, the text is the page's text.
  ASSERT_EQ(Run(PdfRun{}), kExportDone);
  EXPECT_NE(Text(1).find("Free note"), std::string::npos) << Text(1);
  PdfRun annotated;
  annotated.pdfOptions = kPdfMarkupsAsAnnotations;
  ASSERT_EQ(Run(annotated), kExportDone);
  ExpectSound();
  // The markups count 100 units to the inch, 0.72 points each: 100 becomes 72, 400 becomes 288 and
  // 900 becomes 648. The ninth word of the note's default appearance names its font, which must be
  // found in the note's own resources. For other notes the script tells whether the appearance
  // shows text.
  const std::string notes = CommandOutput(
      "/usr/bin/python3 -c \"import pikepdf,sys\n"
      "p = pikepdf.open(sys.argv[1])\n"
      "def text(s): return bytes(s).decode('utf-16')\n"
      "for a in p.pages[0].obj.get('/Annots', []):\n"
      "  if a.Subtype != '/FreeText':\n"
      "    print(a.Subtype, '/AP' in a, 'Tj' in a.AP.N.read_bytes().decode('latin-1'))\n"
      "    continue\n"
      "  font = a.DR.Font[str(a.DA).split()[8]]\n"
      "  print(a.Subtype, str(a.NM), repr(text(a.Contents)), text(a.T), text(a.Subj), [round(float(v), 2) for v in a.Rect],\n"
      "        [float(v) for v in a.C], [float(v) for v in a.Border], [float(v) for v in str(a.DA).split()[:3]], font.Subtype,\n"
      "        str(font.BaseFont), '/FontFile' in font.FontDescriptor, '/ToUnicode' in font)\n\" '" +
      Path("out.pdf") + "'");
  // The laid-out box is 72..288 by 608.4..648 points; the note reaches half a text height
  // (15.84 points) further right.
  EXPECT_EQ(notes,
            "/FreeText OXU Free Text 'Free note\\nsecond line' tester Remark [72.0, 608.4, 295.92, 648.0] "
            "[1.0, 1.0, 0.0] [0.0, 0.0, 1.0] [0.0, 0.0, 1.0] /Type1 /Embedded_Subset_Arial True True\n"
            "/Square True True\n");
  // The stamp's square is in the page's own content, not a note.
  const std::string page = CommandOutput("/usr/bin/python3 '" + std::string(OXU_FIXTURES) +
                                         "/../export/pdf_facts.py' '" + Path("out.pdf") + "' ops 1");
  // Pure red as fill colour. Of the three markups the stamp's polygon alone is red, so this
  // operator must come from it.
  EXPECT_NE(page.find("1 0 0 rg"), std::string::npos) << page;

  // A reader draws the note: yellow inside its box, blue where its text is.
  ASSERT_EQ(std::system(("pdftoppm -r 72 -png -singlefile '" + Path("out.pdf") + "' '" + Path("page") + "'").c_str()), 0);
  // Drawn at 72 dots per inch, a pixel is a point, and the note's coordinates can be used as
  // pixels below. With -singlefile the picture is named page.png, without a page number.
  cairo_surface_t* picture = testsupport::ReadPng(Path("page.png"));
  // A failed surface has no pixel data, so the test must stop here before reading any.
  ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
  cairo_surface_flush(picture);
  const uint8_t* pixels = cairo_image_surface_get_data(picture);
  const int stride = cairo_image_surface_get_stride(picture);
  int yellow = 0, blue = 0;
  // PDF heights count up from the bottom and rows down from the top, so 648 points is row 144. Two
  // pixels are left out at each edge, where colours blend with the paper: rows 146 to 180 and
  // columns 74 to 285 remain, 35 by 212 pixels.
  for (int y = 792 - 648 + 2; y < 792 - 609 - 2; ++y)
    for (int x = 74; x < 286; ++x) {
      const uint8_t* p = pixels + y * stride + 4 * x;  // B, G, R, A
      if (p[2] > 200 && p[1] > 200 && p[0] < 60) ++yellow;
      if (p[0] > 150 && p[2] < 100 && p[1] < 100) ++blue;
    }
  // The pixel pointer ends with the surface; the checks below need just the two counts.
  cairo_surface_destroy(picture);
  // Half of the 7420 pixels looked at, 3710, must be yellow; the text and its smoothed edges take
  // some of the rest. No pixel counts twice, as yellow needs green above 200 and blue needs it
  // below 100.
  EXPECT_GT(yellow, 212 * 35 / 2);
  EXPECT_GT(blue, 100);
}

}  // namespace
}  // namespace exporttest
