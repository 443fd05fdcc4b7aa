// CRasterImage: the one in-memory raster type. Colour images (24 or 32 bits) and one-bit images
// derive from it; the DC variants keep their pixels in a DIB section selected into a memory DC.
//
// Rows are stored bottom-up as in a device-independent bitmap (memory row 0 is the picture's
// bottom row), each padded to a multiple of four bytes. An image may keep up to seven reduced
// copies of itself in one block for drawing at small scales.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/DLString.h"
#include "geometry/DLColor.h"
#include "geometry/DLMatrix.h"
#include "platform/gdi/Gdi.h"
#include "platform/wintypes.h"
#include "raster/RasterLevel.h"
#include "raster/RasterMemory.h"

typedef struct tiff TIFF;

namespace OXU {

class CColorQuant;
class RasterProgress;

class CRasterImage {
 public:
  static constexpr int kReductionLevels = 7;

  CRasterImage();
  virtual ~CRasterImage();
  CRasterImage(const CRasterImage&) = delete;
  CRasterImage& operator=(const CRasterImage&) = delete;

  virtual void PrepareColumnTable() {}
  // Frees and rebuilds the row tables and reduction levels from the current pixels.
  virtual void RebuildReductionLevels();
  virtual void FreeReductionLevels();

  // Makes room for width x height pixels. A size of zero or less keeps what the image holds
  // (true when it holds pixels); the current size again keeps the pixels as they are; a new
  // size frees the old pixels first. False, with the image empty, when memory cannot be had.
  virtual bool Create(int width, int height);

  int GetDpi() const { return m_resolution; }
  void SetDpi(int dpi) { m_resolution = dpi; }

  // Copies whole rows of the same pixel size from rows `sourceStride` bytes apart.
  virtual bool SetBits(const uint8_t* source, int sourceStride, int bytesPerPixel);
  // Black or white, whichever suits the image as a background.
  virtual DLColor GetBackgroundColor() const = 0;
  // Writes one row at the row cursor and moves the cursor on, written or not. With `convert`
  // one-bit rows have their bit order reversed (and are complemented with `invert`) and colour
  // rows turn from R, G, B into B, G, R. Answers the row written, or null.
  virtual uint8_t* WriteRow(const uint8_t* source, int length, bool convert, bool invert);

  virtual void SetPalette(const uint8_t* /*entries*/, int /*count*/, int /*bytesPerPixel*/) {}
  virtual const uint8_t* GetPalette() const { return nullptr; }
  virtual int GetPaletteSize() const { return 0; }
  virtual void FillTransparentPixels() {}
  // pixel[c] = colour[c] x colourWeight / 255 + pixel[c] x pixelWeight / 255, through the blend
  // table, for the three colour bytes.
  virtual void BlendPixel(uint8_t* pixel, const uint8_t* colour, uint8_t colourWeight,
                          uint8_t pixelWeight) const;
  // Draws this image into a colour raster through `matrix` (image pixels, y up, to target
  // pixels, y down from the target's top). Colour images read the smoothing switch, opacity,
  // raster operation and pattern; one-bit images read the smoothing switch, paper, ink, tone,
  // contrast and opacity. A null target draws nothing.
  virtual void Draw(CRasterImage* /*target*/, const DLMatrix& /*matrix*/, bool /*noSmoothing*/,
                    const DLColor& /*paper*/, const DLColor& /*ink*/, float /*tone*/,
                    float /*contrast*/, float /*opacity*/, DWORD /*rop*/,
                    const CRasterImage* /*pattern*/) {}
  // One-bit images straight onto a device of width x height pixels, set pixels in `ink`.
  virtual void DrawToDC(HDC /*dc*/, int /*width*/, int /*height*/, const DLMatrix& /*matrix*/,
                        const DLColor& /*ink*/) {}
  // Colour images onto a device through a 256-colour palette, rendered at the device's
  // resolution divided by `divisor` and never beyond the image's own.
  virtual void DrawColorToDC(HDC /*dc*/, int /*width*/, int /*height*/,
                             const DLMatrix& /*matrix*/, bool /*grey*/, DWORD /*rop*/,
                             float /*divisor*/) {}
  virtual void Fill(COLORREF /*colour*/) {}
  // The extension, with its dot, of the system's own file form of this kind of image.
  virtual DLString GetDefaultExtension() const = 0;
  // Reads a raster file, its format chosen by the name's extension or the content. Colour
  // images load reduced by a power of two for 0 < scale < 1; one-bit images keep the reference
  // formats in run storage when asked. Progress (may be null) ends at 100 whatever the result.
  virtual bool LoadFromFile(const char16_t* path, RasterProgress* progress, bool keepRunStorage,
                            double scale) = 0;
  virtual bool SaveToFile(const char16_t* path) = 0;
  // Writes the image as the current TIFF directory's pixels (tags included). Colour images may
  // be written through a given palette and quantiser, as grey, or with packed indices; one-bit
  // images reverse their bit order and write top row first when `topRowFirst` is set.
  virtual bool WriteTiff(TIFF* tiff, const uint8_t* palette, int paletteCount,
                         CColorQuant* quantizer, bool grey, int indexBits, bool topRowFirst) = 0;
  virtual void ConvertToGray() {}

  virtual uint8_t* GetBits() const { return m_pixels; }
  // The column and memory row of a pointer into the pixels; false without pixels.
  virtual bool GetPixelPosition(const uint8_t* /*pixel*/, int& /*column*/, int& /*row*/) const {
    return false;
  }
  int GetImageSize() const { return m_imageSize; }
  int GetBytesPerPixel() const { return m_bytesPerPixel; }
  int GetBitsPerPixel() const { return m_bitsPerPixel; }
  int GetStride() const { return m_stride; }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }

  bool NeedsReductionLevels() const { return !m_levelsBuilt; }
  virtual void BuildReductionLevels() {}
  // Level 0 is the image's own row table; levels 1 to 7 its reductions (absent ones have no rows).
  const RasterLevel& GetLevel(int k) const { return m_levels[k]; }
  int64_t GetAccountedBytes() const { return m_accountedBytes; }
  // Rows of a one-bit image kept as run rows instead of a bitmap.
  virtual bool IsRunStorage() const { return false; }

  // The level code that suits drawing this image at the drawn size: 1 is full size; what
  // higher codes read depends on the drawing. Also sets the coverage boost.
  int ChooseDrawLevel(float drawnWidth, float drawnHeight, bool coarser);
  // Percentage points that drawing at the last chosen level adds to partial ink coverage.
  float GetCoverageBoost() const { return m_coverageBoost; }

  virtual void ClearPixel(int /*x*/, int /*y*/) {}
  virtual void ClearPixelMsbFirst(int /*x*/, int /*y*/) {}
  virtual void CommitEditRow() {}
  virtual void BuildPalette(const CRasterImage* /*source*/, int /*colours*/) {}
  virtual CColorQuant* GetQuantizer() const { return nullptr; }
  virtual bool IsMostlyInk() const { return false; }
  virtual bool IsReduced() const { return false; }
  virtual float GetReductionScaleX() const { return 1.0f; }
  virtual float GetReductionScaleY() const { return 1.0f; }
  virtual bool IsUniform() const { return false; }
  virtual void FlipVertical() {}
  virtual void FlipHorizontal() {}
  // New images turned a quarter turn; null when this image cannot be turned.
  virtual std::unique_ptr<CRasterImage> CreateRotatedCopyCounterClockwise() const { return nullptr; }
  virtual std::unique_ptr<CRasterImage> CreateRotatedCopyClockwise() const { return nullptr; }

  // Computes one reduction level from the level above it.
  virtual void ReduceLevel(const RasterLevel& source, RasterLevel& target) const = 0;
  // Bytes of one reduction level of width x height pixels.
  virtual int64_t GetLevelSize(int width, int height) const = 0;

  // Where this image lands when drawn through `matrix` (image pixels, y up, to target pixels,
  // y down from the target's top) into a target of the given size.
  RasterDrawMapping ComputeDrawMapping(int targetWidth, int targetHeight,
                                       const DLMatrix& matrix) const;

  // A table of rows + extra pointers, entry i = buffer + i x stride; empty for stride <= 0.
  std::vector<uint8_t*> BuildRowPointers(uint8_t* buffer, int rows, int stride, int extra);

  // The DC variants' memory DC with the DIB section selected, the section and its header;
  // null for heap images.
  HDC GetMemoryDC() const { return m_memoryDC; }
  HBITMAP GetDibSection() const { return m_dibSection; }
  const BITMAPINFO* GetDibHeader() const {
    return m_dibHeader ? reinterpret_cast<const BITMAPINFO*>(m_dibHeader.get()) : nullptr;
  }
  // (Re)creates the memory DC and selects the DIB section into it; nothing for heap images.
  void CreateMemoryDC();

  // With bottom-up set (the default) WriteRow fills the picture from its top row down, else
  // from memory row 0 up.
  void SetBottomUp(bool bottomUp) { m_bottomUp = bottomUp; }
  bool IsBottomUp() const { return m_bottomUp; }
  int GetRowCursor() const { return m_rowCursor; }

 protected:
  // The DC variants keep their pixels in a DIB section instead of the heap.
  void UseDibSection();
  // After a successful Create of a DC variant: the section is selected into a memory DC.
  void SelectIntoMemoryDC();

  // Allocates the pixels of a width x height image with this image's bits per pixel; false
  // when the size passes the memory limit or memory cannot be had.
  bool AllocateBits(int width, int height);
  int64_t ImageSizeFor(int width, int height) const {
    const int64_t stride = RasterRowStride(width, m_bitsPerPixel);
    // A size beyond 64 bits is simply too large.
    if (height > 0 && stride > INT64_MAX / height) return INT64_MAX;
    return int64_t{height} * stride;
  }
  // Frees the pixels and levels and leaves the image empty.
  void DiscardPixels();
  // Marks the image empty.
  void ClearSize() { m_width = m_height = m_stride = 0; }
  bool HasPixels() const { return m_pixels && m_width > 0 && m_height > 0 && m_stride > 0; }
  // The level-0 row table and the reduction levels, made on the first drawing.
  void PrepareLevelsForDrawing();
  // Builds the levels whose sizes pass (firstThreshold << (k - 1)) in both directions, each with
  // `spare` spare columns and rows, and computes them from the image.
  void BuildLevelPyramid(int firstThreshold, int spare);
  void SetLevelZero(int extraRows);

  int32_t m_bitsPerPixel = 24;
  int32_t m_bytesPerPixel = 3;
  int32_t m_width = 0;
  int32_t m_height = 0;
  int32_t m_stride = 0;
  int32_t m_imageSize = 0;
  uint8_t* m_pixels = nullptr;
  int32_t m_rowCursor = 0;
  bool m_bottomUp = true;
  int32_t m_resolution;
  int64_t m_accountedBytes = 0;
  std::array<RasterLevel, kReductionLevels + 1> m_levels;
  bool m_levelsBuilt = false;
  RasterBlock m_levelBlock;
  float m_coverageBoost = 0.0f;

 private:
  // A bitmap header followed by the two colour-table entries that one-bit sections use.
  struct DibHeader {
    BITMAPINFOHEADER header;
    RGBQUAD colours[3];
  };

  void ReleasePixels();
  bool AllocateDibSection(int width, int height, int64_t size);
  bool AllocateLevels(int count, int spare);

  RasterBlock m_heapPixels;
  bool m_heapStorage = true;
  HDC m_memoryDC = nullptr;
  bool m_bitmapSelected = false;
  HBITMAP m_dibSection = nullptr;
  HGDIOBJ m_displacedBitmap = nullptr;
  std::unique_ptr<DibHeader> m_dibHeader;
};

}  // namespace OXU
