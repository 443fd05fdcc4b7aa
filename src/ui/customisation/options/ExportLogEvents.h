// The activity-log events of a publishing run and of a redaction script run, and the
// properties that join whatever event is open: page counts and lists, the host's data, the
// filters of a markup deletion. Each property is added under the log's lock.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "foundation/LogEvents.h"

namespace OXU {

// "Export" with "OutputFile".
class CExport_LogEvent final : public CBaseLogEvent {
 public:
  explicit CExport_LogEvent(const DLString& outputFile);
};

// "RunScript" with "ScriptFile".
class CRunScript_LogEvent final : public CBaseLogEvent {
 public:
  explicit CRunScript_LogEvent(const DLString& scriptFile);
};

void LogTotalPages(int32_t pages);
void LogPageList(const DLString& pages);
void LogData(const DLString& data);
void LogTypeFilter(const DLString& filter);
void LogReasonFilter(const DLString& filter);

// The markup file name proposed for a source: "site.dwg" and "xrl" (or ".xrl") give
// "site_dwg.xrl", "site" gives "site_.xrl", an empty extension "site_dwg". No folder.
DLString MakeDerivedFileName(const DLString& sourcePath, const DLString& extension);

}  // namespace OXU
