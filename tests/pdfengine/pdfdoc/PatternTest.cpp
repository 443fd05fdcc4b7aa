// Patterns and shadings drawn through the adapter onto a sink that counts its fills and their
// colours: cells too small to show painted flat, cells tiled, the bounds of steps and ratios,
// shading dictionaries refused, the operator limit of a cell, and patterns, soft masks and Type 3
// glyphs that use themselves, and Type 3 glyphs told to a sink that takes glyphs.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "KeptWarnings.h"
#include "PdfFiles.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/gfxdv.h"
#include "pdfengine/gfx/gfxsink.h"
#include "pdfengine/gfx/imaging.h"
#include "pdfengine/gfx/pth.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfdraw.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdfres.h"
#include "pdfengine/pdfdoc/pdfpattern.h"
#include "pdfengine/pdfdoc/pdftilepat.h"
#include "pdfengine/pdfdoc/pdigfx.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdfengine {
namespace {

// Every fill, as the RGB of its colour.
class FillSink : public GfxSink {
  GCO_CLASS(FillSink)

 public:
  static FillSink* New() { return static_cast<FillSink*>(Generic::New(Class())); }

  int Query(int code, void* data) override {
    if (code == kQueryInitialCTM) {
      const double identity[6] = {1, 0, 0, 1, 0, 0};
      std::copy(identity, identity + 6, static_cast<double*>(data));
      return 1;
    }
    if (code == kQueryNativeGlyphs) return takesGlyphs;
    return code == kQueryClipShapes ? 2 : code == kQueryFillsCurves ? 1 : 0;
  }
  // Type 3 glyphs, when the sink takes them: their code, width and box, and their ends.
  int Glyph(const GfxGlyphCall& g) override {
    char text[96];
    std::snprintf(text, sizeof text, "%d %.2f box %.2f %.2f %.2f %.2f", g.code, g.width, g.box.x0, g.box.y0, g.box.x1, g.box.y1);
    glyphs.push_back(text);
    return declinesGlyphs ? 0 : 1;
  }
  int EndGlyph(const char*, int code) override {
    ends.push_back(code);
    return redrawsLeft-- > 0 ? 0 : 1;
  }
  void SetFillColor(Clr* color) override {
    if (auto* pattern = gco_Cast<PdfClrPat>(color)) {
      PdfTiling t;
      char text[256] = "no tiling";
      if (pattern->GetTiling(&t)) {
        std::snprintf(text, sizeof text, "box %g %g %g %g steps %g %g origin %g %g type %d cell %g %g %g %g %g %g",
                      t.box[0], t.box[1], t.box[2], t.box[3], t.steps[0], t.steps[1], t.origin[0], t.origin[1],
                      t.paintType, t.cellMatrix[0], t.cellMatrix[1], t.cellMatrix[2], t.cellMatrix[3], t.cellMatrix[4],
                      t.cellMatrix[5]);
      }
      patterns.push_back(std::string(text) + (pattern->GetShading() ? ", a shading" : ", no shading"));
      auto* tiling = gco_Cast<PdfTilePat>(pattern->GetPattern());
      double m[6] = {};
      ImageSource* image = tiling ? tiling->GetSingleImage(t.cellMatrix, m) : nullptr;
      std::snprintf(text, sizeof text, "image %dx%d matrix %g %g %g %g %g %g", image ? image->Info.Width : 0,
                    image ? image->Info.Height : 0, m[0], m[1], m[2], m[3], m[4], m[5]);
      singles.push_back(image && image == pattern->GetSingleImage() ? text : "no single image");
    }
    double rgb[3] = {};
    if (color && color->Family() != kClrPattern) color->GetRgb(rgb);
    char text[48];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", rgb[0], rgb[1], rgb[2]);
    colour = text;
  }
  int FillPath(const Pth*) override {
    fills.push_back(colour);
    return 1;
  }
  // Mask groups are taken (and make no mask), so that soft masks draw their groups.
  int BeginMaskGroup(const RectRecord*, int, int, int, int) override { return 1; }

  std::string colour;
  std::vector<std::string> fills;
  std::vector<std::string> patterns;  // what each pattern colour set answers of its pattern
  std::vector<std::string> singles;   // and of its cell's single image
  bool takesGlyphs = false;
  bool declinesGlyphs = false;
  int redrawsLeft = 0;
  std::vector<std::string> glyphs;
  std::vector<int> ends;
};

GCO_DEFINE_CLASS(FillSink, GfxSink);

class PatternTest : public pdftest::KeptWarningsTest {
 protected:
  void TearDown() override {
    gco_Release(sink_);
    gco_Release(doc_);
    KeptWarningsTest::TearDown();
  }
  // Fills the page's box with the pattern object 5 (more objects from 6); answers the error's
  // name, or "".
  std::string Draw(const std::string& content, const std::vector<std::string>& objects) {
    pdftest::PdfFile f;
    pdftest::AddPages(f, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    f.objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources << /Pattern << /P 5 0 R >> "
                   "/Shading << /S 5 0 R >> /ExtGState << /G 5 0 R >> /XObject << /X 6 0 R >> /Font << /T 5 0 R /H << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> "
                   "/Contents 4 0 R >>";
    f.objects[4] = pdftest::StreamBody("", content);
    for (size_t i = 0; i < objects.size(); ++i) f.objects[5 + static_cast<int>(i)] = objects[i];
    gco_Release(doc_);
    doc_ = pdftest::OpenBytes(folder_, f.Build());
    warnings_.clear();
    gco_Release(sink_);
    sink_ = FillSink::New();
    sink_->takesGlyphs = glyphs_.takes;
    sink_->declinesGlyphs = glyphs_.declines;
    sink_->redrawsLeft = glyphs_.redraws;
    GfxDv* device = GfxDv::New(sink_);
    PDiGfx* adapter = PDiGfx::New(device);
    PdfDraw* draw = PdfDraw::New(doc_);
    draw->SetPDi(adapter);
    const std::string raised = Raised([&] { draw->DrawPage(0, doc_->GetPage(0), nullptr); });
    draw->Release();
    adapter->Release();
    device->Release();
    return raised;
  }
  std::string Fill(const std::vector<std::string>& objects) { return Draw("/Pattern cs /P scn 0 0 100 100 re f", objects); }
  static std::string Tiling(const std::string& entries, const std::string& cell) {
    return pdftest::StreamBody("/PatternType 1 /PaintType 1 /TilingType 1 /Resources << >> " + entries, cell);
  }

  PdfDoc* doc_ = nullptr;
  FillSink* sink_ = nullptr;
  struct {
    bool takes = false;
    bool declines = false;
    int redraws = 0;
  } glyphs_;  // what the next drawing's sink does with Type 3 glyphs
  testsupport::ScratchFolder folder_;
};

TEST_F(PatternTest, SmallCellsPaintOneColourAndOthersAreTiled) {
  // A 2 x 2 cell painting one triangle: one flat red fill.
  EXPECT_EQ(Fill({Tiling("/BBox [0 0 2 2] /XStep 2 /YStep 2", "1 0 0 rg 0 0 m 2 0 l 1 2 l f")}), "");
  EXPECT_EQ(sink_->fills, std::vector<std::string>{"1.00 0.00 0.00"});
  // A one-bit mask painting half its samples over a blue background: the mix by that share.
  const std::string mask = "0 0 1 rg 0 0 2 2 re f 1 0 0 rg q 2 0 0 2 0 0 cm BI /IM true /W 2 /H 2 ID \x3f\xff EI Q";
  EXPECT_EQ(Fill({Tiling("/BBox [0 0 2 2] /XStep 2 /YStep 2", mask)}), "");
  EXPECT_EQ(sink_->fills, std::vector<std::string>{"0.50 0.00 0.50"});
  // Two shapes: tiled, a negative step counting as positive (10 x 10 cells of two fills).
  EXPECT_EQ(Fill({Tiling("/BBox [0 0 10 10] /XStep -10 /YStep 10", "1 0 0 rg 0 0 m 5 0 l 0 5 l f 0 1 0 rg 5 5 m 9 5 l 5 9 l f")}), "");
  EXPECT_EQ(sink_->fills.size(), 200u);
}

TEST_F(PatternTest, TextFilledWithAPatternPaintsItsCells) {
  EXPECT_EQ(Draw("BT /H 60 Tf /Pattern cs /P scn 5 20 Td (H) Tj ET",
                 {Tiling("/BBox [0 0 10 10] /XStep 10 /YStep 10", "1 0 0 rg 0 0 m 5 0 l 0 5 l f 0 1 0 rg 5 5 m 9 5 l 5 9 l f")}),
            "");
  EXPECT_GT(sink_->fills.size(), 10u);
  for (const std::string& colour : sink_->fills) EXPECT_TRUE(colour == "1.00 0.00 0.00" || colour == "0.00 1.00 0.00") << colour;
}

TEST_F(PatternTest, StepsAndMatricesThatPaintNothingOrFail) {
  const std::string cell = "1 0 0 rg 0 0 m 5 0 l 0 5 l f 0 1 0 rg 5 5 m 9 5 l 5 9 l f";
  EXPECT_EQ(Fill({Tiling("/BBox [0 0 10 10] /XStep 0 /YStep 10", cell)}), "invalidobject");
  EXPECT_EQ(Fill({Tiling("/BBox [0 0 10 10] /XStep 10 /YStep 10 /Matrix [1441 0 0 1441 0 0]", cell)}), "");
  EXPECT_TRUE(sink_->fills.empty());
  EXPECT_EQ(Fill({Tiling("/BBox [0 0 10 10] /XStep 10 /YStep 10 /Matrix [500.1 0 0 0.1 0 0]", cell)}), "");
  EXPECT_TRUE(sink_->fills.empty());
}

// A pattern colour tells a device that tiles natively its cell in the space of the content
// stream that uses it: inside a form of /Matrix [2 0 0 2 0 0] drawn 10 and 20 units in, the box
// and steps are doubled and the pattern's origin lands where the form puts it. A shading pattern
// answers its shading and no tiling.
TEST_F(PatternTest, PatternColoursAnswerTheirTilingAndShading) {
  const std::string form = pdftest::StreamBody(
      "/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Matrix [2 0 0 2 0 0] /Resources << /Pattern << /P 5 0 R >> >>",
      "/Pattern cs /P scn 0 0 10 10 re f");
  EXPECT_EQ(Draw("q 1 0 0 1 10 20 cm /X Do Q",
                 {Tiling("/BBox [0 0 8 8] /XStep 8 /YStep 6 /Matrix [1 0 0 1 3 4]", "1 0 0 rg 0 0 m 5 0 l 0 5 l f 0 1 0 rg 5 5 m 7 5 l 5 7 l f"),
                  form}),
            "");
  ASSERT_FALSE(sink_->patterns.empty());
  EXPECT_EQ(sink_->patterns.back(), "box 0 0 16 16 steps 16 12 origin 16 28 type 1 cell 2 0 0 2 10 20, no shading");
  EXPECT_GT(sink_->fills.size(), 1u);

  EXPECT_EQ(Fill({"<< /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] /Function "
                  "<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >> >>"}),
            "");
  ASSERT_FALSE(sink_->patterns.empty());
  EXPECT_EQ(sink_->patterns.back(), "no tiling, a shading");
}

// A cell that draws one image, an XObject or an inline one, answers it with the matrix from its
// pixels to the device; two images, a fill beside the image or a soft mask make it no single
// image, and the cells are run as content.
TEST_F(PatternTest, ACellOfOneImageAnswersItsImageAndMatrix) {
  const std::string image = pdftest::StreamBody(
      "/Type /XObject /Subtype /Image /Width 2 /Height 4 /ColorSpace /DeviceGray /BitsPerComponent 8", "\x10\x80\xf0\x40\x20\x90\xa0\x30");
  const auto tiling = [&](const std::string& cell) {
    return pdftest::StreamBody("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10 "
                               "/Matrix [1 0 0 1 5 0] /Resources << /XObject << /Im 6 0 R >> /ExtGState << /M << /SMask "
                               "<< /S /Alpha /G 7 0 R >> >> >> >>",
                               cell);
  };
  const std::string maskForm = pdftest::StreamBody("/Type /XObject /Subtype /Form /BBox [0 0 10 10] /Group << /S /Transparency >>", "0 g 0 0 10 10 re f");
  const struct {
    const char* name;
    std::string cell;
    const char* expected;
  } cases[] = {
      {"an image XObject", "q 8 0 0 8 1 1 cm /Im Do Q", "image 2x4 matrix 4 0 0 2 6 1"},
      {"an inline image", "q 8 0 0 8 1 1 cm BI /W 2 /H 2 /CS /G /BPC 8 ID \x10\x80\xf0\x40 EI Q", "image 2x2 matrix 4 0 0 4 6 1"},
      {"two images", "q 8 0 0 8 1 1 cm /Im Do Q /Im Do", "no single image"},
      {"an image and a fill", "0 0 1 1 re f q 8 0 0 8 1 1 cm /Im Do Q", "no single image"},
      {"an image under a soft mask", "/M gs q 8 0 0 8 1 1 cm /Im Do Q", "no single image"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Fill({tiling(c.cell), image, maskForm}), "") << c.name;
    ASSERT_FALSE(sink_->singles.empty()) << c.name;
    EXPECT_EQ(sink_->singles.back(), c.expected) << c.name;
  }
}

// A device that has put the pattern's matrix in place itself paints the pattern unmapped: cells
// in the pattern's own space over the path's bounds, never the flat colour of a small cell, and
// the pattern's matrix stays as it was for the next painting.
TEST_F(PatternTest, PaintingUnmappedLeavesThePatternMatrixToTheDevice) {
  const std::string cell = "1 0 0 rg 0 0 m 5 0 l 0 5 l f 0 1 0 rg 5 5 m 9 5 l 5 9 l f";
  const struct {
    const char* name;
    std::string pattern;
    size_t mappedFills;
    size_t unmappedFills;
  } cases[] = {
      {"a matrix too large to paint", Tiling("/BBox [0 0 10 10] /XStep 10 /YStep 10 /Matrix [1441 0 0 1441 0 0]", cell), 0, 200},
      {"a cell too small to show", Tiling("/BBox [0 0 2 2] /XStep 2 /YStep 2", "1 0 0 rg 0 0 m 2 0 l 1 2 l f"), 1, 2500},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Draw("", {c.pattern}), "") << c.name;
    PdfRes* resources = PdfRes::ForPage(doc_->GetPage(0));
    PdfPattern* pattern = resources->GetPattern("/P");
    PdfClrPat* colour = PdfClrPat::New(nullptr);
    colour->SetPattern(pattern);
    FillSink* sink = FillSink::New();
    GfxDv* device = GfxDv::New(sink);
    PDiGfx* adapter = PDiGfx::New(device);
    PdfDraw* draw = PdfDraw::New(doc_);
    draw->SetPDi(adapter);
    colour->SetInterpreter(draw);
    Pth* path = Pth::New();
    path->Rect(0, 0, 100, 100);
    const double box[4] = {0, 0, 100, 100};
    for (int round = 0; round < 2; ++round) {
      sink->fills.clear();
      // The flat colour of a small cell fills the interface's current path, as a fill leaves it.
      adapter->Rectangle(box);
      colour->Paint(path, 0);
      EXPECT_EQ(sink->fills.size(), c.mappedFills) << c.name << ", round " << round;
      sink->fills.clear();
      EXPECT_EQ(colour->PaintUnmapped(path, 0), 1) << c.name;
      EXPECT_EQ(sink->fills.size(), c.unmappedFills) << c.name << ", round " << round;
    }
    for (Generic* g : std::initializer_list<Generic*>{path, draw, adapter, device, sink, colour, pattern, resources}) g->Release();
  }
}

TEST_F(PatternTest, ShadingDictionariesTheEngineRefusesPaintNothing) {
  const std::string f = "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>";
  const std::string cases[] = {
      "<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 100 0] >>",
      "<< /ShadingType 4 /ColorSpace /DeviceGray /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 "
      "/Decode [0 100 0 100 0 1] >>",
      "<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 100 0] /Function [" + f + f + f + f + f + "] >>",
  };
  for (const std::string& shading : cases) {
    SCOPED_TRACE(shading);
    EXPECT_EQ(Draw("/S sh", {shading}), "");
    EXPECT_TRUE(sink_->fills.empty());
    EXPECT_EQ(Warnings("Invalid Shader Dictionary"), 1);
  }
  EXPECT_EQ(Draw("/S sh", {"<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 100 0] /Function " + f + " >>"}), "");
  EXPECT_FALSE(sink_->fills.empty());
}

TEST_F(PatternTest, ACellStopsAtItsOperatorLimitWarnedOncePerPage) {
  std::string cell;
  for (int i = 0; i < 1000; ++i) cell += "0 0 m ";
  cell += "1 0 0 rg 0 0 m 9 0 l 0 9 l f";
  // Two cells of 20 units: each stops before its fill.
  EXPECT_EQ(Fill({Tiling("/BBox [0 0 20 20] /XStep 20 /YStep 100", cell + " 0 0 m 5 5 l 5 0 l f")}), "");
  EXPECT_TRUE(sink_->fills.empty());
  EXPECT_EQ(Warnings("MAX_PDF_PATTERN_OPERATORS EXCEEDED"), 1);
}

TEST_F(PatternTest, ContentThatUsesItselfEndsAtTheNestingBound) {
  // A cell that fills with its own pattern, and a soft mask whose group sets the same mask.
  const std::string self = Tiling("/BBox [0 0 50 50] /XStep 50 /YStep 50 /Resources << /Pattern << /P 5 0 R >> >>",
                                  "/Pattern cs /P scn 0 0 m 40 0 l 0 40 l f 1 0 0 rg 0 0 m 9 0 l 0 9 l f");
  // Each of the page's four cells goes down to the bound once; what is left of it draws nothing.
  EXPECT_EQ(Fill({self}), "");
  EXPECT_EQ(Warnings("content nested deeper than 32 levels is not drawn"), 4);
  const std::string mask = "<< /SMask << /G 6 0 R >> >>";
  const std::string group = pdftest::StreamBody(
      "/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Group << /S /Transparency >> /Resources << /ExtGState << /G 5 0 R >> >>",
      "/G gs 0 0 10 10 re f");
  EXPECT_EQ(Draw("/G gs 0 0 50 50 re f", {mask, group}), "");
  EXPECT_EQ(Warnings("content nested deeper than 32 levels is not drawn"), 1);
  // A Type 3 glyph that shows itself.
  const std::string font =
      "<< /Type /Font /Subtype /Type3 /FontMatrix [0.01 0 0 0.01 0 0] /FontBBox [0 0 100 100] /FirstChar 65 "
      "/LastChar 65 /Widths [100] /Encoding << /Differences [65 /a] >> /CharProcs << /a 6 0 R >> "
      "/Resources << /Font << /T 5 0 R >> >> >>";
  EXPECT_EQ(Draw("BT /T 10 Tf (A) Tj ET", {font, pdftest::StreamBody("", "100 0 d0 0 0 50 50 re f BT /T 1 Tf (A) Tj ET")}), "");
  EXPECT_EQ(Warnings("content nested deeper than 32 levels is not drawn"), 1);
  EXPECT_EQ(sink_->fills.size(), 32u);
  // One that shows itself twice would branch out at every level: 32 fills, not 2^32.
  EXPECT_EQ(Draw("BT /T 10 Tf (A) Tj ET", {font, pdftest::StreamBody("", "100 0 d0 0 0 50 50 re f BT /T 1 Tf (AA) Tj ET")}), "");
  EXPECT_EQ(sink_->fills.size(), 32u);
  // Ten thousand saves in a row are refused by the device's bound, a named error.
  std::string saves;
  for (int i = 0; i < 10000; ++i) saves += "q ";
  EXPECT_EQ(Draw(saves, {mask}), "LimitCheck");
}

TEST_F(PatternTest, TypeThreeGlyphsTellASinkThatTakesGlyphsAndDrawAgainWhenItAsks) {
  const std::string font =
      "<< /Type /Font /Subtype /Type3 /FontMatrix [0.01 0 0 0.01 0 0] /FontBBox [0 0 100 100] /FirstChar 65 "
      "/LastChar 66 /Widths [100 100] /Encoding << /Differences [65 /a /b] >> /CharProcs << /a 6 0 R /b 7 0 R >> >>";
  const std::vector<std::string> objects = {font, pdftest::StreamBody("", "100 0 0 0 50 80 d1 0 0 50 50 re f"),
                                            pdftest::StreamBody("", "100 0 d0 0 0 10 10 re f")};
  const std::string text = "BT /T 10 Tf (AB) Tj ET";
  // The sink hears of each glyph once, with its metrics in text space, and asks for the first
  // again: that one is drawn twice, the second time without telling the sink.
  glyphs_ = {true, false, 1};
  EXPECT_EQ(Draw(text, objects), "");
  EXPECT_EQ(sink_->glyphs, (std::vector<std::string>{"65 1.00 box 0.00 0.00 0.50 0.80", "66 1.00 box 0.00 0.00 0.00 0.00"}));
  EXPECT_EQ(sink_->ends, (std::vector<int>{65, 66}));
  EXPECT_EQ(sink_->fills.size(), 3u);
  // A sink that declines the glyphs ends their procedures at d0 and d1.
  glyphs_ = {true, true, 0};
  EXPECT_EQ(Draw(text, objects), "");
  EXPECT_EQ(sink_->glyphs.size(), 2u);
  EXPECT_TRUE(sink_->fills.empty());
  // A sink that takes no glyphs of its own hears nothing and every glyph draws once.
  glyphs_ = {};
  EXPECT_EQ(Draw(text, objects), "");
  EXPECT_TRUE(sink_->glyphs.empty());
  EXPECT_EQ(sink_->fills.size(), 2u);
}

}  // namespace
}  // namespace pdfengine
