#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <tuple>
#include <vector>

#include "raster/ColorQuant.h"
#include "raster/ColorRasterImage.h"

namespace {

using OXU::CColorQuant;
using Colour = std::tuple<int, int, int>;

Colour EntryColour(const CColorQuant& q, int index) {
  const RGBQUAD& e = q.GetColorTable()[index];
  return {e.rgbBlue, e.rgbGreen, e.rgbRed};
}

// Pixels (three bytes each, one row) of the given colours.
std::vector<uint8_t> Row(const std::vector<Colour>& colours) {
  std::vector<uint8_t> bytes;
  for (auto [a, b, c] : colours) bytes.insert(bytes.end(), {uint8_t(a), uint8_t(b), uint8_t(c)});
  return bytes;
}

TEST(ColorQuant, WebSafePaletteHoldsTheWholeCube) {
  CColorQuant q;
  const BITMAPINFO* header = q.BuildWebSafePalette();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(q.GetColorCount(), 216);
  EXPECT_EQ(header->bmiHeader.biSize, 40u);
  EXPECT_EQ(header->bmiHeader.biBitCount, 8);
  std::set<Colour> entries;
  for (int i = 0; i < 216; ++i) entries.insert(EntryColour(q, i));
  EXPECT_EQ(entries.size(), 216u);
  for (int c0 = 0; c0 <= 255; c0 += 51)
    for (int c1 = 0; c1 <= 255; c1 += 51)
      for (int c2 = 0; c2 <= 255; c2 += 51) {
        const int index = q.FindIndex(c0, c1, c2);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 216);
        EXPECT_EQ(EntryColour(q, index), Colour(c0, c1, c2));
      }
  // Tree order, not insertion order: the first entries share the lowest c0, c1 and c2 halves.
  EXPECT_EQ(EntryColour(q, 0), Colour(0, 0, 0));
  EXPECT_EQ(EntryColour(q, 1), Colour(0, 0, 51));
}

TEST(ColorQuant, FewColoursQuantiseExactly) {
  std::vector<Colour> colours;
  for (int i = 0; i < 200; ++i) colours.emplace_back(i, 255 - i, (i * 7) & 0xFE);
  const std::vector<uint8_t> pixels = Row(colours);
  CColorQuant q;
  const BITMAPINFO* header =
      q.QuantizeImage(pixels.data(), static_cast<int>(pixels.size()), 3, 200, 1, 256, false);
  ASSERT_NE(header, nullptr);
  EXPECT_TRUE(q.IsExact());
  EXPECT_EQ(q.GetColorCount(), 200);
  EXPECT_EQ(header->bmiHeader.biBitCount, 8);
  EXPECT_EQ(header->bmiHeader.biSizeImage, 200u);
  for (auto [a, b, c] : colours) {
    const int index = q.FindIndex(a, b, c);
    EXPECT_EQ(EntryColour(q, index), Colour(a, b, c));
  }
}

TEST(ColorQuant, ALeafKeepsTheFirstColourThatReachedIt) {
  CColorQuant q;
  const std::vector<uint8_t> list = Row({{10, 20, 30}, {11, 21, 31}});
  q.QuantizeColors(list.data(), 2, 1);
  EXPECT_EQ(q.FindIndex(11, 21, 31), q.FindIndex(10, 20, 30));
  EXPECT_EQ(EntryColour(q, q.FindIndex(11, 21, 31)), Colour(10, 20, 30));
}

TEST(ColorQuant, AColourEndingAtAnInnerNodeTakesItsNearestChild) {
  CColorQuant q;
  const std::vector<uint8_t> list = Row({{0, 0, 0}, {0, 0, 64}});
  q.QuantizeColors(list.data(), 2, 1);
  EXPECT_EQ(q.FindIndex(0, 64, 0), q.FindIndex(0, 0, 0));
}

TEST(ColorQuant, ManyColoursReduceToTheWantedCount) {
  std::vector<Colour> colours;
  for (int i = 0; i < 4096; ++i) colours.emplace_back((i & 15) * 16, ((i >> 4) & 15) * 16, (i >> 8) * 16);
  const std::vector<uint8_t> pixels = Row(colours);
  for (int wanted : {2, 16, 256}) {
    CColorQuant q;
    const BITMAPINFO* header =
        q.QuantizeImage(pixels.data(), static_cast<int>(pixels.size()), 3, 4096, 1, wanted, false);
    ASSERT_NE(header, nullptr);
    EXPECT_FALSE(q.IsExact());
    EXPECT_LE(q.GetColorCount(), wanted);
    EXPECT_GE(q.GetColorCount(), wanted / 2) << wanted;
    for (int i = 0; i < 4096; i += 97) {
      const int index = q.FindIndex(std::get<0>(colours[i]), std::get<1>(colours[i]), std::get<2>(colours[i]));
      EXPECT_GE(index, 0);
      EXPECT_LT(index, q.GetColorCount());
    }
  }
}

TEST(ColorQuant, EmptyImagesQuantiseWithoutFault) {
  CColorQuant q;
  const BITMAPINFO* header = q.QuantizeImage(nullptr, 0, 3, 0, 0, 256, false);
  ASSERT_NE(header, nullptr);
  EXPECT_LE(q.GetColorCount(), 1);
  EXPECT_EQ(q.FindNearestIndex(1, 2, 3), 0);
  q.BuildNeighborhoodGrid();
  EXPECT_EQ(q.GetNeighborhood(1, 2, 3)->FindNearest(1, 2, 3), 0);
}

TEST(ColorQuant, QuantisersDoNotShareCounters) {
  // Colours that differ in bit 1 stay apart while their quantiser has few leaves, whatever
  // another quantiser holds.
  CColorQuant first;
  const std::vector<uint8_t> two = Row({{0, 0, 100}, {0, 0, 102}});
  first.QuantizeImage(two.data(), 6, 3, 2, 1, 256, false);
  CColorQuant crowded;
  std::vector<Colour> many;
  for (int i = 0; i < 300; ++i) many.emplace_back((i & 127) * 2, (i >> 7) * 2, 200);
  const std::vector<uint8_t> pixels = Row(many);
  crowded.QuantizeImage(pixels.data(), static_cast<int>(pixels.size()), 3, 300, 1, 256, false);
  const std::vector<uint8_t> more = Row({{0, 0, 104}, {0, 0, 106}});
  first.QuantizeImage(more.data(), 6, 3, 2, 1, 256, true);
  EXPECT_NE(first.FindIndex(0, 0, 104), first.FindIndex(0, 0, 106));

  // Past 255 leaves new colours stop one level higher and share a depth-7 leaf.
  const std::vector<uint8_t> late = Row({{0, 0, 104}, {0, 0, 106}});
  crowded.QuantizeImage(late.data(), 6, 3, 2, 1, 256, true);
  EXPECT_EQ(crowded.FindIndex(0, 0, 104), crowded.FindIndex(0, 0, 106));
}

TEST(ColorQuant, DitherKeepsNearColoursAndSplitsHalfwayColours) {
  CColorQuant web;
  web.BuildWebSafePalette();
  const int entry = web.FindIndex(51, 51, 0);
  const uint8_t near[3] = {51, 50, 0};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(web.FindDitheredIndex(near, x, y), entry);

  CColorQuant pair;
  const std::vector<uint8_t> list = Row({{0, 0, 0}, {40, 0, 0}});
  pair.QuantizeColors(list.data(), 2, 1);
  const int dark = pair.FindIndex(0, 0, 0);
  const int light = pair.FindIndex(40, 0, 0);
  ASSERT_NE(dark, light);
  const uint8_t halfway[3] = {20, 0, 0};
  for (int blockX : {0, 16})
    for (int blockY : {0, 32}) {
      int far = 0;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
          const int index = pair.FindDitheredIndex(halfway, blockX + x, blockY + y);
          ASSERT_TRUE(index == dark || index == light);
          far += index == light;
        }
      EXPECT_EQ(far, 127);
    }
}

TEST(ColorQuant, NearestEntriesByScanAndByGrid) {
  CColorQuant q;
  q.BuildWebSafePalette();
  const int exact = q.FindIndex(51, 102, 153);
  EXPECT_EQ(q.FindNearestIndex(50, 100, 155), exact);
  EXPECT_EQ(q.GetNeighborhood(0, 0, 0), nullptr);
  q.BuildNeighborhoodGrid();
  const OXU::CColorNeighborhood* cell = q.GetNeighborhood(153, 102, 51);
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->IsExact());
  EXPECT_EQ(cell->FindNearest(153, 102, 51), exact);
  // A cell between entries keeps its four nearest candidates.
  const OXU::CColorNeighborhood* between = q.GetNeighborhood(128, 128, 128);
  EXPECT_FALSE(between->IsExact());
  EXPECT_EQ(between->GetCandidates().size(), 4u);
  EXPECT_EQ(EntryColour(q, between->FindNearest(128, 128, 128)), Colour(153, 153, 153));
  EXPECT_EQ(q.FindIndex(51, 102, 153), exact) << "the tree keeps answering after the grid";
}

TEST(ColorQuant, FiveColourPaletteIsFourBits) {
  CColorQuant q;
  EXPECT_EQ(q.QuantizeFiveColors(nullptr), nullptr);
  const std::vector<uint8_t> list = Row({{0, 0, 0}, {255, 255, 255}, {0, 0, 255}, {0, 255, 0}, {255, 0, 0}});
  const BITMAPINFO* header = q.QuantizeFiveColors(list.data());
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->bmiHeader.biBitCount, 4);
  EXPECT_EQ(q.GetColorCount(), 5);
  EXPECT_EQ(EntryColour(q, q.FindIndex(0, 0, 255)), Colour(0, 0, 255));
}

// Twenty colours of a page: white, a near white the tree puts before white (#F9F9FB), a grey
// one step below white in every channel, and others. The plain palette answers white with the
// near white, since its nearest-entry scan stops at the first entry near enough; the kept
// palette holds each colour and answers it with its own entry.
TEST(ColorQuant, KeptPalettesHoldEveryColourOfAFewColourImage) {
  std::vector<Colour> colours = {{255, 255, 255}, {0xFB, 0xF9, 0xF9}, {254, 254, 254}, {0, 0, 0}, {1, 1, 1}};
  for (int i = 0; i < 15; ++i) colours.emplace_back(i * 16, 100 + i, 200 - i * 8);
  const std::vector<uint8_t> pixels = Row(colours);
  const int width = static_cast<int>(colours.size());
  CColorQuant plain;
  plain.QuantizeImage(pixels.data(), width * 3, 3, width, 1, 256, false);
  EXPECT_EQ(EntryColour(plain, plain.FindNearestIndex(255, 255, 255)), Colour(0xFB, 0xF9, 0xF9));

  CColorQuant kept;
  const BITMAPINFO* header = kept.QuantizeImageKeepingColours(pixels.data(), width * 3, 3, width, 1, 256);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->bmiHeader.biBitCount, 8);
  EXPECT_EQ(kept.GetColorCount(), width);
  EXPECT_TRUE(kept.IsExact());
  EXPECT_EQ(EntryColour(kept, 0), Colour(255, 255, 255));
  for (const Colour& colour : colours) {
    const auto [c0, c1, c2] = colour;
    EXPECT_EQ(EntryColour(kept, kept.FindNearestIndex(c0, c1, c2)), colour);
    EXPECT_EQ(EntryColour(kept, kept.FindIndex(c0, c1, c2)), colour);
  }
  std::vector<uint8_t> work = pixels, indices(static_cast<size_t>(width));
  OXU::CColorRasterImage::QuantizeRows(kept, work.data(), indices.data(), 8, width, 1, width * 3, width);
  for (int x = 0; x < width; ++x) EXPECT_EQ(EntryColour(kept, indices[x]), colours[x]) << x;
}

// More colours than entries: a gradient beside a white page, a black line and a blockout. The
// tree takes the gradient; white, black and the blockout's colour keep entries of their own,
// and their pixels take them even where the diffused error of the gradient reaches them.
TEST(ColorQuant, KeptPalettesKeepWhiteBlackAndLargeAreasOfAManyColourImage) {
  constexpr int kWidth = 64, kHeight = 40;
  const Colour white{255, 255, 255}, black{0, 0, 0}, blockout{0xC0, 0, 0};
  std::vector<Colour> colours;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (y < 16) colours.emplace_back(x * 4, y * 16, (x + y) * 2);
      else if (y == 16) colours.push_back(black);
      else if (x < 24) colours.push_back(blockout);
      else colours.push_back(white);
    }
  const std::vector<uint8_t> pixels = Row(colours);
  CColorQuant q;
  ASSERT_NE(q.QuantizeImageKeepingColours(pixels.data(), kWidth * 3, 3, kWidth, kHeight, 256), nullptr);
  EXPECT_LE(q.GetColorCount(), 256);
  std::vector<uint8_t> work = pixels, indices(static_cast<size_t>(kWidth) * kHeight);
  OXU::CColorRasterImage::QuantizeRows(q, work.data(), indices.data(), 8, kWidth, kHeight, kWidth * 3, kWidth);
  for (size_t i = 0; i < colours.size(); ++i) {
    const Colour& colour = colours[i];
    if (colour == white || colour == black || colour == blockout) {
      ASSERT_EQ(EntryColour(q, indices[i]), colour) << i;
    }
  }
}

TEST(ColorRasterPalette, ImagePalettesComeFromTheirQuantiser) {
  OXU::CColorRasterImage image;
  ASSERT_TRUE(image.Create(4, 4));
  image.Fill(RGB(200, 10, 10));
  OXU::CColorRasterImage target;
  target.BuildPalette(&image, 16);
  ASSERT_NE(target.GetQuantizedHeader(), nullptr);
  EXPECT_EQ(target.GetQuantizer()->GetColorCount(), 1);
  target.SetWebSafePalette();
  EXPECT_EQ(target.GetQuantizer()->GetColorCount(), 216);
  target.ResetPalette();
  EXPECT_EQ(target.GetQuantizedHeader(), nullptr);

  const uint8_t entries[6] = {1, 2, 3, 4, 5, 6};
  target.SetPalette(entries, 2, 3);
  EXPECT_EQ(target.GetPaletteSize(), 2);
  EXPECT_EQ(target.GetPalette()[5], 6);
  target.SetPalette(entries, 300, 3);  // too many entries: ignored
  EXPECT_EQ(target.GetPaletteSize(), 2);
}

}  // namespace

namespace {

// Pictures whose palettes and indexes were recorded from the quantiser as it was before it took
// runs of one colour once and remembered the colours it had met: both must give the very same.
struct Picture {
  const char* name;
  int width, height;
  std::vector<uint8_t> pixels;  // three bytes a pixel, rows top first
};

uint8_t Noise(uint32_t& seed) {
  seed = seed * 1664525u + 1013904223u;
  return static_cast<uint8_t>(seed >> 24);
}

// A white page with runs of a few fill colours and short strokes of many colours.
Picture PagePicture() {
  Picture p{"page", 400, 300, std::vector<uint8_t>(400 * 300 * 3, 255)};
  uint32_t seed = 7;
  const uint8_t fills[4][3] = {{0, 0, 0}, {200, 30, 30}, {30, 160, 30}, {240, 240, 200}};
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      uint8_t* px = &p.pixels[(static_cast<size_t>(y) * p.width + x) * 3];
      if ((y / 25) % 3 == 1 && x > 40 && x < 360) std::memcpy(px, fills[(x / 80 + y / 25) % 4], 3);
      if (x % 37 < 3 && y % 11 < 6) px[0] = Noise(seed), px[1] = Noise(seed), px[2] = Noise(seed);
    }
  return p;
}

// Smooth colour fields with noise: every pixel differs from its neighbours.
Picture PhotoPicture() {
  Picture p{"photo", 300, 200, std::vector<uint8_t>(300 * 200 * 3)};
  uint32_t seed = 12345;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      uint8_t* px = &p.pixels[(static_cast<size_t>(y) * p.width + x) * 3];
      px[0] = static_cast<uint8_t>(x * 255 / p.width ^ (Noise(seed) & 7));
      px[1] = static_cast<uint8_t>(y * 255 / p.height ^ (Noise(seed) & 7));
      px[2] = static_cast<uint8_t>((x + y) * 255 / (p.width + p.height) ^ (Noise(seed) & 7));
    }
  return p;
}

// 255 colours once each, then a long run of one more: its first pixel is the leaf that makes the
// tree stop growing deep branches, so the rest of the run, and the first colours met again
// after it, end one level higher than they did before.
Picture FlippingPicture() {
  Picture p{"flip", 600, 2, {}};
  // Colours two apart in the first channel, and apart in the second past 128 of them: each its own leaf.
  const auto add = [&](int i) { p.pixels.insert(p.pixels.end(), {uint8_t(i * 2), uint8_t(i < 128 ? 0 : 128), 0}); };
  for (int i = 0; i < 255; ++i) add(i);
  for (int i = 255; i < 600; ++i) p.pixels.insert(p.pixels.end(), {1, 2, 3});
  for (int i = 0; i < 600; ++i) add(i % 255);
  return p;
}

uint64_t Digest(const uint8_t* data, size_t size, uint64_t hash = 0xcbf29ce484222325ULL) {
  for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 0x100000001b3ULL;
  return hash;
}

uint64_t PaletteDigest(const CColorQuant& q) {
  return Digest(reinterpret_cast<const uint8_t*>(q.GetColorTable()), sizeof(RGBQUAD) * q.GetColorCount(),
                static_cast<uint64_t>(q.GetColorCount()));
}

// The tree's palette and the entry the tree gives every pixel.
uint64_t TreeDigest(const Picture& p, int colours) {
  CColorQuant q;
  q.QuantizeImage(p.pixels.data(), p.width * 3, 3, p.width, p.height, colours, false);
  std::vector<uint8_t> indexes;
  for (size_t i = 0; i < p.pixels.size(); i += 3)
    indexes.push_back(static_cast<uint8_t>(q.FindIndex(p.pixels[i], p.pixels[i + 1], p.pixels[i + 2])));
  return Digest(indexes.data(), indexes.size(), PaletteDigest(q));
}

// The palette that keeps the picture's own colours and the diffused indexes a file is written with.
uint64_t KeptDigest(const Picture& p, int colours) {
  CColorQuant q;
  q.QuantizeImageKeepingColours(p.pixels.data(), p.width * 3, 3, p.width, p.height, colours);
  std::vector<uint8_t> work = p.pixels, indexes(static_cast<size_t>(p.width) * p.height);
  OXU::CColorRasterImage::QuantizeRows(q, work.data(), indexes.data(), 8, p.width, p.height, p.width * 3, p.width);
  return Digest(indexes.data(), indexes.size(), PaletteDigest(q));
}

TEST(ColorQuant, PalettesAndIndexesAreAsBefore) {
  struct Case {
    Picture picture;
    int colours;
    uint64_t tree, kept;
  };
  const Case cases[] = {
      {PagePicture(), 256, 0x753e779efb2dc7e1ULL, 0x36b9b69cc41c1603ULL},
      {PagePicture(), 16, 0x85965ecb5b165a73ULL, 0x5c0c7672a056ec1bULL},
      {PhotoPicture(), 256, 0x25d1ff8ff3b5b482ULL, 0x4a4ab0973c2de003ULL},
      {PhotoPicture(), 64, 0xcf1e15bb063372f1ULL, 0x05ef068d423da9c0ULL},
      {FlippingPicture(), 256, 0xaf3b24f7677a5cdbULL, 0x530a1728bc15ef13ULL},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TreeDigest(c.picture, c.colours), c.tree) << c.picture.name << ", " << c.colours << " colours";
    EXPECT_EQ(KeptDigest(c.picture, c.colours), c.kept) << c.picture.name << ", " << c.colours << " colours";
  }
}

}  // namespace
