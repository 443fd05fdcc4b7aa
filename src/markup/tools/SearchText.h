// Small operations on the texts of the search language.
#pragma once

#include <string_view>

#include "platform/crt16/wide_ctype.h"

namespace OXU {

// Equal length and equal characters ignoring case, as names and macro values compare.
inline bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (towlower(a[i]) != towlower(b[i])) return false;
  return true;
}

// The text without white space at either end.
inline std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && iswspace(text.front())) text.remove_prefix(1);
  while (!text.empty() && iswspace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace OXU
