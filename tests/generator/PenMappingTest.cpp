/*
 * Checks how the pen mapping chosen for a printer changes line weights and colours, with most
 * mappings read from a fixture folder. The fixture attaches the application to a host that names
 * this folder; Map then selects a printer and converts one weight, so the selection has to come
 * before the conversion and lasts until the next one. The last two tests need no host: they parse
 * range texts and an XML tree held in memory.
 */
#include <gtest/gtest.h>

#include <string>

#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "foundation/XMLTree.h"
#include "generator/ZODPenMapping.h"
#include "markup/model/CRedlineableDisplayListApp.h"

namespace OXU {
namespace {

// A host whose settings folder holds "PrinterMap.xml" and the mapping files it names.
class SettingsHost : public CDLUIDoNothingCallback {
 public:
  // The text is copied even when it is empty; the result is then false, which is how a host
  // without a settings folder answers.
  bool GetSettingsText(char16_t* buffer, int capacity) override {
    CopyTruncated(folder, buffer, capacity);
    return folder.GetLength() > 0;
  }
  DLString folder;
};

class PenMappingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.folder = DLString(OXU_FIXTURES "/generator/printermap");
    app.Attach(&host, false);
  }

  float Map(const char16_t* printer, float millimetres, DLColor pen = DLColor()) {
    app.SelectPenMapping(DLString(printer));
    return app.MapLineWeight(pen, millimetres);
  }

  // Declared before the application, so it is destroyed after it and the pointer given to Attach
  // stays valid for the application's whole life.
  SettingsHost host;
  CRedlineableDisplayListApp app;
};

TEST_F(PenMappingTest, ScaledWeightsStayWithinTheirBand) {
  // Minimum 0.1, maximum 0.5 (written with a decimal comma), scale 2.
  EXPECT_FLOAT_EQ(Map(u"viewpenweights", 0.3f), 0.5f);
  // 0.02 times 2 is 0.04 and is raised to the minimum; the 0.3 above doubles to 0.6 and is cut to
  // the maximum. Only 0.2 comes out as its plain product, 0.4.
  EXPECT_FLOAT_EQ(Map(u"viewpenweights", 0.02f), 0.1f);
  EXPECT_FLOAT_EQ(Map(u"viewpenweights", 0.2f), 0.4f);
  // Another letter case of the printer and of the file name finds the same mapping.
  EXPECT_FLOAT_EQ(Map(u"VIEWPENWEIGHTS", 0.3f), 0.5f);
  EXPECT_FLOAT_EQ(Map(u"plotter a", 0.3f), 0.5f);
}

TEST_F(PenMappingTest, PenTablesMatchColourRanges) {
  // The first three pens get 0.7 from the table. One step further in red (11) or green (1) matches
  // no entry, and the 0.3 that was passed in comes back.
  const struct {
    DLColor pen;
    float weight;
  } cases[] = {{{0, 0, 250}, 0.7f}, {{10, 0, 255}, 0.7f}, {{5, 0, 252}, 0.7f}, {{11, 0, 252}, 0.3f},
               {{5, 1, 252}, 0.3f}, {{255, 0, 0}, 1.4f}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(Map(u"Pens", 0.3f, c.pen), c.weight) << int(c.pen.red) << "," << int(c.pen.green);
}

TEST_F(PenMappingTest, WeightTablesMatchWeightRangesAndFallBackToTheDefault) {
  EXPECT_FLOAT_EQ(Map(u"weights", 0.3f), 0.35f);
  EXPECT_FLOAT_EQ(Map(u"weights", 1.0f), 2.0f);
  // A default of 0 gives unmatched lines weight 0.
  EXPECT_FLOAT_EQ(Map(u"weights", 0.5f), 0.0f);
}

TEST_F(PenMappingTest, ColourTablesReplaceColoursInTheirRanges) {
  app.SelectPenMapping(DLString(u"colours"));
  DLColor pen(220, 10, 40);
  app.MapPenColor(pen);
  EXPECT_EQ(pen, DLColor(0, 0, 0));
  DLColor fill(255, 255, 0);
  app.MapFillColor(fill);
  EXPECT_EQ(fill, DLColor(128, 128, 128));
  // Outside the fill ranges, so the colour has to come back as it went in.
  DLColor blue(0, 0, 255);
  app.MapFillColor(blue);
  EXPECT_EQ(blue, DLColor(0, 0, 255));
  // Seeded with a colour the mapping does not return, so a call that leaves its argument alone
  // would show. The next test uses the same seed to prove the opposite.
  DLColor raster(1, 1, 1);
  app.GetMonoRasterForegroundColor(raster);
  EXPECT_EQ(raster, DLColor(0, 0, 128));
  // The renderers reach the same mapping through the application's services.
  CDisplayListAppServices& services = app;
  DLColor brush(255, 255, 0);
  services.MapBrushColor(&brush);
  EXPECT_EQ(brush, DLColor(128, 128, 128));
}

TEST_F(PenMappingTest, EntriesThatAreNoMappingsStoreNothing) {
  for (const char16_t* printer : {u"wrongroot", u"rasteronly", u"backwards", u"escape"})
    EXPECT_EQ(app.FindPenMapping(DLString(printer)), nullptr) << DLString(printer).ToMultiByte();
  // Selecting a printer without a mapping drops the one selected before.
  EXPECT_FLOAT_EQ(Map(u"viewpenweights", 0.3f), 0.5f);
  // The 0.5 above proves that a mapping was active, so 0.3 coming back unchanged shows that the
  // failed selection cleared it.
  EXPECT_FLOAT_EQ(Map(u"wrongroot", 0.3f), 0.3f);
  DLColor raster(1, 1, 1);
  app.GetMonoRasterForegroundColor(raster);
  EXPECT_EQ(raster, DLColor(1, 1, 1));
}

TEST(PenMapping, WithoutASettingsFolderNothingIsRead) {
  SettingsHost host;
  CRedlineableDisplayListApp app;
  app.Attach(&host, false);
  EXPECT_EQ(app.FindPenMapping(DLString(u"viewpenweights")), nullptr);
  host.folder = DLString(OXU_FIXTURES "/generator");  // no "PrinterMap.xml" there
  // The folder changed after the first Attach, so the application is attached again before the
  // second lookup.
  app.Attach(&host, false);
  EXPECT_EQ(app.FindPenMapping(DLString(u"viewpenweights")), nullptr);
}

TEST(PenMapping, RangesAreReadInEitherOrder) {
  // A single number stands for both ends. In "(-9)" the minus is the separator and not a sign, and
  // the missing lower end reads as 0. Text without digits gives 0 to 0.
  const struct {
    const char16_t* field;
    uint32_t low, high;
  } ints[] = {{u"(0-10)", 0, 10}, {u"(250-5)", 5, 250}, {u"7", 7, 7}, {u"(-9)", 0, 9}, {u"x", 0, 0}};
  for (const auto& c : ints) {
    const IntRange range = ParseIntRange(DLString(c.field));
    EXPECT_EQ(range.low, c.low) << DLString(c.field).ToMultiByte();
    EXPECT_EQ(range.high, c.high) << DLString(c.field).ToMultiByte();
  }
  // Decimal comma and decimal point may be mixed within one field, and here too the larger end may
  // come first.
  const RealRange real = ParseRealRange(DLString(u"(0,4-0.2)"));
  EXPECT_FLOAT_EQ(real.low, 0.2f);
  EXPECT_FLOAT_EQ(real.high, 0.4f);
}

TEST(PenMapping, AModeWithoutItsTableMatchesNothing) {
  CXMLTree tree;
  ASSERT_TRUE(tree.ReadString(DLString(
      u"<OXUPenMappings><OXULineWeights><LineWeightMode>PenTable</LineWeightMode></OXULineWeights></OXUPenMappings>")));
  ZODPenMapping mapping;
  // The failed read still leaves the mode set, so mapping with the half-filled object must return
  // the weight it was given.
  EXPECT_FALSE(mapping.ReadXml(tree));
  EXPECT_EQ(mapping.GetMode(), ZODPenMapping::kPenTable);
  EXPECT_FLOAT_EQ(mapping.MapWeight(0.3f, DLColor()), 0.3f);
}

}  // namespace
}  // namespace OXU
