/*
 * Checks which extents and segments the renderer skips, and the widths, tolerances and counts it
 * derives from the view and the application settings. The fixture sets up the view's transform and
 * hands view and layer table to Begin, and the tests then change pen, layer, matrix or zoom and
 * ask again. The culling rectangle follows both the pen width and the pushed matrices, so those
 * tests also read it directly. DoublingApp stands in for the application where pen mapping or
 * settings matter.
 */
#include <gtest/gtest.h>

#include "foundation/Settings.h"
#include "render/DisplayListAppServices.h"
#include "render/RecordingRenderer.h"
#include "render/ZODLayerVisibilityTable.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {

// A page of 100 x 100 shown one to one in a 100 x 100 view: the culling rectangle is the page.
class RendererCullingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const DLRect page = DLRect::FromBounds(0, 0, 100, 100);
    const RECT device{0, 0, 100, 100};
    view.UpdateTransform(&page, &device);
    renderer.Begin(nullptr, nullptr, nullptr, nullptr, &view, &layers, nullptr, nullptr);
  }
  // The last argument is false, so layer visibility plays no part and only the rectangle decides.
  bool Culled(float minX, float minY, float maxX, float maxY) {
    const DLRect extents = DLRect::FromBounds(minX, minY, maxX, maxY);
    return renderer.IsCulled(&extents, nullptr, nullptr, false);
  }

  // Begin receives pointers to the view and the layer table. Members are destroyed in reverse
  // order, so declaring the renderer last lets it go first.
  ZODViewState view;
  ZODLayerVisibilityTable layers;
  RecordingRenderer renderer;
};

TEST_F(RendererCullingTest, ExtentsMustOverlapStrictly) {
  EXPECT_FALSE(Culled(10, 10, 20, 20));
  // Extents that enclose the whole page overlap it, even though none of their corners lies inside.
  EXPECT_FALSE(Culled(-50, -50, 150, 150));
  EXPECT_TRUE(Culled(100, 10, 120, 20));  // touches the right edge only
  EXPECT_TRUE(Culled(10, -20, 20, 0));    // touches the bottom edge only
  EXPECT_TRUE(Culled(200, 200, 300, 300));
}

TEST_F(RendererCullingTest, SegmentsAreCulledOnlyWhenBothEndsLieBeyondOneSide) {
  const DLPoint left(-10, 50), right(110, 50), farLeft(-20, 80);
  // From left to right the segment runs from x = -10 to 110 and crosses the page, so it stays.
  // Both left and farLeft have x below 0, so nothing between them can show.
  EXPECT_FALSE(renderer.IsCulled(nullptr, &left, &right, false));
  EXPECT_TRUE(renderer.IsCulled(nullptr, &left, &farLeft, false));
  // With neither extents nor ends there is nothing to judge by, and the answer is to draw.
  EXPECT_FALSE(renderer.IsCulled(nullptr, nullptr, nullptr, false));
}

TEST_F(RendererCullingTest, HiddenLayersAreCulledUnlessCullingIsOff) {
  layers.SetLayer(4, false, nullptr);
  renderer.SetLayer(4);
  EXPECT_FALSE(renderer.IsCurrentLayerVisible());
  const DLRect inside = DLRect::FromBounds(10, 10, 20, 20);
  // The last argument asks for the layer check. The same visible extents are culled with it and
  // kept without it.
  EXPECT_TRUE(renderer.IsCulled(&inside, nullptr, nullptr, true));
  EXPECT_FALSE(renderer.IsCulled(&inside, nullptr, nullptr, false));
  // Switches off both tests, that of the layer and that of the rectangle.
  renderer.SetCullingDisabled(true);
  EXPECT_FALSE(renderer.IsCulled(&inside, nullptr, nullptr, true));
  EXPECT_FALSE(Culled(500, 500, 600, 600));
  // Layer -1 has no entry in this table and counts as visible.
  renderer.SetLayer(-1);
  EXPECT_TRUE(renderer.IsCurrentLayerVisible());
}

TEST_F(RendererCullingTest, PenWidthWidensFromTheBaseRectangleEachTime) {
  renderer.SetPenWidth(5.0f);
  // The second width starts from the page again: 100 + 2 = 102, not 100 + 5 + 2 = 107. Extents
  // starting at x = 101 therefore count as visible.
  renderer.SetPenWidth(2.0f);
  EXPECT_FLOAT_EQ(renderer.GetCullRect().maxX, 102.0f);
  EXPECT_FLOAT_EQ(renderer.GetCullRect().minY, -2.0f);
  EXPECT_FALSE(Culled(101, 10, 120, 20));
  // While locked, a new width is ignored and 2 stays in the state.
  renderer.LockPenWidth(true);
  renderer.SetPenWidth(9.0f);
  EXPECT_FLOAT_EQ(renderer.GetRenderState().penWidth, 2.0f);
}

TEST_F(RendererCullingTest, PushedMatricesMoveTheCullingRectangle) {
  DLMatrix half;
  DLMatrix::BuildTransform(half, 0.5, 0.5, 0.0, 0.0, 0.0);  // block units are half page units
  renderer.PushMatrix(&half, 0, 0);
  // The rectangle is kept in the units of the pushed matrix: 100 page units at a scale of 0.5 are
  // 200 block units. Popping has to bring the page rectangle back.
  EXPECT_FLOAT_EQ(renderer.GetCullRect().maxX, 200.0f);
  EXPECT_FALSE(Culled(150, 150, 160, 160));
  renderer.PopMatrix();
  EXPECT_FLOAT_EQ(renderer.GetCullRect().maxX, 100.0f);
  EXPECT_EQ(view.GetMatrixDepth(), 0u);
}

// Maps every width to twice its millimetres and records the mapping it was asked for.
class DoublingApp : public CDisplayListAppServices {
 public:
  CSettings* GetSettings() override { return &settings; }
  void SelectPenMapping(const DLString* name) override { selected = *name; }
  float MapPenWidth(const DLColor*, float millimetres) override { return 2.0f * millimetres; }
  void MapPenColor(DLColor*) override {}
  void MapBrushColor(DLColor*) override {}
  void MapMonochromeRasterColor(DLColor*) override {}
  bool GetDefaultPrinterName(DLString*) override { return false; }
  DLString GetLabel(int) override { return DLString(); }
  DLString selected;
  CSettings settings;
};

TEST_F(RendererCullingTest, DevicePenWidthRules) {
  view.SetZoom(3.0f);
  const DLRect page = DLRect::FromBounds(0, 0, 100, 100);
  view.UpdateTransform(&page, nullptr);

  renderer.SetPenWidth(2.0f);
  EXPECT_FLOAT_EQ(renderer.ComputeDevicePenWidth(), 2.0f);
  // Until now the zoom of 3 had no effect on the width. With method 1 it gives 2 * 3 = 6.
  renderer.SetLinestyleScaleMethod(1);  // widths follow the zoom
  EXPECT_NEAR(renderer.ComputeDevicePenWidth(), 6.0f, 1e-4);

  // A weight decides only when weights are on and allowed, and no width is set.
  renderer.SetPenWeight(0.5f);
  renderer.EnableLineWeight(true);
  renderer.SetLineWeightsAllowed(true);
  EXPECT_NEAR(renderer.ComputeDevicePenWidth(), 6.0f, 1e-4);
  // A width above zero hides the weight, so the weight of 0.5 only counts from here on.
  renderer.SetPenWidth(0.0f);
  EXPECT_FLOAT_EQ(renderer.ComputeDevicePenWidth(), 48.0f);
  // The minimum is a lower bound on the device width and lifts 48 to 60. It is cleared again so
  // that the smaller widths below are not raised as well.
  renderer.SetMinimumPenWidth(60.0f);
  EXPECT_FLOAT_EQ(renderer.ComputeDevicePenWidth(), 60.0f);
  renderer.SetMinimumPenWidth(0.0f);

  DoublingApp app;
  // Begin also resets the scale method: a width of 3 is mapped to 2 * 3 = 6, and without mapping
  // it stays 3, not 3 * 3 = 9 from the zoom.
  renderer.Begin(nullptr, nullptr, nullptr, nullptr, &view, &layers, nullptr, &app);
  EXPECT_EQ(app.selected.Compare(u"viewpenweights"), 0);
  renderer.SetPenWidth(3.0f);
  EXPECT_NEAR(renderer.ComputeDevicePenWidth(), 6.0f, 1e-4);
  renderer.DisableAppColorMapping(true);
  EXPECT_NEAR(renderer.ComputeDevicePenWidth(), 3.0f, 1e-4);
}

TEST_F(RendererCullingTest, BeginTakesToleranceAndOpacityFromTheSettings) {
  DoublingApp app;
  // Has to be stored before Begin, which is where the tolerance is read.
  app.settings.SetInt(1, 105, 20);
  renderer.Begin(nullptr, nullptr, nullptr, nullptr, &view, &layers, nullptr, &app);
  EXPECT_EQ(renderer.GetColorCollisionTolerance(), 20);
  const DLColor kept(234, 255, 255);  // 21 away in red
  renderer.SetPenColor(&kept);
  EXPECT_EQ(renderer.GetRenderState().penColor, kept);
  // The channels are 20, 0 and 15 away from white, all within the new tolerance, so black is
  // drawn.
  const DLColor closer(235, 255, 240);
  renderer.SetPenColor(&closer);
  EXPECT_EQ(renderer.GetRenderState().penColor, DLColor(0, 0, 0));

  renderer.ReadBlockoutOpacity();
  EXPECT_EQ(renderer.GetBlockoutOpacity(), 128);  // not in the settings: unchanged
  struct Case {
    float stored;
    int opacity;
  };
  // The stored fraction is limited to the range 0 to 1 before it becomes an opacity, so 7 gives
  // 255 and -1 gives 0. Each new value takes effect only through ReadBlockoutOpacity.
  for (const Case& c : {Case{0.25f, 64}, Case{1.0f, 255}, Case{7.0f, 255}, Case{-1.0f, 0}}) {
    app.settings.SetReal(1, 86, c.stored);
    renderer.ReadBlockoutOpacity();
    EXPECT_EQ(renderer.GetBlockoutOpacity(), c.opacity) << c.stored;
  }
}

TEST_F(RendererCullingTest, WatermarkTilingCountsAtLeastOne) {
  // Counts whole tiles: 100 / 30 gives 3 columns, and 100 / 200 gives none, which is raised to 1
  // row.
  renderer.SetWatermarkTiling(100.0f, 100.0f, 30.0f, 200.0f);
  EXPECT_EQ(renderer.GetWatermarkColumns(), 3u);
  EXPECT_EQ(renderer.GetWatermarkRows(), 1u);
  // A zero or negative tile size also ends at one, not in a division by zero or a huge unsigned
  // count.
  renderer.SetWatermarkTiling(100.0f, 100.0f, 0.0f, -5.0f);
  EXPECT_EQ(renderer.GetWatermarkColumns(), 1u);
  EXPECT_EQ(renderer.GetWatermarkRows(), 1u);
}

}  // namespace
}  // namespace OXU
