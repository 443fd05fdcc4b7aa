// Block definitions and their inserts. A page file frames each block definition between a
// block header and a block end; an insert draws the definition of its handle placed by its
// own matrix, passing itself as the enclosing block to the definition's elements, so that the
// block argument heads a chain of inserts, innermost first.
#pragma once

#include <cstdint>
#include <vector>

#include "displaylist/elements/ZODElementBases.h"

namespace OXU {

class ZODDisplayList;

// Opens a block definition: the handle by which inserts name it.
class ZODBlockHeader : public ZODPropSetByValue {
 public:
  ZODBlockHeader();
  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  int GetObjectSize() const override { return static_cast<int>(sizeof(*this)); }
  bool IsEqual(const ZODElement* other) const override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
  int32_t GetBlockHandle() const { return handle_; }
  void SetBlockHandle(int32_t handle) { handle_ = handle; }

 private:
  int32_t handle_ = -1;
};

class ZODBlockEnd : public ZODElement {
 public:
  ZODBlockEnd();
  void Initialize(const void*, const DLMatrix&, ZODPageContext*) override {}
  void Read(CDLIOIn&, int32_t, ZODPageContext*) override {}
  void Write(CDLIOOut& out) override { WriteRecordHeader(out); }
  void Dump(ZODDumpList& dump) const override;
  int GetObjectSize() const override { return static_cast<int>(sizeof(*this)); }
};

// What a loader passes with an insert: the definition's handle and the placement
// (m00, m01, m10, m11, m20, m21), which the page's current transform follows.
struct DLInsertBlock {
  int32_t handle;
  float placement[6];
};

class ZODDrawBlock : public ZODElement {
 public:
  ZODDrawBlock();

  // The block kinds' type codes, which every block has: a test far cheaper than a cast, for
  // walks over every element of a page.
  static bool HasBlockTypeCode(const ZODElement& element);

  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  int GetObjectSize() const override { return static_cast<int>(sizeof(*this)); }
  bool IsEqual(const ZODElement* other) const override;
  bool IsPropertySet() const override { return true; }
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
  void Render(ZODRenderer& renderer, const ZODElement* block) override;
  bool HasTransparency() override;
  void CollectTextLines(ZODPageTextLines& lines, const DLMatrix* matrix) override;
  void NumberTextElements(std::map<const ZODElement*, int>& numbers) override;
  bool GetExtents(DLRect& extents, const DLMatrix* matrix) override;
  void AccumulateExtents(std::vector<DLRect>& stack, const DLMatrix* matrix,
                         const ZODElement* block) override;
  bool ResolveReferences(ZODPageContext* page) override;
  void AdjustTextExtents() override;
  void CollectHyperLinks(std::vector<DLHyperLinkEntry>& links, const DLMatrix* matrix) override;
  bool CollectColors(ZODColorSet& colors) override;

  int32_t GetBlockHandle() const { return handle_; }
  void SetBlockHandle(int32_t handle) { handle_ = handle; }
  const DLMatrix& GetPlacement() const { return placement_; }
  void SetPlacement(const DLMatrix& placement) { placement_ = placement; }
  ZODDisplayList* GetDefinition() const { return definition_; }
  // The insert whose definition holds this one while it is drawn or measured; none at top.
  const ZODElement* GetEnclosingBlock() const { return enclosing_; }

 protected:
  explicit ZODDrawBlock(uint32_t typeCode);
  // The payload of the plain insert; derived inserts add theirs after it.
  void ReadInsert(CDLIOIn& in);
  void WriteInsert(CDLIOOut& out) const;
  int InsertSize(const CDLIOSizes& sizes) const;
  void DumpInsert(ZODDumpList& dump, const char16_t* title) const;
  bool IsEqualInsert(const ZODDrawBlock& other) const;

 private:
  // The placement followed by the caller's matrix, when there is one.
  DLMatrix Combined(const DLMatrix* matrix) const;

  int32_t handle_ = -1;
  DLMatrix placement_;
  ZODDisplayList* definition_ = nullptr;  // owned by the page
  const ZODElement* enclosing_ = nullptr;
};

// The values an advanced insert lends to its definition's by-block drawing.
struct ZODBlockInsertData {
  DLColor color;
  int32_t linestyleHandle = 0;
  int32_t layerHandle = 0;
  float weight = 0.0f;
  bool operator==(const ZODBlockInsertData&) const = default;
};

class ZODDrawAdvBlock : public ZODDrawBlock {
 public:
  ZODDrawAdvBlock();

  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  int GetObjectSize() const override;
  bool IsEqual(const ZODElement* other) const override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;

  std::vector<ZODBlockInsertData>& GetInsertData() { return data_; }

 protected:
  explicit ZODDrawAdvBlock(uint32_t typeCode);
  void ReadAdvanced(CDLIOIn& in);
  void WriteAdvanced(CDLIOOut& out) const;
  int AdvancedSize(const CDLIOSizes& sizes) const;

 private:
  std::vector<ZODBlockInsertData> data_;
};

class ZODDrawAdvBlockWithName : public ZODDrawAdvBlock {
 public:
  ZODDrawAdvBlockWithName();

  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  int GetObjectSize() const override;
  bool IsEqual(const ZODElement* other) const override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;

  DLString GetName() const { return name_; }
  void SetName(const DLString& name) { name_ = name; }

 private:
  DLString name_;
};

// An insert repeated as a pattern over a quadrilateral, at an array scale.
class ZODDrawBlockArray : public ZODDrawBlock {
 public:
  ZODDrawBlockArray();

  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  bool IsEqual(const ZODElement* other) const override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
  // The bounds of the filled quadrilateral, kept with it.
  bool GetCachedExtents(DLRect& extents, const DLMatrix* matrix) override;

  float GetArrayScale() const { return arrayScale_; }
  void SetArea(float arrayScale, const DLPoint (&corners)[4]);

 private:
  float arrayScale_ = 1.0f;
  DLPoint corners_[4];
};

}  // namespace OXU
