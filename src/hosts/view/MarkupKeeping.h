// What oxu-view does so that markups a person draws are not lost: the save dialog of a markup
// without a name starts beside the document, or in the user's data folder when the document's
// folder cannot be written; and a close request of the window (the window manager's close
// button, Alt+F4) asks first about an unsaved markup, as the control asks before it closes one:
// Yes saves it, No lets it go, Cancel keeps the window. A save that did not get done keeps the
// window too. While a dialog of the control is up (the save dialog among them) the request waits
// for it to end, and is asked then.
#pragma once

#include <string>

#include "OrlixClientXView_1.h"
#include "platform/win/Win.h"

namespace oxu::view {

// The folder the save dialog of a new markup starts in: the document's own when it can be
// written, else $XDG_DATA_HOME/OXU (made when missing); empty when neither can be had.
std::string MarkupFolderFor(const std::string& document);

class MarkupKeeping {
 public:
  // Watches the host window's close requests for the control until Stop.
  static void Start(HWND host, IOrlixClientXView_1* viewer);
  static void Stop();
  // After each message of the loop: a close request that waited for a dialog is asked now.
  static void AfterMessage();

 private:
  static LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // True when the window may close: nothing unsaved, or the question answered Yes and saved,
  // or No.
  static bool MayClose();
};

}  // namespace oxu::view
