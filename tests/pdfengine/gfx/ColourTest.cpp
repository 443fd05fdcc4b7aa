/*
 * These tests cover colour spaces as objects and the row converters that work on whole pixel runs.
 * A space is created, given component values, and asked for its RGB, gray or CMYK equivalent;
 * indexed and colorant-based spaces sit on top of another space and pass their results through it.
 * Row functions do the same job on packed 8-bit or 16-bit samples, and their results may differ
 * slightly from the single-colour path, so exact numbers are pinned for both. Wrong counts and
 * impossible conversions are expected as EngineException.
 */
#include <gtest/gtest.h>

#include <vector>

#include "pdfengine/gco/rt_options.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/clrrow.h"
#include "pdfengine/gfx/clrsep.h"
#include "pdfengine/gfx/function.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdfengine {
namespace {

using ColourTest = testsupport::EngineFixture;

// Owns one reference and gives it back when the scope ends, also when an ASSERT leaves the test
// early. Keep it in the scope that made it: a copy would release the same reference a second time.
struct ClrHolder {
  explicit ClrHolder(Clr* c) : clr(c) {}
  ~ClrHolder() { gco_Release(clr); }
  Clr* operator->() const { return clr; }
  Clr* clr;
};

TEST_F(ColourTest, DeviceSpacesAnswerTheirFamiliesBlackAndWhite) {
  ClrHolder cmyk(Clr_DeviceSpace(4));
  EXPECT_EQ(cmyk->Family(), kClrCmyk);
  EXPECT_EQ(cmyk->NComponents(), 4);
  double v[4];
  cmyk->GetValues(v);
  // A new CMYK colour starts with no ink, which is its white; its black is K alone, as the next
  // check shows.
  EXPECT_EQ(std::vector<double>(v, v + 4), std::vector<double>({0, 0, 0, 0}));
  cmyk->GetBlack(v);
  EXPECT_EQ(std::vector<double>(v, v + 4), std::vector<double>({0, 0, 0, 1}));
  cmyk->GetWhite(v);
  EXPECT_EQ(std::vector<double>(v, v + 4), std::vector<double>({0, 0, 0, 0}));
  ClrHolder rgb(Clr_DeviceSpace(3));
  rgb->GetWhite(v);
  EXPECT_EQ(std::vector<double>(v, v + 3), std::vector<double>({1, 1, 1}));
  // Release returns the count that is left, so 0 shows that a new device space starts with a
  // single reference.
  EXPECT_EQ(Clr_DeviceSpace(1)->Release(), 0);
}

TEST_F(ColourTest, DeviceSpaceOfAnotherCountIsAnErrorNotAStop) {
  for (int n : {0, 2, 5, -1, 33}) EXPECT_THROW(Clr_DeviceSpace(n), EngineException) << n;
}

TEST_F(ColourTest, TooManyValuesRaiseRangeCheck) {
  ClrHolder rgb(Clr_DeviceSpace(3));
  double values[33] = {};
  float floats[33] = {};
  EXPECT_THROW(rgb->SetValues(33, values), EngineException);
  EXPECT_THROW(rgb->SetValuesF(33, floats), EngineException);
}

TEST_F(ColourTest, EqualityAcrossGrayAndRgbTruncatesToBytes) {
  ClrHolder gray(Clr_DeviceSpace(1)), rgb(Clr_DeviceSpace(3)), cmyk(Clr_DeviceSpace(4));
  double half = 0.5, halves[3] = {0.5, 0.5, 0.5};
  gray->SetValues(1, &half);
  rgb->SetValues(3, halves);
  EXPECT_TRUE(gray->Equal(rgb.clr));
  EXPECT_TRUE(rgb->Equal(gray.clr));
  // Components are compared as truncated bytes: 0.5 * 255 = 127.5 gives 127, and one step more
  // gives 128.5 and so 128, which makes the blue differ.
  double near[3] = {0.5, 0.5, 0.5 + 1.0 / 255};
  rgb->SetValues(3, near);
  EXPECT_FALSE(gray->Equal(rgb.clr));
  double black[4] = {0, 0, 0, 0.5};
  // K at 0.5 looks like the same gray, yet CMYK is never matched with gray here, whichever side
  // asks.
  cmyk->SetValues(4, black);
  EXPECT_FALSE(cmyk->Equal(gray.clr));
  EXPECT_FALSE(gray->Equal(cmyk.clr));
}

TEST_F(ColourTest, CmykToRgbThroughTheCubeOrBySubtraction) {
  ClrHolder cube(Clr_DeviceSpace(4));
  double rgb[3];
  cube->GetRgb(rgb);
  // White is not quite 1 through the cube: the byte 255 becomes 0xFF00, or 65280, out of 65535.
  for (double c : rgb) EXPECT_DOUBLE_EQ(c, 65280.0 / 65535.0);
  rt_Options::SetBool("FastCMYK", true);
  // A new space is made after the option is switched on, so the subtraction path is chosen for it.
  ClrHolder fast(Clr_DeviceSpace(4));
  fast->GetRgb(rgb);
  for (double c : rgb) EXPECT_EQ(c, 1.0);
  double cmyk[4] = {0.25, 0.5, 1, 0.25};
  fast->SetValues(4, cmyk);
  fast->GetRgb(rgb);
  // Each channel is 1 - ink - K, limited at 0: 1 - 0.25 - 0.25 = 0.5, 1 - 0.5 - 0.25 = 0.25, and 1
  // - 1 - 0.25 falls below zero and becomes 0.
  EXPECT_EQ(std::vector<double>(rgb, rgb + 3), std::vector<double>({0.5, 0.25, 0}));
  rt_Options::SetBool("FastCMYK", false);
}

TEST_F(ColourTest, DeviceConversionsOfSingleColours) {
  ClrHolder cmyk(Clr_DeviceSpace(4));
  double v[4] = {0, 0, 0, 0.25}, gray = 0;
  cmyk->SetValues(4, v);
  cmyk->GetGray(&gray);
  EXPECT_DOUBLE_EQ(gray, 0.75);
  double inks[4] = {1, 1, 1, 1};
  cmyk->SetValues(4, inks);
  cmyk->GetGray(&gray);
  EXPECT_EQ(gray, 0.0);  // limited, not negative
  ClrHolder rgb(Clr_DeviceSpace(3));
  double red[3] = {1, 0, 0};
  rgb->SetValues(3, red);
  rgb->GetGray(&gray);
  EXPECT_DOUBLE_EQ(gray, 0.3);
  rgb->GetCmyk(v);
  // Red becomes full magenta and yellow with K at 0: no black is needed because one RGB channel is
  // already full.
  EXPECT_EQ(std::vector<double>(v, v + 4), std::vector<double>({0, 1, 1, 0}));
}

TEST_F(ColourTest, RowConvertersOnKnownPixels) {
  uint8_t rgb8[3] = {255, 0, 0}, gray8[1];
  Clr_RowRgbToGray8(rgb8, gray8, 1);
  EXPECT_EQ(gray8[0], 76);
  uint8_t white[4] = {0, 0, 0, 0}, out8[3];
  Clr_RowCmykToRgb8(white, out8, 1);
  EXPECT_EQ(std::vector<int>(out8, out8 + 3), std::vector<int>({255, 255, 255}));
  // Each corner of the cube at full ink, K 0.
  struct Corner {
    uint8_t cmyk[4];
    int rgb[3];
  } corners[] = {{{255, 0, 0, 0}, {0, 174, 239}},   {{0, 255, 0, 0}, {236, 0, 140}},
                 {{0, 0, 255, 0}, {255, 242, 0}},   {{255, 255, 0, 0}, {46, 49, 146}},
                 {{255, 255, 255, 0}, {54, 54, 57}}, {{0, 0, 0, 255}, {0, 0, 0}}};
  for (const Corner& c : corners) {
    Clr_RowCmykToRgb8(c.cmyk, out8, 1);
    EXPECT_EQ(std::vector<int>(out8, out8 + 3), std::vector<int>(c.rgb, c.rgb + 3));
  }
  uint8_t white16[8] = {}, out16[6];
  Clr_RowCmykToRgb(white16, out16, 1, -1);
  // The order argument -1 writes the low byte first, so the sample is read back with false.
  EXPECT_EQ(Clr_Read16(out16, false), 65280u);
  uint8_t cmyk16[8] = {0x80, 0, 0, 0, 0, 0, 0x10, 0};  // C 0x8000, K 0x1000 big-endian
  Clr_RowCmykToRgbFast16(cmyk16, out16, 1);
  // Only cyan and K are set, so red is 65535 - 32768 - 4096 = 28671.
  EXPECT_EQ(Clr_Read16(out16), 65535u - 0x8000 - 0x1000);
  uint8_t cmykGray[4] = {0, 0, 0, 255};
  Clr_RowCmykToGray8(cmykGray, gray8, 1);
  EXPECT_EQ(gray8[0], 0);
  uint8_t rgb16[6] = {0xff, 0xff, 0, 0, 0, 0}, gray16[2];
  Clr_RowRgbToGray16(rgb16, gray16, 1);
  // Integer arithmetic truncates: 30 * 65535 / 100 is 19660.5 and becomes 19660.
  EXPECT_EQ(Clr_Read16(gray16), 30u * 65535 / 100);
}

TEST_F(ColourTest, RunsOfEqualPixelsRepeatTheFirstResult) {
  // Pixels 0, 1 and 3 are equal and pixel 2 is not. Pixel 1 may reuse the previous result, but
  // pixel 3 must not take over the one for pixel 2.
  std::vector<uint8_t> row = {10, 20, 30, 40, 10, 20, 30, 40, 0, 0, 0, 0, 10, 20, 30, 40};
  std::vector<uint8_t> together(12), single(3);
  Clr_RowCmykToRgb8(row.data(), together.data(), 4);
  Clr_RowCmykToRgb8(row.data(), single.data(), 1);
  for (int p : {0, 1, 3}) EXPECT_EQ(std::vector<uint8_t>(together.begin() + 3 * p, together.begin() + 3 * p + 3), single);
}

TEST_F(ColourTest, IndexedColoursPickTheRoundedLimitedEntry) {
  std::vector<uint8_t> table(16 * 3);
  // Red identifies the entry: entry 3 holds 51 and entry 15 holds 255.
  for (int i = 0; i < 16; ++i) table[3 * i] = static_cast<uint8_t>(i * 17);
  ClrHolder base(Clr_DeviceSpace(3));
  ClrHolder indexed(ClrIndex::New(ClrIndex::Class(), base.clr, 16, table.data(), 0));
  EXPECT_EQ(indexed->Family(), kClrIndexed);
  struct Case {
    double value;
    int entry;
  } cases[] = {{-3, 0}, {1000, 15}, {2.5, 3}, {2.49, 2}, {1e300, 15}, {-1e300, 0}};
  // Halves round up, so 2.5 picks entry 3 and 2.49 entry 2. A value such as 1e300 has to be
  // limited before it becomes an integer, because C++ leaves the conversion of an out-of-range
  // double undefined.
  for (const Case& c : cases) {
    indexed->SetValues(1, &c.value);
    double rgb[3];
    indexed->GetRgb(rgb);
    EXPECT_DOUBLE_EQ(rgb[0], c.entry * 17 / 255.0) << c.value;
    double stored;
    indexed->GetValues(&stored);
    // Limiting applies only to the lookup; the colour still reports the value it was given.
    EXPECT_EQ(stored, c.value);
  }
}

TEST_F(ColourTest, IndexedRowsLookUpEntries) {
  uint8_t palette[4 * 3] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3};
  ClrHolder base(Clr_DeviceSpace(3));
  auto* indexed = ClrIndex::New(ClrIndex::Class(), base.clr, 4, palette, 0);
  ClrHolder hold(indexed);
  uint8_t source[3] = {200, 1, 0}, out[9];
  indexed->ConvertRow8(source, out, 3);
  // Byte 200 lies past the four entries and takes the last one.
  EXPECT_EQ(std::vector<int>(out, out + 9), std::vector<int>({3, 3, 3, 1, 1, 1, 0, 0, 0}));
  uint8_t source16[2] = {0x01, 0x00}, out16[6];
  indexed->ConvertRow16(source16, out16, 1);
  // The whole 16-bit sample is the index: 0x0100 is 256, limited to entry 3. Its high byte alone
  // would have picked entry 1. The palette byte is repeated in both halves, so 3 becomes 0x0303.
  EXPECT_EQ(Clr_Read16(out16), 0x0303u);
  // A palette of more than 256 entries spreads the byte over it.
  std::vector<uint8_t> big(1000 * 3);
  // Marks the last entry, which byte 255 must reach although 255 is far below 999.
  big[999 * 3] = 7;
  auto* wide = ClrIndex::New(ClrIndex::Class(), base.clr, 1000, big.data(), 0);
  ClrHolder holdWide(wide);
  uint8_t top = 255, zero = 0;
  wide->ConvertRow8(&top, out, 1);
  EXPECT_EQ(out[0], 7);
  wide->ConvertRow8(&zero, out, 1);
  EXPECT_EQ(out[0], 0);
}

TEST_F(ColourTest, IndexedCloneOwnsItsPaletteAndFlattensOverAnIndexedBase) {
  uint8_t inner[2 * 3] = {255, 0, 0, 0, 0, 255};
  ClrHolder rgb(Clr_DeviceSpace(3));
  ClrHolder innerSpace(ClrIndex::New(ClrIndex::Class(), rgb.clr, 2, inner, 0));
  uint8_t outer[3] = {1, 0, 1};
  auto* indexed = ClrIndex::New(ClrIndex::Class(), innerSpace.clr, 3, outer, 0);
  ClrHolder clone(static_cast<Clr*>(indexed->Clone()));
  // The original goes before the clone is used, so the clone cannot lean on the original's
  // palette.
  indexed->Release();
  auto* flat = static_cast<ClrIndex*>(clone.clr)->FlattenBase();
  EXPECT_EQ(flat->BaseColor()->Family(), kClrRgb);
  uint8_t entry[3];
  ASSERT_EQ(flat->GetEntry(1, entry), 3);
  // Entry 1 of the outer palette is 0, and entry 0 of the inner palette is red, so the flattened
  // entry holds the RGB bytes directly.
  EXPECT_EQ(std::vector<int>(entry, entry + 3), std::vector<int>({255, 0, 0}));
  // Three entries end at index 2; asking for index 3 returns 0 components.
  EXPECT_EQ(flat->GetEntry(3, entry), 0);
}

TEST_F(ColourTest, NamesOfIntentsBlendModesAndColorants) {
  EXPECT_EQ(Clr_IntentFromName("Saturation"), 2);
  EXPECT_EQ(Clr_IntentFromName("/Saturation"), 2);
  // Names are case-sensitive, a leading slash is optional, and an unknown name gives 0, as "Plus"
  // does for blend modes below.
  EXPECT_EQ(Clr_IntentFromName("saturation"), 0);
  EXPECT_EQ(Clr_BlendModeFromName("Luminosity"), 15);
  EXPECT_EQ(Clr_BlendModeFromName("/Multiply"), 1);
  EXPECT_EQ(Clr_BlendModeFromName("Plus"), 0);
  ClrHolder cmyk(Clr_DeviceSpace(4));
  const char* names[4] = {};
  EXPECT_EQ(cmyk->GetColorantNames(names, 4), 4);
  EXPECT_STREQ(names[3], "Black");
  ClrHolder none(ClrNone::New());
  EXPECT_TRUE(none->IsNone());
  EXPECT_EQ(none->Family(), kClrSeparation);
  EXPECT_EQ(none->GetColorantNames(names, 1), 1);
  EXPECT_STREQ(names[0], "None");
}

TEST_F(ColourTest, PatternSpaceHasNoDeviceColour) {
  ClrHolder pattern(Clr::New(ClrPat::Class()));
  EXPECT_EQ(pattern->Family(), kClrPattern);
  double rgb[3];
  // A pattern has no single colour to convert, so the request throws and returns no substitute.
  EXPECT_THROW(pattern->GetRgb(rgb), EngineException);
}

// An alternate of three components with the ranges of Lab: L 0 to 100, a and b -128 to 127.
class LabLike : public ClrRgb {
  GCO_CLASS(LabLike)

 public:
  static LabLike* New() { return static_cast<LabLike*>(Clr::New(Class())); }
  // Writes six doubles, a minimum and a maximum for each component, so the caller's array needs
  // that much room.
  bool GetRanges(double* pairs) const override {
    const double ranges[6] = {0, 100, -128, 127, -128, 127};
    std::copy(ranges, ranges + 6, pairs);
    return true;
  }
};

// The tints (one or two) to L = 100 t, a = 255 t - 128 - 10 (so a tint of 0 falls below the range), b = 0.
class LabRamp : public Function {
  GCO_CLASS(LabRamp)

 public:
  static LabRamp* New(int inputs) {
    auto* f = static_cast<LabRamp*>(Generic::New(Class()));
    f->fInputs = inputs;
    return f;
  }
  int NInput() const override { return fInputs; }
  int NOutput() const override { return 3; }
  // Only the first tint is read, so the expected colours are the same for one colorant and two.
  void Evaluate(const double* in, double* out) override {
    out[0] = 100 * in[0], out[1] = 255 * in[0] - 138, out[2] = 0;
  }

 private:
  int fInputs = 1;
};

GCO_DEFINE_CLASS(LabLike, ClrRgb);
GCO_DEFINE_CLASS(LabRamp, Function);

TEST_F(ColourTest, DeviceNSamplesNormaliseByTheAlternatesRanges) {
  ClrHolder lab(LabLike::New());
  const char* one[] = {"Spot"};
  const char* two[] = {"Spot", "Other"};
  for (int colorants : {1, 2}) {
    SCOPED_TRACE(colorants);
    LabRamp* ramp = LabRamp::New(colorants);
    ClrDev* dev = ClrDev::New(ClrDev::Class(), colorants == 1 ? one : two, colorants, lab.clr, ramp);
    ClrHolder space(dev);
    // The space is used after this release, so it has to hold its own reference to the function.
    ramp->Release();
    // Byte 255 is tint 1: L 100 -> 1, a 117 -> (117 + 128) / 255, b 0 -> 128 / 255; byte 0 puts
    // L at 0 and a below its minimum, written as 0. One colorant: two samples (255, 0) through the
    // table; two: one sample (255, 0) evaluated directly.
    const uint8_t bytes[2] = {255, 0};
    uint8_t out[6];
    dev->ConvertRow8(bytes, out, colorants == 1 ? 2 : 1);
    EXPECT_EQ(out[0], 255);
    // The a component runs from -128 to 127, so 117 becomes 245 / 255 of the range, or byte 245.
    // The expectation repeats the arithmetic and the truncating cast so that floating-point
    // rounding falls the same way.
    EXPECT_EQ(out[1], static_cast<uint8_t>((117.0 + 128) / 255 * 255));
    EXPECT_EQ(out[2], static_cast<uint8_t>(128.0 / 255 * 255));
    // With two colorants the two bytes make one pixel, so the second half of out is filled only
    // for one colorant.
    if (colorants == 1) {
      EXPECT_EQ(std::vector<int>(out + 3, out + 6), (std::vector<int>{0, 0, static_cast<uint8_t>(128.0 / 255 * 255)}));
    }
    // Sixteen-bit samples the same way, without a table.
    const uint8_t words[4] = {0xFF, 0xFF, 0, 0};
    uint8_t wide[6];
    // One pixel in both rounds: with one colorant only the first word is read, with two the pair
    // 0xFFFF and 0.
    dev->ConvertRow16(words, wide, 1);
    EXPECT_EQ(Clr_Read16(wide), 65535u);
    EXPECT_EQ(Clr_Read16(wide + 2), static_cast<uint32_t>((117.0 + 128) / 255 * 65535));
    EXPECT_EQ(Clr_Read16(wide + 4), static_cast<uint32_t>(128.0 / 255 * 65535));
  }
}

}  // namespace
}  // namespace pdfengine
