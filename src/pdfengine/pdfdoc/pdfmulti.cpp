#include "pdfengine/pdfdoc/pdfmulti.h"

#include <cstring>
#include <utility>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/ffs/ffsbase.h"
#include "pdfengine/ffs/ffsmask.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/pdfdoc/pdfdoc.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PdfMulti, Pdf);

namespace {

constexpr char kHeader[] = "%PDF-1.";
constexpr char kEnd[] = "%%EOF";
constexpr int32_t kHeaderLength = 7, kEndLength = 5;

// The byte ranges of the files stored one after another in the stream. A part opens at a header;
// the next header closes it at the last end marker seen so far. A header with no end marker
// before it moves the part's end there and leaves the part open (a file that embeds a header in
// its data). The data's end closes the last part.
std::vector<std::pair<int32_t, int32_t>> FindParts(FFs* stream) {
  std::vector<std::pair<int32_t, int32_t>> parts;
  int32_t start = -1, end = -1;
  bool endSeen = false;
  uint8_t chunk[65536 + kHeaderLength];
  int32_t carried = 0, base = 0;  // bytes kept from the last chunk; the offset of chunk[0]
  for (;;) {
    const int32_t n = stream->Read(chunk + carried, 65536);
    const int32_t available = carried + (n > 0 ? n : 0);
    const bool last = n <= 0;
    // Markers that might run past the available bytes wait for the next chunk.
    const int32_t scanLimit = last ? available : available - (kHeaderLength - 1);
    int32_t i = 0;
    for (; i < scanLimit; ++i) {
      if (chunk[i] != '%') continue;
      const int32_t left = available - i;
      if (left >= kHeaderLength && !std::memcmp(chunk + i, kHeader, kHeaderLength)) {
        if (start < 0) {
          start = base + i, end = -1, endSeen = false;
        } else if (endSeen) {
          parts.emplace_back(start, end);
          start = base + i, end = -1, endSeen = false;
        } else {
          end = base + i;
        }
      } else if (start >= 0 && left >= kEndLength && !std::memcmp(chunk + i, kEnd, kEndLength)) {
        end = base + i + kEndLength;
        endSeen = true;
      }
    }
    if (last) {
      if (start >= 0) parts.emplace_back(start, end >= 0 ? end : base + available);
      return parts;
    }
    carried = available - i;
    std::memmove(chunk, chunk + i, static_cast<size_t>(carried));
    base += i;
  }
}

}  // namespace

Pdf* PdfMulti::OpenStream(FFs* stream) {
  if (!FFS_IsRandom(stream)) {
    stream->Release();
    return nullptr;
  }
  std::vector<Part> parts;
  int32_t total = 0;
  auto releaseParts = [&] {
    for (Part& part : parts) gco_Release(part.doc);
  };
  try {
    stream->Seek(0, FFS_BEGIN);
    for (const auto& [start, end] : FindParts(stream)) {
      const int32_t length = end - start;
      FFs* window = FFsMask::New(stream, 1, &start, &length);
      PdfDoc* doc = window ? PdfDoc::Open(&PdfDoc::gClass, window, nullptr) : nullptr;
      if (!doc) break;  // the first part that does not open ends the reading
      parts.push_back(Part{doc, 0, start, end});  // held before its pages are counted
      parts.back().pages = doc->GetPageCount();
      total += parts.back().pages;
    }
  } catch (...) {
    releaseParts();
    stream->Release();
    throw;
  }
  stream->Release();
  if (parts.empty()) return nullptr;
  if (parts.size() == 1) return Pdf::New(parts.front().doc);
  auto* multi = static_cast<PdfMulti*>(Wrap(Class(), parts.front().doc));
  parts.front().doc->AddRef();  // the first part's document is also the interface's own
  multi->fParts = std::move(parts);
  multi->fTotalPages = total;
  return multi;
}

Pdf* PdfMulti::Open(const char* path) {
  FFs* stream = FFsOS::Open(path, FFS_READ);
  return stream ? OpenStream(stream) : nullptr;
}

PdfMulti::~PdfMulti() {
  for (Part& part : fParts) gco_Release(part.doc);
}

PdfPage* PdfMulti::GetPage(int32_t index) {
  if (index < 0 || index >= fTotalPages) RaiseError<PdfException>(PdfException::RangeCheck);
  for (const Part& part : fParts) {
    if (index < part.pages) return part.doc->GetPage(index);
    index -= part.pages;
  }
  return nullptr;
}

}  // namespace pdfengine
