/*
 * Shows takeoff categories in a list box and exports the totals of the selected ones as text, to
 * the clipboard or to a file. Each row's item data is an index into categories_, so that
 * collection must not change while the dialog is open. Both exports take their text from
 * BuildExportText, which reads the selection at that moment, and both leave the dialog open.
 * Whatever changes the selection must be followed by UpdateButtons.
 */
#include "ui/tasks/CMeasureExportDlg.h"

#include <string>

#include "foundation/SystemClipboard.h"
#include "markup/model/CMeasureCategoryRecord.h"
#include "platform/kernel/utf16_path.h"
#include "platform/res/ResourceWindows.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"
#include "ui/tasks/MeasurementManager.h"
#include "ui/tasks/TakeoffExport.h"

namespace OXU {
namespace {

constexpr unsigned kNotWritableString = 3644;
constexpr unsigned kExportTitleString = 3059;

LRESULT ToList(HWND dialog, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendDlgItemMessageW(dialog, CMeasureExportDlg::kList, message, wParam, lParam);
}

// Every line feed that has no carriage return before it gets one, as text on the clipboard has.
std::u16string WithCarriageReturns(const DLString& text) {
  std::u16string lines;
  const char16_t* data = text.GetData();
  for (int i = 0; i < text.GetLength(); ++i) {
    // "a\nb" becomes "a\r\nb", while "a\r\nb" stays as it is. The test for i == 0 keeps the
    // look-back from reading before the text.
    if (data[i] == u'\n' && (i == 0 || data[i - 1] != u'\r')) lines += u'\r';
    lines += data[i];
  }
  return lines;
}

}  // namespace

intptr_t CMeasureExportDlg::DoModal(HWND parent) {
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
}

INT_PTR CMeasureExportDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CMeasureExportDlg*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      self->window_ = dialog;
      self->OnInit();
      return TRUE;
    case WM_DESTROY:
      self->window_ = nullptr;
      return FALSE;
    case WM_COMMAND: return self->OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    default: return FALSE;
  }
}

void CMeasureExportDlg::OnInit() {
  CentreOverWindow(window_, setup_.centreOver);
  for (size_t i = 0; i < categories_.size(); ++i) {
    const DLString& name = categories_[i]->GetName();
    // Only the row's text is shortened; the export works from the category record, not from the
    // row.
    const DLString row(name.GetData(), name.GetLength() < kMaxRowName ? name.GetLength() : kMaxRowName);
    const LRESULT index = ToList(window_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.GetData()));
    // The row may land elsewhere than at i if the list sorts, so the data leads back to the
    // category.
    if (index >= 0) ToList(window_, LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(i));
  }
  SelectAll(true);
}

bool CMeasureExportDlg::OnCommand(int id, int code) {
  if (id == kList) {
    if (code == LBN_SELCHANGE) UpdateButtons();
    return code == LBN_SELCHANGE;
  }
  if (code != BN_CLICKED) return false;
  switch (id) {
    case kSelectAll: SelectAll(true); return true;
    case kDeselectAll: SelectAll(false); return true;
    case kToClipboard: ExportToClipboard(); return true;
    case kToFile: ExportToFile(); return true;
    case kHelp:
      if (setup_.showHelp) setup_.showHelp(kHelpTopic);
      return true;
    case IDOK:
    case IDCANCEL: EndDialog(window_, id); return true;
    default: return false;
  }
}

// The list sends no LBN_SELCHANGE for a selection set by message, so the buttons are updated here.
// An index of -1 addresses all rows at once.
void CMeasureExportDlg::SelectAll(bool selected) {
  ToList(window_, LB_SETSEL, selected ? TRUE : FALSE, -1);
  UpdateButtons();
}

void CMeasureExportDlg::UpdateButtons() {
  const LRESULT rows = ToList(window_, LB_GETCOUNT);
  LRESULT selected = ToList(window_, LB_GETSELCOUNT);
  // LB_ERR, the answer of a list without multiple selection, counts as nothing selected.
  if (selected < 0) selected = 0;
  EnableItem(window_, kToClipboard, selected > 0);
  EnableItem(window_, kToFile, selected > 0);
  EnableItem(window_, kSelectAll, selected != rows);
  // An empty list leaves "Deselect All" enabled.
  EnableItem(window_, kDeselectAll, selected > 0 || selected == rows);
  HWND focus = GetFocus();
  // A button can disable itself: "Deselect All" does so on a filled list. Focus left on a disabled
  // control would swallow the keyboard, so the dialog takes it.
  if (focus == nullptr || !IsWindowEnabled(focus)) SetFocus(window_);
}

DLString CMeasureExportDlg::BuildExportText() const {
  // The selection lives in the list box, so without a window there is nothing to export.
  if (window_ == nullptr) return DLString();
  // Formatting takes each category's own settings from a manager of the dialog's own: the live
  // one and its page scales stay as they are.
  const MeasurementManager formatter(window_, nullptr, nullptr, MeasurementManager::Registration::kTemporary);
  std::vector<TakeoffTotal> totals;
  const LRESULT rows = ToList(window_, LB_GETCOUNT);
  for (LRESULT row = 0; row < rows; ++row) {
    // LB_GETSEL is positive for a selected row, 0 for an unselected one and negative on error.
    // Rows are visited from the top, so totals follow the order shown.
    if (ToList(window_, LB_GETSEL, static_cast<WPARAM>(row)) <= 0) continue;
    const auto index = static_cast<size_t>(ToList(window_, LB_GETITEMDATA, static_cast<WPARAM>(row)));
    // Also catches a failed LB_GETITEMDATA: LB_ERR, -1, turns into a huge size_t.
    if (index < categories_.size()) totals.push_back(TakeoffTotalOf(*categories_[index]));
  }
  return BuildTakeoffExportText(totals, formatter);
}

void CMeasureExportDlg::ExportToClipboard() {
  const std::u16string text = WithCarriageReturns(BuildExportText());
  // An empty text leaves the clipboard's present content alone.
  if (!text.empty()) System::SetClipboardText(text.c_str(), nullptr);
}

void CMeasureExportDlg::ExportToFile() {
  DLString path;
  // No callback, a declined choice or an empty path ends the export silently, before any text is
  // built.
  if (!setup_.chooseFile || !setup_.chooseFile(window_, path) || path.GetLength() == 0) return;
  std::string reason;
  if (WriteTakeoffExportFile(path, BuildExportText(), reason)) return;
  // The message is the path, the resource string, then the reason in parentheses on a new line,
  // converted from UTF-8.
  DLString message = path;
  message += ShellString(kNotWritableString);
  message += u"\n(";
  message += DLString(kernel::FromUtf8(reason).c_str());
  message += u")";
  MessageBoxW(window_, message.GetData(), ShellString(kExportTitleString).GetData(), MB_OK | MB_ICONWARNING);
}

}  // namespace OXU
