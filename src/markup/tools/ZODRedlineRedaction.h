// The redaction members of the redlineable controller: search hits turned into redactions
// (blockouts of the active markup document), peek-throughs opened over the hits of a term,
// zones and whole pages redacted, every raster covered, redaction scripts run and a recorded
// session played back into a script. Hits come from the controller's search; markups go into
// the active markup document of the base document's markup host, with undo events and
// activity-log events for every change.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "displaylist/document/ZODTextSearchDocument.h"
#include "foundation/CopyOnWrite.h"
#include "foundation/DLString.h"
#include "geometry/DLRect.h"
#include "markup/model/RedlineElementProperties.h"
#include "markup/tools/RedactionScriptEntities.h"
#include "markup/tools/ZODRedlineSearch.h"
#include "platform/wintypes.h"

namespace OXU {

class CRedactionScriptBuilder;
class CRedlineBlockoutElement;
class IDLRedactionScriptCallback;
class IRedlineableDocument;
class ZODDocument;
class ZODRedlineDocument;
class ZODRedlineEvent;

// The part of each page to which searches are limited: fractions of the page's extent.
struct RedactionLimitRegion {
  float left = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  float top = 0.0f;
  bool set = false;
};

// What a run did to redactions, by GUID: made; made and then wholly opened again; older ones
// that gained a peek-through; older ones wholly opened.
struct RedactionRunLists {
  std::vector<GUID> created;
  std::vector<GUID> removedAfterCreation;
  std::vector<GUID> changed;
  std::vector<GUID> removed;
};

class ZODRedlineRedaction {
 public:
  // UI callback events.
  static constexpr int kEventMarkupCreated = 33;
  static constexpr int kEventMarkupChanged = 29;

  // The markup host is the base document's (not owned); its active document takes the
  // redactions.
  ZODRedlineRedaction(const SearchServices& services, IRedlineableDocument* markupHost);

  // --- What the controller offers a redaction ---
  // The defaults new redactions are made with; null without a view document.
  CRedlineElementProperties* GetCurrentProperties();
  // Set the defaults' redaction colour or edge switch (the selected redactions too when
  // asked); nothing while no page is shown.
  void SetFillColor(const DLColor& colour, bool applyToSelection);
  void SetDrawEdges(bool drawEdges, bool applyToSelection);
  void BeginUndoGroup();
  void EndUndoGroup();
  // Removes hits whose range lies within a range an existing redaction of the page records;
  // `count` grows by every removed first record of a hit.
  void DropRedactedHits(std::vector<HitRecord>& hits, int& count);
  // While a limit region is set, keeps only hits whose corners all lie inside it.
  void LimitHitsToRegion(std::vector<HitRecord>& hits);
  const RedactionLimitRegion& GetLimitRegion() const { return limit_; }
  void SetLimitRegion(const RedactionLimitRegion& region) { limit_ = region; }
  // One redaction over the placed outline of each raster of each page; how many were made.
  int RedactAllRasters(const DLString& comment, const DLString& hyperlink, const DLString& logNote,
                       std::vector<GUID>& created);

  // --- Find and redact ---
  int CreateSearchRedactions(const DLString& term, const DLString& comment, const DLString& hyperlink,
                             const DLString& logNote, bool matchCase, const RedactionZoneRelation* zone,
                             IDLRedactionScriptCallback* observer, std::vector<GUID>& created, int& skipped,
                             bool wholeWord);
  int RedactSearchText(const DLString& term, const DLString& comment, const DLString& hyperlink,
                       const DLString& logNote, bool matchCase, IDLRedactionScriptCallback* observer, int& skipped,
                       bool wholeWord);
  // With release on, a page that find and redact loads only to place its hits goes again once
  // they are placed, so a search over a long document holds one page at a time. For the last
  // search before the pages are written: a page laid out again places later hits a little
  // otherwise than the page kept from its first layout.
  void SetReleasePlacedPages(bool release) { releasePlacedPages_ = release; }
  // The number of peek-throughs made.
  int UnRedactSearchText(const DLString& term, bool matchCase, IDLRedactionScriptCallback* observer,
                         RedactionRunLists& lists, bool wholeWord);
  void RedactZone(const DLRect& rect, const DLString& comment, const DLString& hyperlink, const DLString& logNote,
                  const std::vector<int>& pages, bool isNDC, bool peekThrough, RedactionRunLists& lists);

  // --- Scripts ---
  void RunScript(CRedactionScriptBuilder& builder, int& createdCount, int& changedCount, int& removedCount,
                 IDLRedactionScriptCallback* observer);
  int32_t RunScriptFromString(const DLString& script, int& createdCount, int& changedCount, int& removedCount,
                              IDLRedactionScriptCallback* observer);
  int32_t RunScriptFromFile(const DLString& path, int& createdCount, int& changedCount, int& removedCount,
                            IDLRedactionScriptCallback* observer);
  int32_t ValidateScriptFile(const DLString& path);
  // The hits the last run passed over because existing redactions already covered them.
  int GetLastRunSkippedCount() const { return lastRunSkipped_; }
  // Whether a search since the last script run began could not run (its warning is on the
  // warning list); a run stops at such a step and flags it as an invalid parameter.
  bool SearchFailed() const { return searchFailed_; }
  // Asked between the steps of a run (before each entity and each search term, from the
  // thread that runs it): true ends the run there. What it made stays, one undo step away.
  void SetCancelCheck(std::function<bool()> cancelled) { cancelCheck_ = std::move(cancelled); }
  bool WasLastRunCancelled() const { return lastRunCancelled_; }
  // Writes the last recorded session of the activity log as an XML script; the flags of the
  // write (CANNOT_WRITE_FILE when it failed), 0 for a null path.
  int32_t PlaybackSession(const char16_t* path);

 private:
  ZODRedlineDocument* ActiveDocument() const;
  ZODDocument* ViewDocument() const;
  int CurrentPage() const;
  void Notify(int code, intptr_t parameter) const;
  // Changes the defaults (and the selected markups when asked); nothing while no page is shown.
  void SetDefault(const std::function<void(CRedlineElementProperties&)>& change, bool applyToSelection);
  void ClearSelection();
  void ClearHits();
  // A new redaction of the page with the current defaults and the texts; null when none. It
  // shares its property set with the redaction made before it while the two hold the same.
  CRedlineBlockoutElement* NewRedaction(int page, const DLString& comment, const DLString& hyperlink,
                                        const DLString& logNote);
  // The hits of a term over every page; false when there are none.
  bool FindHits(const DLString& term, bool matchCase, bool wholeWord, std::vector<HitRecord>& hits);
  // Opens a peek-through in every redaction of the page that meets the quadrilateral and still
  // shows; files them in the lists. How many were opened.
  int OpenPeekThroughs(int page, const DLPoint corners[4], RedactionRunLists& lists, ZODRedlineEvent* event);
  // The entity's action in a run.
  void RunEntity(CRedactionEntity& entity, RedactionRunLists& lists, bool& rastersRedacted,
                 IDLRedactionScriptCallback* observer);
  void RunEmbeddedMarkup(const CEmbeddedMarkup& markup, RedactionRunLists& lists);
  // Whether the run in progress is to end before its next step.
  bool IsRunCancelled();

  SearchServices services_;
  IRedlineableDocument* markupHost_;
  CRedlineElementProperties current_;
  bool currentKnown_ = false;
  CopyOnWrite<CRedlineElementProperties> lastRedactionProperties_;
  RedactionLimitRegion limit_;
  int lastRunSkipped_ = 0;
  bool searchFailed_ = false;
  bool releasePlacedPages_ = false;
  std::function<bool()> cancelCheck_;
  bool lastRunCancelled_ = false;
};

}  // namespace OXU
