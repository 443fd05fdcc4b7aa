// The control's configuration keys: one process-wide table of 290 slots indexed by key index,
// each used slot with its lower-case name and its default text, and the form its values take.
// Hosts name keys in any letter case. Defaults replaced at run time (machine values, persisted
// settings) hold for every control of the process until the table is registered again.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"

namespace OXU {

// How a key's value is read and stored.
enum class ParameterForm {
  kNone,           // setting the key has no effect
  kFlag,           // true only when the whole value is "true" in any letter case
  kByteFlag,       // the same, stored in a byte
  kPrefixFlag,     // true when the value begins with "true", "TRUE" or "True"
  kText,           // stored as given
  kNumber,         // decimal, or hexadecimal after "0x"
  kColour,         // three numbers 0..255 joined by "|"
  kColourMode,     // a colour mode code
  kEnumeration,    // a code of the key's list
  kDate,           // a date, held as seconds
  kDateFormat,     // a date format with its escapes
  kTimeZone,       // a zone name and its hours
  kSignatureItem,  // a signature item, forwarded
  kBannerText,     // a banner text, forwarded
  kFontName,       // a banner font name, forwarded
};

constexpr int kParameterKeySlots = 290;

struct ParameterKeyRecord {
  int32_t index = -1;  // -1 in a slot without a key
  DLString name;
  DLString defaultText;
};

// Fills every used slot from the built-in list: name and default, overwriting what was there.
void RegisterParameterKeys();
void RegisterParameterKey(int32_t index, const char16_t* name, const char16_t* defaultText);

// The index of the key named `name` in any letter case; -1 for an unknown name (the slots
// without a key never match, not even an empty name).
int FindParameterKey(const DLString& name);
// A copy of the slot; an unused record for a slot without a key or outside the table.
ParameterKeyRecord GetParameterKey(int index);
DLString GetParameterDefault(int index);
// Replaces the default text of a used slot until the table is registered again.
void SetParameterDefault(int index, const DLString& text);
// The form of the key at `index`; kNone for a slot without a key.
ParameterForm GetParameterForm(int index);

}  // namespace OXU
