#include "pdfengine/ffs/ffsccitt.h"

#include <algorithm>
#include <cstring>

#include "pdfengine/gco/errmgr.h"
#include "raster/CcittDecoder.h"
#include "raster/CcittEncoder.h"

namespace pdfengine {

GCO_DEFINE_CLASS(FFsCcitt, FFswEOD);

namespace {

OXU::CcittParams CoderParams(const FFsCcittParams& p) {
  OXU::CcittParams c;
  c.k = p.K;
  c.endOfLine = p.EndOfLine != 0;
  c.byteAlign = p.EncodedByteAlign != 0;
  c.columns = p.Columns;
  c.rows = std::max(p.Rows, 0);
  c.endOfBlock = p.EndOfBlock != 0;
  return c;
}

void Complement(uint8_t* from, uint8_t* to) {
  for (; from < to; ++from) *from = static_cast<uint8_t>(~*from);
}

}  // namespace

FFsCcitt::FFsCcitt() = default;
FFsCcitt::~FFsCcitt() = default;

FFsCcitt* FFsCcitt::New(FFs* file, const FFsCcittParams& params, uint32_t mode) {
  FFsCcittParams p = params;
  if (p.Columns == 0) p.Columns = 1728;
  if (p.Columns < 0) RaiseError<FFsError>(FFsError::RangeCheck);
  if (p.Columns > kMaxColumns) RaiseError<FFsError>(FFsError::LimitCheck);
  const int32_t rowBytes = (p.Columns + 7) / 8;
  auto* s = FFsFilter_Make<FFsCcitt>(file, mode, nullptr, 2 * rowBytes);
  s->fParams = p;
  s->fRowBytes = rowBytes;
  if (mode & FFS_READ) {
    s->fDecoder = std::make_unique<OXU::CcittDecoder>(
        CoderParams(p), [s](uint8_t* buffer, size_t capacity) { return s->TakeInput(buffer, capacity); });
  } else {
    s->fEncoder = std::make_unique<OXU::CcittEncoder>(CoderParams(p), [s](const uint8_t* bytes, size_t count) {
      s->File->Write(bytes, static_cast<int32_t>(count));
    });
    s->fRow.resize(static_cast<size_t>(rowBytes));
  }
  return s;
}

// The decoder takes File's window as it stands, one window at a time.
size_t FFsCcitt::TakeInput(uint8_t* buffer, size_t capacity) {
  for (;;) {
    if (File->ReadPtr && File->ReadPtr >= File->ReadLimit) File->Fill();
    if (!File->ReadPtr) return 0;
    const size_t n = std::min<size_t>(capacity, File->ReadLimit - File->ReadPtr);
    if (n == 0) continue;
    std::memcpy(buffer, File->ReadPtr, n);
    fChunk = File->ReadPtr;
    File->ReadPtr += n;
    return n;
  }
}

// What follows the coded data goes back to File, as far as it is still in File's window.
void FFsCcitt::GiveBackUnusedInput() {
  if (!fDecoder || !fChunk || !File->ReadPtr) return;
  const size_t unused = std::min<size_t>(fDecoder->UnusedInput(), File->ReadPtr - fChunk);
  File->ReadPtr -= unused;
  fChunk = nullptr;
}

void FFsCcitt::PutRow(uint8_t* row) {
  std::memset(row, 0xFF, fRowBytes);
  for (size_t i = 0; i < fChanges.size(); i += 2) {
    const int32_t from = fChanges[i];
    const int32_t to = i + 1 < fChanges.size() ? fChanges[i + 1] : fParams.Columns;
    for (int32_t x = from; x < to; ++x) {
      if ((x & 7) == 0 && x + 8 <= to) {
        row[x >> 3] = 0;
        x += 7;
      } else {
        row[x >> 3] &= static_cast<uint8_t>(~(0x80 >> (x & 7)));
      }
    }
  }
}

// One row a fill: a row decoded before damage is delivered before the damage is reported.
int FFsCcitt::Fill() {
  if (EndReached()) return 0;
  uint8_t* out = Buffer;
  const int result = fDecoder->DecodeLine(fChanges);
  if (result == OXU::CcittDecoder::kBadPosition) RaiseError<Error>(Error::DataError);
  if (result == OXU::CcittDecoder::kLine) {
    PutRow(out);
    out += fRowBytes;
    if (fParams.EndOfBlock && fDecoder->TakeEndOfBlock()) EndOfData = 1;
  } else {
    EndOfData = 1;
  }
  if (EndOfData) GiveBackUnusedInput();
  if (fParams.BlackIs1) Complement(Buffer, out);
  return Deliver(out);
}

int FFsCcitt::FlushBuffer() {
  if (fParams.BlackIs1) Complement(Buffer, WritePtr);
  for (const uint8_t* p = Buffer; p < WritePtr;) {
    const size_t n = std::min<size_t>(fRow.size() - fRowFill, WritePtr - p);
    std::memcpy(fRow.data() + fRowFill, p, n);
    fRowFill += n;
    p += n;
    if (fRowFill == fRow.size()) {
      fEncoder->EncodeRow(fRow.data());
      fRowFill = 0;
    }
  }
  WritePtr = Buffer;
  return 1;
}

void FFsCcitt::EndEncoding() {
  FlushBuffer();
  fEncoder->Finish();
}

void FFsCcitt::Close() {
  if (Closed) return;
  if (FFS_IsRead(this) && (fParams.EndOfBlock || fParams.Rows == 0)) {
    FFswEOD::Flush();
    GiveBackUnusedInput();
  }
  FFswEOD::Close();
}

}  // namespace pdfengine
