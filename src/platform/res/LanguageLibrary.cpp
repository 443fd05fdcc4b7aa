/*
 * Turns a module, a base name and a language code into the path of a library beside that module
 * and loads it; an empty path stands for every refusal, so the loader needs only one test.
 */
#include "platform/res/LanguageLibrary.h"

#include "platform/kernel/modules.h"

namespace res {

bool IsLanguageCode(const char16_t* code) {
  if (code == nullptr) return false;
  for (int i = 0; i < 3; ++i) {
    // A shorter code is refused here, as its terminator lies below 'A', and nothing past it is
    // read.
    if (code[i] < u'A' || code[i] > u'Z') return false;
  }
  return code[3] == u'\0';
}

std::u16string LanguageLibraryPath(HMODULE module, const char16_t* base, const char16_t* code) {
  if (module == nullptr || base == nullptr || !IsLanguageCode(code)) return {};
  char16_t file[4096];
  const DWORD length = GetModuleFileNameW(module, file, 4096);
  if (length == 0 || length >= 4095) return {};
  std::u16string path(file, length);
  const size_t slash = path.find_last_of(u"/\\");
  if (slash == std::u16string::npos) return {};
  // Keeps the slash, so "/app/main.so" leaves "/app/".
  path.resize(slash + 1);
  return path + base + u"_" + code + u".dll";
}

HMODULE LoadLanguageLibrary(HMODULE module, const char16_t* base, const char16_t* code) {
  const std::u16string path = LanguageLibraryPath(module, base, code);
  return path.empty() ? nullptr : LoadLibraryW(path.c_str());
}

}  // namespace res
