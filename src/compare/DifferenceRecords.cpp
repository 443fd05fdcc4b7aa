/*
 * Turns an edit script into a list of records with inclusive position ranges in both texts, then
 * rewrites that list in place, pass by pass. InsertDifferenceRecords builds the records and
 * PolishDifferences runs the passes, whose order matters. A pass may leave gaps or outdated bounds
 * on unchanged records, because RealignUnchangedRuns derives those from the neighbouring
 * differences at the end. The list has to stay in text order throughout.
 */
#include "compare/DifferenceRecords.h"

#include <algorithm>

#include "compare/CTextDiffEngine.h"
#include "platform/crt16/wide_ctype.h"

namespace OXU {

namespace {

using Kind = DifferenceKind;
using View = std::u16string_view;

bool IsBlank(char16_t c) { return iswspace(c) != 0; }

// An empty range counts as blank: with first 5 and last 4 the loop never runs. DropBlankRecords
// thereby also removes a record that MoveCommonEnds has left without characters.
bool AllBlank(View text, int32_t first, int32_t last) {
  first = std::max(first, 0);
  last = std::min<int32_t>(last, static_cast<int32_t>(text.size()) - 1);
  for (int32_t i = first; i <= last; ++i)
    if (!IsBlank(text[static_cast<size_t>(i)])) return false;
  return true;
}

int32_t Length(int32_t first, int32_t last) { return last - first + 1; }

// Blanks of the run and of the one character on either side of it.
int BlanksAround(View text, int32_t first, int32_t last) {
  int count = 0;
  const int32_t from = std::max(first - 1, 0);
  const int32_t to = std::min<int32_t>(last + 1, static_cast<int32_t>(text.size()) - 1);
  for (int32_t i = from; i <= to; ++i) count += IsBlank(text[static_cast<size_t>(i)]);
  return count;
}

TextDifference Added(int32_t anchor1, int32_t first2, int32_t last2) {
  TextDifference r;
  r.kind = Kind::kAdded;
  r.anchor1 = anchor1;
  r.first2 = first2;
  r.last2 = last2;
  return r;
}

TextDifference Deleted(int32_t first1, int32_t last1, int32_t anchor2) {
  TextDifference r;
  r.kind = Kind::kDeleted;
  r.first1 = first1;
  r.last1 = last1;
  r.anchor2 = anchor2;
  return r;
}

TextDifference Ranges(Kind kind, int32_t first1, int32_t last1, int32_t first2, int32_t last2) {
  TextDifference r;
  r.kind = kind;
  r.first1 = first1;
  r.last1 = last1;
  r.first2 = first2;
  r.last2 = last2;
  return r;
}

// Where a record starts and ends in each text, an anchor standing for an empty run before it.
int32_t Start1(const TextDifference& r) { return r.kind == Kind::kAdded ? r.anchor1 : r.first1; }
int32_t Start2(const TextDifference& r) { return r.kind == Kind::kDeleted ? r.anchor2 : r.first2; }
int32_t End1(const TextDifference& r) { return r.kind == Kind::kAdded ? r.anchor1 - 1 : r.last1; }
int32_t End2(const TextDifference& r) { return r.kind == Kind::kDeleted ? r.anchor2 - 1 : r.last2; }

// One record from `from` to `to`, of the kind given.
TextDifference Spanning(const TextDifference& from, const TextDifference& to, Kind kind) {
  // An anchor stands for an empty run ending one before it. Added at anchor1 5 followed by Deleted
  // 5..7 gives start1 5 and end1 7, while end2 is the deletion's anchor2 minus 1, the last
  // inserted character.
  const int32_t start1 = Start1(from), start2 = Start2(from);
  const int32_t end1 = std::max(start1, End1(to)), end2 = std::max(start2, End2(to));
  if (kind == Kind::kAdded) return Added(start1, start2, end2);
  if (kind == Kind::kDeleted) return Deleted(start1, end1, start2);
  return Ranges(kind, start1, end1, start2, end2);
}

// Unchanged records made of blanks go too, through the default case. The differences on either
// side then become neighbours, so MergeNeighbours can join changed words that only a space
// separates.
void DropBlankRecords(View text1, View text2, TextDifferenceList& list) {
  list.remove_if([&](const TextDifference& r) {
    switch (r.kind) {
      case Kind::kAdded: return AllBlank(text2, r.first2, r.last2);
      case Kind::kDeleted: return AllBlank(text1, r.first1, r.last1);
      default: return AllBlank(text1, r.first1, r.last1) && AllBlank(text2, r.first2, r.last2);
    }
  });
}

// A run short enough to be absorbed between two changes, unless it spans a whole word.
bool IsShortRun(View text1, View text2, const TextDifference& r) {
  // The word "the" between two spaces scores 2 in BlanksAround and stays unchanged text if it does
  // so in both texts; inside "other" it scores 0 and may be absorbed.
  if (Length(r.first1, r.last1) > 6 || Length(r.first2, r.last2) > 6) return false;
  return !(BlanksAround(text1, r.first1, r.last1) >= 2 && BlanksAround(text2, r.first2, r.last2) >= 2);
}

void MergeNeighbours(View text1, View text2, TextDifferenceList& list) {
  // After a merge r stays where it is, so the grown record is tested against its new neighbour
  // before the loop moves on.
  for (auto r = list.begin(); r != list.end() && std::next(r) != list.end();) {
    const auto s = std::next(r);
    const bool rUnchanged = r->kind == Kind::kUnchanged, sUnchanged = s->kind == Kind::kUnchanged;
    if (!rUnchanged && !sUnchanged) {
      *r = Spanning(*r, *s, r->kind == s->kind ? r->kind : Kind::kChanged);
      list.erase(s);
    } else if (rUnchanged && sUnchanged) {
      *r = Spanning(*r, *s, Kind::kUnchanged);
      list.erase(s);
    } else if (!rUnchanged && std::next(s) != list.end() && std::next(s)->kind != Kind::kUnchanged &&
               IsShortRun(text1, text2, *s)) {
      const auto t = std::next(s);
      *r = Spanning(*r, *t, Kind::kChanged);
      list.erase(s, std::next(t));
    } else {
      ++r;
    }
  }
}

void RefineLongChanges(const TextDiffSettings& settings, View text1, View text2, TextDifferenceList& list) {
  for (auto r = list.begin(); r != list.end();) {
    if (r->kind != Kind::kChanged || Length(r->first1, r->last1) < 12 || Length(r->first2, r->last2) < 12) {
      ++r;
      continue;
    }
    const TextDiffScript script =
        CompareTexts(settings, text1.substr(static_cast<size_t>(r->first1), static_cast<size_t>(Length(r->first1, r->last1))),
                     text2.substr(static_cast<size_t>(r->first2), static_cast<size_t>(Length(r->first2, r->last2))));
    if (script.size() <= 1) {
      ++r;
      continue;
    }
    // The new records go in before r, with positions in the full texts, and r is erased
    // afterwards. The loop resumes behind them, so refined pieces are not refined again.
    InsertDifferenceRecords(script, r->first1, r->first2, list, r);
    r = list.erase(r);
  }
}

// One character is always left: blank, blank, a, blank at 3..6 becomes 5..5, and four blanks there
// become 6..6. A negative first marks a side the record lacks.
void TrimRange(View text, int32_t& first, int32_t& last) {
  if (first < 0) return;
  while (first < last && IsBlank(text[static_cast<size_t>(first)])) ++first;
  while (last > first && IsBlank(text[static_cast<size_t>(last)])) --last;
}

void TrimBlanks(View text1, View text2, TextDifferenceList& list) {
  for (TextDifference& r : list) {
    if (r.kind == Kind::kUnchanged) continue;
    TrimRange(text1, r.first1, r.last1);
    TrimRange(text2, r.first2, r.last2);
  }
}

// Hands the characters that both sides of a change share at their ends to the records around it.
// MergeNeighbours has left no two differences side by side, so these are unchanged runs; where the
// list starts or ends there is none, and the common characters stay.
void MoveCommonEnds(View text1, View text2, TextDifferenceList& list) {
  for (auto r = list.begin(); r != list.end(); ++r) {
    if (r->kind != Kind::kChanged) continue;
    const int32_t shorter = std::min(Length(r->first1, r->last1), Length(r->first2, r->last2));
    int32_t prefix = 0;
    while (prefix < shorter && text1[static_cast<size_t>(r->first1 + prefix)] == text2[static_cast<size_t>(r->first2 + prefix)])
      ++prefix;
    // Prefix and suffix may claim the same characters. For "aab" against "aaab" they are 2 and 3
    // with only 3 available, so suffix is cut to 1; with neighbours on both sides, the first range
    // ends up empty and the record becomes the added "a".
    int32_t suffix = 0;
    if (prefix < shorter) {
      while (suffix < shorter && text1[static_cast<size_t>(r->last1 - suffix)] == text2[static_cast<size_t>(r->last2 - suffix)])
        ++suffix;
    }
    while (prefix + suffix > shorter) (prefix > suffix ? prefix : suffix)--;
    if (prefix != 0 && r != list.begin()) {
      TextDifference& before = *std::prev(r);
      r->first1 += prefix;
      r->first2 += prefix;
      if (before.last1 >= 0) before.last1 += prefix;
      if (before.last2 >= 0) before.last2 += prefix;
    }
    if (suffix != 0 && std::next(r) != list.end()) {
      TextDifference& after = *std::next(r);
      r->last1 -= suffix;
      r->last2 -= suffix;
      if (after.first1 >= 0) after.first1 -= suffix;
      if (after.first2 >= 0) after.first2 -= suffix;
    }
    // An emptied side leaves an anchor where its run now starts.
    if (r->first1 > r->last1) *r = Added(r->first1, r->first2, r->last2);
    else if (r->first2 > r->last2) *r = Deleted(r->first1, r->last1, r->first2);
  }
}

void SplitBlankSides(View text1, View text2, TextDifferenceList& list) {
  for (TextDifference& r : list) {
    if (r.kind != Kind::kChanged) continue;
    // With both sides blank the record stays kChanged and is left for DropBlankRecords. With one
    // blank side, the start of that side becomes the anchor.
    const bool blank1 = AllBlank(text1, r.first1, r.last1), blank2 = AllBlank(text2, r.first2, r.last2);
    if (!blank1 && blank2) r = Deleted(r.first1, r.last1, r.first2);
    else if (blank1 && !blank2) r = Added(r.first1, r.first2, r.last2);
  }
}

// An anchor moves over the blanks that follow it in its text; the run of the other text then
// takes the blanks that follow it there.
void MoveAnchor(View anchorText, int32_t& anchor, View runText, int32_t& runLast) {
  int32_t moved = anchor;
  const int32_t size = static_cast<int32_t>(anchorText.size());
  while (moved >= 0 && moved < size && IsBlank(anchorText[static_cast<size_t>(moved)])) ++moved;
  // When only blanks remain up to the end of the text, neither the anchor nor the run moves.
  if (moved >= size) return;
  anchor = moved;
  const int32_t runSize = static_cast<int32_t>(runText.size());
  while (runLast + 1 < runSize && IsBlank(runText[static_cast<size_t>(runLast + 1)])) ++runLast;
}

void MoveAnchorsOverBlanks(View text1, View text2, TextDifferenceList& list) {
  for (TextDifference& r : list) {
    if (r.kind == Kind::kAdded) MoveAnchor(text1, r.anchor1, text2, r.last2);
    else if (r.kind == Kind::kDeleted) MoveAnchor(text2, r.anchor2, text1, r.last1);
  }
}

void RealignUnchangedRuns(TextDifferenceList& list) {
  for (auto r = list.begin(); r != list.end(); ++r) {
    while (r->kind == Kind::kUnchanged && std::next(r) != list.end() && std::next(r)->kind == Kind::kUnchanged) {
      *r = Spanning(*r, *std::next(r), Kind::kUnchanged);
      list.erase(std::next(r));
    }
  }
  // Each unchanged run takes the whole gap between its neighbours. After Deleted 5..7 with anchor2
  // 5, and before Changed 12..14 and 9..11, it becomes 8..11 and 5..8. The list's outer ends stay
  // as they are.
  for (auto r = list.begin(); r != list.end(); ++r) {
    if (r->kind != Kind::kUnchanged) continue;
    if (r != list.begin()) {
      r->first1 = End1(*std::prev(r)) + 1;
      r->first2 = End2(*std::prev(r)) + 1;
    }
    if (std::next(r) != list.end()) {
      r->last1 = Start1(*std::next(r)) - 1;
      r->last2 = Start2(*std::next(r)) - 1;
    }
  }
}

}  // namespace

void InsertDifferenceRecords(const TextDiffScript& script, int32_t first1, int32_t first2,
                             TextDifferenceList& list, TextDifferenceList::iterator where) {
  // From 0 and 0, equal "ab", delete "cd", insert "x", equal "e" gives unchanged 0..1 and 0..1,
  // changed 2..3 and 2..2, unchanged 4..4 and 3..3.
  int32_t a = first1, b = first2;
  for (auto it = script.begin(); it != script.end(); ++it) {
    const int32_t length = static_cast<int32_t>(it->text.size());
    switch (it->op) {
      case TextDiffOp::kInsert:
        list.insert(where, Added(a, b, b + length - 1));
        b += length;
        break;
      case TextDiffOp::kEqual:
        list.insert(where, Ranges(Kind::kUnchanged, a, a + length - 1, b, b + length - 1));
        a += length;
        b += length;
        break;
      case TextDiffOp::kDelete: {
        const auto next = std::next(it);
        // A deletion directly followed by an insertion is one change; moving the iterator onto the
        // insertion keeps it from being recorded twice. The reverse order yields two records,
        // which MergeNeighbours joins.
        if (next != script.end() && next->op == TextDiffOp::kInsert) {
          const int32_t inserted = static_cast<int32_t>(next->text.size());
          list.insert(where, Ranges(Kind::kChanged, a, a + length - 1, b, b + inserted - 1));
          b += inserted;
          it = next;
        } else {
          list.insert(where, Deleted(a, a + length - 1, b));
        }
        a += length;
        break;
      }
    }
  }
}

TextDiffScript CompareTexts(const TextDiffSettings& settings, std::u16string_view text1, std::u16string_view text2) {
  TextDiffScript script = CTextDiffEngine::Diff(settings, text1, text2);
  CTextDiffEngine::CleanupEfficiency(settings, script);
  CTextDiffEngine::CleanupSemantic(script);
  return script;
}

void PolishDifferences(const TextDiffSettings& settings, std::u16string_view text1, std::u16string_view text2,
                       TextDifferenceList& list) {
  DropBlankRecords(text1, text2, list);
  MergeNeighbours(text1, text2, list);
  // The first run steps past a difference before it joins two unchanged records behind it; the
  // second sees the joined run and can absorb it if it is short.
  MergeNeighbours(text1, text2, list);
  RefineLongChanges(settings, text1, text2, list);
  // Refining can bring back short unchanged runs between changes, which are absorbed here.
  MergeNeighbours(text1, text2, list);
  TrimBlanks(text1, text2, list);
  MoveCommonEnds(text1, text2, list);
  SplitBlankSides(text1, text2, list);
  // The two passes before may leave new blank edges or nothing but blanks, hence another trim and
  // drop.
  TrimBlanks(text1, text2, list);
  DropBlankRecords(text1, text2, list);
  MoveAnchorsOverBlanks(text1, text2, list);
  // Comes last because the passes above move the ends of differences and remove records, leaving
  // unchanged runs side by side or with outdated bounds.
  RealignUnchangedRuns(list);
}

}  // namespace OXU
