// Bitmaps on the clipboard and the viewer chain.
#include <cstring>

#include "WinTest.h"
#include "platform/win/clipboard.h"

namespace oxu::win::test {
namespace {

using ClipboardViewers = WinTest;

// A packed 2 by 2 DIB of 24 bits: blue, green over red, white (rows bottom-up).
HGLOBAL SmallDib() {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = 2;
  header.biHeight = 2;
  header.biPlanes = 1;
  header.biBitCount = 24;
  const uint8_t rows[16] = {0, 0, 255, 255, 255, 255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0};
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof header + sizeof rows);
  auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
  std::memcpy(bytes, &header, sizeof header);
  std::memcpy(bytes + sizeof header, rows, sizeof rows);
  GlobalUnlock(block);
  return block;
}

TEST_F(ClipboardViewers, ADibIsAlsoABitmapAndABitmapADib) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_DIB, SmallDib());
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  ASSERT_NE(bitmap, nullptr);
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(memory, bitmap);
  EXPECT_EQ(GetPixel(memory, 0, 0), RGB(0, 0, 255)) << "the DIB's top row is its last";
  EXPECT_EQ(GetPixel(memory, 0, 1), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(memory, 1, 1), RGB(255, 255, 255));
  SelectObject(memory, old);
  EmptyClipboard();
  SetClipboardData(CF_BITMAP, CreateBitmap(3, 1, 1, 32, nullptr));
  auto dib = GetClipboardData(CF_DIB);
  ASSERT_NE(dib, nullptr);
  BITMAPINFOHEADER header{};
  std::memcpy(&header, GlobalLock(dib), sizeof header);
  GlobalUnlock(dib);
  EXPECT_EQ(header.biWidth, 3);
  EXPECT_EQ(header.biHeight, 1);
  EmptyClipboard();
  CloseClipboard();
  DeleteDC(memory);
}

TEST_F(ClipboardViewers, DrawAndChainMessagesPassAlongAChainOfTwo) {
  // Each viewer keeps the one after it and passes the messages on, as the viewer control does.
  struct Viewer {
    explicit Viewer(RECT r) : window(r) {
      window.answer = [this](HWND hwnd, UINT m, WPARAM w, LPARAM l, LRESULT& r) {
        if (m == WM_DRAWCLIPBOARD) {
          ++draws;
          if (next) SendMessageW(next, m, w, l);
          r = 0;
          return true;
        }
        if (m == WM_CHANGECBCHAIN) {
          if (reinterpret_cast<HWND>(w) == next) next = reinterpret_cast<HWND>(l);
          else if (next) SendMessageW(next, m, w, l);
          r = 0;
          return true;
        }
        (void)hwnd;
        return false;
      };
    }
    Watched window;
    HWND next = nullptr;
    int draws = 0;
  };
  Viewer first(RECT{0, 0, 10, 10});
  Viewer second(RECT{20, 0, 30, 10});
  first.next = SetClipboardViewer(first.window.hwnd());
  second.next = SetClipboardViewer(second.window.hwnd());
  EXPECT_EQ(second.next, first.window.hwnd());
  EXPECT_EQ(first.draws, 1);  // each on joining, before it knows the next viewer
  EXPECT_EQ(second.draws, 1);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  EXPECT_EQ(second.draws, 2);
  EXPECT_EQ(first.draws, 2);
  // The first leaves: the second hears of it and skips it from now on.
  ChangeClipboardChain(first.window.hwnd(), first.next);
  EXPECT_EQ(second.next, first.next);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  EXPECT_EQ(first.draws, 2);
  EXPECT_EQ(second.draws, 3);
  ChangeClipboardChain(second.window.hwnd(), second.next);
  EXPECT_EQ(GetClipboardViewer(), first.next);
}

}  // namespace
}  // namespace oxu::win::test
