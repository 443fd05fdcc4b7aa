// The text markup tool: a click places an empty text and starts its editing, a drag draws a text
// box, the keys edit the text being edited, a host with its own text dialog is handed the text,
// and the cursor tells document text, panning and the edited text's border apart.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "markup/model/RedlineElementTypes.h"
#include "markup/model/RedlineTextElement.h"
#include "render/ZODViewState.h"
#include "view/MarkupToolFixture.h"
#include "view/ZODRedlineEditTool.h"
#include "view/ZODRedlineTextTool.h"

namespace OXU::testing {
namespace {

using Command = ZODMouseTool::Command;

// The colour a new text shows between press and release; the tests use red as the default colour
// so that the change back can be told from it.
constexpr DLColor kGrey{128, 128, 128};

// Built from the pointer and the length, so the comparison covers exactly the characters the text
// counts, and an empty text compares equal to u"".
std::u16string Text(const CRedlineTextElement& text) {
  return std::u16string(text.GetText().GetData(), static_cast<size_t>(text.GetText().GetLength()));
}

// Every test starts with tool 13 active. Mouse input goes through the inherited helpers or
// straight to the controller, and keys go in as commands.
class MarkupTextToolTest : public MarkupToolTest {
 protected:
  void SetUp() override {
    MarkupToolTest::SetUp();
    controller.SetMouseTool(13);
  }
  // One page unit to one device unit.
  void ShowAtOneUnitPerPixel() {
    ZODViewState state = markupView.GetViewState();
    const DLVector unit = state.GetPageToDevice().TransformVector(DLVector(1.0f, 0.0f));
    // Dividing the zoom by the present screen length of a page unit brings that length to 1: at
    // zoom 3 with 2 pixels a unit, the new zoom is 1.5. The hypotenuse keeps this right on a
    // turned page, where the unit vector has a y part.
    state.SetZoom(state.GetZoom() / std::hypot(unit.x, unit.y));
    markupView.SetViewState(state);
    DrawView();
  }
  // For changes a test makes directly on an element, so that the view is drawn with them before
  // the next mouse event.
  void Redraw() {
    markupView.MarkMarkupsChanged();
    markupView.RequestRedraw();
    DrawView();
  }
  // Null both when nothing is being edited and when the edited element is not a text, so callers
  // check it before use.
  CRedlineTextElement* Edited() { return dynamic_cast<CRedlineTextElement*>(controller.GetEditedElement()); }
  // The modifier keys hold for this one command only; resetting them keeps a Ctrl or Shift from
  // leaking into the next. For a character command, `arg` is the character.
  void Key(int code, int arg = 0, UINT keys = 0) {
    controller.SetInputKeys(keys);
    controller.OnCommand(code, arg);
    controller.SetInputKeys(0);
  }
  // A text of the user's being edited with the tool, its caret at the end.
  CRedlineTextElement* EditedTextOf(const char16_t* content) {
    CRedlineTextElement* text = AddText(0, content);
    controller.BeginTextEdit(text);
    // Set after editing has begun, so the start position does not depend on where BeginTextEdit
    // leaves the caret. Caret and anchor being equal means that nothing is selected.
    text->SetCaret(text->GetText().GetLength());
    text->SetAnchor(text->GetCaret());
    return text;
  }
};

TEST_F(MarkupTextToolTest, AClickPlacesAnEmptyTextShownGreyWhilePressedAndEditsIt) {
  controller.GetDefaultMarkupProperties()->Color = DLColor(200, 0, 0);
  controller.OnMouseMove(120, 80);
  controller.OnLButtonDown(120, 80);
  auto* tool = static_cast<CRedline_TextTool*>(controller.FindRedlineTool(13));
  // Taken from the tool while the button is still down; the checks after the release use the same
  // pointer, so the release must finish this element and not replace it.
  auto* text = dynamic_cast<CRedlineTextElement*>(tool->GetCreatedElement());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(*text->GetColor(), kGrey);
  controller.OnLButtonUp(120, 80);
  EXPECT_EQ(*text->GetColor(), DLColor(200, 0, 0));
  EXPECT_EQ(Text(*text), u"");
  EXPECT_EQ(text->GetCaret(), 0);
  EXPECT_EQ(LastCreated(), text);
  EXPECT_EQ(Edited(), text) << "typing starts at once";
  EXPECT_TRUE(text->IsEditing());
  // The first line sits at the click.
  EXPECT_NEAR(OnScreen(*text).minX, 120.0f, 0.05f);

  Key(Command::kCommandCharacter, u'H');
  Key(Command::kCommandCharacter, u'i');
  EXPECT_EQ(Text(*text), u"Hi");
  EXPECT_EQ(text->GetCaret(), 2);
}

TEST_F(MarkupTextToolTest, WithTheTextBoxOptionTheBoxHeightSetsTheFontSize) {
  ShowAtOneUnitPerPixel();
  // Pages are 100 units high: a font size is a tenth of that, so a box 10 high gives 1.
  for (bool option : {false, true}) {
    controller.SetTextBoxOption(option);
    controller.GetDefaultMarkupProperties()->FontSize = 0.5f;
    // The first pass leaves its text being edited. Ending that, and drawing the second box 100
    // further right, makes the second drag create a text of its own, since a press inside an
    // existing text would edit that one.
    controller.ClearSelection(true);
    Drag(60 + (option ? 100 : 0), 40, 120 + (option ? 100 : 0), 50);
    CRedlineTextElement* text = Edited();
    ASSERT_NE(text, nullptr);
    EXPECT_FLOAT_EQ(text->GetFontSize(), option ? 1.0f : 0.5f) << option;
    EXPECT_FLOAT_EQ(controller.GetDefaultMarkupProperties()->FontSize, option ? 1.0f : 0.5f) << option;
    // The box keeps the dragged height of 10 with either option; only the font size differs.
    EXPECT_NEAR(OnScreen(*text).maxY - OnScreen(*text).minY, 10.0f, 0.05f);
  }
}

TEST_F(MarkupTextToolTest, CtrlZoomStepsTheFontSizeButNeverAbove10) {
  CRedlineTextElement* text = EditedTextOf(u"size");
  // Close enough to the limit for a single step to reach it. The step down then multiplies by 8/9,
  // taking 10 to about 8.89.
  text->SetFontSize(9.5f);
  Key(Command::kCommandZoomIn, 0, MK_CONTROL);
  EXPECT_FLOAT_EQ(text->GetFontSize(), 10.0f);
  Key(Command::kCommandZoomOut, 0, MK_CONTROL);
  EXPECT_FLOAT_EQ(text->GetFontSize(), 10.0f * 8.0f / 9.0f);
  Key(Command::kCommandZoomIn);
  EXPECT_FLOAT_EQ(text->GetFontSize(), 10.0f * 8.0f / 9.0f) << "without Ctrl the size stays";
}

TEST_F(MarkupTextToolTest, BackspaceAndDeleteRemoveOneCharacterOrTheSelection) {
  CRedlineTextElement* text = EditedTextOf(u"abcd");
  Key(Command::kCommandBackspace);
  EXPECT_EQ(Text(*text), u"abc");
  text->SetCaret(0);
  // Both ends have to move to 0: an anchor left further on would make a selection, and Backspace
  // would remove that instead of finding nothing before the caret.
  text->SetAnchor(0);
  Key(Command::kCommandBackspace);
  EXPECT_EQ(Text(*text), u"abc") << "nothing before the caret";
  EXPECT_EQ(text->GetCaret(), 0);
  Key(Command::kCommandDelete);
  EXPECT_EQ(Text(*text), u"bc");
  // The caret is still at 0, so an anchor at 2 selects all of "bc", with the anchor after the
  // caret.
  text->SetAnchor(2);
  Key(Command::kCommandCharacter, u'X');
  EXPECT_EQ(Text(*text), u"X") << "a character replaces the selection";
}

TEST_F(MarkupTextToolTest, ShiftLeftExtendsTheSelectionAndLeftCollapsesIt) {
  CRedlineTextElement* text = EditedTextOf(u"abc");
  Key(Command::kCommandScrollLeft, 0, MK_SHIFT);
  EXPECT_EQ(text->GetCaret(), 2);
  EXPECT_EQ(text->GetAnchor(), 3);
  Key(Command::kCommandScrollLeft, 0, MK_SHIFT);
  EXPECT_EQ(text->GetAnchor(), 3);
  // The second Shift step left the caret at 1 and the anchor at 3. Plain Left still moves one
  // character from the caret, to 0, and brings the anchor along.
  Key(Command::kCommandScrollLeft);
  EXPECT_EQ(text->GetCaret(), 0);
  EXPECT_EQ(text->GetAnchor(), 0);
}

TEST_F(MarkupTextToolTest, KeysWithoutAnEditedTextChangeNothing) {
  // The text exists but its editing is never begun, so the keys have no target even though the
  // text tool is active.
  CRedlineTextElement* text = AddText(0, u"abc");
  Key(Command::kCommandCharacter, u'X');
  Key(Command::kCommandBackspace);
  EXPECT_EQ(Text(*text), u"abc");
  EXPECT_EQ(controller.GetMouseTool(), 13);
}

TEST_F(MarkupTextToolTest, APressInAnotherTextEditsItAndADoubleClickOnTheEditedTextReturnsToTheEditTool) {
  ShowAtOneUnitPerPixel();
  controller.GetDefaultMarkupProperties()->FontSize = 2.0f;
  Drag(20, 20, 120, 60);
  CRedlineTextElement* first = Edited();
  ASSERT_NE(first, nullptr);
  Key(Command::kCommandCharacter, u'a');
  controller.ClearSelection(true);
  Drag(200, 20, 300, 60);
  CRedlineTextElement* second = Edited();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  Key(Command::kCommandCharacter, u'b');
  DrawView();

  // Counted after both texts have been typed in, so that any difference can only come from the
  // click.
  const int steps = markups.GetUndoEventCount();
  Click(60, 40);
  EXPECT_EQ(Edited(), first) << "a press in another text of the user's edits that one";
  EXPECT_EQ(markups.GetUndoEventCount(), steps) << "no new text; the typing belongs to each text's creation";
  DrawView();
  // The double click ends the editing but keeps the text selected, ready for the edit tool.
  controller.OnLButtonDblClk(60, 40);
  EXPECT_EQ(controller.GetMouseTool(), 10);
  EXPECT_TRUE(first->IsSelected());
  EXPECT_EQ(Edited(), nullptr);
}

// A GUID is 16 bytes without padding, so equal bytes mean equal identifiers.
bool SameGuid(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

TEST_F(MarkupTextToolTest, AHostWithItsOwnTextDialogIsHandedEachNewTextAndEachTextTheToolComesBackTo) {
  MatchPageToDocument(0);
  ShowAtOneUnitPerPixel();
  controller.GetDefaultMarkupProperties()->Color = DLColor(200, 0, 0);
  Click(120, 80);
  EXPECT_TRUE(host.textDialogs.empty()) << "without the option the tool takes the typing";

  // The list of dialogs grows over the whole test: empty before this option, one entry after the
  // drag, two after the double click.
  app.SetEditTextInHostDialog(true);
  controller.ClearSelection(true);
  Drag(200, 20, 300, 60);
  CRedlineTextElement* text = Edited();
  ASSERT_NE(text, nullptr);
  ASSERT_EQ(host.textDialogs.size(), 1u);
  EXPECT_TRUE(SameGuid(host.textDialogs[0], text->GetGuid()));
  EXPECT_EQ(Text(*text), u"");
  EXPECT_EQ(text->GetCaret(), 0);
  EXPECT_EQ(*text->GetColor(), DLColor(200, 0, 0)) << "the grey of the press is gone";
  EXPECT_EQ(LastCreated(), text);

  // The host's dialog fills the text in. A double click on it with the edit tool comes back to
  // the text tool, which hands it over again.
  text->SetTextDroppingCR(DLString(u"from the host"));
  controller.SetMouseTool(ZODRedlineableController::kToolEdit);
  text->Select();
  Redraw();
  // The point lies 10 right of and 2 below the corner where the box was begun, so it falls on the
  // first line. Click, double click and release follow the order in which a real double click
  // arrives.
  Click(210, 22);
  Redraw();
  controller.OnLButtonDblClk(210, 22);
  controller.OnLButtonUp(210, 22);
  EXPECT_EQ(controller.GetMouseTool(), ZODRedlineableController::kToolText);
  ASSERT_EQ(host.textDialogs.size(), 2u);
  EXPECT_TRUE(SameGuid(host.textDialogs[1], text->GetGuid()));
}

TEST_F(MarkupTextToolTest, TextToolCursorsTellDocumentTextAndPanningFromTheToolsOwn) {
  // Only the third page has text.
  controller.GotoPage(2);
  markupView.FinishAnimation();
  DrawView();
  POINT onText{-1, -1};
  // Scans row by row and stops both loops at the first hit; x stays -1 if no point is over text,
  // which the assertion below catches.
  for (int y = 0; y < 200 && onText.x < 0; ++y)
    for (int x = 0; x < 400 && onText.x < 0; ++x)
      if (controller.IsOverText(x, y)) onText = POINT{x, y};
  ASSERT_GE(onText.x, 0) << "the page's text is drawn";
  const POINT offText{5, 5};
  ASSERT_FALSE(controller.IsOverText(offText.x, offText.y));
  struct Case {
    int tool;
    int own;
  };
  // The text tool, and highlight text and strike-through text with a changemark.
  for (const Case& c : {Case{13, 22}, Case{49, 54}, Case{57, 62}}) {
    controller.SetMouseTool(c.tool);
    MoveTo(offText.x, offText.y);
    EXPECT_EQ(controller.GetCursorId(), c.own) << c.tool;
    MoveTo(onText.x, onText.y);
    EXPECT_EQ(controller.GetCursorId(), 22) << c.tool;
    controller.OnMButtonDown(onText.x, onText.y);
    EXPECT_EQ(controller.GetCursorId(), 22) << "over text while panning, " << c.tool;
    // Released where it was pressed, so the page does not shift and both points stay valid for the
    // next tool.
    controller.OnMButtonUp(onText.x, onText.y);
    DrawView();
    MoveTo(offText.x, offText.y);
    controller.OnMButtonDown(offText.x, offText.y);
    EXPECT_EQ(controller.GetCursorId(), 32) << "panning, " << c.tool;
    controller.OnMButtonUp(offText.x, offText.y);
    DrawView();
  }
}

TEST_F(MarkupTextToolTest, OverTheEditedTextsBorderTheCursorMovesItAndOverAHandleItIsTheHandles) {
  ShowAtOneUnitPerPixel();
  Drag(100, 40, 200, 80);
  CRedlineTextElement* text = Edited();
  ASSERT_NE(text, nullptr);
  DrawView();
  MoveTo(150, 60);
  EXPECT_EQ(controller.GetCursorId(), 22) << "inside the edited text";
  const DLRect box = OnScreen(*text);
  bool edge = false;
  const int borderX = static_cast<int>(std::lround(box.minX)), middleY = static_cast<int>(std::lround((box.minY + box.maxY) / 2));
  // Confirms that the rounded point really hits the border before the cursor there is judged. It
  // is halfway down the left side, away from the corner tried next.
  ASSERT_EQ(controller.HitTestOwnMarkup(borderX, middleY, edge), text);
  ASSERT_TRUE(edge);
  MoveTo(borderX, middleY);
  EXPECT_EQ(controller.GetCursorId(), 33);
  const POINT corner{static_cast<LONG>(std::lround(box.maxX)), static_cast<LONG>(std::lround(box.maxY))};
  MoveTo(corner.x, corner.y);
  int cursor = 0, handle = -1;
  ASSERT_TRUE(controller.FindRedlineTool(13) != nullptr);
  auto* tool = static_cast<CRedline_TextTool*>(controller.FindRedlineTool(13));
  // The call takes no point, so it relies on the move to the corner just before. Comparing with
  // the cursor it reports spares the test a fixed number for that handle.
  ASSERT_TRUE(tool->HitTestHandles(cursor, handle));
  EXPECT_EQ(controller.GetCursorId(), cursor);
}

}  // namespace
}  // namespace OXU::testing
