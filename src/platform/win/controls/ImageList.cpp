// Image lists keep their pictures as 32-bit pixels with a hidden/shown flag per pixel, and draw
// through two cached strips: the mask (white where hidden) ANDed in, then the picture (black
// where hidden) ORed in, so hidden pixels leave the destination as it was.
#include "platform/win/controls/ImageList.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <vector>

// The two vectors run in parallel: the same index is the same picture, so each change has to touch
// both. The strips are a cache built from them, null until the first draw and dropped together by
// Invalidate.
struct IMAGELIST {
  int width = 0;
  int height = 0;
  UINT flags = 0;
  COLORREF background = CLR_NONE;
  std::vector<std::vector<uint32_t>> pixels;  // per picture, rows top-down, 0x00RRGGBB
  std::vector<std::vector<uint8_t>> hidden;   // per picture, 1 where the mask hides the pixel
  HBITMAP imageStrip = nullptr;
  HBITMAP maskStrip = nullptr;
};

namespace {

constexpr int kMaxSide = 256;
constexpr size_t kMaxPictures = 4096;

// Guards the set of live lists, not the pictures inside a list: it is released before a list's
// contents are used.
std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}
std::set<HIMAGELIST>& Live() {
  static std::set<HIMAGELIST> lists;
  return lists;
}

// Looks the handle up by its address without reading through it, so a null or unregistered handle
// is turned away before any field is touched.
bool Valid(HIMAGELIST list) {
  std::lock_guard hold(Lock());
  return list && Live().count(list);
}

BITMAPINFO TopDown32(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height asks for rows from the top down, so row y starts at y * width; 32-bit rows
  // need no padding between them.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  return info;
}

// The bitmap's pixels top-down, or nothing when it is no bitmap.
std::vector<uint32_t> PixelsOf(HBITMAP bitmap, int& width, int& height) {
  BITMAP b{};
  if (!bitmap || !GetObjectW(bitmap, sizeof b, &b) || b.bmWidth <= 0 || b.bmHeight <= 0) return {};
  width = b.bmWidth;
  height = std::abs(b.bmHeight);
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  BITMAPINFO info = TopDown32(width, height);
  HDC screen = GetDC(nullptr);
  const int rows = GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (rows <= 0) return {};
  // The answer's height says the rows' order: positive is bottom-up.
  if (info.bmiHeader.biHeight > 0) {
    // Swaps rows from the outside in: of 5 rows, 0 changes with 4 and 1 with 3, and the middle one
    // stays.
    for (int y = 0; y < height / 2; ++y) {
      std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y) * width, pixels.begin() + static_cast<std::ptrdiff_t>(y + 1) * width,
                       pixels.begin() + static_cast<std::ptrdiff_t>(height - 1 - y) * width);
    }
  }
  // The top byte may hold anything. Clearing it lets Cut compare a pixel with the mask colour, or
  // a mask pixel with zero, by colour alone.
  for (uint32_t& p : pixels) p &= 0xFFFFFF;
  return pixels;
}

// Has to follow each change of the pictures: MakeStrips keeps an existing strip as it is, so a
// draw would otherwise show the old pictures.
void Invalidate(HIMAGELIST list) {
  if (list->imageStrip) DeleteObject(list->imageStrip);
  if (list->maskStrip) DeleteObject(list->maskStrip);
  list->imageStrip = list->maskStrip = nullptr;
}

// A COLORREF has red in its lowest byte and the pixels have it in their third, so red 0x0000FF
// becomes 0xFF0000.
uint32_t Bgr(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// Cuts the pictures out of a bitmap (and its mask): hidden where the mask is not black, or
// where the pixel has the mask colour.
bool Cut(HIMAGELIST list, HBITMAP image, HBITMAP mask, const COLORREF* maskColour,
         std::vector<std::vector<uint32_t>>& pictures, std::vector<std::vector<uint8_t>>& hidden) {
  int width = 0, height = 0, maskWidth = 0, maskHeight = 0;
  std::vector<uint32_t> source = PixelsOf(image, width, height);
  if (source.empty()) return false;
  std::vector<uint32_t> maskPixels = mask ? PixelsOf(mask, maskWidth, maskHeight) : std::vector<uint32_t>{};
  // Columns left over at the right are dropped: a bitmap 50 wide cut for a list 16 wide gives 3
  // pictures and ignores 2 columns. One narrower than a picture gives none and fails.
  const int count = width / list->width;
  if (count <= 0) return false;
  for (int n = 0; n < count; ++n) {
    // Pictures start black and shown, which is what remains in the rows below a bitmap shorter
    // than the list's height.
    std::vector<uint32_t> picture(static_cast<size_t>(list->width) * list->height, 0);
    std::vector<uint8_t> holes(picture.size(), 0);
    for (int y = 0; y < std::min(height, list->height); ++y) {
      for (int x = 0; x < list->width; ++x) {
        const int sx = n * list->width + x;
        const uint32_t p = source[static_cast<size_t>(y) * width + sx];
        const size_t at = static_cast<size_t>(y) * list->width + x;
        picture[at] = p;
        // A mask colour takes precedence over a mask bitmap. Pixels beyond the edge of a smaller
        // mask bitmap stay shown.
        if (maskColour) {
          holes[at] = p == Bgr(*maskColour);
        } else if (!maskPixels.empty() && sx < maskWidth && y < maskHeight) {
          holes[at] = maskPixels[static_cast<size_t>(y) * maskWidth + sx] != 0;
        }
      }
    }
    pictures.push_back(std::move(picture));
    hidden.push_back(std::move(holes));
  }
  return true;
}

int Append(HIMAGELIST list, HBITMAP image, HBITMAP mask, const COLORREF* maskColour) {
  if (!Valid(list)) return -1;
  // The pictures are cut into local vectors first, so a failed cut or a full list leaves the list
  // unchanged.
  std::vector<std::vector<uint32_t>> pictures;
  std::vector<std::vector<uint8_t>> hidden;
  if (!Cut(list, image, mask, maskColour, pictures, hidden)) return -1;
  // The limit holds for the batch as a whole: with 4090 pictures kept, a bitmap of 10 is refused
  // entirely rather than cut short.
  if (list->pixels.size() + pictures.size() > kMaxPictures) return -1;
  const int first = static_cast<int>(list->pixels.size());
  for (size_t i = 0; i < pictures.size(); ++i) {
    list->pixels.push_back(std::move(pictures[i]));
    list->hidden.push_back(std::move(hidden[i]));
  }
  Invalidate(list);
  return first;
}

// Copies the pixels in one run, which needs `pixels` to hold exactly width * height values. The
// caller owns the bitmap, which is null when it could not be made.
HBITMAP Strip(const std::vector<uint32_t>& pixels, int width, int height) {
  BITMAPINFO info = TopDown32(width, height);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap && bits) std::copy(pixels.begin(), pixels.end(), static_cast<uint32_t*>(bits));
  return bitmap;
}

// The whole list as one picture strip and one mask strip, made again after a change.
void MakeStrips(HIMAGELIST list) {
  if (list->imageStrip) return;
  const int count = static_cast<int>(list->pixels.size());
  // Room for at least one picture, because a bitmap of no width cannot be made.
  const int width = list->width * std::max(count, 1);
  std::vector<uint32_t> image(static_cast<size_t>(width) * list->height, 0);
  std::vector<uint32_t> mask(image.size(), 0);
  for (int n = 0; n < count; ++n) {
    for (int y = 0; y < list->height; ++y) {
      for (int x = 0; x < list->width; ++x) {
        const size_t from = static_cast<size_t>(y) * list->width + x;
        // With two pictures 16 wide, the pixel x = 3, y = 2 of picture 1 moves from offset 35 to 2
        // * 32 + 16 + 3 = 83.
        const size_t to = static_cast<size_t>(y) * width + n * list->width + x;
        // Cut records hidden pixels for any list, but they count here just for one made with
        // ILC_MASK.
        const bool hole = (list->flags & ILC_MASK) && list->hidden[n][from];
        image[to] = hole ? 0 : list->pixels[n][from];
        mask[to] = hole ? 0xFFFFFF : 0;
      }
    }
  }
  list->imageStrip = Strip(image, width, list->height);
  list->maskStrip = Strip(mask, width, list->height);
}

}  // namespace

HIMAGELIST ImageList_Create(int width, int height, UINT flags, int initial, int) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  auto* list = new IMAGELIST;
  list->width = width;
  list->height = height;
  list->flags = flags;
  // The clamp comes before the cast: a negative count would turn into an enormous size.
  list->pixels.reserve(static_cast<size_t>(std::clamp(initial, 0, 256)));
  std::lock_guard hold(Lock());
  Live().insert(list);
  return list;
}

BOOL ImageList_Destroy(HIMAGELIST list) {
  {
    std::lock_guard hold(Lock());
    // Taking the handle out of the set under the lock decides who frees the list: a second call
    // finds nothing to erase and answers FALSE.
    if (!list || !Live().erase(list)) return FALSE;
  }
  Invalidate(list);
  delete list;
  return TRUE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) { return Append(list, image, mask, nullptr); }

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColour) {
  return Append(list, image, nullptr, &maskColour);
}

BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask) {
  if (!Valid(list) || index < 0 || index >= static_cast<int>(list->pixels.size())) return FALSE;
  std::vector<std::vector<uint32_t>> pictures;
  std::vector<std::vector<uint8_t>> hidden;
  if (!Cut(list, image, mask, nullptr, pictures, hidden)) return FALSE;
  // Takes the first picture of the bitmap; further ones that fit its width are dropped.
  list->pixels[index] = std::move(pictures.front());
  list->hidden[index] = std::move(hidden.front());
  Invalidate(list);
  return TRUE;
}

BOOL ImageList_Remove(HIMAGELIST list, int index) {
  if (!Valid(list)) return FALSE;
  if (index == -1) {
    list->pixels.clear();
    list->hidden.clear();
  } else {
    if (index < 0 || index >= static_cast<int>(list->pixels.size())) return FALSE;
    // Later pictures move down, so the indexes a caller holds for them shrink by one.
    list->pixels.erase(list->pixels.begin() + index);
    list->hidden.erase(list->hidden.begin() + index);
  }
  Invalidate(list);
  return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST list) { return Valid(list) ? static_cast<int>(list->pixels.size()) : 0; }

BOOL ImageList_GetIconSize(HIMAGELIST list, int* width, int* height) {
  if (!Valid(list) || !width || !height) return FALSE;
  *width = list->width;
  *height = list->height;
  return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF colour) {
  if (!Valid(list)) return CLR_NONE;
  // The swap leaves the former colour in `colour` as the answer. The strips stay valid, since the
  // background is painted at draw time and is not part of them.
  std::swap(list->background, colour);
  return colour;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC hdc, int x, int y, UINT style) {
  if (!Valid(list) || !hdc || index < 0 || index >= static_cast<int>(list->pixels.size())) return FALSE;
  MakeStrips(list);
  if (!list->imageStrip || !list->maskStrip) return FALSE;
  HDC memory = CreateCompatibleDC(hdc);
  const int sx = index * list->width;
  // The first bitmap is kept to be put back at the end: a strip still selected into a device
  // context could not be deleted by Invalidate.
  HGDIOBJ old = SelectObject(memory, list->maskStrip);
  if (style & ILD_MASK) {
    BitBlt(hdc, x, y, list->width, list->height, memory, sx, 0, SRCCOPY);
  } else if (list->flags & ILC_MASK) {
    // The fill goes under the whole picture before the mask is applied, so the AND keeps it at
    // hidden pixels and blackens it where the picture will be ORed in.
    if (!(style & ILD_TRANSPARENT) && list->background != CLR_NONE) {
      HBRUSH fill = CreateSolidBrush(list->background);
      RECT r{x, y, x + list->width, y + list->height};
      FillRect(hdc, &r, fill);
      DeleteObject(fill);
    }
    BitBlt(hdc, x, y, list->width, list->height, memory, sx, 0, SRCAND);
    SelectObject(memory, list->imageStrip);
    BitBlt(hdc, x, y, list->width, list->height, memory, sx, 0, SRCPAINT);
  } else {
    // Without a mask the picture covers its whole rectangle, so the background colour plays no
    // part.
    SelectObject(memory, list->imageStrip);
    BitBlt(hdc, x, y, list->width, list->height, memory, sx, 0, SRCCOPY);
  }
  SelectObject(memory, old);
  DeleteDC(memory);
  return TRUE;
}
