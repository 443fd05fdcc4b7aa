// The record that closes a page: reading stops right after it.
#pragma once

#include "displaylist/elements/ZODElement.h"

namespace OXU {

class ZODEnd : public ZODElement {
 public:
  ZODEnd();

  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Read(CDLIOIn&, int32_t, ZODPageContext*) override {}
  void Write(CDLIOOut& out) override { WriteRecordHeader(out); }
  void Dump(ZODDumpList& dump) const override;
  int GetObjectSize() const override { return static_cast<int>(sizeof(*this)); }
  bool AddToPage(ZODPageContext* page) override;
};

}  // namespace OXU
