// A writer on an open file: the bytes go through the stream's own buffer to the file's offsets,
// and telling or seeking where the stream already is costs no system call. It writes the file
// from its start, may move back to rewrite what it wrote, and cannot read. Bytes the file does
// not take (a full disk) are not raised as an error while writing goes on, as a writer into
// memory would never fail there: Failed() tells the one who finishes the file.
#pragma once

#include <cstdint>

#include "pdfengine/ffs/ffs.h"

namespace pdfengine {

class FFsDescriptorWriter : public FFs {
  GCO_CLASS(FFsDescriptorWriter)

 public:
  // A writer on its own duplicate of the descriptor, closed with the stream; null when the
  // descriptor cannot be duplicated.
  static FFsDescriptorWriter* New(int descriptor);

  void Close() override;                          // 9: flushes, then closes the duplicate
  void Flush() override;                          // 14
  int Seek(int32_t offset, int origin) override;  // 16: clamps, answering 0, when out of range
  int32_t Tell() override;                        // 17
  int32_t Length() override;                      // 18
  int Fill() override;                            // 19: no data to read
  int FlushBuffer() override;                     // 20

  // Whether the file failed to take some of the bytes written.
  bool Failed() const { return fFailed; }

 private:
  int fDescriptor = -1;
  bool fFailed = false;
  int64_t fAt = 0;      // the file offset of Buffer[0]
  int64_t fLength = 0;  // the file's bytes written so far
};

}  // namespace pdfengine
