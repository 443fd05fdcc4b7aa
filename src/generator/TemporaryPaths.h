// Files and folders that loaders hand over for deletion. A loader names them, so only what lies
// inside the temporary folder, or is a memory file of the virtual file layer, is deleted: a
// path anywhere else is left alone.
#pragma once

#include "foundation/DLString.h"

namespace OXU {

// A ":TMPQIV:" memory file, or a path strictly inside the temporary folder (after resolving
// "." and "..", and links in the folders above it).
bool IsRemovableTemporaryPath(const DLString& path);
// Deletes a removable path: a memory file is released, a folder emptied of its files and
// removed, anything else deleted (a link itself, never what it points to). False when the
// path is not removable or nothing was deleted.
bool RemoveTemporaryPath(const DLString& path);

}  // namespace OXU
