// The four intermediate bases of the element classes: drawables with cached extents,
// property sets holding their value inline or naming a table definition by handle, and the
// table definitions ordered inside the page's property table.
#pragma once

#include <cstdint>

#include "displaylist/elements/ZODElement.h"

namespace OXU {

class ZODElementDrawable : public ZODElement {
 public:
  using ZODElement::ZODElement;

  // Touching rectangles are disjoint; containment uses DLRect's automatic tolerance.
  void TestVisibility(const DLRect& rect, bool& inside, bool& disjoint) override;
  bool GetExtents(DLRect& extents, const DLMatrix* matrix) override;
  void AccumulateExtents(std::vector<DLRect>& stack, const DLMatrix* matrix,
                         const ZODElement* block) override;
  bool IsGraphicContent() const override { return GetTextLength() == 0; }

  const DLRect& GetStoredExtents() const { return extents_; }

 protected:
  DLRect extents_;
};

class ZODPropSetByValue : public ZODElement {
 public:
  using ZODElement::ZODElement;
};

// The by-reference property sets share one payload: the 4-byte handle of the definition.
class ZODPropSetByRef : public ZODElement {
 public:
  using ZODElement::ZODElement;

  // Layer and line-style references are default only when they name nothing (-1).
  bool IsDefaultValue() const override;
  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  int GetObjectSize() const override { return static_cast<int>(sizeof(*this)); }
  // Two resolved references are equal when their definitions are; otherwise the handles and
  // the (absent or same) definitions must match.
  bool IsEqual(const ZODElement* other) const override;
  // Resolves the handle among the page's table definitions, then appends the record.
  bool AddToPage(ZODPageContext* page) override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
  bool CollectColors(ZODColorSet& colors) override;

  virtual int32_t GetHandle() const { return handle_; }
  virtual ZODElement* GetDefinition() const { return definition_; }
  void SetHandle(int32_t handle) { handle_ = handle; }
  void SetDefinition(ZODElement* definition) { definition_ = definition; }

 protected:
  int32_t handle_ = 0;
  ZODElement* definition_ = nullptr;  // resolved table definition; not owned
};

class ZODElementTableEntry : public ZODElement {
 public:
  using ZODElement::ZODElement;
  int32_t GetTableHandle() const { return handle_; }

 protected:
  int32_t handle_ = 0;
};

// Adds the four corners of `extents` (through the matrix when given) to the rectangle on top of
// the extents stack; an empty top takes the first corner.
void AddCornersToTop(std::vector<DLRect>& stack, const DLRect& extents, const DLMatrix* matrix);

// Whether a point list outlines one axis-aligned rectangle (edges horizontal or vertical,
// every further point on a corner); the rectangle found is written to `rect`.
bool IsAxisAlignedRectangle(const DLPoint* points, int count, DLRect& rect);

}  // namespace OXU
