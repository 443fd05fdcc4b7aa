#include "displaylist/document/ZODPageTextCleanup.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <utility>
#include <vector>

#include "displaylist/document/TextReadingOrder.h"
#include "displaylist/document/ZODPage.h"
#include "displaylist/elements/ZODDrawTruetypeText.h"
#include "displaylist/elements/ZODPageTextLines.h"
#include "platform/crt16/wide_ctype.h"

namespace OXU {

namespace {

constexpr float kAngleTolerance = 1e-4f;

ZODDrawTruetypeText* TextOf(const ZODPageTextRun& run) { return dynamic_cast<ZODDrawTruetypeText*>(run.element); }

bool IsUpright(float orientation) { return std::fabs(orientation) < kAngleTolerance; }

bool IsTurnedUpright(float orientation) {
  return std::fabs(std::fabs(orientation) - std::numbers::pi_v<float> / 2) < kAngleTolerance;
}

// Runs found under different transforms (different block inserts) are never compared: their
// places are in different spaces.
bool SameSpace(const ZODPageTextRun& a, const ZODPageTextRun& b) {
  if (a.hasMatrix != b.hasMatrix) return false;
  if (!a.hasMatrix) return true;
  for (int i = 0; i < 9; ++i)
    if (std::fabs(a.matrix.At(i / 3, i % 3) - b.matrix.At(i / 3, i % 3)) >= 1e-6) return false;
  return true;
}

ZODPageTextLines CollectLines(ZODPage& page, bool joinRuns) {
  ZODPageTextLines lines(joinRuns);
  page.GetDisplayList().CollectTextLines(lines, nullptr);
  page.GetDisplayList().Rewind();
  return lines;
}

// The pairs of runs whose extents overlap, each as (earlier, later) in drawing order, ordered by
// the later one. A sweep up the page over the runs' lower edges tries only runs in one band:
// the lines of a page lie in narrow bands, so few pairs are tried.
std::vector<std::pair<size_t, size_t>> OverlappingRuns(const std::vector<const ZODPageTextRun*>& runs) {
  std::vector<size_t> upward(runs.size());
  std::iota(upward.begin(), upward.end(), size_t{0});
  std::sort(upward.begin(), upward.end(),
            [&runs](size_t a, size_t b) { return runs[a]->extents.minY < runs[b]->extents.minY; });
  std::vector<std::pair<size_t, size_t>> pairs;
  for (size_t i = 0; i < upward.size(); ++i) {
    const DLRect& lower = runs[upward[i]]->extents;
    for (size_t j = i + 1; j < upward.size() && runs[upward[j]]->extents.minY < lower.maxY; ++j)
      if (lower.Overlaps(runs[upward[j]]->extents)) pairs.push_back(std::minmax(upward[i], upward[j]));
  }
  std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second < b.second : a.first < b.first;
  });
  return pairs;
}

// Of two overlapping runs whose characters repeat each other, the one drawn later is the shadow
// (a run that holds all of an earlier one's characters and more keeps them: the earlier goes).
int MarkShadows(const ZODPageTextLines& lines) {
  std::vector<const ZODPageTextRun*> runs;
  for (const ZODPageTextLine& line : lines.GetLines())
    for (const ZODPageTextRun& run : line.runs)
      if (TextOf(run)) runs.push_back(&run);
  int marked = 0;
  for (const auto& [earlier, later] : OverlappingRuns(runs)) {
    ZODDrawTruetypeText* first = TextOf(*runs[earlier]);
    ZODDrawTruetypeText* text = TextOf(*runs[later]);
    if (first->IsShadow() || text->IsShadow() || !SameSpace(*runs[earlier], *runs[later])) continue;
    if (first->IsDuplicatedBy(*text)) {
      text->MarkAsShadow(true);
      ++marked;
    } else if (text->IsDuplicatedBy(*first)) {
      first->MarkAsShadow(true);
      ++marked;
    }
  }
  return marked;
}

DLRect LineExtents(const ZODPageTextLine& line) {
  DLRect extents = line.runs.front().extents;
  for (const ZODPageTextRun& run : line.runs) extents.Union(run.extents);
  return extents;
}

// An upright line one or two characters wide that sits right below the one before it, in the same
// column: how vertical writing reaches the page, a character or two at a time.
bool ContinuesColumn(const ZODPageTextLine& above, const ZODPageTextLine& below) {
  if (!IsUpright(above.orientation) || !IsUpright(below.orientation)) return false;
  const DLRect a = LineExtents(above);
  const DLRect b = LineExtents(below);
  const float height = a.GetHeight();
  if (height <= 0 || a.GetWidth() > 2.5f * height || b.GetWidth() > 2.5f * height) return false;
  const float shared = std::fmin(a.maxX, b.maxX) - std::fmax(a.minX, b.minX);
  const float gap = a.minY - b.maxY;  // page y runs up: the next character lies lower
  return shared > 0.5f * std::fmin(a.GetWidth(), b.GetWidth()) && gap > -0.25f * height && gap < 0.5f * height;
}

void MarkVertical(const ZODPageTextLine& line) {
  for (const ZODPageTextRun& run : line.runs)
    if (ZODDrawTruetypeText* text = TextOf(run)) text->SetVerticalLine(true);
}

// Which lines end a line of reading: on pages of East Asian text, lines turned upright and
// columns of upright characters are vertical lines and end only at the column's foot.
void FindVerticalLines(const std::vector<ZODPageTextLine>& lines, bool eastAsian, std::vector<bool>& endsReading) {
  endsReading.assign(lines.size(), true);
  if (!eastAsian) return;
  std::vector<bool> vertical(lines.size(), false);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (IsTurnedUpright(lines[i].orientation)) vertical[i] = true;
    if (i + 1 < lines.size() && ContinuesColumn(lines[i], lines[i + 1])) {
      vertical[i] = vertical[i + 1] = true;
      endsReading[i] = false;
    }
  }
  for (size_t i = 0; i < lines.size(); ++i)
    if (vertical[i]) MarkVertical(lines[i]);
}

// How far the next line starts after this one ends on the same baseline, or false when it does
// not continue it (another baseline, another direction, or behind it).
bool GapToNextOnBaseline(const ZODPageTextLine& line, const ZODPageTextLine& next, float& gap) {
  if (!IsUpright(line.orientation) || !IsUpright(next.orientation)) return false;
  const ZODPageTextRun& last = line.runs.back();
  const ZODPageTextRun& first = next.runs.front();
  if (!SameSpace(last, first)) return false;
  const float height = last.extents.GetHeight();
  if (std::fabs(last.extents.minY - first.extents.minY) > 0.25f * height) return false;
  gap = first.extents.minX - last.extents.maxX;
  return gap > -0.25f * height;
}

bool EndsInSpace(const DLString& text) {
  return text.GetLength() > 0 && iswspace(text.GetAt(text.GetLength() - 1));
}

// A line broken after a hyphen goes on in the next, on this page or the next one: no line feed
// comes between, as none comes after a hyphen that a blank follows, so that a word or a number
// broken there ("456-78-" above "9012") reads, and is found, as one.
bool EndsInHyphen(const DLString& text) { return text.GetLength() > 0 && text.GetAt(text.GetLength() - 1) == u'-'; }

// A space fills a gap of more than a tenth of the text height between words on one baseline;
// runs that overlap give up the overlap, so that no place along the line holds two characters.
void JoinOnBaseline(ZODDrawTruetypeText& text, const ZODDrawTruetypeText& next, float gap) {
  if (gap < 0.0f) {
    text.ShrinkLastAdvance(-gap, true);
    return;
  }
  const DLString& following = next.GetText();
  const bool spaced = EndsInSpace(text.GetText()) || (following.GetLength() > 0 && iswspace(following.GetAt(0)));
  if (!spaced && gap > 0.1f * text.GetTextHeight()) text.AppendBreak(false, true, gap);
}

void BreakLines(const std::vector<const ZODPageTextLine*>& lines, const std::vector<bool>& endsReading) {
  for (size_t i = 0; i < lines.size(); ++i) {
    ZODDrawTruetypeText* text = TextOf(lines[i]->runs.back());
    if (!text || text->IsShadow()) continue;
    const DLString& characters = text->GetText();
    if (characters.GetLength() > 0 && characters.GetAt(characters.GetLength() - 1) == u'\n') continue;
    if (!endsReading[i]) continue;
    float gap = 0.0f;
    ZODDrawTruetypeText* next = i + 1 < lines.size() ? TextOf(lines[i + 1]->runs.front()) : nullptr;
    if (next && GapToNextOnBaseline(*lines[i], *lines[i + 1], gap))
      JoinOnBaseline(*text, *next, gap);
    else if (!EndsInHyphen(characters))
      text->AppendBreak(true, true, 0.0f);
  }
}

// The lines of the page's own text (not those found in block definitions, whose places are in
// their own spaces) in reading order, each reading line as the collected lines it is read in.
std::vector<std::vector<size_t>> OrderPageLines(const std::vector<ZODPageTextLine>& lines) {
  std::vector<size_t> own;
  std::vector<TextReadingItem> items;
  for (size_t i = 0; i < lines.size(); ++i) {
    const ZODPageTextLine& line = lines[i];
    if (line.runs.empty() || line.runs.front().hasMatrix) continue;
    const ZODDrawTruetypeText* text = TextOf(line.runs.front());
    own.push_back(i);
    items.push_back({LineExtents(line), text && text->IsVerticalLine()});
  }
  std::vector<std::vector<size_t>> ordered = OrderTextForReading(items);
  for (auto& readingLine : ordered)
    for (size_t& item : readingLine) item = own[item];
  return ordered;
}

PageTextLines ElementsOf(const std::vector<ZODPageTextLine>& lines, const std::vector<std::vector<size_t>>& ordered) {
  PageTextLines elements;
  for (const auto& readingLine : ordered) {
    elements.emplace_back();
    for (size_t line : readingLine)
      for (const ZODPageTextRun& run : lines[line].runs) elements.back().push_back(run.element);
  }
  return elements;
}

}  // namespace

PageTextLines CleanUpPageText(ZODPage& page, bool joinRuns, int* shadowsMarked) {
  const int shadows = MarkShadows(CollectLines(page, joinRuns));
  if (shadowsMarked) *shadowsMarked = shadows;
  // Shadows take no part in lines: collect again without them.
  const ZODPageTextLines collected = CollectLines(page, joinRuns);
  const std::vector<ZODPageTextLine>& lines = collected.GetLines();
  std::vector<bool> endsReading;
  FindVerticalLines(lines, page.HoldsCJKText(), endsReading);

  // Lines end where the reader's eye leaves them: the page's own lines in reading order, then
  // those of block definitions as they were drawn.
  const std::vector<std::vector<size_t>> ordered = OrderPageLines(lines);
  std::vector<const ZODPageTextLine*> sequence;
  std::vector<bool> sequenceEnds;
  std::vector<bool> own(lines.size(), false);
  for (const auto& readingLine : ordered) {
    for (size_t line : readingLine) {
      sequence.push_back(&lines[line]);
      sequenceEnds.push_back(endsReading[line]);
      own[line] = true;
    }
  }
  BreakLines(sequence, sequenceEnds);
  sequence.clear();
  sequenceEnds.clear();
  for (size_t line = 0; line < lines.size(); ++line) {
    if (own[line]) continue;
    sequence.push_back(&lines[line]);
    sequenceEnds.push_back(endsReading[line]);
  }
  BreakLines(sequence, sequenceEnds);
  return ElementsOf(lines, ordered);
}

PageTextLines ReadPageTextLines(ZODPage& page, bool joinRuns) {
  const ZODPageTextLines collected = CollectLines(page, joinRuns);
  return ElementsOf(collected.GetLines(), OrderPageLines(collected.GetLines()));
}

}  // namespace OXU
