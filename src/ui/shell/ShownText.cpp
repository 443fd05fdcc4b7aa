/*
 * Cuts a copy to the length limit, then blanks control characters in place; with line feeds kept,
 * "a\r\nb" becomes "a \nb".
 */
#include "ui/shell/ShownText.h"

namespace OXU {

DLString ShownText(const DLString& text, int maxLength, bool keepLineFeeds) {
  DLString shown = text.GetLength() > maxLength ? text.Left(maxLength) : text;
  char16_t* characters = shown.GetData();
  for (int i = 0; i < shown.GetLength(); ++i) {
    const char16_t c = characters[i];
    if ((c < 0x20 && !(keepLineFeeds && c == u'\n')) || c == 0x7F) characters[i] = u' ';
  }
  return shown;
}

}  // namespace OXU
