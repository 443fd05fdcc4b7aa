#include "control/BannerTokenTexts.h"

#include <cstdlib>
#include <string>

#include "platform/crt16/wide_time.h"

namespace OXU {

bool IsTokenName(const DLString& name, const char16_t* expected) {
  const std::u16string_view wanted(expected);
  if (wanted == u"d" || wanted == u"D" || wanted == u"dbstring" || wanted == u"DBSTRING")
    return std::u16string_view(name.GetData(), static_cast<size_t>(name.GetLength())) == wanted;
  return name.EqualsNoCase(expected);
}

DLString BatesNumberText(const DLString& parameter, int32_t number, int page) {
  int zeros = 0;
  while (zeros < parameter.GetLength() && parameter.GetAt(zeros) == u'0') ++zeros;
  int digits = 1;
  for (int64_t rest = std::llabs(static_cast<int64_t>(number)); rest >= 10; rest /= 10) ++digits;
  const int width = zeros + digits - (number == 0 ? 1 : 0);
  const int64_t value = static_cast<int64_t>(number) + page - 1;
  const std::string digitsText = std::to_string(std::llabs(value));
  std::u16string text(value < 0 ? u"-" : u"");
  const int sign = static_cast<int>(text.size());
  for (int pad = static_cast<int>(digitsText.size()) + sign; pad < width; ++pad) text += u'0';
  text.append(digitsText.begin(), digitsText.end());
  return DLString(text.c_str());
}

void FormatTokenTime(const char16_t* format, time_t now, int32_t days, char16_t* buffer, int capacity) {
  if (buffer == nullptr || capacity <= 0) return;
  buffer[0] = u'\0';
  const int64_t when = static_cast<int64_t>(now) + static_cast<int64_t>(days) * 86400;
  struct tm parts {};
  if (_localtime64_s(&parts, &when) != 0) return;
  if (wcsftime(buffer, static_cast<size_t>(capacity), format, &parts) == 0) buffer[0] = u'\0';
}

}  // namespace OXU
