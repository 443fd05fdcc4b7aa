/*
 * Cuts the lines of two compared texts into bands and runs the folding of the unchanged ones.
 * BuildDifferenceGroups first hangs the differences on the lines as segments, then walks the
 * records and closes a band wherever an unchanged run has lines of its own in both panes, and last
 * numbers the bands and restores their folds. Bands point into the caller's lines and records,
 * which must outlive them and stay in place. A fold starts with StartCollapse or StartExpand,
 * moves with StepAnimation and settles in EndAnimation; the foldable byte of the unchanged record
 * carries the choice over to the next build.
 */
#include "compare/CDifferenceGroup.h"

#include <algorithm>
#include <cstdlib>

#include "platform/kernel/clock.h"

namespace OXU {

namespace {

using Kind = DifferenceKind;

// The line that holds the position (the last one beyond the text).
int32_t LineOf(const TextCompareLines& lines, int32_t position) {
  auto it = std::upper_bound(lines.begin(), lines.end(), position,
                             [](int32_t p, const std::unique_ptr<TextCompareLine>& line) { return p < line->first; });
  return it == lines.begin() ? 0 : static_cast<int32_t>(it - lines.begin()) - 1;
}

void AddRunSegments(TextCompareLines& lines, int32_t first, int32_t last, TextDifference& record, int32_t& firstLine,
                    int32_t& lastLine) {
  firstLine = LineOf(lines, first);
  lastLine = LineOf(lines, last);
  for (int32_t l = firstLine; l <= lastLine; ++l) {
    TextCompareLine& line = *lines[static_cast<size_t>(l)];
    const int32_t from = l == firstLine ? first - line.first : 0;
    const int32_t to = l == lastLine ? last - line.first : line.count - 1;
    line.AddSegment(static_cast<int>(record.kind), from, to, false, &record);
  }
}

void AddAnchorSegment(TextCompareLines& lines, int32_t anchor, TextDifference& record, int32_t& firstLine,
                      int32_t& lastLine) {
  firstLine = lastLine = LineOf(lines, anchor);
  TextCompareLine& line = *lines[static_cast<size_t>(firstLine)];
  // The anchor may sit just past the last character, hence count and not count - 1 as the upper
  // limit. The inner max keeps that limit from falling below 0, which std::clamp does not allow.
  const int32_t at = std::clamp(anchor - line.first, 0, std::max(line.count, 0));
  line.AddSegment(static_cast<int>(record.kind), at, at, true, &record);
}

void AddSegments(TextCompareLines& lines1, TextCompareLines& lines2, TextDifferenceList& records) {
  for (TextDifference& r : records) {
    // Added text has no characters in the first pane and deleted text has none in the second, so
    // the pane without them gets an empty segment at the anchor. That segment still marks its line
    // as touched, which keeps the line out of an unchanged band.
    switch (r.kind) {
      case Kind::kAdded:
        AddAnchorSegment(lines1, r.anchor1, r, r.firstLine1, r.lastLine1);
        AddRunSegments(lines2, r.first2, r.last2, r, r.firstLine2, r.lastLine2);
        break;
      case Kind::kDeleted:
        AddRunSegments(lines1, r.first1, r.last1, r, r.firstLine1, r.lastLine1);
        AddAnchorSegment(lines2, r.anchor2, r, r.firstLine2, r.lastLine2);
        break;
      case Kind::kChanged:
        AddRunSegments(lines1, r.first1, r.last1, r, r.firstLine1, r.lastLine1);
        AddRunSegments(lines2, r.first2, r.last2, r, r.firstLine2, r.lastLine2);
        break;
      case Kind::kUnchanged:
        break;
    }
  }
}

// Whether a difference shares the line (the plain segments that fill lines do not count).
bool HasSegments(const TextCompareLines& lines, int32_t l) {
  for (const TextCompareSegment& s : lines[static_cast<size_t>(l)]->segments)
    if (s.difference) return true;
  return false;
}

// The lines of an unchanged run in one pane that no difference shares, widened over the lines
// around it that no difference touches; false when none is left.
bool UnchangedRange(const TextCompareLines& lines, int32_t bandStart, int32_t first, int32_t last, int32_t& from,
                    int32_t& to) {
  if (lines.empty() || first > last) return false;
  const int32_t lastLine = static_cast<int32_t>(lines.size()) - 1;
  from = LineOf(lines, first);
  to = LineOf(lines, last);
  // A first line shared with a difference belongs to the difference band, so the range starts one
  // line later. Otherwise it grows upwards, but not past bandStart, because the lines above that
  // are already in a band. The end of the range is treated the same way.
  if (HasSegments(lines, from)) {
    if (from == lastLine) return false;
    ++from;
  } else {
    while (from > bandStart && !HasSegments(lines, from - 1)) --from;
  }
  if (HasSegments(lines, to)) {
    if (to == 0) return false;
    --to;
  } else {
    while (to < lastLine && !HasSegments(lines, to + 1)) ++to;
  }
  // A run that lies inside one shared line fails here: with from and to both at 4, the steps above
  // leave 5 and 3.
  return from <= to;
}

// Both ends are included, and a range with to one below from gives that pane no lines and a height
// of 0. This happens when a difference takes up lines in one pane only.
CDifferenceGroup Band(TextCompareLines& lines1, int32_t from1, int32_t to1, TextCompareLines& lines2, int32_t from2,
                      int32_t to2, int lineHeight) {
  CDifferenceGroup band;
  for (int32_t l = from1; l <= to1; ++l) band.lines1.push_back(lines1[static_cast<size_t>(l)].get());
  for (int32_t l = from2; l <= to2; ++l) band.lines2.push_back(lines2[static_cast<size_t>(l)].get());
  band.firstLine1 = from1;
  band.firstLine2 = from2;
  band.height1 = static_cast<int32_t>(band.lines1.size()) * lineHeight;
  band.height2 = static_cast<int32_t>(band.lines2.size()) * lineHeight;
  return band;
}

int KindMask(const CDifferenceGroup& band) {
  bool added = false, deleted = false, other = false;
  for (const auto* lines : {&band.lines1, &band.lines2}) {
    for (const TextCompareLine* line : *lines) {
      for (const TextCompareSegment& s : line->segments) {
        added |= s.kind == static_cast<int>(Kind::kAdded);
        deleted |= s.kind == static_cast<int>(Kind::kDeleted);
        other |= s.kind == static_cast<int>(Kind::kChanged);
      }
    }
  }
  // A band that holds both added and deleted text counts as mixed even without a changed record.
  if (other || (added && deleted)) return 4;
  return added ? 1 : deleted ? 2 : 0;
}

// An odd number of rows leaves one for the marker and an equal share above and below it: 8 gives
// 7.
int LargestOddAtMost(int n) { return n % 2 == 1 ? n : n - 1; }

}  // namespace

float CDifferenceGroup::FoldDuration(int rows) {
  // Five rows take 5 / 20 * 400 + 100 = 200 milliseconds.
  return rows <= 20 ? static_cast<float>(rows) / 20.0f * 400.0f + 100.0f : 500.0f;
}

void CDifferenceGroup::SetupFolding(int c, bool hideUnchanged, const std::u16string& suffix) {
  const int32_t count1 = static_cast<int32_t>(lines1.size()), count2 = static_cast<int32_t>(lines2.size());
  // With three context lines a band of 15 lines stays open and one of 16 may fold, hiding 10. Both
  // panes must pass the test, as they fold together.
  if (differenceBand || !hideUnchanged || !(5 * c < count1 && 5 * c < count2)) {
    foldable = 0;
    contextLines = hidden1 = hidden2 = 0;
    return;
  }
  foldable = 1;
  contextLines = c;
  hidden1 = count1 - 2 * c;
  hidden2 = count2 - 2 * c;
  const std::string digits1 = std::to_string(hidden1), digits2 = std::to_string(hidden2);
  label1 = std::u16string(digits1.begin(), digits1.end()) + suffix;
  label2 = std::u16string(digits2.begin(), digits2.end()) + suffix;
  // The digit count lets the painter show the bare number without the suffix.
  labelDigits1 = static_cast<int32_t>(digits1.size());
  labelDigits2 = static_cast<int32_t>(digits2.size());
}

bool CDifferenceGroup::IsLineHidden(int index) const {
  const int count = static_cast<int>(lines1.size());
  return folded && index >= contextLines && index <= count - contextLines - 1;
}

void CDifferenceGroup::StartCollapse(int c, int lineHeight) {
  // The band counts as folded from the start, so that the marker row is drawn while it shrinks.
  // The byte on the record makes the next build fold this run again.
  folded = 1;
  if (unchanged) unchanged->foldable = 1;
  const int n = static_cast<int>(std::min(lines1.size(), lines2.size()));
  const int odd = LargestOddAtMost(n);
  // The animation starts with nearly all lines as context. Twenty lines give 19 rows, 9 on each
  // side of the marker; with three context lines the target is 7 rows, so the change of 12 rows
  // takes 340 milliseconds.
  contextLines = odd / 2;
  hidden1 = static_cast<int32_t>(lines1.size()) - 2 * contextLines;
  hidden2 = static_cast<int32_t>(lines2.size()) - 2 * contextLines;
  collapsing = 1;
  expanding = 0;
  animationStart = GetTickCount();
  targetHeight = lineHeight * (2 * c + 1);
  startHeight = lineHeight * (2 * contextLines + 1);
  animationDuration = FoldDuration(std::abs(startHeight - targetHeight) / lineHeight);
}

// The folded byte stays set until EndAnimation, so the marker row remains while the band opens.
// The start height comes from the current context lines, so a collapse turned round halfway opens
// from where it stood.
void CDifferenceGroup::StartExpand(int lineHeight) {
  expanding = 1;
  collapsing = 0;
  animationStart = GetTickCount();
  startHeight = lineHeight * (2 * contextLines + 1);
  targetHeight = lineHeight * LargestOddAtMost(static_cast<int>(std::min(lines1.size(), lines2.size())));
  animationDuration = FoldDuration(std::abs(startHeight - targetHeight) / lineHeight);
}

bool CDifferenceGroup::StepAnimation(uint32_t now, bool smoothScroll, int c, int lineHeight) {
  if (!IsAnimating()) return false;
  // The unsigned difference stays right when the tick count wraps round to 0.
  const float f = static_cast<float>(now - animationStart) / animationDuration;
  if (!smoothScroll || f >= 1.0f) {
    EndAnimation(c, lineHeight);
    return false;
  }
  const int32_t height = static_cast<int32_t>(static_cast<float>(startHeight) * (1.0f - f) +
                                              static_cast<float>(targetHeight) * f);
  height1 = height2 = height;
  // One row goes to the marker and the rest is halved, rounding down so that the rows fit the
  // height. Halfway from 190 to 70 with a line height of 10, the height is 130, which gives 6
  // context lines on each side.
  contextLines = ((height - lineHeight) / 2) / lineHeight;
  hidden1 = static_cast<int32_t>(lines1.size()) - 2 * contextLines;
  hidden2 = static_cast<int32_t>(lines2.size()) - 2 * contextLines;
  return true;
}

void CDifferenceGroup::FinishAnimation(int c, int lineHeight) {
  if (IsAnimating()) EndAnimation(c, lineHeight);
}

void CDifferenceGroup::EndAnimation(int c, int lineHeight) {
  // Once open, each pane returns to its own full height, so the two may differ again; a folded
  // band has one height for both. Clearing the record's byte keeps the run open in the next build.
  if (expanding) {
    folded = 0;
    if (unchanged) unchanged->foldable = 0;
    height1 = static_cast<int32_t>(lines1.size()) * lineHeight;
    height2 = static_cast<int32_t>(lines2.size()) * lineHeight;
    contextLines = hidden1 = hidden2 = 0;
  } else {
    folded = 1;
    contextLines = c;
    hidden1 = static_cast<int32_t>(lines1.size()) - 2 * c;
    hidden2 = static_cast<int32_t>(lines2.size()) - 2 * c;
    height1 = height2 = lineHeight * (2 * c + 1);
  }
  collapsing = expanding = 0;
  // The next Paint of this band clears this flag and tells the interface.
  foldStateChanged = 1;
}

std::vector<CDifferenceGroup> BuildDifferenceGroups(TextCompareLines& lines1, TextCompareLines& lines2,
                                                    TextDifferenceList& records, int contextLines,
                                                    bool hideUnchanged, int lineHeight,
                                                    const std::u16string& labelSuffix) {
  std::vector<CDifferenceGroup> groups;
  // This also protects the line lookups below, which need at least one line in each pane.
  if (lines1.empty() || lines2.empty()) return groups;
  // The segments must be in place before the walk, because UnchangedRange reads them to tell which
  // lines are free.
  AddSegments(lines1, lines2, records);
  for (auto* lines : {&lines1, &lines2})
    for (auto& line : *lines) line->Finish();

  const int32_t last1 = static_cast<int32_t>(lines1.size()) - 1, last2 = static_cast<int32_t>(lines2.size()) - 1;
  int32_t start1 = 0, start2 = 0;
  bool pending = false;
  for (TextDifference& r : records) {
    if (r.kind != Kind::kUnchanged) {
      pending = true;
      continue;
    }
    int32_t from1, to1, from2, to2;
    // A run without free lines in either pane makes no cut, since a band has to cut both panes at
    // once. Its lines stay with the differences around it, and pending keeps its value.
    if (!UnchangedRange(lines1, start1, r.first1, r.last1, from1, to1) ||
        !UnchangedRange(lines2, start2, r.first2, r.last2, from2, to2))
      continue;
    if (pending) {
      groups.push_back(Band(lines1, start1, from1 - 1, lines2, start2, from2 - 1, lineHeight));
      groups.back().differenceBand = 1;
    }
    groups.push_back(Band(lines1, from1, to1, lines2, from2, to2, lineHeight));
    groups.back().unchanged = &r;
    start1 = to1 + 1;
    start2 = to2 + 1;
    pending = false;
  }
  // Lines left over in just one pane also need a band, or they would not be laid out.
  if (pending || start1 <= last1 || start2 <= last2) {
    groups.push_back(Band(lines1, start1, last1, lines2, start2, last2, lineHeight));
    groups.back().differenceBand = 1;
  }

  int32_t differenceNumber = 0;
  for (size_t g = 0; g < groups.size(); ++g) {
    CDifferenceGroup& band = groups[g];
    band.groupIndex = static_cast<int32_t>(g);
    if (band.differenceBand) band.differenceNumber = ++differenceNumber;
    for (const auto* lines : {&band.lines1, &band.lines2}) {
      for (TextCompareLine* line : *lines) {
        line->group = band.groupIndex;
        for (TextCompareSegment& s : line->segments)
          if (s.difference) s.difference->group = band.groupIndex;
      }
    }
    band.kindMask = band.differenceBand ? KindMask(band) : 0;
    band.SetupFolding(contextLines, hideUnchanged, labelSuffix);
    // SetupFolding has to come first, as it decides whether the band may fold at all; a remembered
    // fold is dropped for a band that has become too short.
    if (band.foldable && band.unchanged && band.unchanged->foldable) {
      band.folded = 1;
      band.height1 = band.height2 = (2 * contextLines + 1) * lineHeight;
    }
  }
  for (TextDifference& r : records) {
    if (r.kind == Kind::kUnchanged || r.group < 0) continue;
    const CDifferenceGroup& band = groups[static_cast<size_t>(r.group)];
    r.firstLine1 -= band.firstLine1;
    r.lastLine1 -= band.firstLine1;
    r.firstLine2 -= band.firstLine2;
    r.lastLine2 -= band.firstLine2;
  }
  return groups;
}

}  // namespace OXU
