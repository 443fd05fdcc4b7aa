// Rasters, gradients, transparency and blockouts of the PDF export renderer. An image is
// written once per document: the same pixels drawn again reuse the image already written.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "export/PdfExportState.h"
#include "export/ZODPdfExportRenderer.h"
#include "pdfengine/ffs/ffs.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdstream.h"
#include "pdfengine/pdfupd/pdfrw.h"
#include "raster/MonochromeRasterImage.h"
#include "raster/RasterImage.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {

// Writes pictures, colour meshes and covering quads to the page through writer_. A raster draw
// maps the picture's corners to the page, lets the ternary code choose a blend mode and lay down a
// fill, then places an image that MakeImageXObject finds in its caches or encodes as a stencil or
// colour picture. Raster and blockout drawing sits between PushGraphicsState and PopGraphicsState,
// which must pair up because alphaStack_ shadows the saved levels. Raster corner arrays share one
// order: origin, end of the width, end of the height, opposite corner.
constexpr size_t kRasterCacheLimit = 0x2FFFFFE;
constexpr int kRopCopy = 13;

// The blend mode of a two-operand raster operation.
const char* BlendMode(int rop) {
  // PDF blends colour values and has no bitwise pixel operations, so several codes share one mode.
  // Under Multiply white leaves the page as it is and black gives black; under Screen black leaves
  // it and white gives white; Difference with white inverts it. Copy (13) falls to the default and
  // replaces the page.
  switch (rop) {
    case 2: case 12: case 14: case 15: return "/Screen";
    case 3: case 5: case 8: case 9: return "/Multiply";
    case 6: case 7: case 10: return "/Difference";
    default: return "/Normal";
  }
}

// The ternary raster operations: the two-operand code drawn with, the fill made first (0 none,
// 1 black, 2 white, 3 the brush), a code after the fill (0 none), whether the image is drawn and
// whether inverted.
struct TernaryAction {
  uint32_t code;
  int rop;
  int fill;
  int ropAfter;
  bool image;
  bool invert;
};
// Two-step entries build an operation from two blends. 0x00440328 first fills with white under
// code 6 (Difference), which turns a page value c into 1 - c, then multiplies the image on under
// code 9; in black and white that is image AND NOT page.
constexpr TernaryAction kTernary[] = {
    {0x00000042, 13, 1, 0, false, false}, {0x001100A6, 9, 0, 0, true, true},
    {0x00330008, 13, 0, 0, true, true},   {0x00440328, 6, 2, 9, true, false},
    {0x00550009, 6, 2, 0, false, false},  {0x005A0049, 7, 3, 0, false, false},
    {0x00660046, 7, 0, 0, true, false},   {0x008800C6, 9, 0, 0, true, false},
    {0x00B8074A, 15, 3, 0, true, false},  {0x00BB0226, 15, 0, 0, true, true},
    {0x00C000CA, 13, 3, 9, true, false},  {0x00CC0020, 13, 0, 0, true, false},
    {0x00EE0086, 15, 0, 0, true, false},  {0x00F00021, 13, 3, 0, false, false},
    {0x00FB0A09, 15, 3, 0, true, true},   {0x00FF0062, 13, 2, 0, false, false},
};

// The sum is made in int, so it can reach 765 without wrapping before the division. This is a
// plain mean without brightness weights: (255, 0, 0) gives 85.
uint8_t Grey(uint8_t r, uint8_t g, uint8_t b) { return static_cast<uint8_t>((r + g + b) / 3); }

// The pixel row of the picture counted from its top.
const uint8_t* TopRow(const CRasterImage& image, int y) {
  // Rows lie bottom-up in memory while PDF image data starts at the top: with a height of 3, row 0
  // is read at 2 * stride. The product is made in size_t so that a large picture does not overflow
  // int.
  return image.GetBits() + static_cast<size_t>(image.GetHeight() - 1 - y) * static_cast<size_t>(image.GetStride());
}

// Whether the image's pixel memory holds its rows whole.
bool HasWholeRows(const CRasterImage& image) {
  if (image.GetBits() == nullptr || image.GetWidth() <= 0 || image.GetHeight() <= 0) return false;
  // One-bit pictures are read through GetPixel, so their class is what counts here and not their
  // stride. WriteImageMask rests its static_cast on this test.
  if (image.GetBitsPerPixel() == 1) return dynamic_cast<const CMonochromeRasterImage*>(&image) != nullptr;
  // Computed in 64 bits because stride times height may not fit an int. A 24-bit picture 5 pixels
  // wide needs a stride of at least 15; a padded stride of 16 passes too if the image size covers
  // 16 bytes for every row.
  const int64_t needed = static_cast<int64_t>(image.GetStride()) * image.GetHeight();
  return image.GetStride() >= image.GetWidth() * (image.GetBitsPerPixel() / 8) && image.GetImageSize() >= needed;
}

}  // namespace

// ---------------------------------------------------------------- graphics levels and alpha

void ZODPdfExportRenderer::PushGraphicsState() {
  // The restore brings the old opacity back in the file, and SetAlpha compares with alpha_ to
  // decide whether to write. Without this copy a later SetAlpha could skip a change the page
  // needs.
  alphaStack_.push_back(alpha_);
  writer_->GSave();
}

void ZODPdfExportRenderer::PopGraphicsState() {
  writer_->GRestore();
  // The restore undoes colours, line settings and blend mode chosen since the save, so what was
  // remembered as selected no longer holds.
  MarkStateUnknown();
  if (alphaStack_.empty()) return;
  const float restored = alphaStack_.back();
  alphaStack_.pop_back();
  alpha_ = restored;
}

// Keeps one graphics state per key in alphaStates_: 0.5 has key 50, is written on first use and
// reused afterwards. The reference into the map starts as null for a new key and lets the new
// state be stored in place.
void ZODPdfExportRenderer::SelectAlphaState(float alpha) {
  const int key = static_cast<int>(alpha * 100.0f);
  pdfengine::PdfDictionary*& state = alphaStates_[key];
  if (state == nullptr) {
    state = writer_->NewExtGState();
    writer_->SetOpacity(state, alpha, alpha);
    state->MakeIndirect();
    state->Release();  // the document holds it
  }
  writer_->SetExtGState(state);
}

// A flattened page writes no transparency: its picture already shows it.
void ZODPdfExportRenderer::SetAlpha(float alpha) {
  // alpha_ follows what the file holds, so it changes just when a state is written. The base class
  // is told the value in either case.
  if (writer_ != nullptr && alpha != alpha_ && !suppressGraphics_) {
    SelectAlphaState(alpha);
    alpha_ = alpha;
  }
  ZODRenderer::SetAlpha(alpha);
}

// The test needs the previous code, so the base class, which takes over the new one, is called
// last. A code outside 1 to 16 gets a state without /BM, which leaves the blend mode in force
// unchanged. Unlike the opacity states these are not kept: a change of code writes a new one.
void ZODPdfExportRenderer::SetROPCode(int rop) {
  if (writer_ != nullptr && rop != state_.ropCode && !suppressGraphics_) {
    MarkStateUnknown();
    pdfengine::PdfDictionary* state = writer_->NewExtGState();
    if (rop >= 1 && rop <= 16) state->PutName("/BM", BlendMode(rop));
    writer_->SetExtGState(state);
    state->Release();
  }
  ZODRenderer::SetROPCode(rop);
}

// ---------------------------------------------------------------- rasters

void ZODPdfExportRenderer::RasterCorners(const CRasterImage& image, const DLMatrix& placement,
                                         DLDoublePoint corners[4]) const {
  const float w = static_cast<float>(image.GetWidth()), h = static_cast<float>(image.GetHeight());
  // The coordinates run to w and h, not to w - 1 and h - 1, so the outline encloses the last
  // column and row whole. The placement is applied first, then the view's transformation to the
  // page.
  const DLPoint pixels[4] = {DLPoint(0, 0), DLPoint(w, 0), DLPoint(0, h), DLPoint(w, h)};
  DLPoint page[4];
  for (int i = 0; i < 4; ++i) page[i] = placement.TransformPoint(pixels[i]);
  TransformPoints(page, corners, 4);
}

// A null colour stands for the current brush; if ApplyBrush returns false nothing is painted.
void ZODPdfExportRenderer::FillCorners(const DLDoublePoint corners[4], const DLColor* colour) {
  if (colour != nullptr) {
    double rgb[3];
    ColorToRGB(*colour, rgb);
    writer_->SetFillRGB(rgb[0], rgb[1], rgb[2]);
  } else if (!ApplyBrush()) {
    return;
  }
  writer_->MoveTo(corners[0].x, corners[0].y);
  writer_->LineTo(corners[1].x, corners[1].y);
  // Corner 3 comes before corner 2 because the array runs row by row. Taken as 0, 1, 2, 3 the path
  // would cross itself like a bow tie.
  writer_->LineTo(corners[3].x, corners[3].y);
  writer_->LineTo(corners[2].x, corners[2].y);
  writer_->ClosePath();
  writer_->Fill();
  MarkStateUnknown();
}

// Leaves the blend mode set for the image that follows. False means that the fill alone is the
// result, as for 0x00000042, which paints the corners black. A code missing from the table returns
// true, and the picture is drawn under the operation already in force.
bool ZODPdfExportRenderer::ApplyRasterROP(uint32_t rop3, const DLDoublePoint corners[4], bool& invert) {
  invert = false;
  for (const TernaryAction& action : kTernary) {
    if (action.code != rop3) continue;
    SetROPCode(action.rop);
    const DLColor black(0, 0, 0), white(255, 255, 255);
    if (action.fill != 0) FillCorners(corners, action.fill == 1 ? &black : action.fill == 2 ? &white : nullptr);
    // Has to follow the fill: the fill is blended with the first code, the image with this one.
    if (action.ropAfter != 0) SetROPCode(action.ropAfter);
    invert = action.invert;
    return action.image;
  }
  return true;
}

DLColor ZODPdfExportRenderer::RasterForegroundColor(const DLColor& colour) const {
  DLColor out = colour;
  // DrawRaster calls this after ApplyRasterROP, so the code seen here is the table's. Hide mode
  // takes the background colour and skips the operation. Greying comes last and so covers changed
  // colours too: (255, 0, 0) under code 3 becomes (0, 255, 255), then grey 170.
  if (IsHideMode()) {
    out = state_.backgroundColor;
  } else {
    switch (state_.ropCode) {
      case kRopCopy:
        break;
      case 1:
        out = DLColor(0, 0, 0);
        break;
      case 3: case 4: case 12:
        out = DLColor(255 - colour.red, 255 - colour.green, 255 - colour.blue);
        break;
      case 6: case 16:
        out = DLColor(255, 255, 255);
        break;
      default:
        break;
    }
  }
  if (state_.greyMode) {
    const uint8_t g = Grey(out.red, out.green, out.blue);
    out = DLColor(g, g, g);
  }
  DLColor resolved;
  ResolveDrawColor(&resolved, &out);
  return resolved;
}

// Context 0 asks the rule for vectors, other values ask the one for rasters. The callers test the
// result by number: 0 is a single colour, 1 grey, 2 full colour.
int ZODPdfExportRenderer::ColourModeOf(int context) const {
  const int kind = GetColorRuleKind(context == 0 ? kVectorRule : kRasterRule);
  return kind == ZODColorRule::kSingleColor ? 0 : kind == ZODColorRule::kGrey ? 1 : 2;
}

// Three corners suffice because PDF places an image by an affine matrix: the fourth is corner 1 +
// corner 2 - corner 0, so corners[3] is not read.
void ZODPdfExportRenderer::DrawQuad(const DLDoublePoint corners[4], pdfengine::PdfStream* image) {
  // Image space: (0,0) bottom left of the picture, (1,0) its bottom right, (0,1) its top left.
  const pdfengine::PdfRWQuad where{{corners[0].x, corners[0].y}, {corners[1].x, corners[1].y},
                                   {corners[2].x, corners[2].y}};
  writer_->DrawXObject(image, where);
}

void ZODPdfExportRenderer::DrawRaster(CRasterImage* image, const DLMatrix* placement, const DLColor* color,
                                      float opacity, uint32_t rop, const DLString* name) {
  if (SuppressesGraphics() || image == nullptr || placement == nullptr || viewState_ == nullptr ||
      !HasWholeRows(*image))
    return;
  DLDoublePoint corners[4];
  RasterCorners(*image, *placement, corners);
  // ApplyRasterROP changes the code before the graphics state is saved, so the pop cannot bring
  // the old one back. It is kept here and selected again at the end.
  const int savedRop = state_.ropCode;
  bool invert = false;
  const bool drawn = ApplyRasterROP(rop, corners, invert);
  if (drawn) {
    const DLColor ink = RasterForegroundColor(color != nullptr ? *color : DLColor(0, 0, 0));
    PushGraphicsState();
    // Written inside the saved level and without touching alpha_, so the pop ends it. An opacity
    // of 1 or more writes nothing and keeps the one in force.
    if (opacity < 1.0f) {
      pdfengine::PdfDictionary* state = writer_->NewExtGState();
      writer_->SetOpacity(state, opacity, opacity);
      writer_->SetExtGState(state);
      state->Release();
    }
    if (pdfengine::PdfStream* xobject = MakeImageXObject(image, invert, false, name, 1, ink)) {
      double rgb[3] = {ink.red / 255.0, ink.green / 255.0, ink.blue / 255.0};
      // A one-bit picture is a stencil and is painted in the fill colour, so this must precede
      // DrawQuad. A colour picture brings its own colours and ignores it.
      writer_->SetFillRGB(rgb[0], rgb[1], rgb[2]);
      DrawQuad(corners, xobject);
    }
    PopGraphicsState();
  }
  if (state_.ropCode != savedRop) SetROPCode(savedRop);
}

void ZODPdfExportRenderer::DrawAlphaMaskRaster(CRasterImage* image, const DLMatrix* placement, const DLColor* color) {
  if (SuppressesGraphics() || image == nullptr || placement == nullptr || viewState_ == nullptr ||
      image->GetBitsPerPixel() != 1 || !HasWholeRows(*image))
    return;
  DLDoublePoint corners[4];
  RasterCorners(*image, *placement, corners);
  DLColor ink(0, 0, 0);
  if (color != nullptr) ResolveDrawColor(&ink, color);
  PushGraphicsState();
  if (pdfengine::PdfStream* xobject = MakeImageXObject(image, false, true, nullptr, 1, ink)) DrawQuad(corners, xobject);
  PopGraphicsState();
}

void ZODPdfExportRenderer::DrawRasterLogo(CRasterImage* image, int corner) {
  if (SuppressesGraphics() || image == nullptr || !HasWholeRows(*image)) return;
  const double w = image->GetWidth(), h = image->GetHeight();
  // A logo pixel takes one page unit. Corners 0 and 1 are top left and top right, 2 and 3 bottom
  // left and bottom right. On a page of 612 by 792, a logo of 100 by 50 in corner 1 gets left 512
  // and bottom 742.
  const double left = corner == 1 || corner == 3 ? pageWidth_ - w : 0.0;
  const double bottom = corner == 0 || corner == 1 ? pageHeight_ - h : 0.0;
  PushGraphicsState();
  pdfengine::PdfDictionary* state = writer_->NewExtGState();
  // Multiply lets the page show through the white parts of the logo. The pop ends the blend mode,
  // so state_.ropCode is not involved.
  state->PutName("/BM", "/Multiply");
  writer_->SetExtGState(state);
  state->Release();
  if (pdfengine::PdfStream* xobject = MakeImageXObject(image, false, false, nullptr, 1, DLColor(0, 0, 0))) {
    const DLDoublePoint corners[4] = {DLDoublePoint(left, bottom), DLDoublePoint(left + w, bottom),
                                      DLDoublePoint(left, bottom + h), DLDoublePoint(left + w, bottom + h)};
    DrawQuad(corners, xobject);
  }
  PopGraphicsState();
}

// Does not ask SuppressesGraphics, so the picture is written even while the other drawing here is
// held back. It is stretched to the page whatever its proportions.
void ZODPdfExportRenderer::DrawRasterOverPage(CRasterImage* image) {
  if (image == nullptr || !HasWholeRows(*image)) return;
  const DLDoublePoint corners[4] = {DLDoublePoint(0, 0), DLDoublePoint(pageWidth_, 0), DLDoublePoint(0, pageHeight_),
                                    DLDoublePoint(pageWidth_, pageHeight_)};
  PushGraphicsState();
  if (pdfengine::PdfStream* xobject = MakeImageXObject(image, false, false, nullptr, 1, DLColor(0, 0, 0)))
    DrawQuad(corners, xobject);
  PopGraphicsState();
}

// A named picture is found by its name alone, an unnamed one by its pixels, so a name must stand
// for one picture drawn one way for as long as the caches live. Null is returned for depths other
// than 1, 24 and 32 and for colour pictures under the single-colour rule; callers test for it
// before placing the image.
pdfengine::PdfStream* ZODPdfExportRenderer::MakeImageXObject(CRasterImage* image, bool invert, bool silhouette,
                                                             const DLString* name, int context,
                                                             const DLColor& colour) {
  const int bits = image->GetBitsPerPixel();
  if (bits != 1 && bits != 24 && bits != 32) return nullptr;
  const std::u16string key = name != nullptr ? std::u16string(name->GetData(), static_cast<size_t>(name->GetLength()))
                                             : std::u16string();
  if (!key.empty()) {
    const auto found = namedRasters_.find(key);
    if (found != namedRasters_.end()) return found->second;
  }
  const size_t size = static_cast<size_t>(image->GetImageSize());
  // The cache compares source pixels, but a silhouette or an inverted picture is written with
  // other data than its source. Keeping these in it would hand the altered image to a later plain
  // draw.
  const bool cacheable = key.empty() && !silhouette && !invert;
  if (cacheable) {
    for (const auto& cached : rasterCache_)
      if (cached->bitsPerPixel == bits && cached->width == image->GetWidth() && cached->height == image->GetHeight() &&
          cached->size == size && std::memcmp(cached->pixels.get(), image->GetBits(), size) == 0)
        return cached->image;
  }
  const int mode = ColourModeOf(context);
  pdfengine::PdfStream* written = nullptr;
  if (bits == 1 || mode == 0) {
    if (bits != 1) return nullptr;  // one-colour reduction of colour rasters is not made here
    written = WriteImageMask(*image, invert);
  } else {
    // The mask is written and closed before the picture that refers to it is opened, so the two
    // image data streams do not overlap.
    pdfengine::PdfStream* mask = bits == 32 ? WriteSoftMask(*image) : nullptr;
    written = WriteColorImage(*image, mask, mode == 1, invert, silhouette, colour);
  }
  if (written == nullptr) return nullptr;
  // The limit is tested before the new size is added, so the last copy taken may carry the total
  // past it; from then on pictures are written without being remembered. The pixels are copied so
  // that later comparisons do not depend on the caller's image living on.
  if (!key.empty()) {
    namedRasters_[key] = written;
  } else if (cacheable && rasterCacheBytes_ <= kRasterCacheLimit) {
    auto copy = std::make_unique<InsertedRaster>();
    copy->image = written;
    copy->pixels = std::make_unique<uint8_t[]>(size);
    std::memcpy(copy->pixels.get(), image->GetBits(), size);
    copy->bitsPerPixel = bits;
    copy->width = image->GetWidth();
    copy->height = image->GetHeight();
    copy->size = size;
    rasterCacheBytes_ += size;
    rasterCache_.push_back(std::move(copy));
  }
  return written;
}

pdfengine::PdfStream* ZODPdfExportRenderer::WriteImageMask(CRasterImage& image, bool invert) {
  const auto& bits = static_cast<const CMonochromeRasterImage&>(image);
  const int w = image.GetWidth(), h = image.GetHeight();
  pdfengine::PdfStream* mask = writer_->NewImageMask(w, h);
  pdfengine::FFs* data = writer_->OpenImageData(mask);
  std::vector<uint8_t> row(static_cast<size_t>((w + 7) / 8));
  for (int y = 0; y < h; ++y) {
    std::fill(row.begin(), row.end(), uint8_t{0});
    // Eight pixels share a byte with the leftmost in the high bit, and a row is padded to whole
    // bytes: width 10 takes 2 bytes, and x = 9 sets 0x40 in byte 1. GetPixel counts rows from the
    // bottom, hence h - 1 - y. The padding bits lie beyond the width and are not painted.
    for (int x = 0; x < w; ++x)
      if (bits.GetPixel(x, h - 1 - y)) row[static_cast<size_t>(x >> 3)] |= static_cast<uint8_t>(0x80 >> (x & 7));
    // A stencil paints where its samples are 0: ink pixels are written as 0 unless inverted.
    if (!invert)
      for (uint8_t& byte : row) byte = static_cast<uint8_t>(~byte);
    data->Write(row.data(), static_cast<int32_t>(row.size()));
  }
  writer_->CloseImageData(data);
  return mask;
}

pdfengine::PdfStream* ZODPdfExportRenderer::WriteSoftMask(CRasterImage& image) {
  const int w = image.GetWidth(), h = image.GetHeight();
  pdfengine::PdfStream* mask = writer_->NewGrayImage(w, h);
  pdfengine::FFs* data = writer_->OpenImageData(mask);
  std::vector<uint8_t> row(static_cast<size_t>(w));
  for (int y = 0; y < h; ++y) {
    const uint8_t* pixel = TopRow(image, y);
    // The fourth byte of a 32-bit pixel is its alpha. As a soft mask, 255 shows the picture's
    // pixel fully and 0 hides it.
    for (int x = 0; x < w; ++x) row[static_cast<size_t>(x)] = pixel[4 * x + 3];
    data->Write(row.data(), w);
  }
  writer_->CloseImageData(data);
  return mask;
}

pdfengine::PdfStream* ZODPdfExportRenderer::WriteColorImage(CRasterImage& image, pdfengine::PdfStream* mask,
                                                            bool grey, bool invert, bool silhouette,
                                                            const DLColor& colour) {
  const int w = image.GetWidth(), h = image.GetHeight(), step = image.GetBytesPerPixel();
  // The picture has three channels in grey mode as well; they are then simply equal.
  pdfengine::PdfStream* picture = mask != nullptr ? writer_->NewMaskedImage(pdfengine::PdfRW::kRGB24, w, h, mask)
                                                  : writer_->NewImage(pdfengine::PdfRW::kRGB24, w, h);
  pdfengine::FFs* data = writer_->OpenImageData(picture);
  std::vector<uint8_t> row(static_cast<size_t>(w) * 3);
  for (int y = 0; y < h; ++y) {
    const uint8_t* pixel = TopRow(image, y);
    for (int x = 0; x < w; ++x, pixel += step) {
      // Memory holds blue, green, red, while PDF wants red first. The order of the steps matters:
      // the silhouette colour is set first, so it is greyed and inverted like a picture's own.
      // (255, 0, 0) turns into grey 85 and, inverted, 170.
      uint8_t r = pixel[2], g = pixel[1], b = pixel[0];
      if (silhouette) r = colour.red, g = colour.green, b = colour.blue;
      if (grey) r = g = b = Grey(r, g, b);
      if (invert) r = 255 - r, g = 255 - g, b = 255 - b;
      row[3 * x] = r;
      row[3 * x + 1] = g;
      row[3 * x + 2] = b;
    }
    data->Write(row.data(), static_cast<int32_t>(row.size()));
  }
  writer_->CloseImageData(data);
  return picture;
}

pdfengine::PdfDictionary* ZODPdfExportRenderer::CreateRasterPattern(CRasterImage* image) {
  if (!HasWholeRows(*image)) return nullptr;
  const DLColor ink = IsHideMode() ? DLColor(255, 255, 255) : DLColor(0, 0, 0);
  // Made before the pattern is opened, so a failure returns without leaving a pattern open.
  // Context 0 puts the picture under the colour rule for vectors.
  pdfengine::PdfStream* xobject = MakeImageXObject(image, false, false, nullptr, 0, ink);
  if (xobject == nullptr) return nullptr;
  const double w = image->GetWidth(), h = image->GetHeight();
  // All sizes are the raster's own, so neighbouring tiles meet without a gap. What is drawn up to
  // EndPattern goes into the cell, not onto the page.
  pdfengine::PdfStream* pattern = writer_->BeginTilingPattern(w, h, w, h);
  writer_->SetFillRGB(ink.red / 255.0, ink.green / 255.0, ink.blue / 255.0);
  const DLDoublePoint corners[4] = {DLDoublePoint(0, 0), DLDoublePoint(w, 0), DLDoublePoint(0, h), DLDoublePoint(w, h)};
  DrawQuad(corners, xobject);
  writer_->EndPattern();
  return pattern;
}

void ZODPdfExportRenderer::ReleaseRasterCache() {
  rasterCache_.clear();
  // Reset together with the list; otherwise new pictures would be refused a place on account of
  // bytes no longer held.
  rasterCacheBytes_ = 0;
  namedRasters_.clear();
}

// ---------------------------------------------------------------- gradients

void ZODPdfExportRenderer::DrawGradient(const DLPoint* points, const uint8_t* red, const uint8_t* green,
                                        const uint8_t* blue, int count, const uint32_t* triangles,
                                        int triangleCount, DLRect*) {
  if (SuppressesGraphics() || points == nullptr || red == nullptr || green == nullptr || blue == nullptr ||
      count < 1 || triangles == nullptr || triangleCount < 1)
    return;
  std::vector<DLDoublePoint> mapped(static_cast<size_t>(count));
  TransformPoints(points, mapped.data(), count);
  // The box starts from the first point, which is why a count below 1 is turned away above. It
  // becomes the bounds of the shading.
  DLDoubleRect box(mapped[0]);
  for (const DLDoublePoint& p : mapped) box.AddPoint(p);
  const int mode = ColourModeOf(0);
  pdfengine::PdfDictionary* shading =
      writer_->BeginMeshShading(pdfengine::RectRecord{box.minX, box.minY, box.maxX, box.maxY}, 3);
  for (int t = 0; t < triangleCount; ++t) {
    const uint32_t* index = triangles + 3 * t;
    // A triangle that names a point outside the array is left out and the others are still drawn.
    // The indices are unsigned, so one comparison each is enough.
    if (index[0] >= static_cast<uint32_t>(count) || index[1] >= static_cast<uint32_t>(count) ||
        index[2] >= static_cast<uint32_t>(count))
      continue;
    pdfengine::PointRecord corners[3];
    double colours[3][3];
    const double* colourRows[3] = {colours[0], colours[1], colours[2]};
    for (int k = 0; k < 3; ++k) {
      const uint32_t v = index[k];
      corners[k] = {mapped[v].x, mapped[v].y};
      // The grey here is a fraction, not rounded to a byte as in Grey: 765 is 3 * 255, so (255,
      // 128, 0) gives 383 / 765, about 0.5.
      if (mode == 0) {
        ColorToRGB(DLColor(red[v], green[v], blue[v]), colours[k]);
      } else if (mode == 1) {
        colours[k][0] = colours[k][1] = colours[k][2] = (red[v] + green[v] + blue[v]) / 765.0;
      } else {
        colours[k][0] = red[v] / 255.0;
        colours[k][1] = green[v] / 255.0;
        colours[k][2] = blue[v] / 255.0;
      }
    }
    writer_->AddMeshTriangle(corners, colourRows);
  }
  // The mesh has to be complete and closed before the page can paint with it.
  writer_->EndMeshShading();
  writer_->PaintShading(shading);
}

// ---------------------------------------------------------------- blockouts

void ZODPdfExportRenderer::FillQuadRegion(const DLPoint* points, int included, int excluded, uint8_t red,
                                          uint8_t green, uint8_t blue, bool frame, uint8_t frameRed,
                                          uint8_t frameGreen, uint8_t frameBlue, DLRect*, bool blend) {
  if (SuppressesGraphics() || points == nullptr || included < 4) return;
  // The quads to cover come first and the holes after them, four points each: with 8 included and
  // 4 excluded points, the hole starts at index 8.
  const int total = included + excluded;
  std::vector<DLDoublePoint> mapped(static_cast<size_t>(total));
  TransformPoints(points, mapped.data(), total);
  const bool translucent = blend && !options_.blockoutsAsAnnotations;
  // With blockouts as annotations nothing is filled here, and a request to blend becomes an
  // outline instead.
  const bool outline = frame || (blend && options_.blockoutsAsAnnotations);
  PushGraphicsState();
  const auto quadPath = [&](int from, int to) {
    // A last quad with fewer than four points is dropped.
    for (int q = from; q + 4 <= to; q += 4) {
      writer_->MoveTo(mapped[q].x, mapped[q].y);
      for (int k = 1; k < 4; ++k) writer_->LineTo(mapped[q + k].x, mapped[q + k].y);
      writer_->ClosePath();
    }
  };
  if (!options_.blockoutsAsAnnotations) {
    // The peek-through quads are cut out as holes of a clip over the page.
    if (excluded >= 4) {
      // Under the even-odd rule a point inside a hole is enclosed twice, by the page rectangle and
      // by the quad, and so falls outside the clip. The clip stays in force until the pop and
      // therefore limits the outline below as well.
      writer_->SetEvenOdd(1);
      writer_->Rectangle(0, 0, pageWidth_, pageHeight_);
      quadPath(included, total);
      writer_->Clip();
      writer_->EndPath();
    }
    double rgb[3];
    ColorToRGB(DLColor(red, green, blue), rgb);
    writer_->SetFillRGB(rgb[0], rgb[1], rgb[2]);
    if (translucent) {
      pdfengine::PdfDictionary* state = writer_->NewExtGState();
      const double opacity = GetBlockoutOpacity() / 255.0;
      writer_->SetOpacity(state, opacity, opacity);
      writer_->SetExtGState(state);
      state->Release();
    }
    // Under the nonzero rule two overlapping quads that run the same way round stay filled where
    // they meet; even-odd would leave that part open.
    writer_->SetEvenOdd(0);
    quadPath(0, included);
    writer_->Fill();
    // In PDF the fill rule belongs to the painting operator and not to the saved graphics state,
    // so the pop does not bring it back. It is set again here from polyFillMode.
    writer_->SetEvenOdd(state_.polyFillMode == 0 ? 1 : 0);
  }
  if (outline) {
    double rgb[3];
    ColorToRGB(DLColor(frameRed, frameGreen, frameBlue), rgb);
    writer_->SetStrokeRGB(rgb[0], rgb[1], rgb[2]);
    writer_->SetLineWidth(0.25);
    writer_->SetLineCap(0);
    writer_->SetLineJoin(1);
    quadPath(0, included);
    writer_->Stroke();
  }
  PopGraphicsState();
}

}  // namespace OXU
