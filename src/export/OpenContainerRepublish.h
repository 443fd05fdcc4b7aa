// Sealing again a secure container that a document holds open, read through the reader that
// opened it, so that no password is asked again.
#pragma once

#include "foundation/DLString.h"

namespace OXU {

// Seals the container open under `containerName` (the path its document was opened from) again
// into `target` with its rights and dates: its redacted view, and with a `redactionPassword` its
// unredacted view under that password, which needs the container open in that view. A container
// that an open or network password guards is not sealed again (those passwords are not kept),
// nor is a name under which no container is open. The password handed is wiped. True when the
// target was written; else it is as it was.
bool RepublishOpenContainer(const DLString& containerName, const DLString& target, DLString& redactionPassword);

}  // namespace OXU
