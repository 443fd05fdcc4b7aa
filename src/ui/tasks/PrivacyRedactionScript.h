// The redaction script of the Redact Privacy Info dialog: the colour, one search per kind of
// personal data chosen, for each listed e-mail address and telephone number the macros that
// name it and the un-redaction that leaves it readable, and one name search per distinct name.
// The searches name macros of the shipped macro file ("\[ssn]", "\[email]"...); the listed
// addresses and numbers become the "sp_" macros behind "\[specific_email]" and
// "\[specific_usphone]".
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "markup/tools/CRedactionScriptBuilder.h"
#include "ui/tasks/PrivacyRedactionSettings.h"

namespace OXU {

// Appends to the script; `colour` is a COLORREF.
void BuildPrivacyRedactionScript(const PrivacyRedactionSettings& choices, uint32_t colour, const DLString& reason,
                                 CRedactionScriptBuilder& script);

// The name search of five parts as the user types them, where a part may list alternatives
// separated by "|" ("name:a:Dr,John Smith"); empty when all parts are.
DLString TypedNameSearchText(const DLString& prefix, const DLString& first, const DLString& middle,
                             const DLString& last, const DLString& suffix);

// Text that a pattern search finds as it is: its backslashes, the only characters the pattern
// language reads as more than themselves, become quoted characters.
DLString PatternLiteral(const DLString& text);

}  // namespace OXU
