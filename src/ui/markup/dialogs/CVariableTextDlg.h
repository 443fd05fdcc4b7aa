// The editor of a stamp's variable text, whose % tokens are replaced when the stamp is placed,
// beside the text it replaces.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "platform/win/Win.h"
#include "ui/markup/dialogs/CTokenTextEdit.h"
#include "ui/shell/COX2DControlContainer.h"

namespace OXU {

class IMarkupDialogOwner;

class CVariableTextDlg : public COX2DControlContainer {
 public:
  static constexpr int kTemplate = 2407;
  static constexpr int kVariableText = 2414;
  static constexpr int kCurrentText = 2416;
  static constexpr int kHelp = 2417;
  static constexpr int kHelpTopic = 1133;
  static constexpr int kMaxText = 1023;

  CVariableTextDlg(HWND parent, IMarkupDialogOwner* owner, const DLString& variableText, const DLString& currentText);

  // IDOK or IDCANCEL; -1 when the dialog could not be made.
  intptr_t DoModal(HWND parent);
  // After IDOK: the edited variable text, its lines ending in line feeds.
  const DLString& GetVariableText() const { return variableText_; }

  HWND GetHwnd() const override { return window_; }
  int32_t GetMenuItemOxid(int32_t command) const override { return CTokenTextEdit::CustomisationId(command); }

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);

  IMarkupDialogOwner* owner_;
  HWND window_ = nullptr;
  DLString variableText_;
  DLString currentText_;
  CTokenTextEdit tokenEdit_;
};

}  // namespace OXU
