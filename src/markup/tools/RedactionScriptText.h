// The characters of a redaction script file, read the way the search language reads text: UTF-8
// with or without its byte-order mark, or UTF-16 little- or big-endian with one. A script is
// XML when its first markup is an element: after the byte-order mark, white space, the XML
// declaration, instructions and comments, a '<'. Anything else is the text form, whatever its
// encoding. Text that cannot be read as written (a sequence that is no UTF-8, a lone surrogate,
// a cut last character, a NUL character) is never guessed at: a term read otherwise than it was
// written would miss what it is meant to redact.
#pragma once

#include <string>
#include <string_view>

#include "foundation/DLString.h"

namespace OXU {

// Whether the bytes of a script file are its XML form.
bool IsXmlScript(std::string_view bytes);

// Why characters cannot be read, and on which line (counted from 1; a line ends at a line feed,
// a carriage return and line feed, or a carriage return alone).
struct ScriptTextProblem {
  DLString reason;
  int line = 0;
};

// The characters of a text-form script without its byte-order mark; false with the problem
// when they cannot be read.
bool DecodeScriptText(std::string_view bytes, std::u16string& text, ScriptTextProblem& problem);

// Whether the bytes of an XML-form script in the encoding its reader takes (by mark and
// declaration; `markLength` bytes of mark) can be read: UTF-8 and UTF-16 must be well formed,
// and no encoding may carry a NUL character. False with the problem.
bool CheckXmlScriptText(std::string_view bytes, DLString::Encoding encoding, int markLength,
                        ScriptTextProblem& problem);

// The same for a script held as characters: no NUL character.
bool CheckScriptCharacters(std::u16string_view text, ScriptTextProblem& problem);

}  // namespace OXU
