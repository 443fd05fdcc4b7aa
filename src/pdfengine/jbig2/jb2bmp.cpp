#include "pdfengine/jbig2/jb2bmp.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/jbig2/bstream.h"
#include "pdfengine/jbig2/jb2mq.h"
#include "raster/CcittDecoder.h"

namespace pdfengine {

GCO_DEFINE_CLASS(Jb2Bitmap, Jb2Segment);
GCO_DEFINE_CLASS(Jb2Page, Jb2Bitmap);

Jb2Bitmap::~Jb2Bitmap() {
  if (fOwnsData) rt_free(fData);
  gco_Release(fParent);
}

void Jb2Bitmap::Allocate(int64_t width, int64_t height, int fill) {
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) Jb2_RangeError();
  const int64_t stride = (width + 7) / 8;
  const int64_t size = Jb2_CheckedSize(stride, height);
  // A bitmap without pixels still has a block, so that its rows are never null.
  fData = static_cast<uint8_t*>(rt_alloc(static_cast<int32_t>(std::max<int64_t>(size, 1))));
  fOwnsData = true;
  fWidth = static_cast<int32_t>(width);
  fHeight = static_cast<int32_t>(height);
  fStride = static_cast<int32_t>(stride);
  fRowStride = stride;
  std::memset(fData, fill ? 0xFF : 0, std::max<int64_t>(size, 1));
}

Jb2Bitmap* Jb2Bitmap::New(int64_t width, int64_t height, int fill) {
  auto* bitmap = gco_New<Jb2Bitmap>();
  try {
    bitmap->Allocate(width, height, fill);
  } catch (...) {
    bitmap->Release();
    throw;
  }
  return bitmap;
}

Jb2Bitmap* Jb2Bitmap::View(Jb2Bitmap* parent, int32_t x, int32_t y, int32_t width, int32_t height) {
  x = std::clamp(x, 0, parent->fWidth);
  y = std::clamp(y, 0, parent->fHeight);
  width = std::clamp(width, 0, parent->fWidth - x);
  height = std::clamp(height, 0, parent->fHeight - y);
  auto* view = gco_New<Jb2Bitmap>();
  parent->AddRef();
  view->fParent = parent;
  const int64_t bit = int64_t{x} + parent->fBitOffset;
  view->fData = parent->fData + y * parent->fRowStride + (bit >> 3);
  view->fBitOffset = static_cast<int32_t>(bit & 7);
  view->fRowStride = parent->fRowStride;
  view->fWidth = width;
  view->fHeight = height;
  view->fStride = (width + 7) / 8;
  return view;
}

void Jb2Bitmap::Fill(int value) {
  if (!fOwnsData) return;
  std::memset(fData, value ? 0xFF : 0, static_cast<size_t>(fRowStride) * fHeight);
}

uint8_t* Jb2Bitmap::TakeData(int32_t* width, int32_t* height) {
  rt_Check(!fParent, "assert: !self->reffed");
  *width = fWidth;
  *height = fHeight;
  fOwnsData = false;
  return fData;
}

// Each row's source bits are fetched from a fixed shift, the same for every byte of the row.
// Only the row's first and last destination bytes are masked and may read past the source's row
// bytes (which read 0): every bit under a byte between them is a source pixel. Those bytes are
// combined eight at a time when the source is byte-aligned with the destination.
template <class Combine>
void Jb2Bitmap::ComposeWith(const Jb2Bitmap* source, int64_t x, int64_t y, Combine combine) {
  // The part of the destination the source covers.
  const int64_t x0 = std::max<int64_t>(x, 0), y0 = std::max<int64_t>(y, 0);
  const int64_t x1 = std::min<int64_t>(x + source->fWidth, fWidth), y1 = std::min<int64_t>(y + source->fHeight, fHeight);
  if (x1 <= x0 || y1 <= y0) return;
  const int64_t firstByte = x0 >> 3, lastByte = (x1 - 1) >> 3;
  const uint8_t firstMask = static_cast<uint8_t>(0xFF >> (x0 & 7));
  const uint8_t lastMask = static_cast<uint8_t>(0xFF << (7 - ((x1 - 1) & 7)));
  // The source rows' bytes, from the byte that holds their column 0.
  const int64_t sourceBytes = (source->fWidth + source->fBitOffset + 7) / 8;
  // The source bit under the destination's first byte's first bit (floor division for the
  // byte, also for negative positions).
  const int64_t firstBit = firstByte * 8 - x + source->fBitOffset;
  const int shift = static_cast<int>(firstBit & 7);
  const auto edgeByte = [&](const uint8_t* s, int64_t at) -> uint8_t {
    const auto byteAt = [&](int64_t i) -> unsigned { return i >= 0 && i < sourceBytes ? s[i] : 0; };
    return static_cast<uint8_t>(shift == 0 ? byteAt(at) : (byteAt(at) << shift | byteAt(at + 1) >> (8 - shift)) & 0xFF);
  };
  const auto put = [&](uint8_t* d, uint8_t v, uint8_t mask) {
    const auto r = static_cast<uint8_t>(combine(unsigned{*d}, unsigned{v}));
    *d = static_cast<uint8_t>((*d & ~mask) | (r & mask));
  };
  for (int64_t row = y0; row < y1; ++row) {
    uint8_t* d = Row(static_cast<int32_t>(row));
    const uint8_t* s = source->Row(static_cast<int32_t>(row - y));
    const int64_t at = firstBit >> 3;
    if (firstByte == lastByte) {
      put(d + firstByte, edgeByte(s, at), firstMask & lastMask);
      continue;
    }
    put(d + firstByte, edgeByte(s, at), firstMask);
    int64_t b = firstByte + 1;
    const uint8_t* from = s + at + 1;
    if (shift == 0) {
      for (; b + 8 <= lastByte; b += 8, from += 8) {
        uint64_t dv, sv;
        std::memcpy(&dv, d + b, 8);
        std::memcpy(&sv, from, 8);
        dv = combine(dv, sv);
        std::memcpy(d + b, &dv, 8);
      }
      for (; b < lastByte; ++b, ++from) d[b] = static_cast<uint8_t>(combine(unsigned{d[b]}, unsigned{*from}));
    } else {
      for (; b < lastByte; ++b, ++from)
        d[b] = static_cast<uint8_t>(combine(unsigned{d[b]}, (unsigned{from[0]} << shift | unsigned{from[1]} >> (8 - shift)) & 0xFF));
    }
    put(d + lastByte, edgeByte(s, at + (lastByte - firstByte)), lastMask);
  }
}

void Jb2Bitmap::Compose(const Jb2Bitmap* source, int64_t x, int64_t y, int op) {
  switch (op) {
    case kJb2Or: ComposeWith(source, x, y, [](auto d, auto v) { return d | v; }); break;
    case kJb2And: ComposeWith(source, x, y, [](auto d, auto v) { return d & v; }); break;
    case kJb2Xor: ComposeWith(source, x, y, [](auto d, auto v) { return d ^ v; }); break;
    case kJb2Xnor: ComposeWith(source, x, y, [](auto d, auto v) { return ~(d ^ v); }); break;
    default: ComposeWith(source, x, y, [](auto, auto v) { return v; }); break;
  }
}

Jb2Bitmap* Jb2Bitmap::ReadRaw(Bio* reader, int64_t width, int64_t height) {
  Jb2Bitmap* bitmap = New(width, height, 0);
  try {
    reader->Align();
    reader->ReadBytes(bitmap->fData, static_cast<int32_t>(int64_t{bitmap->fStride} * bitmap->fHeight));
  } catch (...) {
    bitmap->Release();
    throw;
  }
  return bitmap;
}

Jb2Bitmap* Jb2Bitmap::DecodeMmr(Bio* reader, int64_t width, int64_t height, int64_t length) {
  Jb2Bitmap* bitmap = New(width, height, 0);
  try {
    if (bitmap->fWidth == 0 || bitmap->fHeight == 0) {
      if (length > 0) reader->Skip(static_cast<int32_t>(std::min<int64_t>(length, INT32_MAX)));
      return bitmap;
    }
    reader->Align();
    const int32_t start = reader->Tell();
    int64_t left = length;
    size_t given = 0;
    OXU::CcittParams params;
    params.k = -1;
    params.columns = bitmap->fWidth;
    params.rows = bitmap->fHeight;
    params.endOfBlock = length == 0;
    // Known lengths hand over exactly their bytes; an unknown one goes on to the end of block.
    OXU::CcittDecoder decoder(params, [&](uint8_t* buffer, size_t capacity) -> size_t {
      size_t n = 0;
      while (n < capacity && (length == 0 || left > 0)) {
        const int byte = reader->ReadByteOrEnd();
        if (byte < 0) break;
        buffer[n++] = static_cast<uint8_t>(byte);
        --left;
      }
      given += n;
      return n;
    });
    std::vector<int32_t> changes;
    for (int32_t y = 0; y < bitmap->fHeight; ++y) {
      if (decoder.DecodeLine(changes) != OXU::CcittDecoder::kLine) break;  // damage ends the rows
      for (size_t i = 0; i < changes.size(); i += 2) {
        const int32_t from = changes[i], to = i + 1 < changes.size() ? changes[i + 1] : bitmap->fWidth;
        for (int32_t x = from; x < to && x < bitmap->fWidth; ++x) bitmap->SetPixel(x, y);
      }
    }
    if (length == 0) {
      decoder.TakeEndOfBlock();
      reader->Seek(start + static_cast<int32_t>(given - decoder.UnusedInput()));
    } else if (left > 0) {
      reader->Skip(static_cast<int32_t>(std::min<int64_t>(left, INT32_MAX)));
    }
  } catch (...) {
    bitmap->Release();
    throw;
  }
  return bitmap;
}

namespace {

// The context of template t at (x, y) from the rolling windows of the rows above and of this
// row (w0: this row, w1: one above, w2: two above, each with its newest pixel in bit 0) and the
// adaptive pixels.
struct GenericShape {
  int lead1, lead2;  // the rightmost pixel of the windows of the rows above, relative to x
  int tail1, tail2;  // their leftmost
};
constexpr GenericShape kShapes[4] = {{2, 1, -2, -1}, {2, 2, -2, -1}, {1, 1, -2, -1}, {1, 0, -3, 0}};
constexpr uint32_t kSltp[4] = {0x9B25, 0x0795, 0x00E5, 0x0195};

// Template 0 with its adaptive pixels where they usually are: every context pixel then lies in
// the windows, which move one bit a pixel.
bool NominalTemplate0(int templ, const Jb2AT& at) {
  return templ == 0 && at.x[0] == 3 && at.y[0] == -1 && at.x[1] == -3 && at.y[1] == -1 && at.x[2] == 2 &&
         at.y[2] == -2 && at.x[3] == -2 && at.y[3] == -2;
}

}  // namespace

// The rows above are read from copies with a zero byte past their end (the bits past the width
// are zero in the bitmap already), so that no pixel needs a bounds check, eight pixels at a
// time from two bytes of each; the row's pixels are gathered in w0 and stored a byte at a time.
void Jb2Bitmap::DecodeRowNominal(Jb2IA* ia, int32_t y, const Jb2Bitmap* skip, std::vector<uint8_t>& above) {
  const int32_t w = fWidth;
  const size_t stride = static_cast<size_t>(fStride);
  above.assign(2 * (stride + 1), 0);
  uint8_t* const up1 = above.data();
  uint8_t* const up2 = up1 + stride + 1;
  if (y >= 1) std::memcpy(up1, Row(y - 1), stride);
  if (y >= 2) std::memcpy(up2, Row(y - 2), stride);
  uint8_t* row = Row(y);
  // Template 0's 16-bit contexts, all of which the set holds.
  std::vector<uint8_t>& contextBytes = ia->GenericContextBytes();
  rt_Check(ia->Inited(), "assert: self->inited");
  if (contextBytes.size() < (1u << 16)) Jb2_RangeError();
  uint8_t* const contexts = contextBytes.data();
  // The context of pixel x, kept from one pixel to the next: bits 0 to 3 the pixels before x,
  // 4 and 5 to 10 the row above from x + 3 down to x - 3, 11 to 15 two rows above from x + 2
  // down to x - 2. Moving on, every neighbour takes the place of the one after it, the three
  // that leave are dropped (mask 0x7BF7), and the new ones come in at bits 0, 4 and 11.
  const uint32_t first1 = up1[0] >> 4, first2 = up2[0] >> 5;  // x 0 to 3 above, 0 to 2 two above
  uint32_t cx = (first1 & 1) << 4 | (first1 >> 1) << 5 | (first2 & 1) << 11 | (first2 >> 1) << 12;
  uint32_t w0 = 0;
  Jb2MQ::Registers registers = ia->TakeRegisters();
  for (int32_t x0 = 0; x0 < w; x0 += 8) {
    // Pixels x0 to x0 + 15 of each row above, the first at bit 15.
    const size_t at = static_cast<size_t>(x0 >> 3);
    const uint32_t bits1 = static_cast<uint32_t>(up1[at]) << 8 | up1[at + 1];
    const uint32_t bits2 = static_cast<uint32_t>(up2[at]) << 8 | up2[at + 1];
    const int n = std::min(8, w - x0);
    for (int j = 0; j < n; ++j) {
      const uint32_t bit =
          skip && skip->Pixel(x0 + j, y) ? 0 : static_cast<uint32_t>(ia->DecodeBit(contexts[cx], registers));
      w0 = w0 << 1 | bit;
      cx = (cx & 0x7BF7) << 1 | bit | (bits1 >> (11 - j) & 1) << 4 | (bits2 >> (12 - j) & 1) << 11;
    }
    row[at] = static_cast<uint8_t>(w0 << (8 - n));
  }
  ia->GiveRegisters(registers);
}

Jb2Bitmap* Jb2Bitmap::DecodeGeneric(Jb2IA* ia, int64_t width, int64_t height, int templ, bool tpgdon,
                                    const Jb2Bitmap* skip, const Jb2AT& at) {
  if (templ < 0 || templ > 3) Jb2_FormatError();
  // Charged before the bitmap is made: a region past the budget costs nothing.
  if (width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide) ia->ChargeWork(width * height);
  Jb2Bitmap* bitmap = New(width, height, 0);
  try {
    const GenericShape& shape = kShapes[templ];
    const int32_t w = bitmap->fWidth;
    const bool nominal = NominalTemplate0(templ, at);
    std::vector<uint8_t> above;
    int ltp = 0;
    for (int32_t y = 0; y < bitmap->fHeight; ++y) {
      if (tpgdon) {
        ltp ^= ia->GenericBit(kSltp[templ]);
        if (ltp) {
          if (y > 0) std::memcpy(bitmap->Row(y), bitmap->Row(y - 1), bitmap->fStride);
          continue;
        }
      }
      if (nominal) {
        bitmap->DecodeRowNominal(ia, y, skip, above);
        continue;
      }
      uint32_t w0 = 0, w1 = 0, w2 = 0;
      for (int k = shape.tail1; k < shape.lead1; ++k) w1 = w1 << 1 | bitmap->Pixel(k, y - 1);
      if (templ != 3) {
        for (int k = shape.tail2; k < shape.lead2; ++k) w2 = w2 << 1 | bitmap->Pixel(k, y - 2);
      }
      for (int32_t x = 0; x < w; ++x) {
        w1 = w1 << 1 | bitmap->Pixel(x + shape.lead1, y - 1);
        if (templ != 3) w2 = w2 << 1 | bitmap->Pixel(x + shape.lead2, y - 2);
        if (skip && skip->Pixel(x, y)) {
          w0 <<= 1;
          continue;
        }
        uint32_t cx;
        switch (templ) {
          case 0:
            cx = (w0 & 0xF) | bitmap->Pixel(x + at.x[0], y + at.y[0]) << 4 | (w1 & 0x1F) << 5 |
                 bitmap->Pixel(x + at.x[1], y + at.y[1]) << 10 | bitmap->Pixel(x + at.x[2], y + at.y[2]) << 11 |
                 (w2 & 7) << 12 | bitmap->Pixel(x + at.x[3], y + at.y[3]) << 15;
            break;
          case 1:
            cx = (w0 & 7) | bitmap->Pixel(x + at.x[0], y + at.y[0]) << 3 | (w1 & 0x1F) << 4 | (w2 & 0xF) << 9;
            break;
          case 2:
            cx = (w0 & 3) | bitmap->Pixel(x + at.x[0], y + at.y[0]) << 2 | (w1 & 0xF) << 3 | (w2 & 7) << 7;
            break;
          default:
            cx = (w0 & 0xF) | bitmap->Pixel(x + at.x[0], y + at.y[0]) << 4 | (w1 & 0x1F) << 5;
            break;
        }
        const int bit = ia->GenericBit(cx);
        w0 = w0 << 1 | static_cast<uint32_t>(bit);
        if (bit) bitmap->SetPixel(x, y);
      }
    }
  } catch (...) {
    bitmap->Release();
    throw;
  }
  return bitmap;
}

Jb2Bitmap* Jb2Bitmap::DecodeRefinement(Jb2IA* ia, int64_t width, int64_t height, int templ,
                                       const Jb2Bitmap* reference, int32_t dx, int32_t dy, bool tpgron,
                                       const Jb2AT& at) {
  if (templ < 0 || templ > 1) Jb2_FormatError();
  if (width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide) ia->ChargeWork(width * height);
  Jb2Bitmap* bitmap = New(width, height, 0);
  try {
    const Jb2Bitmap& r = *reference;
    const Jb2Bitmap& b = *bitmap;
    int ltp = 0;
    for (int32_t y = 0; y < bitmap->fHeight; ++y) {
      if (tpgron) ltp ^= ia->RefinementBit(templ == 0 ? 0x100 : 0x40);
      const int64_t ry = int64_t{y} - dy;
      for (int32_t x = 0; x < bitmap->fWidth; ++x) {
        const int64_t rx = int64_t{x} - dx;
        if (ltp) {
          // In a typical row a pixel whose reference neighbourhood is uniform copies it.
          const int v = r.Pixel(rx, ry);
          bool uniform = true;
          for (int j = -1; j <= 1 && uniform; ++j) {
            for (int i = -1; i <= 1 && uniform; ++i) uniform = r.Pixel(rx + i, ry + j) == v;
          }
          if (uniform) {
            if (v) bitmap->SetPixel(x, y);
            continue;
          }
        }
        uint32_t cx;
        if (templ == 0) {
          cx = b.Pixel(x - 1, y) | b.Pixel(x + 1, y - 1) << 1 | b.Pixel(x, y - 1) << 2 |
               b.Pixel(x + at.x[0], y + at.y[0]) << 3 | r.Pixel(rx + 1, ry + 1) << 4 | r.Pixel(rx, ry + 1) << 5 |
               r.Pixel(rx - 1, ry + 1) << 6 | r.Pixel(rx + 1, ry) << 7 | r.Pixel(rx, ry) << 8 |
               r.Pixel(rx - 1, ry) << 9 | r.Pixel(rx + 1, ry - 1) << 10 | r.Pixel(rx, ry - 1) << 11 |
               r.Pixel(rx + at.x[1], ry + at.y[1]) << 12;
        } else {
          cx = b.Pixel(x - 1, y) | b.Pixel(x + 1, y - 1) << 1 | b.Pixel(x, y - 1) << 2 | b.Pixel(x - 1, y - 1) << 3 |
               r.Pixel(rx + 1, ry + 1) << 4 | r.Pixel(rx, ry + 1) << 5 | r.Pixel(rx + 1, ry) << 6 |
               r.Pixel(rx, ry) << 7 | r.Pixel(rx - 1, ry) << 8 | r.Pixel(rx, ry - 1) << 9;
        }
        if (ia->RefinementBit(cx)) bitmap->SetPixel(x, y);
      }
    }
  } catch (...) {
    bitmap->Release();
    throw;
  }
  return bitmap;
}

Jb2Page* Jb2Page::FromSegment(Bio* reader) {
  const int64_t width = reader->ReadU32();
  uint32_t height = reader->ReadU32();
  // The unknown height of a striped page leaves the page without rows.
  if (height == 0xFFFFFFFF) height = 0;
  const uint32_t xres = reader->ReadU32(), yres = reader->ReadU32();
  const int flags = reader->ReadByte();
  const uint32_t striping = reader->ReadU16();
  auto* page = gco_New<Jb2Page>();
  try {
    page->Allocate(width, height, flags >> 2 & 1);
  } catch (...) {
    page->Release();
    throw;
  }
  page->XResolution = xres;
  page->YResolution = yres;
  page->EventuallyLossless = flags & 1;
  page->MightContainRefinements = flags >> 1 & 1;
  page->DefaultPixel = flags >> 2 & 1;
  page->DefaultOperator = flags >> 3 & 3;
  page->RequiresAuxiliaryBuffers = flags >> 5 & 1;
  page->OperatorOverridden = flags >> 6 & 1;
  page->Striped = striping >> 15 & 1;
  page->MaxStripeSize = static_cast<int32_t>(striping & 0x7FFF);
  return page;
}

}  // namespace pdfengine
