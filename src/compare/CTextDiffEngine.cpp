// The diff itself and the merge clean-up; the other clean-ups are in CTextDiffCleanup.cpp.
#include "compare/CTextDiffEngine.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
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

// The furthest reaching paths of the middle-snake search, one array for each direction. One pair
// serves every bisection of a comparison: a bisection is over before the halves it finds are
// compared, and each search makes ready only the diagonals it reaches, so a search of few steps
// over long texts costs its steps, not the texts' length.
class SnakePaths {
 public:
  // Makes room for diagonals -maxD to maxD around `offset` = maxD and starts an empty search. The
  // room is left as it comes: a page of it is touched only when a search reaches its diagonals.
  void Start(long long maxD) {
    const size_t length = static_cast<size_t>(2 * maxD);
    if (m_room < length) {
      m_forward.reset(new long long[length]);
      m_reverse.reset(new long long[length]);
      m_room = length;
    }
    m_length = static_cast<long long>(length);
    m_low = m_high = maxD;
    m_forward[static_cast<size_t>(maxD)] = m_reverse[static_cast<size_t>(maxD)] = -1;
  }
  // Makes diagonals -(d + 1) to d + 1 ready: those the search has not reached hold -1.
  void Reach(long long offset, long long d) {
    const long long low = std::max(0LL, offset - d - 1), high = std::min(m_length - 1, offset + d + 1);
    for (; m_low > low; --m_low) m_forward[m_low - 1] = m_reverse[m_low - 1] = -1;
    for (; m_high < high; ++m_high) m_forward[m_high + 1] = m_reverse[m_high + 1] = -1;
  }
  long long* Forward() { return m_forward.get(); }
  long long* Reverse() { return m_reverse.get(); }
  // The path on a diagonal of the array, -1 for one not reached (or outside the array).
  long long At(const long long* paths, long long index) const {
    return index >= m_low && index <= m_high ? paths[index] : -1;
  }

 private:
  std::unique_ptr<long long[]> m_forward, m_reverse;
  size_t m_room = 0;
  long long m_length = 0;
  long long m_low = 0, m_high = 0;  // the diagonals made ready, as array indexes
};

// The code units common to a[0...] and b[0...], at most n; as many at a time as fill a 64-bit
// word where they agree (the build is little-endian: the first unit is the word's low bits).
static_assert(std::endian::native == std::endian::little);
template <class Unit>
long long MatchForward(const Unit* a, const Unit* b, long long n) {
  constexpr long long kPerWord = sizeof(uint64_t) / sizeof(Unit);
  long long i = 0;
  if (n == 0 || a[0] != b[0]) return 0;
  for (; i + kPerWord <= n; i += kPerWord) {
    uint64_t wa, wb;
    std::memcpy(&wa, a + i, sizeof wa);
    std::memcpy(&wb, b + i, sizeof wb);
    if (wa != wb) return i + std::countr_zero(wa ^ wb) / (8 * static_cast<int>(sizeof(Unit)));
  }
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

// The code units common to the ends ...a[-1] and ...b[-1], at most n.
template <class Unit>
long long MatchBackward(const Unit* a, const Unit* b, long long n) {
  constexpr long long kPerWord = sizeof(uint64_t) / sizeof(Unit);
  long long i = 0;
  if (n == 0 || a[-1] != b[-1]) return 0;
  for (; i + kPerWord <= n; i += kPerWord) {
    uint64_t wa, wb;
    std::memcpy(&wa, a - i - kPerWord, sizeof wa);
    std::memcpy(&wb, b - i - kPerWord, sizeof wb);
    if (wa != wb) return i + std::countl_zero(wa ^ wb) / (8 * static_cast<int>(sizeof(Unit)));
  }
  while (i < n && a[-i - 1] == b[-i - 1]) ++i;
  return i;
}

// The two texts a comparison began with, each code unit also as one byte when the two hold no
// more than 256 different units between them (as nearly every text does): equal bytes are equal
// units, so the search finds the same paths reading half the memory, which it reads at places
// far apart. Texts that fit in a core's cache as they are keep their units alone.
constexpr size_t kLeastUnitsAsBytes = size_t{1} << 17;

class ByteTexts {
 public:
  ByteTexts(View text1, View text2) : m_base1(text1.data()), m_base2(text2.data()) {
    if (text1.size() + text2.size() < kLeastUnitsAsBytes) return;
    std::vector<int16_t> byteOf(0x10000, -1);
    int distinct = 0;
    for (View text : {text1, text2}) {
      for (char16_t c : text) {
        if (byteOf[c] >= 0) continue;
        if (distinct == 256) return;
        byteOf[c] = static_cast<int16_t>(distinct++);
      }
    }
    for (auto [text, bytes] : {std::pair{text1, &m_bytes1}, std::pair{text2, &m_bytes2}}) {
      bytes->resize(text.size());
      for (size_t i = 0; i < text.size(); ++i) (*bytes)[i] = static_cast<uint8_t>(byteOf[text[i]]);
    }
    m_ready = true;
  }
  bool Ready() const { return m_ready; }
  // The bytes of a part of the first or second text.
  const uint8_t* First(View part) const { return m_bytes1.data() + (part.data() - m_base1); }
  const uint8_t* Second(View part) const { return m_bytes2.data() + (part.data() - m_base2); }

 private:
  const char16_t* m_base1;
  const char16_t* m_base2;
  std::vector<uint8_t> m_bytes1, m_bytes2;
  bool m_ready = false;
};

// What every bisection of one comparison shares.
struct Search {
  SnakePaths paths;
  const ByteTexts& bytes;
};

// Diagonals far apart reach far apart places of the texts, so each step of a search over long
// texts waits on memory at every diagonal; asking for the places of a diagonal some way ahead
// lets those waits overlap. The place a later diagonal reaches first is known a step early.
constexpr long long kAhead = 16;

template <class Unit>
void FetchAhead(const Unit* a, long long lengthA, long long x, const Unit* b, long long lengthB, long long y) {
  if (x >= 0 && x < lengthA && y >= 0 && y < lengthB) {
    __builtin_prefetch(a + x);
    __builtin_prefetch(b + y);
  }
}

void DiffMain(const TextDiffSettings& settings, Search& search, View text1, View text2, TextDiffScript& out);

// Whether the sink lets the bisection take its next step.
bool MayContinue(const TextDiffSettings& settings, int step, int steps) {
  return settings.progress == nullptr ||
         settings.progress->ReportTextComparePageProgress(-1, -1, true, true, step, steps);
}

// Where the forward and reverse paths of the middle snake meet in the units a[0, len1) and
// b[0, len2); false when they did not (the sink stopped the search).
template <class Unit>
bool FindMiddleSnake(const TextDiffSettings& settings, SnakePaths& paths, const Unit* const a, const long long len1,
                     const Unit* const b, const long long len2, size_t& splitX, size_t& splitY) {
  const long long maxD = (len1 + len2 + 1) / 2;
  if (maxD <= 0) return false;
  const long long vOffset = maxD;
  paths.Start(maxD);
  long long* const v1 = paths.Forward();
  long long* const v2 = paths.Reverse();
  const long long delta = len1 - len2;
  // With an odd delta the forward path meets the reverse one, with an even the reverse meets it.
  const bool front = (delta % 2) != 0;
  long long k1start = 0, k1end = 0, k2start = 0, k2end = 0;
  const int steps = static_cast<int>(std::min<long long>(maxD, 0x7FFFFFFF));
  for (long long d = 0; d < maxD; ++d) {
    if (!MayContinue(settings, static_cast<int>(std::min<long long>(d, 0x7FFFFFFF)), steps)) return false;
    paths.Reach(vOffset, d);
    if (d == 0) v1[vOffset + 1] = v2[vOffset + 1] = 0;
    for (long long k1 = -d + k1start; k1 <= d - k1end; k1 += 2) {
      const long long k1Offset = vOffset + k1;
      if (k1 + kAhead < d - k1end) {
        const long long x = std::max(v1[k1Offset + kAhead - 1] + 1, v1[k1Offset + kAhead + 1]);
        FetchAhead(a, len1, x, b, len2, x - k1 - kAhead);
      }
      long long x1;
      if (k1 == -d || (k1 != d && v1[k1Offset - 1] < v1[k1Offset + 1]))
        x1 = v1[k1Offset + 1];
      else
        x1 = v1[k1Offset - 1] + 1;
      long long y1 = x1 - k1;
      if (x1 < len1 && y1 < len2) {
        const long long run = MatchForward(a + x1, b + y1, std::min(len1 - x1, len2 - y1));
        x1 += run;
        y1 += run;
      }
      v1[k1Offset] = x1;
      if (x1 > len1) {
        k1end += 2;  // ran off the right of the graph
      } else if (y1 > len2) {
        k1start += 2;  // ran off the bottom
      } else if (front) {
        const long long reverse = paths.At(v2, vOffset + delta - k1);
        if (reverse != -1 && x1 >= len1 - reverse) {
          splitX = static_cast<size_t>(x1);
          splitY = static_cast<size_t>(y1);
          return true;
        }
      }
    }
    for (long long k2 = -d + k2start; k2 <= d - k2end; k2 += 2) {
      const long long k2Offset = vOffset + k2;
      if (k2 + kAhead < d - k2end) {
        const long long x = std::max(v2[k2Offset + kAhead - 1] + 1, v2[k2Offset + kAhead + 1]);
        FetchAhead(a, len1, len1 - x - 1, b, len2, len2 - (x - k2 - kAhead) - 1);
      }
      long long x2;
      if (k2 == -d || (k2 != d && v2[k2Offset - 1] < v2[k2Offset + 1]))
        x2 = v2[k2Offset + 1];
      else
        x2 = v2[k2Offset - 1] + 1;
      long long y2 = x2 - k2;
      if (x2 < len1 && y2 < len2) {
        const long long run = MatchBackward(a + len1 - x2, b + len2 - y2, std::min(len1 - x2, len2 - y2));
        x2 += run;
        y2 += run;
      }
      v2[k2Offset] = x2;
      if (x2 > len1) {
        k2end += 2;
      } else if (y2 > len2) {
        k2start += 2;
      } else if (!front) {
        const long long k1Offset = vOffset + delta - k2;
        const long long x1 = paths.At(v1, k1Offset);
        if (x1 != -1 && x1 >= len1 - x2) {
          splitX = static_cast<size_t>(x1);
          splitY = static_cast<size_t>(vOffset + x1 - k1Offset);
          return true;
        }
      }
    }
  }
  return false;
}

// Both texts free of a common prefix and suffix, at least one not empty.
void DiffMiddle(const TextDiffSettings& settings, Search& search, View text1, View text2, TextDiffScript& out) {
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
  const long long len1 = static_cast<long long>(text1.size()), len2 = static_cast<long long>(text2.size());
  const bool met = search.bytes.Ready() ? FindMiddleSnake(settings, search.paths, search.bytes.First(text1), len1,
                                                          search.bytes.Second(text2), len2, x, y)
                                        : FindMiddleSnake(settings, search.paths, text1.data(), len1, text2.data(), len2,
                                                          x, y);
  if (!met) {
    Append(out, TextDiffOp::kDelete, text1);
    Append(out, TextDiffOp::kInsert, text2);
    return;
  }
  DiffMain(settings, search, text1.substr(0, x), text2.substr(0, y), out);
  DiffMain(settings, search, text1.substr(x), text2.substr(y), out);
}

void DiffMain(const TextDiffSettings& settings, Search& search, View text1, View text2, TextDiffScript& out) {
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
  DiffMiddle(settings, search, text1, text2, part);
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
  const ByteTexts bytes(text1, text2);
  Search search{{}, bytes};
  DiffMain(settings, search, text1, text2, script);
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
