#include "ui/tasks/ZODCalibrateCtrl.h"

#include <algorithm>
#include <cmath>

#include "markup/model/MeasureUnits.h"
#include "platform/res/ResourceWindows.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"
#include "ui/tasks/IMeasureDialogOwner.h"
#include "ui/tasks/MeasureDialogInput.h"
#include "ui/tasks/MeasurementManager.h"

namespace OXU {
namespace {

using namespace Measure;

// The unit text shows at most this many characters.
constexpr int kUnitTextLength = 9;

}  // namespace

intptr_t ZODCalibrateCtrl::DoModal(HWND parent) {
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure,
                         reinterpret_cast<LPARAM>(this));
}

INT_PTR ZODCalibrateCtrl::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<ZODCalibrateCtrl*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  if (message == WM_INITDIALOG) {
    self->OnInitDialog(dialog);
    return FALSE;  // the length has the focus
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  const int notification = HIWORD(wParam);
  if ((id == kLength || id == kInches) && notification == EN_CHANGE) {
    if (!self->updating_) self->OnLengthChange(dialog);
    return TRUE;
  }
  if (id == kUnits && notification == CBN_SELCHANGE) {
    self->OnUnitChange(dialog);
    return TRUE;
  }
  if (notification != BN_CLICKED) return FALSE;
  switch (id) {
    case IDOK:
      if (self->OnOk(dialog)) EndDialog(dialog, IDOK);
      return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case kHelp:
      if (self->owner_ != nullptr) self->owner_->ShowMeasureHelp(kHelpContext);
      return TRUE;
    default: return FALSE;
  }
}

int ZODCalibrateCtrl::InitialRow() const {
  if (pageSystem_ == kMetric) {
    switch (pageUnit_) {
      case kMetres: return 2;
      case kCentimetres: return 1;
      case kKilometres: return 3;
      default: return 0;
    }
  }
  if (pageSystem_ != kEnglish) return 2;  // feet and inches
  switch (pageUnit_) {
    case kInches: return 0;
    case kMiles: return 4;
    case kYards: return 3;
    default: return 1;
  }
}

void ZODCalibrateCtrl::OnInitDialog(HWND dialog) {
  static const std::vector<UnitRow> kMetricRows = {{u"mm", 3, kMetric, kMillimetres, kMillimetres},
                                                   {u"cm", 4, kMetric, kCentimetres, kCentimetres},
                                                   {u"m", 2, kMetric, kMetres, kMetres},
                                                   {u"km", 6, kMetric, kKilometres, kKilometres}};
  static const std::vector<UnitRow> kEnglishRows = {{u"in", 1, kEnglish, kInches, kInches},
                                                    {u"ft", 2, kEnglish, kFeet, kFeet},
                                                    {u"'(ft)", 3, kArchitectural, kFeet, kFeet},
                                                    {u"yd", 5, kEnglish, kYards, kYards},
                                                    {u"mi", 4, kEnglish, kMiles, kMiles}};
  int32_t values[4] = {kEnglish, kInches, 2, 0};
  if (MeasurementManager* manager = owner_ != nullptr ? owner_->GetMeasurementManager() : nullptr)
    manager->GetPageScale(values);
  pageSystem_ = values[0];
  pageUnit_ = values[1];
  displayPrecision_ = values[2];
  rows_ = pageSystem_ == kMetric ? &kMetricRows : &kEnglishRows;
  HWND list = GetDlgItem(dialog, kUnits);
  for (const UnitRow& row : *rows_) {
    const auto index = SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.text));
    SendMessageW(list, CB_SETITEMDATA, index, row.data);
  }
  cachedLengths_.assign(rows_->size(), 0.0);
  const int row = InitialRow();
  SendMessageW(list, CB_SETCURSEL, row, 0);
  ApplyRow(dialog, row);
  currentLength_ = ConvertUnits(pageUnit_, unit_, 1, initialLength_);
  // Written while not updating, the cached lengths follow the shown length from the start.
  ShowLength(dialog, currentLength_);
  OnLengthChange(dialog);
  if (owner_ != nullptr) CentreOverWindow(dialog, owner_->GetMeasureDialogParent());
  SendDlgItemMessageW(dialog, kLength, EM_LIMITTEXT, kLengthLimit, 0);
  HWND edit = GetDlgItem(dialog, kLength);
  SetFocus(edit);
  SendMessageW(edit, EM_SETSEL, 0, -1);
}

void ZODCalibrateCtrl::ApplyRow(HWND dialog, int row) {
  const UnitRow& chosen = (*rows_)[row];
  system_ = chosen.system;
  unit_ = chosen.unit;
  const DLString text(chosen.text);
  SetDlgItemTextW(dialog, kUnitLabel, text.Left(std::min(text.GetLength(), kUnitTextLength)).GetData());
  ShowFeetAndInches(dialog);
}

void ZODCalibrateCtrl::ShowFeetAndInches(HWND dialog) {
  const int show = IsFeetAndInches() ? SW_SHOW : SW_HIDE;
  for (int id : {kDash, kInches, kInchLabel}) ShowWindow(GetDlgItem(dialog, id), show);
  HWND edit = GetDlgItem(dialog, kLength);
  const LONG_PTR style = GetWindowLongPtrW(edit, GWL_STYLE);
  SetWindowLongPtrW(edit, GWL_STYLE,
                    IsFeetAndInches() ? (style | ES_NUMBER) : (style & ~static_cast<LONG_PTR>(ES_NUMBER)));
}

void ZODCalibrateCtrl::ShowLength(HWND dialog, double value) {
  const double scale = std::pow(10.0, displayPrecision_);
  if (!IsFeetAndInches()) {
    SetDlgItemTextW(dialog, kLength, ShortNumberText(std::trunc(value * scale + 0.5) / scale).GetData());
    return;
  }
  const double feet = std::floor(value);
  SetDlgItemTextW(dialog, kLength, DLString(static_cast<int>(feet)).GetData());
  SetDlgItemTextW(dialog, kInches, ShortNumberText(std::trunc((value - feet) * 12.0 * scale + 0.5) / scale).GetData());
}

double ZODCalibrateCtrl::EnteredLength(HWND dialog) const {
  double value = ReadMeasureNumber(DialogItemText(dialog, kLength)).value_or(0.0);
  if (IsFeetAndInches()) value += ReadMeasureNumber(DialogItemText(dialog, kInches)).value_or(0.0) / 12.0;
  return value;
}

void ZODCalibrateCtrl::OnLengthChange(HWND dialog) {
  currentLength_ = EnteredLength(dialog);
  for (size_t i = 0; i < rows_->size(); ++i)
    cachedLengths_[i] = ConvertUnits(unit_, (*rows_)[i].cachedUnit, 1, currentLength_);
}

void ZODCalibrateCtrl::OnUnitChange(HWND dialog) {
  const auto row = static_cast<int>(SendDlgItemMessageW(dialog, kUnits, CB_GETCURSEL, 0, 0));
  if (row < 0 || row >= static_cast<int>(rows_->size())) return;
  updating_ = true;
  ApplyRow(dialog, row);
  currentLength_ = cachedLengths_[row];
  ShowLength(dialog, currentLength_);
  updating_ = false;
}

bool ZODCalibrateCtrl::OnOk(HWND dialog) {
  const double value = EnteredLength(dialog);
  if (!IsMeasureValueInRange(value)) {
    updating_ = true;
    RefuseMeasureValue(dialog, kLength, DLString(initialLength_, false));
    updating_ = false;
    return false;
  }
  currentLength_ = ConvertUnits(unit_, pageUnit_, 1, value);
  return true;
}

}  // namespace OXU
