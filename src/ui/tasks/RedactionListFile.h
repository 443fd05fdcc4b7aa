// The comma-delimited file a privacy list is saved to and opened from. It is written in UTF-16
// little-endian with its byte-order mark, one entry a line ended by a line feed, the entry's
// fields joined with ","; a field holding "," or a double quote is written in double quotes
// with its quotes doubled, so that it reads back whole. Reading takes UTF-8, UTF-16 and UTF-32
// by their marks and ANSI without one, lines ended with or without a carriage return, and both
// plain and quoted fields.
#pragma once

#include "foundation/DLString.h"
#include "ui/tasks/RedactionListManagers.h"

namespace OXU {

enum class ListFileResult : int {
  kLoaded = 0,
  kUnreadable = 1,  // missing, not a file, or not read whole
  kBadLine = 2,     // a line is no entry of the list (too many or too few fields, a bad field)
  kTooLarge = 3,    // larger than any list the user keeps
};

// The longest list file read.
constexpr int kMaxListFileBytes = 8 << 20;

// Replaces the file through a temporary file renamed into place; false when anything could not
// be written, the file being then as it was.
bool SaveRedactionListFile(const DLString& path, const IRedactionListItemManager& list);

// The list becomes the file's entries, lines equal to an earlier one (letter case ignored)
// dropped. On any other result than kLoaded the list is left as it was.
ListFileResult LoadRedactionListFile(const DLString& path, IRedactionListItemManager& list);

// The same for the text of a file already read.
ListFileResult ReadRedactionListText(const DLString& text, IRedactionListItemManager& list);

// One line's fields, plain or quoted; false when a quoted field is not closed before the end of
// the line or is followed by anything but ",". An empty line has no fields.
bool SplitRedactionListLine(const DLString& line, std::vector<DLString>& fields);

// The line of one entry's fields.
DLString JoinRedactionListFields(const std::vector<DLString>& fields);

}  // namespace OXU
