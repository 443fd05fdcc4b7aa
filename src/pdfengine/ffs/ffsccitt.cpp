#include "pdfengine/ffs/ffsccitt.h"

#include <algorithm>
#include <cstring>

#include "pdfengine/gco/errmgr.h"
#include "raster/CcittDecoder.h"
#include "raster/CcittEncoder.h"
#include "raster/CcittRows.h"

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

// The row with 0 for black: the decoder's runs inked as 1 bits, turned over unless BlackIs1.
void FFsCcitt::PutRow(uint8_t* row) {
  OXU::InkChanges(fChanges, fParams.Columns, row);
  if (!fParams.BlackIs1) Complement(row, row + fRowBytes);
}

// A row decoded before damage is delivered before the damage is reported.
uint8_t* FFsCcitt::DecodeRows(uint8_t* out, uint8_t* end) {
  while (end - out >= fRowBytes && !EndOfData) {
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
  }
  return out;
}

// One row a fill.
int FFsCcitt::Fill() {
  if (EndReached()) return 0;
  return Deliver(DecodeRows(Buffer, Buffer + fRowBytes));
}

int32_t FFsCcitt::Read(void* destination, int32_t count) {
  return ReadInPlace(destination, count, fRowBytes, [this](uint8_t* out, uint8_t* end) { return DecodeRows(out, end); });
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
