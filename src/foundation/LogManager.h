// The activity log: what the user does, recorded as a tree of named, time-stamped events with
// properties in one XML document "LogDocument", written to a file on request. One log per
// module; every operation runs under the log's lock.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "foundation/DLString.h"
#include "foundation/XMLTree.h"
#include "platform/wintypes.h"

namespace OXU {

class CLogWalker;

class CLogManager {
 public:
  CLogManager();
  CLogManager(const CLogManager&) = delete;
  CLogManager& operator=(const CLogManager&) = delete;
  virtual ~CLogManager() = default;

  // The log of this module, made on first use.
  static CLogManager& GetInstance();
  std::recursive_mutex& GetLock() { return m_lock; }

  bool IsEnabled() const { return m_enabled; }
  void SetEnabled(bool enabled) { m_enabled = enabled; }
  const DLString& GetFilePath() const { return m_filePath; }
  void SetFilePath(const char16_t* path) { m_filePath = path; }
  // The document's xml-stylesheet instruction (type "text/xsl").
  void SetStylesheet(const char16_t* href);
  CXMLTree& GetDocument() { return m_document; }

  void BeginEvent(const char16_t* name, const char16_t* timeText);
  void EndEvent();
  void AddProperty(const char16_t* name, const char16_t* value);
  void BeginGroup(const char16_t* name);
  void EndGroup();
  // Replaces the document by the log file's content, so that new events follow the recorded.
  void Load();
  bool Save();
  void RenumberEvents();
  // Empties the document (with its stylesheet instruction) and the open events.
  void Reset();
  // A cursor over the document while logging is on, null otherwise. Logging stays off while
  // the walker lives; deleting it restores the flag.
  std::unique_ptr<CLogWalker> CreateWalker();

 private:
  struct EventFrame {
    CXMLElement* event = nullptr;
    CXMLElement* data = nullptr;
    std::vector<CXMLElement*> groups;  // "Data" at the bottom once made
    CXMLElement* logEvents = nullptr;
  };

  // Where the innermost open event takes a property or group; null when no event is open.
  CXMLElement* PropertyTarget();

  bool m_enabled = false;
  DLString m_filePath;
  CXMLTree m_document;
  std::vector<EventFrame> m_openEvents;
  std::recursive_mutex m_lock;
};

// Holds the log's lock for its lifetime; makes sure the log exists first.
class CLogManagerAccessor {
 public:
  CLogManagerAccessor() : m_manager(CLogManager::GetInstance()), m_hold(m_manager.GetLock()) {}
  CLogManager* operator->() const { return &m_manager; }

 private:
  CLogManager& m_manager;
  std::lock_guard<std::recursive_mutex> m_hold;
};

// Switches logging off for its lifetime.
class CSuspendLogging {
 public:
  CSuspendLogging();
  ~CSuspendLogging();
  CSuspendLogging(const CSuspendLogging&) = delete;
  CSuspendLogging& operator=(const CSuspendLogging&) = delete;

 private:
  bool m_savedEnabled;
};

DLString FormatIsoDateTime(int year, int month, int day, int hour, int minute, int second);
DLString GetLocalIsoTime();

void LogBeginEvent(const char16_t* name);
void LogProperty(const char16_t* name, const char16_t* value);
void LogBoolProperty(const char16_t* name, bool flag);
void LogEndGroup();
void LogColorProperty(const char16_t* name, COLORREF color);
void LogRectProperty(const char16_t* name, double left, double bottom, double right, double top);
void LogPointProperty(double x, double y, const char16_t* name);
void LogFileInformation(const char16_t* fileName);
void LogProductInformation(const char16_t* product, int major, int minor);
void LogNumRedactionsCreated(int count);
void LogImplementRedactionsOnOpen();
void LogType(const char16_t* text);
void LogReason(const char16_t* text, int count);

}  // namespace OXU
