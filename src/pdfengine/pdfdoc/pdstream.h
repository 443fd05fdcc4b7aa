// Stream objects: a PdfStream is a dictionary that knows where its data lies. Opening it builds
// an FFs chain that reads the data decoded (or raw) through the filters /Filter and
// /DecodeParms name, decrypted by the document; or, in a writing document, writes a new stream
// object into the output file. Parsing repairs a wrong /Length by looking for "endstream".
#pragma once

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/ffs/ffsmask.h"
#include "pdfengine/pdfdoc/pdftypes.h"

namespace pdfengine {


// Open flags.
enum : int32_t {
  kPdfStreamPurgeOnFree = 2,  // purge the stream object when the opened stream is freed
  kPdfStreamKeepLength = 4,   // keep an existing direct /Length when writing
};

class PdfStream : public PdfDictionary {
  GCO_CLASS(PdfStream)

 public:
  static PdfStream* New(PdfDoc* doc);                                               // 5
  static PdfStream* NewNumbered(PdfDoc* doc, int32_t number, int32_t generation);   // 10
  // 9: an inline image: the dictionary up to ID, then one white-space byte; the data follows in
  // the content stream.
  static PdfStream* NewInline(PdfDoc* doc, FFs* content);

  Generic* Clone() const override;  // fatal
  PdfStream* AsStream() override { return fSource ? this : nullptr; }

  int32_t GetLength() const { return fLength; }                   // 64
  uint8_t* ReadAll(int32_t* length);                               // 65: rt_alloc block
  void GetRange(int32_t* offset, int32_t* length) const {          // 66
    *offset = fDataOffset;
    *length = fLength;
  }
  virtual FFs* Open(uint32_t mode, int raw, int32_t flags);        // 67: new reference
  FFs* OpenRead() { return Open(FFS_READ, 0, 0); }                 // 68
  FFs* OpenWrite() { return Open(FFS_WRITE, 0, 0); }               // 69
  FFs* OpenReadRaw() { return Open(FFS_READ, 1, 0); }              // 70
  FFs* OpenWriteRaw() { return Open(FFS_WRITE, 1, 0); }            // 71

  FFs* Source() const { return fSource; }
  void SetSource(FFs* source, int32_t offset, int32_t length) {
    fSource = source;
    fDataOffset = offset;
    fLength = length;
  }
  void SetLength(int32_t length) { fLength = length; }
  // Repairs the length against the "endstream" that follows; false when none can be found.
  bool CheckLength();
  // Whether the data passes the document's encryption (not a stream left in clear text);
  // reading it decrypts, writing it encrypts.
  bool PassesEncryption() { return !(Flags() & kPdfNotEncrypted) && GetDoc() && !ClearMetadata(); }


  PdfStream() = default;

 protected:
  // One filter of the name over the chain, with the dictionary's /DecodeParms (takes the
  // chain's reference, answers the new top).
  FFs* AddNamedFilter(FFs* chain, const char* name, uint32_t mode);

 private:
  FFs* AddFilters(FFs* chain, uint32_t mode);
  bool ClearMetadata();

  FFs* fSource = nullptr;  // borrowed
  int32_t fDataOffset = 0;
  int32_t fLength = 0;
};

// The stream object at the parser's "<<" in the document's file: a dictionary, with the data's
// extent when "stream" follows (class operation 8).
PdfItem* PdfStream_Parse(PdfDoc* doc, PdfItem* holder, FFs* in);
// The offset of the keyword's first byte, or 0: at once or after one end-of-line (exact), or
// anywhere further on (search).
int32_t PdfStream_FindKeyword(FFs* in, const char* keyword, int search);

// Reads a stream object's raw bytes from its source, or writes a new stream object into the
// writing document's output.
class FFsPdfStream : public FFs {
  GCO_CLASS(FFsPdfStream)

 public:
  static FFsPdfStream* New(PdfStream* object, uint32_t mode, int32_t flags);  // 6

  FFs* Root() override;
  FFs* Base() override;
  int32_t Length() override;
  void Close() override;  // a writer completes its object: endstream and the length
  int Fill() override;
  int FlushBuffer() override;

 protected:
  ~FFsPdfStream() override;

 private:
  void FinishWriting();

  PdfStream* fObject = nullptr;
  PdfItem* fLengthObject = nullptr;
  FFsMask* fReader = nullptr;
  bool fPurge = false;
};

}  // namespace pdfengine
