// What the activity log keeps of a search text. A literal phrase, word list or person's name is
// what a redaction hides, so outside a recorded session the log keeps only its form and length
// ("phrase, 10 characters"); while a session is recorded the text is kept, because playing the
// session back runs it again. Patterns, macros and regular expressions describe what is sought
// rather than holding it, and are kept as written. Matched text is never logged.
#pragma once

#include "foundation/DLString.h"

namespace OXU {

DLString LoggedQueryText(const DLString& query);

}  // namespace OXU
