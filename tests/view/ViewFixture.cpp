/*
 * Supplies what the view tests share: a host that records calls, pages written record by record,
 * and the wiring between the parts. SetUp attaches the host to the application, AddPage fills the
 * document, Open joins it to the view, and TearDown parts them again. PixelAt reads single pixels
 * back for comparison.
 */
#include "view/ViewFixture.h"

#include <algorithm>

#include "displaylist/elements/ZODDrawHyperLink.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "platform/kernel/clock.h"

namespace OXU::testing {

bool RecordingHost::GetBusyImages(const void* data[4], uint32_t sizes[4]) {
  if (busyPictures.size() != 4) return false;
  for (size_t i = 0; i < 4; ++i) {
    // The pointers lead into busyPictures and hold only while that vector is left unchanged.
    data[i] = busyPictures[i].data();
    sizes[i] = static_cast<uint32_t>(busyPictures[i].size());
  }
  return true;
}

int RecordingHost::Count(int code) const { return static_cast<int>(std::count(events.begin(), events.end(), code)); }

DLColor PixelAt(const CColorRasterImage& image, int x, int y) {
  // Rows are stored bottom up with blue first: in an image 200 high, y = 0 is row 199. The point
  // must lie inside the image.
  const uint8_t* pixel = image.GetBits() + static_cast<size_t>(image.GetHeight() - 1 - y) * image.GetStride() +
                         static_cast<size_t>(x) * image.GetBytesPerPixel();
  return DLColor(pixel[2], pixel[1], pixel[0]);
}

void ViewTest::SetUp() {
  kernel::UseVirtualClock();
  app.Attach(&host, false);
}

void ViewTest::TearDown() {
  view.DetachDocument(&document);
  kernel::UseRealClock();
}

void ViewTest::AddPage(int index, float width, float height, const char16_t* text, int32_t linkType) {
  // A failed ASSERT leaves AddPage only; the calling test goes on.
  ASSERT_EQ(document.CreatePage(DLString(), DLString(), index), 0);
  ZODPage& page = *document.GetPage(index);
  PageRecordWriter w(page);
  w.Header(width, height, 0.01f);
  // A frame along the page's edges: what the page shows is the whole page.
  w.PenColor(kInk);
  w.PenWidth(0.0f);
  const DLPoint frame[4] = {{0, 0}, {width, 0}, {width, height}, {0, height}};
  w.Polyline(frame, 4, true);
  w.SolidBrush(kInk);
  // From a quarter to three quarters of each side: on a 200 x 100 page, (50, 25) to (150, 75).
  const DLPoint square[4] = {{width / 4, height / 4}, {width * 3 / 4, height / 4}, {width * 3 / 4, height * 3 / 4},
                             {width / 4, height * 3 / 4}};
  w.Polygon(square, 4, false);
  const DLInsertHyperLink link{4, square, u"Square", u"https://example.com/square", linkType};
  w.Insert(TypeCode::kHyperLink, &link);
  if (text != nullptr) {
    w.TextFont(u"Arial", height / 10, DLColor(0, 0, 0));
    w.Text(text, DLPoint(width / 10, height / 10), 0.0f);
  }
  w.End();
}

void ViewTest::Open(bool main) {
  if (main) view.CreateMagnifier();
  view.SetOwner(&app);
  view.AttachDocument(&document);
}

void ViewTest::OpenMainView(ZODView& target) {
  target.CreateMagnifier();
  target.SetOwner(&app);
  target.AttachDocument(&document);
  target.SetViewportIfEmpty(RECT{0, 0, 400, 200});
}

void ViewTest::AddSearchPages() {
  AddPage(0, 200, 100, u"alpha beta");
  AddPage(1, 200, 100, u"gamma");
  AddPage(2, 200, 100, u"beta delta");
}

void ViewTest::SetZoom(float zoom) {
  // Changing a copy of the whole state leaves its other values as the view had them.
  ZODViewState state = view.GetViewState();
  state.SetZoom(zoom);
  view.SetViewState(state);
}

}  // namespace OXU::testing
