// The file helpers of the HTTP library, its log writer and the modules that carry them.
#pragma once

#include <cstdio>
#include <string>

namespace http::Util {

// The path names an existing file or folder.
bool FileExists(const std::u16string& path);
// The folder exists afterwards: it existed, or it was made with its missing parents (each
// private to the user). A name without a separator, or only a root one, gives false.
bool MakeDirectories(const std::u16string& folder);
// A runtime stream with a 32 KB buffer, or null. Modes as fopen takes them.
FILE* OpenFile(const std::u16string& path, const std::u16string& mode);
// TMP (or, without it, the system's temporary folder), a separator, "_otemp" and the process id;
// nothing is made.
std::u16string GetProcessTempFolder();

struct Expansion {
  std::u16string text;
  bool expanded = false;
  bool notSet = false;
};
// The path with its first %NAME% replaced by the variable's value; unchanged when there is
// none, when the two signs are adjacent, or when the variable is not set (notSet).
Expansion ExpandEnvironmentVariable(const std::u16string& path);

}  // namespace http::Util
