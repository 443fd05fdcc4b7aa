// FFsFlate: FlateDecode in both directions on zlib, with the engine's allocator. Reading
// inflates straight from File's window into the filter's buffer (the zlib format through
// ZlibFrame, which answers as zlib's inflate of the format does); writing deflates from the
// filter's buffer straight into File's window. Damaged compressed data is not an error: the
// filter delivers what came before the damage (with a warning) and then ends.
#pragma once

#include <zlib.h>

#include "pdfengine/ffs/ffsfilter.h"
#include "pdfengine/ffs/zlibframe.h"

namespace pdfengine {

class FFsFlate : public FFswEOD {
  GCO_CLASS(FFsFlate)

 public:
  // Class operation 5: zlib format (header and Adler-32 trailer). Mode is exactly FFS_READ or
  // FFS_WRITE; null when zlib cannot start.
  static FFsFlate* New(FFs* file, uint32_t mode);
  // 7: raw deflate data, without header and trailer.
  static FFsFlate* NewRaw(FFs* file, uint32_t mode);

  // 3: a reader continuing from the same place (File is cloned, the inflate state copied).
  Generic* Clone() const override;
  // 7: a read of a window or more inflates straight into the caller's memory.
  int32_t Read(void* destination, int32_t count) override;
  int Fill() override;          // 19
  int FlushBuffer() override;   // 20

  z_stream FStr{};

 protected:
  ~FFsFlate() override;
  void EndEncoding() override;  // the deflate stream finished: only then is it complete

 private:
  static FFsFlate* Make(FFs* file, uint32_t mode, bool framed);
  // Inflates into out..end as far as the data goes; answers the end of what it wrote. The end
  // of the data, or damage to it (with a warning), sets EndOfData.
  uint8_t* Inflate(uint8_t* out, uint8_t* end);
  // Moves File's window position to where zlib stopped, which must lie inside that window.
  static void Consumed(FFs* file, const Bytef* at, uint8_t* limit, uint8_t** pointer);

  bool fStarted = false;  // the zlib state needs ending
  bool fFramed = false;   // the zlib format, not raw deflate data
  ZlibFrame fFrame;       // a reader's header, trailer and check of the zlib format
};

}  // namespace pdfengine
