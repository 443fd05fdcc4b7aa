// Lookup tables shared by every raster image: built once on first use, never freed.
#pragma once

#include <array>
#include <cstdint>

namespace OXU {

// BlendTable()[i][j] is j scaled by i / 255, truncated: blending without divisions.
using BlendTableRows = std::array<std::array<uint8_t, 256>, 256>;
const BlendTableRows& BlendTable();

// The four error-diffusion shares (7/16, 3/16, 5/16, 1/16, in that order) of every error from
// -255 to 255, the error e at index e + 255.
using DiffusionShares = std::array<int32_t, 511>;
const std::array<DiffusionShares, 4>& DiffusionTables();

// Entry i = (1 - sqrt(1 - i / 255)) x 255: how much ink a grey level stands for when colour
// turns into one bit.
const std::array<int32_t, 256>& CoverageCurve();

// The number of set bits of each byte value.
const std::array<uint8_t, 256>& BitCountTable();

}  // namespace OXU
