// Showing a control error: the host first, which may suppress the dialog, then the dialog.
#include "control/services/CDLOXError.h"
#include "control/services/COXErrorDlg.h"
#include "control/services/IControlOwner.h"
#include "control/services/ZODDetailedErrorMsgDlg.h"
#include "platform/win/Win.h"

namespace OXU {

namespace {

DLString WithDetails(const DLString& message, const DLString& details) {
  DLString text = message;
  text += u"\r\n";
  text += details;
  return text;
}

}  // namespace

bool CDLOXError::IsWithheld() const {
  return owner_ == nullptr || shown_ || GetReferenceEffect() == kEffectIgnore;
}

bool CDLOXError::AskHostToDisplay() {
  if (owner_ == nullptr) return true;
  const DLString text = WithDetails(message_, details_);
  long display = owner_->GetSuppressInfoMessages() ? 0 : 1;
  owner_->FireRequestInfoMessageDisplay(code_, text, display);
  bool suppress = false;
  if (owner_->FireRequestInfoMessageDisplayEx(code_, text, suppress) && suppress) display = 0;
  return display != 0;
}

bool CDLOXError::Display() {
  if (IsWithheld() || code_ == 38) return false;
  COXErrorDlg dialog(owner_);
  dialog.SetHelpTopic(static_cast<uint16_t>(HelpContext()));
  dialog.SetHelpVisible(HasHelp());
  const DLString text = WithDetails(message_, details_);
  // Offered once, whether the host lets it show or not.
  const bool ask = AskHostToDisplay();
  shown_ = true;
  if (text.GetLength() == 0 || !ask) return false;
  dialog.SetMessage(text);
  dialog.SetTitle(title_);
  dialog.DoModal(GetActiveWindow());
  return true;
}

bool CDLOXError::DisplayDetailed() {
  if (code_ == 15 || code_ == 16 || code_ == 38) {
    Display();
    return false;
  }
  if (IsWithheld()) return false;
  ZODDetailedErrorMsgDlg dialog(owner_);
  dialog.SetMessage(message_);
  dialog.SetTitle(title_);
  dialog.SetDetails(details_);
  dialog.SetHasDetails(details_.GetLength() > 0);
  const bool ask = AskHostToDisplay();
  shown_ = true;
  if (!ask) return false;
  dialog.DoModal(GetActiveWindow());
  return true;
}

}  // namespace OXU
