// A text the host answered, made fit to become a markup's hyperlink or redaction reason: the
// host may leave anything in a by-reference string or an answer object.
#pragma once

#include "foundation/DLString.h"

namespace OXU {

// The text without its control characters (line breaks, tabs and nulls included), cut to at
// most `capacity` UTF-16 units; a surrogate pair is never cut in half.
DLString CleanHostAnswer(const DLString& text, int capacity);

}  // namespace OXU
