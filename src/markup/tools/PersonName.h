// The parts of a person's name as the name search uses them: read from a "name:" query, turned
// into the sub-expressions of the "name" search macro, and used to drop short hits that do not
// look like the name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "markup/tools/SearchQuery.h"

namespace OXU {

struct PersonName {
  std::u16string first;
  std::u16string middle;
  std::u16string last;
  std::vector<std::u16string> prefixes;
  std::vector<std::u16string> suffixes;
};

// "prefixes, name, suffixes", "prefixes, name" or "name"; the name is first, middle and last
// (two words: first and last), the other fields word lists. Runs of spaces count as one, double
// quotes group words; fields and words are trimmed and lose enclosing quotes.
PersonName SplitPersonName(std::u16string_view text);

// The name as its search uses it: each part trimmed and without one trailing full stop.
PersonName CleanPersonName(const PersonName& name);

// The eight sub-expressions of the name macro, in order: firstname, firstinitial, middlename,
// middleinitial, lastname, lastinitial, prefix, suffix. Every part is escaped to match itself;
// prefixes and suffixes become alternations, longest first. The name must be cleaned.
SubExpressionMap PersonNameSubExpressions(const PersonName& name);

// Whether a hit's text may be the name: four letters or more, all its letters upper case, or
// one of the cleaned name's first, middle or last name (ignoring case).
bool HitLooksLikeName(std::u16string_view hit, const PersonName& name);

}  // namespace OXU
