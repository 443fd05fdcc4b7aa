/*
 * Filters unit by unit, so the capacity counts only what is kept.
 */
#include "ui/markup/HostAnswerText.h"

#include <string>

namespace OXU {

DLString CleanHostAnswer(const DLString& text, int capacity) {
  std::u16string kept;
  const int length = text.GetLength();
  const char16_t* data = text.GetData();
  for (int i = 0; i < length && static_cast<int>(kept.size()) < capacity; ++i) {
    const char16_t unit = data[i];
    if (unit < 0x20 || (unit >= 0x7F && unit < 0xA0)) continue;
    const bool lead = unit >= 0xD800 && unit < 0xDC00;
    // With capacity 4 and 3 units kept, a lead surrogate has no room for its trail: the text ends
    // at 3.
    if (lead && static_cast<int>(kept.size()) + 1 >= capacity) break;
    kept.push_back(unit);
  }
  return DLString(kept.c_str(), static_cast<int>(kept.size()));
}

}  // namespace OXU
