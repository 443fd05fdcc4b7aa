// PdfMulti: several complete PDF files stored one after another in one file, read as one
// document. Each part is a window on the file opened as a document of its own; pages are
// numbered across the parts in file order.
#pragma once

#include <vector>

#include "pdfengine/pdfdoc/pdf.h"

namespace pdfengine {

class PdfMulti : public Pdf {
  GCO_CLASS(PdfMulti)

 public:
  // Class operation 10: takes over the stream, which must allow random access. Two or more
  // parts give a PdfMulti, one part a plain Pdf, none null.
  static Pdf* OpenStream(FFs* stream);
  static Pdf* Open(const char* path);  // 11

  int32_t GetPageCount() override { return fTotalPages; }  // 8
  // 9: the page of the part that holds the index; RangeCheck (PdfException) outside the pages.
  PdfPage* GetPage(int32_t index) override;
  int32_t QuerySecurity(int, const char*) override { return 0; }  // 17: the parts answer for themselves

  int32_t PartCount() const { return static_cast<int32_t>(fParts.size()); }
  PdfDoc* PartDoc(int32_t i) const { return fParts[static_cast<size_t>(i)].doc; }
  // The byte range of a part in the file.
  int32_t PartStart(int32_t i) const { return fParts[static_cast<size_t>(i)].start; }
  int32_t PartEnd(int32_t i) const { return fParts[static_cast<size_t>(i)].end; }

  PdfMulti() = default;

 protected:
  ~PdfMulti() override;

 private:
  struct Part {
    PdfDoc* doc;  // owned
    int32_t pages;
    int32_t start;
    int32_t end;
  };
  std::vector<Part> fParts;
  int32_t fTotalPages = 0;
};

}  // namespace pdfengine
