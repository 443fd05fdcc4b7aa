/*
 * Splits a text into lines, each a start and a length, and converts between character positions
 * and pixel offsets. Lay stores the text, font and tab settings and derives the line height and
 * dialog unit from the font; the other methods read that stored state, so Lay has to run first and
 * the font must outlive its use here. XOf and PositionAt both measure through Width, so they agree
 * on where a character stands.
 */
#include "platform/win/controls/EditText.h"

#include <algorithm>

#include "platform/win/Win.h"

namespace oxu::win::controls {
namespace {

// A device context for measuring in a font, for the length of one layout.
class Measurer {
 public:
  explicit Measurer(HFONT font) : hdc_(CreateCompatibleDC(nullptr)) { old_ = SelectObject(hdc_, font); }
  ~Measurer() {
    SelectObject(hdc_, old_);
    DeleteDC(hdc_);
  }
  HDC dc() const { return hdc_; }

 private:
  HDC hdc_;
  HGDIOBJ old_;
};

bool IsBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

}  // namespace

int EditText::Width(int start, int length) const {
  if (length <= 0) return 0;
  Measurer m(font_);
  int x = 0;
  for (int piece = start, end = start + length; piece < end;) {
    int stop = piece;
    while (stop < end && !(expandTabs_ && shown_[stop] == u'\t')) ++stop;
    SIZE size{};
    if (stop > piece) GetTextExtentPoint32W(m.dc(), shown_.c_str() + piece, stop - piece, &size);
    x += size.cx;
    // A tab has no width of its own: it moves x to the next stop, and the text after it is
    // measured from there.
    if (stop < end) x = NextTabStop(x);
    piece = stop + 1;
  }
  return x;
}

int EditText::NextTabStop(int x) const {
  constexpr int kDefaultInterval = 32;
  int interval = kDefaultInterval;
  if (tabStops_.size() == 1 && tabStops_[0] > 0) interval = tabStops_[0];
  if (tabStops_.size() > 1) {
    for (int stop : tabStops_) {
      const int pixels = static_cast<int>(stop * dialogUnit_);
      if (pixels > x) return pixels;
    }
  }
  // With an average character width of 8 the unit is 2.0, so the default step is 64 pixels; x = 64
  // gives 128, since a tab has to move on.
  const int step = std::max(1, static_cast<int>(interval * dialogUnit_));
  return (x / step + 1) * step;
}

void EditText::Lay(const std::u16string& shown, HFONT font, int width, bool expandTabs, const std::vector<int>& tabStops) {
  shown_ = shown;
  font_ = font;
  expandTabs_ = expandTabs;
  tabStops_ = tabStops;
  lines_.clear();
  Measurer m(font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(m.dc(), &metrics);
  lineHeight_ = std::max<int>(1, metrics.tmHeight);
  dialogUnit_ = std::max<int>(1, metrics.tmAveCharWidth) / 4.0;
  const int n = static_cast<int>(shown.size());
  int at = 0;
  for (;;) {
    int end = at;
    while (end < n && !IsBreak(shown[end])) ++end;
    // Wrapping keeps whole words on a line where it can.
    int start = at;
    while (width > 0 && end - start > 0) {
      int fit = 0;
      SIZE size{};
      GetTextExtentExPointW(m.dc(), shown.c_str() + start, end - start, width, &fit, nullptr, &size);
      if (fit >= end - start) break;
      // At least one character goes on a line, or a width narrower than a glyph would loop
      // forever.
      fit = std::max(fit, 1);
      int cut = start + fit;
      // Cuts after the last space that fits: "ab cde" with room for 4 characters becomes "ab " and
      // "cde".
      int space = cut;
      while (space > start && shown[space - 1] != u' ') --space;
      if (space > start) cut = space;
      lines_.push_back(EditLine{start, cut - start});
      start = cut;
    }
    lines_.push_back(EditLine{start, end - start});
    // Leaves after the push, so empty text, or text ending in a break, still gets a last empty
    // line.
    if (end >= n) break;
    at = end + ((shown[end] == u'\r' && end + 1 < n && shown[end + 1] == u'\n') ? 2 : 1);
  }
}

int EditText::LineOf(int position) const {
  for (size_t i = lines_.size(); i-- > 0;) {
    if (position >= lines_[i].start) return static_cast<int>(i);
  }
  return 0;
}

int EditText::XOf(int position) const {
  const EditLine& line = lines_[static_cast<size_t>(LineOf(position))];
  return Width(line.start, std::min(position, line.start + line.length) - line.start);
}

int EditText::PositionAt(int line, int x) const {
  line = std::clamp(line, 0, static_cast<int>(lines_.size()) - 1);
  const EditLine& l = lines_[static_cast<size_t>(line)];
  int previous = 0;
  for (int i = 1; i <= l.length; ++i) {
    int w = Width(l.start, i);
    // Characters 10 pixels wide put x = 4 at position 0 and x = 5 at position 1.
    if (x < (previous + w) / 2) return l.start + i - 1;
    previous = w;
  }
  return l.start + l.length;
}

}  // namespace oxu::win::controls
