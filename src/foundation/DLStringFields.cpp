// Lines, fields and page ranges of DLString.
#include <algorithm>
#include <string_view>

#include "foundation/DLString.h"
#include "platform/crt16/crt16.h"

namespace OXU {

namespace {

// Length of the line separator at p: LF, the character reference "&#10;" or the two characters
// backslash and n, as they appear in texts taken from markup attributes; 0 when none.
int TextLineSeparatorAt(const char16_t* p) {
  if (p[0] == u'\n') return 1;
  // The comparison stops at the first difference, so the terminator ends it when fewer than five
  // characters are left.
  if (wcsncmp(p, u"&#10;", 5) == 0) return 5;
  if (p[0] == u'\\' && p[1] == u'n') return 2;
  return 0;
}

// The ranges of a list like "1-3,7,12-9" as ParseNumberRanges reads it: only digits, and ','
// and '-' once a digit has been seen, are kept, so other characters join the digits around
// them ("pages 1 to 3" is 13); each ','-field gives the range from its first number to its last,
// clamped into [min, max], a field wholly outside them none. `visit(from, to)` takes each range
// in the list's order; outOfRange, when given, says whether any number lay outside.
template <class Visit>
void ForEachNumberRange(const DLString& text, int min, int max, bool* outOfRange, Visit&& visit) {
  // Cleared before the early return, so an empty text reports false and not the caller's old
  // value.
  if (outOfRange) *outOfRange = false;
  if (text.GetLength() <= 0) return;
  auto markOutOfRange = [&] {
    if (outOfRange) *outOfRange = true;
  };
  DLString filtered;
  // A '-' before the first digit is dropped, so "-5" reads as 5 and no number comes out negative.
  bool seenDigit = false;
  const char16_t* chars = text.GetData();
  for (int i = 0; i < text.GetLength(); ++i) {
    char16_t c = chars[i];
    if (iswdigit(c)) {
      seenDigit = true;
    } else if (!(seenDigit && (c == u',' || c == u'-'))) {
      continue;
    }
    filtered.Append(&c, 1);
  }
  while (filtered.GetLength() > 0 && !iswdigit(filtered.GetData()[filtered.GetLength() - 1])) filtered.DeleteRight(1);

  auto inside = [&](int v) { return v >= min && v <= max; };
  DLString field;
  for (int f = 0; filtered.GetToken(field, f, u',', 0, false); ++f) {
    std::vector<int> values;
    DLString value;
    for (int k = 0; field.GetToken(value, k, u'-', 0, false); ++k) values.push_back(_wtoi(value.GetData()));
    // An empty field counts as the number 0: "1,,3" with min 1 visits 1 and 3 and sets outOfRange.
    if (values.empty()) values.push_back(0);
    if (values.size() == 1) {
      if (inside(values[0])) visit(values[0], values[0]);
      else markOutOfRange();
      continue;
    }
    const int first = values.front(), last = values.back();
    if (!inside(first) || !inside(last)) markOutOfRange();
    if (!inside(first) && !inside(last)) continue;
    // The direction survives the clamping: with limits 1 to 10, "12-9" is visited as 10 down to 9.
    visit(std::clamp(first, min, max), std::clamp(last, min, max));
  }
}

}  // namespace

// Lines count from 0 and end at LF only, unlike in GetTextLine. An empty result means either an
// empty line or a line that does not exist.
DLString DLString::GetLine(int n) const {
  if (length_ == 0 || n < 0) return DLString();
  int start = 0;
  for (int line = 0; line < n; ++line) {
    const char16_t* lf = wcschr(buffer_ + start, u'\n');
    if (!lf) return DLString();
    start = static_cast<int>(lf - buffer_) + 1;
  }
  const char16_t* lf = wcschr(buffer_ + start, u'\n');
  int end = lf ? static_cast<int>(lf - buffer_) : length_;
  return DLString(buffer_ + start, end - start);
}

int DLString::GetLineCount() const {
  if (length_ == 0) return 0;
  int count = 1;
  for (int i = 0; i < length_;) {
    int separator = TextLineSeparatorAt(buffer_ + i);
    if (separator == 0) {
      ++i;
      continue;
    }
    // An LF as the very last character opens no further line: "a\n" counts 1, "a\nb" counts 2.
    if (i != length_ - 1) ++count;
    i += separator;
  }
  return count;
}

DLString DLString::GetTextLine(int n) const {
  if (length_ == 0 || n < 0) return DLString();
  int line = 0;
  int start = 0;
  for (int i = 0; i < length_;) {
    int separator = TextLineSeparatorAt(buffer_ + i);
    if (separator == 0) {
      ++i;
      continue;
    }
    if (line == n) return DLString(buffer_ + start, i - start);
    ++line;
    i += separator;
    start = i;
  }
  // The last line has no separator to end it, so it is returned here; a larger n gives an empty
  // string.
  return line == n ? DLString(buffer_ + start, length_ - start) : DLString();
}

const char16_t* DLString::FindSeparator(const char16_t* p, char16_t separator, char16_t quote,
                                        bool skipRepeated) {
  if (!p) return nullptr;
  for (; *p; ++p) {
    if (quote && *p == quote) {
      const char16_t* close = wcschr(p + 1, quote);
      if (!close) return nullptr;  // an unclosed quote hides every later separator
      // Resuming at the closing quote makes separators between the quotes invisible.
      p = close;
      continue;
    }
    if (*p == separator) {
      // The last separator of a run is returned, so a caller that goes on one character later
      // lands behind the whole run.
      if (skipRepeated) {
        while (p[1] == separator) ++p;
      }
      return p;
    }
  }
  return nullptr;
}

// Fields count from 0 and each call scans from the start. False means there is no such field and
// leaves out untouched, which is what ends the loops that call this with a rising index. An empty
// field still gives true: "a," has a field 1.
bool DLString::GetToken(DLString& out, int index, char16_t separator, char16_t quote,
                        bool skipRepeated) const {
  if (!buffer_ || index < 0) return false;
  const char16_t* start = buffer_;
  for (int i = 0; i < index; ++i) {
    const char16_t* s = FindSeparator(start, separator, quote, skipRepeated);
    if (!s) return false;
    start = s + 1;
  }
  const char16_t* end = FindSeparator(start, separator, quote, skipRepeated);
  if (!end) end = buffer_ + length_;
  DLString field(start, static_cast<int>(end - start));
  field.Trim(true, true);
  // Checked after trimming, so that the quotes are the outermost characters. With ';' and '"',
  // field 1 of a;"b;c";d is b;c, while a bare pair of quotes stays as it is.
  if (quote && field.length_ > 2 && field.buffer_[0] == quote &&
      field.buffer_[field.length_ - 1] == quote) {
    field = field.Mid(1, field.length_ - 2);
  }
  out = std::move(field);
  return true;
}

// Unlike GetToken, this neither trims nor knows quotes. found receives the separator that ended
// the field, or 0 when the text's end did.
bool DLString::GetTokenAny(DLString& out, int index, const DLString& separators,
                           char16_t* found) const {
  if (found) *found = 0;
  if (!buffer_ || index < 0) return false;
  const char16_t* set = separators.GetData();
  auto nextSeparator = [&](int from) {
    for (int i = from; i < length_; ++i) {
      // wcschr also matches the terminator of the set, so a zero character inside the text has to
      // be ruled out separately.
      if (wcschr(set, buffer_[i]) && buffer_[i]) return i;
    }
    return -1;
  };
  int start = 0;
  for (int i = 0; i < index; ++i) {
    int s = nextSeparator(start);
    if (s < 0) return false;
    start = s + 1;
  }
  int end = nextSeparator(start);
  if (end >= 0 && found) *found = buffer_[end];
  out = DLString(buffer_ + start, (end >= 0 ? end : length_) - start);
  return true;
}

// Numbers are appended to out without clearing it, so the returned size includes elements that
// were already there. A descending range is listed downwards: "5-3" adds 5, 4, 3.
int DLString::ParseNumberRanges(std::list<int>& out, bool sort, bool unique, int min, int max,
                                bool* outOfRange) const {
  ForEachNumberRange(*this, min, max, outOfRange, [&](int from, int to) {
    const int step = to < from ? -1 : 1;
    for (int v = from;; v += step) {
      out.push_back(v);
      // Testing before the step keeps v from overflowing when the range ends at the largest or
      // smallest int.
      if (v == to) break;
    }
  });
  if (length_ <= 0) return 0;
  if (unique) out.unique();
  if (sort) out.sort();
  return static_cast<int>(out.size());
}

// Counts without building the list; overlaps count twice, so "1-3,2" gives 4.
int64_t DLString::CountNumberRanges(int min, int max) const {
  int64_t count = 0;
  ForEachNumberRange(*this, min, max, nullptr, [&](int from, int to) {
    // Widened before subtracting, because the distance between two ints may not fit an int.
    count += (to < from ? int64_t{from} - to : int64_t{to} - from) + 1;
  });
  return count;
}

// Cuts at the whole separator string, without trimming. Neither this string nor separator may be
// an element of list, since clearing it would destroy them before they are read.
void DLString::SplitToVector(const DLString& separator, std::vector<DLString>& list) const {
  list.clear();
  const std::u16string_view whole(GetData(), static_cast<size_t>(length_));
  const std::u16string_view cut(separator.GetData(), static_cast<size_t>(separator.GetLength()));
  size_t start = 0;
  if (!cut.empty()) {
    for (size_t found = whole.find(cut); found != std::u16string_view::npos; found = whole.find(cut, start)) {
      list.emplace_back(whole.data() + start, static_cast<int>(found - start));
      start = found + cut.size();
    }
  }
  // Empty pieces between separators are kept but one at the end is not: "a,,b," gives "a", "" and
  // "b". With an empty separator the whole text becomes the single piece.
  if (start < whole.size()) list.emplace_back(whole.data() + start, static_cast<int>(whole.size() - start));
}

}  // namespace OXU
