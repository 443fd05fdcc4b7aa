// The document drawing window with markups open for review: the host's mouse events on the view
// and on the markup entity under the pointer, the screen-capture guard's notice, and what the
// hover pop-up shows and where.
#include <gtest/gtest.h>

#include "MarkupFilesFixture.h"
#include "control/CDocumentDrawingWnd.h"
#include "control/HoverText.h"
#include "foundation/Guid.h"
#include "markup/model/CRedlineElement.h"
#include "control/services/ZODTriadManager.h"
#include "platform/win/Win.h"
#include "view/ZODController.h"

namespace OXU::testing {
namespace {

constexpr DISPID kMarkupEntityMouseEvent = 83;
constexpr DISPID kViewMouseEvent = 86;

struct MarkupEvent {
  std::u16string id;
  long event;
};

class DrawingWindowTest : public MarkupFilesTest {
 protected:
  // The demo package with two touching markups open for review, A left of B.
  void OpenWithTwoMarkups() {
    Open();
    const std::string file = WriteMarkupFile(
        "two.xml", {{"Blockout", u"a", 0.2, 0.3, 0.4, 0.6}, {"Blockout", u"b", 0.4, 0.3, 0.6, 0.6}});
    Call(&IOrlixClientXView_1::put_MrkReviewFilename, file);
    driver.Advance(kOpeningAnimation);
    drawing = control->GetDocumentDrawingWindow()->GetHwnd();
    log->reply = [this](DISPID id, DISPPARAMS& params) {
      if (id == kMarkupEntityMouseEvent && params.cArgs == 5)
        markupEvents.push_back({std::u16string(com::BstrView(params.rgvarg[4].bstrVal)), params.rgvarg[3].lVal});
      if (id == kViewMouseEvent && params.cArgs == 4) viewEvents.push_back(params.rgvarg[3].lVal);
    };
  }
  // A client point of the drawing window over a markup, scanning from the left edge or the
  // right; the markup's id.
  POINT PointOnMarkup(bool fromLeft, std::u16string& id) {
    RECT client{};
    GetClientRect(drawing, &client);
    ZODController* controller = control->triadManager->GetController();
    for (int step = 0; step < client.right; step += 3) {
      const int x = fromLeft ? step : client.right - 1 - step;
      for (int y = 0; y < client.bottom; y += 3) {
        bool edge = false;
        if (CRedlineElement* markup = controller->HitTestMarkup(x, y, edge)) {
          id = System::GuidToHexString(markup->GetGuid()).GetData();
          return POINT{fromLeft ? x + 6 : x - 6, y + 6};
        }
      }
    }
    ADD_FAILURE() << "no markup under the pointer anywhere";
    return POINT{0, 0};
  }
  std::vector<long> MarkupEventIds(bool withMoves) const {
    std::vector<long> ids;
    for (const MarkupEvent& e : markupEvents)
      if (withMoves || e.event > 2) ids.push_back(e.event);
    return ids;
  }

  HWND drawing = nullptr;
  std::vector<MarkupEvent> markupEvents;
  std::vector<long> viewEvents;
};

TEST_F(DrawingWindowTest, DoubleClickOnAMarkupIsReportedOnceWithItsClick) {
  OpenWithTwoMarkups();
  std::u16string id;
  const POINT on = PointOnMarkup(true, id);
  driver.DblClick(drawing, on);
  // The first press and release, then the double click with its own press, release and click;
  // the release that ends the double click adds nothing.
  EXPECT_EQ(MarkupEventIds(false), (std::vector<long>{3, 4, 7, 3, 4, 7, 9}));
  for (const MarkupEvent& e : markupEvents) EXPECT_EQ(e.id, id);
  std::vector<long> clicks;
  for (long e : viewEvents)
    if (e > 2) clicks.push_back(e);
  EXPECT_EQ(clicks, (std::vector<long>{3, 4, 7, 3, 4, 7, 9}));
}

TEST_F(DrawingWindowTest, MovingFromOneMarkupOntoAnotherLeavesTheFirstBeforeEnteringTheSecond) {
  OpenWithTwoMarkups();
  std::u16string a, b;
  const POINT onA = PointOnMarkup(true, a);
  const POINT onB = PointOnMarkup(false, b);
  ASSERT_NE(a, b);
  driver.Move(drawing, onA);
  markupEvents.clear();
  driver.Move(drawing, onB);
  ASSERT_EQ(markupEvents.size(), 3u);
  EXPECT_EQ(markupEvents[0].id, a);
  EXPECT_EQ(markupEvents[0].event, 2);
  EXPECT_EQ(markupEvents[1].id, b);
  EXPECT_EQ(markupEvents[1].event, 1);
  EXPECT_EQ(markupEvents[2].id, b);
  EXPECT_EQ(markupEvents[2].event, 0);
}

TEST_F(DrawingWindowTest, PrintScreenShowsTheNoticeUntilAClick) {
  OpenWithTwoMarkups();
  ScreenCaptureEntry& entry = control->GetDocumentDrawingWindow()->CaptureEntry();
  entry.enabled = true;
  KBDLLHOOKSTRUCT key{};
  key.vkCode = VK_SNAPSHOT;
  ScreenCaptureGuard::Instance().OnKeyboardEvent(HC_ACTION, key);
  EXPECT_FALSE(entry.imageVisible);
  RECT client{};
  GetClientRect(drawing, &client);
  const POINT centre{client.right / 2, client.bottom / 2};
  driver.PaintPending();
  // The notice box is black inside its frame, 220 by 40 around the centre.
  EXPECT_EQ(driver.Pixel(drawing, POINT{centre.x - 100, centre.y - 20}), 0x000000u);
  EXPECT_EQ(driver.Pixel(drawing, POINT{centre.x + 100, centre.y + 10}), 0x000000u);
  EXPECT_NE(driver.Pixel(drawing, POINT{centre.x - 120, centre.y}), 0x000000u);
  driver.Click(drawing, POINT{10, 10});
  EXPECT_TRUE(entry.imageVisible);
  driver.PaintPending();
  EXPECT_NE(driver.Pixel(drawing, POINT{centre.x - 100, centre.y - 20}), 0x000000u);
}

TEST(HoverTextTest, LongAndControlTextIsBoundedAndCleaned) {
  const DLString link(std::u16string(150, u'a').c_str());
  const DLString shown = HoverEntityText(DLString(u"Hyperlink:"), link);
  EXPECT_EQ(std::u16string(shown.GetData()), u"Hyperlink:\r\n" + std::u16string(100, u'a') + u"...");
  EXPECT_EQ(std::u16string(HoverEntityText(DLString(), DLString(u"one\ntwo\r\nthree\x01")).GetData()),
            u"one\r\ntwo\r\nthree ");
  EXPECT_EQ(std::u16string(HoverEntityText(DLString(), DLString(u"\nfirst")).GetData()), u"\nfirst");
  const DLString huge(std::u16string(1 << 20, u'\x07').c_str());
  EXPECT_EQ(HoverEntityText(DLString(), huge).GetLength(), 103);
}

TEST(HoverTextTest, PopUpSitsBelowRightOfThePointerOrInsideTheEdges) {
  const RECT client{0, 0, 400, 300};
  const SIZE popup{100, 40};
  struct Case {
    int x, y;
    LONG left, top;
  };
  for (const Case& c : {Case{50, 60, 60, 65}, Case{350, 60, 295, 65}, Case{50, 280, 60, 255}, Case{390, 290, 295, 255}}) {
    const POINT place = HoverPopupPlace(c.x, c.y, popup, client);
    EXPECT_EQ(place.x, c.left) << c.x << "," << c.y;
    EXPECT_EQ(place.y, c.top) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace OXU::testing
