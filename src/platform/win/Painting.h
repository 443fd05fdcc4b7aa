// Painting: each top-level window owns a back buffer of its whole window; window device
// contexts draw into views of it within the part of the window that shows; update regions
// decide which windows get WM_PAINT, parents before children.
#pragma once

#include "platform/gdi/Region.h"
#include "platform/win/Messaging.h"
#include "platform/win/Window.h"

namespace oxu::win {

// The first of the thread's shown windows (parents before children) that needs painting.
HWND WindowNeedingPaint(DWORD threadId, const MessageFilter& filter);
void ClearInternalPaint(HWND hwnd);

// With the tree lock held: adds `area` (client coordinates) to the window's update region and,
// as the RDW_ flags and WS_CLIPCHILDREN say, to its children's.
void InvalidateArea(Window& window, const gdi::PixelSet& area, UINT flags);
void InvalidateWhole(Window& window, UINT flags);
// With the tree lock held: the children under an area a parent draws over need painting again.
void InvalidateChildrenUnder(Window& window, const gdi::PixelSet& area, UINT flags);

// With the tree lock held: the pixels of the window's top-level buffer that the window (its
// client area, or all of it) shows, in buffer coordinates.
gdi::PixelSet VisibleRegion(const Window& window, bool wholeWindow, bool clipChildren, bool clipSiblings);
// With the tree lock held: gives a top-level the buffer its size needs.
void EnsureBuffer(Window& top);

// Hands the presenter what was drawn since the last time (when the queue runs empty), each
// changed area on its own.
void FlushPresentation();
// The same for top-levels whose changes have waited long enough (while the queue is busy).
void FlushOverduePresentation();
// The display lost what it showed of a top-level within `rect` (buffer coordinates): it is
// presented again from the buffer when the owning thread next runs empty. Any thread.
void PresentAgain(HWND top, const RECT& rect);

}  // namespace oxu::win
