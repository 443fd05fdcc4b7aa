// The bytes of an image file that a compressed raster record carries instead of raw rows.
// They are made from the image when the record is first sized or written and kept until the
// pixels change, so that a record never carries pixels the element no longer has.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "displaylist/elements/CDLIOIn.h"
#include "displaylist/elements/CDLIOOut.h"
#include "foundation/DLString.h"

namespace OXU {

class CRasterImage;

class ZODEncodedImageBytes {
 public:
  // Writes a file with `write` (given a ":TMPQIV:" memory-file name ending in the extension)
  // and keeps its bytes; nothing when they are current. A writer that writes nothing leaves
  // no bytes, and the bytes count as current all the same.
  void Encode(const char16_t* extension, const std::function<bool(const char16_t*)>& write);
  // Loads the image from the bytes through a memory file with the extension, then lets them go
  // (the next write encodes afresh). False when the image could not be loaded. With a stream,
  // the size the file's header gives is charged to its page budget first, so that a few bytes
  // announcing a huge image are refused before it is made.
  bool Decode(CRasterImage& image, const char16_t* extension, CDLIOIn* budget = nullptr);
  void Invalidate();

  // encodedSize, then the bytes.
  void Read(CDLIOIn& in);
  void Write(CDLIOOut& out) const;
  int RecordSize(const CDLIOSizes& sizes) const { return sizes.SizeOfValue(4) + static_cast<int>(bytes_.size()); }

  bool IsValid() const { return valid_; }
  const std::vector<uint8_t>& GetBytes() const { return bytes_; }

 private:
  bool valid_ = false;
  std::vector<uint8_t> bytes_;
};

}  // namespace OXU
