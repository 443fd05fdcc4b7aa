// CMultiPageTIFFContainer: writes one TIFF file page after page: one-bit pages as they are
// stored, 24-bit pages as RGB strips, and palette pages whose indices the colour quantiser
// finds while the colour error is spread by Floyd-Steinberg diffusion.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "raster/ColorQuant.h"
#include "raster/RasterImage.h"
#include "raster/TiffFile.h"

namespace OXU {

class CMultiPageTIFFContainer {
 public:
  CMultiPageTIFFContainer() = default;
  virtual ~CMultiPageTIFFContainer();
  CMultiPageTIFFContainer(const CMultiPageTIFFContainer&) = delete;
  CMultiPageTIFFContainer& operator=(const CMultiPageTIFFContainer&) = delete;

  bool Open(const char16_t* path);
  // Writes the file out and closes it; false when it was not open or could not be written.
  bool Close();
  // Ends the current page (its directory) and starts the next.
  bool EndPage();
  TIFF* GetTiff() const { return m_tiff; }
  void SetPageTotal(int total) { m_pageTotal = total; }

  // The palette from a map of COLORREF colours, in map order. Unless `exact`, a quantiser is
  // built over it; with `exact` the pixels' first bytes are taken as palette indices.
  void SetPaletteFromMap(const std::map<uint32_t, int>& colours, bool exact);
  // Quantises the image into a palette of at most 2^power colours; true when the quantiser
  // found the colours exactly.
  bool BuildPaletteFromImage(const CRasterImage* image, int power);
  // A fresh palette of at most 2^power colours for the image, which keeps the image's own colours
  // where it can (CColorQuant::QuantizeImageKeepingColours), and whose kept colours take no
  // diffused error: a page's white stays white. False without an open file or an image.
  bool BuildKeptPaletteFromImage(const CRasterImage* image, int power);
  // Photometric palette, the bits per sample and the colour map of the current palette.
  void WritePaletteTags();

  void SetupPage(int rowsPerStrip, int pageNumber, bool oneBit, int width, int height, int resolution);
  // Writes `rows` picture rows of the image as strip `stripIndex`: one-bit images as stored,
  // palette pages as packed indices, others as R, G, B. The source of a diffused palette page
  // is changed by the diffusion.
  bool WriteStrip(CRasterImage* image, int rows, int stripIndex);
  int GetPageBits() const { return m_pageBits; }

 private:
  void SetPageBitsFromCount();
  int IndexOf(const uint8_t* pixel);
  bool WritePaletteStrip(CRasterImage& image, int rows, int stripIndex);
  bool WriteRgbStrip(const CRasterImage& image, int rows, int stripIndex);

  TIFF* m_tiff = nullptr;
  int m_pageTotal = 0;
  bool m_oneBitPage = false;
  int m_pageBits = 24;
  std::vector<uint8_t> m_palette;  // B, G, R per entry
  int m_paletteCount = 0;
  std::unique_ptr<CColorQuant> m_quantizer;
  int64_t m_pagePixels = 0;
  bool m_exactPalette = false;
};

}  // namespace OXU
