/*
 * Moves the two panes through their text and steps between differences. Vertical requests end in
 * ScrollPaneTo, which clamps the moved pane and works out where the other must go so that matching
 * text meets at the middle line; horizontal ones share a single target. These functions set
 * targets (vTarget_, hTarget_) and ask for a repaint, leaving the shown offsets vOffset_ and
 * hOffset_ alone. Navigation rests on SetCurrentBand, which finds the neighbouring differences
 * that the next and previous commands jump to.
 */
#include <algorithm>
#include <cmath>

#include "compare/CTCUserInterface.h"
#include "displaylist/elements/CDLUICallback.h"

namespace OXU {

int32_t CTCUserInterface::ClampVertical(int pane, int32_t y) const {
  const int32_t range = contentHeight_[Index(pane)] - paneHeight_;
  // Content no taller than the pane stays at 0.
  if (range <= 0 || y < 0) return 0;
  return std::min(y, range);
}

void CTCUserInterface::ScrollPaneTo(int32_t y, int pane) {
  if (pane != 1 && pane != 2) return;
  const int i = Index(pane), o = 1 - i, other = 3 - pane;
  const int32_t middle = alignHeight_ > 0 ? alignHalf_ : paneHeight_ / 2;
  const int32_t target = ClampVertical(pane, y);
  // Measured from the shown offset, because the row and band positions used below are relative to
  // the pane as now scrolled.
  const int32_t delta = target - vOffset_[i];
  int32_t otherTarget = vTarget_[o];
  int32_t top[2], bottom[2];
  if (selected_) {
    // A difference wholly above the middle keeps its bottom level in both panes, one wholly below
    // keeps its top level. One across the middle is matched by proportion: with the middle at 200
    // and rows 150 to 250, f is 0.5; if the other pane has offset 1000 and rows 300 to 340, its
    // target is 1000 + 300 + 20 - 200 = 1120, which brings its row centre to 200 as well.
    if (SelectedRows(top, bottom)) {
      const int32_t scrolledTop = top[i] - delta, scrolledBottom = bottom[i] - delta;
      if (scrolledBottom < middle) {
        otherTarget = vOffset_[o] + bottom[o] - scrolledBottom;
      } else if (scrolledTop > middle) {
        otherTarget = vOffset_[o] + top[o] - scrolledTop;
      } else {
        const double f = static_cast<double>(middle - scrolledTop) / static_cast<double>(scrolledBottom - scrolledTop);
        otherTarget = vOffset_[o] + top[o] + static_cast<int32_t>(std::floor(f * (bottom[o] - top[o]))) - middle;
      }
    }
  } else if (!groups_.empty()) {
    double f = 0.0;
    // With no difference selected, the band under the middle line takes that role, matched by the
    // same kind of proportion.
    int32_t band = LocateBandAtY(pane, delta + middle, f);
    if (band < 0) {
      // Beyond the bands: the other pane goes to its end.
      band = GetBandCount() - 1;
      f = 100.0;
    }
    const CDifferenceGroup& g = groups_[static_cast<size_t>(band)];
    otherTarget = vOffset_[o] + g.Top(other) +
                  static_cast<int32_t>(std::floor((g.Bottom(other) - g.Top(other)) * f)) - middle;
  }
  // This also cuts back the deliberate overshoot of 100 band heights.
  otherTarget = ClampVertical(other, otherTarget);
  if (target != vOffset_[i]) NotifyPaneChanged(pane);
  if (otherTarget != vOffset_[o]) NotifyPaneChanged(other);
  vTarget_[i] = target;
  vTarget_[o] = otherTarget;
}

bool CTCUserInterface::GetVerticalScrollRange(int pane, double& start, double& end) const {
  const int32_t content = contentHeight_[Index(pane)];
  if (content <= 0) return false;
  start = static_cast<double>(vTarget_[Index(pane)]) / content;
  // Exceeds 1 when the content is shorter than the pane.
  end = static_cast<double>(vTarget_[Index(pane)] + paneHeight_) / content;
  return true;
}

bool CTCUserInterface::GetHorizontalScrollRange(double& start, double& end) const {
  if (contentWidth_ <= 0) return false;
  start = static_cast<double>(hOffset_) / contentWidth_;
  end = static_cast<double>(hOffset_ + paneWidth_) / contentWidth_;
  return true;
}

void CTCUserInterface::ScrollToFraction(double fraction, int pane) {
  ScrollPaneTo(static_cast<int32_t>(contentHeight_[Index(pane)] * fraction), pane);
}

void CTCUserInterface::LineDown(int pane) { ScrollBy(pane, fontSize_); }
void CTCUserInterface::LineUp(int pane) { ScrollBy(pane, -fontSize_); }

void CTCUserInterface::PageDown(int pane) {
  // A page is the whole number of lines in nine tenths of the pane: 400 high with font size 16
  // gives 22 lines, or 352. The max keeps a font size of 0 from dividing by zero.
  ScrollBy(pane, fontSize_ * static_cast<int32_t>(paneHeight_ * 0.9 / std::max(fontSize_, 1)));
}

void CTCUserInterface::PageUp(int pane) {
  ScrollBy(pane, -fontSize_ * static_cast<int32_t>(paneHeight_ * 0.9 / std::max(fontSize_, 1)));
}

void CTCUserInterface::WheelUp(int pane) { ScrollBy(pane, -3 * fontSize_); }

void CTCUserInterface::WheelDown(int pane) {
  // Counts from the offset shown, not from the target.
  if (pane == 1 || pane == 2) ScrollPaneTo(vOffset_[Index(pane)] + 3 * fontSize_, pane);
}

void CTCUserInterface::ClampHorizontal(int32_t x) {
  const int32_t range = contentWidth_ - paneWidth_;
  // Sets the target alone; callers ask for the repaint.
  hTarget_ = range <= 0 || x < 0 ? 0 : std::min(x, range);
}

void CTCUserInterface::ScrollHorizontalTo(int32_t x) {
  ClampHorizontal(x);
  NotifyHost(false);
}

void CTCUserInterface::ScrollHorizontalToFraction(double fraction) {
  ScrollHorizontalTo(static_cast<int32_t>(contentWidth_ * fraction));
}

void CTCUserInterface::ScrollLeft() { ScrollHorizontalTo(hTarget_ - fontSize_); }
void CTCUserInterface::ScrollRight() { ScrollHorizontalTo(hTarget_ + fontSize_); }
void CTCUserInterface::PageLeft() { ScrollHorizontalTo(hTarget_ - paneWidth_); }
void CTCUserInterface::PageRight() { ScrollHorizontalTo(hTarget_ + paneWidth_); }

void CTCUserInterface::ScrollLinesIntoView(int pane, int32_t first, int32_t last) {
  const TextCompareLines& lines = GetLines(pane);
  if (first < 0 || first >= static_cast<int32_t>(lines.size()) || last < first) return;
  if (!GetBand(lines[static_cast<size_t>(first)]->group)) return;
  const int32_t y = GetLineY(pane, first);
  const int32_t height = fontSize_ * (last - first + 1);
  const int32_t v = paneHeight_;
  // Lines already inside the middle third stay put. In a pane 600 high, a line at y = 500 with
  // height 20 moves the target by 510 - 300 = 210, which centres it. A block taller than the pane
  // is put with its first line at the top instead.
  if (y < v / 3 || y + height > 2 * v / 3) {
    if (height > v) ScrollPaneTo(vTarget_[Index(pane)] + y, pane);
    else ScrollPaneTo(vTarget_[Index(pane)] + (2 * y + height) / 2 - v / 2, pane);
  } else {
    NotifyPaneChanged(pane);
  }
}

// ---- navigation ----

void CTCUserInterface::SetCurrentBand(int32_t band) {
  currentBand_ = band;
  nextBand_ = previousBand_ = -1;
  // If bands 1, 4 and 7 hold differences, standing on 4 gives previous 1 and next 7. With band -1
  // there is no previous and next is the first difference.
  for (int32_t b = 0; b < GetBandCount(); ++b) {
    if (!groups_[static_cast<size_t>(b)].differenceBand) continue;
    if (b > band && nextBand_ < 0) nextBand_ = b;
    if (band >= 0 && b < band) previousBand_ = b;
  }
  ReportCurrentDifference(0);
}

void CTCUserInterface::ReportCurrentDifference(int flag) {
  int32_t number = 0;
  // A band without a number reports the nearest numbered one before it, or 0 if there is none.
  for (int32_t b = std::min(currentBand_, GetBandCount() - 1); b >= 0 && number == 0; --b)
    number = groups_[static_cast<size_t>(b)].differenceNumber;
  if (CDLUICallback* callback = Callback()) callback->NotifyTextCompare(differenceBands_, number, flag);
}

void CTCUserInterface::MoveToDifference(int32_t band) {
  if (!GetBand(band)) return;
  SetCurrentBand(band);
  if (!activePane_) activePane_ = 1;
  const CDifferenceGroup& g = groups_[static_cast<size_t>(band)];
  int pane = activePane_;
  // Added or deleted text leaves its band empty in one pane, so the scrolling is done in the
  // other. currentLine_ then becomes -1, as the active pane has no line to stand on.
  if (g.Lines(pane).empty()) pane = 3 - pane;
  const int32_t first = pane == 2 ? g.firstLine2 : g.firstLine1;
  const int32_t count = static_cast<int32_t>(g.Lines(pane).size());
  if (count == 0) return;
  currentLine_ = pane == activePane_ ? first : -1;
  ScrollLinesIntoView(pane, first, first + count - 1);
  NotifyPaneChanged(activePane_);
}

void CTCUserInterface::NextDifference() {
  if (nextBand_ >= 0) MoveToDifference(nextBand_);
}

void CTCUserInterface::PreviousDifference() {
  if (previousBand_ >= 0) MoveToDifference(previousBand_);
}

}  // namespace OXU
