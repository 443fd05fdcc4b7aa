/*
 * Holds a whole raster in one block of memory and lets the row pipeline read from it or write into
 * it. The ImageBuffer factories all end in Make, which completes the record, checks or allocates
 * the block and notes whether the destructor must free it. The source and the targets borrow a
 * buffer and keep a cursor, fNextRow, that only moves forward, so each serves a single pass. Their
 * callers pass rows packed to IMAGE_DATABYTES_PERROW, while the buffer's own rows lie BytesPerRow
 * apart, which is why rows are copied one by one.
 */
#include "pdfengine/gfx/imagebuf.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/rt_except.h"

namespace pdfengine {

GCO_DEFINE_CLASS(ImageBuffer, Image);
GCO_DEFINE_CLASS(ImageBufferSource, ImageSource);
GCO_DEFINE_CLASS(ImageBufferTarget, ImageTarget);
GCO_DEFINE_CLASS(MirrorImageBufferTarget, ImageBufferTarget);
GCO_DEFINE_CLASS(RotImageBufferTarget, ImageBufferTarget);

namespace {

// Pixel x of a row: its bits (1) or its bytes (whole bytes per pixel).
inline int GetBit(const uint8_t* row, int64_t x) { return row[x >> 3] >> (7 - (x & 7)) & 1; }
// Bits run from the most significant down, so x = 10 is mask 0x20 of byte 1. The other seven bits
// are kept, which lets neighbouring pixels be written one at a time.
inline void PutBit(uint8_t* row, int64_t x, int v) {
  const uint8_t mask = static_cast<uint8_t>(0x80 >> (x & 7));
  row[x >> 3] = static_cast<uint8_t>(v ? row[x >> 3] | mask : row[x >> 3] & ~mask);
}

// Moves pixel sx of src to pixel dx of dst, for one bit or whole bytes per pixel.
inline void MovePixel(const uint8_t* src, int64_t sx, uint8_t* dst, int64_t dx, int32_t bitsPerPixel) {
  if (bitsPerPixel == 1) {
    PutBit(dst, dx, GetBit(src, sx));
  } else {
    const int32_t bytes = bitsPerPixel / 8;
    std::memcpy(dst + dx * bytes, src + sx * bytes, bytes);
  }
}

void CheckDepth(int32_t bitsPerPixel) { rt_Check(bitsPerPixel == 1 || bitsPerPixel % 8 == 0, "assert: 0"); }

}  // namespace

// With data given, the block is used in place and owns decides whether the destructor frees it.
// With null data the buffer allocates and owns its block, whatever owns says.
ImageBuffer* ImageBuffer::Make(ImageInfo* info, uint8_t* data, int64_t size, bool owns) {
  Image::InitInfo(info);
  const int64_t need = int64_t{info->BytesPerRow} * info->Height;
  if (info->Height < 0) return nullptr;
  auto* buffer = gco_New<ImageBuffer>();
  buffer->Info = *info;
  gco_AddRef(buffer->Info.ColorSpace);
  if (data) {
    rt_Check(size >= need, "assert: n >= dataSize");
    buffer->fData = data;
    buffer->fOwnsData = owns;
    return buffer;
  }
  // rt_alloc is given a 32-bit size, so 40000 bytes × 60000 rows ends in null. Release drops the
  // colour space reference taken above and frees no data, because fOwnsData is still false.
  if (need > INT32_MAX) {
    buffer->Release();
    return nullptr;
  }
  buffer->fData = static_cast<uint8_t*>(rt_alloc(static_cast<int32_t>(std::max<int64_t>(need, 1))));
  buffer->fOwnsData = true;
  return buffer;
}

ImageBuffer* ImageBuffer::New(ImageInfo* info) { return Make(info, nullptr, 0, true); }

ImageBuffer* ImageBuffer::Wrap(ImageInfo* info, uint8_t* data, int64_t size) { return Make(info, data, size, false); }

ImageBuffer* ImageBuffer::FromDataCopy(ImageInfo* info, const uint8_t* data, int64_t size) {
  Image::InitInfo(info);
  const int64_t need = int64_t{info->BytesPerRow} * info->Height;
  // Checked here because New hands Make no data, so the size test in Make does not run.
  rt_Check(size >= need, "assert: n >= need");
  ImageBuffer* buffer = New(info);
  if (buffer) std::memcpy(buffer->fData, data, static_cast<size_t>(need));
  return buffer;
}

ImageBuffer* ImageBuffer::FromSource(ImageSource* source) {
  ImageInfo info = *source->GetInfo();
  ImageBuffer* buffer = New(&info);
  if (!buffer) return nullptr;
  // Each row is read straight into its place, so padding between rows does not matter to the
  // source. The first read that gives nothing ends the loop, and the buffer is still returned.
  for (int32_t y = 0; y < buffer->Info.Height; ++y) {
    if (source->ReadRows(buffer->Row(y), 1) == 0) break;
  }
  return buffer;
}

ImageBuffer::~ImageBuffer() {
  gco_Release(Info.ColorSpace);
  if (fOwnsData) rt_free(fData);
}

Generic* ImageBuffer::Clone() const { rt_Fatal("assert: 0"); }

uint8_t* ImageBuffer::Row(int32_t row) const {
  rt_Check(row >= 0 && row < Info.Height, "assert: row >= 0 && row < self->Info.Height");
  return fData + int64_t{row} * Info.BytesPerRow;
}

void ImageBuffer::Clear() { std::memset(fData, 0, static_cast<size_t>(DataSize())); }

void ImageBuffer::SetData(uint8_t* data) {
  // An owned block is freed before it is replaced. The new one must cover DataSize() bytes, since
  // Info stays as it is and no size is passed to check.
  if (fOwnsData) rt_free(fData);
  fData = data;
  fOwnsData = false;
}

void ImageBuffer::MirrorRows() {
  const int32_t bpp = BitsPerPixel();
  if (bpp != 1) {
    rt_Check(bpp % 8 == 0, "assert: 0");
    rt_Check(bpp / 8 < 31, "assert: bpp < (int)sizeof(pixel)-1");
  }
  const int32_t w = Info.Width;
  for (int32_t y = 0; y < Info.Height; ++y) {
    uint8_t* row = Row(y);
    // Works from both ends towards the middle: width 5 swaps 0 with 4 and 1 with 3, and pixel 2
    // stays.
    for (int32_t a = 0, b = w - 1; a < b; ++a, --b) {
      if (bpp == 1) {
        // Both bits are read before either is written, or the second would be copied from the
        // changed row.
        const int va = GetBit(row, a), vb = GetBit(row, b);
        PutBit(row, a, vb);
        PutBit(row, b, va);
      } else {
        std::swap_ranges(row + int64_t{a} * (bpp / 8), row + int64_t{a + 1} * (bpp / 8), row + int64_t{b} * (bpp / 8));
      }
    }
  }
}

void ImageBuffer::FlipRows() {
  // Only data bytes change places; padding at the row ends stays where it is.
  const size_t bytes = static_cast<size_t>(IMAGE_DATABYTES_PERROW(&Info));
  for (int32_t a = 0, b = Info.Height - 1; a < b; ++a, --b) std::swap_ranges(Row(a), Row(a) + bytes, Row(b));
}

void ImageBuffer::Rotate180() {
  // Flipping takes (x, y) to (x, H − 1 − y) and mirroring then to (W − 1 − x, H − 1 − y), all in
  // place.
  FlipRows();
  MirrorRows();
}

ImageBuffer* ImageBuffer::NewRotated() const {
  ImageInfo info = Info;
  std::swap(info.Width, info.Height);
  if (info.RowAlignment < 0) info.RowAlignment = 0;
  // The copied stride fits the old width; zero has it worked out again for the swapped size.
  info.BytesPerRow = 0;
  return New(&info);
}

ImageBuffer* ImageBuffer::Rotate(ImageBuffer* target, bool clockwise) {
  if (!target) target = NewRotated();
  if (!target) return nullptr;
  rt_Check(Info.NComponents == target->Info.NComponents, "assert: self->Info.NComponents == target->Info.NComponents");
  rt_Check(Info.BitsPerComponent == target->Info.BitsPerComponent,
           "assert: self->Info.BitsPerComponent == target->Info.BitsPerComponent");
  rt_Check(Info.Width == target->Info.Height, "assert: self->Info.Width == target->Info.Height");
  rt_Check(Info.Height == target->Info.Width, "assert: self->Info.Height == target->Info.Width");
  const int32_t bpp = BitsPerPixel();
  CheckDepth(bpp);
  // Orientation 1 reverses the direction of the turn. RotImageBufferTarget::New applies the same
  // rule to its turn flag, so the two must change together.
  if (Info.Orientation == 1) clockwise = !clockwise;
  const int32_t w = Info.Width, h = Info.Height;
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* row = Row(y);
    for (int32_t x = 0; x < w; ++x) {
      // Counter-clockwise (x, y) goes to (y, W − 1 − x); clockwise to (H − 1 − y, x).
      const int32_t tx = clockwise ? h - 1 - y : y, ty = clockwise ? x : w - 1 - x;
      // In a 3 × 2 image pixel (0, 0) goes to (0, 2) counter-clockwise and to (1, 0) clockwise.
      // The target must be a different block, since source pixels are still being read while it
      // fills.
      MovePixel(row, x, target->Row(ty), tx, bpp);
    }
  }
  return target;
}

ImageBuffer* ImageBuffer::RotateLeft(ImageBuffer* target) { return Rotate(target, false); }
ImageBuffer* ImageBuffer::RotateRight(ImageBuffer* target) { return Rotate(target, true); }

ImageBufferSource* ImageBufferSource::New(ImageBuffer* buffer) {
  auto* source = gco_New<ImageBufferSource>();
  source->fBuffer = buffer;
  source->Info = *buffer->GetInfo();
  return source;
}

int32_t ImageBufferSource::ReadRows(uint8_t* dst, int32_t n) {
  const size_t bytes = static_cast<size_t>(IMAGE_DATABYTES_PERROW(&Info));
  int32_t done = 0;
  for (; done < n && fNextRow < Info.Height; ++done, ++fNextRow) {
    std::memcpy(dst, fBuffer->Row(fNextRow), bytes);
    dst += bytes;
  }
  return done;
}

void ImageBufferTarget::Attach(ImageBufferTarget* target, ImageBuffer* buffer) {
  target->fBuffer = buffer;
  target->Info = *buffer->GetInfo();
}

ImageBufferTarget* ImageBufferTarget::New(ImageBuffer* buffer) {
  auto* target = gco_New<ImageBufferTarget>();
  Attach(target, buffer);
  return target;
}

int32_t ImageBufferTarget::WriteRows(const uint8_t* src, int32_t n) {
  const size_t bytes = static_cast<size_t>(IMAGE_DATABYTES_PERROW(&Info));
  int32_t done = 0;
  for (; done < n && fNextRow < Info.Height; ++done, ++fNextRow) {
    std::memcpy(fBuffer->Row(fNextRow), src, bytes);
    src += bytes;
  }
  return done;
}

MirrorImageBufferTarget* MirrorImageBufferTarget::New(ImageBuffer* buffer, bool mirror, bool fromBottom) {
  auto* target = gco_New<MirrorImageBufferTarget>();
  Attach(target, buffer);
  target->fMirror = mirror;
  target->fFromBottom = fromBottom;
  // Only mirroring moves single pixels; otherwise whole rows are copied, which works at any depth.
  if (mirror) CheckDepth(buffer->Info.NComponents * buffer->Info.BitsPerComponent);
  return target;
}

int32_t MirrorImageBufferTarget::WriteRows(const uint8_t* src, int32_t n) {
  const size_t bytes = static_cast<size_t>(IMAGE_DATABYTES_PERROW(&Info));
  const int32_t bpp = Info.NComponents * Info.BitsPerComponent;
  int32_t done = 0;
  for (; done < n && fNextRow < Info.Height; ++done, ++fNextRow) {
    uint8_t* row = fBuffer->Row(fFromBottom ? Info.Height - 1 - fNextRow : fNextRow);
    if (!fMirror) {
      std::memcpy(row, src, bytes);
    } else {
      // Mirrors by the image width, not by whole bytes: at width 10 pixel 0 lands on bit 9, and
      // the padding bits keep their old value.
      for (int32_t x = 0; x < Info.Width; ++x) MovePixel(src, x, row, Info.Width - 1 - x, bpp);
    }
    src += bytes;
  }
  return done;
}

RotImageBufferTarget* RotImageBufferTarget::New(ImageBuffer* buffer, bool turn, bool order) {
  CheckDepth(buffer->Info.NComponents * buffer->Info.BitsPerComponent);
  auto* target = gco_New<RotImageBufferTarget>();
  Attach(target, buffer);
  target->fTurn = buffer->Info.Orientation == 1 ? !turn : turn;
  target->fOrder = order;
  // Incoming rows run down the buffer's columns.
  std::swap(target->Info.Width, target->Info.Height);
  // Attach copied the buffer's stride, which does not fit the incoming rows: they are as wide as
  // the buffer is high. Clearing it before InitInfo gives them their own.
  target->Info.RowAlignment = 0;
  target->Info.BytesPerRow = 0;
  Image::InitInfo(&target->Info);
  return target;
}

int32_t RotImageBufferTarget::WriteRows(const uint8_t* src, int32_t n) {
  const size_t bytes = static_cast<size_t>(IMAGE_DATABYTES_PERROW(&Info));
  const int32_t bpp = Info.NComponents * Info.BitsPerComponent;
  const int32_t columns = fBuffer->Info.Width, rows = fBuffer->Info.Height;
  int32_t done = 0;
  for (; done < n && fNextRow < columns; ++done, ++fNextRow) {
    // In a buffer 4 columns wide, row 0 fills column 0 with fTurn set and column 3 with it clear.
    // The column is filled top down exactly when fTurn equals fOrder.
    const int32_t column = fTurn ? fNextRow : columns - 1 - fNextRow;
    const bool topDown = fTurn ? fOrder : !fOrder;
    for (int32_t i = 0; i < rows; ++i) MovePixel(src, i, fBuffer->Row(topDown ? i : rows - 1 - i), column, bpp);
    src += bytes;
  }
  return done;
}

}  // namespace pdfengine
