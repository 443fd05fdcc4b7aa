// Files dropped on a window: the HDROP block a WM_DROPFILES carries, from the test driver or the
// viewer's command line (nothing here receives drops from other programs).
#pragma once

#include <string>
#include <vector>

#include "platform/win/WinTypes.h"

void DragAcceptFiles(HWND hwnd, BOOL accept);
// With index 0xFFFFFFFF, the number of files. Otherwise the name's length in characters, copied
// (cut to fit) when a buffer is given, so a caller can ask for the length first and never needs
// to cut a name.
UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR buffer, UINT size);
BOOL DragQueryPoint(HDROP drop, POINT* point);
void DragFinish(HDROP drop);

namespace oxu::win {

// A drop block of the names at a client point of the window that gets it.
HDROP MakeDrop(const std::vector<std::u16string>& files, POINT client);

}  // namespace oxu::win
