// The lists of the option records: recently used values, and the one text by which a list
// travels to and from the host, its items joined by "<|>".
#pragma once

#include <vector>

#include "foundation/DLString.h"

namespace OXU::OptionLists {

constexpr const char16_t* kSeparator = u"<|>";
// No limit for AddRecent.
constexpr int kUnlimited = -1;

// An item equal to `value` (same length, any letter case) moves to the front in the new letter
// case; a new one goes to the front and, past `limit` items, the last item goes.
void AddRecent(std::vector<DLString>& list, const DLString& value, int limit = kUnlimited);

// Each piece before a separator is an item, empty ones too; the piece after the last separator
// only when it is not empty.
std::vector<DLString> Split(const DLString& text);
DLString Join(const std::vector<DLString>& items);

}  // namespace OXU::OptionLists
