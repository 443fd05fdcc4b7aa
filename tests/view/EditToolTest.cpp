// The markup edit tool driven through the controller's pointer input, in window pixels: moves,
// resizes by handle, rotation, vertex handles, a text's size grip and corners, a measurement's
// label, Ctrl clicks, adoption, rubber bands, double clicks and the placement of pasted markups;
// each drag is one undo event.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "foundation/Settings.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/RedlineTextElement.h"
#include "markup/model/ZODRedlineEventKinds.h"
#include "markup/model/ZODRedlinePage.h"
#include "platform/win/WinConstants.h"
#include "render/ZODViewState.h"
#include "view/MarkupToolFixture.h"
#include "view/ZODRedlineEditTool.h"
#include "view/ZODRedlineTextTool.h"

namespace OXU::testing {
namespace {

// Command numbers that the paste test hands to ZoomCommand, which carries out copy and paste as
// well as zooming.
constexpr int kCopy = 5;
constexpr int kPaste = 6;

class EditToolTest : public MarkupToolTest {
 protected:
  // The edit tool must be the current one before its pointer is fetched. A test that changes tools
  // fetches the pointer again when it returns to this one.
  void SetUp() override {
    MarkupToolTest::SetUp();
    controller.SetMouseTool(ZODRedlineableController::kToolEdit);
    tool = controller.GetEditTool();
  }

  // Converts with the view's present transform, so the same pixel gives another page point once
  // the view has scrolled or zoomed. Take page points before a drag that may move the view.
  DLPoint Page(float x, float y) { return markupView.GetViewState().GetDeviceToPage().TransformPoint(DLPoint(x, y)); }

  // A solid rectangle of the author over the window pixels, drawn so that the tool sees it.
  CRedlineElement* Box(float left, float top, float right, float bottom, bool selected = false) {
    // The page's y axis need not run the same way as the window's, so the two corners are sorted
    // into minimum and maximum before the rectangle is built.
    const DLPoint a = Page(left, top), b = Page(right, bottom);
    CRedlineElement* box = AddRectangle(0, DLRect::FromBounds(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                                             std::max(a.y, b.y)));
    box->SetDrawStyle(kDrawSolid);
    if (selected) box->Select();
    Redraw();
    return box;
  }
  // Draws the markups as they now are, so that picking and the selection bounds follow them.
  void Redraw() {
    // The order matters: the markups are marked as changed and a redraw is requested before
    // DrawView runs, so that the drawing takes in the new state.
    markupView.MarkMarkupsChanged();
    markupView.RequestRedraw();
    DrawView();
  }
  // The markup's world bounds in window pixels, rounded.
  RECT DeviceBounds(CRedlineElement* markup) {
    const DLRect device = OnScreen(*markup);
    const auto round = [](float v) { return static_cast<LONG>(std::lround(v)); };
    return RECT{round(device.minX), round(device.minY), round(device.maxX), round(device.maxY)};
  }
  // A drag, with the markups drawn again after it.
  void DragAndDraw(int x1, int y1, int x2, int y2, UINT keys = 0) {
    Drag(x1, y1, x2, y2, keys);
    Redraw();
  }
  void Press(int x, int y) { controller.OnLButtonDown(x, y); }
  void Release(int x, int y) {
    controller.OnLButtonUp(x, y);
    Redraw();
  }
  // A click, the markups drawn again, then the second press as a double click.
  void DoubleClickDrawn(int x, int y) {
    // The first click can change the selection, and the second press is judged against what was
    // last drawn, hence the redraw between them.
    Click(x, y);
    Redraw();
    controller.OnLButtonDblClk(x, y);
    controller.OnLButtonUp(x, y);
  }
  int CursorAt(int x, int y) {
    // The cursor follows the pointer, so the pointer has to be moved there before the cursor is
    // read.
    MoveTo(x, y);
    return controller.GetCursorId();
  }

  // A selected text markup over the window pixels, drawn.
  CRedlineTextElement* SelectedText(float left, float top, float right, float bottom, const char16_t* content) {
    MatchPageToDocument(0);
    auto* text = static_cast<CRedlineTextElement*>(markups.CreateElement(0, kRedlineText));
    // As the text tool gives them: the first line runs along the top edge.
    text->AddPoint(Page(left, top));
    text->AddPoint(Page(right, top));
    text->AddPoint(Page(right, bottom));
    text->AddPoint(Page(left, bottom));
    text->SetTextDroppingCR(DLString(content));
    text->Select();
    Redraw();
    return text;
  }
  // The corners of the text's box in window pixels: top-left, top-right, bottom-left,
  // bottom-right.
  std::array<DLPoint, 4> TextCorners(CRedlineTextElement& text) {
    // DrawInteractive is used here only to collect the frame's corners. Passing the page-to-device
    // matrix makes them come out in window pixels.
    RedlineFrameCorners corners;
    text.DrawInteractive(corners, &markupView.GetViewState().GetPageToDevice());
    return {corners.corners[0], corners.corners[1], corners.corners[2], corners.corners[3]};
  }
  static POINT Pixel(const DLPoint& p) { return POINT{std::lround(p.x), std::lround(p.y)}; }
  float Distance(const DLPoint& a, const DLPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }
  // The handle under the window pixel; -1 when none.
  int HandleAt(const POINT& at) {
    // HitTestHandles takes no position and tests where the pointer last was, so the move must come
    // first.
    MoveTo(at.x, at.y);
    int cursor = 0, handle = -1;
    return tool->HitTestHandles(cursor, handle) ? handle : -1;
  }

  ZODRedlineEditTool* tool = nullptr;
};

// The default slack of one pixel absorbs the rounding on the way from window pixels to page units
// and back. Pass 0 where nothing may have moved at all.
void ExpectRect(const RECT& actual, const RECT& expected, int slack = 1) {
  EXPECT_NEAR(actual.left, expected.left, slack);
  EXPECT_NEAR(actual.top, expected.top, slack);
  EXPECT_NEAR(actual.right, expected.right, slack);
  EXPECT_NEAR(actual.bottom, expected.bottom, slack);
}

TEST_F(EditToolTest, AMoveOfThreePixelsOrLessMovesNothingAndALongerOneIsOneUndoStep) {
  CRedlineElement* box = Box(100, 60, 160, 120, true);
  const int events = markups.GetUndoEventCount();
  // Three pixels on both axes is exactly the limit, so the box has to stay on its pixels without
  // any slack.
  DragAndDraw(130, 90, 133, 93);
  ExpectRect(DeviceBounds(box), RECT{100, 60, 160, 120}, 0);
  EXPECT_EQ(markups.GetUndoEventCount(), events) << "no undo event for a move that moved nothing";

  // The pointer goes 40 right and 10 up, so 100, 60, 160, 120 becomes 140, 50, 200, 110.
  DragAndDraw(130, 90, 170, 80);
  ExpectRect(DeviceBounds(box), RECT{140, 50, 200, 110});
  ASSERT_EQ(markups.GetUndoEventCount(), events + 1) << "the drag reuses one event";
  EXPECT_EQ(markups.GetLastUndoEvent()->GetKind(), kRedlineEventMove);
  markups.Undo();
  ExpectRect(DeviceBounds(box), RECT{100, 60, 160, 120});
}

TEST_F(EditToolTest, ShiftKeepsAMoveOnItsDominantAxis) {
  CRedlineElement* box = Box(100, 60, 160, 120, true);
  // 40 across beats 10 down, so the vertical part is dropped and the top stays at 60.
  DragAndDraw(130, 90, 170, 100, MK_SHIFT);
  ExpectRect(DeviceBounds(box), RECT{140, 60, 200, 120});
  // Now 50 up beats 10 to the left: the box keeps its columns and its rows go from 60 and 120 to
  // 10 and 70.
  DragAndDraw(170, 90, 160, 40, MK_SHIFT);
  ExpectRect(DeviceBounds(box), RECT{140, 10, 200, 70});
}

TEST_F(EditToolTest, TheNorthEastHandleResizesTwoMarkupsAboutTheSouthWestCorner) {
  CRedlineElement* left = Box(100, 60, 140, 100, true);
  CRedlineElement* right = Box(160, 80, 200, 120, true);
  // The handles sit on the bounds of the whole selection, not on either box, so the grab point is
  // taken from there.
  RECT bounds{};
  markups.GetSelectionBounds(0, bounds);
  const POINT northEast{bounds.right, bounds.top};
  EXPECT_EQ(CursorAt(northEast.x, northEast.y), ZODRedlineEditTool::kCursorNorthEastSouthWest);
  int cursor = 0, handle = -1;
  ASSERT_TRUE(tool->HitTestHandles(cursor, handle));
  EXPECT_EQ(handle, ZODRedlineEditTool::kNorthEast);

  const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
  // Pulling the corner outwards by one full width and height doubles the selection, since the
  // opposite corner is the fixed point.
  DragAndDraw(northEast.x, northEast.y, northEast.x + width, northEast.y - height);
  ASSERT_EQ(markups.GetLastUndoEvent()->GetKind(), kRedlineEventResize);
  EXPECT_EQ(markups.GetLastUndoEvent()->GetElementCount(), 2);
  // Twice as wide and high, the south-west corner where it was.
  const RECT l = DeviceBounds(left), r = DeviceBounds(right);
  // Each edge ends up twice as far from the fixed corner as it was. Measuring from the selection's
  // own bounds allows for bounds that do not lie exactly on the drawn outline. The boxes' own
  // sides go from 40 to 80 pixels.
  EXPECT_NEAR(l.left, bounds.left + (100 - bounds.left) * 2, 2);
  EXPECT_NEAR(r.bottom, bounds.bottom - (bounds.bottom - 120) * 2, 2);
  EXPECT_NEAR(r.right - r.left, 80, 2);
  EXPECT_NEAR(l.bottom - l.top, 80, 2);
}

TEST_F(EditToolTest, AVertexHandleOnABoxHandleWins) {
  CRedlineElement* box = Box(100, 60, 160, 120, true);
  const RECT bounds = box->GetBounds();
  // A rectangle's first vertex and the selection's north-west handle share this pixel. The vertex
  // has to win, or a single corner could not be reached.
  MoveTo(bounds.left, bounds.top);
  int cursor = 0, handle = -1;
  ASSERT_TRUE(tool->HitTestHandles(cursor, handle));
  EXPECT_EQ(handle, ZODRedlineEditTool::kVertex);
  EXPECT_EQ(cursor, ZODRedlineEditTool::kCursorFourWay);
  // Dragging it moves that corner alone.
  DragAndDraw(100, 60, 90, 40);
  EXPECT_EQ(markups.GetLastUndoEvent()->GetKind(), kRedlineEventMovePoint);
  // The bounds stretch to the moved corner at 90, 40, while the right and bottom edges, held by
  // the other vertices, stay at 160 and 120.
  ExpectRect(DeviceBounds(box), RECT{90, 40, 160, 120});
}

TEST_F(EditToolTest, TheRotationHandleStandsAboveLowBoxesAndInsideHighOnes) {
  struct Case {
    LONG height;
    LONG expectedY;
  };
  // In the two high boxes the handle stands 40 pixels above the middle: 50 + 100 / 2 - 40 = 60 and
  // 50 + 200 / 2 - 40 = 110. For heights of 60 and 70 it stands 10 pixels above the top edge
  // instead, at 50 - 10 = 40.
  for (const Case& c : {Case{60, 40}, Case{100, 60}, Case{70, 40}, Case{200, 110}}) {
    markups.DeselectAll();
    CRedlineElement* box = Box(100, 50, 160, 50 + static_cast<float>(c.height), true);
    // Sets exact bounds in place of those from the drawing, so that rounding cannot shift the
    // expected rows. The handles are computed from them, so UpdateHandles has to follow.
    box->SetDeviceBounds(RECT{100, 50, 160, 50 + c.height});
    tool->UpdateHandles();
    EXPECT_EQ(tool->GetHandlePoints()[ZODRedlineEditTool::kRotation].y, c.expectedY) << "box " << c.height << " high";
    EXPECT_EQ(tool->GetHandlePoints()[ZODRedlineEditTool::kRotation].x, 130);
    // Leaves nothing selected or drawn that could enter the next case's bounds.
    box->Deselect();
    box->Delete();
  }
}

TEST_F(EditToolTest, ShiftSnapsARotationToFortyFiveDegrees) {
  struct Case {
    UINT keys;
    double expected;
  };
  // The same pointer path is used twice. Freely it turns the boxes by 30 degrees; with Shift the
  // angle goes to the nearer multiple of 45, which is 45 itself (15 away) and not 0 (30 away).
  for (const Case& c : {Case{0, std::numbers::pi / 6}, Case{MK_SHIFT, std::numbers::pi / 4}}) {
    markups.DeselectAll();
    CRedlineElement* left = Box(100, 60, 140, 100, true);
    CRedlineElement* right = Box(150, 60, 190, 100, true);
    tool->UpdateHandles();
    const POINT rotation = tool->GetHandlePoints()[ZODRedlineEditTool::kRotation];
    const POINT centre = tool->GetHandlePoints()[ZODRedlineEditTool::kCentre];
    EXPECT_EQ(CursorAt(rotation.x, rotation.y), ZODRedlineEditTool::kCursorRotate);
    // A pointer 30 degrees to the left of straight up.
    const int x = centre.x - static_cast<int>(std::lround(40 * std::sin(std::numbers::pi / 6)));
    const int y = centre.y - static_cast<int>(std::lround(40 * std::cos(std::numbers::pi / 6)));
    DragAndDraw(rotation.x, rotation.y, x, y, c.keys);
    auto* turn = static_cast<ZODRedlineRotateEvent*>(markups.GetLastUndoEvent());
    ASSERT_EQ(turn->GetKind(), kRedlineEventRotate);
    EXPECT_EQ(turn->GetElementCount(), 2);
    EXPECT_NEAR(turn->radians, c.expected, 0.03);
    for (CRedlineElement* box : {left, right}) {
      box->Deselect();
      box->Delete();
    }
  }
}

TEST_F(EditToolTest, ACtrlClickOnASelectedMarkupDeselectsItAndACtrlDragMovesTheSelection) {
  CRedlineElement* first = Box(100, 60, 140, 100, true);
  CRedlineElement* second = Box(160, 60, 200, 100, false);
  // Ctrl adds to the selection.
  DragAndDraw(180, 80, 180, 80, MK_CONTROL);
  EXPECT_TRUE(first->IsSelected());
  EXPECT_TRUE(second->IsSelected());
  DragAndDraw(120, 80, 120, 80, MK_CONTROL);
  EXPECT_FALSE(first->IsSelected());
  EXPECT_TRUE(second->IsSelected());

  first->Select();
  // The press alone cannot tell whether Ctrl means deselect or move. As the pointer travels 30
  // pixels down, the markup stays selected and both boxes move by 30.
  DragAndDraw(120, 80, 120, 110, MK_CONTROL);
  EXPECT_TRUE(first->IsSelected());
  ExpectRect(DeviceBounds(first), RECT{100, 90, 140, 130});
  ExpectRect(DeviceBounds(second), RECT{160, 90, 200, 130});
}

TEST_F(EditToolTest, AClickSelectsOneMarkupAndARubberBandSelectsWhatItEncloses) {
  CRedlineElement* first = Box(100, 60, 140, 100, true);
  CRedlineElement* second = Box(160, 60, 200, 100, false);
  EXPECT_EQ(CursorAt(180, 80), ZODRedlineEditTool::kCursorOverMarkup);
  // Without Ctrl a click replaces the selection instead of adding to it.
  DragAndDraw(180, 80, 180, 80);
  EXPECT_FALSE(first->IsSelected());
  EXPECT_TRUE(second->IsSelected());
  // The band starts at column 150, between the boxes, and so encloses only the second one. Started
  // from column 90 it encloses both.
  DragAndDraw(150, 40, 220, 120);
  EXPECT_FALSE(first->IsSelected());
  EXPECT_TRUE(second->IsSelected());
  DragAndDraw(90, 40, 220, 120);
  EXPECT_TRUE(first->IsSelected());
  EXPECT_TRUE(second->IsSelected());
  DragAndDraw(300, 150, 300, 150);
  EXPECT_EQ(markups.CountSelected(), 0) << "a click on the empty page clears the selection";
}

TEST_F(EditToolTest, ShiftWithTheAdoptOptionTakesOverAnotherAuthorsMarkup) {
  ZODRedlinePage* page = markups.GetPage(0);
  // The markup is created directly under another author on the page, so that it does not belong to
  // the author who is editing.
  CRedlineElement* theirs = page->FindOrAddAuthor(u"bob")->CreateElement(kRedlinePolygon, nullptr, page, nullptr, 0, 0, false);
  for (const DLPoint& corner : {Page(100, 60), Page(160, 60), Page(160, 120), Page(100, 120)}) theirs->AddPoint(corner);
  theirs->SetDrawStyle(kDrawSolid);
  Redraw();
  controller.SetAdoptOption(true);
  // The three clicks try the option without Shift, Shift without the option, and then both. Only
  // both together change the author and select the markup.
  DragAndDraw(130, 90, 130, 90);
  EXPECT_FALSE(theirs->IsSelected()) << "without Shift the press starts a rubber band";
  EXPECT_FALSE(theirs->GetAuthor()->GetName().EqualsNoCase(u"alice"));

  controller.SetAdoptOption(false);
  DragAndDraw(130, 90, 130, 90, MK_SHIFT);
  EXPECT_FALSE(theirs->IsSelected()) << "the option is off";

  controller.SetAdoptOption(true);
  DragAndDraw(130, 90, 130, 90, MK_SHIFT);
  EXPECT_TRUE(theirs->GetAuthor()->GetName().EqualsNoCase(u"alice"));
  EXPECT_TRUE(theirs->IsSelected());
}

TEST_F(EditToolTest, PastedMarkupsFollowThePointerUntilTheClickThatPlacesThem) {
  CRedlineElement* original = Box(100, 60, 140, 100, true);
  controller.ZoomCommand(kCopy);
  // With the original deselected, the pasted markup is the one that the pointer carries.
  original->Deselect();
  controller.ZoomCommand(kPaste);
  ASSERT_TRUE(tool->IsPlacing());
  ASSERT_EQ(markups.CountPageElements(0, false), 2);
  ASSERT_EQ(markups.GetLastUndoEvent()->GetKind(), kRedlineEventCreate);
  CRedlineElement* pasted = markups.GetLastUndoEvent()->GetSingleElement();
  ASSERT_NE(pasted, nullptr);
  ASSERT_NE(pasted, original);
  const RECT start = DeviceBounds(pasted);
  // While pasted markups are being placed, the tool's down position is the point from which their
  // offset is measured, although no button has been pressed.
  const DLPoint from = tool->GetDownPosition();
  MoveTo(static_cast<int>(from.x) + 30, static_cast<int>(from.y) + 20);
  // The offset is taken from the starting point and not added up: moves to +30, +20 and then +50,
  // +10 leave the markup at +50, +10, not at +80, +30.
  MoveTo(static_cast<int>(from.x) + 50, static_cast<int>(from.y) + 10);
  ExpectRect(DeviceBounds(pasted), RECT{start.left + 50, start.top + 10, start.right + 50, start.bottom + 10});
  Press(static_cast<int>(from.x) + 50, static_cast<int>(from.y) + 10);
  Release(static_cast<int>(from.x) + 50, static_cast<int>(from.y) + 10);
  EXPECT_FALSE(tool->IsPlacing());
  // The click closes the group that the paste opened, so creation and placement count as one undo
  // step. The pointer move after it must no longer carry the markup along.
  EXPECT_EQ(markups.GetLastUndoEvent()->GetKind(), kRedlineEventGroupEnd);
  MoveTo(10, 10);
  ExpectRect(DeviceBounds(pasted), RECT{start.left + 50, start.top + 10, start.right + 50, start.bottom + 10});
  // One undo takes back the whole paste, placement included.
  markups.Undo();
  EXPECT_TRUE(pasted->IsDeleted());
}

TEST_F(EditToolTest, ADragWhoseEventTheHistoryDroppedChangesNothingMore) {
  CRedlineElement* box = Box(100, 60, 160, 120, true);
  Press(130, 90);
  MoveTo(150, 90);
  MoveTo(160, 90);
  ExpectRect(DeviceBounds(box), RECT{130, 60, 190, 120});
  // Clearing the history in the middle of the drag takes away the event that the drag was
  // updating. The box keeps the 30 pixels it has moved so far; following the pointer to 190 would
  // have made it 60. The release must not add a new event either.
  controller.ClearUndoHistory();
  MoveTo(190, 90);
  Release(190, 90);
  EXPECT_EQ(markups.GetUndoEventCount(), 0);
  ExpectRect(DeviceBounds(box), RECT{130, 60, 190, 120});
}

TEST_F(EditToolTest, OnlyAResizedChangemarkRemembersItsSize) {
  CSettings* settings = app.GetSettings();
  settings->SetInt(2, 83, 50);
  CRedlineElement* box = Box(100, 60, 160, 120, true);
  const RECT bounds = box->GetBounds();
  const int middle = (bounds.top + bounds.bottom) / 2;
  // Grabs the middle of the right edge, so the resize changes the width alone.
  DragAndDraw(bounds.right, middle, bounds.right + 20, middle);
  EXPECT_EQ(markups.GetLastUndoEvent()->GetKind(), kRedlineEventResize);
  EXPECT_EQ(settings->GetInt(2, 83), 50) << "a rectangle leaves the changemark size alone";

  markups.DeselectAll();
  CRedlineElement* note = markups.CreateElement(0, kRedlineChangemark);
  for (const DLPoint& corner : {Page(200, 40), Page(240, 40), Page(240, 80), Page(200, 80)}) note->AddPoint(corner);
  note->Select();
  // Notes draw as the changemark list places them; the tool needs only their bounds.
  const RECT noteBounds{200, 40, 240, 80};
  note->SetDeviceBounds(noteBounds);
  const int noteMiddle = (noteBounds.top + noteBounds.bottom) / 2;
  DragAndDraw(noteBounds.right, noteMiddle, noteBounds.right + 20, noteMiddle);
  ASSERT_EQ(markups.GetLastUndoEvent()->GetKind(), kRedlineEventResize);
  const int width = noteBounds.right - noteBounds.left, height = noteBounds.bottom - noteBounds.top;
  EXPECT_EQ(settings->GetInt(2, 83), (width + 20 + height) / 2) << "the note's new size, its sides averaged";
}

TEST_F(EditToolTest, ADoubleClickOnASelectedTextEditsItWithTheTextToolFromTheClick) {
  CRedlineTextElement* text = SelectedText(100, 60, 300, 100, u"alpha beta");
  text->Deselect();
  Redraw();
  // Opening a text takes a selection that was there before the double click; the one made by its
  // own first press does not count.
  DoubleClick(110, 70);
  EXPECT_EQ(controller.GetMouseTool(), ZODRedlineableController::kToolEdit) << "an unselected text is not opened";
  EXPECT_EQ(controller.GetEditedElement(), nullptr);

  struct Case {
    int x;
    int caret;
  };
  // Before the first character, and past the end of the one line.
  for (const Case& c : {Case{101, 0}, Case{295, 10}}) {
    // The first pass leaves the text tool current, so the edit tool is chosen and its pointer
    // fetched again. The selection is also rebuilt, because the double click works only on a
    // selected text.
    controller.SetMouseTool(ZODRedlineableController::kToolEdit);
    tool = controller.GetEditTool();
    controller.ClearSelection(true);
    text->Select();
    Redraw();
    DoubleClickDrawn(c.x, 70);
    EXPECT_EQ(controller.GetMouseTool(), ZODRedlineableController::kToolText);
    EXPECT_EQ(controller.GetEditedElement(), text);
    EXPECT_TRUE(text->IsSelected());
    EXPECT_EQ(text->GetCaret(), c.caret) << "the caret stands at the click, " << c.x;
    controller.EndTextEdit();
  }
}

TEST_F(EditToolTest, ACornerOfATextBoxScalesItAboutTheOppositeCornerBothWays) {
  CRedlineTextElement* text = SelectedText(100, 60, 200, 100, u"alpha");
  text->SetFontSize(2.0f);
  Redraw();
  // Taken before the drag, because the expected anchor and diagonal belong to the box as it was
  // when the corner was grabbed.
  const auto corners = TextCorners(*text);
  const POINT bottomRight = Pixel(corners[3]);
  ASSERT_EQ(HandleAt(bottomRight), ZODRedlineEditTool::kRotatedBottomRight);
  // The scale is the anchor's distance to the pointer over the box's other diagonal (top-right
  // to bottom-left), both in page units.
  const DLPoint anchor = Page(corners[0].x, corners[0].y);
  const float diagonal = Distance(Page(corners[1].x, corners[1].y), Page(corners[2].x, corners[2].y));
  const POINT to{bottomRight.x + 60, bottomRight.y + 20};
  DragAndDraw(bottomRight.x, bottomRight.y, to.x, to.y);
  auto* resize = static_cast<ZODRedlineAspectResizeEvent*>(markups.GetLastUndoEvent());
  ASSERT_EQ(resize->GetKind(), kRedlineEventAspectResize);
  const float s = Distance(anchor, Page(static_cast<float>(to.x), static_cast<float>(to.y))) / diagonal;
  EXPECT_NEAR(resize->anchor.x, anchor.x, 1e-3f);
  EXPECT_NEAR(resize->anchor.y, anchor.y, 1e-3f);
  // The axis (s, 0) and a cross with y = s describe an even scale without rotation, and the font
  // size is multiplied by the same s. Undo has to bring back the old font size along with the box.
  EXPECT_FLOAT_EQ(resize->axis.x, s);
  EXPECT_FLOAT_EQ(resize->axis.y, 0.0f);
  EXPECT_FLOAT_EQ(resize->cross.y, s);
  EXPECT_FLOAT_EQ(resize->fontSize, 2.0f * s);
  EXPECT_FLOAT_EQ(text->GetFontSize(), 2.0f * s);
  markups.Undo();
  EXPECT_FLOAT_EQ(text->GetFontSize(), 2.0f);
}

TEST_F(EditToolTest, TheTextSizeGripSetsTheFontSizeFromItsDistanceToTheTextsOrigin) {
  CRedlineTextElement* text = SelectedText(100, 60, 300, 120, u"alpha");
  text->SetFontSize(1.5f);
  Redraw();
  DLPoint grip;
  text->GetAnchorGripPoint(grip);
  // The grip is reported in page units, so it goes through the view's transform to become a pixel
  // that the pointer can press.
  const POINT at = Pixel(markupView.GetViewState().GetPageToDevice().TransformPoint(grip));
  ASSERT_EQ(HandleAt(at), ZODRedlineEditTool::kTextSize);
  // Drops the events caused by the setup, so that a change notice counted below comes from the
  // drag.
  host.events.clear();
  const POINT to{at.x + 30, at.y - 40};
  DragAndDraw(at.x, at.y, to.x, to.y);
  ASSERT_EQ(markups.GetLastUndoEvent()->GetKind(), kRedlineEventChangeProperty);
  // The distance from the text's first point, in tenths of the page's height (100 units).
  DLPoint origin;
  text->GetPoint(origin, 0);
  // The size depends on where the pointer ends, not on how far it travelled: an end point 15 page
  // units from the origin gives a font size of 1.5.
  const float expected = Distance(Page(static_cast<float>(to.x), static_cast<float>(to.y)), origin) / 10.0f;
  EXPECT_NEAR(text->GetFontSize(), expected, 1e-4f);
  EXPECT_NEAR(controller.GetDefaultMarkupProperties()->FontSize, expected, 1e-4f) << "the size becomes the default";
  EXPECT_GE(host.Count(ZODRedlineableController::kEventMarkupsChanged), 1);
}

TEST_F(EditToolTest, TheLeaderHandleMovesAMeasurementsLabelToThePointer) {
  CRedlineElement* line = markups.CreateElement(0, kRedlineMeasureLine);
  line->AddPoint(Page(100, 150));
  line->AddPoint(Page(300, 150));
  // The leader handle belongs to the label's leader, so the leader is switched on before the
  // handle is looked for.
  line->SetLeaderVisible(true);
  line->Select();
  Redraw();
  DLPoint leader;
  line->GetLeaderPoint(leader);
  const POINT at = Pixel(markupView.GetViewState().GetPageToDevice().TransformPoint(leader));
  ASSERT_EQ(HandleAt(at), ZODRedlineEditTool::kLeader);
  EXPECT_EQ(controller.GetCursorId(), ZODRedlineEditTool::kCursorFourWay);
  DragAndDraw(at.x, at.y, 220, 60);
  ASSERT_EQ(markups.GetLastUndoEvent()->GetKind(), kRedlineEventMoveLeaderPoint);
  line->GetLeaderPoint(leader);
  // The label lands on the pointer's own page point, with no offset kept from where the handle was
  // grabbed.
  const DLPoint expected = Page(220, 60);
  EXPECT_NEAR(leader.x, expected.x, 1e-3f);
  EXPECT_NEAR(leader.y, expected.y, 1e-3f);
}

TEST_F(EditToolTest, TheViewStaysPutWhileARotationDragLeavesItAndScrollsAgainAfterwards) {
  Box(150, 60, 250, 140, true);
  tool->UpdateHandles();
  const POINT rotation = tool->GetHandlePoints()[ZODRedlineEditTool::kRotation];
  // A copy of the matrix, not a reference, so that it still holds the old position after the view
  // has scrolled.
  const DLMatrix before = markupView.GetViewState().GetPageToDevice();
  // The pointer ends 40 pixels above the window. A rotation often swings that far out, and
  // scrolling then would shift the centre of the turn under the pointer.
  DragAndDraw(rotation.x, rotation.y, rotation.x, -40);
  ASSERT_EQ(markups.GetLastUndoEvent()->GetKind(), kRedlineEventRotate);
  const DLMatrix after = markupView.GetViewState().GetPageToDevice();
  EXPECT_FLOAT_EQ(after.TransformPoint(DLPoint(0, 0)).y, before.TransformPoint(DLPoint(0, 0)).y) << "no scroll";
  // A move beyond the top edge scrolls the view again.
  DragAndDraw(200, 100, 200, -40);
  ASSERT_EQ(markups.GetLastUndoEvent()->GetKind(), kRedlineEventMove);
  // Scrolling towards the top moves the page down in the window, so the page's origin gets a
  // larger device y than before.
  EXPECT_GT(markupView.GetViewState().GetPageToDevice().TransformPoint(DLPoint(0, 0)).y,
            before.TransformPoint(DLPoint(0, 0)).y);
}

}  // namespace
}  // namespace OXU::testing
