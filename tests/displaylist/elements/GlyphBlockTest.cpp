/*
 * Writes single glyphs to a temporary file, reads them back and compares outline, advance and
 * bounds with what went in. Some tests also look at the raw bytes, since points and advance are
 * stored in reduced precision and the exact encoding matters to existing files. The remaining
 * tests need no file, or feed in one that is too short.
 */
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "ElementTestSupport.h"
#include "displaylist/elements/ZODGlyph.h"
#include "foundation/BinaryFile.h"
#include "platform/gdi/GdiTypes.h"

namespace OXU::testing {
namespace {

// Reads with version 3, the layout Write produces. The raw bytes are handed out only when the
// caller asks for them.
std::unique_ptr<ZODGlyph> RoundTrip(const ZODGlyph& glyph, std::vector<uint8_t>* bytes = nullptr) {
  TempPath temp("glyph.bin");
  {
    DLBinaryOutFile out(temp.Wide(), false);
    glyph.Write(out);
  }
  if (bytes) *bytes = ReadAll(temp.Path());
  DLBinaryInFile in(temp.Wide(), false);
  auto read = std::make_unique<ZODGlyph>();
  EXPECT_TRUE(read->Read(in, 3));
  return read;
}

float FloatAt(const std::vector<uint8_t>& bytes, size_t at) {
  // Bytes are promoted to int before the shift, so the top one is cast to unsigned first; shifted
  // by 24 as an int it could run into the sign bit.
  uint32_t bits = bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
  float value;
  std::memcpy(&value, &bits, 4);
  return value;
}

TEST(GlyphBlock, OutlineKeepsWithinOneStepOfAThousandAndTwentyThird) {
  const std::vector<DLPoint> points = {{0, -0.2f}, {1, -0.2f}, {0.37f, 0.8f}, {0.123f, 0.456f},
                                       {0.9f, 0.1f}, {0.5f, 0.7f}, {0.01f, 0.02f}};
  const std::vector<uint8_t> types = {PT_MOVETO, PT_LINETO, PT_LINETO, PT_BEZIERTO,
                                      PT_BEZIERTO, PT_BEZIERTO, PT_LINETO | PT_CLOSEFIGURE};
  ZODGlyph glyph;
  glyph.SetOutline(points.data(), types.data(), static_cast<uint32_t>(points.size()), 0.75f);
  std::vector<uint8_t> bytes;
  const std::unique_ptr<ZODGlyph> owned = RoundTrip(glyph, &bytes);
  const ZODGlyph& read = *owned;
  // The outline spans 1 em both ways, x from 0 to 1 and y from -0.2 to 0.8, so a step is 1/1023.
  // These floats follow the advance byte and the two-byte point count, hence offset 3.
  EXPECT_FLOAT_EQ(FloatAt(bytes, 3), 1.0f / 1023);   // scale
  EXPECT_FLOAT_EQ(FloatAt(bytes, 7), 0.0f);          // x offset
  EXPECT_FLOAT_EQ(FloatAt(bytes, 11), -0.2f);        // y offset
  ASSERT_EQ(read.GetPointCount(), points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(read.GetPoints()[i].x, points[i].x, 1.0f / 1023) << i;
    EXPECT_NEAR(read.GetPoints()[i].y, points[i].y, 1.0f / 1023) << i;
    EXPECT_EQ(read.GetPointTypes()[i], types[i]);
  }
  EXPECT_NEAR(read.GetAdvance(), 0.75f, 1.0f / 128);
}

TEST(GlyphBlock, AdvanceByteAndMissingAdvance) {
  struct Case {
    float advance;
    uint8_t byte;
  } cases[] = {{1.0f, 128}, {2.5f, 255}, {2.0f, 255}, {-1.0f, 0}, {0.5f, 64}};
  for (const Case& c : cases) {
    ZODGlyph glyph;
    glyph.SetOutline(nullptr, nullptr, 0, c.advance);
    std::vector<uint8_t> bytes;
    RoundTrip(glyph, &bytes);
    EXPECT_EQ(bytes[0], c.byte) << c.advance;
  }
  // Without a given advance an outline answers its width, an empty one half an em.
  const DLPoint wide[] = {{0.1f, 0}, {0.7f, 0.5f}};
  const uint8_t types[] = {PT_MOVETO, PT_LINETO};
  ZODGlyph outline;
  outline.SetOutline(wide, types, 2, 0);
  EXPECT_FLOAT_EQ(outline.GetAdvance(), 0.6f);
  ZODGlyph empty;
  EXPECT_EQ(empty.GetAdvance(), 0.5f);
}

TEST(GlyphBlock, BoundsFollowTheCurveNotOnlyItsPoints) {
  // A cubic whose control points lie above the curve: the sampled top stays below them.
  const DLPoint points[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  const uint8_t types[] = {PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO};
  ZODGlyph glyph;
  glyph.SetOutline(points, types, 4, 0);
  // At t = 0.5 the curve reaches 3/8 + 3/8 = 0.75, its true top, so sampling has to come close to
  // the middle to pass 0.7.
  EXPECT_GT(glyph.GetMaxY(), 0.7f);
  EXPECT_FLOAT_EQ(glyph.GetMinX(), 0.0f);
  EXPECT_FLOAT_EQ(glyph.GetMaxX(), 1.0f);
}

TEST(GlyphBlock, ShortInputFailsWithoutReadingPastTheEnd) {
  TempPath temp("short.bin");
  // The seven bytes hold the advance, the point count and one float. The data ends before the
  // offsets, so Read must answer false.
  WriteAll(temp.Path(), {128, 0xFF, 0xFF, 0, 0, 0x80, 0x3F});  // 65535 points promised
  DLBinaryInFile in(temp.Wide(), false);
  ZODGlyph glyph;
  EXPECT_FALSE(glyph.Read(in, 3));
}

}  // namespace
}  // namespace OXU::testing
