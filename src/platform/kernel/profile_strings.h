// Settings files of the "[section]" and "key=value" form. Section and key names are compared
// without regard to case; the file is read as narrow text in the ANSI code page.
#pragma once

#include "platform/wintypes.h"

// Copies the value (or the default when the file, section or key is missing) into the buffer,
// cut to size - 1 characters; answers the number of characters copied.
DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer, DWORD size,
                               LPCWSTR fileName);
