// The editor of the user's signature marks: the name, the title, and the signature, initials and
// seal pictures (chosen from files, or for the signature and the initials made from typed text),
// kept only after the user accepts them as a signature. A
// mark that may not be edited (not both enabled and editable) has its controls disabled and
// keeps its text.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/DLString.h"
#include "platform/win/Win.h"
#include "ui/markup/ISignatureMarksEditorOwner.h"
#include "ui/shell/COXGdiPlusBitmap.h"

namespace OXU {

class IMarkupDialogOwner;
class SignatureItem;

class SignatureStringsEditorDlg {
 public:
  static constexpr int kTemplate = 3683;
  static constexpr int kName = 3690;
  static constexpr int kTitle = 3691;
  static constexpr int kCreateSignature = 3721;
  static constexpr int kBrowseSignature = 3685;
  static constexpr int kCreateInitials = 3722;
  static constexpr int kBrowseInitials = 3687;
  static constexpr int kBrowseSeal = 3689;
  static constexpr int kSignaturePicture = 3757;
  static constexpr int kInitialsPicture = 3758;
  static constexpr int kSealPicture = 3759;
  static constexpr int kStatement = 3760;
  static constexpr int kAccept = 3761;
  static constexpr int kHelp = 3692;
  static constexpr int kHelpTopic = 70;
  static constexpr unsigned kDefaultStatementString = 3762;
  static constexpr unsigned kLoadFailureString = 3715;
  static constexpr unsigned kInitialsCaptionString = 3803;
  static constexpr unsigned kNotWritableString = 3644;

  // The marks in the order signature, initials, seal, name, title; `focusType` is the type of
  // the mark the user is to set first (the name when none is given).
  SignatureStringsEditorDlg(IMarkupDialogOwner* dialogOwner, ISignatureMarksEditorOwner* owner,
                            const std::array<SignatureItem*, 5>& marks, int focusType = 2);

  // IDOK with the editable marks changed, or IDCANCEL with none touched; -1 when the dialog
  // could not be made.
  intptr_t DoModal(HWND parent);

  // The first character of each space-separated word, in order.
  static DLString MakeInitials(const DLString& name);

 private:
  // The three pictures: their marks' places in the array, buttons, and working files.
  struct Picture {
    int mark;
    int browse;
    int create;  // 0: none
    int placeholder;
    DLString path;
    COXGdiPlusBitmap image;
  };

  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  // The controls of each mark that may not be edited; the focus goes to OK when that mark is the
  // one to set first.
  void DisableLockedMarks(HWND dialog);
  void MoveFocus(HWND dialog);
  void Browse(HWND dialog, Picture& picture);
  // The picture made from the name (the initials from its initials) in the font the user picks.
  void Create(HWND dialog, Picture& picture);
  // The local file shown in the picture's place; false when it does not load.
  bool ShowPicture(HWND dialog, Picture& picture, const DLString& file);
  void DrawPicture(const DRAWITEMSTRUCT& item);
  void OnOK(HWND dialog);
  bool IsOpen(int mark) const;
  Picture* PictureAt(int placeholder);

  IMarkupDialogOwner* dialogOwner_;
  ISignatureMarksEditorOwner* owner_;
  std::array<SignatureItem*, 5> marks_;
  int focusType_;
  std::array<Picture, 3> pictures_;
};

}  // namespace OXU
