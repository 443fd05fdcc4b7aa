// oxu-pdfrender against poppler on the fonts that draw through procedures and CIDs: a Type 3
// font ps2pdf writes from a PostScript font of three shapes (filled and stroked glyphs, in two
// colours), the Identity-H fonts cairo writes for DejaVu Sans and for a CJK face, a CJK system
// font over a predefined CMap and an embedded program over a CMap stream of the file; Type 3
// fonts encoded by a name, a base encoding and differences, and Type 3 fonts built to hurt.
#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "PdfRenderPeer.h"
#include "hosts/io/PartsLeftOut.h"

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

// Pixels darker than mid-grey in a PNG file; -1 when it cannot be read.
int DarkPixels(const std::string& png) {
  cairo_surface_t* surface = testsupport::ReadPng(png);
  int dark = -1;
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    dark = 0;
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y)
      for (int x = 0; x < cairo_image_surface_get_width(surface); ++x)
        dark += data[y * stride + 4 * x + 1] < 128 ? 1 : 0;
  }
  cairo_surface_destroy(surface);
  return dark;
}

// A Type 3 font (object 5) whose code 65 draws a square of 750 units, its /CharProcs object 6,
// its encoding and resources as given; the page shows code 65 at 100 points.
std::string TypeThreePage(const std::string& encoding, const std::string& glyph = "0 0 750 750 re f",
                          const std::string& fontEntries = "", const std::vector<std::string>& more = {}) {
  std::vector<std::string> extra = {"<< /Type /Font /Subtype /Type3 /FontMatrix [0.001 0 0 0.001 0 0] /FontBBox [0 0 750 750] "
                                    "/FirstChar 65 /LastChar 65 /Widths [750] /CharProcs 6 0 R /Encoding " +
                                        encoding + " " + fontEntries + " >>",
                                    "<< /A 7 0 R /square 7 0 R >>", StreamObject("", "750 0 0 0 750 750 d1 " + glyph)};
  extra.insert(extra.end(), more.begin(), more.end());
  return OnePage("BT /F1 100 Tf 20 20 Td (A) Tj ET", "<< /Font << /F1 5 0 R >> >>", extra);
}

// The encodings a Type 3 font names code 65 by: each draws the 75-point square at 72 dpi, as
// pdftoppm does; a name no encoding has fails the page and says why.
TEST_F(PdfRenderFontTest, TypeThreeEncodingsByNameAndDictionary) {
  const std::pair<const char*, std::string> encodings[] = {
      {"differences", "<< /Differences [65 /square] >>"},
      {"base encoding", "<< /BaseEncoding /WinAnsiEncoding >>"},
      {"encoding name", "/WinAnsiEncoding"}};
  for (const auto& [name, encoding] : encodings) {
    const std::string pdf = At("type3.pdf"), ours = At("ours.png"), theirs = At("theirs");
    Write(pdf, TypeThreePage(encoding));
    ASSERT_TRUE(Succeeds(std::string(OXU_PDFRENDER) + " '" + pdf + "' -o '" + ours + "'")) << name;
    ASSERT_TRUE(Succeeds("pdftoppm -r 72 -png -singlefile '" + pdf + "' '" + theirs + "'")) << name;
    EXPECT_EQ(DarkPixels(theirs + ".png"), 5625) << name;
    EXPECT_EQ(DarkPixels(ours), 5625) << name;
  }
  // Page 1 in a font of an unknown encoding name, page 2 in one of a known name.
  const std::string font = "<< /Type /Font /Subtype /Type3 /FontMatrix [0.001 0 0 0.001 0 0] /FontBBox [0 0 750 750] "
                           "/FirstChar 65 /LastChar 65 /Widths [750] /CharProcs 6 0 R /Encoding ";
  const std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 150] /Contents 4 0 R /Resources << /Font << /F1 ";
  const std::string pdf = At("unknown.pdf"), errors = At("errors.txt");
  Write(pdf, BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 8 0 R] /Count 2 >>",
                       page + "5 0 R >> >> >>", StreamObject("", "BT /F1 100 Tf 20 20 Td (A) Tj ET"),
                       font + "/NoSuchEncoding >>", "<< /A 7 0 R >>",
                       StreamObject("", "750 0 0 0 750 750 d1 0 0 750 750 re f"), page + "9 0 R >> >> >>",
                       font + "/WinAnsiEncoding >>"}));
  ASSERT_TRUE(Succeeds(std::string(OXU_PDFRENDER) + " '" + pdf + "' --page 2 -o '" + At("second.png") + "'"));
  EXPECT_EQ(DarkPixels(At("second.png")), 5625);
  const int status =
      std::system((std::string(OXU_PDFRENDER) + " '" + pdf + "' -o '" + At("unknown.png") + "' 2>'" + errors + "'").c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  std::ifstream in(errors);
  const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(said.find("unknown encoding"), std::string::npos) << said;
  EXPECT_NE(said.find(pdf), std::string::npos) << said;
}

// Type 3 fonts built to hurt: each page draws what it can (exit 0) or fails naming the file
// (exit 1), and never crashes.
TEST_F(PdfRenderFontTest, HostileTypeThreeFontsDrawOrFail) {
  std::string longDifferences = "<< /Differences [0";
  for (int i = 0; i < 10000; ++i) longDifferences += " /g" + std::to_string(i);
  longDifferences += " 65 /square] >>";
  const struct {
    const char* name;
    std::string pdf;
    int dark;  // the square's pixels when the page draws it whole, else -1: drawn without a part, or failed
  } cases[] = {
      {"10,000 differences", TypeThreePage(longDifferences), 5625},
      {"codes past 255", TypeThreePage("<< /Differences [250 /a /b /c /d /e /f /g /h 1e30 /x -5 /y 65 /square] >>"), 5625},
      {"procedure not a stream", OnePage("BT /F1 100 Tf 20 20 Td (A) Tj ET", "<< /Font << /F1 5 0 R >> >>",
                                         {"<< /Type /Font /Subtype /Type3 /FontMatrix [0.001 0 0 0.001 0 0] /FirstChar 65 "
                                          "/LastChar 65 /Widths [750] /CharProcs << /square 42 >> /Encoding "
                                          "<< /Differences [65 /square] >> >>"}),
       0},
      {"glyph showing itself through a form",
       TypeThreePage("<< /Differences [65 /square] >>", "/Fm Do", "/Resources << /XObject << /Fm 8 0 R >> /Font << /F1 5 0 R >> >>",
                     {StreamObject("/Type /XObject /Subtype /Form /BBox [0 0 1000 1000] /Resources << /Font << /F1 5 0 R >> >>",
                                   "BT /F1 1 Tf (A) Tj ET 0 0 750 750 re f")}),
       -1},
  };
  for (const auto& c : cases) {
    const std::string pdf = At("hostile.pdf"), ours = At("hostile.png"), errors = At("errors.txt");
    std::filesystem::remove(ours);
    Write(pdf, c.pdf);
    const int status = std::system((std::string(OXU_PDFRENDER) + " '" + pdf + "' -o '" + ours + "' 2>'" + errors + "'").c_str());
    ASSERT_TRUE(WIFEXITED(status)) << c.name;
    const int code = WEXITSTATUS(status);
    std::ifstream in(errors);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (c.dark >= 0) {
      EXPECT_EQ(code, 0) << c.name << ": " << said;
      EXPECT_EQ(DarkPixels(ours), c.dark) << c.name;
    } else {
      const bool partly = code == hostio::kExitPartsLeftOut && said.find(": warning: ") != std::string::npos;
      EXPECT_TRUE(partly || (code == 1 && said.find(pdf) != std::string::npos)) << c.name << ": " << code << " " << said;
    }
  }
}

// DejaVu Sans with every glyph location moved past the end of its glyph data: FreeType opens it
// and would draw each glyph as nothing.
std::string WithLocationsPastGlyphData(std::string font) {
  auto word = [&](size_t at) {
    return uint32_t{static_cast<uint8_t>(font[at])} << 24 | uint32_t{static_cast<uint8_t>(font[at + 1])} << 16 |
           uint32_t{static_cast<uint8_t>(font[at + 2])} << 8 | static_cast<uint8_t>(font[at + 3]);
  };
  size_t locations = 0, locationsLength = 0;
  uint32_t glyphDataLength = 0;
  const size_t tables = static_cast<uint8_t>(font[4]) << 8 | static_cast<uint8_t>(font[5]);
  for (size_t i = 0; i < tables; ++i) {
    const size_t entry = 12 + 16 * i;
    const std::string tag = font.substr(entry, 4);
    if (tag == "loca") locations = word(entry + 8), locationsLength = word(entry + 12);
    if (tag == "glyf") glyphDataLength = word(entry + 12);
  }
  for (size_t at = locations; at + 4 <= locations + locationsLength; at += 4) {  // long offsets
    const uint32_t moved = word(at) + glyphDataLength;
    for (int b = 0; b < 4; ++b) font[at + b] = static_cast<char>(moved >> (24 - 8 * b));
  }
  return font;
}

// An embedded font the engine cannot use: the text is drawn by a substitute, a warning names the
// font, and the exit status says the page lacks part of what the file asks.
TEST_F(PdfRenderFontTest, AFontWhoseGlyphsLieOutsideItsDataIsSubstituted) {
  std::ifstream file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
  if (!file) GTEST_SKIP() << "fonts-dejavu-core is needed";
  const std::string program((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  for (const bool broken : {false, true}) {
    const std::string pdf = At("font.pdf"), ours = At("font.png"), errors = At("errors.txt");
    Write(pdf, OnePage("BT /F1 60 Tf 10 40 Td (HHH) Tj ET", "<< /Font << /F1 5 0 R >> >>",
                       {"<< /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans /FirstChar 32 /LastChar 126 "
                        "/Encoding /WinAnsiEncoding /FontDescriptor 6 0 R >>",
                        "<< /Type /FontDescriptor /FontName /DejaVuSans /Flags 32 /FontBBox [-1021 -463 1793 1232] "
                        "/ItalicAngle 0 /Ascent 928 /Descent -236 /CapHeight 700 /StemV 80 /FontFile2 7 0 R >>",
                        StreamObject("", broken ? WithLocationsPastGlyphData(program) : program)}));
    const int status = std::system((std::string(OXU_PDFRENDER) + " '" + pdf + "' -o '" + ours + "' 2>'" + errors + "'").c_str());
    std::ifstream in(errors);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(WIFEXITED(status)) << broken;
    EXPECT_EQ(WEXITSTATUS(status), broken ? hostio::kExitPartsLeftOut : 0) << said;
    EXPECT_EQ(said.find("embedded font /DejaVuSans (object 7) not read, a substitute draws its text: its glyph "
                        "locations point past its glyph data") != std::string::npos, broken) << said;
    EXPECT_GT(DarkPixels(ours), 300) << broken;  // three letters H, in the font or its substitute
  }
}

}  // namespace
