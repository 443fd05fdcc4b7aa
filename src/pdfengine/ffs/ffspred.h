// The predictors that /DecodeParms puts above a Flate or LZW filter: FFsPngPre undoes (and
// applies) the PNG filters, each row naming its own; FFsTiffP2 undoes TIFF's horizontal
// differencing. Both work one row at a time: their buffer is exactly one row.
#pragma once

#include "pdfengine/ffs/ffsfilter.h"

namespace pdfengine {

// The shape of a predicted row. Columns and colours must be at least 1 and the depth one of
// 1, 2, 4, 8 and 16 (DataError, FFsError, otherwise); a row beyond kMaxRowBytes raises
// LimitCheck (FFsError) before anything is allocated.
struct PredictorRow {
  static constexpr int32_t kMaxRowBytes = 16 << 20;
  PredictorRow(int32_t columns, int32_t colors, int32_t bitsPerComponent);

  int32_t columns, colors, bits;
  int32_t pixelBytes;  // the distance of the PNG filters: whole bytes of one pixel, at least 1
  int32_t rowBytes;
};

class FFsPngPre : public FFswEOD {
  GCO_CLASS(FFsPngPre)

 public:
  // Class operation 5: decodes in mode FFS_READ; in FFS_WRITE every row goes out with the
  // Paeth filter.
  static FFsPngPre* New(FFs* file, int32_t columns, int32_t colors, int32_t bitsPerComponent, uint32_t mode);

  int Fill() override;          // 19: one row; an unknown filter type raises DataError
  int FlushBuffer() override;   // 20: one row; a partial last row is padded with zeros

 protected:
  ~FFsPngPre() override;

 private:
  int32_t fPixelBytes = 0;
  int32_t fRowBytes = 0;
  uint8_t* fWork = nullptr;  // the previous row, then room for a filtered row
  bool fDelivered = false;
};

class FFsTiffP2 : public FFswEOD {
  GCO_CLASS(FFsTiffP2)

 public:
  // Class operation 5: decoding only (a writer is fatal).
  static FFsTiffP2* New(FFs* file, int32_t columns, int32_t colors, int32_t bitsPerComponent, uint32_t mode);

  int Fill() override;          // 19: one row
  int FlushBuffer() override;   // 20: fatal

 private:
  int32_t fRowBytes = 0;
  int32_t fBits = 0;
  int32_t fColors = 0;
  int32_t fColumns = 0;
};

}  // namespace pdfengine
