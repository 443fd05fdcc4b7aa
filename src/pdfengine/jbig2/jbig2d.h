// JBig2Decoder: reads the segments of an embedded JBIG2 stream (segment headers without a file
// header), keeps every decoded segment by its number, dispatches segment data to the region
// and dictionary procedures and composes immediate regions onto the current page.
#pragma once

#include <cstdint>
#include <vector>

#include "pdfengine/jbig2/jb2seg.h"

namespace pdfengine {

class Bio;
class FFs;
class ImageBuffer;
class Jb2Bitmap;
class Jb2Huffman;
class Jb2IA;
class Jb2Page;
class ValMap;

struct Jb2SegmentHeader {
  uint32_t number = 0;
  int type = 0;
  bool immediate = false;
  bool deferredNonRetain = false;
  bool bit2 = false;
  std::vector<uint32_t> referred;
  uint32_t page = 0;
  uint32_t dataLength = 0;
  // A region of unknown length states its rows after its data; -1 otherwise.
  int32_t statedRows = -1;
};

class JBig2Decoder : public Generic {
  GCO_CLASS(JBig2Decoder)

 public:
  static constexpr uint32_t kUnknownLength = 0xFFFFFFFF;

  static JBig2Decoder* New();  // class operation 5

  // 4: decodes segments from data (the stream given before when null): -1 at an end of page,
  // 1 at an end of file (and at every call after it until new data is given), 0 when the data
  // ends.
  int Decode(FFs* data);
  // 5: the current page's rows, complemented (0 for black), in a new one-bit image buffer; null
  // without a current page.
  ImageBuffer* PageImage();
  Jb2Segment* Segment(uint32_t number) const;  // 6: borrowed, or null
  Jb2Page* CurrentPage() const { return fPage; }  // 7
  Bio* BitReader() const { return fReader; }      // 8: the reader of the segment being decoded
  Jb2IA* Contexts() const { return fContexts; }   // 9

  // The referred-to Huffman tables in header order (new references), and the number of symbols
  // the referred-to symbol dictionaries export.
  std::vector<Jb2Huffman*> ReferredTables(const Jb2SegmentHeader& header, int64_t* symbolCount) const;
  // All symbols exported by the referred-to symbol dictionaries, in header order (borrowed).
  std::vector<Jb2Bitmap*> ReferredSymbols(const Jb2SegmentHeader& header) const;
  Jb2Bitmap* ReferredBitmap(const Jb2SegmentHeader& header) const;  // borrowed, or null
  // Composes an immediate region onto the current page (nothing without one).
  void ComposeOnPage(const Jb2Bitmap* region, int64_t x, int64_t y, int op);

  ~JBig2Decoder() override;

 private:
  bool ReadHeader(Bio* reader, Jb2SegmentHeader* header);
  std::vector<uint8_t> ReadData(Bio* reader, Jb2SegmentHeader* header);
  Jb2Segment* Dispatch(const Jb2SegmentHeader& header);

  Jb2Page* fPage = nullptr;  // owned by the segment map
  ValMap* fSegments = nullptr;
  Bio* fInput = nullptr;   // over the data stream
  Bio* fReader = nullptr;  // over the data of the segment being decoded
  Jb2IA* fContexts = nullptr;
  bool fEnded = false;  // an end-of-file segment was read: nothing follows
};

}  // namespace pdfengine
