// PDF pages of different kinds through the print road (the PDF engine's metafile sink, the
// print-based loader, the metafile player) as oxu-convert runs it: drawn as the engine draws
// them, every word pdftotext reads found and redactable, no office program started, and hostile
// files refused by name without a package; an office document's footer with its pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "converter/PrintRoadCommands.h"
#include "support/LetterWords.h"
#include "support/ScratchFolder.h"

namespace {

using printroad::Execute;
using printroad::Outcome;
using printroad::Quoted;
using printroad::Tool;
using testsupport::ScratchFolder;
namespace fs = std::filesystem;

// A page of a kind: the file and the page (from 1).
struct KindPage {
  const char* kind;
  std::string pdf;
  int page;
};

// How far below the engine's drawing ours may come, both measured against pdftoppm's (dB).
constexpr double kBelowTheEngine = 3;

const char* const kTexManual = "/usr/share/doc/libtasn1-doc/libtasn1.pdf";
const char* const kDocBookSpec = "/usr/share/doc/shared-mime-info/shared-mime-info-spec.pdf";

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
              {"Type 1 text with ligatures", kDocBookSpec, 1},
              {"shadings", scratch_->Native("shading.pdf"), 1},
              {"JPEG photo", scratch_->Native("photo.pdf"), 1},
              {"CCITT scan", scratch_->Native("scan.pdf"), 1},
              {"CID TrueType text", scratch_->Native("cid.pdf"), 1},
              {"see-through fills", scratch_->Native("transparency.pdf"), 1},
              {"soft-mask gradient", scratch_->Native("softmask.pdf"), 1}};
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

// Our drawing of each kind, both measured against pdftoppm's, comes within kBelowTheEngine of
// the engine's. Text is drawn with the PDF fonts' own glyphs at the fractions of pixels of their
// places along the baseline, and the baseline stands on a pixel row's edge as pdftoppm sets it.
// Pictures cover the pixels their places cover, as the engine draws them (pdftoppm draws a
// picture one pixel wider and taller than its place, which the photo page shows). A see-through
// fill is blended over the text under it, which stays text. What is left: the scan is sampled at
// its pixels' corners and stands a row above pdftoppm's; the soft mask is a 144 dpi picture.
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
    EXPECT_GE(ours, engine - kBelowTheEngine) << page.kind << ": ours " << ours << " dB, the engine's " << engine;
  }
}

TEST_F(PdfKinds, EveryWordPdftotextReadsIsInThePackage) {
  for (const KindPage& page : pages_) {
    if (!fs::exists(page.pdf)) continue;
    const std::string number = std::to_string(page.page);
    const std::set<std::string> expected =
        testsupport::LetterWords(Execute("pdftotext -f " + number + " -l " + number + " " + Quoted(page.pdf) + " -").output, 3);
    const fs::path dump = Package(page).parent_path() / ("page" + std::to_string(page.page - 1) + ".txt");
    const std::set<std::string> found =
        testsupport::LetterWords(Execute("iconv -f UTF-16LE -t UTF-8 " + Quoted(dump)).output, 3);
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

// A redacted word is gone from the package exported to PDF; the other words stay, those under
// a see-through fill among them.
TEST_F(PdfKinds, RedactionRemovesTheWordAndKeepsTheOthers) {
  const struct {
    const KindPage& page;
    const char* word;
    std::vector<const char*> kept;
  } cases[] = {
      {pages_[5], "staplers", {"Invoice", "office", "supplies", "Delivered", "warehouse", "Fifty", "twelve", "boxes"}},
      {pages_[6], "Confidential", {"draft", "budget", "Reviewed", "finance", "committee"}},
  };
  for (const auto& c : cases) {
    const std::string stem = fs::path(c.page.pdf).stem().string();
    const fs::path redacted = scratch_->path() / ("redacted-" + stem);
    const Outcome redact = Execute(Tool("oxu-redact") + " --pattern " + c.word + " " + Quoted(Package(c.page)) +
                                   " -o " + Quoted(redacted));
    ASSERT_EQ(redact.status, 0) << c.word << ": " << redact.output;
    const fs::path pdf = scratch_->path() / ("redacted-" + stem + ".pdf");
    const Outcome exported =
        Execute(Tool("oxu-export") + " " + Quoted(redacted / "Index.xdl") + " --pdf " + Quoted(pdf));
    ASSERT_EQ(exported.status, 0) << c.word << ": " << exported.output;
    const std::set<std::string> words = testsupport::LetterWords(Execute("pdftotext " + Quoted(pdf) + " -").output, 3);
    EXPECT_EQ(words.count(c.word), 0u);
    for (const char* kept : c.kept) EXPECT_EQ(words.count(kept), 1u) << c.word << ": " << kept;
  }
}

// A path's inner figure is a hole by its fill rule: the middles of both rings stay white.
TEST(PdfPrint, HolesInPathsStayHoles) {
  ScratchFolder scratch;
  ASSERT_EQ(Execute("/usr/bin/python3 " + Quoted(fs::path(OXU_TEST_SCRIPTS) / "pdf-kinds.py") + " " +
                    Quoted(scratch.path())).status, 0);
  const Outcome run = Execute(Tool("oxu-convert") + " " + Quoted(scratch.path() / "holes.pdf") + " " +
                              Quoted(scratch.path() / "out"));
  ASSERT_EQ(run.status, 0) << run.output;
  const fs::path png = scratch.path() / "holes.png";
  ASSERT_EQ(Execute(Tool("oxu-render") + " " + Quoted(scratch.path() / "out" / "Index.xdl") + " --dpi 72 -o " +
                    Quoted(png)).status, 0);
  const auto pixel = [&](int x, int y) {
    return Execute("convert " + Quoted(png) + " -crop 1x1+" + std::to_string(x) + "+" + std::to_string(y) +
                   " -depth 8 txt:- | tail -1").output;
  };
  for (int centre : {180, 430}) {
    EXPECT_NE(pixel(centre, 300).find("#FFFFFF"), std::string::npos) << centre << ": " << pixel(centre, 300);
    EXPECT_EQ(pixel(centre + 75, 300).find("#FFFFFF"), std::string::npos) << centre << ": the ring is not drawn";
  }
}

// The PDF's pages are drawn in the converting process: it starts no program at all.
TEST(PdfPrint, StartsNoOfficeProgram) {
  if (Execute("command -v strace").status != 0) GTEST_SKIP() << "strace is not installed";
  ScratchFolder scratch;
  ASSERT_EQ(Execute("/usr/bin/python3 " + Quoted(fs::path(OXU_TEST_SCRIPTS) / "pdf-kinds.py") + " " +
                    Quoted(scratch.path())).status, 0);
  const fs::path log = scratch.path() / "execve.log";
  // A sanitized build's leak check cannot run under a tracer, so it is off for this one run.
  const Outcome run = Execute("ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" strace -f -qq -e trace=execve -o " +
                              Quoted(log) + " " + Tool("oxu-convert") + " " +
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
// warning: one that cannot be read makes no package; those the engine draws as far as they are
// sound become whole packages with its warning, and a page it cannot draw at all becomes a page
// that says why.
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
      {"deep.pdf", true, "page 1: LimitCheck"},
      {"form.pdf", true, "warning: content nested deeper than 32 levels is not drawn"},
      {"huge.pdf", true, "warning: image /I (object 5) left out: LimitCheck: image of 100000 x 100000 pixels"},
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

// A page the engine cannot draw is the one page that says why: the pages around it are drawn to
// the pixel as they are from the file without it, the warning names the file, and tesseract
// reads the reason on the page.
TEST(PdfPrint, APageThatCannotBeDrawnSaysWhyAndTheOthersAreAsUsual) {
  ScratchFolder scratch;
  ASSERT_EQ(Execute("/usr/bin/python3 " + Quoted(fs::path(OXU_TEST_SCRIPTS) / "pdf-pages.py") + " 3 " +
                    Quoted(scratch.path() / "three.pdf")).status, 0);
  ASSERT_EQ(Execute("/usr/bin/python3 " + Quoted(fs::path(OXU_TEST_SCRIPTS) / "pdf-hostile.py") + " " +
                    Quoted(scratch.path()) + " " + Quoted(scratch.path() / "three.pdf")).status, 0);
  const fs::path mixed = scratch.path() / "mixed.pdf";
  ASSERT_EQ(Execute("qpdf --empty --pages " + Quoted(scratch.path() / "three.pdf") + " 1 " +
                    Quoted(scratch.path() / "deep.pdf") + " 1 " + Quoted(scratch.path() / "three.pdf") + " 3 -- " +
                    Quoted(mixed)).status, 0);
  const fs::path out = scratch.path() / "out";
  const Outcome run = Execute(Tool("oxu-convert") + " " + Quoted(mixed) + " " + Quoted(out));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("pages: 3"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("mixed.pdf: page 2: LimitCheck"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("status 42767"), std::string::npos) << run.output;
  const fs::path whole = scratch.path() / "whole";
  ASSERT_EQ(Execute(Tool("oxu-convert") + " " + Quoted(scratch.path() / "three.pdf") + " " + Quoted(whole)).status, 0);
  for (int page : {1, 3}) {
    const fs::path ours = scratch.path() / ("ours-" + std::to_string(page) + ".png");
    ASSERT_EQ(Execute(Tool("oxu-render") + " " + Quoted(out / "Index.xdl") + " --page " + std::to_string(page) +
                      " --dpi 72 -o " + Quoted(ours)).status, 0);
    const fs::path alone = scratch.path() / ("alone-" + std::to_string(page) + ".png");
    ASSERT_EQ(Execute(Tool("oxu-render") + " " + Quoted(whole / "Index.xdl") + " --page " + std::to_string(page) +
                      " --dpi 72 -o " + Quoted(alone)).status, 0);
    const Outcome differing = Execute("compare -metric AE " + Quoted(ours) + " " + Quoted(alone) + " null:");
    EXPECT_EQ(differing.output, "0") << "page " << page;
  }
  const fs::path failed = scratch.path() / "failed.png";
  ASSERT_EQ(Execute(Tool("oxu-render") + " " + Quoted(out / "Index.xdl") + " --page 2 --dpi 150 -o " + Quoted(failed))
                .status, 0);
  const std::string read = Execute("tesseract " + Quoted(failed) + " - 2>/dev/null").output;
  EXPECT_NE(read.find("could not be drawn"), std::string::npos) << read;
  EXPECT_NE(read.find("graphics states saved"), std::string::npos) << read;
}

// A long file converts in about the memory of a short one: what grows with the pages (the
// package's text index and its index's page list, each page's loader context) goes to disk as
// it comes or goes when done; what stays is a little bookkeeping a page.
TEST(PdfPrint, LongFileConvertsInTheMemoryOfAShortOne) {
  ScratchFolder scratch;
  // Under AddressSanitizer its quarantine holds freed memory back on purpose, which would read as
  // growth of the resident size.
  const std::string sanitizer =
      std::getenv("ASAN_OPTIONS") ? "ASAN_OPTIONS=\"$ASAN_OPTIONS:quarantine_size_mb=0:thread_local_quarantine_size_kb=0\" " : "";
  const auto peakOf = [&](int pages) {
    const fs::path pdf = scratch.path() / ("pages-" + std::to_string(pages) + ".pdf");
    EXPECT_EQ(Execute("/usr/bin/python3 " + Quoted(fs::path(OXU_TEST_SCRIPTS) / "pdf-pages.py") + " " +
                      std::to_string(pages) + " " + Quoted(pdf)).status, 0);
    const fs::path out = scratch.path() / ("out-" + std::to_string(pages));
    const Outcome run = Execute(sanitizer + "/usr/bin/time -f 'peak %M KB' " + Tool("oxu-convert") + " " + Quoted(pdf) +
                                " " + Quoted(out));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(Execute("grep -c '<Page>' " + Quoted(out / "Index.xdl")).output.find(std::to_string(pages)),
              std::string::npos) << pages << " pages";
    const size_t peak = run.output.rfind("peak ");
    return peak == std::string::npos ? 0L : std::stol(run.output.substr(peak + 5));
  };
  const long few = peakOf(10), many = peakOf(2000);
  ASSERT_GT(few, 0);
  EXPECT_LT(many, few * 13 / 10) << "10 pages " << few << " KB, 2000 pages " << many << " KB";
}

// A picture's pixels as ImageMagick reads them: R, G, B a pixel, row by row.
struct Rgb {
  int width = 0, height = 0;
  std::string pixels;
  const unsigned char* At(int x, int y) const {
    return reinterpret_cast<const unsigned char*>(pixels.data()) + 3 * (static_cast<size_t>(y) * width + x);
  }
};

Rgb ReadRgb(const fs::path& png) {
  Rgb rgb;
  std::sscanf(Execute("identify -format '%w %h' " + Quoted(png)).output.c_str(), "%d %d", &rgb.width, &rgb.height);
  rgb.pixels = Execute("convert " + Quoted(png) + " -depth 8 rgb:- 2>/dev/null").output;
  if (rgb.pixels.size() != static_cast<size_t>(rgb.width) * rgb.height * 3) rgb = Rgb{};
  return rgb;
}

// Where a colour lies, as a box of the pixels near it, and how many of them there are.
struct ColourBox {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
};

template <class Near>
ColourBox Find(const Rgb& rgb, int fromRow, Near near) {
  ColourBox box;
  for (int y = fromRow; y < rgb.height; ++y)
    for (int x = 0; x < rgb.width; ++x)
      if (near(rgb.At(x, y))) {
        box.left = std::min(box.left, x), box.right = std::max(box.right, x);
        box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
        ++box.count;
      }
  return box;
}

// An office document's footer, 1 cm above the page's bottom edge, keeps its text and its two
// pictures (a PNG of palette colours and a JPEG) where the office program's own PDF has them.
TEST(OfficePrint, FooterTextAndPicturesStay) {
  if (Execute("command -v soffice").status != 0) GTEST_SKIP() << "the office program is not installed";
  ScratchFolder scratch;
  ASSERT_EQ(Execute("/usr/bin/python3 " + Quoted(fs::path(OXU_TEST_SCRIPTS) / "odt-footer.py") + " " +
                    Quoted(scratch.path())).status, 0);
  const fs::path odt = scratch.path() / "footer.odt";
  const Outcome run = Execute(Tool("oxu-convert") + " " + Quoted(odt) + " " + Quoted(scratch.path() / "out"));
  ASSERT_EQ(run.status, 0) << run.output;
  const fs::path index = scratch.path() / "out" / "Index.xdl";
  EXPECT_EQ(Execute(Tool("oxu-find") + " 'Footer of the tenancy agreement' " + Quoted(index)).status, 0);
  EXPECT_EQ(Execute(Tool("oxu-find") + " Kilimanjaro " + Quoted(index)).status, 0);

  // The office program's own PDF of the document, drawn by pdftoppm.
  const Outcome office = Execute("soffice --headless --norestore -env:UserInstallation=file://" +
                                 (scratch.path() / "profile").string() + " --convert-to pdf --outdir " +
                                 Quoted(scratch.path()) + " " + Quoted(odt));
  ASSERT_EQ(office.status, 0) << office.output;
  ASSERT_EQ(Execute("pdftoppm -r 72 -singlefile -png " + Quoted(scratch.path() / "footer.pdf") + " " +
                    Quoted(scratch.path() / "reference")).status, 0);
  ASSERT_EQ(Execute(Tool("oxu-render") + " " + Quoted(index) + " --page 1 --dpi 72 --smooth -o " +
                    Quoted(scratch.path() / "ours.png")).status, 0);
  const Rgb reference = ReadRgb(scratch.path() / "reference.png"), ours = ReadRgb(scratch.path() / "ours.png");
  ASSERT_GT(reference.width, 0);
  ASSERT_GT(ours.width, 0);
  // The footer is the bottom 3 cm of the page.
  const int footerTop = reference.height - 85;
  const struct {
    const char* name;
    bool (*near)(const unsigned char*);
  } colours[] = {
      {"red", [](const unsigned char* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; }},
      {"blue", [](const unsigned char* p) { return p[0] < 60 && p[1] < 60 && p[2] > 200; }},
      {"green", [](const unsigned char* p) { return p[0] < 60 && p[1] > 130 && p[1] < 190 && p[2] < 60; }},
  };
  int picturesLeft = reference.width;
  for (const auto& colour : colours) {
    const ColourBox expected = Find(reference, footerTop, colour.near), found = Find(ours, footerTop, colour.near);
    ASSERT_GT(expected.count, 100) << colour.name << " is not in the office program's footer";
    EXPECT_NEAR(found.count, expected.count, expected.count / 5) << colour.name;
    EXPECT_NEAR(found.left, expected.left, 2) << colour.name;
    EXPECT_NEAR(found.top, expected.top, 2) << colour.name;
    picturesLeft = std::min(picturesLeft, expected.left);
  }
  // The footer's words span what they span in the office program's PDF.
  const auto ink = [&](const unsigned char* p) { return p[0] < 128 && p[1] < 128 && p[2] < 128; };
  const auto textBox = [&](const Rgb& rgb) {
    ColourBox box;
    for (int y = footerTop; y < rgb.height; ++y)
      for (int x = 0; x < picturesLeft - 2; ++x)
        if (ink(rgb.At(x, y))) box.left = std::min(box.left, x), box.right = std::max(box.right, x), ++box.count;
    return box;
  };
  const ColourBox expectedText = textBox(reference), foundText = textBox(ours);
  ASSERT_GT(expectedText.count, 50);
  const double expectedWidth = expectedText.right - expectedText.left, foundWidth = foundText.right - foundText.left;
  EXPECT_NEAR(foundWidth, expectedWidth, expectedWidth * 0.03);
  EXPECT_NEAR(foundText.left, expectedText.left, 2);
}

}  // namespace
