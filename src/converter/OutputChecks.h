// The checks the converter makes before it writes: folders it may write into, files it may
// replace, sources it may read. "Read-only" is the owner's write bit, so that the answer is the
// same for every user, the superuser included.
#pragma once

#include "foundation/DLString.h"

namespace Pagewright {

// The folder exists, is a folder and its owner may write into it.
bool IsWritableFolder(const OXU::DLString& folder);
// The path names an existing folder, a device or a file its owner may not write.
bool IsUnreplaceableFile(const OXU::DLString& path);
// The path names an existing file that is neither a folder nor a device.
bool IsReadableFile(const OXU::DLString& path);

}  // namespace Pagewright
