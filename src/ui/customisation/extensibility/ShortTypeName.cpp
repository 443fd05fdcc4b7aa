/*
 * Gets a type's bare class name by demangling it and scanning the readable text for its last word
 * outside angle brackets.
 */
#include "ui/customisation/extensibility/ShortTypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace OXU::System {

namespace {

constexpr size_t kTokenBuffer = 2048;

// Each character listed here needs a branch of its own in the scan below; one without would give
// an empty word, and the loop would not advance.
bool EndsWord(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '<' || c == '>' || c == ':' ||
         c == ',';
}

}  // namespace

std::u16string GetShortTypeName(const char* readableName) {
  if (!readableName) return {};
  const std::string_view name(readableName);
  std::string_view last;
  // In "std::less<float>" the scan keeps "std", then "less"; "float" stands at depth 1 and is
  // passed over.
  int depth = 0;
  for (size_t i = 0; i < name.size();) {
    const char c = name[i];
    if (c == '\n' || c == '\r') break;
    if (c == ' ' || c == '\t') {
      while (i < name.size() && (name[i] == ' ' || name[i] == '\t')) ++i;
    } else if (c == ',') {
      ++i;
    } else if (c == '<') {
      ++depth;
      ++i;
    } else if (c == '>') {
      --depth;
      ++i;
    } else if (c == ':') {
      if (i + 1 >= name.size() || name[i + 1] != ':') break;
      i += 2;
    } else {
      const size_t start = i;
      while (i < name.size() && !EndsWord(name[i])) ++i;
      // A word longer than the token buffer is cut to it.
      if (depth == 0) last = name.substr(start, std::min(i - start, kTokenBuffer - 1));
    }
  }
  return std::u16string(last.begin(), last.end());
}

std::u16string GetShortTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates with malloc, hence std::free. If it fails, the raw name is scanned
  // instead.
  std::unique_ptr<char, void (*)(void*)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return GetShortTypeName(status == 0 && readable ? readable.get() : type.name());
}

}  // namespace OXU::System
