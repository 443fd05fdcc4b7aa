// The clean-ups that make an exact script readable: semantic (with the boundary alignment and
// the overlap extraction) and efficiency.
#include <algorithm>
#include <vector>

#include "compare/CTextDiffEngine.h"
#include "platform/crt16/wide_ctype.h"

namespace OXU {

namespace {

bool IsLineBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

// Whether the text ends with a blank line: line feed, optional carriage return, line feed.
bool EndsWithBlankLine(const std::u16string& text) {
  const size_t n = text.size();
  if (n < 2 || text[n - 1] != u'\n') return false;
  // Accepts "\n\n" here and "\n\r\n" below.
  if (text[n - 2] == u'\n') return true;
  return n >= 3 && text[n - 2] == u'\r' && text[n - 3] == u'\n';
}

// Whether the text starts with a blank line: optional carriage return, line feed, twice.
bool StartsWithBlankLine(const std::u16string& text) {
  size_t i = 0;
  for (int line = 0; line < 2; ++line) {
    if (i < text.size() && text[i] == u'\r') ++i;
    if (i >= text.size() || text[i] != u'\n') return false;
    ++i;
  }
  return true;
}

// How good a place the boundary between the end of one and the start of two is for an edit.
int BoundaryScore(const std::u16string& one, const std::u16string& two) {
  // An empty side scores 10, more than the 8 that two blank-line boundaries reach together, so an
  // edit touching an empty equality wins over any inner place. The tests below run from worst to
  // best, and each relies on the earlier ones having failed.
  if (one.empty() || two.empty()) return 10;
  const char16_t last = one.back();
  const char16_t first = two.front();
  if (iswalnum(last) && iswalnum(first)) return 0;
  if (!iswspace(last) && !iswspace(first)) return 1;
  if (!IsLineBreak(last) && !IsLineBreak(first)) return 2;
  if (EndsWithBlankLine(one) || StartsWithBlankLine(two)) return 4;
  return 3;
}

size_t CommonSuffix(const std::u16string& a, const std::u16string& b) {
  const size_t n = std::min(a.size(), b.size());
  size_t i = 0;
  while (i < n && a[a.size() - 1 - i] == b[b.size() - 1 - i]) ++i;
  return i;
}

// Replaces an equality by a delete and an insert of its text when it is no longer than the larger
// edit total on each side. Delete "ab", equal "c", insert "de" folds, as 1 is at most 2 on both
// sides. Stored iterators and the text pointer must survive insertions into the script.
void FoldEqualities(TextDiffScript& script, bool& changed) {
  std::vector<TextDiffScript::iterator> equalities;
  const std::u16string* lastEquality = nullptr;
  size_t insertsBefore = 0, deletesBefore = 0, insertsAfter = 0, deletesAfter = 0;
  for (auto it = script.begin(); it != script.end();) {
    if (it->op == TextDiffOp::kEqual) {
      equalities.push_back(it);
      // What followed the previous equality is what precedes this one.
      insertsBefore = insertsAfter;
      deletesBefore = deletesAfter;
      insertsAfter = deletesAfter = 0;
      lastEquality = &it->text;
      ++it;
      continue;
    }
    (it->op == TextDiffOp::kInsert ? insertsAfter : deletesAfter) += it->text.size();
    if (lastEquality != nullptr && !lastEquality->empty() &&
        lastEquality->size() <= std::max(insertsBefore, deletesBefore) &&
        lastEquality->size() <= std::max(insertsAfter, deletesAfter)) {
      const auto equality = equalities.back();
      // The delete goes in front of the insert, the order ExtractOverlaps looks for.
      script.insert(equality, {TextDiffOp::kDelete, equality->text});
      equality->op = TextDiffOp::kInsert;
      equalities.pop_back();
      // The equality before the folded one is dropped too, so that it is judged again with the
      // larger edit now behind it. Each fold leaves one equality fewer, so the restarts end.
      if (!equalities.empty()) equalities.pop_back();
      it = equalities.empty() ? script.begin() : std::next(equalities.back());
      insertsBefore = deletesBefore = insertsAfter = deletesAfter = 0;
      lastEquality = nullptr;
      changed = true;
      continue;
    }
    ++it;
  }
}

// Turns text that ends a delete and starts the following insert into an equality between them:
// delete "abcxx", insert "xxdef" becomes delete "abc", equal "xx", insert "def".
void ExtractOverlaps(TextDiffScript& script) {
  for (auto it = script.begin(); it != script.end() && std::next(it) != script.end(); ++it) {
    const auto next = std::next(it);
    if (it->op != TextDiffOp::kDelete || next->op != TextDiffOp::kInsert) continue;
    const size_t overlap = CTextDiffEngine::CommonOverlap(it->text, next->text);
    if (overlap == 0) continue;
    script.insert(next, {TextDiffOp::kEqual, next->text.substr(0, overlap)});
    it->text.resize(it->text.size() - overlap);
    next->text.erase(0, overlap);
    if (it->text.empty()) script.erase(it);
    // Moves on to the insert, as the delete may just have been erased. If the insert is empty as
    // well, stepping back to the new equality lets the loop's increment reach the entry after it.
    it = next;
    if (it->text.empty()) it = std::prev(script.erase(it));
  }
}

}  // namespace

void CTextDiffEngine::CleanupSemantic(TextDiffScript& script) {
  bool changed = false;
  FoldEqualities(script, changed);
  // Merging must come before the overlap step: a folded equality left as a neighbouring delete and
  // insert of the same text would be taken for an overlap and become an equality again.
  if (changed) CleanupMerge(script);
  CleanupSemanticLossless(script);
  ExtractOverlaps(script);
}

// Slides an edit between two equalities to its best boundary without changing either document's
// text. Equal "The c", insert "at c", equal "ame." becomes equal "The ", insert "cat ", equal
// "came.".
void CTextDiffEngine::CleanupSemanticLossless(TextDiffScript& script) {
  // Fewer than three entries cannot hold an edit between equalities, and std::next needs a script
  // that is not empty.
  if (script.size() < 3) return;
  for (auto it = std::next(script.begin()); it != script.end() && std::next(it) != script.end(); ++it) {
    auto before = std::prev(it);
    auto after = std::next(it);
    if (before->op != TextDiffOp::kEqual || after->op != TextDiffOp::kEqual) continue;
    std::u16string equality1 = before->text;
    std::u16string edit = it->text;
    std::u16string equality2 = after->text;
    // First as far left as the edit's end allows.
    const size_t common = CommonSuffix(equality1, edit);
    if (common != 0) {
      const std::u16string shared = edit.substr(edit.size() - common);
      equality1.resize(equality1.size() - common);
      edit = shared + edit.substr(0, edit.size() - common);
      equality2 = shared + equality2;
    }
    std::u16string best1 = equality1, bestEdit = edit, best2 = equality2;
    int bestScore = BoundaryScore(equality1, edit) + BoundaryScore(edit, equality2);
    // Then one character at a time to the right; ties go to the rightmost place.
    while (!edit.empty() && !equality2.empty() && edit.front() == equality2.front()) {
      equality1 += edit.front();
      edit = edit.substr(1) + equality2.front();
      equality2.erase(0, 1);
      const int score = BoundaryScore(equality1, edit) + BoundaryScore(edit, equality2);
      if (score >= bestScore) {
        bestScore = score;
        best1 = equality1;
        bestEdit = edit;
        best2 = equality2;
      }
    }
    // The search worked on copies, so an edit already in the best place leaves the script
    // untouched.
    if (before->text == best1) continue;
    it->text = std::move(bestEdit);
    if (best1.empty()) {
      script.erase(before);
    } else {
      before->text = std::move(best1);
    }
    if (best2.empty()) {
      script.erase(after);
    } else {
      after->text = std::move(best2);
    }
  }
}

// Folds equalities shorter than the edit cost when enough kinds of edit surround them. At cost 4,
// up to 3 characters fold with an insert and a delete on both sides, but only 1 character with
// three of those four.
void CTextDiffEngine::CleanupEfficiency(const TextDiffSettings& settings, TextDiffScript& script) {
  // A negative cost counts as 0, and then nothing is short enough to fold.
  const size_t cost = static_cast<size_t>(std::max<int>(settings.editCost, 0));
  bool changed = false;
  std::vector<TextDiffScript::iterator> candidates;
  bool insertBefore = false, deleteBefore = false, insertAfter = false, deleteAfter = false;
  for (auto it = script.begin(); it != script.end();) {
    if (it->op == TextDiffOp::kEqual) {
      if (it->text.size() < cost && (insertAfter || deleteAfter)) {
        candidates.push_back(it);
        insertBefore = insertAfter;
        deleteBefore = deleteAfter;
      } else {
        // A long equality, or one with no edit before it, ends the chain of candidates.
        candidates.clear();
      }
      insertAfter = deleteAfter = false;
      ++it;
      continue;
    }
    (it->op == TextDiffOp::kDelete ? deleteAfter : insertAfter) = true;
    const int flags = insertBefore + deleteBefore + insertAfter + deleteAfter;
    if (!candidates.empty() && (flags == 4 || (candidates.back()->text.size() < cost / 2 && flags == 3))) {
      const auto equality = candidates.back();
      script.insert(equality, {TextDiffOp::kDelete, equality->text});
      equality->op = TextDiffOp::kInsert;
      candidates.pop_back();
      changed = true;
      if (insertBefore && deleteBefore) {
        // Nothing before the folded equality can fold because of it.
        insertAfter = deleteAfter = true;
        candidates.clear();
        ++it;
        continue;
      }
      // The fold put both an insert and a delete behind the previous candidate, so the scan goes
      // back far enough to judge that one again.
      if (!candidates.empty()) candidates.pop_back();
      it = candidates.empty() ? script.begin() : std::next(candidates.back());
      insertAfter = deleteAfter = false;
      continue;
    }
    ++it;
  }
  if (changed) CleanupMerge(script);
}

}  // namespace OXU
