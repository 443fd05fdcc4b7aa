// Selecting, describing and deleting drawing objects.
#include <algorithm>
#include <cstring>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/StockObjects.h"

using namespace oxu::gdi;

namespace {

// The cast to GdiObject* comes before the conversion to a handle, so a pen, a bitmap and a font
// alike are known by the address of their common base. An empty pointer gives a null handle. The
// handle carries no share in the object's ownership.
template <class T>
HGDIOBJ HandleOf(const std::shared_ptr<T>& object) {
  return static_cast<GdiObject*>(object.get());
}

// Follows the size protocol of GetObject: a null buffer asks for the bytes needed, a buffer too
// small is left untouched and answers 0, and a larger one gets sizeof(T) bytes and no more. The
// structure is never cut short.
template <class T>
int CopyOut(const T& value, int size, LPVOID buffer) {
  if (!buffer) return static_cast<int>(sizeof(T));
  if (size < static_cast<int>(sizeof(T))) return 0;
  std::memcpy(buffer, &value, sizeof(T));
  return static_cast<int>(sizeof(T));
}

// The row size for a bitmap that is not a DIB section counts whole 16-bit words: 17 pixels of 1
// bit make (17 + 15) / 16 = 2 words, so 4 bytes; 3 pixels of 24 bits make 87 / 16 = 5 words, so 10
// bytes.
BITMAP DescribeBitmap(Bitmap& bitmap) {
  BITMAP b{};
  b.bmType = 0;
  b.bmWidth = bitmap.Width();
  b.bmHeight = bitmap.Height();
  // Device bitmaps report rows padded to 2 bytes, as their callers expect.
  b.bmWidthBytes = bitmap.IsDibSection()
                       ? bitmap.Stride()
                       : static_cast<LONG>(((bitmap.Width() * bitmap.BitsPerPixel() + 15) / 16) * 2);
  b.bmPlanes = 1;
  b.bmBitsPixel = static_cast<WORD>(bitmap.BitsPerPixel());
  // The address of the pixels is given out for DIB sections alone; other bitmaps answer null here.
  b.bmBits = bitmap.IsDibSection() ? bitmap.Bits() : nullptr;
  return b;
}

int DescribeBitmapObject(Bitmap& bitmap, int size, LPVOID buffer) {
  // A DIB section answers the long form to a size query or to a buffer that can hold it. With a
  // smaller buffer it falls through to the plain BITMAP, so callers that know nothing of
  // DIBSECTION still get an answer.
  if (bitmap.IsDibSection() && (!buffer || size >= static_cast<int>(sizeof(DIBSECTION)))) {
    DIBSECTION ds{};
    ds.dsBm = DescribeBitmap(bitmap);
    BITMAPINFOHEADER& h = ds.dsBmih;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = bitmap.Width();
    // The sign carries the row order: 100 rows stored bottom-up are reported as 100, stored
    // top-down as -100.
    h.biHeight = bitmap.IsBottomUp() ? bitmap.Height() : -bitmap.Height();
    h.biPlanes = 1;
    h.biBitCount = static_cast<uint16_t>(bitmap.BitsPerPixel());
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<uint32_t>(bitmap.ImageSize());
    h.biClrUsed = static_cast<uint32_t>(bitmap.Colours().size());
    return CopyOut(ds, size, buffer);
  }
  return CopyOut(DescribeBitmap(bitmap), size, buffer);
}

int DescribePen(const Pen& pen, int size, LPVOID buffer) {
  if (!pen.extended) {
    LOGPEN lp{pen.style, POINT{pen.width, 0}, pen.colour};
    return CopyOut(lp, size, buffer);
  }
  size_t entries = pen.userStyle.size();
  // The structure ends in a variable list of dash entries, and room for one is counted even when
  // there are none: 0 or 1 entry needs the same size, 3 entries two DWORDs more.
  size_t needed = offsetof(EXTLOGPEN, elpStyleEntry) + std::max<size_t>(entries, 1) * sizeof(DWORD);
  if (!buffer) return static_cast<int>(needed);
  if (size < static_cast<int>(needed)) return 0;
  auto* out = static_cast<EXTLOGPEN*>(buffer);
  out->elpPenStyle = pen.style;
  out->elpWidth = static_cast<DWORD>(pen.width);
  // A pen without a brush of its own is described as solid with hatch 0.
  out->elpBrushStyle = pen.fill ? pen.fill->style : BS_SOLID;
  out->elpColor = pen.colour;
  out->elpHatch = pen.fill ? static_cast<ULONG_PTR>(pen.fill->hatch) : 0;
  out->elpNumEntries = static_cast<DWORD>(entries);
  if (entries) std::memcpy(out->elpStyleEntry, pen.userStyle.data(), entries * sizeof(DWORD));
  return static_cast<int>(needed);
}

}  // namespace

// Each case but the region's reads the old handle before the assignment, which may drop the last
// reference to the old object. The context shares ownership of what is selected, so the object
// outlives the deletion of its handle.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  auto dc = Find<DeviceContext>(hdc);
  auto selected = FindObject(object);
  if (!dc || !selected) return nullptr;
  DcState& s = dc->state;
  switch (selected->Kind()) {
    case ObjectKind::Pen: {
      HGDIOBJ old = HandleOf(s.pen);
      s.pen = std::static_pointer_cast<Pen>(selected);
      return old;
    }
    case ObjectKind::Brush: {
      HGDIOBJ old = HandleOf(s.brush);
      s.brush = std::static_pointer_cast<Brush>(selected);
      return old;
    }
    case ObjectKind::Font: {
      HGDIOBJ old = HandleOf(s.font);
      s.font = std::static_pointer_cast<Font>(selected);
      return old;
    }
    case ObjectKind::Bitmap: {
      // A bitmap can be selected into a memory context alone; for another context the selection
      // fails and its state stays unchanged.
      if (!dc->IsMemory()) return nullptr;
      HGDIOBJ old = HandleOf(s.bitmap);
      s.bitmap = std::static_pointer_cast<Bitmap>(selected);
      return old;
    }
    case ObjectKind::Region:
      // Selecting a region copies it into the clip and answers the clip's kind.
      return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(
          ExtSelectClipRgn(hdc, static_cast<HRGN>(object), RGN_COPY)));
    default:
      return nullptr;
  }
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN: return HandleOf(dc->state.pen);
    case OBJ_BRUSH: return HandleOf(dc->state.brush);
    case OBJ_BITMAP: return HandleOf(dc->state.bitmap);
    case OBJ_FONT: return HandleOf(dc->state.font);
    default: return nullptr;
  }
}

HGDIOBJ GetStockObject(int index) { return StockHandle(index); }

// Stock objects survive deletion; a selected object loses its handle now and its storage when
// the last device context lets go of it.
BOOL DeleteObject(HGDIOBJ object) {
  auto found = FindObject(object);
  // Device contexts are refused here and stay alive.
  if (!found || found->Kind() == ObjectKind::DeviceContext) return FALSE;
  if (found->IsStock()) return TRUE;
  return ReleaseObject(object) ? TRUE : FALSE;
}

// Kind decides which cast is valid, so it is read before the object is treated as a pen or a
// context. An unknown handle answers 0.
DWORD GetObjectType(HGDIOBJ object) {
  auto found = FindObject(object);
  if (!found) return 0;
  switch (found->Kind()) {
    case ObjectKind::Pen: return static_cast<Pen&>(*found).extended ? OBJ_EXTPEN : OBJ_PEN;
    case ObjectKind::Brush: return OBJ_BRUSH;
    case ObjectKind::Font: return OBJ_FONT;
    case ObjectKind::Bitmap: return OBJ_BITMAP;
    case ObjectKind::Region: return OBJ_REGION;
    case ObjectKind::Palette: return OBJ_PAL;
    case ObjectKind::DeviceContext:
      return static_cast<DeviceContext&>(*found).IsMemory() ? OBJ_MEMDC : OBJ_DC;
  }
  return 0;
}

int GetObjectW(HANDLE object, int size, LPVOID buffer) {
  auto found = FindObject(object);
  if (!found) return 0;
  switch (found->Kind()) {
    case ObjectKind::Bitmap: return DescribeBitmapObject(static_cast<Bitmap&>(*found), size, buffer);
    case ObjectKind::Pen: return DescribePen(static_cast<Pen&>(*found), size, buffer);
    case ObjectKind::Brush: {
      auto& brush = static_cast<Brush&>(*found);
      LOGBRUSH lb{brush.style, brush.colour, static_cast<ULONG_PTR>(brush.hatch)};
      return CopyOut(lb, size, buffer);
    }
    case ObjectKind::Font: return CopyOut(static_cast<Font&>(*found).Logical(), size, buffer);
    // Regions, palettes and device contexts have no description here and answer 0, the same as an
    // unknown handle.
    default: return 0;
  }
}
