// Event objects of the activity log: constructing one begins an event (with its properties),
// destroying it ends the innermost open event.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "platform/wintypes.h"

namespace OXU {

class CBaseLogEvent {
 public:
  CBaseLogEvent() = default;
  CBaseLogEvent(const CBaseLogEvent&) = delete;
  CBaseLogEvent& operator=(const CBaseLogEvent&) = delete;
  virtual ~CBaseLogEvent();
};

// A session that logs how long it lasted, in seconds, when it ends.
class CSessionLogEvent : public CBaseLogEvent {
 public:
  ~CSessionLogEvent() override;

 protected:
  CSessionLogEvent();

 private:
  int64_t m_startTime;
};

class CUserSession_LogEvent final : public CSessionLogEvent {
 public:
  explicit CUserSession_LogEvent(const char16_t* userName);
};

class CScriptRecordingSession_LogEvent final : public CSessionLogEvent {
 public:
  CScriptRecordingSession_LogEvent();
  ~CScriptRecordingSession_LogEvent() override;
  // Whether a recording session is open in this process.
  static bool IsRecording();
};

struct FindAndRedactLogParameters {
  DLString comment;
  DLString hyperlink;
  DLString lognote;
  DLString stringToAdd;
  bool matchWholeWord = false;
  bool matchCase = false;
  COLORREF redactionColor = 0;
};

class CController_FindAndRedact_LogEvent final : public CBaseLogEvent {
 public:
  explicit CController_FindAndRedact_LogEvent(const FindAndRedactLogParameters& search);
};

// An event whose one property is the file it concerns.
class CFileLogEvent : public CBaseLogEvent {
 protected:
  CFileLogEvent(const char16_t* eventName, const char16_t* fileName);
};

class CController_StampName_LogEvent final : public CFileLogEvent {
 public:
  explicit CController_StampName_LogEvent(const char16_t* fileName)
      : CFileLogEvent(u"Controller_StampName", fileName) {}
};

class CController_RasterImageName_LogEvent final : public CFileLogEvent {
 public:
  explicit CController_RasterImageName_LogEvent(const char16_t* fileName)
      : CFileLogEvent(u"Controller_RasterImageName", fileName) {}
};

// "Redline_Open" with the file's information group.
class CRedline_Open_LogEvent final : public CBaseLogEvent {
 public:
  explicit CRedline_Open_LogEvent(const char16_t* fileName);
};

class CRedline_Save_LogEvent final : public CFileLogEvent {
 public:
  explicit CRedline_Save_LogEvent(const char16_t* fileName)
      : CFileLogEvent(u"Redline_Save", fileName) {}
};

class CRedline_Close_LogEvent final : public CFileLogEvent {
 public:
  explicit CRedline_Close_LogEvent(const char16_t* fileName)
      : CFileLogEvent(u"Redline_Close", fileName) {}
};

class CRedline_ImplementRedactions_LogEvent final : public CFileLogEvent {
 public:
  explicit CRedline_ImplementRedactions_LogEvent(const char16_t* fileName)
      : CFileLogEvent(u"ImplementRedactions", fileName) {}
};

class CRedline_UnImplementRedactions_LogEvent final : public CFileLogEvent {
 public:
  explicit CRedline_UnImplementRedactions_LogEvent(const char16_t* fileName)
      : CFileLogEvent(u"UnImplementRedactions", fileName) {}
};

}  // namespace OXU

// An event named by the host.
class CWrapper_LogEvent final : public OXU::CBaseLogEvent {
 public:
  explicit CWrapper_LogEvent(const char16_t* name);
};
