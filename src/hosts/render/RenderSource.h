// Where oxu-render finds the page it draws: the one place that opens a document file into a
// page, so that further kinds of document are added here.
#pragma once

#include <string>

#include "displaylist/document/SCFManager.h"
#include "displaylist/document/ZODPage.h"
#include "foundation/DLString.h"

namespace OXU {

// Reads page `pageNumber` (from 1) of the file into an empty page: a page file, or a page of the
// package sealed in a CSF, which `container` opens with the password (may be null) and keeps
// open for as long as the page is drawn. False, with a message in `error`, when the file is
// neither, cannot be opened or has no such page.
bool OpenRenderSource(const DLString& path, int pageNumber, ZODPage& page, std::string& error,
                      COXUSCFManager* container = nullptr, const char16_t* password = nullptr);

}  // namespace OXU
