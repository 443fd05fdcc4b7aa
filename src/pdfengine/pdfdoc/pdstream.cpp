/*
 * Parses stream objects, opens their data for reading or writing, and writes them into the
 * document's output. PdfStream::Open builds a chain over the object's source, offset and length:
 * FFsPdfStream at the bottom (for an inline image, the content itself), then encryption, then the
 * filters. Reads come up that chain and writes go down it. Opening for writing puts out the
 * object's head at once; closing adds the end and the length, measured from the end of the source,
 * so nothing else may be appended there in between.
 */
#include "pdfengine/pdfdoc/pdstream.h"

#include <cstring>

#include "pdfengine/ffs/ffschain.h"
#include "pdfengine/ffs/ffsmask.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/jbig2/ffsjbig2.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdflex.h"
#include "pdfengine/pdfdoc/pdfsec.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PdfStream, PdfDictionary);
GCO_DEFINE_CLASS(FFsPdfStream, FFs);

namespace {

// The piece a stream is read in: large enough for a JPEG decoder's fast path, which wants
// several kilobytes of a scan at hand and takes its slow, byte-at-a-time path near the end of
// every piece.
constexpr int32_t kReadPiece = 16384;

[[noreturn]] void Syntax() { RaiseError<PdfException>(PdfException::SyntaxError); }

// A dictionary as the filters ask for their parameters.
class DictionaryParams : public FFsFilterParams {
 public:
  explicit DictionaryParams(PdfDictionary* dict) : fDict(dict) {}
  // A missing key and a value of another type look alike, and *out then keeps the caller's
  // default.
  bool Integer(const char* key, int32_t* out) const override {
    PdfItem* item = Value(key);
    PdfInteger* i = item ? item->AsInteger() : nullptr;
    if (!i) return false;
    *out = i->Get();
    return true;
  }
  bool Boolean(const char* key, bool* out) const override {
    PdfItem* item = Value(key);
    PdfBoolean* b = item ? item->AsBoolean() : nullptr;
    if (!b) return false;
    *out = b->Get() != 0;
    return true;
  }
  const char* Name(const char* key) const override {
    PdfItem* item = Value(key);
    PdfName* name = item ? item->AsName() : nullptr;
    return name ? name->GetText() + 1 : nullptr;
  }
  FFs* Stream(const char* key) const override {
    PdfItem* item = Value(key);
    PdfStream* stream = item ? item->AsStream() : nullptr;
    return stream ? stream->OpenRead() : nullptr;
  }

 private:
  PdfItem* Value(const char* key) const {
    // A value may be a reference, so it is resolved; a null dictionary behaves as an empty one.
    PdfItem* raw = fDict ? fDict->GetRaw(key) : nullptr;
    return raw ? raw->Resolve() : nullptr;
  }
  PdfDictionary* fDict;
};

// One filter of the chain; JBIG2Decode comes from the JBIG2 decoder, which builds on the
// filter layer.
FFs* AddFilter(FFs* chain, const char* name, const FFsFilterParams* parms, const FFsFilterParams& dict,
               uint32_t mode) {
  if (FFsJBig2_IsFilterName(name)) return FFsJBig2_AddFilter(chain, parms, mode);
  return FFs_AddFilter(chain, name, parms, dict, mode);
}

PdfStream* MakeStream(PdfDoc* doc) {
  auto* stream = gco_New<PdfStream>();
  stream->SetDoc(doc);
  return stream;
}

}  // namespace

PdfStream* PdfStream::New(PdfDoc* doc) {
  PdfStream* stream = MakeStream(doc);
  int32_t number = 0, generation = 0;
  if (doc && doc->NewObjectNumber(stream, &number, &generation)) stream->SetNumber(number, static_cast<int16_t>(generation));
  stream->fSource = doc ? doc->StreamHome() : nullptr;
  return stream;
}

PdfStream* PdfStream::NewNumbered(PdfDoc* doc, int32_t number, int32_t generation) {
  PdfStream* stream = MakeStream(doc);
  stream->SetNumber(number, static_cast<int16_t>(generation));
  stream->fSource = doc ? doc->StreamHome() : nullptr;
  return stream;
}

PdfStream* PdfStream::NewInline(PdfDoc* doc, FFs* content) {
  PdfStream* stream = MakeStream(doc);
  PdfDictionary_Parse(doc, nullptr, content, stream);
  // Drops the white-space byte after ID, so content stands at the first data byte. No offset or
  // length is set, as reading simply starts there.
  FFS_GetC(content);
  stream->SetFlags(kPdfInlineImage, true);
  stream->fSource = content;
  return stream;
}

Generic* PdfStream::Clone() const { rt_Fatal("assert: 0"); }

uint8_t* PdfStream::ReadAll(int32_t* length) { return FFS_ReadAll(OpenRead(), length); }

// Answers the offset where the keyword starts, or 0 when it is not found, and leaves the input
// behind a keyword found. Without search the keyword must come next, after at most a CR, LF, CR LF
// or LF LF.
int32_t PdfStream_FindKeyword(FFs* in, const char* keyword, int search) {
  const int32_t n = static_cast<int32_t>(std::strlen(keyword));
  if (!search) {
    int c = FFS_PeekC(in);
    if (c == '\r') {
      FFS_GetC(in);
      if (FFS_PeekC(in) == '\n') FFS_GetC(in);
    } else if (c == '\n') {
      FFS_GetC(in);
      if (FFS_PeekC(in) == '\n') FFS_GetC(in);
    }
    const int32_t start = in->Tell();
    for (int32_t i = 0; i < n; ++i) {
      if (FFS_GetC(in) != static_cast<uint8_t>(keyword[i])) return 0;
    }
    return start;
  }
  int32_t matched = 0;
  for (int c; (c = FFS_GetC(in)) >= 0;) {
    if (c == static_cast<uint8_t>(keyword[matched])) {
      if (++matched == n) return in->Tell() - n;
    } else {
      // Restart at the mismatching byte.
      matched = c == static_cast<uint8_t>(keyword[0]) ? 1 : 0;
    }
  }
  return 0;
}

// Keeps the declared length when a keyword confirms it, else searches for the end. The parser
// takes false as a syntax error.
bool PdfStream::CheckLength() {
  FFs* in = fSource;
  // Offsets are summed in 64 bits, as 2000000000 + 1000000000 would overflow 32; one out of range
  // fails here before any seek.
  auto seek = [&](int64_t offset) { return offset >= 0 && offset <= INT32_MAX && in->Seek(static_cast<int32_t>(offset), FFS_BEGIN); };
  const int64_t end = static_cast<int64_t>(fDataOffset) + fLength;
  if (seek(end) && PdfStream_FindKeyword(in, "endstream", 0)) return true;
  // The length counted one byte too many: with the keyword at 500 and a declared end of 501, it
  // drops by one.
  if (fLength > 0 && seek(end - 1) && PdfStream_FindKeyword(in, "endstream", 0)) {
    --fLength;
    return true;
  }
  // Encoded data is also accepted without endstream, if endobj starts less than 16 bytes after the
  // declared end: with the end at 500, endobj at 515 will do and at 516 will not.
  if (GetRaw("/Filter") && seek(end)) {
    const int32_t found = PdfStream_FindKeyword(in, "endobj", 1);
    if (found && found - end < 16) return true;
  }
  if (!seek(fDataOffset)) return false;
  const int32_t found = PdfStream_FindKeyword(in, "endstream", 1);
  if (!found) return false;
  // The first endstream after the data start ends the data: offset 100 and keyword at 350 give
  // 250. A line end before the keyword is counted in.
  fLength = found - fDataOffset;
  in->Seek(found + 9, FFS_BEGIN);
  return true;
}

PdfItem* PdfStream_Parse(PdfDoc* doc, PdfItem* holder, FFs* in) {
  PdfStream* stream = MakeStream(doc);
  PdfDictionary_Parse(doc, holder, in, stream);
  PdfLexMark mark(in);
  int32_t integer;
  double real;
  char text[kPdfTokenBuffer];
  if (PdfLex_NextToken(in, &integer, &real, text) != kTokStream) {
    // No stream follows, so the token goes back to the input and the object is answered with its
    // dictionary alone.
    mark.Restore();
    return stream;
  }
  try {
    int c;
    while ((c = FFS_PeekC(in)) == ' ' || c == '\t' || c == '\f') FFS_GetC(in);
    c = FFS_GetC(in);
    if (c == '\r') {
      if (FFS_PeekC(in) == '\n') FFS_GetC(in);
    } else if (c != '\n') {
      Syntax();
    }
    const int32_t offset = in->Tell();
    int32_t length = 0;
    rt_ErrorValues error;
    // /Length may be a reference that cannot be read; the error is caught and the length stays 0,
    // leaving CheckLength to find the real one.
    rt_Protect(error, [&] { length = stream->GetInt("/Length", -1); });
    if (length < 0) length = 0;
    stream->SetSource(in, offset, length);
    if (!stream->CheckLength()) Syntax();
    // Cross-reference streams are never encrypted, wherever they are read from.
    const char* type = stream->GetName("/Type");
    if (type && std::strcmp(type, "/XRef") == 0) stream->SetFlags(kPdfNotEncrypted, true);
  } catch (...) {
    stream->Release();
    throw;
  }
  return stream;
}

FFs* PdfStream::AddNamedFilter(FFs* chain, const char* name, uint32_t mode) {
  PdfItem* parms = Get("/DecodeParms");
  if (!parms && (Flags() & kPdfInlineImage)) parms = Get("/DP");
  PdfDictionary* p = parms ? parms->AsDictionary() : nullptr;
  DictionaryParams params(p), dict(this);
  return AddFilter(chain, name, p ? &params : nullptr, dict, mode);
}

// Owns chain from the call on and releases it before raising a syntax error. With /ASCII85Decode
// and then /FlateDecode in the list, Flate ends up on top: data read passes ASCII85 first and
// Flate second, data written the other way round.
FFs* PdfStream::AddFilters(FFs* chain, uint32_t mode) {
  const bool isInline = Flags() & kPdfInlineImage;
  PdfItem* filter = Get("/Filter");
  // Only an inline image may shorten /Filter to /F, which in other streams names an external file.
  if (!filter && isInline) filter = Get("/F");
  if (!filter) return chain;
  PdfItem* parms = Get("/DecodeParms");
  if (!parms && isInline) parms = Get("/DP");
  DictionaryParams dict(this);
  if (PdfName* name = filter->AsName()) return AddNamedFilter(chain, name->GetText(), mode);
  PdfArray* names = filter->AsArray();
  if (!names) {
    chain->Release();
    Syntax();
  }
  // A list past the bound is refused before any of it is built.
  if (names->Count() > kFFsMaxFilters) {
    chain->Release();
    FFs_CheckChainLength(names->Count());
  }
  PdfArray* parmsArray = parms ? parms->AsArray() : nullptr;
  for (int32_t i = 0; i < names->Count(); ++i) {
    PdfName* name = names->Get(i)->AsName();
    if (!name) {
      chain->Release();
      Syntax();
    }
    PdfDictionary* p = parmsArray ? parmsArray->GetDict(i) : nullptr;
    DictionaryParams params(p);
    chain = AddFilter(chain, name->GetText(), p ? &params : nullptr, dict, mode);
  }
  return chain;
}

// A metadata stream that the document's /EncryptMetadata false left in clear text.
bool PdfStream::ClearMetadata() {
  PdfDoc* doc = GetDoc();
  PdfSec* security = doc ? doc->GetSecurity() : nullptr;
  if (!security || security->EncryptsMetadata()) return false;
  const char* type = GetName("/Type");
  return type && std::strcmp(type, "/Metadata") == 0;
}

// raw leaves out the filters but not the encryption: a raw read gives data that is decrypted but
// still encoded.
FFs* PdfStream::Open(uint32_t mode, int raw, int32_t flags) {
  PdfDoc* doc = GetDoc();
  const bool isInline = Flags() & kPdfInlineImage;
  // Data in a file the document names is never opened.
  if (!isInline && GetRaw("/F")) RaiseError<Error>(Error::Unimplemented);
  FFs* chain = nullptr;
  if (isInline) {
    chain = fSource;
    chain->AddRef();
  } else {
    chain = FFsPdfStream::New(this, mode, flags);
    if (!chain) Syntax();
    if (PassesEncryption()) {
      int32_t number = GetObjNum(), generation = GetGeneration();
      if (mode & FFS_WRITE) {
        // Encryption can depend on the object number, so the number used in the output is asked
        // for.
        doc->Renumber(this, &number, &generation);
        rt_Check(number != 0, "assert: obj");
        chain = doc->EncryptStream(number, generation, chain);
      } else {
        chain = doc->DecryptStream(number, generation, chain);
      }
    }
  }
  if (!raw) chain = AddFilters(chain, mode & FFS_WRITE ? FFS_WRITE : FFS_READ);
  return chain;
}

// ---------------------------------------------------------------- FFsPdfStream

FFsPdfStream* FFsPdfStream::New(PdfStream* object, uint32_t mode, int32_t flags) {
  auto* s = static_cast<FFsPdfStream*>(FFs::New(&gClass, nullptr, mode & FFS_READ ? kReadPiece : 1024));
  s->Flags = mode;
  // No reference is taken: the object must outlive this stream, which stores the length in it on
  // closing.
  s->fObject = object;
  s->fPurge = flags & kPdfStreamPurgeOnFree;
  FFs* source = object->Source();
  if (mode & FFS_READ) {
    s->Flags |= FFS_RANDOM;
    int32_t offset, length;
    object->GetRange(&offset, &length);
    // The mask keeps reads within the object's range, so a filter cannot run on into endstream.
    s->fReader = source ? FFsMask::New(source, 1, &offset, &length) : nullptr;
    if (!s->fReader) {
      s->Release();
      return nullptr;
    }
    return s;
  }
  PdfDoc* doc = object->GetDoc();
  PdfItem* length = object->GetRaw("/Length");
  if (length && ((length->AsInteger() && (flags & kPdfStreamKeepLength)) || length->AsIndirect())) {
    s->fLengthObject = length->Resolve();
  }
  if (!s->fLengthObject || !s->fLengthObject->AsInteger()) {
    // The length is unknown while the dictionary is written, so the entry refers to a separate
    // integer that FinishWriting fills in and writes after the object.
    PdfInteger* value = PdfInteger::New(doc, 0);
    value->MakeIndirect();
    object->Put("/Length", value);
    s->fLengthObject = value;
  } else {
    s->fLengthObject->AddRef();
  }
  int32_t number = object->GetObjNum(), generation = object->GetGeneration();
  rt_Check(number != 0, "assert: stream->objnum");
  doc->Renumber(object, &number, &generation);
  source->Seek(0, FFS_END);
  // PdfDeferredStream::WriteObject counts on this one byte when it works out the object's
  // position.
  source->PutString("\n");
  const int32_t start = source->Tell();
  FFS_Printf(source, "%d %d obj\n", number, generation);
  object->WriteValue(source);
  source->PutString("stream\r\n");
  object->MarkWritten(start);
  object->SetSource(source, source->Tell(), 0);
  s->WritePtr = s->Buffer;
  s->WriteLimit = s->Buffer + s->BufferSize;
  return s;
}

void FFsPdfStream::Close() {
  if ((Flags & FFS_WRITE) && !Closed) {
    // Set first, so that a second Close cannot write the end twice.
    Closed = 1;
    FinishWriting();
  }
  FFs::Close();
}

FFsPdfStream::~FFsPdfStream() {
  gco_Release(fReader);
  gco_Release(fLengthObject);
  if (fPurge && fObject) fObject->Purge();
}

void FFsPdfStream::FinishWriting() {
  FlushBuffer();
  FFs* out = fObject->Source();
  out->Seek(0, FFS_END);
  int32_t offset, ignored;
  fObject->GetRange(&offset, &ignored);
  // Needs the flush above: with data from 1000 and the file end at 1250, the length is 250.
  const int32_t length = out->Tell() - offset;
  fObject->SetLength(length);
  out->PutString("\nendstream\nendobj\n\n");
  if (PdfInteger* value = fLengthObject ? fLengthObject->AsInteger() : nullptr) {
    value->Set(length);
    // Only a numbered length is written as an object; a direct one went out with the dictionary.
    if (value->GetObjNum()) {
      const int32_t at = value->WriteObject(out);
      value->MarkWritten(at);
      value->Purge();
    }
  }
}

FFs* FFsPdfStream::Root() { return fReader ? fReader->Root() : this; }
FFs* FFsPdfStream::Base() { return fReader; }
int32_t FFsPdfStream::Length() { return fObject->GetLength(); }

int FFsPdfStream::Fill() {
  // A null ReadPtr marks the end, so a further call reads nothing.
  if (!fReader || !ReadPtr) {
    ReadPtr = nullptr;
    return 0;
  }
  const int32_t n = fReader->Read(Buffer, BufferSize);
  if (n <= 0) {
    ReadPtr = nullptr;
    return 0;
  }
  ReadPtr = Buffer;
  ReadLimit = Buffer + n;
  return 1;
}

int FFsPdfStream::FlushBuffer() {
  FFs* out = fObject->Source();
  if (!out || !(Flags & FFS_WRITE)) return 1;
  if (WritePtr > Buffer) {
    // The source is shared and its position may have moved since the last flush, so each one goes
    // to the end first.
    out->Seek(0, FFS_END);
    out->Write(Buffer, static_cast<int32_t>(WritePtr - Buffer));
  }
  WritePtr = Buffer;
  return 1;
}

}  // namespace pdfengine
