// Pictures on the metafile sink: an image without a mask becomes an uncompressed 24-bit bitmap
// stretched over its place (through the world transform when the place is turned or slanted),
// at no more pixels than 300 dots per inch of its place need; masked images, and images under
// transparency, are flattened. The flattened areas' pictures are cut from the page as the cairo
// sink drew it. A see-through fill is a pixel blended over its place, within its shape's clip.
#include <algorithm>
#include <cmath>

#include "pdfengine/devices/EmfSink.h"
#include "pdfengine/devices/ImageRows.h"
#include "pdfengine/gfx/imagesize.h"
#include "pdfengine/gfx/imaging.h"
#include "pdfengine/gfx/matrix.h"
#include "pdfengine/gfx/pth.h"

namespace pdfengine {

namespace {

constexpr double kImageDpi = 300;
constexpr int64_t kMaxPicturePixels = int64_t{1} << 24;
constexpr uint32_t kSourceCopy = 0xCC0020;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kRgnAnd = 1;

int32_t RowBytes(int32_t width) { return (width * 3 + 3) / 4 * 4; }

// Whether the path is one rectangle with its sides along the axes, and its box.
bool UprightRectangle(const Pth* path, RectRecord& box) {
  int32_t count = path->GetCount();
  if (count > 0 && path->At(count - 1).kind == kPthClose) --count;
  if (count < 4 || count > 5 || path->At(0).kind != kPthMove) return false;
  for (int32_t i = 1; i < count; ++i)
    if (path->At(i).kind != kPthLine) return false;
  const PthElement &a = path->At(0), &b = path->At(1), &c = path->At(2), &d = path->At(3);
  if (count == 5 && (path->At(4).x != a.x || path->At(4).y != a.y)) return false;
  const bool acrossFirst = a.y == b.y && b.x == c.x && c.y == d.y && d.x == a.x;
  const bool downFirst = a.x == b.x && b.y == c.y && c.x == d.x && d.y == a.y;
  if (!acrossFirst && !downFirst) return false;
  box = {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
  return true;
}

}  // namespace

void EmfSink::BeginBitmap(int32_t width, int32_t height, const std::vector<uint8_t>& bgrRows, const EmfBounds& dest) {
  const int32_t stride = RowBytes(width);
  const uint32_t bitsAt = 80 + kInfoHeaderSize;
  fWriter.Begin(emr::kStretchDIBits);
  fWriter.Bounds(dest);
  fWriter.I32(dest.left), fWriter.I32(dest.top);
  fWriter.I32(0), fWriter.I32(0), fWriter.I32(width), fWriter.I32(height);  // the whole bitmap
  fWriter.U32(80), fWriter.U32(kInfoHeaderSize);
  fWriter.U32(bitsAt), fWriter.U32(static_cast<uint32_t>(stride) * static_cast<uint32_t>(height));
  fWriter.U32(0);  // colours, not palette indexes
  fWriter.U32(kSourceCopy);
  fWriter.I32(dest.right - dest.left), fWriter.I32(dest.bottom - dest.top);
  WriteBitmap(width, height, bgrRows);
}

void EmfSink::WriteBitmap(int32_t width, int32_t height, const std::vector<uint8_t>& bgrRows) {
  const int32_t stride = RowBytes(width);
  fWriter.U32(kInfoHeaderSize);
  fWriter.I32(width), fWriter.I32(height);  // bottom row first
  fWriter.U16(1), fWriter.U16(24);
  fWriter.U32(0);  // uncompressed
  fWriter.U32(static_cast<uint32_t>(stride) * static_cast<uint32_t>(height));
  fWriter.U32(0), fWriter.U32(0), fWriter.U32(0), fWriter.U32(0);
  const size_t tight = static_cast<size_t>(width) * 3;
  const uint8_t padding[3] = {0, 0, 0};
  for (int32_t y = height - 1; y >= 0; --y) {
    fWriter.Bytes(bgrRows.data() + static_cast<size_t>(y) * tight, tight);
    fWriter.Bytes(padding, static_cast<size_t>(stride) - tight);
  }
}

void EmfSink::DrawImage(ImageSource* image, const PointRecord corners[4]) {
  const ImageInfo* info = image->GetInfo();
  if (info->Width <= 0 || info->Height <= 0) return;
  RectRecord place;
  Matrix_QuadBounds(corners, &place);
  if (Flattening(fFillAlpha) || info->MaskKind != kImageNotMasked) {
    if (fGroupDepth == 0) Flatten(place);
    return;
  }
  FlushText();
  const EmfBounds bounds = DeviceBounds(place);
  if (bounds.IsEmpty()) return;

  const double across = std::hypot(corners[1].x - corners[0].x, corners[1].y - corners[0].y);
  const double down = std::hypot(corners[2].x - corners[0].x, corners[2].y - corners[0].y);
  const double pixelsPerUnit = kImageDpi / (72 * kUnitsPerPoint);
  int64_t width = std::clamp<int64_t>(static_cast<int64_t>(std::ceil(across * pixelsPerUnit)), 1, info->Width);
  int64_t height = std::clamp<int64_t>(static_cast<int64_t>(std::ceil(down * pixelsPerUnit)), 1, info->Height);
  if (width * height > kMaxPicturePixels) {
    const double shrink = std::sqrt(static_cast<double>(kMaxPicturePixels) / static_cast<double>(width * height));
    width = std::max<int64_t>(1, static_cast<int64_t>(width * shrink));
    height = std::max<int64_t>(1, static_cast<int64_t>(height * shrink));
  }
  image->AddRef();
  ImageSource* rows = ImageRows_AsRgb(image, false);
  if (width != rows->GetInfo()->Width || height != rows->GetInfo()->Height) {
    ImageInfo target = *rows->GetInfo();
    target.Width = static_cast<int32_t>(width);
    target.Height = static_cast<int32_t>(height);
    target.BytesPerRow = 0;
    rows = SizeImageSource::New(rows, &target);
  }
  // Rows the image's data does not hold stay white.
  std::vector<uint8_t> bgr(static_cast<size_t>(width * height * 3), 255);
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * 3 + 1);
  for (int64_t y = 0; y < height; ++y) {
    if (rows->ReadRows(rgb.data(), 1) != 1) break;
    uint8_t* out = bgr.data() + static_cast<size_t>(y * width * 3);
    for (int64_t x = 0; x < width; ++x) {
      out[3 * x] = rgb[3 * x + 2], out[3 * x + 1] = rgb[3 * x + 1], out[3 * x + 2] = rgb[3 * x];
    }
  }
  gco_Release(rows);

  // Pixel (u, v) lies at corner 0 + u/width (corner 1 - corner 0) + v/height (corner 2 - corner 0).
  const PointRecord& o = corners[0];
  const float world[6] = {static_cast<float>((corners[1].x - o.x) / width), static_cast<float>((corners[1].y - o.y) / width),
                          static_cast<float>((corners[2].x - o.x) / height), static_cast<float>((corners[2].y - o.y) / height),
                          static_cast<float>(o.x), static_cast<float>(o.y)};
  fWriter.Begin(emr::kSetWorldTransform);
  for (float value : world) fWriter.F32(value);
  fWriter.End();
  EmfBounds pixels;
  pixels.Add(0, 0);
  pixels.Add(static_cast<int32_t>(width), static_cast<int32_t>(height));
  BeginBitmap(static_cast<int32_t>(width), static_cast<int32_t>(height), bgr, pixels);
  fWriter.End();
  fWriter.Begin(emr::kSetWorldTransform);
  for (float value : {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}) fWriter.F32(value);
  fWriter.End();
  fWriter.Drew(bounds);
}

bool EmfSink::BlendFill(const Pth* path) {
  if (fGroupDepth > 0 || fMaskDepth > 0 || fSoftMasked || fShading || fBlendMode != 0 || !fFillIsColour ||
      !(fFillAlpha > 0))
    return false;
  RectRecord box;
  const bool rectangle = UprightRectangle(path, box);
  if (!rectangle) path->GetBBox(&box);
  const EmfBounds bounds = DeviceBounds(box);
  if (bounds.IsEmpty()) return true;
  FlushText();
  // Any other shape is the clip of the pixel's place, within the clip in force.
  if (!rectangle) {
    fWriter.Simple(emr::kSaveDC);
    SelectFillMode(fEvenOdd);
    EmfBounds ignored;
    WritePath(path, ignored);
    fWriter.Simple(emr::kSelectClipPath, kRgnAnd);
  }
  constexpr uint32_t kBitmapAt = 108;
  fWriter.Begin(emr::kAlphaBlend);
  fWriter.Bounds(bounds);
  fWriter.I32(bounds.left), fWriter.I32(bounds.top);
  fWriter.I32(bounds.right - bounds.left + 1), fWriter.I32(bounds.bottom - bounds.top + 1);
  // Blended over the page with one alpha for the whole picture.
  fWriter.U8(0), fWriter.U8(0), fWriter.U8(static_cast<uint8_t>(std::lround(std::min(fFillAlpha, 1.0) * 255))), fWriter.U8(0);
  fWriter.I32(0), fWriter.I32(0);
  for (float value : {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}) fWriter.F32(value);
  fWriter.U32(0);  // no background colour
  fWriter.U32(0);  // colours, not palette indexes
  fWriter.U32(kBitmapAt), fWriter.U32(kInfoHeaderSize);
  fWriter.U32(kBitmapAt + kInfoHeaderSize), fWriter.U32(static_cast<uint32_t>(RowBytes(1)));
  fWriter.I32(1), fWriter.I32(1);
  WriteBitmap(1, 1, {static_cast<uint8_t>(fFill >> 16), static_cast<uint8_t>(fFill >> 8), static_cast<uint8_t>(fFill)});
  fWriter.End();
  fWriter.Drew(bounds);
  if (!rectangle) {
    fWriter.Simple(emr::kRestoreDC, static_cast<uint32_t>(-1));
    fFillMode = -1;  // as it was before the save, which is not known here
  }
  return true;
}

std::vector<uint8_t> EmfSink::Picture(cairo_surface_t* page, double pixelsPerUnit, const EmfBounds& area) {
  const int32_t surfaceWidth = cairo_image_surface_get_width(page);
  const int32_t surfaceHeight = cairo_image_surface_get_height(page);
  const int32_t x0 = std::clamp(static_cast<int32_t>(std::floor(area.left * pixelsPerUnit)), 0, surfaceWidth);
  const int32_t y0 = std::clamp(static_cast<int32_t>(std::floor(area.top * pixelsPerUnit)), 0, surfaceHeight);
  const int32_t x1 = std::clamp(static_cast<int32_t>(std::ceil((area.right + 1) * pixelsPerUnit)), 0, surfaceWidth);
  const int32_t y1 = std::clamp(static_cast<int32_t>(std::ceil((area.bottom + 1) * pixelsPerUnit)), 0, surfaceHeight);
  if (x1 <= x0 || y1 <= y0) return {};
  cairo_surface_flush(page);
  const unsigned char* data = cairo_image_surface_get_data(page);
  const int stride = cairo_image_surface_get_stride(page);
  const int32_t width = x1 - x0, height = y1 - y0;
  std::vector<uint8_t> bgr(static_cast<size_t>(width) * height * 3);
  for (int32_t y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y0 + y) * stride) + x0;
    uint8_t* out = bgr.data() + static_cast<size_t>(y) * width * 3;
    for (int32_t x = 0; x < width; ++x) {
      out[3 * x] = static_cast<uint8_t>(row[x]);
      out[3 * x + 1] = static_cast<uint8_t>(row[x] >> 8);
      out[3 * x + 2] = static_cast<uint8_t>(row[x] >> 16);
    }
  }
  EmfBounds dest;
  dest.Add(static_cast<int32_t>(std::lround(x0 / pixelsPerUnit)), static_cast<int32_t>(std::lround(y0 / pixelsPerUnit)));
  dest.Add(static_cast<int32_t>(std::lround(x1 / pixelsPerUnit)), static_cast<int32_t>(std::lround(y1 / pixelsPerUnit)));
  BeginBitmap(width, height, bgr, dest);
  return fWriter.TakeRecord();
}

}  // namespace pdfengine
