// FFsJpeg: DCTDecode in both directions on the JPEG library's 6b interface. Decoding reads
// straight from File's buffer and delivers interleaved 8-bit rows (grey, RGB or CMYK as the
// library's defaults make them); encoding compresses the rows written to it at the class's
// quality, straight into File's buffer.
#pragma once

#include <memory>

#include "pdfengine/ffs/ffsfilter.h"

namespace pdfengine {

struct JpegReader;
struct JpegWriter;

class FFsJpeg : public FFswEOD {
  GCO_CLASS(FFsJpeg)

 public:
  static void FactoryInit(ClassRecord* c);  // 0: the quality from the option "JpegOutputQuality"
  // Class operation 5: width, height and components matter only for writing (1 grey, 3 RGB,
  // 4 CMYK, 2 no colour space).
  static FFsJpeg* New(FFs* file, int32_t width, int32_t height, int32_t components, uint32_t mode);
  // 8: the quality of encoders made from now on (0: the library's default); answers the one
  // before.
  static int SetQuality(int quality);

  // 6: File; a decoder that has not yet needed more than File held starts over first, so that
  // File stands at the start of the JPEG data.
  FFs* Base() override;
  // 9: a decoder finishes or abandons its image; an engine error while closing it becomes the
  // warning "ignored exception NAME:MESSAGE".
  void Close() override;
  // 19: raises DataError (FFsError) for data the library refuses, Failure without an image
  // header.
  int Fill() override;
  int FlushBuffer() override;  // 20: whole rows to the library; Failure when it refuses them
  // 21: 0 when no image header can be read; else the image's size and components, and 1 when
  // the header came from what File held, -1 when File had to be refilled.
  int GetImageInfo(int32_t* width, int32_t* height, int32_t* components);

  FFsJpeg();
  ~FFsJpeg() override;

 protected:
  void EndEncoding() override;  // the last rows and the end of the image

 private:
  friend struct JpegReader;
  friend struct JpegWriter;

  bool ReadHeader();  // false when the library refused the data
  void EndDecoding();
  void CheckedWrite();

  std::unique_ptr<JpegReader> fReader;
  std::unique_ptr<JpegWriter> fWriter;
  bool fInputTaken = false;  // the library has asked File for more: File's position moved
};

}  // namespace pdfengine
