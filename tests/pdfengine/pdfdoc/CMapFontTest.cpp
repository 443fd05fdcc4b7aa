// Type 0 fonts over CMaps other than Identity: a CMap stream of the file with codes of one, two
// and four bytes, CID and notdef ranges and a parent named in its program or its dictionary, and the predefined CMaps of the
// encoding folder (the Uni CMaps, whose codes are UCS-2 values, take byte-order maps); the text
// a page of such fonts gives a sink reads as pdftotext reads it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "PdfFiles.h"
#include "pdfengine/gco/rt_options.h"
#include "pdfengine/gfx/gfxdv.h"
#include "pdfengine/gfx/gfxsink.h"
#include "pdfengine/gfx/encoding.h"
#include "pdfengine/gfx/widecmap.h"
#include "pdfengine/pdfdoc/fntpt1.h"
#include "pdfengine/pdfdoc/pdfdraw.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdfres.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdigfx.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdfengine {
namespace {

// The Unicode value of every glyph the device draws, as UTF-8.
class TextSink : public GfxSink {
  GCO_CLASS(TextSink)

 public:
  static TextSink* New() { return static_cast<TextSink*>(Generic::New(Class())); }
  // Answers two of the device's questions: the initial matrix, written as six doubles through
  // data, and whether the sink takes glyphs itself. Any other code gets 0.
  int Query(int code, void* data) override {
    if (code == kQueryInitialCTM) {
      const double identity[6] = {1, 0, 0, 1, 0, 0};
      std::copy(identity, identity + 6, static_cast<double*>(data));
      return 1;
    }
    return code == kQueryNativeGlyphs ? 1 : 0;
  }
  // Appends the glyph's Unicode value in one, two or three UTF-8 bytes. U+6C49 takes the last
  // branch: 6C49 >> 12 is 6, giving E6, then the two lower groups of six bits give B1 and 89.
  int Glyph(const GfxGlyphCall& g) override {
    const auto u = static_cast<uint32_t>(g.unicode);
    if (u < 0x80) {
      text += static_cast<char>(u);
    } else if (u < 0x800) {
      // The shift binds tighter than the or, so this is 0xC0 | (u >> 6).
      text += static_cast<char>(0xC0 | u >> 6);
      text += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      text += static_cast<char>(0xE0 | u >> 12);
      text += static_cast<char>(0x80 | (u >> 6 & 0x3F));
      text += static_cast<char>(0x80 | (u & 0x3F));
    }
    return 0;
  }
  std::string text;
};

GCO_DEFINE_CLASS(TextSink, GfxSink);

constexpr const char* kGb1Folder = "/usr/share/poppler/cMap/Adobe-GB1";

std::string Stream(const std::string& data, const std::string& dict = "") {
  return "<< /Length " + std::to_string(data.size()) + " " + dict + " >>\nstream\n" + data + "\nendstream";
}

// Each program defines the same name, Test-H, so tests tell CMaps apart by object number and not
// by name.
std::string CMapProgram(const std::string& body) {
  return "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /Test-H def " + body +
         " endcmap CMapName currentdict /CMap defineresource pop end end";
}

const std::string kDescendant =
    "[<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Test /CIDSystemInfo << /Registry (Adobe) /Ordering (GB1) "
    "/Supplement 4 >> /DW 1000 >>]";

// `encoding` goes in as PDF source, so it can be a name, a reference such as "6 0 R" or something
// invalid. `more` adds entries to the font dictionary, such as /ToUnicode.
std::string TypeZero(const std::string& encoding, const std::string& more = "") {
  return "<< /Type /Font /Subtype /Type0 /BaseFont /Test /Encoding " + encoding + " " + more +
         " /DescendantFonts " + kDescendant + " >>";
}

class CMapFontTest : public testsupport::EngineFixture {
 protected:
  // The option and the table cache outlast a test, so both are put back here; otherwise CMaps read
  // from one test's folder could answer for the next. A test that skips before Open arrives here
  // with both pointers still null.
  void TearDown() override {
    gco_Release(res_);
    gco_Release(doc_);
    rt_Options::SetString("EncodingDir", "");
    EncodingTable_ClearCache();
    EngineFixture::TearDown();
  }
  // Builds a file of one page around the given objects. Numbers 3, 4 and 99 are taken by the page,
  // its resources and its content, and the page's parent is object 2, so the tests number theirs
  // from 5. content_ is copied into object 99 here and has to be set before the call.
  void Open(const std::map<int, std::string>& objects) {
    pdftest::PdfFile f;
    pdftest::AddPages(f, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    f.objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Resources 4 0 R /Contents 99 0 R >>";
    f.objects[99] = pdftest::StreamBody("", content_);
    std::string fonts;
    for (const auto& [n, body] : objects) {
      f.objects[n] = body;
      // An object is taken for a font when its text holds /Type0, and it becomes a resource named
      // after its number: object 5 is listed as "/F5 5 0 R". CMap streams do not match and stay
      // out of the resources.
      if (body.find("/Type0") != std::string::npos) fonts += "/F" + std::to_string(n) + " " + std::to_string(n) + " 0 R ";
    }
    f.objects[4] = "<< /Font << " + fonts + ">> >>";
    doc_ = pdftest::OpenBytes(folder_, f.Build());
    res_ = PdfRes::ForPage(doc_->GetPage(0));
  }
  std::string content_;  // of the page
  // The result is a reference the test releases, and it is null when the font is of another class.
  FntPT1* Font(int n) { return gco_Cast<FntPT1>(res_->GetFont(("/F" + std::to_string(n)).c_str())); }

  // The CIDs and Unicode values (without the byte-order mark) the font gives the bytes.
  static std::pair<std::vector<int>, std::u16string> Decode(FntPT1* font, const std::string& bytes) {
    std::vector<uint8_t> cids;
    std::vector<char16_t> unicode;
    // DecodeText is expected to answer true even when the bytes give no CID, as with a code cut
    // off by the end of the text.
    EXPECT_TRUE(font->DecodeText(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()), &cids, &unicode));
    std::vector<int> values;
    // CIDs come as byte pairs, high byte first: 01 F6 is 502. Testing i + 1 keeps the loop inside
    // the vector for an empty or odd size.
    for (size_t i = 0; i + 1 < cids.size(); i += 2) values.push_back(cids[i] << 8 | cids[i + 1]);
    EXPECT_FALSE(unicode.empty());
    EXPECT_EQ(unicode.empty() ? 0 : unicode[0], 0xFEFF);
    return {values, unicode.size() > 1 ? std::u16string(unicode.begin() + 1, unicode.end()) : std::u16string()};
  }

  // The text the page's content gives a sink that takes glyphs.
  std::string DrawnText() {
    // The objects are chained: the drawing goes to the adapter, the adapter to the device and the
    // device to the sink. They are released from the outer end inwards.
    TextSink* sink = TextSink::New();
    GfxDv* device = GfxDv::New(sink);
    PDiGfx* adapter = PDiGfx::New(device);
    PdfDraw* draw = PdfDraw::New(doc_);
    draw->SetPDi(adapter);
    draw->DrawPage(0, doc_->GetPage(0), nullptr);
    // Copied now because the sink, which owns the string, is released on the next line.
    const std::string text = sink->text;
    for (Generic* g : std::initializer_list<Generic*>{draw, adapter, device, sink}) g->Release();
    return text;
  }

  testsupport::ScratchFolder folder_;
  PdfDoc* doc_ = nullptr;
  PdfRes* res_ = nullptr;
};

TEST_F(CMapFontTest, EmbeddedCMapReadsCodesOfOneTwoAndFourBytes) {
  // Codes of two and four bytes share their first byte, and the second decides: 81 42 lies in
  // <8140>-<FEFE>, while the 30 of 81 30 is below 40 and leads into the four-byte range. In a CID
  // range the offset is added: A is 41, so 100 + 0x41 - 0x20 = 133, and 81308132 is 7000 + 2. A
  // notdef range gives one CID to all its codes, so 05 is 1.
  const std::string cmap = CMapProgram(
      "3 begincodespacerange <00> <7F> <8140> <FEFE> <81308130> <FE39FE39> endcodespacerange "
      "1 beginnotdefrange <00> <1F> 1 endnotdefrange "
      "3 begincidrange <20> <7E> 100 <8140> <8150> 500 <81308130> <81308135> 7000 endcidrange "
      "1 begincidchar <8200> 900 endcidchar");
  // A maps to X and not to itself, so the text can only come out right if this map was used.
  const std::string toUnicode = CMapProgram(
      "2 begincodespacerange <00> <7F> <8140> <FEFE> endcodespacerange 2 beginbfchar <41> <0058> <8141> <6C49> endbfchar");
  Open({{5, TypeZero("6 0 R", "/ToUnicode 7 0 R")}, {6, Stream(cmap, "/Type /CMap /CMapName /Test-H")}, {7, Stream(toUnicode)}});
  FntPT1* font = Font(5);
  ASSERT_NE(font, nullptr);
  EXPECT_GT(font->GetCodeMode(), 0) << "a CMap of no character set still gives two-byte CIDs";
  struct Case {
    // A string and not a char pointer, since the bytes 82 00 hold a zero. That code is below the
    // second-byte range of its codespace, yet its own cidchar entry still gives 900. In the case
    // of A, 8140 and B the literal is split because B would be read as another hex digit of \x40.
    std::string bytes;
    std::vector<int> cids;
  } cases[] = {
      {"A", {133}},
      {"\x81\x42", {502}},
      {"\x82", {}},  // the text ends inside a two-byte code
      {std::string("\x82\x00", 2), {900}},
      {"\x05", {1}},  // a notdef range
      {"A\x81\x40" "B", {133, 500, 134}},
      {"\x81\x30\x81\x32", {7002}},
      {"A\x81\x30\x81", {133}},  // the text ends inside a four-byte code
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(font, c.bytes).first, c.cids) << c.bytes;
  EXPECT_EQ(Decode(font, "A\x81\x41").second, u"X\u6C49") << "the font's ToUnicode map reads the codes, not the CIDs";
  font->Release();
}

TEST_F(CMapFontTest, BadEncodingsAreInvalidObjects) {
  // Three kinds of bad encoding: a CMap stream with a broken hex string, a number in place of a
  // name or stream, and a name that no CMap answers to. Only the last still gives a font.
  Open({{5, TypeZero("6 0 R")}, {6, Stream("1 begincidchar <2G> 5 endcidchar")}, {8, TypeZero("12")}, {9, TypeZero("/NoSuchCMap-V")}});
  EXPECT_EQ(Raised([&] { res_->GetFont("/F5"); }), "invalidobject");
  EXPECT_EQ(Raised([&] { res_->GetFont("/F8"); }), "invalidobject");
  // A name that finds no CMap takes two-byte codes as CIDs, written vertically for -V.
  FntPT1* unknown = Font(9);
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(unknown->GetCodeMode(), -0x4000);
  std::vector<uint8_t> cids;
  std::vector<char16_t> unicode;
  // Called directly and not through Decode, which expects true: here the answer is false.
  EXPECT_FALSE(unknown->DecodeText(reinterpret_cast<const uint8_t*>("AB"), 2, &cids, &unicode));
  unknown->Release();
}

TEST_F(CMapFontTest, UniCMapGivesByteOrderMaps) {
  if (!std::filesystem::exists(std::string(kGb1Folder) + "/UniGB-UCS2-H")) GTEST_SKIP() << "poppler-data is needed";
  // Set before the fonts are asked for, since the predefined CMaps are looked for in this folder.
  rt_Options::SetString("EncodingDir", kGb1Folder);
  // Names its parent inside the program with usecmap, while `own` holds the same entry without a
  // parent and gets one from its stream dictionary.
  const std::string parent = CMapProgram(
      "/UniGB-UCS2-H usecmap 1 begincodespacerange <0000> <FFFF> endcodespacerange 1 begincidchar <0041> 9 endcidchar");
  const std::string own = CMapProgram("1 begincodespacerange <0000> <FFFF> endcodespacerange 1 begincidchar <0041> 9 endcidchar");
  const std::string middle = CMapProgram("1 begincodespacerange <0000> <FFFF> endcodespacerange 1 begincidchar <0042> 8 endcidchar");
  // Each font is followed by its CMap. Font 11 reaches the predefined CMap in two steps, 12 to 13
  // to UniGB-UCS2-H, and the CMap of font 14 names itself as parent.
  Open({{5, TypeZero("/UniGB-UCS2-H")},
        {6, TypeZero("/UniGB-UCS2-V")},
        {7, TypeZero("8 0 R")},
        {8, Stream(parent)},
        {9, TypeZero("10 0 R")},
        {10, Stream(own, "/UseCMap /UniGB-UCS2-H")},
        {11, TypeZero("12 0 R")},
        {12, Stream(own, "/UseCMap 13 0 R")},
        {13, Stream(middle, "/UseCMap /UniGB-UCS2-H")},
        {14, TypeZero("15 0 R")},
        {15, Stream(own, "/UseCMap 15 0 R")}});
  FntPT1* horizontal = Font(5);
  FntPT1* vertical = Font(6);
  ASSERT_NE(horizontal, nullptr);
  ASSERT_NE(vertical, nullptr);
  EXPECT_NE(gco_Cast<ProperToNativeMap>(horizontal->GetToUnicode()), nullptr);
  EXPECT_NE(gco_Cast<NativeToProperMap>(horizontal->GetFromUnicode()), nullptr);
  EXPECT_GT(horizontal->GetCodeMode(), 0);
  // The sign carries the writing direction and the size carries the mode, so the -H and -V fonts
  // differ only in sign.
  EXPECT_EQ(vertical->GetCodeMode(), -horizontal->GetCodeMode());
  // The length is given because the third byte is zero and would end the literal.
  const auto [cids, unicode] = Decode(horizontal, std::string("\x6C\x49\x00\x41", 4));
  EXPECT_EQ(cids, (std::vector<int>{1905, 34}));
  EXPECT_EQ(unicode, u"\u6C49A");
  // A CMap of the file over the named one: its own entries first, the parent's for the rest.
  FntPT1* child = Font(7);
  ASSERT_NE(child, nullptr);
  // The child maps 0041 to 9, which hides the parent's 34, while 6C49 is not in the child and
  // still gets 1905 from the parent.
  EXPECT_EQ(Decode(child, std::string("\x6C\x49\x00\x41", 4)).first, (std::vector<int>{1905, 9}));
  // The same parent named by the stream's /UseCMap, or reached through a parent stream; a
  // stream that names itself ends at the bound.
  const std::string codes("\x6C\x49\x00\x41\x00\x42", 6);
  FntPT1* named = Font(9);
  FntPT1* chained = Font(11);
  FntPT1* itself = Font(14);
  ASSERT_NE(named, nullptr);
  ASSERT_NE(chained, nullptr);
  ASSERT_NE(itself, nullptr);
  // 0042 shows which parents were read: 35 comes from the predefined CMap, and 8 on the next line
  // from the stream in between.
  EXPECT_EQ(Decode(named, codes).first, (std::vector<int>{1905, 9, 35}));
  EXPECT_EQ(Decode(chained, codes).first, (std::vector<int>{1905, 9, 8}));
  // Only the code the CMap maps itself is checked, because its parent can add nothing for the
  // others.
  EXPECT_EQ(Decode(itself, codes).first[1], 9);
  for (FntPT1* f : {horizontal, vertical, child, named, chained, itself}) f->Release();
}

TEST_F(CMapFontTest, PageTextReadsAsPdftotextReadsIt) {
  if (!std::filesystem::exists(std::string(kGb1Folder) + "/UniGB-UCS2-H")) GTEST_SKIP() << "poppler-data is needed";
  rt_Options::SetString("EncodingDir", kGb1Folder);
  const std::string cmap = CMapProgram("2 begincodespacerange <00> <7F> <8140> <FEFE> endcodespacerange "
                                       "1 begincidrange <8140> <8150> 500 endcidrange");
  const std::string toUnicode = CMapProgram(
      "2 begincodespacerange <00> <7F> <8140> <FEFE> endcodespacerange 2 beginbfchar <41> <0058> <8141> <6587> endbfchar");
  // Set before Open, which copies it. F5 shows 6C49, 5B57 and 0041. F6 reads 41 81 41 41 as the
  // codes 41, 8141 and 41, which its ToUnicode map turns into X, U+6587 and X.
  content_ = "BT /F5 12 Tf 10 60 Td <6C495B570041> Tj 0 -20 Td /F6 12 Tf [<41814141>] TJ ET";
  Open({{5, TypeZero("/UniGB-UCS2-H")}, {6, TypeZero("7 0 R", "/ToUnicode 8 0 R")}, {7, Stream(cmap)}, {8, Stream(toUnicode)}});
  std::string reference = testsupport::CommandOutput("pdftotext -enc UTF-8 '" + folder_.Native("test.pdf") + "' -");
  if (reference.empty()) GTEST_SKIP() << "pdftotext (poppler-utils) is needed";
  // pdftotext adds spaces, line ends and a form feed for layout, which the sink never receives as
  // glyphs.
  std::erase_if(reference, [](char c) { return c == ' ' || c == '\n' || c == '\f'; });
  EXPECT_EQ(DrawnText(), reference);
  // Pins the text itself, so the test does not pass when both readers agree on something else.
  EXPECT_EQ(reference, "\u6C49\u5B57AX\u6587X");
}

}  // namespace
}  // namespace pdfengine
