/*
 * Exercises a graphics state through its calls: which change bits a setter raises, how text
 * matrices build up, and what a save, a restore or a refused value leaves behind. SetUp makes a
 * fresh state for each test and TearDown releases it. Calls expected to fail run through RaisedBy,
 * which turns a raised error into its name, so the test can go on to inspect the state. Warnings
 * do not raise; they are collected in a list that SetUp empties.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/gfx.h"
#include "pdfengine/gfx/pth.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdfengine {
namespace {

std::vector<std::string> gWarnings;
void KeepWarning(const char* text, const char*, int) { gWarnings.push_back(text); }

class GraphicsStateTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    gWarnings.clear();
    rt_WarnHook = KeepWarning;
    state = GfxImpl::New(GfxImpl::Class());
  }
  void TearDown() override {
    state->Release();
    EngineFixture::TearDown();
  }
  template <class Call>
  const char* RaisedBy(Call&& call) {
    // rt_Protect answers true when the call ran to its end, so nullptr here means that nothing was
    // raised.
    rt_ErrorValues error;
    return rt_Protect(error, call) ? nullptr : error.name;
  }
  std::vector<double> Numbers(const MatrixRecord& m) { return {m.a, m.b, m.c, m.d, m.e, m.f}; }

  GfxImpl* state = nullptr;
};

TEST_F(GraphicsStateTest, ChangesAreTrackedPerAttribute) {
  EXPECT_EQ(state->Changes(), 0xFFFFFFu);
  state->ClearChanges(0xFFFFFF);
  state->SetLineWidth(1.0);
  EXPECT_EQ(state->Changes(), 0u);  // the value it already had
  // A different matrix object with equal values raises no bit, so the CTM is compared by content.
  state->SetCTM(Matrix::New(kIdentityMatrix));
  EXPECT_EQ(state->Changes(), 0u);
  state->SetCTM(Matrix::New(MatrixRecord{2, 0, 0, 2, 0, 0}));
  EXPECT_EQ(state->Changes(), 0x18u);
  state->ClearChanges(0xFFFFFF);
  Clr* fill = state->GetFillColor();
  // The test releases neither this colour nor the new ClrGray below, so the setter is handed one
  // reference each time; here AddRef supplies it.
  fill->AddRef();
  state->SetFillColor(fill);  // its values may have changed in place
  EXPECT_EQ(state->Changes(), 0x40u);
  state->ClearChanges(0xFFFFFF);
  state->SetFillColor(ClrGray::New());  // another object, equal colour
  EXPECT_EQ(state->Changes(), 0u);
  // An argument of -1 leaves its value alone, so the fill flag alone is set, and overprint raises
  // no change bit.
  state->SetOverprint(-1, 1, -1);
  EXPECT_EQ(state->Attributes()->FillOverprint, 1);
  EXPECT_EQ(state->Attributes()->StrokeOverprint, 0);
  EXPECT_EQ(state->Attributes()->OverprintMode, 0);
  EXPECT_EQ(state->Changes(), 0u);
  // Bits add up over calls until they are cleared: these two setters together give 0x800000 +
  // 0x400000.
  state->SetFillAlpha(0.5, 0);
  state->SetBlendMode(3);
  EXPECT_EQ(state->Changes(), 0xC00000u);
}

TEST_F(GraphicsStateTest, TextMatrices) {
  state->BeginText();
  state->MoveText(10, 20);
  state->MoveText(10, 20);
  EXPECT_EQ(Numbers(*state->GetTextMatrix()), (std::vector<double>{1, 0, 0, 1, 20, 40}));
  EXPECT_EQ(Numbers(*state->GetTextLineMatrix()), (std::vector<double>{1, 0, 0, 1, 20, 40}));
  // Beginning text again drops the (20, 40) offset. The rendering matrix then has 12 * 50 / 100 =
  // 6 across, 12 up and the rise of 3 as its vertical offset.
  state->BeginText();
  state->SetFontSize(12);
  state->SetHorizScaling(50);
  state->SetRise(3);
  Matrix* trm = state->GetTextRenderingMatrix();
  EXPECT_EQ(Numbers(trm->m), (std::vector<double>{6, 0, 0, 12, 0, 3}));
  trm->Release();
}

TEST_F(GraphicsStateTest, PathsAreKeptInDeviceSpace) {
  state->SetCTM(Matrix::New(MatrixRecord{2, 0, 0, 2, 0, 0}));
  state->MoveTo(1, 1);
  PointRecord p;
  state->GetPath()->GetElement(0, &p);
  EXPECT_EQ(p.x, 2);
  EXPECT_EQ(p.y, 2);
}

TEST_F(GraphicsStateTest, SaveAndRestore) {
  state->MoveTo(1, 1);
  state->ClearChanges(0xFFFFFF);
  state->Save();
  state->SetLineWidth(4);
  state->LineTo(5, 5);
  // Cleared after the width change, so the bits checked below come from Restore alone.
  state->ClearChanges(0xFFFFFF);
  state->Restore();
  EXPECT_EQ(state->GetPath()->GetCount(), 2);  // the path built after the save stays
  EXPECT_EQ(state->Attributes()->LineWidth, 1.0);
  EXPECT_EQ(state->Changes(), 0x8008u);  // the width, and the font, which counts as changed while unset
  state->Save();
  state->LineTo(9, 9);
  state->RestoreWithPath();
  EXPECT_EQ(state->GetPath()->GetCount(), 2);  // the saved path comes back

  state->Restore();  // nothing saved: a warning, and nothing changes
  EXPECT_EQ(gWarnings, (std::vector<std::string>{"invalid restore"}));
  EXPECT_EQ(state->GetPath()->GetCount(), 2);

  // The saves above are all undone, so exactly kMaxSaveDepth of them fit, and the refused one
  // leaves the depth at the limit.
  for (int i = 0; i < GfxImpl::kMaxSaveDepth; ++i) state->Save();
  EXPECT_EQ(RaisedBy([&] { state->Save(); }), ErrorCode<GXE>(GXE::LimitCheck));
  EXPECT_EQ(state->SaveDepth(), GfxImpl::kMaxSaveDepth);
}

TEST_F(GraphicsStateTest, RefusedValuesLeaveTheStateAlone) {
  const double sixteen[16] = {1};
  EXPECT_EQ(RaisedBy([&] { state->SetDash(16, sixteen, 0); }), ErrorCode<GXE>(GXE::RangeCheck));
  EXPECT_EQ(state->Attributes()->NDash, 0);
  EXPECT_EQ(RaisedBy([&] { state->SetFlatness(101); }), ErrorCode<GXE>(GXE::RangeCheck));
  EXPECT_EQ(state->Attributes()->Flatness, 1.0);
  state->MoveTo(0, 0);
  state->LineTo(10, 0);
  // The two points are stored already and stay, but outlining in user space needs the inverse of
  // the CTM, which an all-zero matrix does not have.
  state->SetCTM(Matrix::New(MatrixRecord{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(RaisedBy([&] { state->StrokeToPath(); }), ErrorCode<Error>(Error::UndefinedResult));
  EXPECT_EQ(state->GetPath()->GetCount(), 2);
}

TEST_F(GraphicsStateTest, StrokeToPathOutlinesInUserSpace) {
  state->SetCTM(Matrix::New(MatrixRecord{2, 0, 0, 2, 10, 0}));
  state->SetLineWidth(2);
  // Two on and one off along 6 units draws 0 to 2 and 3 to 5, and the rest is a gap. Doubled and
  // moved by 10, x runs from 10 to 20.
  const double dash[] = {2, 1};
  state->SetDash(2, dash, 0);
  state->MoveTo(0, 0);
  state->LineTo(6, 0);
  state->StrokeToPath();
  RectRecord box;
  state->GetPath()->GetBBox(&box);
  // Two dashes of 2 of the 6 units, 2 units wide, all doubled by the CTM.
  EXPECT_EQ((std::vector<double>{box.x0, box.y0, box.x1, box.y1}), (std::vector<double>{10, -2, 20, 2}));
  int subpaths = 0;
  for (int32_t i = 0; i < state->GetPath()->GetCount(); ++i) subpaths += state->GetPath()->At(i).kind == kPthMove;
  EXPECT_EQ(subpaths, 2);  // one polygon per dash
}

}  // namespace
}  // namespace pdfengine
