// One-image TIFF files for the filter tests: the first image's tags and strips read back, and a
// file of one strip written, so Debian's tiffcp can make and check coded strips.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace ffstest {

struct TiffImage {
  uint32_t width = 0, height = 0;
  uint32_t bits = 1, samples = 1;
  uint32_t compression = 1;  // 1 none, 2 modified Huffman, 3 T.4, 4 T.6, 5 LZW, 8 Deflate
  uint32_t photometric = 0;  // 0: zero is white
  uint32_t predictor = 1;
  uint32_t t4Options = 0;
  std::string data;  // the strips one after the other
};

namespace tiffdetail {

inline uint32_t Get(const std::string& f, size_t at, int n, bool little) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) {
    const uint32_t b = static_cast<unsigned char>(f.at(at + i));
    v |= little ? b << (8 * i) : b << (8 * (n - 1 - i));
  }
  return v;
}

}  // namespace tiffdetail

// The first image of a TIFF file (either byte order); empty data when it is not one.
inline TiffImage ReadTiff(const std::string& file) {
  using tiffdetail::Get;
  TiffImage image;
  if (file.size() < 8) return image;
  const bool little = file[0] == 'I';
  const uint32_t ifd = Get(file, 4, 4, little);
  const uint32_t count = Get(file, ifd, 2, little);
  std::map<uint32_t, std::pair<uint32_t, size_t>> tags;  // tag -> (count, offset of values)
  std::map<uint32_t, uint32_t> types;
  for (uint32_t i = 0; i < count; ++i) {
    const size_t entry = ifd + 2 + 12 * i;
    const uint32_t tag = Get(file, entry, 2, little), type = Get(file, entry + 2, 2, little);
    const uint32_t n = Get(file, entry + 4, 4, little);
    const uint32_t size = (type == 3 ? 2 : 4) * n;
    tags[tag] = {n, size <= 4 ? entry + 8 : Get(file, entry + 8, 4, little)};
    types[tag] = type;
  }
  auto value = [&](uint32_t tag, uint32_t index, uint32_t fallback) -> uint32_t {
    auto it = tags.find(tag);
    if (it == tags.end()) return fallback;
    const int n = types[tag] == 3 ? 2 : 4;
    return Get(file, it->second.second + n * index, n, little);
  };
  image.width = value(256, 0, 0);
  image.height = value(257, 0, 0);
  image.bits = value(258, 0, 1);
  image.samples = value(277, 0, 1);
  image.compression = value(259, 0, 1);
  image.photometric = value(262, 0, 0);
  image.predictor = value(317, 0, 1);
  image.t4Options = value(292, 0, 0);
  const uint32_t strips = tags.count(273) ? tags[273].first : 0;
  for (uint32_t s = 0; s < strips; ++s) image.data += file.substr(value(273, s, 0), value(279, s, 0));
  return image;
}

// A little-endian TIFF of one strip holding image.data as it stands.
inline std::string WriteTiff(const TiffImage& image) {
  std::string f = "II*";
  f += '\0';
  auto put = [&f](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) f += static_cast<char>(v >> (8 * i));
  };
  put(8, 4);
  std::map<uint32_t, uint32_t> tags = {
      {256, image.width},       {257, image.height}, {258, image.bits},    {259, image.compression},
      {262, image.photometric}, {273, 0},            {277, image.samples}, {278, image.height},
      {279, static_cast<uint32_t>(image.data.size())}};
  if (image.compression == 3) tags[292] = image.t4Options;
  if (image.predictor != 1) tags[317] = image.predictor;
  const uint32_t dataAt = 8 + 2 + 12 * static_cast<uint32_t>(tags.size()) + 4;
  put(static_cast<uint32_t>(tags.size()), 2);
  for (const auto& [tag, v] : tags) {
    put(tag, 2);
    put(4, 2);  // LONG
    put(1, 4);
    put(tag == 273 ? dataAt : v, 4);
  }
  put(0, 4);
  return f + image.data;
}

}  // namespace ffstest
