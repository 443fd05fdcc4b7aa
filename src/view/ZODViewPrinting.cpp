// Printing one page of the document through the view: drawn as vectors on the device, or as
// raster bands that keep memory within a pixel budget whatever the size of the paper.
#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "displaylist/document/ZODDocument.h"
#include "foundation/Settings.h"
#include "generator/CDisplayListApp.h"
#include "platform/gdi/Gdi.h"
#include "raster/MonochromeRasterImage.h"
#include "raster/RasterConversions.h"
#include "render/ZODIsoBanners.h"
#include "view/DisplayOptionKeys.h"
#include "view/ZODPrintRequest.h"
#include "view/ZODView.h"

namespace OXU {
namespace {

// PrintPage checks the request, loads the page, sets up the view's one print renderer and passes
// control to PrintDirect or PrintBanded. Both take their view state from ComputePrintViewState and
// draw in a fixed order: page, markups, clearing outside the page corners, banners. PrintDirect
// draws straight on the device; PrintBanded slides the same state down the page band by band,
// sends the pixels on, and draws the banners once at the end. The renderer and the view's print
// scales are shared members, so modes switched on for one step are reset after it.
constexpr uint32_t kRightPrint = 1;
constexpr uint8_t kDefaultBlockoutAlpha = 128;
// The colours of a page are sampled once, at this size, for the palette every band shares.
constexpr int kSampleSize = 400;

// A picture of one bit a pixel, rows bottom-up, the leftmost pixel in the high bit, 1 is ink.
class OneBitPage {
 public:
  bool Allocate(int width, int height) {
    width_ = width;
    height_ = height;
    // Rows are padded to whole 32-bit words, as a DIB needs: 32 pixels take 4 bytes and 33 take 8.
    // The zero fill makes every pixel paper until a band is taken.
    stride_ = ((width + 31) / 32) * 4;
    try {
      bits_.assign(static_cast<size_t>(stride_) * static_cast<size_t>(height), 0);
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }
  // The rows of a band (a 1-bit picture of the same width, rows bottom-up) from picture row
  // `top` down; rows past the bottom are dropped.
  void Take(const CRasterImage& band, int top) {
    const int rows = band.GetHeight();
    // The shorter stride bounds the copy, so rows padded differently are neither read nor written
    // past their end.
    const size_t length = std::min<size_t>(static_cast<size_t>(stride_), static_cast<size_t>(band.GetStride()));
    for (int r = 0; r < rows; ++r) {
      const int y = top + r;
      if (y < 0 || y >= height_) continue;
      // Both pictures are bottom-up, so row r from the top is counted back from the last in each.
      // With a picture 1000 high and a band of 300 taken at 900, r = 0 goes to memory row 99, and
      // rows from r = 100 on are dropped.
      const uint8_t* from = band.GetBits() + static_cast<size_t>(rows - 1 - r) * static_cast<size_t>(band.GetStride());
      std::memcpy(&bits_[static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(stride_)], from, length);
    }
  }
  void CopyTo(HDC dc) const {
    struct {
      BITMAPINFOHEADER header;
      RGBQUAD colours[2];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width_;
    info.header.biHeight = height_;
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    info.header.biCompression = BI_RGB;
    // The colour table must agree with the bits: index 0 is white paper and index 1 black ink. The
    // positive height above tells GDI that the rows run bottom-up.
    info.colours[0] = RGBQUAD{255, 255, 255, 0};
    info.colours[1] = RGBQUAD{0, 0, 0, 0};
    StretchDIBits(dc, 0, 0, width_, height_, 0, 0, width_, height_, bits_.data(),
                  reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
  }

 private:
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  std::vector<uint8_t> bits_;
};

// A band whose top row came out all white (a seam between bands) takes the row below it.
void MendTopRow(CColorRasterImage& band) {
  const int height = band.GetHeight();
  if (height < 2) return;
  const size_t stride = static_cast<size_t>(band.GetStride());
  // Padding at the end of a row is left out of the test, since its bytes need not be white. The
  // top row is the last in memory, so the row below it starts one stride earlier.
  const size_t bytes = static_cast<size_t>(band.GetWidth()) * static_cast<size_t>(band.GetBytesPerPixel());
  uint8_t* top = band.GetBits() + static_cast<size_t>(height - 1) * stride;
  if (std::all_of(top, top + bytes, [](uint8_t b) { return b == 0xFF; })) std::memcpy(top, top - stride, bytes);
}

}  // namespace

// The count covers full bands only, and the caller makes one more pass for the remainder. Width
// 5000, height 7000 and a budget of 10,000,000 pixels give bands of 2000 rows and a count of 3,
// leaving 1000 rows. A budget smaller than one row still gives bands of one row, and an empty area
// returns the default plan.
ZODBandPlan PlanBands(int width, int height, int64_t pixelBudget) {
  ZODBandPlan plan;
  if (width <= 0 || height <= 0) return plan;
  plan.height = static_cast<int>(std::clamp<int64_t>(pixelBudget / width, 1, height));
  plan.count = height / plan.height;
  return plan;
}

// Starts from the view's live state for the current page and from the stored page state for
// others, then replaces centre, rotation and zoom with those of the print. The document must not
// be null. Fit flags are cleared because the scale is fixed by the request: resolution 600 with a
// zoom factor of 0.5 sets a zoom of 300.
void ZODView::ComputePrintViewState(ZODViewState& state, const RECT& area, int page, float zoomFactor, float rotation,
                                    float resolution, const DLPoint& centre) {
  if (page == currentPage_) {
    state = state_;
  } else {
    GrowPageStates();
    state = *pageStates_[static_cast<size_t>(page)];
  }
  state.SetZoomLimits(1e-6f, std::numeric_limits<float>::max());
  state.UpdateTransform(nullptr, &area);
  state.SetCentre(centre);
  state.SetFitFlags(false, false);
  state.SetRotation(rotation);
  state.SetZoom(resolution * zoomFactor);
  state.UpdateTransform(document_->GetPageExtents(page), &area);
}

void ZODView::PrintPage(HDC dc, const ZODPrintRequest& request) {
  // A request that cannot be met returns silently, before the shared renderer or the print scales
  // are touched.
  if (document_ == nullptr || !IsRightGranted(kRightPrint) || dc == nullptr) return;
  if (request.page < 0 || request.page >= document_->GetPageCount() || !document_->LoadPage(request.page)) return;
  printRenderer_.SetPrintSwitches(request.switch1, request.switch2, request.switch3);
  printRenderer_.SetPrintResolution(request.resolution);
  printRenderer_.SetNoteReports(request.notes);
  printScale_ = request.printScale;
  secondPrintScale_ = request.secondPrintScale;
  CSettings* settings = GetSettings();
  // Lineweights follow the print option, not the one used on screen, and are on when there are no
  // settings.
  const bool lineweights = settings == nullptr || settings->GetBool(PrintOption::kSection, PrintOption::kPrintLineweights);
  printRenderer_.SetLineWeightsAllowed(lineweights);
  if (request.banded) {
    PrintBanded(dc, request);
  } else {
    PrintDirect(dc, request);
  }
}

// Used for the device itself with a null target and for each band with the band as target. The
// renderer is given the addresses of the state and table, so both must stay alive until its
// drawing has ended.
void ZODView::BeginPrintRenderer(HDC dc, CRasterImage* target, ZODViewState& state, ZODLayerVisibilityTable& table) {
  printRenderer_.Begin(dc, target, nullptr, nullptr, &state, &table, document_->GetFontManager(), GetOwner());
  printRenderer_.SetBlockoutOpacity(kDefaultBlockoutAlpha);
  printRenderer_.ReadBlockoutOpacity();
  printRenderer_.SetThinLines(GetThinLinesOnly());
  printRenderer_.SetMonoRasterBackground(monoRasterOverride_, &monoRasterColor_);
}

bool ZODView::ReadsOpaqueBannerText() const {
  CSettings* settings = GetSettings();
  return settings != nullptr && settings->GetBool(PrintOption::kSection, PrintOption::kOpaqueBannerText);
}

void ZODView::DrawPrintBanners(const RECT& area, float resolution) {
  const bool opaque = ReadsOpaqueBannerText();
  const float width = static_cast<float>(area.right - area.left);
  const float height = static_cast<float>(area.bottom - area.top);
  // Dividing pixels by resolution gives the area's size in resolution units: 5100 pixels at 600
  // make 8.5.
  printRenderer_.SetDeviceScale(width / resolution, height / resolution, bannerScaleX_, bannerScaleY_);
  printRenderer_.SetBannerMode(true);
  if (ZODIsoBanners* merged = GetScreenBanners())
    printRenderer_.DrawBannerSet(&merged->printSet, &area, resolution, opaque);
  printRenderer_.SetBannerMode(false);
}

void ZODView::PrintDirect(HDC dc, const ZODPrintRequest& request) {
  const int page = request.page;
  ZODViewState state;
  ComputePrintViewState(state, request.area, page, request.zoomFactor, request.rotation, request.resolution,
                        request.centre);
  ZODLayerVisibilityTable table = layers_;
  SyncLayerTable(table, page);
  BeginAppDrawing();
  BeginPrintRenderer(dc, nullptr, state, table);
  printRenderer_.SetPrintValue(request.rendererValue);
  printRenderer_.SetMarkupSwitch(false);
  printRenderer_.BeginDraw(dc);
  // Page content turns grey for either request, but the second pass below sets the mode again from
  // blackAndWhite alone, so a grey request does not put markups and banners in grey mode.
  printRenderer_.SetGreyMode(request.blackAndWhite || request.grey);
  document_->RenderPage(printRenderer_, page);
  printRenderer_.EndDraw(dc);
  printRenderer_.BeginDraw(dc);
  printRenderer_.SetGreyMode(request.blackAndWhite);
  printRenderer_.SetMarkupSwitch(request.markupSwitch);
  if (request.markups) DrawMarkups(printRenderer_, page, false);
  printRenderer_.SetMarkupSwitch(false);
  // Comes after the markups, so that strokes beyond the page corners are cleared too, and before
  // the banners, so that those placed outside the page survive.
  if (request.pageCorners != nullptr) printRenderer_.ClearOutsidePage(request.pageCorners, &request.area);
  DrawPrintBanners(request.area, request.resolution);
  printRenderer_.EndDraw(dc);
  printRenderer_.SetGreyMode(false);
  EndAppDrawing();
}

void ZODView::PrintBanded(HDC dc, const ZODPrintRequest& request) {
  const int page = request.page;
  const int width = request.area.right - request.area.left;
  const int height = request.area.bottom - request.area.top;
  if (width <= 0 || height <= 0) return;
  // The colours of the whole page, for the palette every band shares.
  CColorRasterImageDC sample;
  if (sample.Create(kSampleSize, kSampleSize))
    RenderPageImage(sample, page, false, 0, false, request.rotation, false, DLColor(), DLColor(), false, false,
                    !request.markups, true);

  // Bands are measured from the area's own corner; its offset on the device is added back only
  // when a band is sent there.
  const RECT local{0, 0, width, height};
  ZODViewState state;
  ComputePrintViewState(state, local, page, request.zoomFactor, request.rotation, request.resolution, request.centre);
  // Copied before the centre starts moving, because the banners need the state of the whole area.
  const ZODViewState bannerState = state;
  ZODLayerVisibilityTable table = layers_;
  SyncLayerTable(table, page);
  CSettings* settings = GetSettings();
  const bool forceMonochrome =
      settings != nullptr && settings->GetBool(PrintOption::kSection, PrintOption::kForceMonochrome);

  ZODBandPlan plan = PlanBands(width, height, request.pixelBudget);
  CColorRasterImageDC band;
  bool made = false;
  // Black and white pages always go in bands, since their pixels are gathered at one bit each.
  if (!request.blackAndWhite) {
    // A colour page is printed whole when it can be held whole.
    made = band.Create(width, height);
    if (made) plan = ZODBandPlan{height, 1};
  }
  if (!made) made = band.Create(width, plan.height);

  // This refers to the matrix inside the state, so both centres must be worked out before the
  // state is updated for the first band.
  const DLMatrix& toPage = state.GetDeviceToPage();
  const float middle = static_cast<float>(width) / 2.0f;
  const DLPoint first = toPage.TransformPoint(DLPoint(middle, plan.height / 2.0f));
  // The centres of the first two bands are mapped to the page, and their difference is the step.
  // For width 2000 and bands of 300 rows the points are (1000, 150) and (1000, 450). Going through
  // the matrix makes the step follow the page's rotation and scale.
  const DLPoint next = toPage.TransformPoint(DLPoint(middle, 1.5f * plan.height));
  const DLPoint step(next.x - first.x, next.y - first.y);
  const DLRect* extents = GetPageExtents(page);
  const RECT bandRect{0, 0, width, plan.height};
  state.SetFitFlags(false, false);
  state.SetCentre(first);
  state.UpdateTransform(extents, &bandRect);
  // The palette comes from the sample of the whole page, so that neighbouring bands do not choose
  // different colours and show a seam. If the sample could not be made, this is skipped.
  if (made && HasPixels(sample)) band.BuildPalette(&sample, 256);

  OneBitPage whole;
  const bool collect = request.blackAndWhite && whole.Allocate(width, height);
  int bandTop = 0;
  const int passes = 1 + static_cast<int>(printRenderer_.GetPassList().size());
  // The bound is inclusive to reach the remainder: an area 1000 high in bands of 300 has a count
  // of 3 and passes starting at 0, 300, 600 and 900. The last band reaches past the bottom, where
  // the clip rectangle and Take cut it off.
  for (int i = 0; i <= plan.count; ++i) {
    // The one band is reused, so it must be cleared or the previous band would show through on
    // blank paper.
    if (made) band.Fill(RGB(255, 255, 255));
    // The notes of the page are collected once, by its first band.
    if (i > 0) printRenderer_.SetCollectSwitch(0);
    SetChangemarkNumber(passes);
    BeginAppDrawing();
    HDC bandDC = made ? band.GetMemoryDC() : nullptr;
    if (bandDC != nullptr) {
      BeginPrintRenderer(bandDC, &band, state, table);
      // The whole area expressed in the band's coordinates: with the band at 300 in a height of
      // 1000, it runs from -300 to 700.
      printRenderer_.SetClipRect(RECT{0, -bandTop, width, height - bandTop});
      printRenderer_.SetPrintValue(request.rendererValue);
      printRenderer_.SetMarkupSwitch(false);
      printRenderer_.BeginDraw(bandDC);
      printing_ = true;
      // The forced monochrome option acts on page content only; the markups below go by the
      // request.
      printRenderer_.SetGreyMode(forceMonochrome || request.blackAndWhite || request.grey);
      document_->RenderPage(printRenderer_, page);
      printRenderer_.EndDraw(bandDC);
      printRenderer_.BeginDraw(bandDC);
      printRenderer_.SetGreyMode(request.blackAndWhite);
      printRenderer_.SetMarkupSwitch(request.markupSwitch);
      if (request.markups) DrawMarkups(printRenderer_, page, false);
      printRenderer_.SetMarkupSwitch(false);
      if (request.pageCorners != nullptr) printRenderer_.ClearOutsidePage(request.pageCorners, &bandRect);
      printRenderer_.EndDraw(bandDC);
      printRenderer_.SetGreyMode(false);
      MendTopRow(band);
    }
    EndAppDrawing();
    if (made) {
      if (collect) {
        CMonochromeRasterImage mono;
        if (ConvertToMonochrome(mono, &band, false, RECT{}, true, true, false, 50, false) || mono.GetBits() != nullptr)
          whole.Take(mono, bandTop);
      } else if (!request.blackAndWhite) {
        band.DrawPalettizedToDC(dc, request.area.left, request.area.top + bandTop, request.grey);
      }
    }
    if (i == plan.count) break;
    bandTop += plan.height;
    // The band rectangle stays the same and the page moves beneath it, by moving the centre one
    // step. The break above skips this after the last pass.
    state.SetCentre(DLPoint(state.GetCentre().x + step.x, state.GetCentre().y + step.y));
    state.UpdateTransform(extents, &bandRect);
  }
  printing_ = false;
  // Gathered black and white bands reach the device in a single transfer, once all of them are
  // drawn.
  if (collect) whole.CopyTo(dc);

  // Banners are drawn once, directly on the device and over the finished bands, so no band edge
  // cuts through them. They have to follow the transfer above, which would otherwise paint over
  // them.
  ZODViewState banners = bannerState;
  BeginAppDrawing();
  BeginPrintRenderer(dc, nullptr, banners, table);
  printRenderer_.BeginDraw(dc);
  DrawPrintBanners(request.area, request.resolution);
  printRenderer_.EndDraw(dc);
  EndAppDrawing();
}

}  // namespace OXU
