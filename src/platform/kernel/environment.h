// Environment variables by wide name.
#pragma once

#include "platform/wintypes.h"

// The value of a variable, copied with GetTempPathW's length convention; 0 and
// ERROR_ENVVAR_NOT_FOUND when it is not set. USERPROFILE, which Linux does not set, stands for
// the user's home folder: when it is missing, the home folder answers for it (user_folders.h).
DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size);
// Sets the variable, or removes it when the value is null. FALSE when the name is empty or
// holds '='.
BOOL SetEnvironmentVariableW(LPCWSTR name, LPCWSTR value);
// Replaces every "%NAME%" of a variable that is set by its value; other percent signs stay.
// Answers the characters of the result with its terminating zero, and writes it only when that
// fits `size`; 0 with ERROR_INVALID_PARAMETER for a null source.
DWORD ExpandEnvironmentStringsW(LPCWSTR source, LPWSTR buffer, DWORD size);
