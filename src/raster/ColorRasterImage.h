// CColorRasterImage: a colour raster of 24-bit (B, G, R) or 32-bit (B, G, R, A) pixels in one
// heap block, with its palette and colour quantiser for the palettised forms.
#pragma once

#include <memory>
#include <vector>

#include "foundation/VirtualFile.h"
#include "raster/ColorQuant.h"
#include "raster/RasterImage.h"

namespace OXU {

struct ColorDrawWalk;

class CColorRasterImage : public CRasterImage {
 public:
  CColorRasterImage();
  ~CColorRasterImage() override;

  // 24 or 32 bits per pixel. A change forgets the size, so that the next Create allocates
  // afresh for the new pixel size.
  void SetColorDepth(int bitsPerPixel);

  DLColor GetBackgroundColor() const override;
  void SetPalette(const uint8_t* entries, int count, int bytesPerPixel) override;
  const uint8_t* GetPalette() const override { return m_palette.empty() ? nullptr : m_palette.data(); }
  int GetPaletteSize() const override { return m_paletteSize; }
  void FillTransparentPixels() override;
  void Fill(COLORREF colour) override;
  DLString GetDefaultExtension() const override { return DLString(u".icr"); }
  bool LoadFromFile(const char16_t* path, RasterProgress* progress, bool keepRunStorage,
                    double scale) override;
  // Writes the system's own colour file (".icr").
  bool SaveToFile(const char16_t* path) override;
  bool WriteTiff(TIFF* tiff, const uint8_t* palette, int paletteCount, CColorQuant* quantizer,
                 bool grey, int indexBits, bool topRowFirst) override;
  bool SaveTiff(const char16_t* path);
  // Quality is clamped to 0..100; 32-bit images keep their four bytes as raw CMYK.
  bool SaveJpeg(const char16_t* path, int quality);
  // With `palette` (24-bit images) the pixels are written as at most 256 quantised colours.
  bool SavePngFile(const char16_t* path, bool palette);
  bool WritePng(OXU_FILE* file, bool palette);
  // 24-bit images only.
  bool SaveBmp(const char16_t* path);
  // Quantises to at most 256 colours and writes the palette form of ".icr", with 2, 4 or
  // 8-bit indices when `packed`.
  bool SavePalettizedIcr(const char16_t* path, bool packed);
  // Averages the blocks of `blockWidth` columns of `rowCount` source rows (the file's width
  // recorded by SetUnreducedSize, this image's pixel format) into one row at byte offset
  // `outputOffset` of the pixels.
  void AverageBlockRow(const uint8_t* const* rows, int rowCount, int blockWidth,
                       size_t outputOffset);
  void ConvertToGray() override;
  bool GetPixelPosition(const uint8_t* pixel, int& column, int& row) const override;
  void BuildReductionLevels() override;
  void BuildPalette(const CRasterImage* source, int colours) override;
  CColorQuant* GetQuantizer() const override { return m_quantizer.get(); }
  bool IsReduced() const override;
  float GetReductionScaleX() const override;
  float GetReductionScaleY() const override;
  void FlipVertical() override;
  void FlipHorizontal() override;
  std::unique_ptr<CRasterImage> CreateRotatedCopyCounterClockwise() const override;
  std::unique_ptr<CRasterImage> CreateRotatedCopyClockwise() const override;
  void ReduceLevel(const RasterLevel& source, RasterLevel& target) const override;
  int64_t GetLevelSize(int width, int height) const override;

  // Resamples this image into a colour raster in 14-bit fixed point: copied, filtered,
  // alpha-blended, blended at a constant opacity, or combined by a raster operation with an
  // optional pattern. Paper, ink, tone and contrast belong to one-bit drawing and are not used.
  void Draw(CRasterImage* target, const DLMatrix& matrix, bool noSmoothing, const DLColor& paper,
            const DLColor& ink, float tone, float contrast, float opacity, DWORD rop,
            const CRasterImage* pattern) override;
  // One solid colour (COLORREF) through this 32-bit image's alpha channel.
  void DrawAlphaMask(CRasterImage* target, const DLMatrix& matrix, bool noSmoothing, COLORREF colour);

  // Maps each pixel's grey level g from `dark` (g = 0) to `light` (g = 255).
  void Colorize(const DLColor& light, const DLColor& dark);
  // Moves memory rows [firstRow, endRow) towards the colour: each byte becomes
  // ((n - 1) x colour + byte) / n. Alpha is kept.
  void TintRows(unsigned firstRow, unsigned endRow, COLORREF colour, uint8_t n);
  // Zeroes a rectangle given in picture rows (y down), alpha included.
  void ClearRect(const RECT& rect);
  // True when every pixel lies within 10 of the first in every byte; `colour` receives the
  // first pixel (B, G, R, A; A is 255 for 24-bit images).
  bool GetUniformColor(uint8_t colour[4]) const;

  // Palettes: the quantiser, its last palette and the entries set by file readers.
  void ResetPalette();
  void SetWebSafePalette();
  const BITMAPINFO* GetQuantizedHeader() const;
  // The bits of one palette index of the palettised file forms (2, 4 or 8); false for direct
  // colour (24).
  bool GetIndexBits(int& bits) const;
  void SetIndexBits(int bits) { m_indexBits = bits; }
  static int ColorsToIndexBits(int colours);

  // The file's size when the image was loaded reduced; 0 x 0 when it was loaded at full size.
  void SetUnreducedSize(int width, int height);

 protected:
  uint8_t* Row(int memoryRow) const { return m_pixels + static_cast<size_t>(memoryRow) * m_stride; }
  // An image like this one (same pixel size and resolution) of the given size; null when it
  // cannot be made.
  std::unique_ptr<CColorRasterImage> CreateSibling(int width, int height) const;

 private:
  bool CanTransform() const { return HasPixels() && m_bytesPerPixel >= 3; }
  // Mapping, smoothing, level and fixed-point steps of a drawing into a target of the given
  // size. The level is chosen for the drawn size times `smoothFactor` when smoothing, else 1.5.
  ColorDrawWalk PrepareWalk(int targetWidth, int targetHeight, const DLMatrix& matrix,
                            bool noSmoothing, float smoothFactor);
  template <class Place>
  std::unique_ptr<CRasterImage> CreateTurnedCopy(Place place) const;

  std::vector<uint8_t> m_palette;  // B, G, R per entry
  int32_t m_paletteSize = 0;
  std::unique_ptr<CColorQuant> m_quantizer;
  int32_t m_indexBits = 24;
  int32_t m_unreducedWidth = 0;
  int32_t m_unreducedHeight = 0;
};

}  // namespace OXU
