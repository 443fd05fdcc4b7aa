// The common part of reading markup records of the older text format.
#include <gtest/gtest.h>

#include <sstream>

#include "MarkupWorld.h"
#include "markup/model/CTokenList.h"

using namespace OXU;
using namespace markuptest;

namespace {

// With a point count of 0 the points are made from the extents, whose corners may come in reverse
// order. The rectangle lies 5 units inside them, 5..95 by 5..45, and its fifth point repeats the
// first to close the outline.
TEST(RedlineElementLegacyTest, MissingPointsGiveARectangleInsideTheExtentsMappedOnce) {
  MarkupWorld world;
  DLMatrix toWorld;
  // Doubles both coordinates and adds 1 to x, so (5, 5) becomes (11, 10) and (95, 45) becomes
  // (191, 90). A second mapping would show at once, as x = 11 would turn into 23.
  toWorld.SetAffine(2, 0, 0, 2, 1, 0);
  world.page.SetMatrix(toWorld);
  auto polyline = world.Make(kRedlinePolyline, 1);
  polyline->ReadMrkPoints(*Record("< MLIN < PTS 0 > < EXT 100 50 0 0 > >"), false);
  polyline->MrkToWorldPoints();
  polyline->Unregister();
  const DLPoint expected[5] = {{11, 10}, {191, 10}, {191, 90}, {11, 90}, {11, 10}};
  ASSERT_EQ(polyline->GetPointCount(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(polyline->GetPoints()[i].x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(polyline->GetPoints()[i].y, expected[i].y) << i;
  }

  // Reading again replaces the list instead of adding to it: two points, not seven. The first
  // number after the keyword is the count, and the x and y pairs follow.
  polyline->ReadMrkPoints(*Record("< MLIN < PTS 2 1 2 3 4 > >"), false);
  EXPECT_EQ(polyline->GetPointCount(), 2);
  EXPECT_FLOAT_EQ(polyline->GetPoints()[1].y, 4.0f);

  DLRect extents = DLRect::FromBounds(1, 2, 3, 4);
  // A record without extents gives false and leaves the caller's rectangle as it was, so a default
  // can be passed in.
  EXPECT_FALSE(polyline->ReadMrkExtents(*Record("< MLIN >"), extents, false));
  EXPECT_FLOAT_EQ(extents.maxY, 4.0f);
  // The mapping uses the owner page's matrix, so the page is set first: minX becomes 1 * 2 + 1 = 3
  // and maxY 4 * 2 = 8.
  polyline->SetOwner(&world.page);
  polyline->MrkToWorldRect(extents);
  EXPECT_FLOAT_EQ(extents.minX, 3.0f);
  EXPECT_FLOAT_EQ(extents.maxY, 8.0f);
}

TEST(RedlineElementLegacyTest, PagePointsAreMappedToWorldOnceWhetherOrNotThePageIsKnownYet) {
  // Legacy units run 0..1 across the page, which spans 100 x 60 from (0, 0).
  for (const bool knownBeforeReading : {false, true}) {
    SCOPED_TRACE(knownBeforeReading);
    MarkupWorld world;
    world.page.SetBasePageKnown(knownBeforeReading);
    // One record gives its points as a counted list, the other as two single points. Both name the
    // same author, so both markups end up under the first author of the page.
    ASSERT_TRUE(world.page.ReadLegacy(
        *Record("< PAGE 0 < PAGE_DATA < MLIN < AUTHOR 'bob' > < PTS 2 0.1 0.5 0.5 1 > > "
                "< LINE < AUTHOR 'bob' > < PT 0.2 0.5 > < PT 0.4 0.5 > > > >"),
        2, nullptr));
    // In the first round the page becomes known only here, after reading. In the second it was
    // known all along, and FitToPage must not map the points again: 0.1 is 10 after one mapping
    // and would be 1000 after two.
    world.page.SetBasePageKnown(true);
    world.page.FitToPage();
    const auto& markups = world.page.GetAuthors()[0]->GetElements();
    ASSERT_EQ(markups.size(), 2u);
    const std::vector<DLPoint> expected[] = {{{10, 30}, {50, 60}}, {{20, 30}, {40, 30}}};
    for (size_t m = 0; m < 2; ++m) {
      ASSERT_EQ(markups[m]->GetPointCount(), 2) << m;
      for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(markups[m]->GetPoints()[i].x, expected[m][i].x) << m << " " << i;
        EXPECT_FLOAT_EQ(markups[m]->GetPoints()[i].y, expected[m][i].y) << m << " " << i;
      }
    }
  }
}

TEST(RedlineElementLegacyTest, CommonKeywords) {
  // The keyword groups of one record, with the values that a polygon and a text must take from
  // them.
  struct Row {
    std::string groups;
    RedlineLineStyle style;
    RedlineDrawStyle fill;
    RedlineOpaqueMode opaque;
  };
  // A line style number of 7 gives a solid line, as does a missing one. For the fill the later
  // keyword of the table wins: a fill colour alone gives a solid fill, the highlight flag
  // overrides it, and the hide flag overrides both.
  const Row rows[] = {
      {"< LSTYLE 0 >", kLineDashDot, kDrawHollow, kOpaqueTransparent},
      {"< LSTYLE 3 >", kLineDot, kDrawHollow, kOpaqueTransparent},
      {"", kLineSolid, kDrawHollow, kOpaqueTransparent},
      {"< LSTYLE 7 > < FCOLOR 2 >", kLineSolid, kDrawSolid, kOpaqueHide},
      {"< FCOLOR 2 > < HIGHLT 1 >", kLineSolid, kDrawHighlight, kOpaqueHide},
      {"< FCOLOR 2 > < HIGHLT 1 > < HIDE 1 >", kLineSolid, kDrawHide, kOpaqueHide},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.style * 10 + row.fill);
    MarkupWorld world;
    // New markups for each row, so that no value read for an earlier row can carry over.
    auto polygon = world.Make(kRedlinePolygon, 1);
    polygon->ReadMrkAttributes(*Record("< PGON " + row.groups + " >"));
    EXPECT_EQ(polygon->GetLineStyle(), row.style);
    EXPECT_EQ(polygon->GetDrawStyle(), row.fill);
    EXPECT_EQ(polygon->GetOpaque(), kOpaqueTransparent);  // not a polygon property
    auto text = world.Make(kRedlineText, 2);
    text->ReadMrkAttributes(*Record("< ASC " + row.groups + " >"));
    EXPECT_EQ(text->GetOpaque(), row.opaque);
    polygon->Unregister();
    text->Unregister();
  }
}

TEST(RedlineElementLegacyTest, WidthColourFontAndTime) {
  MarkupWorld world;
  world.document.SetLegacyColorTable({DLColor(1, 2, 3), DLColor(4, 5, 6)});
  auto line = world.Make(kRedlineLine, 1);
  auto text = world.Make(kRedlineText, 2);
  // The width is a fraction of the page height, 0.5 * 60 = 30. Colour indexes start at 0, so 1
  // picks the second table entry, and the single time sets both the modification and the creation
  // time.
  line->ReadMrkAttributes(*Record("< LINE < LWID 0.5 > < COLOR 1 > < TIME 1234 > >"));
  EXPECT_FLOAT_EQ(line->GetLineWidth(), 30.0f);
  EXPECT_TRUE(*line->GetColor() == DLColor(4, 5, 6));
  EXPECT_EQ(line->GetModificationTime(), 1234);
  EXPECT_EQ(line->GetCreationTime(), 1234);

  // A colour unlike black is set first, so the check below can tell an index past the table, which
  // gives black, from a colour left alone.
  text->SetColor(DLColor(9, 9, 9));
  // For a text a width of 0.5 shows up as bold and a slant of 0.2 as italic, and this font name is
  // replaced by Arial.
  text->ReadMrkAttributes(*Record("< ASC < LWID 0.5 > < FONT 'marlett' > < SLANT 0.2 > < COLOR 2 > >"));
  EXPECT_TRUE(text->GetBold());
  EXPECT_TRUE(text->GetItalic());
  EXPECT_EQ(Utf8(text->GetFontName()), "Arial");
  EXPECT_TRUE(*text->GetColor() == DLColor(0, 0, 0));  // index = table size

  // Without "LWID" and "COLOR" the constructor's values stay.
  auto plain = world.Make(kRedlineLine, 3);
  plain->ReadMrkAttributes(*Record("< LINE >"));
  EXPECT_FLOAT_EQ(plain->GetLineWidth(), 0.3f);
  for (auto* markup : {line.get(), text.get(), plain.get()}) markup->Unregister();
}

}  // namespace
