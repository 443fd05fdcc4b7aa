// A shared string of the page: its text and its index in the page's string table, to which
// extended start attributes refer.
#pragma once

#include "displaylist/elements/ZODElement.h"

namespace OXU {

class ZODTableDefineString : public ZODElement {
 public:
  ZODTableDefineString();

  // The loader passes a pointer to the zero-terminated text.
  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  int GetObjectSize() const override;
  // Texts equal ignoring case; the index does not count.
  bool IsEqual(const ZODElement* other) const override;
  // Ordered by index, so that the property table keeps one definition per index.
  bool IsLessThan(const ZODElement* other) const override;
  bool IsGreaterThan(const ZODElement* other) const override;
  bool AddToPage(ZODPageContext* page) override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;

  const DLString& GetText() const { return text_; }
  int32_t GetIndex() const { return index_; }
  void Set(const DLString& text, int32_t index);

 private:
  DLString text_;
  int32_t index_ = 0;
};

}  // namespace OXU
