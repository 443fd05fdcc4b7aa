// The holder of a widget or background picture: a GDI+ bitmap decoded from a PNG, bitmap or icon
// resource of the shell's module, or from a picture file or download that a customisation
// document names. Every load empties the holder first and leaves it empty when it fails; callers
// draw nothing for an empty holder.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/gdiplus/GdiPlus.h"
#include "ui/customisation/extensibility/PictureTarget.h"

namespace OXU {

// Pictures of the user interface are small; anything larger is refused before it is decoded.
constexpr uint32_t kMaxPictureSide = 4096;
constexpr size_t kMaxPictureFileBytes = size_t{32} << 20;

// The bitmap resource (a packed DIB) of the shell's module with that id as a device bitmap,
// which the caller deletes; none when it is missing or not a sound bitmap.
HBITMAP LoadShellBitmap(int32_t id);

class COXGdiPlusBitmap : public Extensibility::IPictureTarget {
 public:
  COXGdiPlusBitmap() = default;
  virtual ~COXGdiPlusBitmap() { Empty(); }
  COXGdiPlusBitmap(const COXGdiPlusBitmap&) = delete;
  COXGdiPlusBitmap& operator=(const COXGdiPlusBitmap&) = delete;

  // The resource of type "PNG" with that id; false when it is missing, empty or no valid picture.
  bool LoadPng(int32_t id);
  bool LoadPngData(const uint8_t* data, uint32_t size);
  // The bitmap resource (a packed DIB) with that id.
  bool LoadBitmapResource(int32_t id);
  // The icon resource with that id (the module keeps each icon as one PNG picture).
  bool LoadIcon(int32_t id);
  // A PNG, JPEG or BMP file of at most kMaxPictureFileBytes; the file is not kept open.
  bool LoadFromFile(const char16_t* path) override;
  // The bytes of such a file.
  bool LoadFromMemory(const std::vector<uint8_t>& bytes) override;
  void Empty();
  // Exchanges the pictures of the two holders.
  void Swap(COXGdiPlusBitmap& other) { std::swap(bitmap_, other.bitmap_); }

  GpBitmap* Get() const { return bitmap_; }
  bool IsEmpty() const { return bitmap_ == nullptr; }
  uint32_t Width() const;
  uint32_t Height() const;

 private:
  GpBitmap* bitmap_ = nullptr;
};

}  // namespace OXU
