#include "ui/shell/COXGdiPlusBitmap.h"

#include "platform/res/Resources.h"
#include "ui/shell/ShellModule.h"

namespace OXU {

bool COXGdiPlusBitmap::LoadPng(int32_t id) {
  Empty();
  HMODULE module = ShellModule();
  HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), u"PNG");
  if (resource == nullptr) return false;
  const void* data = LockResource(LoadResource(module, resource));
  DWORD size = SizeofResource(module, resource);
  if (data == nullptr || size == 0) return false;
  return LoadPngData(static_cast<const uint8_t*>(data), size);
}

bool COXGdiPlusBitmap::LoadPngData(const uint8_t* data, uint32_t size) {
  Empty();
  if (GdipCreateBitmapFromPngData(data, size, kMaxPictureSide, &bitmap_) == Ok) return true;
  Empty();
  return false;
}

void COXGdiPlusBitmap::Empty() {
  if (bitmap_ != nullptr) GdipDisposeImage(bitmap_);
  bitmap_ = nullptr;
}

uint32_t COXGdiPlusBitmap::Width() const {
  UINT width = 0;
  if (bitmap_ != nullptr) GdipGetImageWidth(bitmap_, &width);
  return width;
}

uint32_t COXGdiPlusBitmap::Height() const {
  UINT height = 0;
  if (bitmap_ != nullptr) GdipGetImageHeight(bitmap_, &height);
  return height;
}

}  // namespace OXU
