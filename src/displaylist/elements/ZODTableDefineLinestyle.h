// A dash pattern of the page, named by handle from line-style property records and layers.
#pragma once

#include "displaylist/elements/ZODElementBases.h"
#include "geometry/DLLinestyle.h"

namespace OXU {

struct DLInsertLinestyle {
  int32_t handle;  // in and out
  int32_t count;
  const float* dashes;
};

class ZODTableDefineLinestyle final : public ZODElementTableEntry {
 public:
  ZODTableDefineLinestyle();

  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  int GetObjectSize() const override;
  void ReportTableHandle(void* record, int32_t handle) const override;
  bool IsEqual(const ZODElement* other) const override;
  bool IsLessThan(const ZODElement* other) const override;
  bool IsGreaterThan(const ZODElement* other) const override;
  bool AddToPage(ZODPageContext* page) override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
  void Render(ZODRenderer& renderer, const ZODElement* block) override;

  const DLLinestyle& GetPattern() const { return pattern_; }
  void Set(int32_t handle, const DLLinestyle& pattern);

 private:
  DLLinestyle pattern_;
};

}  // namespace OXU
