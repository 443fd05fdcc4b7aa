// Session playback: the last recorded session of the activity log turned back into a redaction
// script. Each recognised step becomes an entity (the markups a step made are its effects and
// are not copied); markups made by hand during the session travel as an embedded markup
// document, found by the GUIDs their creation logged (followed through GUID changes).
#include <vector>

#include "foundation/Guid.h"
#include "foundation/LogManager.h"
#include "foundation/LogWalker.h"
#include "foundation/XMLTree.h"
#include "markup/model/RedlineXmlValues.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/tools/CRedactionScriptBuilder.h"
#include "markup/tools/RedactionScriptLogEvents.h"
#include "markup/tools/SessionPlayback.h"
#include "markup/tools/ZODRedlineRedaction.h"

namespace OXU {

namespace {

using RedlineXml::ReadGuid;
using System::SameGuid;

// Event names compare exactly.
bool Is(const DLString& name, const char16_t* wanted) { return name.Compare(wanted) == 0; }
bool Is(const DLString& name, const DLString& wanted) { return name.Compare(wanted.GetData()) == 0; }

constexpr const char16_t* kSessionName = u"ScriptRecordingSession";

// The events nested in an event (the log's top level for the root).
const CXMLElement* EventList(const CXMLElement& event, const CXMLElement& root) {
  // The root's events are its direct children, while other events keep theirs under a LogEvents
  // child; null means there are none.
  return &event == &root ? &root : event.FindChild(u"LogEvents");
}

// The last session: events from the end backwards, each tested before the events inside it
// (the last first). The path holds the index of each event within its list, from the top.
bool FindLastSession(const CXMLElement& event, const CXMLElement& root, std::vector<int>& path) {
  const CXMLElement* list = EventList(event, root);
  if (list == nullptr) return false;
  // The index counts all children, elements or not, and this raw index is what later goes to
  // MoveTo.
  for (int i = list->GetChildCount() - 1; i >= 0; --i) {
    const CXMLElement* child = list->GetChild(i);
    if (child->GetKind() != XMLNodeElement) continue;
    // Pushed before the descent and popped when it fails, so the path is as it was on entry
    // whenever the result is false. If the last top-level event has index 4 and holds the session
    // at index 1, the path ends as 4, 1. An outer session wins over one nested in it.
    path.push_back(i);
    if (Is(child->GetName(), kSessionName) || FindLastSession(*child, root, path)) return true;
    path.pop_back();
  }
  return false;
}

// A property the event lacks reads as empty text, so callers need no null check.
DLString Property(const CLogWalker& walker, const char16_t* name) {
  const DLString* value = walker.GetProperty(name);
  return value != nullptr ? *value : DLString();
}

// Changes are applied in log order, which follows chains: an entry renamed twice is found the
// second time under the GUID the first change gave it.
void ReplaceGuid(std::vector<GUID>& guids, const DLString& oldText, const DLString& newText) {
  GUID oldGuid{}, newGuid{};
  // Both texts must parse before anything changes; a pair with one unreadable half leaves the list
  // as it is.
  if (!ReadGuid(oldText, oldGuid) || !ReadGuid(newText, newGuid)) return;
  for (GUID& guid : guids)
    if (SameGuid(guid, oldGuid)) guid = newGuid;
}

// The entities of one recognised step; false for an event that is no step.
bool ConvertEvent(const CLogWalker& walker, const DLString& name, CRedactionScriptBuilder& builder) {
  // One event yields two entities, the colour ahead of the command, because a script runs its
  // entities in order and the colour has to be in force when the command makes its redactions.
  if (Is(name, u"Controller_FindAndRedact")) {
    DLString comment, hyperlink, logNote, term;
    bool wholeWord = false, matchCase = false;
    BYTE red = 0, green = 0, blue = 0;
    ReadFindAndRedactEvent(&walker, comment, hyperlink, logNote, term, wholeWord, matchCase, red, green, blue);
    auto* colour = builder.CreateEntity(kRedactionColorType)->AsRedactionColor();
    colour->red = red;
    colour->green = green;
    colour->blue = blue;
    auto* command = builder.CreateEntity(kRedactionCommandType)->AsRedactionCommand();
    command->SetComment(comment);
    command->SetHyperlink(hyperlink);
    command->SetLogNote(logNote);
    command->AddTerm(term, wholeWord, matchCase, false);
  } else if (Is(name, u"FindAndRedactScript_RedactionCommand")) {
    // No colour entity here: the colour steps of a script are events of their own, handled further
    // down.
    DLString comment, hyperlink, logNote, term;
    bool wholeWord = false, matchCase = false;
    CFindAndRedactScript_RedactionCommand_LogEvent::ReadEvent(&walker, comment, hyperlink, logNote, term, wholeWord,
                                                              matchCase);
    auto* command = builder.CreateEntity(kRedactionCommandType)->AsRedactionCommand();
    command->SetComment(comment);
    command->SetHyperlink(hyperlink);
    command->SetLogNote(logNote);
    command->AddTerm(term, wholeWord, matchCase, false);
  } else if (Is(name, u"FindAndRedactScript_UnRedactionCommand")) {
    DLString term;
    bool wholeWord = false;
    CFindAndRedactScript_UnRedactionCommand_LogEvent::ReadEvent(&walker, term, wholeWord);
    builder.CreateEntity(kUnRedactionCommandType)->AsUnRedactionCommand()->AddTerm(term, wholeWord);
  } else if (Is(name, u"FindAndRedactScript_MacroDefinition")) {
    auto* macro = builder.CreateEntity(kMacroDefinitionType)->AsMacroDefinition();
    macro->SetName(Property(walker, u"macroName"));
    macro->SetDefinition(Property(walker, u"string"));
  } else if (Is(name, u"FindAndRedactScript_RedactAllRasters")) {
    builder.CreateEntity(kRedactAllRastersType);
  } else if (Is(name, u"FindAndRedactScript_RedactionColor")) {
    auto* colour = builder.CreateEntity(kRedactionColorType)->AsRedactionColor();
    walker.GetRedactionColor(colour->red, colour->green, colour->blue);
  } else if (Is(name, u"FindAndRedactScript_LimitRedactionRegion")) {
    double left = 0, bottom = 0, right = 0, top = 0;
    walker.GetRectProperty(u"region", left, bottom, right, top);
    auto* region = builder.CreateEntity(kLimitRedactionRegionType)->AsLimitRedactionRegion();
    region->left = static_cast<float>(left);
    region->bottom = static_cast<float>(bottom);
    region->right = static_cast<float>(right);
    region->top = static_cast<float>(top);
    region->regionSet = true;
  } else if (Is(name, u"FindAndRedactScript_RedactionZone")) {
    DLString comment, hyperlink, logNote, pages;
    // The edges go left, bottom, right, top through both ReadEvent and SetZone. They share one
    // type, so a swapped pair would compile and move the zone unnoticed.
    double left = 0, bottom = 0, right = 0, top = 0;
    bool isNDC = false;
    CFindAndRedactScript_RedactionZone_LogEvent::ReadEvent(&walker, comment, hyperlink, logNote, pages, left, bottom,
                                                           right, top, isNDC);
    auto* zone = builder.CreateEntity(kRedactionZoneType)->AsRedactionZone();
    zone->SetZone(static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(right),
                  static_cast<float>(top), pages, isNDC);
    zone->SetComment(comment);
    zone->SetHyperlink(hyperlink);
    zone->SetLogNote(logNote);
  } else if (Is(name, u"FindAndRedactScript_RedactionZonePeekThrough")) {
    DLString pages;
    double left = 0, bottom = 0, right = 0, top = 0;
    bool isNDC = false;
    CFindAndRedactScript_RedactionZonePeekThrough_LogEvent::ReadEvent(&walker, pages, left, bottom, right, top, isNDC);
    builder.CreateEntity(kRedactionZonePeekThroughType)
        ->AsRedactionZonePeekThrough()
        ->SetZone(static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(right),
                  static_cast<float>(top), pages, isNDC);
  } else if (Is(name, u"FindAndRedactScript_RedactPages")) {
    DLString comment, hyperlink, logNote, pages;
    CFindAndRedactScript_RedactPages_LogEvent::ReadEvent(&walker, comment, hyperlink, logNote, pages);
    auto* redact = builder.CreateEntity(kRedactPagesType)->AsRedactPages();
    redact->SetPages(pages);
    redact->SetComment(comment);
    redact->SetHyperlink(hyperlink);
    redact->SetLogNote(logNote);
  } else {
    // Lets ReadLastSession go on looking at the events inside this one, since it is no step
    // itself.
    return false;
  }
  return true;
}

}  // namespace

// Walks from the session to the end of the log, converting steps and collecting the GUIDs of
// markups made outside any step.
void ReadLastSession(CLogWalker& walker, CXMLElement& root, CRedactionScriptBuilder& builder,
                     std::vector<GUID>& guids) {
  // Without a session nothing is read, and the builder and the GUID list stay as they were passed
  // in.
  std::vector<int> path;
  if (!FindLastSession(root, root, path)) return;
  // One move for each level from the root down; a failed move ends the reading before any entity
  // is made.
  for (int index : path)
    if (!walker.MoveTo(index)) return;
  // converting is true while the walk is inside a step already turned into an entity.
  // justConverted is true from the conversion to the next event that is no return, which shows
  // whether the step has any content.
  bool converting = false, justConverted = false;
  DLString convertedName;
  for (int state = walker.Step(); state != CLogWalker::StateNone; state = walker.Step()) {
    const DLString name = walker.GetCurrent()->GetName();
    if (state == CLogWalker::StateReturned) {
      // Back at the converted event: its effects are behind.
      if (converting && Is(name, convertedName)) converting = false;
      // The skip leaves justConverted alone: after a step without content that ends its list, the
      // walk returns to the parent first, and the event after that still has to end the
      // conversion.
      continue;
    }
    // Not entering means the step held no events. With a create event inside, the walk goes from
    // the step into the create, which is passed over because converting is still true, and back to
    // the step, which clears it. Without one, converting ends here and the current event is read
    // for itself.
    if (justConverted && state != CLogWalker::StateEntered) converting = false;
    justConverted = false;
    if (!converting) {
      if (Is(name, u"RedlineElement_Create")) {
        GUID guid{};
        // A markup made by hand. Those a step created do not get this far, as running the step
        // again makes them anew. An unreadable GUID is left out.
        if (ReadGuid(Property(walker, u"guid"), guid)) guids.push_back(guid);
      } else if (ConvertEvent(walker, name, builder)) {
        converting = justConverted = true;
        convertedName = name;
      }
    }
    // Looked at during a step too: it may change the GUID of a markup made by hand earlier, and
    // the old GUID would no longer find that markup in the document.
    if (Is(name, u"RedlineElement_RegenGUID"))
      ReplaceGuid(guids, Property(walker, u"old_guid"), Property(walker, u"new_guid"));
  }
}

int32_t ZODRedlineRedaction::PlaybackSession(const char16_t* path) {
  if (path == nullptr) return 0;
  CLogManagerAccessor log;
  CRedactionScriptBuilder builder;
  std::vector<GUID> guids;
  // Without a walker the builder and the list stay empty, and a script is written all the same.
  if (std::unique_ptr<CLogWalker> walker = log->CreateWalker())
    ReadLastSession(*walker, log->GetDocument(), builder, guids);
  ZODRedlineDocument* document = ActiveDocument();
  if (!guids.empty() && document != nullptr) {
    // The filter narrows the write to the collected markups. Both settings belong to the document
    // and are put back right after the write; left on, they would shape its next ordinary write as
    // well.
    document->SetExportGuidFilter(guids);
    document->SetOmitGuidsOnWrite(true);
    CXMLTree tree;
    document->WriteXml(tree, false, nullptr);
    document->ClearExportGuidFilter();
    document->SetOmitGuidsOnWrite(false);
    // Added last, so the embedded markups stand behind the session's steps in the script.
    builder.CreateEntity(kEmbeddedMarkupType)->AsEmbeddedMarkup()->SetTree(tree);
  }
  return builder.WriteXmlScript(DLString(path));
}

}  // namespace OXU
