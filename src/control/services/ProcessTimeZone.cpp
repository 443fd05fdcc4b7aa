/*
 * Switches the process's local time zone, one call at a time.
 */
#include "control/services/ProcessTimeZone.h"

#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>

#include "platform/kernel/utf16_path.h"

namespace OXU {

void SetProcessTimeZone(const DLString& zone) {
  static std::mutex guard;
  const std::lock_guard<std::mutex> lock(guard);
  if (zone.GetLength() == 0) {
    unsetenv("TZ");
  } else {
    const std::string text = kernel::ToUtf8(std::u16string_view(zone.GetData(), zone.GetLength()));
    setenv("TZ", text.c_str(), 1);
  }
  // Still under the lock, so no other call here can change TZ before it is re-read.
  tzset();
}

}  // namespace OXU
