// Text in written PDF: the text operators the writer chooses, text arrays, the code maps of the
// fonts it makes and their ToUnicode maps, and the fonts found by name; pdftotext and pdffonts
// read the results.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gfx/fnt.h"
#include "pdfengine/gfx/fntft.h"
#include "pdfengine/gfx/fntftfiles.h"
#include "pdfengine/gfx/type1gen.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfupd/WriterObjectFixture.h"
#include "pdfengine/pdfupd/pdfcodemap.h"
#include "pdfengine/pdfupd/pdfupd.h"

namespace {

using namespace pdfengine;
using testsupport::CommandOutput;

// Checks the text side of PdfRW at three levels: the exact operators in the page content, the
// dictionaries and maps of the fonts, and what pdftotext, pdffonts and pikepdf make of the
// finished file. Most tests draw on the fixture's writer_, read PageBox() while the page is open,
// then call Finish() before anything reads path_. The operator test makes a separate writer and
// file for each case, and the code map test at the end encodes text with no writer at all.
// Square() is the glyph callback that the Type 3 tests share.
class TextWriterTest : public pdftest::WriterObjectTest {
 protected:
  // A square glyph of width 500 whose character is 0x100 + its index.
  static void Square(void*, int index, char16_t* character, PdfRW* w) {
    *character = static_cast<char16_t>(0x100 + index);
    // A glyph has to state its width: NewType3Font raises SyntaxError for a callback that does
    // not, as the noWidth case further down shows.
    w->SetCharWidth(500);
    w->Rectangle(0, 0, 400, 400);
    w->Fill();
  }
  // Standard error is merged into the answer, so a complaint from pdftotext fails the comparison
  // instead of vanishing. The file has to be finished first.
  std::string Pdftotext() { return CommandOutput("pdftotext -q '" + path_ + "' - 2>&1"); }
};

TEST_F(TextWriterTest, OperatorsFollowTheTextMatrix) {
  // The content is compared whole, so a superfluous operator fails as surely as a wrong one. The
  // last case shows that 16-bit units go out low byte first: 0x0102 becomes \002\001 and 0x4142
  // becomes the bytes 0x42 0x41, "BA".
  const struct {
    std::function<void(PdfRW*)> draw;
    const char* expected;  // the page's whole content
  } kCases[] = {
      {[](PdfRW* w) {
         w->SetTextMatrix({2, 0, 0, 2, 10, 20});
         // Td counts in text space, which the matrix scales by 2: the 40 units from x 10 to x 50
         // are therefore written as 20.
         w->SetTextMatrix({2, 0, 0, 2, 50, 20});  // the same baseline: a move
         w->SetTextMatrix({2, 0, 0, 2, 50, 30});  // another baseline: a matrix
       },
       "BT\n2 0 0 2 10 20 Tm\n20 0 Td\n2 0 0 2 50 30 Tm\nET\n"},
      {[](PdfRW* w) {
         w->TextMove(10, 20);
         // q may not stand inside a text object, so ET comes first. BT resets the text matrix, so
         // the next object restores the old position with Tm before it moves. TextMove takes
         // absolute positions and the operator a difference: 30 - 10 and 40 - 20 give "20 20 Td".
         w->GSave();  // ends the text object
         w->TextMove(30, 40);
       },
       "BT\n10 20 Td\nET\nq\nBT\n1 0 0 1 10 20 Tm\n20 20 Td\nET\n"},
      {[](PdfRW* w) {
         const char* const strings[] = {"a", "b", "c"};
         const double adjustments[] = {-100, 50.5, 0};
         w->TextMove(0, 0);
         // Each adjustment follows its string, and one of 0 is left out: nothing stands between
         // (c) and the closing bracket.
         w->ShowTextArray(strings, adjustments, 3);
         w->SetTextSpacing(1, 2);
         w->SetTextRender(3);
       },
       "BT\n0 0 Td\n[(a)-100 (b)50.5 (c)]TJ\n1 Tc\n2 Tw\n3 Tr\nET\n"},
      {[](PdfRW* w) { w->ShowText16(u"\u0102\u4142", 2); }, "(\002\001BA)Tj\n"},
  };
  // Each on a writer of its own: the text matrix is kept from one text object to the next.
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const std::string path = folder_.Native("case" + std::to_string(i) + ".pdf");
    PdfRW* writer = PdfRW::Create(path.c_str(), 0);
    writer->AddPage(612, 792);
    kCases[i].draw(writer);
    // The page is still open here, so the final ET in the expected content comes from Finish() and
    // not from a ClosePage().
    ASSERT_TRUE(writer->Finish());
    writer->Release();
    EXPECT_EQ(pdftest::Pikepdf(path, "sys.stdout.write(pdf.pages[0].Contents.read_bytes().decode())"),
              kCases[i].expected)
        << i;
  }
  Finish();
}

TEST_F(TextWriterTest, TextArraysStopAt128Strings) {
  // The vector gets its full size before any c_str() is taken. Growing it later could move the
  // strings and leave dangling pointers in the array below.
  std::vector<std::string> texts(200);
  std::vector<const char*> strings;
  std::vector<double> adjustments(200, -10);
  for (size_t i = 0; i < texts.size(); ++i) {
    texts[i] = "s" + std::to_string(i);
    strings.push_back(texts[i].c_str());
  }
  writer_->AddPage(612, 792);
  writer_->SetFont(writer_->FindFont("Helvetica", nullptr), 10);
  writer_->ShowTextArray(strings.data(), adjustments.data(), 200);
  writer_->ClosePage();
  Finish();
  const std::string page = Contents().at(0);
  EXPECT_EQ(Count(page, "(s"), 128);
  // Counting starts at s0, so s127 is the 128th string. Its own adjustment is still written, and
  // the 72 strings after it are dropped.
  EXPECT_NE(page.find("(s127)-10 ]TJ"), std::string::npos) << page;
}

TEST_F(TextWriterTest, StandardFontsMeasureAndAreFoundOnce) {
  writer_->AddPage(612, 792);
  PdfDictionary* helvetica = writer_->FindFont("Helvetica", nullptr);
  ASSERT_NE(helvetica, nullptr);
  EXPECT_EQ(writer_->FindFont("Helvetica", nullptr), helvetica);
  // The encoding is part of the lookup: the same name with another encoding is a font dictionary
  // of its own.
  EXPECT_NE(writer_->FindFont("Helvetica", "MacRomanEncoding"), helvetica);
  EXPECT_EQ(writer_->FindFont("NoSuchFontAnywhere", nullptr), nullptr);
  EXPECT_STREQ(helvetica->GetName("/Encoding"), "/WinAnsiEncoding");
  writer_->SetFont(helvetica, 10);
  // The standard metrics give H 722 and i 222 thousandths of the size, so "Hi" at size 10 is 9.44
  // wide.
  EXPECT_NEAR(writer_->GetTextWidth("Hi"), 10 * (0.722 + 0.222), 1e-9);
  writer_->TextMove(100, 100);
  writer_->ShowText("Hi");
  // The height of the box follows from the font size, not from the glyphs: it reaches a third of
  // the size below the baseline and the full size above it, here from about 96.67 to 110, although
  // neither letter descends.
  const RectRecord box = writer_->PageBox();
  EXPECT_NEAR(box.x0, 100, 1e-9);
  EXPECT_NEAR(box.x1, 100 + 9.44, 1e-9);
  EXPECT_NEAR(box.y0, 100 - 10.0 / 3, 1e-9);
  EXPECT_NEAR(box.y1, 110, 1e-9);
  writer_->ClosePage();
  Finish();
  EXPECT_EQ(Pdftotext().substr(0, 2), "Hi");
  // Two keys match the two encodings of Helvetica asked for above. The repeated lookup and the
  // unknown name add none.
  const std::string kept = pdftest::Pikepdf(
      path_, "print(repr(pdf.Root.PieceInfo.XXFontMap.Private.Helvetica.BaseFont), "
             "len(pdf.Root.PieceInfo.XXFontMap.Private.keys()))");
  EXPECT_EQ(kept, "pikepdf.Name(\"/Helvetica\") 2\n");
}

// A standard font is written by name, unembedded, while its font object draws with the face the
// font registry holds for the name; a name the registry cannot resolve leaves it without one.
TEST_F(TextWriterTest, StandardFontsDrawWithTheRegistrysFace) {
  struct Case {
    const char* name;
    const char* text;
    const char* face;    // the program's file, "" for none
    double widthOfA;     // the standard metrics, never the face's
  };
  // The paths are compared literally, so these fonts must be installed in exactly these places. In
  // WinAnsiEncoding byte \200 is the euro sign, and in Symbol's encoding a, b and g are alpha,
  // beta and gamma, which the pdftotext checks at the end look for.
  const Case cases[] = {
      {"Helvetica", "Sans \200", "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", 0.667},
      {"Times-Bold", "Serif", "/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf", 0.722},
      {"Courier-Oblique", "Mono", "/usr/share/fonts/truetype/liberation2/LiberationMono-Italic.ttf", 0.6},
      {"Symbol", "abg", "/usr/share/fonts/opentype/urw-base35/StandardSymbolsPS.otf", 0.722},
      {"ZapfDingbats", "", "", 0.692},
  };
  FntFiles::Add("ZapfDingbats", "/ZapfDingbats");  // an alias of itself: the registry finds nothing
  writer_->AddPage(612, 792);
  double y = 700;
  for (const Case& c : cases) {
    PdfDictionary* font = writer_->FindFont(c.name, nullptr);
    ASSERT_NE(font, nullptr) << c.name;
    EXPECT_EQ(font->GetDict("/FontDescriptor"), nullptr) << c.name;
    Fnt* object = gco_Cast<Fnt>(font->GetAttached());
    ASSERT_NE(object, nullptr) << c.name;
    auto* program = static_cast<FntFT*>(object->GetProgram());
    // A std::string must not be built from a null pointer, so both a missing program and a missing
    // path are turned into "" first.
    EXPECT_EQ(std::string(program && program->GetPath() ? program->GetPath() : ""), c.face) << c.name;
    EXPECT_EQ(object->HasProgram(), *c.face ? 1 : 0) << c.name;
    EXPECT_EQ(object->IsEmbedded(), 0) << c.name;
    EXPECT_NEAR(object->GetWidth('A'), c.widthOfA, 1e-9) << c.name;
    for (const char* at = c.text; *at; ++at) {
      if (*at == ' ') continue;
      // Where char is signed, \200 would be passed as -128; the cast makes it code 128.
      FntOutline* outline = object->GetGlyphOutline(static_cast<uint8_t>(*at));
      EXPECT_NE(outline, nullptr) << c.name << " code " << static_cast<int>(static_cast<uint8_t>(*at));
      if (outline) object->FreeOutline(outline);
    }
    writer_->SetFont(font, 12);
    writer_->TextMove(72, y -= 20);
    // ZapfDingbats has no outline text to try, but still shows one glyph so that its font is used
    // on the page too.
    writer_->ShowText(*c.text ? c.text : "4");
  }
  writer_->ClosePage();
  Finish();
  // Written by name only: pdffonts lists each as an unembedded Type 1 font.
  const std::string fonts = CommandOutput("pdffonts '" + path_ + "'");
  for (const Case& c : cases) {
    // The newline before and the space after tie the match to a whole name at the start of a row,
    // not to part of a longer one.
    const size_t line = fonts.find(std::string("\n") + c.name + " ");
    ASSERT_NE(line, std::string::npos) << c.name << "\n" << fonts;
    const std::string row = fonts.substr(line + 1, fonts.find('\n', line + 1) - line - 1);
    EXPECT_NE(row.find("Type 1 "), std::string::npos) << row;
    EXPECT_NE(row.find(" no  "), std::string::npos) << row;  // emb no
  }
  const std::string text = Pdftotext();
  EXPECT_NE(text.find("Sans \u20AC"), std::string::npos) << text;
  EXPECT_NE(text.find("Serif"), std::string::npos) << text;
  EXPECT_NE(text.find("Mono"), std::string::npos) << text;
  EXPECT_NE(text.find("\u03B1\u03B2\u03B3"), std::string::npos) << text;
}

TEST_F(TextWriterTest, Type3FontsMapTheirCharacters) {
  writer_->AddPage(612, 792);
  // The 250 glyphs stand for U+0100 to U+01F9 and get codes from 1 up. U+0140 is index 64 and so
  // code 65, which appears as "A" in the content.
  PdfDictionary* font = writer_->NewType3Font("Squares", 250, true, true, Square, nullptr);
  writer_->SetFont(font, 20);
  writer_->TextMove(72, 700);
  writer_->ShowText(u"\u0100\u0101\u0140");
  // A width of 500 is half the font size: three glyphs at size 20 advance 30 units, from 72 to
  // 102.
  EXPECT_NEAR(writer_->PageBox().x1, 72 + 3 * 20 * 0.5, 1e-9);
  writer_->TextMove(72, 600);
  writer_->ShowText(u"x\u0102");  // x has no glyph: the glyph of the smallest character
  writer_->ClosePage();
  Finish();
  const std::string page = Contents().at(0);
  EXPECT_NE(page.find("(\001\002A)Tj"), std::string::npos) << page;
  EXPECT_NE(page.find("(\001\003)Tj"), std::string::npos) << page;
  // A beginbfchar block may hold at most 100 entries, so 250 codes need blocks of 100, 100 and 50.
  // They start at codes 1, 0x65 (101) and 0xc9 (201), and the last code is 0xfa (250).
  const std::string cmap =
      pdftest::Pikepdf(path_, "f = pdf.pages[0].Resources.Font\n"
                              "t = f[list(f.keys())[0]]\n"
                              "print(t.ToUnicode.read_bytes().decode(), t.Widths[0], t.Encoding.Differences[1], "
                              "t.LastChar)");
  EXPECT_NE(cmap.find("1 begincodespacerange\n<00><ff>\nendcodespacerange\n100 beginbfchar\n<01> <0100>\n"),
            std::string::npos);
  EXPECT_NE(cmap.find("<64> <0163>\nendbfchar\n100 beginbfchar\n<65> <0164>\n"), std::string::npos);
  EXPECT_NE(cmap.find("endbfchar\n50 beginbfchar\n<c9> <01c8>\n"), std::string::npos);
  EXPECT_NE(cmap.find("<fa> <01f9>\nendbfchar\nendcmap\n"), std::string::npos) << cmap;
  // The glyph name is G and the character in decimal: the first one, 0x100, is G256.
  EXPECT_NE(cmap.find("500 /G256 250"), std::string::npos) << cmap;
  EXPECT_EQ(Pdftotext().substr(0, 6), "\xc4\x80\xc4\x81\xc5\x80");
}

TEST_F(TextWriterTest, Type3FontsHaveAtMost254Glyphs) {
  writer_->AddPage(612, 792);
  EXPECT_NE(writer_->NewType3Font("Full", 254, false, false, Square, nullptr), nullptr);
  EXPECT_EQ(Raised([&] { writer_->NewType3Font("Over", 255, false, false, Square, nullptr); }),
            "SyntaxError");
  auto noWidth = [](void*, int, char16_t* character, PdfRW*) { *character = 'a'; };
  EXPECT_EQ(Raised([&] { writer_->NewType3Font("NoWidth", 1, false, false, noWidth, nullptr); }),
            "SyntaxError");
  writer_->Rectangle(0, 0, 1, 1);  // the page writer is current again
  writer_->ClosePage();
  Finish();
}

TEST_F(TextWriterTest, GeneratedType1FontsNameTheirGlyphs) {
  // Glyph index i draws a bar of width 100 + i for the character "a" + i.
  auto bar = [](void*, int index, char16_t* character, T1Gen* gen) {
    *character = static_cast<char16_t>(u'a' + index);
    gen->BeginGlyphWidth(index, 100 + index);
    gen->MoveTo(10, 0);
    gen->LineTo(10, 500);
    gen->LineTo(60, 500);
    gen->ClosePath();
    gen->EndGlyph();
  };
  writer_->AddPage(612, 792);
  PdfDictionary* unicode = writer_->MakeType1Font("EMBEDDED_Bars", 3, 0x40000, 0x2, bar, nullptr);
  // 0x1 is passed here, yet the descriptor's flags are expected without it, because the glyph
  // widths 100, 101 and 102 differ.
  PdfDictionary* plain = writer_->MakeType1Font("Plain Bars", 3, 0x1, 0, bar, nullptr);
  // 0x2 and 0x4 exclude each other. Together they end in a failed assertion, which FatalOf
  // catches, not in a raised error as with the Type 3 limits.
  EXPECT_EQ(FatalOf([&] { writer_->NewType1Font("Both", 0, 0x2 | 0x4); }), "assert: !fs->isUnicode || !fs->isSymbolic");
  writer_->SetFont(unicode, 10);
  writer_->TextMove(72, 700);
  writer_->ShowText("cab");
  writer_->ClosePage();
  Finish();
  EXPECT_STREQ(plain->GetName("/BaseFont"), "/Plain#20Bars");
  EXPECT_EQ(plain->GetInt("/FontDescriptor/Flags", 0), 32);  // standard names, widths not equal
  EXPECT_EQ(unicode->GetInt("/FontDescriptor/Flags", 0), 32 | 0x40000);
  const std::string fonts = CommandOutput("pdffonts '" + path_ + "'");
  // The last three words are the emb, sub and uni columns: embedded, not a subset, with a
  // ToUnicode map. The match includes the column spacing of pdffonts.
  EXPECT_NE(fonts.find("EMBEDDED_Bars                        Type 1            Custom           yes no  yes"),
            std::string::npos)
      << fonts;
  EXPECT_EQ(Pdftotext().substr(0, 3), "cab");
  const std::string names = pdftest::Pikepdf(
      path_, "f = pdf.pages[0].Resources.Font\nfor k in sorted(f.keys()): print(list(f[k].Encoding.Differences), "
             "list(f[k].Widths), int(f[k].FontDescriptor.FontFile.Length3))");
  // Widths follow the glyph index: b is index 1 and c index 2, hence 101 and 102.
  EXPECT_NE(names.find("[1, pikepdf.Name(\"/b\"), pikepdf.Name(\"/c\")] [101, 102] 533"), std::string::npos) << names;
}

TEST(CodeMapTest, WideTextOfUnknownCharactersTakesTheSmallestMapped) {
  PdfCodeMap* map = PdfCodeMap::New(true);
  map->Map(u'z', 1, 0.5);
  map->Map(u'c', 2, 0.5);
  map->Map(u'q', 3, 0.5);
  map->SetGlyphCount(3);
  uint8_t codes[PdfCodeMap::kBufferSize];
  ASSERT_EQ(map->Encode(u"qzAc", codes), 4);
  // q and z give their own codes 3 and 1. A is not mapped and takes the code of c, the smallest
  // character, which is 2; the smallest code would have been 1, that of z.
  EXPECT_EQ(std::vector<int>(codes, codes + 4), (std::vector<int>{3, 1, 2, 2}));
  std::u16string longText(600, u'c');
  // Text too long for the buffer is cut, not refused: of 600 characters, one fewer than the
  // buffer's size is encoded.
  EXPECT_EQ(map->Encode(longText.c_str(), codes), PdfCodeMap::kBufferSize - 1);
  map->Release();
}

}  // namespace
