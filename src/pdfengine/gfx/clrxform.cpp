/*
 * Converts rows of pixels between gray, RGB and CMYK without measured profiles, and combines or
 * corrects other transforms. StdXform picks a row converter by component counts, ChainXform runs
 * two transforms through a small stack buffer, and SmartXform runs an inner transform and then
 * overwrites neutral and single-ink pixels with exact values. The 16-bit paths also carry byte
 * orders, with 1 meaning big-endian. ChainXform and SmartXform own the transforms they are given
 * and release them when destroyed.
 */
#include "pdfengine/gfx/clrxform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/clrrow.h"

namespace pdfengine {

GCO_DEFINE_CLASS(StdProfile, ColorProfile);
GCO_DEFINE_CLASS(StdXform, ColorXformPartial);
GCO_DEFINE_CLASS(ChainXform, ColorXformPartial);
GCO_DEFINE_CLASS(SmartXform, ColorXformPartial);

// ---- StdProfile

StdProfile* StdProfile::New(int model) {
  rt_Check(model == kModelGray || model == kModelRgb || model == kModelCmyk, "assert: FALSE");
  auto* profile = static_cast<StdProfile*>(Generic::New(Class()));
  // The model constant doubles as the component count, which StdXform relies on to find its
  // converter.
  profile->fModel = profile->fCount = model;
  return profile;
}

// Another profile matches only if it is a StdProfile too and has the same component count.
bool StdProfile::Equal(ColorProfile* other) {
  auto* that = gco_Cast<StdProfile>(other);
  return that && that->fCount == fCount;
}

// ---- StdXform

StdXform* StdXform::Create(ColorProfile* src, ColorProfile* dst, int intent, uint32_t flags) {
  auto* xform = static_cast<StdXform*>(Generic::New(Class()));
  xform->Init(src, dst, intent, flags);
  // Captured at creation, so one transform keeps the same CMYK method for its whole life.
  xform->fFastCmyk = Clr_FastCMYK();
  return xform;
}

namespace {

using RowConverter = void (*)(const uint8_t*, uint8_t*, int32_t);

// The converter between two device models of the given component counts, or null.
RowConverter DeviceConverter(int in, int out, bool sixteen, bool fastCmyk) {
  struct Entry {
    int in, out;
    RowConverter eight, wide;
  };
  static const Entry kTable[] = {
      {1, 3, Clr_RowGrayToRgb8, Clr_RowGrayToRgb16},   {1, 4, Clr_RowGrayToCmyk8, Clr_RowGrayToCmyk16},
      {3, 1, Clr_RowRgbToGray8, Clr_RowRgbToGray16},   {3, 4, Clr_RowRgbToCmyk8, Clr_RowRgbToCmyk16},
      {4, 1, Clr_RowCmykToGray8, Clr_RowCmykToGray16},
  };
  // CMYK to RGB is settled before the table because it alone has two methods. Pairs not listed,
  // such as 2 to 3, give null, and the callers then leave the destination as it was.
  if (in == 4 && out == 3) {
    if (fastCmyk) return sixteen ? Clr_RowCmykToRgbFast16 : Clr_RowCmykToRgbFast8;
    return sixteen ? Clr_RowCmykToRgb16 : Clr_RowCmykToRgb8;
  }
  for (const Entry& e : kTable) {
    if (e.in == in && e.out == out) return sixteen ? e.wide : e.eight;
  }
  return nullptr;
}

// count is in samples, not pixels, and is 64-bit because pixels times components can pass the
// 32-bit range.
void Swap16(uint8_t* samples, int64_t count) {
  for (int64_t i = 0; i < count; ++i) std::swap(samples[2 * i], samples[2 * i + 1]);
}

}  // namespace

void StdXform::TransformBytes(const uint8_t* source, uint8_t* destination, int32_t count) {
  if (count <= 0) return;
  // Equal counts mean the same device model, so the bytes are copied. memmove lets source and
  // destination overlap.
  if (fCountIn == fCountOut) {
    std::memmove(destination, source, static_cast<size_t>(count) * fCountIn);
    return;
  }
  if (RowConverter convert = DeviceConverter(fCountIn, fCountOut, false, fFastCmyk)) convert(source, destination, count);
}

// The row converters work on big-endian samples only; Transform16 does any swapping around this
// call.
void StdXform::Convert16(const uint8_t* source, uint8_t* destination, int32_t count) {
  if (RowConverter convert = DeviceConverter(fCountIn, fCountOut, true, fFastCmyk)) convert(source, destination, count);
}

void StdXform::Transform16(const uint8_t* source, int sourceOrder, uint8_t* destination, int destinationOrder,
                           int32_t count) {
  if (count <= 0) return;
  if (fCountIn == fCountOut) {
    std::memmove(destination, source, static_cast<size_t>(count) * fCountIn * 2);
    return;
  }
  // Little-endian input is swapped one pixel at a time in a local buffer, as the source must not
  // be altered. The nested call passes order 1, so it goes no deeper and handles the destination's
  // order itself.
  if (sourceOrder != 1) {
    uint8_t pixel[2 * MAX_COLOR_COMPONENTS];
    for (int32_t p = 0; p < count; ++p, source += 2 * fCountIn, destination += 2 * fCountOut) {
      std::memcpy(pixel, source, 2 * static_cast<size_t>(fCountIn));
      Swap16(pixel, fCountIn);
      Transform16(pixel, 1, destination, destinationOrder, 1);
    }
    return;
  }
  Convert16(source, destination, count);
  // The converter has written big-endian samples, so another order is reached by swapping them in
  // place.
  if (destinationOrder != 1) Swap16(destination, int64_t{count} * fCountOut);
}

// ---- ChainXform

ChainXform* ChainXform::New(ColorXform* first, ColorXform* second, int intent, uint32_t flags) {
  rt_Check(first->GetNComponentsOut() == second->GetNComponentsIn(),
           "assert: ColorXform_GetNComponentsOut(iFirst) == ColorXform_GetNComponentsIn(iSecond)");
  auto* xform = static_cast<ChainXform*>(Generic::New(Class()));
  // No reference is added: the chain takes over the caller's and the destructor releases both.
  xform->fFirst = first;
  xform->fSecond = second;
  xform->fCountIn = first->GetNComponentsIn();
  xform->fModelIn = first->GetModelIn();
  xform->fCountOut = second->GetNComponentsOut();
  xform->fModelOut = second->GetModelOut();
  xform->fMiddleCount = first->GetNComponentsOut();
  xform->fIntent = intent;
  xform->fFlags = flags;
  return xform;
}

ChainXform::~ChainXform() {
  gco_Release(fFirst);
  gco_Release(fSecond);
}

void ChainXform::TransformBytes(const uint8_t* source, uint8_t* destination, int32_t count) {
  if (count <= 0) return;
  // When both ends have the same model, neither transform runs and the pixels pass through
  // unchanged.
  if (fModelIn == fModelOut) {
    std::memmove(destination, source, static_cast<size_t>(count) * fCountOut);
    return;
  }
  uint8_t middle[kBufferBytes];
  // The number of whole pixels the middle buffer holds. std::max guards the division against a
  // component count of zero.
  int32_t piece = kBufferBytes / std::max(fMiddleCount, 1);
  for (int32_t done = 0; done < count; done += piece) {
    int32_t n = std::min(piece, count - done);
    fFirst->TransformBytes(source + static_cast<size_t>(done) * fCountIn, middle, n);
    fSecond->TransformBytes(middle, destination + static_cast<size_t>(done) * fCountOut, n);
  }
}

void ChainXform::Transform16(const uint8_t* source, int sourceOrder, uint8_t* destination, int destinationOrder,
                             int32_t count) {
  if (count <= 0) return;
  if (fModelIn == fModelOut) {
    std::memmove(destination, source, static_cast<size_t>(count) * fCountOut * 2);
    return;
  }
  uint8_t middle[kBufferBytes];
  // Halved because each sample takes two bytes.
  int32_t piece = kBufferBytes / 2 / std::max(fMiddleCount, 1);
  for (int32_t done = 0; done < count; done += piece) {
    int32_t n = std::min(piece, count - done);
    // The middle samples are written and read back in the destination's order, so the two calls
    // agree; the source's order matters to the first transform only.
    fFirst->Transform16(source + static_cast<size_t>(done) * fCountIn * 2, sourceOrder, middle, destinationOrder, n);
    fSecond->Transform16(middle, destinationOrder, destination + static_cast<size_t>(done) * fCountOut * 2,
                         destinationOrder, n);
  }
}

// ---- SmartXform

SmartXform* SmartXform::New(ColorXform* inner) {
  auto* xform = static_cast<SmartXform*>(Generic::New(Class()));
  // Takes over the caller's reference to inner; the destructor releases it.
  xform->fInner = inner;
  xform->fCountIn = inner->GetNComponentsIn();
  xform->fCountOut = inner->GetNComponentsOut();
  xform->fModelIn = inner->GetModelIn();
  xform->fModelOut = inner->GetModelOut();
  xform->fIntent = inner->GetIntent();
  return xform;
}

SmartXform::~SmartXform() { gco_Release(fInner); }

namespace {

// The neutral guard over one pixel of any sample kind: full is the sample value of full strength
// (255, 65535 or 1.0) and same() the equality test of the kind.
template <class T, class Same>
void GuardNeutral(const T* in, int countIn, T* out, int countOut, T full, Same same) {
  auto zero = [&](T v) { return same(v, T(0)); };
  // White is no ink in CMYK and full strength in every other output; black is K alone in CMYK and
  // zero elsewhere.
  auto white = [&]() {
    if (countOut == 4) std::fill(out, out + 4, T(0));
    else std::fill(out, out + countOut, full);
  };
  auto black = [&]() {
    if (countOut == 4) {
      std::fill(out, out + 3, T(0));
      out[3] = full;
    } else {
      std::fill(out, out + countOut, T(0));
    }
  };
  // For gray or equal RGB only the two ends are forced. A mid gray such as 128, 128, 128 keeps the
  // converted value.
  if (countIn == 1 || (countIn == 3 && same(in[0], in[1]) && same(in[1], in[2]))) {
    if (same(in[0], full)) white();
    else if (zero(in[0])) black();
    return;
  }
  if (countIn != 4) return;
  T c = in[0], m = in[1], y = in[2], k = in[3];
  if (same(c, m) && same(m, y)) {
    // Here the pixel is K alone, equal CMY alone, or empty. CMYK output keeps that make-up; other
    // outputs get full - g, so 8-bit K 100 gives 155 in each component and an empty pixel gives
    // 255.
    if (zero(c) || zero(k)) {
      T g = zero(k) ? c : k;
      if (countOut == 4) {
        if (!zero(k)) {
          std::fill(out, out + 3, T(0));
          out[3] = g;
        } else {
          std::fill(out, out + 3, g);
          out[3] = T(0);
        }
      } else {
        std::fill(out, out + countOut, T(full - g));
      }
      return;
    }
    // All four inks at full stay so in CMYK and become black elsewhere.
    if (same(c, full) && same(k, full)) {
      if (countOut == 4) std::fill(out, out + 4, full);
      else black();
      return;
    }
  }
  // A single C, M or Y ink going to CMYK is copied, so 200, 0, 0, 0 stays pure cyan. Mixtures of
  // two or more keep the converted value.
  if (countOut == 4 && zero(k) && (!zero(c)) + (!zero(m)) + (!zero(y)) <= 1) std::copy(in, in + 4, out);
}

}  // namespace

void SmartXform::TransformBytes(const uint8_t* source, uint8_t* destination, int32_t count) {
  // The guard reads the source again after this call has written, so source and destination must
  // not overlap.
  fInner->TransformBytes(source, destination, count);
  auto same = [](uint8_t a, uint8_t b) { return a == b; };
  for (int32_t p = 0; p < count; ++p) {
    GuardNeutral<uint8_t>(source + static_cast<size_t>(p) * fCountIn, fCountIn,
                          destination + static_cast<size_t>(p) * fCountOut, fCountOut, 255, same);
  }
}

void SmartXform::Transform16(const uint8_t* source, int sourceOrder, uint8_t* destination, int destinationOrder,
                             int32_t count) {
  fInner->Transform16(source, sourceOrder, destination, destinationOrder, count);
  auto same = [](uint32_t a, uint32_t b) { return a == b; };
  // Order 0 is the host's, little-endian here.
  bool bigIn = sourceOrder > 0, bigOut = destinationOrder > 0;
  // Samples are widened to host integers, so the guard compares values whatever the byte orders;
  // the output is written back in its own order.
  uint32_t in[MAX_COLOR_COMPONENTS], out[MAX_COLOR_COMPONENTS];
  for (int32_t p = 0; p < count; ++p) {
    const uint8_t* s = source + static_cast<size_t>(p) * fCountIn * 2;
    uint8_t* d = destination + static_cast<size_t>(p) * fCountOut * 2;
    for (int i = 0; i < fCountIn; ++i) in[i] = Clr_Read16(s + 2 * i, bigIn);
    for (int i = 0; i < fCountOut; ++i) out[i] = Clr_Read16(d + 2 * i, bigOut);
    GuardNeutral<uint32_t>(in, fCountIn, out, fCountOut, 65535, same);
    for (int i = 0; i < fCountOut; ++i) Clr_Write16(d + 2 * i, out[i], bigOut);
  }
}

void SmartXform::TransformDoubles(const double* source, double* destination, int32_t count) {
  fInner->TransformDoubles(source, destination, count);
  // Doubles are compared with a tolerance, as computed values seldom hit 0 or 1 exactly: 0.99999
  // counts as full strength, 0.9999 does not.
  auto same = [](double a, double b) { return std::fabs(a - b) <= 0.000015; };
  for (int32_t p = 0; p < count; ++p) {
    GuardNeutral<double>(source + static_cast<size_t>(p) * fCountIn, fCountIn,
                         destination + static_cast<size_t>(p) * fCountOut, fCountOut, 1.0, same);
  }
}

}  // namespace pdfengine
