// The drawing of the thumbnail grid: each cell's background (selected, hovered), the picture
// fitted into its square with a frame (while it is missing, a frame round the provider's
// picture of a page still to render or of one that failed), the part the view shows, and the
// page name clipped to the cell.
#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "view/CThumbnailManager.h"

namespace OXU {
namespace {

constexpr COLORREF kSelectedFill = RGB(0xCC, 0xE4, 0xF7);
constexpr COLORREF kHoverFill = RGB(0xE5, 0xF1, 0xFB);
constexpr COLORREF kFrame = RGB(0x80, 0x80, 0x80);
constexpr COLORREF kVisibleArea = RGB(0xE0, 0x20, 0x20);
// Pixels above the picture and between it and the label.
constexpr int kAbovePicture = 5;
constexpr int kBelowPicture = 10;
// Enough characters for any label the cell can show; a longer name is measured no further.
constexpr int kLabelCharacters = 256;

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void Frame(HDC dc, const RECT& rect, COLORREF colour) {
  Fill(dc, RECT{rect.left, rect.top, rect.right, rect.top + 1}, colour);
  Fill(dc, RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, colour);
  Fill(dc, RECT{rect.left, rect.top, rect.left + 1, rect.bottom}, colour);
  Fill(dc, RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, colour);
}

// The picture's rectangle, its aspect kept, centred in the square at (left, top).
RECT FitIntoSquare(int width, int height, int left, int top, int size) {
  const double scale = std::min(1.0, std::min(static_cast<double>(size) / width, static_cast<double>(size) / height));
  const int w = std::max(1, static_cast<int>(width * scale));
  const int h = std::max(1, static_cast<int>(height * scale));
  const int x = left + (size - w) / 2;
  const int y = top + (size - h) / 2;
  return RECT{x, y, x + w, y + h};
}

// The picture laid over what the DC holds in the rectangle, through its alpha, so that the
// cell's fill shows round it.
void DrawOver(HDC dc, const CColorRasterImage& picture, const RECT& placed) {
  const int w = placed.right - placed.left, h = placed.bottom - placed.top;
  CColorRasterImageDC under;
  under.SetColorDepth(24);
  if (!under.Create(w, h) || under.GetMemoryDC() == nullptr) return;
  BitBlt(under.GetMemoryDC(), 0, 0, w, h, dc, placed.left, placed.top, SRCCOPY);
  under.BlendRegion(picture, RECT{0, picture.GetHeight(), picture.GetWidth(), 0}, RECT{0, h, w, 0}, 1.0f);
  BitBlt(dc, placed.left, placed.top, w, h, under.GetMemoryDC(), 0, 0, SRCCOPY);
}

HFONT CreateLabelFont() {
  LOGFONTW font{};
  font.lfHeight = -CThumbnailManager::kLabelHeight;
  font.lfWeight = FW_NORMAL;
  font.lfQuality = CLEARTYPE_QUALITY;
  const char16_t face[] = u"Calibri";
  std::copy(std::begin(face), std::end(face), font.lfFaceName);
  return CreateFontIndirectW(&font);
}

}  // namespace

bool CThumbnailManager::Draw(HDC dc, int width, int height) {
  LayoutIfResized(width, height);
  if (layoutStale_ || dc == nullptr || GetCount() == 0) return false;
  HFONT font = CreateLabelFont();
  HGDIOBJ previousFont = SelectObject(dc, font);
  const COLORREF previousColour = SetTextColor(dc, labelColor_.ToColorRef());
  const int previousMode = SetBkMode(dc, TRANSPARENT);
  int firstRow = 0;
  int endRow = 0;
  VisibleRows(firstRow, endRow);
  bool stillToRender = false;
  for (int row = firstRow; row < endRow; ++row) {
    for (int column = 0; column < columns_; ++column) {
      const int index = row * columns_ + column;
      if (index >= GetCount()) break;
      CThumbnail& entry = entries_[index];
      DrawEntry(dc, entry, column * columnPitch_, row * rowHeight_ - scroll_);
      stillToRender = stillToRender || entry.NeedsRendering();
    }
  }
  SetBkMode(dc, previousMode);
  SetTextColor(dc, previousColour);
  SelectObject(dc, previousFont);
  DeleteObject(font);
  return stillToRender;
}

void CThumbnailManager::DrawEntry(HDC dc, CThumbnail& entry, int x, int y) {
  const int cellWidth = fullWidthCells_ ? columnPitch_ : std::min(columnPitch_, size_ + kColumnExtra);
  const int cellLeft = x + (columnPitch_ - cellWidth) / 2;
  const RECT cell{cellLeft, y, cellLeft + cellWidth, y + rowHeight_};
  if (entry.selected) {
    Fill(dc, cell, kSelectedFill);
  } else if (entry.hover) {
    Fill(dc, cell, kHoverFill);
  }
  const int squareLeft = x + (columnPitch_ - size_) / 2;
  const int squareTop = y + kAbovePicture;
  const CColorRasterImageDC* picture = entry.GetImage();
  if (picture != nullptr && picture->GetMemoryDC() != nullptr) {
    const RECT placed = FitIntoSquare(picture->GetWidth(), picture->GetHeight(), squareLeft, squareTop, size_);
    const int w = placed.right - placed.left;
    const int h = placed.bottom - placed.top;
    if (w == picture->GetWidth() && h == picture->GetHeight()) {
      BitBlt(dc, placed.left, placed.top, w, h, picture->GetMemoryDC(), 0, 0, SRCCOPY);
    } else {
      const int previousStretch = SetStretchBltMode(dc, HALFTONE);
      StretchBlt(dc, placed.left, placed.top, w, h, picture->GetMemoryDC(), 0, 0, picture->GetWidth(),
                 picture->GetHeight(), SRCCOPY);
      SetStretchBltMode(dc, previousStretch);
    }
    Frame(dc, placed, kFrame);
    DLRect shown;
    if (provider_ != nullptr && provider_->GetThumbnailVisibleArea(entry.GetPageIndex(), shown)) {
      // The columns and rows of the picture that the part covers, at least one of each, so that
      // the whole page in view frames the picture's outermost pixels on all four sides.
      const int left = static_cast<int>(shown.minX * w), top = static_cast<int>(shown.minY * h);
      const int right = std::max(left + 1, static_cast<int>(shown.maxX * w));
      const int bottom = std::max(top + 1, static_cast<int>(shown.maxY * h));
      Frame(dc, RECT{placed.left + left, placed.top + top, placed.left + right, placed.top + bottom}, kVisibleArea);
    }
  } else {
    Frame(dc, RECT{squareLeft, squareTop, squareLeft + size_, squareTop + size_}, kFrame);
    // The provider's first picture stands for a page that failed, its second for one that
    // waits to be rendered (never rendered, or freed for the memory budget).
    CColorRasterImage* waiting = nullptr;
    if (provider_ != nullptr && entry.HasFailed()) {
      waiting = provider_->GetFirstPicture();
    } else if (provider_ != nullptr && entry.NeedsRendering()) {
      waiting = provider_->GetSecondPicture();
    }
    if (waiting != nullptr && waiting->GetBits() != nullptr && waiting->GetWidth() > 0 && waiting->GetHeight() > 0)
      DrawOver(dc, *waiting, FitIntoSquare(waiting->GetWidth(), waiting->GetHeight(), squareLeft, squareTop, size_));
  }
  const DLString& name = entry.GetPageName();
  if (name.GetLength() == 0) return;
  RECT label{cellLeft, squareTop + size_ + kBelowPicture, cellLeft + cellWidth,
             squareTop + size_ + kBelowPicture + kLabelHeight};
  const int length = std::min(name.GetLength(), kLabelCharacters);
  // A name wider than the cell keeps its beginning in view.
  RECT measured = label;
  DrawTextW(dc, name.GetData(), length, &measured, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  const UINT alignment = measured.right - measured.left > label.right - label.left ? DT_LEFT : DT_CENTER;
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, label.left, label.top, label.right, label.bottom);
  DrawTextW(dc, name.GetData(), length, &label, alignment | DT_SINGLELINE | DT_NOPREFIX);
  RestoreDC(dc, saved);
}

}  // namespace OXU
