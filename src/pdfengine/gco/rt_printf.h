// The engine's own formatter: what it writes does not depend on the locale, and the size a text
// needs can be counted first (null buffer, size 0). Every real conversion (f, e, E, g, G) prints
// fixed-point with the precision as the number of decimals, rounded half up.
#pragma once

#include <cstdarg>

namespace pdfengine {

// Stores characters while their position is below size, terminates when size is above 0, and
// answers the length of the whole text.
int rt_vsnprintf(char* buffer, int size, const char* format, va_list args);
int rt_snprintf(char* buffer, int size, const char* format, ...) __attribute__((format(printf, 3, 4)));

// A real with at most `decimals` decimals, trailing zeros dropped ("%g" above 999999999).
void rt_ftoa(int decimals, char* out, double value, int size);

}  // namespace pdfengine
