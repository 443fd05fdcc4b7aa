/*
 * Decodes generic, refinement, text and halftone region segments into bitmaps. Each entry function
 * reads the region information and its own fields in stream order, prepares the decoder's shared
 * Jb2IA, decodes the bitmap and passes it to Finish. The reader and the Jb2IA belong to the
 * decoder and are used by all of them, so header fields must be consumed before InitDec starts on
 * the coded data, and contexts are set up anew for each arithmetic-coded segment. Jb2_DecodeText
 * takes its settings as a parameter block and leaves the segment header to its caller.
 */
#include "pdfengine/jbig2/jb2region.h"

#include <algorithm>

#include "pdfengine/jbig2/bstream.h"
#include "pdfengine/jbig2/jb2huff.h"
#include "pdfengine/jbig2/jb2mq.h"
#include "pdfengine/jbig2/jb2symd.h"
#include "pdfengine/jbig2/jbig2d.h"

namespace pdfengine {

namespace {

// The values are those of the two-bit field in the text region flags: bit 0 set means top, bit 1
// set means right.
enum Corner { kBottomLeft = 0, kTopLeft = 1, kBottomRight = 2, kTopRight = 3 };

// What placing one symbol instance costs besides its pixels, so that damaged data announcing
// countless instances is refused soon.
constexpr int64_t kInstanceWork = 64;

// Takes over the caller's reference to region. An immediate region is drawn on the page and
// released, and null is returned; otherwise the bitmap itself is the resulting segment.
Jb2Segment* Finish(JBig2Decoder* decoder, const Jb2SegmentHeader& header, Jb2Bitmap* region,
                   const Jb2RegionInfo& info) {
  if (!header.immediate) return region;
  Jb2Ref<Jb2Bitmap> hold(region);
  decoder->ComposeOnPage(region, info.x, info.y, info.op);
  return nullptr;
}

void ReadAT(Bio* reader, Jb2AT* at, int pairs) {
  for (int i = 0; i < pairs; ++i) {
    // The offsets are signed bytes: 0xFF means -1.
    at->x[i] = static_cast<int8_t>(reader->ReadByte());
    at->y[i] = static_cast<int8_t>(reader->ReadByte());
  }
}

}  // namespace

// The fewest bits that can number n things: 5 and 8 both give 3, while 0 and 1 give 0, so that no
// bits are read for a single choice.
int Jb2_CodeLength(int64_t n) {
  int bits = 0;
  while ((int64_t{1} << bits) < n) ++bits;
  return bits;
}

Jb2RegionInfo Jb2_ReadRegionInfo(Bio* reader) {
  reader->Align();
  Jb2RegionInfo info;
  info.width = reader->ReadU32();
  info.height = reader->ReadU32();
  // The position is signed, so a region may start left of or above the page.
  info.x = static_cast<int32_t>(reader->ReadU32());
  info.y = static_cast<int32_t>(reader->ReadU32());
  info.op = reader->ReadByte() & 7;
  return info;
}

// Decodes a refinement stored as a block of its own inside Huffman data. The block is copied and
// given a separate reader, so however far the arithmetic decoder reads ahead, the main reader
// continues right after the block's last byte. The contexts are not reset here, so they go on
// adapting from one block to the next.
Jb2Bitmap* Jb2_RefineInBlock(JBig2Decoder* decoder, int64_t length, int64_t width, int64_t height, int templ,
                             const Jb2Bitmap* reference, int32_t dx, int32_t dy, const Jb2AT& at) {
  Bio* reader = decoder->BitReader();
  Jb2IA* ia = decoder->Contexts();
  reader->Align();
  std::vector<uint8_t> block(static_cast<size_t>(Jb2_CheckedSize(length, 1)));
  reader->ReadBytes(block.data(), static_cast<int32_t>(block.size()));
  Jb2Ref<Bio> sub(Bio::OverBytes(block));
  ia->SetReader(sub.get());
  try {
    ia->InitDec();
    Jb2Bitmap* refined = Jb2Bitmap::DecodeRefinement(ia, width, height, templ, reference, dx, dy, false, at);
    ia->SetReader(reader);
    return refined;
  } catch (...) {
    // The sub-reader dies with this function and the Jb2IA only borrows it, so the main reader has
    // to be put back on failure as well.
    ia->SetReader(reader);
    throw;
  }
}

Jb2Bitmap* Jb2_DecodeText(JBig2Decoder* decoder, int64_t width, int64_t height, const Jb2TextParams& p) {
  Bio* reader = decoder->BitReader();
  Jb2IA* ia = decoder->Contexts();
  const std::vector<Jb2Bitmap*>& symbols = *p.symbols;
  Jb2Ref<Jb2Bitmap> region(Jb2Bitmap::New(width, height, p.defPixel));
  // One call for both codings: the Huffman table is used in one and the context set in the other,
  // so the loop below reads the fields in the same order either way.
  auto integer = [&](Jb2IA::Set set, Jb2Huffman* table, bool* oob) -> int64_t {
    return p.huffman ? table->Decode(reader, oob) : ia->Integer(set, oob);
  };
  auto value = [&](Jb2IA::Set set, Jb2Huffman* table) -> int64_t {
    bool oob = false;
    const int64_t v = integer(set, table, &oob);
    if (oob) Jb2_FormatError();
    return v;
  };
  const int64_t strips = int64_t{1} << p.logStrips;
  // T is stored in units of the strip height, and the first value is negated. With logStrips 2, a
  // first value of 1 and a next one of 2 give -4, then -4 + 8 = 4 for the first strip.
  int64_t stripT = -value(Jb2IA::IADT, p.dt) * strips;
  int64_t firstS = 0;
  int64_t placed = 0;
  while (placed < p.instances) {
    stripT += value(Jb2IA::IADT, p.dt) * strips;
    int64_t curS = 0;
    for (bool first = true;; first = false) {
      if (first) {
        // The first S of a strip is relative to the first S of the strip before, not to where that
        // strip ended, hence the separate firstS.
        firstS += value(Jb2IA::IAFS, p.fs);
        curS = firstS;
      } else {
        bool oob = false;
        const int64_t ds = integer(Jb2IA::IADS, p.ds, &oob);
        // Out-of-band is the normal end of a strip here, which is why this read goes through
        // integer and not value.
        if (oob) break;
        curS += ds + p.dsOffset;
      }
      ia->ChargeWork(kInstanceWork);
      // Strips one row high store no T offset, so nothing may be read for them.
      const int64_t curT = strips == 1 ? 0 : p.huffman ? reader->ReadBits(p.logStrips) : ia->Value(Jb2IA::IAIT);
      const int64_t t = stripT + curT;
      uint64_t id;
      if (!p.huffman) id = ia->IAID(p.symCodeLen);
      else if (p.symbolCodes) id = static_cast<uint32_t>(p.symbolCodes->Value(reader));
      else id = p.symCodeLen ? reader->ReadBits(p.symCodeLen) : 0;
      // The code length can number more symbols than exist: with 5 symbols and 3 bits, 5 to 7 are
      // possible but name nothing.
      if (id >= symbols.size()) Jb2_RangeError();
      const int ri = !p.refine ? 0 : p.huffman ? reader->ReadBit() : ia->Value(Jb2IA::IARI);
      const Jb2Bitmap* symbol = symbols[id];
      Jb2Ref<Jb2Bitmap> refined;
      if (ri) {
        // The four deltas are read from the stream in this order, width, height, x, y, so the
        // declarations must not be swapped.
        const int64_t rdw = value(Jb2IA::IARDW, p.rdw), rdh = value(Jb2IA::IARDH, p.rdh);
        const int64_t rdx = value(Jb2IA::IARDX, p.rdx), rdy = value(Jb2IA::IARDY, p.rdy);
        const int64_t w = symbol->Width() + rdw, h = symbol->Height() + rdh;
        // The shift rounds down, so a width delta of -3 contributes -2.
        const auto dx = static_cast<int32_t>((rdw >> 1) + rdx), dy = static_cast<int32_t>((rdh >> 1) + rdy);
        if (p.huffman) {
          const int64_t size = value(Jb2IA::IAAI, p.rsize);
          refined.Reset(Jb2_RefineInBlock(decoder, size, w, h, p.rTemplate, symbol, dx, dy, p.rat));
        } else {
          refined.Reset(Jb2Bitmap::DecodeRefinement(ia, w, h, p.rTemplate, symbol, dx, dy, false, p.rat));
        }
        // Borrowed from refined, which keeps the bitmap alive until the end of this pass of the
        // loop.
        symbol = refined.get();
      }
      const int64_t wi = symbol->Width(), hi = symbol->Height();
      // S moves on by the symbol's extent less one, before placing when the reference corner is on
      // the far side and after placing otherwise. For a symbol 8 wide at S = 10, a top right
      // corner gives S = 17 and x = 17 - 8 + 1 = 10; a top left corner gives x = 10 and then S =
      // 17.
      if (!p.transposed && (p.refCorner == kTopRight || p.refCorner == kBottomRight)) curS += wi - 1;
      if (p.transposed && (p.refCorner == kBottomLeft || p.refCorner == kBottomRight)) curS += hi - 1;
      const int64_t s = curS;
      int64_t x, y;
      const bool right = p.refCorner == kTopRight || p.refCorner == kBottomRight;
      const bool bottom = p.refCorner == kBottomLeft || p.refCorner == kBottomRight;
      if (!p.transposed) {
        x = right ? s - wi + 1 : s;
        y = bottom ? t - hi + 1 : t;
      } else {
        // Transposed text swaps the axes: S runs down the page and T across it.
        x = right ? t - wi + 1 : t;
        y = bottom ? s - hi + 1 : s;
      }
      // Charged before composing, so an instance past the bound is refused before it is drawn.
      ia->ChargeWork(wi * hi / 8);
      region->Compose(symbol, x, y, p.combOp);
      if (!p.transposed && (p.refCorner == kTopLeft || p.refCorner == kBottomLeft)) curS += wi - 1;
      if (p.transposed && (p.refCorner == kTopLeft || p.refCorner == kTopRight)) curS += hi - 1;
      ++placed;
    }
  }
  return region.Take();
}

Jb2Segment* Jb2_GenericRegion(JBig2Decoder* decoder, const Jb2SegmentHeader& header) {
  Bio* reader = decoder->BitReader();
  Jb2IA* ia = decoder->Contexts();
  const Jb2RegionInfo info = Jb2_ReadRegionInfo(reader);
  const int flags = reader->ReadByte();
  const bool mmr = flags & 1, tpgdon = flags >> 3 & 1;
  const int templ = flags >> 1 & 3;
  Jb2Ref<Jb2Bitmap> region;
  if (mmr) {
    // The 18 bytes are the 17 of the region information and the flags byte: a segment of 30 bytes
    // leaves 12 for the coded data. An unknown length is passed on as 0.
    const int64_t length =
        header.dataLength == JBig2Decoder::kUnknownLength ? 0 : std::max<int64_t>(int64_t{header.dataLength} - 18, 0);
    ia->ChargeArea(info.width, info.height);
    region.Reset(Jb2Bitmap::DecodeMmr(reader, info.width, info.height, length));
  } else {
    Jb2AT at;
    // Template 0 has four adaptive pixels, the others one. They precede the coded data, so they
    // are read before InitDec.
    ReadAT(reader, &at, templ == 0 ? 4 : 1);
    ia->SetGenericTemplate(templ, nullptr);
    ia->Reset();
    ia->InitDec();
    region.Reset(Jb2Bitmap::DecodeGeneric(ia, info.width, info.height, templ, tpgdon, nullptr, at));
  }
  region->LimitHeight(header.statedRows);
  return Finish(decoder, header, region.Take(), info);
}

Jb2Segment* Jb2_RefinementRegion(JBig2Decoder* decoder, const Jb2SegmentHeader& header) {
  Bio* reader = decoder->BitReader();
  Jb2IA* ia = decoder->Contexts();
  const Jb2RegionInfo info = Jb2_ReadRegionInfo(reader);
  const int flags = reader->ReadByte();
  const int templ = flags & 1;
  const bool tpgron = flags >> 1 & 1;
  Jb2AT at;
  if (templ == 0) ReadAT(reader, &at, 2);
  Jb2Ref<Jb2Bitmap> reference;
  if (Jb2Bitmap* referred = decoder->ReferredBitmap(header)) {
    // The reference will be released by its holder, so a referred bitmap, which is only borrowed,
    // needs a count of its own.
    referred->AddRef();
    reference.Reset(referred);
  } else if (Jb2Page* page = decoder->CurrentPage()) {
    // Without a referred bitmap, the part of the page under the region is what gets refined. The
    // sizes are unsigned 32-bit fields, so they are capped before the cast to a signed type.
    reference.Reset(Jb2Bitmap::View(page, info.x, info.y, static_cast<int32_t>(std::min<int64_t>(info.width, INT32_MAX)),
                                    static_cast<int32_t>(std::min<int64_t>(info.height, INT32_MAX))));
  } else {
    Jb2_FormatError();
  }
  ia->SetRefinementTemplate(templ, nullptr);
  ia->Reset();
  ia->InitDec();
  Jb2Bitmap* region =
      Jb2Bitmap::DecodeRefinement(ia, info.width, info.height, templ, reference.get(), 0, 0, tpgron, at);
  return Finish(decoder, header, region, info);
}

namespace {

// The table a selector names: a standard table, or (for kCustom) the next referred-to table.
Jb2Huffman* Select(int selector, std::initializer_list<int> standard, int custom,
                   const std::vector<Jb2Huffman*>& tables, size_t* nextTable) {
  // Custom tables are used up in the order in which the fields ask for them, so the order of the
  // calls matters. The pointer returned is borrowed, from tables here and from the cache of
  // standard tables below.
  if (selector == custom) {
    if (*nextTable >= tables.size()) Jb2_FormatError();
    return tables[(*nextTable)++];
  }
  // Catches values between the standard choices and the custom one, such as 2 for a field offering
  // two tables with custom 3.
  if (selector >= static_cast<int>(standard.size())) Jb2_FormatError();
  Jb2Huffman* table = Jb2Huffman::Standard(standard.begin()[selector]);
  table->Release();  // the cache keeps it
  return table;
}

// The symbol-identifier code table of a Huffman-coded text region.
Jb2Huffman* ReadSymbolCodes(Bio* reader, int64_t count) {
  // The code lengths are themselves Huffman-coded: 35 four-bit lengths describe the run codes,
  // which then spell out one length for each symbol.
  int32_t runLengths[35];
  for (int32_t& length : runLengths) length = static_cast<int32_t>(reader->ReadBits(4));
  Jb2Ref<Jb2Huffman> runs(Jb2Huffman::FromLengths(runLengths, 35));
  std::vector<int32_t> lengths(static_cast<size_t>(Jb2_CheckedSize(count, sizeof(int32_t)) / sizeof(int32_t)));
  for (size_t i = 0; i < lengths.size();) {
    const int32_t code = runs->Value(reader);
    int32_t repeat, length;
    if (code < 32) {
      repeat = 1, length = code;
    } else if (code == 32) {
      if (i == 0) Jb2_FormatError();
      // Code 32 repeats the previous length 3 to 6 times, so it cannot come first. Codes 33 and 34
      // give runs of 3 to 10 and 11 to 138 zeros, that is, symbols without a code: 33 followed by
      // bits 101 is 3 + 5 = 8 zeros.
      repeat = 3 + static_cast<int32_t>(reader->ReadBits(2)), length = lengths[i - 1];
    } else if (code == 33) {
      repeat = 3 + static_cast<int32_t>(reader->ReadBits(3)), length = 0;
    } else if (code == 34) {
      repeat = 11 + static_cast<int32_t>(reader->ReadBits(7)), length = 0;
    } else {
      Jb2_FormatError();
    }
    // Checked before the run is written, so a run that passes the last symbol leaves the vector
    // untouched.
    if (i + repeat > lengths.size()) Jb2_FormatError();
    for (int32_t k = 0; k < repeat; ++k) lengths[i++] = length;
  }
  reader->Align();
  return Jb2Huffman::FromLengths(lengths.data(), static_cast<int32_t>(lengths.size()));
}

}  // namespace

Jb2Segment* Jb2_TextRegion(JBig2Decoder* decoder, const Jb2SegmentHeader& header) {
  Bio* reader = decoder->BitReader();
  Jb2IA* ia = decoder->Contexts();
  const Jb2RegionInfo info = Jb2_ReadRegionInfo(reader);
  const uint32_t flags = reader->ReadU16();
  Jb2TextParams p;
  p.huffman = flags & 1;
  p.refine = flags >> 1 & 1;
  p.logStrips = flags >> 2 & 3;
  p.refCorner = flags >> 4 & 3;
  p.transposed = flags >> 6 & 1;
  p.combOp = flags >> 7 & 3;
  p.defPixel = flags >> 9 & 1;
  p.dsOffset = static_cast<int>(flags >> 10 & 0x1F);
  // The offset is a signed five-bit number: 31 becomes -1 and 16 becomes -16.
  if (p.dsOffset > 15) p.dsOffset -= 32;
  p.rTemplate = flags >> 15 & 1;
  uint32_t huffmanFlags = 0;
  if (p.huffman) huffmanFlags = reader->ReadU16();
  if (p.refine && p.rTemplate == 0) ReadAT(reader, &p.rat, 2);
  p.instances = reader->ReadU32();
  const std::vector<Jb2Bitmap*> symbols = decoder->ReferredSymbols(header);
  p.symbols = &symbols;
  p.symCodeLen = Jb2_CodeLength(static_cast<int64_t>(symbols.size()));
  std::vector<Jb2Huffman*> tables = decoder->ReferredTables(header, nullptr);
  Jb2Ref<Jb2Huffman> symbolCodes;
  try {
    if (p.huffman) {
      size_t next = 0;
      // The selectors are taken from the lowest bits up, which is also the order in which custom
      // tables are handed out.
      p.fs = Select(huffmanFlags & 3, {6, 7}, 3, tables, &next);
      p.ds = Select(huffmanFlags >> 2 & 3, {8, 9, 10}, 3, tables, &next);
      p.dt = Select(huffmanFlags >> 4 & 3, {11, 12, 13}, 3, tables, &next);
      p.rdw = Select(huffmanFlags >> 6 & 3, {14, 15}, 3, tables, &next);
      p.rdh = Select(huffmanFlags >> 8 & 3, {14, 15}, 3, tables, &next);
      p.rdx = Select(huffmanFlags >> 10 & 3, {14, 15}, 3, tables, &next);
      p.rdy = Select(huffmanFlags >> 12 & 3, {14, 15}, 3, tables, &next);
      p.rsize = Select(huffmanFlags >> 14 & 1, {1}, 1, tables, &next);
      // The symbol codes stand in the stream between the header fields and the instances, so they
      // are read after the tables are chosen and before Jb2_DecodeText.
      symbolCodes.Reset(ReadSymbolCodes(reader, static_cast<int64_t>(symbols.size())));
      p.symbolCodes = symbolCodes.get();
    }
    ia->SetRefinementTemplate(p.rTemplate, nullptr);
    ia->Reset();
    // Huffman text is read straight from the reader. Starting the arithmetic decoder here would
    // swallow its first bytes; Jb2_RefineInBlock starts it for each refined symbol instead.
    if (!p.huffman) ia->InitDec();
    Jb2Bitmap* region = Jb2_DecodeText(decoder, info.width, info.height, p);
    for (Jb2Huffman* table : tables) table->Release();
    return Finish(decoder, header, region, info);
  } catch (...) {
    for (Jb2Huffman* table : tables) table->Release();
    throw;
  }
}

Jb2Segment* Jb2_HalftoneRegion(JBig2Decoder* decoder, const Jb2SegmentHeader& header) {
  Bio* reader = decoder->BitReader();
  Jb2IA* ia = decoder->Contexts();
  const Jb2RegionInfo info = Jb2_ReadRegionInfo(reader);
  const int flags = reader->ReadByte();
  const bool mmr = flags & 1, enableSkip = flags >> 3 & 1;
  const int templ = flags >> 1 & 3, combOp = flags >> 4 & 7, defPixel = flags >> 7 & 1;
  const int64_t gridWidth = reader->ReadU32(), gridHeight = reader->ReadU32();
  const int64_t gridX = static_cast<int32_t>(reader->ReadU32()), gridY = static_cast<int32_t>(reader->ReadU32());
  const int64_t stepX = reader->ReadU16(), stepY = reader->ReadU16();
  // Checked before the sides are multiplied and before the loops that count cells in 32 bits.
  if (gridWidth > Jb2Bitmap::kMaxSide || gridHeight > Jb2Bitmap::kMaxSide) Jb2_RangeError();
  Jb2Segment* referred = header.referred.size() == 1 ? decoder->Segment(header.referred[0]) : nullptr;
  Jb2PatDict* patterns = referred ? referred->AsPatternDict() : nullptr;
  if (!patterns) Jb2_FormatError();
  const int64_t count = patterns->Count();
  int32_t patternWidth = 0, patternHeight = 0;
  Jb2Bitmap* const* pattern = patterns->Patterns(&patternWidth, &patternHeight);
  Jb2Ref<Jb2Bitmap> region(Jb2Bitmap::New(info.width, info.height, defPixel));
  // The grid's cells, each placed by its grey value.
  Jb2Ref<Jb2Bitmap> skip;
  // Grid positions are in 256ths of a pixel. With gridX 128, stepX 2048 and stepY 0, column 3 lies
  // at (128 + 6144) >> 8 = 24.
  auto cellX = [&](int64_t m, int64_t n) { return (gridX + m * stepY + n * stepX) >> 8; };
  auto cellY = [&](int64_t m, int64_t n) { return (gridY + m * stepX - n * stepY) >> 8; };
  if (enableSkip && !mmr) {
    skip.Reset(Jb2Bitmap::New(gridWidth, gridHeight, 0));
    ia->ChargeArea(gridWidth, gridHeight);
    for (int32_t m = 0; m < gridHeight; ++m) {
      for (int32_t n = 0; n < gridWidth; ++n) {
        const int64_t x = cellX(m, n), y = cellY(m, n);
        // Marks cells whose pattern would fall wholly outside the region. For a pattern 8 wide, x
        // = -8 is outside, while x = -7 still shows one column.
        if (x + patternWidth <= 0 || x >= info.width || y + patternHeight <= 0 || y >= info.height) {
          skip->SetPixel(n, m);
        }
      }
    }
  }
  // Five patterns need 3 planes. A single pattern needs none, so the grey values stay 0 and each
  // cell gets pattern 0.
  const int planes = Jb2_CodeLength(count);
  std::vector<uint32_t> grey(static_cast<size_t>(Jb2_CheckedSize(gridWidth * gridHeight, 4) / 4), 0);
  if (!mmr) {
    ia->SetGenericTemplate(templ, nullptr);
    ia->Reset();
    ia->InitDec();
  }
  Jb2AT at;
  // The adaptive pixels are fixed for halftone planes and not read from the stream; only the first
  // depends on the template.
  at.x[0] = templ <= 1 ? 3 : 2, at.y[0] = -1;
  at.x[1] = -3, at.y[1] = -1;
  at.x[2] = 2, at.y[2] = -2;
  at.x[3] = -2, at.y[3] = -2;
  Jb2Ref<Jb2Bitmap> previous;
  // Planes come from the highest bit down, because each needs the decoded plane above it. Stored
  // bits 1, 1, 0 become 1, then 1 xor 1 = 0, then 0 xor 0 = 0, so the grey value is 4.
  for (int j = planes - 1; j >= 0; --j) {
    Jb2Ref<Jb2Bitmap> plane(mmr ? Jb2Bitmap::DecodeMmr(reader, gridWidth, gridHeight, 0)
                                : Jb2Bitmap::DecodeGeneric(ia, gridWidth, gridHeight, templ, false, skip.get(), at));
    if (mmr) ia->ChargeArea(gridWidth, gridHeight);
    // Gray code: each plane is stored as its exclusive or with the plane above.
    if (previous.get()) plane->Compose(previous.get(), 0, 0, kJb2Xor);
    for (int32_t m = 0; m < gridHeight; ++m) {
      for (int32_t n = 0; n < gridWidth; ++n) grey[static_cast<size_t>(m) * gridWidth + n] |= plane->Pixel(n, m) << j;
    }
    previous.Reset(plane.Take());
  }
  // The whole cost of placing the patterns is charged at once, at least 1 for each cell, before
  // the first is drawn.
  ia->ChargeWork(gridWidth * gridHeight * std::max<int64_t>(int64_t{patternWidth} * patternHeight / 8, 1));
  for (int32_t m = 0; m < gridHeight; ++m) {
    for (int32_t n = 0; n < gridWidth; ++n) {
      const uint32_t value = grey[static_cast<size_t>(m) * gridWidth + n];
      // The planes can express values past the last pattern, such as 5 to 7 with five patterns;
      // those cells keep what the region already holds.
      if (value >= count) continue;
      region->Compose(pattern[value], cellX(m, n), cellY(m, n), combOp);
    }
  }
  return Finish(decoder, header, region.Take(), info);
}

}  // namespace pdfengine
