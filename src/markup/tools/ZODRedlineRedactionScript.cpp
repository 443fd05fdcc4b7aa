// What each entity of a redaction script does in a run, with its activity-log record.
#include <cmath>

#include "displaylist/document/ZODDocument.h"
#include "foundation/Guid.h"
#include "foundation/XMLTree.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/ZODRedlineAuthor.h"
#include "markup/model/IRedlineableDocument.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/tools/IDLRedactionScriptCallback.h"
#include "markup/tools/MacroTable.h"
#include "markup/tools/RedactionScriptLogEvents.h"
#include "markup/tools/ZODRedlineRedaction.h"

namespace OXU {

namespace {

std::u16string_view View(const DLString& text) {
  return std::u16string_view(text.GetData(), static_cast<size_t>(text.GetLength()));
}

bool IsWholePage(const CLimitRedactionRegion& region) {
  constexpr float kTolerance = 0.000001f;
  return std::fabs(region.left) <= kTolerance && std::fabs(region.bottom) <= kTolerance &&
         std::fabs(region.right - 1.0f) <= kTolerance && std::fabs(region.top - 1.0f) <= kTolerance;
}

// The GUID a markup read with `read` has in the document now.
const GUID* FindMergedGuid(const ZODRedlineDocument& document, const GUID& read) {
  if (CRedlineElement* element = document.FindElementByGuid(read)) return &element->GetGuid();
  for (int page = 0; page < document.GetPageCount(); ++page)
    for (const auto& author : const_cast<ZODRedlineDocument&>(document).GetPage(page)->GetAuthors())
      for (const auto& element : author->GetElements())
        if (element != nullptr && System::SameGuid(element->GetFormerGuid(), read)) return &element->GetGuid();
  return nullptr;
}

size_t Effected(const RedactionRunLists& lists) {
  return lists.changed.size() + lists.removed.size() + lists.removedAfterCreation.size();
}

}  // namespace

void ZODRedlineRedaction::RunEntity(CRedactionEntity& entity, RedactionRunLists& lists, bool& rastersRedacted,
                                    IDLRedactionScriptCallback* observer) {
  ZODDocument* view = ViewDocument();
  const int pageCount = view != nullptr ? view->GetPageCount() : 0;
  switch (entity.GetType()) {
    case kRedactionCommandType:
    case kRedactionCommandZoneType: {
      CRedactionCommand& command = *entity.AsRedactionCommand();
      CRedactionCommandZone* zone = entity.AsRedactionCommandZone();
      for (int i = 0; i < command.GetTermCount() && !IsRunCancelled(); ++i) {
        DLString term;
        bool wholeWord = false, matchCase = false, isPattern = false;
        command.GetTerm(i, term, wholeWord, matchCase, isPattern);
        CFindAndRedactScript_RedactionCommand_LogEvent event(command.GetComment(), command.GetHyperlink(),
                                                             command.GetLogNote(), term, wholeWord, matchCase);
        int skipped = 0;
        event.AddCount(CreateSearchRedactions(term, command.GetComment(), command.GetHyperlink(), command.GetLogNote(),
                                              matchCase, zone != nullptr ? &zone->GetRelation() : nullptr, observer,
                                              lists.created, skipped, wholeWord));
        lastRunSkipped_ += skipped;
      }
      break;
    }
    case kUnRedactionCommandType: {
      CUnRedactionCommand& command = *entity.AsUnRedactionCommand();
      for (int i = 0; i < command.GetTermCount() && !IsRunCancelled(); ++i) {
        DLString term;
        bool wholeWord = false;
        command.GetTerm(i, term, wholeWord);
        CFindAndRedactScript_UnRedactionCommand_LogEvent event(term, wholeWord);
        event.AddCount(UnRedactSearchText(term, false, observer, lists, wholeWord));
      }
      break;
    }
    case kMacroDefinitionType: {
      if (services_.macros == nullptr) break;
      CMacroDefinition& macro = *entity.AsMacroDefinition();
      CFindAndRedactScript_MacroDefinition_LogEvent event(macro.GetName(), macro.GetDefinition());
      services_.macros->AddMacro(View(macro.GetName()), View(macro.GetDefinition()), macro.regex,
                                 macro.subExpression, macro.simpleOnly);
      if (observer != nullptr) observer->OnMacroDefined(macro.GetName(), macro.GetDefinition());
      break;
    }
    case kRedactAllRastersType: {
      if (!rastersRedacted) {
        rastersRedacted = true;
        CFindAndRedactScript_RedactAllRasters_LogEvent event;
        event.AddCount(RedactAllRasters(DLString(), DLString(), DLString(), lists.created));
      }
      if (observer != nullptr) observer->OnAllRastersRedacted();
      break;
    }
    case kRedactionColorType: {
      const CRedactionColor& colour = *entity.AsRedactionColor();
      CFindAndRedactScript_RedactionColor_LogEvent event(colour.red, colour.green, colour.blue);
      SetFillColor(DLColor{colour.red, colour.green, colour.blue}, false);
      if (observer != nullptr) observer->OnRedactionColor(colour.red, colour.green, colour.blue);
      break;
    }
    case kRedactionZoneType:
    case kRedactionZonePeekThroughType: {
      const CRedactionZonePeekThrough& zone = *entity.AsRedactionZonePeekThrough();
      const bool peek = entity.GetType() == kRedactionZonePeekThroughType;
      std::vector<int> pages;
      zone.GetPageList(pageCount, pages);
      const DLRect rect = DLRect::FromBounds(zone.left, zone.bottom, zone.right, zone.top);
      if (peek) {
        CFindAndRedactScript_RedactionZonePeekThrough_LogEvent event(zone.left, zone.bottom, zone.right, zone.top,
                                                                     zone.GetPages(), zone.isNDC);
        const size_t before = Effected(lists);
        RedactZone(rect, DLString(), DLString(), DLString(), pages, zone.isNDC, true, lists);
        event.AddCount(static_cast<int>(Effected(lists) - before));
        if (observer != nullptr) observer->OnZonePeekThrough(rect, zone.isNDC, zone.GetPages());
      } else {
        CFindAndRedactScript_RedactionZone_LogEvent event(zone.GetComment(), zone.GetHyperlink(), zone.GetLogNote(),
                                                          zone.left, zone.bottom, zone.right, zone.top,
                                                          zone.GetPages(), zone.isNDC);
        const size_t before = lists.created.size();
        RedactZone(rect, zone.GetComment(), zone.GetHyperlink(), zone.GetLogNote(), pages, zone.isNDC, false, lists);
        event.AddCount(static_cast<int>(lists.created.size() - before));
        if (observer != nullptr)
          observer->OnZoneRedacted(zone.GetComment(), zone.GetHyperlink(), zone.GetLogNote(), rect, zone.isNDC,
                                   zone.GetPages());
      }
      break;
    }
    case kRedactPagesType: {
      const CRedactPages& redact = *entity.AsRedactPages();
      std::vector<int> pages;
      redact.GetPageList(pageCount, pages);
      CFindAndRedactScript_RedactPages_LogEvent event(redact.GetComment(), redact.GetHyperlink(), redact.GetLogNote(),
                                                      redact.GetPages());
      const size_t before = lists.created.size();
      RedactZone(DLRect::FromBounds(0.0f, 0.0f, 1.0f, 1.0f), redact.GetComment(), redact.GetHyperlink(),
                 redact.GetLogNote(), pages, true, false, lists);
      event.AddCount(static_cast<int>(lists.created.size() - before));
      if (observer != nullptr) observer->OnPagesRedacted(redact.GetPages());
      break;
    }
    case kEmbeddedMarkupType:
      RunEmbeddedMarkup(*entity.AsEmbeddedMarkup(), lists);
      break;
    case kRedactionDrawEdgesType: {
      const bool drawEdges = entity.AsRedactionDrawEdges()->drawEdges;
      CFindAndRedactScript_RedactionDrawEdge_LogEvent event(drawEdges);
      SetDrawEdges(drawEdges, false);
      break;
    }
    case kLimitRedactionRegionType: {
      const CLimitRedactionRegion& region = *entity.AsLimitRedactionRegion();
      limit_ = {region.left, region.right, region.bottom, region.top, region.regionSet};
      CFindAndRedactScript_LimitRedactionRegion_LogEvent event(region.left, region.bottom, region.right, region.top);
      if (IsWholePage(region)) limit_.set = false;
      break;
    }
    default:
      break;
  }
}

void ZODRedlineRedaction::RunEmbeddedMarkup(const CEmbeddedMarkup& markup, RedactionRunLists& lists) {
  ZODRedlineDocument* document = ActiveDocument();
  if (document == nullptr || markupHost_ == nullptr) return;
  ZODRedlineEvent* event = document->AddUndoEvent(kRedlineEventCreate, CurrentPage(), nullptr, false);
  std::vector<GUID> guids;
  {
    ZODRedlineDocument embedded;
    embedded.SetOwner(document->GetOwner());
    embedded.SetAuthorName(document->GetAuthorName());
    markupHost_->AttachReviewDocument(&embedded);
    embedded.SetRegenerateGuids(true);
    embedded.ReadXml(markup.GetTree(), DLString(u"script"), false, false, &guids);
    embedded.SetRegenerateGuids(false);
    if (CurrentPage() >= 0) markupHost_->MergeAttachedDocuments(true);
    markupHost_->DetachRedlineDocument(&embedded);
  }
  // Merging gives the markups new GUIDs; each keeps the one it was read with as its former one.
  for (const GUID& read : guids) {
    const GUID* merged = FindMergedGuid(*document, read);
    if (merged == nullptr) continue;
    if (event != nullptr) event->AddElement(*merged);
    lists.created.push_back(*merged);
  }
  if (event != nullptr) event->Redo(true);
}

}  // namespace OXU
