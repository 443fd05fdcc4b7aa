// Printing the two-document compare modes: both pages are rendered band by band at the print
// resolution, combined as on the screen, and each band goes to the printer through a palette
// of the colours the combination can give. Side by side, the paper is cut in two halves.
#include <algorithm>
#include <cstdint>

#include "displaylist/document/ZODDocument.h"
#include "markup/model/IRedlineableDocument.h"
#include "view/ZODCompareView.h"
#include "view/ZODPrintRequest.h"

namespace OXU {
namespace {

constexpr uint32_t kRightPrint = 1;
const DLColor kPrintPaper{255, 255, 255};

// A raster of the palette's colours, from which the bands' palette is made.
bool PaletteSample(CColorRasterImageDC& sample, const compare::DifferencePalette& p) {
  if (!sample.Create(5, 1)) return false;
  const DLColor colours[5] = {p.paper, p.unchanged, p.deleted, p.added, p.changed};
  uint8_t* pixel = sample.GetBits();
  for (const DLColor& c : colours) {
    *pixel++ = c.blue;
    *pixel++ = c.green;
    *pixel++ = c.red;
  }
  return true;
}

}  // namespace

void ZODCompareView::PrintPage(HDC dc, const ZODPrintRequest& request) {
  if (!IsTwoDocumentMode(mode_)) return ZODRedlineableView::PrintPage(dc, request);
  ZODDocument* second = DisplayDocumentOf(compare_);
  if (dc == nullptr || DisplayDocumentOf(primary_) == nullptr || second == nullptr || !IsRightGranted(kRightPrint))
    return;
  const RECT& area = request.area;
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return;
  const compare::DifferenceKind kind = DifferenceKindOf(mode_);
  if (!IsSideBySideMode(mode_)) {
    PrintComparison(dc, request, area, request.zoomFactor, mode_ != kOverlay, kind, OverlayLevel());
    return;
  }
  // Landscape paper is cut into a left and a right half, portrait paper into a top and a bottom.
  const bool landscape = width >= height;
  const RECT firstHalf = landscape ? RECT{area.left, area.top, area.left + width / 2, area.bottom}
                                   : RECT{area.left, area.top, area.right, area.top + height / 2};
  const RECT secondHalf = landscape ? RECT{firstHalf.right, area.top, area.right, area.bottom}
                                     : RECT{area.left, firstHalf.bottom, area.right, area.bottom};
  const bool differences = mode_ == kSideBySideDifferences;
  PrintComparison(dc, request, firstHalf, request.zoomFactor / 2.0f, differences, kind, SideBySideLevel(false));
  PrintComparison(dc, request, secondHalf, request.zoomFactor / 2.0f, differences, kind, SideBySideLevel(true));
}

void ZODCompareView::PrintComparison(HDC dc, const ZODPrintRequest& request, const RECT& area, float zoomFactor,
                                     bool differences, compare::DifferenceKind kind, float level) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return;
  ZODDocument* second = DisplayDocumentOf(compare_);
  ZODDocument* first = DisplayDocumentOf(primary_);
  if (!second->LoadPage(comparePage_) || !first->LoadPage(primaryPage_)) return;
  const RECT whole{0, 0, width, height};
  ZODViewState state;
  ComputePrintViewState(state, whole, comparePage_, zoomFactor, request.rotation, request.resolution, request.centre);
  // The three rasters of a band keep within the budget.
  const int64_t perRow = differences ? std::max(1, width / 2) : width;
  const int bandHeight = static_cast<int>(std::clamp<int64_t>(request.pixelBudget / perRow, 1, height));
  ComparisonRasters bands;
  CColorRasterImageDC out;
  if (!bands.primary.Create(width, bandHeight) || !bands.compare.Create(width, bandHeight) ||
      !out.Create(width, bandHeight))
    return;
  const compare::DifferencePalette palette = compare::BuildDifferencePalette(
      kPrintPaper, request.blackAndWhite || request.grey, kind, level, colours_);
  if (differences) {
    CColorRasterImageDC sample;
    if (PaletteSample(sample, palette)) out.BuildPalette(&sample, 5);
  }

  const DLMatrix& toPage = state.GetDeviceToPage();
  const DLRect* extents = second->GetPageExtents(comparePage_);
  ZODLayerVisibilityTable primaryLayers = ZODView::GetLayerTable();
  ZODLayerVisibilityTable compareLayers = compareLayers_;
  SyncDocumentLayers(first, primaryLayers, primaryPage_);
  SyncDocumentLayers(second, compareLayers, comparePage_);
  for (int top = 0; top < height; top += bandHeight) {
    const int rows = std::min(bandHeight, height - top);
    if (rows != bands.compare.GetHeight() &&
        (!bands.primary.Create(width, rows) || !bands.compare.Create(width, rows) || !out.Create(width, rows)))
      return;
    // The band's own view: the page point at the band's middle, laid out for the band.
    ZODViewState band = state;
    const RECT bandRect{0, 0, width, rows};
    band.SetFitFlags(false, false);
    band.SetCentre(toPage.TransformPoint(DLPoint(width / 2.0f, top + rows / 2.0f)));
    band.UpdateTransform(extents, &bandRect);
    ZODViewState aligned = band;
    aligned.Transform(alignment_);
    bands.primary.Fill(RGB(255, 255, 255));
    bands.compare.Fill(RGB(255, 255, 255));
    RenderDocumentPage(bands.compare, compare_, comparePage_, band, compareLayers);
    RenderDocumentPage(bands.primary, primary_, primaryPage_, aligned, primaryLayers);
    const bool combined =
        differences ? compare::ClassifyDifferences(out, bands.primary, bands.compare, 0, palette, DifferenceTolerance())
                    : compare::BlendRasters(out, bands.primary, bands.compare, 0, level);
    if (!combined) return;
    if (!differences && top == 0) out.BuildPalette(&out, 256);
    out.DrawPalettizedToDC(dc, area.left, area.top + top, request.blackAndWhite || request.grey);
  }
}

}  // namespace OXU
