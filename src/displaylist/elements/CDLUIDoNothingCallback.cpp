/*
 * Answers the engine's questions from the clock, fixed texts and the last output page announced,
 * without any host. BeginOutputPage stores the index and count that ResolveBannerToken later
 * reads, so it has to run before the tokens of that page are resolved; EndOutput does not reset
 * them.
 */
#include "displaylist/elements/CDLUIDoNothingCallback.h"

#include <algorithm>
#include <ctime>

#include "platform/crt16/wide_time.h"

namespace OXU {
namespace {

constexpr int64_t kSecondsPerDay = 86400;

// The local time `days` days from now in the format, written into the buffer.
void FormatNow(const char16_t* format, int days, char16_t* buffer, int capacity) {
  if (buffer == nullptr || capacity < 1) return;
  // The 64-bit constant makes the product 64-bit: 30000 days are 2,592,000,000 seconds, more than
  // an int holds. Negative days go back in time.
  const int64_t when = static_cast<int64_t>(std::time(nullptr)) + days * kSecondsPerDay;
  struct tm local {};
  // The order matters: formatting runs only once the local time has been filled in, and a failure
  // of either step gives an empty text.
  if (_localtime64_s(&local, &when) != 0 || wcsftime(buffer, static_cast<size_t>(capacity), format, &local) == 0)
    buffer[0] = u'\0';
}

}  // namespace

bool CDLUIDoNothingCallback::FindReferencedFile(const char16_t* document, const char16_t* name, char16_t* buffer,
                                                int capacity, bool) {
  DLString path(document != nullptr ? document : u"");
  DLString candidate(path.GetFolder());
  candidate += name != nullptr ? name : u"";
  CopyTruncated(candidate, buffer, capacity);
  // True even if no such file exists. The base class caches this path, but outside container mode
  // checks that it is readable before reusing it.
  return true;
}

void CDLUIDoNothingCallback::ResolveBannerToken(const char16_t* token, const char16_t*, int number,
                                                char16_t* buffer, int capacity) {
  if (token == nullptr) return;
  const DLString name(token);
  // Compares only the beginning and ignores case, so "Pages" counts as "page". "totalpages" does
  // not start with "page" and still reaches its own branch.
  const auto startsWith = [&name](const char16_t* prefix, int length) {
    return name.GetLength() >= length && name.CompareNoCase(prefix, length) == 0;
  };
  if (startsWith(u"page", 4)) {
    // The stored index counts from 0, so index 0 prints as 1. Before the first BeginOutputPage,
    // "page" gives 1 and "totalpages" gives 0.
    CopyTruncated(DLString(outputPage_ + 1), buffer, capacity);
  } else if (startsWith(u"time", 4)) {
    FormatNow(u"%I:%M %p", 0, buffer, capacity);
  } else if (startsWith(u"date", 4)) {
    FormatNow(u"%A %B %d, %Y", number, buffer, capacity);
  } else if (startsWith(u"title", 5)) {
    CopyTruncated(DLString(u"<CDLUIDoNothingCallback cannot access Document>"), buffer, capacity);
  } else if (startsWith(u"totalpages", 10)) {
    CopyTruncated(DLString(outputPageCount_), buffer, capacity);
  } else if (startsWith(u"user", 4)) {
    CopyTruncated(DLString(u"<CDLUIDoNothingCallback cannot access User>"), buffer, capacity);
  }
}

bool CDLUIDoNothingCallback::TranslateText(const char16_t* text, char16_t* buffer, int capacity) {
  CopyTruncated(DLString(text != nullptr ? text : u""), buffer, capacity);
  return true;
}

bool CDLUIDoNothingCallback::BeginOutputPage(int index, int count, int, int, int) {
  outputPage_ = index;
  outputPageCount_ = count;
  return true;
}

bool CDLUIDoNothingCallback::GetNetworkDocumentPassword(char16_t* buffer, int capacity) {
  CopyTruncated(networkPassword_, buffer, capacity);
  return true;
}

}  // namespace OXU
