/*
 * Walks a JBIG2 stream segment by segment and turns finished pages into images. Decode reads a
 * header and the segment's bytes, gives those bytes a reader of their own, dispatches on the type
 * and stores any resulting segment by number, where the Referred lookups find it for later
 * segments. Immediate regions are drawn on the current page instead. Decode drops that page when
 * called again, so PageImage has to be called between one Decode and the next.
 */
#include "pdfengine/jbig2/jbig2d.h"

#include <cstring>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/valmap.h"
#include "pdfengine/gfx/imagebuf.h"
#include "pdfengine/jbig2/bstream.h"
#include "pdfengine/jbig2/jb2bmp.h"
#include "pdfengine/jbig2/jb2huff.h"
#include "pdfengine/jbig2/jb2mq.h"
#include "pdfengine/jbig2/jb2region.h"
#include "pdfengine/jbig2/jb2symd.h"

namespace pdfengine {

GCO_DEFINE_CLASS(JBig2Decoder, Generic);

JBig2Decoder* JBig2Decoder::New() {
  auto* decoder = gco_New<JBig2Decoder>();
  decoder->fSegments = ValMap::NewOwning();
  decoder->fContexts = Jb2IA::New();
  return decoder;
}

JBig2Decoder::~JBig2Decoder() {
  gco_Release(fPage);
  gco_Release(fSegments);
  gco_Release(fInput);
  gco_Release(fReader);
  gco_Release(fContexts);
}

Jb2Segment* JBig2Decoder::Segment(uint32_t number) const {
  // Numbers above INT32_MAX become negative keys; Decode stores with the same cast, so both sides
  // agree.
  return static_cast<Jb2Segment*>(fSegments->Get(static_cast<int32_t>(number)));
}

bool JBig2Decoder::ReadHeader(Bio* reader, Jb2SegmentHeader* header) {
  // A header starts on a byte boundary. Running out of input here is a normal end, reported as
  // false, not an error.
  reader->Align();
  if (reader->PeekByte() < 0) return false;
  header->number = reader->ReadU32();
  const int flags = reader->ReadByte();
  header->type = flags & 0x3F;
  // The bit is part of the type itself: 38 (100110 in binary) has it set and is immediate, 36
  // (100100) is intermediate.
  header->immediate = flags >> 1 & 1;
  header->bit2 = flags >> 2 & 1;
  header->deferredNonRetain = flags >> 7 & 1;
  const bool longPage = flags & 0x40;
  uint32_t count;
  const int first = reader->ReadByte();
  if ((first >> 5) != 7) {
    count = static_cast<uint32_t>(first >> 5);
  } else {
    // The long form: 29 bits of count, then one retention bit for the segment and each one
    // it refers to. Retention is not acted upon.
    count = (static_cast<uint32_t>(first) << 24 | reader->ReadByte() << 16 | reader->ReadByte() << 8 |
             reader->ReadByte()) &
            0x1FFFFFFF;
    Jb2_CheckedSize(count, 4);
    // Rounds count + 1 retention bits up to whole bytes: 7 references need 1 byte, 8 need 2.
    reader->Skip(static_cast<int32_t>((int64_t{count} + 1 + 7) / 8));
  }
  // A segment refers to lower numbers, so its own number fixes the size of each reference: segment
  // 256 needs one byte, segment 300 two.
  const int width = header->number <= 256 ? 1 : header->number <= 65536 ? 2 : 4;
  header->referred.clear();
  for (uint32_t i = 0; i < count; ++i) {
    header->referred.push_back(width == 1 ? reader->ReadByte() : width == 2 ? reader->ReadU16() : reader->ReadU32());
  }
  header->page = longPage ? reader->ReadU32() : static_cast<uint32_t>(reader->ReadByte());
  header->dataLength = reader->ReadU32();
  // -1 means that no row count was stated; ReadData replaces it for a region of unknown length.
  header->statedRows = -1;
  return true;
}

// The segment's data, read ahead so that every procedure reads within its own segment. A region
// of unknown length runs to its end marker (0xFF 0xAC after arithmetic coding, 0x00 0x00 after
// MMR coding), and its row count follows.
std::vector<uint8_t> JBig2Decoder::ReadData(Bio* reader, Jb2SegmentHeader* header) {
  std::vector<uint8_t> data;
  if (header->dataLength != kUnknownLength) {
    Jb2_CheckedSize(header->dataLength, 1);
    // Read in steps, so that a length the data does not have costs no more than the data.
    while (data.size() < header->dataLength) {
      const size_t at = data.size();
      const size_t step = std::min<size_t>(header->dataLength - at, 1 << 16);
      data.resize(at + step);
      const int32_t got = reader->Stream()->Read(data.data() + at, static_cast<int32_t>(step));
      // A short or failed read keeps just the bytes that arrived, and the loop then ends without
      // an error.
      data.resize(at + std::max(got, 0));
      if (got < static_cast<int32_t>(step)) break;
    }
    return data;
  }
  if (header->type != 38 && header->type != 39) Jb2_FormatError();
  // These are the 17 bytes of region information and the generic region flags, whose lowest bit
  // tells which end marker to look for.
  for (int i = 0; i < 18; ++i) data.push_back(static_cast<uint8_t>(reader->ReadByte()));
  const bool mmr = data[17] & 1;
  const uint8_t first = mmr ? 0x00 : 0xFF, second = mmr ? 0x00 : 0xAC;
  for (;;) {
    data.push_back(static_cast<uint8_t>(reader->ReadByte()));
    // Also ends the search when no marker ever comes, once the data passes the allocation limit.
    Jb2_CheckedSize(static_cast<int64_t>(data.size()), 1);
    const size_t n = data.size();
    // From 20 bytes on, both marker bytes lie behind the 18 header bytes, so a matching pair
    // inside the header does not end the data.
    if (n >= 20 && data[n - 2] == first && data[n - 1] == second) break;
  }
  // Clamping keeps a large count from turning negative and being taken for the unstated -1.
  header->statedRows = static_cast<int32_t>(std::min<uint32_t>(reader->ReadU32(), INT32_MAX));
  return data;
}

Jb2Segment* JBig2Decoder::Dispatch(const Jb2SegmentHeader& header) {
  switch (header.type) {
    case 0: return Jb2SymDict::FromSegment(this, header);
    case 4: case 6: case 7: return Jb2_TextRegion(this, header);
    case 16: return Jb2PatDict::FromSegment(this, header);
    case 20: case 22: case 23: return Jb2_HalftoneRegion(this, header);
    case 36: case 38: case 39: return Jb2_GenericRegion(this, header);
    case 40: case 42: case 43: return Jb2_RefinementRegion(this, header);
    case 48: {
      // Every page is kept by its number, so its memory is work of the stream too.
      Jb2Ref<Jb2Page> page(Jb2Page::FromSegment(fReader));
      // Charged before fPage changes, so a page that costs too much does not replace the current
      // one.
      fContexts->ChargeWork(int64_t{page->Stride()} * page->Height());
      gco_Release(fPage);
      fPage = page.get();
      // Two references are needed: one for fPage, and one that Decode passes on to the segment
      // map.
      fPage->AddRef();
      return page.Take();
    }
    case 53: return Jb2Huffman::FromSegment(fReader);
    default: RaiseErrorMsg<Error>(Error::SyntaxError, "unrecognized segment type in JBIG2 stream");
  }
}

// Passing data starts a new input, while null continues the present one after the last page.
// Answers -1 when a page is complete, 1 at the end-of-file segment and on later calls without new
// data, and 0 when there is no input or no further header. Segments from an earlier input stay in
// fSegments, so shared ones can be decoded first.
int JBig2Decoder::Decode(FFs* data) {
  gco_Release(fPage);
  fPage = nullptr;
  if (data) {
    gco_Release(fInput);
    fInput = Bio::New(data);
    fEnded = false;
  }
  if (!fInput) return 0;
  if (fEnded) return 1;
  for (;;) {
    Jb2SegmentHeader header;
    if (!ReadHeader(fInput, &header)) return 0;
    switch (header.type) {
      // The data is consumed even though it is not used, so that the next call starts at the
      // following header.
      case 49: ReadData(fInput, &header); return -1;
      case 51:
        fEnded = true;
        return 1;
      case 50: case 52: case 62: ReadData(fInput, &header); continue;
      default: break;
    }
    std::vector<uint8_t> bytes = ReadData(fInput, &header);
    gco_Release(fReader);
    // The reader covers this segment's bytes alone. The contexts must receive it, and a work
    // allowance based on its size, before Dispatch starts charging work.
    fReader = Bio::OverBytes(bytes);
    fContexts->SetReader(fReader);
    fContexts->AllowWork(static_cast<int64_t>(bytes.size()));
    Jb2Segment* segment = Dispatch(header);
    // An immediate region answers null: it is already on the page and leaves nothing to store.
    if (segment) fSegments->Set(static_cast<int32_t>(header.number), segment);
  }
}

ImageBuffer* JBig2Decoder::PageImage() {
  if (!fPage) return nullptr;
  ImageInfo info;
  info.Width = fPage->Width();
  info.Height = fPage->Height();
  info.NComponents = 1;
  info.BitsPerComponent = 1;
  ImageBuffer* image = ImageBuffer::New(&info);
  if (!image) Jb2_RangeError();
  // The page's 1s are black, the image's 0s: each row is turned over, eight bytes at a time.
  const int32_t height = fPage->Height(), stride = fPage->Stride();
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* row = fPage->Row(y);
    uint8_t* out = image->Row(y);
    int32_t i = 0;
    // With a stride of 13, one word covers bytes 0 to 7 and the loop below bytes 8 to 12. The
    // memcpy calls avoid any alignment demand on the rows.
    for (; i + 8 <= stride; i += 8) {
      uint64_t word;
      std::memcpy(&word, row + i, sizeof word);
      word = ~word;
      std::memcpy(out + i, &word, sizeof word);
    }
    for (; i < stride; ++i) out[i] = static_cast<uint8_t>(~row[i]);
  }
  return image;
}

// Answers the custom tables in the order they are referred to, each with an added reference that
// the caller must release. Numbers without a stored segment are passed over. symbolCount may be
// null; otherwise it receives the total over the referred-to symbol dictionaries.
std::vector<Jb2Huffman*> JBig2Decoder::ReferredTables(const Jb2SegmentHeader& header, int64_t* symbolCount) const {
  std::vector<Jb2Huffman*> tables;
  int64_t symbols = 0;
  for (uint32_t number : header.referred) {
    Jb2Segment* segment = Segment(number);
    if (!segment) continue;
    if (Jb2Huffman* table = segment->AsHuffman()) {
      table->AddRef();
      tables.push_back(table);
    } else if (Jb2SymDict* dict = segment->AsSymbolDict()) {
      symbols += dict->Count();
    }
  }
  if (symbolCount) *symbolCount = symbols;
  return tables;
}

// Joins the dictionaries in reference order, which fixes the symbol identifiers. The bitmaps are
// borrowed, unlike the tables above.
std::vector<Jb2Bitmap*> JBig2Decoder::ReferredSymbols(const Jb2SegmentHeader& header) const {
  std::vector<Jb2Bitmap*> symbols;
  for (uint32_t number : header.referred) {
    Jb2Segment* segment = Segment(number);
    Jb2SymDict* dict = segment ? segment->AsSymbolDict() : nullptr;
    if (!dict) continue;
    Jb2_CheckedSize(static_cast<int64_t>(symbols.size()) + dict->Count(), sizeof(void*));
    for (int32_t i = 0; i < dict->Count(); ++i) symbols.push_back(dict->Symbol(i));
  }
  return symbols;
}

// Answers the first referred-to bitmap, borrowed, or null when there is none.
Jb2Bitmap* JBig2Decoder::ReferredBitmap(const Jb2SegmentHeader& header) const {
  for (uint32_t number : header.referred) {
    Jb2Segment* segment = Segment(number);
    if (Jb2Bitmap* bitmap = segment ? segment->AsBitmap() : nullptr) return bitmap;
  }
  return nullptr;
}

void JBig2Decoder::ComposeOnPage(const Jb2Bitmap* region, int64_t x, int64_t y, int op) {
  if (!fPage) return;
  // One unit for each 8 pixels, charged before drawing: a 640 by 480 region costs 38400.
  fContexts->ChargeWork(int64_t{region->Width()} * region->Height() / 8);
  fPage->Compose(region, x, y, op);
}

}  // namespace pdfengine
