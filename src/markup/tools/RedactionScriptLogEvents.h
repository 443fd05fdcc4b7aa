// The activity-log records of a redaction-script run: one for the run as a whole and one per
// action, each with the values of its action and a count added after it. Session playback
// reads them back with the ReadEvent readers. The records hold search terms (playback needs
// them to rebuild a script) but never the text a redaction removed.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "foundation/LogEvents.h"

namespace OXU {

class CLogWalker;

class CFindAndRedactScript_BaseFeatures_LogEvent : public CBaseLogEvent {
 public:
  // Adds the count property ("count" unless the record names another) with n in decimal.
  void AddCount(int n);

 protected:
  CFindAndRedactScript_BaseFeatures_LogEvent(const char16_t* eventName, const char16_t* countName);

 private:
  DLString countName_;
};

class CFindAndRedactScript_RunScriptFromFile_LogEvent final : public CFindAndRedactScript_BaseFeatures_LogEvent {
 public:
  explicit CFindAndRedactScript_RunScriptFromFile_LogEvent(const DLString& path);
};

class CFindAndRedactScript_RunScriptFromString_LogEvent final : public CFindAndRedactScript_BaseFeatures_LogEvent {
 public:
  CFindAndRedactScript_RunScriptFromString_LogEvent();
};

class CFindAndRedactScript_RedactionCommand_LogEvent final : public CFindAndRedactScript_BaseFeatures_LogEvent {
 public:
  CFindAndRedactScript_RedactionCommand_LogEvent(const DLString& comment, const DLString& hyperlink,
                                                 const DLString& logNote, const DLString& term, bool wholeWord,
                                                 bool matchCase);
  static void ReadEvent(const CLogWalker* walker, DLString& comment, DLString& hyperlink, DLString& logNote,
                        DLString& term, bool& wholeWord, bool& matchCase);
};

class CFindAndRedactScript_UnRedactionCommand_LogEvent final : public CFindAndRedactScript_BaseFeatures_LogEvent {
 public:
  CFindAndRedactScript_UnRedactionCommand_LogEvent(const DLString& term, bool wholeWord);
  static void ReadEvent(const CLogWalker* walker, DLString& term, bool& wholeWord);
};

class CFindAndRedactScript_MacroDefinition_LogEvent final : public CFindAndRedactScript_BaseFeatures_LogEvent {
 public:
  CFindAndRedactScript_MacroDefinition_LogEvent(const DLString& name, const DLString& definition);
};

class CFindAndRedactScript_RedactAllRasters_LogEvent final : public CFindAndRedactScript_BaseFeatures_LogEvent {
 public:
  CFindAndRedactScript_RedactAllRasters_LogEvent();
};

class CFindAndRedactScript_RedactionColor_LogEvent final : public CFindAndRedactScript_BaseFeatures_LogEvent {
 public:
  CFindAndRedactScript_RedactionColor_LogEvent(uint8_t red, uint8_t green, uint8_t blue);
};

class CFindAndRedactScript_RedactionZone_LogEvent final : public CFindAndRedactScript_BaseFeatures_LogEvent {
 public:
  CFindAndRedactScript_RedactionZone_LogEvent(const DLString& comment, const DLString& hyperlink,
                                              const DLString& logNote, float left, float bottom, float right,
                                              float top, const DLString& pages, bool isNDC);
  static void ReadEvent(const CLogWalker* walker, DLString& comment, DLString& hyperlink, DLString& logNote,
                        DLString& pages, double& left, double& bottom, double& right, double& top, bool& isNDC);
};

class CFindAndRedactScript_RedactionZonePeekThrough_LogEvent final
    : public CFindAndRedactScript_BaseFeatures_LogEvent {
 public:
  CFindAndRedactScript_RedactionZonePeekThrough_LogEvent(float left, float bottom, float right, float top,
                                                         const DLString& pages, bool isNDC);
  static void ReadEvent(const CLogWalker* walker, DLString& pages, double& left, double& bottom, double& right,
                        double& top, bool& isNDC);
};

class CFindAndRedactScript_RedactPages_LogEvent final : public CFindAndRedactScript_BaseFeatures_LogEvent {
 public:
  CFindAndRedactScript_RedactPages_LogEvent(const DLString& comment, const DLString& hyperlink,
                                            const DLString& logNote, const DLString& pages);
  static void ReadEvent(const CLogWalker* walker, DLString& comment, DLString& hyperlink, DLString& logNote,
                        DLString& pages);
};

class CFindAndRedactScript_RedactionDrawEdge_LogEvent final : public CFindAndRedactScript_BaseFeatures_LogEvent {
 public:
  explicit CFindAndRedactScript_RedactionDrawEdge_LogEvent(bool drawEdges);
};

class CFindAndRedactScript_LimitRedactionRegion_LogEvent final : public CFindAndRedactScript_BaseFeatures_LogEvent {
 public:
  CFindAndRedactScript_LimitRedactionRegion_LogEvent(float left, float bottom, float right, float top);
};

// Adds "errors" to the open event: the word of every set bit, each followed by a line feed;
// nothing for 0.
void LogScriptErrors(int32_t flags);

}  // namespace OXU
