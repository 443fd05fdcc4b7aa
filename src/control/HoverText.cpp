/*
 * Builds the text of a hover pop-up from a title and a body, each cut to its first 100 characters,
 * and places the pop-up beside the pointer within the client area.
 */
#include "control/HoverText.h"

namespace OXU {

namespace {

constexpr int kMaxShown = 100;

// Characters a pop-up line shows: line breaks stay, other control characters become spaces.
void AppendCleaned(DLString& out, const char16_t* text, int length) {
  for (int i = 0; i < length; ++i) {
    const char16_t c = text[i];
    if (c == u'\n' && i > 0 && text[i - 1] != u'\r') {
      out += u"\r\n";
    } else if (c < 0x20 && c != u'\r' && c != u'\n' && c != u'\t') {
      out += u" ";
    } else {
      out += DLString(&c, 1);
    }
  }
}

}  // namespace

DLString HoverEntityText(const DLString& title, const DLString& text) {
  DLString shown;
  if (title.GetLength() > 0) {
    AppendCleaned(shown, title.GetData(), title.GetLength() < kMaxShown ? title.GetLength() : kMaxShown);
    shown += u"\r\n";
  }
  const int length = text.GetLength();
  AppendCleaned(shown, text.GetData(), length < kMaxShown ? length : kMaxShown);
  if (length > kMaxShown) shown += u"...";
  return shown;
}

// Offsets the pop-up from the pointer, or pulls it back from an edge it would cross: x 700, width
// 200 and right edge 800 give 595.
POINT HoverPopupPlace(int x, int y, SIZE popup, const RECT& client) {
  POINT place{x + 10, y + 5};
  if (x + popup.cx + 10 > client.right) place.x = client.right - popup.cx - 5;
  if (y + popup.cy + 5 > client.bottom) place.y = client.bottom - popup.cy - 5;
  return place;
}

}  // namespace OXU
