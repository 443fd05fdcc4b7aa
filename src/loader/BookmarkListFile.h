// A print's bookmark list: the source's outline as the print component found it, an element a
// bookmark (Title, Page within the document, the place X and Y and the page's Width and Height in
// hundredths of a millimetre), each inside its parent's. Each becomes a bookmark record leading
// to its page and to the place on it.
#pragma once

#include <functional>

#include "foundation/DLString.h"
#include "generator/DLInsertRecords.h"

namespace OXU {

// Sends the list's bookmarks in order, a parent before its children, for a document whose first
// page is `firstPage`; `send` answers the host's handle of each, which its children name as their
// parent (0: the host took none, and its children are left out). A file that cannot be read as
// a bookmark list sends nothing.
void SendBookmarkList(const DLString& file, int firstPage, const std::function<int(const DLBookmarkRecord&)>& send);

}  // namespace OXU
