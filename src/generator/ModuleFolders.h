// Folders the generator and the loader registry work with: the folder of a module, folders
// asked of the report callback, and copying answers into callers' buffers.
#pragma once

#include "foundation/DLString.h"
#include "platform/wintypes.h"

namespace OXU {

class IGeneratorReport_Callback;

// The folder beside a host module that holds the loader libraries and their configuration.
constexpr const char16_t* kLoaderFolderName = u"Oxu.Loaders";
constexpr int kAccessRead = 4;

// The folder of the module's file with a trailing separator (the program's for a null module);
// empty when the path is unknown.
DLString GetModuleFolder(HMODULE module);
// The folder with a trailing separator added when it has none; empty stays empty.
DLString WithTrailingSeparator(const DLString& folder);
// Copies the text when it fits (terminator included); else the buffer is left empty. False
// without a buffer, with a capacity below 1 or when the text did not fit.
bool CopyToCapacity(const DLString& text, char16_t* buffer, int capacity);

// A lower-case copy (names of files, sections and keys).
DLString LowerCased(const DLString& text);

// The texts one after the other (folders and names, message texts).
template <typename... Parts>
DLString Concat(const Parts&... parts) {
  DLString out;
  ((out += parts), ...);
  return out;
}

using FolderQuery = bool (IGeneratorReport_Callback::*)(char16_t*, int);
// Asks the callback for a folder; true with the folder (separator added) when it answered a
// non-empty one.
bool AskFolder(IGeneratorReport_Callback* callback, FolderQuery query, DLString& folder);

}  // namespace OXU
