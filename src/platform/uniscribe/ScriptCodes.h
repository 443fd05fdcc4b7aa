// The script numbers of analyses: ICU's script code plus one, so that 0 stays "undefined".
#pragma once

#include <unicode/uscript.h>

#include "platform/wintypes.h"

inline WORD ScriptNumber(UScriptCode script) { return static_cast<WORD>((script + 1) & 0x3FF); }

inline UScriptCode ScriptOfNumber(WORD number) { return static_cast<UScriptCode>(number - 1); }
