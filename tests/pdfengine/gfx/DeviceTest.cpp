#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/gfxdv.h"
#include "pdfengine/gfx/pth.h"
#include "support/pdfengine/EngineFixture.h"
#include "support/pdfengine/RecordingSink.h"

namespace pdfengine {
namespace {

using testsupport::RecordingSink;
using Calls = std::vector<std::string>;

std::vector<std::string> gWarnings;
void KeepWarning(const char* text, const char*, int) { gWarnings.push_back(text); }

class DeviceTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    gWarnings.clear();
    rt_WarnHook = KeepWarning;
    sink = gco_New<RecordingSink>();
    sink->AnswerEverything();
  }
  void TearDown() override {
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

  RecordingSink* sink = nullptr;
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

}  // namespace
}  // namespace pdfengine
