/*
 * Checks how requested colours, line styles and weights turn into the effective ones in the render
 * state. The fixture begins a recording renderer without any services, and each test then calls
 * setters and reads the result through state(). Requested values are stored apart from effective
 * ones, which is why changing the background, the tolerance or the by-layer mode can bring an
 * earlier request back. FakeLayer and FakeInsert supply the answers for the by-layer and by-insert
 * modes.
 */
#include <gtest/gtest.h>

#include "geometry/DLLinestyle.h"
#include "render/DLRenderByCallbacks.h"
#include "render/RecordingRenderer.h"

namespace OXU {
namespace {

// White is the paper and black the pen colour after BeginDraw. kRed is 55 or more away from white
// in every channel, so it collides only when a test makes the background red.
constexpr DLColor kWhite(255, 255, 255);
constexpr DLColor kBlack(0, 0, 0);
constexpr DLColor kRed(200, 0, 0);

class FakeLayer : public DLRenderByLayerCallback {
 public:
  // Keeps only the pointer to the pattern, so the DLLinestyle must outlive the layer.
  FakeLayer(DLColor color, const DLLinestyle* dashes, float weight) : color_(color), dashes_(dashes), weight_(weight) {}
  void GetColor(DLColor* out) override { *out = color_; }
  const DLLinestyle* GetLinestylePattern() override { return dashes_; }
  // Follows the renderer's own convention: 0 with a pattern, -1 for a solid line.
  int GetLinestyleIndex() override { return dashes_ != nullptr ? 0 : -1; }
  float GetWeight() override { return weight_; }

 private:
  DLColor color_;
  const DLLinestyle* dashes_;
  float weight_;
};

// Has no pattern of its own and a fixed weight of 0.5, so its answers can be told from those of a
// layer with dashes and weight 0.25. The layer may be null.
class FakeInsert : public DLRenderByInsertCallback {
 public:
  FakeInsert(DLColor color, DLRenderByLayerCallback* layer) : color_(color), layer_(layer) {}
  void GetColor(DLColor* out) override { *out = color_; }
  const DLLinestyle* GetLinestylePattern() override { return nullptr; }
  int GetLinestyleIndex() override { return -1; }
  DLRenderByLayerCallback* GetLayer() override { return layer_; }
  float GetWeight() override { return 0.5f; }

 private:
  DLColor color_;
  DLRenderByLayerCallback* layer_;
};

class RendererColorsTest : public ::testing::Test {
 protected:
  // With no application services there are no settings to read, so the tests see the default
  // collision tolerance of 10.
  void SetUp() override { renderer.Begin(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); }
  RecordingRenderer renderer;
  const ZODRenderState& state() const { return renderer.GetRenderState(); }
};

TEST_F(RendererColorsTest, ColoursWithinTheToleranceOfThePaperCollide) {
  struct Case {
    DLColor in;
    DLColor drawn;
  };
  // A colour collides only if all three channels are within 10 of the paper: 255 - 245 = 10 is
  // replaced by black, while a single channel at 244, 11 away, is enough to keep the colour.
  const Case cases[] = {
      {kWhite, kBlack},
      {DLColor(245, 245, 245), kBlack},  // tolerance 10 in every channel
      {DLColor(244, 255, 255), DLColor(244, 255, 255)},
      {DLColor(255, 255, 244), DLColor(255, 255, 244)},
      {kRed, kRed},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(*renderer.MapColor(&c.in), c.drawn);
    renderer.SetPenColor(&c.in);
    EXPECT_EQ(state().penColor, c.drawn);
    // The request is stored as given even when black is drawn. Later re-application depends on
    // this.
    EXPECT_EQ(state().requestedPenColor, c.in);
  }
}

TEST_F(RendererColorsTest, DisablingCollisionKeepsWhiteAndRestoringBringsTheToleranceBack) {
  renderer.SetPenColor(&kWhite);
  ASSERT_EQ(state().penColor, kBlack);
  EXPECT_TRUE(renderer.DisableColorCollision(0));
  EXPECT_EQ(state().penColor, kWhite);  // the requested colour is re-applied
  EXPECT_EQ(renderer.GetColorCollisionTolerance(), 0);
  // Only the tolerance is checked right after restoring. The pen is checked once SetCCR(true) has
  // run, when the requested white collides again.
  renderer.RestoreColorCollisionTolerance(0);
  EXPECT_EQ(renderer.GetColorCollisionTolerance(), 10);
  renderer.SetCCR(true);
  EXPECT_EQ(state().penColor, kBlack);
}

TEST_F(RendererColorsTest, ColourPairIsLockedUntilTheNextBegin) {
  const DLColor grey(128, 128, 128);
  renderer.SetBackgroundColor(&kRed);
  renderer.SetPenColor(&kRed);
  EXPECT_EQ(state().penColor, kBlack);
  // From here the pair is fixed: the background stays white and the collision colour grey,
  // whatever the two setters are given.
  renderer.SetColorReplacement(&kWhite, &grey);
  renderer.SetBackgroundColor(&kRed);
  EXPECT_EQ(state().backgroundColor, kWhite);
  renderer.SetCollisionColor(&kRed);
  EXPECT_EQ(state().collisionColor, grey);
  // A new Begin releases the pair, so the same red background is now accepted.
  renderer.Begin(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  renderer.SetBackgroundColor(&kRed);
  EXPECT_EQ(state().backgroundColor, kRed);
}

TEST_F(RendererColorsTest, BackgroundChangeReappliesTheRequestedColours) {
  renderer.SetPenColor(&kRed);
  renderer.SetTextColor(&kRed);
  renderer.SetBrushColor(&kRed);
  renderer.SetBackgroundColor(&kRed);
  EXPECT_EQ(state().penColor, kBlack);
  EXPECT_EQ(state().textColor, kBlack);
  EXPECT_EQ(state().brushColor, kBlack);
  // The brush still holds the black of the collision. On white paper the red request would be
  // drawable again, but a null brush is skipped, so black remains while the pen returns to red.
  renderer.SetBrushNull();
  renderer.SetBackgroundColor(&kWhite);
  EXPECT_EQ(state().penColor, kRed);
  EXPECT_EQ(state().brushColor, kBlack);  // a null brush is not re-applied
  EXPECT_EQ(state().brushKind, kBrushNull);
}

TEST_F(RendererColorsTest, ByLayerColourComesFromTheLayerAndBackOnNormal) {
  FakeLayer layer(kRed, nullptr, 0.25f);
  renderer.SetCurrentLayer(&layer);
  renderer.SetColorBy(DLCB_BYLAYER);
  EXPECT_EQ(state().penColor, kRed);
  EXPECT_EQ(state().brushColor, kRed);
  EXPECT_EQ(state().textColor, kRed);

  const DLColor blue(0, 0, 200);
  // By layer, the new colour is only remembered. Going back to DLCB_NORMAL then applies this
  // latest request.
  renderer.SetBrushColor(&blue);
  EXPECT_EQ(state().brushColor, kRed);
  EXPECT_EQ(state().requestedBrushColor, blue);
  renderer.SetColorBy(DLCB_NORMAL);
  EXPECT_EQ(state().brushColor, blue);
}

TEST_F(RendererColorsTest, ByInsertModesUseTheInsertOrItsLayer) {
  const DLLinestyle dashes({2.0f, 1.0f});
  FakeLayer layer(kRed, &dashes, 0.25f);
  FakeInsert insert(DLColor(0, 200, 0), &layer);
  renderer.SetColorBy(DLCB_BYINSERT);
  renderer.SetLinestyleBy(DLCB_BYINSERTLAYER);
  renderer.SetLineWeightBy(DLCB_BYINSERT);
  // The modes were chosen before there was an insert, so this one call has to apply all three:
  // colour and weight from the insert, line style from the insert's layer.
  renderer.SetCurrentInsert(&insert);
  EXPECT_EQ(state().penColor, DLColor(0, 200, 0));
  EXPECT_EQ(state().linestyleIndex, 0);
  EXPECT_EQ(state().linestylePattern, &dashes);
  EXPECT_FLOAT_EQ(state().penWeight, 0.5f);

  renderer.SetColorBy(DLCB_BYINSERTLAYER);
  EXPECT_EQ(state().penColor, kRed);
  renderer.SetLineWeightBy(DLCB_BYINSERTLAYER);
  EXPECT_FLOAT_EQ(state().penWeight, 0.25f);
  // No weight was ever requested directly, so normal mode falls back to 0.
  renderer.SetLineWeightBy(DLCB_NORMAL);
  EXPECT_FLOAT_EQ(state().penWeight, 0.0f);

  FakeInsert layerless(kRed, nullptr);
  // Going back to the insert itself first makes the red below come from layerless, not from the
  // earlier layer.
  renderer.SetColorBy(DLCB_BYINSERT);
  renderer.SetCurrentInsert(&layerless);
  renderer.SetColorBy(DLCB_BYINSERTLAYER);  // no layer: the colours stay
  EXPECT_EQ(state().penColor, kRed);
}

TEST_F(RendererColorsTest, LineStyleFollowsPatternAndIndexRules) {
  const DLLinestyle empty;
  const DLLinestyle dashes({3.0f, 1.0f});
  renderer.SetLinestylePattern(&dashes);
  EXPECT_EQ(state().linestyleIndex, 0);
  // An empty pattern means a solid line: the pointer is dropped too, not just the index.
  renderer.SetLinestylePattern(&empty);
  EXPECT_EQ(state().linestyleIndex, -1);
  EXPECT_EQ(state().linestylePattern, nullptr);

  renderer.SetLinestylePattern(&dashes);
  FakeLayer solid(kRed, nullptr, 0.0f);
  renderer.SetCurrentLayer(&solid);
  renderer.SetLinestyleBy(DLCB_BYLAYER);
  EXPECT_EQ(state().linestyleIndex, -1);
  renderer.SetLinestyleIndex(-3);  // only remembered while by layer
  EXPECT_EQ(state().linestyleIndex, -1);
  // Both remembered values return: the index set while by layer and the pattern set before it.
  renderer.SetLinestyleBy(DLCB_NORMAL);
  EXPECT_EQ(state().linestyleIndex, -3);
  EXPECT_EQ(state().linestylePattern, &dashes);
}

TEST_F(RendererColorsTest, SettersActOnlyWhileTheAlternateSetsMatch) {
  // The two sets now differ, so the pen colour and text weight calls leave the state alone until
  // ToggleAlternateProperties brings the sets together again.
  renderer.SetAlternateProperties(true);
  renderer.SetPenColor(&kRed);
  renderer.SetTextWeight(2.0f);
  renderer.SetTextHeight(12.0f);  // height is stored whatever the sets
  EXPECT_EQ(state().penColor, kBlack);
  EXPECT_FLOAT_EQ(state().textWeight, 1.0f);
  EXPECT_FLOAT_EQ(state().textHeight, 12.0f);
  EXPECT_TRUE(renderer.ToggleAlternateProperties());
  renderer.SetPenColor(&kRed);
  EXPECT_EQ(state().penColor, kRed);
  renderer.BeginDraw(nullptr);  // both sets back to the first, the state to its defaults
  renderer.SetTextWeight(2.0f);
  EXPECT_FLOAT_EQ(state().textWeight, 2.0f);
  EXPECT_EQ(state().penColor, kBlack);
  EXPECT_EQ(state().backgroundColor, kWhite);
}

TEST_F(RendererColorsTest, OutputColourRules) {
  const DLColor blue(0, 0, 90);
  struct Case {
    int mode;
    int vectorKind;
    int sharedKind;
    DLColor in;
    DLColor out;
  };
  // Mode 0 follows the vector rule, modes 1 and 2 the shared rule, mode 3 draws red as black and
  // mode 7 ignores both rules. Grey is the whole-number mean of the channels: (10 + 20 + 31) / 3 =
  // 20.
  const Case cases[] = {
      {0, ZODColorRule::kUnchanged, ZODColorRule::kUnchanged, kRed, kRed},
      {0, ZODColorRule::kSingleColor, ZODColorRule::kUnchanged, kRed, blue},
      {0, ZODColorRule::kGrey, ZODColorRule::kUnchanged, DLColor(10, 20, 31), DLColor(20, 20, 20)},
      {1, ZODColorRule::kSingleColor, ZODColorRule::kGrey, DLColor(10, 20, 31), DLColor(20, 20, 20)},
      {2, ZODColorRule::kGrey, ZODColorRule::kSingleColor, kRed, blue},
      {3, ZODColorRule::kUnchanged, ZODColorRule::kUnchanged, kRed, kBlack},
      {7, ZODColorRule::kSingleColor, ZODColorRule::kSingleColor, kRed, kRed},
  };
  for (const Case& c : cases) {
    // Mode and both rules are set again for each row, so no row depends on the one before.
    renderer.SetOutputColorMode(c.mode);
    renderer.SetColorRule(ZODRenderer::kVectorRule, ZODColorRule{c.vectorKind, blue});
    renderer.SetColorRule(ZODRenderer::kSharedRule, ZODColorRule{c.sharedKind, blue});
    DLColor out;
    renderer.ResolveDrawColor(&out, &c.in);
    EXPECT_EQ(out, c.out) << "mode " << c.mode;
  }

  // Paper-coloured lines stay distinct from the single colour while collision is off.
  renderer.SetOutputColorMode(0);
  renderer.SetColorRule(ZODRenderer::kVectorRule, ZODColorRule{ZODColorRule::kSingleColor, blue});
  renderer.SetCCR(false);
  DLColor out;
  renderer.ResolveDrawColor(&out, &kWhite);
  // Each channel equals 255 minus that of the single colour: 255 - 0, 255 - 0 and 255 - 90 = 165.
  EXPECT_EQ(out, DLColor(255, 255, 165));
  // A null colour resolves to black, even under the single colour rule.
  renderer.ResolveDrawColor(&out, nullptr);
  EXPECT_EQ(out, kBlack);
  // Hiding wins over the single colour rule and gives the paper colour.
  renderer.SetHide(true);
  renderer.ResolveDrawColor(&out, &kRed);
  EXPECT_EQ(out, kWhite);

  // In mode 1 the shared rule stands in for the raster rule, also in what GetColorRuleKind
  // answers: red becomes 200 / 3 = 66 in each channel. Hiding is still on, yet raster colours are
  // not turned into paper.
  renderer.SetOutputColorMode(1);
  renderer.SetColorRule(ZODRenderer::kRasterRule, ZODColorRule{ZODColorRule::kSingleColor, blue});
  renderer.SetColorRule(ZODRenderer::kSharedRule, ZODColorRule{ZODColorRule::kGrey, blue});
  EXPECT_EQ(renderer.GetColorRuleKind(ZODRenderer::kRasterRule), ZODColorRule::kGrey);
  renderer.ResolveRasterColor(&out, &kRed);
  EXPECT_EQ(out, DLColor(66, 66, 66));
  // The raster rule was only overridden, not overwritten, so mode 0 finds it unchanged.
  renderer.SetOutputColorMode(0);
  EXPECT_EQ(renderer.GetColorRuleKind(ZODRenderer::kRasterRule), ZODColorRule::kSingleColor);
  renderer.ResolveRasterColor(&out, &kRed);
  EXPECT_EQ(out, blue);
}

}  // namespace
}  // namespace OXU
