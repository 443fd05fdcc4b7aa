// Page text by running character index: every text element that is neither shadow nor empty
// numbers its characters after those of the text before it. Selection, search, outlines and
// erasing all speak in those numbers, worked out in the run's text space, where x runs along the
// baseline and y counts box heights above it.
#include <algorithm>
#include <cmath>

#include "displaylist/elements/ZODDrawTruetypeText.h"
#include "displaylist/elements/ZODPageTextLines.h"
#include "displaylist/elements/ZODTextIndexBuilder.h"
#include "geometry/CPointList.h"
#include "geometry/PolygonMeasures.h"
#include "platform/crt16/wide_ctype.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

// Lets page-wide operations walk the elements in order, handing one running index from element to
// element. An element that takes part turns the page range into its own character places, does its
// share and moves the index past its characters, so a skipped or repeated step would shift the
// numbers of all text after it. Geometry comes from the character positions and from the matrices
// the layout builds, so hit tests first check that positions exist. The editing methods keep
// characters, advances and baseline length in step, whether advances are stored as own widths or
// as cumulative ends.
constexpr int kCornersPerArea = 4;

// Runs of consecutive true flags, pushed as running indexes.
void PushRuns(const std::vector<bool>& inside, int firstIndex, std::vector<int>& starts, std::vector<int>& ends) {
  // Both ends are inclusive. Flags 0,1,1,0,1 with a first index of 10 give the runs 11 to 12 and
  // 14 to 14.
  const int count = static_cast<int>(inside.size());
  for (int i = 0; i < count; ++i) {
    if (!inside[i]) continue;
    int j = i;
    while (j + 1 < count && inside[j + 1]) ++j;
    starts.push_back(firstIndex + i);
    ends.push_back(firstIndex + j);
    i = j;
  }
}

// Gives upright bounds for a cheap overlap test before the exact polygon test; reads exactly four
// corners.
DLRect BoundsOfQuad(const DLPoint* quad) {
  DLRect bounds(quad[0]);
  for (int i = 1; i < kCornersPerArea; ++i) bounds.AddPoint(quad[i]);
  return bounds;
}

}  // namespace

// Where character i ends along the baseline. Index -1 gives 0, so PositionOf(i - 1) is the start
// of character i even for the first one. Own widths 5, 7, 6 and cumulative ends 5, 12, 18 both
// give 12 for i = 1. An index past the last advance gives the end of the run.
float ZODDrawTruetypeText::PositionOf(int i) const {
  if (i < 0 || advances_.empty()) return 0.0f;
  i = std::min(i, static_cast<int>(advances_.size()) - 1);
  if (cumulative_) return advances_[i];
  float position = 0.0f;
  for (int k = 0; k <= i; ++k) position += advances_[k];
  return position;
}

// Turns page numbers into places in this run, cut to its length: with 5 characters and a running
// index of 10, the range 12 to 20 becomes 2 to 4. The arguments are shifted even when the result
// is false, so they are no longer page numbers afterwards. The clamps need at least one character.
bool ZODDrawTruetypeText::RelativeRange(int runningIndex, int& first, int& last) const {
  const int count = characters_.GetLength();
  first -= runningIndex;
  last -= runningIndex;
  if ((first < 0 && last < 0) || (first >= count && last >= count)) return false;
  first = std::clamp(first, 0, count - 1);
  last = std::clamp(last, 0, count - 1);
  return true;
}

void ZODDrawTruetypeText::AdvanceRunningIndex(int& runningIndex) const {
  if (TakesPartInText()) runningIndex += characters_.GetLength();
}

// Corners go round the box from the descent at the range's start, in text space, and are then
// taken to the page and through the matrix if there is one. The range counts from this run's first
// character, not in page numbers.
void ZODDrawTruetypeText::GetRangeOutline(DLPoint points[4], const DLMatrix* matrix, int first, int last) const {
  const int count = characters_.GetLength();
  first = std::clamp(first, 0, std::max(0, count - 1));
  last = std::clamp(last, 0, std::max(0, count - 1));
  const float x0 = first == 0 ? 0.0f : PositionOf(first - 1);
  const float x1 = PositionOf(last);
  DLPoint outline[4] = {{x0, -descent_}, {x0, ascent_}, {x1, ascent_}, {x1, -descent_}};
  // Vertical lines of upright runs start their outline at the top, as their lines are read.
  const bool upright =
      std::fabs(std::atan2(inverseTextMatrix_.m01(), inverseTextMatrix_.m00())) <= 1e-6;
  // Starting at 1 gives the corners in the order 1, 2, 3, 0: the same way round, but beginning at
  // the ascent.
  const int start = verticalLine_ && upright ? 1 : 0;
  for (int i = 0; i < 4; ++i) {
    points[i] = inverseTextMatrix_.TransformPoint(outline[(start + i) % 4]);
    if (matrix != nullptr) points[i] = matrix->TransformPoint(points[i]);
  }
}

// The range arrives by value, so making it relative here leaves the caller's page numbers intact
// for the next element.
int ZODDrawTruetypeText::HighlightTextRange(ZODRenderer& renderer, const DLMatrix* matrix, int& runningIndex,
                                            int first, int last) {
  if (!TakesPartInText()) return runningIndex;
  if (RelativeRange(runningIndex, first, last)) {
    // The outline needs the text matrices, which only exist once the run is laid out; runs outside
    // the range are spared that work.
    if (!HasPositions()) EnsureLaidOut(renderer);
    DLPoint outline[4];
    GetRangeOutline(outline, matrix, first, last);
    renderer.AddHighlightPolygon(outline, 4);
  }
  AdvanceRunningIndex(runningIndex);
  return runningIndex;
}

// Adds four points for a touched run and returns 1, so the caller can add up the results to know
// how many outlines were collected. There is no renderer here to lay the run out, so the positions
// are used as they stand.
int ZODDrawTruetypeText::CollectTextRangeOutline(CPointList& points, const DLMatrix* matrix, int& runningIndex,
                                                 int first, int last) {
  if (!TakesPartInText()) return 0;
  const bool touched = RelativeRange(runningIndex, first, last);
  if (touched) {
    DLPoint outline[4];
    GetRangeOutline(outline, matrix, first, last);
    for (const DLPoint& p : outline) points.AddPoint(p);
  }
  AdvanceRunningIndex(runningIndex);
  return touched ? 1 : 0;
}

// On a hit the running index becomes the number of the character found and is not moved past the
// run, so the caller has to stop there. On a miss it moves on as usual.
bool ZODDrawTruetypeText::FindCharacterAt(const DLPoint&, DLPoint& point, int& runningIndex) {
  if (!TakesPartInText()) return false;
  if (HasPositions() && extents_.ContainsPoint(point)) {
    const DLPoint inText = textMatrix_.TransformPoint(point);
    if (inText.y >= 0.0f && inText.y <= 1.0f && inText.x >= 0.0f) {
      for (int i = 0; i < characters_.GetLength(); ++i) {
        // The first character ending beyond the point is the one hit. With ends 5, 12, 18 and a
        // running index of 20, x = 6 gives 21; x = 12 lies on a border and goes to the next
        // character, 22.
        if (PositionOf(i) > inText.x) {
          runningIndex += i;
          return true;
        }
      }
    }
  }
  AdvanceRunningIndex(runningIndex);
  return false;
}

// Text that takes no part answers true so that it cannot spoil a check over many elements, while a
// numbered run without positions answers false. Only the y values of the two points count, in
// either order, and the whole box must fit between them.
bool ZODDrawTruetypeText::IsWithinVerticalSpan(const DLPoint& a, const DLPoint& b, int& runningIndex) {
  if (!TakesPartInText()) return true;
  const float low = std::min(a.y, b.y);
  const float high = std::max(a.y, b.y);
  const bool within = HasPositions() && extents_.minY >= low && extents_.maxY <= high;
  AdvanceRunningIndex(runningIndex);
  return within;
}

void ZODDrawTruetypeText::FindTextInRectangle(const DLRect& rect, int& runningIndex, std::vector<int>& runStarts,
                                              std::vector<int>& runEnds) {
  if (!TakesPartInText()) return;
  if (HasPositions() && extents_.Overlaps(rect)) {
    std::vector<bool> inside(static_cast<size_t>(characters_.GetLength()));
    for (int i = 0; i < characters_.GetLength(); ++i) {
      // A character counts as inside when its centre is, at half the ascent. With ends 5 and 12,
      // the second character is tested at x = 8.5, so a rectangle that only grazes it does not
      // select it.
      const DLPoint centre((PositionOf(i - 1) + PositionOf(i)) / 2.0f, ascent_ / 2.0f);
      inside[i] = rect.ContainsPoint(inverseTextMatrix_.TransformPoint(centre));
    }
    // Has to come before the index advances, since it still holds the number of this run's first
    // character.
    PushRuns(inside, runningIndex, runStarts, runEnds);
  }
  AdvanceRunningIndex(runningIndex);
}

// Works as the rectangle search does, with the polygon test for each centre. The bounds must
// enclose the polygon, because a run outside them is skipped without looking at the points.
void ZODDrawTruetypeText::FindTextInPolygon(const DLPoint* points, int count, const DLRect& bounds,
                                            int& runningIndex, std::vector<int>& runStarts,
                                            std::vector<int>& runEnds) {
  if (!TakesPartInText()) return;
  if (HasPositions() && extents_.Overlaps(bounds)) {
    std::vector<bool> inside(static_cast<size_t>(characters_.GetLength()));
    for (int i = 0; i < characters_.GetLength(); ++i) {
      const DLPoint centre((PositionOf(i - 1) + PositionOf(i)) / 2.0f, ascent_ / 2.0f);
      inside[i] = IsInsideConvexPolygon(inverseTextMatrix_.TransformPoint(centre), points, count);
    }
    PushRuns(inside, runningIndex, runStarts, runEnds);
  }
  AdvanceRunningIndex(runningIndex);
}

// Uses the same condition as AdvanceRunningIndex, so an offset in text gathered from empty equals
// the running index counted from 0 over the same elements.
void ZODDrawTruetypeText::AppendText(DLString& text) {
  if (TakesPartInText()) text += characters_;
}

// The map's size before insertion is the next number, giving 0, 1, 2 and so on; an element met
// again keeps its first number.
void ZODDrawTruetypeText::NumberTextElements(std::map<const ZODElement*, int>& numbers) {
  if (TakesPartInText() && numbers.find(this) == numbers.end())
    numbers.emplace(this, static_cast<int>(numbers.size()));
}

void ZODDrawTruetypeText::CollectTextLines(ZODPageTextLines& lines, const DLMatrix* matrix) {
  if (!TakesPartInText()) return;
  // The run refers to this element and keeps the extents untransformed, with the matrix beside
  // them.
  ZODPageTextRun run{this, matrix != nullptr, matrix != nullptr ? *matrix : DLMatrix(), extents_};
  std::vector<ZODPageTextLine>& list = lines.GetLines();
  if (!list.empty() && !list.back().runs.empty() && std::fabs(orientation_) < 1e-4f && lines.JoinsRuns()) {
    const DLRect& last = list.back().runs.back().extents;
    // Only a run that begins exactly where the last one ended, at the same lower edge, continues
    // the line; any gap starts a new one.
    if (last.maxX == extents_.minX && last.minY == extents_.minY) {
      list.back().runs.push_back(run);
      return;
    }
  }
  ZODPageTextLine line;
  line.orientation = orientation_;
  line.runs.push_back(run);
  list.push_back(line);
}

void ZODDrawTruetypeText::AppendToTextIndex(ZODTextIndexBuilder& builder) {
  if (TakesPartInText()) builder.AppendPageText(characters_);
}

// The corners hold the primary areas first and the secondary ones directly after, four points
// each: counts of 8 and 4 put the areas at 0, 4 and 8. The return value does not tell whether
// characters were erased.
int ZODDrawTruetypeText::ClipOutRectangles(const DLPoint* corners, int primaryCount, int secondaryCount,
                                           const DLRect&, ZODPageContext*, bool&, int, int) {
  if (!shadow_ || IsEmpty() || !HasPositions()) return kClipOutUnchanged;
  // A shadow copy is not numbered with the page text; it finds its own characters under the
  // areas, and keeps those a secondary area keeps.
  const int count = characters_.GetLength();
  // Characters are flagged first and erased afterwards, so that neighbours form one range and
  // CollapsePositions folds their widths together.
  std::vector<bool> erase(static_cast<size_t>(count), false);
  for (int i = 0; i < count; ++i) {
    const DLPoint centre((PositionOf(i - 1) + PositionOf(i)) / 2.0f, ascent_ / 2.0f);
    const DLPoint p = inverseTextMatrix_.TransformPoint(centre);
    const auto insideAny = [&](int from, int points) {
      for (int q = from; q + kCornersPerArea <= from + points; q += kCornersPerArea)
        if (extents_.Overlaps(BoundsOfQuad(corners + q)) && IsInsideConvexPolygon(p, corners + q, kCornersPerArea))
          return true;
      return false;
    };
    erase[i] = insideAny(0, primaryCount) && !insideAny(primaryCount, secondaryCount);
  }
  std::vector<int> starts, ends;
  PushRuns(erase, 0, starts, ends);
  shadow_ = false;
  for (size_t r = 0; r < starts.size(); ++r) {
    // The ranges count from this run's first character, and EraseTextRange moves the index past
    // the run, so each range starts again from 0. Erasing replaces characters in place, so later
    // ranges stay valid.
    int index = 0;
    EraseTextRange(index, starts[r], ends[r]);
  }
  shadow_ = true;
  return kClipOutUnchanged;
}

void ZODDrawTruetypeText::GetTextGeometry(ZODTextGeometry& out, const DLMatrix* matrix) const {
  if (!TakesPartInText()) return;
  // The linear part of text space to page (then through matrix).
  DLMatrix linear;
  // The translation is left out because only directions and lengths are measured here.
  linear.SetAffine(inverseTextMatrix_.m00(), inverseTextMatrix_.m01(), inverseTextMatrix_.m10(),
                   inverseTextMatrix_.m11(), 0, 0);
  if (matrix != nullptr) {
    DLMatrix through;
    through.SetAffine(matrix->m00(), matrix->m01(), matrix->m10(), matrix->m11(), 0, 0);
    DLMatrix combined;
    DLMatrix::Multiply(combined, linear, through);
    linear = combined;
  }
  // The image of one unit along the baseline: its direction is the angle and its length scales the
  // widths. A matrix that doubles sizes turns advances 5 and 7 into 10 and 14.
  const DLVector v = linear.TransformVector(DLVector(1.0f, 0.0f));
  out.angle = static_cast<float>(std::atan2(v.y, v.x));
  out.height = linear.TransformVector(DLVector(0.0f, ascent_ + descent_)).GetLength();
  // The location lies on the baseline; this steps down from it by the descent along the text's own
  // vertical axis, which is slanted for italics.
  DLPoint origin(static_cast<float>(location_.x - descent_ * inverseTextMatrix_.m10()),
                 static_cast<float>(location_.y - descent_ * inverseTextMatrix_.m11()));
  out.origin = matrix != nullptr ? matrix->TransformPoint(origin) : origin;
  const float stretch = v.GetLength();
  out.widths.clear();
  for (int i = 0; i < characters_.GetLength(); ++i) out.widths.push_back(GetAdvance(i) * stretch);
}

// True when the other run's characters all occur in this one, in order, and the two
// first-character boxes overlap by more than half of this run's box in both directions. It is not
// symmetric: this run may have characters the other lacks. Without that overlap only an empty
// other run passes.
bool ZODDrawTruetypeText::IsDuplicatedBy(const ZODDrawTruetypeText& other) const {
  const auto firstBox = [](const ZODDrawTruetypeText& text) {
    DLRect box(text.location_);
    box.AddPoint(DLPoint(text.location_.x + text.GetAdvance(0), text.location_.y + text.textHeight_));
    return box;
  };
  const int count = characters_.GetLength();
  const int otherCount = other.characters_.GetLength();
  const DLRect mine = firstBox(*this);
  const DLRect theirs = firstBox(other);
  DLRect common;
  if (!mine.GetIntersection(theirs, common) || !(common.maxX - common.minX > (mine.maxX - mine.minX) / 2.0f) ||
      !(common.maxY - common.minY > (mine.maxY - mine.minY) / 2.0f))
    return otherCount == 0;

  int matched = 0;
  // On a mismatch the run that starts further left gives up a character; on a tie it is the other
  // run.
  for (int i = 0, j = 0; i < count && j < otherCount;) {
    if (characters_.GetAt(i) == other.characters_.GetAt(j)) {
      ++matched;
      ++i;
      ++j;
    } else if (theirs.minX <= mine.minX) {
      ++j;
    } else {
      ++i;
    }
  }
  // White space ending the other run may be unmatched: "Total " against "Total" matches 5, adds 1
  // and reaches 6. Without a single real match nothing is added, so a run of mere spaces does not
  // pass this way.
  if (matched > 0) {
    int trailing = 0;
    while (trailing < otherCount - matched && iswspace(other.characters_.GetAt(otherCount - 1 - trailing)))
      ++trailing;
    matched += trailing;
  }
  return matched == otherCount;
}

// --- Editing ---

void ZODDrawTruetypeText::SetCharacter(char16_t character, int index) {
  // A zero character at the last place removes that character; anywhere else in the text it is
  // stored like any other. Places outside the text are ignored, and a replaced character keeps its
  // predecessor's advance.
  const int count = characters_.GetLength();
  if (character == 0 && index == count - 1 && count > 0) {
    characters_.DeleteRight(1);
    if (advances_.size() > static_cast<size_t>(characters_.GetLength())) advances_.pop_back();
    if (characters_.GetLength() == 0) baselineLength_ = 0.0f;
    return;
  }
  if (index >= 0 && index < count) characters_.GetData()[index] = character;
}

// The character's own width in either storage form: ends 5, 12, 18 give 7 for index 1.
float ZODDrawTruetypeText::GetAdvance(int index) const {
  if (index < 0 || index >= characters_.GetLength() || advances_.empty()) return 0.0f;
  if (!cumulative_) return index < static_cast<int>(advances_.size()) ? advances_[index] : 0.0f;
  return PositionOf(index) - PositionOf(index - 1);
}

// Replaces rather than removes, so the advances and the running numbers of later text stay valid.
void ZODDrawTruetypeText::ReplaceTrailingNewline() {
  const int last = characters_.GetLength() - 1;
  if (last >= 0 && characters_.GetAt(last) == u'\n') characters_.GetData()[last] = u' ';
}

void ZODDrawTruetypeText::RemoveTrailingWhiteSpace() {
  while (characters_.GetLength() > 0 && iswspace(characters_.GetAt(characters_.GetLength() - 1))) {
    const int last = characters_.GetLength() - 1;
    // Own widths are taken off the length one by one; cumulative ends need no sum, as the length
    // is read from the last remaining end after the loop.
    if (!cumulative_ && last < static_cast<int>(advances_.size())) baselineLength_ -= advances_[last];
    characters_.DeleteRight(1);
    if (advances_.size() > static_cast<size_t>(characters_.GetLength())) advances_.pop_back();
  }
  if (cumulative_) baselineLength_ = PositionOf(characters_.GetLength() - 1);
}

// A line break of no width after text ending in white space replaces that space: "word " becomes
// "word\n", while "exam- " becomes "exam-" with no line feed, keeping a split word together. In
// all other cases the break is added with the given advance.
void ZODDrawTruetypeText::AppendBreak(bool lineBreak, bool updateExtents, float advance) {
  const int count = characters_.GetLength();
  const bool endsInSpace = count > 0 && iswspace(characters_.GetAt(count - 1));
  // A run of nothing but white space must not take the replacing branch: trimming would empty it
  // and leave no last character to look at.
  bool allSpace = true;
  for (int i = 0; i < count && allSpace; ++i) allSpace = iswspace(characters_.GetAt(i)) != 0;
  // Taken before any trimming, which shortens both together. If the advances did not match the
  // characters before, none is added for the break.
  const bool advancesInStep = advances_.size() == static_cast<size_t>(count);

  if (lineBreak && advance == 0.0f && endsInSpace && !allSpace) {
    RemoveTrailingWhiteSpace();
    const int last = characters_.GetLength() - 1;
    if (characters_.GetAt(last) != u'-') {
      characters_ += u"\n";
      // The line feed takes no width: it ends where the character before it ends.
      if (advancesInStep) advances_.push_back(cumulative_ ? PositionOf(last) : 0.0f);
    }
  } else {
    if (lineBreak) RemoveTrailingWhiteSpace();
    baselineLength_ += advance;
    // The cumulative entry is the new length: ends 5, 12 and an advance of 3 add 15. This relies
    // on the length having matched the last end.
    if (advancesInStep) advances_.push_back(cumulative_ ? baselineLength_ : advance);
    characters_ += lineBreak ? u"\n" : u" ";
  }
  if (updateExtents) UpdateExtents();
}

// A negative amount widens the last character. Only the last entry changes, so the same
// subtraction serves own widths and cumulative ends alike.
void ZODDrawTruetypeText::ShrinkLastAdvance(float amount, bool updateExtents) {
  const int count = characters_.GetLength();
  if (count == 0 || advances_.size() != static_cast<size_t>(count)) return;
  if (amount < 0.0f) {
    advances_.back() -= amount;
    baselineLength_ -= amount;
  } else {
    // Limits the cut to the character's own width: with ends 5, 12 an amount of 10 is cut to 7,
    // leaving 5, 5, so the last character never ends before it starts.
    amount = std::min(amount, GetAdvance(count - 1));
    advances_.back() -= amount;
    baselineLength_ -= amount;
  }
  if (updateExtents) UpdateExtents();
}

}  // namespace OXU
