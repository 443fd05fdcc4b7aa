// The text of an edit control laid out in lines: hard breaks at CR LF (and lone LF), soft breaks
// between words when it wraps, and the pixel positions of characters in the control's font. A
// multi-line control's tab goes on to the next tab stop, so tabbed text stands in columns.
#pragma once

#include <string>
#include <vector>

#include "platform/win/WinTypes.h"

namespace oxu::win::controls {

struct EditLine {
  int start = 0;   // first character
  int length = 0;  // characters shown, without the break
};

class EditText {
 public:
  // Measures with `font`; wraps at `width` pixels when width > 0. Tab stops are in dialog units
  // (a quarter of the font's average character width): none, every 32; one, every that many;
  // more, at each of them, then every 32 past the last. Without `expandTabs` a tab is a glyph.
  void Lay(const std::u16string& shown, HFONT font, int width, bool expandTabs = false,
           const std::vector<int>& tabStops = {});

  const std::vector<EditLine>& Lines() const { return lines_; }
  int LineHeight() const { return lineHeight_; }
  int LineOf(int position) const;
  // Pixels from the line's start to the position.
  int XOf(int position) const;
  // The nearest character boundary to x on a line.
  int PositionAt(int line, int x) const;

 private:
  int Width(int start, int length) const;
  int NextTabStop(int x) const;

  std::u16string shown_;
  HFONT font_ = nullptr;
  bool expandTabs_ = false;
  std::vector<int> tabStops_;
  double dialogUnit_ = 1.0;
  std::vector<EditLine> lines_;
  int lineHeight_ = 16;
};

}  // namespace oxu::win::controls
