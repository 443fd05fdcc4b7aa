/*
 * Writes the activity-log records of a redaction-script run and reads some of them back for
 * playback. Constructing a record opens its event through the shared base and then adds the
 * action's values as named properties, while a count can be added later through AddCount. The
 * static ReadEvent readers fetch the same properties by name from a log walker, so a writer and
 * its reader must agree on each property name and on how its value is written. Notes pass through
 * one shared pair of helpers, and the result flag word of a run becomes a list of words in
 * LogScriptErrors.
 */
#include "markup/tools/RedactionScriptLogEvents.h"

#include "foundation/LogManager.h"
#include "foundation/LogWalker.h"
#include "markup/tools/LoggedQueryText.h"

namespace OXU {

namespace {

// Count property names: this one goes with records of runs and of actions that make redactions,
// the next with un-redaction and peek-through records. Records that pass no name fall back to
// "count".
constexpr const char16_t* kCreated = u"numRedactionsCreated";
constexpr const char16_t* kEffected = u"numRedactionsEffected";

// Shared by the command, zone and page records, so the notes have the same three property names in
// each. ReadNotes relies on these exact names. Empty notes are passed on too, unlike in the script
// XML, where empty ones are not written.
void LogNotes(const DLString& comment, const DLString& hyperlink, const DLString& logNote) {
  LogProperty(u"comment", comment.GetData());
  LogProperty(u"hyperlink", hyperlink.GetData());
  LogProperty(u"lognote", logNote.GetData());
}

// Copies the property out of the walker, so the result does not depend on the walker's storage. A
// missing property gives an empty string, which a caller cannot tell from one that was logged
// empty.
DLString Text(const CLogWalker& walker, const char16_t* name) {
  const DLString* value = walker.GetProperty(name);
  return value != nullptr ? *value : DLString();
}

// Overwrites all three notes: one that the record lacks comes back empty rather than keeping the
// caller's earlier text.
void ReadNotes(const CLogWalker& walker, DLString& comment, DLString& hyperlink, DLString& logNote) {
  comment = Text(walker, u"comment");
  hyperlink = Text(walker, u"hyperlink");
  logNote = Text(walker, u"lognote");
}

}  // namespace

// A null count name is stored as an empty string, which AddCount takes as the sign to use "count".
// The event is opened here because a base constructor runs before the derived body, so the
// properties logged there land in an event that has already begun.
CFindAndRedactScript_BaseFeatures_LogEvent::CFindAndRedactScript_BaseFeatures_LogEvent(const char16_t* eventName,
                                                                                       const char16_t* countName)
    : countName_(countName != nullptr ? countName : u"") {
  LogBeginEvent(eventName);
}

void CFindAndRedactScript_BaseFeatures_LogEvent::AddCount(int n) {
  // The temporary string made from n lives until the end of the full expression, so its data
  // pointer stays valid during the call; keep the conversion inside the argument.
  LogProperty(countName_.GetLength() != 0 ? countName_.GetData() : u"count", DLString(n).GetData());
}

CFindAndRedactScript_RunScriptFromFile_LogEvent::CFindAndRedactScript_RunScriptFromFile_LogEvent(const DLString& path)
    : CFindAndRedactScript_BaseFeatures_LogEvent(u"FindAndRedactScript_RunScriptFromFile", kCreated) {
  // The path goes through the file information helper instead of a plain property; the string
  // variant below has no path and logs nothing beyond its event.
  LogFileInformation(path.GetData());
}

CFindAndRedactScript_RunScriptFromString_LogEvent::CFindAndRedactScript_RunScriptFromString_LogEvent()
    : CFindAndRedactScript_BaseFeatures_LogEvent(u"FindAndRedactScript_RunScriptFromString", kCreated) {}

// Describes one term with its two switches, whereas a command entity can hold several terms; the
// notes are repeated in each record so that it can be read on its own.
CFindAndRedactScript_RedactionCommand_LogEvent::CFindAndRedactScript_RedactionCommand_LogEvent(
    const DLString& comment, const DLString& hyperlink, const DLString& logNote, const DLString& term, bool wholeWord,
    bool matchCase)
    : CFindAndRedactScript_BaseFeatures_LogEvent(u"FindAndRedactScript_RedactionCommand", kCreated) {
  LogNotes(comment, hyperlink, logNote);
  // The term goes through LoggedQueryText before it is logged, and ReadEvent returns the logged
  // form without any further conversion. The property name differs from the "searchString" of the
  // un-redaction record.
  LogProperty(u"stringToAdd", LoggedQueryText(term).GetData());
  LogBoolProperty(u"matchWholeWord", wholeWord);
  LogBoolProperty(u"matchCase", matchCase);
}

void CFindAndRedactScript_RedactionCommand_LogEvent::ReadEvent(const CLogWalker* walker, DLString& comment,
                                                               DLString& hyperlink, DLString& logNote, DLString& term,
                                                               bool& wholeWord, bool& matchCase) {
  // A null walker leaves every output as the caller set it, so callers that may pass null should
  // initialise their variables first. The other readers keep the same rule.
  if (walker == nullptr) return;
  ReadNotes(*walker, comment, hyperlink, logNote);
  term = Text(*walker, u"stringToAdd");
  // Flags come back through their text form: whatever LogBoolProperty writes has to be something
  // that ToBool understands.
  wholeWord = Text(*walker, u"matchWholeWord").ToBool();
  matchCase = Text(*walker, u"matchCase").ToBool();
}

// Un-redaction has no notes and no case switch, so the record holds just the term and the
// whole-word flag. Its count is named as redactions effected, not created.
CFindAndRedactScript_UnRedactionCommand_LogEvent::CFindAndRedactScript_UnRedactionCommand_LogEvent(
    const DLString& term, bool wholeWord)
    : CFindAndRedactScript_BaseFeatures_LogEvent(u"FindAndRedactScript_UnRedactionCommand", kEffected) {
  LogProperty(u"searchString", LoggedQueryText(term).GetData());
  LogBoolProperty(u"matchWholeWord", wholeWord);
}

void CFindAndRedactScript_UnRedactionCommand_LogEvent::ReadEvent(const CLogWalker* walker, DLString& term,
                                                                 bool& wholeWord) {
  if (walker == nullptr) return;
  term = Text(*walker, u"searchString");
  wholeWord = Text(*walker, u"matchWholeWord").ToBool();
}

// Passes no count name, since a definition makes no redactions by itself; an AddCount on this
// record would write "count".
CFindAndRedactScript_MacroDefinition_LogEvent::CFindAndRedactScript_MacroDefinition_LogEvent(
    const DLString& name, const DLString& definition)
    : CFindAndRedactScript_BaseFeatures_LogEvent(u"FindAndRedactScript_MacroDefinition", nullptr) {
  LogProperty(u"macroName", name.GetData());
  LogProperty(u"string", definition.GetData());
}

CFindAndRedactScript_RedactAllRasters_LogEvent::CFindAndRedactScript_RedactAllRasters_LogEvent()
    : CFindAndRedactScript_BaseFeatures_LogEvent(u"FindAndRedactScript_RedactAllRasters", kCreated) {}

CFindAndRedactScript_RedactionColor_LogEvent::CFindAndRedactScript_RedactionColor_LogEvent(uint8_t red, uint8_t green,
                                                                                           uint8_t blue)
    : CFindAndRedactScript_BaseFeatures_LogEvent(u"FindAndRedactScript_RedactionColor", nullptr) {
  // RGB packs red into the lowest byte, then green, then blue: 255, 128, 0 becomes 0x0080FF. Keep
  // the argument order, or red and blue change places in the log.
  LogColorProperty(u"redactioncolor", RGB(red, green, blue));
}

CFindAndRedactScript_RedactionZone_LogEvent::CFindAndRedactScript_RedactionZone_LogEvent(
    const DLString& comment, const DLString& hyperlink, const DLString& logNote, float left, float bottom, float right,
    float top, const DLString& pages, bool isNDC)
    : CFindAndRedactScript_BaseFeatures_LogEvent(u"FindAndRedactScript_RedactionZone", kCreated) {
  LogNotes(comment, hyperlink, logNote);
  // Edges go in the order left, bottom, right, top, and ReadEvent asks for them in that same
  // order; swapping two here would turn the replayed zone into another rectangle without any
  // error.
  LogRectProperty(u"zone", left, bottom, right, top);
  // The page text is logged as given. Empty is a meaningful value here, since an empty page text
  // stands for every page.
  LogProperty(u"pageRange", pages.GetData());
  LogBoolProperty(u"isNDC", isNDC);
}

void CFindAndRedactScript_RedactionZone_LogEvent::ReadEvent(const CLogWalker* walker, DLString& comment,
                                                            DLString& hyperlink, DLString& logNote, DLString& pages,
                                                            double& left, double& bottom, double& right, double& top,
                                                            bool& isNDC) {
  if (walker == nullptr) return;
  ReadNotes(*walker, comment, hyperlink, logNote);
  pages = Text(*walker, u"pageRange");
  // The edges are logged from floats but come back as doubles, so a caller that fills a zone
  // entity has to narrow them again.
  walker->GetRectProperty(u"zone", left, bottom, right, top);
  isNDC = Text(*walker, u"isNDC").ToBool();
}

CFindAndRedactScript_RedactionZonePeekThrough_LogEvent::CFindAndRedactScript_RedactionZonePeekThrough_LogEvent(
    float left, float bottom, float right, float top, const DLString& pages, bool isNDC)
    : CFindAndRedactScript_BaseFeatures_LogEvent(u"FindAndRedactScript_RedactionZonePeekThrough", kEffected) {
  // Named "peekzone", not "zone" as in the redaction zone record, so the two rectangle readers are
  // not interchangeable.
  LogRectProperty(u"peekzone", left, bottom, right, top);
  LogProperty(u"pageRange", pages.GetData());
  LogBoolProperty(u"isNDC", isNDC);
}

void CFindAndRedactScript_RedactionZonePeekThrough_LogEvent::ReadEvent(const CLogWalker* walker, DLString& pages,
                                                                       double& left, double& bottom, double& right,
                                                                       double& top, bool& isNDC) {
  if (walker == nullptr) return;
  pages = Text(*walker, u"pageRange");
  walker->GetRectProperty(u"peekzone", left, bottom, right, top);
  isNDC = Text(*walker, u"isNDC").ToBool();
}

CFindAndRedactScript_RedactPages_LogEvent::CFindAndRedactScript_RedactPages_LogEvent(const DLString& comment,
                                                                                     const DLString& hyperlink,
                                                                                     const DLString& logNote,
                                                                                     const DLString& pages)
    : CFindAndRedactScript_BaseFeatures_LogEvent(u"FindAndRedactScript_RedactPages", kCreated) {
  LogNotes(comment, hyperlink, logNote);
  // Shares the "pageRange" name with both zone records, but there is no rectangle, because whole
  // pages are covered.
  LogProperty(u"pageRange", pages.GetData());
}

void CFindAndRedactScript_RedactPages_LogEvent::ReadEvent(const CLogWalker* walker, DLString& comment,
                                                          DLString& hyperlink, DLString& logNote, DLString& pages) {
  if (walker == nullptr) return;
  ReadNotes(*walker, comment, hyperlink, logNote);
  pages = Text(*walker, u"pageRange");
}

CFindAndRedactScript_RedactionDrawEdge_LogEvent::CFindAndRedactScript_RedactionDrawEdge_LogEvent(bool drawEdges)
    : CFindAndRedactScript_BaseFeatures_LogEvent(u"FindAndRedactScript_RedactionDrawEdge", nullptr) {
  LogBoolProperty(u"drawedge", drawEdges);
}

CFindAndRedactScript_LimitRedactionRegion_LogEvent::CFindAndRedactScript_LimitRedactionRegion_LogEvent(
    float left, float bottom, float right, float top)
    : CFindAndRedactScript_BaseFeatures_LogEvent(u"FindAndRedactScript_LimitRedactionRegion", nullptr) {
  // Takes left, bottom, right, top like the zone records, although the region entity declares its
  // fields as left, right, bottom, top; pass the edges by name, not in field order.
  LogRectProperty(u"region", left, bottom, right, top);
}

void LogScriptErrors(int32_t flags) {
  // Indexed by bit position, so the order must follow the values of RedactionScriptResult: 0x1 is
  // entry 0 and 0x100 is entry 8. A new flag needs a word here and a higher loop limit below.
  static constexpr const char16_t* kWords[] = {u"CANNOT_READ_FILE",   u"CANNOT_WRITE_FILE", u"INVALID_SCRIPT_FORMAT",
                                               u"INVALID_XML_FORMAT", u"INVALID_PAGE_RANGE", u"INVALID_PARAMETER",
                                               u"MISSING_PARAMETER",  u"OVERWROTE_MATCH_WHOLE_WORD",
                                               u"FUTURE_FORMAT"};
  if (flags == 0) return;
  DLString text;
  for (int bit = 0; bit < 9; ++bit) {
    // For flags 0x50, bits 4 and 6 pass this test, giving INVALID_PAGE_RANGE and
    // MISSING_PARAMETER, each on its own line. Bits above the ninth are not looked at.
    if ((flags & (1 << bit)) == 0) continue;
    text += kWords[bit];
    text += u"\n";
  }
  LogProperty(u"errors", text.GetData());
}

}  // namespace OXU
