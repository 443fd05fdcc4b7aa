/*
 * Lets the user tick redaction scripts and collects the ticked paths in result_, with paths_ as
 * the model behind a one-column list with check boxes. Row numbers serve as indexes into paths_,
 * so additions and removals touch both. Choosing, checking and storing files go through the
 * callbacks in services_; an absent one counts as a refusal or is skipped. OnNew and OnModify run
 * CRedactScriptEditorDlg on one script. Cancelling still stores the list as it stands, while
 * OnRedact stores it reordered and ends with IDOK only when each ticked script passed its check.
 */
#include "ui/tasks/CRedactScriptManagerDlg.h"

#include <algorithm>

#include "markup/tools/CRedactionScriptBuilder.h"
#include "platform/gdi/Gdi.h"
#include "platform/res/ResourceWindows.h"
#include "platform/win/Win.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/controls/ImageList.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/customisation/options/CRedactionOptions.h"
#include "ui/customisation/options/OptionLists.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"
#include "ui/tasks/CRedactScriptEditorDlg.h"

namespace OXU {

namespace {

constexpr int kHelpTopic = 102;
constexpr unsigned kRemoveQuestion = 187;
// The list view keeps a check box as a state image index in bits 12 to 15: image 1 is the empty
// box (0x1000), image 2 the ticked one (0x2000).
constexpr UINT kChecked = INDEXTOSTATEIMAGEMASK(2);
constexpr UINT kUnchecked = INDEXTOSTATEIMAGEMASK(1);

// The item text: the file's name without folder and extension.
DLString TitleOf(const DLString& path) {
  DLString name = path;
  name.Replace(u'\\', u'/');
  const char16_t* data = name.GetData();
  int start = 0;
  for (int i = 0; i < name.GetLength(); ++i)
    if (data[i] == u'/') start = i + 1;
  int end = name.GetLength();
  // Stops above start, so a name such as ".xml" stays whole. Only the last extension goes: for
  // C:\Scripts\Names.v2.xml start is 11, end drops from 23 to 19, and the title is Names.v2.
  for (int i = end - 1; i > start; --i)
    if (data[i] == u'.') {
      end = i;
      break;
    }
  return name.Mid(start, end - start);
}

}  // namespace

intptr_t CRedactScriptManagerDlg::DoModal(HWND parent) {
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
}

INT_PTR CRedactScriptManagerDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CRedactScriptManagerDlg*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      self->window_ = dialog;
      self->OnInit();
      return TRUE;
    case WM_DESTROY:
      self->window_ = nullptr;
      return FALSE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      // LVN_ITEMCHANGED reports both selection and check box changes, the two things UpdateButtons
      // looks at. It also comes while rows are being inserted, so list_ must be set before the
      // first insert.
      if (header != nullptr && static_cast<int>(header->idFrom) == kScripts && header->code == LVN_ITEMCHANGED)
        self->UpdateButtons();
      return FALSE;
    }
    case WM_COMMAND:
      if (HIWORD(wParam) != BN_CLICKED) return FALSE;
      return self->OnCommand(LOWORD(wParam)) ? TRUE : FALSE;
    default:
      return FALSE;
  }
}

void CRedactScriptManagerDlg::OnInit() {
  CentreOverWindow(window_, setup_.centreOver);
  list_ = GetDlgItem(window_, kScripts);
  // The check box style creates the state images, so it is set before rows receive a state and
  // before the image width is read below.
  SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, static_cast<WPARAM>(-1), LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  column.cx = static_cast<int>(ClientSize(list_).cx);
  SendMessageW(list_, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  if (services_.list) paths_ = services_.list();
  // Code unit by code unit, as DLString orders them.
  std::sort(paths_.begin(), paths_.end());
  const std::vector<DLString> none;
  const std::vector<DLString>& active = setup_.options != nullptr ? setup_.options->GetActiveScripts() : none;
  for (size_t i = 0; i < paths_.size(); ++i) {
    const bool checked = std::any_of(active.begin(), active.end(), [&](const DLString& a) { return a.EqualsNoCase(paths_[i]); });
    InsertItem(static_cast<int>(i), false, checked);
  }
  int boxWidth = 0, boxHeight = 0;
  const auto boxes = reinterpret_cast<HIMAGELIST>(SendMessageW(list_, LVM_GETIMAGELIST, LVSIL_STATE, 0));
  if (boxes != nullptr && ImageList_GetIconSize(boxes, &boxWidth, &boxHeight)) margin_ = boxWidth;
  UpdateButtons();
  if (!services_.editable) HideEditingButtons();
}

void CRedactScriptManagerDlg::HideEditingButtons() {
  for (int id : {kModify, kNew, kAdd, kRemove}) ShowWindow(GetDlgItem(window_, id), SW_HIDE);
  RECT listBox{}, modifyBox{};
  // GetWindowRect gives screen coordinates, so only the corner needs converting; width and height
  // are differences. The hidden Modify button still has its rectangle: a list from 100 to 400 and
  // a button ending at 490 give a width of 390.
  GetWindowRect(list_, &listBox);
  GetWindowRect(GetDlgItem(window_, kModify), &modifyBox);
  POINT corner{listBox.left, listBox.top};
  ScreenToClient(window_, &corner);
  MoveWindow(list_, corner.x, corner.y, modifyBox.right - listBox.left, listBox.bottom - listBox.top, TRUE);
}

bool CRedactScriptManagerDlg::OnCommand(int id) {
  switch (id) {
    case kAdd: OnAdd(); return true;
    case kNew: OnNew(); return true;
    case kModify: OnModify(); return true;
    case kRemove: OnRemove(); return true;
    case kHelp:
      if (setup_.showHelp) setup_.showHelp(kHelpTopic);
      return true;
    case IDOK: OnRedact(); return true;
    case IDCANCEL:
      // Scripts added or removed in this run are stored even when no redaction is started.
      if (services_.store) services_.store(paths_);
      EndDialog(window_, IDCANCEL);
      return true;
    default: return false;
  }
}

void CRedactScriptManagerDlg::InsertItem(int index, bool select, bool check) {
  const DLString title = TitleOf(paths_[static_cast<size_t>(index)]);
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_STATE;
  item.iItem = index;
  item.pszText = const_cast<LPWSTR>(title.GetData());
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = select ? LVIS_SELECTED | LVIS_FOCUSED : 0;
  const int inserted = static_cast<int>(SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  // A list view with check boxes gives a new item the empty box, so the tick is set once the item
  // exists.
  LVITEMW state{};
  state.stateMask = LVIS_STATEIMAGEMASK;
  state.state = check ? kChecked : kUnchecked;
  SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(inserted), reinterpret_cast<LPARAM>(&state));
  WidenColumnFor(inserted);
}

void CRedactScriptManagerDlg::WidenColumnFor(int index) {
  const DLString title = TitleOf(paths_[static_cast<size_t>(index)]);
  HDC dc = GetDC(list_);
  if (dc == nullptr) return;
  HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(list_, WM_GETFONT, 0, 0)));
  SIZE extent{};
  TEXTMETRICW metrics{};
  GetTextExtentPoint32W(dc, title.GetData(), title.GetLength(), &extent);
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(list_, dc);
  const int needed = static_cast<int>(extent.cx + metrics.tmAveCharWidth);
  // The column only grows here. Text of 180 pixels and an average character of 7 need 187; a
  // column of 150 is then set to 187 plus twice the margin, 219 for a margin of 16.
  if (SendMessageW(list_, LVM_GETCOLUMNWIDTH, 0, 0) < needed)
    SendMessageW(list_, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(needed + 2 * margin_, 0));
}

bool CRedactScriptManagerDlg::IsChecked(int index) const {
  return (SendMessageW(list_, LVM_GETITEMSTATE, static_cast<WPARAM>(index), LVIS_STATEIMAGEMASK) & LVIS_STATEIMAGEMASK) ==
         kChecked;
}

int CRedactScriptManagerDlg::Selected() const {
  return static_cast<int>(SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// An index of -1 matches no row and so clears the selection, which Append relies on.
void CRedactScriptManagerDlg::SelectOnly(int index) {
  for (int i = 0; i < static_cast<int>(paths_.size()); ++i) {
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = i == index ? LVIS_SELECTED | LVIS_FOCUSED : 0;
    SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&state));
  }
}

void CRedactScriptManagerDlg::UpdateButtons() {
  bool anyChecked = false;
  for (int i = 0; i < static_cast<int>(paths_.size()); ++i) anyChecked = anyChecked || IsChecked(i);
  const bool selected = Selected() >= 0;
  EnableItem(window_, IDOK, anyChecked);
  EnableItem(window_, kModify, selected);
  EnableItem(window_, kRemove, selected);
  // Disabling the button that has the focus, such as Remove once the last script is gone, would
  // leave the keyboard without a target, so the dialog takes the focus.
  HWND focus = GetFocus();
  if (focus == nullptr || (GetParent(focus) == window_ && !IsWindowEnabled(focus))) SetFocus(window_);
}

void CRedactScriptManagerDlg::Append(const DLString& path) {
  SelectOnly(-1);
  // The path goes in before the row, because InsertItem reads the title from paths_ at that index.
  paths_.push_back(path);
  InsertItem(static_cast<int>(paths_.size()) - 1, true, true);
  UpdateButtons();
}

void CRedactScriptManagerDlg::OnAdd() {
  DLString path;
  if (!services_.browse || !services_.browse(path, true, window_)) return;
  for (size_t i = 0; i < paths_.size(); ++i) {
    // A path already listed, in any letter case, is selected instead of added twice; its tick
    // stays as it is.
    if (!paths_[i].EqualsNoCase(path)) continue;
    SelectOnly(static_cast<int>(i));
    UpdateButtons();
    return;
  }
  if (services_.check && services_.check(path)) Append(path);
}

void CRedactScriptManagerDlg::OnNew() {
  // newScript_ carries the draft from one round to the next. When the file choice is cancelled, a
  // new editor opens with the draft; cancelling that editor leaves the draft for the next New. It
  // is emptied only after the file was written, so a failed write does not lose the phrases.
  for (;;) {
    CRedactScriptEditorDlg editor(setup_);
    int32_t flags = 0;
    if (newScript_.GetLength() > 0) editor.GetScript().ReadXmlScriptString(newScript_, flags);
    if (editor.DoModal(window_) != IDOK) return;
    editor.GetScript().WriteXmlScriptString(newScript_);
    DLString path;
    if (!services_.browse || !services_.browse(path, false, window_)) continue;  // back to the editor
    CRedactionScriptBuilder written;
    if (!written.ReadXmlScriptString(newScript_, flags) || written.WriteXmlScript(path) != 0) return;
    newScript_.Empty();
    Append(path);
    return;
  }
}

void CRedactScriptManagerDlg::OnModify() {
  const int index = Selected();
  if (index < 0) return;
  const DLString& path = paths_[static_cast<size_t>(index)];
  if (!services_.check || !services_.check(path)) return;
  CRedactScriptEditorDlg editor(setup_);
  int32_t flags = 0;
  if (!editor.GetScript().ReadScriptFile(path, flags)) return;
  if (editor.DoModal(window_) != IDOK) return;
  // A script of the text form is written back in the XML form.
  DLString text;
  editor.GetScript().WriteXmlScriptString(text);
  CRedactionScriptBuilder written;
  if (written.ReadXmlScriptString(text, flags)) written.WriteXmlScript(path);
}

void CRedactScriptManagerDlg::OnRemove() {
  const int index = Selected();
  if (index < 0) return;
  if (MessageBoxW(window_, ShellString(kRemoveQuestion).GetData(), u"", MB_YESNO) != IDYES) return;
  // Only the list entry goes; the file stays on disk.
  paths_.erase(paths_.begin() + index);
  SendMessageW(list_, LVM_DELETEITEM, static_cast<WPARAM>(index), 0);
  // WidenColumnFor does not narrow, so the column returns to the list's width before the remaining
  // titles are measured again.
  SendMessageW(list_, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(ClientSize(list_).cx, 0));
  for (int i = 0; i < static_cast<int>(paths_.size()); ++i) WidenColumnFor(i);
  UpdateButtons();
}

void CRedactScriptManagerDlg::OnRedact() {
  result_.clear();
  std::vector<bool> checked;
  // The ticks are read once, up front, so the checks and the stored order work from the same
  // selection.
  for (int i = 0; i < static_cast<int>(paths_.size()); ++i) checked.push_back(IsChecked(i));
  for (size_t i = 0; i < paths_.size(); ++i) {
    if (!checked[i]) continue;
    result_.push_back(paths_[i]);
    // A script that fails its check was reported; nothing runs and the dialog stays.
    if (!services_.check || !services_.check(paths_[i])) {
      result_.clear();
      return;
    }
  }
  if (result_.empty()) return;
  if (setup_.options != nullptr) setup_.options->SetOption(CRedactionOptions::kActiveScripts, OptionLists::Join(result_));
  // The checked scripts lead the list, the first checked first, the others after in list order.
  std::vector<DLString> stored;
  // With A, B, C, D listed and B and D ticked, result_ is B, D and stored becomes B, D, A, C.
  for (size_t i = 0; i < paths_.size(); ++i)
    if (checked[i]) stored.push_back(paths_[i]);
  for (size_t i = 0; i < paths_.size(); ++i)
    if (!checked[i]) stored.push_back(paths_[i]);
  if (services_.store) services_.store(stored);
  EndDialog(window_, IDOK);
}

}  // namespace OXU
