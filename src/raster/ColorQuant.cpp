#include "raster/ColorQuant.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "raster/OrderedDither.h"
#include "raster/RasterMemory.h"

namespace OXU {
namespace {

constexpr int kMaxEntries = 256;
constexpr int kGridSize = 32;
constexpr int kGridShift = 3;
constexpr int kGridStep = 8;
constexpr int kGridStart = 4;
constexpr int kGridRadius = 6;
// A quantiser's leaf count stops growing deep branches once it passes this many leaves.
constexpr int kShallowLeafCount = 255;

int ManhattanDistance(const uint8_t* a, const uint8_t* b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

uint8_t MeanChannel(double weightedSum, int64_t total) {
  return static_cast<uint8_t>(static_cast<int>(weightedSum / static_cast<double>(total) * 255.0));
}

// Bits of one palette index: the smallest of 1, 2, 4 and 8 that holds every entry, so that
// whole pixels fill each byte of a row.
int IndexBitsFor(int colours) {
  int bits = 1;
  while (bits < 8 && (1 << bits) < colours) bits *= 2;
  return bits;
}

}  // namespace

CColorQuant::CColorQuant() = default;
CColorQuant::~CColorQuant() = default;

void CColorQuant::ResetCounters() {
  m_paletteCounter = 0;
  m_leafCount = 0;
  m_depthLimit = 8;
}

// The first colour that reaches a leaf names it; later colours only add weight.
CColorSpace& CColorQuant::Insert(const uint8_t* colour, int64_t weight) {
  int c[3] = {colour[0], colour[1], colour[2]};
  CColorSpace* node = &m_root;
  for (;;) {
    node->weight += weight;
    if (node->depth >= m_depthLimit) {
      if (!node->leaf) {
        node->leaf = true;
        std::memcpy(node->colour.data(), colour, 3);
        if (++m_leafCount > kShallowLeafCount) m_depthLimit = 7;
      }
      return *node;
    }
    const int k = node->ChildIndex(c[0], c[1], c[2]);
    std::unique_ptr<CColorSpace>& child = node->children[k];
    if (!child) {
      child = std::make_unique<CColorSpace>();
      child->parent = node;
      child->depth = node->depth + 1;
      child->shift = 8 - child->depth;
      child->size = 256 >> child->depth;
      for (int ch = 0; ch < 3; ++ch)
        child->pathBits[ch] = static_cast<uint8_t>(c[ch] >> node->shift);
      SetCornerColor(*child);
      ++node->childCount;
    }
    for (int ch = 0; ch < 3; ++ch)
      if (c[ch] >> node->shift) c[ch] -= node->size;
    node = child.get();
  }
}

void CColorQuant::InsertRun(const uint8_t* colour, int64_t count, ColourLookupCache<CColorSpace*>& met) {
  const uint32_t key = ColourKey(colour);
  const auto addWeight = [](CColorSpace* node, int64_t weight) {
    for (; node; node = node->parent) node->weight += weight;
  };
  if (CColorSpace* const* end = met.Find(key)) return addWeight(*end, count);
  const int depthLimit = m_depthLimit;
  CColorSpace& end = Insert(colour, 1);
  if (m_depthLimit == depthLimit) {
    if (count > 1) addWeight(&end, count - 1);
    met.Store(key, &end);
    return;
  }
  // This colour's leaf stopped the deep branches: from now on a colour ends a level higher than
  // it did, the rest of this run among them.
  met.Clear();
  if (count > 1) Insert(colour, count - 1);
}

// A new node starts with the low corner of its cell as its colour.
void CColorQuant::SetCornerColor(CColorSpace& node) const {
  int corner[3] = {0, 0, 0};
  for (const CColorSpace* n = &node; n->parent; n = n->parent)
    for (int ch = 0; ch < 3; ++ch)
      if (n->pathBits[ch]) corner[ch] += 1 << (9 - n->depth);
  for (int ch = 0; ch < 3; ++ch) node.colour[ch] = static_cast<uint8_t>(corner[ch]);
}

void CColorQuant::MarkLeaves(CColorSpace& node) {
  for (auto& child : node.children)
    if (child) MarkLeaves(*child);
  if (!node.leaf && !node.HasChildren()) {
    node.leaf = true;
    ++m_leafCount;
  }
}

int CColorQuant::CountLeaves(const CColorSpace& node) {
  int count = node.leaf ? 1 : 0;
  for (const auto& child : node.children)
    if (child) count += CountLeaves(*child);
  return count;
}

// The leaf count that Reduce would leave with this threshold: every light branch becomes one.
void CColorQuant::CountAfterReduce(const CColorSpace& node, int64_t threshold,
                                   int64_t& counter) const {
  if (node.weight < threshold && node.HasChildren()) {
    counter += 1 - CountLeaves(node);
    return;
  }
  for (const auto& child : node.children)
    if (child) CountAfterReduce(*child, threshold, counter);
}

// Bisects the weights for the threshold whose reduction leaves `colours` leaves, or the
// nearest heavier one.
int64_t CColorQuant::FindThreshold(int64_t leaves, int colours) const {
  int64_t lo = 0;
  int64_t hi = m_root.weight;
  for (;;) {
    const int64_t mid = (lo + hi) / 2;
    int64_t counter = leaves;
    CountAfterReduce(m_root, mid, counter);
    if (counter == colours) return mid;
    if (hi - lo <= 1) return hi;
    if (counter > colours)
      lo = mid;
    else
      hi = mid;
  }
}

void CColorQuant::DeleteChild(CColorSpace& node, int k) {
  m_leafCount -= CountLeaves(*node.children[k]);
  node.children[k].reset();
  --node.childCount;
}

// A light node swallows up to `excess` of its children; the last child it reaches carries their
// weighted mean when the budget runs out, otherwise the node itself becomes the merged leaf.
void CColorQuant::Reduce(CColorSpace& node, int64_t threshold, int colours) {
  if (m_leafCount <= colours) return;
  for (auto& child : node.children)
    if (child) Reduce(*child, threshold, colours);
  if (node.weight >= threshold) return;

  int excess = m_leafCount - colours;
  const bool merging = excess >= node.childCount;
  if (merging && !node.leaf) {
    node.leaf = true;
    ++m_leafCount;
  }
  if (!node.HasChildren()) return;

  double sum[3] = {0.0, 0.0, 0.0};
  int64_t total = 0;
  for (int k = 0; k < 8 && excess >= 0; ++k) {
    CColorSpace* child = node.children[k].get();
    if (!child) continue;
    --excess;
    for (int ch = 0; ch < 3; ++ch) sum[ch] += child->colour[ch] / 255.0 * child->weight;
    total += child->weight;
    if (excess == -1) {
      if (total > 0)
        for (int ch = 0; ch < 3; ++ch) child->colour[ch] = MeanChannel(sum[ch], total);
      break;
    }
    DeleteChild(node, k);
  }
  if (merging && total > 0)
    for (int ch = 0; ch < 3; ++ch) node.colour[ch] = MeanChannel(sum[ch], total);
}

// Leaves take entries in tree order. The counter is checked on entry only, so a leaf whose
// children filled the table may still take the spare entry; nothing is written past the room.
void CColorQuant::WritePalette(CColorSpace& node) {
  if (m_paletteCounter >= kMaxEntries) return;
  for (auto& child : node.children)
    if (child) WritePalette(*child);
  if (node.leaf) {
    if (m_paletteCounter < m_tableRoom) {
      RGBQUAD& entry = ColorTable()[m_paletteCounter];
      entry.rgbBlue = node.colour[0];
      entry.rgbGreen = node.colour[1];
      entry.rgbRed = node.colour[2];
      entry.rgbReserved = 0;
    }
    node.paletteIndex = m_paletteCounter++;
    return;
  }
  node.paletteIndex = -1;
  int best = 765;
  for (const auto& child : node.children) {
    if (!child) continue;
    const int d = ManhattanDistance(child->colour.data(), node.colour.data());
    if (d < best) {
      best = d;
      node.paletteIndex = child->paletteIndex;
    }
  }
}

BITMAPINFOHEADER& CColorQuant::NewHeader(int entries) {
  const size_t bytes = sizeof(BITMAPINFOHEADER) + (static_cast<size_t>(entries) + 1) * sizeof(RGBQUAD);
  m_header.assign((bytes + 3) / 4, 0);
  m_tableRoom = entries + 1;
  m_grid.clear();  // the grid answers for one palette only
  auto& header = *reinterpret_cast<BITMAPINFOHEADER*>(m_header.data());
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biPlanes = 1;
  return header;
}

// Lookups before any quantisation write the tree's palette as it stands.
void CColorQuant::EnsureHeader() {
  if (!m_header.empty()) return;
  NewHeader(m_colourCount);
  m_paletteCounter = 0;
  WritePalette(m_root);
}

const BITMAPINFO* CColorQuant::GetHeader() const {
  return m_header.empty() ? nullptr : reinterpret_cast<const BITMAPINFO*>(m_header.data());
}

RGBQUAD* CColorQuant::ColorTable() {
  if (m_header.empty()) return nullptr;
  return reinterpret_cast<RGBQUAD*>(reinterpret_cast<uint8_t*>(m_header.data()) +
                                    sizeof(BITMAPINFOHEADER));
}

const RGBQUAD* CColorQuant::GetColorTable() const {
  return const_cast<CColorQuant*>(this)->ColorTable();
}

const BITMAPINFO* CColorQuant::QuantizeImage(const uint8_t* pixels, int stride, int bytesPerPixel,
                                             int width, int height, int colours, bool append) {
  colours = std::clamp(colours, 2, kMaxEntries);
  ForgetKeptColours();
  BuildTree(pixels, stride, bytesPerPixel, width, height, colours, append);
  NewImageHeader(width, height, colours);
  WritePalette(m_root);
  return GetHeader();
}

void CColorQuant::BuildTree(const uint8_t* pixels, int stride, int bytesPerPixel, int width, int height,
                            int leaves, bool append) {
  m_paletteCounter = 0;
  if (!append) ResetCounters();
  if (pixels && bytesPerPixel >= 3) {
    auto met = std::make_unique<ColourLookupCache<CColorSpace*>>();
    for (int y = 0; y < height; ++y) {
      const uint8_t* row = pixels + static_cast<int64_t>(y) * stride;
      for (int x = 0; x < width;) {
        const uint8_t* p = row + static_cast<int64_t>(x) * bytesPerPixel;
        int run = 1;
        for (const uint8_t* next = p + bytesPerPixel; x + run < width && std::memcmp(next, p, 3) == 0;
             next += bytesPerPixel)
          ++run;
        InsertRun(p, run, *met);
        x += run;
      }
    }
  }
  const int found = m_leafCount;
  if (found <= kMaxEntries) m_exact = true;
  MarkLeaves(m_root);
  Reduce(m_root, FindThreshold(found, leaves), leaves);
  // No threshold below the root's own weight merges the root's children: when the palette is
  // still too large, a pass that treats every node as light merges them too.
  if (m_leafCount > leaves) Reduce(m_root, m_root.weight + 1, leaves);
  m_colourCount = m_leafCount;
}

void CColorQuant::NewImageHeader(int width, int height, int colours) {
  const int bits = IndexBitsFor(colours);
  // The table has an entry for every index of the bit depth: readers of the header take as many.
  BITMAPINFOHEADER& header = NewHeader(std::max(colours, 1 << bits));
  header.biWidth = width;
  header.biHeight = height;
  header.biBitCount = static_cast<WORD>(bits);
  header.biCompression = 0;
  header.biSizeImage = static_cast<DWORD>(std::max(height, 0) * RasterRowStride(std::max(width, 0), bits));
}

const BITMAPINFO* CColorQuant::QuantizeColors(const uint8_t* colours, int count, int weight) {
  ForgetKeptColours();
  ResetCounters();
  count = std::max(count, 0);
  if (colours)
    for (int i = 0; i < count; ++i) Insert(colours + 3 * i, weight);
  m_colourCount = count;
  NewHeader(count);
  WritePalette(m_root);
  return GetHeader();
}

const BITMAPINFO* CColorQuant::QuantizeFiveColors(const uint8_t* colours) {
  if (!colours) return nullptr;
  ForgetKeptColours();
  ResetCounters();
  for (int i = 0; i < 5; ++i) Insert(colours + 3 * i, 1);
  MarkLeaves(m_root);
  m_colourCount = m_leafCount;
  NewHeader(kMaxEntries).biBitCount = 4;
  WritePalette(m_root);
  return GetHeader();
}

const BITMAPINFO* CColorQuant::BuildWebSafePalette() {
  ForgetKeptColours();
  ResetCounters();
  for (int c2 = 0; c2 <= 255; c2 += 51)
    for (int c1 = 0; c1 <= 255; c1 += 51)
      for (int c0 = 0; c0 <= 255; c0 += 51) {
        const uint8_t colour[3] = {static_cast<uint8_t>(c0), static_cast<uint8_t>(c1),
                                   static_cast<uint8_t>(c2)};
        Insert(colour, 1);
      }
  MarkLeaves(m_root);
  m_colourCount = 216;
  NewHeader(kMaxEntries).biBitCount = 8;
  WritePalette(m_root);
  return GetHeader();
}

const CColorSpace& CColorQuant::FindNode(int c0, int c1, int c2) const {
  const CColorSpace* node = &m_root;
  for (;;) {
    if (!node->HasChildren()) return *node;
    const CColorSpace* child = node->children[node->ChildIndex(c0, c1, c2)].get();
    if (!child) return *node;
    if (c0 >> node->shift) c0 -= node->size;
    if (c1 >> node->shift) c1 -= node->size;
    if (c2 >> node->shift) c2 -= node->size;
    node = child;
  }
}

int CColorQuant::FindIndex(int c0, int c1, int c2) {
  if (const int kept = FindKeptIndex(c0, c1, c2); kept >= 0) {
    const RGBQUAD& entry = GetColorTable()[kept];
    m_lastNodeColour[0] = entry.rgbBlue;
    m_lastNodeColour[1] = entry.rgbGreen;
    m_lastNodeColour[2] = entry.rgbRed;
    return kept;
  }
  if (m_treeless) return FindNearestIndex(c0, c1, c2);
  const CColorSpace& node = FindNode(c0, c1, c2);
  std::memcpy(m_lastNodeColour, node.colour.data(), 3);
  return node.paletteIndex;
}

int CColorQuant::FindDitheredIndex(const uint8_t* colour, int x, int y) {
  int index1 = FindIndex(colour[0], colour[1], colour[2]);
  int error[3];
  for (int ch = 0; ch < 3; ++ch) error[ch] = colour[ch] - m_lastNodeColour[ch];
  int distance1 = std::abs(error[0]) + std::abs(error[1]) + std::abs(error[2]);
  if (distance1 <= 2) return index1;

  // Step beyond the colour, away from its entry, until another entry answers.
  int index2 = index1;
  for (int probe = 0; probe < 5 && index2 == index1; ++probe) {
    uint8_t beyond[3];
    for (int ch = 0; ch < 3; ++ch) {
      const int step = probe < 2 ? error[ch] >> (2 - probe) : error[ch] * (1 << (probe - 2));
      beyond[ch] = static_cast<uint8_t>(std::clamp(colour[ch] + step, 0, 255));
    }
    index2 = FindIndex(beyond[0], beyond[1], beyond[2]);
  }
  if (index2 == index1) return index1;

  int distance2 = ManhattanDistance(colour, m_lastNodeColour);
  if (distance1 > distance2) {
    std::swap(index1, index2);
    std::swap(distance1, distance2);
  }
  if (distance1 >= 200 || distance2 >= 200) return index1;
  const auto share = static_cast<uint8_t>(static_cast<int>(
      static_cast<float>(distance1) / static_cast<float>(distance1 + distance2) * 255.0f));
  return ChooseByDither(share, x, y) ? index2 : index1;
}

int CColorQuant::FindNearestIndex(int c0, int c1, int c2) {
  // The scan below stops at the first entry near enough, which may come before the colour's own
  // entry (a near white before white): a kept colour answers for itself.
  if (const int kept = FindKeptIndex(c0, c1, c2); kept >= 0) return kept;
  EnsureHeader();
  const RGBQUAD* table = GetColorTable();
  const int entries = std::min(m_colourCount, m_tableRoom);
  int best = 195075;  // 3 x 255 x 255
  int result = 0;
  for (int i = 0; i < entries; ++i) {
    const int d0 = c0 - table[i].rgbBlue, d1 = c1 - table[i].rgbGreen, d2 = c2 - table[i].rgbRed;
    const int d = d0 * d0 + d1 * d1 + d2 * d2;
    if (d < best) {
      best = d;
      result = i;
    }
    if (d < 100 && m_colourCount > 16) break;
  }
  return result;
}

// Every palette entry is offered to every cell centre. Entries within the radius of a centre
// make the cell exact; other cells keep their nearest few. The tree stays alive, so lookups
// through it keep answering after the grid is built.
void CColorQuant::BuildNeighborhoodGrid() {
  if (!m_grid.empty()) return;
  EnsureHeader();
  m_grid.resize(static_cast<size_t>(kGridSize) * kGridSize * kGridSize);
  const RGBQUAD* table = GetColorTable();
  const int entries = std::min(m_colourCount, m_tableRoom);
  for (int i = 0; i < entries; ++i) {
    const uint8_t colour[3] = {table[i].rgbBlue, table[i].rgbGreen, table[i].rgbRed};
    for (int x = kGridStart; x < 256; x += kGridStep)
      for (int y = kGridStart; y < 256; y += kGridStep)
        for (int z = kGridStart; z < 256; z += kGridStep) {
          CColorNeighborhood& cell =
              m_grid[((x >> kGridShift) * kGridSize + (y >> kGridShift)) * kGridSize +
                     (z >> kGridShift)];
          if (cell.Holds(i)) continue;
          const int dx = std::abs(x - colour[2]);
          const int dy = std::abs(y - colour[1]);
          const int dz = std::abs(z - colour[0]);
          if (dx <= kGridRadius && dy <= kGridRadius && dz <= kGridRadius) {
            cell.MakeExact();
            cell.AddCandidate(i, colour, 0);
          } else if (!cell.IsExact()) {
            cell.AddCandidate(i, colour, static_cast<uint32_t>(dx + dy + dz));
          }
        }
  }
}

const CColorNeighborhood* CColorQuant::GetNeighborhood(int r, int g, int b) const {
  if (m_grid.empty()) return nullptr;
  const int cell = ((r >> kGridShift) * kGridSize + (g >> kGridShift)) * kGridSize + (b >> kGridShift);
  return &m_grid[static_cast<size_t>(cell)];
}

}  // namespace OXU
