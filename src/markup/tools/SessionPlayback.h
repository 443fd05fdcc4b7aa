// Session playback: the last recorded session of an activity log read back as a redaction
// script.
#pragma once

#include <vector>

#include "platform/wintypes.h"

namespace OXU {

class CLogWalker;
class CRedactionScriptBuilder;
class CXMLElement;

// Each recognised step from the last "ScriptRecordingSession" on becomes an entity of the
// builder; the GUIDs that markups made outside any step were created with (followed through
// GUID changes) go to `guids`. The walker stands on the log's root.
void ReadLastSession(CLogWalker& walker, CXMLElement& root, CRedactionScriptBuilder& builder,
                     std::vector<GUID>& guids);

}  // namespace OXU
