// oxu-pdfrender against poppler on transparency and optional content: constant alphas, the
// separable and non-separable blend modes, luminosity and alpha soft masks, isolated and knockout
// groups, soft-masked images and content hidden by optional content, in hand-made pages, in
// pages cairo writes with its operators, masks and groups, and in a page ps2pdf writes with
// constant alphas.
#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

#include "PdfRenderPeer.h"

namespace {

using namespace pdfpeer;

using PdfRenderTransparencyTest = PdfRenderPeerTest;

// Two overlapping squares under each blend mode, one row of the sixteen.
std::string BlendRows() {
  // The blue ground gives the first square of each pair, and the part of the second that lies
  // beside it, a colour to be blended with.
  std::string content = "0.2 0.5 0.9 rg 0 0 200 150 re f ";
  for (int i = 0; i < 16; ++i) {
    // The pairs stand in two rows of eight: i = 9 gives x = 29 and y = 20. A pair is 20 units
    // wide, 6 of shift and 14 of square, so a column of 24 leaves a gap of 4 and no pair blends
    // with its neighbour.
    const int x = 5 + (i % 8) * 24, y = 80 - (i / 8) * 60;
    // Only the second square is drawn under /B i; q and Q confine the mode to it, so the next
    // pair's first square is painted normally again.
    content += "0.9 0.6 0.1 rg " + std::to_string(x) + " " + std::to_string(y) + " 14 30 re f q /B" + std::to_string(i) +
               " gs 0.3 0.8 0.4 rg " + std::to_string(x + 6) + " " + std::to_string(y + 10) + " 14 30 re f Q ";
  }
  return content;
}

std::string BlendStates() {
  // The position in this table is the number in the state's name, so BlendRows draws mode i in
  // place i. The first twelve modes work on each component separately, the last four on the colour
  // as a whole.
  static const char* const kModes[] = {"Normal",     "Multiply",  "Screen",    "Overlay",    "Darken",     "Lighten",
                                       "ColorDodge", "ColorBurn", "HardLight", "SoftLight",  "Difference", "Exclusion",
                                       "Hue",        "Saturation", "Color",    "Luminosity"};
  std::string states = "<< /ExtGState << ";
  for (int i = 0; i < 16; ++i) states += "/B" + std::to_string(i) + " << /BM /" + kModes[i] + " >> ";
  return states + ">> >>";
}

TEST_F(PdfRenderTransparencyTest, HandMadePagesAgreeWithPdftoppm) {
  // The squares overlap from (70, 50) to (120, 100); this area shows whether an alpha acts on each
  // object or on the group as a whole.
  const std::string squares = "1 0 0 rg 20 20 100 80 re f 0 0 1 rg 70 50 100 80 re f";
  // A form of two overlapping squares, and a grey ramp of four bars for a luminosity mask.
  const std::string twoSquares =
      StreamObject("/Type /XObject /Subtype /Form /BBox [0 0 200 150] /Group << /S /Transparency /I true >>",
                   "0.8 0.2 0.2 rg 20 20 100 80 re f 0.2 0.2 0.8 rg 70 50 100 80 re f");
  // In a knockout group each object is composited with the group's initial backdrop and not with
  // the objects before it. Where the squares overlap, the blue one therefore replaces the red one
  // and the alpha stays 0.6; without /K red would show through and the alpha would rise to 0.84.
  const std::string knockout =
      StreamObject("/Type /XObject /Subtype /Form /BBox [0 0 200 150] /Group << /S /Transparency /I true /K true >> "
                   "/Resources << /ExtGState << /H << /ca 0.6 >> >> >>",
                   "/H gs 0.8 0.2 0.2 rg 20 20 100 80 re f 0.2 0.2 0.8 rg 70 50 100 80 re f");
  // Used as a luminosity mask, the bars let 1, 0.66, 0.33 and none of the paint through from left
  // to right, so red over blue fades in four steps.
  const std::string ramp = StreamObject(
      "/Type /XObject /Subtype /Form /BBox [0 0 200 150] /Group << /S /Transparency /CS /DeviceRGB >>",
      "1 g 0 0 50 150 re f 0.66 g 50 0 50 150 re f 0.33 g 100 0 50 150 re f 0 g 150 0 50 150 re f");
  // The form is painted black on purpose: an alpha mask looks only at coverage, while the same
  // form read as a luminosity mask would hide everything.
  const std::string disc = StreamObject("/Type /XObject /Subtype /Form /BBox [0 0 200 150] /Group << /S /Transparency >>",
                                        "0 0 0 rg 100 75 m 160 75 l 160 140 l 40 140 l 40 10 l h f");
  // The files are complete before the loop starts, with the extra objects numbered from 5. In the
  // masks with a transfer and a backdrop, /TR inverts the ramp, so its 0.66 bar lets 0.34 through.
  // The white /BC makes the second mask 1 wherever its form paints nothing, so green is full
  // strength except over the grey square, where it is half. The soft-masked image's last sample
  // has mask value 0 and leaves the yellow ground visible.
  struct Fixture {
    const char* name;
    std::string pdf;
    double psnr;
  } fixtures[] = {
      {"constant alphas",
       OnePage("/A gs " + squares + " /S gs 0 0.6 0 RG 12 w 10 75 m 190 75 l S", "<< /ExtGState << /A << /ca 0.5 >> /S << /CA 0.4 >> >> >>"),
       37},
      {"blend modes", OnePage(BlendRows(), BlendStates()), 26},
      {"group with an alpha", OnePage("/A gs /G Do", "<< /ExtGState << /A << /ca 0.5 >> >> /XObject << /G 5 0 R >> >>", {twoSquares}), 45},
      {"knockout group", OnePage("/K Do", "<< /XObject << /K 5 0 R >> >>", {knockout}), 43},
      {"luminosity mask",
       OnePage("0 0 1 rg 0 0 200 150 re f q /M gs 1 0 0 rg 0 0 200 150 re f Q",
               "<< /ExtGState << /M << /SMask << /S /Luminosity /G 5 0 R >> >> >> >>", {ramp}),
       31},
      {"luminosity masks with a transfer and with a backdrop",
       OnePage("0 0 1 rg 0 0 200 150 re f q /M gs 1 0 0 rg 0 0 200 75 re f Q q /N gs 0 1 0 rg 0 75 200 75 re f Q",
               "<< /ExtGState << /M << /SMask << /S /Luminosity /G 5 0 R /TR << /FunctionType 2 /Domain [0 1] /C0 [1] "
               "/C1 [0] /N 1 >> >> >> /N << /SMask << /S /Luminosity /G 6 0 R /BC [1 1 1] >> >> >> >>",
               {ramp, StreamObject("/Type /XObject /Subtype /Form /BBox [20 20 180 130] /Group << /S /Transparency /CS "
                                   "/DeviceRGB >>",
                                   "0.5 g 40 40 60 60 re f")}),
       28},
      {"alpha mask with a backdrop",
       OnePage("q /M gs 0 0.5 0 rg 0 0 200 150 re f Q q /N gs /Z gs 0 0 0 rg 10 10 30 30 re f Q",
               "<< /ExtGState << /M << /SMask << /S /Alpha /G 5 0 R /BC [1] >> >> /N << /SMask /None >> /Z << /ca 1 >> >> >>",
               {disc}),
       37},
      {"soft-masked image",
       OnePage("0.9 0.9 0.2 rg 0 0 200 150 re f q 160 0 0 110 20 20 cm /Im Do Q", "<< /XObject << /Im 5 0 R >> >>",
               {StreamObject("/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8 "
                             "/SMask 6 0 R",
                             std::string("\xff\x00\x00\x00\xff\x00\x00\x00\xff\x20\x20\x20", 12)),
                StreamObject("/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 8",
                             std::string("\xff\x80\x40\x00", 4))}),
       30},
  };
  for (const Fixture& f : fixtures) {
    const std::string pdf = At("page.pdf");
    Write(pdf, f.pdf);
    // Each row is drawn at both resolutions, and a failure doesn't stop the loop, so one run
    // reports all the rows that disagree.
    ExpectAgreement(pdf, f.psnr, f.name);
  }
}

// Content under a group that is off: marked content, an XObject and an annotation.
TEST_F(PdfRenderTransparencyTest, OptionalContentHidesWhatIsOff) {
  // The hidden parts are large and brightly coloured, and the red rectangle overlaps the blue one
  // painted before it, so drawing any of them by mistake costs much PSNR. What remains is the
  // blue, green and black squares and one purple annotation.
  const std::string content =
      "0 0 1 rg 10 10 50 50 re f /OC /Off BDC 1 0 0 rg 20 20 150 100 re f EMC /OC /On BDC 0 1 0 rg 70 70 40 40 re f EMC "
      "/Hidden Do 0 0 0 rg 150 10 30 30 re f";
  // BDC names its group through /Properties: /Off leads to object 5 and /On to object 6. The form
  // /Hidden isn't inside marked content and is hidden by the /OC entry of its own dictionary.
  const std::string resources =
      "<< /Properties << /Off 5 0 R /On 6 0 R >> /XObject << /Hidden 7 0 R >> >>";
  // The list is written out in full because OnePage's catalog has no /OCProperties, and the group
  // is turned off there. An object's number is its place in the list plus one, so inserting an
  // object means renumbering the references after it. Both annotations share the appearance in
  // object 10, a 10 x 10 form stretched to each /Rect: only the one without /OC appears, 50 x 40
  // points in size.
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [5 0 R 6 0 R] /D << /OFF [5 0 R] >> >> >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 150] /Resources " + resources + " /Contents 4 0 R /Annots [8 0 R 9 0 R] >>",
      StreamObject("", content),
      "<< /Type /OCG /Name (Off) >>",
      "<< /Type /OCG /Name (On) >>",
      StreamObject("/Type /XObject /Subtype /Form /BBox [0 0 200 150] /OC 5 0 R", "1 1 0 rg 0 100 200 50 re f"),
      "<< /Type /Annot /Subtype /Square /Rect [120 80 190 140] /OC 5 0 R /AP << /N 10 0 R >> >>",
      "<< /Type /Annot /Subtype /Square /Rect [10 100 60 140] /AP << /N 10 0 R >> >>",
      StreamObject("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "0.5 0 0.5 rg 0 0 10 10 re f"),
  };
  const std::string pdf = At("layers.pdf");
  Write(pdf, BuildPdf(objects));
  ExpectAgreement(pdf, 31, "optional content");
}

TEST_F(PdfRenderTransparencyTest, CairoOperatorsMasksAndGroupsAgree) {
  const std::string pdf = At("cairo.pdf");
  cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), 200, 150);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.95, 0.8, 0.3);
  // The ground has to be painted first, as the operators below blend with what is already on the
  // page.
  cairo_paint(cr);
  // Blend modes through cairo's operators.
  const cairo_operator_t operators[] = {CAIRO_OPERATOR_MULTIPLY, CAIRO_OPERATOR_SCREEN, CAIRO_OPERATOR_DIFFERENCE,
                                        CAIRO_OPERATOR_HSL_HUE, CAIRO_OPERATOR_HSL_LUMINOSITY};
  for (int i = 0; i < 5; ++i) {
    cairo_set_operator(cr, operators[i]);
    // Green rises from 0.3 to 0.7 over the five rectangles, which stand 36 points apart and are 30
    // wide, so each blends with the ground alone.
    cairo_set_source_rgb(cr, 0.2, 0.3 + 0.1 * i, 0.8);
    cairo_rectangle(cr, 10 + 36 * i, 10, 30, 40);
    cairo_fill(cr);
  }
  // The operator stays set until it is changed, so without this line the group and the masked
  // colour would be painted with the luminosity operator.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  // A group painted with an alpha.
  cairo_push_group(cr);
  cairo_set_source_rgb(cr, 0.8, 0.1, 0.1);
  cairo_rectangle(cr, 10, 60, 60, 50);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.8);
  cairo_rectangle(cr, 40, 80, 60, 50);
  cairo_fill(cr);
  // The group becomes the source as one picture, and the alpha below applies to it once: where the
  // rectangles overlap, only the blue one shows, at half strength, and no red comes through it.
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.5);
  // A colour masked by an image of coverage.
  cairo_surface_t* coverage = cairo_image_surface_create(CAIRO_FORMAT_A8, 8, 8);
  unsigned char* bytes = cairo_image_surface_get_data(coverage);
  // Rows are addressed by cairo's stride, which may be larger than the width because cairo aligns
  // rows.
  const int stride = cairo_image_surface_get_stride(coverage);
  for (int y = 0; y < 8; ++y) {
    // Coverage rises along the diagonal from 0 to (7 + 7) * 18 = 252, which still fits in a byte.
    for (int x = 0; x < 8; ++x) bytes[y * stride + x] = static_cast<unsigned char>((x + y) * 18);
  }
  // The bytes were written behind cairo's back; this call tells it to drop anything it remembers
  // of the surface.
  cairo_surface_mark_dirty(coverage);
  cairo_set_source_rgb(cr, 0, 0.4, 0);
  // The scale turns the 8 x 8 mask into a square of 64 points with its corner at (120, 60). Save
  // and restore keep the shift and the scale from whatever is drawn later.
  cairo_save(cr);
  cairo_translate(cr, 120, 60);
  cairo_scale(cr, 8, 8);
  cairo_mask_surface(cr, coverage, 0, 0);
  cairo_restore(cr);
  cairo_surface_destroy(coverage);
  cairo_destroy(cr);
  // Finishing writes out the rest of the file, so the status below covers write errors too. It
  // must be read before the last reference to the surface is dropped.
  cairo_surface_finish(surface);
  ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(surface);
  ExpectAgreement(pdf, 26, "cairo transparency");
}

// An image under a radial gradient that cairo writes as a luminosity mask painted by "sh": the
// shading's own group is put down through the mask once, so the picture is no fainter than the
// peers draw it, and it agrees with each as closely as they agree with each other.
TEST_F(PdfRenderTransparencyTest, ImageUnderARadialLuminosityMaskAgreesWithBothPeers) {
  if (!Have("mutool")) GTEST_SKIP() << "mutool is not installed (scripts/install-deps.sh installs mupdf-tools)";
  const std::string pdf = At("masked.pdf");
  cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), 200, 200);
  cairo_t* cr = cairo_create(surface);
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 50, 50);
  cairo_t* tiles = cairo_create(image);
  // The image has 5 x 5 tiles of 10 pixels, each in its own colour, so a picture that is shifted
  // or fainter shows in every part of the page.
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      cairo_set_source_rgb(tiles, x * 0.2, y * 0.2, (x + y) * 0.1);
      cairo_rectangle(tiles, x * 10, y * 10, 10, 10);
      cairo_fill(tiles);
    }
  }
  cairo_destroy(tiles);
  // The scale maps the 50-pixel image onto the whole 200-point page, and the gradient below is
  // given in the same 50-unit space.
  cairo_scale(cr, 4, 4);
  cairo_set_source_surface(cr, image, 0, 0);
  // The filter belongs to the pattern that is the current source, so it must be set after the
  // image becomes the source. Nearest keeps the tile edges sharp, whereas smoothing would blur
  // them.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  // The mask is opaque up to radius 2 and falls to nothing at radius 25, with half the coverage
  // left at 13.5. On the page that is a disc of radius 100 touching all four sides. Only the alpha
  // of the stops counts in a mask; their black isn't painted.
  cairo_pattern_t* fade = cairo_pattern_create_radial(25, 25, 2, 25, 25, 25);
  cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
  cairo_mask(cr, fade);
  cairo_pattern_destroy(fade);
  cairo_surface_destroy(image);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(surface);
  for (int dpi : {72, 150}) {
    const std::string mupdf = At("mupdf.png");
    ASSERT_TRUE(Succeeds("mutool draw -q -r " + std::to_string(dpi) + " -o '" + mupdf + "' '" + pdf + "'"));
    // This call draws ours.png and theirs.png afresh at the current resolution; both comparisons
    // below depend on it.
    const double poppler = Agreement(pdf, dpi);
    const double peers = testsupport::PsnrOfFiles(At("theirs.png"), mupdf);
    // The bound follows the peers with 2 dB to spare: if they agree at 30 dB, ours must reach 28
    // against each of them.
    EXPECT_GE(poppler, peers - 2) << "against pdftoppm at " << dpi << " dpi";
    EXPECT_GE(testsupport::PsnrOfFiles(At("ours.png"), mupdf), peers - 2) << "against mutool at " << dpi << " dpi";
  }
}

TEST_F(PdfRenderTransparencyTest, Ps2pdfConstantAlphasAgree) {
  if (!Have("ps2pdf")) GTEST_SKIP() << "ps2pdf is not installed (scripts/install-deps.sh installs it)";
  const std::string ps = At("page.ps"), pdf = At("page.pdf");
  // The alphas are set between the shapes: the red square is opaque, the blue one covers it at
  // 0.5, and the green line crosses both at 0.3. The fill and stroke alphas are separate settings,
  // so the second leaves the first as it was.
  Write(ps,
        "%!PS\n<< /PageSize [200 150] >> setpagedevice\n"
        "1 0 0 setrgbcolor 20 20 100 80 rectfill\n"
        "0.5 .setfillconstantalpha 0 0 1 setrgbcolor 70 50 100 80 rectfill\n"
        "0.3 .setstrokeconstantalpha 0 0.5 0 setrgbcolor 10 setlinewidth 10 75 moveto 190 75 lineto stroke\nshowpage\n");
  // Ghostscript offers the alpha operators to a PostScript program only with this option; without
  // it the program stops at the first of them with an error.
  ASSERT_TRUE(Succeeds("ps2pdf -dALLOWPSTRANSPARENCY '" + ps + "' '" + pdf + "'"));
  ExpectAgreement(pdf, 35, "ps2pdf alphas");
}

}  // namespace
