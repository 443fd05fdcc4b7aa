// PDF pages of different kinds through the print road (the PDF engine's metafile sink, the
// print-based loader, the metafile player) as oxu-convert runs it: drawn as the engine draws
// them, every word pdftotext reads found and redactable, no office program started, and hostile
// files refused by name without a package.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "converter/PrintRoadCommands.h"
#include "support/ScratchFolder.h"

namespace {

using printroad::Execute;
using printroad::Outcome;
using printroad::Quoted;
using printroad::Tool;
using testsupport::ScratchFolder;
namespace fs = std::filesystem;

// A page of a kind: the file and the page, from 1.
struct KindPage {
  const char* kind;
  std::string pdf;
  int page;
};

const char* const kTexManual = "/usr/share/doc/libtasn1-doc/libtasn1.pdf";
const char* const kDocBookSpec = "/usr/share/doc/shared-mime-info/shared-mime-info-spec.pdf";

// The words of a text: runs of three or more letters, each once.
std::set<std::string> Words(const std::string& text) {
  std::set<std::string> words;
  std::string word;
  for (char c : text + " ") {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      word += c;
      continue;
    }
    if (word.size() >= 3) words.insert(word);
    word.clear();
  }
  return words;
}

double Psnr(const fs::path& picture, const fs::path& reference) {
  const Outcome compare = Execute("compare -metric PSNR " + Quoted(picture) + " " + Quoted(reference) + " null:");
  try {
    return std::stod(compare.output);
  } catch (...) {
    ADD_FAILURE() << picture << ": " << compare.output;
    return 0;
  }
}

// Every kind converted once, with its text dumped, for all the cases below.
class PdfKinds : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = new ScratchFolder();
    const Outcome made = Execute("/usr/bin/python3 " + Quoted(fs::path(OXU_TEST_SCRIPTS) / "pdf-kinds.py") + " " +
                                 Quoted(scratch_->path()));
    ASSERT_EQ(made.status, 0) << made.output;
    pages_ = {{"TeX manual", kTexManual, 5},
              {"DocBook text with ligatures", kDocBookSpec, 1},
              {"shadings", scratch_->Native("shading.pdf"), 1},
              {"JPEG photo", scratch_->Native("photo.pdf"), 1},
              {"CCITT scan", scratch_->Native("scan.pdf"), 1},
              {"TrueType text", scratch_->Native("cid.pdf"), 1},
              {"transparency", scratch_->Native("transparency.pdf"), 1}};
    for (const KindPage& page : pages_) {
      if (!fs::exists(page.pdf) || fs::exists(Package(page))) continue;
      const Outcome run = Execute(Tool("oxu-convert") + " " + Quoted(page.pdf) + " " +
                                  Quoted(Package(page).parent_path()) + " --text-dump");
      EXPECT_EQ(run.status, 0) << page.kind << ": " << run.output;
    }
  }
  static void TearDownTestSuite() { delete scratch_; }

  static fs::path Package(const KindPage& page) {
    return scratch_->path() / ("package-" + fs::path(page.pdf).stem().string()) / "Index.xdl";
  }

  static ScratchFolder* scratch_;
  static std::vector<KindPage> pages_;
};

ScratchFolder* PdfKinds::scratch_ = nullptr;
std::vector<KindPage> PdfKinds::pages_;

// Ours and the engine's drawings, both against pdftoppm's: within 5 dB of the engine's, or at
// 25 dB and above where the engine and pdftoppm draw almost alike.
TEST_F(PdfKinds, PagesLookAsTheEngineDrawsThem) {
  for (const KindPage& page : pages_) {
    if (!fs::exists(page.pdf)) {
      ADD_FAILURE() << page.pdf << " is missing: scripts/install-deps.sh installs it";
      continue;
    }
    const std::string number = std::to_string(page.page);
    const fs::path base = scratch_->path() / (fs::path(page.pdf).stem().string() + "-" + number);
    ASSERT_EQ(Execute(Tool("oxu-render") + " " + Quoted(Package(page)) + " --page " + number + " --dpi 72 --smooth -o " +
                      Quoted(base.string() + "-ours.png")).status, 0) << page.kind;
    ASSERT_EQ(Execute(Tool("oxu-pdfrender") + " " + Quoted(page.pdf) + " --page " + number + " -o " +
                      Quoted(base.string() + "-engine.png")).status, 0) << page.kind;
    ASSERT_EQ(Execute("pdftoppm -r 72 -singlefile -png -f " + number + " -l " + number + " " + Quoted(page.pdf) + " " +
                      Quoted(base.string() + "-poppler")).status, 0) << page.kind;
    const fs::path reference = base.string() + "-poppler.png";
    const double ours = Psnr(base.string() + "-ours.png", reference);
    const double engine = Psnr(base.string() + "-engine.png", reference);
    EXPECT_GE(ours, std::min(engine - 5, 25.0)) << page.kind << ": ours " << ours << " dB, the engine's " << engine;
  }
}

TEST_F(PdfKinds, EveryWordPdftotextReadsIsInThePackage) {
  for (const KindPage& page : pages_) {
    if (!fs::exists(page.pdf)) continue;
    const std::string number = std::to_string(page.page);
    const std::set<std::string> expected =
        Words(Execute("pdftotext -f " + number + " -l " + number + " " + Quoted(page.pdf) + " -").output);
    const fs::path dump = Package(page).parent_path() / ("page" + std::to_string(page.page - 1) + ".txt");
    const std::set<std::string> found =
        Words(Execute("iconv -f UTF-16LE -t UTF-8 " + Quoted(dump)).output);
    std::vector<std::string> missing;
    std::set_difference(expected.begin(), expected.end(), found.begin(), found.end(), std::back_inserter(missing));
    EXPECT_TRUE(missing.empty()) << page.kind << ": " << missing.size() << " of " << expected.size()
                                 << " words missing, the first " << (missing.empty() ? "" : missing[0]);
  }
}

// Words with the ligatures fi and fl, and a phrase, as the search finds them.
TEST_F(PdfKinds, SearchFindsLigatureWordsAndPhrases) {
  const KindPage& spec = pages_[1];
  if (!fs::exists(spec.pdf)) GTEST_SKIP() << spec.pdf << " is missing";
  for (const char* query : {"specification", "files", "unify", "Shared MIME-info Database"}) {
    const Outcome find = Execute(Tool("oxu-find") + " '" + query + "' " + Quoted(Package(spec)));
    EXPECT_EQ(find.status, 0) << query << ": " << find.output;
  }
}

// A redacted word is gone from the package exported to PDF; the other words stay.
TEST_F(PdfKinds, RedactionRemovesTheWordAndKeepsTheOthers) {
  const KindPage& text = pages_[5];
  const fs::path redacted = scratch_->path() / "redacted";
  const Outcome redact = Execute(Tool("oxu-redact") + " --pattern staplers " + Quoted(Package(text)) + " -o " +
                                 Quoted(redacted));
  ASSERT_EQ(redact.status, 0) << redact.output;
  const fs::path pdf = scratch_->path() / "redacted.pdf";
  const Outcome exported = Execute(Tool("oxu-export") + " " + Quoted(redacted / "Index.xdl") + " --pdf " + Quoted(pdf));
  ASSERT_EQ(exported.status, 0) << exported.output;
  const std::set<std::string> words = Words(Execute("pdftotext " + Quoted(pdf) + " -").output);
  EXPECT_EQ(words.count("staplers"), 0u);
  for (const char* kept : {"Invoice", "office", "supplies", "Delivered", "warehouse", "Fifty", "twelve", "boxes"})
    EXPECT_EQ(words.count(kept), 1u) << kept;
}

// The PDF's pages are drawn in the converting process: it starts no program at all.
TEST(PdfPrint, StartsNoOfficeProgram) {
  if (Execute("command -v strace").status != 0) GTEST_SKIP() << "strace is not installed";
  ScratchFolder scratch;
  ASSERT_EQ(Execute("/usr/bin/python3 " + Quoted(fs::path(OXU_TEST_SCRIPTS) / "pdf-kinds.py") + " " +
                    Quoted(scratch.path())).status, 0);
  const fs::path log = scratch.path() / "execve.log";
  const Outcome run = Execute("strace -f -qq -e trace=execve -o " + Quoted(log) + " " + Tool("oxu-convert") + " " +
                              Quoted(scratch.path() / "cid.pdf") + " " + Quoted(scratch.path() / "out"));
  ASSERT_EQ(run.status, 0) << run.output;
  std::ifstream in(log);
  int programs = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.find("execve(") == std::string::npos) continue;
    ++programs;
    EXPECT_NE(line.find("oxu-convert"), std::string::npos) << line;
  }
  EXPECT_EQ(programs, 1);
}

// Hostile files end at once, in bounded memory, with the engine's message and the loader's
// warning and no package; those the engine draws as far as they are sound become whole packages
// with its warning.
TEST(PdfPrint, HostileFilesEndWithTheEnginesMessage) {
  ScratchFolder scratch;
  ASSERT_EQ(Execute("/usr/bin/python3 " + Quoted(fs::path(OXU_TEST_SCRIPTS) / "pdf-kinds.py") + " " +
                    Quoted(scratch.path())).status, 0);
  ASSERT_EQ(Execute("/usr/bin/python3 " + Quoted(fs::path(OXU_TEST_SCRIPTS) / "pdf-hostile.py") + " " +
                    Quoted(scratch.path()) + " " + Quoted(scratch.path() / "cid.pdf")).status, 0);
  const struct {
    const char* file;
    bool converts;
    const char* message;
  } cases[] = {
      {"damaged.pdf", false, "nothing of the PDF file could be read"},
      {"deep.pdf", false, "page 1: LimitCheck"},
      {"form.pdf", true, "warning: content nested deeper than 32 levels is not drawn"},
      {"huge.pdf", true, "warning: exception raised during image processing"},
  };
  for (const auto& c : cases) {
    const fs::path out = scratch.path() / (std::string("out-") + c.file);
    // A minute and half a gigabyte are far more than any of them may take.
    const Outcome run = Execute("timeout 60 /usr/bin/time -f 'peak %M KB' " + Tool("oxu-convert") + " " +
                                Quoted(scratch.path() / c.file) + " " + Quoted(out));
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.file << ": " << run.output;
    const size_t peak = run.output.rfind("peak ");
    ASSERT_NE(peak, std::string::npos) << c.file << ": " << run.output;
    EXPECT_LT(std::stol(run.output.substr(peak + 5)), 512 * 1024) << c.file;
    if (c.converts) {
      EXPECT_EQ(run.status, 0) << c.file << ": " << run.output;
      EXPECT_TRUE(fs::exists(out / "Index.xdl")) << c.file;
    } else {
      EXPECT_EQ(run.status, 6) << c.file << ": " << run.output;
      EXPECT_NE(run.output.find("status 42767"), std::string::npos) << c.file << ": " << run.output;
      EXPECT_FALSE(fs::exists(out / "Index.xdl")) << c.file;
    }
  }
}

}  // namespace
