/*
 * Answers banner tokens and text requests by writing into the caller's buffer, cut to its
 * capacity. A token is matched by prefix, its answer built as a string and copied out in one place
 * at the end.
 */
#include "converter/PagewrightUICallback.h"

#include <ctime>

#include "foundation/DLString.h"

namespace Pagewright {

namespace {

constexpr int kSecondsPerDay = 86400;

// The local time formatted with the C library's English names.
OXU::DLString LocalTime(std::time_t when, const char* format) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[128] = {};
  std::strftime(text, sizeof text, format, &local);
  return OXU::DLString(text);
}

bool StartsWith(const OXU::DLString& token, const char16_t* prefix, int length) {
  // The length test comes first, so "pa" is no match for "page", while "PageNumber" is.
  return token.GetLength() >= length && token.CompareNoCase(prefix, length) == 0;
}

}  // namespace

void CDLUIDoNothingCallback::ResolveBannerToken(const char16_t* token, const char16_t*, int days, char16_t* buffer,
                                                int capacity) {
  // Emptied before anything else, so a null token still leaves an empty answer.
  OXU::CopyTruncated(OXU::DLString(), buffer, capacity);
  if (!token) return;
  const OXU::DLString name(token);
  OXU::DLString answer;
  if (StartsWith(name, u"page", 4)) {
    // Page index 0 is shown as 1.
    answer = GetOutputPageIndex() + 1;
  } else if (StartsWith(name, u"time", 4)) {
    answer = LocalTime(std::time(nullptr), "%I:%M %p");
  } else if (StartsWith(name, u"date", 4)) {
    // Widened before multiplying: in a 32-bit int, 24856 days of seconds would overflow.
    answer = LocalTime(std::time(nullptr) + static_cast<std::time_t>(days) * kSecondsPerDay, "%A %B %d, %Y");
  } else if (StartsWith(name, u"title", 5) || StartsWith(name, u"user", 4)) {
    // Nothing gives the converter a title or a user name.
  } else if (StartsWith(name, u"totalpages", 10)) {
    answer = GetOutputPageCount();
  } else {
    answer = u"<unkown token>";
  }
  OXU::CopyTruncated(answer, buffer, capacity);
}

bool CDLUIDoNothingCallback::TranslateText(const char16_t* text, char16_t* buffer, int capacity) {
  OXU::CopyTruncated(OXU::DLString(text ? text : u""), buffer, capacity);
  return true;
}

}  // namespace Pagewright
