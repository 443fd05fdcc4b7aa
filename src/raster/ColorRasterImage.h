// CColorRasterImage: a colour raster of 24-bit (B, G, R) or 32-bit (B, G, R, A) pixels in one
// heap block, with its palette and colour quantiser for the palettised forms.
#pragma once

#include <memory>
#include <vector>

#include "foundation/VirtualFile.h"
#include "geometry/DLPoint.h"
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
  // Raster files are packed as tightly as zlib can (level 9); a caller that writes a picture
  // for immediate use, such as a rendered page, may trade size for time with a lower level.
  static constexpr int kPngFileCompressionLevel = 9;
  bool SavePngFile(const char16_t* path, bool palette, int compressionLevel = kPngFileCompressionLevel);
  bool WritePng(OXU_FILE* file, bool palette, int compressionLevel = kPngFileCompressionLevel);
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
  // Onto a device through an 8-bit palette buffer that GDI stretches; 32-bit images go through
  // an alpha mask, and turned images are clipped to their outline.
  void DrawColorToDC(HDC dc, int width, int height, const DLMatrix& matrix, bool grey, DWORD rop,
                     float divisor) override;
  // One colour (R, G, B) through this 32-bit image's alpha channel onto a device. The image's
  // palette becomes the one-colour palette of the colour.
  void DrawAlphaMaskToDC(HDC dc, int width, int height, const DLMatrix& matrix,
                         const DLColor& colour, bool grey, float divisor);

  // ---- copying and blending; rectangles count memory rows (y up, top > bottom) ----
  // Copies the source; with `stretch` a source of another size is resampled through Draw,
  // else it is blended over the whole image by nearest pixel.
  void CopyFrom(CColorRasterImage& source, bool stretch);
  void CopyAllFrom(const CColorRasterImage& source);
  // Blends the whole source into `rect` of this image, clipped so that the source stays
  // proportional; `inclusive` counts the right and top edges in.
  void BlendFrom(const CColorRasterImage& source, RECT rect, bool inclusive, float opacity);
  // The source rectangle into the target rectangle by nearest pixel: copied, through the
  // source's alpha (32-bit source into a 24-bit image) and at a constant opacity below 1.
  void BlendRegion(const CColorRasterImage& source, const RECT& from, const RECT& to, float opacity);
  // Tints the pixels of `rect` (picture rows, y down) where the mask's first byte is set:
  // opacity 64, 128 and 191 by shifts, others through the blend table. Alpha is kept.
  void BlendColorThroughMask(const CRasterImage& mask, uint8_t red, uint8_t green, uint8_t blue,
                             const RECT& rect, uint8_t opacity);
  // Whole-image copies: at the source's size and depth; into this image at its size; and into
  // 24 bits, or 32 bits on the fill colour with alpha 1.
  void AssignFrom(const CColorRasterImage& source);
  bool CopyPixels(const CColorRasterImage& source);
  bool ConvertFrom(const CColorRasterImage& source, int channels, COLORREF fill);
  // The source window from (rect.left, rect.bottom) into this image from its origin.
  void CopyRegionFrom(const CColorRasterImage& source, const RECT& rect);
  // A 24-bit source of this 32-bit image's size, every pixel opaque.
  void CopyOpaqueFrom(const CColorRasterImage& source);
  // Black whose alpha is the source's darkness: A = 255 - mean(B, G, R).
  void SetDarknessAsAlpha(const CColorRasterImage& source, const RECT& from, const RECT& to);
  // 32-bit images: pixels outside the polygon (GDI points of this image) become transparent.
  void ClearAlphaOutsidePolygon(const POINT* points, int count);

  // ---- inspections and reductions ----
  // One representative colour, red first: the mean of the smallest reduction level, or of
  // every pixel when the image has no levels.
  bool GetAverageColor(uint8_t rgb[3]);
  // 24-bit images: every pixel near black or white (above 195 or below 60 in all bytes), or
  // every pixel grey (bytes within 3 of each other).
  bool IsBlackAndWhiteImage() const;
  bool IsGrayImage() const;
  // 24-bit box reductions of a source twice (four times) this image's size; an odd remainder's
  // last column and row come from the source's last column and row.
  void ReduceByHalfFrom(const CColorRasterImage& source);
  void ReduceByQuarterFrom(const CColorRasterImage& source);

  // ---- markup helpers ----
  // Where a label fits inside an area given as quadrilaterals (the first n points, four at a
  // time) less holes (the next m points): the largest rectangle on a grid of 20 cells across.
  // This image must be an empty DC image; it becomes the grid.
  void FindLargestInteriorRectangle(const DLPoint* points, int n, int m, DLPoint& centre,
                                    bool& found, float& width, float& height);
  // Grows a rectangle of set pixels from a seed a line at a time on each side; its area, 0
  // when the seed is not set.
  int GrowRectangle(int x, int y, int& x0, int& x1, int& y0, int& y1) const;
  void FillQuadrilateral(COLORREF colour, const POINT* points);
  // A blue glow, fading with distance, around the source's pixels of the key colour, within
  // `rect` (memory rows).
  void AddGlowAroundColor(const CColorRasterImage& source, COLORREF key, const RECT& rect);

  // ---- palettes ----
  // Turns 24-bit pixels into packed palette indices of `bits` (1, 2, 4 or 8), first index in
  // the high bits, spreading the errors of poor matches to the pixels not yet visited: the
  // pixels themselves change.
  void QuantizeRows(uint8_t* pixels, uint8_t* out, int bits, int width, int height, int sourceStride,
                    int targetStride);
  // The same through a given quantiser instead of this image's own.
  static void QuantizeRows(CColorQuant& quantizer, uint8_t* pixels, uint8_t* out, int bits, int width,
                           int height, int sourceStride, int targetStride);
  // Draws this 24-bit image at (x, y) of the device through its quantised palette.
  void DrawPalettizedToDC(HDC dc, int x, int y, bool grey);

  // ---- devices and the clipboard ----
  // A device-compatible copy, made once on the first call and not refreshed afterwards.
  HBITMAP GetCompatibleBitmap(HDC dc);
  // The image as a packed device-independent bitmap (header and pixels) on the clipboard.
  bool CopyToClipboard() const;
  // Takes a bottom-up 24- or 32-bit device-independent bitmap from the clipboard.
  bool PasteFromClipboard();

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

  // The mean of `count` pixels of `source` starting at (x, y), stepping by (dx, dy).
  static void MeanOfPixels(const CColorRasterImage& source, int x, int y, int dx, int dy, int count,
                           uint8_t* out);
  void ReduceFrom(const CColorRasterImage& source, int factor);
  // The mapping of a device drawing at no more than the device's resolution over `divisor`
  // and no more than the image's own; `device` receives the device rectangle. False when
  // nothing lands on the device.
  bool PrepareDeviceWalk(int width, int height, const DLMatrix& matrix, float divisor,
                         ColorDrawWalk& walk, RECT& device);
  // The quantised header with its colour table entry i set to grey 255 - i.
  void MakeMaskHeader();

  std::vector<uint32_t> m_maskHeader;

  HBITMAP m_compatibleBitmap = nullptr;
  std::vector<uint8_t> m_palette;  // B, G, R per entry
  int32_t m_paletteSize = 0;
  std::unique_ptr<CColorQuant> m_quantizer;
  int32_t m_indexBits = 24;
  int32_t m_unreducedWidth = 0;
  int32_t m_unreducedHeight = 0;
};

}  // namespace OXU
