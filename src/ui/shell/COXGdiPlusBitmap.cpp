/*
 * Turns resources of the shell's module into GDI+ bitmaps in two ways. PNG and icon resources are
 * copied out and decoded by LoadPngData, while a bitmap resource is first checked and built as a
 * device bitmap, which GDI+ then converts. The holder owns the one resulting handle.
 */
#include "ui/shell/COXGdiPlusBitmap.h"

#include <cstring>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/res/Resources.h"
#include "ui/shell/ShellModule.h"

namespace OXU {
namespace {

// The bytes of a resource of the shell's module; none when it is missing or empty.
std::vector<uint8_t> ResourceBytes(int32_t id, LPCWSTR type) {
  HMODULE module = ShellModule();
  HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(static_cast<WORD>(id)), type);
  if (resource == nullptr) return {};
  const auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(module, resource)));
  DWORD size = SizeofResource(module, resource);
  if (data == nullptr || size == 0) return {};
  return {data, data + size};
}

// Reads little-endian bytes one at a time, so p needs no alignment. The top byte is widened first,
// since shifting it as an int could reach the sign bit.
uint32_t Read32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24); }
uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// A device bitmap of a packed DIB (header, colour table, pixels), checked against its length
// and the largest picture side before anything is made; none when it does not hold.
HBITMAP BitmapOfPackedDib(const std::vector<uint8_t>& dib) {
  // The fixed offsets read below all lie within these 40 bytes.
  if (dib.size() < 40) return nullptr;
  const uint32_t headerSize = Read32(dib.data());
  const auto width = static_cast<int32_t>(Read32(dib.data() + 4));
  const auto height = static_cast<int32_t>(Read32(dib.data() + 8));
  const uint16_t bitCount = Read16(dib.data() + 14);
  const uint32_t compression = Read32(dib.data() + 16);
  uint32_t colours = Read32(dib.data() + 32);
  // A negative height means rows from the top down. It is widened before the sign changes, as the
  // lowest 32-bit value has no positive counterpart.
  const int64_t rows = height < 0 ? -static_cast<int64_t>(height) : height;
  if (headerSize < 40 || headerSize > dib.size() || width <= 0 || rows == 0 || width > static_cast<int32_t>(kMaxPictureSide) ||
      rows > kMaxPictureSide || (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32) ||
      (compression != BI_RGB && compression != BI_BITFIELDS))
    return nullptr;
  // Zero stands for a full table at these depths: 4 bits give 16 colours.
  if (colours == 0 && bitCount <= 8) colours = 1u << bitCount;
  if (colours > 256) return nullptr;
  // A 40-byte header is followed by three 4-byte colour masks; longer headers hold them inside.
  const size_t masks = compression == BI_BITFIELDS && headerSize == 40 ? 12 : 0;
  const size_t bitsOffset = headerSize + masks + size_t{colours} * 4;
  // Rows are padded to 4 bytes: 10 pixels of 24 bits are 240 bits, so 271 / 32 = 8 words, or 32
  // bytes.
  const size_t stride = ((static_cast<size_t>(width) * bitCount + 31) / 32) * 4;
  // The offset is tested first, so the subtraction cannot wrap below zero.
  if (bitsOffset > dib.size() || stride * static_cast<size_t>(rows) > dib.size() - bitsOffset) return nullptr;
  // The header is copied out so that it is aligned as the drawing interface reads it.
  std::vector<uint8_t> header(dib.begin(), dib.begin() + static_cast<long>(bitsOffset));
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(header.data()), DIB_RGB_COLORS, &bits,
                                    nullptr, 0);
  if (bitmap == nullptr || bits == nullptr) {
    if (bitmap != nullptr) DeleteObject(bitmap);
    return nullptr;
  }
  // The section has the same header, and so the same row length and order, which lets one copy
  // move all rows.
  std::memcpy(bits, dib.data() + bitsOffset, stride * static_cast<size_t>(rows));
  return bitmap;
}

}  // namespace

HBITMAP LoadShellBitmap(int32_t id) { return BitmapOfPackedDib(ResourceBytes(id, RT_BITMAP)); }

bool COXGdiPlusBitmap::LoadPng(int32_t id) {
  Empty();
  std::vector<uint8_t> bytes = ResourceBytes(id, u"PNG");
  return !bytes.empty() && LoadPngData(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

bool COXGdiPlusBitmap::LoadIcon(int32_t id) {
  Empty();
  std::vector<uint8_t> bytes = ResourceBytes(id, RT_GROUP_ICON);
  return !bytes.empty() && LoadPngData(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

bool COXGdiPlusBitmap::LoadBitmapResource(int32_t id) {
  Empty();
  HBITMAP device = LoadShellBitmap(id);
  if (device == nullptr) return false;
  GpStatus status = GdipCreateBitmapFromHBITMAP(device, nullptr, &bitmap_);
  // The GDI+ bitmap has its own pixels, so the device bitmap is deleted whether or not the
  // conversion worked.
  DeleteObject(device);
  if (status == Ok) return true;
  Empty();
  return false;
}


bool COXGdiPlusBitmap::LoadPngData(const uint8_t* data, uint32_t size) {
  Empty();
  if (GdipCreateBitmapFromPngData(data, size, kMaxPictureSide, &bitmap_) == Ok) return true;
  Empty();
  return false;
}

void COXGdiPlusBitmap::Empty() {
  if (bitmap_ != nullptr) GdipDisposeImage(bitmap_);
  // Clearing the handle makes a repeated call harmless, as when the destructor follows a failed
  // load.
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
