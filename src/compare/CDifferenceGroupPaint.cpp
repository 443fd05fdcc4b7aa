/*
 * Places a band in one pane, draws it, and answers questions about where its lines ended up. Paint
 * works with or without a pass: without one it still sets the band's top and bottom, records the
 * line tops and moves the caller's running position on, but draws nothing. LocateY relies on the
 * edges the last Paint stored for that pane, so a layout has to come first. A folded band shows
 * its leading context lines, one marker row and its trailing context lines, and RowOfLine follows
 * the same arrangement.
 */
#include <algorithm>

#include "compare/CDifferenceGroup.h"
#include "compare/CTCUserInterface.h"
#include "compare/TextCompareFoldMarkers.h"
#include "compare/TextComparePaint.h"
#include "platform/kernel/clock.h"

namespace OXU {

namespace {

void PaintMarkerRow(const CDifferenceGroup& band, CTCUserInterface& ui, const TextComparePaintPass& pass, int pane,
                    const RECT& clip, int32_t y) {
  const int32_t h = pass.lineHeight;
  const TextCompareFoldMarkers* pictures = pass.foldMarkers;
  const bool pictured = pictures != nullptr && pictures->IsReady();
  const int32_t size = pictured ? pictures->GetWidth() : h;
  // With a clip from 0 to 400 and a marker 16 wide, x is 192.
  const int32_t x = (clip.left + clip.right) / 2 - size / 2;
  const bool hovered = ui.IsMarkerHovered(band.unchanged);
  if (pictured)
    pictures->Draw(pass.dc, x, y, hovered);
  else
    DrawFoldMarker(pass, {x + 2, y + 2, x + size - 2, y + h - 2}, hovered);
  if (pass.hits) {
    // The marker's hit area carries the unchanged run; the areas beside it carry null and are told
    // apart by their kind. All of them carry the band's index, and their edges are inclusive,
    // hence the - 1.
    pass.hits->push_back({{x, y, x + size - 1, y + h - 1}, kHitPaneMarker, band.unchanged, band.groupIndex});
    pass.hits->push_back({{clip.left, y, x - 1, y + h - 1}, kHitMarkerRow, nullptr, band.groupIndex});
    pass.hits->push_back({{x + size + size / 2, y, clip.right, y + h - 1}, kHitMarkerRow, nullptr, band.groupIndex});
  }
  // The label gives the count for a finished fold, which does not match the lines hidden midway.
  if (band.IsAnimating()) return;
  const std::u16string& label = pane == 2 ? band.label2 : band.label1;
  const int32_t digits = pane == 2 ? band.labelDigits2 : band.labelDigits1;
  // Without hovering, only the leading digits are drawn. The outer min keeps the count within the
  // label's text.
  const size_t count = std::min(hovered ? label.size() : static_cast<size_t>(std::max(digits, 0)), label.size());
  SetTextColor(pass.dc, hovered ? TextComparePalette::kHighlight : pass.palette->ribbonGrey);
  ExtTextOutW(pass.dc, x + size + 10, y, 0, nullptr, label.data(), static_cast<UINT>(count), nullptr);
}

}  // namespace

int32_t CDifferenceGroup::RowOfLine(int pane, int32_t index) const {
  const int32_t count = static_cast<int32_t>(Lines(pane).size());
  if (!folded || index < contextLines) return index;
  if (index <= count - contextLines - 1) return contextLines;
  return index - (pane == 2 ? hidden2 : hidden1) + 1;
}

int CDifferenceGroup::LocateY(int pane, int32_t y, double& fraction) const {
  const int32_t top = Top(pane), bottom = Bottom(pane);
  if (y < top) return -1;
  // The bottom edge is outside the band. An empty band therefore returns before the division, and
  // fraction is set only when the result is 0.
  if (y >= bottom) return 1;
  fraction = static_cast<double>(y - top) / static_cast<double>(bottom - top);
  return 0;
}

int CDifferenceGroup::Paint(CTCUserInterface& ui, const TextComparePaintPass* pass, int pane, const RECT& clip,
                            int32_t xOffset, int32_t& paneY, int32_t& lineCounter, int32_t currentLine) {
  const int32_t h = ui.GetLineHeight();
  // The step comes before the heights are read below, so this paint already uses the new ones. A
  // layout without a pass does not move the animation.
  if (pass && IsAnimating()) {
    if (StepAnimation(GetTickCount(), ui.GetSmoothScroll(), ui.GetContextLines(), h)) {
      ui.SetRepaintAgain();
      ui.NotifyAlignChanged();
    }
  }
  if (foldStateChanged) {
    foldStateChanged = 0;
    ui.NotifyFoldChanged();
  }
  const std::vector<TextCompareLine*>& lines = Lines(pane);
  const int32_t count = static_cast<int32_t>(lines.size());
  const int32_t height = pane == 2 ? height2 : height1;
  int32_t& top = pane == 2 ? top2 : top1;
  int32_t& bottom = pane == 2 ? bottom2 : bottom1;
  top = paneY;
  bottom = top + height;
  const int rows = folded ? 2 * contextLines + 1 : count;
  const int32_t first = lineCounter;
  // Both running values advance before the clip test, so the bands below land correctly even when
  // this one is out of view.
  paneY += height;
  lineCounter += count;
  if (bottom <= clip.top || top >= clip.bottom) return rows;
  if (pass) {
    ui.AddVisibleBand(pane, groupIndex);
    // The background goes down first, as the lines are painted over it.
    if (differenceBand) {
      const RECT box{clip.left, top, clip.right, bottom};
      FillRect(pass->dc, &box, pass->objects->Brush(TextComparePalette::kGrey));
    }
  }
  auto paintLine = [&](int32_t index, int32_t row) {
    const int32_t y = top + row * h;
    // The test against bottom drops rows that do not fit the band's current height.
    if (y >= bottom || y + h <= clip.top || y >= clip.bottom) return;
    TextCompareLine& line = *lines[static_cast<size_t>(index)];
    line.y = y;
    ui.RecordLineTop(pane, y, first + index);
    if (pass) line.Paint(*pass, xOffset + ui.GetMargin(), y, first + index == currentLine);
  };
  if (!folded) {
    for (int32_t i = 0; i < count; ++i) paintLine(i, i);
    return rows;
  }
  const int32_t context = std::min(contextLines, count);
  for (int32_t i = 0; i < context; ++i) paintLine(i, i);
  const int32_t markerY = top + context * h;
  if (pass && markerY < bottom && markerY + h > clip.top && markerY < clip.bottom)
    PaintMarkerRow(*this, ui, *pass, pane, clip, markerY);
  // The start is held at context or later, so a pane with fewer than twice the context lines does
  // not show a line twice.
  for (int32_t i = std::max(count - context, context); i < count; ++i) paintLine(i, context + 1 + (i - (count - context)));
  return rows;
}

}  // namespace OXU
