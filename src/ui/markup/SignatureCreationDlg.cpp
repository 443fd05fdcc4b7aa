/*
 * Runs a modal dialog in which a text is typed and a font family chosen, with a live preview of
 * both. OnInitDialog fills the controls; after that each edit or selection updates the matching
 * member and invalidates the preview, which DrawPreview paints from those members when the system
 * asks for it. The members follow the controls at once and are not restored on Cancel, so a caller
 * should use the text and family only after DoModal returned IDOK.
 */
#include "ui/markup/SignatureCreationDlg.h"

#include <algorithm>

#include "platform/crt16/crt16.h"
#include "platform/gdi/Gdi.h"
#include "platform/res/ResourceWindows.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/markup/dialogs/IMarkupDialogOwner.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/GdiPlusHandles.h"
#include "ui/shell/ShellModule.h"

namespace OXU {
namespace {

// The preview's text fills this share of its height.
constexpr double kPreviewFill = 0.7;

// The system reports a family once for each character set it supports, so names already listed are
// skipped. A leading "@" marks the variant of a font for vertical writing, which is left out.
// Returning 1 keeps the enumeration going.
int ListFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data) {
  auto& families = *reinterpret_cast<std::vector<DLString>*>(data);
  const DLString name(font->lfFaceName);
  const bool known = std::any_of(families.begin(), families.end(),
                                 [&](const DLString& family) { return family.EqualsNoCase(name.GetData()); });
  if (!known && name.GetLength() > 0 && name.GetAt(0) != u'@') families.push_back(name);
  return 1;
}

// The words may stand anywhere in the name, so "Brush Script" matches, and so would "Shorthand".
bool LooksHandwritten(const DLString& family) {
  DLString lower = family;
  lower.MakeLower();
  return lower.Find(u"script") >= 0 || lower.Find(u"hand") >= 0;
}

}  // namespace

SignatureCreationDlg::SignatureCreationDlg(IMarkupDialogOwner* owner, const DLString& text, const DLString& caption)
    : COXControlContainer(nullptr), owner_(owner), text_(text), caption_(caption) {}

std::vector<DLString> SignatureCreationDlg::FontFamilies() {
  std::vector<DLString> families;
  HDC screen = GetDC(nullptr);
  LOGFONTW all{};
  // The default character set with an empty face name asks for the fonts of all character sets.
  all.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExW(screen, &all, ListFamily, reinterpret_cast<LPARAM>(&families), 0);
  ReleaseDC(nullptr, screen);
  // A stable partition keeps the system's order within both groups, which a plain one would not
  // promise.
  std::stable_partition(families.begin(), families.end(), LooksHandwritten);
  return families;
}

// The dialog works on this object through the pointer passed here, which holds because the call
// returns only after the dialog has closed. The handle is cleared then, so GetHwnd does not give
// out a destroyed window.
intptr_t SignatureCreationDlg::DoModal(HWND parent) {
  const intptr_t result =
      DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
  window_ = nullptr;
  return result;
}

INT_PTR SignatureCreationDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<SignatureCreationDlg*>(BindDialogObject(dialog, message, lParam));
  // Messages that arrive while no object is bound to the dialog get the default handling.
  if (self == nullptr) return FALSE;
  bool handled = true;
  switch (message) {
    case WM_INITDIALOG:
      self->window_ = dialog;
      self->OnInitDialog(dialog);
      return TRUE;
    case WM_PAINT: return HandledDialogMessage(dialog, message, self->OnPaint(message, wParam, lParam, handled));
    case WM_ERASEBKGND: return HandledDialogMessage(dialog, message, self->OnEraseBkgnd(message, wParam, lParam, handled));
    case WM_CTLCOLORSTATIC: return HandledDialogMessage(dialog, message, self->OnCtlColor(message, wParam, lParam, handled));
    // Returning FALSE leaves the default handling of the message in place.
    case WM_DESTROY: self->DestroyControls(); return FALSE;
    default: break;
  }
  if (message == WM_DRAWITEM && wParam == kPreview) {
    self->DrawPreview(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  if (id == kText && HIWORD(wParam) == EN_CHANGE) {
    self->OnTextChanged(dialog);
    return TRUE;
  }
  if (id == kFonts && HIWORD(wParam) == CBN_SELCHANGE) {
    self->OnFontChanged(dialog);
    return TRUE;
  }
  // Enter and Esc arrive as clicks on IDOK and IDCANCEL, so they take the same path as the
  // buttons.
  if (HIWORD(wParam) != BN_CLICKED) return FALSE;
  switch (id) {
    case IDOK:
    case IDCANCEL: EndDialog(dialog, id); return TRUE;
    case kHelp:
      if (self->owner_ != nullptr)
        self->owner_->DisplayHelpTopic(self->caption_.GetLength() > 0 ? kInitialsHelpTopic : kSignatureHelpTopic);
      return TRUE;
    default: return FALSE;
  }
}

void SignatureCreationDlg::OnInitDialog(HWND dialog) {
  if (owner_ != nullptr) CentreOverWindow(dialog, owner_->GetOwnerWindow());
  families_ = FontFamilies();
  HWND fonts = GetDlgItem(dialog, kFonts);
  for (size_t i = 0; i < families_.size(); ++i) {
    const LRESULT at = SendMessageW(fonts, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(families_[i].GetData()));
    // Each entry carries its index into the family list, because a sorting combo box may place it
    // elsewhere than it was added.
    SendMessageW(fonts, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(i));
  }
  SendMessageW(fonts, CB_SETCURSEL, 0, 0);
  // Setting the selection from code sends no CBN_SELCHANGE, so the first family is taken over by
  // this call.
  OnFontChanged(dialog);
  SetAccessibleNames(dialog, {{kText, 3745}, {kFonts, 3746}, {kPreview, 3747}});
  AddControl(kPreview, kPreviewOxid);
  SetDlgItemTextW(dialog, kText, text_.GetData());
  // Called directly so that the OK button has the right state from the start, also when the
  // initial text is empty.
  OnTextChanged(dialog);
  if (caption_.GetLength() > 0) SetWindowTextW(dialog, caption_.GetData());
}

// An entry whose data names no family leaves the family as it was.
void SignatureCreationDlg::OnFontChanged(HWND dialog) {
  HWND fonts = GetDlgItem(dialog, kFonts);
  const LRESULT selected = SendMessageW(fonts, CB_GETCURSEL, 0, 0);
  // Without a selection CB_GETCURSEL gives -1; no item data is asked for then, and the family
  // stays.
  const LRESULT index = selected >= 0 ? SendMessageW(fonts, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0) : -1;
  if (index >= 0 && static_cast<size_t>(index) < families_.size()) family_ = families_[static_cast<size_t>(index)];
  InvalidateRect(GetDlgItem(dialog, kPreview), nullptr, TRUE);
}

void SignatureCreationDlg::OnTextChanged(HWND dialog) {
  text_ = DialogItemText(dialog, kText);
  InvalidateRect(GetDlgItem(dialog, kPreview), nullptr, TRUE);
  // OK is enabled only while there is text, so an accepted dialog has at least one character,
  // which may be a space.
  EnableWindow(GetDlgItem(dialog, IDOK), text_.GetLength() > 0 ? TRUE : FALSE);
}

// The text in black on white, as large as the preview's height allows.
void SignatureCreationDlg::DrawPreview(const DRAWITEMSTRUCT& item) const {
  GraphicsHandle graphics = WidgetGraphics(item.hDC);
  SolidBrushHandle white = MakeBrush(0xFFFFFFFF), black = MakeBrush(0xFF000000);
  // When a drawing object could not be made, nothing is painted.
  if (!graphics || !white || !black) return;
  const GpRectF box{static_cast<REAL>(item.rcItem.left), static_cast<REAL>(item.rcItem.top),
                    static_cast<REAL>(item.rcItem.right - item.rcItem.left),
                    static_cast<REAL>(item.rcItem.bottom - item.rcItem.top)};
  GdipFillRectangleI(graphics.get(), white.get(), item.rcItem.left, item.rcItem.top, item.rcItem.right - item.rcItem.left,
                     item.rcItem.bottom - item.rcItem.top);
  // Converts pixels to points at 96 dpi: a preview 100 pixels high gives 100 * 0.7 * 72 / 96 =
  // 52.5. The lower limit of 2 below keeps the size positive for a very flat preview.
  const auto points = static_cast<REAL>(box.Height * kPreviewFill * 72 / 96);
  FontHandle font = MakeFont(family_.GetData(), std::max<REAL>(points, 2), FontStyleRegular);
  StringFormatHandle centred = MakeFormat(StringAlignmentCenter, StringAlignmentCenter, StringTrimmingCharacter);
  if (!font || !centred) return;
  GdipSetTextRenderingHint(graphics.get(), TextRenderingHintAntiAlias);
  // The size follows the height alone, so a long text may not fit the width; the format then trims
  // it at a character.
  GdipDrawString(graphics.get(), text_.GetData(), text_.GetLength(), font.get(), &box, centred.get(), black.get());
}

}  // namespace OXU
