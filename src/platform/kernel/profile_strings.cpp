/*
 * Looks up one value in a settings file by reading the file from its start on each call; nothing
 * is kept between calls. The default is put in the result first and the search overwrites it only
 * on a match, so a missing file, section or key needs no branch of its own. The result is then cut
 * to the buffer and terminated.
 */
#include "platform/kernel/profile_strings.h"

#include <algorithm>
#include <fstream>
#include <string>

#include "platform/kernel/utf16_path.h"

namespace {

// Settings files are small; a longer line is not a setting.
constexpr size_t kMaxLine = 4096;

std::u16string Trimmed(const std::u16string& text) {
  const size_t first = text.find_first_not_of(u" \t\r\n");
  if (first == std::u16string::npos) return std::u16string();
  const size_t last = text.find_last_not_of(u" \t\r\n");
  return text.substr(first, last - first + 1);
}

bool SameName(const std::u16string& a, const std::u16string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
           // Only A to Z are folded; accented letters have to match exactly.
           auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
           return lower(x) == lower(y);
         });
}

// Narrow text as the ANSI code page (Windows-1252 is Latin-1 apart from 0x80-0x9F).
std::u16string Widened(const std::string& line) { return std::u16string(line.begin(), line.end()); }

bool FindValue(const std::u16string& section, const std::u16string& key, LPCWSTR fileName, std::u16string& value) {
  std::ifstream in(kernel::NativePath(fileName));
  if (!in) return false;
  bool inSection = false;
  for (std::string narrow; std::getline(in, narrow);) {
    if (narrow.size() > kMaxLine) continue;
    const std::u16string line = Trimmed(Widened(narrow));
    if (line.empty() || line[0] == u';') continue;
    if (line[0] == u'[') {
      const size_t close = line.find(u']');
      // A header without its closing bracket ends the current section and starts none. In "[ Main
      // ] x" the bracket is at 7, so the name is "Main" and the rest is ignored.
      inSection = close != std::u16string::npos && SameName(Trimmed(line.substr(1, close - 1)), section);
      continue;
    }
    const size_t equals = line.find(u'=');
    // The first match wins, and the first '=' splits the line: "path=a=b" gives "a=b". An empty
    // value counts as found and replaces the default.
    if (inSection && equals != std::u16string::npos && SameName(Trimmed(line.substr(0, equals)), key)) {
      value = Trimmed(line.substr(equals + 1));
      return true;
    }
  }
  return false;
}

}  // namespace

DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer, DWORD size,
                               LPCWSTR fileName) {
  // With a size of 0, size - 1 below would wrap round and the copy would have no limit.
  if (buffer == nullptr || size == 0) return 0;
  std::u16string value = defaultValue ? defaultValue : u"";
  if (section && key && fileName) FindValue(section, key, fileName, value);
  const size_t copied = std::min<size_t>(value.size(), size - 1);
  std::copy_n(value.begin(), copied, buffer);
  buffer[copied] = u'\0';
  return static_cast<DWORD>(copied);
}
