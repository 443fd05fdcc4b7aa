// The viewer's own settings files ("ViewerConfig.xml", "Reasons.ini", "ChangemarkConfig.xml"):
// read whole and within bounds, written whole. A file that is there but cannot be understood
// is never taken for an empty one in silence: a warning names the file and the reason, and a
// copy stays beside it as "NAME.unreadable", so the next save (which replaces the file) loses
// nothing of what the user had.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "foundation/DLString.h"

namespace OXU {
class CXMLTree;
}

namespace OXU::SettingsFile {

constexpr size_t kMaxFileBytes = size_t{16} << 20;
constexpr size_t kMaxLineBytes = size_t{1} << 20;
// The warning kind of a settings file set aside.
constexpr int kWarningUnreadableSettings = 31;

enum class ReadResult { kRead, kMissing, kUnreadable };

// The file's bytes. A file over 16 MB, with a line over 1 MB, holding binary data, or cut short
// inside a character is unreadable (and set aside); a file that cannot be opened is missing.
ReadResult Read(const DLString& path, std::string& bytes);

// The file read within those bounds and parsed into the tree; a file that is not well-formed
// XML is set aside too. False when nothing usable was read.
bool ReadXml(const DLString& path, CXMLTree& tree);

// Sets aside a file whose reader refused it: the warning and the copy.
void SetAside(const DLString& path, const char16_t* reason);

// Replaces the file by a complete new one (a temporary file renamed into place). A file made
// anew is readable by the user alone. False when anything failed; the old file then stays and
// `error`, when given, holds the errno value of the failure.
bool Write(const DLString& path, std::string_view bytes, int* error = nullptr);

}  // namespace OXU::SettingsFile
