// What the hover pop-up over the document shows, and where it goes.
#pragma once

#include "foundation/DLString.h"
#include "platform/win/WinTypes.h"

namespace OXU {

// The pop-up text of a page entity (a link, alternate text, block attributes): the title and a
// line break, then at most 100 characters of the text and "..." when it is longer. A line feed
// after the first character that no carriage return precedes becomes CR LF; other control
// characters become spaces.
DLString HoverEntityText(const DLString& title, const DLString& text);

// The pop-up's top-left corner for the pointer at (x, y): 10 right and 5 below it, or 5 inside
// the client area where the pop-up would leave it on the right or at the bottom.
POINT HoverPopupPlace(int x, int y, SIZE popup, const RECT& client);

}  // namespace OXU
