// The markup base: renderer set-up around a markup's drawing, restoring the picture under it,
// and what a page collects from its markups (colours, hyperlink areas, covered text).
#include <algorithm>

#include "markup/model/CMeasureCategory.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlinePage.h"
#include "raster/ColorRasterImage.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

// The renderer's line style index of a markup line style.
int LinestyleIndex(RedlineLineStyle style) {
  // The renderer numbers its styles out of step with the order of these cases: dash is -2, dot is
  // -3 and dash-dot is -4. A style without a case of its own is drawn with -1.
  switch (style) {
    case kLineDot: return -3;
    case kLineDash: return -2;
    case kLineDashDot: return -4;
    default: return -1;
  }
}

}  // namespace

// The pen width is the line width counted in sixtieths of the page height, times the zoom: a page
// height of 30, a line width of 2 and a zoom of 1.5 give a pen of 1.5. RestoreBackground repeats
// the formula without the zoom, so a change here must be made there too.
void CRedlineElement::SetupRenderer(ZODRenderer& renderer, float zoom) {
  renderer.SetPenWidth(GetPageHeight() / 60.0f * GetLineWidth() * zoom);
  renderer.SetEndcapStyleStart(2);
  renderer.SetEndcapStyleEnd(2);
  renderer.SetJoinStyle(0);
  renderer.SetLinestyleScaleMethod(1);
  renderer.SetLinestyleScale(1.0f);
  renderer.SetLinestyleJustificationMethod(0);
  // The category colour needs both the mask bit and a resolved category. A markup that only names
  // a category by GUID, with no category object at hand, keeps its own colour.
  const bool byCategory = (mask_ & RedlineMask::kMeasureCategoryGuid) != 0 && measureCategory_ != nullptr;
  renderer.SetPenColor(byCategory ? &measureCategory_->GetColor() : GetColor());
  renderer.SetLinestyleIndex(LinestyleIndex(GetLineStyle()));
}

void CRedlineElement::RememberViewMatrices(const ZODViewState& view) {
  ViewMatrices& matrices = lastView_.Edit();
  matrices.pageToDevice = view.GetPageToDevice();
  matrices.deviceToPage = view.GetDeviceToPage();
}

// Pushes one matrix whether or not the renderer has a view state, so each call needs exactly one
// EndRender to pop it again.
void CRedlineElement::BeginRender(ZODRenderer& renderer) {
  if (const ZODViewState* view = renderer.GetViewState()) RememberViewMatrices(*view);
  // A stamp places its contents itself and keeps the pen scale of the page.
  renderer.PushMatrix(&elementToWorld_.Get(), 0, typeId_ != kRedlineStamp);
}

void CRedlineElement::EndRender(ZODRenderer& renderer) { renderer.PopMatrix(); }

// Copies the markup's rectangle from the background image over the target, and does nothing when
// the renderer has no record of having drawn this markup.
void CRedlineElement::RestoreBackground(ZODRenderer& renderer) {
  const int drawn = renderer.FindDrawnMarkup(this);
  auto* back = dynamic_cast<CColorRasterImage*>(renderer.GetBackgroundImage());
  auto* target = dynamic_cast<CColorRasterImage*>(renderer.GetTargetRaster());
  const ZODViewState* view = renderer.GetViewState();
  if (drawn == -1 || back == nullptr || target == nullptr || back->GetBits() == nullptr || target->GetBits() == nullptr)
    return;
  const int width = back->GetWidth();
  const int height = back->GetHeight();
  // One rectangle serves as both source and destination below, which only works when the two
  // images have the same size.
  if (width <= 0 || height <= 0 || target->GetWidth() != width || target->GetHeight() != height) return;
  if (page_ == nullptr || GetPageHeight() <= 0.0f || view == nullptr) return;
  // Device rows run downwards, the image's memory rows upwards.
  const RECT bounds = GetBounds();
  const int x0 = std::max<int>(bounds.left, 0);
  const int x1 = std::min<int>(bounds.right, width);
  // With a height of 100, device rows 10 to 30 become memory rows 70 to 90: the bottom edge gives
  // the lower number.
  const int y0 = std::max<int>(height - bounds.bottom, 0);
  const int y1 = std::min<int>(height - bounds.top, height);
  // The bounds do not allow for the pen, so half its width on the device, rounded, and 12 more
  // pixels are added on each side. A pen of 5 gives 3 + 12 = 15.
  const float penWidth = view->GetPageToDevice().TransformLength(GetLineWidth() * GetPageHeight() / 60.0f);
  const int margin = static_cast<int>(penWidth * 0.5f + 0.5f) + 12;
  // In memory rows the top is the larger number, so the emptiness test below looks for a top that
  // is not above the bottom.
  const RECT rows{std::max(x0 - margin, 0), std::min(y1 + margin, height), std::min(x1 + margin, width),
                  std::max(y0 - margin, 0)};
  if (rows.right <= rows.left || rows.top <= rows.bottom) return;
  target->BlendRegion(*back, rows, rows, 1.0f);
}

// A transient highlight adds no colour and is reported by the result true; other markups add their
// colour and return false.
bool CRedlineElement::CollectColors(RedlineColorSet& colors) const {
  if (transientHighlight_) return true;
  colors.insert(*GetColor());
  return false;
}

void CRedlineElement::CollectHyperlinks(std::vector<RedlineHyperlinkArea>& out) {
  if (IsDeleted() || IsSuppressed() || GetHyperlink().GetLength() == 0) return;
  RedlineHyperlinkArea area;
  bool started = false;
  ExtendWorldBounds(area.bounds, started);
  area.hyperlink = GetHyperlink();
  out.push_back(area);
}

// Both lists grow together, so equal positions in them describe one run of text. The search covers
// the world bounding rectangle and not the markup's outline, and the page's text is loaded before
// it is searched.
void CRedlineElement::CollectCoveredText(std::vector<int32_t>& starts, std::vector<int32_t>& ends) {
  const ZODRedlineDocument* document = GetRedlineDocument();
  IRedlinePageTextSource* text = document != nullptr ? document->GetPageTextSource() : nullptr;
  if (text == nullptr) return;
  DLRect world;
  ComputeWorldBounds(world);
  // The corners go round the rectangle in order, since a polygon with two of them swapped would
  // cross itself.
  const DLPoint corners[4] = {DLPoint(world.minX, world.minY), DLPoint(world.maxX, world.minY),
                              DLPoint(world.maxX, world.maxY), DLPoint(world.minX, world.maxY)};
  const int page = page_->GetPageIndex();
  text->LoadPageText(page);
  std::vector<RedlinePageTextItem> items;
  text->FindTextInPolygon(corners, 4, page, items);
  for (const RedlinePageTextItem& item : items) {
    starts.push_back(item.first);
    ends.push_back(item.last);
  }
}

}  // namespace OXU
