#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/rt_options.h"
#include "pdfengine/gfx/charenc.h"
#include "pdfengine/gfx/charmap.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/fnt.h"
#include "pdfengine/gfx/gfxdv.h"
#include "pdfengine/gfx/pth.h"
#include "pdfengine/gfx/widecmap.h"
#include "support/ScratchFolder.h"
#include "support/pdfengine/EngineFixture.h"
#include "support/pdfengine/RecordingSink.h"

namespace pdfengine {
namespace {

using testsupport::RecordingSink;

// A font of StandardEncoding with square glyphs for "f" and "i" (half a unit wide, a unit high)
// and none for the "fi" ligature, which is a unit wide. It notes whether it was bold when asked
// for an outline.
class SquareFont : public Fnt {
  GCO_CLASS(SquareFont)

 public:
  static constexpr int kF = 0x66, kI = 0x69, kFi = 0xAE;
  static SquareFont* New() { return static_cast<SquareFont*>(Fnt::New(Class())); }
  int HasWidths() const override { return 1; }
  double GetWidth(int code) override { return code == kFi ? 1.0 : 0.5; }
  FntOutline* GetGlyphOutline(int code) override {
    boldWhenDrawn = HasFlags(kFntBold);
    if (code != kF && code != kI) return nullptr;
    auto* outline = static_cast<FntOutline*>(rt_clalloc(sizeof(FntOutline)));
    outline->contourCount = 1;
    outline->pointCounts = static_cast<int32_t*>(rt_alloc(4));
    outline->pointCounts[0] = 4;
    const auto u = static_cast<int32_t>(64 * GetMatrix()[0]);  // 1/64 of the rendering matrix's units
    const int32_t square[8] = {0, 0, u / 2, 0, u / 2, u, 0, u};
    outline->points = static_cast<int32_t*>(rt_memdup(square, sizeof square));
    return outline;
  }
  bool boldWhenDrawn = false;
};

// A font without glyphs whose codes are their own Unicode values: one-byte codes through a table
// of values, two-byte codes (high byte first) as they stand. The encoding id gives its kind.
class UnicodeFont : public Fnt {
  GCO_CLASS(UnicodeFont)

 public:
  static UnicodeFont* New(bool twoByte, int encodingId) {
    auto* font = static_cast<UnicodeFont*>(Fnt::New(Class()));
    font->fEncodingId = encodingId;
    font->fToUnicodeKind = twoByte ? 1 : 0;
    if (twoByte) {
      font->fToUnicode = gco_New<ProperToNativeMap>();
    } else {
      uint16_t values[256];
      for (int code = 0; code < 256; ++code) values[code] = static_cast<uint16_t>(code < 0x21 ? code : 0x26E0 + code);
      font->fToUnicode = ToWide::New(values);  // 0x21 on are the dingbats U+2701 on
    }
    return font;
  }
  int HasWidths() const override { return 1; }
  double GetWidth(int) override { return 0.5; }
};

// A recording sink that also notes each string it is asked to show (its code count) and the
// Unicode value of every native glyph call; it shows the strings itself when told to.
class TextSink : public testsupport::RecordingSink {
  GCO_CLASS(TextSink)

 public:
  std::vector<int> shown;
  std::vector<int> glyphUnicode;
  int ShowText(const uint8_t*, int count, const double*) override {
    shown.push_back(count);
    return showsText;
  }
  int Glyph(const GfxGlyphCall& glyph) override {
    glyphUnicode.push_back(glyph.unicode);
    return 0;
  }
  int showsText = 0;  // 0: the device draws the glyphs
};

}  // namespace
}  // namespace pdfengine

inline constinit pdfengine::ClassRecord pdfengine::SquareFont::gClass =
    pdfengine::gco_MakeClass<pdfengine::SquareFont>("SquareFont", &pdfengine::Fnt::gClass);
inline constinit pdfengine::ClassRecord pdfengine::UnicodeFont::gClass =
    pdfengine::gco_MakeClass<pdfengine::UnicodeFont>("UnicodeFont", &pdfengine::Fnt::gClass);
inline constinit pdfengine::ClassRecord pdfengine::TextSink::gClass =
    pdfengine::gco_MakeClass<pdfengine::TextSink>("TextSink", &testsupport::RecordingSink::gClass);

namespace pdfengine {
namespace {
using Calls = std::vector<std::string>;

std::vector<std::string> gWarnings;
void KeepWarning(const char* text, const char*, int) { gWarnings.push_back(text); }

class DeviceTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    gWarnings.clear();
    rt_WarnHook = KeepWarning;
    sink = gco_New<TextSink>();
    sink->AnswerEverything();
  }
  void TearDown() override {
    rt_Options::SetString("EncodingDir", "");
    rt_Options::SetBool("UnicodeDingbats", false);
    gco_Release(device);
    sink->Release();
    EngineFixture::TearDown();
  }
  void Open() { device = GfxDv::New(sink); }
  void Line(double x0, double y0, double x1, double y1) {
    device->NewPath();
    device->MoveTo(x0, y0);
    device->LineTo(x1, y1);
  }

  // Shows the codes in the font at size 10 from the origin.
  void Show(Fnt* font, std::vector<uint8_t> codes) {
    if (!device) Open();
    device->SetFont(font);
    device->SetFontSize(10);
    device->BeginText();
    device->ShowText(codes.data(), static_cast<int>(codes.size()), nullptr, 0);
    device->EndText();
  }

  TextSink* sink = nullptr;
  GfxDv* device = nullptr;
};

TEST_F(DeviceTest, ThinLinesAreStrokedNatively) {
  Open();
  device->SetLineWidth(0.5);
  Line(0, 0, 100, 0);
  device->Stroke();
  const Calls widths = sink->Calls("SetLineWidth");
  ASSERT_EQ(widths.size(), 1u);
  EXPECT_NEAR(std::stod(widths[0].substr(13)), 0.5, 1e-6);  // |(0.5, 0.5)| / 1.414213
  EXPECT_EQ(sink->Calls("StrokePath"), (Calls{"StrokePath 1 subpaths"}));
}

TEST_F(DeviceTest, UnevenScalingStrokesAnOutlineUnlessTheSinkCopes) {
  for (int anyCtm : {0, 1}) {
    sink->calls.clear();
    sink->answers[kQueryAnyCTM] = anyCtm;
    gco_Release(device);
    Open();
    device->SetCTM(Matrix::New(MatrixRecord{4, 0, 0, 1, 0, 0}));
    device->SetLineWidth(3);
    Line(0, 0, 100, 0);
    device->Stroke();
    EXPECT_EQ(sink->Calls("StrokePath").size(), anyCtm ? 1u : 0u);
    EXPECT_EQ(sink->Calls("FillPath").size(), anyCtm ? 0u : 1u);
  }
}

TEST_F(DeviceTest, DashesTheSinkCannotDrawAreCutFirst) {
  sink->answers[kQueryMaxDash] = 2;
  Open();
  const double dash[] = {10, 5, 20};
  device->SetDash(3, dash, 0);
  Line(0, 0, 100, 0);
  device->Stroke();
  // On 0-10, 15-35, 45-50, 70-80 and 85-100.
  EXPECT_EQ(sink->Calls("StrokePath"), (Calls{"StrokePath 5 subpaths"}));
  EXPECT_EQ(sink->Calls("SetDash").back(), "SetDash 0 phase 0");  // drawn solid
}

TEST_F(DeviceTest, ClipsStopAtSixteen) {
  Open();
  for (int i = 0; i < 17; ++i) {
    device->NewPath();
    device->GetPath()->Rect(i, i, 100, 100);
    device->Clip(0);
  }
  EXPECT_EQ(sink->Calls("SetClip").size(), 16u);
  EXPECT_EQ(sink->Calls("SetClip").back(), "SetClip 16");
  RectRecord box;
  ASSERT_EQ(device->GetClipBBox(&box), 1);
  EXPECT_EQ(box.x0, 15);
}

TEST_F(DeviceTest, RestoreBringsBackClipsAndAttributes) {
  Open();
  device->Save();
  device->NewPath();
  device->GetPath()->Rect(0, 0, 10, 10);
  device->Clip(0);
  device->SetLineWidth(5);
  device->Restore();
  EXPECT_EQ(sink->Calls("SetClip"), (Calls{"SetClip 1", "SetClip 0"}));
  EXPECT_EQ(device->ClipCount(), 0);
  device->Restore();
  EXPECT_EQ(gWarnings, (Calls{"invalid restore"}));
}

TEST_F(DeviceTest, OnlyChangedAttributesReachTheSink) {
  Open();
  Line(0, 0, 10, 10);
  device->Fill();
  sink->calls.clear();
  device->Fill();
  EXPECT_EQ(sink->calls, (Calls{"FillPath 1 subpaths"}));
  device->FillEvenOdd();
  EXPECT_EQ(sink->Calls("SetFillRule"), (Calls{"SetFillRule 1"}));
  Clr* none = ClrNone::New();
  device->SetFillColor(none);
  sink->calls.clear();
  EXPECT_EQ(device->Fill(), 0);  // the colorant None paints nothing
  EXPECT_TRUE(sink->calls.empty());
}

TEST_F(DeviceTest, GroupsGetDeviceBoxes) {
  Open();
  device->SetCTM(Matrix::New(MatrixRecord{2, 0, 0, 2, 5, 5}));
  const RectRecord bounds{0, 0, 10, 20};
  EXPECT_EQ(device->BeginGroup(&bounds, 0, 1), 1);
  device->EndGroup();
  device->EndGroup();  // nothing open: the sink hears nothing
  EXPECT_EQ(sink->Calls("BeginGroup"), (Calls{"BeginGroup 5 5 25 45 flags 1"}));
  EXPECT_EQ(sink->Calls("EndGroup").size(), 1u);
}

TEST_F(DeviceTest, FillAndStrokeInOneColourFillsBoldUnlessTheLineIsWide) {
  for (double width : {1.0, 3.0}) {
    sink->calls.clear();
    gco_Release(device);
    Open();
    SquareFont* font = SquareFont::New();
    device->SetRenderMode(2);
    device->SetLineWidth(width);
    Show(font, {SquareFont::kF});
    EXPECT_EQ(sink->Calls("FillPath").size(), 1u) << width;
    EXPECT_EQ(sink->Calls("StrokePath").size(), width == 1.0 ? 0u : 1u) << width;
    EXPECT_EQ(font->boldWhenDrawn, width == 1.0) << width;
    EXPECT_FALSE(font->HasFlags(kFntBold));  // the font is as it was after the run
    font->Release();
  }
}

TEST_F(DeviceTest, AMissingLigatureIsSpelledOutInItsCell) {
  Open();
  SquareFont* font = SquareFont::New();
  Show(font, {SquareFont::kFi, SquareFont::kF});
  ASSERT_EQ(sink->boxes.size(), 3u);  // f and i in halves of the ligature's cell, then the f
  EXPECT_EQ((std::vector<double>{sink->boxes[0].x0, sink->boxes[0].x1}), (std::vector<double>{0, 5}));
  EXPECT_EQ((std::vector<double>{sink->boxes[1].x0, sink->boxes[1].x1}), (std::vector<double>{5, 10}));
  EXPECT_EQ((std::vector<double>{sink->boxes[2].x0, sink->boxes[2].x1}), (std::vector<double>{10, 15}));
  EXPECT_EQ(sink->boxes[0].y1, 10);
  font->Release();
}

TEST_F(DeviceTest, ClippingTextCollectsItsOutlines) {
  Open();
  SquareFont* font = SquareFont::New();
  device->SetRenderMode(7);  // clip only
  Show(font, {SquareFont::kF, SquareFont::kI});
  EXPECT_TRUE(sink->Calls("FillPath").empty());
  EXPECT_EQ(sink->Calls("SetClip"), (Calls{"SetClip 1"}));
  RectRecord box;
  ASSERT_EQ(device->GetClipBBox(&box), 1);
  EXPECT_EQ((std::vector<double>{box.x0, box.y0, box.x1, box.y1}), (std::vector<double>{0, 0, 10, 10}));
  font->Release();
}

TEST_F(DeviceTest, ACodeInThePrivateUseRangeSplitsTheString) {
  sink->answers[kQueryNativeGlyphs] = 1;
  sink->showsText = 1;
  UnicodeFont* font = UnicodeFont::New(true, 1);
  Show(font, {0x00, 0x41, 0x00, 0x42, 0x00, 0x43});
  EXPECT_EQ(sink->shown, (std::vector<int>{3}));  // one string
  sink->shown.clear();
  // Code by code; the private-use one alone cannot be split further and is drawn as a glyph.
  Show(font, {0x00, 0x41, 0xE0, 0x01, 0xF8, 0xFF, 0x00, 0x43});
  EXPECT_EQ(sink->shown, (std::vector<int>{1, 1}));
  EXPECT_EQ(sink->glyphUnicode, (std::vector<int>{0xE001, 0xF8FF}));
  font->Release();
}

TEST_F(DeviceTest, DingbatsAreConvertedUnlessTheirUnicodeIsWanted) {
  testsupport::ScratchFolder folder;
  // The dingbats U+2701 and U+2702 become private-use values; everything else stays.
  std::ofstream(folder.path() / "ZapfDingbats-UTF16")
      << "ENCODING: ZapfDingbats-UTF16\nNCIDS2: 3\nCIDS2:\n{0x0000,0x2700,0},\n{0x2701,0x2702,61473},\n"
         "{0x2703,0xffff,9987},\n};\n";
  rt_Options::SetString("EncodingDir", folder.path().c_str());
  sink->answers[kQueryNativeGlyphs] = 1;
  UnicodeFont* dingbats = UnicodeFont::New(false, CharEnc::kZapfDingbats);
  UnicodeFont* plain = UnicodeFont::New(false, CharEnc::kStandard);
  for (bool unicodeDingbats : {false, true}) {
    rt_Options::SetBool("UnicodeDingbats", unicodeDingbats);
    sink->glyphUnicode.clear();
    Show(dingbats, {0x21, 0x22, 0x23});
    Show(plain, {0x21});  // not a dingbat font: never converted
    const std::vector<int> converted{0xF021, 0xF022, 0x2703, 0x2701};
    const std::vector<int> unconverted{0x2701, 0x2702, 0x2703, 0x2701};
    EXPECT_EQ(sink->glyphUnicode, unicodeDingbats ? unconverted : converted) << unicodeDingbats;
  }
  dingbats->Release();
  plain->Release();
}

}  // namespace
}  // namespace pdfengine
