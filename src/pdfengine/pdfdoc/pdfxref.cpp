/*
 * Locates a PDF file's cross-reference data and fills the document's entry table and trailer from
 * it. FindXRef follows the last startxref and tries cross-reference streams there before checking
 * for a classic table. LoadXRefTables reads such tables, using the fXrefOffset and fOffsetBias
 * that FindXRef leaves in the document, so it runs afterwards. Both routes go from the newest
 * section back through /Prev, and an entry already filled is kept, so newer definitions win.
 */
#include "pdfengine/pdfdoc/pdfxref.h"

#include <cstring>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_utils.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdflex.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdstream.h"

namespace pdfengine {

namespace {

constexpr int32_t kEOFWindow = 4095;
// Smaller than the window by 15 bytes, so a marker split at one window's start is whole in the
// next. A file of 10000 bytes is searched from 5905, then 1825, then 0.
constexpr int32_t kEOFStep = 4080;
constexpr int kMaxWidths = 7;

[[noreturn]] void Syntax() { RaiseError<PdfException>(PdfException::SyntaxError); }

void SkipBlanks(FFs* in) {
  for (int c; (c = FFS_PeekC(in)) >= 0 && c <= 0x20;) FFS_GetC(in);
}

bool ReadFour(FFs* in, int32_t offset, char out[4]) {
  if (offset < 0 || !in->Seek(offset, FFS_BEGIN)) return false;
  return in->Read(out, 4) == 4;
}

// Writes an entry unless a newer section already did.
bool Writable(const PdfXRefEntry* e) { return e->offset == 0 || e->generation == 65535; }

void ClearObject(PdfXRefEntry* e) {
  if (e->object) {
    PdfItem* object = e->object;
    // The entry lets go before the release, so nothing run by the release can reach the dying
    // object through it.
    e->object = nullptr;
    object->Release();
  }
}

}  // namespace

// Searches backwards for the last %%EOF, then reloads the window so that it ends right after the
// marker. Answers the number of bytes in the window, 0 when there is no marker. A marker at 9000
// gives a window from 4910 to 9005.
int32_t PdfXRefReader::FindEOF(char* window, int32_t* windowStart) {
  FFs* in = doc->fFile;
  const int32_t length = doc->fFileLength;
  for (int32_t start = length > kEOFWindow ? length - kEOFWindow : 0;; start -= kEOFStep) {
    if (start < 0) start = 0;
    if (!in->Seek(start, FFS_BEGIN)) return 0;
    const int32_t n = in->Read(window, kEOFWindow);
    if (n <= 0) return 0;
    const uint8_t* found = rt_memrfind(reinterpret_cast<const uint8_t*>(window), n, "%%EOF");
    if (found) {
      const int32_t marker = start + static_cast<int32_t>(reinterpret_cast<const char*>(found) - window);
      const int32_t end = marker + 6;
      // Drops trailing bytes from the file length but tolerates a two-byte line end: with the
      // marker at 9000, a length of 9007 stays and 9008 becomes 9006.
      if (doc->fFileLength > end + 1) doc->fFileLength = end;
      const int32_t after = marker + 5;
      *windowStart = after > kEOFWindow ? after - kEOFWindow : 0;
      if (!in->Seek(*windowStart, FFS_BEGIN)) return 0;
      const int32_t count = in->Read(window, after - *windowStart);
      return count > 0 ? count : 0;
    }
    if (start == 0) return 0;
  }
}

// Answers the position of the cross-reference data, 0 when the end marker exists but leads to
// nothing usable, and -1 when the marker is missing or a seek fails.
int32_t PdfXRefReader::FindXRef() {
  FFs* in = doc->fFile;
  if (!in->Seek(0, FFS_END)) return -1;
  doc->fFileLength = in->Tell();
  char window[kEOFWindow + 1];
  int32_t windowStart = 0;
  const int32_t n = FindEOF(window, &windowStart);
  if (n <= 0) return -1;
  // The buffer has one byte more than the largest window, so the terminator that strtoll relies on
  // fits.
  window[n] = 0;
  const uint8_t* keyword = rt_memrfind(reinterpret_cast<const uint8_t*>(window), n, "startxref");
  if (!keyword) return 0;
  const int32_t at = static_cast<int32_t>(reinterpret_cast<const char*>(keyword) - window);
  doc->fStartxrefPos = windowStart + at;
  int32_t i = at + 10;
  while (i < n && (window[i] < '0' || window[i] > '9')) ++i;
  if (i >= n) return 0;
  const char* digits = window + i;
  // Taking the sign along makes a negative offset fail the test below instead of passing as a
  // positive one.
  if (i > 0 && window[i - 1] == '-') --digits;
  char* end = nullptr;
  const long long value = std::strtoll(digits, &end, 10);
  if (end == digits || value <= 0 || value > INT32_MAX) return 0;
  const int32_t offset = static_cast<int32_t>(value);
  doc->fXrefOffset = offset;
  if (LoadXRefStreams(offset)) {
    doc->fXrefOffset = offset;
    return offset;
  }
  if (!in->Seek(offset, FFS_BEGIN)) return -1;
  char four[4];
  if (doc->fHeaderOffset) {
    if (ReadFour(in, offset, four) && std::memcmp(four, "xref", 4) == 0) return offset;
    // Offsets may have been counted from the header and not from the start of the file. With a
    // header offset of 100 and a startxref of 5000, 5000 is tried first, then 5100; a hit there
    // makes 100 the bias for the table offsets too.
    const int64_t shifted = static_cast<int64_t>(offset) + doc->fHeaderOffset;
    if (shifted <= INT32_MAX && ReadFour(in, static_cast<int32_t>(shifted), four) && std::memcmp(four, "xref", 4) == 0) {
      doc->fOffsetBias = doc->fHeaderOffset;
      doc->fXrefOffset = static_cast<int32_t>(shifted);
      return doc->fXrefOffset;
    }
    return 0;
  }
  SkipBlanks(in);
  if (in->Read(four, 4) != 4 || std::memcmp(four, "xref", 4) != 0) return 0;
  return doc->fXrefOffset;
}

bool PdfXRefReader::IsXRefTableAt(int32_t offset) {
  FFs* in = doc->fFile;
  const int32_t saved = in->Tell();
  bool table = false;
  if (offset >= 0 && in->Seek(offset, FFS_BEGIN)) {
    SkipBlanks(in);
    char four[4];
    table = in->Read(four, 4) == 4 && std::memcmp(four, "xref", 4) == 0;
  }
  // The caller's position is restored whatever was found.
  in->Seek(saved, FFS_BEGIN);
  return table;
}

int32_t PdfXRefReader::LoadXRefStreams(int32_t offset) {
  if (IsXRefTableAt(offset)) return 0;
  FFs* in = doc->fFile;
  PdfItem* object = nullptr;
  rt_ErrorValues error;
  // Only the first parse is protected: failing here just means there is no stream at this place,
  // and FindXRef goes on to look for a table. The error cuts nested parsing short, hence the depth
  // reset. Errors in older sections are raised to the caller.
  if (!rt_Protect(error, [&] {
        if (!in->Seek(offset, FFS_BEGIN)) Syntax();
        object = PdfItem_Parse(doc, nullptr, in);
      })) {
    doc->fParseDepth = 0;
    return 0;
  }
  PdfStream* stream = object ? object->AsStream() : nullptr;
  if (!stream) {
    gco_Release(object);
    return 0;
  }
  // Remembers the offsets already read, so a /Prev chain that loops back ends the walk.
  std::set<int32_t> visited{offset};
  try {
    AddXRefStream(stream);
  } catch (...) {
    stream->Release();
    throw;
  }
  if (!doc->fXrefStm) {
    // The document keeps its own reference to the newest stream; the local one is released below.
    stream->AddRef();
    doc->fXrefStm = stream;
  }
  int32_t prev = stream->GetInt("/Prev", 0);
  stream->Release();
  while (prev != 0 && visited.insert(prev).second) {
    if (IsXRefTableAt(prev)) break;
    if (!in->Seek(prev, FFS_BEGIN)) Syntax();
    PdfItem* older = PdfItem_Parse(doc, nullptr, in);
    PdfStream* olderStream = older ? older->AsStream() : nullptr;
    if (!olderStream) {
      gco_Release(older);
      Syntax();
    }
    try {
      AddXRefStream(olderStream);
    } catch (...) {
      olderStream->Release();
      throw;
    }
    prev = olderStream->GetInt("/Prev", 0);
    olderStream->Release();
  }
  if (doc->fTrailer) return 1;
  // Without a trailer, the newest stream's dictionary serves as one. Two document fields then own
  // the same object, so it needs a second reference.
  doc->fXrefStm->AddRef();
  doc->fTrailer = doc->fXrefStm;
  return doc->FinishTrailer();
}

// Decodes the stream's fixed-width records into entries. The dictionary must itself be a stream;
// bad sizes, widths or ranges raise a syntax error.
void PdfXRefReader::AddXRefStream(PdfDictionary* dict) {
  dict->SetFlags(kPdfXRefStream | kPdfNotEncrypted, true);
  const int32_t size = dict->GetInt("/Size", 0);
  PdfArray* widths = dict->GetArray("/W");
  if (size <= 0 || !widths || widths->Count() > kMaxWidths || widths->Count() < 1) Syntax();
  int32_t w[kMaxWidths] = {};
  int32_t entryBytes = 0;
  for (int32_t i = 0; i < widths->Count(); ++i) {
    w[i] = widths->GetIntOr(i, -1);
    // An element that is not a number arrives as -1 and is refused; eight bytes is the most a
    // 64-bit field can hold.
    if (w[i] < 0 || w[i] > 8) Syntax();
    entryBytes += w[i];
  }
  PdfArray* index = dict->GetArray("/Index");
  // Without /Index there is one section, from object 0 up to /Size; an unpaired last number is
  // ignored.
  const int32_t sections = index ? index->Count() / 2 : 1;
  PdfStream* stream = dict->AsStream();
  if (!stream) Syntax();
  FFs* data = nullptr;
  rt_ErrorValues error;
  if (!rt_Protect(error, [&] { data = stream->OpenRead(); }) || !data) Syntax();
  try {
    for (int32_t s = 0; s < sections; ++s) {
      const int32_t first = index ? index->GetIntOr(2 * s, -1) : 0;
      const int32_t count = index ? index->GetIntOr(2 * s + 1, -1) : size;
      // Summed in 64 bits, because two large 32-bit values would overflow before the comparison.
      if (first < 0 || count < 0 || static_cast<int64_t>(first) + count - 1 > kPdfMaxObjNum) Syntax();
      if (count > 0) doc->RaiseLastObj(first + count - 1);
      for (int32_t k = 0; k < count; ++k) {
        uint64_t field[3] = {};
        bool ended = false;
        for (int32_t f = 0; f < widths->Count(); ++f) {
          uint64_t value = 0;
          for (int32_t b = 0; b < w[f]; ++b) {
            int c = FFS_GetC(data);
            if (c < 0) {
              c = 255;
              ended = true;
            }
            // Fields are big-endian: with widths 1, 2, 1 the bytes 01 04 D2 00 give type 1, offset
            // 1234, generation 0.
            value = (value << 8) | static_cast<uint64_t>(c);
          }
          // Fields after the third are read only to stay in step with the records.
          if (f < 3) field[f] = value;
        }
        // Past the end of the data every field reads as bytes of 255: no entry.
        if (ended || entryBytes == 0) break;
        // A type field of width zero means type 1, an object at a file offset.
        const uint64_t type = w[0] == 0 ? 1 : field[0];
        PdfXRefEntry* e = doc->Entry(first + k);
        // Skipped only after its bytes were consumed, so the next record still starts at the right
        // place.
        if (!Writable(e)) continue;
        ClearObject(e);
        switch (type) {
          case 0:
            // Free entries hold the next free number negated, so a positive offset marks an object
            // in use. The mask keeps the negation in range.
            e->offset = -static_cast<int32_t>(field[1] & 0x7FFFFFFF);
            e->generation = static_cast<uint16_t>(field[2]);
            e->objStm = 0;
            break;
          case 1: {
            const int64_t offset = static_cast<int64_t>(doc->fOffsetBias) + static_cast<int64_t>(field[1]);
            e->offset = offset > INT32_MAX ? 0 : static_cast<int32_t>(offset);
            e->generation = static_cast<uint16_t>(field[2]);
            e->objStm = 0;
            break;
          }
          case 2:
            e->objStm = field[1] > static_cast<uint64_t>(kPdfMaxObjNum) ? 0 : static_cast<int32_t>(field[1]);
            // The index within the object stream is stored plus one, since offset 0 means an
            // unfilled entry: index 0 of stream 12 becomes objStm 12, offset 1.
            e->offset = e->objStm && field[2] < 0x7FFFFFFF ? static_cast<int32_t>(field[2]) + 1 : 0;
            e->generation = 0;
            break;
          default: *e = PdfXRefEntry{}; break;
        }
      }
    }
  } catch (...) {
    data->Release();
    throw;
  }
  data->Release();
}

// Answers 1 for an object in use, -1 for a free one and 0 when the text is no entry. "0000001234
// 00000 n" gives offset 1234, generation 0 and 1. The position is not restored on failure;
// LoadTable does that.
int PdfXRefReader::ReadEntry(int32_t* offset, int32_t* generation) {
  FFs* in = doc->fFile;
  SkipBlanks(in);
  int64_t value = 0;
  int digits = 0;
  for (int c; digits < 127 && (c = FFS_PeekC(in)) >= '0' && c <= '9'; ++digits) {
    FFS_GetC(in);
    // Stops growing once past the 32-bit range, so a long run of digits cannot overflow.
    if (value <= INT32_MAX) value = value * 10 + (c - '0');
  }
  if (digits == 0) return 0;
  FFS_GetC(in);
  if (doc->fFileLength && value > doc->fFileLength) return 0;
  int32_t integer = 0;
  double real;
  char text[kPdfTokenBuffer];
  if (PdfLex_NextToken(in, &integer, &real, text) != kTokInteger) return 0;
  *offset = static_cast<int32_t>(value);
  *generation = integer;
  int32_t ignored = 0;
  if (PdfLex_NextToken(in, &ignored, &real, text) != kTokKeyword) return 0;
  if (std::strcmp(text, "n") == 0) return 1;
  if (std::strcmp(text, "f") == 0) return -1;
  return 0;
}

// Reads all subsections of one table. Answers 1 with the file standing before the first token that
// starts no subsection, where ReadTrailer(0) continues, and 0 for a malformed table.
int PdfXRefReader::LoadTable(int32_t offset) {
  FFs* in = doc->fFile;
  if (offset < 0 || !in->Seek(offset, FFS_BEGIN)) return 0;
  int32_t integer = 0;
  double real = 0;
  char text[kPdfTokenBuffer];
  if (PdfLex_NextToken(in, &integer, &real, text) != kTokKeyword || std::strcmp(text, "xref") != 0) return 0;
  for (;;) {
    const int32_t before = in->Tell();
    int32_t first = 0;
    if (PdfLex_NextToken(in, &first, &real, text) != kTokInteger) {
      if (!in->Seek(before, FFS_BEGIN)) RaiseErrorMsg<Error>(Error::IOError, "Seek Failure in S_LoadXRef");
      return 1;
    }
    if (first < 0 || first > kPdfMaxObjNum) return 0;
    int32_t count = 0;
    if (PdfLex_NextToken(in, &count, &real, text) != kTokInteger) {
      if (!in->Seek(before, FFS_BEGIN)) RaiseErrorMsg<Error>(Error::IOError, "Seek Failure in S_LoadXRef");
      return 1;
    }
    if (count < 0 || count > kPdfMaxObjNum) return 0;
    int32_t read = 0;
    // Reads as many entries as really follow, whatever the header announced. A next header such as
    // "5 2" ends the run because a number, not n or f, comes third. Extra entries are accepted,
    // missing ones fail below.
    for (;; ++read) {
      const int32_t entryStart = in->Tell();
      int32_t entryOffset = 0, generation = 0;
      const int kind = ReadEntry(&entryOffset, &generation);
      if (kind == 0) {
        if (!in->Seek(entryStart, FFS_BEGIN)) RaiseErrorMsg<Error>(Error::IOError, "Seek Failure in S_LoadXRef");
        break;
      }
      // The entry "0000000000 65535 f" belongs to object 0, so a subsection headed "1 5" that
      // begins with it is numbered from 0.
      if (read == 0 && entryOffset == 0 && generation == 65535 && kind < 0) first = 0;
      const int32_t number = first + read;
      if (number > kPdfMaxObjNum) return 0;
      doc->RaiseLastObj(number);
      PdfXRefEntry* e = doc->Entry(number);
      if (!Writable(e)) continue;
      ClearObject(e);
      e->offset = kind > 0 ? static_cast<int32_t>(static_cast<int64_t>(doc->fOffsetBias) + entryOffset > INT32_MAX
                                                     ? 0
                                                     : doc->fOffsetBias + entryOffset)
                           : -entryOffset;
      e->generation = static_cast<uint16_t>(kind > 0 && generation > 65535 ? 65535 : generation);
      e->objStm = 0;
    }
    if (read < count) return 0;
  }
}

// Offset 0 means reading on from the current position. The dictionary returned is a new reference,
// null when no trailer follows.
PdfDictionary* PdfXRefReader::ReadTrailer(int32_t offset) {
  FFs* in = doc->fFile;
  if (offset && !in->Seek(offset, FFS_BEGIN)) return nullptr;
  for (int c; (c = FFS_PeekC(in)) >= 0 && c != 't';) FFS_GetC(in);
  int32_t integer;
  double real;
  char text[kPdfTokenBuffer];
  if (PdfLex_NextToken(in, &integer, &real, text) != kTokKeyword || std::strcmp(text, "trailer") != 0) return nullptr;
  PdfItem* object = PdfItem_Parse(doc, nullptr, in);
  PdfDictionary* dict = object ? object->AsDictionary() : nullptr;
  if (!dict) {
    gco_Release(object);
    return nullptr;
  }
  const int32_t end = in->Tell();
  if (end > doc->fTrailerEnd) doc->fTrailerEnd = end;
  return dict;
}

// Tests whether the entry's offset leads to the matching header, "7 0 obj" for object 7 of
// generation 0. Entries with nothing to probe, such as free, loaded or object-stream ones, pass; a
// number above the last object fails.
bool PdfXRefReader::CheckObject(int32_t number) {
  if (number > doc->fLastObj) return false;
  PdfXRefEntry* e = doc->PeekEntry(number);
  if (!e || e->object || e->offset <= 0 || e->objStm) return true;
  FFs* in = doc->fFile;
  if (!in->Seek(e->offset, FFS_BEGIN)) return false;
  int32_t a = 0, b = 0;
  double real;
  char text[kPdfTokenBuffer];
  return PdfLex_NextToken(in, &a, &real, text) == kTokInteger && a == number &&
         PdfLex_NextToken(in, &b, &real, text) == kTokInteger && b == e->generation &&
         PdfLex_NextToken(in, &a, &real, text) == kTokObj;
}

int PdfXRefReader::LoadXRefTables() {
  std::set<int32_t> visited;
  int32_t offset = doc->fXrefOffset;
  bool ok = true;
  while (offset != 0 && visited.insert(offset).second) {
    if (!LoadTable(offset)) {
      ok = false;
      break;
    }
    PdfDictionary* trailer = ReadTrailer(0);
    if (!trailer) {
      ok = false;
      break;
    }
    // The newest trailer is kept, unless it holds nothing but /Prev; then an older one replaces
    // it.
    const bool onlyPrev = doc->fTrailer && doc->fTrailer->Count() == 1 && doc->fTrailer->GetRaw("/Prev");
    if (!doc->fTrailer || onlyPrev) {
      trailer->AddRef();
      doc->ReplaceTrailer(trailer);
    }
    const int32_t prev = trailer->GetInt("/Prev", 0);
    trailer->Release();
    offset = prev ? prev + doc->fOffsetBias : 0;
  }
  const int32_t last = doc->fLastObj;
  // Probing the first, last and middle objects catches tables whose offsets are shifted without
  // visiting every entry. On failure the trailer is dropped.
  if (ok && doc->fTrailer && CheckObject(1) && CheckObject(last) && CheckObject(last / 2) && doc->FinishTrailer()) {
    return 1;
  }
  gco_Release(doc->fTrailer);
  doc->fTrailer = nullptr;
  return 0;
}

}  // namespace pdfengine
