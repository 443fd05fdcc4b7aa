// The one atom table of the process: class names, registered window messages and registered
// clipboard formats draw their numbers from it (0xC000 up), so the same name gives the same
// number whichever asks, and names compare without regard to case.
#pragma once

#include <string>

#include "platform/win/WinTypes.h"

namespace oxu::win {

constexpr ATOM kFirstAtom = 0xC000;

// 0 for an empty name or a full table.
ATOM AddAtom(std::u16string_view name);
ATOM FindAtom(std::u16string_view name);
// Empty for a number that is no atom.
std::u16string AtomName(ATOM atom);
// A name given as a number (MAKEINTATOM) or as text.
bool IsIntegerName(LPCWSTR name);

}  // namespace oxu::win
