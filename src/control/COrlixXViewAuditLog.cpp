// The activity log as the host drives it: where it is written and with which style sheet, the
// host's own events, and writing it out. Every access holds the log's lock.
#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "foundation/LogManager.h"
#include "foundation/VersionInfo.h"
#include "platform/com/Bstr.h"
#include "platform/win/Win.h"
#include "ui/customisation/options/ExportLogEvents.h"
#include "ui/shell/WaitCursor.h"

namespace OXU {

namespace {

// A name such as "http://host/log" or "file:log.xml": letters, digits, '+', '-' or '.' before
// a ':' after at least two characters. A drive letter ("c:") is no scheme.
bool HasScheme(const DLString& name) {
  int i = 0;
  while (i < name.GetLength()) {
    const char16_t c = name.GetAt(i);
    const bool schemeCharacter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                                 (i > 0 && ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.'));
    if (!schemeCharacter) break;
    ++i;
  }
  return i >= 2 && i < name.GetLength() && name.GetAt(i) == u':';
}

// The log is written to a local file that the host names: not while the host is untrusted,
// and never to an address.
bool AcceptsLogFileName(COrlixXView& control, const DLString& name) {
  return name.GetLength() > 0 && !HasScheme(name) && !control.CallerUntrusted();
}

}  // namespace

HRESULT COrlixXView::BeginLogging(BSTR logFileName, BSTR logStyleSheet) {
  const DLString fileName = FromBstr(logFileName);
  const DLString styleSheet = FromBstr(logStyleSheet);
  if (!AcceptsLogFileName(*this, fileName)) return S_OK;
  const WaitCursor wait;
  {
    CLogManagerAccessor log;
    log->Reset();
    log->SetFilePath(fileName.GetData());
    if (styleSheet.GetLength() > 0) log->SetStylesheet(styleSheet.GetData());
    log->SetEnabled(true);
    log->Load();
  }
  if (sessionLogEvent) return S_OK;
  CLogManagerAccessor log;
  sessionLogEvent = std::make_unique<CUserSession_LogEvent>(GetUserName().GetData());
  if (!documentOpen) return S_OK;
  LogFileInformation(localSourceName.GetLength() > 0 ? localSourceName.GetData() : source.filename.GetData());
  WORD major = 0, minor = 0, build = 0, revision = 0;
  System::CVersionInfo(ControlModule()).GetVersion(major, minor, build, revision);
  LogProductInformation(kProductName, major, minor);
  return S_OK;
}

HRESULT COrlixXView::EndLogging(LONG writeLog) {
  const WaitCursor wait;
  CLogManagerAccessor log;
  while (!logEvents.empty()) logEvents.pop_back();
  sessionLogEvent.reset();
  if (writeLog != 0) log->Save();
  log->SetEnabled(false);
  log->Reset();
  return S_OK;
}

HRESULT COrlixXView::BeginLogEvent(BSTR eventName, BSTR data) {
  const DLString name = FromBstr(eventName);
  const DLString text = FromBstr(data);
  CLogManagerAccessor log;
  if (name.GetLength() == 0 || !log->IsEnabled()) return S_OK;
  auto event = std::make_unique<CWrapper_LogEvent>(name.GetData());
  if (text.GetLength() > 0) LogData(text);
  logEvents.push_back(std::move(event));
  return S_OK;
}

HRESULT COrlixXView::EndLogEvent() {
  CLogManagerAccessor log;
  if (!logEvents.empty()) logEvents.pop_back();
  return S_OK;
}

HRESULT COrlixXView::WriteAuditLogFile() {
  CLogManagerAccessor log;
  log->Save();
  return S_OK;
}

HRESULT COrlixXView::SetAuditLogFileName(BSTR logFileName) {
  const DLString fileName = FromBstr(logFileName);
  if (!AcceptsLogFileName(*this, fileName)) return S_OK;
  CLogManagerAccessor log;
  log->SetFilePath(fileName.GetData());
  return S_OK;
}

}  // namespace OXU
