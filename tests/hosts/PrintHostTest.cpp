// oxu-print against a private spooler: the printers it lists, and pages of a package and of every
// kind of source the viewer opens printed as jobs that independent tools read back (qpdf,
// pdfinfo, pdftoppm), compared with the pictures oxu-render draws of the same pages fitted and
// turned onto the paper.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "RedactionSamplePackage.h"
#include "support/CommandOutput.h"
#include "support/ImageCompare.h"
#include "support/PrivateSpooler.h"
#include "support/ScratchFolder.h"

namespace {

using testsupport::CommandOutput;

constexpr int kDpi = 100;
// Our printed page and oxu-render's picture of it differ only by the print renderer's and the
// screen renderer's smoothing of text edges, and a pixel of rounding where the fit lands.
constexpr double kLeastPsnr = 20.0;

std::string PrintHost(const std::string& arguments) {
  return CommandOutput(std::string(OXU_PRINT_PATH) + " " + arguments + " 2>&1; echo \"exit $?\"");
}

class PrintHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OXU_NEED_SPOOLER();
    spooler = std::make_unique<testsupport::PrivateSpooler>(folder.path());
    ASSERT_TRUE(spooler->Running()) << spooler->Problem();
    ASSERT_TRUE(redactiontest::WriteSamplePackage(folder.Native("package"), 1));
    index = folder.Native("package/Index.xdl");
  }

  // Page `printedPage` of the printed PDF is page `page` of the source as oxu-render draws it,
  // fitted to the paper, whose whole sheet the queue's driver description makes printable; a
  // landscape page is turned onto the portrait paper first.
  void ExpectPrintedAsDrawn(const std::string& pdf, int printedPage, const std::string& source, int page) {
    const std::string n = std::to_string(page);
    const std::string sheet = folder.Native("printed" + std::to_string(++pictures));
    CommandOutput("pdftoppm -r " + std::to_string(kDpi) + " -png -singlefile -f " + std::to_string(printedPage) +
                  " -l " + std::to_string(printedPage) + " '" + pdf + "' '" + sheet + "'");
    cairo_surface_t* printed = testsupport::ReadPng(sheet + ".png");
    ASSERT_EQ(cairo_surface_status(printed), CAIRO_STATUS_SUCCESS);
    const int paperWidth = cairo_image_surface_get_width(printed);
    const int paperHeight = cairo_image_surface_get_height(printed);
    // The page's own size, from oxu-render's picture at the same resolution.
    const std::string actual = sheet + "-actual.png";
    CommandOutput(std::string(OXU_RENDER_PATH) + " '" + source + "' --page " + n + " --dpi " + std::to_string(kDpi) +
                  " -o '" + actual + "'");
    cairo_surface_t* full = testsupport::ReadPng(actual);
    ASSERT_EQ(cairo_surface_status(full), CAIRO_STATUS_SUCCESS);
    const double width = cairo_image_surface_get_width(full);
    const double height = cairo_image_surface_get_height(full);
    cairo_surface_destroy(full);
    const bool turned = width > height;
    const double fit = turned ? std::min(paperWidth / height, paperHeight / width) * 0.999
                              : std::min(paperWidth / width, paperHeight / height) * 0.999;
    const std::string fitted = sheet + "-fitted.png";
    CommandOutput(std::string(OXU_RENDER_PATH) + " '" + source + "' --page " + n + " --width " +
                  std::to_string(static_cast<int>(std::lround(width * fit))) + " -o '" + fitted + "'");
    cairo_surface_t* rendered = testsupport::ReadPng(fitted);
    ASSERT_EQ(cairo_surface_status(rendered), CAIRO_STATUS_SUCCESS);
    cairo_surface_t* expected = cairo_image_surface_create(CAIRO_FORMAT_RGB24, paperWidth, paperHeight);
    cairo_t* cr = cairo_create(expected);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_translate(cr, paperWidth / 2.0, paperHeight / 2.0);
    if (turned) cairo_rotate(cr, -M_PI / 2);
    cairo_set_source_surface(cr, rendered, -cairo_image_surface_get_width(rendered) / 2.0,
                             -cairo_image_surface_get_height(rendered) / 2.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    EXPECT_GT(testsupport::Psnr(expected, printed), kLeastPsnr) << "page " << page;
    for (cairo_surface_t* s : {printed, rendered, expected}) cairo_surface_destroy(s);
  }

  testsupport::ScratchFolder folder;
  std::unique_ptr<testsupport::PrivateSpooler> spooler;
  std::string index;
  int pictures = 0;
};

TEST_F(PrintHostTest, ListsThePrintersWithTheirPapersAndResolutions) {
  const std::string listed = PrintHost("--list");
  EXPECT_NE(listed.find("*Office\tport file://"), std::string::npos) << listed;
  EXPECT_NE(listed.find("\tpaper Letter 2159 x 2794\n"), std::string::npos) << listed;
  EXPECT_NE(listed.find("\tpaper A4 2099 x 2970\n"), std::string::npos) << listed;
  EXPECT_NE(listed.find("\tresolution 300 x 300\n"), std::string::npos) << listed;
  EXPECT_NE(listed.find("exit 0"), std::string::npos);
}

TEST_F(PrintHostTest, PagesAreFittedAndTurnedOntoThePaper) {
  const std::string printed = PrintHost("'" + index + "' --pages 1-2");
  ASSERT_NE(printed.find("exit 0"), std::string::npos) << printed;
  ASSERT_TRUE(spooler->WaitForLog("Job completed.")) << spooler->Log();
  const std::string pdf = spooler->Output();
  EXPECT_NE(CommandOutput("qpdf --check '" + pdf + "'").find("No syntax or stream encoding errors"), std::string::npos);
  const std::string info = CommandOutput("pdfinfo '" + pdf + "'");
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  EXPECT_NE(info.find("Page size:       595 x 842 pts (A4)"), std::string::npos) << info;
  // The text page keeps its words as text and its drawing as drawing: no picture stands in for it.
  const std::string words = CommandOutput("pdftotext -f 2 -l 2 '" + pdf + "' -");
  EXPECT_NE(words.find("Manager Alice Brown"), std::string::npos) << words;
  const std::string pictures = CommandOutput("pdfimages -f 2 -l 2 -list '" + pdf + "'");
  EXPECT_EQ(std::count(pictures.begin(), pictures.end(), '\n'), 2) << pictures;

  for (int page = 1; page <= 2; ++page) ExpectPrintedAsDrawn(pdf, page, index, page);
}

// Every kind of source the viewer opens prints as oxu-render draws it: a PDF, office documents
// (Rich Text and plain text, through the office program), a one-bit picture (drawn merged onto
// the paper and then masked, which on a sheet without paper under it printed black), the
// package, the package sealed in a container, and the test loader's source.
TEST_F(PrintHostTest, EverySourceTheViewerOpensPrintsAsItDraws) {
  const std::string text = folder.Native("notes.txt");
  std::ofstream(text) << "Harbour office notes\nThe ferry leaves at nine.\n";
  const std::string picture = folder.Native("scan.png");
  ASSERT_EQ(std::system(("convert -size 320x200 xc:white -fill black -draw 'rectangle 30,40 180,150' -draw "
                         "'rectangle 220,20 300,60' -type bilevel 'png:" + picture + "'").c_str()), 0);
  std::ofstream(folder.Native("security.xml")) << "<CSFSecurity></CSFSecurity>\n";
  const std::string sealed = folder.Native("sealed.csf");
  ASSERT_EQ(std::system(("'" OXU_CSF_PATH "' seal '" + index + "' '" + folder.Native("security.xml") + "' '" + sealed +
                         "' </dev/null >/dev/null").c_str()), 0);
  int job = 0;
  for (const std::string& source : {std::string(OXU_DEMO_FOLDER "/brochure.pdf"), std::string(OXU_DEMO_FOLDER "/letter.rtf"),
                                    text, picture, index, sealed, std::string(OXU_DEMO_FOLDER "/sample.oxt")}) {
    SCOPED_TRACE(source);
    const std::string printed = PrintHost("'" + source + "' --pages 1");
    ASSERT_NE(printed.find("exit 0"), std::string::npos) << printed;
    ASSERT_TRUE(spooler->WaitForJob(++job)) << spooler->Log();
    ExpectPrintedAsDrawn(spooler->Output(), 1, source, 1);
  }
}

TEST_F(PrintHostTest, BadRequestsNameTheFileAndTheReason) {
  struct Case {
    std::string arguments;
    std::string message;
    std::string status;
  };
  for (const Case& c : {Case{"'" + index + "' --printer Nowhere", "no printer \"Nowhere\"", "exit 1"},
                        Case{"'" + index + "' --pages 2-9", "has no pages \"2-9\"", "exit 1"},
                        Case{"'" + folder.Native("missing.xdl") + "'", "missing.xdl", "exit 1"},
                        Case{"--list extra", "usage:", "exit 2"}}) {
    const std::string output = PrintHost(c.arguments);
    EXPECT_NE(output.find(c.message), std::string::npos) << output;
    EXPECT_NE(output.find(c.status), std::string::npos) << output;
  }
  spooler->Stop();
  const std::string stopped = PrintHost("'" + index + "'");
  EXPECT_NE(stopped.find("no printer"), std::string::npos) << stopped;
  EXPECT_NE(stopped.find("exit 1"), std::string::npos);
}

}  // namespace
