// PdfObjStm: the reader of an object stream, attached to the stream object it reads. It parses
// only the object asked for, moving forward through the decoded data and reopening it only to
// go back; once every object of the stream is loaded, the stream and its data are dropped.
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class FFs;
class PdfDoc;
class PdfItem;
class PdfStream;

class PdfObjStm : public Generic {
  GCO_CLASS(PdfObjStm)

 public:
  // Class operation 5: the stream's reader, made on first use. Raises SyntaxError for a
  // missing or negative /First or /N, a header that is not pairs of integers, or more pairs
  // than the decoded data can hold.
  static PdfObjStm* New(PdfStream* stream);
  // 6: marks every object of the stream as stored in it.
  static PdfObjStm* Register(PdfStream* stream, PdfDoc* doc);

  // 4: the object at index k - 1, stored in its entry; null when a newer definition of the
  // number exists. An index outside the stream raises RangeCheck.
  PdfItem* GetObject(PdfDoc* doc, int32_t number, int32_t k);
  void Dispose(PdfDoc* doc);  // 5
  int32_t Reopens() const { return fReopens; }

  PdfObjStm() = default;

 protected:
  ~PdfObjStm() override;

 private:
  void OpenData();
  void ReleaseData();

  PdfStream* fStream = nullptr;  // borrowed: the stream owns this reader
  int32_t fNumber = 0;
  FFs* fData = nullptr;
  int32_t fFirst = 0;
  int32_t fCount = 0;
  int32_t* fPairs = nullptr;  // object number, offset from /First
  int32_t fNext = 0;
  int32_t fRegistered = 0;
  int32_t fReopens = 0;
};

}  // namespace pdfengine
