/*
 * Presents chosen byte ranges of a random-access source as one continuous read-only stream. The
 * position is the pair fCurrent and fRangePosition, which marks where the source will be read
 * next, not what the caller has consumed. Fill advances it across ranges, Seek sets it from a
 * stream offset by way of fStarts, and Tell turns it back into one.
 */
#include "pdfengine/ffs/ffsmask.h"

#include <algorithm>
#include <limits>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_alloc.h"

namespace pdfengine {

GCO_DEFINE_CLASS(FFsMask, FFswEOD);

FFsMask* FFsMask::New(FFs* source, int32_t count, const int32_t* offsets, const int32_t* lengths) {
  if (!FFS_IsRead(source) || !FFS_IsRandom(source) || count == 0) return nullptr;
  auto* s = FFsFilter_Make<FFsMask>(source, FFS_READ | FFS_RANDOM);
  s->fCount = count;
  // Copied because the lengths are changed below and both arrays are needed for the filter's whole
  // life.
  s->fOffsets = static_cast<int32_t*>(rt_memdupX(offsets, count, sizeof(int32_t)));
  s->fLengths = static_cast<int32_t*>(rt_memdupX(lengths, count, sizeof(int32_t)));
  s->fStarts = static_cast<int32_t*>(rt_allocX(count, sizeof(int32_t)));
  int64_t total = 0;
  for (int32_t i = 0; i < count; ++i) {
    s->fLengths[i] = std::max(s->fLengths[i], 0);
    // Offsets 10 and 50 with lengths 5 and 20 give starts 0 and 5 and a total of 25.
    s->fStarts[i] = static_cast<int32_t>(total);
    total += s->fLengths[i];
    if (total > std::numeric_limits<int32_t>::max()) {
      s->Release();
      RaiseError<FFsError>(FFsError::LimitCheck);
    }
  }
  s->fTotal = static_cast<int32_t>(total);
  source->Seek(s->fOffsets[0], FFS_BEGIN);
  return s;
}

FFsMask::~FFsMask() {
  rt_free(fOffsets);
  rt_free(fLengths);
  rt_free(fStarts);
}

Generic* FFsMask::Clone() const { return FFs::Clone(); }

void FFsMask::SetProgress(FFsProgressFn callback, void* data) {
  fProgress = callback;
  fProgressData = data;
  // No percentage equals -1, so the next report always reaches the callback.
  fLastPercent = -1;
}

void FFsMask::ReportProgress() {
  if (!fProgress || fTotal == 0) return;
  const float position = static_cast<float>(static_cast<uint32_t>(Tell()));
  const int percent = static_cast<int>(position * 100.0f / static_cast<float>(static_cast<uint32_t>(fTotal)));
  if (percent == fLastPercent) return;
  fLastPercent = percent;
  if (fProgress(percent, fProgressData)) RaiseError<FFsError>(FFsError::Abort);
}

int FFsMask::Fill() {
  // Comes before the end test, so that 100 percent can still be reported once everything has been
  // read.
  ReportProgress();
  if (EndReached()) return 0;
  const int32_t wanted = fOffsets[fCurrent] + fRangePosition;
  // The source may have been moved by another user since the last fill.
  if (File->Tell() != wanted) File->Seek(wanted, FFS_BEGIN);
  uint8_t* out = Buffer;
  uint8_t* const end = Buffer + BufferSize;
  while (out < end && !EndOfData) {
    // A loop step rather than a single move, so empty ranges are passed over.
    if (fRangePosition >= fLengths[fCurrent]) {
      if (fCurrent + 1 >= fCount || !File->Seek(fOffsets[fCurrent + 1], FFS_BEGIN)) {
        EndOfData = 1;
        break;
      }
      ++fCurrent;
      fRangePosition = 0;
      continue;
    }
    const int32_t n = static_cast<int32_t>(std::min<ptrdiff_t>(fLengths[fCurrent] - fRangePosition, end - out));
    const int32_t read = File->Read(out, n);
    // A source that ends inside a range ends the whole stream; later ranges are not tried.
    if (read < n) EndOfData = 1;
    fRangePosition += read;
    out += read;
  }
  return Deliver(out);
}

int FFsMask::Seek(int32_t offset, int origin) {
  int64_t target = offset;
  if (origin == FFS_CURRENT) target += Tell();
  else if (origin == FFS_END) target += fTotal;
  else rt_Check(origin == FFS_BEGIN, "assert: 0");
  if (target <= 0) {
    fCurrent = 0;
    fRangePosition = 0;
  } else if (target < fTotal) {
    // Ends because 0 < target < fTotal lies in exactly one non-empty range. In the example above,
    // target 7 gives range 1, position 2, source offset 52.
    fCurrent = 0;
    while (!(fStarts[fCurrent] <= target && target < fStarts[fCurrent] + fLengths[fCurrent])) ++fCurrent;
    fRangePosition = static_cast<int32_t>(target - fStarts[fCurrent]);
  } else {
    fCurrent = fCount - 1;
    fRangePosition = fLengths[fCurrent];
  }
  File->Seek(fOffsets[fCurrent] + fRangePosition, FFS_BEGIN);
  // The buffered bytes belong to the old position. Tell needs them, so they are dropped only after
  // its use above.
  EmptyReadWindow();
  EndOfData = 0;
  return 1;
}

int32_t FFsMask::Tell() {
  const int32_t unread = ReadPtr ? static_cast<int32_t>(ReadLimit - ReadPtr) : 0;
  return fStarts[fCurrent] + fRangePosition - unread;
}

int32_t FFsMask::Length() { return fTotal; }

int FFsMask::FlushBuffer() { rt_Fatal("assert: 0"); }

}  // namespace pdfengine
