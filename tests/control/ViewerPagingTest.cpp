// The host drives the view of the open demo package (three pages): paging by member and by
// number, a missing page file, fitting, rotating, the display switches, the mouse tool,
// animation and paper view settings, the viewport as the host reads and restores it, and the
// facts of a page.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "control/CDocumentDrawingWnd.h"
#include "control/MouseToolCommands.h"
#include "control/services/CControlParameters.h"
#include "control/OxtPackage.h"
#include "control/ViewerControlFixture.h"
#include "control/services/CDLOXErrorManager.h"
#include "control/services/COXErrorDlg.h"
#include "control/services/ZODTriadManager.h"
#include "platform/win/Win.h"
#include "platform/win/dialogs/Dialogs.h"
#include "render/ZODViewState.h"
#include "view/DisplayOptionKeys.h"
#include "support/ScratchFolder.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;

// Ids of the events the control fires when a save of the view ends. The event log counts by these
// ids, so a refused save is told from a finished one even though both calls answer S_OK.
constexpr DISPID kSaveViewAsFailure = 20;
constexpr DISPID kSaveViewAsSuccess = 21;

class ViewerPagingTest : public ViewerControlTest {
 protected:
  // Asks through the host's own property, which counts pages from 1. The 0 it starts with is no
  // page number, so a getter that writes nothing cannot pass for a valid page.
  int Page() {
    INT page = 0;
    EXPECT_EQ(viewer->get_CurrentPageNumber(&page), S_OK);
    return page;
  }
  // Lets a running animation end. Call it after a turn or a change of viewport and before reading
  // the result, or the value read is one from the middle of the movement.
  void Settle() { driver.Advance(kOpeningAnimation); }
  // A reference to the live state, not a copy: SetRotation through it changes the view itself. It
  // takes radians, whereas Rotation() below answers in degrees.
  ZODViewState& State() { return control->triadManager->GetView()->GetViewState(); }
  double Rotation() { return control->triadManager->GetController()->GetRotation(); }
  // Every error dialog is answered with OK, its text kept.
  void AnswerErrors(std::u16string& text) {
    // Queues one answer for one dialog, so it must be called before the step that fails.
    // PendingAnswers() back at 0 afterwards proves that the dialog appeared. The text is read
    // before OK is clicked, while the dialog still exists, and the caller's string must outlive
    // the queued answer because it is held by reference.
    driver.Answer(Match::Dialog(COXErrorDlg::kTemplate), {Action::Run([&text](HWND dialog) {
                                                            char16_t buffer[512] = u"";
                                                            // The count includes the closing zero, so at most
                                                            // 511 characters are kept; a longer message is cut.
                                                            GetWindowTextW(GetDlgItem(dialog, COXErrorDlg::kText), buffer, 512);
                                                            text = buffer;
                                                          }),
                                                          Action::Click(COXErrorDlg::kOk)});
  }
};

// Running past an end and asking for a page outside 1 to 3 both answer S_OK and leave the page
// alone, so a host learns of the refusal only by reading the page number back.
TEST_F(ViewerPagingTest, PagingStopsAtBothEndsAndRefusesPagesTheDocumentDoesNotHave) {
  Open();
  ASSERT_EQ(control->GetTotalPages(), 3);
  EXPECT_EQ(viewer->PreviousPage(), S_OK);
  EXPECT_EQ(Page(), 1) << "no wrap to the last page";
  EXPECT_EQ(viewer->NextPage(), S_OK);
  EXPECT_EQ(viewer->NextPage(), S_OK);
  EXPECT_EQ(Page(), 3);
  EXPECT_EQ(viewer->NextPage(), S_OK);
  EXPECT_EQ(Page(), 3) << "no wrap to the first page";
  // The nearest numbers outside the valid range on both sides, and a negative one. Page 3 is
  // showing, so a clamp to the first page would be noticed.
  for (INT number : {0, 4, -1}) {
    EXPECT_EQ(viewer->put_CurrentPageNumber(number), S_OK);
    EXPECT_EQ(Page(), 3) << number;
  }
  // The inner call does report the refusal, by returning false, where the host's property answers
  // S_OK.
  EXPECT_FALSE(control->ChangePage(3, COrlixXView::PageStep::kTo));
  EXPECT_EQ(Page(), 3);
  EXPECT_TRUE(control->GoToFirstPage());
  EXPECT_EQ(Page(), 1);
  EXPECT_TRUE(control->GoToLastPage());
  EXPECT_EQ(Page(), 3);
  // A kept view of a page the document no longer has goes to the nearest page.
  control->viewStateOwner.SetCurrentPageNumber(0);
  EXPECT_EQ(Page(), 1);
  // Written straight to the kept state, past put_CurrentPageNumber, which would refuse 9 and keep
  // the old page. Here 9 becomes 3, just as 0 became 1 above.
  control->viewStateOwner.SetCurrentPageNumber(9);
  EXPECT_EQ(Page(), 3);
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  // A refused page number is no error: nothing was recorded and no dialog was shown.
  EXPECT_TRUE(control->GetErrorManager()->GetErrors().empty());

}

TEST_F(ViewerPagingTest, ANumberGivenBeforeTheOpenIsTheStartPage) {
  Activate();
  // With no document there is no page count to check against, so the number is kept and takes
  // effect when the file is opened.
  EXPECT_EQ(viewer->put_CurrentPageNumber(2), S_OK);
  PutFilename(DemoPackage());
  EXPECT_EQ(Page(), 2);
}

// A page chosen while the first page still grows into place is the page shown afterwards.
TEST_F(ViewerPagingTest, APageChosenDuringTheOpeningAnimationStays) {
  Activate();
  // Each byte of the path becomes one UTF-16 unit, which is right for ASCII paths only.
  com::Bstr name(std::u16string(DemoPackage().begin(), DemoPackage().end()));
  ASSERT_EQ(viewer->put_Filename(name.Get()), S_OK);
  // Guards the premise: if the animation were already over, the page change below would prove
  // nothing about one made during it.
  ASSERT_TRUE(control->triadManager->GetView()->IsAnimating());
  EXPECT_EQ(viewer->put_CurrentPageNumber(3), S_OK);
  Settle();
  // Paints at once if anything is waiting to be painted, so a paint that brought the first page
  // back would show in the checks below.
  UpdateWindow(control->GetDocumentDrawingWindow()->GetHwnd());
  EXPECT_EQ(Page(), 3);
  // The view counts pages from 0, so its 2 is the host's 3. Both are checked because the number
  // and the page drawn could disagree.
  EXPECT_EQ(control->triadManager->GetView()->GetCurrentPage(), 2);
}

// Page facts are read from what has arrived: a page whose file has not come answers what the
// package's index says of it, and shows no error (the test driver fails on any dialog).
TEST_F(ViewerPagingTest, PageFactsOfAPageNotLoadedComeFromThePackagesIndex) {
  testsupport::ScratchFolder folder;
  const std::filesystem::path copy = folder.path() / "package";
  // The test deletes a file, so it works on a copy and leaves the demo package whole for the other
  // tests.
  std::filesystem::copy(std::filesystem::path(DemoPackage()).parent_path(), copy);
  // Page files are numbered from 0: Page2 holds the third page, which is asked for as 3 below.
  std::filesystem::remove(copy / "Page2.zdl");
  Open((copy / "Index.xdl").string());
  double scale = 0, width = 0, height = 0;
  // Starting at 5 makes the expected 0 a value that was really written.
  LONG raster = 5, mono = 5;
  INT dpi = 5;
  BSTR name = nullptr;
  BSTR meta = nullptr;
  EXPECT_EQ(viewer->GetOXPageInfo(3, &scale, &width, &height, &raster, &dpi, &mono, &name, &meta), S_OK);
  EXPECT_NEAR(scale, 0.01, 1e-9);
  // In units of 0.01 inch, 1100 by 850 is a page of 11 by 8.5 inches.
  EXPECT_NEAR(width, 1100, 1e-3);
  EXPECT_NEAR(height, 850, 1e-3);
  EXPECT_EQ(raster, 0);
  EXPECT_NE(name, nullptr);
  // Strings handed out through BSTR pointers belong to the caller, who must free them.
  // SysFreeString accepts null, so this holds when no text was given.
  SysFreeString(name);
  SysFreeString(meta);
}

// The step to page 3 fails on its missing file: page 2 stays, one dialog tells of it, and NextPage
// still answers S_OK.
TEST_F(ViewerPagingTest, AMissingPageFileKeepsThePageShownAndReportsError5Once) {
  testsupport::ScratchFolder folder;
  const std::filesystem::path copy = folder.path() / "package";
  std::filesystem::copy(std::filesystem::path(DemoPackage()).parent_path(), copy);
  std::filesystem::remove(copy / "Page2.zdl");
  Open((copy / "Index.xdl").string());
  EXPECT_EQ(viewer->NextPage(), S_OK);
  ASSERT_EQ(Page(), 2);
  std::u16string text;
  // Queued only now, after the step to page 2 has succeeded. A dialog at that earlier step would
  // have found no answer and failed the test.
  AnswerErrors(text);
  EXPECT_EQ(viewer->NextPage(), S_OK);
  EXPECT_EQ(driver.PendingAnswers(), 0u) << "error 5 was shown";
  EXPECT_NE(text.find(u"Can't load page"), std::u16string::npos);
  EXPECT_EQ(Page(), 2);
  // Painting the page again reports nothing more: no dialog is answered now.
  InvalidateRect(control->GetDocumentDrawingWindow()->GetHwnd(), nullptr, TRUE);
  UpdateWindow(control->GetDocumentDrawingWindow()->GetHwnd());
  // Also runs messages that were posted rather than sent, so a late second report would turn up
  // here as an unanswered dialog.
  driver.PumpUntilIdle();
  EXPECT_EQ(Page(), 2);
}

TEST_F(ViewerPagingTest, QuarterTurnsFollowTheAngleTheViewHas) {
  Open();
  struct Case {
    double from;
    double clockwise;
    double counterclockwise;
  };
  // From zero upwards the angle is first rounded down to a quarter turn, then one quarter is taken
  // off for clockwise or added for counterclockwise. So 350 becomes 270, then 180 or 360, which is
  // 0; 45 becomes 0, then 270 or 90. The negative angle -90 ends at 0 in both directions.
  for (const Case& c : {Case{0, 270, 90}, Case{45, 270, 90}, Case{350, 180, 0}, Case{-90, 0, 0}, Case{135, 0, 180},
                        Case{200, 90, 270}}) {
    for (bool clockwise : {true, false}) {
      // Degrees divided by 180/pi give the radians the state takes. It is set again for each
      // direction, because the turn before has moved the view away from the starting angle.
      State().SetRotation(static_cast<float>(c.from / 57.29577951308232));
      EXPECT_EQ(clockwise ? viewer->Rotate90() : viewer->Rotate90Counterclockwise(), S_OK);
      Settle();
      EXPECT_NEAR(Rotation(), clockwise ? c.clockwise : c.counterclockwise, 1e-3) << c.from << clockwise;
    }
  }
}

TEST_F(ViewerPagingTest, AnimationTimeTakesOnlyValuesUpToTenSeconds) {
  LONG time = 7;
  EXPECT_EQ(viewer->get_AnimationTime(&time), S_OK);
  // The 7 put in beforehand is overwritten: without a document the getter still writes, and
  // answers 0.
  EXPECT_EQ(time, 0) << "no document";
  Open();
  EXPECT_EQ(viewer->put_AnimationTime(250), S_OK);
  // Milliseconds: 10001 is one above ten seconds and -1 one below zero. Both are ignored with
  // S_OK, so the 250 set before remains.
  for (LONG refused : {10001, -1}) EXPECT_EQ(viewer->put_AnimationTime(refused), S_OK);
  EXPECT_EQ(viewer->get_AnimationTime(&time), S_OK);
  EXPECT_EQ(time, 250);
}

// Each switch: its value before an open (where it is kept until one), and what it does to the
// open document's view.
TEST_F(ViewerPagingTest, DisplaySwitchesAreKeptBeforeAnOpenAndActOnTheViewAfter) {
  Activate();
  LONG value = 7;
  EXPECT_EQ(viewer->put_EnableLineWeights(0), S_OK);
  EXPECT_EQ(viewer->get_EnableLineWeights(&value), S_OK);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(viewer->put_EnableLineWeights(1), S_OK);
  EXPECT_EQ(viewer->put_ShowLineWeights(1), S_OK);
  EXPECT_EQ(viewer->get_ShowLineWeights(&value), S_OK);
  EXPECT_EQ(value, 1);
  // Unlike the two line weight switches above, this one is not readable before an open: a 1 was
  // put, yet 0 comes back.
  EXPECT_EQ(viewer->put_EnableQuickDraw(1), S_OK);
  EXPECT_EQ(viewer->get_EnableQuickDraw(&value), S_OK);
  EXPECT_EQ(value, 0) << "no document";
  EXPECT_EQ(viewer->get_PagesRotatedByUser(&value), S_OK);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(viewer->get_EnhancedRenderAvailable(&value), S_OK);
  EXPECT_EQ(value, 1);

  PutFilename(DemoPackage());
  ASSERT_TRUE(control->IsDocumentLoaded());
  // Fetched after the open, since the lambdas below read the view of the opened document through
  // it.
  ZODCompareController* controller = control->triadManager->GetController();
  // Pairs a property with a second way to see its effect. A setter and getter that merely stored
  // and returned a number would pass on their own, but not against viewShows, which reads the
  // controller, the settings or the parameters.
  struct Switch {
    HRESULT (IOrlixClientXView_1::*put)(LONG);
    HRESULT (IOrlixClientXView_1::*get)(LONG*);
    std::function<bool()> viewShows;
  };
  const Switch switches[] = {
      {&IOrlixClientXView_1::put_EnableLineWeights, &IOrlixClientXView_1::get_EnableLineWeights,
       [&] { return !controller->GetThinLinesOnly(); }},
      {&IOrlixClientXView_1::put_ShowLineWeights, &IOrlixClientXView_1::get_ShowLineWeights,
       [&] { return controller->GetShowLineweights(); }},
      {&IOrlixClientXView_1::put_EnableQuickDraw, &IOrlixClientXView_1::get_EnableQuickDraw,
       [&] { return control->triadManager->GetApp().GetSettings()->GetBool(DisplayOption::kSection, DisplayOption::kAllowQuickRedraw); }},
      {&IOrlixClientXView_1::put_AllowPageChangeOnDocumentScroll,
       &IOrlixClientXView_1::get_AllowPageChangeOnDocumentScroll, [&] { return controller->GetPageScrollMode(); }},
      {&IOrlixClientXView_1::put_EnableAnimation, &IOrlixClientXView_1::get_EnableAnimation,
       [&] { return control->GetParameters()->GetValue(u"animationsetting").text.EqualsNoCase(u"on"); }},
      {&IOrlixClientXView_1::put_EnhancedRenderMode, &IOrlixClientXView_1::get_EnhancedRenderMode,
       [&] { return control->GetParameters()->GetValue(u"enhanceddisplaysetting").text.EqualsNoCase(u"on"); }},
  };
  // The round 0, 1, 0 covers turning on and turning off whatever the value was at first. Every
  // switch is left at 0 for the checks that follow.
  for (const Switch& each : switches) {
    for (LONG on : {0, 1, 0}) {
      // The inner parentheses are needed: a call binds tighter than ->*, so without them the
      // member pointer itself would be called.
      EXPECT_EQ((viewer.Get()->*each.put)(on), S_OK);
      EXPECT_EQ((viewer.Get()->*each.get)(&value), S_OK);
      EXPECT_EQ(value, on);
      EXPECT_EQ(each.viewShows(), on != 0);
    }
  }

  // Locked, the view keeps fitting the page; unlocked, it stops.
  ASSERT_TRUE(State().IsFitToWindow());
  // Fitting and locking are separate: a newly opened page is fitted, yet the lock reads 0.
  // Releasing the lock below therefore ends a fit that was there before the lock was set.
  EXPECT_EQ(viewer->get_LockToZoomExtents(&value), S_OK);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(viewer->put_LockToZoomExtents(1), S_OK);
  EXPECT_TRUE(State().IsFitToWindow());
  EXPECT_EQ(viewer->put_LockToZoomExtents(0), S_OK);
  EXPECT_FALSE(State().IsFitToWindow());

  EXPECT_EQ(viewer->Rotate90(), S_OK);
  Settle();
  // This read 0 before the turn, so the 1 comes from Rotate90 and not from how the document was
  // opened.
  EXPECT_EQ(viewer->get_PagesRotatedByUser(&value), S_OK);
  EXPECT_EQ(value, 1);
}

// The demo package carries no markups: no iteration leaves the page, and unknown ones are
// ignored.
TEST_F(ViewerPagingTest, GoingToAMarkupPageWithoutMarkupsStays) {
  Open();
  // Starts from the middle page of three, so a move in either direction would be seen.
  EXPECT_EQ(viewer->NextPage(), S_OK);
  for (INT iteration : {0, 1, 2, 3, 4, 5}) {
    EXPECT_EQ(viewer->GotoMarkupPage(iteration), S_OK);
    EXPECT_EQ(Page(), 2) << iteration;
  }
}

// Numbers outside 1 to 57 name no tool the host may choose: their command is 0, which nothing
// withholds, yet MouseTool ignores them; without an edit markup the stamp tool has nowhere to
// place a stamp, and the signature tool has no mark of the user to place.
TEST_F(ViewerPagingTest, MouseToolTakesOnlyNumberedToolsThatMayBeUsed) {
  Open();
  SHORT tool = 0;
  EXPECT_EQ(viewer->get_MouseTool(&tool), S_OK);
  ASSERT_EQ(tool, 2) << "the pan tool after an open";
  EXPECT_EQ(MouseToolCommand(60), 0);
  // A tool passing this check is not enough to be chosen: 60 passes it and is still refused by
  // put_MouseTool below, which has to check the range as well.
  EXPECT_TRUE(control->CanUseMouseTool(60));
  EXPECT_TRUE(control->CanUseMouseTool(1));
  EXPECT_FALSE(control->CanUseMouseTool(38));
  EXPECT_FALSE(control->CanUseMouseTool(55));
  // The first three fail on their number, 38 on not being usable now. All answer S_OK and the pan
  // tool stays.
  for (SHORT refused : {60, 0, -1, 38}) {
    EXPECT_EQ(viewer->put_MouseTool(refused), S_OK);
    EXPECT_EQ(viewer->get_MouseTool(&tool), S_OK);
    EXPECT_EQ(tool, 2) << refused;
  }
  // The lowest valid number is taken, which shows that the refusals above are not just a setter
  // that never acts.
  EXPECT_EQ(viewer->put_MouseTool(1), S_OK);
  EXPECT_EQ(viewer->get_MouseTool(&tool), S_OK);
  EXPECT_EQ(tool, 1);
}

TEST_F(ViewerPagingTest, PaperViewSizeReadsInchesOrMillimetres) {
  struct Case {
    const char16_t* text;
    float width, height;
  };
  // A third part m, in either case, means millimetres: 210 / 25.4 is 8.2677 and 297 / 25.4 is
  // 11.6929. Without it the numbers are inches. Text without two numbers gives 22 by 36 and does
  // not keep the size of the case before.
  for (const Case& c : {Case{u"210,297,m", 8.2677f, 11.6929f}, Case{u"8.5,11", 8.5f, 11.0f},
                        Case{u"210,297,M", 8.2677f, 11.6929f}, Case{u"40", 22.0f, 36.0f}, Case{u"", 22.0f, 36.0f}}) {
    com::Bstr text(c.text);
    EXPECT_EQ(viewer->put_PaperViewSize(text.Get()), S_OK);
    EXPECT_NEAR(control->defaultSizes[0], c.width, 1e-3) << std::u16string(c.text).size();
    EXPECT_NEAR(control->defaultSizes[1], c.height, 1e-3);
    // The getter returns the text exactly as given, even where it could not be read as a size.
    EXPECT_EQ(Get(&IOrlixClientXView_1::get_PaperViewSize), c.text);
  }
}

// The window's picture, row by row.
std::vector<uint32_t> Picture(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  HDC screen = GetDC(window);
  HDC memory = CreateCompatibleDC(screen);
  // Made to match the window's device context, not the memory one: a new memory context holds a
  // one-pixel monochrome bitmap, and a match to that would lose the colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right, r.bottom);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, r.right, r.bottom, screen, 0, 0, SRCCOPY);
  std::vector<uint32_t> pixels;
  // Every third pixel of every third row, a ninth of the picture, keeps the slow GetPixel calls
  // few. Both pictures compared are sampled at the same points.
  for (int y = 0; y < r.bottom; y += 3)
    for (int x = 0; x < r.right; x += 3) pixels.push_back(GetPixel(memory, x, y));
  // A bitmap still selected into a device context cannot be deleted, so the old one goes back
  // first.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, screen);
  return pixels;
}

TEST_F(ViewerPagingTest, AViewportReadBackAfterAPanRestoresTheSamePicture) {
  Open();
  HWND drawing = control->GetDocumentDrawingWindow()->GetHwnd();
  for (LONG kind : {0, 1, 2}) {
    double v[5] = {};
    EXPECT_EQ(viewer->GetCurrentViewportState(&v[0], &v[1], &v[2], &v[3], &v[4], kind), S_OK);
    ASSERT_GT(v[2], 0) << kind;
    // The values just read are set once before the reference picture is taken. Both pictures then
    // come from the same call with the same numbers, and rounding between reading and setting
    // cannot make them differ.
    EXPECT_EQ(viewer->SetCurrentViewportState(v[0], v[1], v[2], v[3], v[4], kind), S_OK);
    Settle();
    const std::vector<uint32_t> before = Picture(drawing);
    control->triadManager->GetController()->ScrollRight();
    Settle();
    UpdateWindow(drawing);
    // Without a visible pan, the equal pictures below would not show that anything was restored.
    ASSERT_NE(Picture(drawing), before) << "the pan moved the picture, kind " << kind;
    EXPECT_EQ(viewer->SetCurrentViewportState(v[0], v[1], v[2], v[3], v[4], kind), S_OK);
    Settle();
    EXPECT_EQ(Picture(drawing), before) << kind;
  }
}

TEST_F(ViewerPagingTest, ViewportValuesThatShowNothingChangeNothing) {
  Open();
  double v[5] = {};
  // The baseline is read as kind 0, and so is every later reading, whichever kind the refused call
  // used.
  ASSERT_EQ(viewer->GetCurrentViewportState(&v[0], &v[1], &v[2], &v[3], &v[4], 0), S_OK);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double x, y, width, height, rotation;
    LONG kind;
  };
  // Covers sizes that are zero, negative, huge or tiny, a NaN as position and as rotation, and the
  // unknown kind 7. The remaining values of a case are mostly the current ones, so the odd one is
  // what gets it refused.
  for (const Case& c : {Case{v[0], v[1], 0, 0, 0, 1}, Case{v[0], v[1], 1e12, 0, 0, 1}, Case{nan, v[1], 2, 0, 0, 1},
                        Case{v[0], v[1], 0, v[3], 0, 0}, Case{v[0], v[1], 1e-9, 1e-9, 0, 0},
                        Case{v[0], v[1], v[2], v[3], nan, 0}, Case{0.5, 0.5, -1, 1, 0, 2},
                        Case{v[0], v[1], v[2], v[3], 0, 7}}) {
    EXPECT_EQ(viewer->SetCurrentViewportState(c.x, c.y, c.width, c.height, c.rotation, c.kind), S_OK);
    double after[5] = {};
    ASSERT_EQ(viewer->GetCurrentViewportState(&after[0], &after[1], &after[2], &after[3], &after[4], 0), S_OK);
    // Allows only a few units in the last place, so no slight drift passes. A NaN that got into
    // the state would fail too, as it equals nothing.
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(after[i], v[i]) << "kind " << c.kind << " width " << c.width;
  }
  double untouched[5] = {7, 7, 7, 7, 7};
  // A kind that is not known writes none of the five values, and the call still answers S_OK.
  EXPECT_EQ(viewer->GetCurrentViewportState(&untouched[0], &untouched[1], &untouched[2], &untouched[3],
                                            &untouched[4], 3),
            S_OK);
  for (double value : untouched) EXPECT_EQ(value, 7);
}

TEST_F(ViewerPagingTest, PageFactsAnswerOnlyForPagesOfTheDocument) {
  Open();
  double scale = 0, width = 0, height = 0;
  LONG raster = 5, mono = 5;
  INT dpi = 5;
  BSTR name = nullptr;
  BSTR meta = nullptr;
  // The numbers just outside 1 to 3. The 5 left in raster and the null name show that the caller's
  // variables are not written.
  for (LONG page : {0, 4}) {
    EXPECT_EQ(viewer->GetOXPageInfo(page, &scale, &width, &height, &raster, &dpi, &mono, &name, &meta), S_OK);
    EXPECT_EQ(scale, 0);
    EXPECT_EQ(raster, 5);
    EXPECT_EQ(name, nullptr);
  }
  EXPECT_EQ(viewer->GetOXPageInfo(1, &scale, &width, &height, &raster, &dpi, &mono, &name, &meta), S_OK);
  EXPECT_NEAR(scale, 0.01, 1e-9) << "hundredths of an inch";
  EXPECT_NEAR(width, 1100, 1e-3);
  EXPECT_NEAR(height, 850, 1e-3);
  EXPECT_EQ(raster, 0);
  // A page that is not a single raster has no resolution to tell, so 0 is written over the 5.
  EXPECT_EQ(dpi, 0);
  EXPECT_EQ(com::BstrView(name), u"Floor plan");
  EXPECT_EQ(com::BstrView(meta), u"");
  SysFreeString(name);
  SysFreeString(meta);
}

// A package of `pages` plain pages.
std::string PackageOfPages(const testsupport::ScratchFolder& folder, const std::string& name, int pages) {
  std::ostringstream out;
  // The page number goes into the name and the x values, so no two pages are alike: page 7 is P7
  // at x 700. Ten pages reach x 1000, still inside the world's width of 1100.
  for (int i = 1; i <= pages; ++i) {
    out << "page \"P" << i << "\"\n0x8001 [f32 0 0 1100 850] f32 0.01 text \"in\" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0\n"
        << "0x1001 f32 " << 100 * i << " 100 " << 100 * i << " 700\n";
  }
  return PackageFrom(folder, name, out.str());
}

// A page stored as one monochrome raster of 300 dots an inch: its world is the raster's pixels,
// which its header says, and a letter page is 2550 by 3300 of them.
TEST_F(ViewerPagingTest, APageOfOneRasterAnswersItsResolution) {
  testsupport::ScratchFolder folder;
  Open(PackageFrom(folder, "scan",
                   "page \"Scan\"\n0x8001 [f32 0 0 2550 3300] f32 0.0033333334 text \"in\" "
                   "u8 1 255 255 255 0 0 0 1 0 0 0 0 0 0 1\n0x1001 f32 100 100 2400 3200\n"));
  double scale = 0, width = 0, height = 0;
  LONG raster = 5, mono = 5;
  INT dpi = 5;
  BSTR name = nullptr;
  BSTR meta = nullptr;
  EXPECT_EQ(viewer->GetOXPageInfo(1, &scale, &width, &height, &raster, &dpi, &mono, &name, &meta), S_OK);
  EXPECT_NEAR(scale, 1.0 / 300, 1e-9);
  EXPECT_NEAR(width, 2550, 1e-3);
  EXPECT_NEAR(height, 3300, 1e-3);
  EXPECT_EQ(raster, 1);
  // Agrees with the scale: one pixel is 1/300 inch, so 2550 pixels make 8.5 inches and 3300 make
  // 11.
  EXPECT_EQ(dpi, 300);
  EXPECT_EQ(mono, 1);
  SysFreeString(name);
  SysFreeString(meta);
}

TEST_F(ViewerPagingTest, BothDocumentsShownTogetherEndAtTheLastPageOfTheShorter) {
  testsupport::ScratchFolder folder;
  Open(PackageOfPages(folder, "ten", 10));
  const std::string seven = PackageOfPages(folder, "seven", 7);
  com::Bstr compare(std::u16string(seven.begin(), seven.end()));
  ASSERT_EQ(viewer->put_CompareFilename(compare.Get()), S_OK);
  Settle();
  ASSERT_EQ(viewer->put_CompareViewMode(4), S_OK);
  // The last page is the smaller of the two counts: with 10 and 7 pages this goes to 7, a page
  // both documents have, and so no load error is recorded.
  EXPECT_TRUE(control->GoToLastPage());
  EXPECT_EQ(Page(), 7);
  EXPECT_TRUE(control->GetErrorManager()->GetErrors().empty());
}

// The JPEG's quality as an independent reader estimates it.
int JpegQuality(const std::string& path) {
  // The format prints the quality alone, the one number that is read below. If the file is missing
  // or unreadable nothing is printed, the scan fails and the answer is -1, which no case expects.
  const std::string command = "identify -format %Q '" + path + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  int quality = -1;
  if (std::fscanf(pipe, "%d", &quality) != 1) quality = -1;
  pclose(pipe);
  return quality;
}

TEST_F(ViewerPagingTest, TheViewIsSavedAsJpegWithAQualityFrom1To100) {
  // The quality is judged by a separate program, so without it the test is skipped and not failed.
  if (std::system("command -v identify > /dev/null") != 0) GTEST_SKIP() << "identify (imagemagick) is missing";
  testsupport::ScratchFolder folder;
  Open();
  struct Case {
    LONG asked;
    int saved;
  };
  // Values are clamped, not refused: 250 becomes 100, 0 and -7 become 1, and 60 passes unchanged.
  for (const Case& c : {Case{250, 100}, Case{0, 1}, Case{-7, 1}, Case{60, 60}}) {
    // The asked value is part of the name, so the four cases write four files, which the count at
    // the end relies on.
    const std::string path = folder.Native("view" + std::to_string(c.asked) + ".jpg");
    com::Bstr name(std::u16string(path.begin(), path.end()));
    EXPECT_EQ(viewer->SaveViewAsEx(name.Get(), 0, c.asked), S_OK);
    EXPECT_EQ(JpegQuality(path), c.saved) << c.asked;
  }
  EXPECT_EQ(log->Count(kSaveViewAsSuccess), 4);
  // A folder that does not exist, a folder itself and an address are refused, each saying so;
  // nothing is written.
  std::u16string text;
  for (const std::string& refused : {folder.Native("missing/view.jpg"), folder.Native(""), std::string("http://host/v.jpg")}) {
    AnswerErrors(text);
    com::Bstr name(std::u16string(refused.begin(), refused.end()));
    EXPECT_EQ(viewer->SaveViewAsEx(name.Get(), 0, 50), S_OK);
    EXPECT_EQ(driver.PendingAnswers(), 0u) << refused;
  }
  // One failure event for each of the three refusals, besides the dialog each of them showed.
  EXPECT_EQ(log->Count(kSaveViewAsFailure), 3);
  EXPECT_FALSE(std::filesystem::exists(folder.Native("missing")));
  // Just the four pictures saved above: the refused saves left neither a file nor a new folder
  // behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 4);
}

}  // namespace
}  // namespace OXU::testing
