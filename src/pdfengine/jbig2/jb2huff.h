// Jb2Huffman: the Huffman tables of JBIG2: the fifteen standard tables, table segments and
// tables built from prefix lengths (symbol-identifier codes). Codes are assigned canonically:
// lines ordered by prefix length, each length's codes following the last of the shorter ones.
#pragma once

#include <cstdint>
#include <vector>

#include "pdfengine/jbig2/jb2seg.h"

namespace pdfengine {

class Bio;

struct Jb2HuffLine {
  int32_t prefixLength;
  int32_t rangeLength;  // kOutOfBand and kLowerRange mark the two special lines
  int32_t rangeLow;
  uint32_t code = 0;
};

class Jb2Huffman : public Jb2Segment {
  GCO_CLASS(Jb2Huffman)

 public:
  static constexpr int32_t kOutOfBand = -1;
  static constexpr int32_t kLowerRange = -32;

  static void FactoryTerm(ClassRecord* c);  // 1: releases the cached standard tables
  // 5: standard table B.n (1 to 15), a new reference to the cached table; another n is fatal.
  static Jb2Huffman* Standard(int n);
  // 6: one value of a standard table.
  static int32_t DecodeStandard(int n, Bio* reader, bool* oob);
  static Jb2Huffman* FromSegment(Bio* reader);  // 7
  // 8: symbols 0 to count-1 with the given prefix lengths (0: the symbol has no code).
  static Jb2Huffman* FromLengths(const int32_t* lengths, int32_t count);

  Jb2Huffman* AsHuffman() override { return this; }
  // 8: the next value; the out-of-band line sets *oob. No line matching is a format error.
  int32_t Decode(Bio* reader, bool* oob) const;
  // A value that must not be out-of-band.
  int32_t Value(Bio* reader) const;

 private:
  static Jb2Huffman* FromLines(std::vector<Jb2HuffLine> lines);

  std::vector<Jb2HuffLine> fLines;  // ordered by prefix length
  // For each prefix length: the first code, and where its lines start in fLines.
  std::vector<uint32_t> fFirstCode;
  std::vector<int32_t> fFirstLine;
  std::vector<int32_t> fCount;
};

}  // namespace pdfengine
