/*
 * Gathers font names and offers them in a combo box. EnumFontNameProc passes each enumerated face
 * to AddUnique; once the enumeration is done, FillComboBox puts the names into the box and reads
 * them back, so that an index into the list is also an index into the box.
 */
#include "ui/shell/FontNameList.h"

#include <algorithm>

#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "ui/shell/ShellModule.h"

namespace OXU {

void FontNameList::AddUnique(const DLString& name) {
  if (name.GetLength() == 0) return;
  const bool held = std::any_of(names_.begin(), names_.end(), [&](const DLString& n) { return n.EqualsNoCase(name); });
  if (!held) names_.push_back(name);
}

void FontNameList::FillComboBox(HWND combo, const DLString& selected) {
  for (const DLString& name : names_) AddComboStringUnique(combo, name, -1);
  const DLString entry = ShellString(kFontNameString);
  // CB_INSERTSTRING at -1 appends without sorting, so the entry stays last even in a sorted box,
  // where CB_ADDSTRING would file it among the names.
  SendMessageW(combo, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(entry.GetData()));
  for (size_t i = 0; i < names_.size(); ++i) {
    const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, i, 0);
    if (length < 0) continue;
    std::vector<char16_t> text(static_cast<size_t>(length) + 1, u'\0');
    SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    names_[i] = DLString(text.data());
  }
  // This matches a prefix, ignoring case: "Ari" can select "Arial". With three names in a box that
  // started empty, the fallback index 3 is the entry after them.
  const LRESULT found =
      SendMessageW(combo, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(selected.GetData()));
  if (found != CB_ERR) SendMessageW(combo, CB_SETCURSEL, found, 0);
  else if (!names_.empty()) SendMessageW(combo, CB_SETCURSEL, names_.size(), 0);
}

int EnumFontNameProc(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM list) {
  const auto* face = reinterpret_cast<const ENUMLOGFONTEXW*>(font);
  // The search is bounded by the array's size, so a name that fills it without a null is still
  // read correctly.
  const char16_t* end = std::find(face->elfFullName, face->elfFullName + LF_FULLFACESIZE, u'\0');
  reinterpret_cast<FontNameList*>(list)->AddUnique(DLString(face->elfFullName, static_cast<int>(end - face->elfFullName)));
  return 1;
}

void AddComboStringUnique(HWND combo, const DLString& text, LPARAM itemData) {
  if (combo == nullptr || !IsWindow(combo)) return;
  if (SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.GetData())) != CB_ERR)
    return;
  const LRESULT added = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetData()));
  if (added >= 0) SendMessageW(combo, CB_SETITEMDATA, added, itemData);
}

}  // namespace OXU
