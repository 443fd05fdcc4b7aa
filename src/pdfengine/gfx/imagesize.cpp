/*
 * Scales and crops images row by row, so no whole image is held in memory. One resampler works in
 * both directions: the push form spreads each written row over the target rows it covers, and the
 * pull form reads upstream rows until an outgoing row is full. Both follow one cycle: start a row,
 * step until it or the outgoing row is used up, and emit a full outgoing row before stepping
 * again. One-bit images and crops instead pick or copy bits from a buffered upstream row. Progress
 * is kept in the objects, so rows may be split over several calls, but each object makes a single
 * pass.
 */
#include "pdfengine/gfx/imagesize.h"

#include <algorithm>
#include <cstring>

#include "pdfengine/gco/rt_except.h"

namespace pdfengine {

GCO_DEFINE_CLASS(SizeImageTarget, ImageTarget);
GCO_DEFINE_CLASS(SizeImageSource, ImageSource);
GCO_DEFINE_CLASS(MonoSizer, ImageSource);
GCO_DEFINE_CLASS(CropImageSource, ImageSource);

namespace {

// The integer step and its fraction (in 1/256) of 256 × to / from; at least 1.
void Steps(int32_t to, int32_t from, int32_t* step, int32_t* fraction) {
  // From 300 to 100 this gives 25600 / 300 = 85, remainder 100, and the fraction 100 * 256 / 300 =
  // 85. The product is 64-bit because 256 times a large size overflows 32 bits.
  const int64_t scaled = int64_t{256} * to;
  *step = from > 0 ? static_cast<int32_t>(scaled / from) : 1;
  *fraction = from > 0 ? static_cast<int32_t>((scaled % from) * 256 / from) : 0;
  if (*step == 0) *step = 1;
}

}  // namespace

// The running counters are not reset here, so this relies on a freshly constructed resampler.
void ImageResampler::Setup(const ImageInfo& in, const ImageInfo& out) {
  sourceWidth = in.Width;
  sourceRows = in.Height;
  targetWidth = out.Width;
  targetRows = out.Height;
  components = out.NComponents;
  sourceRowBytes = static_cast<int32_t>(IMAGE_DATABYTES_PERROW(&in));
  targetRowBytes = static_cast<int32_t>(IMAGE_DATABYTES_PERROW(&out));
  cells = targetWidth * components;
  accumulator.assign(static_cast<size_t>(std::max(cells, 0)), 0);
  Steps(targetWidth, sourceWidth, &xStep, &xFraction);
  Steps(targetRows, sourceRows, &yStep, &yFraction);
  wide = in.BitsPerComponent == 16;
}

// Walks the incoming and outgoing pixels together, sharing out each incoming weight. From 3 pixels
// to 2 the step is 170 and the fraction 170, so the first outgoing pixel takes all 170 of pixel 0
// and 86 of the 171 that pixel 1 carries.
void ImageResampler::Deposit(const uint8_t* row, uint32_t weight) {
  if (clear) {
    std::fill(accumulator.begin(), accumulator.end(), 0);
    clear = false;
  }
  int32_t out = 0, in = 0;
  uint32_t capacity = 256, fractionSum = 0;
  auto carry = [&] {
    // Each incoming pixel carries the step and, every so often, one more for the fraction.
    uint32_t e = static_cast<uint32_t>(xStep);
    fractionSum += static_cast<uint32_t>(xFraction);
    if (fractionSum >= 256) {
      fractionSum -= 256;
      ++e;
    }
    return e;
  };
  uint32_t e = carry();
  while (in < sourceWidth && out < targetWidth) {
    // Taking the smaller of the two uses up at least one of them, so every pass moves on by a
    // pixel on one side or both.
    const uint32_t m = std::min(capacity, e);
    uint64_t* cell = &accumulator[static_cast<size_t>(out) * components];
    for (int32_t c = 0; c < components; ++c) cell[c] += uint64_t{weight} * m * Sample(row, int64_t{in} * components + c);
    if (m == capacity) {
      ++out;
      capacity = 256;
    } else {
      capacity -= m;
    }
    if (m == e) {
      ++in;
      e = carry();
    } else {
      e -= m;
    }
  }
  // Incoming pixels that ran out first leave the last complete outgoing pixel repeated.
  for (int32_t c = std::max(out, 1) * components; c < cells; ++c) accumulator[c] = accumulator[c - components];
}

// Call this only when rowWeight is 0, since any weight left over from the previous row is
// overwritten.
void ImageResampler::StartRow() {
  rowWeight = yStep;
  yFractionSum += yFraction;
  if (yFractionSum >= 256) {
    yFractionSum -= 256;
    ++rowWeight;
  }
}

// After a true result, Emit must run before the next call: with rowCapacity at 0 nothing more is
// deposited and rowWeight stops falling. An incoming row may still have weight left then, as when
// enlarging, and goes on into the next outgoing row.
bool ImageResampler::Step(const uint8_t* row) {
  const int32_t d = std::min(rowWeight, rowCapacity);
  Deposit(row, static_cast<uint32_t>(d));
  rowWeight -= d;
  rowCapacity -= d;
  return rowCapacity == 0;
}

void ImageResampler::Emit(uint8_t* dst) {
  for (int32_t c = 0; c < cells; ++c) {
    // The shift divides by the full weight of 256 * 256: a constant sample of 200 adds up to 200 *
    // 65536 and comes out as 200.
    const uint64_t v = accumulator[c] >> 16;
    if (wide) {
      dst[2 * c] = static_cast<uint8_t>(v >> 8);
      dst[2 * c + 1] = static_cast<uint8_t>(v);
    } else {
      dst[c] = static_cast<uint8_t>(v);
    }
  }
  ++rowsOut;
  // The sums are only marked as stale; the next Deposit zeroes them before adding.
  clear = true;
  rowCapacity = 256;
}

SizeImageTarget* SizeImageTarget::New(const ImageInfo* info, ImageTarget* target) {
  const ImageInfo* t = target->GetInfo();
  rt_Check(t->NComponents == info->NComponents, "assert: target_info->NComponents == source->NComponents");
  rt_Check(t->BitsPerComponent == 8, "assert: target_info->BitsPerComponent == 8");
  rt_Check(info->BitsPerComponent == 8, "assert: source->BitsPerComponent == 8");
  auto* sizer = gco_New<SizeImageTarget>();
  // Callers see the geometry of the rows they write, not that of the target.
  sizer->Info = *info;
  sizer->fTarget = target;
  sizer->fResampler.Setup(*info, *t);
  sizer->fOut.assign(static_cast<size_t>(std::max(sizer->fResampler.targetRowBytes, 1)), 0);
  return sizer;
}

bool SizeImageTarget::Distribute(const uint8_t* row) {
  ImageResampler& r = fResampler;
  r.StartRow();
  while (r.rowWeight > 0) {
    if (r.Step(row)) {
      r.Emit(fOut.data());
      fTarget->WriteRows(fOut.data(), 1);
      if (r.rowsOut >= r.targetRows) return false;
    }
  }
  return true;
}

int32_t SizeImageTarget::WriteRows(const uint8_t* src, int32_t n) {
  ImageResampler& r = fResampler;
  if (r.rowsOut >= r.targetRows) return 0;
  for (int32_t i = 0; i < n; ++i) {
    ++r.rowsIn;
    // The target is full, so the rows after this one are not consumed and the count says so.
    if (!Distribute(src + int64_t{i} * r.sourceRowBytes)) return i + 1;
  }
  // Truncated steps can leave the last outgoing row just short. From 3 rows to 2 the weights are
  // 170, 171 and 170, which is 511 of the 512 needed, so the last row is distributed again to
  // supply the missing 1. With n at 0 there is no last row to point at.
  if (r.rowsIn < r.sourceRows || n == 0) return n;
  // Every incoming row is in: the last one fills the rows still missing.
  const uint8_t* last = src + int64_t{n - 1} * r.sourceRowBytes;
  while (Distribute(last)) {
  }
  return n;
}

ImageSource* SizeImageSource::New(ImageSource* upstream, const ImageInfo* info) {
  const ImageInfo* s = upstream->GetInfo();
  if (s->BitsPerComponent == 1) return MonoSizer::New(upstream, info);
  rt_Check(s->NComponents == info->NComponents, "assert: source_info->NComponents == target.NComponents");
  rt_Check(s->BitsPerComponent == 8 || s->BitsPerComponent == 16,
           "assert: source_info->BitsPerComponent == 8 || source_info->BitsPerComponent == 16");
  rt_Check(info->BitsPerComponent == 8 || info->BitsPerComponent == 16,
           "assert: target.BitsPerComponent == 8 || target.BitsPerComponent == 16");
  // The resampler keeps the depth: samples are resized at the upstream's.
  rt_Check(info->BitsPerComponent == s->BitsPerComponent, "assert: target.BitsPerComponent == source.BitsPerComponent");
  auto* sizer = gco_New<SizeImageSource>();
  sizer->Info = *info;
  Image::InitInfo(&sizer->Info);
  sizer->fUpstream = upstream;
  sizer->fResampler.Setup(*s, sizer->Info);
  sizer->fRow.assign(static_cast<size_t>(std::max(sizer->fResampler.sourceRowBytes, 1)), 0);
  sizer->fScratch = sizer->fRow;
  return sizer;
}

SizeImageSource::~SizeImageSource() {
  // The upstream is read to its end, so that a stream under it stands behind the image.
  if (fUpstream) {
    // This ends only when the upstream returns something other than 1, so a source must report its
    // end that way.
    while (fUpstream->ReadRows(fScratch.data(), 1) == 1) {
    }
  }
  gco_Release(fUpstream);
}

int32_t SizeImageSource::ReadRows(uint8_t* dst, int32_t n) {
  ImageResampler& r = fResampler;
  n = std::min(n, r.targetRows - r.rowsOut);
  if (n <= 0) return 0;
  for (int32_t i = 0; i < n; ++i) {
    for (;;) {
      // Weight left from the current row is spent first, even when it was read in an earlier call.
      if (r.rowWeight == 0) {
        // An upstream that ends early leaves its last row, which fills the rest.
        if (r.rowsIn < r.sourceRows) {
          // Reading into the spare buffer keeps the last good row intact if the read fails. If the
          // very first read fails, the zeros set at creation are used.
          if (fUpstream->ReadRows(fScratch.data(), 1) == 1) fRow.swap(fScratch);
          // Failed reads count too, so the upstream is asked at most sourceRows times here; after
          // that the row in hand is replayed until the target is full.
          ++r.rowsIn;
        }
        r.StartRow();
      }
      if (r.Step(fRow.data())) break;
    }
    r.Emit(dst);
    dst += r.targetRowBytes;
  }
  return n;
}

MonoSizer* MonoSizer::New(ImageSource* upstream, const ImageInfo* info) {
  const ImageInfo* s = upstream->GetInfo();
  rt_Check(s->NComponents == info->NComponents, "assert: source_info->NComponents == target->NComponents");
  rt_Check(s->BitsPerComponent == 1, "assert: source_info->BitsPerComponent == 1");
  rt_Check(info->BitsPerComponent == 1, "assert: target->BitsPerComponent == 1");
  auto* sizer = gco_New<MonoSizer>();
  sizer->Info = *info;
  Image::InitInfo(&sizer->Info);
  sizer->fUpstream = upstream;
  sizer->fSourceRows = s->Height;
  sizer->fTargetRows = info->Height;
  sizer->fSourceWidth = s->Width;
  // Source pixels per target pixel in 1/256. From 10 to 4 pixels this is 640, so the columns
  // picked are 0, 2, 5 and 7.
  sizer->fXStep = info->Width > 0 ? int64_t{256} * s->Width / info->Width : 0;
  sizer->fIn.assign(static_cast<size_t>(std::max<int64_t>(IMAGE_DATABYTES_PERROW(s), 1)), 0);
  sizer->fScratch = sizer->fIn;
  sizer->fOut.assign(static_cast<size_t>(std::max<int64_t>(IMAGE_DATABYTES_PERROW(&sizer->Info), 1)), 0);
  return sizer;
}

MonoSizer::~MonoSizer() {
  if (fUpstream) {
    while (fUpstream->ReadRows(fScratch.data(), 1) == 1) {
    }
  }
  gco_Release(fUpstream);
}

// On failure fIn and fDirty stay as they were, so the previous row is delivered again.
bool MonoSizer::ReadUpstream() {
  ++fRead;
  if (fUpstream->ReadRows(fScratch.data(), 1) != 1) return false;
  fIn.swap(fScratch);
  fDirty = true;
  return true;
}

int32_t MonoSizer::ReadRows(uint8_t* dst, int32_t n) {
  n = std::min(n, Info.Height - fDelivered);
  if (n <= 0) return 0;
  if (!fStarted) {
    fStarted = true;
    // When enlarging or keeping the height, the first sum does not exceed fTargetRows, so row 0
    // has to be loaded beforehand. When shrinking, the loop below reads it, and a read here would
    // shift every pick by one row.
    if (fSourceRows <= fTargetRows) ReadUpstream();
  }
  const int32_t components = Info.NComponents;
  const size_t outBytes = static_cast<size_t>(IMAGE_DATABYTES_PERROW(&Info));
  for (int32_t i = 0; i < n; ++i) {
    fYSum += fSourceRows;
    // From 2 rows to 4 the sums pick rows 0, 0, 1, 1. From 4 rows to 2 they pick rows 0 and 2,
    // with row 1 read and overwritten.
    while (fYSum > fTargetRows) {
      fYSum -= fTargetRows;
      ReadUpstream();
    }
    // A repeated row reuses fOut; it is rebuilt only after a new upstream row has arrived.
    if (fDirty) {
      // The loop only sets bits, so the ones from the previous row must be cleared first.
      std::fill(fOut.begin(), fOut.end(), 0);
      for (int64_t j = 0; j < Info.Width; ++j) {
        const int64_t from = std::min<int64_t>((j * fXStep) >> 8, fSourceWidth - 1);
        for (int32_t c = 0; c < components; ++c) {
          const int64_t s = from * components + c, d = j * components + c;
          // Bits are numbered from the most significant: bit 10 is in byte 1, shifted down by 5.
          if (fIn[s >> 3] >> (7 - (s & 7)) & 1) fOut[d >> 3] |= static_cast<uint8_t>(0x80 >> (d & 7));
        }
      }
      fDirty = false;
    }
    std::memcpy(dst, fOut.data(), outBytes);
    dst += outBytes;
    ++fDelivered;
  }
  return n;
}

CropImageSource* CropImageSource::New(ImageSource* upstream, int32_t x, int32_t y, int32_t width, int32_t height) {
  const ImageInfo* s = upstream->GetInfo();
  const int32_t bits = s->BitsPerComponent;
  if (width <= 0 || height <= 0) return nullptr;
  if (bits != 1 && bits != 8 && bits != 16) return nullptr;
  // Rows are copied as whole bytes without shifting, so a one-bit rectangle has to start on a byte
  // boundary.
  if (bits == 1 && x % 8 != 0) return nullptr;
  // A rectangle reaching outside the image is refused.
  if (x < 0 || y < 0 || int64_t{x} + width > s->Width || int64_t{y} + height > s->Height) return nullptr;
  auto* crop = gco_New<CropImageSource>();
  crop->Info = *s;
  crop->Info.Width = width;
  crop->Info.Height = height;
  crop->fUpstream = upstream;
  crop->fRow.assign(static_cast<size_t>(std::max<int64_t>(IMAGE_DATABYTES_PERROW(s), 1)), 0);
  crop->fY = y;
  // Byte position of the left edge: x = 10 with three 8-bit components gives 30.
  crop->fOffset = int64_t{bits} * s->NComponents * x / 8;
  crop->fCopy = (int64_t{bits} * s->NComponents * width + 7) / 8;
  rt_Check(crop->fCopy == IMAGE_DATABYTES_PERROW(&crop->Info), "assert: self->copyBytes == IMAGE_DATABYTES_PERROW(&target)");
  return crop;
}

// Unlike the sizers, this does not read the upstream to its end, so rows below the rectangle may
// remain unread.
CropImageSource::~CropImageSource() { gco_Release(fUpstream); }

int32_t CropImageSource::ReadRows(uint8_t* dst, int32_t n) {
  // Rows above the rectangle are read and dropped on the first call. If the upstream fails here,
  // fRead keeps the position and a later call resumes from it.
  while (fRead < fY) {
    if (fUpstream->ReadRows(fRow.data(), 1) != 1) return 0;
    ++fRead;
  }
  // fRead counts the skipped rows as well, so the limit is the rectangle's bottom edge in upstream
  // rows.
  n = std::min(n, fY + Info.Height - fRead);
  int32_t done = 0;
  for (; done < n; ++done) {
    // An early end gives a short count; no row is repeated to fill the rectangle.
    if (fUpstream->ReadRows(fRow.data(), 1) != 1) break;
    ++fRead;
    std::memcpy(dst, fRow.data() + fOffset, static_cast<size_t>(fCopy));
    dst += fCopy;
  }
  return done;
}

}  // namespace pdfengine
