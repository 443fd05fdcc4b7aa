// Files and folders of the operating system: buffered streams, private temporary files and
// folders, the user's data folder and paths beside this module. Paths are wide texts that may
// use '\' or '/'; the paths made here use '/'.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace OXU::System {

// A C library stream with a 32 KiB buffer; null when the file cannot be opened.
FILE* OpenFileBuffered(const char16_t* path, const char16_t* mode);

// Creates a new empty file, readable by the owner alone, in the temporary folder:
// "DL_" + YYMMDD + "_" + process id + "_" + thread id + "_" + tick count + "_" + counter
// [+ "." + extension]. False (and an empty buffer) when no file could be made or its path does
// not fit the buffer of `size` characters.
bool CreateTempFile(const char16_t* extension, char16_t* buffer, size_t size);
// Creates a new private folder "DL_" + YYMMDD + "_" + process id + "_" + thread id + "_" +
// tick count + "/" in the temporary folder; false after a bounded number of attempts.
bool CreateTempFolder(char16_t* buffer, size_t size);
// Deletes the plain files directly in the folder; hidden files (names beginning with '.'),
// links and sub-folders stay. Failures are ignored.
bool DeleteFilesInFolder(const char16_t* folder);
// The product's folder of the user's settings, "OXU" in the user's settings folder
// ($XDG_CONFIG_HOME, else ~/.config), made (private to the user) when missing; empty when there
// is no such folder or it cannot be made. The buffer holds 1024 characters.
void GetUserDataFolder(char16_t* buffer);
// The same folder's path, neither made nor looked at; empty without a settings folder.
std::string UserDataFolderPath();
// This module's folder followed by the file name, in a buffer of 1024 characters; empty
// without a file name, when the module path is unknown or when the result would not fit.
void GetModuleFolderPath(char16_t* buffer, const char16_t* fileName);
// Linux names have no short 8.3 form: the path itself when it exists, else empty. The buffer
// holds 260 characters. Always true.
bool GetShortFileName(const char16_t* longPath, char16_t* buffer);

}  // namespace OXU::System
