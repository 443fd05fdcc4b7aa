// Page text in reading order, whatever order a loader drew it in: columns one after the other,
// lines from the top, the pieces of one line from the left; the offsets of every text operation
// count in that order, and a page read back from its file reads the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageTestSupport.h"
#include "displaylist/document/TextReadingOrder.h"
#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODPageFile.h"
#include "displaylist/document/ZODTextIndex.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "geometry/CPointList.h"

namespace OXU::testing {
namespace {

// A box of text one unit high per `height`, from x0 to x1 with its top at `top`.
TextReadingItem Box(float x0, float x1, float top, float height = 8.0f, bool vertical = false) {
  return {DLRect::FromBounds(x0, top - height, x1, top), vertical};
}

struct OrderCase {
  const char* name;
  std::vector<TextReadingItem> items;
  std::vector<std::vector<size_t>> lines;
};

TEST(TextReadingOrder, ColumnsBandsAndLines) {
  const OrderCase cases[] = {
      {"right column drawn first",
       {Box(80, 130, 100), Box(80, 120, 88), Box(10, 60, 100), Box(10, 55, 88)},
       {{2}, {3}, {0}, {1}}},
      {"a line in three pieces reads from the left",
       {Box(60, 105, 50), Box(10, 30, 50), Box(30, 60, 50)},
       {{1, 2, 0}}},
      {"a title across both columns comes first",
       {Box(80, 130, 100), Box(10, 60, 100), Box(10, 130, 120)},
       {{2}, {1}, {0}}},
      {"short cells of a table are read row by row",
       {Box(60, 75, 88), Box(10, 30, 88), Box(60, 75, 100), Box(10, 30, 100)},
       {{3, 2}, {1, 0}}},
      {"lines that overlap a little are still two lines",
       {Box(10, 90, 93), Box(10, 90, 100)},
       {{1}, {0}}},
      {"vertical columns are read from the right",
       {Box(10, 18, 100, 8, true), Box(10, 18, 92, 8, true), Box(40, 48, 100, 8, true), Box(40, 48, 92, 8, true)},
       {{2}, {3}, {0}, {1}}},
  };
  for (const OrderCase& c : cases) EXPECT_EQ(OrderTextForReading(c.items), c.lines) << c.name;
  EXPECT_TRUE(OrderTextForReading({}).empty());
}

std::u16string Text(ZODPage& page, bool unsorted = false) {
  DLString text;
  page.GetText(text, unsorted);
  return std::u16string(text.GetData(), text.GetLength());
}

// A title over two columns; the loader drew the right column first, then the title's last piece
// before its first two, then the left column.
void BuildTwoColumnPage(ZODPage& page) {
  page.CreateLoadingContext();
  float height = 8;
  page.InsertRecord(TypeCode::kTextHeight, &height);
  InsertText(page, u"Delta four", {80, 100}, 5);
  InsertText(page, u"epsilon", {80, 88}, 5);
  InsertText(page, u"zeta", {80, 76}, 5);
  InsertText(page, u"brown fox", {60, 120}, 5);
  InsertText(page, u"The ", {10, 120}, 5);
  InsertText(page, u"quick ", {30, 120}, 5);
  InsertText(page, u"Alpha one", {10, 100}, 5);
  InsertText(page, u"beta two", {10, 88}, 5);
  InsertText(page, u"gamma", {10, 76}, 5);
  page.ReleaseLoadingContext();
}

constexpr char16_t kReadingOrder[] = u"The quick brown fox\nAlpha one\nbeta two\ngamma\nDelta four\nepsilon\nzeta\n";

TEST(PageTextOrder, ColumnsAndPiecesOfALineReadInOrderAndOffsetsFollow) {
  ZODPage page;
  BuildTwoColumnPage(page);
  page.SetPageIndex(2);
  EXPECT_EQ(Text(page), kReadingOrder);
  EXPECT_EQ(Text(page, true), u"Delta four\nepsilon\nzeta\nbrown fox\nThe quick Alpha one\nbeta two\ngamma\n");

  const std::vector<ZODPageTextSpan>& lines = page.GetTextLines();
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0].first, 0);
  EXPECT_EQ(lines[0].end, 20);
  EXPECT_EQ(lines[4].first, 45);
  EXPECT_EQ(lines[4].end, 56);

  ZODTextIndex index;
  page.BuildTextIndex(index);
  ASSERT_TRUE(index.HasPageText(2));
  EXPECT_EQ(index.GetPageText(2)->Compare(kReadingOrder), 0);

  // "quick brown" lies on two runs drawn in the other order: one box for each, left to right.
  CPointList corners;
  EXPECT_EQ(page.GetTextRectangles(4, 14, corners), 2);
  ASSERT_EQ(corners.GetCount(), 8);
  EXPECT_FLOAT_EQ(corners.GetPoints()[0].x, 30.0f);
  EXPECT_FLOAT_EQ(corners.GetPoints()[4].x, 60.0f);
  EXPECT_FLOAT_EQ(corners.GetPoints()[6].x, 85.0f);

  EXPECT_EQ(page.GetTextPositionAt({82, 102}), 45);  // the "D" of the right column
  EXPECT_EQ(page.GetTextPositionAt({14, 122}), 0);
  EXPECT_EQ(page.GetTextPositionAt({200, 200}), -1);
}

// Finding text under an area and erasing it count in page-text offsets too, whatever order the
// runs were drawn in: the area over "Delta" (drawn first, read fifth) finds and erases "Delta".
TEST(PageTextOrder, TextUnderAnAreaIsFoundAndErasedInPageTextOffsets) {
  ZODPage page;
  BuildTwoColumnPage(page);
  CPointList corners;
  ASSERT_EQ(page.GetTextRectangles(45, 49, corners), 1);
  std::vector<int> starts, ends;
  page.FindTextInQuads(corners.GetPoints(), corners.GetCount(), starts, ends);
  EXPECT_EQ(starts, std::vector<int>{45});
  EXPECT_EQ(ends, std::vector<int>{49});
  // "quick brown": two runs drawn in the other order, one range.
  CPointList pieces;
  ASSERT_EQ(page.GetTextRectangles(4, 14, pieces), 2);
  starts.clear();
  ends.clear();
  page.FindTextInQuads(pieces.GetPoints(), pieces.GetCount(), starts, ends);
  EXPECT_EQ(starts, std::vector<int>{4});
  EXPECT_EQ(ends, std::vector<int>{14});

  page.EraseText(45, 49);
  page.EraseText(4, 14);
  std::u16string expected = kReadingOrder;
  for (int i : {45, 46, 47, 48, 49, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}) expected[i] = u'\uFFFF';
  EXPECT_EQ(Text(page), expected);
}

TEST(PageTextOrder, APageReadFromItsFileReadsTheSame) {
  ZODPage built;
  BuildTwoColumnPage(built);
  DLString text;
  built.GetText(text);
  TempFile file("order.zdl");
  ASSERT_TRUE(SavePageFile(built, file.Name(), ZODWriteOptions{}));
  ZODPage read;
  ASSERT_TRUE(LoadPageFile(read, file.Name()));
  EXPECT_EQ(Text(read), kReadingOrder);
  EXPECT_EQ(read.GetTextLines().size(), 7u);
}

// A page just read knows where its characters are only once laid out: the first area asked
// about, before anything drew or read the page, finds its text all the same.
TEST(PageTextOrder, APageJustReadFindsTheTextUnderAnAreaAtOnce) {
  ZODPage built;
  BuildTwoColumnPage(built);
  CPointList corners;
  ASSERT_EQ(built.GetTextRectangles(45, 49, corners), 1);
  TempFile file("area.zdl");
  ASSERT_TRUE(SavePageFile(built, file.Name(), ZODWriteOptions{}));
  ZODPage read;
  ASSERT_TRUE(LoadPageFile(read, file.Name()));
  std::vector<int> starts, ends;
  read.FindTextInQuads(corners.GetPoints(), corners.GetCount(), starts, ends);
  EXPECT_EQ(starts, std::vector<int>{45});
  EXPECT_EQ(ends, std::vector<int>{49});
}

TEST(PageTextOrder, DeferredLinesAreBuiltWhenTextIsAskedFor) {
  ZODPage page;
  BuildTwoColumnPage(page);
  page.DeferTextLines(true);
  EXPECT_TRUE(page.AreTextLinesDeferred());
  EXPECT_EQ(Text(page), kReadingOrder);
  EXPECT_FALSE(page.AreTextLinesDeferred());
  page.AppendExtraText(u"Sheet 4");
  EXPECT_EQ(page.GetExtraText().Compare(u"Sheet 4"), 0);
  EXPECT_EQ(Text(page), kReadingOrder);  // extra text is not drawn text

  page.ResetContent();
  EXPECT_EQ(Text(page), u"");
  EXPECT_EQ(page.GetExtraText().GetLength(), 0);
  EXPECT_FLOAT_EQ(page.GetUnitScale(), 1.0f);
}

}  // namespace
}  // namespace OXU::testing
