// oxu-pdfrender against poppler: pages that ps2pdf writes from small PostScript programs (paths,
// dashes, clips, text in the standard fonts, DCT, Flate and CCITT images, stencils, tint
// transforms), pages cairo writes (TrueType text, shapes) and hand-made pages (JPEG 2000 without a
// colour space, tint transforms of every function type through Separation spaces), drawn at 72
// and 150 dpi, must agree with `pdftoppm` at the same resolution within the PSNR stated per page.
#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "PdfRenderPeer.h"
#include "support/CommandOutput.h"

namespace {

using namespace pdfpeer;

// Every ps2pdf program starts with this header, so its coordinates run over a page 200 points wide
// and 150 high, the size the cairo page and the hand-made pages have too. It doesn't end the page:
// the loop that writes the program appends showpage.
const char* kPage = "%!PS\n<< /PageSize [200 150] >> setpagedevice\n";

// An RGB image of 48 x 32 samples made by the PostScript program itself.
const char* kColourImage =
    "/img 48 32 mul 3 mul string def 0 1 31 { /y exch def 0 1 47 { /x exch def img y 48 mul x add 3 mul "
    "2 copy x 5 mul put 2 copy 1 add y 8 mul put 2 add x y add 3 mul 255 and put } for } for\n"
    "gsave 20 20 translate 150 100 scale 48 32 8 [48 0 0 -32 0 32] { img } false 3 colorimage grestore\n";

// One row of the ps2pdf table. The name is used only in failure messages; the options go into the
// shell command unquoted, so several of them, separated by spaces, arrive as separate arguments.
struct Fixture {
  const char* name;
  std::string postscript;  // a ps2pdf page, or empty
  std::string options;     // ps2pdf options
  double psnr;             // the least PSNR at both resolutions
};

// This SetUp replaces the parent's instead of calling it, so it asks for pdftoppm again and adds
// ps2pdf. Every test of this suite is skipped when either is missing, the cairo and hand-made
// pages included.
class PdfRenderHostTest : public pdfpeer::PdfRenderPeerTest {
 protected:
  void SetUp() override {
    for (const char* tool : {"pdftoppm", "ps2pdf"}) {
      // GTEST_SKIP returns from SetUp, so the first missing tool ends the loop and the test body
      // doesn't run.
      if (!Have(tool)) GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
    }
  }
};

TEST_F(PdfRenderHostTest, Ps2pdfPagesAgreeWithPdftoppm) {
  // The automatic choice of a filter has to be off, or ps2pdf picks the encoding from the image
  // itself and the filter named after it has no effect. The same image then reaches the renderer
  // once as DCT and once as Flate data.
  const std::string jpeg = "-dAutoFilterColorImages=false -dColorImageFilter=/DCTEncode";
  const std::string flate = "-dAutoFilterColorImages=false -dColorImageFilter=/FlateEncode";
  // Higher numbers ask for closer pictures. In the ccitt row 64 x 48 bits make 384 bytes, 8 to a
  // row of samples; the bytes alternate between 240 and 15, and "i 32 idiv" swaps their order
  // every four rows. In the separation row the procedure turns a tint t into (0.5t, 1 - t, 0.2):
  // tint 0.2 gives RGB (0.1, 0.8, 0.2) and tint 0.9 gives (0.45, 0.1, 0.2).
  const Fixture fixtures[] = {
      {"paths",
       "0.2 0.6 0.3 setrgbcolor 20 20 moveto 80 120 lineto 150 30 lineto closepath fill\n"
       "0 0 0.8 setrgbcolor 6 setlinewidth 1 setlinecap 1 setlinejoin 30 100 moveto 60 140 100 60 170 130 curveto stroke\n"
       "0.5 setgray 10 setlinewidth 2 setlinecap 0 setlinejoin 120 20 moveto 180 20 lineto 180 70 lineto stroke\n"
       "1 0 0 0 setcmykcolor 100 100 40 40 rectfill\n",
       "", 34},
      {"dashes",
       "3 setlinewidth [6 3] 0 setdash 10 130 moveto 190 130 lineto stroke\n"
       "[2 4 8 4] 3 setdash 1 0 0 setrgbcolor 10 100 moveto 190 60 lineto stroke\n"
       "[10] 5 setdash 20 20 160 30 rectstroke\n",
       "", 21},
      {"clips",
       "gsave 100 75 60 0 360 arc clip 0 0 1 setrgbcolor 0 0 200 150 rectfill grestore\n"
       "gsave 20 20 moveto 180 20 lineto 100 140 lineto closepath 60 40 moveto 140 40 lineto 100 100 lineto closepath "
       "eoclip 1 0.5 0 setrgbcolor 0 0 200 150 rectfill grestore\n",
       "", 35},
      {"fonts",
       "/Times-Roman findfont 20 scalefont setfont 10 115 moveto (Times Roman text) show\n"
       "/Helvetica-Bold findfont 16 scalefont setfont 10 85 moveto (Helvetica Bold) show\n"
       "/Courier findfont 14 scalefont setfont 10 55 moveto (Courier 0123) show\n"
       "0 0 1 setrgbcolor /Times-Italic findfont 24 scalefont setfont 10 20 moveto (Italic) show\n",
       "", 17},
      {"embedded fonts",
       "/Times-Roman findfont 20 scalefont setfont 10 115 moveto (Times Roman text) show\n"
       "/Helvetica-Bold findfont 16 scalefont setfont 10 85 moveto (Helvetica Bold) show\n"
       "/Courier findfont 14 scalefont setfont 10 55 moveto (Courier 0123) show\n",
       "-dPDFSETTINGS=/prepress", 19},
      {"dct", kColourImage, jpeg, 26},
      {"flate", kColourImage, flate, 26},
      {"ccitt",
       "/bits 64 48 mul 8 idiv string def 0 1 bits length 1 sub { /i exch def bits i i 32 idiv i add 2 mod 0 eq { 240 } { 15 } ifelse put } for\n"
       "gsave 10 10 translate 120 90 scale 64 48 1 [64 0 0 -48 0 48] { bits } image grestore\n"
       "gsave 0 0.5 0 setrgbcolor 140 60 translate 50 50 scale 64 48 true [64 0 0 -48 0 48] { bits } imagemask grestore\n",
       "-dMonoImageFilter=/CCITTFaxEncode", 15},
      {"separation",
       "[/Separation /Spot /DeviceRGB { dup 0.5 mul exch 1 exch sub 0.2 }] setcolorspace\n"
       "0.2 setcolor 10 10 80 130 rectfill 0.9 setcolor 110 10 80 130 rectfill\n",
       "", 30},
  };
  for (const Fixture& f : fixtures) {
    // Each row overwrites the files of the row before, so after a failure the folder holds only
    // the last pages written.
    const std::string ps = At("page.ps"), pdf = At("page.pdf");
    Write(ps, kPage + f.postscript + "showpage\n");
    // A failed conversion ends the test here: page.pdf might still be the previous row's, and
    // comparing that would say nothing about this one. A low PSNR, by contrast, is an EXPECT
    // inside ExpectAgreement, so the remaining rows still run.
    ASSERT_TRUE(Succeeds("ps2pdf " + f.options + " '" + ps + "' '" + pdf + "'")) << f.name;
    ExpectAgreement(pdf, f.psnr, f.name);
  }
}

TEST_F(PdfRenderHostTest, CairoPagesAgreeWithPdftoppm) {
  const std::string pdf = At("cairo.pdf");
  cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), 200, 150);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.8, 0.1, 0.1);
  // Cairo's y axis points down from the top left corner, so this rectangle lies at the top of the
  // page, unlike the PostScript and hand-made pages, whose origin is at the bottom left.
  cairo_rectangle(cr, 10, 10, 60, 40);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  // Cairo substitutes another font when the family isn't installed. The comparison still holds,
  // because the glyphs are embedded in the file and both renderers read the same file.
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 18);
  cairo_move_to(cr, 10, 90);
  cairo_show_text(cr, "TrueType text");
  cairo_select_font_face(cr, "Liberation Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_move_to(cr, 10, 130);
  cairo_show_text(cr, "Liberation Serif");
  cairo_set_line_width(cr, 4);
  cairo_set_source_rgb(cr, 0.1, 0.3, 0.9);
  // cairo_show_text leaves a current point after its last glyph, and cairo_arc joins that point to
  // the start of the arc with a straight line, so the stroke draws this line as well as the
  // circle.
  cairo_arc(cr, 150, 40, 25, 0, 6.283);
  cairo_stroke(cr);
  // The context holds a reference to the surface, so both have to go before the file is complete:
  // cairo writes the end of the PDF when the surface is finished, and the renderers open it right
  // after.
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  ExpectAgreement(pdf, 21, "cairo");
}

TEST_F(PdfRenderHostTest, TintTransformsOfEveryFunctionType) {
  // Four Separation spaces over DeviceRGB: sampled, exponential, stitching and calculator.
  const std::string content =
      "/S0 cs 0.25 sc 0 0 50 150 re f /S2 cs 0.5 sc 50 0 50 150 re f /S3 cs 0.75 sc 100 0 50 150 re f "
      "/S4 cs 0.6 sc 150 0 50 150 re f";
  // OnePage uses objects 1 to 4 itself, so the extra objects count from 5 in the order they are
  // passed. Reordering the functions below means renumbering here and in /Functions.
  const std::string resources =
      "<< /ColorSpace << /S0 [/Separation /A /DeviceRGB 5 0 R] /S2 [/Separation /B /DeviceRGB 6 0 R] "
      "/S3 [/Separation /C /DeviceRGB 7 0 R] /S4 [/Separation /D /DeviceRGB 8 0 R] >> >>";
  // The length is given because the samples contain zero bytes; without it the string would end
  // after the first byte.
  const std::string samples = std::string("\xff\x00\x00\x00\x00\xff", 6);
  const std::string pdf = At("tints.pdf");
  Write(pdf, OnePage(content, resources,
                     {StreamObject("/FunctionType 0 /Domain [0 1] /Range [0 1 0 1 0 1] /Size [2] /BitsPerSample 8", samples),
                      "<< /FunctionType 2 /Domain [0 1] /C0 [1 1 0] /C1 [0 0.5 1] /N 1 >>",
                      "<< /FunctionType 3 /Domain [0 1] /Functions [6 0 R 6 0 R] /Bounds [0.5] /Encode [0 1 1 0] >>",
                      StreamObject("/FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1]", "{ dup 0.5 mul exch 1 exch sub 0.3 }")}));
  ExpectAgreement(pdf, 31, "tints");
}

TEST_F(PdfRenderHostTest, JpegTwoThousandImageWithoutAColourSpace) {
  if (!Have("opj_compress") || !Have("convert")) GTEST_SKIP() << "opj_compress or convert is missing";
  const std::string ppm = At("g.ppm"), jp2 = At("g.jp2");
  // The && keeps opj_compress from running when convert fails, and the assertion stops the test
  // before a missing .jp2 file is read.
  ASSERT_TRUE(Succeeds("convert -size 48x32 -depth 8 gradient:red-blue '" + ppm + "' && opj_compress -i '" + ppm + "' -o '" + jp2 + "'"));
  std::ifstream in(jp2, std::ios::binary);
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string pdf = At("jpx.pdf");
  // The image dictionary gives neither a colour space nor a bit depth, so a renderer has to take
  // both from the JPEG 2000 data. /Width and /Height must stay equal to the 48x32 passed to
  // convert.
  Write(pdf, OnePage("q 160 0 0 110 20 20 cm /Im Do Q", "<< /XObject << /Im 5 0 R >> >>",
                     {StreamObject("/Type /XObject /Subtype /Image /Width 48 /Height 32 /Filter /JPXDecode", data)}));
  ExpectAgreement(pdf, 20, "jpx");
}

// Pages turned by /Rotate, and cropped, come out as pdftoppm turns and crops them.
TEST_F(PdfRenderHostTest, TurnedAndCroppedPagesAgree) {
  // The small red and the tall blue rectangle sit unevenly on the page, so a turn the wrong way or
  // a crop at the wrong edge moves them and lowers the PSNR.
  const std::string shapes = "1 0 0 rg 10 10 60 40 re f 0 0 1 rg 120 30 50 100 re f 0 g 2 w 0 0 m 200 150 l S";
  // Each string goes into the page dictionary as it stands and also names the failure. The last
  // one combines both entries: the crop box is 160 x 130 points, so the turned picture is 130 wide
  // and 160 high.
  for (const char* entries : {"/Rotate 90", "/Rotate 180", "/Rotate 270", "/CropBox [20 10 180 140]",
                              "/Rotate 90 /CropBox [20 10 180 140]"}) {
    const std::string pdf = At("turned.pdf");
    Write(pdf, OnePage(shapes, "<< >>", {}, entries));
    ExpectAgreement(pdf, 30, entries);
  }
}

// Thirty-three nested marked-content sections draw the same as none.
TEST_F(PdfRenderHostTest, NestedMarkedContentDrawsTheSame) {
  std::string open, close;
  // The trailing spaces matter, as the pieces are joined without separators; the shapes end in a
  // space too, so that the last S doesn't run into the first EMC.
  for (int i = 0; i < 33; ++i) open += "/Tag BMC ", close += "EMC ";
  const std::string shapes = "1 0 0 rg 20 20 100 80 re f 0 0 1 RG 3 w 10 140 m 190 10 l S ";
  Write(At("plain.pdf"), OnePage(shapes, "<< >>"));
  Write(At("marked.pdf"), OnePage(open + shapes + close, "<< >>"));
  for (const char* name : {"plain", "marked"}) {
    // No --dpi is passed: the two pictures are compared only with each other, so whatever
    // resolution the program takes by default serves for both.
    ASSERT_TRUE(Succeeds(std::string(OXU_PDFRENDER) + " '" + At(std::string(name) + ".pdf") + "' -o '" + At(std::string(name) + ".png") + "'"));
  }
  cairo_surface_t* a = testsupport::ReadPng(At("plain.png"));
  cairo_surface_t* b = testsupport::ReadPng(At("marked.png"));
  // An infinite PSNR means no difference at all, stricter than the thresholds used against
  // pdftoppm. As this is an EXPECT, the surfaces below are released even when it fails.
  EXPECT_EQ(testsupport::Psnr(a, b), std::numeric_limits<double>::infinity());
  cairo_surface_destroy(a);
  cairo_surface_destroy(b);
}

// Every PDF file of the fixtures (the engine's own, the documents the fuzz targets found faults
// with) draws, whole or with the warnings named (exit 10), or fails with the engine error named;
// no file stops the program.
TEST_F(PdfRenderHostTest, EveryFixtureDrawsOrFailsWithANamedError) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(OXU_FIXTURES)) {
    const std::string path = entry.path().string();
    // Fuzz documents are recognised by their path, since they need not end in .pdf.
    const bool fuzzDocument = path.find("/fuzz/pdf_") != std::string::npos;
    if (!entry.is_regular_file() || (entry.path().extension() != ".pdf" && !fuzzDocument)) continue;
    ++files;
    const std::string err = At("err.txt");
    // The shell truncates err.txt on each run, so the message read below belongs to this file
    // alone.
    const int status = std::system((std::string(OXU_PDFRENDER) + " '" + path + "' -o '" + At("page.png") + "' 2>'" + err +
                                    "' >/dev/null").c_str());
    ASSERT_TRUE(WIFEXITED(status)) << path;
    const int code = WEXITSTATUS(status);
    // A crash can show up in two ways: the shell itself ends by a signal, which the assertion
    // above catches, or it reports 128 plus the signal number, for example 139 for a segmentation
    // fault, which is refused here.
    EXPECT_TRUE(code == 0 || code == 1 || code == 10) << path << " exit " << code;
    std::ifstream in(err);
    const std::string message((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (code != 0) EXPECT_NE(message.find("oxu-pdfrender: " + path + ": "), std::string::npos) << message;
    // This holds for exit 0 as well: an internal error isn't accepted even when a picture was
    // drawn.
    EXPECT_EQ(message.find("internal error"), std::string::npos) << path << ": " << message;
  }
  // Without a minimum the test would pass on a folder with no PDF files in it.
  EXPECT_GE(files, 10);
}

// A page whose operator meets operands of the wrong kind fails with the engine's error, its code
// named once: "invalidobject: Invalid PDF Object", never "invalidobject: invalidobject: ...".
TEST_F(PdfRenderHostTest, AFailedPageNamesTheErrorCodeOnce) {
  const std::string pdf = At("operands.pdf"), err = At("err.txt");
  // The operator m takes two numbers and gets two strings here; the rest of the content is well
  // formed, so the operands alone make the page fail.
  Write(pdf, OnePage("(x) (y) m 10 10 l S", "<< >>"));
  const int status = std::system((std::string(OXU_PDFRENDER) + " '" + pdf + "' -o '" + At("page.png") + "' 2>'" + err +
                                  "' >/dev/null").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream in(err);
  const std::string message((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The whole of stderr is compared, so a repeated code, a second message or a missing newline
  // fails the test.
  EXPECT_EQ(message, "oxu-pdfrender: " + pdf + ": page 1: invalidobject: Invalid PDF Object\n");
}

}  // namespace
