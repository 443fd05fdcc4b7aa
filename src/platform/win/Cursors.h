// Cursors and icons: the system's shapes by IDC_ number (a display draws them from its own cursor
// font) and pictures with a hot spot.
#pragma once

#include <vector>

#include "platform/win/WinTypes.h"

namespace oxu::win {

// The IDC_ number of a system cursor; 0 for a picture or no cursor.
WORD SystemCursorId(HCURSOR cursor);
// A cursor made from a picture of 32-bit pixels (top-down BGRA), e.g. a module's cursor resource.
HCURSOR CreatePictureCursor(int width, int height, const uint32_t* pixels, POINT hotspot);

// The picture of a cursor made from one (top-down BGRA pixels, not premultiplied); false for a
// system shape or no cursor.
struct CursorPicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  POINT hotspot{};
};
bool GetCursorPicture(HCURSOR cursor, CursorPicture* picture);

}  // namespace oxu::win
