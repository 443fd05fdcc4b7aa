// Formatting into a buffer made to fit, with the runtime's printf rules (a %s in the wide
// form takes wide text), and the debug trace built on it.
#pragma once

#include <cstdarg>

namespace OXU::System {

// A new buffer holding the formatted text; the caller releases it with free(). Null when
// memory runs out.
char16_t* FormatAlloc(const char16_t* format, va_list args);
char* FormatAllocA(const char* format, va_list args);

}  // namespace OXU::System

namespace OXU {

// Formats at most 511 characters (longer output is cut) and hands them to the debugger.
void DebugTrace(const char16_t* format, ...);

}  // namespace OXU
