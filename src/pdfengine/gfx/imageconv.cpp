/*
 * Converts image rows on demand, as stages that each wrap an upstream source and describe their
 * own output in Info. Most stages implement only ConvertRow, which turns the upstream row in
 * RowBuffer, laid out by SourceInfo, into one row at dst, laid out by Info; their New functions
 * call OutputChanged after altering Info. The filters with their own ReadRows pass upstream rows
 * through and at most edit them in place. The colour key pair shares state: reading image rows
 * fills the mask rows, which must be taken before the next image read. An alpha stage with an
 * explicit mask pulls image and mask in step.
 */
#include "pdfengine/gfx/imageconv.h"

#include <algorithm>
#include <cstring>

#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gfx/clrcmmi.h"
#include "pdfengine/gfx/clrmgr.h"
#include "pdfengine/gfx/clrrow.h"
#include "pdfengine/gfx/image.h"

namespace pdfengine {

GCO_DEFINE_CLASS(ImageSourceNot, ImageSourceFilter);
GCO_DEFINE_CLASS(ImageDecoder, ImageSourceRow);
GCO_DEFINE_CLASS(ImageMaskFromChromaKey, ImageSource);
GCO_DEFINE_CLASS(ImageExplicitFromChromaKey, ImageSourceFilter);
GCO_DEFINE_CLASS(ImageColorConverter, ImageSourceRow);
GCO_DEFINE_CLASS(IccLabToCieLabConverter, ImageSourceRow);
GCO_DEFINE_CLASS(ImageResolveIndirect, ImageSourceRow);
GCO_DEFINE_CLASS(ImageByteSwap, ImageSourceRow);
GCO_DEFINE_CLASS(ImageCallbackConverter, ImageSourceRow);
GCO_DEFINE_CLASS(ImageTransformSource, ImageSourceRow);
GCO_DEFINE_CLASS(ImageGammaConverter, ImageSourceRow);
GCO_DEFINE_CLASS(ImageFromMono, ImageSourceRow);
GCO_DEFINE_CLASS(ImageFromSoftStencil, ImageSourceRow);
GCO_DEFINE_CLASS(ImageAlphaFromExplicit, ImageSourceRow);
GCO_DEFINE_CLASS(ImageAlphaFromImage, ImageSourceRow);
GCO_DEFINE_CLASS(ImageIndexedFromOneBpc, ImageSourceFilter);

namespace {

// Creates the object from T's own class record, which is what makes the cast to T valid. Null
// comes back when no stage could be made, so the callers test for it before setting fields.
template <class T>
T* MakeRow(ImageSource* source) {
  return static_cast<T*>(ImageSourceRow::New(T::Class(), source));
}

void CheckDepth8or16(int32_t bits) { rt_Check(bits == 8 || bits == 16, "assert: depth==8||depth==16"); }

// Least significant byte first: bytes 34 12 read as 0x1234. The alpha, premultiplied and Lab code
// uses this pair, while SampleAt, the gamma tables and the fast CMYK-with-alpha code go through
// Clr_Read16, so the two must not be mixed within one conversion.
inline uint32_t Read16LE(const uint8_t* p) { return uint32_t{p[0]} | uint32_t{p[1]} << 8; }
inline void Write16LE(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

// Sample index of a packed row of 1, 2, 4, 8 or 16-bit (big-endian) samples.
int32_t SampleAt(const uint8_t* row, int64_t index, int32_t bits) {
  if (bits == 8) return row[index];
  if (bits == 16) return static_cast<int32_t>(Clr_Read16(row + 2 * index));
  // Samples of 1, 2 or 4 bits never cross a byte boundary, so one byte is enough. At 4 bits, index
  // 3 starts at bit 12: byte 1, shifted by 8 − 4 − 4 = 0, masked with 15, which is the low half.
  const int64_t bit = index * bits;
  return row[bit >> 3] >> (8 - bits - (bit & 7)) & ((1 << bits) - 1);
}

}  // namespace

// Inversion.

ImageSourceNot* ImageSourceNot::New(ImageSource* source) {
  return static_cast<ImageSourceNot*>(ImageSourceFilter::New(Class(), source));
}

int32_t ImageSourceNot::ReadRows(uint8_t* dst, int32_t n) {
  const int32_t r = Source->ReadRows(dst, n);
  const int64_t bytes = int64_t{r} * IMAGE_DATABYTES_PERROW(&Info);
  // Complementing every bit gives max − v at any sample depth, so no unpacking is needed: the
  // 4-bit pair 3, 10 (0x3A) becomes 12, 5 (0xC5). Only the rows actually delivered are touched.
  for (int64_t i = 0; i < bytes; ++i) dst[i] = static_cast<uint8_t>(~dst[i]);
  return r;
}

// Depth and decode mapping.

ImageDecoder* ImageDecoder::New(ImageSource* source, int32_t bitsOut, bool codeRange, const double* decode,
                                const double* targetDecode) {
  ImageDecoder* d = MakeRow<ImageDecoder>(source);
  if (!d) return nullptr;
  const ImageInfo* up = d->SourceInfo;
  d->Info.BitsPerComponent = bitsOut;
  // The decode mapping is applied to the samples here, so the output record carries none for a
  // later stage to apply again.
  d->Info.DecodeCount = 0;
  d->fCodeRange = codeRange;
  if ((decode || targetDecode) && up->NComponents <= MAX_COLOR_COMPONENTS) {
    // A zero result leaves fMapped false. ConvertRow then passes null factors, and only the depth
    // changes.
    d->fMapped = Image_DecodeFactors(up->NComponents, up->BitsPerComponent, bitsOut, codeRange, decode, targetDecode,
                                     d->fScale, d->fOffset) != 0;
  }
  // The new stage is not yet in the caller's hands, so it is released here before the exception
  // goes on.
  try {
    d->OutputChanged();
  } catch (...) {
    d->Release();
    throw;
  }
  return d;
}

void ImageDecoder::ConvertRow(uint8_t* dst) {
  Image_ConvertSamples(SourceInfo->NComponents, SourceInfo->Width, SourceInfo->BitsPerComponent, RowBuffer,
                       Info.BitsPerComponent, dst, fCodeRange, fMapped ? fScale : nullptr,
                       fMapped ? fOffset : nullptr);
}

// Colour keys.

ImageMaskFromChromaKey* ImageMaskFromChromaKey::New(const ImageSource* source) {
  auto* mask = gco_New<ImageMaskFromChromaKey>();
  mask->Info = *source->GetInfo();
  mask->Info.NComponents = 1;
  mask->Info.BitsPerComponent = 1;
  mask->Info.RowAlignment = 0;
  // One bit per pixel, rounded up to whole bytes: width 10 takes 2 bytes.
  mask->Info.BytesPerRow = (mask->Info.Width + 7) / 8;
  mask->Info.DecodeCount = 0;
  // The record was copied from the image, so its mask and colour space are cleared: they describe
  // the image, not this one-bit mask.
  mask->Info.MaskKind = kImageNotMasked;
  mask->Info.Mask = nullptr;
  mask->Info.ColorSpace = nullptr;
  return mask;
}

ImageMaskFromChromaKey::~ImageMaskFromChromaKey() { rt_free(fRows); }

int32_t ImageMaskFromChromaKey::ReadRows(uint8_t* dst, int32_t n) {
  if (n <= 0) return 0;
  // Mask rows exist only after ImageExplicitFromChromaKey::ReadRows has produced them. After an
  // image read of 8 rows, asking for 9 here fails, and so does asking before the first image read.
  rt_Check(n <= fAvailable, "assert: nrows <= self->mask_rows_available");
  const int32_t bytes = Info.BytesPerRow;
  int32_t done = 0;
  for (; done < n && fRow < Info.Height; ++done, ++fRow) {
    std::memcpy(dst, fCurrent, bytes);
    dst += bytes;
    fCurrent += bytes;
  }
  // What is left can be fetched by further calls, with fCurrent already standing on the next row.
  fAvailable -= done;
  return done;
}

ImageExplicitFromChromaKey* ImageExplicitFromChromaKey::New(ImageSource* source) {
  auto* f = static_cast<ImageExplicitFromChromaKey*>(ImageSourceFilter::New(Class(), source));
  f->Info.MaskKind = kImageComputedMask;
  // The filter owns this mask and its destructor releases it. ReadRows below casts Info.Mask back
  // to this class, so nothing else may be put in its place.
  f->Info.Mask = ImageMaskFromChromaKey::New(source);
  return f;
}

ImageExplicitFromChromaKey::~ImageExplicitFromChromaKey() { gco_Release(Info.Mask); }

int32_t ImageExplicitFromChromaKey::ReadRows(uint8_t* dst, int32_t n) {
  const int32_t r = Source->ReadRows(dst, n);
  auto* mask = static_cast<ImageMaskFromChromaKey*>(Info.Mask);
  const int32_t maskBytes = mask->Info.BytesPerRow;
  // The block is kept while the batch size stays the same and is replaced when it changes, for
  // instance when the last batch is shorter.
  if (mask->fRowsMade != r || !mask->fRows) {
    rt_free(mask->fRows);
    mask->fRows = r > 0 ? static_cast<uint8_t*>(rt_allocX(std::max(maskBytes, 1), r)) : nullptr;
    mask->fRowsMade = r;
  }
  const int32_t components = SourceInfo->NComponents, width = SourceInfo->Width;
  const int64_t rowBytes = IMAGE_DATABYTES_PERROW(SourceInfo);
  for (int32_t y = 0; y < r; ++y) {
    const uint8_t* row = dst + y * rowBytes;
    uint8_t* out = mask->fRows + int64_t{y} * maskBytes;
    std::memset(out, 0, maskBytes);
    for (int32_t x = 0; x < width; ++x) {
      // A pixel is keyed when every component lies within its inclusive range, and the loop stops
      // at the first that does not. With 250 to 255 for each of three components, (252, 255, 250)
      // is keyed and (252, 240, 250) fails at the second.
      bool keyed = true;
      for (int32_t c = 0; c < components && keyed; ++c) {
        const int32_t s = SampleAt(row, int64_t{x} * components + c, SourceInfo->BitsPerComponent);
        keyed = SourceInfo->ColorKey[2 * c] <= s && s <= SourceInfo->ColorKey[2 * c + 1];
      }
      // A set bit marks a pixel to be left out, the same sense in which ImageAlphaFromExplicit
      // reads a one-bit mask.
      if (keyed) out[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
    }
  }
  // The mask starts again at the first row of this batch. Rows of the previous batch that were not
  // fetched are gone, so a caller must read the mask after each image read.
  mask->fCurrent = mask->fRows;
  mask->fAvailable = r;
  return r;
}

// Pixel layouts.

namespace {

// The count includes alpha, and it becomes the output's NComponents, so it must agree with what
// the row functions write per pixel.
constexpr int32_t LayoutSamples(int32_t layout) {
  switch (layout) {
    case kLayoutGray: case kLayoutAlpha: return 1;
    case kLayoutGrayAlpha: return 2;
    case kLayoutRgb: case kLayoutBgr: return 3;
    case kLayoutCmyk: case kLayoutRgbAlpha: case kLayoutRgbPremultiplied: return 4;
    case kLayoutCmykAlpha: case kLayoutCmykPremultiplied: return 5;
    default: return 0;
  }
}

// Picks sample `at` of every pixel of `step` samples, each `bytes` wide.
template <int step, int at, int bytes>
void Pick(const uint8_t* s, uint8_t* d, int32_t count) {
  // Pick<5, 4, 2> takes pixel 1 from byte (5 + 4) × 2 = 18 and puts it at byte 2. Bytes are moved
  // unread, so either byte order survives.
  for (int32_t i = 0; i < count; ++i) std::memcpy(d + int64_t{i} * bytes, s + (int64_t{i} * step + at) * bytes, bytes);
}

// The first `keep` samples of every pixel of `step`.
template <int step, int keep, int bytes>
void Keep(const uint8_t* s, uint8_t* d, int32_t count) {
  // Keep<4, 3, 1> copies pixel 2 from byte 8 to byte 6, dropping the fourth sample of each pixel.
  for (int32_t i = 0; i < count; ++i) std::memcpy(d + int64_t{i} * keep * bytes, s + int64_t{i} * step * bytes, keep * bytes);
}

// Swapping the outer samples undoes itself, so this one function serves both directions, 503 and
// 305. It handles 8-bit samples only.
void Reverse3(const uint8_t* s, uint8_t* d, int32_t count) {
  for (int32_t i = 0; i < count; ++i, s += 3, d += 3) {
    const uint8_t a = s[0], b = s[1], c = s[2];
    d[0] = c, d[1] = b, d[2] = a;
  }
}

// c × max / a, white (max) at alpha 0 for RGB.
inline uint32_t Unpremultiply(uint32_t c, uint32_t a, uint32_t max, uint32_t zero) {
  if (a == 0) return zero;
  if (a == max) return c;
  // With c = 64 and a = 128 of 255 the result is 16320 / 128 = 127. A colour larger than its alpha
  // would pass max and is cut to it. At 16 bits the largest product, 65535 × 65535, still fits 32
  // bits.
  return std::min(c * max / a, max);
}

void Premultiplied7To3_8(const uint8_t* s, uint8_t* d, int32_t count) {
  for (int32_t i = 0; i < count; ++i, s += 4, d += 3) {
    for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(Unpremultiply(s[k], s[3], 255, 255));
  }
}

void Premultiplied7To3_16(const uint8_t* s, uint8_t* d, int32_t count) {
  for (int32_t i = 0; i < count; ++i, s += 8, d += 6) {
    // Offsets are in bytes: three colours at 0, 2 and 4, with alpha at 6.
    for (int k = 0; k < 3; ++k) Write16LE(d + 2 * k, Unpremultiply(Read16LE(s + 2 * k), Read16LE(s + 6), 65535, 65535));
  }
}

void Premultiplied9To4_8(const uint8_t* s, uint8_t* d, int32_t count) {
  for (int32_t i = 0; i < count; ++i, s += 5, d += 4) {
    // At alpha 0 each ink becomes 0, which is no ink and so white, where the three-component
    // version needs 255.
    for (int k = 0; k < 4; ++k) d[k] = static_cast<uint8_t>(Unpremultiply(s[k], s[4], 255, 0));
  }
}

void Premultiplied9To4_16(const uint8_t* s, uint8_t* d, int32_t count) {
  for (int32_t i = 0; i < count; ++i, s += 10, d += 8) {
    for (int k = 0; k < 4; ++k) Write16LE(d + 2 * k, Unpremultiply(Read16LE(s + 2 * k), Read16LE(s + 8), 65535, 0));
  }
}

inline void FastCmyk(uint32_t c, uint32_t m, uint32_t y, uint32_t k, uint32_t max, uint32_t rgb[3]) {
  const uint32_t in[3] = {c, m, y};
  // The limit is tested first because the unsigned subtraction would wrap. At 8 bits, ink 100 with
  // black 50 gives 105, and ink 200 with black 80 gives 0.
  for (int i = 0; i < 3; ++i) rgb[i] = in[i] + k >= max ? 0 : max - in[i] - k;
}

void CmykAlphaTo3Fast8(const uint8_t* s, uint8_t* d, int32_t count) {
  for (int32_t i = 0; i < count; ++i, s += 5, d += 3) {
    uint32_t rgb[3];
    FastCmyk(s[0], s[1], s[2], s[3], 255, rgb);
    for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(rgb[k]);
  }
}

void CmykAlphaTo3Fast16(const uint8_t* s, uint8_t* d, int32_t count) {
  for (int32_t i = 0; i < count; ++i, s += 10, d += 6) {
    uint32_t rgb[3];
    // Alpha, the fifth sample, is skipped: these colours are not premultiplied, so they convert as
    // they stand.
    FastCmyk(Clr_Read16(s), Clr_Read16(s + 2), Clr_Read16(s + 4), Clr_Read16(s + 6), 65535, rgb);
    for (int k = 0; k < 3; ++k) Clr_Write16(d + 2 * k, rgb[k]);
  }
}

template <int bytes>
void CmykAlphaToCube(const uint8_t* s, uint8_t* d, int32_t count) {
  uint8_t cmyk[8];
  for (int32_t i = 0; i < count; ++i, s += 5 * bytes, d += 3 * bytes) {
    // Clr_RowCmykToRgb is given packed four-sample pixels, so the inks are lifted out of each
    // five-sample pixel and converted one pixel per call.
    std::memcpy(cmyk, s, 4 * bytes);
    Clr_RowCmykToRgb(cmyk, d, 1, bytes == 2 ? 1 : 0);
  }
}

void Premultiplied9To3Fast8(const uint8_t* s, uint8_t* d, int32_t count) {
  for (int32_t i = 0; i < count; ++i, s += 5, d += 3) {
    uint32_t v[4], rgb[3];
    // The division must come before the CMYK step, which is cut off at zero and would give another
    // colour on premultiplied inks. Alpha 0 gives four zero inks and so white.
    for (int k = 0; k < 4; ++k) v[k] = Unpremultiply(s[k], s[4], 255, 0);
    FastCmyk(v[0], v[1], v[2], v[3], 255, rgb);
    for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(rgb[k]);
  }
}

void Premultiplied9To3Cube8(const uint8_t* s, uint8_t* d, int32_t count) {
  for (int32_t i = 0; i < count; ++i, s += 5, d += 3) {
    // Writes white directly at alpha 0, so the result does not depend on how the conversion
    // renders zero ink.
    if (s[4] == 0) {
      d[0] = d[1] = d[2] = 255;
      continue;
    }
    uint8_t cmyk[4];
    for (int k = 0; k < 4; ++k) cmyk[k] = static_cast<uint8_t>(Unpremultiply(s[k], s[4], 255, 0));
    Clr_RowCmykToRgb8(cmyk, d, 1);
  }
}

using RowFunction = ImageColorConverter::RowFunction;

// The row function of a layout pair at 8 or 16 bits: null when the pair has none at that depth;
// *known false when the pair is not a conversion at all.
RowFunction Converter(int32_t from, int32_t to, bool wide, bool* known) {
  *known = true;
  // Read once, when the stage is built. The chosen function is stored, so a later change of the
  // setting does not affect a converter already made.
  const bool fast = Clr_FastCMYK();
  // The pair is coded as two decimal fields: 703 goes from layout 7 to layout 3. 201 and 220 read
  // the same two-sample pixels and differ in taking the first or the second sample.
  switch (from * 100 + to) {
    case 201: return wide ? Pick<2, 0, 2> : Pick<2, 0, 1>;
    case 301: return wide ? Clr_RowRgbToGray16 : Clr_RowRgbToGray8;
    case 401: return wide ? Clr_RowCmykToGray16 : Clr_RowCmykToGray8;
    case 701: return wide ? Pick<4, 3, 2> : Pick<4, 3, 1>;
    case 901: return wide ? Pick<5, 4, 2> : Pick<5, 4, 1>;
    case 103: return wide ? Clr_RowGrayToRgb16 : Clr_RowGrayToRgb8;
    case 403:
      if (fast) return wide ? Clr_RowCmykToRgbFast16 : Clr_RowCmykToRgbFast8;
      return wide ? Clr_RowCmykToRgb16 : Clr_RowCmykToRgb8;
    case 503: return wide ? nullptr : Reverse3;
    case 603: return wide ? Keep<4, 3, 2> : Keep<4, 3, 1>;
    case 703: return wide ? Premultiplied7To3_16 : Premultiplied7To3_8;
    case 803:
      if (fast) return wide ? CmykAlphaTo3Fast16 : CmykAlphaTo3Fast8;
      return wide ? CmykAlphaToCube<2> : CmykAlphaToCube<1>;
    case 903:
      // Null with *known still true: the pair is valid, but not at 16 bits.
      if (wide) return nullptr;
      return fast ? Premultiplied9To3Fast8 : Premultiplied9To3Cube8;
    case 104: return wide ? Clr_RowGrayToCmyk16 : Clr_RowGrayToCmyk8;
    case 304: return wide ? Clr_RowRgbToCmyk16 : Clr_RowRgbToCmyk8;
    case 804: return wide ? Keep<5, 4, 2> : Keep<5, 4, 1>;
    case 904: return wide ? Premultiplied9To4_16 : Premultiplied9To4_8;
    case 305: return wide ? nullptr : Reverse3;
    case 220: return wide ? Pick<2, 1, 2> : Pick<2, 1, 1>;
    case 720: return wide ? Pick<4, 3, 2> : Pick<4, 3, 1>;
    case 920: return wide ? Pick<5, 4, 2> : Pick<5, 4, 1>;
    default: *known = false; return nullptr;
  }
}

}  // namespace

ImageColorConverter* ImageColorConverter::New(ImageSource* source, int32_t from, int32_t to) {
  // Equal layouts need no stage. Null is returned before the source is touched, so the caller can
  // go on using it directly.
  if (from == to) return nullptr;
  const int32_t depth = source->GetInfo()->BitsPerComponent;
  CheckDepth8or16(depth);
  bool known = false;
  // The function is looked up and checked before the stage is made, so a pair that fails leaves no
  // half-built object.
  const RowFunction converter = Converter(from, to, depth == 16, &known);
  rt_Check(known, "assert: FALSE");
  rt_Check(converter != nullptr, "assert: cf");
  ImageColorConverter* c = MakeRow<ImageColorConverter>(source);
  if (!c) return nullptr;
  c->fConverter = converter;
  c->Info.NComponents = LayoutSamples(to);
  // The source's colour space does not describe the converted samples, so it is not passed on.
  c->Info.ColorSpace = nullptr;
  c->OutputChanged();
  return c;
}

void ImageColorConverter::ConvertRow(uint8_t* dst) {
  rt_Check(fConverter != nullptr, "assert: self->fConverter");
  fConverter(RowBuffer, dst, SourceInfo->Width);
}

IccLabToCieLabConverter* IccLabToCieLabConverter::New(ImageSource* source, bool dropFourth) {
  const ImageInfo* up = source->GetInfo();
  rt_Check(up->NComponents == 3 || up->NComponents == 4, "assert: n==3 || n==4");
  rt_Check(up->BitsPerComponent == 8 || up->BitsPerComponent == 16, "assert: bpc == 8 || bpc == 16");
  IccLabToCieLabConverter* c = MakeRow<IccLabToCieLabConverter>(source);
  if (!c) return nullptr;
  // Input and output pixels may differ in size: with the fourth sample dropped, 8-bit pixel 1 is
  // read at byte 4 and written at byte 3.
  c->fInComponents = up->NComponents;
  if (up->NComponents == 4 && dropFourth) c->Info.NComponents = 3;
  c->Info.ColorSpace = nullptr;
  c->OutputChanged();
  return c;
}

void IccLabToCieLabConverter::ConvertRow(uint8_t* dst) {
  const bool wide = Info.BitsPerComponent == 16;
  const int32_t in = fInComponents, out = Info.NComponents, bytes = wide ? 2 : 1;
  for (int32_t x = 0; x < SourceInfo->Width; ++x) {
    const uint8_t* s = RowBuffer + int64_t{x} * in * bytes;
    uint8_t* d = dst + int64_t{x} * out * bytes;
    for (int32_t k = 0; k < out; ++k) {
      if (!wide) {
        // Samples 1 and 2 go from an offset of 128 to two's complement: 200 becomes 72, and 100
        // becomes −28, stored as 228. The first sample and a fourth one pass unchanged.
        d[k] = static_cast<uint8_t>(k == 1 || k == 2 ? s[k] - 128 : s[k]);
      } else {
        const uint32_t v = Read16LE(s + 2 * k);
        // The same shift at 16 bits: 0x9000 becomes 0x1000, and the mask brings values below 32768
        // back into 16 bits.
        Write16LE(d + 2 * k, k == 1 || k == 2 ? (v - 32768) & 0xFFFF : v);
      }
    }
  }
}

ImageResolveIndirect* ImageResolveIndirect::New(ImageSource* source, ClrIndirect* space) {
  ImageResolveIndirect* r = MakeRow<ImageResolveIndirect>(source);
  if (!r) return nullptr;
  // Taken only once the stage exists, so the null return above has nothing to undo. The destructor
  // gives it back, and ConvertRow relies on it until then.
  space->AddRef();
  r->fSpace = space;
  r->Info.ColorSpace = space->BaseColor();
  r->Info.NComponents = space->BaseColor()->NComponents();
  r->OutputChanged();
  return r;
}

ImageResolveIndirect::~ImageResolveIndirect() { gco_Release(fSpace); }

void ImageResolveIndirect::ConvertRow(uint8_t* dst) {
  if (SourceInfo->BitsPerComponent == 16) fSpace->ConvertRow16(RowBuffer, dst, SourceInfo->Width);
  else fSpace->ConvertRow8(RowBuffer, dst, SourceInfo->Width);
}

// Size and layout stay the same, so Info needs no change.
ImageByteSwap* ImageByteSwap::New(ImageSource* source) { return MakeRow<ImageByteSwap>(source); }

void ImageByteSwap::ConvertRow(uint8_t* dst) {
  for (int32_t i = 0; i + 1 < DataBytesPerRow; i += 2) {
    dst[i] = RowBuffer[i + 1];
    dst[i + 1] = RowBuffer[i];
  }
  // An odd last byte has no partner and is copied: of 5 bytes, 0 to 3 are swapped in pairs and
  // byte 4 stays.
  if (DataBytesPerRow % 2) dst[DataBytesPerRow - 1] = RowBuffer[DataBytesPerRow - 1];
}

ImageCallbackConverter* ImageCallbackConverter::New(ImageSource* source, int32_t first, int32_t second,
                                                    int32_t componentsOut, Callback callback, void* data) {
  CheckDepth8or16(source->GetInfo()->BitsPerComponent);
  ImageCallbackConverter* c = MakeRow<ImageCallbackConverter>(source);
  if (!c) return nullptr;
  c->fFirst = first;
  c->fSecond = second;
  c->fCallback = callback;
  c->fData = data;
  c->Info.NComponents = componentsOut;
  c->OutputChanged();
  return c;
}

void ImageCallbackConverter::ConvertRow(uint8_t* dst) {
  // fSecond goes before fFirst, the reverse of their order in New, and the row number passed is
  // RowIndex − 1. Callbacks depend on this argument order.
  fCallback(fData, fSecond, fFirst, Info.BitsPerComponent, RowBuffer, dst, Info.Width, Info.Height, RowIndex - 1);
}

// Colour transforms.

ImageTransformSource* ImageTransformSource::New(ImageSource* source, ColorXform* transform) {
  CheckDepth8or16(source->GetInfo()->BitsPerComponent);
  ImageTransformSource* t = MakeRow<ImageTransformSource>(source);
  if (!t) return nullptr;
  // Only the pointer is stored, so the transform must stay valid for as long as rows are read.
  t->fTransform = transform;
  // The transform sets the output's component count, so it has to be known before OutputChanged.
  t->Info.NComponents = transform->GetNComponentsOut();
  t->OutputChanged();
  return t;
}

void ImageTransformSource::ConvertRow(uint8_t* dst) {
  // New admits only 8 and 16 bits, so everything else here is 16.
  if (Info.BitsPerComponent == 8) fTransform->TransformBytes(RowBuffer, dst, Info.Width);
  else fTransform->Transform16(RowBuffer, 1, dst, 1, Info.Width);
}

ImageGammaConverter* ImageGammaConverter::New(ImageSource* source, const uint8_t* const* tables, int32_t count,
                                              int32_t length, bool subtractive) {
  const ImageInfo* up = source->GetInfo();
  CheckDepth8or16(up->BitsPerComponent);
  rt_Check(count < MAX_COLOR_COMPONENTS, "assert: ngammas < MAX_COLOR_COMPONENTS");
  // With 256 entries any 8-bit index is in range, so ConvertRow needs no bounds test.
  rt_Check(length == 256, "assert: gamma_length == 256");
  // Every component needs its table.
  rt_Check(count >= up->NComponents, "assert: ngammas >= ncomponents");
  ImageGammaConverter* g = MakeRow<ImageGammaConverter>(source);
  if (!g) return nullptr;
  // Copies the table pointers, not their contents: the caller's tables must outlive this stage.
  std::copy(tables, tables + count, g->fTables);
  g->fSubtractive = subtractive;
  return g;
}

void ImageGammaConverter::ConvertRow(uint8_t* dst) {
  const int32_t n = Info.NComponents;
  const int64_t samples = int64_t{Info.Width} * n;
  if (Info.BitsPerComponent == 8) {
    // XOR with 255 is 255 − v, so subtractive samples pass the table as their complement and are
    // turned back. Sample 55 looks up entry 200; if that holds 220, the output is 35. With m = 0
    // both steps do nothing.
    const uint8_t m = fSubtractive ? 255 : 0;
    for (int64_t i = 0; i < samples; ++i) dst[i] = static_cast<uint8_t>(fTables[i % n][RowBuffer[i] ^ m] ^ m);
    return;
  }
  for (int64_t i = 0; i < samples; ++i) {
    uint32_t v = Clr_Read16(RowBuffer + 2 * i);
    if (fSubtractive) v = 65535 - v;
    // Only the high byte selects the entry, so 0x1234 uses entry 0x12. Multiplying by 257 repeats
    // the byte, 0xAB to 0xABAB, and takes 255 to exactly 65535.
    uint32_t w = fTables[i % n][v >> 8] * 257u;
    if (fSubtractive) w = 65535 - w;
    Clr_Write16(dst + 2 * i, w);
  }
}

ImageFromMono* ImageFromMono::New(ImageSource* source, const ImageInfo* info, const double* on, const double* off) {
  const ImageInfo* up = source->GetInfo();
  rt_Check(up->BitsPerComponent == 1, "assert: source->Info.BitsPerComponent==1");
  rt_Check(info->BitsPerComponent == 8, "assert: info->BitsPerComponent == 8");
  rt_Check(info->NComponents == 3 || info->NComponents == 4 || info->NComponents == 5, "assert: n == 3 || n == 4 || n == 5");
  rt_Check(up->Width == info->Width, "assert: source->Info.Width == info->Width");
  rt_Check(up->Height == info->Height, "assert: source->Info.Height == info->Height");
  ImageFromMono* m = MakeRow<ImageFromMono>(source);
  if (!m) return nullptr;
  // The caller's record replaces the one derived from the source, which is why size and depth were
  // compared first.
  m->Info = *info;
  for (int32_t i = 0; i < info->NComponents; ++i) {
    // Colours are given from 0 to 1 and the fraction is cut off, so 0.5 becomes 127.
    m->fOn[i] = static_cast<uint8_t>(on[i] * 255);
    m->fOff[i] = static_cast<uint8_t>(off[i] * 255);
  }
  m->OutputChanged();
  return m;
}

void ImageFromMono::ConvertRow(uint8_t* dst) {
  const int32_t n = Info.NComponents;
  for (int32_t x = 0; x < Info.Width; ++x, dst += n) {
    // Bits run from the most significant down: pixel 9 is byte 1 shifted by 6. A set bit writes
    // the fOn colour, a clear one fOff, each n bytes long.
    std::memcpy(dst, RowBuffer[x >> 3] >> (7 - (x & 7)) & 1 ? fOn : fOff, n);
  }
}

ImageFromSoftStencil* ImageFromSoftStencil::New(ImageSource* source, const ImageInfo* info, const double* colour) {
  const ImageInfo* up = source->GetInfo();
  rt_Check(up->BitsPerComponent == info->BitsPerComponent, "assert: source->Info.BitsPerComponent==info->BitsPerComponent");
  rt_Check(up->Width == info->Width, "assert: source->Info.Width == info->Width");
  rt_Check(up->Height == info->Height, "assert: source->Info.Height == info->Height");
  CheckDepth8or16(info->BitsPerComponent);
  ImageFromSoftStencil* s = MakeRow<ImageFromSoftStencil>(source);
  if (!s) return nullptr;
  s->Info = *info;
  // The colour is scaled once to the full sample range, so ConvertRow works in integers alone.
  const double max = info->BitsPerComponent == 16 ? 65535 : 255;
  for (int32_t i = 0; i < info->NComponents; ++i) s->fColour[i] = static_cast<uint32_t>(colour[i] * max);
  s->OutputChanged();
  return s;
}

void ImageFromSoftStencil::ConvertRow(uint8_t* dst) {
  const int32_t n = Info.NComponents;
  if (Info.BitsPerComponent == 16) {
    // The same rule on 16-bit values, least significant byte first as the other alpha rows.
    for (int32_t x = 0; x < Info.Width; ++x) {
      const uint64_t s = Read16LE(RowBuffer + 2 * x);
      for (int32_t j = 0; j < n - 1; ++j, dst += 2) Write16LE(dst, static_cast<uint32_t>((fColour[j] * s + 65535) >> 16));
      Write16LE(dst, static_cast<uint32_t>(s));
      dst += 2;
    }
    return;
  }
  for (int32_t x = 0; x < Info.Width; ++x) {
    const uint32_t s = RowBuffer[x];
    // The fixed colour is multiplied by the stencil sample, which then follows as alpha. Adding
    // 255 keeps the ends exact: 255 × 255 gives 255 and a sample of 0 gives 0, while colour 200 at
    // sample 128 gives 100.
    for (int32_t j = 0; j < n - 1; ++j) *dst++ = static_cast<uint8_t>((fColour[j] * s + 255) >> 8);
    *dst++ = static_cast<uint8_t>(s);
  }
}

ImageAlphaFromExplicit* ImageAlphaFromExplicit::New(ImageSource* source, ImageSource* mask, const ImageInfo* info,
                                                    const uint8_t* lookup) {
  const ImageInfo* up = source->GetInfo();
  const ImageInfo* mi = mask->GetInfo();
  rt_Check(up->BitsPerComponent == 8 || up->BitsPerComponent == 16,
           "assert: source->Info.BitsPerComponent==8 || source->Info.BitsPerComponent==16");
  rt_Check(mi->BitsPerComponent == 1 || mi->BitsPerComponent == 8,
           "assert: mask->Info.BitsPerComponent==1 || mask->Info.BitsPerComponent==8");
  rt_Check(info->BitsPerComponent == up->BitsPerComponent, "assert: info->BitsPerComponent == source->Info.BitsPerComponent");
  rt_Check(mi->NComponents == 1, "assert: mask->Info.NComponents == 1");
  rt_Check(up->Width == info->Width, "assert: source->Info.Width == info->Width");
  rt_Check(up->Height == info->Height, "assert: source->Info.Height == info->Height");
  rt_Check(mi->Width == info->Width, "assert: mask->Info.Width == info->Width");
  rt_Check(mi->Height == info->Height, "assert: mask->Info.Height == info->Height");
  ImageAlphaFromExplicit* a = MakeRow<ImageAlphaFromExplicit>(source);
  if (!a) {
    // The stage takes over the caller's reference to the mask, so it is released here when there
    // is no stage to hold it.
    mask->Release();
    return nullptr;
  }
  a->Info = *info;
  a->fMask = mask;
  a->fMaskRow = static_cast<uint8_t*>(rt_alloc(std::max<int32_t>(static_cast<int32_t>(IMAGE_DATABYTES_PERROW(mi)), 1)));
  if (lookup) {
    // The table is copied, so the caller's may go once New returns. It is consulted only for 8-bit
    // masks.
    std::memcpy(a->fLookup, lookup, 256);
    a->fHasLookup = true;
  }
  a->OutputChanged();
  return a;
}

ImageAlphaFromExplicit::~ImageAlphaFromExplicit() {
  rt_free(fMaskRow);
  gco_Release(fMask);
}

void ImageAlphaFromExplicit::ConvertRow(uint8_t* dst) {
  const ImageInfo* mi = fMask->GetInfo();
  // Takes one mask row per image row, so nothing else may read from this mask meanwhile. If the
  // mask gives no row, zeros stand in: opaque for a one-bit mask, alpha 0 or fLookup[0] for an
  // 8-bit one.
  if (fMask->ReadRows(fMaskRow, 1) != 1) std::memset(fMaskRow, 0, static_cast<size_t>(IMAGE_DATABYTES_PERROW(mi)));
  const int32_t colours = Info.NComponents - 1;
  const bool wide = Info.BitsPerComponent == 16;
  const int32_t bytes = wide ? 2 : 1;
  for (int32_t x = 0; x < Info.Width; ++x) {
    const uint8_t* s = RowBuffer + int64_t{x} * colours * bytes;
    uint8_t* d = dst + int64_t{x} * Info.NComponents * bytes;
    if (mi->BitsPerComponent == 1) {
      if (fMaskRow[x >> 3] >> (7 - (x & 7)) & 1) {
        // A set bit hides the pixel. Colour is cleared along with alpha, as premultiplied output
        // requires.
        std::memset(d, 0, static_cast<size_t>(Info.NComponents) * bytes);
      } else {
        std::memcpy(d, s, static_cast<size_t>(colours) * bytes);
        std::memset(d + colours * bytes, 0xFF, bytes);
      }
      continue;
    }
    const uint32_t a = fHasLookup ? fLookup[fMaskRow[x]] : fMaskRow[x];
    if (!wide) {
      // Premultiplies with the same rounding as the soft stencil: sample 100 at alpha 128 gives
      // 13055 >> 8 = 50.
      for (int32_t k = 0; k < colours; ++k) d[k] = static_cast<uint8_t>((s[k] * a + 255) >> 8);
      d[colours] = static_cast<uint8_t>(a);
    } else {
      // Widens the 8-bit alpha to the full 16-bit range: 128 becomes 32896 and 255 becomes 65535.
      const uint32_t wideA = a * 257;
      for (int32_t k = 0; k < colours; ++k) {
        Write16LE(d + 2 * k, static_cast<uint32_t>((uint64_t{Read16LE(s + 2 * k)} * wideA + 65535) >> 16));
      }
      Write16LE(d + 2 * colours, wideA);
    }
  }
}

ImageAlphaFromImage* ImageAlphaFromImage::New(ImageSource* source, double alpha, const ImageInfo* info) {
  const ImageInfo* up = source->GetInfo();
  // info is optional and serves only as a check; the output record is the source's with one
  // component added.
  if (info) {
    rt_Check(up->BitsPerComponent == info->BitsPerComponent, "assert: source->Info.BitsPerComponent==info->BitsPerComponent");
    rt_Check(info->BitsPerComponent == 8 || info->BitsPerComponent == 16,
             "assert: info->BitsPerComponent==8 || info->BitsPerComponent==16");
    rt_Check(up->NComponents == info->NComponents - 1, "assert: source->Info.NComponents == info->NComponents -1");
    rt_Check(up->Width == info->Width, "assert: source->Info.Width == info->Width");
    rt_Check(up->Height == info->Height, "assert: source->Info.Height == info->Height");
  }
  CheckDepth8or16(up->BitsPerComponent);
  ImageAlphaFromImage* a = MakeRow<ImageAlphaFromImage>(source);
  if (!a) return nullptr;
  a->Info.NComponents += 1;
  // Scaled to the sample depth with the fraction cut off: 0.5 is 127 at 8 bits and 32767 at 16.
  a->fAlpha = static_cast<uint32_t>(alpha * (up->BitsPerComponent == 8 ? 255 : 65535));
  a->OutputChanged();
  return a;
}

void ImageAlphaFromImage::ConvertRow(uint8_t* dst) {
  const int32_t colours = Info.NComponents - 1;
  const bool wide = Info.BitsPerComponent == 16;
  const uint32_t max = wide ? 65535 : 255;
  for (int32_t x = 0; x < Info.Width; ++x) {
    if (!wide) {
      const uint8_t* s = RowBuffer + int64_t{x} * colours;
      uint8_t* d = dst + int64_t{x} * (colours + 1);
      // At full alpha the formula would return each sample unchanged, so copying merely saves
      // work. At alpha 127, sample 200 becomes 25655 >> 8 = 100.
      for (int32_t k = 0; k < colours; ++k) d[k] = fAlpha == max ? s[k] : static_cast<uint8_t>((s[k] * fAlpha + 255) >> 8);
      d[colours] = static_cast<uint8_t>(fAlpha);
    } else {
      const uint8_t* s = RowBuffer + int64_t{x} * colours * 2;
      uint8_t* d = dst + int64_t{x} * (colours + 1) * 2;
      for (int32_t k = 0; k < colours; ++k) {
        if (fAlpha == max) std::memcpy(d + 2 * k, s + 2 * k, 2);
        else Write16LE(d + 2 * k, static_cast<uint32_t>((uint64_t{Read16LE(s + 2 * k)} * fAlpha + 65535) >> 16));
      }
      Write16LE(d + 2 * colours, fAlpha);
    }
  }
}

ImageIndexedFromOneBpc* ImageIndexedFromOneBpc::New(ImageSource* source, int baseFamily) {
  const ImageInfo* info = source->GetInfo();
  rt_Check(info->BitsPerComponent == 1, "assert: info->BitsPerComponent==1");
  rt_Check(info->NComponents == 4 || info->NComponents == 1, "assert: info->NComponents==4 || info->NComponents==1");
  const int baseCount = baseFamily;  // gray 1, RGB 3, CMYK 4 components
  uint8_t palette[16 * 4] = {};
  int32_t entries;
  if (info->NComponents == 1) {
    Clr* space = info->ColorSpace;
    rt_Check(space != nullptr, "assert: info->ColorSpace");
    space->SetMode(kClrImage);
    // A one-bit sample has just two values, so the colour space is evaluated at 0 and 1 and the
    // results become the whole palette.
    for (int entry = 0; entry < 2; ++entry) {
      const double value = entry;
      space->SetValues(1, &value);
      double colour[4] = {};
      if (baseFamily == kClrGray) space->GetGray(colour);
      else if (baseFamily == kClrRgb) space->GetRgb(colour);
      else space->GetCmyk(colour);
      for (int k = 0; k < baseCount && k < 4; ++k) palette[entry * baseCount + k] = static_cast<uint8_t>(colour[k] * 255);
    }
    entries = 2;
  } else {
    uint8_t inks[16 * 4];
    for (int i = 0; i < 16; ++i) {
      // The first ink sits in the highest bit of the index, matching four one-bit samples packed
      // from the top of a byte. Entry 5, binary 0101, is 0, 255, 0, 255.
      for (int k = 0; k < 4; ++k) inks[i * 4 + k] = i >> (3 - k) & 1 ? 255 : 0;
    }
    Clr* cmyk = Clr_ManagedDeviceSpace(kClrCmyk);
    cmyk->SetMode(kClrImage);
    auto* managed = gco_Cast<ClrIndirect>(cmyk);
    // The managed conversion is used only when it ends in the requested family; otherwise the
    // plain device formulas below fill the palette.
    if (managed && managed->DeviceFamily() == baseFamily) {
      managed->ConvertRow8(inks, palette, 16);
    } else if (baseFamily == kClrCmyk) {
      std::memcpy(palette, inks, sizeof inks);
    } else if (baseFamily == kClrGray) {
      Clr_RowCmykToGray8(inks, palette, 16);
    } else if (Clr_FastCMYK()) {
      Clr_RowCmykToRgbFast8(inks, palette, 16);
    } else {
      Clr_RowCmykToRgb8(inks, palette, 16);
    }
    // managed is the same object as cmyk, so the release has to wait until the palette is filled.
    cmyk->Release();
    entries = 16;
  }
  Clr* base = Clr_DeviceSpace(baseFamily);
  ClrIndex* indexed = ClrIndex::New(ClrIndex::Class(), base, entries, palette, 0);
  base->Release();
  auto* f = static_cast<ImageIndexedFromOneBpc*>(ImageSourceFilter::New(Class(), source));
  // The filter keeps the reference to the new colour space, and its destructor releases it.
  f->Info.ColorSpace = indexed;
  f->Info.NComponents = 1;
  // info is the source's record, so its component count is still the original one: a single 1-bit
  // sample stays 1 bit, and four become one 4-bit index.
  f->Info.BitsPerComponent = info->NComponents == 1 ? 1 : 4;
  // Clearing the stride has InitInfo work it out for the new layout. The data size per row is the
  // same: 10 pixels of 4 × 1 bit or 1 × 4 bits are both 40 bits.
  f->Info.BytesPerRow = 0;
  Image::InitInfo(&f->Info);
  return f;
}

ImageIndexedFromOneBpc::~ImageIndexedFromOneBpc() { gco_Release(Info.ColorSpace); }

// The bytes need no change, because four one-bit inks already form the 4-bit palette index; only
// their description in Info differs.
int32_t ImageIndexedFromOneBpc::ReadRows(uint8_t* dst, int32_t n) { return Source->ReadRows(dst, n); }

}  // namespace pdfengine
