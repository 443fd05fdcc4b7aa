// Handing exported files to the user's mail program as the attachments of a new message, which
// the program shows for the user to complete and send.
#pragma once

#include <vector>

#include "foundation/DLString.h"

namespace OXU {

// The name a file is attached under: the part of the path after its last '\', else after its
// last '/', else the whole path.
DLString AttachmentFileName(const DLString& path);

// True when the mail program took the message. False when it could not be reached or refused,
// and for a path without a file name (one ending in a separator), which would send a message
// without the attachment the user expects. The files must stay until the control closes: the
// mail program reads them after this returns.
bool SendFileByMail(const DLString& subject, const DLString& noteText, const std::vector<DLString>& files);

}  // namespace OXU
