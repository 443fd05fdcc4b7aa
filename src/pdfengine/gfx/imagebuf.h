// Whole images in memory: ImageBuffer with row access, clearing, mirroring, flipping and
// quarter turns, and the row source and targets that connect a buffer to the row pipeline.
#pragma once

#include <cstdint>

#include "pdfengine/gfx/imaging.h"

namespace pdfengine {

class ImageBuffer : public Image {
  GCO_CLASS(ImageBuffer)

 public:
  // 6: an owning buffer for info (BytesPerRow completed in the caller's record too); null when
  // the memory cannot be had.
  static ImageBuffer* New(ImageInfo* info);
  static ImageBuffer* FromSource(ImageSource* source);  // 7: every row of the source
  // 8: a copy of data, which must hold BytesPerRow × Height bytes (fatal otherwise).
  static ImageBuffer* FromDataCopy(ImageInfo* info, const uint8_t* data, int64_t size);
  static ImageBuffer* Wrap(ImageInfo* info, uint8_t* data, int64_t size);  // 9: not owned

  Generic* Clone() const override;  // 3: fatal
  ImageBuffer* AsBuffer() override { return this; }
  uint8_t* GetData() const { return fData; }  // 8
  uint8_t* Row(int32_t row) const;            // 9: fatal outside the image
  int64_t DataSize() const { return int64_t{Info.BytesPerRow} * Info.Height; }  // 10
  void Clear();                               // 11
  void SetData(uint8_t* data);                // 12: not owned
  void MirrorRows();                          // 13
  void FlipRows();                            // 14
  void Rotate180();                           // 15
  ImageBuffer* NewRotated() const;            // 16
  ImageBuffer* RotateLeft(ImageBuffer* target);   // 17: counter-clockwise
  ImageBuffer* RotateRight(ImageBuffer* target);  // 18: clockwise

 protected:
  ~ImageBuffer() override;

 private:
  static ImageBuffer* Make(ImageInfo* info, uint8_t* data, int64_t size, bool owns);
  ImageBuffer* Rotate(ImageBuffer* target, bool clockwise);
  int32_t BitsPerPixel() const { return Info.NComponents * Info.BitsPerComponent; }

  uint8_t* fData = nullptr;
  bool fOwnsData = false;
};

class ImageBufferSource : public ImageSource {
  GCO_CLASS(ImageBufferSource)

 public:
  static ImageBufferSource* New(ImageBuffer* buffer);  // 6: the buffer must outlive it
  int32_t ReadRows(uint8_t* dst, int32_t n) override;

 private:
  ImageBuffer* fBuffer = nullptr;
  int32_t fNextRow = 0;
};

class ImageBufferTarget : public ImageTarget {
  GCO_CLASS(ImageBufferTarget)

 public:
  static ImageBufferTarget* New(ImageBuffer* buffer);  // 6: the buffer must outlive it
  int32_t WriteRows(const uint8_t* src, int32_t n) override;
  ImageBuffer* Buffer() const { return fBuffer; }  // 9

 protected:
  static void Attach(ImageBufferTarget* target, ImageBuffer* buffer);

  ImageBuffer* fBuffer = nullptr;
  int32_t fNextRow = 0;
};

// Fills a buffer with each row mirrored, or from the bottom up.
class MirrorImageBufferTarget : public ImageBufferTarget {
  GCO_CLASS(MirrorImageBufferTarget)

 public:
  static MirrorImageBufferTarget* New(ImageBuffer* buffer, bool mirror, bool fromBottom);  // 6
  int32_t WriteRows(const uint8_t* src, int32_t n) override;

 private:
  bool fMirror = false, fFromBottom = false;
};

// Fills a buffer turned by a quarter: incoming row k becomes a column of the buffer.
class RotImageBufferTarget : public ImageBufferTarget {
  GCO_CLASS(RotImageBufferTarget)

 public:
  // 6: with turn set, row k fills column k (top down when order is set); with turn clear,
  // column W − 1 − k (bottom up when order is set). One bit or whole bytes per pixel.
  static RotImageBufferTarget* New(ImageBuffer* buffer, bool turn, bool order);
  int32_t WriteRows(const uint8_t* src, int32_t n) override;

 private:
  bool fTurn = false, fOrder = false;
  int32_t fIncomingWidth = 0;
};

}  // namespace pdfengine
