// The page-tree edits of a writing document: a page goes into its parent's /Kids and every
// /Count on the way up to the root changes with it; the page table is built again on next use.
#include "pdfengine/gco/pgarray.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfupd/pdfupd.h"

namespace pdfengine {

void PdfUpd::AddToCounts(PdfDictionary* node, int32_t change) {
  for (int depth = 0; node && node->GetRaw("/Count") && depth < kMaxTreeDepth; ++depth) {
    node->PutInt("/Count", node->GetInt("/Count", 0) + change);
    node = node->GetDict("/Parent");
  }
  gco_Release(fPages);  // the page table is built again from the edited tree
  fPages = nullptr;
}

void PdfUpd::InsertPage(int32_t index, PdfDictionary* page) {
  PdfDictionary* root = GetCatalog()->GetDict("/Pages");
  rt_Check(root != nullptr, "assert: pages");
  const int32_t count = GetPageCount();
  PdfDictionary* parent = root;
  PdfItem* kidsItem = nullptr;
  int32_t at = -1;
  if (count > 0) {
    const bool before = index >= 0 && index < count;
    GetPageRef(before ? index : count - 1, &parent, &kidsItem, &at);
    if (!before) ++at;
  }
  if (!parent) parent = root;
  PdfArray* kids = parent->GetArray("/Kids");
  if (!kids) {
    parent->Put("/Kids", PdfArray::New(this));
    kids = parent->GetArray("/Kids");
  }
  if (at < 0 || at > kids->Count()) at = kids->Count();
  page->MakeIndirect();
  kids->Insert(at, page);
  page->Put("/Parent", parent);
  AddToCounts(parent, 1);
}

void PdfUpd::RemovePage(int32_t index) {
  rt_Check(index >= 0 && index < GetPageCount(), "assert: page >= 0 && page < self->fNPages");
  PdfDictionary* parent = nullptr;
  PdfItem* kids = nullptr;
  int32_t at = 0;
  GetPageRef(index, &parent, &kids, &at);
  PdfArray* array = kids ? kids->AsArray() : nullptr;
  rt_Check(array != nullptr, "assert: kids");
  array->Remove(at);
  AddToCounts(parent, -1);
}

}  // namespace pdfengine
