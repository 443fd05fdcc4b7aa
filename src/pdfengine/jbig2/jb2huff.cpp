/*
 * Builds canonical Huffman tables and decodes values with them. Standard tables, table segments
 * and plain lists of prefix lengths are all turned into lines and handed to FromLines, which sorts
 * them, assigns the codes and fills the per-length arrays. Decode then walks those arrays one bit
 * at a time. Standard tables are built on first request and stay in gStandard, shared under
 * gStandardLock, until FactoryTerm releases them.
 */
#include "pdfengine/jbig2/jb2huff.h"

#include <algorithm>
#include <mutex>

#include "pdfengine/gco/rt_except.h"
#include "pdfengine/jbig2/bstream.h"

namespace pdfengine {

GCO_DEFINE_CLASS(Jb2Huffman, Jb2Segment);

namespace {

constexpr int32_t O = Jb2Huffman::kOutOfBand;
constexpr int32_t L = Jb2Huffman::kLowerRange;

// Has no code field: FromLines derives the codes from the prefix lengths and the order of the
// lines, so reordering lines of equal prefix length in a table changes what it decodes.
struct StandardLine {
  int32_t prefixLength, rangeLength, rangeLow;
};

// Tables B.1 to B.15: (prefix length, range length, range low); the lower range line has range
// length L, the out-of-band line O. Lines of prefix length 0 have no code.
const std::vector<StandardLine> kStandard[15] = {
    {{1, 4, 0}, {2, 8, 16}, {3, 16, 272}, {3, 32, 65808}},
    {{1, 0, 0}, {2, 0, 1}, {3, 0, 2}, {4, 3, 3}, {5, 6, 11}, {6, 32, 75}, {6, O, 0}},
    {{8, 8, -256}, {1, 0, 0}, {2, 0, 1}, {3, 0, 2}, {4, 3, 3}, {5, 6, 11}, {8, L, -257}, {7, 32, 75}, {6, O, 0}},
    {{1, 0, 1}, {2, 0, 2}, {3, 0, 3}, {4, 3, 4}, {5, 6, 12}, {5, 32, 76}},
    {{7, 8, -255}, {1, 0, 1}, {2, 0, 2}, {3, 0, 3}, {4, 3, 4}, {5, 6, 12}, {7, L, -256}, {6, 32, 76}},
    {{5, 10, -2048}, {4, 9, -1024}, {4, 8, -512}, {4, 7, -256}, {5, 6, -128}, {5, 5, -64}, {4, 5, -32},
     {2, 7, 0}, {3, 7, 128}, {3, 8, 256}, {4, 9, 512}, {4, 10, 1024}, {6, L, -2049}, {6, 32, 2048}},
    {{4, 9, -1024}, {3, 8, -512}, {4, 7, -256}, {5, 6, -128}, {5, 5, -64}, {4, 5, -32}, {4, 5, 0},
     {5, 5, 32}, {5, 6, 64}, {4, 7, 128}, {3, 8, 256}, {3, 9, 512}, {3, 10, 1024}, {5, L, -1025}, {5, 32, 2048}},
    {{8, 3, -15}, {9, 1, -7}, {8, 1, -5}, {9, 0, -3}, {7, 0, -2}, {4, 0, -1}, {2, 1, 0}, {5, 0, 2},
     {6, 0, 3}, {3, 4, 4}, {6, 1, 20}, {4, 4, 22}, {4, 5, 38}, {5, 6, 70}, {5, 7, 134}, {6, 7, 262},
     {7, 8, 390}, {6, 10, 646}, {9, L, -16}, {9, 32, 1670}, {2, O, 0}},
    {{8, 4, -31}, {9, 2, -15}, {8, 2, -11}, {9, 1, -7}, {7, 1, -5}, {4, 1, -3}, {3, 1, -1}, {3, 1, 1},
     {5, 1, 3}, {6, 1, 5}, {3, 5, 7}, {6, 2, 39}, {4, 5, 43}, {4, 6, 75}, {5, 7, 139}, {5, 8, 267},
     {6, 8, 523}, {7, 9, 779}, {6, 11, 1291}, {9, L, -32}, {9, 32, 3339}, {2, O, 0}},
    {{7, 4, -21}, {8, 0, -5}, {7, 0, -4}, {5, 0, -3}, {2, 2, -2}, {5, 0, 2}, {6, 0, 3}, {7, 0, 4},
     {8, 0, 5}, {2, 6, 6}, {5, 5, 70}, {6, 5, 102}, {6, 6, 134}, {6, 7, 198}, {6, 8, 326}, {6, 9, 582},
     {6, 10, 1094}, {7, 11, 2118}, {8, L, -22}, {8, 32, 4166}, {2, O, 0}},
    {{1, 0, 1}, {2, 1, 2}, {4, 0, 4}, {4, 1, 5}, {5, 1, 7}, {5, 2, 9}, {6, 2, 13}, {7, 2, 17},
     {7, 3, 21}, {7, 4, 29}, {7, 5, 45}, {7, 6, 77}, {7, 32, 141}},
    {{1, 0, 1}, {2, 0, 2}, {3, 1, 3}, {5, 0, 5}, {5, 1, 6}, {6, 1, 8}, {7, 0, 10}, {7, 1, 11},
     {7, 2, 13}, {7, 3, 17}, {7, 4, 25}, {8, 5, 41}, {8, 32, 73}},
    {{1, 0, 1}, {3, 0, 2}, {4, 0, 3}, {5, 0, 4}, {4, 1, 5}, {3, 3, 7}, {6, 1, 15}, {6, 2, 17},
     {6, 3, 21}, {6, 4, 29}, {6, 5, 45}, {7, 6, 77}, {7, 32, 141}},
    {{3, 0, -2}, {3, 0, -1}, {1, 0, 0}, {3, 0, 1}, {3, 0, 2}},
    {{7, 4, -24}, {6, 2, -8}, {5, 1, -4}, {4, 0, -2}, {3, 0, -1}, {1, 0, 0}, {3, 0, 1}, {4, 0, 2},
     {5, 1, 3}, {6, 2, 5}, {7, 4, 9}, {7, L, -25}, {7, 32, 25}},
};

// Guards gStandard. A filled entry owns one reference to its table.
std::mutex gStandardLock;
Jb2Huffman* gStandard[15] = {};

}  // namespace

void Jb2Huffman::FactoryTerm(ClassRecord* c) {
  {
    // The inner block ends the lock before the base class's FactoryTerm runs. Entries are set to
    // null so that a later Standard would build a new table instead of handing out a released one.
    std::lock_guard<std::mutex> hold(gStandardLock);
    for (Jb2Huffman*& table : gStandard) {
      gco_Release(table);
      table = nullptr;
    }
  }
  Jb2Segment::FactoryTerm(c);
}

Jb2Huffman* Jb2Huffman::Standard(int n) {
  const int which = n - 1;
  rt_Check(which >= 0 && which < 15, "assert: which >= 0 && which < numberof(gStandardHuffman)");
  Class();
  // Held during the build as well, so two threads asking for the same table cannot both build it.
  std::lock_guard<std::mutex> hold(gStandardLock);
  if (!gStandard[which]) {
    std::vector<Jb2HuffLine> lines;
    for (const StandardLine& s : kStandard[which]) lines.push_back({s.prefixLength, s.rangeLength, s.rangeLow});
    gStandard[which] = FromLines(std::move(lines));
  }
  // This reference is the caller's to release; the cache's own stays in gStandard.
  gStandard[which]->AddRef();
  return gStandard[which];
}

int32_t Jb2Huffman::DecodeStandard(int n, Bio* reader, bool* oob) {
  Jb2Huffman* table = Standard(n);
  table->Release();  // the cache keeps it
  return table->Decode(reader, oob);
}

Jb2Huffman* Jb2Huffman::FromLines(std::vector<Jb2HuffLine> lines) {
  // Lines without a code go first, so they take no place in the code sequence and cannot be
  // matched.
  lines.erase(std::remove_if(lines.begin(), lines.end(), [](const Jb2HuffLine& l) { return l.prefixLength <= 0; }),
              lines.end());
  // Codes are at most 32 bits long.
  for (const Jb2HuffLine& line : lines) {
    if (line.prefixLength > 32) Jb2_FormatError();
  }
  // The sort must be stable: among lines of equal length the original order decides which gets the
  // lower code.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const Jb2HuffLine& a, const Jb2HuffLine& b) { return a.prefixLength < b.prefixLength; });
  auto* table = gco_New<Jb2Huffman>();
  // With no lines left the arrays have the single entry for length 0, so Decode reads nothing and
  // reports a format error.
  const int32_t longest = lines.empty() ? 0 : lines.back().prefixLength;
  table->fFirstCode.assign(longest + 1, 0);
  table->fFirstLine.assign(longest + 1, 0);
  table->fCount.assign(longest + 1, 0);
  // Codes count up within a length and are shifted left when the length grows. Prefix lengths 1,
  // 2, 3, 3 get the codes 0, 10, 110 and 111: after 0 the counter is 1, shifted to 10; after 10 it
  // is 11, shifted to 110.
  uint32_t code = 0;
  int32_t length = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    Jb2HuffLine& line = lines[i];
    if (line.prefixLength != length) {
      code <<= (line.prefixLength - length);
      length = line.prefixLength;
      table->fFirstCode[length] = code;
      table->fFirstLine[length] = static_cast<int32_t>(i);
    }
    line.code = code++;
    ++table->fCount[length];
  }
  table->fLines = std::move(lines);
  return table;
}

// After each bit, the code read so far is compared with the codes of that length, which are
// consecutive from fFirstCode. In table B.1 the bits 110 fail at length 1 (offset 1, one code) and
// at length 2 (3 - 2 = 1, one code), then match offset 0 at length 3: the line from 272, whose 16
// further bits are added to 272.
int32_t Jb2Huffman::Decode(Bio* reader, bool* oob) const {
  *oob = false;
  uint32_t code = 0;
  for (size_t length = 1; length < fCount.size(); ++length) {
    code = code << 1 | static_cast<uint32_t>(reader->ReadBit());
    const uint32_t at = code - fFirstCode[length];
    if (fCount[length] == 0 || code < fFirstCode[length] || at >= static_cast<uint32_t>(fCount[length])) continue;
    const Jb2HuffLine& line = fLines[fFirstLine[length] + at];
    // The special lines have negative range lengths, so they must be dealt with before rangeLength
    // is used as a number of bits to read.
    if (line.rangeLength == kOutOfBand) {
      *oob = true;
      return 0;
    }
    // The lower range counts downwards: with rangeLow -257, an offset of 5 gives -262.
    if (line.rangeLength == kLowerRange) return static_cast<int32_t>(line.rangeLow - reader->ReadBits(32));
    if (line.rangeLength == 0) return line.rangeLow;
    // Values past the 32-bit range wrap, as the format's own arithmetic does.
    return static_cast<int32_t>(static_cast<uint32_t>(line.rangeLow) + reader->ReadBits(line.rangeLength));
  }
  Jb2_FormatError();
}

int32_t Jb2Huffman::Value(Bio* reader) const {
  bool oob = false;
  const int32_t v = Decode(reader, &oob);
  if (oob) Jb2_FormatError();
  return v;
}

Jb2Huffman* Jb2Huffman::FromSegment(Bio* reader) {
  // Bit 0 tells whether an out-of-band line follows; bits 1 to 3 and 4 to 6 hold the widths of the
  // prefix and range fields, less one. Flags of 0x25 give an out-of-band line and two widths of 3.
  const int flags = reader->ReadByte();
  const bool htoob = flags & 1;
  const int htps = ((flags >> 1) & 7) + 1, htrs = ((flags >> 4) & 7) + 1;
  const int32_t low = static_cast<int32_t>(reader->ReadU32()), high = static_cast<int32_t>(reader->ReadU32());
  std::vector<Jb2HuffLine> lines;
  // Kept in 64 bits, because the last step may pass the 32-bit range. Each line starts where the
  // one before ended: from low 0 to high 12, range lengths 3 and 2 give lines at 0 and 8.
  int64_t current = low;
  while (current < high) {
    const int32_t prefix = static_cast<int32_t>(reader->ReadBits(htps));
    const int32_t range = static_cast<int32_t>(reader->ReadBits(htrs));
    // The field can be 8 bits wide, so it could ask for a shift of up to 255 below.
    if (range > 31) Jb2_FormatError();
    Jb2_CheckedSize(static_cast<int64_t>(lines.size()) + 1, sizeof(Jb2HuffLine));
    lines.push_back({prefix, range, static_cast<int32_t>(current)});
    current += int64_t{1} << range;
  }
  // The closing lines store only a prefix length, as their ranges follow from low and high. They
  // are read in this order, which also ranks them among lines of equal length.
  lines.push_back({static_cast<int32_t>(reader->ReadBits(htps)), kLowerRange, low - 1});
  lines.push_back({static_cast<int32_t>(reader->ReadBits(htps)), 32, high});
  if (htoob) lines.push_back({static_cast<int32_t>(reader->ReadBits(htps)), kOutOfBand, 0});
  reader->Align();
  return FromLines(std::move(lines));
}

Jb2Huffman* Jb2Huffman::FromLengths(const int32_t* lengths, int32_t count) {
  std::vector<Jb2HuffLine> lines;
  lines.reserve(count);
  // A range length of 0 makes Decode return the symbol index itself without reading more bits.
  for (int32_t i = 0; i < count; ++i) lines.push_back({lengths[i], 0, i});
  return FromLines(std::move(lines));
}

}  // namespace pdfengine
