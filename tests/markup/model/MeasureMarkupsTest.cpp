// Measurement markups: measured values, leader placement, binding to a category, copies,
// drawing in the category's colour and the XML form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "MarkupWorld.h"
#include "foundation/Guid.h"
#include "foundation/XMLElement.h"
#include "markup/model/CMeasureCategoryRecord.h"
#include "markup/model/IMeasureCategoryList.h"
#include "markup/model/RedlineMeasureElements.h"
#include "render/RecordingRenderer.h"
#include "render/ZODViewState.h"

using namespace OXU;
using namespace markuptest;

namespace {

constexpr double kPi = 3.141592653589793;

// The tag fills the low byte of Data1 and the rest is fixed, so different tags give different
// GUIDs.
GUID CategoryGuid(uint8_t tag) {
  GUID guid{};
  guid.Data1 = 0xCA7E0000u | tag;
  return guid;
}

// Sets just the kind and leaves the other settings at their defaults. Markups keep a plain pointer
// to the record, so tests declare it before the markups that use it and it outlives them.
CMeasureCategoryRecord Category(int kind, uint8_t tag = 1) {
  MeasureUnitSettings units;
  units.values[0] = kind;
  return CMeasureCategoryRecord(CategoryGuid(tag), u"Walls", DLColor(0, 128, 0), units);
}

// Builds a markup that belongs to no page or document, which is enough for geometry and XML.
std::unique_ptr<CRedlineElement> Measure(int type, const std::vector<DLPoint>& points) {
  std::unique_ptr<CRedlineElement> made = CreateRedlineElement(type);
  for (const DLPoint& p : points) made->AddPoint(p);
  return made;
}

TEST(MeasureMarkupTest, RawValuesOfEachType) {
  struct Row {
    int type;
    std::vector<DLPoint> points;
    double length, area;
  };
  // Polygons are closed for their length: 4 + 3 + 5 = 12 for the triangle, and 4 out and 4 back
  // for two points. In the crossed one the two halves wind in opposite directions and their areas
  // cancel to 0. A circle is its centre and a point on its rim, so with one point it has no radius
  // and measures 0.
  const Row rows[] = {
      {kRedlineMeasureLine, {{0, 0}, {3, 4}}, 5, 0},
      {kRedlineMeasurePolyline, {{0, 0}, {3, 4}, {3, 0}}, 9, 0},
      {kRedlineMeasurePolygon, {{0, 0}, {4, 0}, {4, 3}}, 12, 6},
      {kRedlineMeasureRectangle, {{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 14, 12},
      {kRedlineMeasurePolygon, {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 4 + 4 * std::sqrt(2.0), 0},  // crossed
      {kRedlineMeasurePolygon, {{0, 0}, {4, 0}}, 8, 0},
      {kRedlineMeasureCircle, {{0, 0}, {1, 0}}, 2 * kPi, kPi},
      {kRedlineMeasureCircle, {{0, 0}}, 0, 0},
      {kRedlineMeasureCount, {{5, 5}}, 0, 0},
  };
  for (const Row& row : rows) {
    auto markup = Measure(row.type, row.points);
    EXPECT_NEAR(markup->GetLength(), row.length, 1e-6) << row.type;
    EXPECT_NEAR(markup->GetArea(), row.area, 1e-6) << row.type;
  }
  // The same record goes through both calls to show which slots each one writes. A line fills 0
  // with its length and 1 with its angle in radians. A polygon fills 6 and 7 with perimeter and
  // area and clears the length left in 0.
  RedlineMeasureValues values;
  values.values[2] = 42;  // left as the caller gave it
  Measure(kRedlineMeasureLine, {{0, 0}, {3, 4}})->CollectMeasureValues(values);
  EXPECT_DOUBLE_EQ(values.values[0], 5.0);
  EXPECT_DOUBLE_EQ(values.values[1], std::atan2(4.0, 3.0));
  EXPECT_DOUBLE_EQ(values.values[2], 42.0);
  Measure(kRedlineMeasurePolygon, {{0, 0}, {4, 0}, {4, 3}})->CollectMeasureValues(values);
  EXPECT_DOUBLE_EQ(values.values[6], 12.0);
  EXPECT_DOUBLE_EQ(values.values[7], 6.0);
  EXPECT_DOUBLE_EQ(values.values[0], 0.0);
}

TEST(MeasureMarkupTest, LeaderPointsByTypeAndCategory) {
  struct Row {
    int type;
    std::vector<DLPoint> points;
    int kind;
    DLPoint anchor, label;
  };
  // A circle of radius 1 has its label at 1.5 radii for kind 0 and inside, at half the radius, for
  // kind 1. The polyline is anchored at the middle of its first segment, (5, 0), with the label
  // 2.5 away from it.
  const Row rows[] = {
      {kRedlineMeasureCircle, {{0, 0}, {1, 0}}, 0, {1, 0}, {1.5f, 0}},
      {kRedlineMeasureCircle, {{0, 0}, {1, 0}}, 1, {1, 0}, {0.5f, 0}},
      {kRedlineMeasurePolyline, {{0, 0}, {10, 0}, {10, 10}}, 0, {5, 0}, {5, -2.5f}},
      // An area's label sits at the centre of the points, its anchor on the outline.
      {kRedlineMeasurePolygon, {{0, 0}, {10, 0}, {10, 4}, {0, 4}}, 1, {5, 0}, {5, 2}},
  };
  for (const Row& row : rows) {
    CMeasureCategoryRecord category = Category(row.kind);
    auto markup = Measure(row.type, row.points);
    markup->SetMeasureCategory(&category);
    // The category must be set first, because its kind decides where the label goes.
    markup->ComputeLeaderPoints();
    DLPoint label;
    markup->GetLeaderPoint(label);
    EXPECT_NEAR(label.x, row.label.x, 1e-5) << row.type << " kind " << row.kind;
    EXPECT_NEAR(label.y, row.label.y, 1e-5) << row.type << " kind " << row.kind;
    EXPECT_NEAR(markup->GetLeaderAnchor().x, row.anchor.x, 1e-5) << row.type;
    EXPECT_NEAR(markup->GetLeaderAnchor().y, row.anchor.y, 1e-5) << row.type;
  }
  // Moving a circle's label moves its anchor round the circle.
  auto circle = Measure(kRedlineMeasureCircle, {{0, 0}, {2, 0}});
  circle->SetLeaderPoint(DLPoint(0, 5));
  // The anchor is the rim point in the direction of the label: radius 2 towards (0, 5) gives (0,
  // 2).
  EXPECT_NEAR(circle->GetLeaderAnchor().y, 2.0f, 1e-6);
}

TEST(MeasureMarkupTest, CountsCopiesAndUnitFactors) {
  CMeasureCategoryRecord category = Category(2);
  std::vector<std::unique_ptr<CRedlineElement>> counts;
  for (int i = 0; i < 3; ++i) {
    counts.push_back(Measure(kRedlineMeasureCount, {{static_cast<float>(i), 0}}));
    // The link has two sides. AddElement lets the category count the markup, and
    // SetMeasureCategory lets the markup ask the category. Raw pointers stay valid while the
    // vector grows, since only the unique_ptrs move.
    category.AddElement(counts.back().get());
    counts.back()->SetMeasureCategory(&category);
  }
  counts[1]->Delete();
  RedlineMeasureValues values;
  EXPECT_TRUE(counts[0]->CollectMeasureValues(values));
  // Any one count markup reports the total of live ones in its category: three less the deleted
  // one.
  EXPECT_EQ(values.count, 2);
  // Without a category a count has no record to give.
  values.count = 7;
  EXPECT_FALSE(Measure(kRedlineMeasureCount, {{0, 0}})->CollectMeasureValues(values));
  EXPECT_EQ(values.count, 0);

  auto copy = Measure(kRedlineMeasureRectangle, {{0, 0}, {1, 1}})->Clone();
  // A copied rectangle is a polygon from then on, with its points as they were; two points are not
  // filled up to four corners.
  EXPECT_EQ(copy->GetTypeId(), kRedlineMeasurePolygon);
  EXPECT_EQ(Utf8(copy->GetTypeName()), "MeasurePolygon");
  EXPECT_EQ(copy->GetPointCount(), 2);

  // Arguments are unit, power and value. A positive power multiplies by inches per unit and a
  // negative one divides: 12² = 144, 24 / 12 = 2, 1296 / 36² = 1. Unit 3 has no factor here, so 7
  // comes back unchanged.
  EXPECT_DOUBLE_EQ(ApplyEnglishUnitFactor(1, 2, 1.0), 144.0);
  EXPECT_DOUBLE_EQ(ApplyEnglishUnitFactor(1, -1, 24.0), 2.0);
  EXPECT_DOUBLE_EQ(ApplyEnglishUnitFactor(3, 2, 7.0), 7.0);
  EXPECT_DOUBLE_EQ(ApplyEnglishUnitFactor(5, 1, 1.0), 63360.0);
  EXPECT_DOUBLE_EQ(ApplyEnglishUnitFactor(8, -2, 1296.0), 1.0);
}

// The document's categories, found by GUID.
struct CategoryList : IMeasureCategoryList {
  GUID CreateCategory(const MeasureCategoryValues&) override { return GUID{}; }
  bool GetValues(const GUID&, MeasureCategoryValues&) const override { return false; }
  void SetValues(const GUID&, const MeasureCategoryValues&) override {}
  void SetDeleted(const GUID&, bool, bool) override {}
  void NotifyChanged() override {}
  // Only this lookup does real work; the other overrides exist to satisfy the interface. Comparing
  // bytes is sound because a GUID has no padding.
  CMeasureCategory* FindByGuid(const GUID& guid) const override {
    for (CMeasureCategoryRecord* category : categories)
      if (std::memcmp(&category->GetGuid(), &guid, sizeof guid) == 0) return category;
    return nullptr;
  }
  // Not owned: the records live in the test that fills the list.
  std::vector<CMeasureCategoryRecord*> categories;
};

TEST(MeasureMarkupTest, BindingFollowsTheCategoryGuid) {
  MarkupWorld world;
  CMeasureCategoryRecord walls = Category(0, 1), floors = Category(1, 2);
  CategoryList list;
  list.categories = {&walls, &floors};
  // Binding looks the category up through the document, so the list must be in place before
  // BindMeasureCategory is called.
  world.document.SetMeasureCategoryList(&list);
  auto line = world.Make(kRedlineMeasureLine, 1);
  line->Unregister();
  line->SetMeasureCategoryGuid(System::GuidToHexString(CategoryGuid(2)));
  line->BindMeasureCategory(&world.document);
  EXPECT_EQ(line->GetMeasureCategory(), &floors);
  EXPECT_EQ(floors.GetElements().size(), 1u);
  // Rebinding to an unknown GUID leaves the markup without a category (and so undrawn).
  line->SetMeasureCategoryGuid(u"{not a guid}");
  line->BindMeasureCategory(&world.document);
  EXPECT_EQ(line->GetMeasureCategory(), nullptr);
  // Rebinding also takes the markup out of the old category's elements, or that category would go
  // on counting it.
  EXPECT_TRUE(floors.GetElements().empty());
}

TEST(MeasureMarkupTest, DrawsOnlyWithAVisibleCategoryInItsColour) {
  MarkupWorld world;
  ZODViewState view;
  const DLRect area = DLRect::FromBounds(0, 0, 100, 60);
  const RECT device{0, 0, 100, 60};
  // Area and device rectangle have the same size, so the view neither scales nor shifts the
  // points.
  view.UpdateTransform(&area, &device);
  CMeasureCategoryRecord category = Category(1);
  auto polygon = Measure(kRedlineMeasurePolygon, {{10, 10}, {40, 10}, {40, 30}});
  polygon->SetOwner(&world.page);
  polygon->SetLeaderVisible(true);
  // Each call uses a fresh recorder, so the calls of one drawing do not add to the next.
  // BeginRender and EndRender have to enclose Draw.
  const auto draw = [&] {
    RecordingRenderer renderer;
    renderer.Begin(nullptr, nullptr, nullptr, nullptr, &view, nullptr, nullptr, nullptr);
    polygon->BeginRender(renderer);
    polygon->Draw(&renderer, 1.0f);
    polygon->EndRender(renderer);
    return renderer.CallsNamed("HitMapPolygon");
  };
  EXPECT_TRUE(draw().empty());  // no category
  polygon->SetMeasureCategory(&category);
  category.SetVisible(false);
  EXPECT_TRUE(draw().empty());
  category.SetVisible(true);
  const auto picked = draw();
  // An unseen markup cannot be picked either: the hit map gets its one polygon only once the
  // category is set and visible.
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_TRUE(picked[0].flag);  // the closed outline
}

TEST(MeasureMarkupTest, XmlKeepsWorldPointsAndLeaderOrComputesIt) {
  auto line = Measure(kRedlineMeasurePolyline, {{0, 0}, {10, 0}, {10, 10}});
  DLMatrix moved;
  moved.SetAffine(1, 0, 0, 1, 100, 0);
  line->SetElementToWorldMatrix(moved);
  // The leader point is given in world coordinates, so the shift by 100 is not added to it again.
  line->SetLeaderPoint(DLPoint(105, 7));
  line->SetMeasureScale(2.0);
  CXMLElement parent;
  line->XmlWrite(parent);
  auto read = CreateRedlineElement(kRedlineMeasurePolyline);
  ASSERT_TRUE(read->XmlRead(*parent.GetChild(0)));
  // Points are written after the transform: the local (10, 0) is read back as 110.
  EXPECT_FLOAT_EQ(read->GetPoints()[1].x, 110.0f);
  DLPoint label;
  read->GetLeaderPoint(label);
  EXPECT_FLOAT_EQ(label.x, 105.0f);
  EXPECT_FLOAT_EQ(label.y, 7.0f);
  EXPECT_DOUBLE_EQ(read->GetMeasureScale(), 2.0);
  // The path is 10 + 10 = 20 long, doubled by the measure scale.
  EXPECT_DOUBLE_EQ(read->GetLength(), 40.0);

  CXMLElement& written = *parent.GetChild(0);
  for (const char16_t* name : {u"LeaderPoint0", u"LeaderPoint1"}) {
    const int index = written.IndexOfChild(written.FindChild(name));
    // Stops the test before the next line would use a child that was not found.
    ASSERT_GE(index, 0);
    // Renaming hides the leader points from the reader, which then has to compute the label from
    // the shape.
    written.FindChild(name)->SetName(u"Dropped");
  }
  auto computed = CreateRedlineElement(kRedlineMeasurePolyline);
  computed->XmlRead(written);
  computed->GetLeaderPoint(label);
  // Computed from the world points: the first segment runs from 100 to 110, so its middle is 105,
  // and the label lies 2.5 off it instead of at the stored 7.
  EXPECT_FLOAT_EQ(label.x, 105.0f);
  EXPECT_FLOAT_EQ(label.y, -2.5f);
}

}  // namespace
