/*
 * Reads and writes the window placement as text; Parse and Format share one order of numbers,
 * which differs from the order of RECT's members.
 */
#include "ui/tasks/ResultsPlacement.h"

#include <cstdlib>
#include <string>

namespace OXU {

bool ResultsPlacement::Parse(const DLString& text, ResultsPlacement& placement) {
  std::string narrow;
  // Other characters become "?", where strtol stops.
  for (int i = 0; i < text.GetLength(); ++i) {
    const char16_t c = text.GetData()[i];
    narrow += c < 0x80 ? static_cast<char>(c) : '?';
  }
  // Numbers missing at the end stay 0; a text without a leading number is no placement.
  long values[5] = {};
  const char* at = narrow.c_str();
  int read = 0;
  for (long& value : values) {
    char* end = nullptr;
    const long number = std::strtol(at, &end, 10);
    // A number out of range ends the reading like a missing one, and it and those after it stay 0.
    if (end == at || number < -1000000 || number > 1000000) break;
    value = number;
    at = end;
    ++read;
  }
  if (read == 0) return false;
  // "10 20 300 400 1" gives top 10, left 20, bottom 300, right 400, maximized.
  placement.normal = RECT{static_cast<LONG>(values[1]), static_cast<LONG>(values[0]), static_cast<LONG>(values[3]),
                          static_cast<LONG>(values[2])};
  placement.maximized = values[4] == 1;
  return true;
}

DLString ResultsPlacement::Format() const {
  DLString text;
  text.Format(u"%d%s%d%s%d%s%d%s%d", static_cast<int>(normal.top), u" ", static_cast<int>(normal.left), u" ",
              static_cast<int>(normal.bottom), u" ", static_cast<int>(normal.right), u" ", maximized ? 1 : 0);
  return text;
}

}  // namespace OXU
