// The error dialog for the document server's errors: the message alone, with the details in a
// second box below that "Show Details >>" opens and "Hide Details <<" closes again.
#pragma once

#include "foundation/DLString.h"
#include "platform/win/WinTypes.h"

namespace OXU {

class IControlOwner;

class ZODDetailedErrorMsgDlg {
 public:
  static constexpr int kTemplate = 774;
  static constexpr int kMessage = 775;
  static constexpr int kDetails = 776;
  static constexpr int kToggle = 777;

  explicit ZODDetailedErrorMsgDlg(IControlOwner* owner) : owner_(owner) {}

  // Each also updates the shown dialog when it is initialised and the text is not empty.
  void SetMessage(const DLString& message);
  void SetTitle(const DLString& title);
  void SetDetails(const DLString& details);
  void SetHasDetails(bool hasDetails) { hasDetails_ = hasDetails; }
  bool IsExpanded() const { return expanded_; }
  // Runs modally: 1 (OK), 2 (cancel) or -1 when the dialog could not be made.
  INT_PTR DoModal(HWND parent);

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  void ToggleDetails();

  IControlOwner* owner_;
  HWND dialog_ = nullptr;
  DLString message_;
  DLString title_;
  DLString details_;
  bool initialised_ = false;
  bool expanded_ = false;
  bool hasDetails_ = true;
  int fullHeight_ = 0;
};

}  // namespace OXU
