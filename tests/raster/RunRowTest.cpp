/*
 * Checks the run coding of one-bit rows, from single lengths up to whole rows and the bits they
 * set. A row is a list of lengths, background first, closed by an end byte; reading walks it with
 * a position that the caller keeps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "raster/RunRow.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(RunRow, RunLengthsUseTheShortestCode) {
  struct Case {
    uint32_t length;
    Bytes coded;
  } cases[] = {
      {0, {0}},
      {252, {252}},
      {253, {253, 253, 0}},
      {65535, {253, 0xFF, 0xFF}},
      {65536, {254, 0x00, 0x00, 0x01, 0x00}},
      {0x12345678, {254, 0x78, 0x56, 0x34, 0x12}},
  };
  for (const Case& c : cases) {
    Bytes out;
    OXU::AppendRunLength(out, c.length);
    EXPECT_EQ(out, c.coded) << c.length;
    out.push_back(OXU::kRunRowEnd);
    int position = 0;
    EXPECT_EQ(OXU::ReadRunLength(out.data(), position), c.length);
    EXPECT_EQ(position, static_cast<int>(c.coded.size()));
    // A zero length also reads as 0; only the position, back at 0, tells the end apart.
    EXPECT_EQ(OXU::ReadRunLength(out.data(), position), 0u);
    EXPECT_EQ(position, 0) << "the end byte resets the position";
  }
}

Bytes Encode(const std::vector<int>& pixels) {
  Bytes out;
  OXU::EncodeRunRow(out, static_cast<int>(pixels.size()), [&](int x) { return pixels[x] != 0; });
  return out;
}

TEST(RunRow, RowsStartWithBackgroundAndDropATrailingBackgroundRun) {
  // A blank row is just the end byte 255, as is an empty one.
  EXPECT_EQ(Encode({0, 0, 0, 0}), (Bytes{255}));
  // Ink at the very start needs a background run of 0 before it.
  EXPECT_EQ(Encode({1, 1, 0, 0}), (Bytes{0, 2, 255}));
  EXPECT_EQ(Encode({0, 1, 1, 0, 1}), (Bytes{1, 2, 1, 1, 255}));
  EXPECT_EQ(Encode({}), (Bytes{255}));
}

TEST(RunRow, InkRunsAreCutAtTheWidth) {
  // The second ink run starts at 1 + 2 + 1 = 4, so width 6 leaves 2 of its 200 pixels.
  const Bytes row = {1, 2, 1, 200, 255};
  std::vector<std::pair<int64_t, int64_t>> runs;
  OXU::ForEachInkRun(row.data(), 6, [&](int64_t x, int64_t n) { runs.emplace_back(x, n); });
  EXPECT_EQ(runs, (std::vector<std::pair<int64_t, int64_t>>{{1, 2}, {4, 2}}));
}

TEST(RunRow, BitRunsStayInsideTheBuffer) {
  uint8_t buffer[4] = {0, 0, 0, 0};
  // The size passed is 3, so the fourth byte is a guard that must stay 0. Bits count from the
  // lowest, which makes a start at 3 give 0xF8.
  OXU::SetBitRun(buffer, 3, 3, 100);
  EXPECT_EQ(buffer[0], 0xF8);
  EXPECT_EQ(buffer[1], 0xFF);
  EXPECT_EQ(buffer[2], 0xFF);
  EXPECT_EQ(buffer[3], 0x00);
  uint8_t small[2] = {0, 0};
  // Bits 6 to 9 cross the byte border.
  OXU::SetBitRun(small, 2, 6, 4);
  EXPECT_EQ(small[0], 0xC0);
  EXPECT_EQ(small[1], 0x03);
  OXU::SetBitRun(small, 2, 16, 4);  // beyond the buffer: nothing
  OXU::SetBitRun(nullptr, 2, 0, 4);
  EXPECT_EQ(small[1], 0x03);
}

}  // namespace
