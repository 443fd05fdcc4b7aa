// The events through which the file manager asks the host for files and tells it of finished
// outputs, fired on the control's event source. The control fires them for its file manager
// (IControlOwner); they live here, beside the event interface, so every control fires them alike.
#pragma once

#include <array>

#include "_IOrlixClientXViewEvents_1.h"
#include "foundation/DLString.h"

namespace OXU {

// The event of a file request kind 0 to 25 (RequestSaveViewAs with the type 0); nothing for kind
// 11, which no request uses, and for numbers outside the range.
void FireFileRequestEvent(CProxy_IOrlixViewEvents& events, int kind);

// TempOutputFileCreated with an empty Metadata and a Cancel answer that starts false; `cancel`
// becomes the host's answer. False, with nothing fired, when the answer object cannot be made.
bool FireTempOutputFileCreated(CProxy_IOrlixViewEvents& events, int kind, const DLString& fileName, bool& cancel);

// Who asks for a signature mark: the user and the document's id and version.
struct SignatureRequester {
  DLString user;
  DLString docId;
  DLString docVersion;
};

// RequestRasterFileForSignatureMarkup: `fileName` and `handled` become the host's answers. False,
// with nothing fired, when the answer objects cannot be made.
bool FireRequestRasterFileForSignatureMarkup(CProxy_IOrlixViewEvents& events, const SignatureRequester& requester,
                                             int type, DLString& fileName, bool& handled);

// RequestSignatureStrings with the five serialised marks (signature image, initials image, seal
// image, name, title) as string answers, read back afterwards. False, with nothing fired, when
// an answer object cannot be made.
bool FireRequestSignatureStrings(CProxy_IOrlixViewEvents& events, const SignatureRequester& requester,
                                 std::array<DLString, 5>& marks, bool& handled, bool& suppressDialog);

// ReportSignatureStringsUpdate with the five serialised marks as string answers; nothing is
// fired when an answer object cannot be made.
void FireReportSignatureStringsUpdate(CProxy_IOrlixViewEvents& events, const SignatureRequester& requester,
                                      const std::array<DLString, 5>& marks);

}  // namespace OXU
