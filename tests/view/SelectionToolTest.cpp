/*
 * Drives the text selection, print region and copy region tools with mouse messages, as a user
 * would. Tests lay out a page with two lines of text, find the window pixels of its characters by
 * hit testing, and press, move and release there through the controller. Results are read where
 * they end up: in the view's highlights, in the host that receives the print region, on the
 * clipboard and in the controller's current tool. The last test uses a fixture with markups to
 * follow when the copy region tool hides and shows them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "displaylist/elements/ZODHeader.h"
#include "platform/kernel/clock.h"
#include "platform/win/Win.h"
#include "platform/win/WinConstants.h"
#include "platform/win/clipboard.h"
#include "raster/ColorRasterImage.h"
#include "render/ZODRenderer.h"
#include "view/ControllerFixture.h"
#include "view/MarkupControllerFixture.h"
#include "view/ZODRegionTools.h"
#include "view/ZODSelectionTools.h"

namespace OXU::testing {
namespace {

class PrintRegionHost : public RecordingHost {
 public:
  // Keeps the first corner only. The optional stays empty until the tool reports a region, which
  // is how a refusal is recognised.
  void SetPrintRegion(const DLPoint* corners) override { region = corners[0]; }
  std::optional<DLPoint> region;
};

// Never touches the device context, so a tool can be drawn with a null one while its inversions
// are counted.
class InvertCounter : public ZODRenderer {
 public:
  void InvertRectangle(HDC, const RECT*) override { ++inversions; }
  int inversions = 0;
};

// Also false when the clipboard cannot be opened. Once opened it must be closed again, or later
// opens would fail.
bool ClipboardHoldsPicture() {
  if (!OpenClipboard(nullptr)) return false;
  const bool held = IsClipboardFormatAvailable(CF_DIB) != 0;
  CloseClipboard();
  return held;
}

// The clipboard outlives a test, so a picture left by an earlier one has to go before its absence
// means anything.
void EmptyTheClipboard() {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  CloseClipboard();
}

class SelectionToolTest : public ControllerTest {
 protected:
  // One page of two lines of text that allows progressive selection, drawn in the viewport.
  void ShowText() {
    // A fatal assertion leaves only this helper; the calling test runs on.
    ASSERT_EQ(document.CreatePage(DLString(), DLString(), 0), 0);
    {
      PageRecordWriter w(*document.GetPage(0));
      w.Header(400, 200, 0.01f);
      w.TextFont(u"Arial", 24, DLColor(0, 0, 0));
      w.Text(u"alpha beta", DLPoint(40, 150), 0.0f);
      w.Text(u"gamma delta", DLPoint(40, 60), 0.0f);
      w.End();
    }
    document.GetPage(0)->GetHeader()->SetFlag(ZODHeader::kAllowProgressiveTextSelection, true);
    ShowFirstPage();
    Draw();
    controller.SetMouseTool(ZODController::kToolSelect);
  }
  // The window pixel over a character of the page's text.
  POINT OverCharacter(int index) {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (view.HitTestPageObjects(State().GetDeviceToPage().TransformPoint(DLPoint(x + 0.5f, y + 0.5f)), 0) == index)
          return POINT{x + 1, y + 1};
    // Marks the test as failed but lets it go on with the point (0, 0).
    ADD_FAILURE() << "no pixel over character " << index;
    return POINT{};
  }
  void ClickAt(POINT p) {
    Move(p.x, p.y);
    Press(p.x, p.y);
    Release(p.x, p.y);
  }
  std::u16string Selected() {
    DLString text;
    view.CollectHighlightText(text);
    return std::u16string(text.GetData(), static_cast<size_t>(text.GetLength()));
  }
};

TEST_F(SelectionToolTest, APressOffTheTextClearsTheSelectionAndADragSelectsTheTextInside) {
  ShowText();
  ClickAt(OverCharacter(2));
  ASSERT_TRUE(view.HasHighlights());
  const POINT corner = OverCharacter(0);
  // Left of and above the first letter, so the press meets no text. It clears the old selection at
  // once, before any drag.
  Move(corner.x - 20, corner.y - 25);
  Press(corner.x - 20, corner.y - 25);
  EXPECT_FALSE(view.HasHighlights());
  const POINT end = OverCharacter(9);
  // Past the last letter of the first line, yet the second line stays out of the selection.
  Move(end.x + 20, end.y + 30);
  EXPECT_EQ(Selected(), u"alpha beta");
  Release(end.x + 20, end.y + 30);
}

TEST_F(SelectionToolTest, FurtherClicksSelectTheWordTheLineAndTheWordAgain) {
  ShowText();
  const POINT inBeta = OverCharacter(7);
  ClickAt(inBeta);
  EXPECT_EQ(Selected(), u"e");
  // The double-click message stands in for the second press, so only the release has to follow it.
  controller.OnLButtonDblClk(inBeta.x, inBeta.y);
  Release(inBeta.x, inBeta.y);
  EXPECT_EQ(Selected(), u"beta");
  // The line with its end.
  ClickAt(inBeta);
  EXPECT_EQ(Selected(), u"alpha beta\n");
  ClickAt(inBeta);
  EXPECT_EQ(Selected(), u"beta");
  // Later than the double-click time: a new caret.
  kernel::AdvanceVirtualClock(GetDoubleClickTime() + 1);
  ClickAt(inBeta);
  EXPECT_EQ(Selected(), u"e");
}

TEST_F(SelectionToolTest, ADragFromACaretWidensWordByWord) {
  ShowText();
  // From the l of "alpha" to the e of "beta": both words are taken whole, although neither end
  // lies on a word's edge.
  const POINT from = OverCharacter(1), to = OverCharacter(7);
  Move(from.x, from.y);
  Press(from.x, from.y);
  Move(to.x, to.y);
  EXPECT_EQ(Selected(), u"alpha beta");
  Release(to.x, to.y);
}

TEST_F(SelectionToolTest, APrintRegionMustBeMoreThanTenPixelsEachWay) {
  PrintRegionHost printHost;
  app.Attach(&printHost, false);
  ShowText();
  // Chosen first so that there is a previous tool to return to, which the last check looks for.
  controller.SetMouseTool(ZODController::kToolPan);
  controller.SetMouseTool(ZODController::kToolPrintRegion);
  Move(100, 50);
  Press(100, 50);
  // 100 pixels high but exactly 10 wide, which is not enough: one short side refuses the region.
  Move(110, 150);
  Release(110, 150);
  EXPECT_FALSE(printHost.region.has_value());
  EXPECT_EQ(controller.GetMouseTool(), ZODController::kToolPrintRegion);
  // The refusal left the tool in place, so a new drag can start straight away. This one is 11 x
  // 11, the smallest accepted.
  Press(100, 50);
  Move(111, 61);
  Release(111, 61);
  ASSERT_TRUE(printHost.region.has_value());
  const DLPoint topLeft = State().GetDeviceToPage().TransformPoint(DLPoint(100, 50));
  EXPECT_FLOAT_EQ(printHost.region->x, topLeft.x);
  EXPECT_FLOAT_EQ(printHost.region->y, topLeft.y);
  EXPECT_EQ(printHost.Count(18), 1);
  EXPECT_EQ(controller.GetMouseTool(), ZODController::kToolPan);
}

TEST_F(SelectionToolTest, ASmallCopyRegionCopiesNothingYetFlashesAndReturnsToThePreviousTool) {
  ShowText();
  EmptyTheClipboard();
  controller.SetMouseTool(ZODController::kToolPan);
  controller.SetMouseTool(ZODController::kToolCopyRegion);
  auto& tool = *static_cast<ZODCopyRegionTool*>(controller.GetCurrentTool());
  Move(100, 50);
  Press(100, 50);
  // A drag of 7 x 7 pixels.
  Move(107, 57);
  Release(107, 57);
  EXPECT_FALSE(ClipboardHoldsPicture());
  EXPECT_TRUE(tool.IsFlashing());
  InvertCounter renderer;
  // The flash advances by drawings, not by time. The loop stops one short to show that the tool is
  // still current; the next drawing ends the flash and brings back the pan tool.
  for (int i = 0; i < ZODCopyRegionTool::kFlashDrawings - 1; ++i) tool.Draw(nullptr, &renderer, nullptr);
  EXPECT_EQ(controller.GetMouseTool(), ZODController::kToolCopyRegion);
  tool.Draw(nullptr, &renderer, nullptr);
  EXPECT_EQ(renderer.inversions, ZODCopyRegionTool::kFlashDrawings);
  EXPECT_EQ(controller.GetMouseTool(), ZODController::kToolPan);
  EXPECT_EQ(host.Count(30), 1);
}

TEST_F(SelectionToolTest, ACopyRegionPutsTheShrunkBandOnTheClipboardUnlessPicturesAreForbidden) {
  ShowText();
  EmptyTheClipboard();
  const POINT a = OverCharacter(0);
  // Drags a band of 100 x 38 pixels over the start of the first line.
  const auto copy = [&] {
    controller.SetMouseTool(ZODController::kToolCopyRegion);
    Move(a.x - 10, a.y + 2);
    Press(a.x - 10, a.y + 2);
    Move(a.x + 90, a.y + 40);
    Release(a.x + 90, a.y + 40);
  };
  controller.SetClipboardImagesDisabled(true);
  copy();
  EXPECT_FALSE(ClipboardHoldsPicture());
  controller.SetClipboardImagesDisabled(false);
  // The document's rights forbid copying once the tool is at work.
  controller.SetMouseTool(ZODController::kToolCopyRegion);
  // Takes away the copy right alone, leaving every other bit set.
  document.SetRightsWord(~ZODController::kRightCopy);
  copy();
  EXPECT_FALSE(ClipboardHoldsPicture());
  document.SetRightsWord(~0u);
  copy();
  // Both refused attempts left the clipboard empty, so this picture comes from the last copy.
  ASSERT_TRUE(ClipboardHoldsPicture());
  CColorRasterImage pasted;
  ASSERT_TRUE(pasted.PasteFromClipboard());
  // Two pixels less each way than the 100 x 38 of the drag.
  EXPECT_EQ(pasted.GetWidth(), 98);
  EXPECT_EQ(pasted.GetHeight(), 36);
  uint8_t mean[3] = {};
  ASSERT_TRUE(pasted.GetAverageColor(mean));
  // Bare white paper would average 255.
  EXPECT_LT(mean[0], 250) << "the copied band holds the page's ink";
}

TEST_F(MarkupControllerTest, ControlHeldWithTheCopyRegionToolHidesTheMarkupsUntilReleasedOrTheToolIsLeft) {
  controller.SetMouseTool(ZODController::kToolPan);
  controller.SetMouseTool(ZODController::kToolCopyRegion);
  ASSERT_TRUE(markupView.GetShowAllMarkups());
  // First way: a command hides the markups and its release shows them again.
  controller.OnCommand(5, 0);
  EXPECT_FALSE(markupView.GetShowAllMarkups());
  controller.OnCommandUp(5, 0);
  EXPECT_TRUE(markupView.GetShowAllMarkups());
  // Second way: Control is known only from the key state that goes with the mouse messages. No
  // command was sent, so no OnCommandUp will bring the markups back.
  controller.SetInputKeys(MK_CONTROL);
  controller.OnMouseMove(100, 50);
  controller.OnLButtonDown(100, 50);
  EXPECT_FALSE(markupView.GetShowAllMarkups());
  controller.OnMouseMove(108, 58);
  controller.OnLButtonUp(108, 58);
  controller.SetInputKeys(0);
  // Hidden still, until the tool is left (here at the end of its flash).
  EXPECT_FALSE(markupView.GetShowAllMarkups());
  controller.SetMouseTool(ZODController::kToolPan);
  EXPECT_TRUE(markupView.GetShowAllMarkups());
}

}  // namespace
}  // namespace OXU::testing
