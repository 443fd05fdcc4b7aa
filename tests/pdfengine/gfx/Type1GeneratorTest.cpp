// The Type 1 generator: the charstring number encoding and operators, the names, the program's
// three parts, and python3-fonttools' Type 1 reader opening what it writes with the glyphs'
// bounds as they were drawn.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/gfx/pth.h"
#include "pdfengine/gfx/type1gen.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "support/pdfengine/EngineFixture.h"

namespace {

using namespace pdfengine;
using testsupport::CommandOutput;

// The Type 1 decryption with the key, the four leading bytes dropped.
std::string Decrypted(const std::string& cipher, uint16_t key) {
  // The running state starts as the key and has to stay 16 bits wide, because the cipher works
  // modulo 65536.
  uint16_t r = key;
  std::string plain;
  for (const char c : cipher) {
    const auto b = static_cast<uint8_t>(c);
    plain.push_back(static_cast<char>(b ^ (r >> 8)));
    // The state is advanced with the cipher byte, not the plain one, so a damaged byte upsets only
    // the byte itself and those after it.
    r = static_cast<uint16_t>((b + r) * 52845u + 22719u);
  }
  // Anything shorter than the four leading bytes gives an empty string instead of making substr
  // throw.
  return plain.size() >= 4 ? plain.substr(4) : "";
}

class Type1GeneratorTest : public testsupport::EngineFixture {
 protected:
  // The lengths are those of the clear text, the encrypted part and the trailer, in file order.
  // The tests cut the bytes apart with them.
  struct Program {
    std::string bytes;
    int32_t lengths[3] = {};
  };
  // Copies the output before releasing the buffer that holds it, and checks that the total
  // returned equals the bytes written. The generator stays with the caller, who releases it.
  static Program Write(T1Gen* gen) {
    FFsBuf* out = FFsBuf::NewOwnedWriter();
    Program p;
    const int32_t total = gen->WriteFont(out, &p.lengths[0], &p.lengths[1], &p.lengths[2]);
    int32_t length = 0;
    const uint8_t* data = out->GetBuffer(&length, nullptr);
    p.bytes.assign(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
    out->Release();
    EXPECT_EQ(total, length);
    return p;
  }
  testsupport::ScratchFolder folder_;
};

// Values from -107 to 107 take one byte, value + 139. Up to 1131 either way takes two: 1131 - 108
// = 1023 = 3 * 256 + 255, giving 247 + 3 and 255, while negative values start from 251. Anything
// larger is 255 and four bytes, high byte first: 1132 = 4 * 256 + 108. The cases sit on both sides
// of each boundary.
TEST(Type1NumberTest, EncodesAsTheFormatSays) {
  const struct {
    int32_t value;
    std::vector<int> bytes;
  } kCases[] = {{-107, {32}}, {107, {246}}, {108, {247, 0}}, {1131, {250, 255}}, {-1131, {254, 255}},
                {1132, {255, 0, 0, 4, 108}}, {-1132, {255, 255, 255, 251, 148}}, {0, {139}}};
  for (const auto& c : kCases) {
    std::string program;
    T1Gen::EncodeNumber(program, c.value);
    std::vector<int> got;
    // The cast keeps bytes above 127 from turning negative where char is signed.
    for (const char b : program) got.push_back(static_cast<uint8_t>(b));
    EXPECT_EQ(got, c.bytes) << c.value;
  }
}

TEST_F(Type1GeneratorTest, CurvesTakeTheirShortForms) {
  T1Gen* gen = T1Gen::New("Curves");
  gen->SetEncoding(nullptr);
  gen->BeginGlyph(65, "A", 0, 0, 500, 0);
  // The first curve leaves horizontally and arrives vertically, the second does the reverse, so
  // each drops its two zeros and needs four numbers instead of six. The third has no zero to drop.
  gen->RRCurveTo(10, 0, 20, 20, 0, 10);
  gen->RRCurveTo(0, 10, 20, 20, 10, 0);
  gen->RRCurveTo(1, 2, 3, 4, 5, 6);
  // With no horizontal part the line takes the vertical form, even at length zero, and the
  // operator is still written.
  gen->RLineTo(0, 0);
  gen->RMoveTo(7, 0);
  gen->EndGlyph();
  gen->BeginGlyphWidth(0, 250);
  gen->EndGlyph();
  gen->BeginGlyphWidth(66, 250);  // no name: in neither the encoding nor the charstrings
  gen->EndGlyph();
  const Program p = Write(gen);
  gen->Release();
  // The encrypted part starts right after the clear text. 55665 is the format's key for this
  // layer.
  const std::string hidden = Decrypted(p.bytes.substr(static_cast<size_t>(p.lengths[0]), static_cast<size_t>(p.lengths[1])), 55665);
  // The 30 bytes are the 26 expected below and the four leading ones. The prefix searched for is 9
  // characters long, which is the offset used to reach the charstring.
  const size_t at = hidden.find("/A 30 RD ");
  ASSERT_NE(at, std::string::npos) << hidden;
  const std::vector<uint8_t> expected = {139, 248, 136, 13,                   // 0 500 hsbw
                                         149, 159, 159, 149, 31,              // 10 20 20 10 hvcurveto
                                         149, 159, 159, 149, 30,              // 10 20 20 10 vhcurveto
                                         140, 141, 142, 143, 144, 145, 8,     // rrcurveto
                                         139, 7, 146, 22, 14};                // vlineto hmoveto endchar
  // Charstrings are encrypted a second time inside the encrypted part, with their own key 4330.
  const std::string charstring = Decrypted(hidden.substr(at + 9, 30), 4330);
  EXPECT_EQ(std::vector<uint8_t>(charstring.begin(), charstring.end()), expected);
  // The dictionary has room for all three glyphs begun, although the nameless one is not written.
  // The 9 bytes of .notdef are four leading ones, three for the numbers 0 and 250, and the
  // operators hsbw and endchar.
  EXPECT_NE(hidden.find("/CharStrings 3 dict dup begin\n/.notdef 9 RD "), std::string::npos);
  EXPECT_NE(p.bytes.find("dup 65 /A put\nreadonly def\n"), std::string::npos);
  EXPECT_EQ(p.bytes.find("dup 66 "), std::string::npos);
}

TEST_F(Type1GeneratorTest, FontToolsReadsTheGlyphsAsDrawn) {
  // A successful import prints nothing, so any output, including the shell's complaint about a
  // missing python3, skips the test.
  if (CommandOutput("/usr/bin/python3 -c 'import fontTools' 2>&1") != "") GTEST_SKIP() << "no python3-fonttools";
  T1Gen* gen = T1Gen::New("Drawn-Regular");
  gen->BeginGlyph(65, "A", 50, 0, 600, 0);
  gen->MoveTo(50, 0);
  gen->LineTo(300, 700);
  gen->LineTo(550, 0);
  gen->ClosePath();
  gen->EndGlyph();
  gen->BeginGlyph(79, "O", 40, 0, 700, 0);
  gen->MoveTo(350, -10);
  gen->CurveTo(550, -10, 660, 150, 660, 350);
  gen->CurveTo(660, 550, 550, 710, 350, 710);
  gen->CurveTo(150, 710, 40, 550, 40, 350);
  gen->CurveTo(40, 150, 150, -10, 350, -10);
  gen->ClosePath();
  gen->EndGlyph();
  // The box covers the glyphs drawn so far: O reaches beyond A on all four sides, so its bounds
  // are the result.
  EXPECT_EQ(std::vector<int32_t>(gen->GetBBox(), gen->GetBBox() + 4), (std::vector<int32_t>{40, -10, 660, 710}));
  const Program p = Write(gen);
  gen->Release();
  const std::string path = folder_.Native("drawn.pfa");
  // The temporary stream closes at the end of this statement, so the file is complete before
  // Python opens it.
  std::ofstream(path, std::ios::binary) << p.bytes;
  EXPECT_EQ(CommandOutput("/usr/bin/python3 -c \"import sys\n"
                          "from fontTools.t1Lib import T1Font\n"
                          "from fontTools.pens.boundsPen import BoundsPen\n"
                          "from fontTools.misc import psLib\n"
                          // The reader insists on /Subrs, which a font without subroutines leaves out.
                          "read = psLib.suckfont\n"
                          "def suck(data, encoding='ascii'):\n"
                          "  font = read(data, encoding); font['Private'].setdefault('Subrs', []); return font\n"
                          "psLib.suckfont = suck\n"
                          "f = T1Font(sys.argv[1]); g = f.getGlyphSet()\n"
                          "for n in ['A', 'O']:\n"
                          "  pen = BoundsPen(g); g[n].draw(pen); print(n, g[n].width, pen.bounds)\n"
                          "print(f['FontName'], f['Encoding'][65], f['FontInfo']['FullName'])\" '" +
                          path + "' 2>&1"),
            "A 600 (50, 0, 550, 700)\nO 700 (40, -10, 660, 710)\nDrawn-Regular A Drawn-Regular\n");
}

TEST_F(Type1GeneratorTest, PathsReplayAsTheirOperationsAndStrokesAsTheirOutlines) {
  Pth* path = Pth::New();
  path->MoveTo(10.7, -0.9);
  path->LineTo(300.2, 700.99);
  path->CurveTo(400, 700, 500.5, 600, -20.5, 0);
  path->ClosePath();
  T1Gen* replayed = T1Gen::New("Paths");
  replayed->BeginGlyphWidth(65, 600);
  replayed->AddPath(path);
  replayed->EndGlyph();
  T1Gen* drawn = T1Gen::New("Paths");
  drawn->BeginGlyphWidth(65, 600);
  // Rounding would have given 11, -1 and 701 for the first coordinates. Cutting also moves -20.5
  // to -20, toward zero rather than down.
  drawn->MoveTo(10, 0);  // cut toward zero
  drawn->LineTo(300, 700);
  drawn->CurveTo(400, 700, 500, 600, -20, 0);
  drawn->ClosePath();
  drawn->EndGlyph();
  // Whole programs are compared byte for byte, so both generators need the same font name, code
  // and width.
  EXPECT_EQ(Write(replayed).bytes, Write(drawn).bytes);
  replayed->Release();
  drawn->Release();
  path->Release();

  // A line 100 long stroked 20 wide: the caps decide how far the outline reaches.
  Pth* line = Pth::New();
  line->MoveTo(0, 0);
  line->LineTo(100, 0);
  // The outline reaches 10, half the width, to either side of the line. Cap 0 stops at the ends of
  // the line, and cap 2 goes the same 10 beyond them.
  const struct {
    int cap;
    std::vector<int32_t> box;
  } kCases[] = {{0, {0, -10, 100, 10}}, {2, {-10, -10, 110, 10}}};
  for (const auto& c : kCases) {
    T1Gen* gen = T1Gen::New("Stroked");
    gen->BeginGlyphWidth(65, 600);
    gen->AddStrokedPath(line, 20, c.cap, 2, -1.0);
    gen->EndGlyph();
    EXPECT_EQ(std::vector<int32_t>(gen->GetBBox(), gen->GetBBox() + 4), c.box) << c.cap;
    gen->Release();
  }
  line->Release();
}

TEST_F(Type1GeneratorTest, EmptyFontWritesItsFrame) {
  T1Gen* gen = T1Gen::New("A b(1)");
  // Characters a PostScript name cannot hold become # and their hexadecimal code: the space is 20,
  // the parentheses 28 and 29.
  EXPECT_STREQ(gen->GetFullName(), "A#20b#281#29");
  const Program p = Write(gen);
  gen->Release();
  // With no glyphs, the encoding is only the loop that fills it with .notdef.
  EXPECT_NE(p.bytes.find("/Encoding 256 array 0 1 255 {1 index exch /.notdef put} for\nreadonly def\n"),
            std::string::npos);
  EXPECT_EQ(p.lengths[2], T1Gen::kTrailerLength);
  EXPECT_EQ(p.bytes.substr(p.bytes.size() - 13), "\ncleartomark\n");
  EXPECT_EQ(p.lengths[0] + p.lengths[1] + p.lengths[2], static_cast<int32_t>(p.bytes.size()));
  // The clear text includes the eexec line, 18 characters with its newline, so the encrypted part
  // begins at the very next byte.
  EXPECT_EQ(p.bytes.substr(static_cast<size_t>(p.lengths[0]) - 18, 18), "currentfile eexec\n");
  const std::string hidden = Decrypted(p.bytes.substr(static_cast<size_t>(p.lengths[0]), static_cast<size_t>(p.lengths[1])), 55665);
  // The lenIV of 4 declares the four leading bytes of each charstring, the same number Decrypted
  // drops.
  EXPECT_NE(hidden.find("/lenIV 4 def\n2 index /CharStrings 0 dict dup begin\nend\nend\nreadonly put\n"),
            std::string::npos)
      << hidden;
}

}  // namespace
