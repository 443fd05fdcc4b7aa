// oxu-pdfrender against poppler on the fonts that draw through procedures and CIDs: a Type 3
// font ps2pdf writes from a PostScript font of three shapes (filled and stroked glyphs, in two
// colours), the Identity-H fonts cairo writes for DejaVu Sans and for a CJK face, a CJK system
// font over a predefined CMap and an embedded program over a CMap stream of the file.
#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

// A page of two lines of text in the Type 0 font of the dictionary, with its descendant.
std::string TypeZeroPage(const std::string& text, const std::string& typeZero, const std::string& descendant,
                         const std::vector<std::string>& more) {
  std::vector<std::string> extra = {typeZero, descendant};
  extra.insert(extra.end(), more.begin(), more.end());
  return OnePage("BT /F1 24 Tf 10 100 Td <" + text + "> Tj /F1 36 Tf 0 -60 Td <" + text + "> Tj ET",
                 "<< /Font << /F1 5 0 R >> >>", extra);
}

// UniGB-UCS2-H of poppler-data's folder, which the engine finds as its "encoding" folder in
// the working folder, over the system's WenQuanYi Zen Hei (poppler finds it by its language).
TEST_F(PdfRenderFontTest, SystemFontOverAPredefinedCMapAgrees) {
  const std::string gb1 = "/usr/share/poppler/cMap/Adobe-GB1";
  if (!std::filesystem::exists(gb1 + "/UniGB-UCS2-H")) GTEST_SKIP() << "poppler-data is needed";
  std::filesystem::create_directory_symlink(gb1, At("encoding"));
  const std::string pdf = At("named.pdf");
  Write(pdf, TypeZeroPage("6C495B57 65876728 0041", "<< /Type /Font /Subtype /Type0 /BaseFont /WenQuanYiZenHei /Encoding /UniGB-UCS2-H /DescendantFonts [6 0 R] >>",
                          "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /WenQuanYiZenHei /CIDSystemInfo << /Registry (Adobe) "
                          "/Ordering (GB1) /Supplement 4 >> /DW 1000 /W [34 [600]] /FontDescriptor 7 0 R >>",
                          {"<< /Type /FontDescriptor /FontName /WenQuanYiZenHei /Flags 4 /FontBBox [0 -200 1000 900] "
                           "/ItalicAngle 0 /Ascent 900 /Descent -200 /CapHeight 700 /StemV 80 >>"}));
  ExpectAgreement(pdf, 20, "UniGB-UCS2-H", At(""));  // a page left blank gives 12.5
}

// DejaVu Sans embedded, its glyphs chosen by one- and two-byte codes of a CMap stream.
TEST_F(PdfRenderFontTest, EmbeddedProgramOverACMapStreamAgrees) {
  std::ifstream file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
  if (!file) GTEST_SKIP() << "fonts-dejavu-core is needed";
  const std::string program((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::string cmap =
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /Test-H def "
      "2 begincodespacerange <00> <7F> <8000> <FFFF> endcodespacerange "
      "2 begincidrange <41> <5A> 36 <8000> <80FF> 300 endcidrange 1 begincidchar <9000> 60 endcidchar "
      "endcmap CMapName currentdict /CMap defineresource pop end end";
  const std::string pdf = At("embedded.pdf");
  Write(pdf, TypeZeroPage("41424380058010 9000 5A", "<< /Type /Font /Subtype /Type0 /BaseFont /DejaVuSans /Encoding 8 0 R /DescendantFonts [6 0 R] >>",
                          "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /DejaVuSans /CIDSystemInfo << /Registry (Adobe) "
                          "/Ordering (Identity) /Supplement 0 >> /DW 700 /CIDToGIDMap /Identity /FontDescriptor 7 0 R >>",
                          {"<< /Type /FontDescriptor /FontName /DejaVuSans /Flags 32 /FontBBox [-1021 -463 1793 1232] "
                           "/ItalicAngle 0 /Ascent 928 /Descent -236 /CapHeight 700 /StemV 80 /FontFile2 9 0 R >>",
                           StreamObject("/Type /CMap /CMapName /Test-H", cmap), StreamObject("", program)}));
  ExpectAgreement(pdf, 22, "CMap stream");  // a page left blank gives 12
}

}  // namespace
