// A named view of the page: its name and the page rectangle it shows.
#pragma once

#include "displaylist/elements/ZODElement.h"

namespace OXU {

// What a loader passes with the view code.
struct DLInsertView {
  const char16_t* name;
  float minX, maxX, minY, maxY;
};

class ZODDefineView : public ZODElement {
 public:
  ZODDefineView();

  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  int GetObjectSize() const override;
  bool IsEqual(const ZODElement* other) const override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;

  const DLString& GetName() const { return name_; }
  const DLRect& GetView() const { return view_; }

 private:
  DLString name_;
  DLRect view_;
};

}  // namespace OXU
