// The modal "Takeoff Category" dialog: a takeoff category's name and colour, what it measures
// (length, area or count), and the unit system, unit and precision its quantities are shown in.
// It changes no category itself: once it ended with OK its caller creates or changes the
// category from the values read back. A name another category of the edit markup has is
// refused with a warning, and the dialog stays open.
#pragma once

#include <cstdint>
#include <functional>

#include "markup/model/IMeasureCategoryList.h"
#include "platform/win/WinTypes.h"
#include "ui/shell/CTooltip.h"
#include "ui/shell/DialogColourButton.h"

namespace OXU {

class CMeasureCategoryDlg {
 public:
  static constexpr int kTemplate = 3012;
  static constexpr int kName = 3013;
  static constexpr int kLengthRadio = 3014, kAreaRadio = 3015, kCountRadio = 3016;
  static constexpr int kColour = 3017;
  static constexpr int kUnitLabel = 3018, kUnit = 3019, kPrecisionLabel = 3020, kPrecision = 3021, kSystem = 3022;
  static constexpr int kHelp = 3249;
  static constexpr int kHelpTopic = 1003;
  // The longest name read from the field.
  static constexpr int kMaxName = 1023;

  struct Setup {
    // The window the dialog is centred over.
    HWND centreOver = nullptr;
    // Whether another category than the edited one already has the name.
    std::function<bool(const DLString& name)> nameTaken;
    std::function<void(int topic)> showHelp;
  };

  // `prefill` gives the values the dialog starts with; without it, an unnamed length category
  // in metres with one decimal, in red. A new category's name starts empty whatever the prefill.
  CMeasureCategoryDlg(Setup setup, const MeasureCategoryValues* prefill, bool editMode);

  // IDOK or IDCANCEL; -1 when the dialog could not be made.
  intptr_t DoModal(HWND parent);
  // After IDOK: the name, kind, unit system, unit, precisions and colour chosen.
  const MeasureCategoryValues& GetValues() const { return values_; }

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInit();
  bool OnCommand(int id, int code);
  void OnKind(int kind);
  void OnSystemChosen();
  void OnPrecisionChosen();
  void FillUnits();
  void FillPrecisions();
  void EnableOk();
  void OnOk();
  int32_t& Kind() { return values_.units.values[0]; }
  int32_t& Unit() { return values_.units.values[1]; }
  int32_t& System() { return values_.units.values[2]; }
  int32_t& FractionPrecision() { return values_.units.values[3]; }
  int32_t& DecimalPrecision() { return values_.units.values[4]; }

  Setup setup_;
  MeasureCategoryValues prefill_;
  MeasureCategoryValues values_;
  bool editMode_;
  DialogColourButton colour_;
  CTooltip colourTip_;
  HWND window_ = nullptr;
};

}  // namespace OXU
