// The editor of a text markup's text, a multi-line box whose lines end in carriage return and
// line feed.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "platform/win/Win.h"

namespace OXU {

class IMarkupDialogOwner;

class CEditMarkupTextDlg {
 public:
  static constexpr int kTemplate = 2533;
  static constexpr int kText = 2534;

  explicit CEditMarkupTextDlg(IMarkupDialogOwner* owner) : owner_(owner) {}

  // Every line feed that no carriage return precedes gains one; a bare carriage return stays.
  void SetText(const DLString& text);
  const DLString& GetText() const { return text_; }
  // IDOK, with the box's text stored as SetText stores it, or IDCANCEL; -1 when the dialog
  // could not be made.
  intptr_t DoModal(HWND parent);

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

  IMarkupDialogOwner* owner_;
  DLString text_;
};

}  // namespace OXU
