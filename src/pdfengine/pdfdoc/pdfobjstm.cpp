/*
 * Loads single objects out of an object stream on demand. New reads the header into pairs of
 * number and offset and leaves the decoded data at the first object; GetObject then moves forward
 * from fNext, parses the object asked for and stores it in its cross-reference entry. Once all
 * objects are loaded, Dispose purges the stream, unless Register has marked the reader as one to
 * keep.
 */
#include "pdfengine/pdfdoc/pdfobjstm.h"

#include "pdfengine/ffs/ffsseekr.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdflex.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdstream.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PdfObjStm, Generic);

namespace {
constexpr int32_t kLookBack = 256;
[[noreturn]] void Syntax() { RaiseError<PdfException>(PdfException::SyntaxError); }
}  // namespace

PdfObjStm::~PdfObjStm() {
  gco_Release(fData);
  rt_free(fPairs);
}

void PdfObjStm::OpenData() {
  FFs* decoded = fStream->OpenRead();
  try {
    fData = FFsSeekRel::New(decoded, kLookBack);
  } catch (...) {
    decoded->Release();
    throw;
  }
  // The local reference is dropped on success as on failure, which leaves fData as the one thing
  // for ReleaseData to release.
  decoded->Release();
}

void PdfObjStm::ReleaseData() {
  gco_Release(fData);
  fData = nullptr;
}

PdfObjStm* PdfObjStm::New(PdfStream* stream) {
  if (auto* existing = gco_Cast<PdfObjStm>(stream->GetAttached())) return existing;
  const int32_t first = stream->GetInt("/First", -1);
  const int32_t count = stream->GetInt("/N", -1);
  if (first < 0 || count < 0) Syntax();
  // Every pair takes at least four bytes of the header ("1 0 "): a count the header cannot
  // hold comes from a damaged stream.
  if (count > 0 && static_cast<int64_t>(count) * 4 - 1 > first) Syntax();
  auto* reader = gco_New<PdfObjStm>();
  reader->fStream = stream;
  reader->fNumber = stream->GetObjNum();
  reader->fFirst = first;
  reader->fCount = count;
  try {
    reader->fPairs = static_cast<int32_t*>(rt_allocX(count ? count : 1, 2 * sizeof(int32_t)));
    reader->OpenData();
    int32_t integer = 0;
    double real;
    char text[kPdfTokenBuffer];
    // The header test above limits count to 2^29, so 2 * count cannot overflow.
    for (int32_t i = 0; i < 2 * count; ++i) {
      if (PdfLex_NextToken(reader->fData, &integer, &real, text) != kTokInteger) Syntax();
      reader->fPairs[i] = integer;
    }
    // Matches fNext being 0: the next object to read is the first.
    if (!reader->fData->Seek(first, FFS_BEGIN)) RaiseErrorMsg<Error>(Error::IOError, "Seek Failure in ObjStmNew");
  } catch (...) {
    // The destructor frees what was built so far; the stream has not been given the reader yet.
    reader->Release();
    throw;
  }
  stream->SetFlags(kPdfHasObjStm, true);
  stream->SetAttached(reader);
  if (PdfDoc* doc = stream->GetDoc()) doc->NoteObjStmUsed(reader->fNumber);
  return reader;
}

PdfObjStm* PdfObjStm::Register(PdfStream* stream, PdfDoc* doc) {
  PdfObjStm* reader = New(stream);
  for (int32_t i = 0; i < reader->fCount; ++i) {
    const int32_t number = reader->fPairs[2 * i];
    // Skipping the stream's own number keeps it from being listed as stored in itself.
    if (number <= 0 || number > kPdfMaxObjNum || number == reader->fNumber) continue;
    PdfXRefEntry* e = doc->Entry(number);
    e->objStm = reader->fNumber;
    // Counted from one, as GetObject expects its k.
    e->offset = i + 1;
    doc->RaiseLastObj(number);
  }
  reader->fRegistered = 1;
  return reader;
}

PdfItem* PdfObjStm::GetObject(PdfDoc* doc, int32_t number, int32_t k) {
  const int32_t index = k - 1;
  // An index the stream does not hold comes from a damaged cross-reference entry.
  if (index < 0 || index >= fCount) RaiseError<PdfException>(PdfException::RangeCheck);
  // The data is read forwards: with fNext at 3, a request for k = 2 (index 1) has to start over.
  if (index < fNext || !fData) {
    ReleaseData();
    OpenData();
    if (!fData->Seek(fFirst, FFS_BEGIN)) RaiseErrorMsg<Error>(Error::IOError, "Seek Failure in ObjStmNew");
    fNext = 0;
    ++fReopens;
  }
  PdfItem* object = nullptr;
  for (int32_t i = fNext; i <= index; ++i) {
    const int32_t pairNumber = fPairs[2 * i];
    const PdfXRefEntry* e = doc->PeekEntry(pairNumber);
    // Objects loaded earlier are passed over without moving the data.
    if (e && e->object && i != index) continue;
    // Added in 64 bits, since the sum of two large values can exceed INT32_MAX. /First 20 and
    // offset 15 give 35.
    const int64_t target = static_cast<int64_t>(fFirst) + fPairs[2 * i + 1];
    if (target > INT32_MAX) Syntax();
    if (fData->Tell() < target) fData->Seek(static_cast<int32_t>(target), FFS_BEGIN);
    if (i == index) object = PdfItem_Parse(doc, nullptr, fData);
  }
  fNext = index + 1;
  if (!object) return nullptr;
  const int32_t pairNumber = fPairs[2 * index];
  object->SetFlags(kPdfFromObjStm, true);
  object->SetNumber(pairNumber, 0);
  PdfXRefEntry* e = doc->Entry(pairNumber);
  // The object is kept if its entry still points to this stream, holds nothing yet and has the
  // number asked for; otherwise the fresh copy is dropped.
  if (!e || e->objStm != fNumber || e->object || pairNumber != number) {
    object->Release();
    return nullptr;
  }
  e->object = object;
  if (fNext == fCount) {
    // Every object loaded: the stream and its data can go.
    bool all = true;
    for (int32_t i = 0; i < fCount && all; ++i) {
      const PdfXRefEntry* p = doc->PeekEntry(fPairs[2 * i]);
      all = p && p->object;
    }
    if (all) Dispose(doc);  // may free this reader: nothing of it is touched afterwards
  }
  return object;
}

void PdfObjStm::Dispose(PdfDoc* doc) {
  if (fRegistered) return;
  ReleaseData();
  // Copied out first, because purging the stream may free this reader.
  PdfStream* stream = fStream;
  if (PdfXRefEntry* e = doc->PeekEntry(fNumber)) e->uses = 0;
  stream->Purge();
}

}  // namespace pdfengine
