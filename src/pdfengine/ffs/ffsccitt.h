// FFsCcitt: CCITTFaxDecode in both directions. Decoding delivers rows of one-bit pixels (0 for
// black unless BlackIs1), encoding codes the rows written to it; both on the system's CCITT
// coder (raster/CcittDecoder, raster/CcittEncoder).
#pragma once

#include <memory>
#include <vector>

#include "pdfengine/ffs/ffsfilter.h"

namespace OXU {
class CcittDecoder;
class CcittEncoder;
}  // namespace OXU

namespace pdfengine {

// The /DecodeParms of the filter, in this order (the stream layer fills the defaults).
struct FFsCcittParams {
  int32_t Uncompressed = 0;  // carried; uncompressed data is always accepted, never produced
  int32_t K = 0;
  int32_t EndOfLine = 0;
  int32_t EncodedByteAlign = 0;
  int32_t Columns = 1728;    // 0 also means 1728
  int32_t Rows = 0;          // the image's height when known
  int32_t EndOfBlock = 1;
  int32_t BlackIs1 = 0;
};

class FFsCcitt : public FFswEOD {
  GCO_CLASS(FFsCcitt)

 public:
  // Class operation 5: a decoder in mode FFS_READ, an encoder in FFS_WRITE. Columns beyond
  // kMaxColumns raise LimitCheck (FFsError) before anything is allocated.
  static constexpr int32_t kMaxColumns = 1 << 20;
  static FFsCcitt* New(FFs* file, const FFsCcittParams& params, uint32_t mode);

  // 9: a decoder leaves File after the coded data.
  void Close() override;
  // 7: a read of a row or more decodes its whole rows straight into the caller's memory.
  int32_t Read(void* destination, int32_t count) override;
  // 19: a position a code cannot have raises DataError (Error); other damage ends the data.
  int Fill() override;
  int FlushBuffer() override;  // 20
  const FFsCcittParams& GetParams() const { return fParams; }  // 21

  FFsCcitt();
  ~FFsCcitt() override;

 protected:
  void EndEncoding() override;  // the end-of-block pattern and the last bits

 private:
  size_t TakeInput(uint8_t* buffer, size_t capacity);
  void GiveBackUnusedInput();
  void PutRow(uint8_t* row);
  // Decodes whole rows into out..end until it is full or the data ends; answers the end of
  // what it wrote.
  uint8_t* DecodeRows(uint8_t* out, uint8_t* end);

  FFsCcittParams fParams;
  int32_t fRowBytes = 0;
  std::unique_ptr<OXU::CcittDecoder> fDecoder;
  std::unique_ptr<OXU::CcittEncoder> fEncoder;
  std::vector<int32_t> fChanges;
  std::vector<uint8_t> fRow;  // an encoder's row being gathered
  size_t fRowFill = 0;
  uint8_t* fChunk = nullptr;  // where in File's window the decoder's last input began
};

}  // namespace pdfengine
