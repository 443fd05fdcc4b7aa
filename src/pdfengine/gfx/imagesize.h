// Changing an image's geometry in the row pipeline: SizeImageSource and SizeImageTarget resize
// by area averaging with 8.8 fixed-point steps, MonoSizer resizes one-bit images by nearest
// neighbour, CropImageSource delivers a rectangle of its upstream.
#pragma once

#include <cstdint>
#include <vector>

#include "pdfengine/gfx/imaging.h"

namespace pdfengine {

// The area-averaging resampler both resizing classes share. Each incoming pixel and row carries
// a weight in 1/256 of an outgoing one; an outgoing pixel's weights total 256 × 256.
struct ImageResampler {
  void Setup(const ImageInfo& in, const ImageInfo& out);
  // Starts the next incoming row: its weight is the y step and the carried fraction.
  void StartRow();
  // Deposits the current incoming row into the outgoing row until one of the two is used up;
  // true when the outgoing row is complete.
  bool Step(const uint8_t* row);
  void Emit(uint8_t* dst);  // the complete outgoing row, ready for the next

  int32_t sourceWidth = 0, sourceRows = 0, targetWidth = 0, targetRows = 0, components = 0;
  int32_t rowsOut = 0, rowsIn = 0, sourceRowBytes = 0, targetRowBytes = 0, cells = 0;
  int32_t xStep = 0, xFraction = 0, yStep = 0, yFraction = 0;
  int32_t rowWeight = 0, yFractionSum = 0, rowCapacity = 256;
  std::vector<uint64_t> accumulator;
  bool clear = false;
  bool wide = false;  // 16-bit big-endian samples

 private:
  void Deposit(const uint8_t* row, uint32_t weight);
  uint32_t Sample(const uint8_t* row, int64_t i) const {
    return wide ? (uint32_t{row[2 * i]} << 8 | row[2 * i + 1]) : row[i];
  }
};

class SizeImageTarget : public ImageTarget {
  GCO_CLASS(SizeImageTarget)

 public:
  // 6: resizes rows described by info into target (borrowed), both 8 bits with equal components.
  static SizeImageTarget* New(const ImageInfo* info, ImageTarget* target);
  int32_t WriteRows(const uint8_t* src, int32_t n) override;

 private:
  bool Distribute(const uint8_t* row);  // false once every target row is out
  ImageTarget* fTarget = nullptr;
  ImageResampler fResampler;
  std::vector<uint8_t> fOut;
};

class SizeImageSource : public ImageSource {
  GCO_CLASS(SizeImageSource)

 public:
  // 6: upstream (taken over) at the size of info; a one-bit upstream gets a MonoSizer. 8- and
  // 16-bit samples (16-bit resized as big-endian values).
  static ImageSource* New(ImageSource* upstream, const ImageInfo* info);
  int32_t ReadRows(uint8_t* dst, int32_t n) override;

 protected:
  ~SizeImageSource() override;

 private:
  ImageSource* fUpstream = nullptr;
  ImageResampler fResampler;
  std::vector<uint8_t> fRow, fScratch;
};

class MonoSizer : public ImageSource {
  GCO_CLASS(MonoSizer)

 public:
  static MonoSizer* New(ImageSource* upstream, const ImageInfo* info);  // 6
  int32_t ReadRows(uint8_t* dst, int32_t n) override;

 protected:
  ~MonoSizer() override;

 private:
  bool ReadUpstream();

  ImageSource* fUpstream = nullptr;
  std::vector<uint8_t> fIn, fOut, fScratch;
  int64_t fYSum = 0;
  int32_t fSourceRows = 0, fTargetRows = 0, fSourceWidth = 0;
  int64_t fXStep = 0;
  int32_t fDelivered = 0, fRead = 0;
  bool fStarted = false, fDirty = false;
};

class CropImageSource : public ImageSource {
  GCO_CLASS(CropImageSource)

 public:
  // 6: the rectangle of upstream (taken over only on success); null for an empty rectangle,
  // one outside the image, a depth other than 1, 8 or 16, or a one-bit x off a byte.
  static CropImageSource* New(ImageSource* upstream, int32_t x, int32_t y, int32_t width, int32_t height);
  int32_t ReadRows(uint8_t* dst, int32_t n) override;

 protected:
  ~CropImageSource() override;

 private:
  ImageSource* fUpstream = nullptr;
  std::vector<uint8_t> fRow;
  int32_t fY = 0, fRead = 0;
  int64_t fOffset = 0, fCopy = 0;
};

}  // namespace pdfengine
