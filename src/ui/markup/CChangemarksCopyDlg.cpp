#include "ui/markup/CChangemarksCopyDlg.h"

#include <cstdlib>

#include "platform/gdi/Gdi.h"
#include "platform/kernel/mul_div.h"
#include "platform/win/commdlg/CommDlg.h"
#include "platform/win/controls/Controls.h"
#include "platform/res/ResourceWindows.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/markup/dialogs/IMarkupDialogOwner.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"

namespace OXU {

CChangemarksCopyDlg::CChangemarksCopyDlg(IMarkupDialogOwner* owner, int selectedIndex,
                                         const ChangemarkCopyOptions& options)
    : owner_(owner), selectedIndex_(selectedIndex), options_(options) {
  options_.imageSizeIndex = std::abs(options_.imageSizeIndex);
  if (options_.imageSizeIndex >= kImageSizes) options_.imageSizeIndex = kImageSizes - 1;
}

intptr_t CChangemarksCopyDlg::DoModal(HWND parent) {
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
}

ChangemarkCopyOptions CChangemarksCopyDlg::GetOptions() const {
  ChangemarkCopyOptions options = options_;
  options.imageWidth = options.imageHeight = 2.0 * (options.imageSizeIndex + 1);
  return options;
}

INT_PTR CChangemarksCopyDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CChangemarksCopyDlg*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  if (message == WM_INITDIALOG) {
    self->OnInitDialog(dialog);
    return TRUE;
  }
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return FALSE;
  switch (LOWORD(wParam)) {
    case kSelected:
      CheckItem(dialog, kBookmarkPage, false);
      EnableItem(dialog, kBookmarkPage, false);
      return TRUE;
    case kAll: EnableItem(dialog, kBookmarkPage, true); return TRUE;
    case kImages:
      self->options_.images = !self->options_.images;
      EnableItem(dialog, kImageSize, self->options_.images);
      return TRUE;
    case kFont: self->ChooseFont(dialog); return TRUE;
    case IDOK:
      self->OnOk(dialog);
      EndDialog(dialog, IDOK);
      return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case kHelp:
      if (self->owner_ != nullptr) self->owner_->DisplayHelpTopic(kHelpTopic);
      return TRUE;
    default: return FALSE;
  }
}

// Snapshots are written by the report's own metafile writer, so images are always offered.
void CChangemarksCopyDlg::OnInitDialog(HWND dialog) {
  if (owner_ != nullptr) CentreOverWindow(dialog, owner_->GetOwnerWindow());
  if (selectedIndex_ == -1) {
    options_.selectedOnly = false;
    EnableItem(dialog, kSelected, false);
  }
  if (options_.selectedOnly) {
    options_.bookmarkPage = false;
    EnableItem(dialog, kBookmarkPage, false);
  }
  CheckItem(dialog, kSelected, options_.selectedOnly);
  CheckItem(dialog, kAll, !options_.selectedOnly);
  CheckItem(dialog, kImages, options_.images);
  CheckItem(dialog, kHyperlinks, options_.hyperlinks);
  CheckItem(dialog, kBookmarkPage, options_.bookmarkPage);
  HWND sizes = GetDlgItem(dialog, kImageSize);
  for (int i = 0; i < kImageSizes; ++i) {
    const DLString text = ShellString(kFirstImageSizeString + static_cast<unsigned>(i));
    SendMessageW(sizes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetData()));
  }
  SendMessageW(sizes, CB_SETCURSEL, static_cast<WPARAM>(options_.imageSizeIndex), 0);
  EnableWindow(sizes, options_.images);
}

void CChangemarksCopyDlg::OnOk(HWND dialog) {
  options_.selectedOnly = IsItemChecked(dialog, kSelected);
  options_.images = IsItemChecked(dialog, kImages);
  options_.hyperlinks = IsItemChecked(dialog, kHyperlinks);
  options_.bookmarkPage = IsItemChecked(dialog, kBookmarkPage);
  const LRESULT size = SendDlgItemMessageW(dialog, kImageSize, CB_GETCURSEL, 0, 0);
  if (size != CB_ERR) options_.imageSizeIndex = static_cast<int>(size);
}

// The font dialog works in pixels of the screen; the options keep points.
void CChangemarksCopyDlg::ChooseFont(HWND dialog) {
  HDC screen = GetDC(dialog);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen != nullptr) ReleaseDC(dialog, screen);
  LOGFONTW font = options_.font;
  font.lfHeight = MulDiv(font.lfHeight, dpi, 72);
  CHOOSEFONTW choose{};
  choose.lStructSize = sizeof choose;
  choose.hwndOwner = dialog;
  choose.lpLogFont = &font;
  choose.Flags = CF_TTONLY | CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
  if (!ChooseFontW(&choose)) return;
  font.lfHeight = MulDiv(font.lfHeight, 72, dpi);
  options_.font = font;
}

}  // namespace OXU
