// Exported files handed to the user's mail program.
#include "control/services/ControlStringIds.h"
#include "control/services/IControlOwner.h"
#include "control/services/ZODFileIO.h"
#include "platform/win/Win.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/customisation/options/SendFileByMail.h"

namespace OXU {

// Without an owner the warning still appears, but its text is an empty string and its parent is
// window_. False comes back only after the user has been warned, so a caller need not report the
// failure again.
bool ZODFileIO::MailExportedFile(const DLString& subject, const DLString& noteText, const DLString& file) {
  if (SendFileByMail(subject, noteText, {file})) return true;
  const DLString message = owner_ != nullptr ? LoadResourceString(*owner_, ControlString::kMailNotCreated) : DLString();
  MessageBoxW(owner_ != nullptr ? owner_->GetControlWindow() : window_, message.GetData(), nullptr, MB_OK | MB_ICONWARNING);
  return false;
}

}  // namespace OXU
