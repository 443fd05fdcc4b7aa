// The display lines of one compare pane: the pane's comparison text broken at line feeds (and,
// with wrapping on, at the pane width), each line carrying a row of segments that say which of
// its characters belong to which difference.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "compare/TextDifference.h"
#include "platform/gdi/GdiTypes.h"

namespace OXU {

struct TextComparePaintPass;

struct TextCompareSegment {
  static constexpr int kSelectedText = 4;

  TextDifference* difference = nullptr;  // null for plain text
  int kind = static_cast<int>(DifferenceKind::kUnchanged);  // a DifferenceKind, or kSelectedText
  uint8_t anchor = 0;  // a zero-width marker where the other pane's text was added or deleted
  // Line-relative, inclusive; -1 as first is the line start, as last the line end.
  int32_t first = -1, last = -1;
  int32_t width = 0;
};

struct TextCompareLine {
  const char16_t* text = nullptr;  // the line's first character in the comparison text
  const int32_t* widths = nullptr;  // its width in the pane's width array
  int32_t count = 0;
  int32_t first = 0, last = -1;  // positions in the comparison text
  int32_t y = 0;
  int32_t group = -1;
  std::vector<TextCompareSegment> segments;
  std::vector<TextCompareSegment> selection;

  // Appends a segment, a plain one first over any gap since the last segment (or the start).
  void AddSegment(int kind, int32_t from, int32_t to, bool anchor, TextDifference* difference);
  // Covers the rest of the line with a plain segment and measures every text segment; the
  // line's whole width.
  int32_t Finish();

  // Builds the selection overlay for the line-relative characters from..to (inclusive, -1 open
  // at that end): the segments with that part cut out as selected text. Its segment count.
  int OverlaySelection(int32_t from, int32_t to);
  // The character whose left half-range (from the previous character's middle to its own)
  // holds x, the line starting at startX; the count beyond the last character's middle.
  int32_t CaretFromX(int32_t x, int32_t startX) const;
  // Draws the line with its top left at (x, y), the overlay when it has one, and registers the
  // rectangles of its differences; `current` marks the line at both visible edges.
  void Paint(const TextComparePaintPass& pass, int32_t x, int32_t y, bool current) const;
};

using TextCompareLines = std::vector<std::unique_ptr<TextCompareLine>>;

// Appends the display lines of one pane's text; nothing when `lines` is not empty or when the
// text, its widths, the width or the page lengths are missing. Without wrapping, lines break at
// line feeds only; with it, a word that would cross maxWidth moves whole to the next line and
// a word wider than the pane breaks where it reaches it.
void WrapCompareText(TextCompareLines& lines, const char16_t* text, int32_t length,
                     const std::vector<int32_t>& pageLengths, const int32_t* widths, int32_t maxWidth, bool wrap);

// The width of every character of the text in the font selected into the device context,
// rounded to whole pixels.
std::vector<int32_t> MeasureCharacterWidths(HDC dc, const char16_t* text, int32_t length);

}  // namespace OXU
