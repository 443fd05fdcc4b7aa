#include <gtest/gtest.h>

#include "foundation/SystemFonts.h"

namespace OXU::System {
namespace {

// "Arial" is measured in Liberation Sans: ascent 1854 and descent 434 of 2048 units, no
// internal leading beyond the cell, line gap 67.
TEST(SystemFonts, VerticalMetricsAreFractionsOfTheCell) {
  float descent = 0, ascent = 0, leading = 0, spacing = 0;
  GetFontVerticalMetrics(u"Arial", &descent, &ascent, &leading, &spacing);
  const float cell = 1854.0f + 434.0f;
  EXPECT_NEAR(ascent, 1854.0f / cell, 0.002f);
  EXPECT_NEAR(descent, 434.0f / cell, 0.002f);
  EXPECT_NEAR(ascent + descent, 1.0f, 0.002f);
  EXPECT_GE(spacing, 1.0f);
  EXPECT_GE(leading, 0.0f);
  GetFontVerticalMetrics(u"Arial", nullptr, &ascent, nullptr, nullptr);  // outs are optional
}

TEST(SystemFonts, BoldRunsWiderThanNormal) {
  const float ratio = GetBoldWidthRatio(u"Arial");
  EXPECT_GE(ratio, 1.0f);
  EXPECT_LT(ratio, 1.5f);
}

}  // namespace
}  // namespace OXU::System
