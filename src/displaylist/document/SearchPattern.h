// The one way a search expression reaches the regular-expression engine: checked first for what
// the engine must not be given (a pattern too long, groups nested too deep, a character set that
// never closes), then compiled from its code points with a zero behind the last, so that the
// engine's parser, which reads one character ahead inside a set, never reads past the copy.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <boost/regex/icu.hpp>

namespace OXU {

constexpr size_t kLongestSearchPattern = 10000;  // UTF-16 units
constexpr int kDeepestSearchGroups = 100;

// Why the expression is not handed to the engine; empty when it may be.
std::string SearchPatternFault(std::u16string_view expression);

// The expression compiled as `SearchSyntax(matchCase)`. Throws std::runtime_error with the
// fault, or with the engine's own error for an expression it cannot parse.
boost::u32regex CompileSearchPattern(std::u16string_view expression, bool matchCase);

}  // namespace OXU
