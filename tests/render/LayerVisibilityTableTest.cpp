#include <gtest/gtest.h>

#include "render/ZODLayerVisibilityTable.h"

namespace OXU {
namespace {

TEST(LayerVisibilityTableTest, LayersNeverSetAreVisible) {
  ZODLayerVisibilityTable table;
  EXPECT_TRUE(table.IsLayerVisible(7));
  EXPECT_TRUE(table.AllVisible());
  EXPECT_FALSE(table.IsVisibleAt(0));
  const DLString name(u"walls");
  table.SetLayer(7, false, &name);
  EXPECT_FALSE(table.IsLayerVisible(7));
  EXPECT_FALSE(table.AllVisible());
  EXPECT_FALSE(table.IsVisibleAt(0));
}

TEST(LayerVisibilityTableTest, HiddenMaskClearsTheBitsOfHiddenLayersOfTheBlock) {
  ZODLayerVisibilityTable table;
  table.SetLayer(3, false, nullptr);
  table.SetLayer(5, true, nullptr);
  table.SetLayer(40, false, nullptr);
  EXPECT_EQ(table.GetHiddenMask(0), ~(1u << 3));
  EXPECT_EQ(table.GetHiddenMask(1), ~(1u << 8));
  EXPECT_EQ(table.GetHiddenMask(2), 0xFFFFFFFFu);
}

TEST(LayerVisibilityTableTest, BitMaskDefinesTheBlockWithDecimalNames) {
  ZODLayerVisibilityTable table;
  table.SetFromBitMask(1, 5u);
  EXPECT_EQ(table.GetLayerCount(), 32u);
  EXPECT_TRUE(table.IsLayerVisible(32));
  EXPECT_FALSE(table.IsLayerVisible(33));
  EXPECT_TRUE(table.IsLayerVisible(34));
  EXPECT_FALSE(table.IsLayerVisible(63));
  EXPECT_TRUE(table.IsVisibleAt(2));
  EXPECT_EQ(table.GetHiddenMask(1), 5u);

  ZODLayerVisibilityTable named;
  for (int id = 32; id < 64; ++id) {
    const DLString name(id);
    named.SetLayer(id, true, &name);
  }
  EXPECT_TRUE(named.HasSameLayers(table));
  EXPECT_FALSE(named.Equals(table));
}

TEST(LayerVisibilityTableTest, EqualityNeedsSameNamesAndVisibility) {
  ZODLayerVisibilityTable a;
  const DLString walls(u"walls");
  const DLString doors(u"doors");
  a.SetLayer(1, true, &walls);
  ZODLayerVisibilityTable b;
  b = a;
  EXPECT_TRUE(a.Equals(b));
  b.SetLayer(1, false, &walls);
  EXPECT_TRUE(a.HasSameLayers(b));
  EXPECT_FALSE(a.Equals(b));
  b.SetLayer(1, true, &doors);
  EXPECT_FALSE(a.HasSameLayers(b));
}

}  // namespace
}  // namespace OXU
