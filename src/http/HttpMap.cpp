#include "http/HttpMap.h"

#include <algorithm>

#include "platform/crt16/wide_ctype.h"

namespace http {

bool NoCaseLess::operator()(const std::u16string& a, const std::u16string& b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char16_t x, char16_t y) {
    return towlower(x) < towlower(y);
  });
}

void SetEntry(HttpMap& map, const std::u16string& name, const std::u16string& value) {
  const auto found = map.find(name);
  if (found != map.end()) {
    found->second = value;
  } else {
    map.emplace(name, value);
  }
}

}  // namespace http
