// Pixels of the DC variants: a bottom-up DIB section selected into a memory DC, so that GDI
// draws straight into the image.
#include "raster/RasterImage.h"

namespace OXU {

// Runs from the DC variants' constructor, before any Create. AllocateDibSection refuses to work
// without the header made here, and the cleared flag lets CreateMemoryDC act.
void CRasterImage::UseDibSection() {
  m_dibHeader = std::make_unique<DibHeader>();
  m_heapStorage = false;
}

void CRasterImage::ReleasePixels() {
  if (m_dibSection) {
    if (m_bitmapSelected) {
      // GDI cannot delete a bitmap that is still selected, so the displaced one goes back first.
      // The memory DC itself stays for the next allocation.
      SelectObject(m_memoryDC, m_displacedBitmap);
      m_bitmapSelected = false;
    }
    DeleteObject(m_dibSection);
    m_dibSection = nullptr;
  }
  m_heapPixels.reset();
  m_pixels = nullptr;
}

bool CRasterImage::AllocateDibSection(int width, int height, int64_t size) {
  if (!m_dibHeader || size <= 0 || size > GetRasterMemoryLimit()) return false;
  BITMAPINFOHEADER& h = m_dibHeader->header;
  h = BITMAPINFOHEADER{};
  h.biSize = sizeof(BITMAPINFOHEADER);
  h.biWidth = width;
  h.biHeight = height;  // positive: bottom-up
  h.biPlanes = 1;
  h.biBitCount = static_cast<WORD>(m_bitsPerPixel);
  h.biCompression = BI_RGB;
  h.biSizeImage = static_cast<DWORD>(size);
  // Dots per inch become dots per metre, rounded: 300 x 39.37 + 0.5 gives 11811.
  h.biXPelsPerMeter = h.biYPelsPerMeter = static_cast<LONG>(m_resolution * 39.37007874015748 + 0.5);
  m_dibHeader->colours[0] = RGBQUAD{255, 255, 255, 0};  // one-bit background: white
  m_dibHeader->colours[1] = RGBQUAD{0, 0, 0, 0};        // one-bit ink: black
  if (!m_memoryDC) {
    m_memoryDC = CreateCompatibleDC(nullptr);
    if (!m_memoryDC) return false;
  }
  void* bits = nullptr;
  m_dibSection = CreateDIBSection(m_memoryDC, GetDibHeader(), DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!m_dibSection || !bits) return false;
  DIBSECTION section{};
  // GetObject answers 0 on failure; the computed size then stands in.
  m_imageSize = GetObject(m_dibSection, sizeof section, &section)
                    ? static_cast<int32_t>(section.dsBmih.biSizeImage)
                    : static_cast<int32_t>(size);
  // The pixels belong to the section and end with DeleteObject, so m_heapPixels stays out of it.
  m_pixels = static_cast<uint8_t*>(bits);
  return true;
}

void CRasterImage::CreateMemoryDC() {
  if (m_heapStorage) return;
  if (m_memoryDC) {
    // Deselecting first lets the section and its pixels outlive the old DC.
    if (m_bitmapSelected) SelectObject(m_memoryDC, m_displacedBitmap);
    DeleteDC(m_memoryDC);
  }
  m_memoryDC = CreateCompatibleDC(nullptr);
  m_bitmapSelected = false;
  if (m_memoryDC && m_dibSection) {
    m_displacedBitmap = SelectObject(m_memoryDC, m_dibSection);
    m_bitmapSelected = true;
  }
}

void CRasterImage::SelectIntoMemoryDC() {
  // A Create that kept its pixels finds the section still selected and changes nothing; after
  // ReleasePixels the flag is clear, so the new section gets selected.
  if (!m_heapStorage && (!m_memoryDC || !m_bitmapSelected)) CreateMemoryDC();
}

}  // namespace OXU
