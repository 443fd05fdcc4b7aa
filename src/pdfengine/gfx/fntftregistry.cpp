/*
 * Walks the values of the system's fonts key and enters each face name with its file into the map.
 * Names and data are converted to UTF-8, the bracketed suffix is cut off, and what is left is
 * split at "&". The position of a face in that list becomes its index in the file. Values that
 * cannot be read or are not strings are passed over, and a key that does not open leaves the map
 * untouched.
 */
#include "pdfengine/gfx/fntftregistry.h"

#include <string>

#include "pdfengine/gco/rt_utf.h"
#include "pdfengine/gfx/fntftfiles.h"
#include "platform/com/registry/InstalledFonts.h"
#include "platform/com/registry/RegistryApi.h"

namespace pdfengine {

namespace {

constexpr DWORD kNameLimit = 256;
constexpr DWORD kDataLimit = 255;

std::string Narrow(const char16_t* text, size_t length) {
  std::string out;
  for (size_t i = 0; i < length && text[i]; ++i) {
    uint8_t bytes[4];
    uint8_t* end = rt_utf8_encode(bytes, bytes + sizeof bytes, text[i]);
    if (end) out.append(reinterpret_cast<char*>(bytes), static_cast<size_t>(end - bytes));
  }
  return out;
}

std::string Trimmed(const std::string& text) {
  const size_t start = text.find_first_not_of(" \t");
  if (start == std::string::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

}  // namespace

void FntFTRegistry_EnterInstalledFonts(StringMap* map) {
  registry::ListInstalledFonts();
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", 0, KEY_READ,
                    &key) != ERROR_SUCCESS) {
    return;
  }
  for (DWORD index = 0;; ++index) {
    char16_t name[kNameLimit] = {};
    char16_t data[kDataLimit + 1] = {};
    // The call overwrites both lengths, so they are set afresh for each value. The size passed
    // leaves out the last element of data, which stays zero as a terminator.
    DWORD nameLength = kNameLimit;
    DWORD type = 0;
    DWORD size = sizeof data - sizeof(char16_t);
    const LSTATUS status = RegEnumValueW(key, index, name, &nameLength, nullptr, &type,
                                         reinterpret_cast<BYTE*>(data), &size);
    if (status == ERROR_NO_MORE_ITEMS) break;
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) continue;
    std::string names = Narrow(name, nameLength);
    std::string file = Narrow(data, size / sizeof(char16_t));
    // These lengths are UTF-8 bytes, so a name with non-ASCII letters reaches the limit with fewer
    // characters.
    if (names.size() >= kNameLimit || file.size() >= kDataLimit) continue;
    names = Trimmed(names.substr(0, names.find('(')));
    // A bare file name is taken to lie in the system's font directory; one with a separator is
    // kept as it stands.
    if (file.find('\\') == std::string::npos && file.find('/') == std::string::npos) {
      file = "%SystemRoot%\\FONTS\\" + file;
    }
    size_t start = 0;
    for (int part = 0; start <= names.size(); ++part) {
      size_t amp = names.find('&', start);
      if (amp == std::string::npos) amp = names.size();
      const std::string face = Trimmed(names.substr(start, amp - start));
      start = amp + 1;
      // An empty part still uses up its index, because the loop's increment runs on continue.
      // "Cambria & Cambria Math" with cambria.ttc gives the plain file for the first face and the
      // file with "[1]" for the second.
      if (face.empty()) continue;
      const std::string value = part == 0 ? file : file + "[" + std::to_string(part) + "]";
      FntFiles::AddToMap(map, face.c_str(), value.c_str());
    }
  }
  RegCloseKey(key);
}

}  // namespace pdfengine
