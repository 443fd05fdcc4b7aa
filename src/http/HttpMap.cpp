/*
 * Looks the name up first, because emplace would leave an existing value unchanged.
 */
#include "http/HttpMap.h"

namespace http {

void SetEntry(HttpMap& map, const std::u16string& name, const std::u16string& value) {
  const auto found = map.find(name);
  if (found != map.end()) {
    found->second = value;
  } else {
    map.emplace(name, value);
  }
}

}  // namespace http
