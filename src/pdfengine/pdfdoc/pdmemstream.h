// Stream objects whose data lives in memory, for a writing document: PdfFakeStream keeps what
// is written to it as it is (appearance streams built in memory, never numbered), and
// PdfDeferredStream collects its data in memory, encoded by its /Filter, and writes the object
// into the output when it is written or purged.
#pragma once

#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/pdfdoc/pdstream.h"

namespace pdfengine {

class PdfFakeStream;

// The memory of a PdfFakeStream; the owner is borrowed (the stream owns this memory).
class FFsPdfFakeStream : public FFsBuf {
  GCO_CLASS(FFsPdfFakeStream)

 public:
  static FFsPdfFakeStream* New(PdfFakeStream* owner);  // 11
  PdfFakeStream* Owner() const { return fOwner; }
  void ClearOwner() { fOwner = nullptr; }

  FFsPdfFakeStream() = default;

 private:
  PdfFakeStream* fOwner = nullptr;
};

class PdfFakeStream : public PdfStream {
  GCO_CLASS(PdfFakeStream)

 public:
  static PdfFakeStream* New(PdfDoc* doc);  // 5: no object number, data offset 0
  // 67: the memory itself, rewound for reading (a new reference, as every open gives); the
  // filters and raw are not applied: the data is kept as written.
  FFs* Open(uint32_t mode, int raw, int32_t flags) override;

  PdfFakeStream() = default;

 protected:
  ~PdfFakeStream() override;
};

class PdfDeferredStream : public PdfStream {
  GCO_CLASS(PdfDeferredStream)

 public:
  static PdfDeferredStream* New(PdfDoc* doc);  // numbered by the document, as PdfStream::New
  // 67: the memory, through the /Filter named when it is one name (unless raw): writing
  // encodes into it, reading decodes what was written encoded.
  FFs* Open(uint32_t mode, int raw, int32_t flags) override;
  // 21: the object with the collected data into the document's output; fatal without data.
  int32_t WriteObject(FFs* out) override;
  void Purge() override;  // 27: writes the object first when it holds data

  PdfDeferredStream() = default;

 protected:
  ~PdfDeferredStream() override;

 private:
  FFsBuf* fCache = nullptr;
  int32_t fOpenFlags = 0;
  bool fEncoded = false;
};

}  // namespace pdfengine
