// Writers of PNG files: FFsPngChunk writes each flush as one chunk (length, type, data, CRC);
// FFsPngFile writes a whole truecolour file (signature, IHDR, the rows predicted and compressed
// into IDAT chunks, IEND) from the rows written to it.
#pragma once

#include "pdfengine/ffs/ffsfilter.h"

namespace pdfengine {

class FFsPngChunk : public FFsFilter {
  GCO_CLASS(FFsPngChunk)

 public:
  static FFsPngChunk* New(FFs* target);  // an 8,192-byte buffer: the largest chunk it writes

  int Fill() override;                   // 19: fatal
  int FlushBuffer() override;            // 20: one chunk of what is pending
  void SetType(const char type[4]);      // 21: the type of the chunks written from now on

 private:
  uint8_t fType[4] = {'I', 'D', 'A', 'T'};
};

class FFsPngFile : public FFsFilter {
  GCO_CLASS(FFsPngFile)

 public:
  // Class operation 5: writes the signature (when asked) and IHDR at once; the rows written
  // (width × colors samples of bitDepth bits) go out on Close. Colour type 2: pass 3 colours.
  static FFsPngFile* New(FFs* target, int32_t width, int32_t height, int32_t colors, int32_t bitDepth,
                         bool signature, uint32_t mode);

  void Close() override;         // 9: the last IDAT and IEND
  int Fill() override;           // 19: fatal
  int FlushBuffer() override;    // 20: hands the rows to the predictor

 protected:
  ~FFsPngFile() override;

 private:
  FFs* fTarget = nullptr;  // File is the predictor while rows are written
  FFsPngChunk* fChunks = nullptr;
};

}  // namespace pdfengine
