// The diff itself and the merge clean-up; the other clean-ups are in CTextDiffCleanup.cpp.
#include "compare/CTextDiffEngine.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "displaylist/elements/CDLUICallback.h"
#include "foundation/DLString.h"

namespace OXU {

namespace {

using View = std::u16string_view;

size_t CommonPrefix(View a, View b) {
  const size_t n = std::min(a.size(), b.size());
  size_t i = 0;
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

size_t CommonSuffix(View a, View b) {
  const size_t n = std::min(a.size(), b.size());
  size_t i = 0;
  while (i < n && a[a.size() - 1 - i] == b[b.size() - 1 - i]) ++i;
  return i;
}

void Append(TextDiffScript& script, TextDiffOp op, View text) {
  if (!text.empty()) script.push_back({op, std::u16string(text)});
}

void DiffMain(const TextDiffSettings& settings, View text1, View text2, TextDiffScript& out);

// Whether the sink lets the bisection take its next step.
bool MayContinue(const TextDiffSettings& settings, int step, int steps) {
  return settings.progress == nullptr ||
         settings.progress->ReportTextComparePageProgress(-1, -1, true, true, step, steps);
}

// Where the forward and reverse paths of the middle snake meet; false when they did not (the
// sink stopped the search).
bool FindMiddleSnake(const TextDiffSettings& settings, View text1, View text2, size_t& splitX, size_t& splitY) {
  const long long len1 = static_cast<long long>(text1.size());
  const long long len2 = static_cast<long long>(text2.size());
  const long long maxD = (len1 + len2 + 1) / 2;
  if (maxD <= 0) return false;
  const long long vOffset = maxD;
  const long long vLength = 2 * maxD;
  std::vector<long long> v1(static_cast<size_t>(vLength), -1);
  std::vector<long long> v2(static_cast<size_t>(vLength), -1);
  v1[static_cast<size_t>(vOffset + 1)] = 0;
  v2[static_cast<size_t>(vOffset + 1)] = 0;
  const long long delta = len1 - len2;
  // With an odd delta the forward path meets the reverse one, with an even the reverse meets it.
  const bool front = (delta % 2) != 0;
  long long k1start = 0, k1end = 0, k2start = 0, k2end = 0;
  const int steps = static_cast<int>(std::min<long long>(maxD, 0x7FFFFFFF));
  for (long long d = 0; d < maxD; ++d) {
    if (!MayContinue(settings, static_cast<int>(std::min<long long>(d, 0x7FFFFFFF)), steps)) return false;
    for (long long k1 = -d + k1start; k1 <= d - k1end; k1 += 2) {
      const long long k1Offset = vOffset + k1;
      long long x1;
      if (k1 == -d || (k1 != d && v1[k1Offset - 1] < v1[k1Offset + 1]))
        x1 = v1[k1Offset + 1];
      else
        x1 = v1[k1Offset - 1] + 1;
      long long y1 = x1 - k1;
      while (x1 < len1 && y1 < len2 && text1[x1] == text2[y1]) {
        ++x1;
        ++y1;
      }
      v1[k1Offset] = x1;
      if (x1 > len1) {
        k1end += 2;  // ran off the right of the graph
      } else if (y1 > len2) {
        k1start += 2;  // ran off the bottom
      } else if (front) {
        const long long k2Offset = vOffset + delta - k1;
        if (k2Offset >= 0 && k2Offset < vLength && v2[k2Offset] != -1) {
          const long long x2 = len1 - v2[k2Offset];
          if (x1 >= x2) {
            splitX = static_cast<size_t>(x1);
            splitY = static_cast<size_t>(y1);
            return true;
          }
        }
      }
    }
    for (long long k2 = -d + k2start; k2 <= d - k2end; k2 += 2) {
      const long long k2Offset = vOffset + k2;
      long long x2;
      if (k2 == -d || (k2 != d && v2[k2Offset - 1] < v2[k2Offset + 1]))
        x2 = v2[k2Offset + 1];
      else
        x2 = v2[k2Offset - 1] + 1;
      long long y2 = x2 - k2;
      while (x2 < len1 && y2 < len2 && text1[len1 - x2 - 1] == text2[len2 - y2 - 1]) {
        ++x2;
        ++y2;
      }
      v2[k2Offset] = x2;
      if (x2 > len1) {
        k2end += 2;
      } else if (y2 > len2) {
        k2start += 2;
      } else if (!front) {
        const long long k1Offset = vOffset + delta - k2;
        if (k1Offset >= 0 && k1Offset < vLength && v1[k1Offset] != -1) {
          const long long x1 = v1[k1Offset];
          const long long y1 = vOffset + x1 - k1Offset;
          if (x1 >= len1 - x2) {
            splitX = static_cast<size_t>(x1);
            splitY = static_cast<size_t>(y1);
            return true;
          }
        }
      }
    }
  }
  return false;
}

// Both texts free of a common prefix and suffix, at least one not empty.
void DiffMiddle(const TextDiffSettings& settings, View text1, View text2, TextDiffScript& out) {
  if (text1.empty()) return Append(out, TextDiffOp::kInsert, text2);
  if (text2.empty()) return Append(out, TextDiffOp::kDelete, text1);
  const bool firstLonger = text1.size() > text2.size();
  const View longer = firstLonger ? text1 : text2;
  const View shorter = firstLonger ? text2 : text1;
  const size_t at = longer.find(shorter);
  if (at != View::npos) {
    const TextDiffOp op = firstLonger ? TextDiffOp::kDelete : TextDiffOp::kInsert;
    Append(out, op, longer.substr(0, at));
    Append(out, TextDiffOp::kEqual, shorter);
    Append(out, op, longer.substr(at + shorter.size()));
    return;
  }
  if (shorter.size() == 1) {
    Append(out, TextDiffOp::kDelete, text1);
    Append(out, TextDiffOp::kInsert, text2);
    return;
  }
  size_t x = 0, y = 0;
  if (!FindMiddleSnake(settings, text1, text2, x, y)) {
    Append(out, TextDiffOp::kDelete, text1);
    Append(out, TextDiffOp::kInsert, text2);
    return;
  }
  // The search's arrays are gone before the halves are compared.
  DiffMain(settings, text1.substr(0, x), text2.substr(0, y), out);
  DiffMain(settings, text1.substr(x), text2.substr(y), out);
}

void DiffMain(const TextDiffSettings& settings, View text1, View text2, TextDiffScript& out) {
  if (text1 == text2) return Append(out, TextDiffOp::kEqual, text1);
  const size_t prefix = CommonPrefix(text1, text2);
  const View head = text1.substr(0, prefix);
  text1.remove_prefix(prefix);
  text2.remove_prefix(prefix);
  const size_t suffix = CommonSuffix(text1, text2);
  const View tail = text1.substr(text1.size() - suffix);
  text1.remove_suffix(suffix);
  text2.remove_suffix(suffix);
  TextDiffScript part;
  Append(part, TextDiffOp::kEqual, head);
  DiffMiddle(settings, text1, text2, part);
  Append(part, TextDiffOp::kEqual, tail);
  CTextDiffEngine::CleanupMerge(part);
  out.splice(out.end(), part);
}

bool IsEdit(const TextDiff& diff) { return diff.op != TextDiffOp::kEqual; }

// The first pass of the merge: runs of edits become one delete and one insert, with their
// common ends moved into the equalities around them. The script ends with an equality (the
// caller's end marker).
void MergeRuns(TextDiffScript& script) {
  size_t deletes = 0, inserts = 0;
  std::u16string deleted, inserted;
  auto runStart = script.end();
  for (auto it = script.begin(); it != script.end(); ++it) {
    if (IsEdit(*it)) {
      if (deletes + inserts == 0) runStart = it;
      (it->op == TextDiffOp::kDelete ? deletes : inserts)++;
      (it->op == TextDiffOp::kDelete ? deleted : inserted) += it->text;
      continue;
    }
    if (deletes + inserts > 1) {
      const bool atStart = runStart == script.begin();
      script.erase(runStart, it);
      if (deletes != 0 && inserts != 0) {
        const size_t prefix = CommonPrefix(inserted, deleted);
        if (prefix != 0) {
          if (atStart) {
            script.insert(script.begin(), {TextDiffOp::kEqual, inserted.substr(0, prefix)});
          } else {
            TextDiff& before = *std::prev(it);
            if (before.op != TextDiffOp::kEqual)
              throw std::logic_error("Previous diff should have been an equality.");
            before.text += inserted.substr(0, prefix);
          }
          inserted.erase(0, prefix);
          deleted.erase(0, prefix);
        }
        const size_t suffix = CommonSuffix(inserted, deleted);
        if (suffix != 0) {
          it->text.insert(0, inserted.substr(inserted.size() - suffix));
          inserted.resize(inserted.size() - suffix);
          deleted.resize(deleted.size() - suffix);
        }
      }
      if (!deleted.empty()) script.insert(it, {TextDiffOp::kDelete, deleted});
      if (!inserted.empty()) script.insert(it, {TextDiffOp::kInsert, inserted});
    } else if (deletes + inserts == 0 && it != script.begin() && std::prev(it)->op == TextDiffOp::kEqual) {
      auto before = std::prev(it);
      before->text += it->text;
      script.erase(it);
      it = before;
    }
    deletes = inserts = 0;
    deleted.clear();
    inserted.clear();
  }
}

// The second pass: a single edit between two equalities that ends with the one before it, or
// starts with the one after it, slides over it. True when one did.
bool ShiftEdits(TextDiffScript& script) {
  bool shifted = false;
  if (script.size() < 3) return false;
  for (auto it = std::next(script.begin()); it != script.end() && std::next(it) != script.end(); ++it) {
    const auto before = std::prev(it);
    const auto after = std::next(it);
    if (before->op != TextDiffOp::kEqual || after->op != TextDiffOp::kEqual) continue;
    std::u16string& edit = it->text;
    const std::u16string& left = before->text;
    const std::u16string& right = after->text;
    if (edit.size() >= left.size() && edit.compare(edit.size() - left.size(), left.size(), left) == 0) {
      edit = left + edit.substr(0, edit.size() - left.size());
      after->text = left + right;
      script.erase(before);
      it = after;
      shifted = true;
    } else if (edit.size() >= right.size() && edit.compare(0, right.size(), right) == 0) {
      before->text += right;
      edit = edit.substr(right.size()) + right;
      script.erase(after);
      shifted = true;
    }
  }
  return shifted;
}

}  // namespace

std::string EscapedUtf8(std::u16string_view text) {
  std::u16string escaped;
  for (char16_t c : text) {
    switch (c) {
      case u'\n': escaped += u"\\n"; break;
      case u'\r': escaped += u"\\r"; break;
      case u'\t': escaped += u"\\t"; break;
      case u'"': escaped += u"\\\""; break;
      case u'\\': escaped += u"\\\\"; break;
      default: escaped += c;
    }
  }
  DLString copy(escaped.data(), static_cast<int>(escaped.size()));
  return copy.ToMultiByte(false, DLString::EncUTF8, false);
}

std::string Describe(const TextDiff& diff) {
  static const char* const kNames[] = {"delete", "insert", "equal"};
  return std::string(kNames[static_cast<int>(diff.op)]) + " \"" + EscapedUtf8(diff.text) + "\"";
}

TextDiffScript CTextDiffEngine::Diff(const TextDiffSettings& settings, std::u16string_view text1,
                                     std::u16string_view text2) {
  TextDiffScript script;
  DiffMain(settings, text1, text2, script);
  return script;
}

void CTextDiffEngine::CleanupMerge(TextDiffScript& script) {
  script.remove_if([](const TextDiff& diff) { return diff.text.empty(); });
  for (;;) {
    script.push_back({TextDiffOp::kEqual, {}});
    MergeRuns(script);
    if (script.back().text.empty()) script.pop_back();
    if (!ShiftEdits(script)) return;
  }
}

size_t CTextDiffEngine::CommonOverlap(std::u16string_view text1, std::u16string_view text2) {
  if (text1.empty() || text2.empty()) return 0;
  if (text1.size() > text2.size()) text1 = text1.substr(text1.size() - text2.size());
  if (text2.size() > text1.size()) text2 = text2.substr(0, text1.size());
  const size_t length = text1.size();
  if (text1 == text2) return length;
  size_t best = 0;
  for (size_t candidate = 1;;) {
    const View pattern = text1.substr(length - candidate);
    const size_t found = text2.find(pattern);
    if (found == View::npos) return best;
    candidate += found;
    if (found == 0 || text1.substr(length - candidate) == text2.substr(0, candidate)) {
      best = candidate;
      ++candidate;
    }
  }
}

}  // namespace OXU
