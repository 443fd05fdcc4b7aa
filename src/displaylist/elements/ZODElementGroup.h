// An ordered, owning list of elements with a cursor for walking it. A group writes its
// records with layer filtering and property deferral, which is where a page file gets its
// final content. Any walk rewinds the cursor and leaves it at the end, so walks must not be
// nested on one group.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <vector>

#include "displaylist/elements/ElementPool.h"
#include "displaylist/elements/ZODElement.h"
#include "displaylist/elements/ZODTypeCodes.h"

namespace OXU {

class ZODElementGroup;
class ZODLayerVisibilityTable;
class ZODPropTable;

// How layers are written: 0 no layer definitions and a single reset of the layer, content of
// hidden layers dropped; 1 definitions with the table's visibility, hidden content dropped;
// 2 everything as it is; 3 only visible layers and their content.
enum ZODLayerWriteMode : int {
  kLayerWriteNone = 0,
  kLayerWriteVisible = 1,
  kLayerWriteAll = 2,
  kLayerWriteOnlyVisible = 3,
};

// The target page size a header is fitted to while it is written (inches), when fit is on.
struct ZODWriteOptions {
  const std::map<int, int>* pageNumberMap = nullptr;
  const ZODLayerVisibilityTable* layerTable = nullptr;
  int mode = kLayerWriteAll;
  float width = 0.0f;
  float height = 0.0f;
  bool fit = false;
  bool keepDefaults = false;
  // Written right after the header record, when given.
  ZODPropTable* definitions = nullptr;
  // Written after the definitions, each with its defaults kept, so that they precede the
  // inserts that name them and the end record.
  const std::vector<ZODElementGroup*>* blockDefinitions = nullptr;
  // Raster references name their files by these names (keys: the names the references use,
  // lower-cased), as a package stores the files.
  const std::map<DLString, DLString>* rasterNames = nullptr;
};

class ZODElementGroup : public ZODElement {
 public:
  using ElementList = std::list<ZODElement*, ElementPool::Allocator<ZODElement*>>;
  using Position = ElementList::iterator;

  ZODElementGroup() : ZODElementGroup(TypeCode::kElementGroup) {}
  ~ZODElementGroup() override;

  // Groups are built by code, not loaded as records of their own.
  void Initialize(const void*, const DLMatrix&, ZODPageContext*) override {}
  void Read(CDLIOIn&, int32_t, ZODPageContext*) override {}
  void Write(CDLIOOut& out) override;
  void Render(ZODRenderer& renderer, const ZODElement* block) override;
  bool HitTest(const DLPoint& query, DLVector& tolerance, const DLRect& search,
               int& snapKind) override;
  void CollectTextLines(ZODPageTextLines& lines, const DLMatrix* matrix) override;
  void NumberTextElements(std::map<const ZODElement*, int>& numbers) override;
  void AdjustTextExtents() override;
  bool ResolveReferences(ZODPageContext* page) override;
  int GetObjectSize() const override;
  bool IsEqual(const ZODElement* other) const override;

  virtual void Append(ZODElement* element);
  virtual void Prepend(ZODElement* element);
  virtual void InsertAfterHeader(ZODElement* element);
  virtual void InsertBeforeEnd(ZODElement* element);
  // Moves the group's end record behind elements appended after it: readers stop at the end
  // record, so nothing may follow it.
  void KeepEndLast();
  virtual void DeleteAll();
  virtual void WriteFiltered(CDLIOOut& out, ZODPageContext* page, const ZODWriteOptions& options);
  // Page links (hyperlinks of the bookmark type) to page `from` or later lead `by` pages
  // further, in nested groups too: pages were inserted in front of their targets.
  void ShiftPageLinks(int from, int by);
  // Hands the target and the label of every link, in nested groups too, to `rewrite`, which
  // changes the text it is given and answers whether it did; whether any changed.
  bool RewriteLinkTexts(const std::function<bool(DLString&)>& rewrite);
  virtual int ComputeContentSize(const CDLIOSizes& sizes);
  virtual Position InsertAtCursor(ZODElement* element);
  virtual Position InsertAfterCursor(ZODElement* element);
  virtual bool Next();
  virtual bool Previous();
  virtual int GetCount() const { return static_cast<int>(elements_.size()); }
  virtual ZODElement* GetFirst() const;
  virtual ZODElement* GetLast() const;
  virtual ZODElement* FindNextByType(uint32_t code);
  virtual ZODElement* FindNextInRange(uint32_t low, uint32_t high);
  virtual ZODElement* Current() const { return current_; }
  virtual Position GetCursorNode() { return cursor_; }
  virtual Position GetBeginNode() { return elements_.begin(); }
  virtual Position GetEndNode() { return elements_.end(); }
  virtual void SetCursor(Position position);
  virtual bool MoveTo(const ZODElement* element);
  virtual void RemoveEmptyNodes();
  virtual void DeleteAt(Position position);
  virtual void Rewind();
  virtual void RewindToEnd();
  virtual void MarkMonochromeOverWhite();

  // The text of every loader comment, each followed by "\n\r".
  void AppendLoaderComments(DLString& text);

 protected:
  explicit ZODElementGroup(uint32_t typeCode);

  // Rewinds and visits every position that holds an element, in order; the visitor answers
  // false to stop. Leaves the cursor where the walk ended.
  template <typename Visitor>
  void Walk(Visitor&& visit) {
    Rewind();
    while (next_ != elements_.end()) {
      Next();
      if (current_ && !visit(current_)) return;
    }
  }

 private:
  ElementList elements_;
  ZODElement* current_ = nullptr;
  Position cursor_;
  Position next_;
  Position found_;
  bool atFirst_ = false;
};

}  // namespace OXU
