// The question before markups of the edit markup are deleted: all of them (stamps and changemark
// notes included), only the redactions with one reason, or only the redactions of one colour.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/DLString.h"
#include "platform/win/Win.h"
#include "ui/shell/CTooltip.h"
#include "ui/shell/DialogColourButton.h"

namespace OXU {

class IMarkupDialogOwner;

class CMarkupDeletionFilterDlg {
 public:
  static constexpr int kTemplate = 2509;
  static constexpr int kAll = 2510;
  static constexpr int kWithReason = 2511;
  static constexpr int kWithColor = 2512;
  static constexpr int kReasons = 2513;
  static constexpr int kColor = 2514;
  static constexpr int kHelp = 2515;
  static constexpr unsigned kBlankReasonString = 2504;
  static constexpr unsigned kEditColorString = 615;
  enum Mode { kModeAll = 0, kModeWithReason = 1, kModeWithColor = 2 };

  explicit CMarkupDeletionFilterDlg(IMarkupDialogOwner* owner) : owner_(owner) {}

  // The distinct reasons of the redactions to choose from (the empty one listed as "<blank>"),
  // and the colour offered first: the default redaction colour.
  void SetReasons(std::vector<DLString> reasons) { reasons_ = std::move(reasons); }
  void SetColor(COLORREF color) { color_.SetColour(color); }

  // IDOK or IDCANCEL; -1 when the dialog could not be made.
  intptr_t DoModal(HWND parent);
  // After IDOK: what the user chose.
  Mode GetMode() const { return mode_; }
  DLString GetReason() const { return reason_; }
  COLORREF GetColor() const { return color_.GetColour(); }
  int GetReasonCount() const { return reasonCount_; }

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  void FillReasons(HWND dialog);
  void UpdateControls(HWND dialog);
  void ReadChoice(HWND dialog);

  IMarkupDialogOwner* owner_;
  std::vector<DLString> reasons_;
  int reasonCount_ = 0;
  DLString reason_;
  DialogColourButton color_;
  Mode mode_ = kModeAll;
  CTooltip colorTip_;
};

}  // namespace OXU
