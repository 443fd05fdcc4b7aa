// The shell's colour button on an item of a plain dialog box: the palette popup below it, "More..."
// leading to the colour dialog, and the chosen colour read back. A plain dialog paints itself in
// the system colours and has no container to paint widgets or hear their clicks, so a small one
// stands in: the button draws itself over the dialog's face, and its click (sent once the popup
// closed, however it closed) reaches the dialog procedure as BN_CLICKED of the item.
#pragma once

#include <memory>

#include "platform/win/WinTypes.h"

namespace OXU {

class DialogColourButton {
 public:
  DialogColourButton();
  ~DialogColourButton();
  DialogColourButton(const DialogColourButton&) = delete;
  DialogColourButton& operator=(const DialogColourButton&) = delete;

  // Takes over item `controlId` of `dialog` (from WM_INITDIALOG on) showing `colour`; the button
  // of an earlier run lets go. Without the item nothing is taken and `colour` stays the answer.
  void Attach(HWND dialog, int controlId, COLORREF colour);
  // The colour shown; once the dialog ended, the last one it showed.
  COLORREF GetColour() const;
  void SetColour(COLORREF colour);

 private:
  class Host;
  std::unique_ptr<Host> host_;
  COLORREF colour_ = 0;
};

}  // namespace OXU
