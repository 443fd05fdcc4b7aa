/*
 * Decodes the two kinds of JBIG2 dictionary segment into lists of reference-counted bitmaps that
 * later segments look up by segment number. A symbol dictionary reads its flags and tables,
 * decodes new symbols one height class at a time, then reads export runs that choose which input
 * and new symbols it keeps. A pattern dictionary decodes one wide bitmap and cuts it into views of
 * equal size. Both read through the decoder's current segment reader and use its shared contexts,
 * so the templates are set before any arithmetic-coded bitmap is decoded.
 */
#include "pdfengine/jbig2/jb2symd.h"

#include "pdfengine/jbig2/bstream.h"
#include "pdfengine/jbig2/jb2bmp.h"
#include "pdfengine/jbig2/jb2huff.h"
#include "pdfengine/jbig2/jb2mq.h"
#include "pdfengine/jbig2/jb2region.h"
#include "pdfengine/jbig2/jbig2d.h"

namespace pdfengine {

GCO_DEFINE_CLASS(Jb2SymDict, Jb2Segment);
GCO_DEFINE_CLASS(Jb2PatDict, Jb2Segment);

namespace {

// What a dictionary's decoding loops may cost besides their pixels: a height class or an export
// run that adds no symbol still has its price, so that damaged data cannot loop for long.
constexpr int64_t kStepWork = 1024;

// Answers a borrowed table. Each custom choice takes the next referred-to table through *next, so
// the calls must keep the order dh, dw, bmSize, aggInst. With custom 3, selector 2 is refused;
// with custom 1, selector 0 gives the standard table and 1 the custom one.
Jb2Huffman* Table(int selector, int first, int second, int custom, const std::vector<Jb2Huffman*>& tables,
                  size_t* next) {
  if (selector == custom) {
    if (*next >= tables.size()) Jb2_FormatError();
    return tables[(*next)++];
  }
  if (selector > 1) Jb2_FormatError();
  Jb2Huffman* table = Jb2Huffman::Standard(selector == 0 ? first : second);
  table->Release();  // the cache keeps it
  return table;
}

Jb2Huffman* StandardTable(int n) {
  Jb2Huffman* table = Jb2Huffman::Standard(n);
  table->Release();
  return table;
}

// The symbols made while decoding, released unless exported.
struct NewSymbols {
  std::vector<Jb2Bitmap*> list;
  ~NewSymbols() {
    for (Jb2Bitmap* symbol : list) gco_Release(symbol);
  }
};

// Owns the references that ReferredTables adds, so the custom tables outlive the decoding and are
// released on every way out, a raised error included.
struct TableSet {
  std::vector<Jb2Huffman*> list;
  ~TableSet() {
    for (Jb2Huffman* table : list) gco_Release(table);
  }
};

}  // namespace

Jb2SymDict* Jb2SymDict::New(int64_t capacity) {
  auto* dict = gco_New<Jb2SymDict>();
  dict->fCapacity = capacity;
  return dict;
}

Jb2SymDict::~Jb2SymDict() {
  for (Jb2Bitmap* symbol : fSymbols) gco_Release(symbol);
  gco_Release(fGeneric);
  gco_Release(fRefinement);
}

void Jb2SymDict::Push(Jb2Bitmap* symbol) {
  if (static_cast<int64_t>(fSymbols.size()) >= fCapacity) {
    // The caller has already given its reference away, so a refused symbol is released here before
    // the error leaves.
    gco_Release(symbol);
    Jb2_FormatError();
  }
  fSymbols.push_back(symbol);
}

Jb2SymDict* Jb2SymDict::FromSegment(JBig2Decoder* decoder, const Jb2SegmentHeader& header) {
  Bio* reader = decoder->BitReader();
  Jb2IA* ia = decoder->Contexts();
  const uint32_t flags = reader->ReadU16();
  const bool huffman = flags & 1, refAgg = flags >> 1 & 1;
  const int dhSelect = flags >> 2 & 3, dwSelect = flags >> 4 & 3;
  const int bmSizeSelect = flags >> 6 & 1, aggInstSelect = flags >> 7 & 1;
  const bool contextsUsed = flags >> 8 & 1, contextsRetained = flags >> 9 & 1;
  const int templ = flags >> 10 & 3, rTemplate = flags >> 12 & 1;
  Jb2AT at, rat;
  if (!huffman) {
    // Template 0 has four adaptive pixels, the others one. The offsets are signed bytes: 0xFD is
    // read as -3.
    for (int i = 0; i < (templ == 0 ? 4 : 1); ++i) {
      at.x[i] = static_cast<int8_t>(reader->ReadByte());
      at.y[i] = static_cast<int8_t>(reader->ReadByte());
    }
  }
  if (refAgg && rTemplate == 0) {
    for (int i = 0; i < 2; ++i) {
      rat.x[i] = static_cast<int8_t>(reader->ReadByte());
      rat.y[i] = static_cast<int8_t>(reader->ReadByte());
    }
  }
  const int64_t numExported = reader->ReadU32(), numNew = reader->ReadU32();
  std::vector<Jb2Bitmap*> symbols = decoder->ReferredSymbols(header);  // the input symbols, then the new ones
  const int64_t numInput = static_cast<int64_t>(symbols.size());
  TableSet tables;
  tables.list = decoder->ReferredTables(header, nullptr);
  Jb2Huffman *dh = nullptr, *dw = nullptr, *bmSize = nullptr, *aggInst = nullptr;
  if (huffman) {
    size_t next = 0;
    dh = Table(dhSelect, 4, 5, 3, tables.list, &next);
    dw = Table(dwSelect, 2, 3, 3, tables.list, &next);
    bmSize = Table(bmSizeSelect, 1, 1, 1, tables.list, &next);
    aggInst = Table(aggInstSelect, 1, 1, 1, tables.list, &next);
  }
  // Contexts: those a referred-to dictionary retained, when this one says it uses them.
  Jb2SymDict* last = nullptr;
  // When several dictionaries are referred to, the last one in the list supplies the contexts.
  for (uint32_t number : header.referred) {
    Jb2Segment* segment = decoder->Segment(number);
    if (Jb2SymDict* dict = segment ? segment->AsSymbolDict() : nullptr) last = dict;
  }
  const bool takeOver = contextsUsed && last && last->fGeneric;
  // The retained contexts are cloned because decoding adapts them, and another segment may still
  // start from the same saved state.
  ia->SetGenericTemplate(templ, takeOver ? static_cast<Jb2Contexts*>(last->fGeneric->Clone()) : nullptr);
  ia->SetRefinementTemplate(rTemplate, takeOver && last->fRefinement
                                           ? static_cast<Jb2Contexts*>(last->fRefinement->Clone())
                                           : nullptr);
  ia->Reset();
  // Under Huffman coding the next bits are Huffman codes, so the arithmetic decoder is not started
  // on them here.
  if (!huffman) ia->InitDec();

  // Reads one integer from whichever coder the segment uses. The width delta below does not go
  // through it, because it also needs the out-of-band flag that ends a height class.
  auto value = [&](Jb2IA::Set set, Jb2Huffman* table) -> int64_t {
    return huffman ? table->Value(reader) : ia->Value(set);
  };
  // Identifiers are sized for all symbols, including those still to be decoded: 5 input and 6 new
  // symbols make 11, so each identifier takes 4 bits from the first symbol on.
  const int symCodeLen = Jb2_CodeLength(numInput + numNew);
  NewSymbols made;
  int64_t height = 0;
  while (static_cast<int64_t>(made.list.size()) < numNew) {
    ia->ChargeWork(kStepWork);
    height += value(Jb2IA::IADH, dh);
    int64_t width = 0, totalWidth = 0;
    std::vector<int64_t> widths;
    for (;;) {
      bool oob = false;
      const int64_t dwValue = huffman ? dw->Decode(reader, &oob) : ia->Integer(Jb2IA::IADW, &oob);
      if (oob) break;
      // Even the last class must close with an out-of-band value: once numNew symbols are counted,
      // any further width is an error.
      if (static_cast<int64_t>(made.list.size() + widths.size()) >= numNew) Jb2_FormatError();
      Jb2_CheckedSize(static_cast<int64_t>(made.list.size() + widths.size()) + 1, sizeof(Jb2Bitmap));
      ia->ChargeWork(1);
      // Widths are coded as differences within the class: deltas 3, 2, -1 give widths 3, 5, 4 and
      // a totalWidth of 12.
      width += dwValue;
      totalWidth += width;
      if (width < 0 || (huffman && !refAgg && totalWidth > Jb2Bitmap::kMaxSide)) Jb2_RangeError();
      if (huffman && !refAgg) {
        // With Huffman coding and no refinement the pixels come after the whole class, so just the
        // widths are collected now.
        widths.push_back(width);
        continue;
      }
      Jb2Bitmap* symbol = nullptr;
      if (!refAgg) {
        symbol = Jb2Bitmap::DecodeGeneric(ia, width, height, templ, false, nullptr, at);
      } else {
        const int64_t instances = value(Jb2IA::IAAI, aggInst);
        if (instances < 1) Jb2_FormatError();
        // Rebuilds the list as input symbols followed by the new ones made so far, so a symbol can
        // refine any earlier one. The entries are borrowed; made and the referred-to dictionaries
        // hold the references.
        symbols.resize(static_cast<size_t>(numInput));
        symbols.insert(symbols.end(), made.list.begin(), made.list.end());
        // Several instances are composed by the text region procedure; a single one is coded more
        // briefly, as an identifier and two offsets for one refinement.
        if (instances > 1) {
          Jb2TextParams p;
          p.huffman = huffman;
          p.refine = true;
          p.refCorner = 1;  // top left
          p.rTemplate = rTemplate;
          p.rat = rat;
          p.instances = instances;
          p.symbols = &symbols;
          p.symCodeLen = symCodeLen;
          if (huffman) {
            p.fs = StandardTable(6), p.ds = StandardTable(8), p.dt = StandardTable(11);
            p.rdw = p.rdh = p.rdx = p.rdy = StandardTable(15);
            p.rsize = StandardTable(1);
          }
          symbol = Jb2_DecodeText(decoder, width, height, p);
        } else {
          uint64_t id;
          // With one symbol in total the code length is 0, and the identifier is 0 without reading
          // a bit.
          if (huffman) id = symCodeLen ? reader->ReadBits(symCodeLen) : 0;
          else id = ia->IAID(symCodeLen);
          // The code can name symbols not decoded yet. In the 4-bit example, with 2 of the 6 new
          // symbols made, identifiers 7 to 15 are refused.
          if (id >= symbols.size()) Jb2_RangeError();
          Jb2Huffman* rdTable = huffman ? StandardTable(15) : nullptr;
          const auto rdx = static_cast<int32_t>(value(Jb2IA::IARDX, rdTable));
          const auto rdy = static_cast<int32_t>(value(Jb2IA::IARDY, rdTable));
          if (huffman) {
            // The byte length comes after both offsets and bounds the arithmetic-coded block that
            // follows.
            const int64_t size = StandardTable(1)->Value(reader);
            symbol = Jb2_RefineInBlock(decoder, size, width, height, rTemplate, symbols[id], rdx, rdy, rat);
          } else {
            symbol = Jb2Bitmap::DecodeRefinement(ia, width, height, rTemplate, symbols[id], rdx, rdy, false, rat);
          }
        }
      }
      made.list.push_back(symbol);
    }
    if (huffman && !refAgg) {
      // One collective bitmap for the height class, cut into its symbols.
      const int64_t size = bmSize->Value(reader);
      reader->Align();
      Jb2Ref<Jb2Bitmap> collective(size == 0 ? Jb2Bitmap::ReadRaw(reader, totalWidth, height)
                                             : Jb2Bitmap::DecodeMmr(reader, totalWidth, height, size));
      ia->ChargeWork(totalWidth * height);
      int32_t x = 0;
      // Widths 3, 5, 4 become views at x = 0, 3 and 8 of the 12-pixel-wide bitmap.
      for (int64_t w : widths) {
        made.list.push_back(Jb2Bitmap::View(collective.get(), x, 0, static_cast<int32_t>(w),
                                            static_cast<int32_t>(height)));
        x += static_cast<int32_t>(w);
      }
    }
  }
  // The export flags, in runs that alternate from "not exported", over input and new symbols.
  Jb2Ref<Jb2SymDict> dict(New(numExported));
  const int64_t total = numInput + numNew;
  int64_t index = 0;
  bool exported = false;
  while (index < total) {
    ia->ChargeWork(kStepWork);
    const int64_t run = huffman ? StandardTable(1)->Value(reader) : ia->Value(Jb2IA::IAEX);
    // A run may not pass the end of the list, which keeps both index computations below in range.
    // With 2 input and 3 new symbols, runs 2 and 3 skip the input symbols and export the new ones.
    if (run < 0 || run > total - index) Jb2_FormatError();
    for (int64_t i = index; exported && i < index + run; ++i) {
      Jb2Bitmap* symbol = i < numInput ? symbols[i] : made.list[i - numInput];
      // Push consumes a reference, while made or the input dictionary still holds its own.
      symbol->AddRef();
      dict->Push(symbol);
    }
    index += run;
    exported = !exported;
  }
  // Kept for a later dictionary whose contextsUsed flag is set; the destructor releases them.
  if (contextsRetained) {
    dict->fGeneric = ia->GenericContexts();
    dict->fRefinement = ia->RefinementContexts();
  }
  return dict.Take();
}

Jb2PatDict::~Jb2PatDict() {
  for (Jb2Bitmap* pattern : fPatterns) gco_Release(pattern);
}

Jb2PatDict* Jb2PatDict::FromSegment(JBig2Decoder* decoder, const Jb2SegmentHeader& header) {
  Bio* reader = decoder->BitReader();
  Jb2IA* ia = decoder->Contexts();
  const int flags = reader->ReadByte();
  const bool mmr = flags & 1;
  const int templ = flags >> 1 & 3;
  const int32_t width = reader->ReadByte(), height = reader->ReadByte();
  // The segment stores the highest pattern index, so the count is one more. The sum is made in 64
  // bits because 0xFFFFFFFF + 1 would wrap to 0 in 32.
  const int64_t count = int64_t{reader->ReadU32()} + 1;
  const int64_t totalWidth = width * count;
  if (totalWidth > Jb2Bitmap::kMaxSide) Jb2_RangeError();
  Jb2_CheckedSize(count, sizeof(Jb2Bitmap));
  ia->ChargeWork(count);
  Jb2Ref<Jb2Bitmap> collective;
  if (mmr) {
    ia->ChargeWork(totalWidth * height);
    // Seven bytes are already read: flags, width, height and the four-byte index. A dataLength of
    // 107 leaves 100 bytes of MMR data; a length below 7 gives 0, not a negative size.
    collective.Reset(Jb2Bitmap::DecodeMmr(reader, totalWidth, height, std::max<int64_t>(int64_t{header.dataLength} - 7, 0)));
  } else {
    Jb2AT at;
    // The first adaptive pixel lies one pattern to the left, on the same spot of the previous
    // pattern: with width 8, column 20 looks at column 12.
    at.x[0] = -width, at.y[0] = 0;
    at.x[1] = -3, at.y[1] = -1;
    at.x[2] = 2, at.y[2] = -2;
    at.x[3] = -2, at.y[3] = -2;
    ia->SetGenericTemplate(templ, nullptr);
    ia->Reset();
    ia->InitDec();
    collective.Reset(Jb2Bitmap::DecodeGeneric(ia, totalWidth, height, templ, false, nullptr, at));
  }
  Jb2Ref<Jb2PatDict> dict(gco_New<Jb2PatDict>());
  dict->fWidth = width;
  dict->fHeight = height;
  for (int64_t i = 0; i < count; ++i) {
    // Pattern i starts at column i * width; the earlier limit on totalWidth bounds this offset
    // before it is narrowed.
    dict->fPatterns.push_back(
        Jb2Bitmap::View(collective.get(), static_cast<int32_t>(i * width), 0, width, height));
  }
  return dict.Take();
}

}  // namespace pdfengine
