#include "ui/tasks/SearchResultCells.h"

#include "platform/win/Win.h"
#include "ui/shell/TextSearchHit.h"

namespace OXU {
namespace {

// The line starts a little right of its column's edge.
constexpr int kLineIndent = 3;
// Below this brightness (weighted sum / 255) a highlight counts as dark.
constexpr int kDarkBelow = 50;

// Draws the text from x, vertically centred in the cell, on `background` when one is given;
// where the next text starts.
int DrawPart(HDC dc, const RECT& cell, int x, const DLString& text, COLORREF colour, HBRUSH background) {
  if (text.GetLength() == 0) return x;
  SIZE extent{};
  GetTextExtentPoint32W(dc, text.GetData(), text.GetLength(), &extent);
  RECT place{x, cell.top, x + extent.cx, cell.bottom};
  if (background != nullptr) {
    const int top = (cell.top + cell.bottom - extent.cy) / 2;
    const RECT behind{x, top, x + extent.cx, top + extent.cy};
    FillRect(dc, &behind, background);
  }
  SetTextColor(dc, colour);
  DrawTextW(dc, text.GetData(), text.GetLength(), &place, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  return x + extent.cx;
}

}  // namespace

COLORREF HitTextColour(const DLColor& highlight) {
  const int brightness = (highlight.red * 30 + highlight.green * 59 + highlight.blue * 11) / 255;
  return brightness < kDarkBelow ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

void DrawResultCell(HDC dc, const RECT& cell, int column, const TextSearchHit& hit, bool selected) {
  const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  RECT place = cell;
  if (column == kPageCell) {
    SetTextColor(dc, text);
    const DLString& label = hit.GetPageLabel();
    DrawTextW(dc, label.GetData(), label.GetLength(), &place, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  } else if (column == kLineCell) {
    DLString before, found, after;
    hit.GetContext(before, found, after);
    const DLColor highlight = hit.GetRuns().empty() ? DLColor() : hit.GetRuns().front().colour;
    HBRUSH behind = CreateSolidBrush(highlight.ToColorRef());
    int x = cell.left + kLineIndent;
    x = DrawPart(dc, cell, x, before, text, nullptr);
    x = DrawPart(dc, cell, x, found, HitTextColour(highlight), behind);
    DrawPart(dc, cell, x, after, text, nullptr);
    DeleteObject(behind);
  }
  if (selected) {
    HBRUSH frame = CreateSolidBrush(text);
    FrameRect(dc, &cell, frame);
    DeleteObject(frame);
  }
  SetBkMode(dc, oldMode);
}

}  // namespace OXU
