// What the editor of the signature marks asks of the control beyond its dialog owner.
#pragma once

#include "foundation/DLString.h"
#include "platform/win/WinTypes.h"

namespace OXU {

class ISignatureMarksEditorOwner {
 public:
  // The statement the user accepts; empty: the editor's own.
  virtual DLString GetSignatureAcceptanceStatement() = 0;
  // A picture file for the mark type (0 signature, 1 initials, 4 seal), from the host or chosen
  // by the user in a file dialog owned by `dialog`; false when none came.
  virtual bool ChooseSignaturePicture(int type, HWND dialog, DLString& path) = 0;
  // The file a picture made from typed text goes to (0 signature, 1 initials): a temporary one,
  // or one the user names in a save dialog owned by `dialog`; false when none was given.
  virtual bool ChooseCreatedSignatureFile(int type, HWND dialog, DLString& path) = 0;

 protected:
  ~ISignatureMarksEditorOwner() = default;
};

}  // namespace OXU
