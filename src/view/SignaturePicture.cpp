/*
 * Renders typed text with GDI and joins it to the right of a picture, row by row. The height comes
 * first from the loaded file or the blank strip, and the text is then drawn at that same height so
 * that the rows match. The text raster is 24-bit, while the result keeps the picture's 3 or 4
 * bytes per pixel.
 */
#include "view/SignaturePicture.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "raster/RasterImageDC.h"
#include "render/ArialFont.h"

namespace OXU {

namespace {

// Every line end made LF, then the text cut at LF; a last LF ends its line.
std::vector<DLString> Lines(const DLString& text) {
  DLString joined = text;
  // CR LF has to go first: replacing lone CRs before it would make two LFs of each pair and add an
  // empty line.
  joined.Replace(u"\r\n", u"\n");
  joined.Replace(u"\r", u"\n");
  std::vector<DLString> lines;
  int start = 0;
  // Runs one step past the last character so that the text after the final LF is cut as well.
  // "a\n" gives one line, "a\n\nb" three, and an empty text one empty line, so a caller can divide
  // by the count.
  for (int i = 0; i <= joined.GetLength(); ++i) {
    if (i < joined.GetLength() && joined.GetAt(i) != u'\n') continue;
    if (i < joined.GetLength() || i > start || lines.empty()) lines.push_back(joined.Mid(start, i - start));
    start = i + 1;
  }
  return lines;
}

uint8_t* PixelRow(const CColorRasterImage& image, int y) { return image.GetBits() + static_cast<size_t>(y) * image.GetStride(); }

}  // namespace

bool MakeSignatureTextPicture(const DLString& text, int height, CColorRasterImage& out) {
  const std::vector<DLString> lines = Lines(text);
  const int lineHeight = height / static_cast<int>(lines.size());
  // With more lines than pixels the integer division gives 0. A height of 100 with 3 lines gives
  // 33 and leaves one row over.
  if (lineHeight <= 0) return false;
  HFONT font = CreateArialFont(lineHeight, false, DEFAULT_QUALITY, OUT_TT_ONLY_PRECIS);
  if (font == nullptr) return false;
  CColorRasterImageDC picture;
  int widest = 0;
  if (HDC measuring = CreateCompatibleDC(nullptr)) {
    HGDIOBJ before = SelectObject(measuring, font);
    for (const DLString& line : lines) {
      SIZE size{};
      if (GetTextExtentPoint32W(measuring, line.GetData(), line.GetLength(), &size)) widest = std::max<int>(widest, size.cx);
    }
    SelectObject(measuring, before);
    DeleteDC(measuring);
  }
  picture.SetColorDepth(24);
  bool made = picture.Create(widest + lineHeight, height);
  if (made) {
    picture.Fill(RGB(255, 255, 255));
    HDC dc = picture.GetMemoryDC();
    HGDIOBJ before = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    SetTextAlign(dc, TA_BASELINE | TA_LEFT);
    for (size_t i = 0; i < lines.size(); ++i)
      TextOutW(dc, lineHeight / 2, lineHeight * static_cast<int>(i + 1), lines[i].GetData(), lines[i].GetLength());
    // The font must leave the device context before DeleteObject, since GDI does not delete an
    // object that is still selected.
    SelectObject(dc, before);
    out.AssignFrom(picture);
  }
  DeleteObject(font);
  return made;
}

bool MakeSignaturePicture(const DLString& pictureFile, const DLString& text, CColorRasterImage& out) {
  CColorRasterImage picture;
  if (pictureFile.GetLength() > 0) {
    if (!picture.LoadFromFile(pictureFile.GetData(), nullptr, false, 1.0)) return false;
  } else {
    picture.SetColorDepth(32);
    if (!picture.Create(3, 100)) return false;
    for (int y = 0; y < picture.GetHeight(); ++y) std::memset(PixelRow(picture, y), 0, 3 * 4);
  }
  // The row copy below handles only 3 and 4 bytes per pixel, so other depths become 24-bit first.
  if (picture.GetBytesPerPixel() != 3 && picture.GetBytesPerPixel() != 4) {
    CColorRasterImage converted;
    if (!converted.ConvertFrom(picture, 3, RGB(255, 255, 255))) return false;
    picture.AssignFrom(converted);
  }
  CColorRasterImage words;
  if (!MakeSignatureTextPicture(text, picture.GetHeight(), words)) return false;
  const int depth = picture.GetBytesPerPixel(), left = picture.GetWidth();
  out.SetColorDepth(depth * 8);
  if (!out.Create(left + words.GetWidth(), picture.GetHeight())) return false;
  for (int y = 0; y < out.GetHeight(); ++y) {
    uint8_t* row = PixelRow(out, y);
    std::memcpy(row, PixelRow(picture, y), static_cast<size_t>(left) * depth);
    const uint8_t* written = PixelRow(words, y);
    for (int x = 0; x < words.GetWidth(); ++x) {
      uint8_t* pixel = row + static_cast<size_t>(left + x) * depth;
      std::memcpy(pixel, written + static_cast<size_t>(x) * 3, 3);
      // The text raster has no alpha of its own; 255 makes the written part opaque beside a
      // picture that may be transparent.
      if (depth == 4) pixel[3] = 255;
    }
  }
  return true;
}

}  // namespace OXU
