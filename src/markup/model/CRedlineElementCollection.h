// An ordered list of markups that one owner holds: an author on a page (ZODRedlineAuthor) or
// a stamp. The collection owns its markups, numbers them, is the only place that makes a
// markup by type id, and carries the loops over them: reading from markup XML and from the
// older text format, writing XML and DXF, the drawing passes, selection, counts and GUID
// queries. Insertion order is drawing and file order.
//
// A markup is "visible" while it is neither deleted nor hidden (set aside because another
// markup holds its GUID); almost every loop looks at visible markups only. A deleted markup
// stays in its list (undo brings it back) until the list is cleared.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "foundation/DLString.h"
#include "foundation/Guid.h"
#include "geometry/DLRect.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineGuidIndex.h"
#include "markup/model/RedlineXmlValues.h"
#include "platform/wintypes.h"

struct OXU_FILE;

namespace OXU {

class CXMLElement;
class ILegacyMarkupRecord;
class IRedlineableDisplayListApp;
class ZODRedlineElementFilter;
class ZODRedlinePage;
class ZODRenderer;

using GuidSet = std::set<GUID, System::GuidLess>;
using GuidVisitor = std::function<void(const GUID&)>;

// What the markups of a selection have in common (CRedlineElement::AccumulateCommonProperties).
struct RedlineSelectionProperties {
  CRedlineElement::CommonProperties common;
  PropertyMask uniform = ~PropertyMask{0};
  PropertyMask applicable = ~PropertyMask{0};
};

class CRedlineElementCollection {
 public:
  using ElementList = std::vector<std::unique_ptr<CRedlineElement>>;

  CRedlineElementCollection() = default;
  CRedlineElementCollection(const CRedlineElementCollection&) = delete;
  CRedlineElementCollection& operator=(const CRedlineElementCollection&) = delete;
  // Unregisters and destroys every markup.
  virtual ~CRedlineElementCollection();

  // --- Files ---
  // One record of the older text format: its keyword names the type ("CLOUD" narrower than
  // 0.0358 in either direction reads as a polyline). False for an unknown keyword or when the
  // markup refuses the record (it stays in the list).
  virtual bool ReadMrkElement(ILegacyMarkupRecord& record, int flavour, ZODRedlinePage* page,
                              std::vector<GUID>* guidsOut);
  // Each child of the parent in order: an unknown name ends the loop with false (markups read
  // before stay); a markup that refuses its element keeps what it read, warning 14 reports it,
  // and the loop goes on. With keepGuids the
  // markups keep the files' GUIDs, else they get new ones; asNew makes them new markups (now as
  // their times, not entered in the host's managers).
  virtual bool XmlReadElements(const CXMLElement& parent, ZODRedlinePage* page, std::vector<GUID>* guidsOut,
                               bool keepGuids, bool asNew);
  // The markups that are not left out on writing (deleted ones, empty redactions), only those
  // whose GUID the filter holds when one is given, into GetXmlContainer(parent).
  virtual void XmlWriteElements(CXMLElement& parent, const std::vector<GUID>* guidFilter) const;
  // The markups that are not deleted, on the layer "<prefix>-<name>" (the name alone without a
  // prefix).
  virtual void WriteDxf(OXU_FILE* file, const DLString& layerPrefix) const;

  // --- Drawing ---
  // The pass of ordinary markups and the pass of hide areas (redactions, hide-style shapes,
  // checkviews), which views draw first. Unless plain, each markup is drawn inside an output
  // group of kind 4 owned by its pick owner, and its label part inside one of kind 5; a markup
  // the renderer does not take (BeginMarkup false) is skipped.
  virtual void DrawOpenShapes(ZODRenderer& renderer, float scale, bool plain);
  virtual void DrawClosedShapes(ZODRenderer& renderer, float scale, bool plain);
  // Restores the picture under each visible markup that is drawn highlighted for the moment.
  virtual void DrawMarks(ZODRenderer& renderer);

  // Replaces the list by fresh copies (new ids, GUIDs and times) of the visible markups of the
  // source; text markups without text are left out, and with movableOnly those that cannot be
  // copied.
  virtual void CopyElementsFrom(const std::vector<CRedlineElement*>& source, ZODRedlinePage* page, bool movableOnly);
  // A visible changemark with a category, or a visible reply that overrides one.
  virtual bool HasChangemarkCategory() const;
  // The XML element the markups are written into: the parent itself here.
  virtual CXMLElement& GetXmlContainer(CXMLElement& parent) const;
  virtual DLString GetName() const { return DLString(u"Stamp"); }
  // Called for every markup that enters the collection.
  virtual void AttachElement(CRedlineElement* /*element*/) {}
  // Whether the markups it makes are entered in the host's managers (stamps keep theirs to
  // themselves).
  virtual bool RegistersElements() const { return true; }
  // What stands for the markup in the renderer's output groups.
  virtual const void* GetPickOwner(CRedlineElement* element) { return element; }

  // --- Creation ---
  // A new markup of the type at the end of the list, or null for an unknown type: its times
  // (now when 0; the modification time is the creation time when 0), page, collection,
  // properties when given, id (the next one), GUID (a new one when none) and, for changemarks
  // and checkviews, a new conversation GUID; then it registers (unless detached).
  CRedlineElement* CreateElement(int32_t typeId, const CRedlineElementProperties* properties, ZODRedlinePage* page,
                                 const GUID* guid, int32_t creationTime, int32_t modificationTime, bool detached);
  // The type of a markup element of a file, 0 when the name is unknown. Files before 2.4 wrote
  // arrow lines as "Line" with "hasarrow1", "hasarrow2" or a "HasArrow" child; those are arrow
  // lines. `identity` (when asked) receives "guid" (a new one when the document renews GUIDs on
  // reading or the text is shorter than 32 characters), "time" and "creationtime".
  static int32_t ElementTypeFromXmlName(const ZODRedlinePage* page, const CXMLElement* element,
                                        RedlineXml::Identity* identity);
  // Restores markups from their XML records: into `existing` (reset first) when given, else as
  // new markups; the records' GUIDs are replaced by `guid` (none keeps the old one as former
  // GUID). Records of unknown types are skipped. True when any markup was read.
  bool ReadXmlElementList(const std::vector<const CXMLElement*>& records, ZODRedlinePage* page,
                          CRedlineElement* existing, const GUID* guid);

  // --- Moving markups between collections ---
  // Takes the markups of the type (all for 0) out of the source, in order, as its own; they
  // keep their ids.
  void AppendFrom(CRedlineElementCollection& source, int32_t typeId, ZODRedlinePage* page);
  // Gives up the markups that pass the test, in order, without destroying them.
  ElementList Release(const std::function<bool(const CRedlineElement&)>& which);
  // Gives up the markup without destroying it; null when the list does not hold it.
  std::unique_ptr<CRedlineElement> Detach(const CRedlineElement* element);
  // Appends a markup that already exists (a copy or one taken from elsewhere) with the next id.
  CRedlineElement* Adopt(std::unique_ptr<CRedlineElement> element, ZODRedlinePage* page);
  // Unregisters and destroys every markup; the id counter stays.
  void DeleteAll();

  // --- Queries (null entries are skipped) ---
  CRedlineElement* FindById(int32_t id) const;
  // The first markup of the list that holds the GUID.
  CRedlineElement* FindByGuid(const GUID& guid) const;
  // A markup of the list changed its GUID from `former`.
  void NoteGuidChanged(CRedlineElement& element, const GUID& former);
  CRedlineElement* GetFirstSelected() const;
  void CollectSelected(std::vector<CRedlineElement*>& out) const;
  int CountSelected() const;
  int CountSelectedMovable() const;
  // Never counts hidden markups; deleted ones only with includeDeleted.
  int CountElements(int32_t typeId, bool selectableOnly, bool includeDeleted) const;
  // Grows the bounds by the device bounds of each visible selected markup; the first one
  // starts them.
  void GetSelectionBounds(RECT& bounds, bool& have) const;
  // The union of the world bounds of the markups that have a width or a height; false when
  // none has.
  bool GetExtents(DLRect& extents) const;
  // Grows the bounds by every markup's world points.
  void AccumulatePointBounds(DLRect& bounds, bool& started) const;
  // Selects each visible selectable markup whose last drawing lies inside the device
  // rectangle; true when any was selected.
  bool SelectInRect(const RECT& rect);
  bool HasVisibleMarkups(bool ignoreReplies) const;
  bool HasVisibleBlockout() const;
  // The visible blockouts whose world bounds meet the rectangle.
  void CollectBlockoutsInRect(const DLRect& rect, std::vector<CRedlineElement*>& out) const;
  // The GUIDs of the markups that are not hidden and pass the conditions asked for.
  void CollectGuids(int32_t typeId, std::vector<GUID>& out, bool selectedOnly, bool movableOnly,
                    bool skipDeleted) const;
  void CollectAllGuids(GuidSet& out) const;
  void VisitElementGuids(const ZODRedlineElementFilter* filter, const GuidVisitor& visitor) const;
  void VisitSelectedGuids(const GuidVisitor& visitor) const;
  // The text ranges (first, last pairs) of the visible blockouts whose redaction colour,
  // edge, hyperlink and comment are the template's; ranges that continue the one before of
  // the same blockout are joined.
  void CollectMatchingBlockoutRanges(std::vector<int32_t>& ranges, const CRedlineElementProperties& model) const;
  bool GetSelectionProperties(RedlineSelectionProperties& out) const;

  // --- Updates of every markup ---
  // Unregisters every markup that is not hidden (its document leaves its base document).
  void NotifyAllModified();
  void MoveAll(float dx, float dy);
  // With apply, maps every markup's points through its page's matrix.
  void BakePageTransform(bool apply);
  void TouchTimes();
  // A new GUID for every markup, each logged; the application's changemark list follows.
  void RenewGuids(IRedlineableDisplayListApp* changemarks);
  void SetChangemarkTargetPage(int32_t page);
  // Burns the redaction of every visible markup into the page.
  void ApplyToVisible(int32_t page);
  void CountRedactionReasons(std::map<DLString, int>& counts) const;
  bool CollectColours(RedlineColorSet& colours) const;
  bool HasVisibleHighlighting() const;
  void CollectHyperlinkAreas(std::vector<RedlineHyperlinkArea>& out) const;

  const ElementList& GetElements() const { return elements_; }
  int GetElementCount() const { return static_cast<int>(elements_.size()); }
  int32_t GetNextElementId() const { return nextElementId_; }

 protected:
  // Raises the id counter past a markup's id (to the top of the range at most).
  void NoteElementId(const CRedlineElement& element);
  // The id of a markup entering the collection: the counter's, which then grows, or once the
  // counter is at the top of the range, the lowest id no markup holds.
  int32_t TakeElementId();

  int32_t nextElementId_ = 0;

 private:
  // The list changes only through these two, which keep the GUID index in step with it.
  void Enter(std::unique_ptr<CRedlineElement> element);
  std::unique_ptr<CRedlineElement> Leave(std::unique_ptr<CRedlineElement>& element);

  ElementList elements_;
  RedlineGuidIndex guids_;
  template <class Test, class Close>
  void DrawPass(ZODRenderer& renderer, float scale, bool plain, Test test, Close close);
};

// A markup that is neither deleted nor hidden.
inline bool IsVisible(const CRedlineElement& element) { return !element.IsDeleted() && !element.IsSuppressed(); }

}  // namespace OXU
