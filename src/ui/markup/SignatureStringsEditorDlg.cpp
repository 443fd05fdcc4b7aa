/*
 * Runs a modal dialog over marks that the caller owns. Opening it copies names and picture paths
 * into the controls and the working Picture entries; browsing and creating change only those
 * entries, and OnOK alone writes Text back to the marks, so a cancel leaves the texts as they
 * were. OK stays disabled until the acceptance box is ticked. Pictures are drawn on request:
 * ShowPicture loads the image and invalidates its place, and the owner-draw message that follows
 * reaches DrawPicture.
 */
#include "ui/markup/SignatureStringsEditorDlg.h"

#include "platform/gdi/Gdi.h"
#include "platform/res/ResourceWindows.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/markup/SignatureCreationDlg.h"
#include "ui/markup/SignatureItem.h"
#include "ui/markup/SignaturePicture.h"
#include "ui/markup/dialogs/IMarkupDialogOwner.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/GdiPlusHandles.h"
#include "ui/shell/ShellModule.h"

namespace OXU {
namespace {

// The marks' places in the array.
enum Mark { kSignature = 0, kInitials = 1, kSeal = 2, kNameMark = 3, kTitleMark = 4 };

void FocusAndSelect(HWND dialog, int id) {
  HWND edit = GetDlgItem(dialog, id);
  SetFocus(edit);
  // The range 0 to -1 selects the whole text, so typing replaces it.
  SendMessageW(edit, EM_SETSEL, 0, -1);
}

}  // namespace

SignatureStringsEditorDlg::SignatureStringsEditorDlg(IMarkupDialogOwner* dialogOwner, ISignatureMarksEditorOwner* owner,
                                                     const std::array<SignatureItem*, 5>& marks, int focusType)
    : dialogOwner_(dialogOwner),
      owner_(owner),
      marks_(marks),
      focusType_(focusType),
      pictures_{Picture{kSignature, kBrowseSignature, kCreateSignature, kSignaturePicture, {}, {}},
                Picture{kInitials, kBrowseInitials, kCreateInitials, kInitialsPicture, {}, {}},
                Picture{kSeal, kBrowseSeal, 0, kSealPicture, {}, {}}} {}

intptr_t SignatureStringsEditorDlg::DoModal(HWND parent) {
  // The object travels in the dialog's lParam for BindDialogObject to attach. The call returns
  // only when the dialog has ended, so the object and the marks need to live just that long.
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
}

INT_PTR SignatureStringsEditorDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<SignatureStringsEditorDlg*>(BindDialogObject(dialog, message, lParam));
  // Windows sends some messages before WM_INITDIALOG, when no object is attached yet; they go to
  // the default handling.
  if (self == nullptr) return FALSE;
  if (message == WM_INITDIALOG) {
    self->OnInitDialog(dialog);
    return FALSE;  // the focus was placed
  }
  if (message == WM_DRAWITEM) {
    self->DrawPicture(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  // BN_CLICKED is 0, so Enter and Esc, which arrive as IDOK and IDCANCEL with a zero high word,
  // pass this test like button clicks.
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return FALSE;
  const int id = LOWORD(wParam);
  switch (id) {
    case kAccept: EnableItem(dialog, IDOK, IsDlgButtonChecked(dialog, kAccept) == BST_CHECKED); return TRUE;
    case kBrowseSignature: self->Browse(dialog, self->pictures_[0]); return TRUE;
    case kBrowseInitials: self->Browse(dialog, self->pictures_[1]); return TRUE;
    case kBrowseSeal: self->Browse(dialog, self->pictures_[2]); return TRUE;
    case kCreateSignature: self->Create(dialog, self->pictures_[0]); return TRUE;
    case kCreateInitials: self->Create(dialog, self->pictures_[1]); return TRUE;
    case IDOK:
      // The edit fields are read while the dialog still has them.
      self->OnOK(dialog);
      EndDialog(dialog, IDOK);
      return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case kHelp:
      if (self->dialogOwner_ != nullptr) self->dialogOwner_->DisplayHelpTopic(kHelpTopic);
      return TRUE;
    default: return FALSE;
  }
}

void SignatureStringsEditorDlg::OnInitDialog(HWND dialog) {
  if (dialogOwner_ != nullptr) CentreOverWindow(dialog, dialogOwner_->GetOwnerWindow());
  SetDlgItemTextW(dialog, kName, marks_[kNameMark]->Text.GetData());
  SetDlgItemTextW(dialog, kTitle, marks_[kTitleMark]->Text.GetData());
  DLString statement = owner_ != nullptr ? owner_->GetSignatureAcceptanceStatement() : DLString();
  if (statement.GetLength() == 0) statement = ShellString(kDefaultStatementString);
  SetDlgItemTextW(dialog, kStatement, statement.GetData());
  EnableItem(dialog, IDOK, false);
  for (Picture& picture : pictures_) {
    SignatureItem& mark = *marks_[picture.mark];
    // The working path starts as Text, not as the resolved local file, and is set even when the
    // picture does not resolve. Otherwise OK without a new choice would replace the stored path
    // with a local one or an empty one.
    picture.path = mark.Text;
    if (mark.Resolve()) ShowPicture(dialog, picture, mark.Resolved);
  }
  // Has to come before MoveFocus, because it may set focusType_ to -1, which MoveFocus leaves
  // alone.
  DisableLockedMarks(dialog);
  SetAccessibleNames(dialog, {{kCreateSignature, 3723}, {kBrowseSignature, 3693}, {kCreateInitials, 3724},
                              {kBrowseInitials, 3694}, {kBrowseSeal, 3695}});
  MoveFocus(dialog);
}

void SignatureStringsEditorDlg::DisableLockedMarks(HWND dialog) {
  const std::array<int, 3> controls[] = {{kSignature, kBrowseSignature, kCreateSignature},
                                         {kInitials, kBrowseInitials, kCreateInitials},
                                         {kSeal, kBrowseSeal, 0},
                                         {kTitleMark, kTitle, 0},
                                         {kNameMark, kName, 0}};
  // Each row holds a mark's place, its main control and its create button, with 0 where there is
  // none. The place leads to the type for the focus test: a locked seal is place 2, type 4, and
  // matches focusType_ 4.
  for (const auto& [mark, control, create] : controls) {
    if (IsOpen(mark)) continue;
    EnableItem(dialog, control, false);
    if (create != 0) EnableItem(dialog, create, false);
    if (marks_[mark]->Type == focusType_) focusType_ = -1;  // the focus stays on OK
  }
  if (focusType_ == -1) SetFocus(GetDlgItem(dialog, IDOK));
}

void SignatureStringsEditorDlg::MoveFocus(HWND dialog) {
  // The cases are mark types; the date, 3, has no control here and shares the signature's button.
  switch (focusType_) {
    case 1: SetFocus(GetDlgItem(dialog, kBrowseInitials)); break;
    case 2: FocusAndSelect(dialog, kName); break;
    case 4: SetFocus(GetDlgItem(dialog, kBrowseSeal)); break;
    case 5: FocusAndSelect(dialog, kTitle); break;
    case 0:
    case 3: SetFocus(GetDlgItem(dialog, kBrowseSignature)); break;
    default: break;
  }
}

// Takes a place in the array. DisableLockedMarks and OnOK both rely on it, so a mark whose
// controls are disabled is also not written back.
bool SignatureStringsEditorDlg::IsOpen(int mark) const { return marks_[mark]->Enabled && marks_[mark]->Editable; }

void SignatureStringsEditorDlg::Browse(HWND dialog, Picture& picture) {
  DLString path;
  if (owner_ != nullptr && owner_->ChooseSignaturePicture(marks_[picture.mark]->Type, dialog, path)) {
    // The choice stands even when the picture cannot be shown.
    picture.path = path;
    if (!ShowPicture(dialog, picture, path)) {
      DLString text = ShellString(kLoadFailureString);
      text += path;
      MessageBoxW(dialog, text.GetData(), u"", MB_OK | MB_ICONWARNING);
    }
  }
  SetFocus(GetDlgItem(dialog, picture.browse));
}

// Only the space parts words, runs of spaces count as one, and case is kept: "Head of  Sales"
// gives "HoS" and "Head-office team" gives "Ht". An empty name gives an empty text.
DLString SignatureStringsEditorDlg::MakeInitials(const DLString& name) {
  DLString initials;
  bool wordStart = true;
  for (int i = 0; i < name.GetLength(); ++i) {
    const char16_t c = name.GetAt(i);
    if (c == u' ') {
      wordStart = true;
    } else if (wordStart) {
      initials += DLString(&c, 1);
      wordStart = false;
    }
  }
  return initials;
}

void SignatureStringsEditorDlg::Create(HWND dialog, Picture& picture) {
  const bool initials = picture.mark == kInitials;
  // Read from the edit field rather than the mark, so a name just typed and not yet accepted is
  // used.
  const DLString name = DialogItemText(dialog, kName);
  SignatureCreationDlg creation(dialogOwner_, initials ? MakeInitials(name) : name,
                                initials ? ShellString(kInitialsCaptionString) : DLString());
  DLString path;
  // The host is asked for a file only after the creation dialog was accepted; cancelling either
  // one keeps the previous path and picture.
  if (creation.DoModal(dialog) == IDOK && owner_ != nullptr &&
      owner_->ChooseCreatedSignatureFile(marks_[picture.mark]->Type, dialog, path)) {
    // The file is the mark's even when it could not be written; the user is told.
    picture.path = path;
    // The text comes from the creation dialog, where the name or initials were just the starting
    // value.
    if (!RenderTextToPicture(path, creation.GetText(), creation.GetFontFamily())) {
      DLString text = path;
      text += ShellString(kNotWritableString);
      MessageBoxW(dialog, text.GetData(), u"", MB_OK | MB_ICONWARNING);
    }
    ShowPicture(dialog, picture, path);
  }
  SetFocus(GetDlgItem(dialog, picture.create));
}

bool SignatureStringsEditorDlg::ShowPicture(HWND dialog, Picture& picture, const DLString& file) {
  // Emptied first, so a file that fails to load leaves a blank place instead of the previous
  // picture.
  picture.image.Empty();
  const bool loaded = file.GetLength() > 0 && picture.image.LoadFromFile(file.GetData());
  InvalidateRect(GetDlgItem(dialog, picture.placeholder), nullptr, TRUE);
  return loaded;
}

// Finds the entry by the id of its drawing control; null for other controls, which DrawPicture
// then leaves undrawn.
SignatureStringsEditorDlg::Picture* SignatureStringsEditorDlg::PictureAt(int placeholder) {
  for (Picture& picture : pictures_)
    if (picture.placeholder == placeholder) return &picture;
  return nullptr;
}

// The picture fitted into its place, keeping its proportions.
void SignatureStringsEditorDlg::DrawPicture(const DRAWITEMSTRUCT& item) {
  const Picture* picture = PictureAt(static_cast<int>(item.CtlID));
  if (picture == nullptr || picture->image.IsEmpty()) return;
  GraphicsHandle graphics = WidgetGraphics(item.hDC);
  if (!graphics) return;
  DrawPictureFitted(graphics.get(), picture->image.Get(), item.rcItem, nullptr);
}

void SignatureStringsEditorDlg::OnOK(HWND dialog) {
  if (IsOpen(kNameMark)) marks_[kNameMark]->Text = DialogItemText(dialog, kName);
  if (IsOpen(kTitleMark)) marks_[kTitleMark]->Text = DialogItemText(dialog, kTitle);
  // Locked marks are skipped and keep their text. Resolved is not renewed here, so a mark has to
  // be resolved again before it signs, as SignItem does.
  for (const Picture& picture : pictures_)
    if (IsOpen(picture.mark)) marks_[picture.mark]->Text = picture.path;
}

}  // namespace OXU
