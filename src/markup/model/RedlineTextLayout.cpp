// The text markup's layout: measuring the text in its font, breaking it into lines that fit the
// box, placing the baselines and the bottom of the box; and the geometry that follows from the
// layout (mapping clicks to carets, the frame, the bounds and the grips).
#include <algorithm>
#include <cmath>

#include "displaylist/elements/TextFontMapping.h"
#include "foundation/ComplexScriptAdvances.h"
#include "markup/model/RedlineTextElement.h"
#include "markup/model/RedlineTextGeometry.h"
#include "markup/model/ZODRedlinePage.h"
#include "platform/gdi/Gdi.h"

namespace OXU {

using namespace RedlineText;

namespace {

// A memory device context with the markup's font (100 units high) selected for shaping.
class LayoutContext {
 public:
  // Without a device context no font is made, Get returns null and the destructor has nothing to
  // release.
  LayoutContext(const DLString& faceName, bool italic, float weight) : dc_(CreateCompatibleDC(nullptr)) {
    if (dc_ != nullptr) previous_ = CreateTextFont(dc_, italic, 1.0f, weight, false, false, 3, 0, faceName, true, nullptr);
  }
  ~LayoutContext() {
    if (dc_ == nullptr) return;
    // SelectObject puts the earlier font back and returns the one it replaces, which is then
    // deleted. The order matters: GDI fonts must not be deleted while selected, and the context
    // must outlive the exchange.
    DeleteObject(SelectObject(dc_, previous_));
    DeleteDC(dc_);
  }
  // A copy would release the same font and context a second time.
  LayoutContext(const LayoutContext&) = delete;
  LayoutContext& operator=(const LayoutContext&) = delete;
  HDC Get() const { return dc_; }

 private:
  HDC dc_;
  HFONT previous_ = nullptr;
};

// Lines may run 1 % past the box before they break: measuring differs slightly between the
// sizes at which a text is laid out and drawn.
constexpr float kWrapTolerance = 1.01f;

}  // namespace

// A font size of 2 on a page 11 high gives a text height of 2.2; GetGripDistance does the reverse.
float CRedlineTextElement::GetTextHeight() const { return GetFontSize() * GetPageHeight() / 10.0f; }

bool CRedlineTextElement::CanLayOut() const {
  // While the creating tool has supplied only two points there is no box to fill, and without a
  // known base page there is no height to scale by.
  return pointCount_ == 4 && page_ != nullptr && page_->IsBasePageKnown();
}

const float* CRedlineTextElement::GetLinePositions(int line) const {
  if (line < 0 || static_cast<size_t>(line) >= linePositions_.size()) return nullptr;
  return advances_.data() + linePositions_[static_cast<size_t>(line)];
}

// Takes characters from the cursor until the text ends (true) or the line is full or meets a line
// feed (false). It reads single advances: Relayout turns a line's entries into running sums only
// after the line has been broken, so characters given back can be subtracted exactly.
bool CRedlineTextElement::BreakLine(DLString& line, int& cursor, float& width, float boxWidth, bool noWrap) const {
  line.Empty();
  width = 0.0f;
  bool spaceSeen = false;
  const float limit = kWrapTolerance * boxWidth;
  for (;;) {
    const char16_t c = text_.GetAt(cursor);
    // The end is recognised by the zero that GetAt gives at the text's length, so an empty text
    // yields one empty line.
    if (c == 0) return true;
    const float advance = advances_[static_cast<size_t>(cursor)];
    ++cursor;
    if (c == u'\n') {
      // The line feed stays in the line as a space, so line lengths still add up to text indices;
      // it does not count towards the width.
      line.Append(u" ", 1);
      return false;
    }
    line.Append(&c, 1);
    width += advance;
    if (c == u' ') spaceSeen = true;
    // With automatic width a line ends only at a line feed or the end of the text.
    if (noWrap || width <= limit) continue;
    if (!spaceSeen) {
      // A word too long for the box is split inside. With a limit of 10.1 and advances of 4, the
      // third character makes 12 and is given back, leaving two. At least one character stays,
      // however narrow the box, or the cursor would never move on.
      while (line.GetLength() >= 2 && width > limit) {
        width -= advances_[static_cast<size_t>(--cursor)];
        line.DeleteRight(1);
      }
      return false;
    }
    // Gives characters back as far as the last space, which stays at the line's end. With advances
    // of 4 and a limit of 15.15, "ab cd" overflows at "c", so the line is "ab " and the next one
    // begins at "c". When the space itself overflows, it is left hanging over the edge.
    while (line.GetAt(line.GetLength() - 1) != u' ') {
      width -= advances_[static_cast<size_t>(--cursor)];
      line.DeleteRight(1);
    }
    return false;
  }
}

void CRedlineTextElement::Relayout() {
  if (!CanLayOut()) return;
  DLMatrix toElement = elementToWorld_.Get();
  // A matrix without an inverse offers no way back to element points, so the previous layout stays
  // untouched.
  if (!toElement.Invert()) return;
  const float h = GetTextHeight();
  const float weight = GetBold() ? 2.0f : 1.0f;
  LayoutContext context(GetFontName(), GetItalic(), weight);
  const int n = text_.GetLength();
  advances_.assign(static_cast<size_t>(n), 0.0f);
  if (n > 0)
    MeasureTextWithFontLink(text_.GetData(), advances_.data(), h, n, 1.0f, weight, GetItalic(), false, false, 3, 0,
                            GetFontName(), false, true, context.Get());

  DLPoint p[4];
  for (int i = 0; i < 4; ++i) p[i] = elementToWorld_.Get().TransformPoint(points_[i]);
  const DLPoint d = Minus(p[1], p[0]);
  const float boxWidth = LengthOf(d);
  // A top edge without length is read as pointing along x.
  const DLPoint e = UnitOr(d, DLPoint(1.0f, 0.0f));
  // The edge direction turned a quarter clockwise: text running along (1,0) steps by (0,-h), down
  // the page with y pointing up.
  const DLPoint step(e.y * h, -e.x * h);
  const DLPoint half = Times(step, 0.5f);

  lines_.clear();
  displayLines_.clear();
  lineOrigins_.clear();
  linePositions_.clear();
  float maxWidth = 0.0f;
  DLPoint origin = p[0];
  int cursor = 0;
  for (bool end = false; !end;) {
    // Stepping before the first line puts its baseline one text height below the top edge.
    origin = Plus(origin, step);
    const int first = cursor;
    DLString line;
    float width = 0.0f;
    // A text ending in a line feed gets one more, empty line, which gives the caret a place to
    // stand.
    end = BreakLine(line, cursor, width, boxWidth, autoWidth_);
    const int length = line.GetLength();
    float* pos = advances_.data() + first;

    DLString display;
    if (length > 0) {
      DLString shapedText(line);
      DLString glyphs;
      System::GetComplexScriptAdvances(context.Get(), shapedText.GetData(), h, glyphs, pos, length);
      if (glyphs.GetLength() > 0) {
        // Shaping may have changed the advances, so the width is summed anew. There may be more
        // glyphs than characters, hence the check on k; zero glyphs are not drawn.
        width = 0.0f;
        for (int k = 0; k < glyphs.GetLength(); ++k) {
          if (glyphs.GetAt(k) != 0) display.Append(glyphs.GetData() + k, 1);
          if (k < length) width += pos[k];
        }
      }
      FitAdvancesToWidth(pos, length, width);
      // Turns single advances into distances from the line's origin: 3, 2, 4 becomes 3, 5, 9. This
      // must follow the fitting, which works on single advances.
      for (int i = 1; i < length; ++i) pos[i] += pos[i - 1];
    }
    linePositions_.push_back(static_cast<size_t>(first));
    lines_.push_back(line);
    displayLines_.push_back(display);
    lineOrigins_.push_back(origin);
    // Overwritten by each line, so the bottom corners end up on the last baseline; the half step
    // after the loop adds room beneath it.
    p[3] = origin;
    p[2] = Plus(origin, d);
    maxWidth = std::max(maxWidth, width);
  }
  if (autoWidth_) {
    // At least one text height wide, so that an empty box keeps a top edge with a direction.
    const float w = std::max(maxWidth, h);
    const DLPoint across = Times(boxWidth < 1e-6f ? DLPoint(1.0f, 0.0f) : e, w);
    p[1] = Plus(p[0], across);
    p[2] = Plus(p[3], across);
  }
  p[2] = Plus(p[2], half);
  p[3] = Plus(p[3], half);
  // The layout was done in world points, while the markup stores its corners in element
  // coordinates.
  for (int i = 0; i < 4; ++i) points_[i] = toElement.TransformPoint(p[i]);
}

bool CRedlineTextElement::GetLines(std::vector<DLString>& out) {
  if (page_ != nullptr && text_.GetLength() > 0 && lines_.empty()) Relayout();
  // Adds to whatever out already holds.
  out.insert(out.end(), lines_.begin(), lines_.end());
  return !lines_.empty();
}

// --- Clicks to carets ---

void CRedlineTextElement::PositionFromPoint(const DLPoint& world) {
  if (lines_.empty() || pointCount_ < 2) return;
  const float h = GetTextHeight();
  if (h <= 0.0f) return;
  const DLPoint p0 = elementToWorld_.Get().TransformPoint(points_[0]);
  const DLPoint p1 = elementToWorld_.Get().TransformPoint(points_[1]);
  const double a = std::atan2(static_cast<double>(p1.y - p0.y), static_cast<double>(p1.x - p0.x));
  const DLPoint q = Minus(world, p0);
  // Turns the point back by the text's angle about the top-left corner: x then runs along the
  // lines and y is negative below the top edge.
  const double c = std::cos(-a), s = std::sin(-a);
  const float x = static_cast<float>(q.x * c - q.y * s);
  const float y = static_cast<float>(q.x * s + q.y * c);
  const int lastRow = static_cast<int>(lines_.size()) - 1;
  // Limited before the conversion, so clicks above the box take the first row and clicks below it
  // the last. A height of 2 and y of -5 give 2.5, which is row 2.
  const double rows = std::clamp(static_cast<double>(-y / h), 0.0, static_cast<double>(lastRow));
  const int row = static_cast<int>(rows);
  caret_ = LineStart(row);
  const DLString& line = lines_[static_cast<size_t>(row)];
  const float* pos = GetLinePositions(row);
  for (int k = 0; k < line.GetLength(); ++k) {
    // The caret passes a character once the click is beyond its middle. With ends at 4 and 10 the
    // middles are 2 and 7, so x 6 gives caret 1.
    const float midpoint = k == 0 ? pos[0] / 2 : pos[k - 1] + (pos[k] - pos[k - 1]) / 2;
    if (x <= midpoint) break;
    // Behind the closing space of a wrapped line the index already belongs to the next line, so
    // the caret stops in front of it.
    if (k == line.GetLength() - 1 && line.GetAt(k) == u' ') break;
    ++caret_;
  }
}

// --- Frame, bounds and grips ---

void CRedlineTextElement::FrameCorners(DLPoint frame[4]) const {
  const double m00 = elementToWorld_.Get().m00(), m01 = elementToWorld_.Get().m01();
  const float scale = static_cast<float>(std::sqrt(m00 * m00 + m01 * m01));
  // Half a text height is a world length, but the corners are element points: height 2 under a
  // scale of 4 gives a reach of 0.25. A matrix with no scale adds nothing.
  const float reach = scale > 0.0f ? (GetTextHeight() / 2) / scale : 0.0f;
  const DLPoint u = Times(UnitOr(Minus(points_[1], points_[0]), DLPoint(1.0f, 0.0f)), reach);
  frame[0] = Minus(points_[0], u);
  frame[1] = Plus(points_[1], u);
  frame[2] = Plus(points_[2], u);
  frame[3] = Minus(points_[3], u);
}

void CRedlineTextElement::ComputeBounds(DLRect& bounds) {
  if (pointCount_ < 4) {
    CRedlineElement::ComputeBounds(bounds);
    return;
  }
  bounds = DLRect(elementToWorld_.Get().TransformPoint(points_[0]));
  for (int i = 1; i < 4; ++i) bounds.AddPoint(elementToWorld_.Get().TransformPoint(points_[i]));
  // A transparent box counts only its own corners; otherwise the painted background reaches out to
  // the wider frame.
  if (GetOpaque() == kOpaqueTransparent) return;
  DLPoint frame[4];
  FrameCorners(frame);
  for (const DLPoint& corner : frame) bounds.AddPoint(elementToWorld_.Get().TransformPoint(corner));
}

void CRedlineTextElement::DrawInteractive(RedlineFrameCorners& out, const DLMatrix* view) {
  if (page_ == nullptr || view == nullptr || pointCount_ < 4) return;
  DLPoint frame[4];
  FrameCorners(frame);
  // The frame runs around the box, while the output wants the bottom-left corner before the
  // bottom-right, so the last two are swapped.
  static constexpr int kOrder[4] = {0, 1, 3, 2};
  for (int i = 0; i < 4; ++i)
    out.corners[i] = view->TransformPoint(elementToWorld_.Get().TransformPoint(frame[kOrder[i]]));
}

void CRedlineTextElement::GetAnchorGripPoint(DLPoint& out) const {
  if (pointCount_ < 2) return;
  const DLPoint p0 = elementToWorld_.Get().TransformPoint(points_[0]);
  const DLPoint e = UnitOr(Minus(elementToWorld_.Get().TransformPoint(points_[1]), p0), DLPoint(1.0f, 0.0f));
  // The same quarter turn as in Relayout, so the grip sits on the first line's origin.
  const DLPoint towardsText(e.y, -e.x);
  out = Plus(p0, Times(towardsText, GetTextHeight()));
}

float CRedlineTextElement::GetGripDistance(float x, float y) const {
  if (pointCount_ < 1) return 0.0f;
  const DLPoint p0 = elementToWorld_.Get().TransformPoint(points_[0]);
  // A point 2.2 away on a page 11 high gives size 2; the anchor grip's own point gives back the
  // current size.
  return LengthOf(Minus(DLPoint(x, y), p0)) / (GetPageHeight() / 10.0f);
}

void CRedlineTextElement::MovePoint(const DLPoint& world, int index) {
  if (index < 0 || index > 1 || pointCount_ < 2) return;
  DLMatrix toElement = elementToWorld_.Get();
  if (!toElement.Invert()) return;
  const DLPoint q = toElement.TransformPoint(world);
  const int fixed = 1 - index;
  const DLPoint e = UnitOr(Minus(points_[index], points_[fixed]), DLPoint(1.0f, 0.0f));
  // The full distance to the pointer is used and the direction is kept. With the fixed corner at
  // (0,0), an edge along x and the pointer at (3,4), the corner goes to (5,0).
  points_[index] = Plus(points_[fixed], Times(e, LengthOf(Minus(q, points_[fixed]))));
  autoWidth_ = false;
  Relayout();
}

}  // namespace OXU
