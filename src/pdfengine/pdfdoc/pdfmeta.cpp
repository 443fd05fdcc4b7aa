// The document's and pages' piece information and the catalog's XMP metadata.
#include <cstring>

#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdstream.h"

namespace pdfengine {

namespace {

constexpr int32_t kFormatSize = 256;

// Follows /PieceInfo, then name, then /Private, and answers null at the first step that is
// missing. The name is looked up as a key like the others, with its leading slash.
PdfDictionary* PrivateData(PdfDictionary* holder, const char* name) {
  PdfDictionary* pieces = holder ? holder->GetDict("/PieceInfo") : nullptr;
  PdfDictionary* piece = pieces ? pieces->GetDict(name) : nullptr;
  return piece ? piece->GetDict("/Private") : nullptr;
}

PdfDiterator* PieceIterator(PdfDictionary* holder) {
  PdfDictionary* pieces = holder ? holder->GetDict("/PieceInfo") : nullptr;
  return pieces ? pieces->NewIterator() : nullptr;
}

}  // namespace

PdfDictionary* PdfDoc::GetPieceData(const char* name) { return PrivateData(GetRoot(), name); }

PdfDictionary* PdfDoc::GetPagePieceData(int32_t index, const char* name) {
  return PrivateData(PageDict(index), name);
}

PdfDiterator* PdfDoc::GetPieceInfo() { return PieceIterator(GetRoot()); }

PdfDiterator* PdfDoc::GetPagePieceInfo(int32_t index) { return PieceIterator(PageDict(index)); }

// Null when the object is null or no stream; otherwise the caller releases the reader, as
// GetMetadata does below.
FFs* PdfDoc::OpenStreamData(PdfItem* object) {
  PdfStream* stream = object ? object->AsStream() : nullptr;
  return stream ? stream->OpenRead() : nullptr;
}

FFsBuf* PdfDoc::GetMetadata() {
  // The text is read once and kept. fMetadata is set only after the whole copy succeeded, so a
  // failed read leaves it null and the next call tries again.
  if (!fMetadata) {
    PdfDictionary* root = GetRoot();
    PdfStream* stream = root ? root->GetStream("/Metadata") : nullptr;
    if (!stream) return nullptr;
    FFsBuf* text = FFsBuf::NewOwnedWriter();
    try {
      FFs* data = stream->OpenRead();
      try {
        data->CopyTo(text);
      } catch (...) {
        data->Release();
        throw;
      }
      data->Release();
      // The closing zero lets GetMetadataProperty search the buffer with strstr and strchr.
      FFS_PutC(text, 0);
    } catch (...) {
      text->Release();
      throw;
    }
    fMetadata = text;
  }
  // Callers share one buffer and its position, so a new call rewinds it for earlier holders too.
  // Each caller releases the reference it gets.
  fMetadata->Rewind();
  fMetadata->AddRef();
  return fMetadata;
}

int32_t PdfDoc::GetMetadataProperty(const char* element, char* destination, int32_t size) {
  FFsBuf* metadata = GetMetadata();
  if (!metadata) return 0;
  int32_t length = 0;
  const char* text = reinterpret_cast<const char*>(metadata->GetBuffer(&length, nullptr));
  const char* end = text + length;
  // A plain text search, not XML parsing: "<dc:format> application/pdf </dc:format>" gives the 15
  // characters between the tags, trimmed. If another tag follows directly, the result is empty.
  const char* at = std::strstr(text, element);
  const char* open = at ? std::strchr(at, '>') : nullptr;
  const char* close = open ? std::strchr(open + 1, '<') : nullptr;
  int32_t n = 0;
  if (close && close <= end) {
    const char* first = open + 1;
    while (first < close && static_cast<uint8_t>(*first) <= 0x20) ++first;
    const char* last = close;
    while (last > first && static_cast<uint8_t>(last[-1]) <= 0x20) --last;
    n = static_cast<int32_t>(last - first);
    if (destination && size > 0) {
      // With a destination the answer is the length actually copied, without one the full length;
      // 0 stands for both a missing and an empty element.
      if (n > size - 1) n = size - 1;
      std::memcpy(destination, first, static_cast<size_t>(n));
      destination[n] = 0;
    }
  }
  metadata->Release();
  return n;
}

// Answers 1 for application/pdf, -1 for another format and 0 for none, in which case destination
// is left untouched.
int PdfDoc::GetMetadataFormat(char* destination, int32_t size) {
  char format[kFormatSize + 1];
  if (!GetMetadataProperty("dc:format", format, kFormatSize)) return 0;
  if (destination && size >= 0) {
    std::strncpy(destination, format, static_cast<size_t>(size));
    // strncpy writes no terminator when the text fills the buffer. A cut here does not affect the
    // answer, which compares the local copy.
    if (size > 0) destination[size - 1] = 0;
  }
  return std::strcmp(format, "application/pdf") == 0 ? 1 : -1;
}

}  // namespace pdfengine
