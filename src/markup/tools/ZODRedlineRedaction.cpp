/*
 * Makes redactions over search hits, zones and raster images, opens peek-throughs in them, and
 * runs whole scripts of such steps. RunScript opens an undo group, runs the entities in order and
 * counts the results from shared lists of GUIDs, while the entry points for strings and files read
 * the script and log the run. Searches pass through FindHits, whose failure flag ends a run. New
 * markups come from NewRedaction, after which the caller adds points, undo entry and notices. The
 * fill colour and the limit region are state of the object that a run puts back.
 */
#include "markup/tools/ZODRedlineRedaction.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "displaylist/document/ZODDocument.h"
#include "displaylist/elements/CDLUICallback.h"
#include "foundation/Guid.h"
#include "foundation/LogEvents.h"
#include "foundation/LogManager.h"
#include "geometry/CPointList.h"
#include "generator/CDisplayListApp.h"
#include "markup/model/IRedlineableDocument.h"
#include "markup/model/RedlineBlockoutElement.h"
#include "markup/model/RedlineElementLogEvents.h"
#include "markup/model/ZODRedlineAuthor.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineEventKinds.h"
#include "markup/tools/CRedactionScriptBuilder.h"
#include "markup/tools/IDLRedactionScriptCallback.h"
#include "markup/tools/RedactionScriptLogEvents.h"
#include "markup/tools/ISearchHost.h"

namespace OXU {

namespace {

using System::SameGuid;

// A quad is four points in a row; the point lists below are filled and stepped through by this
// number.
constexpr int kQuadPoints = 4;

bool Contains(const std::vector<GUID>& list, const GUID& guid) {
  return std::any_of(list.begin(), list.end(), [&](const GUID& g) { return SameGuid(g, guid); });
}

// Keeps a GUID from being listed twice, since the list sizes become the counts a run reports.
void AddOnce(std::vector<GUID>& list, const GUID& guid) {
  if (!Contains(list, guid)) list.push_back(guid);
}

// Reads four corners without a check, so the caller must hand over a full quad.
DLRect QuadBounds(const DLPoint* corners) {
  DLRect box(corners[0]);
  for (int i = 1; i < kQuadPoints; ++i) box.AddPoint(corners[i]);
  return box;
}

// The corners lower left, lower right, upper right, upper left of a rectangle.
void RectCorners(float left, float bottom, float right, float top, DLPoint out[4]) {
  out[0] = DLPoint(left, bottom);
  out[1] = DLPoint(right, bottom);
  out[2] = DLPoint(right, top);
  out[3] = DLPoint(left, top);
}

// The box a zone relation places at a match's bounding box on a page of that size.
void ZoneBox(const RedactionZoneRelation& relation, const DLRect& match, float pageWidth, float pageHeight,
             DLPoint out[4]) {
  const bool right = relation.searchCorner == kCornerLR || relation.searchCorner == kCornerUR;
  const bool upper = relation.searchCorner == kCornerUL || relation.searchCorner == kCornerUR;
  // Offsets and sizes are fractions of the page. With a match from x 100 to 200 on a page 600
  // wide, a right search corner and offsetX 0.1, the anchor is 200 + 60 = 260.
  const float anchorX = (right ? match.maxX : match.minX) + relation.offsetX * pageWidth;
  const float anchorY = (upper ? match.maxY : match.minY) + relation.offsetY * pageHeight;
  const float width = relation.width * pageWidth;
  const float height = relation.height * pageHeight;
  const bool boxRight = relation.redactCorner == kCornerLR || relation.redactCorner == kCornerUR;
  const bool boxUpper = relation.redactCorner == kCornerUL || relation.redactCorner == kCornerUR;
  // The redact corner says which corner of the box lies on the anchor. With the anchor at 260 and
  // width 0.2, the box is 120 wide: a right corner gives 140 to 260, a left one 260 to 380.
  const float left = boxRight ? anchorX - width : anchorX;
  const float bottom = boxUpper ? anchorY - height : anchorY;
  RectCorners(left, bottom, left + width, bottom + height, out);
}


// Adds the world corners to the markup's points (its own coordinates).
void AddWorldPoints(CRedlineElement& element, const DLPoint* corners, int count) {
  // A copy is inverted, so the element's own matrix stays as it is. A matrix without an inverse
  // leaves the element without new points.
  DLMatrix toElement = *std::as_const(element).GetElementToWorldMatrix();
  if (!toElement.Invert()) return;
  for (int i = 0; i < count; ++i) element.AddPoint(toElement.TransformPoint(corners[i]));
}

}  // namespace

ZODRedlineRedaction::ZODRedlineRedaction(const SearchServices& services, IRedlineableDocument* markupHost)
    : services_(services), markupHost_(markupHost) {}

ZODRedlineDocument* ZODRedlineRedaction::ActiveDocument() const {
  return markupHost_ != nullptr ? markupHost_->GetActiveRedlineDocument() : nullptr;
}

ZODDocument* ZODRedlineRedaction::ViewDocument() const {
  return services_.host != nullptr ? services_.host->GetDocument() : nullptr;
}

// -1 stands for no page: SetDefault then refuses to change anything, and RunScript goes to page 0
// before it starts.
int ZODRedlineRedaction::CurrentPage() const {
  return services_.host != nullptr ? services_.host->GetCurrentPage() : -1;
}

// The parameter is a plain number or, for a changed markup, the address of its GUID, which the
// receiver has to cast back. Without an app or a callback the event is dropped.
void ZODRedlineRedaction::Notify(int code, intptr_t parameter) const {
  CDLUICallback* callback = services_.app != nullptr ? services_.app->GetUICallback() : nullptr;
  if (callback != nullptr) callback->NotifyEvent(code, parameter);
}

void ZODRedlineRedaction::ClearSelection() {
  if (ZODRedlineDocument* document = ActiveDocument()) document->DeselectAll();
  if (services_.host != nullptr) services_.host->RequestRedraw();
}

void ZODRedlineRedaction::ClearHits() {
  if (services_.host != nullptr) services_.host->SetTextSelection({}, false);
}

// --- Defaults, undo groups and hit filters ---

CRedlineElementProperties* ZODRedlineRedaction::GetCurrentProperties() {
  if (ViewDocument() == nullptr) return nullptr;
  // The document's defaults are copied once, at the first call with a view document. From then on
  // current_ goes its own way, and the returned pointer lets SetDefault and RunScript change it in
  // place.
  if (!currentKnown_) {
    ZODRedlineDocument* document = ActiveDocument();
    const CRedlineElementProperties* defaults = document != nullptr ? document->GetElementManager() : nullptr;
    if (defaults != nullptr) current_ = *defaults;
    currentKnown_ = true;
  }
  return &current_;
}

void ZODRedlineRedaction::SetDefault(const std::function<void(CRedlineElementProperties&)>& change,
                                     bool applyToSelection) {
  CRedlineElementProperties* properties = GetCurrentProperties();
  // Without properties or a current page nothing changes, the selection included.
  if (properties == nullptr || CurrentPage() < 0) return;
  change(*properties);
  ZODRedlineDocument* document = ActiveDocument();
  if (!applyToSelection || document == nullptr) return;
  std::vector<CRedlineElement*> selected;
  document->CollectSelected(selected);
  for (CRedlineElement* element : selected) {
    // The change works on a copy of the element's own properties, so only the field it touches
    // differs afterwards; handing over the defaults would overwrite the others.
    CRedlineElementProperties changed = *element->GetProperties();
    change(changed);
    element->SetProperties(changed);
  }
}

void ZODRedlineRedaction::SetFillColor(const DLColor& colour, bool applyToSelection) {
  SetDefault([&](CRedlineElementProperties& properties) { properties.BlockoutColor = colour; }, applyToSelection);
}

void ZODRedlineRedaction::SetDrawEdges(bool drawEdges, bool applyToSelection) {
  SetDefault([&](CRedlineElementProperties& properties) { properties.BlockoutEdge = drawEdges; }, applyToSelection);
}

// Start and end have to come in pairs, which is why RunScript closes its group on the error path
// too. With no current page the event is booked on page 0.
void ZODRedlineRedaction::BeginUndoGroup() {
  if (ZODRedlineDocument* document = ActiveDocument())
    document->AddUndoEvent(kRedlineEventGroupStart, std::max(CurrentPage(), 0), nullptr, false);
}

void ZODRedlineRedaction::EndUndoGroup() {
  if (ZODRedlineDocument* document = ActiveDocument())
    document->AddUndoEvent(kRedlineEventGroupEnd, std::max(CurrentPage(), 0), nullptr, false);
}

void ZODRedlineRedaction::DropRedactedHits(std::vector<HitRecord>& hits, int& count) {
  ZODRedlineDocument* document = ActiveDocument();
  if (document == nullptr) return;
  const auto redacted = [&](const HitRecord& hit) {
    // A hit on a page the markup document does not have counts as not redacted and stays in the
    // list.
    if (hit.page < 0 || hit.page >= document->GetPageCount()) return false;
    for (const auto& author : document->GetPage(hit.page)->GetAuthors()) {
      for (const auto& element : author->GetElements()) {
        // Hidden redactions do not count as cover, so a hit under one is redacted again.
        if (element == nullptr || element->GetTypeId() != kRedlineBlockout || element->IsHidden()) continue;
        std::vector<int32_t> starts, ends;
        element->CollectCoveredText(starts, ends);
        // The ends of a range may come in either order, hence min and max. The hit must lie within
        // a single range: with 100 to 140 covered, a hit from 120 to 135 is dropped, while one
        // from 130 to 145 stays.
        for (size_t i = 0; i < starts.size() && i < ends.size(); ++i)
          if (hit.start >= std::min(starts[i], ends[i]) && hit.end <= std::max(starts[i], ends[i])) return true;
      }
    }
    return false;
  };
  std::vector<HitRecord> kept;
  for (const HitRecord& hit : hits) {
    if (!redacted(hit)) {
      kept.push_back(hit);
    } else if (hit.first) {
      // Only records marked first are counted; a dropped record without the mark leaves the number
      // as it is.
      ++count;
    }
  }
  hits.swap(kept);
}

void ZODRedlineRedaction::LimitHitsToRegion(std::vector<HitRecord>& hits) {
  ZODRedlineDocument* document = ActiveDocument();
  ZODDocument* view = ViewDocument();
  // Equal opposite edges mean no limit, just like a region that was not set.
  if (!limit_.set || limit_.right == limit_.left || limit_.top == limit_.bottom || document == nullptr ||
      view == nullptr)
    return;
  const auto inside = [&](const HitRecord& hit) {
    const DLRect* extents = view->GetPageExtents(hit.page);
    // Without extents there is no region to test against, and the page's hits are dropped.
    if (extents == nullptr) return false;
    const float width = extents->GetWidth(), height = extents->GetHeight();
    // The limits are fractions of the page measured from its minimum corner: on extents from 0 to
    // 600, left 0.25 and right 0.75 give 150 to 450.
    const DLRect region = DLRect::FromBounds(extents->minX + limit_.left * width, extents->minY + limit_.bottom * height,
                                             extents->minX + limit_.right * width, extents->minY + limit_.top * height);
    CPointList quads;
    document->ForwardToBaseDocument(quads, hit.page, hit.start, hit.end);
    // One corner outside drops the hit, so a match across the border is not redacted at all. A hit
    // without quads has no point outside and is kept.
    for (int i = 0; i < quads.GetCount(); ++i)
      if (!region.ContainsPoint(quads[i])) return false;
    return true;
  };
  hits.erase(std::remove_if(hits.begin(), hits.end(), [&](const HitRecord& hit) { return !inside(hit); }), hits.end());
}

// --- Making redactions ---

CRedlineBlockoutElement* ZODRedlineRedaction::NewRedaction(int page, const DLString& comment,
                                                           const DLString& hyperlink, const DLString& logNote) {
  ZODRedlineDocument* document = ActiveDocument();
  auto* blockout = document != nullptr ? dynamic_cast<CRedlineBlockoutElement*>(
                                             document->CreateElement(page, kRedlineBlockout))
                                       : nullptr;
  // Null when there is no document or the page yields no blockout element; callers skip that item
  // and go on with the next.
  if (blockout == nullptr) return nullptr;
  // This is how a colour or edge setting made through SetFillColor or SetDrawEdges reaches the
  // redactions made after it.
  if (const CRedlineElementProperties* properties = GetCurrentProperties()) blockout->SetProperties(*properties);
  blockout->SetComment(comment);
  blockout->SetHyperlink(hyperlink);
  blockout->SetLogNote(logNote.GetData());
  // Has to run before the caller adds the outline, which happens once this method has returned.
  blockout->InitPoints();
  blockout->SharePropertiesWhenSame(lastRedactionProperties_);
  return blockout;
}

bool ZODRedlineRedaction::FindHits(const DLString& term, bool matchCase, bool wholeWord, std::vector<HitRecord>& hits) {
  SearchOptions options;
  options.wholeWord = wholeWord;
  options.matchCase = matchCase;
  // All matches of the document are wanted at once, and showHit is off so that the view does not
  // follow them.
  options.findAll = true;
  options.pageIndex = -1;
  options.spanPieces = true;
  options.fromCurrent = true;
  options.forward = true;
  options.showHit = false;
  ZODRedlineSearch search(services_);
  const int result =
      search.FindAndRedact(std::u16string_view(term.GetData(), static_cast<size_t>(term.GetLength())), options, hits);
  // Once set, the flag stays through later searches until RunScript clears it. It tells a search
  // that could not run from one without hits, as both return false here.
  searchFailed_ = searchFailed_ || search.Failed();
  return result == kSearchFound && !hits.empty();
}

int ZODRedlineRedaction::CreateSearchRedactions(const DLString& term, const DLString& comment,
                                                const DLString& hyperlink, const DLString& logNote, bool matchCase,
                                                const RedactionZoneRelation* zone,
                                                IDLRedactionScriptCallback* observer, std::vector<GUID>& created,
                                                int& skipped, bool wholeWord) {
  skipped = 0;
  ZODRedlineDocument* document = ActiveDocument();
  ZODDocument* view = ViewDocument();
  if (document == nullptr || view == nullptr) return 0;
  ClearSelection();
  std::vector<HitRecord> hits;
  if (!FindHits(term, matchCase, wholeWord, hits)) return 0;
  // skipped tells of matches already redacted; hits outside the limit region are dropped without
  // being counted.
  DropRedactedHits(hits, skipped);
  LimitHitsToRegion(hits);
  ZODRedlineEvent* event = document->AddUndoEvent(kRedlineEventCreate, CurrentPage(), nullptr, false);
  int count = 0;
  int heldPage = -1;
  bool loadedHere = false;
  const auto release = [&] {
    if (loadedHere) view->UnloadPage(heldPage);
  };
  for (const HitRecord& hit : hits) {
    // Declared ahead of the markup, so it is still alive when LogCreatedElement runs at the end of
    // the turn.
    CRedlineElement_Create_LogEvent logEvent;
    // One page is held at a time, and moving to another unloads it only if this loop loaded it.
    // Hits grouped by page therefore load each page once; mixed ones would load pages again and
    // again.
    if (hit.page != heldPage) {
      release();
      heldPage = hit.page;
      // Asked before LoadPage, after which a page loaded here could not be told from one that had
      // been loaded all along. Only the former may be unloaded.
      loadedHere = releasePlacedPages_ && !view->IsPageLoaded(hit.page);
      view->LoadPage(hit.page);
    }
    CRedlineBlockoutElement* blockout = NewRedaction(hit.page, comment, hyperlink, logNote);
    if (blockout == nullptr) continue;
    // Each markup made adds a GUID, while the result counts first records only: three records, two
    // of them marked first, give three GUIDs and the result 2.
    created.push_back(blockout->GetGuid());
    blockout->AddCoveredRange(hit.start, hit.end);
    CPointList quads;
    const int quadCount = document->ForwardToBaseDocument(quads, hit.page, hit.start, hit.end);
    std::vector<DLPoint> points;
    for (int q = 0; q < quadCount; ++q) {
      const DLPoint* corners = quads.GetPoints() + q * kQuadPoints;
      // Without a zone the hit's own quads are covered; with one, each quad gives way to the box
      // placed at its bounds. Both add four points, so the list stays a row of quads.
      if (zone == nullptr) {
        points.insert(points.end(), corners, corners + kQuadPoints);
        continue;
      }
      const DLRect* extents = view->GetPageExtents(hit.page);
      if (extents == nullptr) continue;
      DLPoint box[4];
      // fabs keeps the zone's sizes and the direction of its offsets right when a page's extents
      // run backwards.
      ZoneBox(*zone, QuadBounds(corners), std::fabs(extents->GetWidth()), std::fabs(extents->GetHeight()), box);
      points.insert(points.end(), box, box + kQuadPoints);
    }
    AddWorldPoints(*blockout, points.data(), static_cast<int>(points.size()));
    blockout->RemoveConsecutiveDuplicatePoints(false);
    if (event != nullptr) event->AddElement(blockout->GetGuid());
    Notify(kEventMarkupCreated, 0);
    Notify(kEventMarkupChanged, reinterpret_cast<intptr_t>(&blockout->GetGuid()));
    document->SetModified();
    document->SetRefreshPending(true);
    // The observer gets the quads of the text found, even when a zone has put the redaction
    // elsewhere.
    if (observer != nullptr && quadCount > 0) {
      std::vector<DLPoint> hitQuads(quads.GetPoints(), quads.GetPoints() + quadCount * kQuadPoints);
      observer->OnSearchRedaction(term, comment, hyperlink, logNote, hit.page, hitQuads);
    }
    LogCreatedElement(blockout);
    if (hit.first) ++count;
  }
  // The last page has no following hit that would release it.
  release();
  if (event != nullptr && count != 0) event->Redo(true);
  ClearSelection();
  ClearHits();
  return count;
}

int ZODRedlineRedaction::RedactSearchText(const DLString& term, const DLString& comment, const DLString& hyperlink,
                                          const DLString& logNote, bool matchCase,
                                          IDLRedactionScriptCallback* observer, int& skipped, bool wholeWord) {
  FindAndRedactLogParameters parameters;
  parameters.comment = comment;
  parameters.hyperlink = hyperlink;
  parameters.lognote = logNote;
  parameters.stringToAdd = term;
  parameters.matchWholeWord = wholeWord;
  parameters.matchCase = matchCase;
  // The fill colour is logged with the search, because playback turns such an event into a colour
  // step followed by the command.
  if (const CRedlineElementProperties* properties = GetCurrentProperties())
    parameters.redactionColor = properties->BlockoutColor.ToColorRef();
  CController_FindAndRedact_LogEvent event(parameters);
  std::vector<GUID> created;
  const int count =
      CreateSearchRedactions(term, comment, hyperlink, logNote, matchCase, nullptr, observer, created, skipped, wholeWord);
  LogNumRedactionsCreated(count);
  return count;
}

// --- Peek-throughs ---

int ZODRedlineRedaction::OpenPeekThroughs(int page, const DLPoint corners[4], RedactionRunLists& lists,
                                          ZODRedlineEvent* event) {
  ZODRedlineDocument* document = ActiveDocument();
  std::vector<CRedlineElement*> found;
  // The search goes by the bounding rectangle, so a slanted quad may also reach redactions that
  // lie beside it.
  document->CollectBlockoutsInRect(QuadBounds(corners), page, found);
  // Null for another kind of event or none, in which case redactions are opened without being
  // captured for undo.
  auto* group = dynamic_cast<ZODRedlineBlockoutPeekThroughGroupEvent*>(event);
  int opened = 0;
  for (CRedlineElement* element : found) {
    auto* blockout = dynamic_cast<CRedlineBlockoutElement*>(element);
    // A redaction that is no longer visible has nothing left to open and does not count.
    if (blockout == nullptr || !blockout->IsVisible()) continue;
    // Has to come ahead of AddPeekThrough, just as CaptureAfter has to follow it; otherwise both
    // captures would hold the same state and undo could not bring the redaction back.
    if (group != nullptr) group->CaptureBefore(*blockout);
    blockout->AddPeekThrough(corners);
    ++opened;
    const GUID& guid = blockout->GetGuid();
    // Still visible means changed, no longer visible means opened up completely. A redaction
    // created in the same run is not reported as changed, and if it vanishes it goes to a list of
    // its own, which RunScript subtracts from the created ones.
    if (blockout->IsVisible()) {
      if (!Contains(lists.created, guid)) AddOnce(lists.changed, guid);
    } else if (Contains(lists.created, guid)) {
      AddOnce(lists.removedAfterCreation, guid);
    } else {
      AddOnce(lists.removed, guid);
    }
    Notify(kEventMarkupChanged, reinterpret_cast<intptr_t>(&guid));
    document->SetModified();
    document->SetRefreshPending(true);
    if (group != nullptr) group->CaptureAfter(*blockout);
  }
  return opened;
}

int ZODRedlineRedaction::UnRedactSearchText(const DLString& term, bool matchCase,
                                            IDLRedactionScriptCallback* observer, RedactionRunLists& lists,
                                            bool wholeWord) {
  ZODRedlineDocument* document = ActiveDocument();
  ZODDocument* view = ViewDocument();
  if (document == nullptr || view == nullptr) return 0;
  ClearSelection();
  std::vector<HitRecord> hits;
  // The hits are neither filtered by existing redactions, which are the very ones to be opened,
  // nor held to the limit region.
  if (!FindHits(term, matchCase, wholeWord, hits)) return 0;
  ZODRedlineEvent* event = document->AddUndoEvent(kRedlineEventBlockoutPeekThroughGroup, CurrentPage(), nullptr, false);
  int count = 0;
  for (const HitRecord& hit : hits) {
    view->LoadPage(hit.page);
    CPointList quads;
    const int quadCount = document->ForwardToBaseDocument(quads, hit.page, hit.start, hit.end);
    for (int q = 0; q < quadCount; ++q) {
      const DLPoint* corners = quads.GetPoints() + q * kQuadPoints;
      // Counts redactions opened, not matches: a quad over two visible redactions adds 2, a quad
      // over none adds 0. The observer hears of the quad either way.
      count += OpenPeekThroughs(hit.page, corners, lists, event);
      if (observer != nullptr) observer->OnPeekThrough(term, hit.page, corners);
    }
  }
  ClearSelection();
  ClearHits();
  return count;
}

// --- Zones and rasters ---

void ZODRedlineRedaction::RedactZone(const DLRect& rect, const DLString& comment, const DLString& hyperlink,
                                     const DLString& logNote, const std::vector<int>& pages, bool isNDC,
                                     bool peekThrough, RedactionRunLists& lists) {
  ZODRedlineDocument* document = ActiveDocument();
  ZODDocument* view = ViewDocument();
  if (document == nullptr || view == nullptr) return;
  // OpenPeekThroughs captures states only in an event of the peek-through group kind, so the kind
  // has to follow the mode.
  ZODRedlineEvent* event = document->AddUndoEvent(
      peekThrough ? kRedlineEventBlockoutPeekThroughGroup : kRedlineEventCreate, CurrentPage(), nullptr, false);
  for (int page : pages) {
    // A page that does not load is left out and the remaining ones are still done.
    if (!view->LoadPage(page)) continue;
    DLRect zone = rect;
    if (isNDC) {
      const DLRect* extents = view->GetPageExtents(page);
      if (extents == nullptr) continue;
      const float width = extents->GetWidth(), height = extents->GetHeight();
      // Fractions become page coordinates: on extents 0 to 600 by 0 to 800, a rectangle from 0.5,
      // 0.5 to 1, 1 covers x 300 to 600 and y 400 to 800. Without isNDC the same coordinates are
      // used on every page of the list.
      zone = DLRect::FromBounds(extents->minX + rect.minX * width, extents->minY + rect.minY * height,
                                extents->minX + rect.maxX * width, extents->minY + rect.maxY * height);
    }
    DLPoint corners[4];
    RectCorners(zone.minX, zone.minY, zone.maxX, zone.maxY, corners);
    if (peekThrough) {
      OpenPeekThroughs(page, corners, lists, event);
    } else {
      CRedlineElement_Create_LogEvent logEvent;
      CRedlineBlockoutElement* blockout = NewRedaction(page, comment, hyperlink, logNote);
      if (blockout == nullptr) continue;
      AddWorldPoints(*blockout, corners, kQuadPoints);
      blockout->RemoveConsecutiveDuplicatePoints(false);
      if (event != nullptr) event->AddElement(blockout->GetGuid());
      // Listed as created, so that a peek-through later in the run knows the redaction as one of
      // its own.
      lists.created.push_back(blockout->GetGuid());
      Notify(kEventMarkupCreated, 0);
      Notify(kEventMarkupChanged, reinterpret_cast<intptr_t>(&blockout->GetGuid()));
      LogCreatedElement(blockout);
    }
    document->SetModified();
    document->SetRefreshPending(true);
  }
}

int ZODRedlineRedaction::RedactAllRasters(const DLString& comment, const DLString& hyperlink, const DLString& logNote,
                                          std::vector<GUID>& created) {
  ZODRedlineDocument* document = ActiveDocument();
  ZODDocument* view = ViewDocument();
  if (document == nullptr || view == nullptr) return 0;
  ZODRedlineEvent* event = document->AddUndoEvent(kRedlineEventCreate, CurrentPage(), nullptr, false);
  int count = 0;
  for (int page = 0; page < view->GetPageCount(); ++page) {
    ZODPage* content = view->GetPage(page);
    if (content == nullptr) continue;
    // The outlines of a page are collected first and its markups made afterwards, so the display
    // list is not being walked while the document changes.
    std::vector<DLPoint> outlines;
    ZODDisplayList& list = content->GetDisplayList();
    // Next goes on from the list's own cursor, which an earlier walk may have left anywhere, so it
    // is put back to the start.
    list.Rewind();
    while (list.Next()) {
      float corners[8];
      if (list.Current() == nullptr || !list.Current()->GetRasterOutline(corners)) continue;
      // The eight floats are four x, y pairs, and one raster adds exactly one quad to the row.
      for (int i = 0; i < kQuadPoints; ++i) outlines.emplace_back(corners[2 * i], corners[2 * i + 1]);
    }
    for (size_t q = 0; q + kQuadPoints <= outlines.size(); q += kQuadPoints) {
      CRedlineElement_Create_LogEvent logEvent;
      CRedlineBlockoutElement* blockout = NewRedaction(page, comment, hyperlink, logNote);
      if (blockout == nullptr) continue;
      AddWorldPoints(*blockout, outlines.data() + q, kQuadPoints);
      blockout->RemoveConsecutiveDuplicatePoints(false);
      if (event != nullptr) event->AddElement(blockout->GetGuid());
      created.push_back(blockout->GetGuid());
      Notify(kEventMarkupCreated, 0);
      LogCreatedElement(blockout);
      ++count;
    }
  }
  // Without any redaction made, the document is not marked as modified.
  if (count != 0) {
    if (event != nullptr) event->Redo(true);
    document->SetModified();
    document->SetRefreshPending(true);
  }
  return count;
}

// --- Scripts ---

void ZODRedlineRedaction::RunScript(CRedactionScriptBuilder& builder, int& createdCount, int& changedCount,
                                    int& removedCount, IDLRedactionScriptCallback* observer) {
  ZODDocument* view = ViewDocument();
  // Needed before the entities run, because default properties cannot be changed through
  // SetDefault without a current page.
  if (CurrentPage() < 0 && services_.host != nullptr) services_.host->GotoPage(0);
  // Each way out has to switch batch mode off again: the early return below does so itself, the
  // others through finish.
  if (view != nullptr) view->SetBatchMode(true);
  createdCount = changedCount = removedCount = 0;
  lastRunSkipped_ = 0;
  searchFailed_ = false;
  lastRunCancelled_ = false;
  ZODRedlineDocument* document = ActiveDocument();
  CRedlineElementProperties* properties = GetCurrentProperties();
  if (document == nullptr || properties == nullptr) {
    if (view != nullptr) view->SetBatchMode(false);
    return;
  }
  ClearSelection();
  BeginUndoGroup();
  // Kept so that a colour or limit region set by the script ends with it and does not reach
  // redactions made by hand later.
  const DLColor savedColour = properties->BlockoutColor;
  const RedactionLimitRegion savedLimit = limit_;
  RedactionRunLists lists;
  bool rastersRedacted = false;
  // Whatever an entity does, the run's state is put back and its undo group closed, so that
  // one undo step still reverses a run that failed half way.
  const auto finish = [&] {
    if (services_.host != nullptr) services_.host->RequestRedraw();
    limit_ = savedLimit;
    // Writes through the pointer into current_, the object's own properties, so it holds however
    // the entities changed them.
    properties->BlockoutColor = savedColour;
    document->SetModified();
    document->SetRefreshPending(true);
    // OpenPeekThroughs puts only GUIDs found in created into removedAfterCreation, each once, so
    // its entries never outnumber what it is subtracted from. Five created, two of them opened up
    // completely, report 3 created and 0 removed.
    createdCount = static_cast<int>(lists.created.size() - lists.removedAfterCreation.size());
    changedCount = static_cast<int>(lists.changed.size());
    removedCount = static_cast<int>(lists.removed.size());
    EndUndoGroup();
    if (view != nullptr) view->SetBatchMode(false);
  };
  try {
    // A step whose search cannot run ends the run: what follows it would build on a redaction
    // that did not happen.
    for (int i = 0; i < builder.GetEntityCount() && !searchFailed_ && !IsRunCancelled(); ++i)
      if (CRedactionEntity* entity = builder.GetEntity(i)) RunEntity(*entity, lists, rastersRedacted, observer);
  } catch (...) {
    // Sets the counts as well, so a caller that catches the exception can tell what was done
    // before it.
    finish();
    throw;
  }
  finish();
}

bool ZODRedlineRedaction::IsRunCancelled() {
  // The answer is kept: once the check says yes it is not asked again, and RunScript clears it for
  // the next run. Without a check a run is not cancelled.
  if (!lastRunCancelled_ && cancelCheck_ && cancelCheck_()) lastRunCancelled_ = true;
  return lastRunCancelled_;
}

int32_t ZODRedlineRedaction::RunScriptFromString(const DLString& script, int& createdCount, int& changedCount,
                                                 int& removedCount, IDLRedactionScriptCallback* observer) {
  // Zeroed here as well as in RunScript, which is not reached when the script cannot be read.
  createdCount = changedCount = removedCount = 0;
  CFindAndRedactScript_RunScriptFromString_LogEvent event;
  CRedactionScriptBuilder builder;
  int32_t flags = 0;
  if (builder.ReadXmlScriptString(script, flags)) RunScript(builder, createdCount, changedCount, removedCount, observer);
  if (searchFailed_) flags |= INVALID_PARAMETER;
  // Taken after the run, so the event holds the net number, without redactions the same script
  // opened up completely.
  event.AddCount(createdCount);
  LogScriptErrors(flags);
  return flags;
}

int32_t ZODRedlineRedaction::RunScriptFromFile(const DLString& path, int& createdCount, int& changedCount,
                                               int& removedCount, IDLRedactionScriptCallback* observer) {
  createdCount = changedCount = removedCount = 0;
  CFindAndRedactScript_RunScriptFromFile_LogEvent event(path);
  CRedactionScriptBuilder builder;
  int32_t flags = 0;
  if (builder.ReadScriptFile(path, flags)) RunScript(builder, createdCount, changedCount, removedCount, observer);
  if (searchFailed_) flags |= INVALID_PARAMETER;
  event.AddCount(createdCount);
  LogScriptErrors(flags);
  return flags;
}

int32_t ZODRedlineRedaction::ValidateScriptFile(const DLString& path) {
  CRedactionScriptBuilder builder;
  int32_t flags = 0;
  // Reading alone is the check: no entity runs and no markup is made. The result can be ignored
  // because the findings are in flags.
  builder.ReadScriptFile(path, flags);
  return flags;
}

}  // namespace OXU
