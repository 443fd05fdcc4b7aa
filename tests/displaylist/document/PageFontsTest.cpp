#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <unistd.h>

#include "PageTestSupport.h"
#include "displaylist/document/ZODElaborateDocument.h"
#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODPageFile.h"
#include "displaylist/elements/ZODDrawTruetypeText.h"
#include "displaylist/elements/ZODFontManager.h"
#include "displaylist/elements/ZODTextProperties.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "platform/gdi/GdiTypes.h"

namespace OXU::testing {
namespace {

std::vector<char16_t> Characters(const ZODFontManager& fonts) {
  std::vector<char16_t> out;
  for (const ZODFont* font : fonts.GetFonts())
    for (const auto& entry : font->GetGlyphs())
      if (entry.first != 0xFFFF) out.push_back(entry.first);
  return out;
}

// Two pages drawing with one embedded font: each page file carries the glyphs of its own text.
TEST(PageFonts, EachPageFileHoldsOnlyTheGlyphsItsTextUses) {
  ZODFontManager fonts;
  ZODFontDescription description;
  description.name = DLString(u"DLFONT:Sample");
  ZODFontRef font = fonts.SetCurrentFont(description);
  const DLPoint square[4] = {{0, 0}, {0.5f, 0}, {0.5f, 0.7f}, {0, 0.7f}};
  const uint8_t types[4] = {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};
  for (char16_t c : {u'a', u'b', u'c'}) static_cast<ZODFont*>(font.Get())->AddGlyphFromPoints(c, square, types, 4, 0.6f);

  TempFile first("Page0.zdl"), second("Page1.dl");
  ZODPage one, two;
  BuildSamplePage(one);
  BuildSamplePage(two);
  font->MarkGlyphsUsed(u"aa", 2);  // what writing the first page's text marks
  ASSERT_TRUE(SavePageFile(one, first.Name(), ZODWriteOptions{}, &fonts));
  font->MarkGlyphsUsed(u"cb", 2);
  ASSERT_TRUE(SavePageFile(two, second.Name(), ZODWriteOptions{}, &fonts));

  ZODFontManager readFirst, readSecond;
  ZODPage reloaded;
  ASSERT_TRUE(LoadPageFile(reloaded, first.Name(), &readFirst));
  EXPECT_EQ(Characters(readFirst), std::vector<char16_t>{u'a'});
  ZODPage reloadedSecond;
  ASSERT_TRUE(LoadPageFile(reloadedSecond, second.Name(), &readSecond));
  EXPECT_EQ(Characters(readSecond), (std::vector<char16_t>{u'b', u'c'}));
  EXPECT_EQ(reloadedSecond.GetDisplayList().GetCount(), two.GetDisplayList().GetCount());
}

// A page read from its file and saved again before anything drew it keeps the glyphs its text
// draws with: text finds its embedded font only when laid out.
TEST(PageFonts, APageSavedAgainUndrawnKeepsItsGlyphs) {
  ZODFontManager fonts;
  ZODFontDescription description;
  description.name = DLString(u"DLFONT:Sample");
  ZODFontRef font = fonts.SetCurrentFont(description);
  const DLPoint square[4] = {{0, 0}, {0.5f, 0}, {0.5f, 0.7f}, {0, 0.7f}};
  const uint8_t types[4] = {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};
  for (char16_t c : {u'a', u'b', u'c'}) static_cast<ZODFont*>(font.Get())->AddGlyphFromPoints(c, square, types, 4, 0.6f);

  ZODPage page;
  BuildSamplePage(page);
  auto* name = new ZODPropSetTextFontName();
  name->SetName(description.name);
  page.GetDisplayList().InsertBeforeEnd(name);
  const std::u16string text = u"ab";
  const DLInsertTruetypeText insert{2, text.c_str(), 1.0f, 1.0f, 2.0f, 0, {0, 0, 0}, 0, nullptr};
  auto* element = new ZODDrawTruetypeText();
  element->Initialize(&insert, DLMatrix(), &page);
  page.GetDisplayList().InsertBeforeEnd(element);

  TempFile first("First.dl"), second("Second.dl");
  ASSERT_TRUE(SavePageFile(page, first.Name(), ZODWriteOptions{}, &fonts));
  ZODFontManager readFonts;
  ZODPage reloaded;
  ASSERT_TRUE(LoadPageFile(reloaded, first.Name(), &readFonts));
  EXPECT_EQ(Characters(readFonts), (std::vector<char16_t>{u'a', u'b'}));
  ASSERT_TRUE(SavePageFile(reloaded, second.Name(), ZODWriteOptions{}, &readFonts));
  ZODFontManager againFonts;
  ZODPage again;
  ASSERT_TRUE(LoadPageFile(again, second.Name(), &againFonts));
  EXPECT_EQ(Characters(againFonts), (std::vector<char16_t>{u'a', u'b'}));
}

// An embedded font whose glyphs "a" and "b" are 0.3 and 0.9 em wide.
ZODFontRef AddNarrowAndWideGlyphs(ZODFontManager& fonts) {
  ZODFontDescription description;
  description.name = DLString(u"DLFONT:Sample");
  ZODFontRef font = fonts.SetCurrentFont(description);
  const DLPoint square[4] = {{0, 0}, {0.3f, 0}, {0.3f, 0.7f}, {0, 0.7f}};
  const uint8_t types[4] = {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};
  static_cast<ZODFont*>(font.Get())->AddGlyphFromPoints(u'a', square, types, 4, 0.3f);
  static_cast<ZODFont*>(font.Get())->AddGlyphFromPoints(u'b', square, types, 4, 0.9f);
  return font;
}

// A page built with the document's fonts lays its embedded-font text out with their glyphs and
// keeps the fonts it used.
TEST(PageFonts, APageBuiltWithTheDocumentsFontsMeasuresWithTheirGlyphs) {
  ZODFontManager fonts;
  ZODFontRef font = AddNarrowAndWideGlyphs(fonts);
  ZODPage page;
  page.CreateLoadingContext(&fonts);
  float height = 10;
  page.InsertRecord(TypeCode::kTextHeight, &height);
  page.InsertRecord(TypeCode::kTextFontName, const_cast<char16_t*>(u"DLFONT:Sample"));
  const std::u16string text = u"ab";
  DLInsertTruetypeText insert{2, text.c_str(), 0, 0, 12, 0, {0, 0, 0}, 0, nullptr};
  page.InsertRecord(TypeCode::kTruetypeText, &insert);
  const auto* laidOut = static_cast<ZODDrawTruetypeText*>(page.GetDisplayList().GetLast());
  // "b" keeps the advance its glyph gives; the baseline's slack goes to the characters before.
  ZODTextMeasureRequest request;
  request.font.name = DLString(u"DLFONT:Sample");
  request.height = 10;
  float wide = 0;
  fonts.MeasureText(u"b", &wide, 1, request);
  EXPECT_GT(wide, 0.0f);
  EXPECT_FLOAT_EQ(laidOut->GetAdvance(1), wide);
  const auto& used = page.GetUsedFonts();
  EXPECT_TRUE(std::any_of(used.begin(), used.end(), [&](const ZODFontRef& f) { return f.Get() == font.Get(); }));
  page.ReleaseLoadingContext();
}

// A document writing a package carries its pages' embedded fonts into the page files it writes.
TEST(PageFonts, APackageWrittenFromADocumentKeepsThePagesGlyphs) {
  ZODFontManager fonts;
  AddNarrowAndWideGlyphs(fonts);
  ZODPage page;
  page.CreateLoadingContext(&fonts);
  page.InsertRecord(TypeCode::kTextFontName, const_cast<char16_t*>(u"DLFONT:Sample"));
  InsertText(page, u"ab", {1, 1});
  page.ReleaseLoadingContext();
  TempFile source("FontSource.dl");
  ASSERT_TRUE(SavePageFile(page, source.Name(), ZODWriteOptions{}, &fonts));

  ZODElaborateDocument document;
  ASSERT_TRUE(document.OpenSourceFile(source.Name(), u""));
  EXPECT_EQ(Characters(*document.GetFontManager()), (std::vector<char16_t>{u'a', u'b'}));
  const std::filesystem::path folder = source.Path().parent_path() / ("oxu_fonts_package_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string indexPath = (folder / "Index.xdl").string();
  DLString index;
  index.AppendMultiByte(indexPath.c_str(), static_cast<int>(indexPath.size()), DLString::EncUTF8);
  DLString scratch;
  ASSERT_EQ(document.ExportPackage(index, scratch, nullptr, nullptr, 2, 0, 0, false, 0), 0);

  ZODElaborateDocument written;
  ASSERT_TRUE(written.OpenSourceFile(index, u""));
  ASSERT_NE(written.GetPage(0), nullptr);
  EXPECT_EQ(Characters(*written.GetFontManager()), (std::vector<char16_t>{u'a', u'b'}));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace OXU::testing
