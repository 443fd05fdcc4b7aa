// The focused review as a host runs it: the band's size, the reading progress and the page in
// the bottom bar, Restart, the band's slider, what is kept from one review to the next, a
// window shrunk to nothing and a document closed while the review runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "control/CFocusViewDlg.h"
#include "control/ThumbnailPanelPackage.h"
#include "control/ViewerControlFixture.h"
#include "control/services/ZODTriadManager.h"
#include "foundation/LogManager.h"
#include "platform/win/controls/CommonControls.h"
#include "render/ZODViewState.h"
#include "support/LoggedEvents.h"
#include "support/ScratchFolder.h"
#include "ui/markup/CMrkPropsCtrl.h"
#include "ui/shell/COXColorButton.h"
#include "ui/shell/CFocusInfoCtrl.h"
#include "ui/shell/CFocusScrollCtrl.h"
#include "ui/shell/CInfobarCtrl.h"
#include "ui/shell/CPopSlider.h"
#include "ui/tasks/CRedactionbarCtrl.h"
#include "markup/model/ZODRedlineAuthor.h"
#include "markup/model/ZODRedlineDocument.h"
#include "ui/markup/ZODMarkupManager.h"
#include "view/ZODFocusController.h"
#include "view/ZODFocusView.h"
#include "view/ZODRedlineableController.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;

constexpr float kAtPageEnd = 0.995f;

class FocusReviewTest : public ViewerControlTest {
 protected:
  FocusReviewTest() {
    CLogManagerAccessor log;
    log->Reset();
    log->SetEnabled(true);
  }
  ~FocusReviewTest() override {
    CLogManagerAccessor log;
    log->SetEnabled(false);
    log->Reset();
  }
  void Open(const std::string& path = DemoPackage()) {
    Activate();
    PutFilename(path);
    ASSERT_TRUE(control->IsDocumentLoaded());
    ASSERT_NE(control->focusDialog, nullptr);
  }
  void OpenTenPages() { Open(PackageFrom(folder, "ten", NumberedPages(10))); }
  CFocusViewDlg& Review() { return *control->focusDialog; }
  HWND InfoBar() { return Review().GetFocusInfoBar()->GetHwnd(); }
  int Progress() {
    driver.PaintPending();
    return static_cast<int>(SendDlgItemMessageW(InfoBar(), CFocusInfoCtrl::kProgress, PBM_GETPOS, 0, 0));
  }
  std::u16string PageText() {
    char16_t text[64] = {};
    GetDlgItemTextW(InfoBar(), CFocusInfoCtrl::kPageText, text, 64);
    return text;
  }
  // Page Down until the band's bottom stands at the end of the page (from 0).
  void ReadToEndOf(int page) {
    ZODFocusView* view = Review().FocusView();
    for (int step = 0; step < 200; ++step) {
      driver.PaintPending();
      if (view->GetCurrentPage() == page && view->GetViewState().GetScrollBottom() >= kAtPageEnd) return;
      driver.Key(VK_NEXT);
    }
    ADD_FAILURE() << "the end of page " << page << " was never reached";
  }
  int LoggedEnds() { return testsupport::LoggedEvents(u"Focus_ViewedEntireDocument"); }

  testsupport::ScratchFolder folder;
};

// Half of the document read shows half the bar and going back keeps it; the end of the last
// page fills it and is logged once; Restart empties it at the top of the first page, and a
// second end in the same review is not logged again.
TEST_F(FocusReviewTest, TheBottomBarFollowsTheReadingAndRestartBeginsAgain) {
  OpenTenPages();
  struct Seen {
    int progress = -1;
    int page = -1;
  } half, back, end, restarted, again;
  std::u16string pageText;
  int initial = -1, endsLogged = -1, endsLoggedAgain = -1;
  float restartedTop = -1;
  const auto seen = [&] { return Seen{Progress(), Review().FocusView()->GetCurrentPage()}; };
  driver.Answer(Match::Caption(u"Verify Entire Document"),
                {Action::Run([&](HWND) {
                   initial = Progress();
                   ReadToEndOf(4);
                   half = seen();
                   pageText = PageText();
                   for (int step = 0; step < 12; ++step) driver.Key(VK_PRIOR);
                   back = seen();
                   ReadToEndOf(9);
                   end = seen();
                   endsLogged = LoggedEnds();
                   driver.ClickControl(InfoBar(), CFocusInfoCtrl::kRestart);
                   restarted = seen();
                   restartedTop = Review().FocusView()->GetViewState().GetScrollTop();
                   ReadToEndOf(9);
                   again = seen();
                   endsLoggedAgain = LoggedEnds();
                 }),
                 Action::Key(VK_ESCAPE)});
  EXPECT_EQ(viewer->ShowFocusedReview(), S_OK);
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  // The top of the first page: what the band shows of it counts as read.
  EXPECT_GT(initial, 0);
  EXPECT_LT(initial, 100);
  EXPECT_EQ(half.progress, 500);
  EXPECT_EQ(pageText, u"\n|   Page: 5 of 10");
  EXPECT_LT(back.page, half.page);
  EXPECT_EQ(back.progress, 500) << "going back keeps the progress";
  EXPECT_EQ(end.progress, 1000);
  EXPECT_EQ(endsLogged, 1);
  EXPECT_EQ(restarted.progress, initial) << "nothing but the first page's top counts";
  EXPECT_EQ(restarted.page, 0);
  EXPECT_LT(restartedTop, 0.01f) << "the top of the first page";
  EXPECT_EQ(again.progress, 1000);
  EXPECT_EQ(endsLoggedAgain, 1) << "a second end in the same review";
}

// Closed and opened again, the review comes back where the window was, where it stood and
// with its progress, without the hints; the control's own view kept its page meanwhile.
TEST_F(FocusReviewTest, ReopeningRestoresThePlaceThePositionAndTheProgress) {
  OpenTenPages();
  ASSERT_EQ(viewer->put_CurrentPageNumber(3), S_OK);
  driver.PaintPending();
  struct Seen {
    RECT place{};
    int page = -1;
    float top = -1;
    int progress = -1;
    int activePage = -1;
  } first, second;
  const auto record = [&](Seen& seen, HWND review) {
    GetWindowRect(review, &seen.place);
    seen.page = Review().FocusView()->GetCurrentPage();
    seen.top = Review().FocusView()->GetViewState().GetScrollTop();
    seen.progress = Progress();
    seen.activePage = control->GetCurrentPageNumber();
  };
  driver.Answer(Match::Caption(u"Verify Entire Document"), {Action::Run([&](HWND review) {
                                                              MoveWindow(review, 40, 30, 700, 520, TRUE);
                                                              for (int step = 0; step < 12; ++step) driver.Key(VK_NEXT);
                                                              record(first, review);
                                                            }),
                                                            Action::Key(VK_ESCAPE)});
  EXPECT_EQ(viewer->ShowFocusedReview(), S_OK);
  EXPECT_EQ(control->GetCurrentPageNumber(), 3) << "the control's own view is back at its page";
  driver.Answer(Match::Caption(u"Verify Entire Document"), {Action::Run([&](HWND review) { record(second, review); }),
                                                            Action::Key(VK_ESCAPE)});
  EXPECT_EQ(viewer->ShowFocusedReview(), S_OK);
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_GT(first.page, 0);
  EXPECT_EQ(first.activePage, first.page + 1) << "the control answers with the review's page";
  EXPECT_EQ(second.place.left, 40);
  EXPECT_EQ(second.place.top, 30);
  EXPECT_EQ(second.place.right - second.place.left, 700);
  EXPECT_EQ(second.place.bottom - second.place.top, 520);
  EXPECT_EQ(second.page, first.page);
  EXPECT_FLOAT_EQ(second.top, first.top);
  EXPECT_EQ(second.progress, first.progress);
  EXPECT_GT(second.progress, 0);
}

// The band's slider opens over Focus Size: its bottom end gives the smallest band, its top end
// the largest, and the drawing area's band follows at once.
TEST_F(FocusReviewTest, TheSliderSetsTheBandBetweenItsEnds) {
  OpenTenPages();
  struct Seen {
    int32_t size = 0;
    LONG band = 0;
  };
  std::vector<Seen> seen;
  HWND focusAfter = nullptr, area = nullptr;
  const auto slideTo = [&](UINT key) {
    driver.Answer(Match::Dialog(CPopSlider::kTemplate),
                  {Action::Key(key), Action::Run([&](HWND) {
                     seen.push_back({Review().GetFocusSize(), 0});
                   }),
                   Action::Key(VK_RETURN)});
    driver.ClickControl(InfoBar(), CFocusInfoCtrl::kFocusSize);
    RECT band = Review().GetBand();
    seen.back().band = band.bottom - band.top;
  };
  driver.Answer(Match::Caption(u"Verify Entire Document"), {Action::Run([&](HWND) {
                                                              slideTo(VK_HOME);
                                                              slideTo(VK_END);
                                                              focusAfter = GetFocus();
                                                              area = Review().GetDrawingArea();
                                                            }),
                                                            Action::Key(VK_ESCAPE)});
  EXPECT_EQ(viewer->ShowFocusedReview(), S_OK);
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(focusAfter, area) << "the keys go on to the reading";
  EXPECT_EQ(seen[0].size, 50);
  EXPECT_EQ(seen[0].band, 50);
  EXPECT_EQ(seen[1].size, 200);
  EXPECT_EQ(seen[1].band, 200);
}

// The review takes the page and view changes, redraw requests and tool changes (which its
// redaction tools bar follows) for itself; others, such as the start of a text edit, still
// reach the control.
TEST_F(FocusReviewTest, TakesItsOwnEngineEventsAndLeavesTheRest) {
  OpenTenPages();
  const struct {
    int code;
    bool taken;
  } cases[] = {{1, true}, {2, true}, {5, true}, {6, true}, {18, true}, {15, true}, {7, false}, {11, false}};
  driver.Answer(Match::Caption(u"Verify Entire Document"), {Action::Run([&](HWND) {
                                                              for (const auto& c : cases)
                                                                EXPECT_EQ(Review().FilterEngineEvent(c.code, 0), c.taken)
                                                                    << c.code;
                                                            }),
                                                            Action::Key(VK_ESCAPE)});
  EXPECT_EQ(viewer->ShowFocusedReview(), S_OK);
  EXPECT_FALSE(Review().FilterEngineEvent(6, 0)) << "no review runs";
}

// The review has its own redaction tools bar at the left of the band for as long as it runs,
// even when the host chose another left bar: its tools act on the review's controller, Escape
// pressed on a tool's button ends the review, and the host's choice comes back afterwards.
TEST_F(FocusReviewTest, HasItsOwnRedactionToolsBarWhileItRuns) {
  OpenTenPages();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  ASSERT_EQ(control->redactionBarOwner.GetToolBarType(), 0) << "the host's left bar is the markup tools";
  ZODController* ownController = control->GetTriadManager()->GetController();
  const int ownTool = ownController->GetMouseTool();
  HWND bar = nullptr;
  bool visible = false;
  LONG_PTR style = 0, extendedStyle = 0;
  RECT barPlace{}, areaPlace{};
  int toolAfterClick = -1;
  bool focusOnBar = false;
  driver.Answer(Match::Caption(u"Verify Entire Document"),
                {Action::Run([&](HWND review) {
                   ASSERT_NE(Review().GetRedactionBar(), nullptr);
                   bar = Review().GetRedactionBar()->GetHwnd();
                   ASSERT_EQ(GetParent(bar), review);
                   visible = IsWindowVisible(bar) != FALSE;
                   style = GetWindowLongPtrW(bar, GWL_STYLE);
                   extendedStyle = GetWindowLongPtrW(bar, GWL_EXSTYLE);
                   GetWindowRect(bar, &barPlace);
                   GetWindowRect(Review().GetDrawingArea(), &areaPlace);
                   driver.ClickControl(bar, CRedactionbarCtrl::kSelectTool);
                   toolAfterClick = Review().FocusController()->GetMouseTool();
                   focusOnBar = IsChild(bar, GetFocus()) != FALSE;
                 }),
                 // The clicked button keeps the keyboard, and Escape still ends the review.
                 Action::Key(VK_ESCAPE)});
  EXPECT_EQ(viewer->ShowFocusedReview(), S_OK);
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_TRUE(visible);
  EXPECT_NE(style & DS_CONTROL, 0);
  EXPECT_NE(extendedStyle & WS_EX_CONTROLPARENT, 0);
  EXPECT_EQ(barPlace.right - barPlace.left, CRedactionbarCtrl::kThickness);
  EXPECT_EQ(barPlace.right, areaPlace.left) << "the bar stands left of the band";
  EXPECT_EQ(barPlace.top, areaPlace.top);
  EXPECT_EQ(barPlace.bottom, areaPlace.bottom);
  EXPECT_EQ(toolAfterClick, ZODRedlineableController::kToolEdit) << "the bar's Select tool";
  EXPECT_TRUE(focusOnBar);
  EXPECT_EQ(ownController->GetMouseTool(), ownTool) << "the control's own controller keeps its tool";
  EXPECT_EQ(Review().GetRedactionBar(), nullptr);
  EXPECT_FALSE(IsWindow(bar));
  EXPECT_EQ(control->redactionBarOwner.GetToolBarType(), 0) << "the host's choice is back";
}

// The information bar runs across the top, the redaction tools and the scroll buttons down the
// sides of the drawing area, the bottom bar across the bottom; a window smaller than 600 x 300
// is laid out as if it had that size, its bars cut off at its edges.
TEST_F(FocusReviewTest, TheBarsStandAroundTheDrawingArea) {
  OpenTenPages();
  struct Place {
    int left, top, width, height;
    bool operator==(const Place&) const = default;
  };
  const auto placeOf = [](HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return Place{r.left, r.top, r.right - r.left, r.bottom - r.top};
  };
  const struct {
    int clientWidth, clientHeight;
  } sizes[] = {{900, 500}, {400, 200}};
  std::vector<std::vector<Place>> seen;
  driver.Answer(Match::Caption(u"Verify Entire Document"),
                {Action::Run([&](HWND review) {
                   for (const auto& size : sizes) {
                     RECT frame{0, 0, size.clientWidth, size.clientHeight};
                     AdjustWindowRectEx(&frame, GetWindowLongW(review, GWL_STYLE), FALSE, GetWindowLongW(review, GWL_EXSTYLE));
                     SetWindowPos(review, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                                  SWP_NOMOVE | SWP_NOZORDER);
                     RECT client{};
                     GetClientRect(review, &client);
                     EXPECT_EQ(client.right, size.clientWidth);
                     seen.push_back({placeOf(Review().GetInfoBar()->GetHwnd()), placeOf(Review().GetRedactionBar()->GetHwnd()),
                                     placeOf(Review().GetDrawingArea()), placeOf(Review().GetFocusScrollBar()->GetHwnd()),
                                     placeOf(InfoBar())});
                   }
                 }),
                 Action::Key(VK_ESCAPE)});
  EXPECT_EQ(viewer->ShowFocusedReview(), S_OK);
  ASSERT_EQ(seen.size(), 2u);
  // Information bar, redaction tools, drawing area, scroll buttons, bottom bar.
  const std::vector<Place> wide = {{0, 0, 900, 28}, {0, 28, 41, 432}, {41, 28, 832, 432}, {873, 28, 27, 432}, {0, 460, 900, 40}};
  const std::vector<Place> small = {{0, 0, 600, 28}, {0, 28, 41, 232}, {41, 28, 532, 232}, {573, 28, 27, 232}, {0, 260, 600, 40}};
  EXPECT_EQ(seen[0], wide);
  EXPECT_EQ(seen[1], small);
}

// The review's information bar has its own markup properties bar, which shows the blockout
// tool's colour: when the defaults change on the review's controller, the engine's event shows
// the new colour there. The review's bars are drawn on their background pictures.
TEST_F(FocusReviewTest, TheInformationBarShowsTheReviewsMarkupDefaults) {
  OpenTenPages();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  bool barShown = false, propsShown = false, taken = false;
  HWND propsParent = nullptr;
  COLORREF before = 0, after = 0, bottomEdge = 0, bottomLow = 0, side = 0;
  HWND infoBar = nullptr;
  driver.Answer(Match::Caption(u"Verify Entire Document"),
                {Action::Run([&](HWND review) {
                   CInfobarCtrl* bar = Review().GetInfoBar();
                   ASSERT_NE(bar, nullptr);
                   infoBar = bar->GetHwnd();
                   EXPECT_EQ(GetParent(infoBar), review);
                   EXPECT_NE(GetWindowLongPtrW(infoBar, GWL_STYLE) & WS_TABSTOP, 0);
                   EXPECT_NE(GetWindowLongPtrW(infoBar, GWL_EXSTYLE) & WS_EX_CONTROLPARENT, 0);
                   barShown = IsWindowVisible(infoBar) != FALSE;
                   CMrkPropsCtrl* props = Review().GetMarkupPropsBar();
                   ASSERT_NE(props, nullptr);
                   ASSERT_NE(props, control->markupPropsBar.get()) << "a bar of the review's own";
                   propsParent = GetParent(props->GetHwnd());
                   propsShown = IsWindowVisible(props->GetHwnd()) != FALSE;
                   auto* colour = dynamic_cast<COXColorButton*>(props->FindControlByDlgId(CMrkPropsCtrl::kColor));
                   ASSERT_NE(colour, nullptr);
                   before = colour->GetColor();
                   Review().FocusController()->SetBlockoutColor(DLColor(10, 200, 30), false);
                   taken = Review().FilterEngineEvent(1, 0);
                   after = colour->GetColor();
                   driver.PaintPending();
                   CFocusInfoCtrl* bottom = Review().GetFocusInfoBar();
                   bottomEdge = GetPixel(bottom->GetBackBufferDC(), 2, 0);
                   bottomLow = GetPixel(bottom->GetBackBufferDC(), 2, 39);
                   side = GetPixel(Review().GetFocusScrollBar()->GetBackBufferDC(), 0, 400);
                 }),
                 Action::Key(VK_ESCAPE)});
  EXPECT_EQ(viewer->ShowFocusedReview(), S_OK);
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_TRUE(barShown);
  EXPECT_EQ(propsParent, infoBar) << "in the information bar's row";
  EXPECT_TRUE(propsShown) << "the blockout tool's colour is a markup property";
  EXPECT_TRUE(taken);
  EXPECT_NE(before, RGB(10, 200, 30));
  EXPECT_EQ(after, RGB(10, 200, 30));
  // The bottom bar's picture: a darker line where it meets the drawing area, then blue-grey
  // lightening downwards; the side bars' lightens across them.
  EXPECT_EQ(bottomEdge, RGB(150, 148, 196));
  EXPECT_EQ(bottomLow, RGB(244, 244, 250));
  EXPECT_EQ(side, RGB(222, 221, 246));
  EXPECT_EQ(Review().GetInfoBar(), nullptr);
  EXPECT_FALSE(IsWindow(infoBar));
}

// The control's find bar is hidden while the review runs and comes back afterwards; one the
// host hid stays hidden.
TEST_F(FocusReviewTest, HidesTheFindBarWhileItRuns) {
  OpenTenPages();
  CUICustomizationManager& customization = *control->GetCustomization();
  for (const bool hostHid : {false, true}) {
    ASSERT_EQ(viewer->DisplayCtrl(1300, hostHid ? 0 : 1), S_OK);
    bool hiddenDuring = false;
    driver.Answer(Match::Caption(u"Verify Entire Document"),
                  {Action::Run([&](HWND) { hiddenDuring = customization.IsCtrlHidden(1300); }), Action::Key(VK_ESCAPE)});
    EXPECT_EQ(viewer->ShowFocusedReview(), S_OK);
    EXPECT_TRUE(hiddenDuring) << hostHid;
    EXPECT_EQ(customization.IsCtrlHidden(1300), hostHid);
  }
}

// Characters whose codes are those of navigation keys (End, Home, the arrows, Delete, the
// keypad's plus and minus) are typed into a text in the band like any other: only the key
// presses are the tools'.
TEST_F(FocusReviewTest, CharactersSharingNavigationKeyCodesAreTyped) {
  OpenTenPages();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  const std::u16string typed = u"#$%&'(.km";
  driver.Answer(Match::Caption(u"Verify Entire Document"),
                {Action::Run([&](HWND) {
                   Review().FocusController()->SetMouseTool(ZODRedlineableController::kToolText);
                   const RECT band = Review().GetBand();
                   driver.Drag(Review().GetDrawingArea(), POINT{100, band.top + 20}, POINT{400, band.bottom - 20});
                   driver.Type(typed);
                   Review().FocusController()->SetMouseTool(ZODRedlineableController::kToolEdit);
                 }),
                 Action::Key(VK_ESCAPE)});
  EXPECT_EQ(viewer->ShowFocusedReview(), S_OK);
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  std::vector<std::u16string> texts;
  for (const auto& author : control->markupManager->GetEditMarkup()->GetPage(0)->GetAuthors())
    for (const auto& element : author->GetElements())
      element->RewriteTexts([&](DLString& text) {
        texts.emplace_back(text.GetData());
        return false;
      });
  EXPECT_NE(std::find(texts.begin(), texts.end(), typed), texts.end()) << texts.size() << " texts on the page";
}

// The host closes the document while the review shows it: the review ends at once and the
// control's own (emptied) view is back; a document opened next is reviewed as usual.
TEST_F(FocusReviewTest, ADocumentClosedDuringTheReviewEndsIt) {
  OpenTenPages();
  ZODTriadManager* triad = control->GetTriadManager();
  bool wasFocused = false;
  driver.Answer(Match::Caption(u"Verify Entire Document"), {Action::Run([&](HWND) {
                                                              wasFocused = triad->GetActiveView() != triad->GetView();
                                                              EXPECT_EQ(viewer->CloseFile(), S_OK);
                                                            })});
  EXPECT_EQ(viewer->ShowFocusedReview(), S_OK);
  EXPECT_TRUE(wasFocused);
  EXPECT_FALSE(control->focusMode);
  EXPECT_EQ(triad->GetActiveView(), triad->GetView());
  OpenTenPages();
  driver.Answer(Match::Caption(u"Verify Entire Document"), {Action::Key(VK_NEXT), Action::Key(VK_ESCAPE)});
  EXPECT_EQ(viewer->ShowFocusedReview(), S_OK);
  EXPECT_EQ(driver.PendingAnswers(), 0u);
}

TEST_F(FocusReviewTest, TheBandSizeIsKeptWithinItsRangeAndFromOneReviewToTheNext) {
  Open();
  CFocusViewDlg& review = *control->focusDialog;
  EXPECT_EQ(review.GetFocusSize(), 123);
  const struct {
    int64_t asked;
    int32_t kept;
  } cases[] = {{100, 100}, {300, 200}, {0, 50}, {99999999999LL, 200}, {-5, 50}};
  for (const auto& c : cases) {
    review.SetFocusSize(c.asked);
    EXPECT_EQ(review.GetFocusSize(), c.kept) << c.asked;
  }
}

// Each review starts with the band the host's option 1 gives, kept within its range, and leaves
// the size it ended with in the option.
TEST_F(FocusReviewTest, EachReviewTakesItsBandFromTheHostsOption) {
  Open();
  CFocusViewDlg& review = *control->focusDialog;
  // Numbers too large or negative, and a text of a million digits, are kept within the range.
  const struct {
    std::u16string option;
    int32_t band;
  } cases[] = {{u"0x64", 100}, {u"300", 200}, {u"", 50}, {u"99999999999", 200}, {u"-5", 50},
               {u"0x100000064", 200}, {std::u16string(1 << 20, u'9'), 200}};
  for (const auto& c : cases) {
    ASSERT_EQ(viewer->SetFocusedReviewOption(1, com::Bstr(c.option).Get()), S_OK);
    driver.Answer(Match::Caption(u"Verify Entire Document"), {Action::End(IDCANCEL)});
    EXPECT_EQ(viewer->ShowFocusedReview(), S_OK);
    EXPECT_EQ(review.GetFocusSize(), c.band) << c.option.size();
    BSTR kept = nullptr;
    ASSERT_EQ(viewer->GetFocusedReviewOption(1, &kept), S_OK);
    EXPECT_EQ(com::BstrView(kept), DLString(c.band).GetData());
    SysFreeString(kept);
  }
}

// Shrunk to one pixel and grown back, the window keeps drawing the band inside its area, and
// the control's own view comes back afterwards.
TEST_F(FocusReviewTest, AWindowShrunkToOnePixelAndBackKeepsRunning) {
  Open();
  ZODTriadManager* triad = control->GetTriadManager();
  auto* ownView = triad->GetView();
  RECT place{};
  driver.Answer(Match::Caption(u"Verify Entire Document"),
                {Action::Run([&](HWND review) {
                   GetWindowRect(review, &place);
                   MoveWindow(review, place.left, place.top, 1, 1, TRUE);
                   driver.PaintPending();
                   MoveWindow(review, place.left, place.top, place.right - place.left, place.bottom - place.top, TRUE);
                   driver.PaintPending();
                 }),
                 Action::Key(VK_NEXT), Action::End(IDCANCEL)});
  EXPECT_EQ(viewer->ShowFocusedReview(), S_OK);
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_GT(place.bottom - place.top, 1);
  EXPECT_EQ(triad->GetView(), ownView);
}

// Without a document, and while a review runs, asking for one opens no window: the driver has
// no answer for a second one, and its watchdog would fail the test.
TEST_F(FocusReviewTest, OpensNoWindowWithoutADocumentOrWhileOneRuns) {
  Activate();
  EXPECT_EQ(viewer->ShowFocusedReview(), S_OK);
  PutFilename(DemoPackage());
  ASSERT_TRUE(control->IsDocumentLoaded());
  ZODTriadManager* triad = control->GetTriadManager();
  auto* ownView = triad->GetView();
  bool stillFocused = false;
  driver.Answer(Match::Caption(u"Verify Entire Document"), {Action::Run([&](HWND) {
                                                              EXPECT_EQ(viewer->ShowFocusedReview(), S_OK);
                                                              stillFocused = control->focusMode;
                                                            }),
                                                            Action::End(IDCANCEL)});
  EXPECT_EQ(viewer->ShowFocusedReview(), S_OK);
  EXPECT_TRUE(stillFocused) << "the second request left the running review alone";
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_EQ(triad->GetView(), ownView);
}

}  // namespace
}  // namespace OXU::testing
