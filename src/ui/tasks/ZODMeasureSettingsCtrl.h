// "Measurement Settings": the measuring system, display unit and precisions of the current page,
// and its scale, chosen from the predefined list or typed as a drawing length in one unit to a
// world length in another. "Save Default" makes the options and scale the default. What was
// typed for a page is remembered for the whole process, for every dialog and document.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "foundation/DLString.h"
#include "platform/win/Win.h"
#include "ui/tasks/MeasurementOptions.h"

namespace OXU {

class IMeasureDialogOwner;
class MeasurementManager;

// What the dialog remembers of a page.
struct MeasureScaleSettings {
  int32_t choice = 3584;
  int32_t predefinedIndex = 0;
  DLString drawingText = u"1.0";
  DLString worldText = u"1.0";
  int32_t listSystem = 1;
  int32_t drawingUnitRow = 0;
  int32_t worldUnitRow = 0;
};

class ZODMeasureSettingsCtrl {
 public:
  static constexpr int kTemplate = 111;
  static constexpr int kHelp = 434;
  static constexpr int kSystems = 257;
  static constexpr int kUnits = 259;
  static constexpr int kFractionPrecision = 261;
  static constexpr int kDecimals = 263;
  static constexpr int kPredefinedList = 262;
  static constexpr int kFractionLabel = 266;
  static constexpr int kUnitLabel = 2408;
  static constexpr int kDecimalsLabel = 2409;
  static constexpr int kDefaultLabel = 2410;
  static constexpr int kCurrentLabel = 2411;
  static constexpr int kDefaultText = 2372;
  static constexpr int kCurrentText = 2413;
  static constexpr int kSaveDefault = 2373;
  static constexpr int kCustom = 3583;
  static constexpr int kPredefined = 3584;
  static constexpr int kDrawingValue = 3585;
  static constexpr int kDrawingUnits = 3586;
  static constexpr int kEquals = 3589;
  static constexpr int kWorldValue = 3587;
  static constexpr int kWorldUnits = 3588;
  static constexpr int kHelpContext = 43;
  // Longest value text taken.
  static constexpr int kValueLength = 19;

  explicit ZODMeasureSettingsCtrl(IMeasureDialogOwner* owner) : owner_(owner) {}

  // IDOK after the page took its options and scale, else IDCANCEL.
  intptr_t DoModal(HWND parent);

  // The process's memory of pages, by page index.
  static std::map<int, MeasureScaleSettings>& PageMemory();

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  MeasurementManager& Manager() const;
  void OnInitDialog(HWND dialog);
  void RememberCalibratedPage();
  void ShowSystemControls(HWND dialog);
  void FillUnitList(HWND dialog, int id, int32_t system, int32_t unit);
  void FillUnitListByRow(HWND dialog, int id, int32_t system, int row);
  void FillPredefinedList(HWND dialog, int32_t system, int row);
  void ShowScaleControls(HWND dialog);
  void EnableScaleControls(HWND dialog);
  void ShowDefaultText(HWND dialog);
  void ShowCurrentText(HWND dialog);
  void OnSystemChange(HWND dialog);
  void OnSelectionChange(HWND dialog, int id);
  // The typed ratio as a scale; none (after the refusal) when a text is refused.
  std::optional<MeasureScale> ComputeCustomScale(HWND dialog, MeasureScaleSettings& record);
  bool ReadValue(HWND dialog, int id, DLString& text, double& value);
  void ApplyOptions();
  bool OnOk(HWND dialog);
  void OnSaveDefault(HWND dialog);
  const std::vector<MeasureScale>& ListOf(int32_t system) const;

  IMeasureDialogOwner* owner_;
  int32_t system_ = 1;
  int32_t units_ = 0;
  int32_t displayPrecision_ = 2;
  int32_t archPrecision_ = 0;
  bool memoryLoaded_ = false;
  MeasureScaleSettings memory_;
};

}  // namespace OXU
