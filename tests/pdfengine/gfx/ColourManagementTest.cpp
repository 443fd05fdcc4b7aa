/*
 * These tests check colour conversion through ICC profiles, through the engine's own device
 * formulas, and through the manager that picks profiles and intents. A test gets profiles from the
 * shared colour engine or the manager, builds a transform from them, pushes a few pixels through
 * it as bytes, 16-bit samples or doubles, and compares the result with the transicc tool or with
 * hand-computed values. Profiles and transforms are reference counted, and what a test creates it
 * also releases. The current manager is shared state: the fixture drops it after each test, so
 * profiles set in one test do not reach the next.
 */
#include <gtest/gtest.h>

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "pdfengine/gco/rt_options.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/clrcmmi.h"
#include "pdfengine/gfx/clrmgr.h"
#include "pdfengine/gfx/clrrow.h"
#include "pdfengine/gfx/clrxform.h"
#include "support/ScratchFolder.h"
#include "support/Transicc.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdfengine {

// Counts the pixels of each call, to show how a chain cuts its rows.
class CountingXform : public ColorXformPartial {
  GCO_CLASS(CountingXform)

 public:
  // The vector is borrowed and has to outlive the transform. Each component count doubles as the
  // colour model number.
  static CountingXform* New(int in, int out, std::vector<int32_t>* calls) {
    auto* x = static_cast<CountingXform*>(Generic::New(Class()));
    x->fCountIn = in;
    x->fModelIn = in;
    x->fCountOut = out;
    x->fModelOut = out;
    x->fCalls = calls;
    return x;
  }
  // Nothing is written to the destination, so tests with this class can check the pixel counts but
  // not the colours.
  void TransformBytes(const uint8_t*, uint8_t*, int32_t count) override { fCalls->push_back(count); }

 private:
  std::vector<int32_t>* fCalls = nullptr;
};
GCO_DEFINE_CLASS(CountingXform, ColorXformPartial);

namespace {

const std::string kIcc = "/usr/share/color/icc/";

class ColourManagementTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    cmm_ = CMMi_Shared();
  }
  // Runs in the reverse order of SetUp: the colour engine reference and the current manager go
  // while the base fixture is still up.
  void TearDown() override {
    gco_Release(cmm_);
    ColorMgr_ReleaseCurrent();
    EngineFixture::TearDown();
  }
  // The caller owns the profile and releases it.
  ColorProfile* File(const std::string& leaf) { return cmm_->ProfileFromFile((kIcc + leaf).c_str()); }
  CMM* cmm_ = nullptr;
};

using testsupport::Transicc;
using testsupport::TransiccScale;

TEST_F(ColourManagementTest, ConversionsAgreeWithTransicc) {
  if (!testsupport::HaveTransicc()) GTEST_SKIP() << "transicc (liblcms2-utils) is missing";
  struct Case {
    const char* in;
    const char* out;
    const char* proof;  // or null
    int intent;
    bool compensation;
    bool sixteen;
    std::vector<int> colour;
  } cases[] = {
      {"ghostscript/ps_cmyk.icc", "colord/AdobeRGB1998.icc", nullptr, 1, true, false, {10, 200, 30, 40}},
      {"ghostscript/ps_cmyk.icc", "sRGB.icc", nullptr, 0, false, true, {1000, 52000, 7000, 30000}},
      {"sRGB.icc", "ghostscript/ps_cmyk.icc", nullptr, 1, false, false, {250, 128, 3}},
      {"colord/ProPhotoRGB.icc", "ghostscript/default_gray.icc", nullptr, 1, true, true, {40000, 20000, 60000}},
      {"ghostscript/default_gray.icc", "colord/AdobeRGB1998.icc", nullptr, 0, false, false, {77}},
      {"sRGB.icc", "colord/AdobeRGB1998.icc", "ghostscript/ps_cmyk.icc", 1, false, false, {0, 200, 90}},
      {"colord/AdobeRGB1998.icc", "sRGB.icc", "ghostscript/ps_cmyk.icc", 1, true, true, {65535, 1000, 30000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.in) + " -> " + c.out);
    ColorProfile* in = File(c.in);
    ColorProfile* out = File(c.out);
    ColorProfile* proof = c.proof ? File(c.proof) : nullptr;
    ASSERT_TRUE(in && out && (proof || !c.proof));
    uint32_t flags = c.compensation ? kCmmBlackPointCompensation : 0;
    ColorXform* xform = proof ? cmm_->CreateProofingTransform(in, out, proof, c.intent, 1, flags)
                              : cmm_->CreateTransform(in, out, c.intent, flags);
    ASSERT_NE(xform, nullptr);
    // The command line mirrors the call above: -t is the intent, -b black point compensation, -p
    // the proofing profile and -m its intent, which is 1 in both places. A change to one side has
    // to be made on the other.
    std::string options = "-i " + kIcc + c.in + " -o " + kIcc + c.out + " -t " + std::to_string(c.intent) +
                          (c.compensation ? " -b" : "") + (proof ? " -p " + kIcc + c.proof + " -m 1" : "");
    double full = c.sixteen ? 65535.0 : 255.0;
    std::vector<double> input;
    // Samples are rescaled to the units transicc reads; with a scale of 100, for example, the byte
    // 200 becomes 200 / 255 * 100 = 78.4.
    for (int v : c.colour) input.push_back(v / full * TransiccScale(in->GetNComponents()));
    std::vector<double> expected = Transicc(options, input);
    ASSERT_EQ(static_cast<int>(expected.size()), out->GetNComponents());
    // Two bytes for each output channel, enough for the 16-bit cases; the 8-bit cases fill only
    // the first half.
    std::vector<uint8_t> source, result(2 * expected.size());
    for (int v : c.colour) {
      // Sixteen-bit samples are stored high byte first, as the order argument 1 below says: 52000
      // is 0xCB20 and goes in as CB, 20.
      if (c.sixteen) source.push_back(static_cast<uint8_t>(v >> 8));
      source.push_back(static_cast<uint8_t>(v));
    }
    if (c.sixteen) xform->Transform16(source.data(), 1, result.data(), 1, 1);
    else xform->TransformBytes(source.data(), result.data(), 1);
    double scale = TransiccScale(out->GetNComponents());
    for (size_t i = 0; i < expected.size(); ++i) {
      double mine = (c.sixteen ? Clr_Read16(&result[2 * i]) : result[i]) / full * scale;
      // The tolerance is one 8-bit step on transicc's scale, in the 16-bit cases too. The expected
      // value is clamped because transicc can print numbers outside the range that integer samples
      // can hold.
      EXPECT_NEAR(mine, std::clamp(expected[i], 0.0, scale), scale / 255) << "channel " << i;
    }
    xform->Release();
    in->Release();
    out->Release();
    // The proof is null in the cases without proofing, so it goes through gco_Release and not
    // through a member call.
    gco_Release(proof);
  }
}

TEST_F(ColourManagementTest, FormatsFollowEachCall) {
  ColorProfile* in = File("ghostscript/ps_cmyk.icc");
  ColorProfile* out = File("sRGB.icc");
  // One transform serves 8-bit calls and 16-bit calls of both byte orders, so the sample format
  // has to be set anew for each call and not kept from the first.
  ColorXform* xform = cmm_->CreateTransform(in, out, 0, 0);
  uint8_t cmyk8[4] = {0, 0, 0, 255}, rgb8[3];
  uint8_t cmyk16[8] = {0, 0, 0, 0, 0, 0, 0xff, 0xff}, rgb16le[6], rgb16be[6];
  xform->TransformBytes(cmyk8, rgb8, 1);
  xform->Transform16(cmyk16, 1, rgb16le, -1, 1);
  xform->Transform16(cmyk16, 1, rgb16be, 1, 1);
  // Repeats the 8-bit call after the 16-bit ones and overwrites rgb8, so the comparison below sees
  // a result made after the format has changed.
  xform->TransformBytes(cmyk8, rgb8 + 0, 1);
  for (int c = 0; c < 3; ++c) {
    EXPECT_NEAR(Clr_Read16(rgb16le + 2 * c, false), Clr_Read16(rgb16be + 2 * c), 0);
    // Dividing by 257, which is 65535 / 255, brings a 16-bit sample to the 8-bit scale.
    EXPECT_NEAR(rgb8[c], Clr_Read16(rgb16be + 2 * c) / 257.0, 1);
  }
  xform->Release();
  in->Release();
  out->Release();
}

TEST_F(ColourManagementTest, ProfilesFromMemoryAndTheirBytes) {
  // 128 bytes is the length of an ICC header, here all zero and thus without the signature a
  // profile must carry.
  std::vector<char> damaged(128, 0);
  EXPECT_EQ(cmm_->ProfileFromMemory(damaged.data(), static_cast<int32_t>(damaged.size())), nullptr);
  std::ifstream file(kIcc + "sRGB.icc", std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The cuts fall before any data, inside the 128-byte header, and just after the four-byte tag
  // count, where the tag table should begin.
  for (size_t cut : {size_t{0}, size_t{100}, size_t{132}}) {
    EXPECT_EQ(cmm_->ProfileFromMemory(bytes.data(), static_cast<int32_t>(cut)), nullptr) << cut;
  }
  // Tags that run past the data are left out, never read beyond it.
  if (ColorProfile* half = cmm_->ProfileFromMemory(bytes.data(), static_cast<int32_t>(bytes.size() / 2))) {
    // Either outcome is accepted here, a transform or null; the point is that building one from
    // half a profile ends normally.
    gco_Release(cmm_->CreateTransform(half, half, 0, 0));
    half->Release();
  }
  double white[3];
  cmm_->WhitePointFromTemp(6504, white);
  ColorProfile* srgb = cmm_->RgbProfileFromXYZ(white, nullptr, nullptr);
  uint32_t size = srgb->SaveSize();
  ASSERT_GT(size, 128u);
  std::vector<uint8_t> saved(size);
  ASSERT_TRUE(srgb->SaveToMemory(saved.data(), size));
  // Bytes 8 and 9 of an ICC header hold the version, so 2 and 0x10 mean that the profile is
  // written as version 2.1.
  EXPECT_EQ(saved[8], 2);
  EXPECT_EQ(saved[9], 0x10);
  ColorProfile* again = cmm_->ProfileFromMemory(saved.data(), static_cast<int32_t>(size));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetModel(), kModelRgb);
  EXPECT_TRUE(again->Equal(srgb)) << "both are described as sRGB";
  again->Release();
  srgb->Release();
}

TEST_F(ColourManagementTest, EqualProfilesNeedEqualContents) {
  ColorProfile* gray = cmm_->ProfileFromFile((kIcc + "ghostscript/default_gray.icc").c_str());
  ColorProfile* same = cmm_->ProfileFromFile((kIcc + "ghostscript/default_gray.icc").c_str());
  ColorProfile* psGray = cmm_->ProfileFromFile((kIcc + "ghostscript/ps_gray.icc").c_str());
  ASSERT_TRUE(gray && same && psGray);
  EXPECT_TRUE(gray->Equal(same));
  EXPECT_FALSE(gray->Equal(psGray));
  // A copy with a changed byte keeps its description but is another profile.
  std::ifstream file(kIcc + "ghostscript/default_gray.icc", std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The mask is not zero, so the byte is sure to change, and a place near the end leaves the
  // header and the tag table alone.
  bytes[bytes.size() - 3] ^= 0x55;
  ColorProfile* changed = cmm_->ProfileFromMemory(bytes.data(), static_cast<int32_t>(bytes.size()));
  ASSERT_NE(changed, nullptr);
  EXPECT_FALSE(gray->Equal(changed));
  double white[3] = {0.3457, 0.3585, 1};
  ColorProfile* built = cmm_->GrayProfile(white, 2.2);
  ColorProfile* built2 = cmm_->GrayProfile(white, 2.2);
  EXPECT_FALSE(built->Equal(built2)) << "profiles without descriptions are never equal";
  for (ColorProfile* p : {gray, same, psGray, changed, built, built2}) p->Release();
}

TEST_F(ColourManagementTest, DoublesGoThroughSixteenBitSamples) {
  ColorProfile* gray = StdProfile::New(1);
  ColorXform* xform = StdXform::Create(gray, gray, 0, 0);
  double in[2] = {1.0, 0.5}, out[2];
  xform->TransformDoubles(in, out, 2);
  EXPECT_EQ(out[0] * 65535, 65535);
  // 0.5 * 65535 is 32767.5, and the sample becomes 32767: the conversion truncates and does not
  // round up to 32768.
  EXPECT_EQ(std::lround(out[1] * 65535), 32767);
  xform->Release();
  gray->Release();
}

TEST_F(ColourManagementTest, DeviceTransformsUseTheEngineFormulas) {
  ColorProfile* gray = StdProfile::New(1);
  ColorProfile* rgb = StdProfile::New(3);
  ColorProfile* cmyk = StdProfile::New(4);
  EXPECT_TRUE(cmyk->IsSubtractive());
  EXPECT_FALSE(rgb->Equal(gray));
  ColorXform* toGray = StdXform::Create(rgb, gray, 0, 0);
  uint8_t red[3] = {255, 0, 0}, g;
  toGray->TransformBytes(red, &g, 1);
  // Red weighs 0.3 in the gray formula: 0.3 * 255 = 76.5, cut to 76.
  EXPECT_EQ(g, 76);
  ColorXform* toRgb = StdXform::Create(cmyk, rgb, 0, 0);
  // Eight bytes, because the same zeros serve first as one 8-bit CMYK pixel and then as one 16-bit
  // pixel.
  uint8_t white[8] = {}, out[6];
  toRgb->TransformBytes(white, out, 1);
  EXPECT_EQ(std::vector<int>(out, out + 3), std::vector<int>({255, 255, 255}));
  toRgb->Transform16(white, 1, out, -1, 1);
  // White comes out as 65280, which is 0xFF00: the 8-bit result 255 moves to the high byte and the
  // low byte stays zero.
  for (int c = 0; c < 3; ++c) EXPECT_EQ(Clr_Read16(out + 2 * c, false), 65280u);
  uint8_t littleKey[8] = {0, 0, 0, 0, 0, 0, 0x00, 0x80};  // K 0x8000 little-endian
  toRgb->Transform16(littleKey, -1, out, 1, 1);
  // Only the high byte of K counts: 0x80 is 128, 255 - 128 = 127, and 127 * 256 = 32512.
  EXPECT_EQ(Clr_Read16(out), 127u * 256);
  for (ColorXform* x : {toGray, toRgb}) x->Release();
  for (ColorProfile* p : {gray, rgb, cmyk}) p->Release();
}

TEST_F(ColourManagementTest, ChainCutsRowsToItsBuffer) {
  std::vector<int32_t> first, second;
  // Both stages are handed over to the chain, and releasing the chain is the only release in this
  // test.
  ChainXform* chain = ChainXform::New(CountingXform::New(3, 4, &first), CountingXform::New(4, 1, &second), 0, 0);
  std::vector<uint8_t> source(5000 * 3), destination(5000);
  chain->TransformBytes(source.data(), destination.data(), 5000);
  // The intermediate buffer holds 1024 pixels, so 5000 pixels go as four full pieces and a rest of
  // 904. The second stage has to get the same pieces as the first, since it reads what the first
  // left in that buffer.
  EXPECT_EQ(first, (std::vector<int32_t>{1024, 1024, 1024, 1024, 904}));
  EXPECT_EQ(second, first);
  chain->Release();
  std::vector<int32_t> unused;
  // Both ends of this chain have three components, and the bytes are copied across without calling
  // either stage.
  ChainXform* same = ChainXform::New(CountingXform::New(3, 4, &unused), CountingXform::New(4, 3, &unused), 0, 0);
  uint8_t in[6] = {1, 2, 3, 4, 5, 6}, out[6] = {};
  same->TransformBytes(in, out, 2);
  EXPECT_EQ(std::vector<int>(out, out + 6), std::vector<int>(in, in + 6));
  EXPECT_TRUE(unused.empty());
  same->Release();
}

TEST_F(ColourManagementTest, SmartTransformKeepsNeutralColours) {
  ColorProfile* cmyk = File("ghostscript/ps_cmyk.icc");
  ColorProfile* gray = File("ghostscript/ps_gray.icc");
  ColorProfile* otherCmyk = File("ghostscript/default_cmyk.icc");
  // The wrapper takes over the transform it is given, so the test keeps no pointer to the inner
  // one and releases only the wrapper.
  ColorXform* toGray = SmartXform::Create(cmm_->CreateTransform(cmyk, gray, 0, 0));
  ColorXform* toCmyk = SmartXform::Create(cmm_->CreateTransform(cmyk, otherCmyk, 0, 0));
  uint8_t key[4] = {0, 0, 0, 128}, g = 0, out[4];
  toGray->TransformBytes(key, &g, 1);
  // Pure K is turned into gray by subtraction, 255 - 128 = 127, and does not go through the
  // profiles.
  EXPECT_EQ(g, 127);
  toCmyk->TransformBytes(key, out, 1);
  EXPECT_EQ(std::vector<int>(out, out + 4), std::vector<int>({0, 0, 0, 128}));
  uint8_t magenta[4] = {0, 200, 0, 0};
  toCmyk->TransformBytes(magenta, out, 1);
  // From CMYK to CMYK a single ink, and below it full ink in all four channels, keep their exact
  // values although the two profiles differ.
  EXPECT_EQ(std::vector<int>(out, out + 4), std::vector<int>({0, 200, 0, 0}));
  uint8_t rich[4] = {255, 255, 255, 255};
  toCmyk->TransformBytes(rich, out, 1);
  EXPECT_EQ(std::vector<int>(out, out + 4), std::vector<int>({255, 255, 255, 255}));
  double keyD[4] = {0, 0, 0, 128 / 255.0}, grayD = 0;
  toGray->TransformDoubles(keyD, &grayD, 1);
  // The tolerance is a little over one 16-bit step, 1 / 65535 = 0.000015, which leaves room for a
  // pass through 16-bit samples.
  EXPECT_NEAR(grayD, 1 - 128 / 255.0, 0.00002);
  for (ColorXform* x : {toGray, toCmyk}) x->Release();
  for (ColorProfile* p : {cmyk, gray, otherCmyk}) p->Release();
}

TEST_F(ColourManagementTest, WithoutOptionsDeviceColoursArePlainAndOutputIsRgb) {
  // The pointer is borrowed: the test does not release it, and TearDown drops the current manager.
  ColorMgr* manager = ColorMgr_Current();
  EXPECT_EQ(manager, ColorMgr_Current());
  EXPECT_TRUE(manager->IsInputUnmanaged(3));
  for (int model : {1, 3, 4}) EXPECT_EQ(manager->GetOutputModel(model), 3) << model;
  Clr* space = Clr_ManagedDeviceSpace(4);
  // Compares the exact class: with no profile set, the managed space is the plain CMYK class and
  // not a class derived from it.
  EXPECT_EQ(space->ClassOf(), ClrCmyk::Class());
  space->Release();
  EXPECT_EQ(manager->GetDefaultProfile(4, 0), nullptr) << "no package ships USWebCoatedSWOP.icc";
  ColorProfile* rgb = manager->GetDefaultProfile(3, 2);
  ASSERT_NE(rgb, nullptr);
  EXPECT_EQ(rgb->GetModel(), kModelRgb);
  rgb->Release();
}

// L* of gray 0.5 through the profile: 116 (0.5^gamma)^(1/3) − 16.
double LightnessOfHalf(CMM* cmm, ColorMgr* manager, const char* name) {
  ColorProfile* gray = manager->LoadProfile(name);
  ColorProfile* lab = manager->LoadProfile("CIELAB");
  ColorXform* xform = cmm->CreateTransform(gray, lab, 1, 0);
  double half = 0.5, out[3] = {};
  xform->TransformDoubles(&half, out, 1);
  xform->Release();
  gray->Release();
  lab->Release();
  // The transform returns L* scaled to the range 0 to 1, so it is multiplied by 100.
  return out[0] * 100;
}

TEST_F(ColourManagementTest, ProfilesByName) {
  ColorMgr* manager = ColorMgr_Current();
  // With gamma 1.8, 0.5 becomes 0.287, its cube root is 0.660, and 116 * 0.660 - 16 gives about
  // 60.5.
  EXPECT_NEAR(LightnessOfHalf(cmm_, manager, "Gray 6500 1.8"), 116 * std::cbrt(std::pow(0.5, 1.8)) - 16, 0.3);
  // A name without numbers falls back to gamma 2.2, which gives about 53.8.
  EXPECT_NEAR(LightnessOfHalf(cmm_, manager, "Gray "), 116 * std::cbrt(std::pow(0.5, 2.2)) - 16, 0.3);
  ColorProfile* byStem = manager->LoadProfile("ghostscript/ps_cmyk");
  ASSERT_NE(byStem, nullptr) << ".icc appended";
  EXPECT_EQ(byStem->GetModel(), kModelCmyk);
  EXPECT_EQ(manager->LoadProfile("ghostscript/ps_cmyk"), byStem) << "the cache answers the same profile";
  // Each LoadProfile call gave out its own reference to the cached profile, hence two releases on
  // one pointer.
  byStem->Release();
  byStem->Release();
  ColorProfile* wide = manager->LoadProfile("Wide_RGB");
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->GetNComponents(), 3);
  wide->Release();

  testsupport::ScratchFolder folder;
  // This lookup has to fail before the file and its folder exist; otherwise the later success
  // would not show that failures are forgotten.
  EXPECT_EQ(manager->LoadProfile("later"), nullptr);
  std::ifstream source(kIcc + "ghostscript/ps_rgb.icc", std::ios::binary);
  // The temporary stream closes at the end of this statement, so the copy is complete on disk
  // before the manager looks for it.
  std::ofstream(folder.Native("later.icc"), std::ios::binary) << source.rdbuf();
  manager->AddProfileDir((folder.Native("") + "/").c_str());
  ColorProfile* later = manager->LoadProfile("later");
  EXPECT_NE(later, nullptr) << "a failed load is not cached";
  gco_Release(later);
}

TEST_F(ColourManagementTest, OptionsConfigureTheManager) {
  rt_Options::SetString("ColorProfile[Input][RGB][All]", "colord/AdobeRGB1998.icc");
  rt_Options::SetString("ColorProfile[Input][RGB][Image]", "ghostscript/ps_rgb.icc");
  rt_Options::SetString("Intent[CMYK][Vector]", "Saturated");
  // The options are set before this call so that the new manager finds them. It is separate from
  // the current manager, so the test releases it itself.
  ColorMgrI* manager = ColorMgrI::Create(nullptr);
  EXPECT_FALSE(manager->IsInputUnmanaged(3));
  ColorProfile* fill = manager->GetProfile(kInputStage, 3, kClrFill);
  ColorProfile* image = manager->GetProfile(kInputStage, 3, kClrImage);
  ASSERT_TRUE(fill && image);
  // The Image entry overrides All for images only, so fills keep the AdobeRGB1998 profile while
  // images get ps_rgb.
  EXPECT_NE(fill, image);
  EXPECT_EQ(manager->GetTransform(4, kClrFill)->GetIntent(), 2);
  // Vector covers both fills and text, which get intent 2; images are not part of it and stay at
  // 0.
  EXPECT_EQ(manager->GetTransform(4, kClrText)->GetIntent(), 2);
  EXPECT_EQ(manager->GetTransform(4, kClrImage)->GetIntent(), 0);
  manager->Release();
  // Options are set through static calls and outlive the manager, so this test resets its own keys
  // for the tests that follow.
  for (const char* key : {"ColorProfile[Input][RGB][All]", "ColorProfile[Input][RGB][Image]", "Intent[CMYK][Vector]"}) {
    rt_Options::SetString(key, "");
  }
}

TEST_F(ColourManagementTest, ManagedDeviceSpaceConvertsThroughTheInputProfile) {
  ColorMgr* manager = ColorMgr_Current();
  manager->SetProfileByName(kInputStage, 4, kAllColorModes, "ghostscript/ps_cmyk.icc");
  manager->SetProfileByName(kOutputStage, 3, kAllColorModes, "sRGB");
  // A four-component profile is refused for the three-component input, and the refusal is an
  // exception the caller can catch.
  EXPECT_THROW(manager->SetProfileByName(kInputStage, 3, kAllColorModes, "ghostscript/ps_cmyk.icc"), EngineException);
  // Created after both profiles are set, so that the space is built for the managed case.
  Clr* cmyk = Clr_ManagedDeviceSpace(4);
  EXPECT_EQ(cmyk->Family(), kClrCmyk);
  EXPECT_TRUE(cmyk->IsSubtractive());
  double black[4] = {0, 0, 0, 1}, rgb[3];
  cmyk->SetValues(4, black);
  cmyk->GetRgb(rgb);
  // The asterisk names the sRGB profile built into the tool, and the quotes keep the shell from
  // expanding it. Full black is 100 in transicc's ink units and 1 in the engine's.
  std::vector<double> expected = Transicc("-i " + kIcc + "ghostscript/ps_cmyk.icc -o '*sRGB' -t 0", {0, 0, 0, 100});
  ASSERT_EQ(expected.size(), 3u);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(rgb[c] * 255, std::clamp(expected[c], 0.0, 255.0), 1.0);
  // The value count has to match the four components; a shorter list is refused and not padded.
  EXPECT_THROW(cmyk->SetValues(3, black), EngineException);
  EXPECT_THROW(manager->DeviceSpace(2), EngineException);
  cmyk->Release();
}

}  // namespace
}  // namespace pdfengine
