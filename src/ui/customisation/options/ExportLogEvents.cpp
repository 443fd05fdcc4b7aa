/*
 * Writes activity-log entries for exports and script runs, and builds derived file names. The
 * constructors open an event and give it its first property; the free functions add to an event
 * opened earlier, so they belong after one of these.
 */
#include "ui/customisation/options/ExportLogEvents.h"

#include "foundation/LogManager.h"

namespace OXU {

CExport_LogEvent::CExport_LogEvent(const DLString& outputFile) {
  // Held until the constructor returns, so that the event and its first property are written under
  // one hold.
  CLogManagerAccessor hold;
  LogBeginEvent(u"Export");
  LogProperty(u"OutputFile", outputFile.GetData());
}

CRunScript_LogEvent::CRunScript_LogEvent(const DLString& scriptFile) {
  CLogManagerAccessor hold;
  LogBeginEvent(u"RunScript");
  LogProperty(u"ScriptFile", scriptFile.GetData());
}

void LogTotalPages(int32_t pages) { LogProperty(u"TotalPages", DLString(pages).GetData()); }

void LogPageList(const DLString& pages) { LogProperty(u"PageList", pages.GetData()); }
void LogData(const DLString& data) { LogProperty(u"Data", data.GetData()); }
void LogTypeFilter(const DLString& filter) { LogProperty(u"TypeFilter", filter.GetData()); }
void LogReasonFilter(const DLString& filter) { LogProperty(u"ReasonFilter", filter.GetData()); }

DLString MakeDerivedFileName(const DLString& sourcePath, const DLString& extension) {
  DLString title;
  DLString sourceExtension;
  sourcePath.SplitPath(nullptr, nullptr, &title, &sourceExtension);
  DLString name(title);
  name += u"_";
  // Skips the dot of the source extension, because the underscore takes its place.
  if (sourceExtension.GetLength() > 0) name += sourceExtension.GetData() + (sourceExtension.GetData()[0] == u'.' ? 1 : 0);
  if (extension.GetLength() > 0 && extension.GetData()[0] != u'.') name += u".";
  name += extension;
  return name;
}

}  // namespace OXU
