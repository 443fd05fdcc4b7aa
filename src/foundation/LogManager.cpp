/*
 * Builds the activity log as an XML tree and keeps a stack of the events still open. An event
 * begun inside another goes under the outer one's "LogEvents" element, while properties go under
 * "Data" or the innermost open group. The free functions reach the log through
 * CLogManagerAccessor, which holds the lock for one operation. The frames on the stack point into
 * the tree, so whatever replaces the tree must empty the stack first.
 */
#include "foundation/LogManager.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "foundation/FileIO.h"
#include "foundation/LogWalker.h"
#include "platform/kernel/utf16_path.h"

namespace OXU {

namespace {

constexpr const char16_t* kRootName = u"LogDocument";

DLString RealText(double value) {
  DLString text;
  text.AppendReal(value);
  return text;
}

// std::tm counts years from 1900 and months from 0, so tm_year 99 with tm_mon 0 gives 1999-01.
// localtime_r fills the caller's own struct, so threads share no buffer here.
DLString LocalIsoTime(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  return FormatIsoDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                           local.tm_min, local.tm_sec);
}

void LogBeginGroup(const char16_t* name) {
  CLogManagerAccessor log;
  log->BeginGroup(name);
}

}  // namespace

CLogManager::CLogManager() { m_document.SetName(kRootName); }

CLogManager& CLogManager::GetInstance() {
  // Each module links its own copy of this function, so each has its own log.
  static CLogManager manager;
  return manager;
}

void CLogManager::SetStylesheet(const char16_t* href) {
  m_document.SetStylesheet(u"text/xsl", href);
}

// With "UserSession" open, beginning "Redline_Open" gives
// LogDocument/UserSession/LogEvents/Redline_Open. The "LogEvents" element is made with the first
// nested event and reused for later ones. With no event open, the new one goes directly under the
// root.
void CLogManager::BeginEvent(const char16_t* name, const char16_t* timeText) {
  if (!m_enabled) return;
  CXMLElement* parent = &m_document;
  if (!m_openEvents.empty()) {
    EventFrame& outer = m_openEvents.back();
    if (!outer.logEvents) outer.logEvents = outer.event->AddChild(u"LogEvents");
    parent = outer.logEvents;
  }
  CXMLElement* event = parent->AddChild(name);
  event->AddAttribute(u"eventDateTime", timeText);
  EventFrame frame;
  frame.event = event;
  m_openEvents.push_back(frame);
}

// While logging is off, neither beginning nor ending an event touches the stack, so a pair that
// lies wholly within a suspension leaves it as it was.
void CLogManager::EndEvent() {
  if (m_enabled && !m_openEvents.empty()) m_openEvents.pop_back();
}

// "Data" is made on the first property or group, so an event without either has none. It then
// stays at the bottom of the groups, which is why back() always finds an element.
CXMLElement* CLogManager::PropertyTarget() {
  if (m_openEvents.empty()) return nullptr;
  EventFrame& frame = m_openEvents.back();
  if (!frame.data) {
    frame.data = frame.event->AddChild(u"Data");
    frame.groups.insert(frame.groups.begin(), frame.data);
  }
  return frame.groups.back();
}

// A null name or value adds nothing, and neither does a property logged while no event is open.
void CLogManager::AddProperty(const char16_t* name, const char16_t* value) {
  if (!m_enabled || !name || !value) return;
  if (CXMLElement* target = PropertyTarget()) target->AddChild(name, value);
}

void CLogManager::BeginGroup(const char16_t* name) {
  if (!m_enabled || !name) return;
  if (CXMLElement* target = PropertyTarget())
    m_openEvents.back().groups.push_back(target->AddChild(name));
}

void CLogManager::EndGroup() {
  if (!m_enabled || m_openEvents.empty()) return;
  std::vector<CXMLElement*>& groups = m_openEvents.back().groups;
  // Keeps "Data" in place when there are more ends than begins; PropertyTarget relies on the list
  // not being empty once "Data" exists.
  if (groups.size() > 1) groups.pop_back();
}

void CLogManager::Load() {
  if (!m_enabled) return;
  // Opening the file first tells a missing log from an unreadable one: without a file, the current
  // document and its open events stay as they are.
  System::FileIOStandard io;
  void* probe = io.Open(m_filePath.GetData(), u"rb");
  if (!probe) return;
  io.Close(probe);
  // The frames point to elements of the document about to be replaced.
  m_openEvents.clear();
  // A file that gave no root element (empty, or not XML) leaves an empty log, never a
  // nameless root that would be written as no XML at all.
  if (!m_document.ReadFile(m_filePath.GetData(), CXMLFileAccess{&io, false, false}) &&
      m_document.GetName().GetLength() == 0)
    m_document.SetName(kRootName);
}

// Events still open are written as they stand. The result is false while logging is off, and
// nothing is written then.
bool CLogManager::Save() {
  if (!m_enabled) return false;
  RenumberEvents();
  System::FileIOStandard io;
  return m_document.WriteFile(m_filePath.GetData(), CXMLFileAccess{&io, false, false});
}

// Numbers in document order, counting an element when the walk first reaches it and not when it
// comes back to it. The root takes 0; with events A (holding A1 and A2) and B, A gets 1, A1 2, A2
// 3 and B 4. The walker has no owner here, so the logging flag is left alone.
void CLogManager::RenumberEvents() {
  CLogWalker walker(m_document);
  int next = 0;
  for (int state = walker.Step(); state != CLogWalker::StateNone; state = walker.Step()) {
    if (state == CLogWalker::StateEntered || state == CLogWalker::StateSibling)
      walker.GetCurrent()->SetAttribute(u"id", DLString(next++).GetData());
  }
}

// The open events go first because they point into the tree. The enabled flag and the file path
// are kept.
void CLogManager::Reset() {
  m_openEvents.clear();
  m_document.Clear();
  m_document.ClearStylesheet();
  m_document.SetName(kRootName);
}

std::unique_ptr<CLogWalker> CLogManager::CreateWalker() {
  if (!m_enabled) return nullptr;
  return std::make_unique<CLogWalker>(m_document, this);
}

CSuspendLogging::CSuspendLogging() {
  CLogManagerAccessor log;
  m_savedEnabled = log->IsEnabled();
  log->SetEnabled(false);
}

CSuspendLogging::~CSuspendLogging() {
  CLogManagerAccessor log;
  // Suspensions may nest: an inner one saved false and changes nothing here, so logging resumes
  // only when the outermost ends.
  if (m_savedEnabled) log->SetEnabled(true);
}

DLString FormatIsoDateTime(int year, int month, int day, int hour, int minute, int second) {
  DLString text;
  text.Format(u"%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
  return text;
}

DLString GetLocalIsoTime() { return LocalIsoTime(std::time(nullptr)); }

void LogBeginEvent(const char16_t* name) {
  const DLString now = GetLocalIsoTime();
  CLogManagerAccessor log;
  log->BeginEvent(name, now.GetData());
}

void LogProperty(const char16_t* name, const char16_t* value) {
  CLogManagerAccessor log;
  log->AddProperty(name, value);
}

void LogBoolProperty(const char16_t* name, bool flag) {
  LogProperty(name, flag ? u"true" : u"false");
}

void LogEndGroup() {
  CLogManagerAccessor log;
  log->EndGroup();
}

// Writes one group with three decimal numbers: 0x000000FF gives red 255, green 0 and blue 0, since
// a COLORREF holds red in its lowest byte. CLogWalker::GetRedactionColor reads the same three
// names.
void LogColorProperty(const char16_t* name, COLORREF color) {
  LogBeginGroup(name);
  LogProperty(u"red", DLString(static_cast<int>(GetRValue(color))).GetData());
  LogProperty(u"green", DLString(static_cast<int>(GetGValue(color))).GetData());
  LogProperty(u"blue", DLString(static_cast<int>(GetBValue(color))).GetData());
  LogEndGroup();
}

void LogRectProperty(const char16_t* name, double left, double bottom, double right, double top) {
  LogBeginGroup(name);
  LogProperty(u"left", RealText(left).GetData());
  LogProperty(u"bottom", RealText(bottom).GetData());
  LogProperty(u"right", RealText(right).GetData());
  LogProperty(u"top", RealText(top).GetData());
  LogEndGroup();
}

void LogPointProperty(double x, double y, const char16_t* name) {
  LogBeginGroup(name);
  LogProperty(u"x", RealText(x).GetData());
  LogProperty(u"y", RealText(y).GetData());
  LogEndGroup();
}

// The name is logged even when the file can't be opened; size and time are added only when it can.
// Each of the two is left out on its own if its query fails.
void LogFileInformation(const char16_t* fileName) {
  LogBeginGroup(u"FileInformation");
  LogProperty(u"filename", fileName);
  const std::filesystem::path path(kernel::NativePath(fileName));
  if (std::ifstream(path, std::ios::binary).is_open()) {
    // The overloads taking an error code report failure through it instead of throwing, so the
    // group is still closed below.
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (!error)
      LogProperty(u"FileSizeBytes", DLString(static_cast<unsigned>(size & 0xFFFFFFFFu)).GetData());
    const auto written = std::filesystem::last_write_time(path, error);
    if (!error) {
      // The file clock may count from another epoch than the system clock, so the time is
      // converted before it becomes a time_t.
      const auto system = std::chrono::file_clock::to_sys(written);
      LogProperty(u"FileWriteTime",
                  LocalIsoTime(std::chrono::system_clock::to_time_t(system)).GetData());
    }
  }
  LogEndGroup();
}

void LogProductInformation(const char16_t* product, int major, int minor) {
  LogProperty(u"Product", product);
  LogProperty(u"ProductMajorVersion", DLString(major).GetData());
  LogProperty(u"ProductMinorVersion", DLString(minor).GetData());
}

void LogNumRedactionsCreated(int count) {
  LogProperty(u"numRedactionsCreated", DLString(count).GetData());
}

void LogImplementRedactionsOnOpen() { LogProperty(u"implementRedactionsOnOpen", u"true"); }

void LogType(const char16_t* text) { LogProperty(u"type", text); }

void LogReason(const char16_t* text, int count) {
  LogBeginGroup(u"Reason");
  LogProperty(u"Text", text);
  LogProperty(u"Count", DLString(count).GetData());
  LogEndGroup();
}

}  // namespace OXU
