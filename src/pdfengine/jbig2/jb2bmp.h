// Jb2Bitmap: the one-bit images of the JBIG2 decoder (1 = black, rows most significant bit
// first), their composition, and the bitmap decoding procedures: generic regions with
// arithmetic or MMR coding, refinement, uncompressed rows. A view shares another bitmap's rows
// from a column that need not start a byte; decoding always writes into a bitmap of its own.
#pragma once

#include <cstdint>
#include <vector>

#include "pdfengine/jbig2/jb2seg.h"

namespace pdfengine {

class Bio;
class Jb2IA;

// Combination operators.
enum Jb2Op { kJb2Or = 0, kJb2And = 1, kJb2Xor = 2, kJb2Xnor = 3, kJb2Replace = 4 };

// Adaptive template pixels: up to four (x, y) pairs.
struct Jb2AT {
  int32_t x[4] = {};
  int32_t y[4] = {};
};

class Jb2Bitmap : public Jb2Segment {
  GCO_CLASS(Jb2Bitmap)

 public:
  static constexpr int64_t kMaxSide = 65536;

  // 5: zero-filled, or all 1 bits when fill is 1; sides outside 0 to kMaxSide or a size past
  // the allocation limit are range errors.
  static Jb2Bitmap* New(int64_t width, int64_t height, int fill);
  // 6: the rows of parent from (x, y), width × height (clipped to the parent).
  static Jb2Bitmap* View(Jb2Bitmap* parent, int32_t x, int32_t y, int32_t width, int32_t height);
  static Jb2Bitmap* ReadRaw(Bio* reader, int64_t width, int64_t height);  // 7
  // 8: T.6 coded rows; length 0 reads to the end-of-block code, otherwise exactly length bytes.
  static Jb2Bitmap* DecodeMmr(Bio* reader, int64_t width, int64_t height, int64_t length);
  // 9: the generic procedure with arithmetic coding; skip marks pixels that are 0 undecoded.
  static Jb2Bitmap* DecodeGeneric(Jb2IA* ia, int64_t width, int64_t height, int templ, bool tpgdon,
                                  const Jb2Bitmap* skip, const Jb2AT& at);
  // 10: refinement of a reference placed at (dx, dy).
  static Jb2Bitmap* DecodeRefinement(Jb2IA* ia, int64_t width, int64_t height, int templ, const Jb2Bitmap* reference,
                                     int32_t dx, int32_t dy, bool tpgron, const Jb2AT& at);

  Jb2Bitmap* AsBitmap() override { return this; }
  // 8: source onto this bitmap at (x, y), clipped.
  void Compose(const Jb2Bitmap* source, int64_t x, int64_t y, int op);
  // 9: the rows (stride × height bytes, rt_alloc memory) pass to the caller; fatal for a view.
  uint8_t* TakeData(int32_t* width, int32_t* height);

  int Pixel(int64_t x, int64_t y) const {
    if (x < 0 || y < 0 || x >= fWidth || y >= fHeight) return 0;
    const int64_t bit = x + fBitOffset;
    return fData[y * fRowStride + (bit >> 3)] >> (7 - (bit & 7)) & 1;
  }
  void SetPixel(int32_t x, int32_t y) { fData[static_cast<int64_t>(y) * fRowStride + (x >> 3)] |= 0x80 >> (x & 7); }
  void Fill(int value);
  int32_t Width() const { return fWidth; }
  int32_t Height() const { return fHeight; }
  int32_t Stride() const { return fStride; }
  uint8_t* Row(int32_t y) const { return fData + static_cast<int64_t>(y) * fRowStride; }
  // Decoding may shorten a region (an unknown-length region states its rows at its end).
  void LimitHeight(int32_t height) {
    if (height >= 0 && height < fHeight) fHeight = height;
  }

  Jb2Bitmap() = default;
  ~Jb2Bitmap() override;

 protected:
  void Allocate(int64_t width, int64_t height, int fill);

 private:
  // One row of the generic procedure with template 0 and its usual adaptive pixels.
  void DecodeRowNominal(Jb2IA* ia, int32_t y, const Jb2Bitmap* skip, std::vector<uint8_t>& above);
  // Compose with the operator as combine(destination byte, source byte).
  template <class Combine>
  void ComposeWith(const Jb2Bitmap* source, int64_t x, int64_t y, Combine combine);

  int32_t fWidth = 0, fHeight = 0;
  int32_t fStride = 0;     // bytes per row of the image itself
  int64_t fRowStride = 0;  // bytes between rows in the data (the parent's for a view)
  int32_t fBitOffset = 0;  // column 0's bit within its byte (views)
  uint8_t* fData = nullptr;
  bool fOwnsData = false;
  Jb2Bitmap* fParent = nullptr;
};

// The page: a bitmap with the page-information values, which are kept and not used.
class Jb2Page : public Jb2Bitmap {
  GCO_CLASS(Jb2Page)

 public:
  // 16: the page-information segment's data.
  static Jb2Page* FromSegment(Bio* reader);

  uint32_t XResolution = 0, YResolution = 0;
  uint8_t EventuallyLossless = 0, MightContainRefinements = 0, DefaultPixel = 0, DefaultOperator = 0;
  uint8_t RequiresAuxiliaryBuffers = 0, OperatorOverridden = 0, Striped = 0;
  int32_t MaxStripeSize = 0;
};

}  // namespace pdfengine
