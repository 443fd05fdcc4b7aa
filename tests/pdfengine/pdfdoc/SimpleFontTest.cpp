#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gfx/charenc.h"
#include "pdfengine/gfx/fntft.h"
#include "pdfengine/gfx/stdfonts.h"
#include "pdfengine/pdfdoc/fntpt1.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "PdfFiles.h"
#include "support/ScratchFolder.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdfengine {
namespace {

using pdftest::PdfFile;

const char* kSans = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

std::string FileBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Font dictionaries as objects 10 on of a small document; object 5 is the embedded program
// when one is given.
class SimpleFontTest : public testsupport::EngineFixture {
 protected:
  void TearDown() override {
    gco_Release(font_);
    gco_Release(doc_);
    EngineFixture::TearDown();
  }
  FntPT1* Make(const std::string& dictionary, int kind = FntPT1::kType1, const std::string& program = "") {
    PdfFile f;
    pdftest::AddPages(f, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    f.objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] >>";
    f.objects[10] = dictionary;
    if (!program.empty()) f.objects[5] = pdftest::StreamBody("", program);
    gco_Release(font_);
    font_ = nullptr;
    gco_Release(doc_);
    doc_ = pdftest::OpenBytes(folder_, f.Build());
    PdfDictionary* font = doc_->Get(10)->AsDictionary();
    font_ = FntPT1::NewEx(font, kind, font);
    return font_;
  }
  const char* NameAt(int code) { return font_->GetEncoding()->GetNames()[code]; }

  PdfDoc* doc_ = nullptr;
  FntPT1* font_ = nullptr;
  testsupport::ScratchFolder folder_;
};

TEST_F(SimpleFontTest, NamesWidthsAndEncodingsOfTheDictionary) {
  Make("<< /Type /Font /Subtype /Type1 /BaseFont /Foo /FirstChar 32 /LastChar 35 /Widths [250 300] >>");
  EXPECT_DOUBLE_EQ(font_->GetWidth(33), 0.3);
  EXPECT_DOUBLE_EQ(font_->GetWidth(34), 0.6);  // beyond the end of /Widths
  EXPECT_DOUBLE_EQ(font_->GetWidth(40), 0.0);

  Make("<< /Type /Font /Subtype /Type1 /BaseFont /ABCDEF+Arial,Bold >>");
  ASSERT_NE(font_->GetStandardRecord(), nullptr);
  EXPECT_STREQ(font_->GetStandardRecord()->name, "Helvetica-Bold");
  EXPECT_STREQ(font_->GetName(), "Arial,Bold");
  EXPECT_DOUBLE_EQ(font_->GetWidth('A'), 0.722);  // the standard widths when /Widths is absent

  Make("<< /Type /Font /Subtype /Type1 /BaseFont /Font+12 /FirstChar 0 /LastChar 0 /Widths [1] >>");
  EXPECT_STREQ(font_->GetName(), "Font");

  Make("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /Encoding << /BaseEncoding /StandardEncoding "
       "/Differences [32 /space /CR /A] >> >>");
  EXPECT_STREQ(NameAt(32), "space");
  EXPECT_STREQ(NameAt(33), "exclam");  // the control name was not set
  EXPECT_STREQ(NameAt(34), "A");

  Make("<< /Type /Font /Subtype /Type1 /BaseFont /Symbol,Bold /Encoding /WinAnsiEncoding >>");
  EXPECT_EQ(font_->GetEncodingId(), CharEnc::kSymbol);

  Make("<< /Type /Font /Subtype /Type1 /BaseFont /Caps /FontDescriptor << /Flags 65536 >> /FirstChar 0 "
       "/LastChar 0 /Widths [1] /Encoding << /Differences [97 /a] >> >>");
  EXPECT_STREQ(NameAt(97), "A");

  Make("<< /Type /Font /BaseFont /Wide >>", FntPT1::kCID);
  EXPECT_DOUBLE_EQ(font_->GetMissingWidth(), 1.0);

  const std::string map =
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap 1 begincodespacerange <00> <FF> "
      "endcodespacerange 1 beginbfchar <41> <0042> endbfchar endcmap end end";
  PdfFile f;
  pdftest::AddPages(f, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  f.objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] >>";
  f.objects[10] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /StandardEncoding /ToUnicode 11 0 R >>";
  f.objects[11] = pdftest::StreamBody("", map);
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
  EXPECT_FALSE(font_->HasFlags(kFntSymbolic));
  EXPECT_TRUE(font_->IsEmbedded());
  ASSERT_NE(font_->GetProgram(), nullptr);
  const double m[6] = {20, 0, 0, 20, 0, 0};
  font_->SetMatrix(m);
  FntGlyphBitmap* glyph = font_->RenderGlyph('A', 8);
  ASSERT_NE(glyph, nullptr);
  EXPECT_GT(glyph->width, 5);
  font_->FreeGlyphRecord(glyph);

  Make("<< /Type /Font /Subtype /TrueType /BaseFont /LiberationSans /FontDescriptor << /Flags 32 /FontFile2 5 0 R >> "
       "/FirstChar 32 /LastChar 32 /Widths [278] >>",
       FntPT1::kTrueType, program);
  EXPECT_EQ(font_->GetEncodingId(), CharEnc::kWinAnsiMS);
}

TEST_F(SimpleFontTest, BadDictionariesAndDamagedPrograms) {
  EXPECT_EQ(Raised([&] { Make("<< /Type /Font /Subtype /Type1 >>"); }), "invalidresource");
  EXPECT_EQ(Raised([&] {
              Make("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Differences [32 (x)] >> >>");
            }),
            "invalidobject");
  EXPECT_EQ(Raised([&] { Make("<< /Type /Font /Subtype /Type1 /BaseFont /F /FirstChar 9 /LastChar 3 /Widths [] >>"); }),
            "invalidresource");
  Make("<< /Type /Font /Subtype /Type1 /BaseFont /NothingKnown >>");
  EXPECT_EQ(Raised([&] { font_->GetWidth(65); }), "Failure");

  const std::string whole = FileBytes(kSans);
  std::string noise(4096, 0);
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>(i * 7919u >> 3);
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

}  // namespace
}  // namespace pdfengine
