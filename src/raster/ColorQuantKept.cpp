// Palettes whose pure colours come back exactly. The octree stands a leaf for seven bits of each
// channel and merges light branches into their mean, and the nearest-entry scan stops at the
// first entry near enough: a page's white could come back as a near white that a leaf merged,
// or that lies before white in the table. A file written from the pixels must not change a
// pixel that a palette can hold as it is.
#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "raster/ColorQuant.h"

namespace OXU {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
// Counting stops taking new colours past this many; the picture's large areas are in long
// before.
constexpr size_t kCountedColours = 1 << 16;
// A colour that fills this share of the picture (1 / kLargeShare) or more is kept exactly.
constexpr int64_t kLargeShare = 100;

uint32_t Key(const uint8_t* p) { return static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2]; }

}  // namespace

int CColorQuant::FindKeptIndex(int c0, int c1, int c2) const {
  if (m_kept.empty()) return -1;
  const auto found = m_kept.find(static_cast<uint32_t>(c0) << 16 | static_cast<uint32_t>(c1) << 8 | static_cast<uint32_t>(c2));
  return found == m_kept.end() ? -1 : found->second;
}

void CColorQuant::KeepEntry(uint32_t colour) {
  if (m_kept.count(colour) != 0 || m_colourCount >= m_tableRoom) return;
  RGBQUAD& entry = ColorTable()[m_colourCount];
  entry.rgbBlue = static_cast<uint8_t>(colour >> 16);
  entry.rgbGreen = static_cast<uint8_t>(colour >> 8);
  entry.rgbRed = static_cast<uint8_t>(colour);
  entry.rgbReserved = 0;
  m_kept.emplace(colour, m_colourCount++);
}

const BITMAPINFO* CColorQuant::QuantizeImageKeepingColours(const uint8_t* pixels, int stride, int bytesPerPixel,
                                                           int width, int height, int colours) {
  colours = std::clamp(colours, 2, 256);
  ForgetKeptColours();
  std::unordered_map<uint32_t, int64_t> counts;
  if (pixels && bytesPerPixel >= 3)
    for (int y = 0; y < height; ++y) {
      const uint8_t* p = pixels + static_cast<int64_t>(y) * stride;
      // A run of one colour (a page's white, a fill) is counted without looking it up again.
      int64_t* run = nullptr;
      uint32_t runColour = 0;
      for (int x = 0; x < width; ++x, p += bytesPerPixel) {
        const uint32_t colour = Key(p);
        if (run != nullptr && colour == runColour) {
          ++*run;
          continue;
        }
        auto found = counts.find(colour);
        if (found == counts.end() && counts.size() < kCountedColours) found = counts.emplace(colour, 0).first;
        run = found != counts.end() ? &found->second : nullptr;
        runColour = colour;
        if (run != nullptr) ++*run;
      }
    }

  if (counts.size() <= static_cast<size_t>(colours)) {
    // Every colour is an entry: white first, then black, then the others in colour order.
    std::vector<uint32_t> all;
    for (const auto& [colour, count] : counts) all.push_back(colour);
    const auto rank = [](uint32_t c) { return c == kWhite ? 0 : c == kBlack ? 1 : 2; };
    std::sort(all.begin(), all.end(), [&](uint32_t a, uint32_t b) {
      return rank(a) != rank(b) ? rank(a) < rank(b) : a < b;
    });
    m_exact = true;
    m_colourCount = 0;
    NewImageHeader(width, height, colours);
    for (uint32_t colour : all) KeepEntry(colour);
    m_treeless = true;
    return GetHeader();
  }

  // White, black and the large areas' colours, heaviest first, within an eighth of the palette
  // (half of a small one): the tree keeps the rest for the picture's other colours.
  const size_t keepLimit = colours <= 4 ? static_cast<size_t>(colours / 2) : static_cast<size_t>(std::max(colours / 8, 2));
  std::vector<uint32_t> kept = {kWhite, kBlack};
  kept.resize(std::min(kept.size(), keepLimit));
  std::vector<std::pair<int64_t, uint32_t>> large;
  const int64_t pixelCount = static_cast<int64_t>(std::max(width, 0)) * std::max(height, 0);
  for (const auto& [colour, count] : counts)
    if (colour != kWhite && colour != kBlack && count * kLargeShare >= pixelCount) large.emplace_back(count, colour);
  std::sort(large.begin(), large.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  for (const auto& [count, colour] : large)
    if (kept.size() < keepLimit) kept.push_back(colour);

  BuildTree(pixels, stride, bytesPerPixel, width, height, colours - static_cast<int>(kept.size()), false);
  NewImageHeader(width, height, colours);
  WritePalette(m_root);
  for (uint32_t colour : kept) KeepEntry(colour);
  return GetHeader();
}

}  // namespace OXU
