/*
 * Breaks a pane's text into display lines and measures it. The widths from MeasureCharacterWidths
 * go into WrapCompareText, whose lines point into the caller's text and width arrays, so both must
 * outlive the lines. Segments are then added to a line from left to right with AddSegment, and
 * Finish closes the row and computes the widths that painting relies on.
 */
#include "compare/TextCompareLine.h"

#include <algorithm>
#include <unordered_map>

#include "platform/crt16/wide_ctype.h"
#include "platform/gdi/Gdi.h"

namespace OXU {

void TextCompareLine::AddSegment(int kind, int32_t from, int32_t to, bool isAnchor, TextDifference* difference) {
  // An anchor covers no character, so the next segment may begin at its position: after an anchor
  // at 3, text from 3 leaves no gap, while text from 5 gets a plain segment 3..4 before it.
  const int32_t covered = segments.empty() ? 0 : (segments.back().anchor ? segments.back().first : segments.back().last + 1);
  if (from > covered) segments.push_back({nullptr, static_cast<int>(DifferenceKind::kUnchanged), 0, covered, from - 1, 0});
  segments.push_back({difference, kind, static_cast<uint8_t>(isAnchor), from, isAnchor ? from : to, 0});
}

int32_t TextCompareLine::Finish() {
  if (count > 0) {
    int32_t covered = 0;
    for (const TextCompareSegment& s : segments) covered = s.anchor ? std::max(covered, s.first) : s.last + 1;
    if (covered < count) AddSegment(static_cast<int>(DifferenceKind::kUnchanged), covered, count - 1, false, nullptr);
  }
  int32_t total = 0;
  for (int32_t i = 0; i < count; ++i) total += widths[i];
  for (TextCompareSegment& s : segments) {
    s.width = 0;
    if (s.anchor) continue;
    for (int32_t i = std::max(s.first, 0); i <= s.last && i < count; ++i) s.width += widths[i];
  }
  return total;
}

void WrapCompareText(TextCompareLines& lines, const char16_t* text, int32_t length,
                     const std::vector<int32_t>& pageLengths, const int32_t* widths, int32_t maxWidth, bool wrap) {
  if (!lines.empty() || !text || length <= 0 || !widths || maxWidth <= 0 || pageLengths.empty()) return;
  TextCompareLine* current = nullptr;
  int32_t width = 0;
  int32_t wordStart = -1;
  auto startLine = [&](int32_t at) {
    lines.push_back(std::make_unique<TextCompareLine>());
    current = lines.back().get();
    current->text = text + at;
    current->widths = widths + at;
    current->first = at;
    current->last = at - 1;
  };
  auto extend = [&](int32_t to) {
    current->last = to;
    current->count = to - current->first + 1;
  };
  for (int32_t i = 0; i < length; ++i) {
    const char16_t c = text[i];
    if (c == u'\n') {
      bool ownLine = current == nullptr;
      if (current && wrap) {
        for (int32_t j = current->first; j <= current->last && !ownLine; ++j) ownLine = !iswspace(text[j]);
      }
      if (ownLine) startLine(i);
      extend(i);
      current = nullptr;
      width = 0;
      wordStart = -1;
      continue;
    }
    if (wordStart < 0 && !iswspace(c)) wordStart = i;
    // With widths of 10 and maxWidth 50, "ab cde" breaks when d would reach 50: the first line is
    // cut to 0..2 and i goes back to 3, so that c starts the new line. A word that already opens
    // its line breaks at i instead.
    if (wrap && width + widths[i] >= maxWidth) {
      if (current && wordStart > current->first) {
        // The word moves whole to the new line.
        extend(wordStart - 1);
        i = wordStart;
      }
      startLine(i);
      extend(i);
      width = widths[i];
      wordStart = iswspace(text[i]) ? -1 : i;
    } else {
      if (!current) startLine(i);
      extend(i);
      width += widths[i];
    }
    // The word's start is forgotten only after the run of equal blanks behind it, so a blank that
    // does not fit takes along a word that does not open its line.
    if ((text[i] == u' ' || text[i] == u'\t') && (i == length - 1 || text[i + 1] != text[i])) wordStart = -1;
  }
}

std::vector<int32_t> MeasureCharacterWidths(HDC dc, const char16_t* text, int32_t length) {
  std::vector<int32_t> widths(static_cast<size_t>(std::max(length, 0)));
  std::unordered_map<char16_t, int32_t> known;
  for (int32_t i = 0; i < length; ++i) {
    auto found = known.find(text[i]);
    if (found == known.end()) {
      SIZE size{};
      const char16_t c = text[i];
      GetTextExtentPoint32W(dc, &c, 1, &size);
      found = known.emplace(c, static_cast<int32_t>(size.cx)).first;
    }
    widths[static_cast<size_t>(i)] = found->second;
  }
  return widths;
}

}  // namespace OXU
