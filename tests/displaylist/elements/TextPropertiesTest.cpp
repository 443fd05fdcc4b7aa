/*
 * Checks the records that set text properties along the paths a value takes: from loader input
 * through a matrix, into a page stream and back, into comparisons and dumps, and into a renderer's
 * state. Loader initialisation also stores the raw height and orientation in ZODLoadingTextState,
 * which the records share, so an orientation has to be initialised before a height that should
 * follow it. The fixture resets this state around each test, and an end record resets its
 * orientation between pages.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "ElementTestSupport.h"
#include "displaylist/elements/CreateDLElement.h"
#include "displaylist/elements/ZODEnd.h"
#include "displaylist/elements/ZODLoadingTextState.h"
#include "displaylist/elements/ZODStateRenderer.h"
#include "displaylist/elements/ZODTextProperties.h"
#include "displaylist/elements/ZODTypeCodes.h"

namespace OXU::testing {
namespace {

// Builds a matrix without translation. (a, b) is the image of the x axis and (c, d) that of the y
// axis, so (0, 1, -1, 0) is a quarter turn anticlockwise.
DLMatrix Affine(double a, double b, double c, double d) {
  DLMatrix m;
  m.SetAffine(a, b, c, d, 0, 0);
  return m;
}

// Each test starts from the state a fresh loader page has.
class TextProperties : public ::testing::Test {
 protected:
  void SetUp() override { ZODLoadingTextState::Reset(); }
  void TearDown() override { ZODLoadingTextState::Reset(); }
  DLMatrix identity_;
  ZODEnd end_;
};

TEST_F(TextProperties, FactoryMakesEveryTextRecordAsAPropertySet) {
  const uint32_t codes[] = {0x200D, 0x200E, 0x200F, 0x2010, 0x2011, 0x2012, 0x2013, 0x2014, 0x2015,
                            0x2016, 0x2017, 0x201A, 0x201B, 0x201E, 0x2020, 0x2021, 0x2025, 0x202B};
  // Runs parallel to codes. A 0 marks a record whose size is not compared, here 0x2013.
  const int sizes[] = {9, 10, 10, 7, 7, 7, 0, 10, 7, 10, 7, 7, 7, 7, 7, 7, 7, 10};
  CDLIOSizes streamSizes;
  for (size_t i = 0; i < std::size(codes); ++i) {
    std::unique_ptr<ZODElement> e(CreateDLElement(codes[i]));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetTypeCode(), codes[i]);
    EXPECT_TRUE(e->IsPropertySet());
    // A fresh record holds the value a renderer starts with, except the width factor (0.0).
    EXPECT_EQ(e->IsDefaultValue(), codes[i] != 0x2014) << std::hex << codes[i];
    if (sizes[i]) {
      EXPECT_EQ(e->ComputeRecordSize(streamSizes), sizes[i]) << std::hex << codes[i];
    }
  }
}

// Only the stretch at right angles to the baseline counts. Doubling x leaves a height of 3 at 3
// for text running along x, a quarter turn keeps 4, and a negative height comes out positive.
TEST_F(TextProperties, LoaderHeightIsTransformedAcrossTheBaseline) {
  struct Case {
    DLMatrix matrix;
    float height;
    float expected;
  } cases[] = {
      {DLMatrix(), -5.0f, 5.0f},
      {Affine(2, 0, 0, 1), 3.0f, 3.0f},
      {Affine(2, 0, 0, 7), 0.0f, 0.0f},
      {Affine(0, 1, -1, 0), 4.0f, 4.0f},
  };
  for (const Case& c : cases) {
    ZODPropSetTextHeight height;
    height.Initialize(&c.height, c.matrix, nullptr);
    EXPECT_FLOAT_EQ(height.GetValue(), c.expected);
    // The shared state keeps the loader's number as given, sign included: -5 here while the record
    // holds 5.
    EXPECT_EQ(ZODLoadingTextState::Current().height, c.height);
  }
}

// A factor of 1 under a matrix that doubles x becomes 2. A result of 0.01 falls back to 1 whereas
// 0.5 is kept, so the limit for the fallback lies between them.
TEST_F(TextProperties, LoaderWidthFactorFollowsTheBaselineStretch) {
  struct Case {
    DLMatrix matrix;
    float factor;
    float expected;
  } cases[] = {
      {Affine(2, 0, 0, 1), 1.0f, 2.0f},
      {DLMatrix(), 0.01f, 1.0f},                 // would squash the text
      {Affine(0, 0, 0, 0), 1.0f, 1.0f},          // degenerate: not a number
      {DLMatrix(), 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    ZODPropSetTextWidthX width;
    width.Initialize(&c.factor, c.matrix, nullptr);
    EXPECT_FLOAT_EQ(width.GetValue(), c.expected);
  }
}

TEST_F(TextProperties, OrientationTurnsWithTheMatrixButTheRawValueStays) {
  const float zero = 0.0f;
  ZODPropSetTextOrientation orientation;
  orientation.Initialize(&zero, Affine(0, 1, -1, 0), nullptr);
  EXPECT_FLOAT_EQ(orientation.GetValue(), static_cast<float>(M_PI / 2));
  // The record holds the turned angle, but later heights start from the raw one. Storing the
  // turned angle here would apply the matrix twice.
  EXPECT_EQ(ZODLoadingTextState::Current().orientation, 0.0f);

  // A raw orientation of a quarter turn makes a later height run along x.
  const float quarter = static_cast<float>(M_PI / 2);
  orientation.Initialize(&quarter, DLMatrix(), nullptr);
  const float three = 3.0f;
  ZODPropSetTextHeight height;
  height.Initialize(&three, Affine(2, 0, 0, 1), nullptr);
  // The raw quarter turn puts the height along x, which the matrix doubles: 3 becomes 6.
  EXPECT_FLOAT_EQ(height.GetValue(), 6.0f);

  // The end record resets the raw orientation for the next page.
  ZODEnd end;
  TestPage page;
  end.Initialize(nullptr, DLMatrix(), &page);
  height.Initialize(&three, Affine(2, 0, 0, 1), nullptr);
  // With the raw orientation back at 0 the height lies along y again, which this matrix leaves
  // alone.
  EXPECT_FLOAT_EQ(height.GetValue(), 3.0f);
}

TEST_F(TextProperties, DefaultsFollowEachRecordsTolerance) {
  DLPropSetTextColor color;
  // The tolerance applies to each channel by itself: 3 in all three passes, although the sum is 9,
  // while a single 4 does not.
  color.SetColor(DLColor(3, 3, 3));
  EXPECT_TRUE(color.IsDefaultValue());
  color.SetColor(DLColor(4, 0, 0));
  EXPECT_FALSE(color.IsDefaultValue());

  ZODPropSetTextWidthX width;
  width.SetValue(1.005f);
  EXPECT_TRUE(width.IsDefaultValue());
  ZODPropSetTextWeight weight;
  // The same 1.005 counts as default for the width factor but not for the weight.
  weight.SetValue(1.005f);
  EXPECT_FALSE(weight.IsDefaultValue());
}

TEST_F(TextProperties, FontNamesCompareWithoutCaseButWithBlanks) {
  ZODPropSetTextFontName a, b, c;
  a.SetName(DLString(u"Arial"));
  b.SetName(DLString(u"ARIAL"));
  c.SetName(DLString(u"Arial "));
  EXPECT_TRUE(a.IsEqual(&b));
  EXPECT_FALSE(a.IsEqual(&c));
  ZODPropSetTextHeight other;
  // A record of another type and a null pointer both compare as unequal.
  EXPECT_FALSE(a.IsEqual(&other));
  EXPECT_FALSE(a.IsEqual(nullptr));
}

TEST_F(TextProperties, FlagsNormaliseOrCopyTheLoaderByte) {
  const uint8_t seven = 7;
  ZODPropSetTextItalic italic;
  italic.Initialize(&seven, identity_, nullptr);
  // Any non-zero loader byte becomes 1 here, whereas the monospacing record below keeps the 7.
  EXPECT_EQ(italic.GetValue(), 1);

  ZODPropSetTextMonospacing mono;
  mono.Initialize(&seven, identity_, nullptr);
  EXPECT_EQ(mono.GetValue(), 7);
  const std::vector<uint8_t> bytes = WriteStream({&mono, &end_}, 0);
  EXPECT_EQ(bytes[bytes.size() - 3], 7);  // before the 2-byte end record
  ZODDisplayList list;
  ASSERT_TRUE(ReadStream(bytes, list));
  auto* read = dynamic_cast<ZODPropSetTextMonospacing*>(list.GetFirst());
  ASSERT_NE(read, nullptr);
  // Reading reduces the byte to 0 or 1, so the loader's 7 reaches the stream but does not survive
  // a round trip.
  EXPECT_EQ(read->GetValue(), 1);
}

TEST_F(TextProperties, RecordsRoundTripThroughAPageStream) {
  DLPropSetTextColor color;
  color.SetColor(DLColor(10, 20, 30));
  ZODPropSetTextFontName font;
  font.SetName(DLString(u"Liberation Serif"));
  ZODPropSetTextCharset charset;
  charset.SetValue(20);
  ZODPropSetTextHeight height;
  height.SetValue(12.5f);
  ZODPropSetPitchAndFamily pitch;
  pitch.SetValue(0x31);
  ZODDisplayList list;
  ASSERT_TRUE(ReadStream(WriteStream({&color, &font, &charset, &height, &pitch, &end_}, 3), list));
  const ZODElement* expected[] = {&color, &font, &charset, &height, &pitch};
  // The five property records and the end record.
  ASSERT_EQ(list.GetCount(), 6);
  // Rewinding puts the position before the first record, so Next has to run before Current is
  // used.
  list.Rewind();
  for (const ZODElement* want : expected) {
    ASSERT_TRUE(list.Next());
    EXPECT_TRUE(want->IsEqual(list.Current())) << std::hex << want->GetTypeCode();
  }
}

TEST_F(TextProperties, WidthFactorReadAsZeroMeansTheFacesOwnWidth) {
  ZODPropSetTextWidthX width;
  width.SetValue(0.0f);
  ZODDisplayList list;
  ASSERT_TRUE(ReadStream(WriteStream({&width, &end_}, 0), list));
  // The stream carries the 0 and reading turns it into 1; a width of zero never reaches the text.
  EXPECT_EQ(static_cast<ZODPropSetTextWidthX*>(list.GetFirst())->GetValue(), 1.0f);
}

TEST_F(TextProperties, UnknownCharsetIndexIsKeptAndNamedUnknown) {
  ZODPropSetTextCharset charset;
  const int32_t twenty = 20;
  charset.Initialize(&twenty, identity_, nullptr);
  ZODDumpList dump;
  charset.Dump(dump);
  // The dump names the stored index, which stays 20. The conversion to a Windows charset gives 1
  // for it, the same as for index 3.
  EXPECT_EQ(dump.ToText().Compare(u"Set Text Charset\n  Charset = UNKNOWN\n"), 0);
  EXPECT_EQ(CharsetIndexToWindows(20), 1);
  EXPECT_EQ(CharsetIndexToWindows(3), 1);
  EXPECT_EQ(CharsetIndexToWindows(14), 177);
}

TEST_F(TextProperties, RenderSetsTheRenderersTextState) {
  ZODStateRenderer renderer;
  DLPropSetTextColor color;
  color.SetColor(DLColor(1, 2, 3));
  ZODPropSetTextFontName font;
  font.SetName(DLString(u"DLFONT:X"));
  ZODPropSetTextHeight height;
  height.SetValue(9.0f);
  ZODPropSetTextItalic italic;
  italic.SetValue(1);
  ZODPropSetTextCharset charset;
  charset.SetValue(10);
  ZODElement* records[] = {&color, &font, &height, &italic, &charset};
  // Each record changes only its own part of the state, so their order doesn't matter here.
  for (ZODElement* r : records) r->Render(renderer, nullptr);
  const ZODRenderState& state = renderer.GetRenderState();
  EXPECT_EQ(state.fontName.Compare(u"DLFONT:X"), 0);
  EXPECT_EQ(state.textHeight, 9.0f);
  EXPECT_TRUE(state.textItalic);
  // The state keeps the index 10; it is not yet converted to a Windows charset value.
  EXPECT_EQ(state.textCharset, 10);
}

}  // namespace
}  // namespace OXU::testing
