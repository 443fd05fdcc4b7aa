// The gdi area's fill of vertex-coloured shapes, apart from Gdi.h: few callers need it.
#pragma once

#include "platform/gdi/Gdi.h"

// Vertex-coloured triangles (GRADIENT_FILL_TRIANGLE): every pixel of a triangle's polygon
// region within the clip takes the colour the three corners give it at that point (channels of
// 16 bits, the high byte used; alpha ignored). Rectangles (GRADIENT_FILL_RECT_H and _V) between
// two corners run from the first corner's colour to the second's, left to right or top to
// bottom. Another mode, or a corner index past the vertices, is FALSE with
// ERROR_INVALID_PARAMETER.
using COLOR16 = unsigned short;
struct TRIVERTEX {
  LONG x;
  LONG y;
  COLOR16 Red;
  COLOR16 Green;
  COLOR16 Blue;
  COLOR16 Alpha;
};
struct GRADIENT_TRIANGLE {
  ULONG Vertex1;
  ULONG Vertex2;
  ULONG Vertex3;
};
struct GRADIENT_RECT {
  ULONG UpperLeft;
  ULONG LowerRight;
};
constexpr ULONG GRADIENT_FILL_RECT_H = 0;
constexpr ULONG GRADIENT_FILL_RECT_V = 1;
constexpr ULONG GRADIENT_FILL_TRIANGLE = 2;
BOOL GradientFill(HDC hdc, const TRIVERTEX* vertices, ULONG vertexCount, const void* mesh, ULONG meshCount, ULONG mode);
