// The common part of reading markup records of the older text format.
#include <gtest/gtest.h>

#include "MarkupWorld.h"

using namespace OXU;
using namespace markuptest;

namespace {

TEST(RedlineElementLegacyTest, MissingPointsGiveARectangleInsideTheExtentsMappedOnce) {
  MarkupWorld world;
  DLMatrix toWorld;
  toWorld.SetAffine(2, 0, 0, 2, 1, 0);
  world.page.SetMatrix(toWorld);
  auto polyline = world.Make(kRedlinePolyline, 1);
  FakeLegacyRecord record;
  record.Add(u"PTS", {u"0"}).Add(u"EXT", {u"100", u"50", u"0", u"0"});
  polyline->ReadMrkPoints(record, false);
  polyline->MrkToWorldPoints();
  polyline->Unregister();
  const DLPoint expected[5] = {{11, 10}, {191, 10}, {191, 90}, {11, 90}, {11, 10}};
  ASSERT_EQ(polyline->GetPointCount(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(polyline->GetPoints()[i].x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(polyline->GetPoints()[i].y, expected[i].y) << i;
  }

  FakeLegacyRecord points;
  points.Add(u"PTS", {u"2", u"1", u"2", u"3", u"4"});
  polyline->ReadMrkPoints(points, false);
  EXPECT_EQ(polyline->GetPointCount(), 2);
  EXPECT_FLOAT_EQ(polyline->GetPoints()[1].y, 4.0f);

  DLRect extents = DLRect::FromBounds(1, 2, 3, 4);
  FakeLegacyRecord none;
  EXPECT_FALSE(polyline->ReadMrkExtents(none, extents, false));
  EXPECT_FLOAT_EQ(extents.maxY, 4.0f);
  polyline->SetOwner(&world.page);
  polyline->MrkToWorldRect(extents);
  EXPECT_FLOAT_EQ(extents.minX, 3.0f);
  EXPECT_FLOAT_EQ(extents.maxY, 8.0f);
}

TEST(RedlineElementLegacyTest, CommonKeywords) {
  struct Row {
    std::vector<std::pair<std::u16string, std::vector<std::u16string>>> groups;
    RedlineLineStyle style;
    RedlineDrawStyle fill;
    RedlineOpaqueMode opaque;
  };
  const Row rows[] = {
      {{{u"LSTYLE", {u"0"}}}, kLineDashDot, kDrawHollow, kOpaqueTransparent},
      {{{u"LSTYLE", {u"3"}}}, kLineDot, kDrawHollow, kOpaqueTransparent},
      {{}, kLineSolid, kDrawHollow, kOpaqueTransparent},
      {{{u"LSTYLE", {u"7"}}, {u"FCOLOR", {u"2"}}}, kLineSolid, kDrawSolid, kOpaqueHide},
      {{{u"FCOLOR", {u"2"}}, {u"HIGHLT", {u"1"}}}, kLineSolid, kDrawHighlight, kOpaqueHide},
      {{{u"FCOLOR", {u"2"}}, {u"HIGHLT", {u"1"}}, {u"HIDE", {u"1"}}}, kLineSolid, kDrawHide, kOpaqueHide},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.style * 10 + row.fill);
    MarkupWorld world;
    auto polygon = world.Make(kRedlinePolygon, 1);
    FakeLegacyRecord record;
    record.groups = row.groups;
    polygon->ReadMrkAttributes(record);
    EXPECT_EQ(polygon->GetLineStyle(), row.style);
    EXPECT_EQ(polygon->GetDrawStyle(), row.fill);
    EXPECT_EQ(polygon->GetOpaque(), kOpaqueTransparent);  // not a polygon property
    auto text = world.Make(kRedlineText, 2);
    FakeLegacyRecord again;
    again.groups = row.groups;
    text->ReadMrkAttributes(again);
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
  FakeLegacyRecord record;
  record.Add(u"LWID", {u"0.5"}).Add(u"COLOR", {u"1"}).Add(u"TIME", {u"1234"});
  line->ReadMrkAttributes(record);
  EXPECT_FLOAT_EQ(line->GetLineWidth(), 30.0f);
  EXPECT_TRUE(*line->GetColor() == DLColor(4, 5, 6));
  EXPECT_EQ(line->GetModificationTime(), 1234);
  EXPECT_EQ(line->GetCreationTime(), 1234);

  FakeLegacyRecord textRecord;
  textRecord.Add(u"LWID", {u"0.5"}).Add(u"FONT", {u"marlett"}).Add(u"SLANT", {u"0.2"}).Add(u"COLOR", {u"2"});
  text->SetColor(DLColor(9, 9, 9));
  text->ReadMrkAttributes(textRecord);
  EXPECT_TRUE(text->GetBold());
  EXPECT_TRUE(text->GetItalic());
  EXPECT_EQ(Utf8(text->GetFontName()), "Arial");
  EXPECT_TRUE(*text->GetColor() == DLColor(0, 0, 0));  // index = table size

  // Without "LWID" and "COLOR" the constructor's values stay.
  auto plain = world.Make(kRedlineLine, 3);
  FakeLegacyRecord bare;
  plain->ReadMrkAttributes(bare);
  EXPECT_FLOAT_EQ(plain->GetLineWidth(), 0.3f);
  for (auto* markup : {line.get(), text.get(), plain.get()}) markup->Unregister();
}

}  // namespace
