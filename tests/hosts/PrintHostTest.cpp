// oxu-print against a private spooler: the printers it lists, and pages of a package printed
// as one job that independent tools read back (qpdf, pdfinfo, pdftoppm), compared with the
// pictures oxu-render draws of the same pages fitted and turned onto the paper.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>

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

  testsupport::ScratchFolder folder;
  std::unique_ptr<testsupport::PrivateSpooler> spooler;
  std::string index;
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

  for (int page = 1; page <= 2; ++page) {
    const std::string n = std::to_string(page);
    CommandOutput("pdftoppm -r " + std::to_string(kDpi) + " -png -singlefile -f " + n + " -l " + n + " '" + pdf +
                  "' '" + folder.Native("printed" + n) + "'");
    cairo_surface_t* printedPage = testsupport::ReadPng(folder.Native("printed" + n + ".png"));
    ASSERT_EQ(cairo_surface_status(printedPage), CAIRO_STATUS_SUCCESS);
    const int paperWidth = cairo_image_surface_get_width(printedPage);
    const int paperHeight = cairo_image_surface_get_height(printedPage);
    // The page's own size, from oxu-render's picture at the same resolution.
    const std::string actual = folder.Native("actual" + n + ".png");
    CommandOutput(std::string(OXU_RENDER_PATH) + " '" + index + "' --page " + n + " --dpi " + std::to_string(kDpi) +
                  " -o '" + actual + "'");
    cairo_surface_t* full = testsupport::ReadPng(actual);
    ASSERT_EQ(cairo_surface_status(full), CAIRO_STATUS_SUCCESS);
    const double width = cairo_image_surface_get_width(full);
    const double height = cairo_image_surface_get_height(full);
    cairo_surface_destroy(full);
    // The page is fitted to the paper, whose whole sheet the queue's driver description makes
    // printable; a landscape page is turned onto the portrait paper first.
    const bool turned = width > height;
    const double fit = turned ? std::min(paperWidth / height, paperHeight / width) * 0.999
                              : std::min(paperWidth / width, paperHeight / height) * 0.999;
    const std::string fitted = folder.Native("fitted" + n + ".png");
    CommandOutput(std::string(OXU_RENDER_PATH) + " '" + index + "' --page " + n + " --width " +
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
    EXPECT_GT(testsupport::Psnr(expected, printedPage), kLeastPsnr) << "page " << page;
    for (cairo_surface_t* s : {printedPage, rendered, expected}) cairo_surface_destroy(s);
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
