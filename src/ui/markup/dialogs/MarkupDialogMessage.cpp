#include "ui/markup/dialogs/MarkupDialogMessage.h"

#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/ShellModule.h"

namespace OXU {
namespace {

constexpr const char16_t* kCaption = u"Orlix! Client 1";

}  // namespace

void ShowMarkupDialogMessage(HWND dialog, unsigned stringId, UINT icon) {
  MessageBoxW(dialog, ShellString(stringId).GetData(), kCaption, MB_OK | icon);
}

}  // namespace OXU
