// The changemark note editor: title, text, type and state, with buttons that paste the host's
// or the clipboard's text and the document's selected text.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "platform/win/Win.h"
#include "ui/shell/CTooltip.h"

namespace OXU {

class IMarkupDialogOwner;

class ZODChangemarkEditCtrl {
 public:
  static constexpr int kTemplate = 229;
  static constexpr int kTitle = 616;
  static constexpr int kText = 617;
  static constexpr int kType = 2558;
  static constexpr int kState = 2559;
  static constexpr int kPasteText = 2565;
  static constexpr int kPasteSelected = 2566;
  static constexpr int kHelp = 3172;
  static constexpr int kHelpTopic = 21;
  static constexpr unsigned kPasteTextString = 244;
  static constexpr unsigned kPasteSelectedString = 245;
  static constexpr unsigned kNoTitleString = 246;
  // Commands: pasting the host's or the clipboard's text, choosing the type, choosing the state.
  static constexpr int32_t kPasteTextCommand = 284;
  static constexpr int32_t kTypeCommand = 292;
  static constexpr int32_t kStateCommand = 293;

  explicit ZODChangemarkEditCtrl(IMarkupDialogOwner* owner) : owner_(owner) {}

  // Once the dialog shows, the title and the text also go into their boxes.
  void SetTitle(const DLString& title);
  void SetText(const DLString& text);
  void SetType(const DLString& type) { type_ = type; }
  void SetState(const DLString& state) { state_ = state; }
  void SetStateColor(COLORREF color) { stateColor_ = color; }
  void SetSelectTitle(bool select) { selectTitle_ = select; }
  // The type chosen in an earlier run, which the type list starts on while it is configured.
  void SetTypeIndex(int index) { typeIndex_ = index; }

  const DLString& GetTitle() const { return title_; }
  const DLString& GetText() const { return text_; }
  const DLString& GetType() const { return type_; }
  const DLString& GetState() const { return state_; }
  COLORREF GetStateColor() const { return stateColor_; }
  int GetTypeIndex() const { return typeIndex_; }

  // IDOK or IDCANCEL; -1 when the dialog could not be made.
  intptr_t DoModal(HWND parent);

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  int32_t CommandState(int32_t command) const;
  void FillTypes();
  void FillStates();
  bool OnOk();
  void PasteText();
  void PasteSelectedText();

  IMarkupDialogOwner* owner_;
  HWND window_ = nullptr;
  HWND parent_ = nullptr;
  DLString title_;
  DLString text_;
  DLString type_;
  DLString state_;
  COLORREF stateColor_ = RGB(255, 255, 255);
  DLString selectedText_;
  bool selectTitle_ = false;
  bool listsShown_ = false;
  CTooltip pasteTextTip_;
  CTooltip pasteSelectedTip_;
  int typeIndex_ = -1;
  int lastFocused_ = kText;
};

}  // namespace OXU
