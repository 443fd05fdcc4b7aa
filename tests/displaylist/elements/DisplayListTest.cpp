#include <gtest/gtest.h>

#include "ElementTestSupport.h"
#include "displaylist/elements/ZODClipRecords.h"
#include "displaylist/elements/ZODElementRoles.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "render/ZODRenderer.h"

namespace OXU::testing {
namespace {

// Answers as a clip path with a chosen operation while its outline is reduced to the extents, so
// expected clips can be worked out as plain rectangles.
class FakeClipPath : public FakeDrawable {
 public:
  FakeClipPath(int operation, DLRect extents) : FakeDrawable(0x100C, extents), op_(operation) {}
  bool IsClipPath() const override { return true; }
  int GetClipOperation() const override { return op_; }

 private:
  int op_;
};

TEST(DisplayList, VisibleExtentsFollowTheClipRecords) {
  const DLRect view = DLRect::FromBounds(0, 0, 100, 100);
  ZODDisplayList list;
  list.Append(new FakeClipPath(0, DLRect::FromBounds(10, 10, 50, 50)));
  list.Append(new FakeClipPath(2, DLRect::FromBounds(60, 60, 80, 80)));  // outside: clip kept
  list.Append(new FakeDrawable(0x1001, DLRect::FromBounds(0, 0, 30, 30)));
  DLRect visible;
  ASSERT_TRUE(list.GetVisibleExtents(visible, view, nullptr));
  // Operation 0 sets the clip to 10..50 on both axes. The disjoint second path leaves that as it
  // was, so the drawable's 0..30 is cut to 10..30.
  EXPECT_TRUE(visible.IsEqual(DLRect::FromBounds(10, 10, 30, 30)));

  // A push saves the clip, a pop restores it; a pop with nothing saved ends clipping.
  ZODDisplayList pushed;
  pushed.Append(new ZODPropSetPushPopClipRegion());
  pushed.Append(new FakeClipPath(0, DLRect::FromBounds(10, 10, 20, 20)));
  auto* pop = new ZODPropSetPushPopClipRegion();
  // A fresh record of this class is a push; clearing the flag turns it into the pop.
  pop->SetFlag(false);
  pushed.Append(pop);
  pushed.Append(new FakeDrawable(0x1001, DLRect::FromBounds(-50, 40, 150, 60)));
  ASSERT_TRUE(pushed.GetVisibleExtents(visible, view, nullptr));
  // With the 10..20 clip gone, only the view cuts the drawable: x from -50..150 becomes 0..100,
  // while y stays 40..60.
  EXPECT_TRUE(visible.IsEqual(DLRect::FromBounds(0, 40, 100, 60)));

  ZODDisplayList outside;
  outside.Append(new FakeDrawable(0x1001, DLRect::FromBounds(200, 200, 300, 300)));
  // Nothing of the drawable reaches the view, and that is reported by the return value, so the
  // rectangle must not be read after a false.
  EXPECT_FALSE(outside.GetVisibleExtents(visible, view, nullptr));
}

// Keeps the last answer given by the marking pass. It starts out false, so a raster the pass never
// calls looks the same as one it marks false.
class FakeMonoRaster : public FakeDrawable {
 public:
  explicit FakeMonoRaster(DLRect extents) : FakeDrawable(0x1015, extents) {}
  void SetOverWhite(bool on) override { overWhite = on; }
  bool overWhite = false;
};

class FakeBrush : public ZODElementTableEntry, public ZODBrushDefinitionRole {
 public:
  explicit FakeBrush(DLColor color) : ZODElementTableEntry(0x4005), color_(color) {}
  void Initialize(const void*, const DLMatrix&, ZODPageContext*) override {}
  void Read(CDLIOIn&, int32_t, ZODPageContext*) override {}
  void Write(CDLIOOut&) override {}
  bool IsSolid() const override { return true; }
  DLColor GetBrushColor() const override { return color_; }

 private:
  DLColor color_;
};

TEST(DisplayList, MonochromeRastersOverWhite) {
  // Declared before the group so that it outlives the brush records, which are given its address
  // and are destroyed with the group.
  FakeBrush white(DLColor(255, 255, 255));
  auto brush = [&]() {
    auto* record = new ZODPropSetByRef(TypeCode::kBrush);
    record->SetDefinition(&white);
    return record;
  };
  ZODElementGroup group;
  auto* first = new FakeMonoRaster(DLRect::FromBounds(0, 0, 10, 10));
  auto* afterLine = new FakeMonoRaster(DLRect::FromBounds(0, 0, 10, 10));
  auto* onWhite = new FakeMonoRaster(DLRect::FromBounds(2, 2, 8, 8));
  group.Append(first);
  group.Append(new FakeDrawable(0x1001, DLRect::FromBounds(0, 0, 5, 5)));
  group.Append(afterLine);
  group.Append(brush());
  group.Append(new FakeDrawable(0x1008, DLRect::FromBounds(0, 0, 10, 10)));
  group.Append(onWhite);
  group.MarkMonochromeOverWhite();
  // Nothing is drawn before the first raster. The second covers 0..10, where the 0x1001 drawable
  // has already marked 0..5. The third lies at 2..8, wholly inside the 0..10 area of the 0x1008
  // record drawn with the white brush, so it counts as over white again.
  EXPECT_TRUE(first->overWhite);
  EXPECT_FALSE(afterLine->overWhite);
  EXPECT_TRUE(onWhite->overWhite);
}

class FakeAttribute : public ZODElement, public ZODAttributeTextRole {
 public:
  FakeAttribute(uint32_t code, const char16_t* text) : ZODElement(code), text_(text) {}
  void Initialize(const void*, const DLMatrix&, ZODPageContext*) override {}
  void Read(CDLIOIn&, int32_t, ZODPageContext*) override {}
  void Write(CDLIOOut&) override {}
  DLString GetAttributeText() const override { return text_; }

 private:
  DLString text_;
};

TEST(DisplayList, AttributeBlocksBecomeHyperlinkEntries) {
  ZODDisplayList list;
  list.Append(new FakeAttribute(0x1011, u"Valve 7"));
  list.Append(new FakeDrawable(0x1001, DLRect::FromBounds(1, 1, 2, 2)));
  list.Append(new FakeDrawable(0x1001, DLRect::FromBounds(5, 0, 6, 3)));
  list.Append(new FakeAttribute(0x1012, u""));
  list.Append(new FakeDrawable(0x1001, DLRect::FromBounds(50, 50, 60, 60)));
  std::vector<DLHyperLinkEntry> links;
  list.CollectHyperLinks(links, nullptr);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].text.Compare(u"Valve 7"), 0);
  EXPECT_EQ(links[0].linkType, 0);
  // The entry's box is the union of the two drawables between start and end: left 1 and top 0,
  // right 6 and bottom 3. The drawable at 50..60 comes after the end record and adds neither a
  // link nor any extent.
  EXPECT_TRUE(links[0].extents.IsEqual(DLRect::FromBounds(1, 0, 6, 3)));
}

// Stands in for a pen colour record. Its effect comes from Render, which hands the renderer a
// pointer to the member colour, so the record has to stay alive while that colour is in use.
class FakePenColor : public FakeValueProperty {
 public:
  explicit FakePenColor(DLColor color) : FakeValueProperty(0x2002, 1.0f), color_(color) {}
  void Render(ZODRenderer& renderer, const ZODElement*) override { renderer.SetPenColor(&color_); }

 private:
  DLColor color_;
};

TEST(DisplayList, ColoursFollowThePropertyRecords) {
  ZODDisplayList list;
  list.Append(new FakeDrawable(0x1001));
  list.Append(new FakePenColor(DLColor(255, 0, 0)));
  list.Append(new FakeDrawable(0x1003));
  list.Append(new FakeDrawable(0x1008));
  ZODColorSet colors;
  EXPECT_FALSE(list.CollectColors(colors));
  EXPECT_EQ(colors, (ZODColorSet{DLColor(0, 0, 0), DLColor(255, 0, 0), DLColor(255, 255, 255)}));
  list.Append(new FakeDrawable(0x101D));  // a gradient: the colours cannot be listed
  // The result reads the other way round from most queries here: true means the colours could not
  // be listed, and the set then comes back empty instead of holding the three found before.
  EXPECT_TRUE(list.CollectColors(colors));
  EXPECT_TRUE(colors.empty());
}

TEST(DisplayList, ExtentsAndRenderingStopWhenAborted) {
  ZODDisplayList list;
  list.Append(new FakeDrawable(0x1001, DLRect::FromBounds(0, 0, 1, 1)));
  list.Append(new FakeDrawable(0x1001, DLRect::FromBounds(4, 4, 5, 6)));
  DLRect extents;
  ASSERT_TRUE(list.GetExtents(extents, nullptr));
  EXPECT_TRUE(extents.IsEqual(DLRect::FromBounds(0, 0, 5, 6)));
  struct Aborting : ZODRenderer {
    int asked = 0;
    // The first question gets false and each later one true, so a final count of 2 means the
    // renderer was not asked again after the answer that stops the walk.
    bool IsQuick() override { return ++asked > 1; }
  } renderer;
  list.Render(renderer, nullptr);
  EXPECT_EQ(renderer.asked, 2);
}

}  // namespace
}  // namespace OXU::testing
