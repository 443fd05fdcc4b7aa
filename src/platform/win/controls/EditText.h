// The text of an edit control laid out in lines: hard breaks at CR LF (and lone LF), soft breaks
// between words when it wraps, and the pixel positions of characters in the control's font.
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
  // Measures with `font`; wraps at `width` pixels when width > 0.
  void Lay(const std::u16string& shown, HFONT font, int width);

  const std::vector<EditLine>& Lines() const { return lines_; }
  int LineHeight() const { return lineHeight_; }
  int LineOf(int position) const;
  // Pixels from the line's start to the position.
  int XOf(int position) const;
  // The nearest character boundary to x on a line.
  int PositionAt(int line, int x) const;

 private:
  int Width(int start, int length) const;

  std::u16string shown_;
  HFONT font_ = nullptr;
  std::vector<EditLine> lines_;
  int lineHeight_ = 16;
};

}  // namespace oxu::win::controls
