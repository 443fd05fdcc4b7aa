// The display-list fonts of a metafile's text drawn from outlines: every page gives a character
// of a PDF font the same glyph, whichever order its codes come in; a ligature has a font of its
// own with its outline on its first letter and an even share of its advance on each; each glyph
// is given once a metafile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdfengine/devices/EmfGlyphComment.h"
#include "pdfengine/devices/EmfOutlineFonts.h"
#include "pdfengine/gfx/fntft.h"
#include "pdfengine/gfx/fntftfiles.h"
#include "pdfengine/pdfdoc/fntpt1.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/PdfFiles.h"
#include "support/ScratchFolder.h"
#include "support/pdfengine/EngineFixture.h"

namespace {

using namespace pdfengine;

// The standard encoding's codes of "f" and of the "fi" ligature, and a second code for "f".
constexpr int kF = 0x66, kFi = 0xAE, kSecondF = 200;

// Times, without a program of its own, drawing with the system's as the device has it draw.
class EmfOutlineFontsTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    pdftest::PdfFile f;
    pdftest::AddPages(f, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    f.objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] >>";
    f.objects[10] = "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman "
                    "/Encoding << /BaseEncoding /StandardEncoding /Differences [200 /f] >> >>";
    doc_ = pdftest::OpenBytes(folder_, f.Build());
    PdfDictionary* dictionary = doc_->Get(10)->AsDictionary();
    font_ = FntPT1::NewEx(dictionary, FntPT1::kType1, dictionary);
    ASSERT_NE(font_, nullptr);
    FntFT* program = FntFiles::Find("Times-Roman");
    ASSERT_NE(program, nullptr);
    font_->ReplaceProgram(program);
    program->Release();
  }
  void TearDown() override {
    gco_Release(font_);
    gco_Release(doc_);
    EngineFixture::TearDown();
  }
  const OutlineGlyph* Find(const std::vector<OutlineGlyph>& glyphs, char16_t character) {
    for (const OutlineGlyph& glyph : glyphs)
      if (glyph.character == character) return &glyph;
    return nullptr;
  }
  testsupport::ScratchFolder folder_;
  PdfDoc* doc_ = nullptr;
  FntPT1* font_ = nullptr;
};

TEST_F(EmfOutlineFontsTest, EveryPageGivesALetterTheSameGlyphInTheSameFont) {
  const double f = font_->GetWidth(kF), fi = font_->GetWidth(kFi);
  // One page meets the ligature and the second "f" first, the other the plain letter.
  EmfOutlineFonts first, second;
  const std::u16string ligature = first.FontFor(font_, kFi, u"fi", true, fi);
  const std::u16string again = first.FontFor(font_, kSecondF, u"f", true, f);
  const std::u16string plain = first.FontFor(font_, kF, u"f", true, f);
  EXPECT_EQ(second.FontFor(font_, kF, u"f", true, f), plain);
  EXPECT_EQ(second.FontFor(font_, kSecondF, u"f", true, f), again);
  EXPECT_EQ(second.FontFor(font_, kFi, u"fi", true, fi), ligature);
  EXPECT_NE(ligature, plain);
  EXPECT_NE(again, plain);
  EXPECT_EQ(plain.find(u'+'), std::u16string::npos) << "no subset tag to take a face from";

  const std::vector<OutlineGlyph> firstPlain = first.TakeNewGlyphs(plain), secondPlain = second.TakeNewGlyphs(plain);
  ASSERT_EQ(firstPlain.size(), 1u);
  ASSERT_EQ(secondPlain.size(), 1u);
  EXPECT_EQ(firstPlain[0].points, secondPlain[0].points);
  EXPECT_FLOAT_EQ(firstPlain[0].advance, static_cast<float>(f));
  EXPECT_FALSE(firstPlain[0].types.empty());
  EXPECT_EQ(firstPlain[0].types[0], glyphcomment::kGlyphMove);

  const std::vector<OutlineGlyph> pieces = first.TakeNewGlyphs(ligature);
  const OutlineGlyph* head = Find(pieces, u'f');
  const OutlineGlyph* tail = Find(pieces, u'i');
  ASSERT_TRUE(head && tail);
  EXPECT_NE(head->points, firstPlain[0].points) << "the ligature's own outline";
  EXPECT_TRUE(tail->points.empty());
  EXPECT_FLOAT_EQ(head->advance + tail->advance, static_cast<float>(fi));
  EXPECT_FLOAT_EQ(head->advance, tail->advance);

  // Given once a metafile: asked again, nothing new.
  EXPECT_EQ(first.FontFor(font_, kF, u"f", true, f), plain);
  EXPECT_TRUE(first.TakeNewGlyphs(plain).empty());
}

// A letter that came from the device's guess rather than the font's maps, and a space the PDF
// left out, have their places too: the guess in a font of its code, the space in the font of
// its text with the font's own space advance.
TEST_F(EmfOutlineFontsTest, GuessedLettersAndLeftOutSpacesHaveTheirPlaces) {
  EmfOutlineFonts fonts;
  const std::u16string plain = fonts.FontFor(font_, kF, u"f", true, font_->GetWidth(kF));
  EXPECT_NE(fonts.FontFor(font_, kF, u"f", false, font_->GetWidth(kF)), plain);
  fonts.UseSpace(font_, plain);
  const std::vector<OutlineGlyph> glyphs = fonts.TakeNewGlyphs(plain);
  const OutlineGlyph* space = Find(glyphs, u' ');
  ASSERT_NE(space, nullptr);
  EXPECT_TRUE(space->points.empty());
  EXPECT_FLOAT_EQ(space->advance, static_cast<float>(font_->GetWidth(0x20)));
}

}  // namespace
