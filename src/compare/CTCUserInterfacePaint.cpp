/*
 * Paints the text panes, the align area and the legends, each through its own off-screen buffer. A
 * paint call brings the buffer to the area's size, redraws it only if it is pending, and copies it
 * to the window. Drawing a text pane moves the smooth scroll one step and records line tops, hit
 * areas and visible bands. The align area and the selection ribbon are drawn from those band
 * positions, so each pane drawing asks for the align area again.
 */
#include <algorithm>
#include <cmath>

#include "compare/CTCUserInterface.h"
#include "compare/ZODTextCompareManager.h"

namespace OXU {

namespace {

constexpr int32_t kAlignMarkerSize = 9;

// Sizes the buffer to the area; an area without a size has no pixels to paint.
void Resize(CTCUserInterface::PaneBuffer& buffer, int32_t width, int32_t height) {
  // Also false when the image or its memory context can't be made; the paint calls then leave the
  // window untouched.
  buffer.sized = width > 0 && height > 0 && buffer.image.Create(width, height) && buffer.image.GetMemoryDC();
}

void CopyOut(CTCUserInterface::PaneBuffer& buffer, HDC dc, const RECT& rect) {
  if (!buffer.sized) return;
  // Only the corner of rect is used; the extent comes from the image, which the paint calls have
  // already sized to the area.
  BitBlt(dc, rect.left, rect.top, buffer.image.GetWidth(), buffer.image.GetHeight(), buffer.image.GetMemoryDC(), 0, 0,
         SRCCOPY);
}

// The area's width and height, never negative.
void SizeOf(const RECT& rect, int32_t& width, int32_t& height) {
  width = std::max<int32_t>(rect.right - rect.left, 0);
  height = std::max<int32_t>(rect.bottom - rect.top, 0);
}

}  // namespace

// RestoreDC puts back whatever draw changed, including the clip region, and takes the pane font
// out of the context. PrepareObjects can then delete that font when the font settings change.
template <class Draw>
void CTCUserInterface::DrawInto(PaneBuffer& buffer, Draw draw) {
  HDC memory = buffer.image.GetMemoryDC();
  const int saved = SaveDC(memory);
  SelectObject(memory, font_);
  SetTextAlign(memory, TA_LEFT | TA_TOP);
  SetBkMode(memory, TRANSPARENT);
  draw(memory);
  RestoreDC(memory, saved);
}

void CTCUserInterface::StepOffset(int32_t& current, int32_t target) const {
  if (current == target) return;
  if (!smoothScroll_) {
    current = target;
    return;
  }
  // Moves a tenth of the remaining way, cut to whole pixels: from 0 towards 105 the offset goes to
  // 10, then to 19. Near the target the tenth becomes 0, so a step of one pixel is forced;
  // otherwise the scroll would never arrive and the pane would keep asking for repaints.
  int32_t step = static_cast<int32_t>(static_cast<double>(target - current) * 0.1);
  if (step == 0) step = target > current ? 1 : -1;
  current = target > current ? std::min(current + step, target) : std::max(current + step, target);
}

void CTCUserInterface::SetPaneSize(int32_t width, int32_t height) {
  if (width == paneWidth_ && height == paneHeight_) return;
  // Only line form wraps to the pane width, so a new height, or a new width in the other form,
  // needs fresh buffers but no new layout.
  if (width != paneWidth_ && lineForm_) layoutDirty_ = true;
  for (PaneBuffer& pane : panes_) Resize(pane, width, height);
  paneWidth_ = width;
  paneHeight_ = height;
  NotifyHost(true);
}

void CTCUserInterface::PrepareFoldMarkers() {
  // The markers are scaled to the row height, so they are prepared again after a font size change.
  if (!manager_ || !manager_->HasMarkerImages() || (foldMarkers_.IsReady() && foldMarkers_.GetHeight() == fontSize_))
    return;
  foldMarkers_.Prepare(manager_->GetMarkerImage(2), manager_->GetMarkerImage(3), fontSize_);
}

// The order matters: Layout needs the widths from MeasureTexts and the size from SetPaneSize. All
// of these may mark the pane pending, so the flag is tested after them. A pane that isn't pending
// is just copied from its buffer.
void CTCUserInterface::PaintTextPane(int pane, HDC dc, const RECT* rect) {
  if (!dc || !rect || (pane != 1 && pane != 2)) return;
  PrepareObjects();
  MeasureTexts();
  int32_t width, height;
  SizeOf(*rect, width, height);
  SetPaneSize(width, height);
  if (layoutDirty_) Layout(pane);
  PaneBuffer& buffer = panes_[Index(pane)];
  if (!buffer.sized) return;
  if (buffer.pending) {
    firstBand_[Index(pane)] = lastBand_[Index(pane)] = -1;
    // Cleared before drawing, because DrawTextPane may ask for the next scroll step; a flag still
    // set would swallow that request.
    buffer.pending = false;
    DrawInto(buffer, [&](HDC memory) { DrawTextPane(pane, memory); });
  }
  CopyOut(buffer, dc, *rect);
}

void CTCUserInterface::DrawTextPane(int pane, HDC dc) {
  const int i = Index(pane);
  // Both panes share the sideways offset, so pane 1 alone advances it; stepping it in each would
  // double the speed.
  if (pane == 1) StepOffset(hOffset_, hTarget_);
  StepOffset(vOffset_[i], vTarget_[i]);
  const int32_t w = paneWidth_, h = paneHeight_;
  HGDIOBJ pen = SelectObject(dc, objects_.Pen(TextComparePalette::kBorder));
  HGDIOBJ brush = SelectObject(dc, objects_.Brush(TextComparePalette::kWhite));
  Rectangle(dc, 0, 0, w, h);
  // Keeps text and bands off the one-pixel border just drawn.
  IntersectClipRect(dc, 1, 1, w - 1, h - 1);
  lineTops_[i].clear();
  hits_[i].clear();
  // The part of the left margin still in view: margin 16 with offset 10 leaves 6 pixels, and from
  // offset 16 on there is none.
  if (hOffset_ < margin_) hits_[i].push_back({{0, 0, margin_ - hOffset_, h}, kHitLeftMargin, nullptr, -1});
  TextComparePaintPass pass;
  pass.dc = dc;
  pass.palette = &palette_;
  pass.objects = &objects_;
  pass.pane = pane;
  pass.lineHeight = fontSize_;
  pass.visibleLeft = 1;
  pass.visibleRight = w - 1;
  pass.hovered = hoverKind_ == kHitDifference ? hoverRecord_ : nullptr;
  pass.selected = selected_;
  pass.hits = &hits_[i];
  PrepareFoldMarkers();
  pass.foldMarkers = &foldMarkers_;
  // Bands set this during the loop below when they need another frame.
  repaintAgain_ = false;
  const RECT clip{0, 0, w, h};
  int32_t y = -vOffset_[i], counter = 0;
  const int32_t current = activePane_ == pane ? currentLine_ : -1;
  for (CDifferenceGroup& band : groups_) band.Paint(*this, &pass, pane, clip, -hOffset_, y, counter, current);
  SelectClipRgn(dc, nullptr);
  SelectObject(dc, brush);
  SelectObject(dc, pen);
  contentHeight_[i] = vOffset_[i] + y;
  // Keeps the animation going: each drawing requests the next until the offsets reach their
  // targets and no band wants a repaint.
  if (repaintAgain_ || hOffset_ != hTarget_ || vOffset_[i] != vTarget_[i]) NotifyPaneChanged(pane);
  NotifyAlignChanged();
}

// The record's line numbers count rows from the top of its band, and the last row is inclusive.
// With height 16 and band top 100, rows 2 to 4 span 132 to 180. A side without rows makes the
// whole result false.
bool CTCUserInterface::SelectedRows(int32_t top[2], int32_t bottom[2]) const {
  if (!selected_) return false;
  const CDifferenceGroup* band = GetBand(selected_->group);
  if (!band) return false;
  const int32_t first[2] = {selected_->firstLine1, selected_->firstLine2};
  const int32_t last[2] = {selected_->lastLine1, selected_->lastLine2};
  for (int i = 0; i < 2; ++i) {
    top[i] = band->Top(i + 1) + fontSize_ * first[i];
    bottom[i] = band->Top(i + 1) + fontSize_ * (last[i] + 1);
    if (bottom[i] <= top[i]) return false;
  }
  return true;
}

// Doesn't lay anything out: it uses the band positions and visible range left by the panes.
void CTCUserInterface::PaintAlignArea(HDC dc, const RECT* rect) {
  if (!dc || !rect) return;
  int32_t width, height;
  SizeOf(*rect, width, height);
  if (width != alignWidth_ || height != alignHeight_) {
    Resize(align_, width, height);
    alignWidth_ = width;
    alignHeight_ = height;
    alignHalf_ = height / 2;
    NotifyAlignChanged();
  }
  PrepareObjects();
  if (!align_.sized) return;
  if (align_.pending) {
    DrawInto(align_, [&](HDC memory) { DrawAlignArea(memory); });
    align_.pending = false;
  }
  CopyOut(align_, dc, *rect);
}

void CTCUserInterface::DrawAlignArea(HDC dc) {
  const int32_t w = alignWidth_, h = alignHeight_;
  const RECT all{0, 0, w, h};
  FillRect(dc, &all, objects_.Brush(TextComparePalette::kGrey));
  alignHits_.clear();
  alignHits_.push_back({{0, 0, w, h}, kHitMarkerRow, nullptr, -1});
  // A pane with no visible band is turned into INT32_MAX so that it can't win the minimum. If
  // neither pane has one, the loop below doesn't run.
  const int32_t first = std::min(firstBand_[0] < 0 ? INT32_MAX : firstBand_[0], firstBand_[1] < 0 ? INT32_MAX : firstBand_[1]);
  // The recorded range can date from a layout with more bands, so it is capped to the present
  // count.
  const int32_t last = std::min(std::max(lastBand_[0], lastBand_[1]), GetBandCount() - 1);
  TextComparePaintPass pass;
  pass.dc = dc;
  pass.palette = &palette_;
  pass.objects = &objects_;
  IntersectClipRect(dc, 1, 1, w - 1, h - 1);
  HGDIOBJ pen = SelectObject(dc, GetStockObject(NULL_PEN));
  HGDIOBJ brush = SelectObject(dc, objects_.Brush(palette_.ribbonGrey));
  const int32_t s = kAlignMarkerSize;
  for (int32_t b = std::max(first, 0); b <= last; ++b) {
    const CDifferenceGroup& band = groups_[static_cast<size_t>(b)];
    if (band.differenceBand) {
      const POINT ribbon[4] = {{2, band.top1}, {2, band.bottom1}, {w - 2, band.bottom2}, {w - 2, band.top2}};
      Polygon(dc, ribbon, 4);
    } else if (band.foldable && !band.folded && manager_ && manager_->GetHideUnchanged()) {
      // Centres the marker between the band's middles on both sides: 100 to 200 and 140 to 260
      // give 175, less 4 for half the marker, so y is 171.
      int32_t y = ((band.top2 + band.bottom2) / 2 + (band.top1 + band.bottom1) / 2) / 2 - s / 2;
      const int32_t x = w / 2 - s / 2;
      bool moved = false;
      if (y < 0) {
        y = 0;
        moved = true;
      } else if (y + s > h) {
        y = h - s;
        moved = true;
      }
      // A marker pushed back inside the area is kept only if the band covers its full height on
      // both sides; otherwise it would point at a neighbouring band.
      if (moved && (band.top1 > y || band.bottom1 < y + s || band.top2 > y || band.bottom2 < y + s)) continue;
      alignHits_.push_back({{x, y, x + s - 1, y + s - 1}, kHitAlignMarker, band.unchanged, b});
      DrawFoldMarker(pass, {x, y, x + s, y + s}, IsMarkerHovered(band.unchanged));
      // The next ribbon needs these again, whatever the marker drawing left selected.
      SelectObject(dc, GetStockObject(NULL_PEN));
      SelectObject(dc, objects_.Brush(palette_.ribbonGrey));
    }
  }
  int32_t top[2], bottom[2];
  // Drawn after the bands so that the selected difference lies on top of the grey ribbons.
  if (SelectedRows(top, bottom)) {
    SelectObject(dc, objects_.Brush(palette_.Of(selected_->kind).selection));
    const POINT ribbon[4] = {{2, top[0]}, {2, bottom[0]}, {w - 2, bottom[1]}, {w - 2, top[1]}};
    Polygon(dc, ribbon, 4);
  }
  SelectObject(dc, brush);
  SelectObject(dc, pen);
  SelectClipRgn(dc, nullptr);
  pen = SelectObject(dc, objects_.Pen(TextComparePalette::kBorder));
  MoveToEx(dc, 0, alignHalf_, nullptr);
  LineTo(dc, 3, alignHalf_);
  MoveToEx(dc, w, alignHalf_, nullptr);
  // LineTo leaves out its end point and x = w is outside the image, so both ticks are three pixels
  // long.
  LineTo(dc, w - 4, alignHalf_);
  SelectObject(dc, pen);
}

void CTCUserInterface::PaintLegend(int pane, HDC dc, const RECT* rect, int32_t padding) {
  if (!dc || !rect || (pane != 1 && pane != 2)) return;
  int32_t width, height;
  SizeOf(*rect, width, height);
  if (width != legendWidth_ || height != legendHeight_) {
    for (PaneBuffer& legend : legends_) Resize(legend, width, height);
    legendWidth_ = width;
    legendHeight_ = height;
    NotifyLegendChanged(1);
    NotifyLegendChanged(2);
  }
  PrepareObjects();
  PaneBuffer& buffer = legends_[Index(pane)];
  if (!buffer.sized) return;
  if (buffer.pending) {
    // The legend only fills rectangles, so it needs none of the font and text setup of DrawInto.
    DrawLegend(pane, buffer.image.GetMemoryDC(), padding);
    buffer.pending = false;
  }
  CopyOut(buffer, dc, *rect);
}

void CTCUserInterface::DrawLegend(int pane, HDC dc, int32_t padding) {
  auto rowsOf = [&](const CDifferenceGroup& band) {
    // A folded band counts as its context lines above and below plus the label row: 7 with the
    // default of 3.
    return band.folded ? 2 * contextLines_ + 1 : static_cast<int32_t>(band.Lines(pane).size());
  };
  int64_t total = 0;
  for (const CDifferenceGroup& band : groups_) total += rowsOf(band);
  const int32_t fit = fontSize_ > 0 ? legendHeight_ / fontSize_ : 0;
  // A text shorter than the strip isn't stretched: 5 rows in a strip that fits 20 take up the top
  // quarter.
  const double scale = total > fit ? static_cast<double>(total) : static_cast<double>(fit);
  const RECT all{0, 0, legendWidth_, legendHeight_};
  FillRect(dc, &all, objects_.Brush(TextComparePalette::kGrey));
  const int32_t usable = legendHeight_ - 2 * padding;
  if (scale <= 0.0 || usable <= 0) return;
  HBRUSH mark = objects_.Brush(palette_.ribbonGrey);
  double before = 0.0;
  for (const CDifferenceGroup& band : groups_) {
    const double rows = rowsOf(band);
    if (band.differenceBand) {
      // Rows are scaled to the space between the paddings. With 300 usable pixels and a scale of
      // 100, a band of 25 rows after 50 others runs from 150 to 225 below the padding.
      const int32_t y0 = padding + static_cast<int32_t>(std::floor(before / scale * usable));
      int32_t y1 = padding + static_cast<int32_t>(std::floor((rows / scale + before / scale) * usable));
      // Gives a short difference in a long text at least one pixel, so it stays visible.
      if (y1 <= y0) y1 = y0 + 1;
      const RECT box{2, y0, legendWidth_ - 2, y1};
      FillRect(dc, &box, mark);
    }
    before += rows;
  }
}

}  // namespace OXU
