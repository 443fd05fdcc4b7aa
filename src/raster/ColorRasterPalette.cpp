// Palettes of colour rasters: entries set by file readers, and the quantiser's palettes.
#include <cstring>

#include "raster/ColorRasterImage.h"

namespace OXU {

// The same number of entries overwrites the palette in place; otherwise only a palette of
// three-byte entries for a 24-bit image replaces it.
void CColorRasterImage::SetPalette(const uint8_t* entries, int count, int bytesPerPixel) {
  if (!entries || count < 0) return;
  if (count == m_paletteSize && !m_palette.empty()) {
    std::memcpy(m_palette.data(), entries, m_palette.size());
    return;
  }
  if (bytesPerPixel != m_bytesPerPixel || bytesPerPixel != 3 || count > 256) return;
  m_palette.assign(entries, entries + static_cast<size_t>(count) * 3);
  m_paletteSize = count;
}

// Forgets the quantiser with its palette and the palette entries. The palette size is kept.
void CColorRasterImage::ResetPalette() {
  m_quantizer.reset();
  m_maskHeader.clear();
  m_palette.clear();
  m_palette.shrink_to_fit();
}

void CColorRasterImage::BuildPalette(const CRasterImage* source, int colours) {
  if (!source) return;
  ResetPalette();
  m_quantizer = std::make_unique<CColorQuant>();
  m_quantizer->QuantizeImage(source->GetBits(), source->GetStride(), source->GetBytesPerPixel(),
                             source->GetWidth(), source->GetHeight(), colours, false);
}

void CColorRasterImage::SetWebSafePalette() {
  ResetPalette();
  m_quantizer = std::make_unique<CColorQuant>();
  m_quantizer->BuildWebSafePalette();
}

const BITMAPINFO* CColorRasterImage::GetQuantizedHeader() const {
  return m_quantizer ? m_quantizer->GetHeader() : nullptr;
}

bool CColorRasterImage::GetIndexBits(int& bits) const {
  if (m_indexBits <= 23) {
    bits = m_indexBits;
    return true;
  }
  bits = 0;
  return false;
}

int CColorRasterImage::ColorsToIndexBits(int colours) {
  if (colours <= 0) return 0;
  if (colours <= 4) return 2;
  if (colours <= 16) return 4;
  if (colours <= 256) return 8;
  return 24;
}

}  // namespace OXU
