// The agent's maps of request parameters and headers: names compare without regard to case,
// code unit by code unit after towlower, and a name that is a prefix of another sorts first.
// Setting a name again in another case replaces the value and keeps the first spelling.
#pragma once

#include <map>
#include <string>

#include "platform/crt16/wide_string.h"

namespace http {

using HttpMap = std::map<std::u16string, std::u16string, crt16::NoCaseLess>;

// Inserts or replaces; the key keeps the spelling it was first set with.
void SetEntry(HttpMap& map, const std::u16string& name, const std::u16string& value);

}  // namespace http
