/*
 * Prints the pages of a small document through a view and checks what reaches the paper, the print
 * renderer and the preview. The fixture ties a view that counts its work to the application and
 * the document, and a recording printer keeps each printed page so that its pixels can be read
 * back. A request says where on the paper the page goes and at what resolution, and whether it is
 * printed directly or in bands. The preview tests go through the same view and read the pixels of
 * a memory bitmap instead.
 */
#include <gtest/gtest.h>

#include "foundation/Settings.h"
#include "platform/print/RecordingPrinter.h"
#include "render/ChangemarkPrintReport.h"
#include "render/ZODIsoBanners.h"
#include "view/ViewFixture.h"
#include "view/ZODPrintPreview.h"
#include "view/ZODPrintRequest.h"

namespace OXU::testing {
namespace {

// A view that counts the bands it prints (each band begins by numbering the changemarks) and
// records what its print renderer holds while the markups of each band are drawn.
class BandCountingView : public ZODView {
 public:
  // A copy taken while the band is being drawn, because the renderer's values change from one band
  // to the next.
  struct Seen {
    bool markupSwitch;
    uint8_t switches[3];
    float value;
    float resolution;
    bool collects;
  };
  // The base class is not called, so nothing is numbered here; only the call and its argument are
  // kept.
  void SetChangemarkNumber(int passes) override {
    ++bands;
    lastPasses = passes;
  }
  // No markups are drawn either: the override only reads the renderer, so all ink on the paper
  // comes from the page and its banners.
  void DrawMarkups(ZODRenderer& renderer, int, bool) override {
    // The colour sample of a banded page is drawn by another renderer.
    if (&renderer != &GetPrintRenderer()) return;
    auto& printer = GetPrintRenderer();
    seen.push_back(Seen{printer.GetMarkupSwitch(),
                        {printer.GetPrintSwitch(1), printer.GetPrintSwitch(2), printer.GetPrintSwitch(3)},
                        printer.GetPrintValue(),
                        printer.GetPrintResolution(),
                        printer.GetChangemarkReports() != nullptr});
  }
  // Null unless a test sets banners, so the other tests get no watermark.
  ZODIsoBanners* GetScreenBanners() override { return banners; }
  // Counts, then really prints. The preview tests use the count to tell a fresh drawing from a
  // copied one.
  void PrintPage(HDC dc, const ZODPrintRequest& request) override {
    ++prints;
    ZODView::PrintPage(dc, request);
  }
  int prints = 0;
  int bands = 0;
  int lastPasses = 0;
  std::vector<Seen> seen;
  ZODIsoBanners* banners = nullptr;
};

class PrintPageTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    AddPage(0, 200, 100);
    printing.CreateMagnifier();
    printing.SetOwner(&app);
    printing.AttachDocument(&document);
  }
  // The view lets go of the document before the base fixture takes its own parts down.
  void TearDown() override {
    printing.DetachDocument(&document);
    ViewTest::TearDown();
  }
  // The whole 2 x 1 inch page on paper of width x height pixels at the resolution.
  ZODPrintRequest Request(int width, int height, float resolution) {
    // The resolution is in pixels per page unit. The centre (100, 50) is the middle of the 200 x
    // 100 page and falls on the middle of the area, so on taller paper the page has empty rows
    // above and below it.
    ZODPrintRequest request;
    request.area = RECT{0, 0, width, height};
    request.resolution = resolution;
    request.zoomFactor = 1.0f;
    request.centre = DLPoint(100, 50);
    return request;
  }

  BandCountingView printing;
  oxu::print::RecordingPrinter printer;
};

TEST(BandPlan, BandsKeepWithinTheBudgetAndNeverShrinkToNothing) {
  struct Case {
    int width;
    int height;
    int64_t budget;
    int bandHeight;
    int count;
  };
  // The height is the budget divided by the width, held between 1 and the area's height: 64000 /
  // 4000 = 16 rows, 100000000 / 4000 is cut to 6000, and 1000 / 4000 = 0 is raised to 1. The count
  // is rounded down: 250 rows in bands of 30 give 8, and the 10 rows left over are not counted.
  for (const Case& c : {Case{4000, 6000, 64000, 16, 375}, Case{4000, 6000, 100000000, 6000, 1},
                        Case{4000, 6000, 1000, 1, 6000}, Case{100, 250, 3000, 30, 8}}) {
    const ZODBandPlan plan = PlanBands(c.width, c.height, c.budget);
    EXPECT_EQ(plan.height, c.bandHeight) << c.budget;
    EXPECT_EQ(plan.count, c.count) << c.budget;
  }
}

TEST_F(PrintPageTest, WithoutThePrintRightNothingIsPrinted) {
  // Clears the lowest bit of the rights word and leaves all the others set, so the refusal can
  // come from that bit alone.
  document.SetRightsWord(~1u);
  HDC dc = printer.StartPage(200, 100, 24, 100);
  printing.PrintPage(dc, Request(200, 100, 100));
  EXPECT_EQ(printer.CountInk(0), 0);
  EXPECT_EQ(printing.bands, 0);
}

TEST_F(PrintPageTest, DirectPrintingDrawsThePageAtTheResolution) {
  // At 100 dots per inch the page of 1/100-inch units fills 200 x 100 pixels.
  HDC dc = printer.StartPage(200, 100, 24, 100);
  printing.PrintPage(dc, Request(200, 100, 1.0f));
  EXPECT_FALSE(printer.IsWhite(0, 100, 50)) << "the square in the middle";
  EXPECT_TRUE(printer.IsWhite(0, 30, 50));
  EXPECT_EQ(printing.bands, 0);
}

TEST_F(PrintPageTest, BlackAndWhiteGoesInBandsWithinTheBudget) {
  // One bit per pixel. 2000 dots per inch over 100 units per inch give the 20 pixels per unit of
  // the request.
  HDC dc = printer.StartPage(4000, 6000, 1, 2000);
  ZODPrintRequest request = Request(4000, 6000, 20.0f);
  request.banded = true;
  request.blackAndWhite = true;
  // 64000 pixels over a width of 4000 make bands of 16 rows.
  request.pixelBudget = 64000;
  printing.PrintPage(dc, request);
  // 375 bands of 16 rows and one more, empty, below the area.
  EXPECT_EQ(printing.bands, 376);
  // The square in the middle of the page, dithered from its dark blue; paper beside it.
  const RECT square{1100, 2600, 2900, 3400};
  // A dithered dark colour sets more than half of the dots: over 720000 of the 1440000 in the
  // rectangle.
  EXPECT_GT(printer.CountInk(0, &square), 1800 * 800 / 2);
  const RECT beside{200, 2200, 900, 3800};
  EXPECT_EQ(printer.CountInk(0, &beside), 0);
}

TEST_F(PrintPageTest, ColourFirstTriesTheWholePageAsOneBand) {
  HDC dc = printer.StartPage(400, 600, 24, 200);
  ZODPrintRequest request = Request(400, 600, 2.0f);
  request.banded = true;
  // Applied from the start, this budget would give 6400 / 400 = 16 rows and 38 bands. The two
  // bands counted below are the whole page and the empty one after it.
  request.pixelBudget = 6400;
  printing.PrintPage(dc, request);
  EXPECT_EQ(printing.bands, 2);
  EXPECT_FALSE(printer.IsWhite(0, 200, 300));
  EXPECT_TRUE(printer.IsWhite(0, 50, 300));
}

}  // namespace
}  // namespace OXU::testing

namespace OXU::testing {
namespace {

TEST_F(PrintPageTest, TheJobsValuesReachThePrintRendererWhileTheMarkupsAreDrawn) {
  std::vector<std::unique_ptr<CChangemarkPrintReport>> notes;
  ZODPrintRequest request = Request(200, 100, 1.0f);
  request.markupSwitch = true;
  request.rendererValue = 2.0f;
  // The second switch is left alone, so a mix-up between the three would show in the values read
  // below.
  request.switch1 = 1;
  request.switch3 = 1;
  request.notes = &notes;
  HDC dc = printer.StartPage(200, 100, 24, 100);
  printing.PrintPage(dc, request);
  ASSERT_EQ(printing.seen.size(), 1u);
  // Refers into the vector, so it must not be used after the clear() further down.
  const auto& direct = printing.seen[0];
  EXPECT_TRUE(direct.markupSwitch);
  EXPECT_EQ(direct.switches[0], 1);
  EXPECT_EQ(direct.switches[1], 0);
  EXPECT_EQ(direct.switches[2], 1);
  EXPECT_EQ(direct.value, 2.0f);
  EXPECT_EQ(direct.resolution, 1.0f);
  EXPECT_TRUE(direct.collects);

  // In bands only the first collects the notes; every band numbers the changemarks once per pass.
  printing.seen.clear();
  printing.bands = 0;
  printing.GetPrintRenderer().SetPassList({7, 8});
  request.banded = true;
  request.blackAndWhite = true;
  // 6000 pixels over a width of 200 are 30 rows: bands start at rows 0, 30 and 60, and a fourth
  // takes the last 10.
  request.pixelBudget = 200 * 30;
  request.markupSwitch = false;
  printing.PrintPage(dc, request);
  ASSERT_EQ(printing.seen.size(), 4u) << "three bands of 30 rows and the rest";
  EXPECT_TRUE(printing.seen[0].collects);
  // The request still has its third switch at 1, yet the renderer reads 0 from the second band on.
  for (size_t i = 1; i < printing.seen.size(); ++i) {
    EXPECT_FALSE(printing.seen[i].collects) << i;
    EXPECT_EQ(printing.seen[i].switches[2], 0) << i;
    EXPECT_FALSE(printing.seen[i].markupSwitch) << i;
  }
  // The two entries of the pass list arrive as a count of 3.
  EXPECT_EQ(printing.lastPasses, 3);
  EXPECT_FALSE(printing.GetPrintRenderer().GetMarkupSwitch());
}

TEST_F(PrintPageTest, OpaqueBannerTextPaintsThePaperBehindIt) {
  ZODIsoBanners banners;
  banners.printSet.GetWatermark().text = u"DRAFT";
  printing.banners = &banners;
  const auto inkUnderTheWatermark = [&](bool opaque) {
    // The one difference between the two runs.
    app.GetSettings()->SetBool(3, 11, opaque);
    // A new printer for each run, so that the ink of one does not add to the other.
    oxu::print::RecordingPrinter paper;
    HDC dc = paper.StartPage(200, 100, 24, 100);
    // Dark paper shows where the banner paints its own.
    const RECT all{0, 0, 200, 100};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    printing.PrintPage(dc, Request(200, 100, 1.0f));
    return paper.CountInk(0);
  };
  const long long transparent = inkUnderTheWatermark(false);
  const long long opaque = inkUnderTheWatermark(true);
  // On black paper a white box lowers the ink count, so the opaque run must have the smaller one,
  // by more than 200 pixels.
  EXPECT_LT(opaque, transparent - 200) << "the watermark's box is painted white";
}

}  // namespace
}  // namespace OXU::testing

namespace OXU::testing {
namespace {

// The preview of the 2 x 1 inch page on letter paper in a 200 x 200 area.
ZODPreviewRequest Preview(float rotation) {
  ZODPreviewRequest request;
  request.area = RECT{0, 0, 200, 200};
  request.paperWidth = 8.5f;
  request.paperHeight = 11.0f;
  request.printableWidth = 8.0f;
  request.printableHeight = 10.5f;
  request.contentWidth = 4.0f;
  request.contentHeight = 1.0f;
  request.scale = 0.01f;
  request.rotationDegrees = rotation;
  request.centreX = 100;
  request.centreY = 50;
  request.red = request.green = request.blue = 128;
  return request;
}

TEST_F(PrintPageTest, APreviewRepaintWithTheSameInputsIsACopy) {
  CColorRasterImageDC target;
  ASSERT_TRUE(target.Create(200, 200));
  ZODPreviewRequest request = Preview(0);
  DrawPrintPreview(app.GetPrinterWrapper(), &printing, target.GetMemoryDC(), request);
  EXPECT_EQ(printing.prints, 1);
  // Two pixels in from the corner lies outside the paper, where the request's grey shows.
  const COLORREF corner = GetPixel(target.GetMemoryDC(), 2, 2);
  DrawPrintPreview(app.GetPrinterWrapper(), &printing, target.GetMemoryDC(), request);
  EXPECT_EQ(printing.prints, 1) << "the kept picture is copied";
  EXPECT_EQ(corner, RGB(128, 128, 128)) << "the background around the paper";
  // Changed request values no longer match the kept picture, so the view has to print again.
  request.page = 0;
  request.red = 0;
  DrawPrintPreview(app.GetPrinterWrapper(), &printing, target.GetMemoryDC(), request);
  EXPECT_EQ(printing.prints, 2) << "another input draws again";
}

// Quarter turns (after normalising: -90 is 270) swap the content extent, outlined in red.
TEST_F(PrintPageTest, QuarterTurnsSwapTheContentExtentInThePreview) {
  EXPECT_NEAR(NormalizeDegrees(-90), 270, 1e-5);
  EXPECT_NEAR(NormalizeDegrees(450), 90, 1e-5);
  // -90 goes into the request as it is, so the preview has to normalise it itself.
  for (const float rotation : {0.0f, 90.0f, 270.0f, -90.0f, 180.0f}) {
    CColorRasterImageDC target;
    ASSERT_TRUE(target.Create(200, 200));
    ZODPreviewRequest request = Preview(rotation);
    request.scale = 1.0f;  // the content extent: 4 x 1 inches
    DrawPrintPreview(app.GetPrinterWrapper(), &printing, target.GetMemoryDC(), request);
    // The box starts inside out: the first red pixel sets all four sides, and a right side still
    // at -1 means that no red was found.
    int left = 200, right = -1, top = 200, bottom = -1;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x)
        if (GetPixel(target.GetMemoryDC(), x, y) == RGB(255, 0, 0)) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, 0) << rotation;
    // The 4 x 1 extent is wider than high at 0 and 180 degrees and higher than wide at the quarter
    // turns.
    const bool wide = right - left > bottom - top;
    EXPECT_EQ(wide, rotation == 0.0f || rotation == 180.0f) << rotation;
  }
}

}  // namespace
}  // namespace OXU::testing
