// The PDF export renderer driven directly, its files read back by independent tools: pikepdf
// for the content operators, links, outline, groups and permissions; pdfimages for images;
// qpdf for soundness and decryption. The view maps page points straight to device points, so a
// page point (x, y) lands at PDF (x, page height - y).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>

#include "displaylist/document/ZODBookMark.h"
#include "displaylist/elements/ZODFont.h"
#include "export/CPDFExporter.h"
#include "export/CPDFFontSet.h"
#include "export/ExportFixture.h"
#include "export/PdfExportEngineScope.h"
#include "export/ZODPdfExportRenderer.h"
#include "foundation/DLString.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/pdfdoc/pdstream.h"
#include "pdfengine/pdfupd/pdfrw.h"
#include "displaylist/elements/ZODFontManager.h"
#include "raster/ColorRasterImage.h"
#include "support/ImageCompare.h"
#include "render/ZODLayerVisibilityTable.h"
#include "render/ZODViewState.h"

namespace exporttest {
namespace {

using namespace OXU;

#define REQUIRE_PIKEPDF()                                                                                   \
  if (std::system("/usr/bin/python3 -c 'import pikepdf' 2>/dev/null") != 0 || !HasTool("qpdf"))           \
  GTEST_SKIP() << "python3-pikepdf or qpdf missing"

std::string FactsScript() { return std::string(OXU_FIXTURES) + "/../export/pdf_facts.py"; }

std::string Facts(const std::string& path, const std::string& query, int page = 1,
                  const std::string& password = "") {
  return CommandOutput("/usr/bin/python3 '" + FactsScript() + "' '" + path + "' " + query + " " +
                       std::to_string(page) + (password.empty() ? "" : " '" + password + "'"));
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class PdfRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "oxu-pdf-renderer-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // Pages of 8.5 x 11 inches, each drawn by `draw` (with the page index) between Begin and
  // EndDraw; the file's path.
  std::string Write(const std::function<void(ZODPdfExportRenderer&, int)>& draw, int pages = 1,
                    const PdfExportOptions& options = {},
                    const std::function<void(ZODPdfExportRenderer&)>& finish = {},
                    const std::function<void(ZODPdfExportRenderer&)>& setup = {}) {
    const std::string path = folder + "/out.pdf";
    PdfExportEngineScope engine;
    ZODPdfExportRenderer renderer;
    renderer.SetOptions(options);
    EXPECT_TRUE(renderer.OpenDocument(DLString(path.c_str()), pages));
    if (setup) setup(renderer);
    for (int page = 0; page < pages; ++page) {
      renderer.SetOutputIndex(page);
      renderer.BeginPage(8.5f, 11.0f, page);
      renderer.GetPageRenderer(layers.get(), DLRect::FromBounds(0, 0, 612, 792), page, DLString(), nullptr, false);
      renderer.Begin(nullptr, nullptr, nullptr, nullptr, &view, layers.get(), &fonts, nullptr);
      renderer.BeginDraw(nullptr);
      draw(renderer, page);
      renderer.EndDraw(nullptr);
      renderer.ReleasePageRenderer();
      renderer.EndPage();
    }
    if (finish) finish(renderer);
    else EXPECT_TRUE(renderer.FinishDocument({}, nullptr));
    return path;
  }

  std::string folder;
  ZODViewState view;
  ZODFontManager fonts;
  std::unique_ptr<ZODLayerVisibilityTable> layers;
};

TEST(PdfExportNumbers, PermissionWordsAndOutputRectangles) {
  struct Permission {
    int flags;
    int32_t word;
  };
  for (const Permission& p : {Permission{0, -4}, Permission{1, -8}, Permission{2, -12}, Permission{3, -8},
                              Permission{4, -20}, Permission{5, -20}, Permission{7, -3904}})
    EXPECT_EQ(PdfPermissionWord(p.flags), p.word) << "flags " << p.flags;

  struct Rect {
    float width, height;
    int32_t right, bottom;
  };
  for (const Rect& r : {Rect{0.1f, 0.1f, 58, 58}, Rect{300, 100, 10800, 3600}, Rect{500, 10, 9000, 180},
                        Rect{8.5f, 11, 612, 792}}) {
    const RECT out = CPDFExporter::GetOutputPageRect(r.width, r.height);
    EXPECT_EQ(out.left, 0);
    EXPECT_EQ(out.top, 0);
    EXPECT_EQ(out.right, r.right) << r.width << " x " << r.height;
    EXPECT_EQ(out.bottom, r.bottom) << r.width << " x " << r.height;
  }
}

TEST(PdfExportNumbers, TextStringsAreBigEndianAfterTheMark) {
  const DLString text(u"A\U0001F600");
  const std::string bytes = PdfTextString(text);
  EXPECT_EQ(bytes, std::string("\xFE\xFF\x00\x41\xD8\x3D\xDE\x00", 8));
}

TEST(PdfExportNumbers, AnEngineAssertionDuringAnExportUnwinds) {
  PdfExportEngineScope engine;
  EXPECT_THROW(pdfengine::rt_Fatal("assert: test"), std::runtime_error);
}

TEST_F(PdfRendererTest, PenSettingsPointsAndTheFlippedOrigin) {
  REQUIRE_PIKEPDF();
  const std::string path = Write([](ZODPdfExportRenderer& r, int) {
    const DLColor black(0, 0, 0);
    r.SetPenColor(&black);
    r.SetEndcapStyleStart(2);
    r.SetJoinStyle(2);
    r.SetMiterLimit(0.5f);
    r.SetPenWidth(0.05f);
    const DLPoint a(0, 0), b(100, 0);
    r.DrawLineSegment(&a, &b, nullptr);
    // Five points of a line group: two segments, the fifth point unpaired.
    const DLPoint group[5] = {{10, 10}, {20, 10}, {30, 10}, {40, 10}, {50, 10}};
    r.DrawLineGroup(group, 5, nullptr);
    // Closed, its ends 0.05 apart: no point is added.
    const DLPoint loop[3] = {{200, 200}, {300, 200}, {200.05f, 200.05f}};
    r.DrawPolyLine(loop, 3, true, nullptr);
    // A null brush with an outline writes nothing.
    r.SetBrushNull();
    const DLPoint square[4] = {{400, 400}, {450, 400}, {450, 450}, {400, 450}};
    r.DrawPolygon(square, 4, true, nullptr);
  });
  ASSERT_EQ(std::system(("qpdf --check '" + path + "' >/dev/null").c_str()), 0);
  const std::string ops = Facts(path, "ops");
  EXPECT_NE(ops.find("1 J\n"), std::string::npos) << ops;
  EXPECT_NE(ops.find("1 M\n"), std::string::npos) << ops;
  EXPECT_NE(ops.find("0 j\n"), std::string::npos) << ops;
  EXPECT_NE(ops.find("0.1 w\n"), std::string::npos) << ops;
  EXPECT_NE(ops.find("0 792 m\n100 792 l\n"), std::string::npos) << ops;
  EXPECT_NE(ops.find("10 782 m\n20 782 l\n30 782 m\n40 782 l\nS\n"), std::string::npos) << ops;
  EXPECT_EQ(ops.find("50 782"), std::string::npos) << ops;
  EXPECT_NE(ops.find("200 592 m\n300 592 l\n200.05 591.95 l\nh\nS\n"), std::string::npos) << ops;
  EXPECT_EQ(ops.find("400 392"), std::string::npos) << ops;
}

// Measure decorations keep their sizes in points: a cross of five stroke pairs, an outline over
// a quarter-opaque fill, a circle, a tick in three passes and the boxed label as a picture.
TEST_F(PdfRendererTest, MeasureDecorationsKeepTheirSizesInPoints) {
  REQUIRE_PIKEPDF();
  const std::string path = Write([](ZODPdfExportRenderer& r, int) {
    const RECT cross{98, 98, 102, 102};
    r.DrawCrossMarker(nullptr, &cross, false);
    const DLColor red(255, 0, 0), blue(0, 0, 255);
    const DLPoint area[3] = {{200, 100}, {300, 100}, {250, 200}};
    r.DrawMarkupPolyline(area, 3, true, true, &red, &blue, 1.0f, nullptr);
    const DLPoint centre(400, 400), rim(430, 440);
    r.DrawMarkupCircle(&centre, &rim, false, &red, nullptr, 0, nullptr);
    const DLPoint tick(100, 300);
    r.DrawCheckMarker(&tick, &blue, nullptr);
    const DLPoint at(300, 600);
    const DLString label(u"12.5 sq ft");
    r.DrawCenteredLabel(&red, &at, &label);
  });
  ASSERT_EQ(std::system(("qpdf --check '" + path + "' >/dev/null").c_str()), 0);
  const std::string ops = Facts(path, "ops");
  // The cross about (100, 692): the outer one pale on white paper, the inner one dark.
  EXPECT_NE(ops.find("1 1 1 RG\n95 687 m\n105 697 l\nS\n105 687 m\n95 697 l\nS\n"), std::string::npos) << ops;
  EXPECT_NE(ops.find("0.2 0.2 0.2 RG\n99 691 m\n101 693 l\nS\n101 691 m\n99 693 l\nS\n"), std::string::npos) << ops;
  EXPECT_NE(ops.find("0 0 1 rg\n"), std::string::npos) << ops;
  EXPECT_NE(ops.find("200 692 m\n300 692 l\n250 592 l\n200 692 l\nf*\n"), std::string::npos) << ops;
  EXPECT_NE(ops.find("1 0 0 RG\n0.1 w\n"), std::string::npos) << ops;
  EXPECT_NE(ops.find("200 692 m\n300 692 l\n250 592 l\n200 692 l\nh\nS\n"), std::string::npos) << ops;
  EXPECT_NE(ops.find("450 392 m\n"), std::string::npos) << "a circle of radius 50 about (400, 392)\n" << ops;
  // The tick at (100, 492): its first and narrowest pass with the longest stem, and its last.
  EXPECT_NE(ops.find("2 w\n[] 0 d\n94 498 m\n100 492 l\n112 504 l\nS\n100 492 m\n100 487.5 l\nS\n"),
            std::string::npos)
      << ops;
  EXPECT_NE(ops.find("4 w\n[] 0 d\n98 494 m\n100 492 l\n104 496 l\nS\n100 492 m\n100 490.5 l\nS\n"),
            std::string::npos)
      << ops;
  // The label's picture centred on (300, 192).
  EXPECT_NE(ops.find("45 0 0 12 278 186 cm\n"), std::string::npos) << ops;
  // The quarter opacity, in the file's graphics states.
  EXPECT_NE(Facts(path, "states").find("0.25"), std::string::npos) << Facts(path, "states");
  // The picture is the label on the paper's white, its text and frame drawn over it.
  ASSERT_EQ(std::system(("pdfimages -png '" + path + "' '" + folder + "/label'").c_str()), 0);
  cairo_surface_t* picture = testsupport::ReadPng(folder + "/label-000.png");
  ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
  cairo_surface_flush(picture);
  const int width = cairo_image_surface_get_width(picture), height = cairo_image_surface_get_height(picture);
  int white = 0, dark = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = cairo_image_surface_get_data(picture) + y * cairo_image_surface_get_stride(picture) + 4 * x;
      if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++white;
      if (p[0] < 80 && p[1] < 80 && p[2] < 80) ++dark;
    }
  cairo_surface_destroy(picture);
  EXPECT_EQ(width, 45);
  EXPECT_GT(white, width * height / 2);
  EXPECT_GT(dark, 10);
}

// A text tag points at its anchor from the left when it fits there, else from the right, and
// its text stays text.
TEST_F(PdfRendererTest, TextTagsPointAtTheirAnchor) {
  REQUIRE_PIKEPDF();
  const std::string path = Write([](ZODPdfExportRenderer& r, int) {
    const DLColor rose(191, 59, 56);
    const DLString text(u"Signed");
    const RECT roomy{300, 300, 400, 350}, tight{5, 500, 100, 550};
    r.DrawTagLabel(&rose, &roomy, &text);
    r.DrawTagLabel(&rose, &tight, &text);
  });
  ASSERT_EQ(std::system(("qpdf --check '" + path + "' >/dev/null").c_str()), 0);
  const std::string ops = Facts(path, "ops");
  // The tips: (300, 448) on the first anchor's left, (100, 248) on the second's right.
  EXPECT_NE(ops.find("300 448 l\n"), std::string::npos) << ops;
  EXPECT_NE(ops.find("100 248 l\n"), std::string::npos) << ops;
  EXPECT_NE(ops.find("0.749 0.2314 0.2196 rg\n"), std::string::npos) << ops;
  EXPECT_EQ(Count(CommandOutput("pdftotext '" + path + "' -"), "Signed"), 2);
}

TEST(PdfExportFonts, GeneratedFontNames) {
  struct Case {
    const char16_t* name;
    float weight;
    bool italic;
    const char* generated;
  };
  for (const Case& c : {Case{u"DLFONT:Simplex", 1.0f, false, "EMBEDDED_Simplex"},
                        Case{u"Arial", 2.0f, true, "Embedded_Subset_Arial_Bold_Italic"},
                        Case{u"Arial Bold", 2.0f, false, "Embedded_Subset_Arial Bold"},
                        Case{u"Times New Roman Italic", 1.0f, true, "Embedded_Subset_Times New Roman Italic"},
                        Case{u"An extraordinarily long face name beyond fifty characters", 1.0f, false,
                             "Embedded_Subset_An extraordinarily long face name "}}) {
    ZODFont font;
    ZODFontDescription description;
    description.name = c.name;
    description.weight = c.weight;
    description.italic = c.italic;
    font.SetDescription(description);
    EXPECT_EQ(CPDFFontSet::FontName(font), c.generated);
  }
}

TEST_F(PdfRendererTest, ArchiveLinesStopAtThePageEdge) {
  REQUIRE_PIKEPDF();
  PdfExportOptions options;
  options.pdfA1b = true;
  const std::string path = Write(
      [](ZODPdfExportRenderer& r, int) {
        const DLColor black(0, 0, 0);
        r.SetPenColor(&black);
        const DLPoint from(-100, 50), to(100, 50);
        r.DrawLineSegment(&from, &to, nullptr);
        const DLPoint outside[2] = {{-50, 10}, {-10, 20}};
        r.DrawLineSegment(&outside[0], &outside[1], nullptr);
      },
      1, options);
  const std::string ops = Facts(path, "ops");
  EXPECT_NE(ops.find("0 742 m\n100 742 l\nS\n"), std::string::npos) << ops;
  EXPECT_EQ(ops.find("-"), std::string::npos) << ops;
}

TEST_F(PdfRendererTest, ClipsAndHatchPatterns) {
  REQUIRE_PIKEPDF();
  const std::string path = Write([](ZODPdfExportRenderer& r, int) {
    const DLPoint box[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    r.ModifyClipRegion(0, 4, box);
    r.ModifyClipRegion(1, 0, nullptr);
    const DLColor blue(0, 0, 255);
    r.SetBrushHatch(&blue, 4, false, &blue);
    const DLPoint square[4] = {{300, 300}, {400, 300}, {400, 400}, {300, 400}};
    r.DrawPolygon(square, 4, false, nullptr);
    // One point, then a union with it: nothing of the page stays visible.
    const DLPoint dot(5, 5);
    r.ModifyClipRegion(0, 1, &dot);
    r.ModifyClipRegion(3, 4, box);
  });
  const std::string ops = Facts(path, "ops");
  // Mode 1 after the clip: the fill stands in a level without a clip path.
  const size_t fill = ops.find("/P");
  ASSERT_NE(fill, std::string::npos) << ops;
  const std::string beforeFill = ops.substr(0, fill);
  EXPECT_LT(beforeFill.rfind("W"), beforeFill.rfind("Q")) << ops;
  EXPECT_NE(ops.find("0 0 m\n0 0 l\n0 0 l\nh\nW"), std::string::npos) << ops;
  const std::string patterns = Facts(path, "patterns");
  EXPECT_NE(patterns.find("step 8 8"), std::string::npos) << patterns;
  EXPECT_NE(patterns.find(" 0 0 m\n"), std::string::npos) << patterns;
  EXPECT_NE(patterns.find(" 8 0 l\n"), std::string::npos) << patterns;
  EXPECT_EQ(Count(patterns, " S\n"), 1) << patterns;
}

// An 8 x 8 cell (red left half, blue lower-right quarter, the rest left unpainted) drawn through
// BeginTilePattern and EndTilePattern fills a rectangle: qpdf finds the file sound and one
// pattern of type 1 with steps of 8 on the page, and poppler's picture repeats the cell every
// 8 pixels at 72 dpi, in the shares of its colours.
TEST_F(PdfRendererTest, ATilePatternFillsARectangleWithItsCellRepeated) {
  if (!HasTool("qpdf") || !HasTool("pdftoppm")) GTEST_SKIP() << "qpdf or poppler-utils missing";
  const std::string path = Write([](ZODPdfExportRenderer& r, int) {
    pdfengine::PdfStream* pattern = r.BeginTilePattern(8, 8, 8, 8);
    ASSERT_NE(pattern, nullptr);
    pdfengine::PdfRW* cell = r.GetWriter();
    cell->SetFillRGB(1, 0, 0);
    cell->Rectangle(0, 0, 4, 8);
    cell->Fill();
    cell->SetFillRGB(0, 0, 1);
    cell->Rectangle(4, 0, 4, 4);
    cell->Fill();
    r.EndTilePattern();
    // Page points from the top-left corner: PDF 96..296 by 452..692.
    r.FillRectWithPattern(pattern, DLPoint(96, 100), DLPoint(296, 340));
  });
  EXPECT_EQ(std::system(("qpdf --check '" + path + "' >/dev/null").c_str()), 0) << CommandOutput("qpdf --check '" + path + "'");
  const std::string patterns = CommandOutput(
      "qpdf --json=2 '" + path + "' | /usr/bin/python3 -c \"import json,sys; j=json.load(sys.stdin); "
      "d=j['qpdf'][1]; o=lambda r: d['obj:'+r]; v=lambda x: x['value'] if 'value' in x else x['stream']['dict']; "
      "w=lambda x: v(o(x)) if isinstance(x,str) else x; page=w(j['pages'][0]['object']); "
      "pats=[w(p) for p in w(w(page['/Resources']).get('/Pattern',{})).values()]; "
      "print(len(pats), [(p.get('/PatternType'), p.get('/XStep'), p.get('/YStep')) for p in pats])\"");
  EXPECT_EQ(patterns, "1 [(1, 8, 8)]\n");
  const std::string picture = folder + "/tiles";
  ASSERT_EQ(std::system(("pdftoppm -r 72 -aa no -aaVector no -singlefile -png '" + path + "' '" + picture + "'").c_str()), 0);
  cairo_surface_t* image = testsupport::ReadPng(picture + ".png");
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  const uint8_t* bytes = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  const auto pixel = [&](int x, int y) {
    const uint8_t* p = bytes + y * stride + 4 * x;
    return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
  };
  int red = 0, blue = 0, white = 0, differ = 0;
  // The filled rectangle is pixels 96..295 by 100..339: its inside, away from the edges.
  for (int y = 104; y < 332; ++y) {
    for (int x = 100; x < 288; ++x) {
      // Poppler lightens a line of pixels at the seams of the cells it draws: the nearest of the
      // three colours counts.
      const uint32_t p = pixel(x, y);
      const bool r = (p >> 16) > 128, g = ((p >> 8) & 0xFF) > 128, b = (p & 0xFF) > 128;
      red += r && !g && !b, blue += !r && !g && b, white += (r && g) || (g && b) || (r && b);
      differ += p != pixel(x + 8, y) || p != pixel(x, y + 8);
    }
  }
  cairo_surface_destroy(image);
  const int all = (332 - 104) * (288 - 100);
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(red + blue + white, all);
  EXPECT_NEAR(red, all / 2, all / 50);
  EXPECT_NEAR(blue, all / 4, all / 50);
  EXPECT_NEAR(white, all / 4, all / 50);
}

// A raster of solid colour (24-bit) or of colour with a ramp of alpha (32-bit).
std::unique_ptr<CColorRasterImage> Raster(int bits, int width, int height) {
  auto image = std::make_unique<CColorRasterImage>();
  image->SetColorDepth(bits);
  EXPECT_TRUE(image->Create(width, height));
  const int step = bits / 8;
  for (int y = 0; y < height; ++y) {
    uint8_t* row = image->GetBits() + static_cast<size_t>(y) * image->GetStride();
    for (int x = 0; x < width; ++x) {
      row[step * x] = 200, row[step * x + 1] = 100, row[step * x + 2] = 50;
      if (step == 4) row[step * x + 3] = static_cast<uint8_t>(x * 255 / std::max(width - 1, 1));
    }
  }
  return image;
}

// A raster whose pixel memory ends before its last row, as a damaged file can leave one.
class ShortRaster : public CColorRasterImage {
 public:
  ShortRaster() {
    SetColorDepth(24);
    EXPECT_TRUE(Create(9, 9));
    m_imageSize = GetStride() * 4;
  }
};

TEST_F(PdfRendererTest, RastersAreWrittenOnceAndAlphaBecomesASoftMask) {
  if (!HasTool("pdfimages")) GTEST_SKIP() << "poppler-utils missing";
  const auto solid = Raster(24, 40, 30);
  const auto translucent = Raster(32, 20, 10);
  ShortRaster cut;
  DLMatrix placement;
  const std::string path = Write(
      [&](ZODPdfExportRenderer& r, int) {
        r.DrawRaster(solid.get(), &placement, nullptr, 1.0f, 0x00CC0020, nullptr);
        r.DrawRaster(translucent.get(), &placement, nullptr, 1.0f, 0x00CC0020, nullptr);
        // Whiteness paints the area white and writes no image.
        r.DrawRaster(Raster(24, 7, 7).get(), &placement, nullptr, 1.0f, 0x00FF0062, nullptr);
        // Short pixel data is skipped, never read past its end.
        r.DrawRaster(&cut, &placement, nullptr, 1.0f, 0x00CC0020, nullptr);
      },
      2);
  std::istringstream list(CommandOutput("pdfimages -list '" + path + "'"));
  std::string line;
  std::getline(list, line), std::getline(list, line);
  std::vector<std::string> rows;
  while (std::getline(list, line)) rows.push_back(line);
  ASSERT_EQ(rows.size(), 6u) << CommandOutput("pdfimages -list '" + path + "'");
  const auto field = [](const std::string& row, int n) {
    std::istringstream words(row);
    std::string word;
    for (int i = 0; i <= n; ++i) words >> word;
    return word;
  };
  // Page, number, type, width, height, colour, ..., object ID at column 10.
  EXPECT_EQ(field(rows[0], 3), "40");
  EXPECT_EQ(field(rows[1], 2), "image");
  EXPECT_EQ(field(rows[1], 5), "rgb");
  EXPECT_EQ(field(rows[2], 2), "smask");
  EXPECT_EQ(field(rows[2], 5), "gray");
  EXPECT_EQ(field(rows[0], 10), field(rows[3], 10)) << "the raster of both pages is one object";
  for (const std::string& row : rows) {
    EXPECT_NE(field(row, 3), "7") << row;
    EXPECT_NE(field(row, 3), "9") << row;
  }
}

TEST_F(PdfRendererTest, BlendModesAlphaStatesAndLogos) {
  REQUIRE_PIKEPDF();
  const auto logo = Raster(24, 100, 50);
  const std::string path = Write([&](ZODPdfExportRenderer& r, int) {
    r.SetROPCode(7);
    r.SetROPCode(13);
    r.SetAlpha(0.505f);
    r.SetAlpha(1.0f);
    r.SetAlpha(0.509f);
    r.DrawRasterLogo(logo.get(), 1);
  });
  const std::string states = Facts(path, "states");
  EXPECT_NE(states.find("/BM /Difference"), std::string::npos) << states;
  EXPECT_NE(states.find("/BM /Normal"), std::string::npos) << states;
  EXPECT_EQ(Count(states, "/CA 0.505"), 1) << states;
  EXPECT_EQ(Count(states, "/CA 0.509"), 0) << states;
  const std::string ops = Facts(path, "ops");
  EXPECT_NE(ops.find("100 0 0 50 512 742 cm"), std::string::npos) << ops;
}

TEST_F(PdfRendererTest, BlockoutsAsAnnotationsDrawOnlyTheirOutline) {
  REQUIRE_PIKEPDF();
  PdfExportOptions options;
  options.blockoutsAsAnnotations = true;
  const std::string path = Write(
      [](ZODPdfExportRenderer& r, int) {
        const DLPoint quad[4] = {{100, 100}, {200, 100}, {200, 150}, {100, 150}};
        r.FillQuadRegion(quad, 4, 0, 0, 0, 0, false, 255, 0, 0, nullptr, true);
      },
      1, options);
  const std::string ops = Facts(path, "ops");
  EXPECT_EQ(ops.find("\nf\n"), std::string::npos) << ops;
  EXPECT_EQ(ops.find("f*\n"), std::string::npos) << ops;
  EXPECT_NE(ops.find("1 0 0 RG\n0.25 w\n"), std::string::npos) << ops;
  EXPECT_NE(ops.find("100 692 m\n200 692 l\n200 642 l\n100 642 l\nh\nS\n"), std::string::npos) << ops;
}

TEST_F(PdfRendererTest, LinksBookmarksAndLayersThroughThePageList) {
  REQUIRE_PIKEPDF();
  layers = std::make_unique<ZODLayerVisibilityTable>();
  const DLString walls(u"Walls"), doors(u"Doors");
  layers->SetLayer(3, true, &walls);
  layers->SetLayer(5, false, &doors);
  std::vector<std::unique_ptr<ZODBookMark>> roots;
  roots.push_back(std::make_unique<ZODBookMark>());
  roots[0]->name = u"Chapter";
  roots[0]->page = 99;  // not exported: dropped, its child kept
  auto child = std::make_unique<ZODBookMark>();
  child->name = u"Section";
  child->page = 27;
  roots[0]->AddChild(std::move(child));
  std::vector<int> pages(30);
  for (int i = 0; i < 30; ++i) pages[static_cast<size_t>(i)] = i + 1;  // document pages 1 to 30
  const std::string path = Write(
      [&](ZODPdfExportRenderer& r, int page) {
        r.SetLayer(3);
        const DLPoint a(0, 0), b(10, 10);
        const DLColor black(0, 0, 0);
        r.SetPenColor(&black);
        r.DrawLineSegment(&a, &b, nullptr);
        if (page != 0) return;
        std::vector<DLHyperLinkEntry> links(4);
        const char16_t* targets[4] = {u"0x1B", u"27", u" 500 ", u"http://example.org/"};
        for (int i = 0; i < 4; ++i) {
          links[static_cast<size_t>(i)].extents = DLRect::FromBounds(10.0f * i, 10, 10.0f * i + 5, 20);
          links[static_cast<size_t>(i)].text = targets[i];
          links[static_cast<size_t>(i)].linkType = i == 3 ? 1 : 2;
        }
        r.AddPageLinks(links, false, true, 1);
      },
      30, {}, [&](ZODPdfExportRenderer& r) { EXPECT_TRUE(r.FinishDocument(pages, &roots)); });
  // Page 27 of the document is the 27th output page, index 26; the page links are added when
  // the document is finished.
  EXPECT_EQ(Facts(path, "links"), "uri http://example.org/\ngoto 26\ngoto 26\n");
  // A bookmark of a page not exported leads nowhere but keeps its children.
  EXPECT_EQ(Facts(path, "outline"), "0 Chapter -> -1\n1 Section -> 26\n");
  EXPECT_EQ(Facts(path, "groups"), "2\n");
}

TEST_F(PdfRendererTest, PasswordsEncryptAndOpen) {
  REQUIRE_PIKEPDF();
  const std::string path = Write([](ZODPdfExportRenderer&, int) {}, 1, {}, {}, [](ZODPdfExportRenderer& r) {
    r.SetSecurity(DLString(u"owner-secret"), DLString(u"reader"), 3, 1);
  });
  EXPECT_EQ(Facts(path, "permissions", 1, "reader"), "-8\n");
  for (const char* password : {"reader", "owner-secret"})
    EXPECT_EQ(std::system(("qpdf --decrypt --password=" + std::string(password) + " '" + path + "' '" + folder +
                           "/plain.pdf' 2>/dev/null").c_str()),
              0)
        << password;
  EXPECT_NE(std::system(("qpdf --decrypt --password=wrong '" + path + "' '" + folder + "/x.pdf' 2>/dev/null").c_str()), 0);
  std::ifstream file(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.find("owner-secret"), std::string::npos);
  EXPECT_EQ(bytes.find("reader"), std::string::npos);
}

}  // namespace
}  // namespace exporttest
