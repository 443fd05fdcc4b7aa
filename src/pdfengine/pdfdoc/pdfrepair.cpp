/*
 * Rebuilds the document's cross-reference table in two passes that share one file position.
 * RecoverFile empties the table, then scans the bytes with a small state machine, noting the
 * offset of each accepted object header and keeping the latest trailer that has a /Root. Recover15
 * relies on those offsets, on fLastObj and on that trailer's position: it parses the objects, may
 * let a later cross-reference stream replace the trailer, sets up security and only then registers
 * object streams. Success also needs a trailer and FinishTrailer's consent.
 */
#include "pdfengine/pdfdoc/pdfrepair.h"

#include <cstring>
#include <vector>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_utils.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdflex.h"
#include "pdfengine/pdfdoc/pdfobjstm.h"
#include "pdfengine/pdfdoc/pdfsec.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdstream.h"

namespace pdfengine {

namespace {

constexpr int32_t kHeaderWindow = 1024;

// Headers and trailers are looked for in kOutside alone; the other states lead back there through
// endobj, so a line such as "5 0 obj" inside stream data makes no entry.
enum ScanState { kOutside = 0, kInObject = 1, kInStream = 2, kAfterStream = 3 };

void SeekOrFail(FFs* in, int32_t offset, const char* message) {
  if (!in->Seek(offset, FFS_BEGIN)) RaiseErrorMsg<Error>(Error::IOError, message);
}

}  // namespace

int PdfRepair::RecoverFile() {
  FFs* in = doc->fFile;
  // The table is emptied before the header is looked for, so a file without one returns 0 with its
  // old entries already gone.
  for (int32_t n = 0; n <= doc->fLastObj; ++n) {
    if (PdfXRefEntry* e = doc->PeekEntry(n)) {
      gco_Release(e->object);
      *e = PdfXRefEntry{};
    }
  }
  doc->fLastObj = 0;
  SeekOrFail(in, 0, "Seek Failure in Recover_File");
  char header[kHeaderWindow];
  const int32_t n = in->Read(header, kHeaderWindow);
  if (n <= 0) return 0;
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(header);
  const uint8_t* found = rt_memfind(bytes, n, "%PDF-");
  if (!found) found = rt_memfind(bytes, n, "%!PS-Adobe-");
  if (!found) return 0;
  SeekOrFail(in, static_cast<int32_t>(found - bytes), "Seek Failure in Recover_File");

  int32_t trailerPosition = 0;
  PdfXRefEntry* current = nullptr;
  int32_t tokens = 0;
  int state = kOutside;
  int32_t integer = 0;
  double real = 0;
  char text[kPdfTokenBuffer];
  // Tokens are read only after a line break, or at an 'e' wherever it stands. The break is
  // consumed but the 'e' is left for the lexer, so endstream is recognised even straight after
  // data, as in "00endstream".
  for (int c; (c = FFS_PeekC(in)) >= 0;) {
    const bool lineStart = c == '\n' || c == '\r';
    if (lineStart) FFS_GetC(in);
    else if (c != 'e') {
      FFS_GetC(in);
      continue;
    }
    const int32_t position = in->Tell();
    const int token = PdfLex_NextToken(in, &integer, &real, text);
    switch (state) {
      case kOutside:
        if (!lineStart) break;
        if (token == kTokKeyword && std::strcmp(text, "trailer") == 0) {
          PdfItem* object = nullptr;
          rt_ErrorValues error;
          rt_Protect(error, [&] { object = PdfItem_Parse(doc, nullptr, in); });
          PdfDictionary* dict = object ? object->AsDictionary() : nullptr;
          if (dict && dict->GetRaw("/Root")) {
            doc->ReplaceTrailer(dict);
            trailerPosition = position;
          } else {
            gco_Release(object);
          }
        } else if (token == kTokInteger) {
          const int32_t number = integer;
          const int32_t afterNumber = in->Tell();
          int32_t generation = 0;
          if (PdfLex_NextToken(in, &generation, &real, text) == kTokInteger &&
              PdfLex_NextToken(in, &integer, &real, text) == kTokObj) {
            if (number < 0 || number > kPdfMaxObjNum) RaiseError<PdfException>(PdfException::SyntaxError);
            current = doc->Entry(number);
            gco_Release(current->object);
            *current = PdfXRefEntry{};
            current->offset = position;
            current->generation = static_cast<uint16_t>(generation);
            doc->RaiseLastObj(number);
            state = kInObject;
            tokens = 0;
          } else {
            // Going back gives the next line its own chance: with "12" on one line and "7 0 obj"
            // on the next, the failed try has read 12, 7 and 0, and the header of object 7 would
            // be passed over.
            SeekOrFail(in, afterNumber, "Seek Failure in Recover_File");
          }
        }
        break;
      case kInObject:
        if (token == kTokEndObj) {
          if (tokens == 0 && current) current->offset = 0;  // an empty object is dropped
          state = kOutside;
        } else if (token == kTokStream) {
          state = kInStream;
        } else {
          ++tokens;
        }
        break;
      case kInStream:
        if (token == kTokEndStream) state = kAfterStream;
        else if (token == kTokEndObj) state = kOutside;
        break;
      case kAfterStream:
        if (token == kTokEndObj) state = kOutside;
        break;
    }
  }
  if (!Recover15(trailerPosition) || !doc->fTrailer) return 0;
  return doc->FinishTrailer();
}

int PdfRepair::Recover15(int32_t trailerPosition) {
  FFs* in = doc->fFile;
  std::vector<int32_t> objectStreams;
  int32_t best = trailerPosition;
  for (int32_t n = 1; n <= doc->fLastObj; ++n) {
    PdfXRefEntry* e = doc->PeekEntry(n);
    if (!e || e->object || e->objStm || e->offset <= 0) continue;
    SeekOrFail(in, e->offset, "Seek Failure in Recover15");
    PdfItem* object = nullptr;
    rt_ErrorValues error;
    // A damaged object is left to fail when it is asked for; the rest of the file still counts.
    if (!rt_Protect(error, [&] { object = PdfItem_Parse(doc, nullptr, in); })) {
      doc->fParseDepth = 0;
      continue;
    }
    if (PdfStream* stream = object ? object->AsStream() : nullptr) {
      const char* type = stream->GetName("/Type");
      // Offsets decide, not object numbers: with the trailer at 5000, a stream at 3000 is ignored
      // and one at 9000 replaces it.
      if (type && std::strcmp(type, "/XRef") == 0 && stream->GetRaw("/Root") && e->offset > best) {
        best = e->offset;
        // The trailer keeps this reference; the parse's own is released at the end of the loop
        // body.
        stream->AddRef();
        doc->ReplaceTrailer(stream);
      } else if (type && std::strcmp(type, "/ObjStm") == 0) {
        objectStreams.push_back(n);
      }
    }
    gco_Release(object);
  }
  if (doc->fTrailer) {
    if (!doc->SetupSecurity()) return 0;
    doc->fXrefOffset = -1;
    doc->fPasswordStatus = doc->fSecurity ? doc->fSecurity->SetPassword(nullptr) : -4;
    doc->fXrefOffset = 0;
  }
  // The objects parsed above were released, so each stream is fetched anew, now with security set
  // up; an error costs only the stream that raised it.
  for (const int32_t number : objectStreams) {
    rt_ErrorValues error;
    rt_Protect(error, [&] {
      PdfItem* object = doc->Get(number);
      if (PdfStream* stream = object ? object->AsStream() : nullptr) PdfObjStm::Register(stream, doc);
    });
  }
  return 1;
}

}  // namespace pdfengine
