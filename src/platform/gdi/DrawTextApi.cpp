// Lines of text laid out in a rectangle.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/TextRun.h"

using namespace oxu::gdi;

namespace {

// '&' marks the next character as a mnemonic and is not shown; "&&" shows one '&'.
std::u16string WithoutPrefixes(const std::u16string& text) {
  std::u16string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Stepping onto the next character lets it be appended without being tested as a prefix
    // itself: "a&&b" becomes "a&b" and "&File" becomes "File". A lone '&' at the very end is
    // dropped.
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    else if (text[i] == u'&') continue;
    out += text[i];
  }
  return out;
}

int WidthOf(const FontInstance& font, const std::u16string& line, int extra) {
  return LayOutText(font, line.data(), static_cast<int>(line.size()), false, extra).Width();
}

// Breaks at line ends, and with word breaking also between words that would overflow.
std::vector<std::u16string> SplitLines(const FontInstance& font, const std::u16string& text, UINT format, int width,
                                       int extra) {
  std::vector<std::u16string> lines;
  // Line ends are removed, not replaced by spaces, so "a\r\nb" becomes "ab". There is one line
  // even for empty text.
  if (format & DT_SINGLELINE) {
    std::u16string line;
    for (char16_t c : text)
      if (c != u'\r' && c != u'\n') line += c;
    return {line};
  }
  size_t start = 0;
  // Running up to and including size() gives an empty last line after a closing line break: "a\n"
  // yields "a" and "". Empty text yields one empty line.
  while (start <= text.size()) {
    size_t end = text.find_first_of(u"\r\n", start);
    std::u16string paragraph = text.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
    if (!(format & DT_WORDBREAK)) {
      lines.push_back(paragraph);
    } else {
      std::u16string line;
      size_t i = 0;
      while (i < paragraph.size()) {
        size_t wordEnd = paragraph.find(u' ', i);
        if (wordEnd == std::u16string::npos) wordEnd = paragraph.size();
        std::u16string candidate = line + paragraph.substr(i, wordEnd - i);
        // A word is moved down only when something precedes it, so one wider than the rectangle is
        // placed whole and overflows. Spaces after a word stay in the line while the next word is
        // measured, and are trimmed when the line ends.
        if (!line.empty() && WidthOf(font, candidate, extra) > width) {
          while (!line.empty() && line.back() == u' ') line.pop_back();
          lines.push_back(line);
          line = paragraph.substr(i, wordEnd - i);
        } else {
          line = candidate;
        }
        i = wordEnd;
        while (i < paragraph.size() && paragraph[i] == u' ') line += paragraph[i++];
      }
      while (!line.empty() && line.back() == u' ') line.pop_back();
      lines.push_back(line);
    }
    if (end == std::u16string::npos) break;
    // "\r\n" counts as one break; any other pair of line end characters counts as two.
    start = end + ((text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') ? 2 : 1);
  }
  return lines;
}

}  // namespace

int DrawTextW(HDC hdc, LPCWSTR text, int count, RECT* rect, UINT format) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc || !text || !rect) return 0;
  auto font = CurrentFont(*dc);
  if (!font) return 0;
  if (count < 0) {
    count = 0;
    while (text[count]) ++count;
  }
  std::u16string content(text, text + count);
  // Prefixes go before any measuring, so hidden '&' characters take no room in line breaking or
  // alignment.
  if (!(format & DT_NOPREFIX)) content = WithoutPrefixes(content);

  // Layout works in device pixels, so the logical extra spacing is converted once here and used
  // for both measuring and drawing.
  int extra = static_cast<int>(std::lround(dc->state.charExtra * dc->DeviceScaleX()));
  POINT a = dc->ToDevicePoint({rect->left, rect->top}), b = dc->ToDevicePoint({rect->right, rect->bottom});
  // MM_HIMETRIC flips the y axis, so the corners are sorted to make top the smaller device
  // coordinate.
  RECT box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  std::vector<std::u16string> lines = SplitLines(*font, content, format, box.right - box.left, extra);
  int lineHeight = font->Metrics().tmHeight;
  int height = lineHeight * static_cast<int>(lines.size());
  int widest = 0;
  for (const auto& line : lines) widest = std::max(widest, WidthOf(*font, line, extra));

  auto toLogicalX = [&](double v) { return static_cast<LONG>(std::lround(v / dc->DeviceScaleX())); };
  auto toLogicalY = [&](double v) { return static_cast<LONG>(std::lround(v / dc->DeviceScaleY())); };
  // Measuring returns before anything is drawn and leaves left and top alone. The incoming width
  // has already decided the word breaks. In MM_TEXT, two lines of 16 from top 10 set bottom to 42
  // and return 32.
  if (format & DT_CALCRECT) {
    rect->right = rect->left + toLogicalX(widest);
    rect->bottom = rect->top + toLogicalY(height);
    return toLogicalY(height);
  }

  int top = box.top;
  bool singleLine = (format & DT_SINGLELINE) != 0;
  // A 16 pixel line in a box from 0 to 100 starts at 42, and the answer below is 58. Text taller
  // than the box starts above it.
  if (singleLine && (format & DT_VCENTER)) top = box.top + (box.bottom - box.top - height) / 2;
  else if (singleLine && (format & DT_BOTTOM)) top = box.bottom - height;
  UINT options = (format & DT_NOCLIP) ? 0 : ETO_CLIPPED;
  for (size_t i = 0; i < lines.size(); ++i) {
    TextRun run = LayOutText(*font, lines[i].data(), static_cast<int>(lines[i].size()), false, extra);
    const int width = static_cast<int>(std::lround(run.Width()));
    // Each line is aligned by its own width, and DT_CENTER wins when DT_RIGHT is also set.
    int left = (format & DT_CENTER) ? box.left + (box.right - box.left - width) / 2
               : (format & DT_RIGHT) ? box.right - width
                                     : box.left;
    // The position is already the top left corner of the line, so that alignment is passed instead
    // of the context's textAlign.
    DrawTextRun(*dc, *font, run, lines[i].data(), DPoint{double(left), double(top + lineHeight * static_cast<int>(i))},
                TA_LEFT | TA_TOP, options, &box);
  }
  // With vertical alignment the answer is the offset from the top to the bottom of the text.
  if (singleLine && (format & (DT_VCENTER | DT_BOTTOM))) return toLogicalY(top - box.top + height);
  return toLogicalY(height);
}
