// Enhanced metafiles written by libuemf, an independent writer: a page of a frame (hundredths
// of a millimetre) at 96 pixels an inch, with a filled rectangle and, when given, one line of
// text at a point (pixels) in Liberation Sans, further records (made by libuemf's setters, freed
// here), and bitmaps stretched to rectangles.
#pragma once

#include <uemf.h>
#include <uemf_utf.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace testsupport {

// One line of UTF-8 text in its own font size; the writer sets baseline alignment, so y is where
// the letters stand, not their top.
struct MetafileText {
  std::string text;
  int x = 96;
  int y = 96;
  int height = 24;  // pixels
};

// A bitmap of 0xRRGGBB colours, top row first, stretched over a rectangle (pixels). Eight-bit
// bitmaps list each colour once in their table; `claimedRows` (when not 0) is the height the
// header announces, whatever the pixels hold. No columns: a blit that paints the rectangle with
// the brush. An alpha (1 to 255) blends the bitmap over the page with that alpha for all its
// pixels; with alphaOfEachPixel its blend asks for the alpha of each pixel as well.
struct MetafileBitmap {
  // The target rectangle on the page, in pixels; the source size is given apart from it, so the
  // two may differ and the picture is scaled.
  int x = 0, y = 0, cx = 0, cy = 0;
  int columns = 0, rows = 0;
  // Row after row, so at least columns * rows entries are needed; for 8 bits, at most 256
  // different ones, as a pixel's index is one byte.
  std::vector<uint32_t> colours;
  int bits = 24;  // 24 or 8
  bool topDown = false;
  int claimedRows = 0;
  // 0 means no blend at all: the bitmap is then written as a plain opaque stretch.
  int alpha = 0;
  bool alphaOfEachPixel = false;
};

// Builds one record on the heap and hands it to the caller, who must free it or pass it to
// emf_append with its free flag set.
inline char* StretchedBitmapRecord(const MetafileBitmap& bitmap) {
  // With no source bitmap the blit uses whatever brush is selected when the record plays, so its
  // place among the records matters.
  if (bitmap.columns == 0)
    return U_EMRBITBLT_set(U_RCL_DEF, pointl_set(bitmap.x, bitmap.y), pointl_set(bitmap.cx, bitmap.cy), pointl_set(0, 0),
                           xform_set(1, 0, 0, 1, 0, 0), colorref3_set(0, 0, 0), U_DIB_RGB_COLORS, U_PATCOPY, nullptr, 0,
                           nullptr);
  // Colours keep the order of their first appearance. For 24 bits the table stays empty, and the
  // header then announces no colours.
  std::vector<uint32_t> table;
  if (bitmap.bits == 8)
    for (uint32_t colour : bitmap.colours)
      if (std::find(table.begin(), table.end(), colour) == table.end()) table.push_back(colour);
  // Rows of a DIB are padded to a multiple of four bytes: 5 columns take 15 bytes at 24 bits,
  // stored as 16, and 5 bytes at 8 bits, stored as 8.
  const int rowBytes = (bitmap.columns * bitmap.bits / 8 + 3) / 4 * 4;
  std::vector<char> pixels(static_cast<size_t>(rowBytes) * bitmap.rows, 0);
  for (int row = 0; row < bitmap.rows; ++row) {
    // Colours are given top row first but a DIB is stored bottom row first unless it is top-down:
    // of 3 rows, row 0 goes to the last slot, 2.
    char* out = pixels.data() + static_cast<size_t>(rowBytes) * (bitmap.topDown ? row : bitmap.rows - 1 - row);
    for (int column = 0; column < bitmap.columns; ++column) {
      const uint32_t colour = bitmap.colours[static_cast<size_t>(row) * bitmap.columns + column];
      if (bitmap.bits == 8) {
        out[column] = static_cast<char>(std::find(table.begin(), table.end(), colour) - table.begin());
      } else {
        // A DIB stores blue, green, red: 0x112233 becomes the bytes 33 22 11.
        out[3 * column] = static_cast<char>(colour & 0xFF);
        out[3 * column + 1] = static_cast<char>((colour >> 8) & 0xFF);
        out[3 * column + 2] = static_cast<char>((colour >> 16) & 0xFF);
      }
    }
  }
  std::vector<U_RGBQUAD> quads;
  for (uint32_t colour : table) quads.push_back(rgbquad_set((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF, 0));
  // Only the header takes the claimed height; the pixel size and the source rectangle keep the
  // real rows. A negative height marks a top-down bitmap.
  const int rows = bitmap.claimedRows ? bitmap.claimedRows : bitmap.rows;
  const U_BITMAPINFOHEADER header =
      bitmapinfoheader_set(bitmap.columns, bitmap.topDown ? -rows : rows, 1, static_cast<uint16_t>(bitmap.bits), U_BI_RGB,
                           static_cast<uint32_t>(pixels.size()), 3780, 3780, static_cast<U_NUM_RGBQUAD>(table.size()), 0);
  PU_BITMAPINFO info = bitmapinfo_set(header, quads.empty() ? nullptr : quads.data());
  if (bitmap.alpha != 0) {
    // The third field is the alpha for the whole bitmap, the last one (1) asks for the alpha of
    // each pixel.
    const U_BLEND blend{0, 0, static_cast<uint8_t>(bitmap.alpha), static_cast<uint8_t>(bitmap.alphaOfEachPixel ? 1 : 0)};
    char* record = U_EMRALPHABLEND_set(U_RCL_DEF, pointl_set(bitmap.x, bitmap.y), pointl_set(bitmap.cx, bitmap.cy),
                                       pointl_set(0, 0), pointl_set(bitmap.columns, bitmap.rows),
                                       xform_set(1, 0, 0, 1, 0, 0), colorref3_set(0, 0, 0), U_DIB_RGB_COLORS, blend,
                                       info, static_cast<uint32_t>(pixels.size()), pixels.data());
    std::free(info);
    return record;
  }
  char* record = U_EMRSTRETCHDIBITS_set(U_RCL_DEF, pointl_set(bitmap.x, bitmap.y), pointl_set(bitmap.cx, bitmap.cy),
                                        pointl_set(0, 0), pointl_set(bitmap.columns, bitmap.rows), U_DIB_RGB_COLORS,
                                        U_SRCCOPY, info, static_cast<uint32_t>(pixels.size()), pixels.data());
  std::free(info);
  return record;
}

// Records paint in the order they are appended: rectangle, text lines, the caller's records, then
// bitmaps, later ones over earlier ones. The caller's records are freed as they are appended, so
// none may be used again or listed twice.
inline bool WriteUemfMetafile(const std::string& path, int frameRight, int frameBottom,
                              const std::vector<MetafileText>& lines = {},
                              const std::vector<MetafileBitmap>& bitmaps = {},
                              const std::vector<char*>& records = {}) {
  EMFTRACK* et = nullptr;
  EMFHANDLES* eht = nullptr;
  if (emf_start(path.c_str(), 65536, 65536, &et) != 0 || htable_create(128, 128, &eht) != 0) return false;
  // 2540 hundredths of a millimetre are one inch: a frame 21000 wide gives 21000 * 96 / 2540 = 793
  // pixels, the fraction dropped.
  const int width = frameRight * 96 / 2540;
  const int height = frameBottom * 96 / 2540;
  const U_RECTL bounds = rectl_set(pointl_set(0, 0), pointl_set(width, height));
  const U_RECTL frame = rectl_set(pointl_set(0, 0), pointl_set(frameRight, frameBottom));
  // The header must come first. Its device size in pixels and in whole millimetres (21000 / 100 =
  // 210) is what gives a reader the resolution. The final 1 makes emf_append free the record.
  emf_append(reinterpret_cast<PU_ENHMETARECORD>(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr,
                                                                sizel_set(width, height),
                                                                sizel_set(frameRight / 100, frameBottom / 100), 0)),
             et, 1);
  // Filled in from the handle table when the record is made, so creation must precede selection.
  // The brush stays selected for the rectangle and for blits without columns, unless one of the
  // caller's records selects another.
  uint32_t brush = 0;
  emf_append(reinterpret_cast<PU_ENHMETARECORD>(
                 createbrushindirect_set(&brush, eht, logbrush_set(U_BS_SOLID, colorref3_set(200, 220, 255), 0))),
             et, 1);
  emf_append(reinterpret_cast<PU_ENHMETARECORD>(selectobject_set(brush, eht)), et, 1);
  emf_append(reinterpret_cast<PU_ENHMETARECORD>(
                 U_EMRRECTANGLE_set(rectl_set(pointl_set(48, 48), pointl_set(width / 2, height / 4)))),
             et, 1);
  for (const MetafileText& line : lines) {
    uint16_t* face = U_Utf8ToUtf16le("Liberation Sans", 0, nullptr);
    // A negative height asks for the height of the characters themselves rather than of the line
    // cell.
    const U_LOGFONT font = logfont_set(-line.height, 0, 0, 0, 400, 0, 0, 0, U_ANSI_CHARSET, U_OUT_DEFAULT_PRECIS,
                                       U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY, U_DEFAULT_PITCH | U_FF_DONTCARE, face);
    std::free(face);
    const U_LOGFONT_PANOSE full = logfont_panose_set(font, nullptr, nullptr, 0, panose_set(0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    uint32_t fontHandle = 0;
    emf_append(reinterpret_cast<PU_ENHMETARECORD>(
                   extcreatefontindirectw_set(&fontHandle, eht, reinterpret_cast<const char*>(&full), nullptr)),
               et, 1);
    emf_append(reinterpret_cast<PU_ENHMETARECORD>(selectobject_set(fontHandle, eht)), et, 1);
    emf_append(reinterpret_cast<PU_ENHMETARECORD>(U_EMRSETTEXTCOLOR_set(colorref3_set(0, 0, 0))), et, 1);
    emf_append(reinterpret_cast<PU_ENHMETARECORD>(U_EMRSETBKMODE_set(U_TRANSPARENT)), et, 1);
    emf_append(reinterpret_cast<PU_ENHMETARECORD>(U_EMRSETTEXTALIGN_set(U_TA_BASELINE)), et, 1);
    size_t count = 0;
    uint16_t* text = U_Utf8ToUtf16le(line.text.c_str(), 0, &count);
    // Each UTF-16 unit advances by 55 percent of the height, whatever its glyph: 24 * 55 / 100 =
    // 13 pixels. The spacing therefore does not depend on the font's own widths.
    std::vector<uint32_t> advances(count, static_cast<uint32_t>(line.height * 55 / 100));
    // An intermediate block that the text record below is built from; it is not appended itself,
    // so it is freed by hand.
    char* record = emrtext_set(pointl_set(line.x, line.y), static_cast<U_NUM_STR>(count), 2, text, U_ETO_NONE,
                               U_RCL_DEF, advances.data());
    std::free(text);
    emf_append(reinterpret_cast<PU_ENHMETARECORD>(
                   U_EMREXTTEXTOUTW_set(U_RCL_DEF, U_GM_COMPATIBLE, 1.0f, 1.0f, reinterpret_cast<PU_EMRTEXT>(record))),
               et, 1);
    std::free(record);
  }
  for (char* record : records) emf_append(reinterpret_cast<PU_ENHMETARECORD>(record), et, 1);
  for (const MetafileBitmap& bitmap : bitmaps)
    emf_append(reinterpret_cast<PU_ENHMETARECORD>(StretchedBitmapRecord(bitmap)), et, 1);
  // The end record has to be the last one appended before the file is finished.
  emf_append(reinterpret_cast<PU_ENHMETARECORD>(U_EMREOF_set(0, nullptr, et)), et, 1);
  // Finishing completes the header's totals, the handle count among them, so the handle table must
  // live until after this call.
  const bool written = emf_finish(et, eht) == 0;
  emf_free(&et);
  htable_free(&eht);
  return written;
}

}  // namespace testsupport
