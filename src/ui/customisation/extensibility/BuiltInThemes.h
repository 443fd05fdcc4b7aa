// The control's built-in themes: resources of type "THEME" numbered from 3500, in that order.
#pragma once

#include <cstdint>
#include <string>

#include "ui/customisation/extensibility/Theme.h"

namespace OXU::Extensibility {

constexpr int32_t kFirstBuiltInTheme = 3500;
constexpr int32_t kBuiltInThemeCount = 24;

// False when the resource is missing or does not read; the theme may then hold part of it.
bool LoadBuiltInTheme(HMODULE module, int32_t id, Theme& theme);
// The first built-in theme whose name equals `name` without regard to case; false, with the
// theme unchanged, when none does.
bool FindBuiltInTheme(HMODULE module, const char16_t* name, Theme& theme);
// The names of the built-in themes that load, in resource order, joined by "<|>".
std::u16string BuiltInThemeNames(HMODULE module);

}  // namespace OXU::Extensibility
