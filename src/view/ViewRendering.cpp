#include "view/ViewRendering.h"

#include <algorithm>
#include <cmath>

#include "displaylist/document/ZODDocument.h"
#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "view/ZODController.h"
#include "view/ZODView.h"

namespace OXU {
namespace {

constexpr int kViewImageQuality = 90;

// A triad of the document, a main view of the size and a controller, with no window.
class HeadlessTriad {
 public:
  HeadlessTriad(ZODDocument& document, int width, int height) : document_(document) {
    app_.Attach(&host_, false);
    app_.LoadDefaultTexts();
    // A main view, as the viewer's own: it draws the screen banners.
    view_.CreateMagnifier();
    view_.SetOwner(&app_);
    view_.AttachDocument(&document);
    view_.SetViewportIfEmpty(RECT{0, 0, width, height});
    controller_.SetOwner(&app_);
    controller_.AttachView(&view_);
  }
  ~HeadlessTriad() {
    controller_.DetachView(&view_);
    view_.DetachDocument(&document_);
    app_.Shutdown();
  }
  HeadlessTriad(const HeadlessTriad&) = delete;
  HeadlessTriad& operator=(const HeadlessTriad&) = delete;

  // False when the document cannot show the page.
  bool Show(int page) {
    controller_.GotoPage(page);
    // The opening animation is shown at its end.
    view_.FinishAnimation();
    return view_.GetCurrentPage() == page;
  }
  ZODView& View() { return view_; }
  ZODController& Controller() { return controller_; }

 private:
  ZODDocument& document_;
  CDLUIDoNothingCallback host_;
  CRedlineableDisplayListApp app_;
  ZODView view_;
  ZODController controller_;
};

}  // namespace

bool DrawPageThroughView(ZODDocument& document, int page, ViewDrawing& drawing, CColorRasterImageDC& target) {
  if (drawing.width <= 0 || drawing.height <= 0) return false;
  HeadlessTriad triad(document, drawing.width, drawing.height);
  if (!triad.Show(page)) return false;
  ZODView& view = triad.View();
  const RECT viewport{0, 0, drawing.width, drawing.height};
  // The first drawing fits the page; the magnifier then opens over it.
  view.Draw(nullptr, viewport);
  if (drawing.magnifier) {
    triad.Controller().SetMouseTool(ZODController::kToolMagnifier);
    view.Draw(nullptr, viewport);
  }
  const DLRect* extents = document.GetPageExtents(page);
  if (extents == nullptr || !target.Create(drawing.width, drawing.height)) return false;
  target.CopyPixels(view.GetBackBuffer());
  DLRect onScreen = *extents;
  onScreen.Transform(view.GetViewState().GetPageToDevice());
  drawing.pageRect = RECT{static_cast<LONG>(std::lround(onScreen.minX)), static_cast<LONG>(std::lround(onScreen.minY)),
                          static_cast<LONG>(std::lround(onScreen.maxX)), static_cast<LONG>(std::lround(onScreen.maxY))};
  return drawing.jpegPath == nullptr || view.SaveViewImage(DLString(drawing.jpegPath), kViewImageQuality);
}

bool DrawThumbnailThroughView(ZODDocument& document, int page, int size, CColorRasterImageDC& target) {
  if (size <= 0) return false;
  HeadlessTriad triad(document, size, size);
  ZODView& view = triad.View();
  view.SetThumbnailSize(size);
  // Thumbnails are rendered one page at a time, in page order.
  for (int rendered = view.UpdateNextThumbnail(); rendered >= 0 && rendered < page;)
    rendered = view.UpdateNextThumbnail();
  const CColorRasterImage* thumbnail = view.GetThumbnail(page, size);
  return thumbnail != nullptr && target.Create(thumbnail->GetWidth(), thumbnail->GetHeight()) &&
         target.CopyPixels(*thumbnail);
}

bool WriteThumbnailThroughView(ZODDocument& document, int page, int size, const DLString& file) {
  CColorRasterImageDC thumbnail;
  return DrawThumbnailThroughView(document, page, size, thumbnail) && thumbnail.SaveJpeg(file.GetData(), kViewImageQuality);
}

}  // namespace OXU
