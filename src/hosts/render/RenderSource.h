// Where oxu-render finds the page it draws: the one place that opens a document file into a
// page, so that further kinds of document are added here.
#pragma once

#include "displaylist/document/ZODPage.h"
#include "foundation/DLString.h"

namespace OXU {

// Reads page `pageNumber` (from 1) of the file into an empty page. False, with a message in
// `error`, when the file is not a page file or has no such page.
bool OpenRenderSource(const DLString& path, int pageNumber, ZODPage& page, std::string& error);

}  // namespace OXU
