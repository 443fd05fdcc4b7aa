// Header lines of a raw response header block (CR LF separated, status line first).
#pragma once

#include <string>
#include <vector>

namespace http {

// The values, trimmed, of every line whose name is `name` in any letter case; a name matches
// only at the start of a line and only when ":" follows it.
std::vector<std::u16string> HeaderValues(const std::u16string& raw, const std::u16string& name);
// The first such value; false and `value` untouched when there is none.
bool FindHeaderValue(const std::u16string& raw, const std::u16string& name, std::u16string* value);

}  // namespace http
