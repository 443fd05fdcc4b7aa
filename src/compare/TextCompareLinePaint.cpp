/*
 * Paints one display line and maps selections and mouse positions to its characters. Paint walks
 * the selection overlay if there is one and the plain segments otherwise, advancing by the width
 * stored in each segment, so Finish or OverlaySelection must have set these. Along the way it adds
 * hit rectangles for visible differences and gathers the colours of those scrolled out of view,
 * which it draws as small triangles at the visible edges after the text. Every helper that selects
 * a pen or brush puts the previous one back.
 */
#include <algorithm>

#include "compare/TextCompareLine.h"
#include "compare/TextComparePaint.h"

namespace OXU {

namespace {

constexpr int kPlainKind = static_cast<int>(DifferenceKind::kUnchanged);

// The difference kinds are taken to be the values below kUnchanged; a kind numbered above it would
// get no difference colours.
bool IsDifferenceKind(int kind) { return kind >= 0 && kind < kPlainKind; }

struct EdgeMarks {
  std::vector<COLORREF> left, right;
};

void Triangle(const TextComparePaintPass& pass, COLORREF colour, POINT a, POINT b, POINT c) {
  const POINT points[3] = {a, b, c};
  HGDIOBJ pen = SelectObject(pass.dc, pass.objects->Pen(colour));
  HGDIOBJ brush = SelectObject(pass.dc, pass.objects->Brush(colour));
  Polygon(pass.dc, points, 3);
  SelectObject(pass.dc, brush);
  SelectObject(pass.dc, pen);
}

// Draws the characters from..to of the line whose first character stands at x, skipping line
// feeds and other control characters, and only those that reach into the visible columns.
void DrawCharacters(const TextComparePaintPass& pass, const TextCompareLine& line, int32_t from, int32_t to, int32_t x,
                    int32_t y, COLORREF colour) {
  SetTextColor(pass.dc, colour);
  // Visible characters are gathered into runs, each drawn in one call with the measured widths, so
  // that the drawn positions agree with those CaretFromX computes. In a, tab, b the tab ends the
  // first run, and b starts a second one beyond the tab's width.
  int32_t runStart = -1, runX = 0;
  auto flush = [&](int32_t end) {
    if (runStart >= 0 && end > runStart)
      ExtTextOutW(pass.dc, runX, y, 0, nullptr, line.text + runStart, static_cast<UINT>(end - runStart),
                  line.widths + runStart);
    runStart = -1;
  };
  for (int32_t i = from; i <= to && i < line.count; ++i) {
    const int32_t w = line.widths[i];
    if (x >= pass.visibleRight) break;
    const bool shown = line.text[i] >= 0x20 && x + w > pass.visibleLeft;
    if (!shown) flush(i);
    else if (runStart < 0) {
      runStart = i;
      runX = x;
    }
    x += w;
  }
  flush(std::min(to + 1, line.count));
}

// Whether the segment's difference runs on before (after) this line in the pass's pane.
bool RunsBefore(const TextComparePaintPass& pass, const TextCompareSegment& s, const TextCompareLine& line) {
  // Paint uses this to draw the fill out to the visible edge: when the difference starts at 40 and
  // the line at 50, the box reaches back to visibleLeft.
  if (!s.difference || s.first > 0) return false;
  return (pass.pane == 1 ? s.difference->first1 : s.difference->first2) < line.first;
}

bool RunsOn(const TextComparePaintPass& pass, const TextCompareSegment& s, const TextCompareLine& line) {
  if (!s.difference || s.last < line.count - 1) return false;
  return (pass.pane == 1 ? s.difference->last1 : s.difference->last2) > line.last;
}

void PaintAnchor(const TextComparePaintPass& pass, const TextCompareSegment& s, int32_t x, int32_t y, EdgeMarks& marks) {
  const TextCompareKindColors& colours = pass.palette->Of(s.kind);
  const bool dimmed = pass.hovered && pass.hovered != s.difference;
  // An anchor out of view leaves just an edge mark and no hit rectangle.
  if (x < pass.visibleLeft || x > pass.visibleRight) {
    (x < pass.visibleLeft ? marks.left : marks.right).push_back(dimmed ? colours.dimmedLight : colours.base);
    return;
  }
  // For a line height of 20, w is 4 and c is 2: an octagon reaching 4 pixels to either side of x,
  // with its corners cut by 2. It takes no room in the line, so it overlaps the characters beside
  // it.
  const int32_t h = pass.lineHeight, w = std::max(h / 5, 1), c = std::max(w / 2, 1);
  const POINT corners[8] = {{x - c, y},         {x + c, y},         {x + w, y + c},     {x + w, y + h - 1 - c},
                            {x + c, y + h - 1}, {x - c, y + h - 1}, {x - w, y + h - 1 - c}, {x - w, y + c}};
  COLORREF outline = colours.base, fill = colours.anchor;
  if (dimmed) {
    outline = colours.grey;
    fill = colours.greyAnchor;
  } else if (pass.selected && pass.selected == s.difference) {
    outline = colours.dark;
    fill = colours.base;
  }
  HGDIOBJ pen = SelectObject(pass.dc, pass.objects->Pen(outline));
  HGDIOBJ brush = SelectObject(pass.dc, pass.objects->Brush(fill));
  Polygon(pass.dc, corners, 8);
  SelectObject(pass.dc, brush);
  SelectObject(pass.dc, pen);
  if (pass.hits) pass.hits->push_back({{x - w, y, x + w, y + h - 1}, kHitDifference, s.difference, -1});
}

}  // namespace

void DrawFoldMarker(const TextComparePaintPass& pass, const RECT& square, bool hovered) {
  const COLORREF colour = hovered ? TextComparePalette::kHighlight : TextComparePalette::kBorder;
  HGDIOBJ pen = SelectObject(pass.dc, pass.objects->Pen(colour));
  HGDIOBJ brush = SelectObject(pass.dc, pass.objects->Brush(TextComparePalette::kWhite));
  Rectangle(pass.dc, square.left, square.top, square.right, square.bottom);
  // LineTo leaves out its end point, so in a square from 0 to 13 the bar covers pixels 2 to 10,
  // one pixel clear of the border at 0 and 12.
  const int32_t midY = (square.top + square.bottom) / 2, midX = (square.left + square.right) / 2;
  MoveToEx(pass.dc, square.left + 2, midY, nullptr);
  LineTo(pass.dc, square.right - 2, midY);
  MoveToEx(pass.dc, midX, square.top + 2, nullptr);
  LineTo(pass.dc, midX, square.bottom - 2);
  SelectObject(pass.dc, brush);
  SelectObject(pass.dc, pen);
}

int TextCompareLine::OverlaySelection(int32_t from, int32_t to) {
  selection.clear();
  // Selecting 3..5 in a segment 0..9 gives 0..2, the selected 3..5 and 6..9. The selected part
  // carries no difference and so gets no hit rectangle. With both ends given, from must not exceed
  // to.
  const int32_t a = from < 0 ? 0 : from, b = to < 0 ? count - 1 : std::min(to, count - 1);
  for (const TextCompareSegment& s : segments) {
    if (s.anchor || s.last < a || s.first > b) {
      // Anchors pass through uncut, so markers inside the selection remain visible.
      selection.push_back(s);
      continue;
    }
    if (s.first < a) selection.push_back({s.difference, s.kind, 0, s.first, a - 1, 0});
    selection.push_back({nullptr, TextCompareSegment::kSelectedText, 0, std::max(s.first, a), std::min(s.last, b), 0});
    if (s.last > b) selection.push_back({s.difference, s.kind, 0, b + 1, s.last, 0});
  }
  for (TextCompareSegment& s : selection) {
    // The pieces were cut with a width of 0, and Paint needs their real widths to place what
    // follows.
    s.width = 0;
    if (!s.anchor)
      for (int32_t i = std::max(s.first, 0); i <= s.last && i < count; ++i) s.width += widths[i];
  }
  return static_cast<int>(selection.size());
}

int32_t TextCompareLine::CaretFromX(int32_t x, int32_t startX) const {
  // With widths of 10 and startX 0, x 4 gives 0, 5 to 14 give 1 and 15 gives 2.
  int32_t left = startX;
  for (int32_t i = 0; i < count; ++i) {
    if (x < left + widths[i] / 2) return i;
    left += widths[i];
  }
  return count;
}

void TextCompareLine::Paint(const TextComparePaintPass& pass, int32_t x, int32_t y, bool current) const {
  const TextComparePalette& palette = *pass.palette;
  const int32_t h = pass.lineHeight;
  const std::vector<TextCompareSegment>& row = selection.empty() ? segments : selection;
  EdgeMarks marks;
  if (row.empty()) DrawCharacters(pass, *this, 0, count - 1, x, y, TextComparePalette::kBlack);
  int32_t left = x;
  for (const TextCompareSegment& s : row) {
    if (s.anchor) {
      PaintAnchor(pass, s, left, y, marks);
      continue;
    }
    const int32_t right = left + s.width;
    const bool difference = IsDifferenceKind(s.kind);
    COLORREF text = TextComparePalette::kBlack, background = 0;
    bool filled = false;
    if (s.kind == TextCompareSegment::kSelectedText) {
      text = TextComparePalette::kSelectedText;
      background = TextComparePalette::kHighlight;
      filled = true;
    } else if (difference) {
      const TextCompareKindColors& colours = palette.Of(s.kind);
      const bool dimmed = pass.hovered && pass.hovered != s.difference;
      text = dimmed ? palette.dimmedText : colours.dark;
      background = dimmed ? colours.dimmedLight : colours.light;
      // The selected difference keeps black text even while another one is hovered.
      if (pass.selected && pass.selected == s.difference) text = TextComparePalette::kBlack;
      filled = true;
    }
    if (right <= pass.visibleLeft || left >= pass.visibleRight) {
      if (difference) (right <= pass.visibleLeft ? marks.left : marks.right).push_back(background);
    } else {
      if (filled) {
        RECT box{RunsBefore(pass, s, *this) ? std::min(left, pass.visibleLeft) : left, y,
                 RunsOn(pass, s, *this) ? std::max(right, pass.visibleRight) : right, y + h};
        FillRect(pass.dc, &box, pass.objects->Brush(background));
        // FillRect excludes the right and bottom edges while the hit rectangle includes them,
        // hence the 1 taken off.
        if (s.kind != TextCompareSegment::kSelectedText && pass.hits)
          pass.hits->push_back({{box.left, box.top, box.right - 1, box.bottom - 1}, kHitDifference, s.difference, -1});
      }
      DrawCharacters(pass, *this, std::max(s.first, 0), s.last < 0 ? count - 1 : s.last, left, y, text);
    }
    left = right;
  }
  const int32_t q = std::max(h / 4, 1);
  if (current) {
    Triangle(pass, TextComparePalette::kBlack, {pass.visibleLeft, y + q}, {pass.visibleLeft + q, y + 2 * q},
             {pass.visibleLeft, y + 3 * q});
    Triangle(pass, TextComparePalette::kBlack, {pass.visibleRight - 1, y + q}, {pass.visibleRight - 1 - q, y + 2 * q},
             {pass.visibleRight - 1, y + 3 * q});
  }
  // At a height of 20, q is 5 and the marks stand at 0, 5, 10 and 15 below y; a fifth falls on the
  // first and covers it.
  for (size_t i = 0; i < marks.left.size(); ++i) {
    const int32_t top = y + static_cast<int32_t>(i % 4) * q;
    Triangle(pass, marks.left[i], {pass.visibleLeft, top}, {pass.visibleLeft + q, top + q / 2}, {pass.visibleLeft, top + q});
  }
  for (size_t i = 0; i < marks.right.size(); ++i) {
    const int32_t top = y + static_cast<int32_t>(i % 4) * q;
    Triangle(pass, marks.right[i], {pass.visibleRight - 1, top}, {pass.visibleRight - 1 - q, top + q / 2},
             {pass.visibleRight - 1, top + q});
  }
}

}  // namespace OXU
