/*
 * Turns a page, a sheet cell and the chosen layout options into a rectangle on the sheet, then
 * into the view state used for drawing. LayoutPage is the path through it: ComputePageRect works
 * in sheet units with y up, SheetToDevice converts the result, and SetPageView derives centre,
 * rotation and zoom from it. The layout, alignment and pair setters only store values, so they
 * have to run before LayoutPage to affect a page. DrawSheetPage sits above this and decides
 * whether a sheet receives one page or a pair.
 */
#include "export/ZODStitchExporter.h"

#include <algorithm>

#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODRedlineableDocument.h"
#include "displaylist/elements/CDLUICallback.h"
#include "export/IExportController.h"
#include "foundation/WarningList.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "render/ZODBannerSet.h"

namespace OXU {
namespace {

constexpr int kWarningOptionConflict = 33;

// Places a length between low and high: at low (0), centred (1) or at high (2); any other
// alignment leaves the placement where it is.
void Align(int alignment, float low, float high, double length, float& from, float& to) {
  // With low 0, high 10 and length 4 the results are 0 to 4, 3 to 7 and 6 to 10. A length greater
  // than the space is not cut: centred, 12 gives -1 to 11.
  double start;
  switch (alignment) {
    case ZODStitchExporter::kAlignStart:
      start = low;
      break;
    case ZODStitchExporter::kAlignCentre:
      start = (static_cast<double>(low) + high) * 0.5 - length * 0.5;
      break;
    case ZODStitchExporter::kAlignEnd:
      start = high - length;
      break;
    default:
      return;
  }
  from = static_cast<float>(start);
  to = static_cast<float>(start + length);
}

}  // namespace

// Stores the two page numbers without switching pairing on, which is the separate flag pairing_. A
// number of -1 leaves that half of the sheet empty, because DrawPagePair skips it.
void ZODStitchExporter::SetPagePair(int first, int second) {
  firstOfPair_ = first;
  secondOfPair_ = second;
}

void ZODStitchExporter::SetAlignment(int vertical, int horizontal) {
  vertical_ = vertical;
  horizontal_ = horizontal;
}

void ZODStitchExporter::SetScaleLayout(double scale) {
  // The value is kept even when the layout is refused, which has no effect there because
  // ComputePageRect reads scale_ under LT_SCALE_VALUE alone. Calling this again in that layout
  // simply replaces the scale.
  scale_ = scale;
  if (layout_ == LT_FIT_MARGINS) {
    GetWarningList().AddWarning(kWarningOptionConflict, u"Have already set the page layout to LT_FIT_MARGINS.");
    return;
  }
  layout_ = LT_SCALE_VALUE;
}

void ZODStitchExporter::SetFitMarginsLayout(double left, double top, double right, double bottom) {
  margins_[0] = left;
  margins_[1] = top;
  margins_[2] = right;
  margins_[3] = bottom;
  if (layout_ == LT_SCALE_VALUE) {
    GetWarningList().AddWarning(kWarningOptionConflict, u"Have already set the page layout to LT_SCALE_VALUE.");
    return;
  }
  layout_ = LT_FIT_MARGINS;
}

// The first page of the pair gets the left half and every other page number the right half. A cell
// from 0 to 1700 gives 0 to 850 and 850 to 1700.
void ZODStitchExporter::GetPlacementCell(int page, const DLRect& cell, DLRect& out) {
  out = cell;
  if (!pairing_) return;
  if (page == firstOfPair_) {
    out.maxX = out.minX + cell.GetWidth() * 0.5f;
  } else {
    out.minX = out.maxX - cell.GetWidth() * 0.5f;
  }
}

void ZODStitchExporter::FitInsideBanners(int page, float sheetWidth, float sheetHeight, double unitsPerInch,
                                         const DLRect&, DLRect& rect) {
  const float u = static_cast<float>(unitsPerInch);
  // Each page of a pair gets the banner margins of a half sheet. For a page other than the first,
  // the result is then moved right by that half: 17 inches at 100 units per inch moves it by 850.
  const float width = pairing_ ? sheetWidth * 0.5f : sheetWidth;
  GetBannerManager().GetMargins(width, sheetHeight, rect, u);
  if (pairing_ && page != firstOfPair_) {
    rect.minX += sheetWidth * 0.5f * u;
    rect.maxX += sheetWidth * 0.5f * u;
  }
}

void ZODStitchExporter::DrawSheetPage(int page, const DLString& label, const DLRect& cell, float width,
                                      float height) {
  if (pairing_) {
    // A pair puts two pages on one sheet, so the layering mode is reset before either is drawn.
    layeringMode_ = 0;
    DrawPagePair(page, label, cell, width, height);
    return;
  }
  ZODRedlineableDocument* document = controller_ != nullptr ? controller_->GetDocument() : nullptr;
  if (document != nullptr && page >= 0 && page < document->GetPageCount() && document->IsPageLoaded(page))
    DrawPageOnSheet(page, label, cell, width, height);
}

void ZODStitchExporter::DrawPagePair(int, const DLString&, const DLRect& cell, float width, float height) {
  ZODRedlineableDocument* document = controller_ != nullptr ? controller_->GetDocument() : nullptr;
  if (document == nullptr) return;
  CRedlineableDisplayListApp* app = GetApp();
  CDLUICallback* callback = app != nullptr ? app->GetUICallback() : nullptr;
  // Each page is checked by itself, so a missing partner does not stop the other from being drawn.
  // Both receive the whole cell and an empty label; dividing the cell is left to DrawPageOnSheet.
  for (int page : {firstOfPair_, secondOfPair_}) {
    if (page < 0 || page >= document->GetPageCount() || !document->IsPageLoaded(page)) continue;
    if (callback != nullptr)
      callback->BeginOutputPage(page, static_cast<int>(pages_.size()), page, controller_->GetPageCount(),
                                exporterKind_);
    DrawPageOnSheet(page, DLString(), cell, width, height);
  }
}

bool ZODStitchExporter::LayoutPage(int page, const DLRect& cell, DLRect& pageRect, double unitsPerInch,
                                   float sheetWidth, float sheetHeight) {
  ZODRedlineableDocument* document = controller_ != nullptr ? controller_->GetDocument() : nullptr;
  // This check also protects the two calls below, which use controller_ and its document without
  // testing them.
  if (document == nullptr || !document->IsPageLoaded(page)) return false;
  pageRect = ComputePageRect(page, cell, unitsPerInch, sheetWidth, sheetHeight);
  // The caller gets pageRect in sheet coordinates, while the view state is set from the device
  // version.
  SetPageView(page, cell, SheetToDevice(pageRect));
  return true;
}

DLRect ZODStitchExporter::ComputePageRect(int page, const DLRect& cell, double unitsPerInch, float sheetWidth,
                                          float sheetHeight) {
  DLRect r = cell;
  const double u = unitsPerInch;
  if (layout_ == LT_FIT && (options_ & kExportFitInsideBanners) != 0 && (options_ & kExportContentOnly) == 0)
    FitInsideBanners(page, sheetWidth, sheetHeight, u, cell, r);
  if (layout_ == LT_FIT_MARGINS) {
    r.minX += static_cast<float>(margins_[0] * u);
    r.maxX -= static_cast<float>(margins_[2] * u);
    // With y up, the top margin lowers maxY and the bottom margin raises minY.
    r.maxY -= static_cast<float>(margins_[1] * u);
    r.minY += static_cast<float>(margins_[3] * u);
  }
  const ZODPage* loaded = controller_->GetDocument()->GetPage(page);
  const double scale = loaded != nullptr ? loaded->GetUnitScale() : 1.0;
  const DLRect extents = loaded != nullptr ? loaded->GetExtents() : DLRect();
  double ew = extents.GetWidth(), eh = extents.GetHeight();
  // A quarter turn exchanges the sides, so the fit has to compare the turned width and height with
  // the cell.
  if (IsPageQuarterTurned(page)) std::swap(ew, eh);
  // The smaller ratio makes both sides fit. An 11 by 8.5 page with unit scale 1, at 100 units per
  // inch in a 2200 by 1500 rectangle, gives 2 and about 1.76, so the height decides. A fixed scale
  // skips the comparison and may exceed the cell.
  const double k = layout_ == LT_SCALE_VALUE
                       ? scale_
                       : std::min(r.GetWidth() / (ew * scale * u), r.GetHeight() / (eh * scale * u));
  const double w = ew * scale * u * k, h = eh * scale * u * k;
  DLRect placed = DLRect::FromBounds(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
  // Vertical 0 is the top (the high side), horizontal 0 the left (the low side).
  const int vertical = vertical_ == kAlignStart ? kAlignEnd : vertical_ == kAlignEnd ? kAlignStart : vertical_;
  Align(vertical, r.minY, r.maxY, h, placed.minY, placed.maxY);
  Align(horizontal_, r.minX, r.maxX, w, placed.minX, placed.maxX);
  return placed;
}

void ZODStitchExporter::SetPageView(int page, const DLRect&, const DLRect& placed) {
  const ZODPage* loaded = controller_->GetDocument()->GetPage(page);
  if (loaded == nullptr) return;
  const DLRect extents = loaded->GetExtents();
  const RECT viewport{static_cast<int32_t>(placed.minX), static_cast<int32_t>(placed.minY),
                      static_cast<int32_t>(placed.maxX), static_cast<int32_t>(placed.maxY)};
  // The viewport is cut to whole units, so its middle can differ from that of the placed
  // rectangle. Mapping it back to page coordinates keeps the page from shifting: for 10.6 to 110.6
  // the viewport is 10 to 110, its middle 60, and the centre lies at 0.494 of the page width.
  const float cx = ((viewport.left + viewport.right) / 2 - placed.minX) / placed.GetWidth() * extents.GetWidth() +
                   extents.minX;
  const float cy = ((viewport.top + viewport.bottom) / 2 - placed.minY) / placed.GetHeight() * extents.GetHeight() +
                   extents.minY;
  pageView_.SetCentre(DLPoint(cx, cy));
  pageView_.SetRotation((options_ & kExportKeepRotation) != 0 ? controller_->GetPageRotation(page) : 0.0f);
  float ew = extents.GetWidth(), eh = extents.GetHeight();
  if (IsPageQuarterTurned(page)) std::swap(ew, eh);
  const float zoom = std::min(placed.GetWidth() / ew, placed.GetHeight() / eh);
  // The limits of the view state win over the placement, so an extreme zoom draws the page at a
  // size other than the rectangle.
  pageView_.SetZoom(std::clamp(zoom, pageView_.GetMinZoom(), pageView_.GetMaxZoom()));
  // The fit flags go off before the transform is updated, so that the centre and zoom set above
  // are the ones used.
  pageView_.SetFitFlags(false, false);
  pageView_.UpdateTransform(&extents, &viewport);
}

}  // namespace OXU
