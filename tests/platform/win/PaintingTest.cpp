// Painting into the top-level window's buffer: the order windows paint in, what their device
// contexts may reach, and a window made by a library loaded at run time.
#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>
#include <tuple>

#include "WinTest.h"
#include "platform/kernel/modules.h"

namespace oxu::win::test {
namespace {

using Painting = WinTest;

// Answers WM_PAINT by filling the client area with a colour and noting the order.
void PaintWith(Watched& window, COLORREF colour, std::vector<HWND>* order) {
  // The lambda outlives this call, so it holds the colour and the pointer by value. The vector
  // pointed to must outlive the window's painting; the tests declare it before their windows.
  window.answer = [colour, order](HWND hwnd, UINT m, WPARAM, LPARAM, LRESULT& r) {
    if (m != WM_PAINT) return false;
    PAINTSTRUCT paint;
    // BeginPaint also validates the update area. A handler that claimed WM_PAINT without it would
    // be sent the message again and again.
    HDC hdc = BeginPaint(hwnd, &paint);
    HBRUSH brush = CreateSolidBrush(colour);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &paint);
    if (order) order->push_back(hwnd);
    r = 0;
    return true;
  };
}

TEST_F(Painting, ParentsPaintBeforeChildrenAndChildrenStayOnTop) {
  std::vector<HWND> order;
  Watched parent(RECT{0, 0, 200, 200});
  Watched child(RECT{50, 50, 100, 100}, parent.hwnd());
  PaintWith(parent, RGB(0, 0, 255), &order);
  PaintWith(child, RGB(0, 255, 0), &order);
  // Nothing has been pumped yet, so this joins the update area left from creation and each window
  // paints once. The pixel at (60, 60) lies in the child and must keep its green although the
  // parent fills its whole client.
  InvalidateRect(parent.hwnd(), nullptr, TRUE);
  driver.PumpUntilIdle();
  EXPECT_EQ(order, (std::vector<HWND>{parent.hwnd(), child.hwnd()}));
  EXPECT_EQ(driver.Pixel(parent.hwnd(), POINT{10, 10}), RGB(0, 0, 255));
  EXPECT_EQ(driver.Pixel(parent.hwnd(), POINT{60, 60}), RGB(0, 255, 0));
}

TEST_F(Painting, AChildDrawsOnlyWithinItselfAndClipChildrenKeepsTheParentOut) {
  Watched parent(RECT{0, 0, 200, 200}, nullptr, WS_CLIPCHILDREN);
  Watched child(RECT{50, 50, 100, 100}, parent.hwnd());
  PaintWith(child, RGB(0, 255, 0), nullptr);
  driver.PumpUntilIdle();
  HDC hdc = GetDC(child.hwnd());
  // Reaches past both windows on every side, taken in the client coordinates of whichever window
  // is being filled, so only clipping limits the two fills.
  RECT everything{-100, -100, 400, 400};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(hdc, &everything, red);
  ReleaseDC(child.hwnd(), hdc);
  hdc = GetDC(parent.hwnd());
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  // Filled after the child, so without WS_CLIPCHILDREN the blue would cover the red at (60, 60).
  // The other point checked, (45, 60), is five pixels left of the child and belongs to the parent.
  FillRect(hdc, &everything, blue);
  ReleaseDC(parent.hwnd(), hdc);
  DeleteObject(red);
  DeleteObject(blue);
  EXPECT_EQ(driver.Pixel(parent.hwnd(), POINT{60, 60}), RGB(255, 0, 0)) << "the parent clipped its child out";
  EXPECT_EQ(driver.Pixel(parent.hwnd(), POINT{45, 60}), RGB(0, 0, 255)) << "the child stayed inside itself";
}

TEST_F(Painting, InvalidatingAParentWithoutClipChildrenRepaintsItsChildren) {
  std::vector<HWND> order;
  Watched parent(RECT{0, 0, 200, 200});
  Watched child(RECT{50, 50, 100, 100}, parent.hwnd());
  PaintWith(parent, RGB(0, 0, 255), &order);
  PaintWith(child, RGB(0, 255, 0), &order);
  driver.PumpUntilIdle();
  // Forgets the first painting, so that the list shows only what each invalidation causes.
  order.clear();
  // Overlaps the child, which starts at (50, 50), in a 10 by 10 corner, and that is enough for
  // both to repaint. The second rectangle, from 150 to 160, misses the child, so only the parent
  // does.
  RECT overChild{40, 40, 60, 60};
  InvalidateRect(parent.hwnd(), &overChild, FALSE);
  driver.PumpUntilIdle();
  EXPECT_EQ(order, (std::vector<HWND>{parent.hwnd(), child.hwnd()}));
  order.clear();
  RECT elsewhere{150, 150, 160, 160};
  InvalidateRect(parent.hwnd(), &elsewhere, FALSE);
  driver.PumpUntilIdle();
  EXPECT_EQ(order, (std::vector<HWND>{parent.hwnd()}));
}

TEST_F(Painting, BeginPaintErasesWithTheClassBrushAndReportsTheUpdateArea) {
  Watched window(RECT{0, 0, 100, 100});
  // Uses up the update area left from creation; otherwise it would be joined with part and rcPaint
  // would be larger.
  driver.PumpUntilIdle();
  RECT part{10, 20, 30, 40};
  RECT painted{};
  window.answer = [&](HWND hwnd, UINT m, WPARAM, LPARAM, LRESULT& r) {
    if (m != WM_PAINT) return false;
    PAINTSTRUCT paint;
    // The handler draws nothing itself, so the colour later read at (15, 25) can only come from
    // the erasing that the TRUE given to InvalidateRect asks for.
    BeginPaint(hwnd, &paint);
    painted = paint.rcPaint;
    EndPaint(hwnd, &paint);
    r = 0;
    return true;
  };
  InvalidateRect(window.hwnd(), &part, TRUE);
  driver.PumpUntilIdle();
  EXPECT_TRUE(EqualRect(&painted, &part));
  EXPECT_EQ(driver.Pixel(window.hwnd(), POINT{15, 25}), GetSysColor(COLOR_WINDOW));
}

TEST_F(Painting, ALoadedLibrarysChildGetsItsMessagesAndPaintsIntoTheBuffer) {
  Watched parent(RECT{0, 0, 200, 200});
  // The leading empty u"" makes the joined literals, the build path included, one char16_t string.
  HMODULE module = LoadLibraryW(u"" OXU_BUILD_DIR "/lib/libtest_win_child.so");
  ASSERT_NE(module, nullptr);
  auto make = reinterpret_cast<HWND (*)(HWND)>(GetProcAddress(module, "OxuTestMakeChild"));
  auto paints = reinterpret_cast<int (*)()>(GetProcAddress(module, "OxuTestChildPaints"));
  auto clicks = reinterpret_cast<int (*)()>(GetProcAddress(module, "OxuTestChildClicks"));
  ASSERT_TRUE(make && paints && clicks);
  HWND child = make(parent.hwnd());
  ASSERT_TRUE(IsWindow(child));
  EXPECT_EQ(GetParent(child), parent.hwnd());
  driver.PumpUntilIdle();
  EXPECT_GE(paints(), 1);
  EXPECT_EQ(driver.Pixel(parent.hwnd(), POINT{30, 30}), RGB(255, 0, 0));
  // The count is kept inside the library, so the test compares with the value before the click
  // instead of assuming zero.
  const int before = clicks();
  // The click is given in the parent's coordinates and has to find the child under that point by
  // itself.
  driver.Click(parent.hwnd(), POINT{30, 30});
  EXPECT_EQ(clicks(), before + 1);
  DestroyWindow(child);
}

TEST_F(Painting, AChildOfAnotherThreadPaintsFromItsOwnLoopAndGoesWithIt) {
  Watched parent(RECT{0, 0, 200, 200});
  driver.PumpUntilIdle();
  std::atomic<HWND> child{nullptr};
  std::atomic<bool> painted{false};
  // Its window is left for the thread's end to destroy, as a thread that just returns leaves its
  // windows; the watcher itself goes with the test.
  std::unique_ptr<Watched> kept;
  std::thread worker([&] {
    // Created on the worker, so the window belongs to that thread and its messages arrive only in
    // the loop below.
    Watched* mine = new Watched(RECT{20, 20, 80, 80}, parent.hwnd());
    kept.reset(mine);
    PaintWith(*mine, RGB(9, 99, 199), nullptr);
    child = mine->hwnd();
    MSG msg;
    // Only the child's messages, until someone posts it WM_QUIT (as the busy animation ends).
    while (GetMessageW(&msg, mine->hwnd(), 0, 0)) {
      DispatchMessageW(&msg);
      // Set after the dispatch returns, so the main thread sees it only once the painting is done.
      if (msg.message == WM_PAINT) painted = true;
    }
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  });
  // Pumps while waiting, because creating a child window on another thread can send messages to
  // the parent, and the worker would wait for their answer.
  while (!painted) {
    driver.PumpUntilIdle();
    std::this_thread::yield();
  }
  // The parent's own painting covers the child, which its thread then paints again.
  COLORREF seen = CLR_INVALID;
  // The number of polls is limited, so a colour that never appears fails the check below instead
  // of hanging the test.
  for (int polls = 0; polls < 10000 && seen != RGB(9, 99, 199); ++polls) {
    driver.PumpUntilIdle();
    std::this_thread::yield();
    seen = driver.Pixel(parent.hwnd(), POINT{50, 50});
  }
  EXPECT_EQ(seen, RGB(9, 99, 199));
  EXPECT_EQ(GetParent(child), parent.hwnd());
  // Posted to the window rather than the thread, since the worker's GetMessageW takes only
  // messages for that window. PostQuitMessage would reach the calling thread instead.
  PostMessageW(child, WM_QUIT, 0, 0);
  // The window's end tells the parent, whose thread has to be there to hear it.
  while (IsWindow(child)) {
    driver.PumpUntilIdle();
    std::this_thread::yield();
  }
  // Joined only after the window is gone: a thread blocked here could not answer what the window's
  // end sends to the parent.
  worker.join();
}

TEST_F(Painting, RenderToPngWritesWhatTheWindowShows) {
  Watched window(RECT{0, 0, 64, 48});
  PaintWith(window, RGB(10, 200, 30), nullptr);
  const std::string path = ::testing::TempDir() + "/render.png";
  ASSERT_TRUE(driver.RenderToPng(window.hwnd(), path));
  const std::string command = "pngcheck -q '" + path + "' > /dev/null 2>&1";
  // Comes after the rendering, so the writing is tested even where the checking tool is missing
  // and only the check of the file is skipped.
  if (std::system("command -v pngcheck > /dev/null 2>&1") != 0) GTEST_SKIP() << "pngcheck (Debian package pngcheck) is missing";
  EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
}  // namespace oxu::win::test
