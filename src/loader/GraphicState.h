// The graphic state the loader's records carry to the host's generator before every metafile
// reference: the page transform and the pen, line and colour values, each a record of its own.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace OXU {

struct GraphicStateValue {
  enum Kind : uint8_t { kInt, kFloat, kByte, kColor, kTransform };
  int code = 0;
  Kind kind = kInt;
  float real = 0;                  // kFloat
  // kTransform: the host's page command takes six doubles (m00, m01, m10, m11, m20, m21).
  std::array<double, 6> transform{};
  int32_t integer = 0;           // kInt
  std::array<uint8_t, 3> bytes{};  // kByte: bytes[0]; kColor: red, green, blue
  bool unset = false;            // sent as -1 the first time (kInt only)

  bool operator==(const GraphicStateValue& other) const;
  // The record the host reads: a pointer to the value.
  void* Record() { return kind == kInt ? static_cast<void*>(&integer)
                        : kind == kByte || kind == kColor ? static_cast<void*>(bytes.data())
                        : kind == kFloat                  ? static_cast<void*>(&real)
                                                          : static_cast<void*>(transform.data()); }
};

// The values in the order they are flushed; a reset gives these defaults.
std::vector<GraphicStateValue> DefaultGraphicState();

}  // namespace OXU
