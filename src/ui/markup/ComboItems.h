// The few list operations of a native combo box that the markup properties bar uses, each a
// message with its casts in one place.
#pragma once

#include <string>

#include "foundation/DLString.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"

namespace OXU::ComboItems {

inline int Add(HWND combo, const DLString& text, LPARAM data) {
  const auto index = static_cast<int>(SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetData())));
  if (index >= 0) SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), data);
  return index;
}

// The entry with exactly this text (letter case aside), or -1.
inline int FindExact(HWND combo, const DLString& text) {
  return static_cast<int>(
      SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.GetData())));
}

inline int Selection(HWND combo) { return static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0)); }

inline void Select(HWND combo, int index) { SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0); }

inline void Clear(HWND combo) { SendMessageW(combo, CB_RESETCONTENT, 0, 0); }

inline int Count(HWND combo) { return static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0)); }

inline int Data(HWND combo, int index) {
  return static_cast<int>(SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

inline DLString Text(HWND combo, int index) {
  const auto length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length <= 0) return DLString();
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  return DLString(text.c_str());
}

}  // namespace OXU::ComboItems
