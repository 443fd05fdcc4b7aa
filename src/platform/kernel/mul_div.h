// Scaling by a ratio without overflow: points to pixels, dialog units to pixels.
#pragma once

// a * b / c through a 64-bit product, rounded half away from zero; -1 when c is 0 or the answer
// does not fit in an int.
int MulDiv(int a, int b, int c);
