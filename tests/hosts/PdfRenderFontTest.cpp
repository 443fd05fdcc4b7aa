// oxu-pdfrender against poppler on the fonts that draw through procedures and CIDs: a Type 3
// font ps2pdf writes from a PostScript font of three shapes (filled and stroked glyphs, in two
// colours), and the Identity-H fonts cairo writes for DejaVu Sans and for a CJK face.
#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

#include "PdfRenderPeer.h"

namespace {

using namespace pdfpeer;

using PdfRenderFontTest = PdfRenderPeerTest;

TEST_F(PdfRenderFontTest, Ps2pdfTypeThreeFontAgrees) {
  if (!Have("ps2pdf")) GTEST_SKIP() << "ps2pdf is not installed (scripts/install-deps.sh installs it)";
  const std::string ps = At("page.ps"), pdf = At("page.pdf");
  Write(ps,
        "%!PS\n<< /PageSize [200 150] >> setpagedevice\n"
        "8 dict begin /FontType 3 def /FontMatrix [0.001 0 0 0.001 0 0] def /FontBBox [0 0 1000 1000] def\n"
        "/Encoding 256 array def 0 1 255 { Encoding exch /.notdef put } for\n"
        "Encoding 65 /square put Encoding 66 /triangle put Encoding 67 /ring put\n"
        "/CharProcs 4 dict def CharProcs begin /.notdef { } def\n"
        "/square { 100 100 moveto 900 100 lineto 900 900 lineto 100 900 lineto closepath fill } def\n"
        "/triangle { 100 100 moveto 900 100 lineto 500 900 lineto closepath fill } def\n"
        "/ring { 60 setlinewidth 500 500 350 0 360 arc stroke } def end\n"
        "/BuildGlyph { 1000 0 0 0 1000 1000 setcachedevice exch /CharProcs get exch get exec } def\n"
        "/BuildChar { 1 index /Encoding get exch get 1 index /BuildGlyph get exec } def\n"
        "currentdict end /Shapes exch definefont pop\n"
        "/Shapes findfont 24 scalefont setfont 10 100 moveto (ABCABC) show\n"
        "1 0 0 setrgbcolor /Shapes findfont 40 scalefont setfont 10 40 moveto (CBA) show showpage\n");
  ASSERT_TRUE(Succeeds("ps2pdf '" + ps + "' '" + pdf + "'"));
  ExpectAgreement(pdf, 23.5, "Type 3");
}

TEST_F(PdfRenderFontTest, CairoIdentityFontsAgree) {
  struct Fixture {
    const char* face;
    const char* text;
    double psnr;
  } fixtures[] = {{"DejaVu Sans", "\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1 \xd0\x96 \xe2\x86\x92 \xe2\x88\x91", 24},
                  {"WenQuanYi Zen Hei", "\xe6\xb1\x89\xe5\xad\x97\xe6\x96\x87\xe6\x9c\xac \xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e", 22}};
  for (const Fixture& f : fixtures) {
    const std::string pdf = At("cid.pdf");
    cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), 300, 150);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, f.face, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 20);
    cairo_move_to(cr, 10, 40);
    cairo_show_text(cr, f.text);
    cairo_set_font_size(cr, 30);
    cairo_move_to(cr, 10, 100);
    cairo_show_text(cr, f.text);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);
    ExpectAgreement(pdf, f.psnr, f.face);
  }
}

}  // namespace
