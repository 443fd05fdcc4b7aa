/*
 * Draws sheets and report pages into rasters through the GDI+ base renderer and writes rasters as
 * pages of one TIFF. OpenDocument opens a temporary file, pages go in through WriteTiffPage or the
 * banded pair, and CloseDocument commits or drops the result; these page writers share
 * pageCounter_. DrawPageIntoRaster draws into a sheet of the caller, while BeginPageEx and EndPage
 * use a raster of their own and write it one bit deep. The colour and raster overrides map their
 * input by the current category's rule before handing it to the base. Converted rasters stay in
 * rasterCache_ until it is cleared.
 */
#include "export/CTiffExportRenderer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "displaylist/document/ZODRedlineableDocument.h"
#include "export/IExportController.h"
#include "platform/kernel/atomic_file_writer.h"
#include "platform/kernel/utf16_path.h"
#include "raster/ColorRasterImage.h"
#include "raster/MonochromeRasterImage.h"
#include "raster/RasterConversions.h"
#include "raster/TiffFile.h"
#include "render/ChangemarkPrintReport.h"
#include "render/ZODBannerSet.h"

namespace OXU {
namespace {

constexpr int kThresholdPercent = 50;
const DLColor kBlack(0, 0, 0);

// The sum is formed in int, so three times 255 does not overflow; the division rounds down, and
// (200, 100, 50) gives 350 / 3 = 116.
uint8_t Mean(uint8_t r, uint8_t g, uint8_t b) { return static_cast<uint8_t>((r + g + b) / 3); }

std::unique_ptr<CMonochromeRasterImage> OneBitCopy(const CRasterImage& source) {
  auto copy = std::make_unique<CMonochromeRasterImage>();
  const RECT none{0, 0, 0, 0};
  ConvertToMonochrome(*copy, &source, false, none, false, false, false, kThresholdPercent, false);
  // A result without width is taken as a failed conversion, and callers get null for it.
  if (copy->GetWidth() <= 0) return nullptr;
  copy->SetDpi(source.GetDpi());
  return copy;
}

// A grey copy that GDI can also take as a brush pattern: its pixels live in a DIB section.
std::unique_ptr<CRasterImage> GreyCopy(const CRasterImage& source) {
  const int bytes = source.GetBytesPerPixel();
  // Rasters below 24 bits, or without pixels in memory, get no grey copy; ConvertedRaster then
  // falls back to the source itself.
  if (bytes < 3 || source.GetBits() == nullptr) return nullptr;
  auto copy = std::make_unique<CColorRasterImageDC>();
  copy->SetColorDepth(bytes == 4 ? 32 : 24);
  if (!copy->Create(source.GetWidth(), source.GetHeight()) || copy->GetBits() == nullptr) return nullptr;
  // Rows are copied one at a time because the two strides may differ. A 24-bit row of 5 pixels has
  // 15 bytes of pixels, while a DIB row takes 16, so one block copy could shift the rows.
  for (int row = 0; row < source.GetHeight(); ++row)
    std::memcpy(copy->GetBits() + static_cast<size_t>(row) * copy->GetStride(),
                source.GetBits() + static_cast<size_t>(row) * source.GetStride(),
                static_cast<size_t>(source.GetWidth()) * bytes);
  copy->SetDpi(source.GetDpi());
  copy->ConvertToGray();
  return copy;
}

}  // namespace

CTiffExportRenderer::CTiffExportRenderer(ZODRendererFontManager* fonts, CDisplayListAppServices* app)
    : fonts_(fonts), app_(app) {}

CTiffExportRenderer::~CTiffExportRenderer() {
  rasterCache_.clear();
  // A document still open here is dropped, not committed: only an explicit CloseDocument(true) can
  // keep the file.
  CloseDocument(false);
}

bool CTiffExportRenderer::OpenDocument(const DLString& path, int) {
  // A document still open from before is discarded first, since file_ and output_ serve one file
  // at a time.
  CloseDocument(false);
  output_ = std::make_unique<kernel::AtomicFileWriter>(path.GetData());
  if (!output_->IsOpen()) {
    output_.reset();
    return false;
  }
  // The TIFF library writes to the writer's temporary path, not to the requested one, which stays
  // untouched until Commit.
  const std::u16string writing = kernel::FromUtf8(output_->WritingPath());
  if (!file_.Open(writing.c_str())) {
    output_.reset();
    return false;
  }
  return true;
}

bool CTiffExportRenderer::CloseDocument(bool keep) {
  // The TIFF is closed before Commit, so that its last data is written and its handle released
  // when the file moves to its target. The result also tells whether a TIFF was open at all;
  // without one nothing is committed.
  const bool wasOpen = file_.Close();
  if (output_ == nullptr) return false;
  const bool kept = keep && wasOpen && output_->Commit();
  output_.reset();
  return kept;
}

// Does nothing without an open file. libtiff keeps the compression with the current page and
// refuses to change it once that page has data, so call this before the page is written.
void CTiffExportRenderer::SetCompression(int compression) {
  if (IsOpen()) Tiff()->TIFFSetField(file_.GetTiff(), TIFFTAG_COMPRESSION, static_cast<uint16_t>(compression));
}

bool CTiffExportRenderer::WriteTiffPage(CRasterImage& image, bool grey, int indexBits) {
  bool written = false;
  if (IsOpen()) {
    Tiff()->TIFFSetField(file_.GetTiff(), TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    // Numbers start at 0, and a total of 0 means in TIFF that the page count is not known, as
    // pages are written before their number is settled.
    Tiff()->TIFFSetField(file_.GetTiff(), TIFFTAG_PAGENUMBER, static_cast<uint16_t>(pageCounter_),
                         static_cast<uint16_t>(0));
    // The page is ended only when its pixels were written; a failure in either step makes the
    // result false.
    written = image.WriteTiff(file_.GetTiff(), nullptr, 0, nullptr, grey, indexBits, true) && file_.EndPage();
  }
  ++pageCounter_;
  return written;
}

// Needs an open file, which is not checked here as it is in WriteTiffPage. The counter is only
// read, so the bands share one page number until FinishBandedPage moves it on.
void CTiffExportRenderer::StartBandedPage(int rowsPerStrip, bool bilevel, int width, int height, int resolution) {
  Tiff()->TIFFSetField(file_.GetTiff(), TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
  file_.SetupPage(rowsPerStrip, pageCounter_, bilevel, width, height, resolution);
}

bool CTiffExportRenderer::FinishBandedPage() {
  const bool ended = file_.EndPage();
  ++pageCounter_;
  return ended;
}

// Makes the raster, binds the renderer to it and leaves drawing begun; EndPage is the counterpart
// that writes the page and frees the raster. Sizes are cut to whole pixels: 8.5 by 11 inches at
// 300 dpi give 2550 by 3300.
void CTiffExportRenderer::BeginPageEx(float widthInches, float heightInches, const DLString&, int resolution) {
  const int width = static_cast<int>(static_cast<float>(resolution) * widthInches);
  const int height = static_cast<int>(static_cast<float>(resolution) * heightInches);
  pageRaster_ = std::make_unique<CColorRasterImageDC>();
  if (width <= 0 || height <= 0 || !pageRaster_->Create(width, height)) {
    // With the raster gone before the throw, a later EndPage finds no page and returns at once.
    pageRaster_.reset();
    throw std::runtime_error("the report page raster cannot be created");
  }
  const RECT device{0, 0, width, height};
  // Area and device rectangle have the same size, so one drawing unit is one pixel of the report
  // page.
  const DLRect area = DLRect::FromBounds(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
  reportView_.SetRotation(0.0f);
  reportView_.UpdateTransform(&area, &device);
  Begin(pageRaster_->GetMemoryDC(), pageRaster_.get(), nullptr, nullptr, &reportView_, nullptr, fonts_, app_);
  pageRaster_->Fill(0xFFFFFF);
  pageRaster_->SetDpi(resolution);
  // A height above zero also switches on the flipping of line coordinates in Flipped, until
  // EndPage sets it back to zero.
  pageHeight_ = static_cast<float>(height);
  reportResolution_ = resolution;
  resolution_ = resolution;
  SetDeviceResolution(resolution);
  // Group 4 codes one-bit images only, which is why EndPage reduces the colour raster before
  // writing it.
  SetCompression(COMPRESSION_CCITTFAX4);
  SetColourCategory(kReportPage);
  BeginDraw(pageRaster_->GetMemoryDC());
}

void CTiffExportRenderer::EndPage() {
  if (pageRaster_ == nullptr) return;
  EndDraw(pageRaster_->GetMemoryDC());
  if (pageRaster_->GetHeight() >= 1) {
    std::unique_ptr<CMonochromeRasterImage> page = OneBitCopy(*pageRaster_);
    if (page != nullptr) {
      // Uses the resolution remembered by BeginPageEx, because SetResolution may have changed
      // resolution_ since.
      page->SetDpi(reportResolution_);
      WriteTiffPage(*page, false, 0);
    } else {
      // A page that could not be reduced is left out of the file but still uses up its number, as
      // a failed WriteTiffPage does.
      ++pageCounter_;
    }
  }
  pageRaster_.reset();
  pageHeight_ = 0.0f;
}

// Binds the renderer to the sheet once, then draws three passes, each with its own colour category
// between BeginDraw and EndDraw. Later passes lie over earlier ones, so their order decides what
// covers what.
void CTiffExportRenderer::DrawPageIntoRaster(IExportController& controller, ZODRedlineableDocument& document,
                                             const ZODBannerSet* banners, const RECT& cell, int page, int resolution,
                                             bool noSmoothing, ZODViewState& view, CColorRasterImageDC& sheet) {
  // Kept so that the caller's smoothing comes back at the end, whatever this sheet used.
  const bool smoothing = IsSmoothing();
  if (noSmoothing) SetMinimumPenWidth(1.0f);
  SetSmoothing(!noSmoothing);
  controller.BeginOutput();
  Begin(sheet.GetMemoryDC(), &sheet, nullptr, nullptr, &view, controller.GetLayerTable(), fonts_, app_);
  resolution_ = resolution;
  SetDeviceResolution(resolution);
  const DLColor white(255, 255, 255);
  SetColorReplacement(&white, &kBlack);
  SetLineWeightsAllowed(controller.ShowsLineWeights());
  SetThinLines(controller.IsThinLinesOnly());
  UpdateCullingRect();
  HDC dc = sheet.GetMemoryDC();

  SetColourCategory(kDocumentContent);
  BeginDraw(dc);
  document.RenderPage(*this, page);
  EndDraw(dc);
  // Copies are found by the address of their source alone. They are dropped before the markups,
  // whose colour mode may differ from the content's, so that no copy made for the content is taken
  // for a markup.
  ClearRasterCache();

  SetColourCategory(kMarkups);
  BeginDraw(dc);
  controller.DrawMarkups(*this, page);
  EndDraw(dc);

  if (banners != nullptr && !banners->IsEmpty()) {
    SetColourCategory(kBanners);
    BeginDraw(dc);
    DrawBannerSet(banners, &cell, static_cast<float>(resolution), false);
    EndDraw(dc);
  }
  controller.EndOutput();
  SetSmoothing(smoothing);
}

RECT CTiffExportRenderer::CullingDeviceRect() const {
  RECT device = CDLGDIPlusRenderer::CullingDeviceRect();
  if (cullingRowLimit_ > 0) {
    device.bottom = std::min<int32_t>(device.bottom, cullingRowLimit_);
    // Keeps the rectangle from turning upside down: with a limit of 512, a view from row 600 to
    // 3000 becomes the empty range 512 to 512.
    device.top = std::min(device.top, device.bottom);
  }
  return device;
}

DLColor CTiffExportRenderer::Resolved(const DLColor& colour) const {
  DLColor out;
  ResolveDrawColor(&out, &colour);
  return out;
}

// Report lines come with y running down, so they are mirrored: on a page 3300 high, y 100 becomes
// 3200. Outside a report page the height is zero and points pass unchanged.
DLPoint CTiffExportRenderer::Flipped(const DLPoint& point) const {
  return pageHeight_ > 0.0f ? DLPoint(point.x, pageHeight_ - point.y) : point;
}

void CTiffExportRenderer::EraseBackground(bool, const DLRect*) {
  if (!paintBackground_ || targetRaster_ == nullptr) return;
  const DLColor& paper = GetRenderState().backgroundColor;
  targetRaster_->Fill(RGB(paper.red, paper.green, paper.blue));
}

void CTiffExportRenderer::DrawLineSegment(const DLPoint* from, const DLPoint* to, DLRect* extents) {
  const DLPoint a = Flipped(*from), b = Flipped(*to);
  CDLGDIPlusRenderer::DrawLineSegment(&a, &b, extents);
}

void CTiffExportRenderer::DrawLineGroup(const DLPoint* pairs, int count, DLRect* extents) {
  if (pageHeight_ <= 0.0f) {
    CDLGDIPlusRenderer::DrawLineGroup(pairs, count, extents);
    return;
  }
  // The count is of points, not of lines: 5 points draw two lines and the last point is ignored.
  // Going through DrawLineSegment gives each end its flip.
  for (int i = 0; i + 1 < count; i += 2) DrawLineSegment(&pairs[i], &pairs[i + 1], extents);
}

void CTiffExportRenderer::DrawGradient(const DLPoint* points, const uint8_t* red, const uint8_t* green,
                                       const uint8_t* blue, int count, const uint32_t* triangles, int triangleCount,
                                       DLRect* extents) {
  const int mode = GetColorRuleKind(kVectorRule);
  // An empty or negative count goes straight to the base, before it could size the vector below.
  if (mode == ZODColorRule::kUnchanged || count <= 0) {
    CDLGDIPlusRenderer::DrawGradient(points, red, green, blue, count, triangles, triangleCount, extents);
    return;
  }
  // One array serves as red, green and blue, which makes each vertex neutral. It starts at zero,
  // so in the one-colour mode, where the loop is skipped, the triangles come out black.
  std::vector<uint8_t> channel(static_cast<size_t>(count), 0);
  if (mode == ZODColorRule::kGrey)
    for (int i = 0; i < count; ++i) channel[static_cast<size_t>(i)] = Mean(red[i], green[i], blue[i]);
  CDLGDIPlusRenderer::DrawGradient(points, channel.data(), channel.data(), channel.data(), count, triangles,
                                   triangleCount, extents);
}

void CTiffExportRenderer::FillHighlightPolygon(const DLPoint* points, int count, uint8_t red, uint8_t green,
                                               uint8_t blue, DLRect* extents) {
  const DLColor colour = Resolved(DLColor(red, green, blue));
  CDLGDIPlusRenderer::FillHighlightPolygon(points, count, colour.red, colour.green, colour.blue, extents);
}

// The returned copy belongs to the cache, so callers may use it only until the cache is cleared. A
// failed conversion returns the source and stores nothing, so the next call tries again.
CRasterImage* CTiffExportRenderer::ConvertedRaster(CRasterImage* image, int mode) {
  auto cached = rasterCache_.find(image);
  if (cached != rasterCache_.end()) return cached->second.get();
  std::unique_ptr<CRasterImage> copy;
  copy = mode == ZODColorRule::kGrey ? GreyCopy(*image) : OneBitCopy(*image);
  if (copy == nullptr) return image;
  CRasterImage* converted = copy.get();
  rasterCache_.emplace(image, std::move(copy));
  return converted;
}

void CTiffExportRenderer::DrawRaster(CRasterImage* image, const DLMatrix* placement, const DLColor* color,
                                     float opacity, uint32_t rop, const DLString* name) {
  const int mode = GetColorRuleKind(kRasterRule);
  if (image == nullptr || mode == ZODColorRule::kUnchanged) {
    CDLGDIPlusRenderer::DrawRaster(image, placement, color, opacity, rop, name);
    return;
  }
  // An image that is already one bit deep needs no copy; both converting modes draw it with black
  // ink.
  if (image->GetBitsPerPixel() == 1) {
    CDLGDIPlusRenderer::DrawRaster(image, placement, &kBlack, opacity, rop, name);
    return;
  }
  CRasterImage* drawn = ConvertedRaster(image, mode);
  // A grey copy keeps the caller's colour, while a one-bit copy takes black as its ink.
  CDLGDIPlusRenderer::DrawRaster(drawn, placement, mode == ZODColorRule::kGrey ? color : &kBlack, opacity, rop,
                                 name);
}

void CTiffExportRenderer::SetBrushColor(const DLColor* color) {
  if (color == nullptr) return CDLGDIPlusRenderer::SetBrushColor(color);
  const DLColor resolved = Resolved(*color);
  CDLGDIPlusRenderer::SetBrushColor(&resolved);
}

void CTiffExportRenderer::SetBrushPattern(CRasterImage* pattern) {
  const int mode = GetColorRuleKind(kRasterRule);
  if (pattern == nullptr || mode == ZODColorRule::kUnchanged) return CDLGDIPlusRenderer::SetBrushPattern(pattern);
  // Asks for grey even in the one-colour mode, since the grey copy is the kind that can serve as a
  // brush pattern.
  CDLGDIPlusRenderer::SetBrushPattern(ConvertedRaster(pattern, ZODColorRule::kGrey));
}

void CTiffExportRenderer::ClearRasterCache() {
  // The render state refers to the pattern by address, so a brush on one of the copies must be
  // emptied before the copy is freed. A brush on an unconverted pattern stays.
  for (const auto& entry : rasterCache_)
    if (GetRenderState().brushPattern == entry.second.get()) SetBrushNull();
  rasterCache_.clear();
}

void CTiffExportRenderer::DrawAlphaMaskRaster(CRasterImage* image, const DLMatrix* placement, const DLColor* color) {
  const bool fullColour = GetColorRuleKind(kRasterRule) == ZODColorRule::kUnchanged;
  CDLGDIPlusRenderer::DrawAlphaMaskRaster(image, placement, fullColour ? color : &kBlack);
}

void CTiffExportRenderer::FillDeviceQuadRegion(bool blend, HRGN region, const RECT& box, uint8_t red, uint8_t green,
                                               uint8_t blue, bool frame, uint8_t frameRed, uint8_t frameGreen,
                                               uint8_t frameBlue) {
  const DLColor fill = Resolved(DLColor(red, green, blue));
  const DLColor edge = Resolved(DLColor(frameRed, frameGreen, frameBlue));
  CDLGDIPlusRenderer::FillDeviceQuadRegion(blend, region, box, fill.red, fill.green, fill.blue, frame, edge.red,
                                           edge.green, edge.blue);
}

void CTiffExportRenderer::SetBrushHatch(const DLColor* color, int style, bool opaque, const DLColor* background) {
  const int mode = GetColorRuleKind(kVectorRule);
  if (color == nullptr || mode == ZODColorRule::kUnchanged)
    return CDLGDIPlusRenderer::SetBrushHatch(color, style, opaque, background);
  const uint8_t grey = Mean(color->red, color->green, color->blue);
  const DLColor hatch = mode == ZODColorRule::kGrey ? DLColor(grey, grey, grey) : kBlack;
  CDLGDIPlusRenderer::SetBrushHatch(&hatch, style, opaque, background);
}

void CTiffExportRenderer::SetPenColor(const DLColor* color) {
  if (color == nullptr) return CDLGDIPlusRenderer::SetPenColor(color);
  const DLColor resolved = Resolved(*color);
  CDLGDIPlusRenderer::SetPenColor(&resolved);
}

void CTiffExportRenderer::SetTextColor(const DLColor* color) {
  // While a label is being drawn its colour is already resolved, so it passes as it is instead of
  // being mapped a second time.
  if (color == nullptr || mappingSuspended_) return CDLGDIPlusRenderer::SetTextColor(color);
  const DLColor resolved = Resolved(*color);
  CDLGDIPlusRenderer::SetTextColor(&resolved);
}

void CTiffExportRenderer::DrawContrastLabel(bool printerAware, float height, const DLString* fontName,
                                            const DLString* text, const DLPoint* position, const float* advances,
                                            const DLColor* background, bool contrast, const DLColor* color, bool bold,
                                            bool italic, bool underline) {
  // The label's colour is resolved once here, with black standing in for null; the flag then lets
  // text colours set during the base call through unmapped, including any chosen for contrast.
  const DLColor resolved = color != nullptr ? Resolved(*color) : kBlack;
  mappingSuspended_ = true;
  CDLGDIPlusRenderer::DrawContrastLabel(printerAware, height, fontName, text, position, advances, background,
                                        contrast, &resolved, bold, italic, underline);
  mappingSuspended_ = false;
}

void CTiffExportRenderer::DrawPlainLabel(float height, const DLString* fontName, const DLString* text,
                                         const DLPoint* position, const float* advances, const DLColor* color) {
  const DLColor resolved = color != nullptr ? Resolved(*color) : kBlack;
  mappingSuspended_ = true;
  CDLGDIPlusRenderer::DrawPlainLabel(height, fontName, text, position, advances, &resolved);
  mappingSuspended_ = false;
}

}  // namespace OXU
