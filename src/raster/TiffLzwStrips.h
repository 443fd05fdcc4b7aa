// LZW strips of RGB pixels coded side by side. LZW codes a strip from its own dictionary, so the
// strips of a large picture can be coded at once, each by libtiff into a file of its own in
// memory, and written into the picture's file as they came out: the file holds the bytes that
// coding them one after another gives.
#pragma once

#include <cstdint>
#include <vector>

namespace OXU {

// How many strips a picture of `bytes` RGB bytes is coded in side by side: 1 (code it as usual)
// for a small picture or a machine of one core.
int LzwStripCount(int64_t bytes);

// The LZW coding of each strip of `rowsPerStrip` rows (the last one shorter) of the pixels, top
// row first, three bytes a pixel, rows `width * 3` bytes apart; empty when a strip could not be
// coded.
std::vector<std::vector<uint8_t>> CodeLzwStrips(const uint8_t* rgb, int width, int height, int rowsPerStrip);

}  // namespace OXU
