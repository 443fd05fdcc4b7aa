// Accessibility: properties set on a window for assistive tools (name, description, role, value,
// state), and the journal of NotifyWinEvent that tests read.
#pragma once

#include <string>
#include <vector>

#include "platform/win/WinTypes.h"

// Accessible state bits.
constexpr LONG STATE_SYSTEM_PRESSED = 0x8;
constexpr LONG STATE_SYSTEM_FOCUSABLE = 0x100000;

namespace oxu::win {

bool SetAccessibleProperty(HWND hwnd, const std::u16string& name, const std::u16string& value);
bool ClearAccessibleProperty(HWND hwnd, const std::u16string& name);
// Empty when unset.
std::u16string AccessibleProperty(HWND hwnd, const std::u16string& name);

struct WinEvent {
  DWORD event;
  HWND hwnd;
  LONG object;
  LONG child;
};
std::vector<WinEvent> WinEventJournal();
void ClearWinEventJournal();

}  // namespace oxu::win
