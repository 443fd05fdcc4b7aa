// An edit box for a stamp's variable text: typing "%" offers the tokens in a pop-up menu at the
// caret instead of typing it, and the chosen token goes in at the caret.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "platform/win/Win.h"

namespace OXU {

class COXControlContainer;

class CTokenTextEdit {
 public:
  static constexpr int kMenu = 2408;

  CTokenTextEdit() = default;
  ~CTokenTextEdit();
  CTokenTextEdit(const CTokenTextEdit&) = delete;
  CTokenTextEdit& operator=(const CTokenTextEdit&) = delete;

  // Takes over the edit box; `container` hides and greys the tokens as the customisation says.
  void Attach(HWND edit, COXControlContainer* container);
  // The customisation id of a token's menu command, -1 for any other command.
  static int32_t CustomisationId(int32_t command);

 private:
  static LRESULT SubclassProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT CallPrevious(UINT message, WPARAM wParam, LPARAM lParam);
  void Detach();
  // False when the caret's place is unknown: the "%" is then typed as it is.
  bool OfferTokens();
  void InsertToken(HMENU menu, UINT command);

  HWND edit_ = nullptr;
  WNDPROC previous_ = nullptr;
  COXControlContainer* container_ = nullptr;
};

}  // namespace OXU
