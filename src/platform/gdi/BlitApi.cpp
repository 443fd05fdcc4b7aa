// Block transfers: a source image, the brush and the destination combined by a ternary raster
// operation, stretched or shrunk by the stretch mode of the destination.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Painter.h"
#include "platform/gdi/RasterOps.h"
#include "platform/gdi/VectorSurface.h"

using namespace oxu::gdi;

namespace {

// At most this many source pixels per axis are combined into one shrunk pixel.
constexpr int kMaxBlockSamples = 32;

struct Span {
  int origin;  // device coordinate the span starts from
  int length;  // negative: runs leftwards (upwards) from origin - 1
};

bool SameColours(const std::vector<RGBQUAD>& a, const std::vector<RGBQUAD>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const RGBQUAD& p, const RGBQUAD& q) {
           return p.rgbRed == q.rgbRed && p.rgbGreen == q.rgbGreen && p.rgbBlue == q.rgbBlue;
         });
}

// Maps a source pixel's raw value to a value of the destination bitmap.
class SourceConverter {
 public:
  SourceConverter(Bitmap& source, const Bitmap& target, const DcState& state) {
    bool sourceMonoDevice = source.BitsPerPixel() == 1 && !source.IsDibSection();
    bool targetMonoDevice = target.BitsPerPixel() == 1 && !target.IsDibSection();
    if (source.BitsPerPixel() > 8 && target.BitsPerPixel() > 8) {
      mask_ = (source.BitsPerPixel() == 32 && target.BitsPerPixel() == 32) ? 0xFFFFFFFFu : 0xFFFFFFu;
      return;
    }
    if (source.BitsPerPixel() > 8) {
      direct_ = false;
      source_ = &source;
      target_ = &target;
      state_ = &state;
      return;
    }
    size_t entries = size_t{1} << source.BitsPerPixel();
    for (size_t i = 0; i < entries; ++i) {
      uint32_t value;
      if (sourceMonoDevice && targetMonoDevice) value = static_cast<uint32_t>(i);
      // Monochrome device bitmaps show their black in the text colour, white in the background.
      else if (sourceMonoDevice) value = target.ValueOf(i ? state.backColour : state.textColour);
      else if (source.BitsPerPixel() == target.BitsPerPixel() && SameColours(source.Colours(), target.Colours()))
        value = static_cast<uint32_t>(i);
      else value = ValueForSourceColour(target, state, source.ColourOf(static_cast<uint32_t>(i)));
      table_.push_back(value);
    }
  }

  uint32_t operator()(uint32_t raw) const {
    if (!table_.empty()) return table_[raw < table_.size() ? raw : 0];
    if (direct_) return raw & mask_;
    return ValueForSourceColour(*target_, *state_, source_->ColourOf(raw));
  }

 private:
  std::vector<uint32_t> table_;
  uint32_t mask_ = 0xFFFFFFFFu;
  bool direct_ = true;
  Bitmap* source_ = nullptr;
  const Bitmap* target_ = nullptr;
  const DcState* state_ = nullptr;
};

// The range of source indexes [first, last) that destination index i of n stands for.
void SourceRange(int i, int n, int sourceLength, int& first, int& last) {
  int64_t s = std::abs(sourceLength);
  first = static_cast<int>(i * s / n);
  last = static_cast<int>((i + 1) * s / n);
  if (last <= first) last = first + 1;
}

int SourceIndex(int origin, int length, int j) { return length >= 0 ? origin + j : origin - 1 - j; }

uint32_t Average(const std::vector<uint32_t>& values) {
  uint64_t sum[3] = {0, 0, 0};
  for (uint32_t v : values)
    for (int c = 0; c < 3; ++c) sum[c] += (v >> (8 * c)) & 0xFF;
  uint32_t result = 0;
  for (int c = 0; c < 3; ++c) result |= static_cast<uint32_t>((sum[c] + values.size() / 2) / values.size()) << (8 * c);
  return result;
}

struct Transfer {
  Span destX, destY;
  Bitmap* source = nullptr;  // null when the operation reads no source
  Span sourceX, sourceY;     // top-down rows of the source
  DWORD rop = SRCCOPY;
  const Brush* brush = nullptr;
};

// Nearest source index of each destination index, -1 where it falls outside the source.
std::vector<int> NearestIndexes(int destLength, const Span& source, int sourceLimit) {
  int n = std::abs(destLength);
  std::vector<int> table(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    int j = static_cast<int>((2LL * i + 1) * std::abs(source.length) / (2LL * n));
    int s = SourceIndex(source.origin, source.length, j);
    table[static_cast<size_t>(i)] = s >= 0 && s < sourceLimit ? s : -1;
  }
  return table;
}

// Shrinking keeps what the mode asks for: dark pixels (AND), light pixels (OR), or the mean.
bool ShrunkSource(const Transfer& t, const SourceConverter& convert, int mode, int i, int k, int dw, int dh,
                  std::vector<uint32_t>& block, uint32_t& s) {
  int x0, x1, y0, y1;
  SourceRange(i, dw, t.sourceX.length, x0, x1);
  SourceRange(k, dh, t.sourceY.length, y0, y1);
  block.clear();
  int stepX = std::max(1, (x1 - x0) / kMaxBlockSamples), stepY = std::max(1, (y1 - y0) / kMaxBlockSamples);
  for (int j = y0; j < y1; j += stepY) {
    int sy = SourceIndex(t.sourceY.origin, t.sourceY.length, j);
    if (sy < 0 || sy >= t.source->Height()) continue;
    for (int m = x0; m < x1; m += stepX) {
      int sx = SourceIndex(t.sourceX.origin, t.sourceX.length, m);
      if (sx >= 0 && sx < t.source->Width()) block.push_back(convert(t.source->Get(sx, sy)));
    }
  }
  if (block.empty()) return false;
  if (mode == HALFTONE) {
    s = Average(block);
  } else {
    s = mode == BLACKONWHITE ? 0xFFFFFFFFu : 0;
    for (uint32_t v : block) s = mode == BLACKONWHITE ? (s & v) : (s | v);
  }
  return true;
}

// The largest source a device that keeps drawings takes as one picture.
constexpr int64_t kMaxVectorPixels = int64_t{1} << 26;

// The source's colours in the order they land, rows top-down, for a device that keeps the
// picture itself; places outside the source are paper.
bool TransferToVector(VectorSurface& vector, const DeviceContext& dc, const Transfer& t, bool readsSource) {
  const int dw = std::abs(t.destX.length), dh = std::abs(t.destY.length);
  const int left = t.destX.length > 0 ? t.destX.origin : t.destX.origin - dw;
  const int top = t.destY.length > 0 ? t.destY.origin : t.destY.origin - dh;
  const bool flipX = t.destX.length < 0, flipY = t.destY.length < 0;
  if (!readsSource) {
    vector.Transfer(dc, left, top, dw, dh, flipX, flipY, nullptr, 0, 0, t.rop, t.brush);
    return true;
  }
  const int sw = std::abs(t.sourceX.length), sh = std::abs(t.sourceY.length);
  if (int64_t{sw} * sh > kMaxVectorPixels) return false;
  const bool monochromeDevice = t.source->BitsPerPixel() == 1 && !t.source->IsDibSection();
  std::vector<COLORREF> colours;
  colours.reserve(static_cast<size_t>(sw) * static_cast<size_t>(sh));
  for (int j = 0; j < sh; ++j) {
    const int sy = SourceIndex(t.sourceY.origin, t.sourceY.length, j);
    for (int i = 0; i < sw; ++i) {
      const int sx = SourceIndex(t.sourceX.origin, t.sourceX.length, i);
      if (sx < 0 || sy < 0 || sx >= t.source->Width() || sy >= t.source->Height()) {
        colours.push_back(RGB(255, 255, 255));
        continue;
      }
      const uint32_t v = t.source->Get(sx, sy);
      // Monochrome device bitmaps show their black in the text colour, white in the background.
      colours.push_back(monochromeDevice ? (v ? dc.state.backColour : dc.state.textColour) : t.source->ColourOf(v));
    }
  }
  vector.Transfer(dc, left, top, dw, dh, flipX, flipY, &colours, sw, sh, t.rop, t.brush);
  return true;
}

// Whether a pixel copied between two bitmaps keeps its value, or its colour by a fixed change
// of layout: both of 24 or 32 bits, or of 8 bits with the same colours.
bool RowCopyable(const Bitmap& a, const Bitmap& b) {
  const auto direct = [](const Bitmap& bitmap) { return bitmap.BitsPerPixel() == 24 || bitmap.BitsPerPixel() == 32; };
  if (direct(a) && direct(b)) return true;
  return a.BitsPerPixel() == 8 && b.BitsPerPixel() == 8 && SameColours(a.Colours(), b.Colours());
}

// Whether the memory of two bitmaps' rows meets (a bitmap and itself, or views of one parent).
bool Overlaps(Bitmap& a, Bitmap& b) {
  const auto span = [](Bitmap& bitmap) {
    const uintptr_t first = reinterpret_cast<uintptr_t>(bitmap.Row(0));
    const uintptr_t last = reinterpret_cast<uintptr_t>(bitmap.Row(bitmap.Height() - 1));
    return std::make_pair(std::min(first, last), std::max(first, last) + static_cast<uintptr_t>(bitmap.Stride()));
  };
  const auto [aLow, aHigh] = span(a);
  const auto [bLow, bHigh] = span(b);
  return aLow < bHigh && bLow < aHigh;
}

// `count` pixels from a row of one layout to a row of another, as the pixel loop converts them:
// a 24-bit pixel becomes a 32-bit one with a zero top byte, a 32-bit one loses its top byte.
void CopyPixels(uint8_t* to, int toBytes, const uint8_t* from, int fromBytes, int count) {
  static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");
  if (toBytes == fromBytes) {
    std::memcpy(to, from, static_cast<size_t>(count) * toBytes);
  } else if (toBytes == 4) {
    // Four pixels at a time: three words of B, G, R bytes become four words of them.
    int i = 0;
    for (; i + 4 <= count; i += 4, to += 16, from += 12) {
      uint32_t in[3];
      std::memcpy(in, from, sizeof in);
      const uint32_t out[4] = {in[0] & 0xFFFFFFu, (in[0] >> 24) | ((in[1] & 0xFFFFu) << 8),
                               (in[1] >> 16) | ((in[2] & 0xFFu) << 16), in[2] >> 8};
      std::memcpy(to, out, sizeof out);
    }
    for (; i < count; ++i, to += 4, from += 3) {
      to[0] = from[0];
      to[1] = from[1];
      to[2] = from[2];
      to[3] = 0;
    }
  } else {
    for (int i = 0; i < count; ++i, to += 3, from += 4) {
      to[0] = from[0];
      to[1] = from[1];
      to[2] = from[2];
    }
  }
}

// A copy between bitmaps whose pixels keep their values, unstretched and unmirrored, goes row by
// row: each visible span takes the source pixels it shows in one pass. Pixels of the span
// outside the source are left as they are, as the pixel loop leaves them. False when the copy
// needs the pixel loop (another operation, format or size, or the two bitmaps share memory).
bool CopyRows(DeviceContext& dc, const Transfer& t, int left, int top, int dw, int dh) {
  Bitmap& source = *t.source;
  Bitmap& target = *dc.Target();
  if (t.rop != SRCCOPY || t.sourceX.length != dw || t.sourceY.length != dh || t.destX.length != dw ||
      t.destY.length != dh || !RowCopyable(source, target) || Overlaps(source, target))
    return false;
  const RECT reach = source.Reachable();
  const int fromBytes = source.BitsPerPixel() / 8, toBytes = target.BitsPerPixel() / 8;
  const uint32_t mask = target.ValueMask() & (source.BitsPerPixel() == 32 ? 0xFFFFFFFFu : 0xFFFFFFu);
  ForEachVisibleSpan(dc, PixelSet(RECT{left, top, left + dw, top + dh}), [&](int y, int x0, int x1) {
    const int sy = t.sourceY.origin + (y - top);
    if (sy < 0 || sy >= source.Height()) return;
    // The source columns the span shows, within the source.
    const int dx = t.sourceX.origin - left;
    const int first = std::max(x0, -dx), last = std::min(x1, source.Width() - dx);
    if (first >= last) return;
    if (sy < reach.top || sy >= reach.bottom || first + dx < reach.left || last + dx > reach.right) {
      // A view's pixels outside its parent read as 0.
      for (int x = first; x < last; ++x) target.Set(x, y, source.Get(x + dx, sy) & mask);
      return;
    }
    CopyPixels(target.Row(y) + static_cast<size_t>(first) * toBytes, toBytes,
               source.Row(sy) + static_cast<size_t>(first + dx) * fromBytes, fromBytes, last - first);
  });
  return true;
}

bool Run(DeviceContext& dc, const Transfer& t) {
  Bitmap* target = dc.Target();
  VectorSurface* vector = dc.Vector();
  if (t.destX.length == 0 || t.destY.length == 0) return false;
  if (!target && !vector) return true;
  bool readsSource = Rop3UsesSource(t.rop);
  if (readsSource && (!t.source || t.sourceX.length == 0 || t.sourceY.length == 0)) return false;
  if (vector) return TransferToVector(*vector, dc, t, readsSource);
  int dw = std::abs(t.destX.length), dh = std::abs(t.destY.length);
  int left = t.destX.length > 0 ? t.destX.origin : t.destX.origin - dw;
  int top = t.destY.length > 0 ? t.destY.origin : t.destY.origin - dh;
  PixelSet area(RECT{left, top, left + dw, top + dh});
  std::optional<BrushSampler> pattern;
  if (Rop3UsesPattern(t.rop) && t.brush) pattern.emplace(*t.brush, dc.state, *target, true);
  uint32_t mask = target->ValueMask();

  if (!readsSource) {
    // A solid brush copied needs neither destination nor source.
    if (t.rop == PATCOPY && t.brush && t.brush->style == BS_SOLID) {
      uint32_t value = target->ValueOf(t.brush->colour);
      ForEachVisibleSpan(dc, area, [&](int y, int x0, int x1) { target->FillSpan(y, x0, x1, value); });
      return true;
    }
    // Only the brush decides what a pattern copy writes: the destination is not read.
    const bool readsDestination = t.rop != PATCOPY;
    ForEachVisibleSpan(dc, area, [&](int y, int x0, int x1) {
      for (int x = x0; x < x1; ++x) {
        uint32_t p = 0;
        if (pattern && !pattern->Sample(x, y, p)) p = 0;
        target->Set(x, y, (readsDestination ? ApplyRop3(t.rop, p, 0, target->Get(x, y)) : p) & mask);
      }
    });
    return true;
  }

  if (CopyRows(dc, t, left, top, dw, dh)) return true;
  SourceConverter convert(*t.source, *target, dc.state);
  int mode = dc.state.stretchMode;
  bool shrinking = std::abs(t.sourceX.length) > dw || std::abs(t.sourceY.length) > dh;
  bool combine = shrinking && (mode == BLACKONWHITE || mode == WHITEONBLACK || (mode == HALFTONE && target->BitsPerPixel() > 8));
  std::vector<int> columns = NearestIndexes(t.destX.length, t.sourceX, t.source->Width());
  std::vector<int> rows = NearestIndexes(t.destY.length, t.sourceY, t.source->Height());
  std::vector<uint32_t> block;
  ForEachVisibleSpan(dc, area, [&](int y, int x0, int x1) {
    int k = t.destY.length > 0 ? y - top : top + dh - 1 - y;
    int sy = rows[static_cast<size_t>(k)];
    for (int x = x0; x < x1; ++x) {
      int i = t.destX.length > 0 ? x - left : left + dw - 1 - x;
      uint32_t s;
      if (combine) {
        if (!ShrunkSource(t, convert, mode, i, k, dw, dh, block, s)) continue;
      } else {
        int sx = columns[static_cast<size_t>(i)];
        if (sx < 0 || sy < 0) continue;
        s = convert(t.source->Get(sx, sy));
      }
      if (t.rop == SRCCOPY) {
        target->Set(x, y, s & mask);
        continue;
      }
      uint32_t p = 0;
      if (pattern && !pattern->Sample(x, y, p)) p = 0;
      target->Set(x, y, ApplyRop3(t.rop, p, s, target->Get(x, y)) & mask);
    }
  });
  return true;
}

// A logical rectangle given by origin and extent, as device spans (extents keep their sign).
void DeviceSpans(const DeviceContext& dc, int x, int y, int width, int height, Span& sx, Span& sy) {
  POINT a = dc.ToDevicePoint({x, y}), b = dc.ToDevicePoint({x + width, y + height});
  sx = {a.x, b.x - a.x};
  sy = {a.y, b.y - a.y};
}

Bitmap* SourceOf(const std::shared_ptr<DeviceContext>& dc) { return dc ? dc->Target() : nullptr; }

}  // namespace

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc || Rop3UsesSource(rop)) return FALSE;
  Transfer t;
  DeviceSpans(*dc, x, y, width, height, t.destX, t.destY);
  t.rop = rop;
  t.brush = dc->state.brush.get();
  return Run(*dc, t) ? TRUE : FALSE;
}

BOOL StretchBlt(HDC hdc, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                int sourceWidth, int sourceHeight, DWORD rop) {
  auto dc = Find<DeviceContext>(hdc);
  auto from = Find<DeviceContext>(source);
  if (!dc || (source && !from)) return FALSE;
  Transfer t;
  DeviceSpans(*dc, x, y, width, height, t.destX, t.destY);
  if (from) DeviceSpans(*from, xSource, ySource, sourceWidth, sourceHeight, t.sourceX, t.sourceY);
  t.source = SourceOf(from);
  t.rop = rop;
  t.brush = dc->state.brush.get();
  return Run(*dc, t) ? TRUE : FALSE;
}

BOOL BitBlt(HDC hdc, int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD rop) {
  return StretchBlt(hdc, x, y, width, height, source, xSource, ySource, width, height, rop);
}

// Rows of a bottom-up image are counted from its bottom: ySource names the lowest row used.
int StretchDIBits(HDC hdc, int x, int y, int width, int height, int xSource, int ySource, int sourceWidth,
                  int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc || !bits || !info || usage != DIB_RGB_COLORS) return 0;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 || h.biCompression != BI_RGB)
    return 0;
  std::vector<RGBQUAD> colours;
  if (h.biBitCount <= 8) {
    uint32_t full = 1u << h.biBitCount;
    uint32_t count = (h.biClrUsed == 0 || h.biClrUsed > full) ? full : h.biClrUsed;
    colours.assign(info->bmiColors, info->bmiColors + count);
  }
  int rows = h.biHeight > 0 ? h.biHeight : -h.biHeight;
  auto source = Bitmap::Wrap(h.biWidth, rows, h.biBitCount, h.biHeight > 0, std::move(colours),
                             const_cast<uint8_t*>(static_cast<const uint8_t*>(bits)));
  if (!source) return 0;
  Transfer t;
  DeviceSpans(*dc, x, y, width, height, t.destX, t.destY);
  int topRow = h.biHeight > 0 ? rows - ySource - sourceHeight : ySource;
  t.sourceX = {xSource, sourceWidth};
  t.sourceY = {topRow, sourceHeight};
  t.source = source.get();
  t.rop = rop;
  t.brush = dc->state.brush.get();
  return Run(*dc, t) ? std::abs(sourceHeight) : 0;
}

// Rectangles include their left and top edges and leave out the right and bottom ones.
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  auto dc = Find<DeviceContext>(hdc);
  auto fill = Find<Brush>(brush);
  if (!dc || !rect || !fill) return 0;
  Transfer t;
  DeviceSpans(*dc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, t.destX, t.destY);
  t.rop = PATCOPY;
  t.brush = fill.get();
  if (t.destX.length <= 0 || t.destY.length <= 0) return 1;
  return Run(*dc, t) ? 1 : 0;
}

BOOL InvertRect(HDC hdc, const RECT* rect) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc || !rect) return FALSE;
  Transfer t;
  DeviceSpans(*dc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, t.destX, t.destY);
  t.rop = DSTINVERT;
  if (t.destX.length <= 0 || t.destY.length <= 0) return TRUE;
  return Run(*dc, t) ? TRUE : FALSE;
}
