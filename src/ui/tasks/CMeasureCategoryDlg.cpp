/*
 * Runs a modal dialog that edits a working copy of a category's values and leaves the result there
 * for the caller. Procedure routes commands to the handlers, which write kind, system, unit and
 * precision into values_ as soon as they are chosen, while name and colour are read from their
 * controls at OK. The system decides what the unit and precision lists hold, so both are refilled
 * whenever it is chosen. Each list row carries its value as item data, and after a fill the
 * selected row's data is written back, so values_ agrees with what is shown.
 */
#include "ui/tasks/CMeasureCategoryDlg.h"

#include "markup/model/MeasureUnits.h"
#include "platform/res/ResourceWindows.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"

namespace OXU {
namespace {

using namespace Measure;

constexpr unsigned kEditColourString = 615;
constexpr unsigned kNameTakenString = 3254;
constexpr unsigned kNameTakenCaption = 3255;

struct Row {
  const char16_t* text;
  int32_t data;
};
constexpr Row kSystemRows[] = {{u"English Architectural", kArchitectural}, {u"English", kEnglish}, {u"Metric", kMetric},
                               {u"Unitless", kUnitless}};
constexpr Row kMetricUnits[] = {{u"mm", kMillimetres}, {u"cm", kCentimetres}, {u"m", kMetres}, {u"km", kKilometres}};
// One blank row rather than an empty list, so that a selection exists and reads back as kNoUnit.
constexpr Row kNoUnits[] = {{u"", kNoUnit}};
constexpr Row kEnglishUnits[] = {{u"in", kInches}, {u"ft", kFeet}, {u"yd", kYards}, {u"mi", kMiles}};

// Each unit has the same row in the list of its system: the second holds feet or centimetres,
// the third yards or metres, the fourth miles or kilometres.
int UnitRow(int32_t unit) {
  switch (unit) {
    case kFeet:
    case kCentimetres: return 1;
    case kMetres:
    case kYards: return 2;
    case kMiles:
    case kKilometres: return 3;
    default: return 0;
  }
}

// The unit a newly chosen system starts with. For metric this is metres, the third row of
// kMetricUnits, not the top one.
int32_t FirstUnitOf(int32_t system) {
  if (system == kMetric) return kMetres;
  return system == kUnitless ? kNoUnit : kInches;
}

void AddRow(HWND list, const char16_t* text, int32_t data) {
  const LRESULT index = SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  // The data goes to the index the list reports, which need not be the last row if the list sorts.
  // A negative index is CB_ERR or CB_ERRSPACE: no row was added, so there is nothing to tag.
  if (index >= 0) SendMessageW(list, CB_SETITEMDATA, static_cast<WPARAM>(index), data);
}

// The data of the selected row, else of the first.
int32_t SelectedData(HWND list) {
  LRESULT index = SendMessageW(list, CB_GETCURSEL, 0, 0);
  if (index < 0) index = 0;
  // On an empty list CB_GETITEMDATA answers CB_ERR, which would come back as -1, so a list must be
  // filled before it is read.
  return static_cast<int32_t>(SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

// Selects the row; a row the list does not have selects the first.
void SelectRow(HWND list, int row) {
  const LRESULT count = SendMessageW(list, CB_GETCOUNT, 0, 0);
  SendMessageW(list, CB_SETCURSEL, row >= 0 && row < count ? row : 0, 0);
}

template <size_t N>
void Fill(HWND list, const Row (&rows)[N]) {
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  for (const Row& row : rows) AddRow(list, row.text, row.data);
}

}  // namespace

// The prefill is copied, so the pointer need not outlive the call. prefill_ then stays unchanged
// and serves OnOk as the source of the old name; the controls work on values_ alone.
CMeasureCategoryDlg::CMeasureCategoryDlg(Setup setup, const MeasureCategoryValues* prefill, bool editMode)
    : setup_(std::move(setup)), editMode_(editMode) {
  if (prefill != nullptr) {
    prefill_ = *prefill;
  } else {
    prefill_.units = MeasureUnitSettings::Of(kLength, kMetres, kMetric, 1, 1);
    prefill_.color = DLColor(255, 0, 0);
  }
  values_ = prefill_;
  if (!editMode_) values_.name.Empty();
}

intptr_t CMeasureCategoryDlg::DoModal(HWND parent) {
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
}

INT_PTR CMeasureCategoryDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CMeasureCategoryDlg*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      // Set before OnInit, which reaches every control through window_; setting the name there can
      // already send EN_CHANGE back into OnCommand.
      self->window_ = dialog;
      self->OnInit();
      return FALSE;  // the focus is on the name
    case WM_DESTROY:
      self->window_ = nullptr;
      return FALSE;
    case WM_COMMAND: return self->OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    default: return FALSE;
  }
}

void CMeasureCategoryDlg::OnInit() {
  CentreOverWindow(window_, setup_.centreOver);
  colour_.Attach(window_, kColour, values_.color.ToColorRef());
  colourTip_.Create(window_, GetDlgItem(window_, kColour), ShellString(kEditColourString));
  // The kind is added to kLengthRadio to find its button, so it must be in range first. Radio ids
  // and kinds run in parallel: an offset of 2 gives 3016, kCountRadio.
  if (Kind() < kLength || Kind() > kCount) Kind() = kLength;
  CheckRadioButton(window_, kLengthRadio, kCountRadio, kLengthRadio + Kind());
  OnKind(Kind());
  SetDlgItemTextW(window_, kName, values_.name.GetData());
  // A category keeps what it measures: its measurements were made for it.
  if (editMode_)
    for (int id : {kLengthRadio, kAreaRadio, kCountRadio}) EnableItem(window_, id, false);
  HWND systems = GetDlgItem(window_, kSystem);
  Fill(systems, kSystemRows);
  // The system's value serves as its row number, so kSystemRows has to follow the order of those
  // values. A value outside the list selects the top row, and the next line stores that row's
  // system.
  SelectRow(systems, System());
  System() = SelectedData(systems);
  FillUnits();
  FillPrecisions();
  EnableOk();
  SetFocus(GetDlgItem(window_, kName));
}

bool CMeasureCategoryDlg::OnCommand(int id, int code) {
  switch (id) {
    case kLengthRadio:
    case kAreaRadio:
    case kCountRadio:
      if (code != BN_CLICKED) return false;
      OnKind(id - kLengthRadio);
      return true;
    case kSystem:
      if (code != CBN_SELCHANGE) return false;
      OnSystemChosen();
      return true;
    case kUnit:
      if (code != CBN_SELCHANGE) return false;
      Unit() = SelectedData(GetDlgItem(window_, kUnit));
      return true;
    case kPrecision:
      if (code != CBN_SELCHANGE) return false;
      OnPrecisionChosen();
      return true;
    case kName:
      if (code != EN_CHANGE) return false;
      EnableOk();
      return true;
    case IDOK:
      if (code != BN_CLICKED) return false;
      OnOk();
      return true;
    // The handlers may have changed values_ by now and nothing is rolled back, so the values count
    // only after IDOK.
    case IDCANCEL: EndDialog(window_, IDCANCEL); return true;
    case kHelp:
      if (code != BN_CLICKED) return false;
      if (setup_.showHelp) setup_.showHelp(kHelpTopic);
      return true;
    default: return false;
  }
}

// A count has no unit or precision to choose.
void CMeasureCategoryDlg::OnKind(int kind) {
  Kind() = kind;
  // Relies on the ids from kUnitLabel to kSystem, 3018 to 3022, being consecutive. The controls
  // are only disabled: their values stay, and return to use when length or area is chosen again.
  for (int id = kUnitLabel; id <= kSystem; ++id) EnableItem(window_, id, kind != kCount);
}

void CMeasureCategoryDlg::OnSystemChosen() {
  const int32_t chosen = SelectedData(GetDlgItem(window_, kSystem));
  // Choosing the same system again keeps the unit; only a real change resets it.
  if (chosen != System()) {
    System() = chosen;
    Unit() = FirstUnitOf(chosen);
  }
  FillUnits();
  FillPrecisions();
}

void CMeasureCategoryDlg::OnPrecisionChosen() {
  const int32_t chosen = SelectedData(GetDlgItem(window_, kPrecision));
  // Fractions and decimals are stored apart, so going from architectural to metric and back finds
  // the earlier fraction again.
  if (System() == kArchitectural) {
    FractionPrecision() = chosen;
  } else {
    DecimalPrecision() = chosen;
  }
}

// The row shown is the unit returned: a unit that its system does not show becomes the
// system's first.
void CMeasureCategoryDlg::FillUnits() {
  HWND units = GetDlgItem(window_, kUnit);
  if (System() == kMetric) {
    Fill(units, kMetricUnits);
  } else if (System() == kUnitless) {
    Fill(units, kNoUnits);
  } else {
    Fill(units, kEnglishUnits);
  }
  // The row is carried over by position. Feet under metric give row 1, which is cm; miles under
  // unitless give row 3, beyond the single row, so row 0 and kNoUnit are taken.
  SelectRow(units, UnitRow(Unit()));
  Unit() = SelectedData(units);
}

void CMeasureCategoryDlg::FillPrecisions() {
  HWND list = GetDlgItem(window_, kPrecision);
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  const bool fractions = System() == kArchitectural;
  const int32_t count = fractions ? kFractionPrecisionCount : kDecimalPrecisionCount;
  for (int32_t precision = 0; precision < count; ++precision)
    AddRow(list, fractions ? FractionPrecisionText(precision) : DecimalPrecisionText(precision), precision);
  // A reference, so the read-back below corrects the stored precision itself when it lies outside
  // the list. Row number and precision are the same number here.
  int32_t& chosen = fractions ? FractionPrecision() : DecimalPrecision();
  SelectRow(list, chosen);
  chosen = SelectedData(list);
}

void CMeasureCategoryDlg::EnableOk() {
  EnableItem(window_, IDOK, DialogItemText(window_, kName, kMaxName).GetLength() != 0);
}

void CMeasureCategoryDlg::OnOk() {
  const DLString name = DialogItemText(window_, kName, kMaxName);
  if (name.GetLength() == 0) return;
  // The check is optional: without the callback every non-empty name is accepted.
  if (setup_.nameTaken && setup_.nameTaken(name)) {
    MessageBoxW(window_, ShellString(kNameTakenString).GetData(), ShellString(kNameTakenCaption).GetData(),
                MB_OK | MB_ICONWARNING);
    // Editing brings back the category's former name; a new category gets an empty field, whose
    // change notification disables OK again.
    const DLString restored = editMode_ ? prefill_.name : DLString();
    SetDlgItemTextW(window_, kName, restored.GetData());
    SetFocus(GetDlgItem(window_, kName));
    return;
  }
  values_.name = name;
  values_.color = DLColor::FromColorRef(colour_.GetColour());
  EndDialog(window_, IDOK);
}

}  // namespace OXU
