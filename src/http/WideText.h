// Small operations on wide texts that the library's parsers share.
#pragma once

#include <string>

namespace http {

// Without white space (iswspace) at either end.
std::u16string TrimWhiteSpace(const std::u16string& text);
// Each unit through towlower.
std::u16string ToLower(const std::u16string& text);

}  // namespace http
