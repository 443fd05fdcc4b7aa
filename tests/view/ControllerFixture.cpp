/*
 * Builds up the pieces a controller test works on, from the document's pages to the view's
 * viewport and then the controller over that view. Pages come in two shapes: 200 x 100 has the
 * viewport's own proportions, 100 x 400 is far taller than it.
 */
#include "view/ControllerFixture.h"

#include "displaylist/elements/ZODHeader.h"

namespace OXU::testing {

void ControllerTest::MarkZoomWidth(int page) {
  // The flag lives in the page's header, so the page must already have been added.
  document.GetPage(page)->GetHeader()->SetFlag(ZODHeader::kOpenInZoomWidthMode, true);
}

void ControllerTest::Rebuild() {
  const RECT viewport = State().GetDeviceRect();
  State().UpdateTransform(document.GetPageExtents(view.GetCurrentPage()), &viewport);
}

void ControllerTest::OpenPages(int count, bool zoomWidth) {
  for (int i = 0; i < count; ++i) {
    if (zoomWidth) {
      AddPage(i, 100, 400);
      MarkZoomWidth(i);
    } else {
      AddPage(i, 200, 100);
    }
  }
  AttachController();
}

void ControllerTest::AttachController() {
  Open(true);
  view.SetViewportIfEmpty(RECT{0, 0, kWidth, kHeight});
  controller.SetOwner(&app);
  controller.AttachView(&view);
}

void ControllerTest::ShowFirstPage() {
  AttachController();
  controller.GotoPage(0);
  // Ends any animation the page change started, so tests begin from a settled view.
  view.FinishAnimation();
}

}  // namespace OXU::testing
