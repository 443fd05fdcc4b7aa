/*
 * Turns what is typed into a measurement dialog into a double and refuses values a scale can't
 * use. Parsing and range check are separate: an empty text parses to 0, and only
 * IsMeasureValueInRange then turns it down.
 */
#include "ui/tasks/MeasureDialogInput.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/ShellModule.h"

namespace OXU {

std::optional<double> ReadMeasureNumber(const DLString& text) {
  std::string narrow;
  bool separator = false;
  bool digit = false;
  for (int i = 0; i < text.GetLength(); ++i) {
    const char16_t c = text.GetData()[i];
    if (c >= u'0' && c <= u'9') {
      narrow += static_cast<char>(c);
      digit = true;
    } else if ((c == u'.' || c == u',') && !separator) {
      // Both separators become a point, so "1,5" reads as 1.5 and "1,234" as 1.234, not as
      // thousands.
      narrow += '.';
      separator = true;
    } else if ((c == u'-' || c == u'+') && i == 0) {
      narrow += static_cast<char>(c);
    } else {
      return std::nullopt;
    }
  }
  // A lone sign counts as empty and gives 0; a lone separator gives none.
  if (!digit) return separator ? std::nullopt : std::optional<double>(0.0);
  const double value = std::strtod(narrow.c_str(), nullptr);
  // A digit string too long for a double overflows to infinity in strtod.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

bool IsMeasureValueInRange(double value) {
  return std::isfinite(value) && value >= kSmallestMeasureValue && value <= kLargestMeasureValue;
}

DLString ShortNumberText(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return DLString(buffer);
}

void RefuseMeasureValue(HWND dialog, int editId, const DLString& reset) {
  SetDlgItemTextW(dialog, editId, reset.GetData());
  MessageBeep(MB_ICONWARNING);
  MessageBoxW(dialog, ShellString(kMeasureValueRangeString).GetData(), nullptr, MB_OK | MB_ICONWARNING);
  HWND edit = GetDlgItem(dialog, editId);
  // Focus is set after the modal message box has closed.
  SetFocus(edit);
  SendMessageW(edit, EM_SETSEL, 0, -1);
}

}  // namespace OXU
