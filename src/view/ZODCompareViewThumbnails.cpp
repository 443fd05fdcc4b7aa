// What the page-thumbnail strips of the two documents ask of the compare view: the pages of
// the active document, their pictures, and the part of the current page that the view shows.
#include <algorithm>

#include "displaylist/document/ZODDocument.h"
#include "generator/CDisplayListApp.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/model/IRedlineableDocument.h"
#include "markup/model/ZODRedlineDocument.h"
#include "view/ZODCompareView.h"

namespace OXU {

namespace {

// The application's busy pictures that the page strips show with their thumbnails.
constexpr int kFailedPicture = 0;
constexpr int kRenderingPicture = 1;

CColorRasterImage* BusyPicture(CDisplayListApp* owner, int index) {
  CRedlineableDisplayListApp* app = owner != nullptr ? owner->GetRedlineableApp() : nullptr;
  return app != nullptr ? app->GetBusyImage(index) : nullptr;
}

}  // namespace

CThumbnailManager& ZODCompareView::GetActiveThumbnailManager() {
  // A mode left from a compare document closed since counts as the primary document alone.
  if (compare_ == nullptr || mode_ == kPrimaryOnly) return thumbnailGrids_[0];
  if (mode_ == kCompareOnly) return thumbnailGrids_[1];
  return thumbnailGrids_[2];
}

CColorRasterImage* ZODCompareView::GetFirstPicture() { return BusyPicture(GetOwner(), kFailedPicture); }

CColorRasterImage* ZODCompareView::GetSecondPicture() { return BusyPicture(GetOwner(), kRenderingPicture); }

void ZODCompareView::RenderThumbnail(int page, int size, CColorRasterImageDC& raster, int) {
  ZODDocument* display = DisplayDocumentOf(active_);
  if (display == nullptr || page < 0 || page >= display->GetPageCount() || !display->LoadPage(page)) return;
  CColorRasterImageDC picture;
  RenderPageImage(picture, page, true, size, false, 0.0f, false, DLColor(), DLColor(), false, false, false, true);
  if (!HasPixels(picture) || !raster.Create(picture.GetWidth(), picture.GetHeight())) return;
  raster.CopyPixels(picture);
  if (page == GetCurrentPage()) RequestRedraw();
}

bool ZODCompareView::GetThumbnailVisibleArea(int page, DLRect& area) {
  ZODDocument* display = DisplayDocumentOf(active_);
  if (display == nullptr || page != GetCurrentPage()) return false;
  DLRect extents;
  if (!display->GetPageExtentsCopy(extents, page) || !(extents.GetWidth() > 0.0f) || !(extents.GetHeight() > 0.0f))
    return false;
  const ZODViewState& state = GetViewState();
  const RECT& viewport = state.GetDeviceRect();
  const DLMatrix& toPage = state.GetDeviceToPage();
  const float corners[4][2] = {{static_cast<float>(viewport.left), static_cast<float>(viewport.top)},
                               {static_cast<float>(viewport.right), static_cast<float>(viewport.top)},
                               {static_cast<float>(viewport.left), static_cast<float>(viewport.bottom)},
                               {static_cast<float>(viewport.right), static_cast<float>(viewport.bottom)}};
  for (int i = 0; i < 4; ++i) {
    const DLPoint p = toPage.TransformPoint(DLPoint(corners[i][0], corners[i][1]));
    // Unit coordinates of the page, measured down from its top.
    const DLPoint unit(std::clamp((p.x - extents.minX) / extents.GetWidth(), 0.0f, 1.0f),
                       std::clamp((extents.maxY - p.y) / extents.GetHeight(), 0.0f, 1.0f));
    if (i == 0) {
      area = DLRect(unit);
    } else {
      area.AddPoint(unit);
    }
  }
  return true;
}

bool ZODCompareView::HasMarkups(int page) {
  if (active_ == nullptr) return false;
  const std::vector<ZODRedlineDocument*>& layers = active_->GetRedlineDocuments();
  return std::any_of(layers.begin(), layers.end(), [page](ZODRedlineDocument* layer) {
    ZODRedlinePage* markups = layer != nullptr ? layer->GetPage(page) : nullptr;
    return markups != nullptr && !markups->GetAuthors().empty();
  });
}

}  // namespace OXU
