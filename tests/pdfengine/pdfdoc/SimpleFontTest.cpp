/*
 * Builds simple and CID fonts from dictionaries written as text and checks the names, widths,
 * encodings, Unicode maps and glyph programs they end up with. Make puts the dictionary and up to
 * two streams into a one-page document, opens it and builds the font, which the fixture keeps and
 * releases. Each call replaces the font and document of the one before, so a test can run through
 * several cases in a row, but a pointer taken from an earlier font must not be used after it.
 * Embedded programs are cut from or copied from a font installed on the system.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gco/rt_options.h"
#include "pdfengine/gfx/charenc.h"
#include "pdfengine/gfx/charmap.h"
#include "pdfengine/gfx/fntft.h"
#include "pdfengine/gfx/fntftfiles.h"
#include "pdfengine/gfx/stdfonts.h"
#include "pdfengine/pdfdoc/fntpt1.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "PdfFiles.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdfengine {
namespace {

using pdftest::PdfFile;

const char* kSans = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

// A file that cannot be opened gives an empty string, not an error, and Make would then leave the
// program out. Tests that need the font therefore check for this or fail on what follows.
std::string FileBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Font dictionaries as objects 10 on of a small document; object 5 is the embedded program
// when one is given.
class SimpleFontTest : public testsupport::EngineFixture {
 protected:
  // The font goes before the document that holds its dictionary, and the base class runs last,
  // once both are gone.
  void TearDown() override {
    gco_Release(font_);
    gco_Release(doc_);
    EngineFixture::TearDown();
  }
  // Streams go to objects 5 on in order.
  FntPT1* Make(const std::string& dictionary, int kind = FntPT1::kType1, const std::string& program = "",
               const std::string& secondStream = "") {
    PdfFile f;
    pdftest::AddPages(f, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    f.objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] >>";
    f.objects[10] = dictionary;
    // An empty string means that the object is not written at all. The second stream is object 6
    // even when there is no program, so dictionaries can always refer to a ToUnicode or CID map as
    // 6 0 R.
    if (!program.empty()) f.objects[5] = pdftest::StreamBody("", program);
    if (!secondStream.empty()) f.objects[6] = pdftest::StreamBody("", secondStream);
    gco_Release(font_);
    // Cleared before anything below can raise. Tests make bad dictionaries on purpose, and
    // TearDown would otherwise release the old font a second time.
    font_ = nullptr;
    gco_Release(doc_);
    doc_ = pdftest::OpenBytes(folder_, f.Build());
    PdfDictionary* font = doc_->Get(10)->AsDictionary();
    // The kind of font comes from the argument and not from /Subtype, which is how a dictionary
    // without one can still be built as a CID font.
    font_ = FntPT1::NewEx(font, kind, font);
    return font_;
  }
  // The code indexes the table directly and has to be within 0 to 255. A code without a name gives
  // null.
  const char* NameAt(int code) { return font_->GetEncoding()->GetNames()[code]; }
  // The Unicode value of a one-byte code through the font's ToUnicode map.
  uint16_t UnicodeAt(int code) {
    const uint8_t byte = static_cast<uint8_t>(code);
    uint16_t out[4] = {};
    int32_t written = 0;
    // The count written is in bytes, two for each UTF-16 unit. Only the first unit is returned,
    // and 0 when the map wrote none, so a code with several units needs its own call to Map.
    font_->GetToUnicode()->Map(&byte, 1, reinterpret_cast<uint8_t*>(out), sizeof out, &written);
    return written >= 2 ? out[0] : 0;
  }

  PdfDoc* doc_ = nullptr;
  FntPT1* font_ = nullptr;
  testsupport::ScratchFolder folder_;
};

TEST_F(SimpleFontTest, NamesWidthsAndEncodingsOfTheDictionary) {
  Make("<< /Type /Font /Subtype /Type1 /BaseFont /Foo /FirstChar 32 /LastChar 35 /Widths [250 300] >>");
  // Widths count from /FirstChar: code 33 has the second entry, 300 / 1000 = 0.3.
  EXPECT_DOUBLE_EQ(font_->GetWidth(33), 0.3);
  EXPECT_DOUBLE_EQ(font_->GetWidth(34), 0.6);  // beyond the end of /Widths
  // Code 40 is past /LastChar and has no width, unlike code 34 above, which is within the range
  // but finds /Widths too short.
  EXPECT_DOUBLE_EQ(font_->GetWidth(40), 0.0);

  // The subset tag of six letters is dropped from the name. What remains is matched to a standard
  // font, but the font keeps reporting its own name.
  Make("<< /Type /Font /Subtype /Type1 /BaseFont /ABCDEF+Arial,Bold >>");
  ASSERT_NE(font_->GetStandardRecord(), nullptr);
  EXPECT_STREQ(font_->GetStandardRecord()->name, "Helvetica-Bold");
  EXPECT_STREQ(font_->GetName(), "Arial,Bold");
  EXPECT_DOUBLE_EQ(font_->GetWidth('A'), 0.722);  // the standard widths when /Widths is absent

  // "Font" is not a six-letter tag, so here the part before the plus sign is the name and the rest
  // is dropped.
  Make("<< /Type /Font /Subtype /Type1 /BaseFont /Font+12 /FirstChar 0 /LastChar 0 /Widths [1] >>");
  EXPECT_STREQ(font_->GetName(), "Font");

  // /Differences counts on from 32, so /CR stands for 33 and /A for 34. The skipped name still
  // uses up its code.
  Make("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /Encoding << /BaseEncoding /StandardEncoding "
       "/Differences [32 /space /CR /A] >> >>");
  EXPECT_STREQ(NameAt(32), "space");
  EXPECT_STREQ(NameAt(33), "exclam");  // the control name was not set
  EXPECT_STREQ(NameAt(34), "A");

  Make("<< /Type /Font /Subtype /Type1 /BaseFont /Symbol,Bold /Encoding /WinAnsiEncoding >>");
  // A style suffix does not hide the Symbol font, and its own encoding wins over the one the
  // dictionary asks for.
  EXPECT_EQ(font_->GetEncodingId(), CharEnc::kSymbol);

  // 65536 is bit 17 of /Flags, which marks an all-capitals font in the PDF standard. The name /a
  // given for code 97 is therefore turned into A.
  Make("<< /Type /Font /Subtype /Type1 /BaseFont /Caps /FontDescriptor << /Flags 65536 >> /FirstChar 0 "
       "/LastChar 0 /Widths [1] /Encoding << /Differences [97 /a] >> >>");
  EXPECT_STREQ(NameAt(97), "A");

  Make("<< /Type /Font /BaseFont /Wide >>", FntPT1::kCID);
  // Without /DW a CID font falls back to 1000 units, that is 1.0.
  EXPECT_DOUBLE_EQ(font_->GetMissingWidth(), 1.0);

  // Gives code 41, an A in the encoding, the value of B, so that a name changed by the map would
  // be noticed.
  const std::string map =
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap 1 begincodespacerange <00> <FF> "
      "endcodespacerange 1 beginbfchar <41> <0042> endbfchar endcmap end end";
  PdfFile f;
  pdftest::AddPages(f, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  f.objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] >>";
  f.objects[10] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /StandardEncoding /ToUnicode 11 0 R >>";
  f.objects[11] = pdftest::StreamBody("", map);
  // Make is not used here, so the font and document of the last case are released by hand before
  // the members are set again.
  gco_Release(font_);
  gco_Release(doc_);
  doc_ = pdftest::OpenBytes(folder_, f.Build());
  font_ = FntPT1::New(doc_->Get(10)->AsDictionary());
  EXPECT_NE(font_->GetToUnicode(), nullptr);
  EXPECT_STREQ(NameAt('A'), "A");  // the encoding keeps its names
}

TEST_F(SimpleFontTest, EmbeddedTrueTypePrograms) {
  const std::string program = FileBytes(kSans);
  ASSERT_FALSE(program.empty());
  Make("<< /Type /Font /Subtype /TrueType /BaseFont /ABCDEF+LiberationSans /Encoding /WinAnsiEncoding "
       "/FontDescriptor << /Flags 4 /FontFile2 5 0 R >> /FirstChar 32 /LastChar 126 /Widths [] >>",
       FntPT1::kTrueType, program);
  // The dictionary sets flag 4, symbolic, but also names /WinAnsiEncoding, and the font ends up
  // without the flag.
  EXPECT_FALSE(font_->HasFlags(kFntSymbolic));
  EXPECT_TRUE(font_->IsEmbedded());
  ASSERT_NE(font_->GetProgram(), nullptr);
  // A scale of 20 makes the A about 13 pixels wide, so the bound below allows for differences in
  // rasterizing.
  const double m[6] = {20, 0, 0, 20, 0, 0};
  font_->SetMatrix(m);
  FntGlyphBitmap* glyph = font_->RenderGlyph('A', 8);
  ASSERT_NE(glyph, nullptr);
  EXPECT_GT(glyph->width, 5);
  // The glyph record is the caller's until it goes back through the font that made it.
  font_->FreeGlyphRecord(glyph);

  Make("<< /Type /Font /Subtype /TrueType /BaseFont /LiberationSans /FontDescriptor << /Flags 32 /FontFile2 5 0 R >> "
       "/FirstChar 32 /LastChar 32 /Widths [278] >>",
       FntPT1::kTrueType, program);
  // A font flagged as nonsymbolic and without /Encoding gets this encoding by default.
  EXPECT_EQ(font_->GetEncodingId(), CharEnc::kWinAnsiMS);
}

TEST_F(SimpleFontTest, BadDictionariesAndDamagedPrograms) {
  // /BaseFont is missing, and a font cannot be built without it.
  EXPECT_EQ(Raised([&] { Make("<< /Type /Font /Subtype /Type1 >>"); }), "invalidresource");
  EXPECT_EQ(Raised([&] {
              Make("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Differences [32 (x)] >> >>");
            }),
            "invalidobject");
  // The range is reversed, with /FirstChar 9 above /LastChar 3.
  EXPECT_EQ(Raised([&] { Make("<< /Type /Font /Subtype /Type1 /BaseFont /F /FirstChar 9 /LastChar 3 /Widths [] >>"); }),
            "invalidresource");
  // A font that is neither standard nor given widths can be built; the error comes only when a
  // width is asked for.
  Make("<< /Type /Font /Subtype /Type1 /BaseFont /NothingKnown >>");
  EXPECT_EQ(Raised([&] { font_->GetWidth(65); }), "Failure");

  const std::string whole = FileBytes(kSans);
  // The noise is computed from the index and not drawn at random, so each run tests the same
  // bytes.
  std::string noise(4096, 0);
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>(i * 7919u >> 3);
  // A file cut off after 400 bytes, one of nothing but zeros, and one without structure. None of
  // them may raise: the font is built without a program, gives null for glyphs and outlines, and
  // keeps the widths of its dictionary.
  for (const std::string& program : {whole.substr(0, 400), std::string(4096, '\0'), noise}) {
    Make("<< /Type /Font /Subtype /TrueType /BaseFont /Broken /FontDescriptor << /Flags 32 /FontFile2 5 0 R >> "
         "/FirstChar 32 /LastChar 32 /Widths [278] >>",
         FntPT1::kTrueType, program);
    EXPECT_EQ(font_->GetProgram(), nullptr);
    EXPECT_FALSE(font_->IsEmbedded());
    EXPECT_EQ(font_->RenderGlyph(32, 8), nullptr);
    EXPECT_EQ(font_->GetGlyphOutline(32), nullptr);
    EXPECT_DOUBLE_EQ(font_->GetWidth(32), 0.278);
  }
}

// A one-byte ToUnicode CMap of the given bfchar lines.
std::string ToUnicodeMap(const std::string& entries, int count) {
  // The count is written as given, so it has to equal the number of pairs in the entries.
  return "/CIDInit /ProcSet findresource begin 12 dict begin begincmap 1 begincodespacerange <00> <FF> "
         "endcodespacerange " + std::to_string(count) + " beginbfchar " + entries + " endbfchar endcmap end end";
}

// Every code 00 to FF given the same value.
std::string EveryCodeMap(const char* value) {
  std::string entries;
  for (int code = 0; code < 256; ++code) {
    char line[32];
    // One entry looks like "<41> <0041> ", 12 characters, well within the buffer for the
    // four-digit values used here.
    std::snprintf(line, sizeof line, "<%02X> <%s> ", code, value);
    entries += line;
  }
  return ToUnicodeMap(entries, 256);
}

TEST_F(SimpleFontTest, ToUnicodeMapsAreLaidOverTheEncoding) {
  // Code 0 gets no value: the table is kept, the map's values over the encoding's, no name changes.
  Make("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /StandardEncoding /ToUnicode 6 0 R >>",
       FntPT1::kType1, "", ToUnicodeMap("<41> <0042> <C6> <00660069>", 2));
  ASSERT_NE(font_->GetToUnicode(), nullptr);
  EXPECT_EQ(UnicodeAt('A'), 0x42);          // from the map
  EXPECT_EQ(UnicodeAt('a'), 0x61);          // from the encoding
  // 0xFFFF in the table marks a code without a value.
  EXPECT_EQ(UnicodeAt(0), 0xFFFF);          // from neither
  EXPECT_STREQ(NameAt('A'), "A");
  EXPECT_EQ(font_->GetToUnicodeKind(), 1);
  EXPECT_EQ(font_->GetCodeMode(), 0);       // a simple font's codes stay single bytes
  EXPECT_NE(font_->GetCodeToUnicode(), nullptr);
  {
    const uint8_t code = 0xC6;  // several units, from the map's own entry
    uint16_t out[4] = {};
    int32_t written = 0;
    font_->GetToUnicode()->Map(&code, 1, reinterpret_cast<uint8_t*>(out), sizeof out, &written);
    // Four bytes are two units, f and i, where UnicodeAt would have shown only the first.
    EXPECT_EQ(written, 4);
    EXPECT_EQ((std::vector<uint16_t>{out[0], out[1]}), (std::vector<uint16_t>{0x66, 0x69}));
  }

  // Every code named by the glyph list: the encoding says it all and the table is dropped.
  Make("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /ToUnicode 6 0 R >>", FntPT1::kType1, "",
       EveryCodeMap("0041"));
  // The value 0041 has the glyph name A, so the names can stand in for the map. All codes are
  // renamed, which the checks at both ends of the range show.
  EXPECT_EQ(font_->GetToUnicode(), nullptr);
  EXPECT_EQ(font_->GetToUnicodeKind(), 0);
  EXPECT_STREQ(NameAt(0), "A");
  EXPECT_STREQ(NameAt(0xFF), "A");
  EXPECT_EQ(font_->GetTextQuality(), 1);

  // A dingbat font drops it too, unless its Unicode values are wanted as the map gives them.
  for (bool unicodeDingbats : {false, true}) {
    rt_Options::SetBool("UnicodeDingbats", unicodeDingbats);
    Make("<< /Type /Font /Subtype /Type1 /BaseFont /ZapfDingbats /ToUnicode 6 0 R >>", FntPT1::kType1, "",
         EveryCodeMap("2701"));
    EXPECT_EQ(font_->GetToUnicode() != nullptr, unicodeDingbats);
    // U+2701 is the dingbat a1, so code 0x30 takes its name from the map and not from the font's
    // own encoding. This holds whether the table is kept or not.
    EXPECT_STREQ(NameAt(0x30), "a1");
    EXPECT_NE(font_->GetDingbatsMap(), nullptr);  // its names are not those of the encoding
  }
  // The option is static and has to be put back. Without a ToUnicode map the names are the
  // encoding's own again, and no dingbats map is made.
  rt_Options::SetBool("UnicodeDingbats", false);
  Make("<< /Type /Font /Subtype /Type1 /BaseFont /ZapfDingbats >>");
  EXPECT_EQ(font_->GetDingbatsMap(), nullptr);
}

TEST_F(SimpleFontTest, ASubstituteProgramDrawsTheCodesOfTheEncodingBesideAToUnicodeMap) {
  Make("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding /ToUnicode 6 0 R >>",
       FntPT1::kType1, "", ToUnicodeMap("<93> <201C>", 1));
  ASSERT_NE(font_->GetToUnicode(), nullptr);  // the map is kept beside the encoding
  // Find hands over a reference, which the test gives back right after ReplaceProgram. From then
  // on the program is reached through the font that holds it.
  FntFT* substitute = FntFiles::Find("Helvetica");
  ASSERT_NE(substitute, nullptr);
  font_->ReplaceProgram(substitute);
  substitute->Release();
  auto* program = static_cast<FntFT*>(font_->GetProgram());
  // WinAnsi's 0x93 is the left double quote, not the control character U+0093.
  EXPECT_EQ(program->GlyphIndex(0x93), program->GlyphIndex(0x201C));
  // Both lookups would also agree if neither character were found, since each would give glyph 0;
  // this check rules that out.
  EXPECT_GT(program->GlyphIndex(0x93), 0);
}

TEST_F(SimpleFontTest, PrivateUseValuesRenameASymbolFont) {
  std::string entries;
  // Codes 20 to 7E get the private-use values F020 to F07E, the way symbol fonts are often mapped.
  for (int code = 0x20; code < 0x7F; ++code) {
    char line[32];
    std::snprintf(line, sizeof line, "<%02X> <F0%02X> ", code, code);
    entries += line;
  }
  // 0x7F - 0x20 = 95, the number of entries the loop has written.
  const std::string map = ToUnicodeMap(entries, 0x7F - 0x20);
  Make("<< /Type /Font /Subtype /Type1 /BaseFont /Symbol /ToUnicode 6 0 R >>", FntPT1::kType1, "", map);
  // The low byte of each value is a code of the Symbol encoding: F041 leads to 41, which is Alpha.
  // Once the names are set, the table is not needed.
  EXPECT_EQ(font_->GetToUnicode(), nullptr);
  EXPECT_EQ(font_->GetToUnicodeKind(), 0);
  EXPECT_STREQ(NameAt(0x41), "Alpha");
  EXPECT_STREQ(NameAt(0x61), "alpha");
  EXPECT_EQ(NameAt(0xC0), nullptr);  // no value: the name of code 0, none

  // An encoding that is not an identity keeps the map as a table.
  Make("<< /Type /Font /Subtype /Type1 /BaseFont /Symbol /Encoding /WinAnsiEncoding /ToUnicode 6 0 R >>",
       FntPT1::kType1, "", map);
  ASSERT_NE(font_->GetToUnicode(), nullptr);
  // The value stays in the private-use area as the map gave it, with no change to a Greek letter.
  EXPECT_EQ(UnicodeAt(0x41), 0xF041);
}

TEST_F(SimpleFontTest, CidWidthsAndVerticalMetrics) {
  // /W mixes both forms, a list from a first CID and a range with one width. The range 300 to 400
  // comes after 1000, out of order, and 2000 to 1000 is reversed and matches nothing.
  Make("<< /Type /Font /Subtype /CIDFontType0 /BaseFont /Cid /DW 900 "
       "/W [1 [500 600] 10 20 300 1000 [700] 300 400 250 2000 1000 800] "
       "/W2 [5 [-900 250 880] 100 200 -1000 300 800] /DW2 [800 -950] >>",
       FntPT1::kCID);
  const struct {
    int code;
    double width;
  } widths[] = {{1, 0.5}, {2, 0.6}, {3, 0.9}, {15, 0.3}, {20, 0.3}, {21, 0.9},
                {350, 0.25}, {1000, 0.7}, {1001, 0.9}, {1500, 0.9}, {65535, 0.9}};
  // The codes lie on and just beside the edges of the ranges: 20 is the last with 0.3, and 21
  // already has the default of 0.9.
  for (const auto& w : widths) EXPECT_DOUBLE_EQ(font_->GetWidth(w.code), w.width) << w.code;

  const struct {
    int code;
    // /W2 lists the vertical advance and then the origin's x and y, while /DW2 lists y before the
    // advance. CID 7 is in no range, so its x is half of its width, 0.9 / 2 = 0.45.
    double w1y, vx, vy;
  } metrics[] = {{5, -0.9, 0.25, 0.88}, {150, -1.0, 0.3, 0.8}, {7, -0.95, 0.45, 0.8}};
  for (const auto& m : metrics) {
    double w1y = 0, vx = 0, vy = 0;
    font_->GetVerticalMetrics(m.code, &w1y, &vx, &vy);
    EXPECT_EQ((std::vector<double>{w1y, vx, vy}), (std::vector<double>{m.w1y, m.vx, m.vy})) << m.code;
  }

  Make("<< /Type /Font /Subtype /CIDFontType0 /BaseFont /Cid >>", FntPT1::kCID);
  double w1y = 0, vx = 0, vy = 0;
  font_->GetVerticalMetrics(3, &w1y, &vx, &vy);
  // With no entries at all the defaults apply: an advance of -1000, half of the width 1000 for x,
  // and 880 for y.
  EXPECT_EQ((std::vector<double>{w1y, vx, vy}), (std::vector<double>{-1.0, 0.5, 0.88}));
}

TEST_F(SimpleFontTest, CidToGidMapsChooseTheGlyphs) {
  const std::string program = FileBytes(kSans);
  // The expected glyph is looked up by fontTools, so the test does not rely on the engine's own
  // reading of the font. If the command prints no number, stoi throws and the test fails here.
  const int glyphOfA = std::stoi(testsupport::CommandOutput(
      std::string("/usr/bin/python3 -c \"from fontTools.ttLib import TTFont; f = TTFont('") + kSans +
      "'); print(f.getGlyphID(f.getBestCmap()[65]))\""));
  // The glyph number has to differ from the small CIDs tested below, or a map that was ignored
  // would look the same as one that was used.
  ASSERT_GT(glyphOfA, 3);
  // CID 2 is the glyph of "A"; CIDs beyond the map are glyph numbers as they stand.
  const std::string map{0, 0, 0, 0, static_cast<char>(glyphOfA >> 8), static_cast<char>(glyphOfA)};
  Make("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Cid /CIDToGIDMap 6 0 R "
       "/FontDescriptor << /Flags 32 /FontFile2 5 0 R >> >>",
       FntPT1::kCID, program, map);
  auto* glyphs = static_cast<FntFT*>(font_->GetProgram());
  ASSERT_NE(glyphs, nullptr);
  EXPECT_EQ(glyphs->GlyphIndex(2), glyphOfA);
  // The map holds two bytes for each CID, high byte first. CID 1 has the pair 0 0 and so gives
  // glyph 0, where an identity mapping would give 1.
  EXPECT_EQ(glyphs->GlyphIndex(1), 0);

  // Without a map (or with /Identity) CIDs are glyph numbers.
  for (const char* entry : {"", "/CIDToGIDMap /Identity "}) {
    // No second stream is passed, so the document of this case has no map object.
    Make(std::string("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Cid ") + entry +
             "/FontDescriptor << /Flags 32 /FontFile2 5 0 R >> >>",
         FntPT1::kCID, program);
    glyphs = static_cast<FntFT*>(font_->GetProgram());
    ASSERT_NE(glyphs, nullptr);
    EXPECT_EQ(glyphs->GlyphIndex(glyphOfA), glyphOfA) << entry;
  }
}

}  // namespace
}  // namespace pdfengine
