// The token-set document in which a stamp's tokens travel to the host and back, and how
// answered tokens are merged into a stamp's list.
#pragma once

#include <vector>

#include "displaylist/elements/CDLUICallback.h"
#include "foundation/DLString.h"

namespace OXU {

// The tokens as a UTF-16 XML document: "Tokens" holding one "Token" per token with its "Name",
// "Parameter" and "Value" (the number does not travel). `out` is left as it was when the
// document cannot be made.
void BuildTokenXml(const std::vector<StampToken>& tokens, DLString& out);

// Appends the tokens of a token-set document. Nothing is appended when the text is no XML or
// any child of the root is not a "Token" element.
void ParseTokenXml(const DLString& xml, std::vector<StampToken>& out);

// Each answered token, in order, gives its value to the first token of the list with the same
// name and parameter (compared without case; a token without parameter matches nothing).
// Answers that match nothing are dropped.
void MergeTokenValues(const std::vector<StampToken>& answered, std::vector<StampToken>& tokens);

}  // namespace OXU
