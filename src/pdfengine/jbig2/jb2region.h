// The region segments of JBIG2 (generic, refinement, text, halftone) and the text region
// procedure that symbol dictionaries share. A region procedure answers the region bitmap of an
// intermediate segment (new reference) and composes an immediate one onto the current page,
// answering null.
#pragma once

#include <cstdint>
#include <vector>

#include "pdfengine/jbig2/jb2bmp.h"

namespace pdfengine {

class JBig2Decoder;
class Jb2Huffman;
struct Jb2SegmentHeader;

struct Jb2RegionInfo {
  int64_t width = 0, height = 0;
  int32_t x = 0, y = 0;
  int op = 0;
};
Jb2RegionInfo Jb2_ReadRegionInfo(Bio* reader);

// The parameters of the text region procedure. The tables are borrowed; symbolCodes is null
// when identifiers are read as plain bits (Huffman coding in a symbol dictionary).
struct Jb2TextParams {
  bool huffman = false, refine = false, transposed = false;
  int logStrips = 0, refCorner = 0, combOp = 0, defPixel = 0, dsOffset = 0, rTemplate = 0;
  Jb2AT rat;
  int64_t instances = 0;
  const std::vector<Jb2Bitmap*>* symbols = nullptr;
  int symCodeLen = 0;
  Jb2Huffman *fs = nullptr, *ds = nullptr, *dt = nullptr, *rdw = nullptr, *rdh = nullptr, *rdx = nullptr,
             *rdy = nullptr, *rsize = nullptr, *symbolCodes = nullptr;
};
Jb2Bitmap* Jb2_DecodeText(JBig2Decoder* decoder, int64_t width, int64_t height, const Jb2TextParams& p);

// Refinement of a symbol through Huffman-coded data: the arithmetic decoder reads exactly the
// `length` bytes that follow.
Jb2Bitmap* Jb2_RefineInBlock(JBig2Decoder* decoder, int64_t length, int64_t width, int64_t height, int templ,
                             const Jb2Bitmap* reference, int32_t dx, int32_t dy, const Jb2AT& at);

Jb2Segment* Jb2_GenericRegion(JBig2Decoder* decoder, const Jb2SegmentHeader& header);
Jb2Segment* Jb2_RefinementRegion(JBig2Decoder* decoder, const Jb2SegmentHeader& header);
Jb2Segment* Jb2_TextRegion(JBig2Decoder* decoder, const Jb2SegmentHeader& header);
Jb2Segment* Jb2_HalftoneRegion(JBig2Decoder* decoder, const Jb2SegmentHeader& header);

// The number of bits that number n values: ceil(log2(n)).
int Jb2_CodeLength(int64_t n);

}  // namespace pdfengine
