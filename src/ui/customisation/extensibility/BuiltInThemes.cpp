/*
 * Loads, finds and lists themes by trying the resource numbers 3500 to 3523 in turn; a number that
 * does not load is passed over and does not end the search.
 */
#include "ui/customisation/extensibility/BuiltInThemes.h"

#include "platform/crt16/wide_string.h"

namespace OXU::Extensibility {

bool LoadBuiltInTheme(HMODULE module, int32_t id, Theme& theme) {
  try {
    theme.ReadResource(module, id);
    return true;
  } catch (const System::BaseException&) {
    return false;
  }
}

bool FindBuiltInTheme(HMODULE module, const char16_t* name, Theme& theme) {
  if (name == nullptr) return false;
  for (int32_t id = kFirstBuiltInTheme; id < kFirstBuiltInTheme + kBuiltInThemeCount; ++id) {
    // A fresh theme for each try keeps parts of a failed read out of the next one and out of the
    // caller's theme.
    Theme candidate;
    if (LoadBuiltInTheme(module, id, candidate) && _wcsicmp(candidate.name.c_str(), name) == 0) {
      theme = candidate;
      return true;
    }
  }
  return false;
}

std::u16string BuiltInThemeNames(HMODULE module) {
  std::u16string names;
  for (int32_t id = kFirstBuiltInTheme; id < kFirstBuiltInTheme + kBuiltInThemeCount; ++id) {
    Theme theme;
    if (!LoadBuiltInTheme(module, id, theme)) continue;
    if (!names.empty()) names += u"<|>";
    names += theme.name;
  }
  return names;
}

}  // namespace OXU::Extensibility
