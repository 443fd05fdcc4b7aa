// oxu-pdfrender against poppler on shadings and patterns: the seven shading types painted by sh
// and as shading patterns, the shadings ps2pdf writes for shfill, and coloured and uncoloured
// tiling patterns, hand-made and from ps2pdf. Poppler places tiling cells up to a pixel away from
// where the pattern matrix puts them (ghostscript agrees with us), so tiled pages agree less.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "PdfRenderPeer.h"

namespace {

using namespace pdfpeer;

using PdfRenderPatternTest = PdfRenderPeerTest;

// Each value becomes one byte, so values must lie between 0 and 255. Zero bytes are kept, because
// the string grows by characters and is never read as a C string.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

// One vertex of a free-form or lattice mesh: flag (when asked), x, y, then RGB bytes.
std::string Vertex(int flag, int x, int y, int r, int g, int b) {
  // A negative flag writes no flag byte, which is what lattice meshes need, as their vertices
  // carry none. Vertex(0, 60, 0, 0, 255, 0) yields the six bytes 0, 60, 0, 0, 255, 0; with -1 as
  // the flag it would yield the last five.
  return (flag >= 0 ? Bytes({flag}) : "") + Bytes({x, y, r, g, b});
}

// A patch's flag, its points (x, y pairs) and four RGB corners.
std::string Patch(const std::vector<int>& points, std::initializer_list<int> colours) {
  // Flag 0 starts a new patch that shares no edge with an earlier one, so all its points and all
  // four colours must follow. A type 6 patch has 12 points and takes 1 + 24 + 12 = 37 bytes; a
  // type 7 patch has 16 points and takes 45.
  std::string out = Bytes({0});
  for (int p : points) out += static_cast<char>(p);
  return out + Bytes(colours);
}

// The seven shading types over a 60-unit square each, as objects from number 5 on.
std::vector<std::string> SevenShadings() {
  // /Decode maps a coordinate byte to the same number of units, so 60 in the data is 60 on the
  // page, and a colour byte of 255 to 1.0.
  const std::string mesh = "/ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8 /Decode [0 255 0 255 0 1 0 1 0 1]";
  // The twelve control points run round the square from the origin: up the left side, along the
  // top, down the right side and back along the bottom. They are 20 units apart on straight lines,
  // so the patch fills the square exactly.
  const std::vector<int> boundary = {0, 0, 0, 20, 0, 40, 0, 60, 20, 60, 40, 60, 60, 60, 60, 40, 60, 20, 60, 0, 40, 0, 20, 0};
  std::vector<int> tensor = boundary;
  // A tensor patch lists its four inner points after the boundary, in the same direction round the
  // square, starting at the corner nearest the origin.
  for (int p : {20, 20, 20, 40, 40, 40, 40, 20}) tensor.push_back(p);
  // The first object is only the sampled function that the type 1 shading calls as "5 0 R"; the
  // shadings themselves follow as objects 6 to 12. In the type 4 mesh the last vertex has flag 1
  // and so forms a triangle with the two vertices before it: (60, 0), (30, 60) and (60, 60).
  return {
      StreamObject("/FunctionType 0 /Domain [0 1 0 1] /Range [0 1 0 1 0 1] /Size [2 2] /BitsPerSample 8",
                   Bytes({255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0})),
      "<< /ShadingType 1 /ColorSpace /DeviceRGB /Matrix [60 0 0 60 0 0] /Function 5 0 R >>",
      "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [5 0 55 0] /Extend [true true] "
      "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >>",
      "<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [30 30 0 30 30 30] /Extend [false true] "
      "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 1 0] /C1 [0 0.5 0] /N 1 >> >>",
      StreamObject("/ShadingType 4 /BitsPerFlag 8 " + mesh,
                   Vertex(0, 0, 0, 255, 0, 0) + Vertex(0, 60, 0, 0, 255, 0) + Vertex(0, 30, 60, 0, 0, 255) +
                       Vertex(1, 60, 60, 255, 255, 0)),
      StreamObject("/ShadingType 5 /VerticesPerRow 2 " + mesh,
                   Vertex(-1, 0, 0, 255, 0, 0) + Vertex(-1, 60, 0, 0, 255, 0) + Vertex(-1, 0, 60, 0, 0, 255) +
                       Vertex(-1, 60, 60, 255, 255, 255)),
      StreamObject("/ShadingType 6 /BitsPerFlag 8 " + mesh, Patch(boundary, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0})),
      StreamObject("/ShadingType 7 /BitsPerFlag 8 " + mesh, Patch(tensor, {255, 0, 255, 0, 255, 255, 255, 255, 0, 0, 0, 0})),
  };
}

// Where shading i (0 to 6, type i + 1) sits on a page of 280 x 150.
std::string Place(int i) { return std::to_string(5 + (i % 4) * 70) + " " + std::to_string(80 - (i / 4) * 70); }

TEST_F(PdfRenderPatternTest, SevenShadingTypesAsShAndAsPatterns) {
  // The two empty strings hold the places of the page and its content, objects 3 and 4, so that
  // the shadings start at number 5. Both are filled in the last loop, once the resources and the
  // content are known.
  std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", "",
                                      ""};
  const std::vector<std::string> shadings = SevenShadings();
  objects.insert(objects.end(), shadings.begin(), shadings.end());
  std::string sh, filled, resources = "/Shading << ", patterns = "/Pattern << ";
  for (int i = 0; i < 7; ++i) {
    const std::string n = std::to_string(i), object = std::to_string(6 + i) + " 0 R";
    resources += "/S" + n + " " + object + " ";
    // The clip keeps each shading to its square: sh paints the whole current clip, and the axial
    // shading extends past both ends, so without "W n" it would cover its neighbours. q and Q undo
    // the clip and the shift before the next one.
    sh += "q 1 0 0 1 " + Place(i) + " cm 0 0 60 60 re W n /S" + n + " sh Q ";
    // A pattern's matrix refers to the page's own space and not to the matrix in force when it is
    // painted. The position therefore goes into /Matrix, and the rectangle below is filled at that
    // position without a cm.
    objects.push_back("<< /PatternType 2 /Matrix [1 0 0 1 " + Place(i) + "] /Shading " + object + " >>");
    // The pattern has just been appended, so the size of the list is its object number: 13 for the
    // first, after 4 page objects and 8 from SevenShadings, up to 19.
    patterns += "/P" + n + " " + std::to_string(objects.size()) + " 0 R ";
    // Place gives four shadings to a row: shading 3 lands at (215, 80), and shading 4 starts the
    // lower row at (5, 10).
    filled += "/Pattern cs /P" + n + " scn " + Place(i) + " 60 60 re f ";
  }
  resources += ">> " + patterns + ">>";
  // Both passes use the same objects and resources and differ only in the content stream, so a
  // failure in one alone points to sh or to the pattern colour space.
  for (const auto& [name, content, least] : {std::tuple{"sh", sh, 23.0}, std::tuple{"patterns", filled, 23.0}}) {
    objects[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 280 150] /Resources << " + resources + " >> /Contents 4 0 R >>";
    objects[3] = StreamObject("", content);
    const std::string pdf = At("shadings.pdf");
    // BuildPdf computes the offsets in the cross-reference table, so it has to run after objects 3
    // and 4 are set.
    Write(pdf, BuildPdf(objects));
    ExpectAgreement(pdf, least, name);
  }
}

TEST_F(PdfRenderPatternTest, TilingPatternsColouredAndUncoloured) {
  // The coloured pattern is painted as a fill and as a stroke. The uncoloured one takes its colour
  // from the operands before its name: "0 0.6 0 /U scn" paints the cells green.
  const std::string content =
      "/Pattern cs /P scn 0 0 200 80 re f /Cs cs 0 0.6 0 /U scn 20 90 m 180 90 l 100 155 l h f "
      "0 0 1 RG 6 w /Pattern CS /P SCN 10 150 m 190 150 l S";
  // An uncoloured pattern needs a Pattern space with an underlying space, here /Cs over DeviceRGB,
  // which says how many colour operands scn takes and what they mean.
  const std::string resources = "<< /Pattern << /P 5 0 R /U 6 0 R >> /ColorSpace << /Cs [/Pattern /DeviceRGB] >> >>";
  const std::string pdf = At("tiles.pdf");
  // The first pattern has a negative /YStep, which spans the same grid of cells as 40 would. The
  // second steps by 12 with cells of 10, so gaps of 2 units stay unpainted.
  Write(pdf, OnePage(content, resources,
                     {StreamObject("/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 40 40] /XStep 40 "
                                   "/YStep -40 /Resources << >>",
                                   "1 0.8 0.8 rg 0 0 40 40 re f 1 0 0 rg 0 0 30 30 re f 0 0 1 rg 30 30 m 40 35 l 30 40 l f"),
                      StreamObject("/Type /Pattern /PatternType 1 /PaintType 2 /TilingType 1 /BBox [0 0 10 10] /XStep 12 "
                                   "/YStep 12 /Resources << >>",
                                   "5 9 m 9 9 9 1 5 1 c 1 1 1 9 5 9 c f")},
                     "/MediaBox [0 0 200 160]"));
  ExpectAgreement(pdf, 16.5, "tiling");
}

TEST_F(PdfRenderPatternTest, Ps2pdfShadingsAndPatternsAgree) {
  // The parent's SetUp asks only for pdftoppm, so each test of this suite checks for the further
  // tools it runs.
  if (!Have("ps2pdf")) GTEST_SKIP() << "ps2pdf is not installed (scripts/install-deps.sh installs it)";
  const std::string ps = At("page.ps"), pdf = At("page.pdf");
  // The clip rectangles bound the shadings, which extend beyond their coordinates: the circles end
  // at radius 40, and the corners of the clip outside them take the last colour. PaintProc pops
  // the pattern dictionary it is handed before it draws.
  Write(ps,
        "%!PS\n<< /PageSize [200 150] >> setpagedevice\n"
        "gsave 10 10 80 60 rectclip << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [10 0 90 0] /Function << "
        "/FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> /Extend [true true] >> shfill grestore\n"
        "gsave 100 10 90 60 rectclip << /ShadingType 3 /ColorSpace /DeviceRGB /Coords [145 40 0 145 40 40] /Function << "
        "/FunctionType 2 /Domain [0 1] /C0 [1 1 0] /C1 [0 0.5 0] /N 1 >> /Extend [true true] >> shfill grestore\n"
        "<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 40 40] /XStep 40 /YStep 40 /PaintProc { pop "
        "0.9 0.9 1 setrgbcolor 0 0 40 40 rectfill 0 0.5 0 setrgbcolor 0 0 30 30 rectfill } >> matrix makepattern setpattern\n"
        "0 80 200 70 rectfill showpage\n");
  ASSERT_TRUE(Succeeds("ps2pdf '" + ps + "' '" + pdf + "'"));
  ExpectAgreement(pdf, 16.5, "ps2pdf shadings");
}

// Tiling patterns where the cell's matrix is not the page's alone: filled inside a form that
// doubles its space, on a page turned a quarter, and uncoloured in two colours. Our pictures
// agree with pdftoppm's and mutool's at least as closely as those two agree with each other.
TEST_F(PdfRenderPatternTest, PatternsInAFormOnATurnedPageAndUncolouredAgreeWithBothPeers) {
  if (!Have("mutool")) GTEST_SKIP() << "mutool is not installed (scripts/install-deps.sh installs mupdf-tools)";
  // The red square and the blue triangle sit off centre in the cell, so a cell that is turned,
  // mirrored or shifted gives a different picture.
  const std::string cell = StreamObject(
      "/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 20 20] /XStep 20 /YStep 20 /Resources << >>",
      "1 0.85 0.85 rg 0 0 20 20 re f 0.8 0 0 rg 2 2 12 12 re f 0 0 0.8 rg 14 14 m 20 17 l 14 20 l f");
  // The cell sets no colour of its own, so one pattern object serves both fills of the uncoloured
  // page.
  const std::string uncoloured = StreamObject(
      "/Type /Pattern /PatternType 1 /PaintType 2 /TilingType 1 /BBox [0 0 10 10] /XStep 12 /YStep 12 /Resources << >>",
      "5 9 m 9 9 9 1 5 1 c 1 1 1 9 5 9 c f");
  // The form is object 5 and its pattern object 6, so the page below must pass them in that order.
  // A pattern used in a form is laid out in the form's space, and the doubling matrix turns its
  // 20-unit cells into 40 points on the page.
  const std::string form = StreamObject(
      "/Type /XObject /Subtype /Form /BBox [0 0 90 70] /Matrix [2 0 0 2 0 0] /Resources << /Pattern << /P 6 0 R >> >>",
      "/Pattern cs /P scn 0 0 90 70 re f");
  const struct {
    const char* name;
    std::string pdf;
  } pages[] = {
      {"form", OnePage("q 1 0 0 1 10 10 cm /F Do Q", "<< /XObject << /F 5 0 R >> >>", {form, cell})},
      {"turned", OnePage("/Pattern cs /P scn 10 10 150 110 re f 0 0 0 rg 10 125 m 60 125 l 35 145 l f",
                         "<< /Pattern << /P 5 0 R >> >>", {cell}, "/Rotate 90")},
      {"uncoloured", OnePage("/Cs cs 0 0.6 0 /U scn 10 10 180 60 re f /Cs cs 0.7 0 0.7 /U scn 20 80 m 180 80 l 100 145 l h f",
                             "<< /Pattern << /U 5 0 R >> /ColorSpace << /Cs [/Pattern /DeviceRGB] >> >>", {uncoloured})},
  };
  for (const auto& page : pages) {
    const std::string pdf = At(std::string(page.name) + ".pdf"), mupdf = At("mupdf.png");
    Write(pdf, page.pdf);
    for (int dpi : {72, 150}) {
      // Agreement leaves ours.png and theirs.png in the folder, and the two comparisons below read
      // them, so it must run first and at the same resolution as mutool.
      const double poppler = Agreement(pdf, dpi);
      ASSERT_TRUE(Succeeds("mutool draw -q -r " + std::to_string(dpi) + " -o '" + mupdf + "' '" + pdf + "'"));
      const double mutool = testsupport::PsnrOfFiles(At("ours.png"), mupdf);
      const double peers = testsupport::PsnrOfFiles(At("theirs.png"), mupdf);
      // The bound moves with the peers: if pdftoppm and mutool agree at 18 dB, ours must reach
      // 17.5 against the worse of the two. A fixed number would have to allow for what the peers
      // themselves place differently.
      EXPECT_GE(std::min(poppler, mutool), peers - 0.5) << page.name << " at " << dpi << " dpi: " << poppler << " and "
                                                        << mutool << " dB against pdftoppm and mutool, which agree at "
                                                        << peers;
    }
  }
}

}  // namespace
