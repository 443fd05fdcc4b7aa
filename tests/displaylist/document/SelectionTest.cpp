// Text selections: their XML document (and the errors of a malformed one), and a selection over
// lines and a page break giving its text in reading order and highlights over those characters.
#include <gtest/gtest.h>

#include <string>

#include "PageDrawing.h"
#include "PageTestSupport.h"
#include "displaylist/document/SelectionGroup.h"
#include "displaylist/document/ZODDocument.h"
#include "displaylist/document/ZODTextHighlight.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "foundation/Exceptions.h"
#include "foundation/FoldPunctuation.h"

namespace OXU::testing {
namespace {

TEST(SelectionGroup, WritesAndReadsItsSelections) {
  SelectionGroup group;
  group.SetDefaultColour(DLColor(0, 128, 255));
  group.SetCollation(u"en");
  group.GetSelections().emplace_back(DLString(u"line here"), SelectionRange::InDocument(6, 9));
  group.GetSelections().emplace_back(DLString(u"Third <&>"), SelectionRange::OnPage(1, 0, 5), DLColor(255, 0, 0));
  const std::u16string text = group.WriteToString();

  SelectionGroup read;
  read.ReadFromString(text.c_str());
  ASSERT_EQ(read.GetSelections().size(), 2u);
  EXPECT_EQ(read.GetDefaultColour(), DLColor(0, 128, 255));
  EXPECT_EQ(read.GetCollation().Compare(u"en"), 0);
  const Selection& first = read.GetSelections()[0];
  EXPECT_FALSE(first.GetRange().IsOnPage());
  EXPECT_EQ(first.GetRange().GetStart(), 6);
  EXPECT_EQ(first.GetRange().GetLength(), 9);
  EXPECT_FALSE(first.GetColour().has_value());
  const Selection& second = read.GetSelections()[1];
  EXPECT_EQ(second.GetContent().Compare(u"Third <&>"), 0);
  EXPECT_EQ(second.GetRange().GetPage(), 1);
  EXPECT_EQ(second.GetColour(), DLColor(255, 0, 0));

  read.Reset();
  EXPECT_TRUE(read.GetSelections().empty());
  EXPECT_EQ(read.GetDefaultColour(), SelectionGroup::kDefaultColour);
  EXPECT_TRUE(SelectionRange().IsEmpty());
}

TEST(SelectionGroup, AMalformedDocumentThrowsAndLeavesNothingHalfRead) {
  const std::string head = "<SelectionGroup schema-version=\"4.0.0\" locale=\"en-US\">";
  // Children go inside a sound group element; whole documents are given as they are.
  const struct {
    bool child;
    const char* text;
    const char* where;
  } cases[] = {
      {false, "<Selections/>", "OXU::SelectionGroup::XmlRead"},
      {false, "<SelectionGroup schema-version=\"3.0.0\" locale=\"en-US\"/>",
       "OXU::Legacy::Xml::XmlDocumentProperties::Read"},
      {false, "<SelectionGroup schema-version=\"4.0.0\"/>", "OXU::Legacy::Xml::XmlDocumentProperties::Read"},
      {false, "<unclosed", "OXU::Legacy::Xml::XmlDocumentImpl<class OXU::SelectionGroup>::ReadFromString"},
      {true, "<Hit/>", "OXU::SelectionGroup::XmlReadChildren"},
      {true, "<Selection><Content>a</Content></Selection>", "OXU::Selection::XmlRead"},
      {true, "<Selection><Range length=\"2\"/></Selection>", "OXU::SelectionRange::XmlRead"},
      {true, "<Selection><Range start=\"1\" length=\"two\"/></Selection>", "OXU::SelectionRange::XmlRead"},
      {true, "<Selection><Range start=\"-1\" length=\"2\"/></Selection>", "OXU::SelectionRange::XmlRead"},
      {true, "<Selection><Range start=\"1\" length=\"99999999999\"/></Selection>", "OXU::SelectionRange::XmlRead"},
      {true, "<Selection><Span start=\"1\" length=\"2\"/></Selection>", "OXU::Selection::XmlRead"},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    if (c.child) text = head + text + "</SelectionGroup>";
    SelectionGroup group;
    try {
      group.ReadFromString(std::u16string(text.begin(), text.end()).c_str());
      ADD_FAILURE() << "no exception for " << text;
    } catch (const System::base_exception& error) {
      EXPECT_EQ(error.where(), c.where) << text;
    }
  }
}

TEST(SelectionGroup, PunctuationFoldsToTheOemCodePage) {
  std::u16string text = u"\u201Cquoted\u201D \u2013 it\u2019s\u2015\u2003";
  FoldPunctuationToOem(text.data(), static_cast<int>(text.size()));
  EXPECT_EQ(text, u"\"quoted\" - it's\u2015 ");
  DLString string(u"a\u2014b");
  string.FoldPunctuationToOem();
  EXPECT_EQ(string.Compare(u"a-b"), 0);
}

// Two pages of two lines each, the lower line of each drawn first.
void BuildTwoPages(ZODDocument& document) {
  const char16_t* lines[2][2] = {{u"First line here", u"second line"}, {u"Third line", u"fourth"}};
  for (int p = 0; p < 2; ++p) {
    ASSERT_EQ(document.CreatePage(u"", u"", p), 0);
    ZODPage& page = *document.GetPage(p);
    page.CreateLoadingContext(document.GetFontManager());
    float height = 8;
    page.InsertRecord(TypeCode::kTextHeight, &height);
    InsertText(page, lines[p][1], {10, 45}, 5);
    InsertText(page, lines[p][0], {10, 60}, 5);
    page.ReleaseLoadingContext();
  }
}

// Pixels of the highlight colour (red, text of it black) over page x0..x1, y0..y1.
int RedIn(const std::vector<uint8_t>& bits, int width, int x0, int x1, int y0, int y1) {
  const size_t stride = bits.size() / 80;
  int red = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1 && x < width; ++x) {
      const size_t at = y * stride + x * 3;
      red += bits[at + 2] == 255 && bits[at + 1] == 0 && bits[at] == 0;
    }
  return red;
}

TEST(SelectionOverPages, CopiesInReadingOrderAndHighlightsFollow) {
  ZODDocument document;
  BuildTwoPages(document);
  // From "line here" on page 0 to "Third" on page 1, in the text of both pages joined.
  const Selection selection(DLString(), SelectionRange::InDocument(6, 27));
  DLString copied;
  ASSERT_TRUE(document.GetSelectionText(selection.GetRange(), copied));
  EXPECT_EQ(copied.Compare(u"line here\nsecond line\nThird"), 0);
  DLString onPage;
  ASSERT_TRUE(document.GetSelectionText(SelectionRange::OnPage(1, 6, 4), onPage));
  EXPECT_EQ(onPage.Compare(u"line"), 0);
  EXPECT_FALSE(document.GetSelectionText(SelectionRange(), onPage));

  std::vector<ZODTextHighlight> highlights;
  document.GetSelectionHighlights(selection, DLColor(255, 0, 0), highlights);
  ASSERT_EQ(highlights.size(), 2u);
  EXPECT_EQ(highlights[0].page, 0);
  EXPECT_EQ(highlights[0].first, 6);
  EXPECT_EQ(highlights[0].last, 27);
  EXPECT_EQ(highlights[1].page, 1);
  EXPECT_EQ(highlights[1].first, 0);
  EXPECT_EQ(highlights[1].last, 4);

  const int width = 120;
  for (int page = 0; page < 2; ++page) {
    const std::vector<uint8_t> drawn = DrawPage(*document.GetPage(page), width, 80, [&](ZODRenderer& renderer) {
      document.DrawTextHighlights(renderer, page, highlights, false);
    });
    // "First " and the first characters of page 1's second line stay plain; "line here", all of
    // "second line" and "Third" are marked.
    const int firstLineStart = RedIn(drawn, width, 10, 38, 58, 64);
    const int firstLineRest = RedIn(drawn, width, 42, 85, 58, 64);
    const int secondLine = RedIn(drawn, width, 10, 60, 43, 49);
    if (page == 0) {
      EXPECT_EQ(firstLineStart, 0);
      EXPECT_GT(firstLineRest, 50);
      EXPECT_GT(secondLine, 50);
    } else {
      EXPECT_GT(firstLineStart, 50);
      EXPECT_EQ(firstLineRest, 0);
      EXPECT_EQ(secondLine, 0);
    }
  }
}

}  // namespace
}  // namespace OXU::testing
