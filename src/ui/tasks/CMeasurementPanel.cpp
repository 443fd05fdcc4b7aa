/*
 * Shows the takeoff categories as a sorted list in which the user picks, hides, creates, edits,
 * deletes and exports them. The categories stay with the markup manager; rows_ is a snapshot in
 * which an index is also the row number in the list, and Reload rebuilds both together. Picking a
 * row makes its category current in the manager, which may lead back to a Reload, so filling_
 * marks the times when a selection change is not to be taken for the user's. ApplyCommandStates
 * then sets the buttons from the customisation, the host's command states and the rows.
 */
#include "ui/tasks/CMeasurementPanel.h"

#include <algorithm>

#include "foundation/Guid.h"
#include "markup/model/CMeasureCategoryRecord.h"
#include "markup/model/MeasureFormatter.h"
#include "markup/model/MeasureUnits.h"
#include "platform/win/controls/Controls.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/shell/COXGdiPlusBitmap.h"
#include "ui/shell/COXTBButton.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"
#include "ui/tasks/CMeasureExportDlg.h"
#include "ui/tasks/ITakeoffPanelOwner.h"
#include "ui/tasks/MeasurementManager.h"

namespace OXU {
namespace {

// Shared by the Export button, the list and the two scale controls.
constexpr int32_t kPanelWidgetCommand = 106;
constexpr int32_t kNewMarkupCommand = 108;
// The command states that take a button away, and the one that hides New.
bool Removes(int32_t state) { return state == 1 || state == 2; }
constexpr int32_t kRemovedState = 2;
constexpr int32_t kVisibleImages = 2994, kVisibleImagesMask = 2993;
constexpr int kImageWidth = 24, kImageHeight = 16;
constexpr int kVisibleImage = 0, kHiddenImage = 1;
constexpr int kRefreshAll = 1;
constexpr int kMargin = 3, kScaleRowHeight = 18, kMinimumLayoutHeight = 144;
constexpr const char16_t* kToolBarParameter = u"markuptoolbartype";
constexpr const char16_t* kTakeoffToolBar = u"3";

struct Button {
  int32_t item, oxid, command;
};
constexpr Button kButtons[] = {{CMeasurementPanel::kNew, 701, 272},
                               {CMeasurementPanel::kEdit, 702, 281},
                               {CMeasurementPanel::kDelete, 703, 282},
                               {CMeasurementPanel::kExport, 704, kPanelWidgetCommand}};

struct ColumnSpec {
  unsigned title;
  int format;
};
// The position here is the column's number in the list. CreateColumns sizes the first three to
// their titles and gives the total and category columns shares of what is left.
constexpr ColumnSpec kColumns[] = {{3870, LVCFMT_LEFT}, {3871, LVCFMT_LEFT}, {2981, LVCFMT_CENTER},
                                   {2979, LVCFMT_LEFT}, {2990, LVCFMT_LEFT}};

// Text widths in the panel's font: about seven pixels a character and a margin either side.
int TextWidth(const DLString& text) { return 7 * text.GetLength() + 12; }

// "Total": a length or an area as its value and unit texts joined, a count as its number.
DLString TotalText(const CMeasureCategoryRecord& category, const MeasurementManager* measurements) {
  const MeasureUnitSettings units = category.GetUnitSettings();
  if (category.GetType() == Measure::kCount) return MeasureFormatter::CountText(category.CountLiveElements());
  // A count needs no manager and has been returned already; a length or an area cannot be
  // formatted without one and leaves its cell empty.
  if (measurements == nullptr) return DLString();
  const bool area = category.GetType() == Measure::kArea;
  DLString value, unit;
  measurements->FormatMeasureValue(&units, area ? 2 : 1, area ? category.GetTotalArea() : category.GetTotalLength(),
                                   value, unit);
  value += unit;
  return value;
}

// LVM_SETITEMTEXTW takes the row from wParam, so iItem stays unset. The cast only satisfies the
// structure's type, as the list does not write to the text.
void SetCell(HWND list, int row, int column, const DLString& text) {
  LVITEMW cell{};
  cell.iSubItem = column;
  cell.pszText = const_cast<char16_t*>(text.GetData());
  SendMessageW(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&cell));
}

}  // namespace

CMeasurementPanel::CMeasurementPanel(HWND parent, IContainerOwner* containerOwner, ITakeoffPanelOwner* owner)
    : COXDialogBar(parent, containerOwner, kTemplate), owner_(owner) {
  // Creation waits for this body, when owner_ is set and virtual calls reach this class.
  CreateBarWindow(parent);
}

CMeasurementPanel::~CMeasurementPanel() {
  DestroyControls();
  if (visibilityImages_ != nullptr) ImageList_Destroy(visibilityImages_);
}

ZODMarkupManager* CMeasurementPanel::Markups() const {
  return owner_ != nullptr ? owner_->GetTakeoffMarkups() : nullptr;
}

void CMeasurementPanel::CreateControls() {
  for (const Button& spec : kButtons) {
    HWND item = GetDlgItem(GetHwnd(), spec.item);
    if (item == nullptr) continue;
    auto button = std::make_unique<COXTBButton>(this, item, spec.item, spec.oxid);
    button->commandId = spec.command;
    button->SetLabel(WindowText(item));
    AdoptControl(std::move(button));
  }
  for (const auto& [item, oxid] : {std::pair{kList, 705}, {kScaleLabel, 710}, {kScale, 711}})
    if (COXControl* control = AddControl(item, oxid)) control->commandId = kPanelWidgetCommand;
  CreateColumns();
  ApplyColors();
  ApplyTheme();
  // Comes last, because it writes into the columns and sets the state of the buttons made above.
  Reload();
}

void CMeasurementPanel::CreateColumns() {
  HWND list = List();
  if (list == nullptr) return;
  // The mask names three styles and the value one, so full-row selection is turned on, check boxes
  // and grid lines are turned off, and other extended styles keep their state.
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES,
               LVS_EX_FULLROWSELECT);
  HBITMAP strip = LoadShellBitmap(kVisibleImages);
  HBITMAP mask = LoadShellBitmap(kVisibleImagesMask);
  // The list is made for pictures 24 by 16, and a wider strip is cut into pieces of that width:
  // the first is the visible image, the second the hidden one. ImageList_Add copies the bitmaps,
  // so both can be deleted straight afterwards.
  if (strip != nullptr && (visibilityImages_ = ImageList_Create(kImageWidth, kImageHeight, ILC_MASK | ILC_COLOR24, 2, 0)))
    ImageList_Add(visibilityImages_, strip, mask);
  if (strip != nullptr) DeleteObject(strip);
  if (mask != nullptr) DeleteObject(mask);
  if (visibilityImages_ != nullptr) SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(visibilityImages_));
  RECT client{};
  GetClientRect(list, &client);
  int fixed = 0;
  int widths[std::size(kColumns)] = {};
  for (size_t c = 0; c < 3; ++c) fixed += widths[c] = TextWidth(ShellString(kColumns[c].title));
  // With a list 400 wide and titles taking 200, 200 are left: 90 go to the total, 100 to the
  // category and 10 stay free. Titles wider than the list leave 0, not a negative width.
  const int left = std::max(0, static_cast<int>(client.right) - fixed);
  widths[kTotalColumn] = left * 45 / 100;
  widths[kCategoryColumn] = left * 50 / 100;
  for (size_t c = 0; c < std::size(kColumns); ++c) {
    DLString title = ShellString(kColumns[c].title);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM | LVCF_FMT;
    column.fmt = kColumns[c].format;
    column.cx = widths[c];
    column.pszText = title.GetData();
    column.iSubItem = static_cast<int>(c);
    SendMessageW(list, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
  }
}

void CMeasurementPanel::LayoutBar() {
  HWND window = GetHwnd();
  const SIZE client = ClientSize(window);
  // At 144 pixels or less the controls stay where they are.
  if (client.cy <= kMinimumLayoutHeight) return;
  RECT button{};
  if (HWND first = GetDlgItem(window, kNew)) {
    GetWindowRect(first, &button);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&button), 2);
  }
  // Without a New button its rectangle stays zero and the list starts at the margin. With the
  // button ending at 30 in a panel 300 high, the list starts at 33, the scale row at 282, and the
  // list gets 282 - 3 - 33 = 246.
  const int top = button.bottom + kMargin;
  const int scaleTop = client.cy - kScaleRowHeight;
  if (HWND list = List()) MoveWindow(list, kMargin, top, std::max(0, static_cast<int>(client.cx) - 2 * kMargin),
                                     std::max(0, scaleTop - kMargin - top), TRUE);
  HWND label = GetDlgItem(window, kScaleLabel);
  RECT labelBox{};
  if (label != nullptr) {
    // Left in screen coordinates, as only the width and height are used.
    GetWindowRect(label, &labelBox);
    MoveWindow(label, kMargin, scaleTop + 2, labelBox.right - labelBox.left, labelBox.bottom - labelBox.top, TRUE);
  }
  const int valueLeft = kMargin + (labelBox.right - labelBox.left) + kMargin;
  if (HWND value = GetDlgItem(window, kScale))
    MoveWindow(value, valueLeft, scaleTop + 2, std::max(0, static_cast<int>(client.cx) - valueLeft - kMargin),
               labelBox.bottom - labelBox.top, TRUE);
}

void CMeasurementPanel::Reload() {
  HWND list = List();
  if (list == nullptr) return;
  // A reload may come while a selection of the user is handled (the current category changed).
  const bool wasFilling = filling_;
  // SelectRow below makes the list send LVN_ITEMCHANGED, which OnListNotify would otherwise take
  // for a choice by the user.
  filling_ = true;
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  // Emptied together with the list, since each row number must mean the same entry in both.
  rows_.clear();
  InsertRows();
  ZODMarkupManager* markups = Markups();
  const DLString current = markups != nullptr ? markups->GetCurrentMeasureCategoryGuid() : DLString();
  for (size_t row = 0; row < rows_.size(); ++row)
    if (current.GetLength() != 0 && rows_[row].identifier.EqualsNoCase(current)) SelectRow(static_cast<int>(row));
  // Puts back the earlier value instead of false, so that a reload from within OnRowSelected does
  // not lift the guard set there.
  filling_ = wasFilling;
  ApplyCommandStates();
}

void CMeasurementPanel::InsertRows() {
  ZODMarkupManager* markups = Markups();
  if (markups == nullptr) return;
  // owner_ needs no check here, because Markups returns null without it.
  const MeasurementManager* measurements = owner_->GetTakeoffMeasurements();
  // Keeps the cell texts with their row through the sort; only the row itself is stored
  // afterwards.
  struct Made {
    Row row;
    DLString count, total;
  };
  std::vector<Made> made;
  for (const CMeasureCategoryRecord* category : markups->GetMeasureCategories()) {
    Made entry{{category->GetName(), category->GetColor(), category->IsVisible(), category->IsEditable(),
                System::GuidToHexString(category->GetGuid())},
               DLString(),
               TotalText(*category, measurements)};
    entry.count += category->CountLiveElements();
    made.push_back(std::move(entry));
  }
  // Both directions use a strict comparison, so names that differ only in case count as equal and
  // keep the manager's order either way.
  std::stable_sort(made.begin(), made.end(), [this](const Made& a, const Made& b) {
    const int order = a.row.name.CompareNoCase(b.row.name.GetData());
    return ascending_ ? order < 0 : order > 0;
  });
  HWND list = List();
  for (Made& entry : made) {
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = static_cast<int>(rows_.size());
    item.pszText = const_cast<char16_t*>(u"");
    item.iImage = entry.row.visible ? kVisibleImage : kHiddenImage;
    const int index = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    // A row the list did not take is left out of rows_ too, which keeps the numbers in step; the
    // next entry then tries the same position.
    if (index < 0) continue;
    DLString colour;
    // Red 255, green 128 and blue 0 read #FF8000.
    colour.Format(u"#%02X%02X%02X", entry.row.colour.red, entry.row.colour.green, entry.row.colour.blue);
    SetCell(list, index, kColorColumn, colour);
    SetCell(list, index, kCountColumn, entry.count);
    SetCell(list, index, kTotalColumn, entry.total);
    SetCell(list, index, kCategoryColumn, entry.row.name);
    rows_.push_back(std::move(entry.row));
  }
}

// Searching from -1 starts at the first row. The answer is also -1 when nothing is selected, so
// callers have to check the range.
int CMeasurementPanel::SelectedRow() const {
  HWND list = List();
  return list != nullptr ? static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED))
                         : -1;
}

// The list reports this selection like one made by the user; a caller that does not want that sets
// filling_ first.
void CMeasurementPanel::SelectRow(int row) {
  HWND list = List();
  if (list == nullptr || row < 0 || row >= static_cast<int>(rows_.size())) return;
  LVITEMW state{};
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&state));
  SendMessageW(list, LVM_ENSUREVISIBLE, row, FALSE);
}

void CMeasurementPanel::OnDocumentLoaded() {
  // A newly loaded document starts with the names in ascending order, whatever the user chose
  // before.
  ascending_ = true;
  Refresh();
}

void CMeasurementPanel::OnMarkupChanged() {
  ZODMarkupManager* markups = Markups();
  if (markups != nullptr && markups->GetCurrentMeasureCategory() != nullptr) Reload();
  ApplyCommandStates();
}

void CMeasurementPanel::Refresh() {
  ApplyCommandStates();
  if (!IsWindowVisible(GetHwnd())) return;
  LayoutBar();
  InvalidateRect(GetHwnd(), nullptr, TRUE);
}

bool CMeasurementPanel::CurrentIsEditable() const {
  ZODMarkupManager* markups = Markups();
  const CMeasureCategoryRecord* current = markups != nullptr ? markups->GetCurrentMeasureCategory() : nullptr;
  return current != nullptr && current->IsEditable();
}

// Each button as the customisation and its command allow it; then New waits for a markup that
// the host's state of the new-markup command allows, Edit and Delete for an editable current
// category, Export for a category. Applied whether or not the panel shows yet, so the buttons
// are right the moment it appears.
void CMeasurementPanel::ApplyCommandStates() {
  ZODMarkupManager* markups = Markups();
  for (const Button& spec : kButtons) {
    COXControl* control = FindControlByDlgId(spec.item);
    if (control == nullptr) continue;
    int32_t bits = GetCtrlState(spec.oxid);
    GetCtrlCustomizationState(spec.oxid, bits);
    int32_t state = 0;
    GetCommandState(spec.command, state);
    // State 0 leaves the button shown and enabled, 1 and 2 take it away, and another value such as
    // 3 leaves it shown but disabled.
    bool shown = (bits & kCtrlHiddenBit) == 0 && !Removes(state);
    bool enabled = (bits & kCtrlDisabledBit) == 0 && state == 0;
    switch (spec.item) {
      case kNew:
        // With a markup already open for editing, New needs no new markup and this state does not
        // count. Otherwise only state 2 hides the button; state 1, which would hide it as the
        // button's own command state, merely disables it here.
        if (markups == nullptr || !markups->IsMarkupEditLoaded()) {
          int32_t newMarkup = 0;
          GetCommandState(kNewMarkupCommand, newMarkup);
          shown = shown && newMarkup != kRemovedState;
          enabled = enabled && newMarkup == 0;
        }
        break;
      case kEdit:
      case kDelete: enabled = enabled && CurrentIsEditable(); break;
      // Goes by the rows of the last Reload, which is why Reload calls this method after filling
      // them.
      case kExport: enabled = enabled && !rows_.empty(); break;
      default: break;
    }
    control->SetVisible(shown ? SW_SHOW : SW_HIDE);
    control->Enable(shown && enabled ? 1 : 0);
  }
  ShowScale();
}

void CMeasurementPanel::ShowScale() {
  const MeasurementManager* measurements = owner_ != nullptr ? owner_->GetTakeoffMeasurements() : nullptr;
  const DLString name = measurements != nullptr ? measurements->GetPageScaleDescription().name : DLString(u"1.0");
  SetDlgItemTextW(GetHwnd(), kScale, name.GetData());
}

void CMeasurementPanel::OnRowSelected(int row) {
  ZODMarkupManager* markups = Markups();
  if (markups == nullptr || row < 0 || row >= static_cast<int>(rows_.size())) return;
  // A copy, because making the category current may cause a Reload that clears rows_ while the
  // identifier is still needed.
  const DLString identifier = rows_[row].identifier;
  // Choosing the category that is already current leaves the markup selection alone.
  if (!identifier.EqualsNoCase(markups->GetCurrentMeasureCategoryGuid())) owner_->ClearMarkupSelection();
  filling_ = true;
  markups->SetCurrentMeasureCategory(identifier, kRefreshAll);
  filling_ = false;
  ApplyCommandStates();
  InvalidateRect(GetHwnd(), nullptr, TRUE);
  owner_->SetControlParameter(DLString(kToolBarParameter), DLString(kTakeoffToolBar));
}

void CMeasurementPanel::ToggleVisibility(int row) {
  ZODMarkupManager* markups = Markups();
  // The range check also catches the -1 that the space key passes on when no row is selected.
  if (markups == nullptr || row < 0 || row >= static_cast<int>(rows_.size())) return;
  Row& shown = rows_[row];
  shown.visible = !shown.visible;
  LVITEMW item{};
  item.mask = LVIF_IMAGE;
  item.iItem = row;
  item.iImage = shown.visible ? kVisibleImage : kHiddenImage;
  SendMessageW(List(), LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  // Rows hold identifiers and no pointers, so the category is looked up and may be gone. The owner
  // is told last: `shown` refers into rows_, and must not be used after a call that could lead to
  // a Reload.
  if (CMeasureCategoryRecord* category = markups->FindMeasureCategory(shown.identifier))
    owner_->SetCategoryVisible(category, shown.visible);
}

void CMeasurementPanel::NewCategory() {
  ZODMarkupManager* markups = Markups();
  if (markups == nullptr) return;
  owner_->SetControlParameter(DLString(kToolBarParameter), DLString(kTakeoffToolBar));
  if (!markups->IsMarkupEditLoaded()) owner_->StartNewMarkup();
  // The new-markup command may have left the markup to the host.
  if ((markups = Markups()) == nullptr || !markups->IsMarkupEditLoaded()) return;
  // An empty text is taken to mean that no category was made, and the list stays as it is.
  if (markups->CreateMeasureCategory().GetLength() != 0) Reload();
}

void CMeasurementPanel::EditCategory() {
  ZODMarkupManager* markups = Markups();
  // Works on the manager's current category, not on the row selected in the list.
  if (markups == nullptr || !CurrentIsEditable()) return;
  if (markups->EditMeasureCategory(markups->GetCurrentMeasureCategoryGuid())) Reload();
}

// The row after the deleted one becomes current, the one before it when it was the last.
void CMeasurementPanel::DeleteCategory() {
  ZODMarkupManager* markups = Markups();
  const int row = SelectedRow();
  if (markups == nullptr || row < 0 || row >= static_cast<int>(rows_.size()) || !rows_[row].editable) return;
  // Copied before the current category changes, as that may rebuild rows_ and move or remove this
  // entry.
  const DLString deleted = rows_[row].identifier;
  // With three rows, deleting row 1 picks row 2 and deleting row 2 picks row 1. A single row gives
  // -1, and no other category is made current.
  const int next = row + 1 < static_cast<int>(rows_.size()) ? row + 1 : row - 1;
  // Done before the deletion, so that the Reload at the end finds the neighbour current and
  // selects it.
  if (next >= 0) markups->SetCurrentMeasureCategory(rows_[next].identifier, kRefreshAll);
  markups->DeleteMeasureCategory(deleted);
  Reload();
}

void CMeasurementPanel::Export() {
  ZODMarkupManager* markups = Markups();
  if (markups == nullptr) return;
  std::vector<const CMeasureCategoryRecord*> categories = markups->GetMeasureCategories();
  if (categories.empty()) return;
  CMeasureExportDlg::Setup setup;
  setup.centreOver = GetOwnerHwnd();
  // The callbacks capture this panel, and the list of categories holds pointers to records it does
  // not own. Both have to last until DoModal returns, which it does when the dialog has closed.
  setup.chooseFile = [this](HWND dialog, DLString& path) { return owner_->ChooseTakeoffExportFile(dialog, path); };
  setup.showHelp = [this](int topic) { owner_->DisplayHelpTopic(topic); };
  CMeasureExportDlg dialog(std::move(setup), std::move(categories));
  dialog.DoModal(owner_->GetTakeoffDialogParent());
}

void CMeasurementPanel::OnControlClicked(int32_t controlId) {
  if (owner_ == nullptr) return;
  switch (controlId) {
    case kNew: NewCategory(); break;
    case kEdit: EditCategory(); break;
    case kDelete: DeleteCategory(); break;
    case kExport: Export(); break;
    default: break;
  }
}

void CMeasurementPanel::OnListNotify(const NMHDR& header, LRESULT& result) {
  switch (header.code) {
    case LVN_ITEMCHANGED: {
      const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
      // Going from one row to another sends a change for the row that loses the selection and one
      // for the row that gains it; only the second counts. Changes of focus alone are ignored.
      if (!filling_ && (change.uNewState & LVIS_SELECTED) != 0 && (change.uOldState & LVIS_SELECTED) == 0)
        OnRowSelected(change.iItem);
      break;
    }
    case NM_CLICK: {
      const auto& click = reinterpret_cast<const NMITEMACTIVATE&>(header);
      // A click beside the rows has item -1.
      if (click.iItem >= 0 && click.iSubItem == kVisibilityColumn) ToggleVisibility(click.iItem);
      break;
    }
    case LVN_KEYDOWN: {
      const WORD key = reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey;
      if (key == VK_SPACE) ToggleVisibility(SelectedRow());
      if (key == VK_DELETE) DeleteCategory();
      break;
    }
    case LVN_COLUMNCLICK: {
      const int column = reinterpret_cast<const NMLISTVIEW&>(header).iSubItem;
      if (column == kCategoryColumn) {
        ascending_ = !ascending_;
        Reload();
      } else if (column == kVisibilityColumn) {
        // Each row is flipped on its own, so a mixture is inverted and not made uniform: visible,
        // hidden, visible becomes hidden, visible, hidden.
        for (int row = 0; row < static_cast<int>(rows_.size()); ++row) ToggleVisibility(row);
      }
      break;
    }
    case NM_DBLCLK:
    // For a right click a nonzero result tells the list to leave out its default processing.
    case NM_RCLICK: result = TRUE; break;
    default: break;
  }
}

bool CMeasurementPanel::HandleBarMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_NOTIFY && lParam != 0) {
    const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
    if (header.idFrom != static_cast<UINT_PTR>(kList)) return false;
    result = 0;
    OnListNotify(header, result);
    // Only these two are claimed as handled; the other notifications are reported as unhandled
    // even when the panel has acted on them.
    return header.code == NM_DBLCLK || header.code == NM_RCLICK;
  }
  // A nonzero wParam means the window is about to be shown. Refresh skips the layout while the
  // panel is hidden, so rows and layout are brought up to date here, and the message still goes on
  // to its usual handling.
  if (message == WM_SHOWWINDOW && wParam != 0) {
    Reload();
    LayoutBar();
  }
  return false;
}

}  // namespace OXU
