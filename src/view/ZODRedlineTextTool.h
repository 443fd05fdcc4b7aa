// The text markup tool: a click places an empty text markup and starts typing into it at once; a
// drag draws a text box (with the text-box option on, its height sets the font size); a press in
// the text being edited moves the caret and a drag there selects characters; a press in another
// text markup of the user's edits that one. The keys insert, delete and move the caret (Shift
// extends the selection), Ctrl with the zoom keys steps the font size, and a double click on the
// edited text returns to the edit tool with the text selected.
//
// While the press lasts a new text is shown grey; its own colour returns at the release.
//
// When the host edits text markups in a dialog of its own, a new text and a press into the
// edited text are handed to that dialog at the release, and so is the edited text when the tool
// becomes current.
#pragma once

#include "geometry/DLColor.h"
#include "view/ZODRedlineCreateTools.h"

namespace OXU {

class CDLUICallback;
class CRedlineTextElement;

class CRedline_TextTool : public CRedlineCreateTool {
 public:
  CRedline_TextTool(int toolId, int cursorId, int32_t elementType);

  void Attach(ZODViewState* state) override;
  void Detach() override;
  // The text cursor (the pan cursor off text during a middle-button pan); over the border of
  // the edited text, the move cursor; over a handle of the selection, the handle's.
  int GetCursorId() const override;
  void HandleCommand(int code, int arg) override;
  void Draw(HDC dc, ZODRenderer* renderer, const RECT* rect) override;
  void OnLButtonDown() override;
  void OnLButtonDrag() override;
  void OnLButtonUp() override;
  void OnLButtonDblClk() override;

  bool IsBoxDrawn() const { return boxDrawn_; }

 protected:
  // The text box follows the pointer through SizeTextBox instead.
  void UpdateGeometry(CRedlineElement&) override {}

 private:
  CRedlineTextElement* EditedText() const;
  CRedlineTextElement* CreatedText() const;
  // The text markup of the user's under the pointer; `edge` tells a hit on its border.
  CRedlineTextElement* TextUnderPointer(bool& edge) const;
  void PressOnNewText();
  // A box more than 4 units each way takes the drag's rectangle (and, with the text-box
  // option, its font size); a smaller one is the 1 x 1 box of a click.
  void SizeTextBox(CRedlineTextElement& text);
  // The 1 x 1 box whose first line sits at the press.
  void PlaceClickBox(CRedlineTextElement& text);
  // The height of the page's extents (1 without any): font sizes are tenths of it.
  float PageHeight() const;
  float DefaultFontSize() const;
  // The key's effect on the edited text; whether it changed the text.
  bool EditText(CRedlineTextElement& text, int code, int arg);
  // The UI callback when the host edits text markups in its own dialog; null otherwise.
  CDLUICallback* HostTextDialog() const;
  // The host's dialog takes the text (by its GUID); the caret goes to the start.
  void OpenHostTextDialog(CRedlineTextElement& text, CDLUICallback& host);

  bool boxDrawn_ = false;
  // The press made a text or went into the edited text: the release hands it to the host's
  // dialog, when the host has one.
  bool dialogPending_ = false;
  bool selectingCharacters_ = false;
  DLColor savedColour_{};
  float savedFontSize_ = 0.0f;
};

}  // namespace OXU
