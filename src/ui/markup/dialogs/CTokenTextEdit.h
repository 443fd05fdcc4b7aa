// An edit box for a text with "%" tokens (a stamp's variable text, a banner line): typing "%"
// offers the tokens in a pop-up menu instead of typing it, and the chosen token goes in at the
// caret.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/DLString.h"
#include "platform/win/Win.h"

namespace OXU {

class COXControlContainer;

// A menu command and the token it inserts (null: the item's own menu text), with the id the
// customisation knows it by (-1 for none).
struct TokenCommand {
  unsigned command;
  const char16_t* text;
  int32_t customisationId;
};

// The tokens of one kind of text: the first pop-up of a menu resource and its commands.
struct TokenMenu {
  int menuId;
  const TokenCommand* commands;
  size_t count;
  // The menu opens at the edit's lower left corner rather than at the caret.
  bool atLowerLeft;
  // A whole text that stands for an empty one: a token replaces it. Null for none.
  const char16_t* placeholder;
};

// The tokens of a stamp's variable text.
const TokenMenu& StampTokenMenu();

class CTokenTextEdit {
 public:
  explicit CTokenTextEdit(const TokenMenu& menu = StampTokenMenu()) : menu_(menu) {}
  ~CTokenTextEdit();
  CTokenTextEdit(const CTokenTextEdit&) = delete;
  CTokenTextEdit& operator=(const CTokenTextEdit&) = delete;

  // Takes over the edit box; `container` hides and greys the tokens as the customisation says.
  void Attach(HWND edit, COXControlContainer* container);
  // Gives the edit box back to its own handling; nothing when none is attached.
  void Detach();
  // The customisation id of a stamp token's menu command, -1 for any other command.
  static int32_t CustomisationId(int32_t command);

 private:
  static LRESULT SubclassProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT CallPrevious(UINT message, WPARAM wParam, LPARAM lParam);
  // False when the menu's place is unknown: the "%" is then typed as it is.
  bool OfferTokens();
  bool MenuPlace(POINT& place) const;
  void InsertToken(HMENU menu, UINT command);

  const TokenMenu& menu_;
  HWND edit_ = nullptr;
  WNDPROC previous_ = nullptr;
  COXControlContainer* container_ = nullptr;
};

}  // namespace OXU
