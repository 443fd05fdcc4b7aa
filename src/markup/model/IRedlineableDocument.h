// The markup host: the side of a base document that holds its attached markup documents and
// indexes their markups. Registering a markup enters it here; GUID clashes are reported here.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/DLString.h"
#include "geometry/DLPoint.h"
#include "platform/wintypes.h"

namespace OXU {

class CRedlineElement;
class IRedlineEventView;
class ZODRedlineDocument;
class ZODRedlineElementManager;
class ZODRenderer;

class IRedlineableDocument {
 public:
  // Both element managers.
  virtual void AddToManagers(const GUID* guid, CRedlineElement* element) = 0;
  virtual void RemoveFromManagers(const GUID* guid) = 0;
  virtual void ReplaceGuidInManagers(const GUID* oldGuid, const GUID* newGuid, CRedlineElement* element) = 0;
  // The markup registered under the GUID in the creation-ordered manager, or null.
  virtual CRedlineElement* FindElementByGuid(const GUID* guid) = 0;
  // Notes a GUID clash: the markup document's name and the GUID as 32 hexadecimal digits.
  virtual void ReportDuplicateGuid(const DLString& documentName, const DLString& guidText) = 0;
  virtual ZODRedlineElementManager* GetCreationOrderManager() = 0;
  virtual ZODRedlineElementManager* GetPositionOrderManager() = 0;

  // The attached markup documents, in the order they came (not owned).
  virtual const std::vector<ZODRedlineDocument*>& GetRedlineDocuments() const = 0;
  // The markup document of the current user; null when none is attached as such.
  virtual ZODRedlineDocument* GetActiveRedlineDocument() const = 0;
  // Attaches a markup document for review, or as the active one (which is marked active).
  virtual void AttachReviewDocument(ZODRedlineDocument* document) = 0;
  virtual void AttachEditDocument(ZODRedlineDocument* document) = 0;
  // Takes the document off the list (and off the active place); its markups leave the managers.
  virtual void DetachRedlineDocument(ZODRedlineDocument* document) = 0;
  // A markup document's content changed.
  virtual void SetMarkupModified(bool modified) = 0;
  // Merges every attached document that is neither the active one nor embedded into the
  // active one and detaches it; true when any was merged.
  virtual bool MergeAttachedDocuments(bool takeOwnership) = 0;
  // Per page of the base document, the text index ranges (first, last pairs) that the active
  // document's redactions cover.
  virtual void CollectRedactionRanges(std::vector<std::vector<int32_t>>& ranges) = 0;
  // The first page of the base document's source file of that name; -1 when there is none.
  virtual int FindSourceFirstPage(const DLString& source) = 0;

  // --- What a markup view asks; a document without the service answers nothing ---
  // Draws the markups of the page: of every markup document, or of those marked for output.
  virtual void DrawMarkups(ZODRenderer& /*renderer*/, int /*page*/, bool /*onlyMarkedForOutput*/) {}
  // Every markup document follows the view to the page.
  virtual void SetCurrentPage(int /*page*/) {}
  // The active document's selected markups of the page to the clipboard.
  virtual void CopyMarkups(int /*page*/) {}
  // The clipboard's markups onto the page of the active document, where they were copied from,
  // as one undoable creation; `point` answers the middle of what was pasted, `pasted` their
  // new GUIDs.
  virtual void PasteMarkups(int /*page*/, DLPoint& /*point*/, std::vector<GUID>& /*pasted*/) {}
  // The page's markups of every attached document as a DXF drawing; false, writing nothing,
  // without an attached document or when the file cannot be opened.
  virtual bool ExportMarkupsDXF(const DLString& /*path*/, int /*page*/) { return false; }
  // --- What the markup controller asks ---
  // The first (1), next (2), previous (3) or last (4) page from `page` on which a markup
  // document shows markups; `page` itself when there is none.
  virtual int FindMarkupPage(int /*direction*/, int page) { return page; }
  // Reads the markups of a block in the clipboard's private format onto the page of the
  // active document, keeping the block's GUIDs when asked (else new ones); `created` answers
  // the GUIDs of those made, the result their number. No undo event is recorded: the caller
  // records their creation. A damaged or oversized block creates nothing and warns.
  virtual int CreateMarkups(int /*page*/, const DLString& /*block*/, bool /*keepGuids*/,
                            std::vector<GUID>& /*created*/) {
    return 0;
  }
  // The view that the active document's undo events bring back to their change.
  virtual void SetActiveUndoView(IRedlineEventView* /*view*/) {}

  // Writes embedded file number `index` of the page to the path. Markup documents keep no
  // files on their pages (the only content they embed is the images their markups show, kept
  // by GUID), so without a store of such files the answer is false and nothing is written.
  virtual bool WriteEmbeddedFile(int /*page*/, int /*index*/, const DLString& /*path*/) { return false; }

 protected:
  ~IRedlineableDocument() = default;
};

}  // namespace OXU
