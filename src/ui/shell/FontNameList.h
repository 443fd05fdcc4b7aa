// The names of the fonts the system offers, each once whatever its letter case, for a combo box
// that leads with them and ends with the "Font Name" entry.
#pragma once

#include <cstddef>
#include <vector>

#include "foundation/DLString.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/win/WinTypes.h"

namespace OXU {

class FontNameList {
 public:
  // String of the entry that stands for no particular font.
  static constexpr unsigned kFontNameString = 169;

  // Appends the name unless it is empty or already held.
  void AddUnique(const DLString& name);
  void Clear() { names_.clear(); }
  // Adds the names and the "Font Name" entry, takes on the combo box's order and selects the
  // first item beginning with `selected`, else the entry after the names.
  void FillComboBox(HWND combo, const DLString& selected);

  size_t GetSize() const { return names_.size(); }
  const DLString& operator[](size_t index) const { return names_[index]; }

 private:
  std::vector<DLString> names_;
};

// EnumFontFamiliesExW's callback with the list as its value: adds each face's full name and
// always goes on.
int EnumFontNameProc(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD fontType, LPARAM list);

// Adds the string with that item data unless the combo box is none or already holds it.
void AddComboStringUnique(HWND combo, const DLString& text, LPARAM itemData);

}  // namespace OXU
