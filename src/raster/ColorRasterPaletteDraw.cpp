// Colour images through their quantised palette: packed indices with error diffusion, and
// drawing those indices onto a device.
#include <algorithm>
#include <cstring>
#include <memory>

#include "raster/ColorRasterImage.h"
#include "raster/ColourLookupCache.h"
#include "raster/PaletteHeader.h"
#include "raster/RasterTables.h"

namespace OXU {

// Turns 24-bit pixels into packed palette indices with error diffusion, and paints an image on a
// device from those indices. The member form only forwards to the static one and does nothing
// without a quantiser. Drawing builds the quantiser's palette if there is none, copies its colours
// into the image's own palette, then maps the rows and hands them to GDI. Diffusion writes into
// the source pixels, so drawing changes the image itself.
void CColorRasterImage::QuantizeRows(uint8_t* pixels, uint8_t* out, int bits, int width, int height,
                                     int sourceStride, int targetStride) {
  if (m_quantizer) QuantizeRows(*m_quantizer, pixels, out, bits, width, height, sourceStride, targetStride);
}

void CColorRasterImage::QuantizeRows(CColorQuant& quantizer, uint8_t* pixels, uint8_t* out, int bits, int width,
                                     int height, int sourceStride, int targetStride) {
  if (!pixels || !out || (bits != 1 && bits != 2 && bits != 4 && bits != 8) || width <= 0 || height <= 0 ||
      sourceStride < width * 3 || targetStride < (width * bits + 7) / 8)
    return;
  const auto& shares = DiffusionTables();
  quantizer.BuildNeighborhoodGrid();
  const RGBQUAD* table = quantizer.GetColorTable();
  if (!table) return;
  // Indices are ORed into the output below, so every byte must start at zero.
  std::memset(out, 0, static_cast<size_t>(targetStride) * height);
  const int perByte = 8 / bits;
  // The palette stays as it is while the rows are mapped: each colour's nearest entry, and
  // whether it is kept, is worked out once.
  auto nearest = std::make_unique<ColourLookupCache<int>>();
  auto kept = std::make_unique<ColourLookupCache<bool>>();
  // The answer depends only on the colour and the unchanging palette, so it can be cached under
  // the pixel's current bytes, even after diffusion has altered them.
  auto isKept = [&](const uint8_t* pixel) {
    const uint32_t key = ColourKey(pixel);
    if (const bool* known = kept->Find(key)) return *known;
    const bool answer = quantizer.IsKeptColour(pixel);
    kept->Store(key, answer);
    return answer;
  };
  // Adds a share of the error to a pixel not yet visited, clamped to a byte. A pixel of a kept
  // colour stays as it is, so that it takes its own entry.
  auto spread = [&](uint8_t* pixel, const int* error, int share) {
    if (isKept(pixel)) return;
    // An error runs from -255 to 255, so adding 255 gives a table position from 0 to 510.
    for (int c = 0; c < 3; ++c)
      pixel[c] = static_cast<uint8_t>(std::clamp(pixel[c] + shares[share][error[c] + 255], 0, 255));
  };
  for (int y = 0; y < height; ++y) {
    uint8_t* row = pixels + static_cast<size_t>(y) * sourceStride;
    uint8_t* below = y + 1 < height ? row + sourceStride : nullptr;
    int index = 0;
    for (int x = 0; x < width; ++x) {
      uint8_t* p = row + static_cast<size_t>(x) * 3;
      // The index carries over from the previous pixel, so a run of one exact palette colour needs
      // no lookup at all.
      const RGBQUAD* entry = &table[index];
      if (p[0] != entry->rgbBlue || p[1] != entry->rgbGreen || p[2] != entry->rgbRed) {
        const uint32_t key = ColourKey(p);
        if (const int* known = nearest->Find(key)) {
          index = *known;
        } else {
          // The clamp keeps the index within its bit field; a larger one would spill into the
          // neighbouring pixel when shifted.
          index = std::clamp(quantizer.FindNearestIndex(p[0], p[1], p[2]), 0, (1 << bits) - 1);
          nearest->Store(key, index);
        }
        entry = &table[index];
      }
      // With 2 bits, pixel 5 goes into byte 1 as its second index: the shift is 8 - 2 * 2 = 4, so
      // it fills bits 5 and 4.
      out[static_cast<size_t>(y) * targetStride + x / perByte] |=
          static_cast<uint8_t>(index << (8 - bits * (x % perByte + 1)));
      const int error[3] = {p[0] - entry->rgbBlue, p[1] - entry->rgbGreen, p[2] - entry->rgbRed};
      if (std::max({error[0], error[1], error[2]}) <= 5) continue;
      const bool last = x == width - 1;
      // Share 0 goes to the right, and 1 to 3 go below left, below and below right. The edge
      // checks matter: at x = 0 the below-left position would fall at the end of the current row's
      // memory.
      if (!last) spread(p + 3, error, 0);
      if (!below) continue;
      if (x > 0) spread(below + (x - 1) * 3, error, 1);
      spread(below + x * 3, error, 2);
      if (!last) spread(below + (x + 1) * 3, error, 3);
    }
  }
}

void CColorRasterImage::DrawPalettizedToDC(HDC dc, int x, int y, bool grey) {
  if (!dc || !HasPixels() || m_bytesPerPixel != 3) return;
  // An existing palette is reused as it is, so pixels changed since it was built are matched to
  // the old colours.
  if (!GetQuantizedHeader()) {
    if (!m_quantizer) m_quantizer = std::make_unique<CColorQuant>();
    m_quantizer->QuantizeImage(m_pixels, m_stride, 3, m_width, m_height, PaletteHeader::kEntries, false);
  }
  const BITMAPINFO* quantised = GetQuantizedHeader();
  if (!quantised) return;
  const int bits = quantised->bmiHeader.biBitCount;
  if (bits != 4 && bits != 8) return;
  PaletteHeader header(quantised, bits);
  if (grey) header.MakeGrey();
  // Rows of a device-independent bitmap are padded to four bytes: 10 pixels of 4 bits take 40
  // bits, which round up to 64, or 8 bytes.
  const int stride = (bits * m_width + 31) / 32 * 4;
  header.SetSize(m_width, m_height, stride);
  if (m_palette.empty()) {
    const int used = std::clamp(m_quantizer->GetColorCount(), 0, 1 << bits);
    m_palette.resize(static_cast<size_t>(used) * 3);
    m_paletteSize = used;
  }
  const RGBQUAD* table = m_quantizer->GetColorTable();
  // The smallest of the three counts bounds the copy, so a palette already set with fewer entries
  // keeps its size and only has its colours replaced. These come from the quantiser's table, not
  // from the greyed header.
  const int entries = std::min({m_paletteSize, static_cast<int>(m_palette.size() / 3), 1 << bits});
  for (int i = 0; i < entries; ++i) {
    m_palette[static_cast<size_t>(i) * 3] = table[i].rgbBlue;
    m_palette[static_cast<size_t>(i) * 3 + 1] = table[i].rgbGreen;
    m_palette[static_cast<size_t>(i) * 3 + 2] = table[i].rgbRed;
  }
  std::vector<uint8_t> indices(static_cast<size_t>(stride) * m_height);
  QuantizeRows(m_pixels, indices.data(), bits, m_width, m_height, m_stride, stride);
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, x, y, m_width, m_height, 0, 0, m_width, m_height, indices.data(), header.Info(),
                DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace OXU
