/*
 * Keeps the runtime's locale name and decimal point, and changes them through one function that
 * asks ICU for the separator. The name is guarded by a mutex, while the point is atomic so that
 * number parsing can fetch it without the lock.
 */
#include "platform/crt16/runtime_locale.h"

#include <unicode/uloc.h>
#include <unicode/unum.h>

#include <atomic>
#include <mutex>
#include <string>

namespace {

// Process-wide like the runtime's own locale; guarded because worker threads read it while the
// owning thread may switch it.
std::mutex g_nameLock;
std::u16string g_name = u"C";
std::atomic<char16_t> g_decimalPoint{u'.'};

bool LookUpDecimalPoint(const std::string& id, char16_t& point) {
  UErrorCode status = U_ZERO_ERROR;
  char canonical[ULOC_FULLNAME_CAPACITY];
  // Names are tried as language tags first, then as ICU locale IDs.
  uloc_forLanguageTag(id.c_str(), canonical, sizeof canonical, nullptr, &status);
  if (U_FAILURE(status) || !canonical[0]) {
    status = U_ZERO_ERROR;
    uloc_canonicalize(id.c_str(), canonical, sizeof canonical, &status);
    if (U_FAILURE(status)) return false;
  }
  char language[ULOC_LANG_CAPACITY];
  status = U_ZERO_ERROR;
  uloc_getLanguage(canonical, language, sizeof language, &status);
  if (U_FAILURE(status) || !language[0]) return false;
  UNumberFormat* format = unum_open(UNUM_DECIMAL, nullptr, 0, canonical, nullptr, &status);
  UChar separator[4];
  const int32_t length = unum_getSymbol(format, UNUM_DECIMAL_SEPARATOR_SYMBOL, separator, 4, &status);
  unum_close(format);
  // One check covers both opening and reading, since ICU calls do nothing on a status that has
  // already failed. The point is stored as one UTF-16 unit, so a longer separator is refused.
  if (U_FAILURE(status) || length != 1) return false;
  point = separator[0];
  return true;
}

}  // namespace

const char16_t* _wsetlocale(int category, const char16_t* locale) {
  // Per thread, so the returned pointer holds until this thread's next call, whatever other
  // threads set meanwhile.
  thread_local std::u16string answer;
  std::lock_guard<std::mutex> lock(g_nameLock);
  if (!locale) {
    answer = g_name;
    return answer.c_str();
  }
  std::u16string name(locale);
  std::string id;
  for (char16_t c : name) {
    if (c > 0x7F) return nullptr;
    id += static_cast<char>(c);
  }
  char16_t point = u'.';
  if (id == "C" || id == "POSIX") {
    point = u'.';
  } else {
    if (id.empty()) {
      id = uloc_getDefault();
      name.assign(id.begin(), id.end());
    }
    if (!LookUpDecimalPoint(id, point)) return nullptr;
  }
  // Nothing is stored before the lookup has succeeded, so a refused name leaves the locale as it
  // was.
  if (category == LC_ALL || category == LC_NUMERIC) g_decimalPoint.store(point);
  if (category == LC_ALL) g_name = name;
  answer = name;
  return answer.c_str();
}

namespace crt16 {
char16_t DecimalPoint() { return g_decimalPoint.load(); }
}  // namespace crt16
