/*
 * Turns typed page texts into page indices and back. Parsing goes in stages: the grammar is
 * checked first, then the items are read as numbers, then the bounds and the running total are
 * checked, and the pages are listed last. The item reader relies on that order, since it steps
 * over commas without looking at them. The complement is built from the parsed list, so it fails
 * wherever parsing does.
 */
#include "ui/shell/PageRanges.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace OXU {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// One item of a valid text: its first and last page number, held at `ceiling` + 1 so that a
// number of any length stays comparable without overflow.
struct PageRangeItem {
  int64_t first;
  int64_t last;
};

// With a ceiling of 50, "999" reads as 9, 51, 51: still above the ceiling, so the caller's bounds
// check refuses it.
int64_t ReadNumber(const char16_t* text, int length, int& at, int64_t ceiling) {
  int64_t value = 0;
  for (; at < length && IsDigit(text[at]); ++at) value = std::min(value * 10 + (text[at] - u'0'), ceiling + 1);
  return value;
}

// The items of a valid text; false when there are more than the limit allows.
bool ReadItems(const DLString& text, int64_t ceiling, std::vector<PageRangeItem>& items) {
  const char16_t* data = text.GetData();
  const int length = text.GetLength();
  for (int at = 0; at < length;) {
    if (static_cast<int>(items.size()) == kMaxPageRangeItems) return false;
    PageRangeItem item{};
    item.first = item.last = ReadNumber(data, length, at, ceiling);
    if (at < length && data[at] == u'-') {
      ++at;
      item.last = ReadNumber(data, length, at, ceiling);
    }
    items.push_back(item);
    // After the last item this steps one past the length, which ends the loop.
    ++at;  // the comma
  }
  return true;
}

void AppendRun(DLString& out, int first, int last, bool firstRun) {
  if (!firstRun) out += u",";
  out += first;
  if (last != first) {
    out += u"-";
    out += last;
  }
}

}  // namespace

// Dropping characters can join numbers ("1 2" becomes "12"), and the result may still be an
// invalid range.
bool FilterPageRangeText(DLString& text) {
  std::u16string kept;
  const char16_t* data = text.GetData();
  for (int i = 0; i < text.GetLength(); ++i) {
    if (IsDigit(data[i]) || data[i] == u',' || data[i] == u'-') kept.push_back(data[i]);
  }
  if (static_cast<int>(kept.size()) == text.GetLength()) return false;
  text = DLString(kept.c_str());
  return true;
}

bool IsPageRangeTextValid(const DLString& text) {
  enum class Kind { None, Digit, Dash, Comma };
  const char16_t* data = text.GetData();
  Kind previous = Kind::None;
  Kind previousSeparator = Kind::None;
  for (int i = 0; i < text.GetLength(); ++i) {
    const char16_t c = data[i];
    if (IsDigit(c)) {
      previous = Kind::Digit;
      continue;
    }
    if (c != u',' && c != u'-') return false;
    const Kind separator = c == u',' ? Kind::Comma : Kind::Dash;
    if (previous != Kind::Digit) return false;
    // A comma in between allows the next dash: "1-2,3-4" passes, "1-2-3" does not.
    if (separator == Kind::Dash && previousSeparator == Kind::Dash) return false;
    previous = previousSeparator = separator;
  }
  // Refuses an empty text as well as one that ends in a separator.
  return previous == Kind::Digit;
}

bool ParsePageRange(const DLString& text, int pageCount, std::vector<int>& pages) {
  pages.clear();
  if (!IsPageRangeTextValid(text) || pageCount < 1) return false;
  std::vector<PageRangeItem> items;
  if (!ReadItems(text, pageCount, items)) return false;
  int64_t total = 0;
  for (const PageRangeItem& item : items) {
    if (item.first < 1 || item.first > pageCount || item.last < 1 || item.last > pageCount) return false;
    // Both ends count, in either direction: "3-1" adds 3. Repeated pages add up too.
    total += (item.first > item.last ? item.first - item.last : item.last - item.first) + 1;
    if (total > kMaxPageRangePages) return false;
  }
  pages.reserve(static_cast<size_t>(total));
  for (const PageRangeItem& item : items) {
    const int step = item.last < item.first ? -1 : 1;
    // The exit test follows the push, so the last page is included both upwards and downwards, and
    // a single page is listed once.
    for (int64_t page = item.first;; page += step) {
      pages.push_back(static_cast<int>(page - 1));
      if (page == item.last) break;
    }
  }
  return true;
}

bool GetPagesNotInRange(const DLString& text, int pageCount, std::vector<int>& pages) {
  if (!ParsePageRange(text, pageCount, pages)) return false;
  // One flag per page absorbs duplicates and order: "5,1-3" of 6 pages leaves indices 3 and 5.
  std::vector<bool> named(static_cast<size_t>(pageCount), false);
  for (const int page : pages) named[static_cast<size_t>(page)] = true;
  pages.clear();
  for (int page = 0; page < pageCount; ++page) {
    if (!named[static_cast<size_t>(page)]) pages.push_back(page);
  }
  return !pages.empty();
}

DLString FormatPageRange(const std::vector<int>& pages) {
  DLString out;
  if (pages.empty()) return out;
  int first = pages.front();
  int last = first;
  bool firstRun = true;
  for (size_t i = 1; i < pages.size(); ++i) {
    // Joins rising neighbours only, so 3, 2, 1 gives "3,2,1". Values are written unshifted;
    // indices from the parser need 1 added first. The 64-bit sum cannot overflow at the largest
    // int.
    if (static_cast<int64_t>(pages[i]) == static_cast<int64_t>(last) + 1) {
      last = pages[i];
      continue;
    }
    AppendRun(out, first, last, firstRun);
    firstRun = false;
    first = last = pages[i];
  }
  AppendRun(out, first, last, firstRun);
  return out;
}

}  // namespace OXU
