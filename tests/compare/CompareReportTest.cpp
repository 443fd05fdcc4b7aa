// The printable compare report of two compared documents, read back by poppler and qpdf: the
// heading block with its counts, the body with every difference in its colour where it belongs,
// the page-end lines, one bookmark per differing run, and what makes a report fail.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "compare/ComparisonText.h"
#include "compare/ZODTextCompareManager.h"
#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

namespace OXU {
namespace {

// Writes a report as a PDF file and has outside programs read it back: pdftotext for its words,
// pdftoppm for its colours and qpdf for its structure and bookmarks. HasTool looks for a program
// through the shell, and SetUp skips the test when one of the three is missing. A test compares
// two texts first, since CreateReport works from the comparison the manager holds, and then looks
// at the file in its own scratch folder. The folder is new for each test, so a file found there
// was written by that test.
bool HasTool(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// The progress the report gives, in order.
class ProgressLog final : public CDLUIDoNothingCallback {
 public:
  void ReportTextCompareProgress(int value) override { values.push_back(value); }
  std::vector<int> values;
};

// An RGB picture of one page, as pdftoppm draws it at 72 dpi without smoothing.
struct Picture {
  int width = 0, height = 0;
  std::string pixels;
  int Count(unsigned char r, unsigned char g, unsigned char b) const {
    int n = 0;
    // Three bytes make a pixel and the colour must match exactly, which works because the page is
    // drawn without smoothing. Stopping at i + 2 leaves out an incomplete last pixel.
    for (size_t i = 0; i + 2 < pixels.size(); i += 3)
      n += static_cast<unsigned char>(pixels[i]) == r && static_cast<unsigned char>(pixels[i + 1]) == g &&
           static_cast<unsigned char>(pixels[i + 2]) == b;
    return n;
  }
};

Picture PagePicture(const testsupport::ScratchFolder& scratch, const std::string& pdf, int page) {
  const std::string stem = scratch.Native("page");
  // -singlefile makes pdftoppm write stem.ppm with no page number in the name, so a later call
  // writes over the same file.
  const std::string command = "pdftoppm -r 72 -aa no -aaVector no -singlefile -f " + std::to_string(page) + " -l " +
                              std::to_string(page) + " '" + pdf + "' '" + stem + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(stem + ".ppm", std::ios::binary);
  Picture picture;
  std::string magic;
  int maximum = 0;
  in >> magic >> picture.width >> picture.height >> maximum;
  // One whitespace byte ends the header. Left in, it would shift the bytes by one and mix up red,
  // green and blue.
  in.get();
  // These iterators skip no whitespace, which can be pixel data here.
  picture.pixels.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  EXPECT_EQ(magic, "P6");
  return picture;
}

int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  // The search goes on one character further, so overlapping matches count too: "...." holds "..."
  // twice.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class CompareReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HasTool("pdftotext") || !HasTool("pdftoppm") || !HasTool("qpdf"))
      GTEST_SKIP() << "poppler-utils and qpdf are needed to read the report";
    app.Attach(&progress, false);
    // CreateReport fails without an application, which is also the way the progress values reach
    // the log.
    data.application = &app;
    data.OutputFile = DLString(scratch.Wide("report.pdf").c_str());
    data.MinTextHeight = 0.1f;
    // The labels are plain words the tests can search for, with the count right behind them in the
    // report.
    data.firstDocumentName = u"first-name.txt";
    data.secondDocumentName = u"second-name.txt";
    data.filesComparedLabel = u"Files compared:";
    data.pageEndLabel = u"End of page ";
    data.generatedOnLine = u"Report generated on: today";
    data.additionsLabel = u"Number of additions = ";
    data.deletionsLabel = u"Number of deletions = ";
    data.olderChangesLabel = u"Number of changes in older = ";
    data.newerChangesLabel = u"Number of changes in newer = ";
  }
  void Compare(std::initializer_list<TextPageSource::Page> first, std::initializer_list<TextPageSource::Page> second) {
    // The sources go when this helper returns, so CreateReport, called later, has to work from
    // what the manager holds. A failed assertion here leaves the helper and not the test.
    TextPageSource a(first), b(second);
    ASSERT_EQ(manager.CompareSources(a, b, nullptr), 0);
  }
  // Error output goes into the same text, so a failed assertion shows what the tool complained
  // about.
  std::string Text() { return testsupport::CommandOutput("pdftotext -layout '" + Pdf() + "' - 2>&1"); }
  std::string Pdf() const { return scratch.Native("report.pdf"); }
  int Count(DifferenceKind kind) const {
    int n = 0;
    for (const TextDifference& r : manager.GetDifferences()) n += r.kind == kind;
    return n;
  }

  testsupport::ScratchFolder scratch;
  ProgressLog progress;
  CRedlineableDisplayListApp app;
  TextCompareReportData data;
  ZODTextCompareManager manager;
};

TEST_F(CompareReportTest, TheHeadingNamesBothDocumentsAndCountsEachKind) {
  Compare({{u"alpha beta gamma\nsecond line stays\n", {}}, {u"delta epsilon\n", {}}},
          {{u"alpha beta inserted gamma\nsecond line stays\n", {}}, {u"delta zeta\n", {}}});
  // Checked first, so that a wrong count in the report is not the comparison's doing.
  ASSERT_EQ(Count(DifferenceKind::kAdded), 1);
  ASSERT_EQ(Count(DifferenceKind::kChanged), 1);
  ASSERT_TRUE(manager.CreateReport(data));
  const std::string text = Text();
  // The one changed record is counted twice, once as a change in the older text and once in the
  // newer.
  for (const char* part : {"Files compared:", "first-name.txt", "second-name.txt", "Report generated on: today",
                           "Number of additions = 1", "Number of deletions = 0", "Number of changes in older = 1",
                           "Number of changes in newer = 1", "Unchanged Text = example", "Added Text = example"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  EXPECT_NE(text.find("beta inserted gamma"), std::string::npos) << "the addition stands where it was made\n" << text;
  EXPECT_NE(text.find("End of page 1"), std::string::npos) << text;
  EXPECT_EQ(progress.values, (std::vector<int>{0, 25, 50, 75, 100}));

  EXPECT_EQ(std::system(("qpdf --check '" + Pdf() + "' >/dev/null 2>&1").c_str()), 0);
  // One bookmark for the added run, one each for the changed record's newer and older run.
  const std::string json = testsupport::CommandOutput("qpdf --json --json-key=outlines '" + Pdf() + "'");
  EXPECT_EQ(Occurrences(json, "\"title\""), 3) << json;
  EXPECT_NE(json.find("Added : inserted"), std::string::npos) << json;
  EXPECT_NE(json.find("Changed (new) : zeta"), std::string::npos) << json;
  EXPECT_NE(json.find("Changed (old) : epsilon"), std::string::npos) << json;

  // Pages: the heading, then the body, whose added text is in the added colour.
  const Picture body = PagePicture(scratch, Pdf(), 2);
  EXPECT_GT(body.Count(0, 255, 128), 0);
  EXPECT_GT(body.Count(128, 128, 128), 0);
}

TEST_F(CompareReportTest, IdenticalDocumentsGiveZeroCountsAndAGreyBodyWithPageEnds) {
  Compare({{u"same text here\n", {}}, {u"more of it\n", {}}, {u"last page\n", {}}},
          {{u"same text here\n", {}}, {u"more of it\n", {}}, {u"last page\n", {}}});
  ASSERT_TRUE(manager.CreateReport(data));
  const std::string text = Text();
  // The page-end lines follow the compared pages, three here, not the pages of the report.
  for (const char* part : {"Number of additions = 0", "Number of deletions = 0", "Number of changes in older = 0",
                           "Number of changes in newer = 0", "End of page 1", "End of page 2", "End of page 3"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  const std::string json = testsupport::CommandOutput("qpdf --json --json-key=outlines '" + Pdf() + "'");
  EXPECT_EQ(Occurrences(json, "\"title\""), 0) << json;
  const Picture body = PagePicture(scratch, Pdf(), 2);
  EXPECT_GT(body.Count(128, 128, 128), 0);
  // Neither the added colour nor the deleted one may occur when nothing differs.
  EXPECT_EQ(body.Count(0, 255, 128), 0);
  EXPECT_EQ(body.Count(255, 0, 0), 0);
}

TEST_F(CompareReportTest, DeletedTextIsInTheDeletedColourAndCountedOnce) {
  Compare({{u"keep this removed words and this\n", {}}}, {{u"keep this and this\n", {}}});
  // Two neighbouring words are missing, but they form one record, so the report must say 1.
  ASSERT_EQ(Count(DifferenceKind::kDeleted), 1);
  ASSERT_TRUE(manager.CreateReport(data));
  EXPECT_NE(Text().find("Number of deletions = 1"), std::string::npos);
  EXPECT_GT(PagePicture(scratch, Pdf(), 2).Count(255, 0, 0), 0);
}

TEST_F(CompareReportTest, IncompleteSettingsWriteNothing) {
  Compare({{u"a\n", {}}}, {{u"b\n", {}}});
  struct Case {
    const char* name;
    // Spoils one setting in a copy of good ones; lambdas without a capture turn into this pointer
    // type.
    void (*spoil)(TextCompareReportData&);
  };
  const Case cases[] = {
      {"no application", [](TextCompareReportData& d) { d.application = nullptr; }},
      {"page width 1", [](TextCompareReportData& d) { d.PageWidth = 1.0f; }},
      {"page height 0", [](TextCompareReportData& d) { d.PageHeight = 0.0f; }},
      {"no font", [](TextCompareReportData& d) { d.FontName = DLString(); }},
      {"no file", [](TextCompareReportData& d) { d.OutputFile = DLString(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextCompareReportData spoilt = data;
    c.spoil(spoilt);
    progress.values.clear();
    EXPECT_FALSE(manager.CreateReport(spoilt));
    // Not even the first progress value, 0, is given: the settings are refused before the work
    // starts.
    EXPECT_TRUE(progress.values.empty());
    EXPECT_FALSE(std::filesystem::exists(Pdf()));
  }
}

TEST_F(CompareReportTest, AnOutputInAMissingFolderFailsAndLeavesNoFile) {
  Compare({{u"a\n", {}}}, {{u"b\n", {}}});
  data.OutputFile = DLString(scratch.Wide("missing/report.pdf").c_str());
  EXPECT_FALSE(manager.CreateReport(data));
  // The folder itself must not have been created either.
  EXPECT_FALSE(std::filesystem::exists(scratch.path() / "missing"));
}

TEST_F(CompareReportTest, HugeNamesAndLongDifferencesAreTypesetWithoutOverrun) {
  // One word of 300 characters, together with a document name of 16384 and a font name of 305,
  // tests the length limits in one report.
  const std::u16string longRun(300, u'q');
  Compare({{u"start end\n", {}}}, {{u"start " + longRun + u" end\n", {}}});
  data.firstDocumentName = DLString(std::u16string(16 * 1024, u'n').c_str());
  data.FontName = DLString((u"Arial" + std::u16string(300, u'x')).c_str());
  ASSERT_TRUE(manager.CreateReport(data));
  EXPECT_EQ(std::system(("qpdf --check '" + Pdf() + "' >/dev/null 2>&1").c_str()), 0);
  const std::string json = testsupport::CommandOutput("qpdf --json --json-key=outlines '" + Pdf() + "'");
  EXPECT_EQ(Occurrences(json, "..."), 1) << "the bookmark of the long addition is cut once";
}

TEST_F(CompareReportTest, AMegabyteLineWithoutABlankIsWrittenAndEnds) {
  // 1 << 20 is 1048576 characters with no blank to wrap at, so the word is far wider than a line
  // and the typesetting must still come to an end.
  const std::u16string line(1 << 20, u'x');
  TextPageSource a({{line + u"\n", {}}}), b({{line + u"y\n", {}}});
  ASSERT_EQ(manager.CompareSources(a, b, nullptr), 0);
  ASSERT_TRUE(manager.CreateReport(data));
  EXPECT_EQ(std::system(("qpdf --check '" + Pdf() + "' >/dev/null 2>&1").c_str()), 0);
}

}  // namespace
}  // namespace OXU
