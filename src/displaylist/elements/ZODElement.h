// The root of every display-list record: drawing primitives, property sets, table
// definitions and structure records. It fixes the one interface through which pages,
// loaders, renderers, views, search, redaction and export talk to records, and gives each
// operation the behaviour that classes which do not override it rely on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <new>
#include <set>
#include <vector>

#include "displaylist/elements/CDLIOIn.h"
#include "displaylist/elements/CDLIOOut.h"
#include "displaylist/elements/CDLIOSizes.h"
#include "displaylist/elements/DLHyperLinkEntry.h"
#include "displaylist/elements/ElementPool.h"
#include "foundation/DLString.h"
#include "geometry/DLMatrix.h"
#include "geometry/DLPoint.h"
#include "geometry/DLRect.h"
#include "geometry/DLVector.h"
#include "render/ZODColorSet.h"
#include "render/ZODRenderable.h"

namespace OXU {

class CPointList;
class CRasterImage;
class ZODDumpList;
class ZODPageContext;
class ZODPageTextLines;
class ZODRenderer;
class ZODTextIndexBuilder;

// Answers of ClipOutRectangles; the caller removes the element when bit 0 is set.
enum ZODClipOutResult : int {
  kClipOutUnchanged = 0,
  kClipOutRemove = 1,
  kClipOutInserted = 2,
  kClipOutReplaced = 3,
};

class ZODElement : public ZODRenderable {
 public:
  explicit ZODElement(uint32_t typeCode) : typeCode_(typeCode) {}
  ZODElement(const ZODElement&) = delete;
  ZODElement& operator=(const ZODElement&) = delete;

  // Elements live in the element pool; a failed allocation throws as new does.
  static void* operator new(std::size_t size) {
    if (void* slot = ElementPool::Allocate(size)) return slot;
    throw std::bad_alloc();
  }
  static void operator delete(void* slot, std::size_t size) noexcept { ElementPool::Free(slot, size); }

  uint32_t GetTypeCode() const { return typeCode_; }
  // A number that tells this element from every other one of the process (attribute-block keys
  // are built from it).
  uint32_t GetIdentity() const { return identity_; }
  int32_t GetRecordSize() const { return recordSize_; }

  virtual bool IsDefaultValue() const { return false; }
  virtual ~ZODElement() = default;
  // Fills the element from a loader's insert record under the page's current transform.
  virtual void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) = 0;
  // Reads the payload that Write writes for the stream's format; failures mark the stream.
  virtual void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) = 0;
  virtual void Dump(ZODDumpList& dump) const;
  virtual int GetObjectSize() const { return 0; }
  virtual void ReportTableHandle(void* record, int32_t handle) const;
  virtual bool IsEqual(const ZODElement* other) const;
  virtual bool IsLessThan(const ZODElement* other) const;
  virtual bool IsGreaterThan(const ZODElement* other) const;
  // Hands the element to the page being built; true ends the reading of the page.
  virtual bool AddToPage(ZODPageContext* page);
  virtual bool IsPropertySet() const;
  virtual void Write(CDLIOOut& out) = 0;
  virtual int ComputeRecordSize(const CDLIOSizes& sizes);
  virtual int RecomputeRecordSize(const CDLIOSizes& sizes);
  void Render(ZODRenderer& renderer, const ZODElement* block) override;
  virtual int HighlightTextRange(ZODRenderer& renderer, const DLMatrix* matrix, int& runningIndex,
                                 int first, int last);
  virtual bool FindCharacterAt(const DLPoint& anchor, DLPoint& point, int& runningIndex);
  virtual bool IsWithinVerticalSpan(const DLPoint& a, const DLPoint& b, int& runningIndex);
  virtual void AppendText(DLString& text);
  virtual bool HasTransparency();
  virtual int CollectTextRangeOutline(CPointList& points, const DLMatrix* matrix,
                                      int& runningIndex, int first, int last);
  virtual void EraseTextRange(int& runningIndex, int first, int last);
  virtual void FindTextInRectangle(const DLRect& rect, int& runningIndex,
                                   std::vector<int>& runStarts, std::vector<int>& runEnds);
  virtual void FindTextInPolygon(const DLPoint* points, int count, const DLRect& bounds,
                                 int& runningIndex, std::vector<int>& runStarts,
                                 std::vector<int>& runEnds);
  virtual void CollectTextLines(ZODPageTextLines& lines, const DLMatrix* matrix);
  virtual void NumberTextElements(std::map<const ZODElement*, int>& numbers);
  virtual bool HitTest(const DLPoint& query, DLVector& tolerance, const DLRect& search,
                       int& snapKind);
  virtual void AppendToTextIndex(ZODTextIndexBuilder& builder);
  virtual void TestVisibility(const DLRect& rect, bool& inside, bool& disjoint);
  virtual bool GetExtents(DLRect& extents, const DLMatrix* matrix);
  virtual bool GetCachedExtents(DLRect& extents, const DLMatrix* matrix);
  virtual void AccumulateExtents(std::vector<DLRect>& stack, const DLMatrix* matrix,
                                 const ZODElement* block);
  virtual bool IsClipPath() const { return false; }
  virtual bool GetClipRectangle(DLRect& rect);
  virtual bool IsClipInsideRect(const DLRect& rect);
  virtual bool GetClipPolygon(CPointList& points);
  virtual int GetClipOperation() const { return 0; }
  virtual void SetClipOperation(int operation);
  virtual bool IsEmpty() const { return false; }
  virtual bool ResolveReferences(ZODPageContext* page);
  virtual void AdjustTextExtents();
  virtual void CollectHyperLinks(std::vector<DLHyperLinkEntry>& links, const DLMatrix* matrix);
  virtual int ClipOutRectangles(const DLPoint* corners, int primaryCount, int secondaryCount,
                                const DLRect& bounds, ZODPageContext* page, bool& changed,
                                int option1, int option2);
  virtual bool GetRasterInfo(int& width, int& height, int& dpi, bool& isMonochrome,
                             CRasterImage*& image, DLMatrix& matrix);
  virtual int GetTextLength() const { return 0; }
  virtual void BlankRaster();
  // Mirrors a raster's pixels about the image's centre, left to right when horizontal, else top
  // to bottom; false for an element without pixels.
  virtual bool FlipRaster(bool horizontal);
  virtual bool GetRasterOutline(float corners[8]);
  virtual bool CollectColors(ZODColorSet& colors);
  virtual bool IsGraphicContent() const { return false; }
  virtual bool IsDenseOpaqueRaster() const { return false; }
  virtual void SetOverWhite(bool overWhite);
  virtual bool GetOpaqueRectangle(DLRect& rect);

 protected:
  // Type code and, when one is due, a checkpoint: the start of every record written.
  void WriteRecordHeader(CDLIOOut& out) const { out.WriteRecordType(typeCode_); }
  // The 2-byte type and 4-byte length that frame a format-1 record.
  static int RecordHeaderSize(const CDLIOSizes& sizes) {
    return sizes.SizeOfValue(2) + sizes.SizeOfValue(4);
  }
  // Stores a computed size and answers it.
  int StoreRecordSize(int size) { return recordSize_ = size; }
  void SetTypeCode(uint32_t typeCode) { typeCode_ = typeCode; }
  // Texts equal ignoring case; two empty texts are equal however they were made.
  static bool SameTextNoCase(const DLString& a, const DLString& b) {
    return (a.GetLength() == 0 && b.GetLength() == 0) || a.EqualsNoCase(b);
  }

 private:
  static uint32_t NextIdentity();

  uint32_t typeCode_;
  int32_t recordSize_ = 0;
  const uint32_t identity_ = NextIdentity();
};

}  // namespace OXU
