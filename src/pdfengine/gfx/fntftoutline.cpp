// Glyph outlines of a FreeType face as the engine's path builder takes them: every contour
// closed explicitly, quadratic curves raised to cubic ones, points in 1/64 pixel of the
// rendering matrix with y upwards.
#include <cstring>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gfx/fntft.h"

namespace pdfengine {

namespace {

// More points than any face can hold: an outline beyond it is refused.
constexpr int64_t kPointLimit = 1 << 22;

// Raw FreeType coordinates narrowed to 32 bits; nothing is rescaled here.
struct Point {
  int32_t x, y;
};

// Integer halves drop the fraction towards zero: 3 and 6 give 4.
Point Mid(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// Three arrays in step: points holds an x and a y for each entry of flags, and counts tells how
// many of those entries belong to each contour. Flag 1 marks the three points of a cubic segment
// (two controls and the end), flag 0 a point reached by a straight line or the start of a contour.
class OutlineBuilder {
 public:
  void Add(Point p, uint8_t flag) {
    points.push_back(p.x);
    points.push_back(p.y);
    flags.push_back(flag);
  }

  // Appends one contour of FreeType points first..last (inclusive).
  void Contour(const FT_Outline& outline, int first, int last) {
    const size_t before = flags.size();
    auto at = [&](int i) { return Point{static_cast<int32_t>(outline.points[i].x), static_cast<int32_t>(outline.points[i].y)}; };
    auto tag = [&](int i) { return FT_CURVE_TAG(outline.tags[i]); };
    Point start = at(first);
    int i = first + 1;
    // A contour may open on a quadratic control point, which cannot be a start. An on-curve last
    // point then serves as the start and is dropped from the end; otherwise the start is the
    // midpoint implied between the last and first points. With controls (0,0), (10,0), (10,10),
    // (0,10) it is (0,5). Setting i back to first makes the loop still use the opening control.
    if (tag(first) == FT_CURVE_TAG_CONIC) {
      i = first;
      if (tag(last) == FT_CURVE_TAG_ON) {
        start = at(last);
        --last;
      } else {
        start = Mid(at(first), at(last));
      }
    }
    Add(start, 0);
    Point current = start;
    bool endedInCubic = false;
    while (i <= last) {
      if (tag(i) == FT_CURVE_TAG_ON) {
        current = at(i++);
        Add(current, 0);
      } else if (tag(i) == FT_CURVE_TAG_CUBIC) {
        Add(at(i), 1);
        // When the contour runs out, the start stands in for what is missing. With points on,
        // cubic, cubic, the curve's end is not added here: the closing point after the loop
        // supplies it with flag 1, so the segment still has its three points.
        Add(i + 1 <= last ? at(i + 1) : start, 1);
        if (i + 2 <= last) {
          current = at(i + 2);
          Add(current, 1);
        } else {
          endedInCubic = true;
        }
        i += 3;
      } else {
        const Point control = at(i);
        Point end = start;
        if (i + 1 <= last && tag(i + 1) == FT_CURVE_TAG_ON) {
          end = at(i + 1);
          i += 2;
        } else {
          // Two controls in a row imply an on-curve point halfway between them. Stepping by one
          // leaves the second control to begin the next curve. If no point follows, the curve ends
          // at start.
          if (i + 1 <= last) end = Mid(control, at(i + 1));
          i += 1;
        }
        // Raising the degree puts each cubic control two thirds of the way from an end to the
        // quadratic control. Along x, ends 0 and 60 with control 30 give 20 and 40.
        Add({(current.x + 2 * control.x) / 3, (current.y + 2 * control.y) / 3}, 1);
        Add({(end.x + 2 * control.x) / 3, (end.y + 2 * control.y) / 3}, 1);
        Add(end, 1);
        current = end;
      }
    }
    Add(start, endedInCubic ? 1 : 0);
    // The count includes the start and its repetition at the close: a square of four on-curve
    // points counts 5.
    counts.push_back(static_cast<int32_t>(flags.size() - before));
  }

  std::vector<int32_t> points;
  std::vector<uint8_t> flags;
  std::vector<int32_t> counts;
};

template <class T>
T* Copy(const std::vector<T>& values) {
  if (values.empty()) return nullptr;
  return static_cast<T*>(rt_memdupX(values.data(), static_cast<int32_t>(values.size()), sizeof(T)));
}

}  // namespace

FntOutline* FntFT::GetGlyphOutline(int code) {
  if (!LoadScaled(code, fSyntheticBold, fSyntheticItalic)) return nullptr;
  const FT_GlyphSlot slot = fFace->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return nullptr;
  const FT_Outline& outline = slot->outline;
  if (outline.n_contours == 1 && outline.n_points == 1) return nullptr;
  if (outline.n_contours < 0 || outline.n_points < 0 || static_cast<int64_t>(outline.n_points) * 3 + outline.n_contours > kPointLimit) {
    return nullptr;
  }
  OutlineBuilder builder;
  int first = 0;
  for (int contour = 0; contour < outline.n_contours; ++contour) {
    const int last = outline.contours[contour];
    // Contour indexes the FreeType arrays unchecked, so the end indexes must rise and stay below
    // n_points. An empty contour, whose end repeats the previous one, refuses the whole glyph.
    if (last < first || last >= outline.n_points) return nullptr;
    builder.Contour(outline, first, last);
    first = last + 1;
  }
  auto* record = static_cast<FntOutline*>(rt_clalloc(sizeof(FntOutline)));
  record->contourCount = static_cast<int32_t>(builder.counts.size());
  record->pointCounts = Copy(builder.counts);
  record->points = Copy(builder.points);
  // An outline of straight lines alone carries null flags.
  bool curved = false;
  for (uint8_t flag : builder.flags) curved = curved || flag;
  record->flags = curved ? Copy(builder.flags) : nullptr;
  record->evenOdd = (outline.flags & FT_OUTLINE_EVEN_ODD_FILL) ? 1 : 0;
  return record;
}

}  // namespace pdfengine
