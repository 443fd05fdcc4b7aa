// The three-zone layout, the back buffer, what painting leaves to the windows that paint
// themselves, the outlines, and what a container without a window does.
#include <gtest/gtest.h>

#include <memory>

#include "ContainerFixture.h"
#include "DrawnWidgetFixture.h"
#include "ui/shell/COXBaseButton.h"

namespace OXU::test {
namespace {

struct Widget {
  int width;
  int zone;
  bool shown;
};

// `expectedX` has one entry per widget, in the same order, hidden ones included.
struct LayoutCase {
  const char* what;
  int clientWidth;
  std::vector<Widget> widgets;
  std::vector<int> expectedX;
};

// Each widget takes one pixel of margin on both sides, so 40 wide means 42. In the first case the
// centre starts at (200 - 42) / 2 = 79 and its widget at 80; the end zone starts at 200 - 32 = 168
// and its widget at 169. In the second the centre covers 9 to 91, so the end widget moves from 69
// to 92. In the third the centre would start at 29, but the start zone reaches 62, which gives 63.
TEST(ContainerLayout, ZonesAreMeasuredAndPlaced) {
  const LayoutCase cases[] = {
      {"start, centred centre and end at the far edge", 200, {{20, 0, true}, {40, 1, true}, {30, 2, true}}, {1, 80, 169}},
      {"a centre wider than the room before the end pushes the end past it", 100, {{80, 1, true}, {30, 2, true}}, {10, 92}},
      {"the centre never starts before the start zone ends", 100, {{60, 0, true}, {40, 1, true}}, {1, 63}},
      {"a hidden widget leaves its place to the next", 200, {{20, 0, false}, {25, 0, true}, {5, 0, true}}, {1, 1, 28}},
  };
  for (const LayoutCase& c : cases) {
    TestBar bar(nullptr, {0, 0, c.clientWidth, 30});
    std::vector<COXControl*> widgets;
    for (size_t i = 0; i < c.widgets.size(); ++i) {
      COXControl* widget = bar.AddWidget(100 + static_cast<int>(i), c.widgets[i].width, 10, c.widgets[i].zone);
      widget->SetVisible(c.widgets[i].shown ? 1 : 0);
      widgets.push_back(widget);
    }
    bar.LayoutControls();
    bar.CenterControlsHorizontally(0);
    for (size_t i = 0; i < widgets.size(); ++i) {
      RECT place = bar.PlaceOf(widgets[i]);
      EXPECT_EQ(place.left, c.expectedX[i]) << c.what << ", widget " << i;
      // Across the bar the widget is centred: (30 - 10) / 2 = 10.
      EXPECT_EQ(place.top, 10) << c.what;
      EXPECT_EQ(place.right - place.left, c.widgets[i].width) << c.what;
    }
  }
}

// Zone 0 measures 1 + 20 + 1 = 22. In zone 2 the trailing margin of 4 replaces the usual pixel: 1
// + 30 + 4 = 35. The hidden widget adds neither width nor margins.
TEST(ContainerLayout, ExtentsCountShownWidgetsWithTheirMargins) {
  TestBar bar;
  bar.AddWidget(1, 20, 10, 0);
  bar.AddWidget(2, 30, 10, 2)->trailingMargin = 4;
  bar.AddWidget(3, 50, 10, 1)->SetVisible(0);
  // Zone 3 lies outside the three zones of the layout: the required extent is 22 + 0 + 35 = 57,
  // without these 70 pixels.
  bar.AddWidget(4, 70, 10, 3);
  bar.LayoutControls();
  EXPECT_EQ(bar.ZoneExtent(0), 22);
  EXPECT_EQ(bar.ZoneExtent(1), 0);
  EXPECT_EQ(bar.ZoneExtent(2), 35);
  EXPECT_EQ(bar.GetRequiredExtent(), 57);
}

// The same sums run along the height: the last widget needs 22 pixels, so its zone starts at 100 -
// 22 = 78 and the widget at 79. Across the bar nothing is centred, as x is 2 and not (30 - 10) / 2
// = 10.
TEST(ContainerLayout, VerticalBarRunsDownwardsAtXTwo) {
  TestBar bar(nullptr, {0, 0, 30, 100});
  bar.vertical = true;
  COXControl* first = bar.AddWidget(1, 10, 20, 0);
  COXControl* last = bar.AddWidget(2, 10, 20, 2);
  bar.LayoutControls();
  bar.CenterControlsVertically();
  EXPECT_EQ(bar.PlaceOf(first).left, 2);
  EXPECT_EQ(bar.PlaceOf(first).top, 1);
  EXPECT_EQ(bar.PlaceOf(last).top, 79);
}

TEST(ContainerLayout, ZeroSizeClientLeavesTheBackBufferAsItWas) {
  TestBar bar(nullptr, {0, 0, 50, 20});
  bar.PrepareBackBuffer();
  ASSERT_NE(bar.GetBackBufferDC(), nullptr);
  // The handle of the selected bitmap identifies the buffer, so finding the same one later means
  // that it was not replaced. Either dimension at zero is enough to keep it.
  HBITMAP before = static_cast<HBITMAP>(GetCurrentObject(bar.GetBackBufferDC(), OBJ_BITMAP));
  for (SIZE size : {SIZE{0, 20}, SIZE{50, 0}}) {
    SetWindowPos(bar.GetHwnd(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    bar.PrepareBackBuffer();
    EXPECT_EQ(GetCurrentObject(bar.GetBackBufferDC(), OBJ_BITMAP), before);
  }
}

// A red fill over a blue context after the exclusions reaches everything but the windows of
// the shown widgets that paint themselves and of the shown child containers.
// The outlines are drawn with the drawing library, which each test starts.
using ContainerPainting = DrawnWidget;

TEST_F(ContainerPainting, TheCopyLeavesSelfPaintedWidgetsAndChildContainersAlone) {
  TestBar bar(nullptr, {0, 0, 200, 30});
  COXControl* own = bar.AddWidget(1, 20, 10, 0);
  COXControl* hidden = bar.AddWidget(2, 20, 10, 0);
  HWND drawn = CreateWindowExW(0, u"BUTTON", u"", WS_CHILD | WS_VISIBLE, 0, 0, 20, 10, bar.GetHwnd(),
                               reinterpret_cast<HMENU>(static_cast<intptr_t>(3)), nullptr, nullptr);
  bar.AdoptControl(std::make_unique<COXBaseButton>(&bar, drawn, 3, 3, 0, 0, 0));
  bar.LayoutControls();
  bar.CenterControlsHorizontally(0);
  // Hidden only after the layout, so it keeps a place of its own. Hidden earlier, it would give
  // that place to the next widget, and the two samples would fall on the same spot.
  hidden->SetVisible(0);
  // Declared after the bar, so it is destroyed first, while its parent window still exists.
  TestBar child(nullptr, {150, 5, 190, 25}, bar.GetHwnd());
  bar.AddChildContainer(&child);

  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made compatible with the screen, because a new memory context holds a monochrome bitmap, and
  // one compatible with that could not tell red from blue.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 30);
  ReleaseDC(nullptr, screen);
  // Kept so that it can be selected back at the end; a bitmap cannot be deleted while it is
  // selected into a context.
  const HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, 200, 30};
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255)), red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &all, blue);
  // Both calls take rectangles out of the clip region, so the red fill skips them and blue remains
  // there.
  bar.ExcludeChildContainerRects(dc);
  bar.ExcludeControlRects(dc);
  FillRect(dc, &all, red);
  // The clipping has to go before the pixels are read, since GetPixel returns CLR_INVALID outside
  // the clip region.
  SelectClipRgn(dc, nullptr);
  const auto at = [&](RECT place) { return GetPixel(dc, (place.left + place.right) / 2, (place.top + place.bottom) / 2); };
  EXPECT_EQ(at(bar.PlaceOf(own)), RGB(0, 0, 255)) << "a widget that paints itself";
  EXPECT_EQ(at(bar.PlaceOf(hidden)), RGB(255, 0, 0)) << "a hidden one";
  EXPECT_EQ(at(bar.PlaceOf(bar.FindControlByDlgId(3))), RGB(255, 0, 0)) << "one the container paints";
  EXPECT_EQ(GetPixel(dc, 170, 15), RGB(0, 0, 255)) << "a child container";
  // The child starts at x = 150, so this is the last pixel before it and shows that the exclusion
  // is no wider than the child.
  EXPECT_EQ(GetPixel(dc, 149, 15), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 120, 2), RGB(255, 0, 0));
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteObject(blue);
  DeleteObject(red);
  DeleteDC(dc);
}

// The frames are one pixel of the text colour at alpha 130 over the back buffer: just outside a
// shown widget (none around a hidden one), and along the client area's edge.
TEST_F(ContainerPainting, OutlinesFrameAWidgetAndTheClientArea) {
  TestBar bar(nullptr, {0, 0, 200, 30});
  COXControl* framed = bar.AddWidget(1, 20, 10, 0);
  COXControl* hidden = bar.AddWidget(2, 20, 10, 2);
  bar.LayoutControls();
  bar.CenterControlsHorizontally(0);
  // Hidden after the layout, so that it has a definite place around which the absence of a frame
  // can be checked.
  hidden->SetVisible(0);
  bar.textColor = RGB(0, 0, 0);
  // The colours are set before the buffer is prepared, as the frames are blended over what it
  // holds.
  bar.SetBackgroundColor(RGB(255, 255, 255));
  bar.PrepareBackBuffer();
  HDC dc = bar.GetBackBufferDC();
  ASSERT_NE(dc, nullptr);
  // 130 parts of black over 125 of white.
  const COLORREF frame = RGB(125, 125, 125), white = RGB(255, 255, 255);
  bar.DrawControlOutline(1);
  bar.DrawControlOutline(2);
  const RECT place = bar.PlaceOf(framed);
  const int middle = (place.top + place.bottom) / 2;
  EXPECT_EQ(GetPixel(dc, place.left - 1, middle), frame);
  // The right and bottom of a RECT are exclusive, so `place.right` is already the first pixel
  // outside, the counterpart of `place.left - 1`.
  EXPECT_EQ(GetPixel(dc, place.right, middle), frame);
  EXPECT_EQ(GetPixel(dc, (place.left + place.right) / 2, place.top - 1), frame);
  EXPECT_EQ(GetPixel(dc, (place.left + place.right) / 2, place.bottom), frame);
  EXPECT_EQ(GetPixel(dc, place.right + 1, middle), white);
  const RECT gone = bar.PlaceOf(hidden);
  EXPECT_EQ(GetPixel(dc, gone.left - 1, (gone.top + gone.bottom) / 2), white) << "no frame around a hidden widget";
  bar.DrawClientOutline();
  // The first point is at y = 3 because the widget's own frame already runs down x = 0 beside it,
  // from y = 9 to 20. There the two frames overlap, and blending twice gives a darker grey.
  for (POINT p : {POINT{0, 3}, POINT{199, 15}, POINT{100, 0}, POINT{100, 29}}) EXPECT_EQ(GetPixel(dc, p.x, p.y), frame) << p.x << "," << p.y;
  EXPECT_EQ(GetPixel(dc, 1, 3), white);
}

// Has neither a parent window nor an owner and does not supply a window of its own.
class WindowlessManager : public COX2DControlContainer {
 public:
  WindowlessManager() : COX2DControlContainer(nullptr, nullptr) {}
};

// Every call has to return without a window to work on: painting answers 0, no buffer comes into
// being, and AddControl gives null and leaves the list empty.
TEST(ContainerLayout, ContainerWithoutWindowDoesNothing) {
  WindowlessManager manager;
  bool handled = true;
  EXPECT_EQ(manager.OnPaint(WM_PAINT, 0, 0, handled), 0);
  manager.PrepareBackBuffer();
  manager.LayoutControls();
  manager.CenterControlsHorizontally(0);
  manager.CenterControlsVertically();
  EXPECT_EQ(manager.GetBackBufferDC(), nullptr);
  EXPECT_EQ(manager.AddControl(1000, 5), nullptr);
  EXPECT_EQ(manager.HasActiveControl(), 0);
  EXPECT_TRUE(manager.Controls().empty());
}

}  // namespace
}  // namespace OXU::test
