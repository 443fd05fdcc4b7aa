/*
 * Checks the life of bitmaps and device contexts: creating DIB sections, selecting, deleting,
 * saving and restoring state, asking device capabilities and reading pixels back. MakeHeader
 * builds the bitmap descriptions and Info passes them on in the form the API takes. The tests
 * share no objects; within one test the order of calls is often the point, as a handle's answers
 * change once it is deleted or its context is gone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"

namespace {

// A BITMAPINFO with room for a full colour table.
struct DibHeader {
  BITMAPINFOHEADER header;
  RGBQUAD colours[256];
};

// A negative height describes top-down rows. Without colours the table stays zeroed and biClrUsed
// is 0, which also serves for headers that GetDIBits fills in.
DibHeader MakeHeader(int width, int height, int bits, std::vector<RGBQUAD> colours = {}) {
  DibHeader h{};
  h.header.biSize = sizeof(BITMAPINFOHEADER);
  h.header.biWidth = width;
  h.header.biHeight = height;
  h.header.biPlanes = 1;
  h.header.biBitCount = static_cast<uint16_t>(bits);
  h.header.biCompression = BI_RGB;
  h.header.biClrUsed = static_cast<uint32_t>(colours.size());
  for (size_t i = 0; i < colours.size(); ++i) h.colours[i] = colours[i];
  return h;
}

// The cast works because the table follows the header directly, as in BITMAPINFO, whose own table
// declares a single entry.
const BITMAPINFO* Info(const DibHeader& h) { return reinterpret_cast<const BITMAPINFO*>(&h); }

TEST(DibSection, DepthsGiveZeroedBottomUpRowsPaddedToFourBytes) {
  struct Case {
    int bits;
    int width;
    // Expected bytes in a row: 33 bits need 5 bytes and 24 x 5 bits need 15, padded to 8 and 16;
    // 32 x 3 bits are 12 already and get no padding.
    LONG stride;
  } cases[] = {{1, 33, 8}, {8, 5, 8}, {24, 5, 16}, {32, 3, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    DibHeader h = MakeHeader(c.width, 7, c.bits, c.bits <= 8 ? std::vector<RGBQUAD>{{255, 255, 255, 0}, {0, 0, 0, 0}} : std::vector<RGBQUAD>{});
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, Info(h), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_NE(bits, nullptr);
    std::vector<uint8_t> zero(static_cast<size_t>(c.stride) * 7, 0);
    EXPECT_EQ(std::memcmp(bits, zero.data(), zero.size()), 0);

    DIBSECTION ds{};
    // The size passed in selects the answer: room for a DIBSECTION gives the full description,
    // while the smaller size further down gives just the BITMAP part.
    ASSERT_EQ(GetObject(bitmap, sizeof(ds), &ds), static_cast<int>(sizeof(DIBSECTION)));
    EXPECT_EQ(ds.dsBm.bmWidthBytes, c.stride);
    EXPECT_EQ(ds.dsBm.bmBits, bits);
    EXPECT_EQ(ds.dsBmih.biSizeImage, static_cast<uint32_t>(c.stride * 7));
    EXPECT_EQ(ds.dsBmih.biHeight, 7);
    BITMAP bm{};
    ASSERT_EQ(GetObject(bitmap, sizeof(bm), &bm), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(bm.bmBitsPixel, c.bits);
    EXPECT_TRUE(DeleteObject(bitmap));
  }
}

TEST(DibSection, RefusesWhatItCannotHold) {
  // In turn: no width, no height, a depth of 16 bits, and a size of 2^20 x 2^20 x 4 = 2^42 bytes.
  DibHeader bad[] = {MakeHeader(0, 4, 24), MakeHeader(4, 0, 24), MakeHeader(4, 4, 16),
                     MakeHeader(1 << 20, 1 << 20, 32)};
  for (const DibHeader& h : bad) {
    // Starting from a non-null pointer proves that a failed call clears it.
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateDIBSection(nullptr, Info(h), DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
  }
}

TEST(MemoryDc, SelectObjectAnswersThePreviousObjectAndKeepsDeletedSelectionsAlive) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  DibHeader h = MakeHeader(4, 4, 32);
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(dc, Info(h), DIB_RGB_COLORS, &bits, nullptr, 0);
  // A new memory context already holds a bitmap, the 1 x 1 monochrome one examined below, so even
  // the first selection has a previous object to answer.
  HGDIOBJ first = SelectObject(dc, section);
  ASSERT_NE(first, nullptr);
  BITMAP stock{};
  ASSERT_EQ(GetObject(first, sizeof(stock), &stock), static_cast<int>(sizeof(BITMAP)));
  EXPECT_EQ(stock.bmWidth, 1);
  EXPECT_EQ(stock.bmBitsPixel, 1);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), section);

  // The handle dies at once; the pixels stay while the context holds them.
  EXPECT_TRUE(DeleteObject(section));
  EXPECT_EQ(GetObjectType(section), 0u);
  // Writing here is valid only because the section is still selected.
  static_cast<uint8_t*>(bits)[0] = 7;
  // Selecting the old bitmap still answers the section's handle value, but that handle is already
  // dead, so deleting it again fails.
  EXPECT_EQ(SelectObject(dc, first), section);
  EXPECT_FALSE(DeleteObject(section));
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(dc));
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), nullptr);
}

TEST(MemoryDc, CompatibleBitmapsFollowTheContext) {
  HDC screen = GetWindowDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
  HDC memory = CreateCompatibleDC(screen);
  BITMAP bm{};
  HBITMAP colour = CreateCompatibleBitmap(screen, 10, 3);
  GetObject(colour, sizeof(bm), &bm);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  // The memory context still holds its initial 1-bit bitmap, and compatibility follows that rather
  // than the screen it was made from.
  HBITMAP mono = CreateCompatibleBitmap(memory, 10, 3);
  GetObject(mono, sizeof(bm), &bm);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  // Rows of such a bitmap are padded to 2 bytes, not to 4 as in a DIB: 10 bits fit in 2 bytes.
  EXPECT_EQ(bm.bmWidthBytes, 2);
  EXPECT_EQ(bm.bmBits, nullptr);
  DeleteObject(colour);
  DeleteObject(mono);
  DeleteDC(memory);
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
}

TEST(DeviceCaps, PrinterContextsAnswerAtTheirResolution) {
  oxu::gdi::DeviceDescription printer;
  printer.technology = DT_RASPRINTER;
  printer.dpiX = printer.dpiY = 600;
  printer.width = 4960;  // A4 at 600 dpi
  printer.height = 7016;
  HDC dc = oxu::gdi::CreateDeviceContext(printer);
  struct Case {
    int index;
    int value;
  } cases[] = {{TECHNOLOGY, DT_RASPRINTER}, {LOGPIXELSX, 600}, {LOGPIXELSY, 600}, {HORZRES, 4960},
               {VERTRES, 7016}, {HORZSIZE, 210}, {VERTSIZE, 297}, {PHYSICALWIDTH, 4960}};
  for (const Case& c : cases) EXPECT_EQ(GetDeviceCaps(dc, c.index), c.value) << c.index;
  HDC memory = CreateCompatibleDC(dc);
  // A memory context takes its resolution from the context it was made for, here the printer's 600
  // instead of the screen's 96.
  EXPECT_EQ(GetDeviceCaps(memory, LOGPIXELSX), 600);
  DeleteDC(memory);
  EXPECT_EQ(ReleaseDC(nullptr, dc), 1);
}

TEST(MemoryDc, SaveAndRestoreBringBackSelectionsAndState) {
  HDC dc = CreateCompatibleDC(nullptr);
  int level = SaveDC(dc);
  EXPECT_EQ(level, 1);
  // The changes come after the first save, so level 1 holds the original mode and pen, and the
  // second save holds the changed ones.
  SetMapMode(dc, MM_HIMETRIC);
  HGDIOBJ black = SelectObject(dc, GetStockObject(NULL_PEN));
  SaveDC(dc);
  // A negative level counts back from the latest save, a positive one names a level. This undoes
  // the second save alone, so the mode stays MM_HIMETRIC.
  EXPECT_TRUE(RestoreDC(dc, -1));
  EXPECT_EQ(GetMapMode(dc), MM_HIMETRIC);
  EXPECT_TRUE(RestoreDC(dc, level));
  EXPECT_EQ(GetMapMode(dc), MM_TEXT);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), black);
  // Restoring a level also removes it, so level 1 cannot be restored twice.
  EXPECT_FALSE(RestoreDC(dc, 1));
  DeleteDC(dc);
}

TEST(GetDIBits, ReadsRowsBottomFirstWithTheColourTable) {
  HDC dc = CreateCompatibleDC(nullptr);
  DibHeader h = MakeHeader(3, 2, 8, {{1, 2, 3, 0}, {4, 5, 6, 0}});
  uint8_t* bits = nullptr;
  HBITMAP section = CreateDIBSection(dc, Info(h), DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
  bits[0] = 1;  // bottom row, first pixel
  DibHeader out = MakeHeader(3, 2, 8);
  // Without a buffer the call fills in just the header and colour table. Three 8-bit pixels pad to
  // 4 bytes, and two rows make the 8 expected below.
  EXPECT_EQ(GetDIBits(dc, section, 0, 2, nullptr, reinterpret_cast<BITMAPINFO*>(&out), DIB_RGB_COLORS), 2);
  EXPECT_EQ(out.header.biSizeImage, 8u);
  EXPECT_EQ(out.colours[1].rgbRed, 6);
  uint8_t rows[8] = {};
  EXPECT_EQ(GetDIBits(dc, section, 0, 2, rows, reinterpret_cast<BITMAPINFO*>(&out), DIB_RGB_COLORS), 2);
  EXPECT_EQ(rows[0], 1);
  DibHeader wide = MakeHeader(3, 2, 24);
  uint8_t rgb[16] = {};
  EXPECT_EQ(GetDIBits(dc, section, 0, 1, rgb, reinterpret_cast<BITMAPINFO*>(&wide), DIB_RGB_COLORS), 1);
  // Row 0 is the bottom one. Its first pixel has index 1, so colour {4, 5, 6} is written blue
  // first; the next has index 0, so byte 3 is that colour's blue, 1.
  EXPECT_EQ(rgb[0], 4);
  EXPECT_EQ(rgb[2], 6);
  EXPECT_EQ(rgb[3], 1);
  // A negative height asks for the rows top-down: the bottom row comes last.
  DibHeader topDown = MakeHeader(3, -2, 8);
  uint8_t flipped[8] = {};
  EXPECT_EQ(GetDIBits(dc, section, 0, 2, flipped, reinterpret_cast<BITMAPINFO*>(&topDown), DIB_RGB_COLORS), 2);
  EXPECT_EQ(topDown.header.biHeight, -2);
  EXPECT_EQ(flipped[0], 0);
  // Rows are 4 bytes apart, so offset 4 starts the second row, now the bottom one with the pixel
  // set to 1.
  EXPECT_EQ(flipped[4], 1);
  DeleteObject(section);
  DeleteDC(dc);
}

}  // namespace
