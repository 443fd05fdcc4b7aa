// The Compare Settings dialog: the colours of additions, deletions and changes, and the text
// comparison's line wrapping, hidden unchanged text, smooth scrolling, font and size. OK writes
// them into the options; "Use default colors" writes the default colours at once, so that they
// stay even when the dialog is then cancelled.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "platform/win/WinTypes.h"
#include "ui/shell/DialogColourButton.h"

namespace OXU {

class CCompareOptions;

class CCompareSettingsDlg {
 public:
  static constexpr int kTemplate = 3627;
  static constexpr int kAdditions = 3639, kDeletions = 3640, kChanges = 3641, kDefaultColours = 3637;
  static constexpr int kWrapLines = 3630, kHideUnchanged = 3631, kSmoothScrolling = 3632;
  static constexpr int kFont = 3633, kSize = 3634, kHelp = 3636;

  explicit CCompareSettingsDlg(CCompareOptions& options) : options_(options) {}

  // IDOK, IDCANCEL, or -1 when the dialog could not be made (the options stay as they are).
  intptr_t DoModal(HWND parent);

  // The number a size text starts with; 0 for a text that is no number.
  static int32_t ParseFontSize(const DLString& text);

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void Start();
  void FillFonts();
  void FillSizes();
  void SetDefaultColours();
  void Accept();

  CCompareOptions& options_;
  HWND window_ = nullptr;
  DialogColourButton additions_;
  DialogColourButton deletions_;
  DialogColourButton changes_;
};

}  // namespace OXU
