/*
 * Runs the layer dialog around one record per row, which the list refers to through the row's item
 * data. Filling the list reads the layers from the controller; after that a user's check or one of
 * the buttons changes the record and passes it on through Apply. The record is what tells a real
 * change from a notification that only repeats a known state.
 */
#include "ui/shell/ZODLayersCtrl.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/res/ResourceWindows.h"
#include "platform/res/Resources.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/ImageList.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"
#include "view/ZODController.h"

namespace OXU {
namespace {

// A list view keeps the number of the state image in bits 12 to 15: image 1 is the empty box (1 <<
// 12 = 0x1000), image 2 the checked one (2 << 12 = 0x2000).
constexpr UINT kUnchecked = 0x1000;
constexpr UINT kChecked = 0x2000;

}  // namespace

intptr_t ZODLayersCtrl::DoModal(HWND parent) {
  // The object travels as the dialog's creation parameter, and the call returns only when
  // EndDialog has closed the dialog.
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
}

INT_PTR ZODLayersCtrl::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<ZODLayersCtrl*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      self->window_ = dialog;
      self->list_ = GetDlgItem(dialog, kList);
      self->FillLayerList();
      CentreOverWindow(dialog, GetParent(dialog));
      return TRUE;
    case WM_DESTROY:
      self->records_.clear();
      return FALSE;
    case WM_NOTIFY: {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
      if (change->hdr.idFrom == static_cast<UINT_PTR>(kList) && change->hdr.code == LVN_ITEMCHANGED &&
          (change->uChanged & LVIF_STATE) != 0)
        self->OnItemChanged(change->iItem, change->uNewState);
      return HandledDialogMessage(dialog, message, 0);
    }
    case WM_COMMAND:
      // A button click has notification code 0; commands with another code are left to the default
      // handling.
      if (HIWORD(wParam) != 0) return FALSE;
      switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:
          // The button's id becomes the result of DoModal.
          EndDialog(dialog, LOWORD(wParam));
          return TRUE;
        case kShowAll:
          self->SetAll([](const LayerRecord&) { return true; });
          return TRUE;
        case kHideAll:
          self->SetAll([](const LayerRecord&) { return false; });
          return TRUE;
        case kRestoreDefaults:
          // The defaults are those read when the list was filled; the controller is not asked
          // again.
          self->SetAll([](const LayerRecord& record) { return record.defaultVisible; });
          return TRUE;
        case kHelp:
          if (self->owner_ != nullptr) self->owner_->DisplayHelpTopic(kHelpTopic);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

void ZODLayersCtrl::FillLayerList() {
  // The mask of all ones sets exactly these two styles and clears the other extended ones.
  SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, static_cast<WPARAM>(-1), LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  // The single column starts as wide as the list's client area; AddLayerItem only ever widens it.
  column.cx = static_cast<int>(ClientSize(list_).cx);
  SendMessageW(list_, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  SendMessageW(list_, LVM_DELETEALLITEMS, 0, 0);
  records_.clear();
  ZODController* controller = owner_ != nullptr ? owner_->GetLayersController() : nullptr;
  if (controller != nullptr) {
    int layer = 0;
    DLString name;
    bool byDefault = false, visible = false;
    // The controller ends the loop by returning false for the first index it has no layer for.
    for (int index = 0; controller->GetLayerInfo(index, layer, name, byDefault, visible); ++index) {
      // Each record has its own allocation, so the pointer kept in the row stays good when the
      // vector grows and moves its elements.
      records_.push_back(std::make_unique<LayerRecord>(LayerRecord{visible, byDefault, layer}));
      AddLayerItem(name, index, visible, records_.back().get());
      name = DLString();
    }
  }
  int width = 0, height = 0;
  auto states = reinterpret_cast<HIMAGELIST>(SendMessageW(list_, LVM_GETIMAGELIST, LVSIL_STATE, 0));
  if (states != nullptr && ImageList_GetIconSize(states, &width, &height)) checkBoxWidth_ = width;
}

// A long name widens the one column by its own width, the font's average character width and
// twice the check box, never past the screen's width.
void ZODLayersCtrl::AddLayerItem(const DLString& name, int row, bool visible, LayerRecord* record) {
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = row;
  item.pszText = const_cast<LPWSTR>(name.GetData());
  item.lParam = reinterpret_cast<LPARAM>(record);
  const int inserted = static_cast<int>(SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  // The row is checked at the index the list reports, and a failed insertion gives a negative one.
  if (visible && inserted >= 0) {
    LVITEMW state{};
    // The mask limits the change to the check image; selection and focus stay as they are.
    state.stateMask = LVIS_STATEIMAGEMASK;
    state.state = kChecked;
    SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(inserted), reinterpret_cast<LPARAM>(&state));
  }
  // With a column of 200 pixels, a check box width of 16 and a needed width of 300, the column
  // becomes 300 + 32 = 332, if the screen is that wide.
  const int needed = MeasureItemText(name);
  if (SendMessageW(list_, LVM_GETCOLUMNWIDTH, 0, 0) < needed)
    SendMessageW(list_, LVM_SETCOLUMNWIDTH, 0, std::min(needed + 2 * checkBoxWidth_, GetSystemMetrics(SM_CXSCREEN)));
}

// Measures with the list's own font, because a fresh device context has another one selected.
// Without a device context the result is 0, which leaves the column as it is.
int ZODLayersCtrl::MeasureItemText(const DLString& name) const {
  HDC dc = GetDC(list_);
  if (dc == nullptr) return 0;
  HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(list_, WM_GETFONT, 0, 0));
  const HGDIOBJ old = font != nullptr ? SelectObject(dc, font) : nullptr;
  SIZE extent{};
  GetTextExtentPoint32W(dc, name.GetData(), name.GetLength(), &extent);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // The earlier font goes back before the context is released, so the list's font does not stay
  // selected in it.
  if (old != nullptr) SelectObject(dc, old);
  ReleaseDC(list_, dc);
  return static_cast<int>(extent.cx + metrics.tmAveCharWidth);
}

// The record belongs to records_, the row only points to it; null means the row could not be read.
ZODLayersCtrl::LayerRecord* ZODLayersCtrl::RecordOf(int row) const {
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!SendMessageW(list_, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return nullptr;
  return reinterpret_cast<LayerRecord*>(item.lParam);
}

void ZODLayersCtrl::Apply(const LayerRecord& record) {
  // The controller is fetched anew for each change; without one the record keeps its new value but
  // no view is touched.
  ZODController* controller = owner_ != nullptr ? owner_->GetLayersController() : nullptr;
  if (controller == nullptr) return;
  controller->SetLayerVisible(record.layer, record.visible);
  owner_->OnLayerVisibilityChanged();
}

// A check that already matches the record (the buttons update the record first) calls nothing.
void ZODLayersCtrl::OnItemChanged(int row, UINT newState) {
  LayerRecord* record = RecordOf(row);
  if (record == nullptr) return;
  // A change that carries no check image, such as one of selection or focus, gives 0 here and
  // matches neither case.
  const UINT image = newState & LVIS_STATEIMAGEMASK;
  if (image == kUnchecked && record->visible) record->visible = false;
  else if (image == kChecked && !record->visible) record->visible = true;
  else return;
  Apply(*record);
}

// The list sends its change notification while LVM_SETITEMSTATE is still running. For a hidden
// layer under "show all" the record is already true by then, so OnItemChanged returns early and
// the Apply below is the only one. Apply also runs for rows that already had the chosen state.
template <class Choose>
void ZODLayersCtrl::SetAll(Choose choose) {
  const int rows = static_cast<int>(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < rows; ++row) {
    LayerRecord* record = RecordOf(row);
    if (record == nullptr) continue;
    record->visible = choose(*record);
    LVITEMW state{};
    state.stateMask = LVIS_STATEIMAGEMASK;
    state.state = record->visible ? kChecked : kUnchecked;
    SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
    Apply(*record);
  }
}

}  // namespace OXU
