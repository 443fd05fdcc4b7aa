// The visual style of a window: a sub-application name ("Explorer" gives the modern look of
// lists and trees) or none, which turns visual styles off for that window.
#pragma once

#include <string>

#include "platform/win/Win.h"

// Empty `subAppName` and `subIdList` turn the style off; null keeps the default style.
HRESULT SetWindowTheme(HWND hwnd, LPCWSTR subAppName, LPCWSTR subIdList);

namespace oxu::win {

enum class VisualStyle { Default, Off, Named };
// The style a window was given, and for a named one its sub-application name.
VisualStyle WindowVisualStyle(HWND hwnd, std::u16string* subAppName = nullptr);

}  // namespace oxu::win
