// A native combo box (or ComboBoxEx32) with one keyboard behaviour for drop-down lists and
// editable drop-downs, an optional digits-only filter and automatic drop-down for typing, and a
// record of what the user committed (Enter, or leaving the field) or cancelled (Escape) for the
// owning bar to read after its notifications.
#pragma once

#include <memory>

#include "foundation/DLString.h"
#include "ui/shell/COXSimpleControl.h"

namespace OXU {

class COXComboEX;

// The edit part of an editable combo: focus, commit and typed-character handling.
class COXComboEditEX : public COXControl {
 public:
  COXComboEditEX(COXComboEX& combo, HWND edit);

 protected:
  LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  void OnKeyDown(UINT key);
  bool OnChar(char16_t typed);

  COXComboEX& combo_;
};

class COXComboEX : public COXSimpleControl {
 public:
  COXComboEX(COXControlContainer* container, HWND combo, int32_t controlId, int32_t oxid);
  ~COXComboEX() override;

  // The style's low bits say CBS_DROPDOWN.
  bool IsEditableDropDown() const;
  bool IsDropDownList() const;
  HWND EditWindow() const { return editWindow_; }

  bool cancelled = false;
  DLString text;
  DLString textAtFocus;
  DLString textAtFocusLoss;
  bool committedByEnter = false;
  // Set by the owner after construction.
  bool numericOnly = false;
  bool autoDrop = false;

 protected:
  LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  friend class COXComboEditEX;
  bool IsListOpen() const;
  void ShowList(bool show) const;
  DLString EditText() const;
  HWND FindEditPart() const;
  LRESULT OnGetDlgCode(const MSG* asked, bool& handled) const;
  bool OnKeyDown(UINT key);
  bool OnChar(char16_t typed);

  HWND editWindow_ = nullptr;
  std::unique_ptr<COXComboEditEX> edit_;
};

}  // namespace OXU
