// The search-kind prefix of a find-and-redact text: "regex:", "macro:", "anyof:", "oxu:",
// "phrase:" or "name:", then options, then a second colon ("regex:i:abc", "phrase::hello").
// The kind word is matched case-sensitively, and the prefix runs to the last colon of its line.
#pragma once

#include "foundation/DLString.h"

namespace OXU {

// Whether a prefix occurs anywhere in the text.
bool HasSearchPrefix(const DLString& text);

// The first prefix of the text and what follows it. False, with both outputs untouched, when
// there is none. For a text that starts with its prefix `rest` is the text after it.
bool SplitSearchPrefix(const DLString& text, DLString& prefix, DLString& rest);

// The text itself when a "regex:...:" prefix occurs in it, else "regex::" and the text.
DLString EnsureRegexPrefix(const DLString& text);

}  // namespace OXU
