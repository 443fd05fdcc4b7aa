// The print driver: the layout of a page on the paper, the PrintOptions it keeps, and its job
// loop under the status dialog onto a private spooler, read back by pdfinfo, qpdf and pdftoppm.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/Settings.h"
#include "platform/kernel/utf16_path.h"
#include "platform/win/Win.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/testing/Driver.h"
#include "support/CommandOutput.h"
#include "support/ImageCompare.h"
#include "support/PrivateSpooler.h"
#include "support/ScratchFolder.h"
#include "support/VariableScope.h"
#include "ui/tasks/CPrintStatusDlg.h"
#include "ui/tasks/ZODPrintCtrl.h"
#include "view/DisplayOptionKeys.h"
#include "view/ViewFixture.h"
#include "ui/tasks/PrintJobFixture.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;
using testsupport::CommandOutput;
using Dlg = CPrintStatusDlg;

// ---- layout ------------------------------------------------------------------------------------

constexpr PrintPaper kPortraitPaper{8.5f, 11.0f, 8.0f, 10.5f, 8.0f, 10.5f};
constexpr PrintPaper kLandscapePaper{11.0f, 8.5f, 10.5f, 8.0f, 10.5f, 8.0f};

PrintPageGeometry Page(float width, float height, float baseScale = 0.01f) {
  return PrintPageGeometry{baseScale, width, height, width / 2, height / 2};
}

TEST(PrintPageLayout, FitsAndTurnsByOrientation) {
  struct Case {
    const char* name;
    PrintPaper paper;
    PrintPageGeometry page;
    float scale;
    bool rotated;
  };
  const Case cases[] = {
      {"portrait on portrait", kPortraitPaper, Page(400, 1000), std::min(8.0f / 400, 10.5f / 1000) * 0.999f, false},
      {"square counts as portrait", kPortraitPaper, Page(500, 500), std::min(8.0f / 500, 10.5f / 500) * 0.999f, false},
      {"portrait on landscape", kLandscapePaper, Page(400, 1000), std::min(10.5f / 1000, 8.0f / 400) * 0.999f, true},
      {"landscape on portrait", kPortraitPaper, Page(1100, 850), std::min(8.0f / 850, 10.5f / 1100) * 0.999f, true},
  };
  PrintJobSettings settings;
  settings.autoRotate = true;
  for (const Case& c : cases) {
    const PrintPageLayout layout = LayOutPage(settings, c.paper, c.page, nullptr, 1.0);
    EXPECT_FLOAT_EQ(layout.scale, c.scale) << c.name;
    EXPECT_EQ(layout.rotated, c.rotated) << c.name;
    EXPECT_FLOAT_EQ(layout.rotation, c.rotated ? 90.0f : 0.0f) << c.name;
    EXPECT_FLOAT_EQ(layout.offsetX, c.page.centreX) << c.name;
  }
  // Without auto rotate a landscape page stays as it is, fitted on its own sides.
  settings.autoRotate = false;
  const PrintPageLayout kept = LayOutPage(settings, kPortraitPaper, Page(1100, 850), nullptr, 1.0);
  EXPECT_FALSE(kept.rotated);
  EXPECT_FLOAT_EQ(kept.scale, std::min(8.0f / 1100, 10.5f / 850) * 0.999f);
}

TEST(PrintPageLayout, ScalesOfTheScalePage) {
  PrintJobSettings settings;
  const PrintPageGeometry page = Page(400, 1000, 0.5f);
  settings.scaleMode = PrintScaleMode::kStandardScale;
  settings.inchScale = 3;
  EXPECT_FLOAT_EQ(LayOutPage(settings, kPortraitPaper, page, nullptr, 1.0).scale, 0.5f / 96);
  settings.nonPaperspaceUnits = true;
  EXPECT_FLOAT_EQ(LayOutPage(settings, kPortraitPaper, page, nullptr, 1.0).scale, 1.0f / 96);
  // A metric index means nothing in inches.
  settings.inchScale = 7;
  EXPECT_FLOAT_EQ(LayOutPage(settings, kPortraitPaper, page, nullptr, 1.0).scale, 1.0f);
  settings.unitMillimetres = true;
  settings.metricScale = 7;
  EXPECT_FLOAT_EQ(LayOutPage(settings, kPortraitPaper, page, nullptr, 1.0).scale, 1.0f / 50);

  settings = PrintJobSettings();
  settings.scaleMode = PrintScaleMode::kCustomRatio;
  settings.ratioOriginal = 1.0;
  settings.ratioOutput = 4.0;
  EXPECT_FLOAT_EQ(LayOutPage(settings, kPortraitPaper, page, nullptr, 1.0).scale, 0.5f / 4);
  settings.ratioOutput = 0.0;
  EXPECT_FLOAT_EQ(LayOutPage(settings, kPortraitPaper, page, nullptr, 1.0).scale, 0.0f);

  settings.scaleMode = PrintScaleMode::kCalibrated;
  EXPECT_FLOAT_EQ(LayOutPage(settings, kPortraitPaper, page, nullptr, 2.0).scale, 1.0f);

  // Within banners the fit takes the area they leave.
  settings.scaleMode = PrintScaleMode::kFitWithinBanners;
  PrintPaper banners = kPortraitPaper;
  banners.bannerWidth = 7.0f;
  banners.bannerHeight = 9.0f;
  EXPECT_FLOAT_EQ(LayOutPage(settings, banners, page, nullptr, 1.0).scale, std::min(7.0f / 400, 9.0f / 1000) * 0.999f);
}

TEST(PrintPageLayout, ARegionFitsAndTurnsOnItsOwnExtent) {
  PrintRegion region;
  // 200 wide, 100 high around (150, 100).
  region.corners[0] = DLPoint(50, 50);
  region.corners[1] = DLPoint(250, 50);
  region.corners[2] = DLPoint(250, 150);
  region.corners[3] = DLPoint(50, 150);
  PrintJobSettings settings;
  settings.autoRotate = true;
  const PrintPageLayout layout = LayOutPage(settings, kPortraitPaper, Page(1000, 1000), &region, 1.0);
  EXPECT_TRUE(layout.clipToRegion);
  EXPECT_TRUE(layout.rotated);
  EXPECT_FLOAT_EQ(layout.rotation, 90.0f);
  EXPECT_FLOAT_EQ(layout.offsetX, 150.0f);
  EXPECT_FLOAT_EQ(layout.offsetY, 100.0f);
  EXPECT_FLOAT_EQ(layout.scale, std::min(8.0f / 100, 10.5f / 200) * 0.999f);
  // A view turned by 90 degrees already shows the region upright on portrait paper.
  region.rotation = 90.0f;
  const PrintPageLayout turned = LayOutPage(settings, kPortraitPaper, Page(1000, 1000), &region, 1.0);
  EXPECT_FALSE(turned.rotated);
  EXPECT_FLOAT_EQ(turned.rotation, 90.0f);
  EXPECT_FLOAT_EQ(turned.scale, std::min(8.0f / 200, 10.5f / 100) * 0.999f);
}

// ---- the stored options ------------------------------------------------------------------------

TEST(PrintJobSettings, TheRangeKeepsNoDesignatedPages) {
  CSettings store;
  PrintJobSettings settings;
  for (const auto& [range, stored] : std::vector<std::pair<PrintRange, int>>{{PrintRange::kAllPages, 0},
                                                                            {PrintRange::kCurrentPage, 1},
                                                                            {PrintRange::kDesignatedPages, 1},
                                                                            {PrintRange::kCurrentView, 3}}) {
    settings.range = range;
    settings.Save(store);
    EXPECT_EQ(store.GetInt(PrintOption::kSection, PrintOption::kPrintRange), stored);
  }
  for (const auto& [stored, range] : std::vector<std::pair<int, PrintRange>>{
           {2, PrintRange::kAllPages}, {1, PrintRange::kCurrentPage}, {3, PrintRange::kCurrentView}, {-7, PrintRange::kAllPages}}) {
    store.SetInt(PrintOption::kSection, PrintOption::kPrintRange, stored);
    settings.Read(store, true);
    EXPECT_EQ(settings.range, range) << stored;
  }
}

TEST(PrintJobSettings, ColoursFollowTheFlagsAndThePrinter) {
  struct Case {
    bool colourPrinter, force, black;
    PrintColourMode mode;
  };
  const Case cases[] = {
      {true, false, false, PrintColourMode::kOriginal},      {true, true, false, PrintColourMode::kGrayscale},
      {true, false, true, PrintColourMode::kLinesAsBlack},   {false, false, false, PrintColourMode::kGrayscale},
      {false, false, true, PrintColourMode::kLinesAsBlack},  {false, true, true, PrintColourMode::kGrayscale},
  };
  for (const Case& c : cases) {
    CSettings store;
    store.SetBool(PrintOption::kSection, PrintOption::kForceMonochrome, c.force);
    store.SetBool(PrintOption::kSection, PrintOption::kAllColorsBlack, c.black);
    PrintJobSettings settings;
    settings.Read(store, c.colourPrinter);
    EXPECT_EQ(settings.colourMode, c.mode) << c.colourPrinter << c.force << c.black;
  }
}

TEST(PrintJobSettings, AStoredLineWeightOutOfRangeIsRefusedByValue) {
  for (const char16_t* bad : {u"-1", u"nan", u"1e30"}) {
    CSettings store;
    store.SetString(PrintOption::kSection, PrintOption::kMinimumLineWeight, bad);
    PrintJobSettings settings;
    std::vector<DLString> refused;
    settings.Read(store, true, &refused);
    EXPECT_FLOAT_EQ(settings.minimumLineWeight, PrintJobSettings::kDefaultMinimumLineWeight);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(std::u16string(refused[0].GetData()), std::u16string(bad));
  }
  CSettings store;
  store.SetBool(PrintOption::kSection, PrintOption::kPrintInsideBanners, true);
  PrintJobSettings settings;
  settings.Read(store, true);
  EXPECT_EQ(settings.scaleMode, PrintScaleMode::kFitWithinBanners);
  EXPECT_TRUE(settings.autoRotate);
}

// ---- jobs --------------------------------------------------------------------------------------

// The box around the pixels that are not white on a job's first page at 72 dpi (one pixel a point), right and
// bottom exclusive; all zero when the page cannot be read.
struct InkBox {
  int left = 0, top = 0, right = 0, bottom = 0;
};
InkBox InkOfFirstPage(const std::string& pdf, const std::string& base) {
  CommandOutput("pdftoppm -r 72 -gray -singlefile -f 1 -l 1 '" + pdf + "' '" + base + "'");
  std::ifstream in(base + ".pgm", std::ios::binary);
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  in >> magic >> width >> height >> maximum;
  in.get();
  InkBox box{width, height, 0, 0};
  if (magic != "P5" || width <= 0 || height <= 0) return InkBox{};
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] >= 250) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x + 1);
      box.bottom = std::max(box.bottom, y + 1);
    }
  return box;
}

TEST_F(PrintDriverJob, TwoCopiesOfThreePagesUnderTheStatusDialog) {
  ZODPrintCtrl print(&printHost);
  ASSERT_GT(print.GetPrinterName().GetLength(), 0);
  print.Settings().copies = 2;
  print.Settings().pages = {0, 1, 2};
  print.PrintWithStatus(false);
  EXPECT_EQ(printHost.events, (std::vector<std::string>{"page 1/3", "page 2/3", "page 3/3", "page 1/3", "page 2/3",
                                                        "page 3/3", "complete 3"}));
  using S = RecordingPrintHost::Shown;
  EXPECT_EQ(printHost.shown, (std::vector<S>{{1, 1, 10}, {2, 1, 20}, {3, 1, 30}, {4, 2, 40}, {5, 2, 50}, {6, 2, 60}}));
  EXPECT_EQ(printHost.total_, 6);
  EXPECT_EQ(print.GetPagesPrinted(), 6);
  // Each copy is a job of its own.
  ASSERT_TRUE(spooler->WaitForJob(1)) << spooler->Log();
  ASSERT_TRUE(spooler->WaitForJob(2)) << spooler->Log();
  EXPECT_NE(CommandOutput("pdfinfo '" + spooler->Output() + "'").find("Pages:           3"), std::string::npos);
  EXPECT_EQ(std::system(("qpdf --check '" + spooler->Output() + "' >/dev/null").c_str()), 0);
  // The 11 x 8.5 in page is turned onto the A4 queue's portrait paper and whole: its frame's ink
  // is as tall as its 11 inches at the fit scale and as wide as its 8.5.
  const std::string info = Info();
  EXPECT_NE(info.find("595 x 842 pts"), std::string::npos) << info;
  const InkBox ink = InkOfFirstPage(spooler->Output(), folder.Native("page"));
  const double pointsPerUnit = print.Layout().scale * 72.0;
  EXPECT_TRUE(print.Layout().rotated);
  EXPECT_NEAR(ink.right - ink.left, 850 * pointsPerUnit, 1.5);
  EXPECT_NEAR(ink.bottom - ink.top, 1100 * pointsPerUnit, 1.5);
  EXPECT_LE(ink.right - ink.left, print.Paper().printableWidth * 72.0 + 1.0);
  EXPECT_LE(ink.bottom - ink.top, print.Paper().printableHeight * 72.0 + 1.0);
  // The pages keep their words as text and their drawing as drawing.
  const std::string words = CommandOutput("pdftotext '" + spooler->Output() + "' -");
  EXPECT_NE(words.find("Ground floor plan"), std::string::npos) << words;
  const std::string pictures = CommandOutput("pdfimages -list '" + spooler->Output() + "'");
  EXPECT_EQ(std::count(pictures.begin(), pictures.end(), '\n'), 2) << pictures;
}

// The box pdftotext gives the first word `word` on the first page of a job, in points from the
// top left; all zero when there is none.
struct WordBox {
  double left = 0, top = 0, right = 0, bottom = 0;
};
WordBox BoxOfWord(const std::string& pdf, const std::string& word) {
  const std::string boxes = CommandOutput("pdftotext -bbox -f 1 -l 1 '" + pdf + "' -");
  const size_t at = boxes.find(">" + word + "</word>");
  const size_t open = at == std::string::npos ? std::string::npos : boxes.rfind("<word ", at);
  if (open == std::string::npos) return {};
  const auto value = [&](const char* name) {
    const size_t v = boxes.find(std::string(name) + "=\"", open);
    return v < at ? std::atof(boxes.c_str() + v + std::strlen(name) + 2) : 0.0;
  };
  return {value("xMin"), value("yMin"), value("xMax"), value("yMax")};
}

// What tesseract reads on the first page of a job turned clockwise by `angle` radians about its
// middle (text rising at that angle comes out level); `inkOnly` keeps the black ink alone, for
// large text over the page's dark blue fill, which would hide the letters' edges.
std::string ReadTurnedBy(const std::string& pdf, const std::string& base, double angle, bool inkOnly) {
  CommandOutput("pdftoppm -r 100 -gray -png -singlefile -f 1 -l 1 '" + pdf + "' '" + base + "'");
  cairo_surface_t* page = testsupport::ReadPng(base + ".png");
  const int width = cairo_image_surface_get_width(page), height = cairo_image_surface_get_height(page);
  const int side = static_cast<int>(std::hypot(width, height)) + 1;
  cairo_surface_t* turned = cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side);
  cairo_t* cr = cairo_create(turned);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_translate(cr, side / 2.0, side / 2.0);
  cairo_rotate(cr, angle);
  cairo_set_source_surface(cr, page, -width / 2.0, -height / 2.0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(turned);
  unsigned char* data = cairo_image_surface_get_data(turned);
  for (int y = 0; inkOnly && y < side; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(cairo_image_surface_get_stride(turned)) * y);
    for (int x = 0; x < side; ++x) row[x] = (row[x] & 0xFF) < 8 ? 0 : 0xFFFFFF;
  }
  cairo_surface_mark_dirty(turned);
  cairo_surface_write_to_png(turned, (base + "-turned.png").c_str());
  cairo_surface_destroy(turned);
  cairo_surface_destroy(page);
  // Sparse text: the letters of a watermark are far larger than a page's lines.
  return CommandOutput("OMP_THREAD_LIMIT=1 tesseract '" + base + "-turned.png' - --psm 11 2>/dev/null");
}

// The banner set as the control's SetBanner "CONFIDENTIAL" 0 1 1 0 0 sets it (top left, for
// print and publish, unlocked) and a print watermark are on paper, read by tesseract from the
// pages' pixels and by pdftotext from their text. Printed plainly fitted, the turned page reaches
// under the side banner; with "PrintInsideBanners" stored it is fitted within the banners and
// stands clear of them.
TEST_F(PrintDriverJob, BannersAndTheWatermarkAreOnPaperAndPrintInsideBannersKeepsThePageClear) {
  ZODIsoBanners& banners = app.GetIsoBanners();
  banners.printSet.SetText(u"CONFIDENTIAL", kBannerTopLeft, true);
  banners.publishSet.SetText(u"CONFIDENTIAL", kBannerTopLeft, true);
  banners.printSet.GetWatermark().text = DLString(u"DRAFT");
  banners.printSet.changed = banners.publishSet.changed = banners.changed = true;
  // A side banner takes the width the turned page is fitted to.
  banners.printSet.SetText(u"Copy 7", kBannerLeftCenter, false);
  // The turned page on paper, in points from the top left: the whole A4 sheet is printable.
  const auto pageLeft = [](const ZODPrintCtrl& print) { return 297.6 - 850 * print.Layout().scale * 72 / 2; };
  const auto pageTop = [](const ZODPrintCtrl& print) { return 421.0 - 1100 * print.Layout().scale * 72 / 2; };

  ZODPrintCtrl fitted(&printHost);
  fitted.Settings().pages = {0};
  fitted.UpdateLayout();
  ASSERT_EQ(fitted.Settings().scaleMode, PrintScaleMode::kFitToPage);
  fitted.PrintWithStatus(false);
  ASSERT_TRUE(spooler->WaitForJob(1)) << spooler->Log();
  const WordBox over = BoxOfWord(spooler->Output(), "Copy");
  ASSERT_GT(over.right, 0) << CommandOutput("pdftotext '" + spooler->Output() + "' -");
  EXPECT_GT(over.right, pageLeft(fitted)) << "fitted to the page, the page reaches under the side banner";
  // The watermark runs corner to corner: pdftotext gives its letters one by one.
  std::string letters = CommandOutput("pdftotext -raw '" + spooler->Output() + "' -");
  std::erase_if(letters, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
  EXPECT_NE(letters.find("DRAFT"), std::string::npos) << letters;

  app.GetSettings()->SetBool(PrintOption::kSection, PrintOption::kPrintInsideBanners, true);
  ZODPrintCtrl inside(&printHost);
  inside.Settings().pages = {0};
  inside.UpdateLayout();
  ASSERT_EQ(inside.Settings().scaleMode, PrintScaleMode::kFitWithinBanners);
  ASSERT_LT(inside.Paper().bannerHeight, inside.Paper().printableHeight);
  ASSERT_LT(inside.Paper().bannerWidth, inside.Paper().printableWidth);
  // The turned page now fits the area the banners leave.
  EXPECT_FLOAT_EQ(inside.Layout().scale,
                  std::min(inside.Paper().bannerWidth / 850, inside.Paper().bannerHeight / 1100) * 0.999f);
  EXPECT_LT(inside.Layout().scale, fitted.Layout().scale);
  inside.PrintWithStatus(false);
  ASSERT_TRUE(spooler->WaitForJob(2)) << spooler->Log();
  const WordBox side = BoxOfWord(spooler->Output(), "Copy");
  const WordBox top = BoxOfWord(spooler->Output(), "CONFIDENTIAL");
  ASSERT_GT(side.right, 0);
  ASSERT_GT(top.bottom, 0);
  EXPECT_LE(side.right, pageLeft(inside)) << "within the banners the page keeps clear of the side banner";
  EXPECT_LE(top.bottom, pageTop(inside)) << "and of the top one";
  EXPECT_NE(CommandOutput("pdftotext '" + spooler->Output() + "' -").find("Ground floor plan"), std::string::npos);

  if (!testsupport::HaveProgram("tesseract")) GTEST_SKIP() << "tesseract is missing (tesseract-ocr)";
  const std::string read = ReadTurnedBy(spooler->Output(), folder.Native("banner"), 0, false);
  EXPECT_NE(read.find("CONFIDENTIAL"), std::string::npos) << read;
  // The watermark lies along the diagonal of the area inside the banners.
  const double diagonal = std::atan2(inside.Paper().bannerHeight, inside.Paper().bannerWidth);
  const std::string watermark = ReadTurnedBy(spooler->Output(), folder.Native("watermark"), diagonal, true);
  EXPECT_NE(watermark.find("DRAFT"), std::string::npos) << watermark;
}

// Whether the first page of a job has a pixel whose red, green and blue differ.
bool HasColour(const std::string& pdf, const std::string& base) {
  CommandOutput("pdftoppm -r 36 -singlefile -f 1 -l 1 '" + pdf + "' '" + base + "'");
  std::ifstream in(base + ".ppm", std::ios::binary);
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  in >> magic >> width >> height >> maximum;
  in.get();
  EXPECT_EQ(magic, "P6") << "the page of " << pdf << " cannot be read";
  for (char rgb[3]; in.read(rgb, 3);)
    if (rgb[0] != rgb[1] || rgb[1] != rgb[2]) return true;
  return false;
}

// The next job follows a change of the system's default printer; a monochrome one never keeps
// the original colours.
TEST_F(PrintDriverJob, TheNextJobFollowsTheDefaultPrinterAndAMonochromeOneGreysThePage) {
  ZODPrintCtrl print(&printHost);
  print.Settings().pages = {0};
  EXPECT_EQ(print.Settings().colourMode, PrintColourMode::kOriginal);
  print.PrintWithStatus(false);
  ASSERT_TRUE(spooler->WaitForJob(1)) << spooler->Log();
  EXPECT_TRUE(HasColour(spooler->Output(), folder.Native("colour")));

  // The same driver description without colour, made the default printer.
  std::ifstream in(testsupport::kSpoolerDriver);
  std::string description((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t at = description.find("*ColorDevice:\tTrue");
  ASSERT_NE(at, std::string::npos);
  description.replace(at, std::strlen("*ColorDevice:\tTrue"), "*ColorDevice:\tFalse");
  // Its jobs are written as the PDF they came as, like the first queue's.
  description += "*cupsFilter2: \"application/pdf application/vnd.cups-pdf 0 pdftopdf\"\n";
  ASSERT_TRUE(spooler->AddQueue("Mono", description)) << spooler->Log();
  ASSERT_EQ(std::system("/usr/sbin/lpadmin -d Mono"), 0);
  print.PrintWithStatus(false);
  EXPECT_EQ(std::u16string(print.GetPrinterName().GetData()), u"Mono");
  EXPECT_TRUE(print.IsPrinterMonochrome());
  EXPECT_EQ(print.Settings().colourMode, PrintColourMode::kGrayscale);
  ASSERT_TRUE(spooler->WaitForJob(2)) << spooler->Log();
  const std::string output = (std::filesystem::path(spooler->Output()).parent_path() / "Mono.pdf").string();
  ASSERT_TRUE(std::filesystem::exists(output));
  EXPECT_FALSE(HasColour(output, folder.Native("mono")));
  print.SetStoredColourMode(2);
  EXPECT_EQ(print.Settings().colourMode, PrintColourMode::kGrayscale);
}

// A printer chosen in Printer Setup is kept when the system's default printer changes later;
// without that choice the next job follows the new default.
TEST_F(PrintDriverJob, APrinterChosenInPrinterSetupIsKeptOverAChangedDefault) {
  std::ifstream in(testsupport::kSpoolerDriver);
  std::string description((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Their jobs are written as the PDF they came as, like the first queue's.
  description += "*cupsFilter2: \"application/pdf application/vnd.cups-pdf 0 pdftopdf\"\n";
  ASSERT_TRUE(spooler->AddQueue("Chosen", description)) << spooler->Log();
  ASSERT_TRUE(spooler->AddQueue("Later", description)) << spooler->Log();
  const auto output = [&](const std::string& queue) {
    return (std::filesystem::path(spooler->Output()).parent_path() / (queue + ".pdf")).string();
  };
  ZODPrintCtrl print(&printHost);
  print.Settings().pages = {0};
  driver.Answer(Match::Caption(u"Print Setup"), {Action::Run([](HWND setup) {
                                                   const auto index = SendDlgItemMessageW(
                                                       setup, oxu::win::kPrinterControl, CB_FINDSTRINGEXACT,
                                                       static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"Chosen"));
                                                   SendDlgItemMessageW(setup, oxu::win::kPrinterControl, CB_SETCURSEL,
                                                                       static_cast<WPARAM>(index), 0);
                                                 }),
                                                 Action::Click(IDOK)});
  EXPECT_TRUE(print.ShowPrinterSetup(nullptr));
  EXPECT_EQ(std::u16string(print.GetPrinterName().GetData()), u"Chosen");
  ASSERT_EQ(std::system("/usr/sbin/lpadmin -d Later"), 0);
  print.PrintWithStatus(false);
  EXPECT_EQ(std::u16string(print.GetPrinterName().GetData()), u"Chosen");
  ASSERT_TRUE(spooler->WaitForJob(1)) << spooler->Log();
  EXPECT_TRUE(std::filesystem::exists(output("Chosen")));
  EXPECT_FALSE(std::filesystem::exists(output("Later")));

  ZODPrintCtrl following(&printHost);
  following.Settings().pages = {0};
  ASSERT_EQ(std::system("/usr/sbin/lpadmin -d Office"), 0);
  following.PrintWithStatus(false);
  EXPECT_EQ(std::u16string(following.GetPrinterName().GetData()), u"Office");
}

// Each copy is a job of its own: a queue that refuses the first is asked again for the second,
// and each refusal is named.
TEST_F(PrintDriverJob, AQueueThatRefusesACopyIsNamedAndTheNextCopyIsTried) {
  ZODPrintCtrl print(&printHost);
  print.Settings().copies = 2;
  print.Settings().pages = {0, 1};
  ASSERT_EQ(std::system("/usr/sbin/cupsreject Office"), 0);
  print.PrintWithStatus(false);
  EXPECT_EQ(printHost.events, (std::vector<std::string>{"refused Office", "refused Office"}));
  EXPECT_FALSE(print.AllCopiesSent());
  EXPECT_FALSE(std::filesystem::exists(spooler->Output()));
}

TEST_F(PrintDriverJob, CancelOnThePageTwoAbortsTheJob) {
  ZODPrintCtrl print(&printHost);
  print.Settings().pages = {0, 1, 2};
  printHost.onPage = [](int page, HWND status) {
    if (page == 2) SendMessageW(status, WM_COMMAND, MAKEWPARAM(Dlg::kCancel, BN_CLICKED), 0);
  };
  print.PrintWithStatus(false);
  EXPECT_EQ(printHost.events, (std::vector<std::string>{"page 1/3", "page 2/3"}));
  EXPECT_FALSE(print.AllCopiesSent());
  EXPECT_FALSE(std::filesystem::exists(spooler->Output()));
  EXPECT_EQ(spooler->Log().find("Job completed."), std::string::npos);
}

TEST_F(PrintDriverJob, AHiddenStatusDialogStillPrintsAndCannotBeCancelled) {
  printHost.showStatus = false;
  ZODPrintCtrl print(&printHost);
  print.Settings().pages = {0, 1, 2};
  printHost.onPage = [](int page, HWND status) {
    if (page != 2) return;
    RECT frame{};
    GetWindowRect(status, &frame);
    EXPECT_EQ(frame.right - frame.left, 0);
    SendMessageW(status, WM_COMMAND, MAKEWPARAM(Dlg::kCancel, BN_CLICKED), 0);
  };
  print.PrintWithStatus(false);
  EXPECT_EQ(printHost.events.back(), "complete 3");
  ASSERT_TRUE(spooler->WaitForJob(1)) << spooler->Log();
}

TEST_F(PrintDriverJob, NothingPrintsWithoutLeaveOrWithPagesBeyondTheEnd) {
  ZODPrintCtrl print(&printHost);
  print.Settings().pages = {0, 1};
  printHost.mayPrint = false;
  print.PrintWithStatus(false);
  printHost.mayPrint = true;
  print.Settings().pages = {0, 5};
  print.PrintWithStatus(false);
  EXPECT_TRUE(printHost.events.empty());
  EXPECT_FALSE(std::filesystem::exists(spooler->Output()));
}

TEST_F(PrintDriverJob, AutomationRangesAndTheirLimits) {
  ZODPrintCtrl print(&printHost);
  print.PrintPageRange(0, 1);
  print.PrintPageRange(2, 1);
  print.PrintPageRange(1, 4);
  print.PrintDesignatedPages(DLString(u"1,3,5-12"));
  EXPECT_TRUE(printHost.events.empty());
  print.PrintPageRange(2, 3);
  EXPECT_EQ(printHost.events, (std::vector<std::string>{"page 2/2", "page 3/2", "complete 2"}));
  // The range and list of the member do not stay.
  EXPECT_EQ(print.Settings().range, PrintRange::kAllPages);
  EXPECT_TRUE(print.Settings().pages.empty());
}

TEST(PrintDriverWithoutPrinter, TheMembersReportNoPrinter) {
  testsupport::ScratchFolder folder;
  // A spooler that does not answer: there are no printers.
  testsupport::VariableScope server("CUPS_SERVER", folder.Native("no-spooler.sock"));
  CRedlineableDisplayListApp app;
  ZODRedlineableDocument document;
  ASSERT_EQ(document.CreatePage(DLString(), DLString(), 0), 0);
  ZODView view;
  view.SetOwner(&app);
  view.AttachDocument(&document);
  RecordingPrintHost host(app, view, document);
  ZODPrintCtrl print(&host);
  print.PrintPageRange(1, 1);
  print.PrintCurrentView();
  EXPECT_EQ(host.events, (std::vector<std::string>{"no printer", "no printer"}));
  view.DetachDocument(&document);
}

}  // namespace
}  // namespace OXU::testing
