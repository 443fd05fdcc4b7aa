// CMonochromeRasterImage: the one-bit raster (scanned drawings, raster reference pages, one-bit
// exports). A pixel is 1 (ink, black) or 0 (background, white); packed rows hold pixel x in bit
// x mod 8 of byte x / 8, the leftmost pixel in the least significant bit.
//
// Bitmap storage keeps the packed rows bottom-up in the pixel buffer, with 8 spare columns and
// 8 spare rows that let reductions and drawing read a little past the picture. Run storage keeps
// every row as a run row instead, so that pages too large for a bitmap can still be loaded,
// reduced and drawn.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "foundation/VirtualFile.h"
#include "raster/RasterImage.h"
#include "raster/RunRow.h"

namespace OXU {

class CMonochromeRasterImage : public CRasterImage {
 public:
  CMonochromeRasterImage();
  ~CMonochromeRasterImage() override;

  void PrepareColumnTable() override;
  void RebuildReductionLevels() override;
  // Bitmap storage of width x height pixels (the buffer holds the spare columns and rows too).
  bool Create(int width, int height) override;
  DLColor GetBackgroundColor() const override { return DLColor(255, 255, 255); }
  // In run storage the row is coded as a run row; `convert` then means most significant bit
  // first.
  uint8_t* WriteRow(const uint8_t* source, int length, bool convert, bool invert) override;
  // Dark colours (every byte below 0x80) make every pixel ink, others background; run storage
  // always becomes all background.
  void Fill(COLORREF colour) override;
  DLString GetDefaultExtension() const override { return DLString(u".irl"); }
  // ".ig4", ".irl", ".png" and ".bmp" by the name's extension; the reference formats (".ig4",
  // ".irl") go to run storage when `keepRunStorage` is set or no bitmap can be had.
  bool LoadFromFile(const char16_t* path, RasterProgress* progress, bool keepRunStorage,
                    double scale) override;
  // ".irl", ".png" or ".tif" by the lower-cased name's ending; any other name answers false.
  bool SaveToFile(const char16_t* path) override;
  bool WriteTiff(TIFF* tiff, const uint8_t* palette, int paletteCount, CColorQuant* quantizer,
                 bool grey, int indexBits, bool topRowFirst) override;
  bool SaveTiff(const char16_t* path);
  // One-bit PNG files with a black-and-white palette or grey samples.
  bool LoadPngFile(const char16_t* path);
  bool SaveIrl(const char16_t* path);
  bool LoadIrl(const char16_t* path, RasterProgress* progress, bool keepRunStorage);
  bool LoadIg4(const char16_t* path, RasterProgress* progress, bool keepRunStorage);
  uint8_t* GetBits() const override { return m_runStorage ? nullptr : m_pixels; }
  void BuildReductionLevels() override;
  void ClearPixel(int x, int y) override;
  void ClearPixelMsbFirst(int x, int y) override;
  void CommitEditRow() override;
  bool IsMostlyInk() const override;
  bool IsUniform() const override;
  void FlipVertical() override;
  void FlipHorizontal() override;
  std::unique_ptr<CRasterImage> CreateRotatedCopyCounterClockwise() const override;
  std::unique_ptr<CRasterImage> CreateRotatedCopyClockwise() const override;
  // Each 4 x 4 block becomes 2 x 2 pixels by its ink density.
  void ReduceLevel(const RasterLevel& source, RasterLevel& target) const override;
  int64_t GetLevelSize(int width, int height) const override;

  // Set pixels are blended in `ink` by the share of ink under each target pixel, so that thin
  // lines stay visible at any zoom; clear pixels leave the target as it was. Run storage draws
  // onto the target's memory DC. The raster operation and pattern are not used.
  void Draw(CRasterImage* target, const DLMatrix& matrix, bool noSmoothing, const DLColor& paper,
            const DLColor& ink, float tone, float contrast, float opacity, DWORD rop,
            const CRasterImage* pattern) override;
  // Renders the visible part at no more than the image's resolution into a temporary one-bit
  // raster and stretches it onto the device: transparently, or on white when the background is
  // opaque.
  void DrawToDC(HDC dc, int width, int height, const DLMatrix& matrix, const DLColor& ink) override;
  // Run storage as pen lines, one per ink run: floating point at about half a device pixel per
  // level pixel, and a quick fixed-point form at about two.
  void DrawRunRowsToDC(HDC dc, int width, int height, const DLMatrix& matrix, const DLColor& ink);
  void DrawRunRowsToDCQuick(HDC dc, int width, int height, const DLMatrix& matrix,
                            const DLColor& ink);
  // Draws this image into a one-bit raster in bitmap storage of targetWidth x targetHeight,
  // setting a pixel where at least 1/32 of its footprint is ink.
  void TransformInto(CRasterImage* target, const DLMatrix& matrix, int targetWidth,
                     int targetHeight);
  // The deepest existing level whose pixels a footprint of `step` source pixels per target pixel
  // spans at most 8 of; it becomes the sampling level.
  int SelectSamplingLevel(int step);

  bool IsRunStorage() const override { return m_runStorage; }
  const std::vector<int32_t>& GetColumnTable() const { return m_columnBits; }
  // The run-row table of level k (0 to 7) in run storage.
  const RunRowTable& GetRunLevel(int k) const { return m_runLevels[k]; }
  const RunRowTable& GetRowTable() const { return m_runLevels[0]; }

  // Switches to run storage of width x height background pixels; false when the row table
  // cannot be had.
  bool BeginRunRows(int width, int height);
  // Replaces one stored row: from a codec's run list (bytes 0..253, 254 and 16 bits, 255 and
  // 32 bits, ended by 0xFFFFFFFF or the input's end), or from a packed row.
  void StoreRunRow(const uint8_t* input, int row, bool fromCodec, int inputLength);
  // Unpacks a stored row into a packed row buffer at least one stride long.
  bool DecodeRunRow(int row, uint8_t* buffer, int bufferLength) const;
  // Makes the run-row reduction levels 1 to 7, each an OR of 2 x 2 blocks.
  void BuildRunReductionLevels();

  // Pixels of the picture (x right, y up in memory rows), bitmap storage.
  bool GetPixel(int x, int y) const;
  void SetPixel(int x, int y, bool ink);

  // target pixel (left + i, bottom + j) |= source pixel (i, j) over the rectangle's rows
  // bottom..top - 1 and columns left..right - 1, clamped to the target.
  static void OrMonochromeInto(CMonochromeRasterImage& target, const CMonochromeRasterImage& source,
                               const RECT& rect);
  // Clears this image, then copies the window of `source` that starts at the rectangle's
  // (left, bottom).
  void CopyWindowFrom(const CMonochromeRasterImage& source, const RECT& rect);

  // PNG files of bit depth 1, rows top first; ink is written black unless `keepSense` keeps the
  // stored values. False when the file cannot be opened or written.
  bool SavePngFile(const char16_t* path, bool keepSense);
  bool WritePng(OXU_FILE* file, bool keepSense);

  // Paint clear pixels white when drawn to a device.
  bool HasOpaqueBackground() const { return m_opaqueBackground; }
  void SetOpaqueBackground(bool opaque) { m_opaqueBackground = opaque; }

 private:
  bool HasBuffer() const { return !m_runStorage && HasPixels(); }
  uint8_t* BufferRow(int row) const { return m_pixels + static_cast<size_t>(row) * m_stride; }
  void FreeRunLevels(int firstLevel);
  void StoreCodedRow(int row);
  void AddToImageSize(int64_t bytes);
  RunRowTable ReduceRunLevel(const RunRowTable& source, int width, int height);
  template <class Place>
  std::unique_ptr<CRasterImage> CreateTurnedCopy(Place place) const;
  // Row tables, column table and reduction levels of either storage, made on the first draw.
  void PrepareForDrawing();
  void ScanConvert(CRasterImage& target, const DLMatrix& matrix, const DLColor& ink, float tone,
                   float contrast);
  void ScanConvertTranslucent(CRasterImage& target, const DLMatrix& matrix, const DLColor& ink,
                              float tone, float contrast, float opacity);
  void ScanConvertWithOpacity(CRasterImage& target, const DLMatrix& matrix, const DLColor& ink,
                              float tone, float contrast, const float* opacity);
  // Fast redraws: 2 x 2 target blocks in five shades from paper to ink.
  void DrawQuick(CRasterImage& target, const DLMatrix& matrix, const DLColor& paper,
                 const DLColor& ink, float tone);

  bool m_runStorage = false;
  int m_samplingLevel = 0;
  std::array<std::array<uint8_t, 3>, 5> m_shades{};  // B, G, R from paper (0) to ink (4)
  std::vector<int32_t> m_columnBits;
  std::vector<uint8_t> m_coded;  // scratch for the row being coded
  std::array<RunRowTable, kReductionLevels + 1> m_runLevels;
  std::vector<uint8_t> m_editRow;  // one byte per pixel while a row is open for edits
  int m_editRowIndex = 0;
  bool m_opaqueBackground = false;
};

// Each byte of a x percent + b x (100 - percent), truncated; the percent is clamped to 0..100
// and one that is not a number counts as 0.
DLColor MixColors(const DLColor& a, const DLColor& b, float percent);

}  // namespace OXU
