// CColorQuant: the octree colour quantiser. It turns the colours of an image, or a list of
// colours, into a palette of at most 256 entries held as a bitmap header with its colour table,
// and maps colours to palette entries: by the tree, by ordered dither between the two nearest
// entries, or through a neighbourhood grid for error diffusion.
//
// Colours are three bytes c0, c1, c2 in memory order (blue, green, red for pixels and colour
// tables). Every counter lives in the quantiser, so quantisers of different images never
// disturb each other.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "raster/ColorNeighborhood.h"
#include "raster/ColorSpace.h"
#include "raster/ColourLookupCache.h"

namespace OXU {

class CColorQuant {
 public:
  CColorQuant();
  ~CColorQuant();
  CColorQuant(const CColorQuant&) = delete;
  CColorQuant& operator=(const CColorQuant&) = delete;

  // Quantises every pixel (its first three bytes) to at most `colours` entries, 2 to 256. With
  // `append` the colours join those of the previous call instead of starting afresh.
  const BITMAPINFO* QuantizeImage(const uint8_t* pixels, int stride, int bytesPerPixel, int width,
                                  int height, int colours, bool append);
  // A palette for writing the pixels out, whose pure colours come back exactly: every colour of
  // the image when it has no more than `colours` of them; else the octree's entries, with white,
  // black and the colours that fill large parts of the image (a page's background, its
  // blockouts) kept beside them as entries of their own. Kept colours take no diffused error.
  const BITMAPINFO* QuantizeImageKeepingColours(const uint8_t* pixels, int stride, int bytesPerPixel, int width,
                                                int height, int colours);
  // The entry that holds exactly this colour as a kept colour; -1 for none.
  int FindKeptIndex(int c0, int c1, int c2) const;
  bool IsKeptColour(const uint8_t* colour) const { return FindKeptIndex(colour[0], colour[1], colour[2]) >= 0; }
  // One entry per distinct colour of the list (three bytes each), inserted with `weight`.
  const BITMAPINFO* QuantizeColors(const uint8_t* colours, int count, int weight);
  // A 4-bit palette of five colours (15 bytes); null without a list.
  const BITMAPINFO* QuantizeFiveColors(const uint8_t* colours);
  // The 216 colours of the 6 x 6 x 6 cube with levels 0, 51, ..., 255, in tree order.
  const BITMAPINFO* BuildWebSafePalette();

  // The palette entry the tree gives the colour; a value outside 0 to 255 means none.
  int FindIndex(int c0, int c1, int c2);
  // The entry of the colour or the next one beyond it, chosen by the ordered dither at (x, y).
  int FindDitheredIndex(const uint8_t* colour, int x, int y);
  // The entry nearest the colour by squared distance; 0 for an empty palette.
  int FindNearestIndex(int c0, int c1, int c2);

  // Builds, once, the 32 x 32 x 32 grid of nearest-entry candidates.
  void BuildNeighborhoodGrid();
  // The grid cell of a colour given red, green, blue; null before the grid is built.
  const CColorNeighborhood* GetNeighborhood(int r, int g, int b) const;

  // The last palette: a 40-byte header followed by its colour table; null before any.
  const BITMAPINFO* GetHeader() const;
  const RGBQUAD* GetColorTable() const;
  int GetColorCount() const { return m_colourCount; }
  // True once an image quantised had no more than 256 distinct colours.
  bool IsExact() const { return m_exact; }

 private:
  void ResetCounters();
  // Inserts the pixels and reduces the tree to at most `leaves` leaves.
  void BuildTree(const uint8_t* pixels, int stride, int bytesPerPixel, int width, int height, int leaves,
                 bool append);
  // The header of a palette of `colours` entries for an image of that size.
  void NewImageHeader(int width, int height, int colours);
  void ForgetKeptColours() {
    m_kept.clear();
    m_treeless = false;
  }
  // Appends an entry that answers exactly for its colour.
  void KeepEntry(uint32_t colour);
  // Sends the colour down the tree; the node where it ended.
  CColorSpace& Insert(const uint8_t* colour, int64_t weight);
  // Inserts `count` pixels of one colour, as many single inserts would; `met` remembers where
  // the colours met so far ended, so that a colour met again only adds its weight.
  void InsertRun(const uint8_t* colour, int64_t count, ColourLookupCache<CColorSpace*>& met);
  void SetCornerColor(CColorSpace& node) const;
  void MarkLeaves(CColorSpace& node);
  static int CountLeaves(const CColorSpace& node);
  void CountAfterReduce(const CColorSpace& node, int64_t threshold, int64_t& counter) const;
  int64_t FindThreshold(int64_t leaves, int colours) const;
  void Reduce(CColorSpace& node, int64_t threshold, int colours);
  void DeleteChild(CColorSpace& node, int k);
  void WritePalette(CColorSpace& node);
  RGBQUAD* ColorTable();
  const CColorSpace& FindNode(int c0, int c1, int c2) const;
  // A zeroed header with room for `entries` colour-table entries plus one spare.
  BITMAPINFOHEADER& NewHeader(int entries);
  void EnsureHeader();

  CColorSpace m_root;
  std::vector<uint32_t> m_header;  // 32-bit words keep the header's fields aligned
  int m_tableRoom = 0;
  int m_colourCount = 0;
  std::vector<CColorNeighborhood> m_grid;
  bool m_exact = false;
  // Kept colours (c0 << 16 | c1 << 8 | c2) and their entries.
  std::unordered_map<uint32_t, int> m_kept;
  // The palette holds every colour of the image and the tree none of them.
  bool m_treeless = false;

  int m_leafCount = 0;
  int m_paletteCounter = 0;
  int m_depthLimit = 8;
  uint8_t m_lastNodeColour[3] = {0, 0, 0};
};

}  // namespace OXU
