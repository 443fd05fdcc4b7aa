/*
 * Runs the content tests over small heads built in memory, so no file is opened. Passes wraps a
 * head in a ContentSource and hands it to RunContentTest; the table in the first test pairs such
 * heads with the verdict expected of one test code. The helpers assemble heads that are awkward to
 * write as literals. The other tests sweep the range of codes with heads too short to prove
 * anything, and check the lookup from name to code.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "foundation/AutoRecognizeContent.h"

using namespace OXU::AutoRec;

namespace {

// The source borrows the bytes of head instead of copying them, so head has to live until
// RunContentTest returns.
bool Passes(TestCode code, const std::string& head, long today = 0) {
  ContentSource source;
  source.bytes = reinterpret_cast<const uint8_t*>(head.data());
  source.count = head.size();
  source.today = today;
  return RunContentTest(code, source);
}

// Takes ASCII only: each character is followed by a zero high byte, so "<" becomes 3C 00 after the
// mark FF FE.
std::string Utf16LeWithMark(const std::string& ascii) {
  std::string bytes = "\xFF\xFE";
  for (char c : ascii) bytes += std::string{c, '\0'};
  return bytes;
}

// A 256-byte MOT header with the given expiry value.
std::string MotHeader(long expiry) {
  std::string h(256, '\0');
  h[110] = 4;
  // The value is stored with its highest byte first: 126000 is 0x0001EC30 and gives 00, 01, EC,
  // 30.
  h[159] = static_cast<char>(expiry >> 24);
  h[161] = static_cast<char>(expiry >> 16);
  h[162] = static_cast<char>(expiry >> 8);
  h[163] = static_cast<char>(expiry);
  return h;
}

std::string IgesLines(int count, char section) {
  std::string lines;
  // 72 blanks, the section letter in column 73 and seven digits make the 80 columns of an IGES
  // line.
  for (int i = 0; i < count; ++i) lines += std::string(72, ' ') + section + "0000001\n";
  return lines;
}

struct Case {
  const char* name;
  TestCode code;
  std::string head;
  bool passes;
};

TEST(AutoRecognizeContentTest, TestsAcceptTheirFormatAndRejectOthers) {
  // The two binary cgm rows differ only in this tail of bytes above 0x7F, so it alone decides
  // between them.
  const std::string binaryCgmBody(20, '\xF0');
  // Heads with zero bytes need their length spelled out, because a string made from a bare literal
  // ends at the first zero: the gtx head would shrink from 5 bytes to 3.
  const std::vector<Case> cases = {
      {"dxf two points", CT_DXF, "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n", true},
      {"dxf one point", CT_DXF, "  0\nSECTION\n  2\nHEADER\n", false},
      {"dxf code line without value", CT_DXF, "0\nSECTION\n2", false},
      {"postscript", CT_PS, "%!PS-Adobe-3.0\n%%Creator: x\nnewpath 0 0 moveto", true},
      {"postscript too weak", CT_PS, "newpath 0 0 moveto 1 1 lineto", false},
      {"clear-text cgm", CT_CGMCT, "BEGMF \"x\"; MFVERSION 3; MFELEMLIST \"a\"; vdctype integer; COLRPREC 255;", true},
      {"binary cgm", CT_CGM, std::string("\x00\x29\x08", 3) + "CGM plot" + binaryCgmBody, true},
      {"binary cgm without high bytes", CT_CGM, std::string("\x00\x29\x08", 3) + "CGM plot", false},
      {"html", CT_HTML, "<!DOCTYPE html>\n<HTML><body></body></HTML>", true},
      {"svg in utf-16", CT_SVG, Utf16LeWithMark("<?xml version=\"1.0\"?><svg width=\"1\"/>"), true},
      {"xml", CT_XML, "<?xml version=\"1.0\"?><root/>", true},
      {"svg is no plain xml", CT_XML, "<?xml version=\"1.0\"?><svg width=\"1\"/>", false},
      {"unicode text", CT_TEXT, "\xEF\xBB\xBFhello", true},
      {"text without mark", CT_TEXT, "hello", false},
      {"vrml", CT_VRML, "#vrml V2.0 utf8\n", true},
      {"isf", CT_ISF, ";; HSF V1.00 \n", true},
      {"dgn", CT_DGN, std::string("\x08\x09\xFE\x02", 4), true},
      {"dgn wrong level", CT_DGN, std::string("\x08\x0A", 2), false},
      {"gtx", CT_GTX, std::string("GTX\x00\x02", 5), true},
      {"gtx bad version", CT_GTX, std::string("NSC\x00\x03", 5), false},
      {"cit", CT_CIT, std::string("\x08\x09\x00\x00\x00\x00", 6), true},
      {"rlc", CT_RLC, std::string("\x00\x01\x00\x10\x00\x00\x00\x02\x00\x01\x00\x03\x00\x05\x00\x08", 16), true},
      {"rlc run out of order", CT_RLC, std::string("\x00\x01\x00\x10\x00\x02\x00\x05\x00\x08\x00\x01\x00\x03", 14), false},
      {"iges", CT_IGES, IgesLines(3, 'S') + IgesLines(2, 'G'), true},
      {"iges bad section", CT_IGES, IgesLines(2, 'X'), false},
      {"acis", CT_ACIS, "400 0 1 0\nbody $-1 $1\nlump $-1 $2\nshell x", true},
      {"stl text", CT_STL, "solid x\n facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n" + std::string(40, ' '), true},
      {"oda", CT_ISO, std::string(46, ' ') + "ISO 8613", true},
      {"mot without expiry", CT_MOT, MotHeader(0), true},
      {"mot expired", CT_MOT, MotHeader(126000), false},
      {"hpgl commands", CT_HPGL, "IN;SP1;PU0,0;PD100,100,200,0;LBhello\x03;PU;", true},
      {"hpgl in pcl job", CT_HPGL, "\x1B%-12345X@PJL ENTER LANGUAGE=HPGL2\n\x1B%1BIN;SP1;PA10,10;", true},
      {"hpgl bad mode switch", CT_HPGL, "\x1B%1Q", false},
      {"prose is no hpgl", CT_HPGL, "Dear reader, 1234 !!! ?? ** this letter is plain text.", false},
      {"empty head", CT_DXF, "", false},
  };
  // The expiry verdict depends on the current day, so the clock is read once and shared by all
  // rows. MotHeader(126000) has to lie before that day.
  const long today = TodayForExpiry(std::time(nullptr));
  for (const Case& c : cases) EXPECT_EQ(Passes(c.code, c.head, today), c.passes) << c.name;
}

TEST(AutoRecognizeContentTest, ShortHeadsFailEveryTest) {
  // Walks the enum by number, so a code placed outside these two bounds is not covered.
  for (int code = CT_NONE; code <= CT_DEFAULT_EXT; ++code) {
    EXPECT_FALSE(Passes(static_cast<TestCode>(code), "")) << code;
    EXPECT_FALSE(Passes(static_cast<TestCode>(code), "A")) << code;
  }
}

TEST(AutoRecognizeContentTest, TestNamesMapToCodes) {
  EXPECT_EQ(TestCodeFromName("CT_DXF"), CT_DXF);
  EXPECT_EQ(TestCodeFromName("CT_DEFAULT_EXT"), CT_DEFAULT_EXT);
  // An unknown name and a name without the CT_ prefix give the same CT_NONE.
  EXPECT_EQ(TestCodeFromName("CT_NOPE"), CT_NONE);
  EXPECT_EQ(TestCodeFromName("DXF"), CT_NONE);
}

}  // namespace
