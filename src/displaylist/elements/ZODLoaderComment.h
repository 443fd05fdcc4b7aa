// Free text from the loader; a comment that names the loader's version is handed to the page.
#pragma once

#include "displaylist/elements/ZODElement.h"

namespace OXU {

class ZODLoaderComment : public ZODElement {
 public:
  ZODLoaderComment();

  // The loader passes a pointer to the zero-terminated comment text.
  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  int GetObjectSize() const override;
  // Comments never make two groups differ.
  bool IsEqual(const ZODElement*) const override { return true; }
  bool AddToPage(ZODPageContext* page) override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;

  const DLString& GetText() const { return text_; }
  void SetText(const DLString& text) { text_ = text; }

 private:
  DLString text_;
};

}  // namespace OXU
