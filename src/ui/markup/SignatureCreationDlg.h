// A signature or initials typed as text in a chosen font, with a large preview of it. The dialog
// only captures the text and the font family; its opener makes the picture from them. It paints
// as a container: its background, and a frame just outside the preview, which draws itself.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/DLString.h"
#include "platform/win/Win.h"
#include "ui/shell/COXControlContainer.h"

namespace OXU {

class IMarkupDialogOwner;

class SignatureCreationDlg : public COXControlContainer {
 public:
  static constexpr int kTemplate = 3730;
  static constexpr int kFonts = 3732;
  static constexpr int kText = 3733;
  static constexpr int kPreview = 3734;
  static constexpr int kHelp = 3731;
  static constexpr int32_t kPreviewOxid = 3734;
  static constexpr int kSignatureHelpTopic = 75;
  static constexpr int kInitialsHelpTopic = 78;

  // A caption that is not empty replaces the dialog's own (the initials are made that way).
  SignatureCreationDlg(IMarkupDialogOwner* owner, const DLString& text, const DLString& caption);

  // IDOK or IDCANCEL; -1 when the dialog could not be made.
  intptr_t DoModal(HWND parent);
  const DLString& GetText() const { return text_; }
  const DLString& GetFontFamily() const { return family_; }

  // The installed font families, each once: those whose names hold "script" or "hand" (in any
  // case) first, as they look handwritten, then the others, each group in the system's order.
  static std::vector<DLString> FontFamilies();

  HWND GetHwnd() const override { return window_; }
  void PaintOverlay() override { DrawControlOutline(kPreview); }

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  void OnFontChanged(HWND dialog);
  void OnTextChanged(HWND dialog);
  void DrawPreview(const DRAWITEMSTRUCT& item) const;

  IMarkupDialogOwner* owner_;
  HWND window_ = nullptr;
  DLString text_;
  DLString caption_;
  DLString family_;
  std::vector<DLString> families_;
};

}  // namespace OXU
