/*
 * Turns mouse input over the two text panes (areas 1 and 2) and the align area (area 0) into hover
 * marks, folding, drag scrolling and text selection. The press and move handlers call HitTest
 * first and branch on the hover fields it leaves. A selection starts as an anchor and an end, each
 * a line and a character in one pane; BuildSelectionOverlays orders them, marks the lines and
 * derives selectionStart_ and selectionEnd_, the positions that copying and showing in the
 * document read. Selecting a difference is decided on release, since a press may still become a
 * drag.
 */
#include <algorithm>

#include "compare/CTCUserInterface.h"
#include "platform/crt16/wide_ctype.h"
#include "platform/kernel/clock.h"

namespace OXU {

// ---- hover ----

void CTCUserInterface::RepaintHover(int kind, int area) {
  if (kind == kHitDifference) {
    NotifyHost(false);
  } else if (kind == kHitAlignMarker || kind == kHitPaneMarker) {
    if (area == 0) NotifyAlignChanged();
    else NotifyHost(false);
  }
}

void CTCUserInterface::HitTest(int area, int32_t x, int32_t y) {
  // The list is walked from its back, so where rectangles overlap the entry added last wins. All
  // four edges count as inside: a rectangle from 10 to 20 is still hit at x = 20.
  const TextCompareHitList& hits = area == 0 ? alignHits_ : hits_[Index(area)];
  int kind = kHitNothing;
  TextDifference* record = nullptr;
  int32_t band = -1;
  for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
    if (x >= it->rect.left && x <= it->rect.right && y >= it->rect.top && y <= it->rect.bottom) {
      kind = it->kind;
      record = it->record;
      band = it->band;
      break;
    }
  }
  if (kind == hoverKind_ && record == hoverRecord_ && area == hoverArea_) return;
  // Old and new mark are both announced, so the one is redrawn plain and the other lit. This has
  // to come before the hover fields are overwritten.
  RepaintHover(hoverKind_, hoverArea_);
  RepaintHover(kind, area);
  hoverKind_ = kind;
  hoverRecord_ = record;
  hoverBand_ = band;
  hoverArea_ = area;
}

void CTCUserInterface::OnMouseLeave() {
  RepaintHover(hoverKind_, hoverArea_);
  // The kind left here differs from the kHitNothing that HitTest gives for a miss, so the next
  // miss still counts as a change and is stored.
  hoverKind_ = kHitMarkerRow;
  hoverRecord_ = nullptr;
  hoverBand_ = -1;
  hoverArea_ = 0;
}

// ---- buttons ----

int32_t CTCUserInterface::LineOrLast(int pane, int32_t y) const {
  const int32_t line = LineAtY(pane, y);
  // Where LineAtY finds no line the last one is taken. A pane without lines yields -1, which
  // callers must test before indexing.
  return line >= 0 ? line : static_cast<int32_t>(GetLines(pane).size()) - 1;
}

int32_t CTCUserInterface::CaretAt(int pane, int32_t line, int32_t x) const {
  // The line is not checked here, so it must be a valid index. Adding hOffset_ turns the pane's x
  // into one measured along the scrolled line.
  return GetLines(pane)[static_cast<size_t>(line)]->CaretFromX(x + hOffset_, margin_);
}

void CTCUserInterface::OnMouseDown(int pane, int32_t x, int32_t y) {
  if (pane != 1 && pane != 2) return;
  // The side is made current before the hit test, so even a press that selects nothing switches
  // sides.
  if (sides_) sides_->MakeSideCurrent(pane);
  HitTest(pane, x, y);
  pressed_ = true;
  activePane_ = pane;
  pressTime_ = GetTickCount();
  pressedDifference_ = nullptr;
  const int32_t line = LineOrLast(pane, y);
  switch (hoverKind_) {
    case kHitPaneMarker:
      if (hoverRecord_ && GetBand(hoverBand_)) {
        groups_[static_cast<size_t>(hoverBand_)].StartExpand(fontSize_);
        NotifyHost(true);
      }
      // Unfolding is complete as a gesture: with pressed_ off, the moves that follow do not select
      // and OnMouseUp returns at once.
      pressed_ = false;
      return;
    case kHitMarkerRow:
      return;
    case kHitLeftMargin:
      ClearSelection();
      if (line < 0) return;
      currentLine_ = line;
      SetCurrentBand(GetLines(pane)[static_cast<size_t>(line)]->group);
      lineSelection_ = true;
      anchorLine_ = endLine_ = line;
      // Both characters are 0 because BuildSelectionOverlays widens a line selection to whole
      // lines by itself.
      anchorChar_ = endChar_ = 0;
      break;
    default:
      // Kept for the release, because the hover record may change while the button is down.
      if (hoverKind_ == kHitDifference) pressedDifference_ = hoverRecord_;
      // This also sets selectionPane_ to 0. It gets the pane again after the switch, so a press in
      // an empty pane leaves it 0 and OnMouseMove ignores the drag.
      ClearSelection();
      if (line < 0) return;
      currentLine_ = line;
      SetCurrentBand(GetLines(pane)[static_cast<size_t>(line)]->group);
      anchorLine_ = endLine_ = line;
      anchorChar_ = endChar_ = CaretAt(pane, line, x);
      break;
  }
  selectionPane_ = pane;
  BuildSelectionOverlays();
}

void CTCUserInterface::OnMouseMove(int area, int32_t x, int32_t y) {
  HitTest(area, x, y);
  if (pressed_ && hoverKind_ != kHitPaneMarker && hoverKind_ != kHitMarkerRow) {
    if (selectionPane_ == 0) return;
    // The drag stays with the pane where it began, whichever area reports the move.
    const int32_t line = LineAtY(selectionPane_, y);
    if (line < 0) return;
    currentLine_ = line;
    SetCurrentBand(GetLines(selectionPane_)[static_cast<size_t>(line)]->group);
    endLine_ = line;
    endChar_ = lineSelection_ ? 0 : CaretAt(selectionPane_, line, x);
    BuildSelectionOverlays();
    // The drag overrides what HitTest found, so a mark passed on the way does not stay the hover
    // kind.
    if (lineSelection_) hoverKind_ = kHitLeftMargin;
    else if (HasSelection()) hoverKind_ = kHitNothing;
    return;
  }
  if (dragScroll_) {
    hoverKind_ = kHitDragScroll;
    // Both targets are computed from the values saved at the start, so errors do not add up over
    // many moves. A drag begun at y = 100 with offset 50 and now at y = 80 gives 50 + 100 - 80 =
    // 70: the text follows the pointer.
    ScrollPaneTo(dragV_ + dragY_ - y, area);
    ScrollHorizontalTo(dragH_ + dragX_ - x);
  }
}

void CTCUserInterface::OnMouseUp(int area, int32_t x, int32_t y) {
  if (!pressed_) return;
  // Decided before the final OnMouseMove, which may itself extend the selection. The unsigned
  // difference stays right when the tick counter wraps: a press at 0xFFFFFFF0 and a release at
  // 0x10 are 32 ms apart.
  const bool click = static_cast<uint32_t>(GetTickCount() - pressTime_) < kClickTime && !HasSelection();
  OnMouseMove(area, x, y);
  if (!lineSelection_ && click) {
    // A click away from a difference passes null here, which deselects the current one.
    SelectDifference(pressedDifference_, selectionPane_);
  } else {
    if (selected_) NotifyHost(false);
    selected_ = nullptr;
    if (HasSelection()) ShowSelectionInDocument();
  }
  lineSelection_ = false;
  pressed_ = false;
  pressedDifference_ = nullptr;
}

void CTCUserInterface::SelectWord() {
  const TextCompareLines& lines = GetLines(selectionPane_);
  if (selectionPane_ == 0 || anchorLine_ < 0 || anchorLine_ >= static_cast<int32_t>(lines.size()) || anchorChar_ < 0)
    return;
  const TextCompareLine& line = *lines[static_cast<size_t>(anchorLine_)];
  if (line.count <= 0) return;
  // The caret may stand behind the last character, so it is pulled back onto one. In "ab cd" with
  // the anchor at 4 the word grows to characters 3 up to 5, end exclusive; a character that is
  // neither letter nor digit is selected alone.
  const int32_t at = std::min(anchorChar_, line.count - 1);
  int32_t from = at, to = at + 1;
  if (iswalnum(line.text[at])) {
    while (from > 0 && iswalnum(line.text[from - 1])) --from;
    while (to < line.count && iswalnum(line.text[to])) ++to;
  }
  RemoveSelectionOverlays();
  // Left on, this flag would make BuildSelectionOverlays widen the word to the whole line.
  lineSelection_ = false;
  anchorChar_ = from;
  endLine_ = anchorLine_;
  endChar_ = to;
  BuildSelectionOverlays();
  ShowSelectionInDocument();
}

void CTCUserInterface::StartDragScroll(int pane, int32_t x, int32_t y) {
  if (pane != 1 && pane != 2) return;
  HitTest(pane, x, y);
  dragX_ = x;
  dragY_ = y;
  // These are the offsets shown now, not the scroll targets; OnMouseMove measures the drag against
  // them.
  dragH_ = hOffset_;
  dragV_ = vOffset_[Index(pane)];
  dragScroll_ = true;
}

void CTCUserInterface::OnAlignAreaMouseDown(int32_t x, int32_t y) {
  HitTest(0, x, y);
  // GetBand vets the index before groups_ is accessed with it.
  if (hoverKind_ != kHitAlignMarker || !hoverRecord_ || !GetBand(hoverBand_)) return;
  groups_[static_cast<size_t>(hoverBand_)].StartCollapse(contextLines_, fontSize_);
  NotifyHost(true);
  pressed_ = false;
}

void CTCUserInterface::ScrollFromLegend(int pane, int32_t y, int32_t padding) {
  double start = 0.0, end = 0.0;
  const int32_t usable = legendHeight_ - 2 * padding;
  if (usable <= 0 || !GetVerticalScrollRange(pane, start, end)) return;
  // Centres the view on the clicked point. With 200 usable pixels, a padding of 10 and a view
  // covering 0.2 of the content, y = 110 gives (110 - 10 - 20) / 200 = 0.4, so the view spans 0.4
  // to 0.6 around the middle. Near the top the result turns negative, and ScrollPaneTo clamps it.
  const double f = (y - padding - (end - start) * usable * 0.5) / usable;
  ScrollPaneTo(static_cast<int32_t>(GetContentHeight(pane) * f), pane);
}

// ---- text selection ----

void CTCUserInterface::BuildSelectionOverlays() {
  // The old marks go first, while overlayFirst_ and overlayLast_ still tell where they are.
  RemoveSelectionOverlays();
  const TextCompareLines& lines = GetLines(selectionPane_);
  const int32_t count = static_cast<int32_t>(lines.size());
  if (selectionPane_ == 0 || anchorLine_ < 0 || endLine_ < 0 || count == 0) return;
  int32_t startLine = std::min(anchorLine_, count - 1), startChar = anchorChar_;
  int32_t lastLine = std::min(endLine_, count - 1), lastChar = endChar_;
  if (lastLine < startLine || (lastLine == startLine && lastChar < startChar)) {
    std::swap(startLine, lastLine);
    std::swap(startChar, lastChar);
  }
  const TextCompareLine& first = *lines[static_cast<size_t>(startLine)];
  const TextCompareLine& last = *lines[static_cast<size_t>(lastLine)];
  if (lineSelection_) {
    startChar = 0;
    lastChar = last.count;
  }
  startChar = std::clamp(startChar, 0, first.count);
  lastChar = std::clamp(lastChar, 0, last.count);
  // Line offsets become document positions, the end exclusive: a line starting at 100 with
  // startChar 4 gives 104.
  selectionStart_ = first.first + startChar;
  selectionEnd_ = last.first + lastChar;
  if (selectionStart_ < selectionEnd_) {
    for (int32_t l = startLine; l <= lastLine; ++l) {
      // OverlaySelection gets an inclusive last character here, and -1 for an edge where the
      // selection runs on into the neighbouring line.
      const int32_t to = l == lastLine ? lastChar - 1 : -1;
      // A selection ending before the first character of its last line has nothing to mark there,
      // and its -1 would look like the open edge.
      if (l == lastLine && to < 0) break;
      lines[static_cast<size_t>(l)]->OverlaySelection(l == startLine ? startChar : -1, to);
    }
    overlayFirst_ = startLine;
    overlayLast_ = lastLine;
  }
  NotifyPaneChanged(selectionPane_);
}

void CTCUserInterface::RemoveSelectionOverlays() {
  // The range does not record its pane, so both are cleared. An overlayFirst_ of -1 means no marks
  // and skips the loop.
  for (int pane = 1; pane <= 2 && overlayFirst_ >= 0; ++pane) {
    const TextCompareLines& lines = GetLines(pane);
    const int32_t last = std::min(overlayLast_, static_cast<int32_t>(lines.size()) - 1);
    for (int32_t l = overlayFirst_; l <= last; ++l) lines[static_cast<size_t>(l)]->selection.clear();
  }
  overlayFirst_ = overlayLast_ = -1;
  if (selectionPane_) NotifyPaneChanged(selectionPane_);
}

void CTCUserInterface::ClearSelection() {
  // Must precede the reset below, because it repaints the pane that selectionPane_ still names.
  RemoveSelectionOverlays();
  selectionPane_ = 0;
  anchorLine_ = anchorChar_ = endLine_ = endChar_ = -1;
  selectionStart_ = selectionEnd_ = 0;
}

void CTCUserInterface::SelectRange(int pane, int32_t from, int32_t to) {
  ClearSelection();
  if (pane != 1 && pane != 2) return;
  const TextCompareLines& lines = GetLines(pane);
  if (lines.empty()) return;
  const int32_t length = lines.back()->last + 1;
  from = std::clamp(from, 0, length);
  // The lower bound is from, so a reversed range becomes an empty one at from.
  to = std::clamp(to, from, length);
  auto locate = [&](int32_t position, int32_t& line, int32_t& offset) {
    line = FindLineOfPosition(position, pane, offset);
    if (line < 0) {
      line = static_cast<int32_t>(lines.size()) - 1;
      offset = lines.back()->count;
    }
  };
  int32_t firstLine, firstChar, lastLine, lastChar;
  locate(from, firstLine, firstChar);
  locate(to, lastLine, lastChar);
  if (lastChar == 0 && lastLine > firstLine) {
    int32_t l = lastLine - 1;
    auto blank = [&](int32_t i) {
      const TextCompareLine& line = *lines[static_cast<size_t>(i)];
      return line.count == 0 || (line.count == 1 && line.text[0] == u'\n');
    };
    while (l > firstLine && blank(l)) --l;
    lastLine = l;
    lastChar = lines[static_cast<size_t>(l)]->count;
  }
  anchorLine_ = firstLine;
  anchorChar_ = firstChar;
  endLine_ = lastLine;
  endChar_ = lastChar;
  selectionPane_ = pane;
  BuildSelectionOverlays();
  bool unfolded = false;
  for (int32_t l = firstLine; l <= lastLine; ++l) {
    const int32_t group = lines[static_cast<size_t>(l)]->group;
    if (!GetBand(group)) continue;
    CDifferenceGroup& band = groups_[static_cast<size_t>(group)];
    const int32_t index = l - (pane == 2 ? band.firstLine2 : band.firstLine1);
    const int32_t count = static_cast<int32_t>(band.Lines(pane).size());
    // A folded band shows contextLines lines at either end. With 20 lines and 3 of context,
    // indexes 3 to 16 are hidden and need unfolding; the others do not.
    if (!band.folded || index < band.contextLines || index > count - band.contextLines - 1) continue;
    band.StartExpand(fontSize_);
    // The animation is finished at once, because the scrolling below needs the final line
    // positions.
    band.FinishAnimation(contextLines_, fontSize_);
    band.foldStateChanged = 0;
    NotifyHost(true);
    unfolded = true;
  }
  if (unfolded) {
    // A band lies in both panes, so both are laid out again before ScrollLinesIntoView reads a
    // line's y.
    PositionBands(1);
    PositionBands(2);
  }
  ScrollLinesIntoView(pane, firstLine, lastLine);
}

std::u16string CTCUserInterface::GetSelectedText(bool copyAllowed1, bool copyAllowed2) const {
  // Both permissions are required, whichever pane holds the selection.
  if (!copyAllowed1 || !copyAllowed2 || !HasSelection()) return {};
  const int i = Index(selectionPane_);
  if (!texts_[i]) return {};
  const int32_t start = std::clamp(selectionStart_, 0, lengths_[i]);
  const int32_t end = std::clamp(selectionEnd_, start, lengths_[i]);
  return std::u16string(texts_[i] + start, static_cast<size_t>(end - start));
}

void CTCUserInterface::ShowSelectionInDocument() {
  if (!sides_ || !selectionPane_ || !HasSelection()) return;
  sides_->MakeSideCurrent(selectionPane_);
  sides_->ShowTextSelection(selectionPane_, selectionStart_, selectionEnd_ - selectionStart_,
                            TextComparePalette::kHighlight);
}

void CTCUserInterface::SelectDifference(TextDifference* record, int pane) {
  if (selected_) NotifyHost(false);
  selected_ = record;
  if (record) {
    NotifyHost(false);
    if (sides_ && (pane == 1 || pane == 2)) {
      int32_t start, length;
      if (pane == 1) {
        // Added text does not exist in pane 1, so one character at its anchor is shown instead.
        // Otherwise the range is inclusive: 10 to 14 gives a length of 5.
        const bool anchor = record->kind == DifferenceKind::kAdded;
        start = anchor ? record->anchor1 : record->first1;
        length = anchor ? 1 : record->last1 - record->first1 + 1;
      } else {
        const bool anchor = record->kind == DifferenceKind::kDeleted;
        start = anchor ? record->anchor2 : record->first2;
        length = anchor ? 1 : record->last2 - record->first2 + 1;
      }
      sides_->MakeSideCurrent(pane);
      sides_->ShowTextSelection(pane, start, length, palette_.Of(record->kind).light);
    }
  }
  NotifyAlignChanged();
  // The pane is sent to its own target. With selected_ already set, this makes ScrollPaneTo line
  // the other pane up with the selected difference.
  if (pane == 1 || pane == 2) ScrollPaneTo(vTarget_[Index(pane)], pane);
}

}  // namespace OXU
