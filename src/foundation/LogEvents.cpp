/*
 * Opens an event in the module's log from each constructor, writes the event's properties into it,
 * and closes it from the base destructor. Since the log keeps open events as a stack, these
 * objects must be destroyed in the reverse order of their construction.
 */
#include "foundation/LogEvents.h"

#include <atomic>
#include <ctime>

#include "foundation/LogManager.h"

namespace OXU {

CBaseLogEvent::~CBaseLogEvent() {
  CLogManagerAccessor log;
  log->EndEvent();
}

CSessionLogEvent::CSessionLogEvent() : m_startTime(std::time(nullptr)) {}

// The base destructor runs after this body, so the event is still open and takes the duration. A
// start at 100 and an end at 160 log 60.
CSessionLogEvent::~CSessionLogEvent() {
  DLString seconds;
  seconds.AppendReal(static_cast<double>(std::time(nullptr) - m_startTime));
  LogProperty(u"duration", seconds.GetData());
}

CUserSession_LogEvent::CUserSession_LogEvent(const char16_t* userName) {
  LogBeginEvent(u"UserSession");
  LogProperty(u"username", userName);
}

namespace {
// A count rather than a flag: with two sessions open, closing one leaves 1 and IsRecording stays
// true.
std::atomic<int> openRecordingSessions{0};
}  // namespace

CScriptRecordingSession_LogEvent::CScriptRecordingSession_LogEvent() {
  LogBeginEvent(u"ScriptRecordingSession");
  ++openRecordingSessions;
}

CScriptRecordingSession_LogEvent::~CScriptRecordingSession_LogEvent() { --openRecordingSessions; }

bool CScriptRecordingSession_LogEvent::IsRecording() { return openRecordingSessions > 0; }

CController_FindAndRedact_LogEvent::CController_FindAndRedact_LogEvent(
    const FindAndRedactLogParameters& search) {
  // ReadFindAndRedactEvent looks these property names up again, so a name changed here must change
  // there too.
  LogBeginEvent(u"Controller_FindAndRedact");
  LogProperty(u"comment", search.comment.GetData());
  LogProperty(u"hyperlink", search.hyperlink.GetData());
  LogProperty(u"lognote", search.lognote.GetData());
  LogProperty(u"stringToAdd", search.stringToAdd.GetData());
  LogBoolProperty(u"matchWholeWord", search.matchWholeWord);
  LogBoolProperty(u"matchCase", search.matchCase);
  LogColorProperty(u"redactioncolor", search.redactionColor);
}

CFileLogEvent::CFileLogEvent(const char16_t* eventName, const char16_t* fileName) {
  LogBeginEvent(eventName);
  LogProperty(u"filename", fileName);
}

CRedline_Open_LogEvent::CRedline_Open_LogEvent(const char16_t* fileName) {
  LogBeginEvent(u"Redline_Open");
  LogFileInformation(fileName);
}

}  // namespace OXU

CWrapper_LogEvent::CWrapper_LogEvent(const char16_t* name) { OXU::LogBeginEvent(name); }
