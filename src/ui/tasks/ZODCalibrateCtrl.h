// "Calibration": the real length between the two points the calibrate tool picked, typed in a
// unit of the page's measuring system (metric units on metric pages, English units with a feet
// and inches form on every other page). The dialog shows the picked length at the page's
// current scale; on OK it hands back the typed length in the page's unit, from which the control
// makes the page's new scale.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win/Win.h"

namespace OXU {

class IMeasureDialogOwner;

class ZODCalibrateCtrl {
 public:
  static constexpr int kTemplate = 110;
  static constexpr int kHelp = 686;
  static constexpr int kUnits = 2375;
  static constexpr int kLength = 243;
  static constexpr int kUnitLabel = 3170;
  static constexpr int kDash = 2376;
  static constexpr int kInches = 2377;
  static constexpr int kInchLabel = 2378;
  static constexpr int kHelpContext = 120;
  static constexpr int kLengthLimit = 10;

  explicit ZODCalibrateCtrl(IMeasureDialogOwner* owner) : owner_(owner) {}

  // The picked length at the page's scale, in the page's unit.
  void SetInitialLength(double length) { initialLength_ = length; }
  // IDOK (the current length then holds the typed length in the page's unit) or IDCANCEL.
  intptr_t DoModal(HWND parent);
  double GetCurrentLength() const { return currentLength_; }

 private:
  struct UnitRow {
    const char16_t* text;
    int32_t data;
    int32_t system;
    int32_t unit;
    // The unit the row's cached length is in.
    int32_t cachedUnit;
  };

  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  int InitialRow() const;
  void ApplyRow(HWND dialog, int row);
  void ShowLength(HWND dialog, double value);
  void ShowFeetAndInches(HWND dialog);
  double EnteredLength(HWND dialog) const;
  bool IsFeetAndInches() const { return system_ == 0; }
  void OnLengthChange(HWND dialog);
  void OnUnitChange(HWND dialog);
  bool OnOk(HWND dialog);

  IMeasureDialogOwner* owner_;
  double initialLength_ = 1.0;
  double currentLength_ = 1.0;
  std::vector<double> cachedLengths_;
  const std::vector<UnitRow>* rows_ = nullptr;
  int32_t pageSystem_ = 1;
  int32_t pageUnit_ = 0;
  int32_t system_ = 1;
  int32_t unit_ = 0;
  int32_t displayPrecision_ = 2;
  bool updating_ = false;
};

}  // namespace OXU
