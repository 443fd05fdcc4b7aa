// A PDF opened in the control (its pages printed through the system's PDF engine) and published
// again as PDF, by the ExportPDF member and by the user's Publish command: the copy keeps the
// source's words as pdftotext reads them, and drawn by the viewer it looks as the engine draws
// the source (both against pdftoppm's drawing of the source).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "control/ViewerControlFixture.h"
#include "control/services/FileRequestKinds.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;

constexpr DISPID kExportPDFSuccess = 45;
constexpr int kPdfOptions = 480;
const char* const kManual = "/usr/share/doc/libtasn1-doc/libtasn1.pdf";
const char* const kWords[] = {"with", "structure", "the"};
// The page drawn, and how far the copy's drawing may come below the engine's of the source.
constexpr int kPage = 5;
constexpr double kBelowTheEngine = 3;

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// How often each word stands alone in pdftotext's text of the file.
std::map<std::string, int> WordCounts(const std::string& pdf) {
  std::istringstream text(testsupport::CommandOutput("pdftotext " + Quoted(pdf) + " - 2>/dev/null"));
  std::map<std::string, int> counts;
  for (std::string word; text >> word;)
    for (const char* wanted : kWords)
      if (word == wanted) ++counts[wanted];
  return counts;
}

double PsnrAgainst(const std::string& picture, const std::string& reference) {
  const std::string value =
      testsupport::CommandOutput("compare -metric PSNR " + Quoted(picture) + " " + Quoted(reference) + " null: 2>&1");
  return value.empty() ? 0 : std::atof(value.c_str());
}

class PublishedPdfTest : public ViewerControlTest {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kManual)) GTEST_SKIP() << kManual << " is missing: scripts/install-deps.sh installs it";
    if (testsupport::CommandOutput("command -v pdftotext").empty() || testsupport::CommandOutput("command -v compare").empty())
      GTEST_SKIP() << "pdftotext or ImageMagick's compare is missing";
    Open(kManual);
  }

  // The words of the copy against the source's: at least 95% as many of each.
  void ExpectTheWordsOf(const std::string& copy) {
    const std::map<std::string, int> source = WordCounts(kManual), published = WordCounts(copy);
    for (const char* word : kWords) {
      ASSERT_GT(source.count(word), 0u) << word;
      EXPECT_GE(published.count(word) ? published.at(word) : 0, source.at(word) * 95 / 100)
          << word << ": " << source.at(word) << " in the source";
    }
  }

  testsupport::ScratchFolder folder;
};

TEST_F(PublishedPdfTest, ExportPdfKeepsTheWordsAndLooksAsTheEngineDrawsTheSource) {
  const std::string copy = folder.Native("copy.pdf");
  const com::Bstr name(std::u16string(copy.begin(), copy.end()));
  ASSERT_EQ(viewer->ExportPDF(name.Get(), 0), S_OK);
  ASSERT_EQ(log->Count(kExportPDFSuccess), 1);
  ExpectTheWordsOf(copy);

  const std::string page = std::to_string(kPage);
  const std::string ours = folder.Native("copy.png"), engine = folder.Native("engine.png");
  const std::string reference = folder.Native("poppler");
  ASSERT_EQ(std::system((Quoted(OXU_RENDER) + " " + Quoted(copy) + " --page " + page + " --dpi 72 --smooth -o " +
                         Quoted(ours) + " >/dev/null").c_str()), 0);
  ASSERT_EQ(std::system((Quoted(OXU_PDFRENDER) + " " + Quoted(kManual) + " --page " + page + " -o " + Quoted(engine) +
                         " >/dev/null").c_str()), 0);
  ASSERT_EQ(std::system(("pdftoppm -r 72 -singlefile -png -f " + page + " -l " + page + " " + Quoted(kManual) + " " +
                         Quoted(reference)).c_str()), 0);
  const double copied = PsnrAgainst(ours, reference + ".png"), drawn = PsnrAgainst(engine, reference + ".png");
  EXPECT_GE(copied, drawn - kBelowTheEngine) << "the copy " << copied << " dB, the engine's drawing " << drawn;
}

TEST_F(PublishedPdfTest, PublishKeepsTheWords) {
  const std::string copy = folder.Native("published.pdf");
  driver.Answer(Match::Dialog(kPdfOptions), {Action::Click(IDOK)});
  AnswerFileDialog(copy);
  ASSERT_EQ(viewer->RequestIntegrationFileIO(kRequestExportPdf), S_OK);
  ASSERT_EQ(log->Count(kExportPDFSuccess), 1);
  ExpectTheWordsOf(copy);
}

}  // namespace
}  // namespace OXU::testing
