/*
 * Creates text markups and edits them in place. The press picks one of four courses: a handle, the
 * text already being edited, another text, or a new one; three flags carry that choice to the drag
 * and the release. The text being edited belongs to the controller and is asked for afresh, while
 * a new text is the created element until the release finishes it and hands it over for editing.
 * Elements are found again by GUID after steps that may replace or drop them. Keys reach the
 * edited text through HandleCommand, which marks the document modified when the content or the
 * font size changed.
 */
#include "view/ZODRedlineTextTool.h"

#include <algorithm>
#include <cmath>

#include "displaylist/elements/CDLUICallback.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/model/RedlineElementProperties.h"
#include "markup/model/RedlineTextElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/tools/MarkupShapeGeometry.h"
#include "render/ZODRenderer.h"
#include "render/ZODViewState.h"
#include "view/IRedlineableController.h"
#include "view/ZODController.h"
#include "view/ZODRedlineableController.h"

namespace OXU {
namespace {

constexpr DLColor kPressedGrey{128, 128, 128};
// A drag must exceed this on both axes to draw a text box.
constexpr float kLeastBox = 4.0f;
// The click box's top lies this far below the font height above the press.
constexpr float kClickBoxDrop = 10.0f;
constexpr float kLargestFontSize = 10.0f;
constexpr float kFontStepUp = 1.125f;
// The inverse of the step up, 9/8, so that one step up and one step down return to the same size.
constexpr float kFontStepDown = 8.0f / 9.0f;
constexpr int kMoveCursor = 33;
constexpr char16_t kBackspaceCharacter = 8;
constexpr char16_t kLineFeed = 10;

}  // namespace

CRedline_TextTool::CRedline_TextTool(int toolId, int cursorId, int32_t elementType)
    : CRedlineCreateTool(toolId, cursorId, elementType) {}

// Null when nothing is being edited and also when the edited element is not a text.
CRedlineTextElement* CRedline_TextTool::EditedText() const {
  ZODController* controller = GetController();
  return controller != nullptr ? dynamic_cast<CRedlineTextElement*>(controller->GetEditedElement()) : nullptr;
}

CRedlineTextElement* CRedline_TextTool::CreatedText() const {
  return dynamic_cast<CRedlineTextElement*>(GetCreatedElement());
}

// The edge answer belongs to the markup that was hit, which need not be a text, so callers look at
// it only together with the returned pointer.
CRedlineTextElement* CRedline_TextTool::TextUnderPointer(bool& edge) const {
  ZODController* controller = GetController();
  edge = false;
  if (controller == nullptr) return nullptr;
  const DLPoint& at = GetCurrentPosition();
  return dynamic_cast<CRedlineTextElement*>(
      controller->HitTestOwnMarkup(static_cast<int>(at.x), static_cast<int>(at.y), edge));
}

float CRedline_TextTool::PageHeight() const {
  ZODController* controller = GetController();
  const DLRect* extents = controller != nullptr ? controller->GetPageExtents() : nullptr;
  const float height = extents != nullptr ? extents->maxY - extents->minY : 0.0f;
  // Never zero or negative, because SizeTextBox divides by it.
  return height > 0.0f ? height : 1.0f;
}

float CRedline_TextTool::DefaultFontSize() const {
  ZODRedlineDocument* document = ActiveDocument();
  const CRedlineElementProperties* defaults = document != nullptr ? document->GetElementManager() : nullptr;
  return defaults != nullptr ? defaults->FontSize : 0.0f;
}

// --- Attaching ---

CDLUICallback* CRedline_TextTool::HostTextDialog() const {
  // A null result means that the text is typed in the view; it comes back when the application
  // does not ask for the host's dialog or when no callback is set.
  ZODController* controller = GetController();
  CDisplayListApp* owner = controller != nullptr ? controller->GetOwner() : nullptr;
  CRedlineableDisplayListApp* app = owner != nullptr ? owner->GetRedlineableApp() : nullptr;
  return app != nullptr && app->GetEditTextInHostDialog() ? app->GetUICallback() : nullptr;
}

void CRedline_TextTool::OpenHostTextDialog(CRedlineTextElement& text, CDLUICallback& host) {
  // The host finds the markup by its GUID and reads the text from it.
  host.EditMarkupText(0, reinterpret_cast<const uint8_t*>(&text.GetGuid()));
  text.SetCaret(0);
}

void CRedline_TextTool::Attach(ZODViewState* state) {
  boxDrawn_ = selectingCharacters_ = dialogPending_ = false;
  CRedlineTextElement* edited = EditedText();
  // The GUID is copied before the base attaches, since the pointer may not hold afterwards. From
  // then on `edited` is only compared with null.
  const GUID editedGuid = edited != nullptr ? edited->GetGuid() : GUID{};
  CRedlineCreateTool::Attach(state);
  ZODRedlineDocument* document = ActiveDocument();
  CRedlineElement* again = edited != nullptr && document != nullptr ? document->FindElementByGuid(editedGuid) : nullptr;
  // A text that was deleted or is no longer in the document is not taken up again.
  if (again != nullptr && !again->IsDeleted()) {
    again->Select();
    GetController()->BeginTextEdit(again);
    if (CDLUICallback* host = HostTextDialog()) OpenHostTextDialog(*static_cast<CRedlineTextElement*>(again), *host);
  }
}

void CRedline_TextTool::Detach() {
  CRedlineCreateTool::Detach();
  // An edit still open ends with the tool.
  if (ZODController* controller = GetController(); controller != nullptr && EditedText() != nullptr)
    controller->EndTextEdit();
  boxDrawn_ = selectingCharacters_ = dialogPending_ = false;
}

int CRedline_TextTool::GetCursorId() const {
  // Later answers override earlier ones: the text selection's cursor, then the move cursor on the
  // edge of the edited text, then the cursor of a handle.
  int cursor = ZODSourceDocSelectTextTool::GetCursorId();
  bool edge = false;
  CRedlineTextElement* under = GetViewState() != nullptr ? TextUnderPointer(edge) : nullptr;
  if (under != nullptr && under == EditedText() && edge) cursor = kMoveCursor;
  int handleCursor = 0, handle = kNoHandle;
  if (HitTestHandles(handleCursor, handle)) cursor = handleCursor;
  return cursor;
}

void CRedline_TextTool::Draw(HDC dc, ZODRenderer* renderer, const RECT* rect) {
  CRedlineCreateTool::Draw(dc, renderer, rect);
  // The outline shows only while the drag is large enough to make a box; a click box gets none.
  if (!boxDrawn_ || renderer == nullptr) return;
  auto corners = BoxCorners(SpannedBox(GetDownPosition(), GetCurrentPosition()));
  for (DLPoint& corner : corners) corner = ToPage(corner);
  const DLColor outline = kPressedGrey;
  renderer->DrawMarkupPolyline(corners.data(), 4, true, false, &outline, &outline, 1.0f, nullptr);
}

// --- The pointer ---

void CRedline_TextTool::OnLButtonDown() {
  ZODController* controller = GetController();
  // Handles come before the text under the pointer, so pressing one resizes and does not place the
  // caret.
  if (PressOnSelectionHandle()) {
    boxDrawn_ = selectingCharacters_ = dialogPending_ = false;
    CRedlineCreateTool::OnLButtonDown();
    return;
  }
  bool edge = false;
  CRedlineTextElement* under = TextUnderPointer(edge);
  if (under != nullptr && controller != nullptr && under == EditedText()) {
    // A press on the edge goes to the base, as a press on the markup itself and not on its
    // characters.
    if (edge) {
      CRedlineCreateTool::OnLButtonDown();
      return;
    }
    controller->PlaceTextCaret(GetPagePosition(), true);
    // The pending flag lets the release open the host's dialog, if there is one.
    selectingCharacters_ = dialogPending_ = true;
  } else if (under != nullptr && controller != nullptr) {
    // The old edit is ended before the other text is selected and opened. The pending flag stays
    // off, so the host's dialog waits for a further press on this text.
    controller->EndTextEdit();
    controller->ClearHover();
    controller->ClearMarkupSelection();
    under->Select();
    controller->BeginTextEdit(under);
    controller->PlaceTextCaret(GetPagePosition(), true);
    selectingCharacters_ = true;
  } else {
    PressOnNewText();
  }
  RequestRedraw();
}

void CRedline_TextTool::PressOnNewText() {
  boxDrawn_ = false;
  StartCreating();
  CRedlineTextElement* text = CreatedText();
  if (text == nullptr) return;
  // Kept for a drag that grows into a box, which may change the size, and then shrinks back to a
  // click.
  savedFontSize_ = text->GetFontSize();
  PlaceClickBox(*text);
  text->SetCaret(0);
  // Caret and anchor at the same place mean that nothing is selected.
  text->SetAnchor(0);
  text->SetEditing(true);
  text->SetJustCreated(true);
  // The text is grey while the button is down; the release puts this colour back.
  savedColour_ = *text->GetColor();
  text->SetColor(kPressedGrey);
  dialogPending_ = true;
}

void CRedline_TextTool::PlaceClickBox(CRedlineTextElement& text) {
  // Font sizes count in tenths of the page's height. Size 0.2 on a page 800 high is 16 page units,
  // or 24 device units at a scale of 1.5.
  const float height = DefaultFontSize() * PageHeight() / 10.0f * ViewScale();
  const DLPoint& at = GetDownPosition();
  // With that height of 24 the top lies 24 - 10 = 14 units above the press. The box is one unit
  // square and marks only where the text starts.
  const float top = at.y - height + kClickBoxDrop;
  const DLPoint box[4] = {DLPoint(at.x, top), DLPoint(at.x + 1, top), DLPoint(at.x + 1, top + 1),
                          DLPoint(at.x, top + 1)};
  SetDevicePoints(text, box, 4);
}

void CRedline_TextTool::SizeTextBox(CRedlineTextElement& text) {
  ZODController* controller = GetController();
  IRedlineableController* markups = controller != nullptr ? controller->GetRedlineableControllerInterface() : nullptr;
  ZODRedlineDocument* document = ActiveDocument();
  const DLRect box = SpannedBox(GetDownPosition(), GetCurrentPosition());
  // The pointer can cross this limit in both directions during one drag, so each branch has to set
  // again what the other one changed: the outline, the text, the editing state and the flag.
  if (box.maxX - box.minX > kLeastBox && box.maxY - box.minY > kLeastBox) {
    const auto corners = BoxCorners(box);
    SetDevicePoints(text, corners.data(), 4);
    // The reverse of the sum in PlaceClickBox: a box 24 device units high at a scale of 1.5 on a
    // page 800 high gives 24 / 1.5 / 80 = 0.2.
    const float fontSize = (box.maxY - box.minY) / ViewScale() / (PageHeight() / 10.0f);
    if (markups != nullptr && markups->GetTextBoxOption()) {
      text.SetFontSize(fontSize);
      markups->SetMarkupFontSize(fontSize, false);
    }
    // The default text only fills the box during the drag; the release empties it.
    text.SetTextDroppingCR(document != nullptr ? document->GetDefaultText() : DLString());
    text.SetEditing(false);
    boxDrawn_ = true;
  } else {
    PlaceClickBox(text);
    text.SetTextDroppingCR(DLString());
    if (markups != nullptr) markups->SetMarkupFontSize(savedFontSize_, false);
    text.SetEditing(true);
    boxDrawn_ = false;
  }
  RequestRedraw();
}

void CRedline_TextTool::OnLButtonDrag() {
  // Neither a new text nor a character selection is under way, so the base takes the drag, as for
  // a handle or an edge.
  if (!IsCreating() && !selectingCharacters_) {
    CRedlineCreateTool::OnLButtonDrag();
    return;
  }
  // A new text is resized by the drag; in an existing one the drag moves the position within the
  // characters.
  if (CRedlineTextElement* text = CreatedText(); text != nullptr && !selectingCharacters_) {
    SizeTextBox(*text);
  } else if (CRedlineTextElement* edited = EditedText(); edited != nullptr && selectingCharacters_) {
    edited->PositionFromPoint(GetPagePosition());
    GetController()->BeginTextEdit(edited);
    RequestRedraw();
  }
}

void CRedline_TextTool::OnLButtonUp() {
  selectingCharacters_ = false;
  CDLUICallback* host = HostTextDialog();
  CRedlineTextElement* text = CreatedText();
  if (text == nullptr) {
    // No new text was begun, so this release ends a press on an existing one. The dialog opens
    // only if that press fell inside the text already being edited.
    CRedlineTextElement* edited = dialogPending_ && host != nullptr ? EditedText() : nullptr;
    if (edited != nullptr) OpenHostTextDialog(*edited, *host);
    boxDrawn_ = dialogPending_ = false;
    // The base saw the press on a handle or an edge and must see the release too.
    if (!IsCreating()) CRedlineCreateTool::OnLButtonUp();
    SetCreating(false);
    return;
  }
  dialogPending_ = false;
  if (host != nullptr) {
    text->SetTextDroppingCR(DLString());
    OpenHostTextDialog(*text, *host);
  } else {
    // The box is sized once more from the final pointer position. The text is cleared after that,
    // because sizing may have put the default text back.
    SizeTextBox(*text);
    text->SetTextDroppingCR(DLString());
    text->SetCaret(0);
    text->SetAnchor(0);
  }
  // The colour must be back before the element is finished, or the text would stay grey.
  text->SetColor(savedColour_);
  // Taken while the pointer is still good; FinishCreate may drop the element, so it is not used
  // after that call.
  const GUID made = text->GetGuid();
  FinishCreate(false);
  SetCreating(false);
  // The text may have been dropped: it is edited only when it was kept.
  ZODRedlineDocument* document = ActiveDocument();
  auto* kept = document != nullptr ? dynamic_cast<CRedlineTextElement*>(document->FindElementByGuid(made)) : nullptr;
  // The mark set at the press is cleared once editing has begun, so the handover happens a single
  // time.
  if (kept != nullptr && !kept->IsDeleted() && kept->IsJustCreated()) {
    GetController()->BeginTextEdit(kept);
    kept->SetJustCreated(false);
  }
  boxDrawn_ = false;
  RequestViewRefresh();
}

void CRedline_TextTool::OnLButtonDblClk() {
  bool edge = false;
  CRedlineTextElement* under = TextUnderPointer(edge);
  ZODController* controller = GetController();
  // Only a double click on the text being edited leaves text editing; anywhere else it just
  // redraws.
  if (under != nullptr && controller != nullptr && under == EditedText()) {
    controller->EndTextEdit();
    // Selected after the switch, which may clear the selection as the edit tool comes.
    const GUID text = under->GetGuid();
    controller->SetMouseTool(ZODRedlineableController::kToolEdit);
    ZODRedlineDocument* document = ActiveDocument();
    // Looked up anew, so nothing is selected if the text did not outlast the end of its edit.
    if (CRedlineElement* again = document != nullptr ? document->FindElementByGuid(text) : nullptr) again->Select();
  }
  RequestRedraw();
}

// --- The keys ---

bool CRedline_TextTool::EditText(CRedlineTextElement& text, int code, int arg) {
  // The result tells HandleCommand whether the document changed: true for typing, deleting and
  // font steps, false for caret moves and for keys that had no effect. A selection is the stretch
  // between anchor and caret.
  const bool selection = text.GetCaret() != text.GetAnchor();
  const auto collapse = [&text] { text.SetAnchor(text.GetCaret()); };
  const auto moved = [this, &text] {
    // Called after the caret has moved. With Shift the anchor stays behind and the selection
    // grows; without it the anchor follows and the selection is gone.
    if (!IsShiftDown()) text.SetAnchor(text.GetCaret());
  };
  const auto insert = [&](char16_t ch) {
    // Typing replaces the selection, so the caret is read again after the deletion. With "ab" and
    // the caret at 1, an X gives "aXb" and the caret goes to 2.
    if (selection) text.DeleteSelection();
    text.InsertCharAtCaret(ch, text.GetCaret());
    text.SetCaret(text.GetCaret() + 1);
    collapse();
  };
  ZODController* controller = GetController();
  // HandleCommand has already checked the controller. The markup interface may still be null,
  // which matters to the zoom commands alone.
  IRedlineableController* markups = controller->GetRedlineableControllerInterface();
  switch (code) {
    case kCommandCharacter:
      // Backspace also arrives as a character; the deletion belongs to kCommandBackspace, and
      // inserting the code would leave a control character in the text.
      if (arg == kBackspaceCharacter) return false;
      insert(static_cast<char16_t>(arg));
      return true;
    case kCommandEnter:
      insert(kLineFeed);
      return true;
    case kCommandDelete:
      if (!selection && text.GetCaret() >= text.GetText().GetLength()) return false;
      // With no selection, the next character is selected first so that one call covers both
      // cases. In a text of length 5 a caret at 4 removes the last character, while a caret at 5
      // was turned away above.
      if (!selection) text.SetAnchor(text.GetCaret() + 1);
      text.DeleteSelection();
      return true;
    case kCommandBackspace:
      // At the start of the text there is no character before the caret, and the anchor would
      // become -1.
      if (!selection && text.GetCaret() == 0) return false;
      if (!selection) text.SetAnchor(text.GetCaret() - 1);
      text.DeleteSelection();
      return true;
    case kCommandCancel:
      controller->ClearHover();
      controller->ClearMarkupSelection();
      // The text itself is untouched, so the document does not count as modified.
      return false;
    case kCommandScrollLeft:
      if (IsControlDown()) {
        text.CaretWordLeft();
      } else {
        text.SetCaret(text.GetCaret() - 1);
      }
      moved();
      return false;
    case kCommandScrollRight:
      if (IsControlDown()) {
        text.CaretWordRight();
      } else {
        text.SetCaret(text.GetCaret() + 1);
      }
      moved();
      return false;
    case kCommandScrollUp:
      text.CaretUp();
      moved();
      return false;
    case kCommandScrollDown:
      text.CaretDown();
      moved();
      return false;
    case kCommandHome:
      if (IsControlDown()) {
        text.SetCaret(0);
      } else {
        text.CaretLineStart();
      }
      moved();
      return false;
    case kCommandEnd:
      if (IsControlDown()) {
        text.CaretTextEnd();
      } else {
        text.CaretLineEnd();
      }
      moved();
      return false;
    case kCommandZoomIn:
    case kCommandZoomOut:
      if (!IsControlDown() || markups == nullptr) return false;
      // The size stops at the largest one: 9.5 would become 10.69 and is held at 10. A step down
      // from there gives 8.89 and not 9.5 again.
      markups->SetMarkupFontSize(
          std::min(text.GetFontSize() * (code == kCommandZoomIn ? kFontStepUp : kFontStepDown), kLargestFontSize), true);
      return true;
    default: return false;
  }
}

void CRedline_TextTool::HandleCommand(int code, int arg) {
  ZODController* controller = GetController();
  CRedlineTextElement* text = EditedText();
  if (text != nullptr && controller != nullptr) {
    // Read before the key is handled, so that the check below does not rely on the pointer.
    const GUID edited = text->GetGuid();
    const bool changed = EditText(*text, code, arg);
    ZODRedlineDocument* document = ActiveDocument();
    // A caret move does not mark the document, nor does a change to a text that is no longer in
    // it.
    if (changed && document != nullptr && document->FindElementByGuid(edited) != nullptr) document->SetModified();
    // Sent for every key while a text is being edited, caret moves included.
    controller->SendEvent(ZODRedlineableController::kEventMarkupGuid);
  }
  RequestViewRefresh();
}

}  // namespace OXU
