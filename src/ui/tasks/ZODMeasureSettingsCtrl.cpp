/*
 * Runs a modal dialog over the measurement manager that the owner supplies. Opening copies the
 * page's options into the members and looks up the page's record in the process-wide map, and that
 * record decides which list system and texts the controls start with. Changes to the system, unit
 * and precision lists go into the members at once, while the scale controls are read when OK or
 * the save button is pressed. A typed pair of lengths becomes one factor, world over drawing, and
 * a refused length keeps the dialog open. OK hands options and scale to the manager and replaces
 * the page's record.
 */
#include "ui/tasks/ZODMeasureSettingsCtrl.h"

#include <vector>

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

// One entry of a combo box: the text shown and the code kept as its item data. The text is not
// owned, so it must stay valid while FillList runs.
struct ListRow {
  const char16_t* text;
  int32_t data;
};

const std::vector<ListRow> kSystemRows = {
    {u"English", kEnglish}, {u"English Architectural", kArchitectural}, {u"Metric", kMetric}, {u"Unitless", kUnitless}};
// The order of the rows here and in the English table is tied to RowOfUnit, which answers with
// fixed positions. Moving or inserting a row means changing that switch too.
const std::vector<ListRow> kMetricUnitRows = {
    {u"mm", kMillimetres}, {u"cm", kCentimetres}, {u"m", kMetres}, {u"km", kKilometres}};
const std::vector<ListRow> kUnitlessRows = {{u" ", kNoUnit}};
const std::vector<ListRow> kEnglishUnitRows = {{u"in", kInches}, {u"ft", kFeet}, {u"yd", kYards}, {u"mi", kMiles}};

// Architectural has no table of its own: whatever is neither metric nor unitless gets the English
// units.
const std::vector<ListRow>& UnitRowsOf(int32_t system) {
  return system == kMetric ? kMetricUnitRows : system == kUnitless ? kUnitlessRows : kEnglishUnitRows;
}

// The row a unit code selects; -1 (no selection) for codes beyond the table.
int RowOfUnit(int32_t unit) {
  // One switch serves the metric and the English table, so codes of two systems share a row: 1 and
  // 4 both give row 1. Codes up to 8 without a case of their own, such as 0, 3 and 7, fall to row
  // 0, and 9 gives -1.
  switch (unit) {
    case 1:
    case 4: return 1;
    case 2:
    case 8: return 2;
    case 5:
    case 6: return 3;
    default: return unit > 8 ? -1 : 0;
  }
}

// The unit code of a row of a unit list filled for a system.
int32_t UnitOfRow(int32_t system, int row) {
  if (system > kMetric) return kNoUnit;
  const std::vector<ListRow>& rows = UnitRowsOf(system);
  // A row outside the table, such as the -1 of a list with no selection, counts as the first row,
  // so the caller gets a usable unit.
  return row >= 0 && row < static_cast<int>(rows.size()) ? rows[row].data : rows[0].data;
}

// Empties the list first, so it can be called again on a filled one. The selection is a row
// position, not a code, and -1 leaves the list without a selection.
void FillList(HWND dialog, int id, const std::vector<ListRow>& rows, int selected) {
  HWND list = GetDlgItem(dialog, id);
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  for (const ListRow& row : rows) {
    const auto index = SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.text));
    // The item data goes to the index the list reported for the new string, so text and code stay
    // paired even if the control puts the string somewhere other than the end.
    SendMessageW(list, CB_SETITEMDATA, index, row.data);
  }
  SendMessageW(list, CB_SETCURSEL, selected, 0);
}

int RowOfData(const std::vector<ListRow>& rows, int32_t data) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].data == data) return static_cast<int>(i);
  return -1;
}

// Gives -1 (CB_ERR) when nothing is selected, so callers check the row or pass it to a function
// that tolerates it.
int SelectedRow(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0)); }

void Enable(HWND dialog, std::initializer_list<int> ids, bool on) {
  for (int id : ids) EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE);
}

DLString NameAndFactor(const MeasureScale& scale) {
  DLString text = scale.name;
  text += u" : ";
  text.AppendReal(scale.factor);
  return text;
}

// These two names say nothing about the ratio behind them, so the texts that show such a scale add
// its factor.
bool IsCalibratedOrCustom(const DLString& name) {
  return name.Compare(MeasurementManager::kCalibratedScaleName) == 0 ||
         name.Compare(MeasurementManager::kCustomScaleName) == 0;
}

}  // namespace

// The map is created on first use and keyed by page index alone, so page 3 of one document and
// page 3 of another share a record.
std::map<int, MeasureScaleSettings>& ZODMeasureSettingsCtrl::PageMemory() {
  static std::map<int, MeasureScaleSettings> memory;
  return memory;
}

intptr_t ZODMeasureSettingsCtrl::DoModal(HWND parent) {
  // The handlers reach the manager through a reference without testing it again. This check is
  // what makes that valid, so the dialog must not be opened around it.
  if (owner_ == nullptr || owner_->GetMeasurementManager() == nullptr) return IDCANCEL;
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure,
                         reinterpret_cast<LPARAM>(this));
}

MeasurementManager& ZODMeasureSettingsCtrl::Manager() const { return *owner_->GetMeasurementManager(); }

const std::vector<MeasureScale>& ZODMeasureSettingsCtrl::ListOf(int32_t system) const {
  return Manager().GetScalesOfSystem(system);
}

INT_PTR ZODMeasureSettingsCtrl::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<ZODMeasureSettingsCtrl*>(BindDialogObject(dialog, message, lParam));
  // Windows sends some messages, such as WM_SETFONT, before WM_INITDIALOG brings the object
  // pointer. Until then there is no object, and the message is left to the default handling.
  if (self == nullptr) return FALSE;
  if (message == WM_INITDIALOG) {
    self->OnInitDialog(dialog);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  const int notification = HIWORD(wParam);
  if (notification == CBN_SELCHANGE) {
    if (id == kSystems) {
      self->OnSystemChange(dialog);
    } else {
      // Selection changes of the other lists come here too; the handler ignores the ids it keeps
      // no member for.
      self->OnSelectionChange(dialog, id);
    }
    return TRUE;
  }
  if (notification != BN_CLICKED) return FALSE;
  switch (id) {
    case kCustom:
    case kPredefined: self->EnableScaleControls(dialog); return TRUE;
    case kSaveDefault: self->OnSaveDefault(dialog); return TRUE;
    case IDOK:
      // A false result means a length was refused, and the dialog stays open so that it can be
      // corrected.
      if (self->OnOk(dialog)) EndDialog(dialog, IDOK);
      return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case kHelp: self->owner_->ShowMeasureHelp(kHelpContext); return TRUE;
    default: return FALSE;
  }
}

// Loads the members from the page first, since the fill and show steps below read them. The steps
// after that depend on their order, as noted where it matters.
void ZODMeasureSettingsCtrl::OnInitDialog(HWND dialog) {
  int32_t values[4];
  Manager().GetPageScale(values);
  system_ = values[0];
  units_ = values[1];
  displayPrecision_ = values[2];
  archPrecision_ = values[3];
  FillList(dialog, kSystems, kSystemRows, RowOfData(kSystemRows, system_));
  FillUnitList(dialog, kUnits, system_, units_);
  std::vector<ListRow> fractions, decimals;
  // Item data and row number are the same here, so a precision can be used directly as the row to
  // select.
  for (int32_t i = 0; i < kFractionPrecisionCount; ++i) fractions.push_back({FractionPrecisionText(i), i});
  for (int32_t i = 0; i < kDecimalPrecisionCount; ++i) decimals.push_back({DecimalPrecisionText(i), i});
  FillList(dialog, kFractionPrecision, fractions, archPrecision_);
  FillList(dialog, kDecimals, decimals, displayPrecision_);
  // Must come before the lookup below, because it may create or replace the very record that is
  // looked up.
  RememberCalibratedPage();
  const auto found = PageMemory().find(Manager().GetCurrentPageIndex());
  memoryLoaded_ = found != PageMemory().end();
  memory_ = memoryLoaded_ ? found->second : MeasureScaleSettings{};
  ShowSystemControls(dialog);
  ShowScaleControls(dialog);
  // Reads the state of the two choice buttons, so it has to follow ShowScaleControls, which sets
  // them.
  EnableScaleControls(dialog);
  ShowDefaultText(dialog);
  // Without a record this copies what the default text control shows, so ShowDefaultText has to
  // run before it.
  ShowCurrentText(dialog);
  CentreOverWindow(dialog, owner_->GetMeasureDialogParent());
}

// A page whose scale came from a calibration opens on the "Calibrated" entry of its list.
void ZODMeasureSettingsCtrl::RememberCalibratedPage() {
  MeasurementManager& manager = Manager();
  if (!manager.CurrentPageHasOwnScale() ||
      manager.GetPageScaleDescription().name.Compare(MeasurementManager::kCalibratedScaleName) != 0)
    return;
  const int page = manager.GetCurrentPageIndex();
  // A record that already chose from the predefined list keeps its list system; otherwise the
  // page's current system is used.
  int32_t listSystem = system_;
  if (const auto found = PageMemory().find(page); found != PageMemory().end() && found->second.choice == kPredefined)
    listSystem = found->second.listSystem;
  const std::vector<MeasureScale>& list = ListOf(listSystem);
  // If no entry carries the calibrated name, the last one is taken: in a list of five without it,
  // the index is 4. An empty list gives -1, which selects nothing.
  int index = static_cast<int>(list.size()) - 1;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].name.CompareNoCase(MeasurementManager::kCalibratedScaleName) == 0) {
      index = static_cast<int>(i);
      break;
    }
  }
  PageMemory()[page] = MeasureScaleSettings{kPredefined, index, u"1.0", u"1.0", listSystem, 0, 0};
}

void ZODMeasureSettingsCtrl::FillUnitList(HWND dialog, int id, int32_t system, int32_t unit) {
  FillList(dialog, id, UnitRowsOf(system), RowOfUnit(unit));
}

void ZODMeasureSettingsCtrl::FillUnitListByRow(HWND dialog, int id, int32_t system, int row) {
  FillList(dialog, id, UnitRowsOf(system), row);
}

void ZODMeasureSettingsCtrl::FillPredefinedList(HWND dialog, int32_t system, int row) {
  HWND list = GetDlgItem(dialog, kPredefinedList);
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  for (const MeasureScale& scale : ListOf(system))
    SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(scale.name.GetData()));
  SendMessageW(list, CB_SETCURSEL, row, 0);
}

// Fractions are shown for the architectural system alone. Unitless greys the unit, default and
// current controls, but the decimals list is not in the set and stays usable.
void ZODMeasureSettingsCtrl::ShowSystemControls(HWND dialog) {
  const int show = system_ == kArchitectural ? SW_SHOW : SW_HIDE;
  ShowWindow(GetDlgItem(dialog, kFractionPrecision), show);
  ShowWindow(GetDlgItem(dialog, kFractionLabel), show);
  Enable(dialog,
         {kUnits, kFractionPrecision, kFractionLabel, kUnitLabel, kDefaultLabel, kCurrentLabel, kDefaultText,
          kCurrentText, kSaveDefault},
         system_ != kUnitless);
}

void ZODMeasureSettingsCtrl::ShowScaleControls(HWND dialog) {
  // Both buttons are cleared first. When the page has no record neither is checked again, and
  // EnableScaleControls then leaves the typed fields and the predefined list disabled.
  CheckDlgButton(dialog, kCustom, BST_UNCHECKED);
  CheckDlgButton(dialog, kPredefined, BST_UNCHECKED);
  if (memoryLoaded_) {
    CheckDlgButton(dialog, memory_.choice == kCustom ? kCustom : kPredefined, BST_CHECKED);
    if (memory_.choice == kCustom) {
      // The record stores rows, not unit codes, so they are meaningful only in the unit table of
      // the record's own system, which may differ from the page's present one.
      FillUnitListByRow(dialog, kDrawingUnits, memory_.listSystem, memory_.drawingUnitRow);
      FillUnitListByRow(dialog, kWorldUnits, memory_.listSystem, memory_.worldUnitRow);
      FillPredefinedList(dialog, system_, 0);
    } else {
      FillUnitList(dialog, kDrawingUnits, system_, units_);
      FillUnitList(dialog, kWorldUnits, system_, units_);
      // The index likewise belongs to the list of the record's system, so that list is shown even
      // when the page now uses another.
      FillPredefinedList(dialog, memory_.listSystem, memory_.predefinedIndex);
    }
  } else {
    FillUnitList(dialog, kDrawingUnits, system_, units_);
    FillUnitList(dialog, kWorldUnits, system_, units_);
    FillPredefinedList(dialog, system_, 0);
  }
  SetDlgItemTextW(dialog, kDrawingValue, memory_.drawingText.GetData());
  SetDlgItemTextW(dialog, kWorldValue, memory_.worldText.GetData());
}

void ZODMeasureSettingsCtrl::EnableScaleControls(HWND dialog) {
  Enable(dialog, {kCustom, kPredefined}, system_ != kUnitless);
  Enable(dialog, {kDrawingValue, kDrawingUnits, kEquals, kWorldValue, kWorldUnits}, IsItemChecked(dialog, kCustom));
  Enable(dialog, {kPredefinedList}, IsItemChecked(dialog, kPredefined));
}

void ZODMeasureSettingsCtrl::ShowDefaultText(HWND dialog) {
  const MeasureScale& scale = Manager().GetDefaultScale();
  const DLString text = IsCalibratedOrCustom(scale.name) ? NameAndFactor(scale) : scale.name;
  SetDlgItemTextW(dialog, kDefaultText, text.GetData());
}

void ZODMeasureSettingsCtrl::ShowCurrentText(HWND dialog) {
  if (!memoryLoaded_) {
    SetDlgItemTextW(dialog, kCurrentText, DialogItemText(dialog, kDefaultText).GetData());
    return;
  }
  const MeasureScale scale = Manager().GetPageScaleDescription();
  // The name alone is enough for a predefined scale. A typed or calibrated one needs its factor
  // beside it.
  const bool withFactor =
      memory_.choice != kPredefined || scale.name.Compare(MeasurementManager::kCalibratedScaleName) == 0;
  SetDlgItemTextW(dialog, kCurrentText, (withFactor ? NameAndFactor(scale) : scale.name).GetData());
}

void ZODMeasureSettingsCtrl::OnSystemChange(HWND dialog) {
  const int row = SelectedRow(dialog, kSystems);
  // Choosing the system already in force returns early, which keeps the selected unit and the
  // typed lengths.
  if (row < 0 || row >= static_cast<int>(kSystemRows.size()) || kSystemRows[row].data == system_) return;
  system_ = kSystemRows[row].data;
  // The old unit may not exist in the new table, so each system starts from a fixed one: metres
  // for metric, none for unitless, inches for both English systems.
  units_ = system_ == kMetric ? kMetres : system_ == kUnitless ? kNoUnit : kInches;
  FillUnitList(dialog, kUnits, system_, units_);
  ShowSystemControls(dialog);
  // The list that belongs to the page's record is left alone, because its rows are tied to the
  // record's system. The predefined list is refilled unless the record chose from it, and the unit
  // lists unless the record was typed.
  if (!memoryLoaded_ || memory_.choice != kPredefined) FillPredefinedList(dialog, system_, 0);
  if (!memoryLoaded_ || memory_.choice == kPredefined) {
    FillUnitList(dialog, kDrawingUnits, system_, units_);
    FillUnitList(dialog, kWorldUnits, system_, units_);
  }
  // Puts the record's lengths back, or 1.0 when there is no record, so lengths typed since the
  // dialog opened are dropped.
  SetDlgItemTextW(dialog, kDrawingValue, memory_.drawingText.GetData());
  SetDlgItemTextW(dialog, kWorldValue, memory_.worldText.GetData());
  EnableScaleControls(dialog);
}

void ZODMeasureSettingsCtrl::OnSelectionChange(HWND dialog, int id) {
  const int row = SelectedRow(dialog, id);
  // Item data of row -1 would be CB_ERR, which must not end up as a unit or a precision.
  if (row < 0) return;
  const auto data = static_cast<int32_t>(SendDlgItemMessageW(dialog, id, CB_GETITEMDATA, row, 0));
  if (id == kUnits) units_ = data;
  if (id == kFractionPrecision) archPrecision_ = data;
  if (id == kDecimals) displayPrecision_ = data;
}

bool ZODMeasureSettingsCtrl::ReadValue(HWND dialog, int id, DLString& text, double& value) {
  text = DialogItemText(dialog, id);
  // A text longer than the limit is not parsed at all and is refused like an unreadable one. The
  // caller's number is written only on success, while its text is replaced either way.
  const std::optional<double> read = text.GetLength() <= kValueLength ? ReadMeasureNumber(text) : std::nullopt;
  const double number = read.value_or(0.0);
  // Only digits and separators are taken; a zero length would make the ratio infinite.
  const bool signless = text.Find(u"-") < 0 && text.Find(u"+") < 0;
  if (!read.has_value() || !signless || !IsMeasureValueInRange(number)) {
    RefuseMeasureValue(dialog, id, u"1.0");
    return false;
  }
  value = number;
  return true;
}

std::optional<MeasureScale> ZODMeasureSettingsCtrl::ComputeCustomScale(HWND dialog, MeasureScaleSettings& record) {
  record.listSystem = memoryLoaded_ ? memory_.listSystem : system_;
  record.drawingUnitRow = SelectedRow(dialog, kDrawingUnits);
  record.worldUnitRow = SelectedRow(dialog, kWorldUnits);
  double drawing = 0.0, world = 0.0;
  // The second length is not read once the first is refused, so the user gets one refusal at a
  // time.
  if (!ReadValue(dialog, kDrawingValue, record.drawingText, drawing) ||
      !ReadValue(dialog, kWorldValue, record.worldText, world))
    return std::nullopt;
  // The quotient is a scale only if both lengths are in one unit, so the world length is converted
  // to the drawing unit. A drawing length of 2 in against 4 ft has to be divided as 48 by 2,
  // giving 24.
  if (record.drawingUnitRow != record.worldUnitRow)
    world = ConvertUnits(UnitOfRow(record.listSystem, record.worldUnitRow),
                         UnitOfRow(record.listSystem, record.drawingUnitRow), 1, world);
  record.drawingText = DLString(drawing, false);
  record.worldText = DLString(world, false);
  const double factor = world / drawing;
  // Two lengths that are each in range can still give a quotient that is not, so the factor has
  // its own check. The refusal is tied to the world length.
  if (!IsUsableScaleFactor(factor)) {
    RefuseMeasureValue(dialog, kWorldValue, u"1.0");
    return std::nullopt;
  }
  return MeasureScale{factor, MeasurementManager::kCustomScaleName};
}

void ZODMeasureSettingsCtrl::ApplyOptions() { Manager().SetUnits(system_, units_, displayPrecision_, archPrecision_); }

bool ZODMeasureSettingsCtrl::OnOk(HWND dialog) {
  MeasurementManager& manager = Manager();
  manager.SetCurrentPageOptions(system_, units_, displayPrecision_, archPrecision_);
  ApplyOptions();
  MeasureScaleSettings record;
  MeasureScale scale;
  if (IsItemChecked(dialog, kPredefined)) {
    // Must name the system whose list is on screen, since the row is looked up in it.
    // OnSystemChange keeps the record's list there when the record was predefined, and shows the
    // new system's list otherwise.
    const int32_t listSystem = memoryLoaded_ && memory_.choice == kPredefined ? memory_.listSystem : system_;
    const int row = SelectedRow(dialog, kPredefinedList);
    const std::vector<MeasureScale>& list = ListOf(listSystem == kMetric ? kMetric : kEnglish);
    // With no usable selection the dialog still closes with OK, but the page's scale and its
    // record stay as they were.
    if (row < 0 || row >= static_cast<int>(list.size())) return true;
    scale = list[row];
    record = MeasureScaleSettings{kPredefined, row, u"1.0", u"1.0", listSystem, 0, 0};
  } else {
    const std::optional<MeasureScale> custom = ComputeCustomScale(dialog, record);
    if (!custom) return false;
    scale = *custom;
    record.choice = kCustom;
    // A typed scale has no row in the predefined list, and ShowScaleControls does not read this
    // index for one.
    record.predefinedIndex = -1;
  }
  const int page = manager.GetCurrentPageIndex();
  manager.SetPageScaleFactor(scale.factor, page);
  manager.SetPageCustom(page, record.choice == kCustom);
  // Stored only after the factor was accepted, so a refused length does not disturb the earlier
  // record.
  PageMemory()[page] = record;
  return true;
}

void ZODMeasureSettingsCtrl::OnSaveDefault(HWND dialog) {
  ApplyOptions();
  if (IsItemChecked(dialog, kCustom)) {
    MeasureScaleSettings record;
    // A refused length leaves the default scale unchanged; the options applied above stay in
    // force.
    if (const std::optional<MeasureScale> custom = ComputeCustomScale(dialog, record))
      Manager().SetDefaultScale(*custom);
  } else {
    const int row = SelectedRow(dialog, kPredefinedList);
    const std::vector<MeasureScale>& list = ListOf(system_ == kMetric ? kMetric : kEnglish);
    if (row >= 0 && row < static_cast<int>(list.size())) Manager().SetDefaultScale(list[row]);
  }
  ShowDefaultText(dialog);
}

}  // namespace OXU
