#include "ui/markup/CCheckviewPanel.h"

#include <algorithm>
#include <cstring>

#include "markup/model/IRedlineableDocument.h"
#include "markup/model/RedlineCheckviewElements.h"
#include "markup/model/ZODRedlineElementFilter.h"
#include "markup/model/ZODRedlineElementManager.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/Controls.h"
#include "ui/markup/CChangemarkDetailsWnd.h"
#include "ui/markup/ICheckviewPanelOwner.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/shell/COXTBButton.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"
#include "view/IRedlineableController.h"

namespace OXU {
namespace {

constexpr unsigned kWhatToCheck = 3663, kState = 3664, kUnspecified = 3665, kChecked = 3666;
constexpr int32_t kPanelWidgetCommand = 106;
constexpr int kStatusHeight = 28, kLabelHeight = 22, kButtonsHeight = 40, kButtonGap = 16;

struct PlainItem {
  int32_t item;
  int32_t oxid;
};
constexpr PlainItem kPlainItems[] = {{CCheckviewPanel::kList, 2401},
                                     {CCheckviewPanel::kDetails, 2404},
                                     {CCheckviewPanel::kStatus, 2405},
                                     {CCheckviewPanel::kInstructions, 2407}};

// One line of the list: line feeds become blanks.
DLString ListText(const CRedlineCheckviewElement& checkview) {
  DLString text = checkview.GetText();
  if (text.GetLength() == 0) return ShellString(kUnspecified);
  std::u16string line(text.GetData(), static_cast<size_t>(text.GetLength()));
  line.erase(std::remove(line.begin(), line.end(), u'\r'), line.end());
  std::replace(line.begin(), line.end(), u'\n', u' ');
  return DLString(line.c_str());
}

}  // namespace

CCheckviewPanel::CCheckviewPanel(HWND parent, IContainerOwner* containerOwner, ICheckviewPanelOwner* owner,
                                 IChangemarkDetailsOwner* detailsOwner)
    : COXDialogBar(parent, containerOwner, kTemplate), owner_(owner), detailsOwner_(detailsOwner) {
  CreateBarWindow(parent);
}

CCheckviewPanel::~CCheckviewPanel() { DestroyControls(); }

void CCheckviewPanel::DestroyControls() {
  COXDialogBar::DestroyControls();
  okButton_ = notOkButton_ = helpButton_ = nullptr;
  details_.reset();
}

void CCheckviewPanel::CreateControls() {
  struct Button {
    int32_t item, oxid;
    unsigned label;
    COXTBButton* CCheckviewPanel::*member;
  };
  const Button buttons[] = {{kOk, 2402, 3667, &CCheckviewPanel::okButton_},
                            {kNotOk, 2403, 3668, &CCheckviewPanel::notOkButton_},
                            {kHelp, 2406, 0, &CCheckviewPanel::helpButton_}};
  for (const Button& spec : buttons) {
    HWND item = GetDlgItem(GetHwnd(), spec.item);
    if (item == nullptr) continue;
    auto button = std::make_unique<COXTBButton>(this, item, spec.item, spec.oxid);
    button->commandId = kPanelWidgetCommand;
    if (spec.label != 0) {
      button->SetLabel(ShellString(spec.label));
    } else {
      button->showLabel = false;
      button->SetImages(2703, 2702, DLString(u"png"));
    }
    this->*spec.member = button.get();
    AdoptControl(std::move(button));
  }
  for (const PlainItem& spec : kPlainItems)
    if (COXControl* control = AddControl(spec.item, spec.oxid)) control->commandId = kPanelWidgetCommand;
  details_ = std::make_unique<CChangemarkDetailsWnd>(GetDlgItem(GetHwnd(), kDetails), detailsOwner_);
  HWND list = GetDlgItem(GetHwnd(), kList);
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  RECT client{};
  GetClientRect(GetHwnd(), &client);
  const int width = std::max(2, static_cast<int>(client.right) / 2 - 2);
  for (int column = 0; column < 2; ++column) {
    DLString title = ShellString(column == 0 ? kWhatToCheck : kState);
    LVCOLUMNW spec{};
    spec.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    spec.cx = width;
    spec.pszText = title.GetData();
    spec.iSubItem = column;
    SendMessageW(list, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&spec));
  }
  ApplyColors();
  ApplyTheme();
  RefillList();
}

void CCheckviewPanel::LayoutBar() {
  HWND window = GetHwnd();
  RECT client{};
  GetClientRect(window, &client);
  const int w = client.right, h = client.bottom;
  HWND status = GetDlgItem(window, kStatus), help = GetDlgItem(window, kHelp), list = GetDlgItem(window, kList);
  HWND label = GetDlgItem(window, kInstructions), rich = GetDlgItem(window, kDetails);
  HWND ok = GetDlgItem(window, kOk), notOk = GetDlgItem(window, kNotOk);
  const bool top = HasVisibleStyle(status) || HasVisibleStyle(help);
  const bool answers = HasVisibleStyle(ok) || HasVisibleStyle(notOk);
  int listHeight = h;
  if (top) listHeight -= kStatusHeight;
  if (HasVisibleStyle(rich)) listHeight -= h * 45 / 100;
  if (HasVisibleStyle(label)) listHeight -= kLabelHeight;
  if (answers) listHeight -= kButtonsHeight;
  RECT helpBox{};
  if (help != nullptr) GetWindowRect(help, &helpBox);
  const int helpWidth = helpBox.right - helpBox.left;
  if (help != nullptr) MoveWindow(help, w - 3 - helpWidth, 3, helpWidth, helpBox.bottom - helpBox.top, TRUE);
  if (status != nullptr) MoveWindow(status, 4, 6, w - 5 - (HasVisibleStyle(help) ? helpWidth + 4 : 0), 20, TRUE);
  const int listTop = top ? kStatusHeight : 0;
  if (list != nullptr) MoveWindow(list, 0, listTop, w, std::max(0, listHeight), TRUE);
  const int labelTop = listTop + std::max(0, listHeight) + 4;
  if (label != nullptr) MoveWindow(label, 0, labelTop, w, kLabelHeight, TRUE);
  const int richTop = labelTop + (HasVisibleStyle(label) ? kLabelHeight : 0);
  const int richBottom = answers ? h - kButtonsHeight : h;
  if (rich != nullptr) MoveWindow(rich, 2, richTop, std::max(0, w - 4), std::max(0, richBottom - richTop), TRUE);
  RECT okBox{}, notOkBox{};
  if (ok != nullptr) GetWindowRect(ok, &okBox);
  if (notOk != nullptr) GetWindowRect(notOk, &notOkBox);
  const int okWidth = okBox.right - okBox.left, notOkWidth = notOkBox.right - notOkBox.left;
  const int left = (w - okWidth - kButtonGap - notOkWidth) / 2;
  const int buttonTop = h - kButtonsHeight + (kButtonsHeight - (okBox.bottom - okBox.top)) / 2;
  if (ok != nullptr) MoveWindow(ok, left, buttonTop, okWidth, okBox.bottom - okBox.top, TRUE);
  if (notOk != nullptr)
    MoveWindow(notOk, left + okWidth + kButtonGap, buttonTop, notOkWidth, notOkBox.bottom - notOkBox.top, TRUE);
}

ZODMarkupManager* CCheckviewPanel::Markups() const { return owner_ != nullptr ? owner_->GetCheckviewMarkups() : nullptr; }

CRedlineElement* CCheckviewPanel::FindCheckview(const GUID& guid) const {
  IRedlineableDocument* host = owner_ != nullptr ? owner_->GetCheckviewHost() : nullptr;
  CRedlineElement* markup = host != nullptr ? host->FindElementByGuid(&guid) : nullptr;
  return markup != nullptr && markup->GetTypeId() == kRedlineCheckview && !markup->IsDeleted() ? markup : nullptr;
}

void CCheckviewPanel::RefillList() {
  HWND list = GetDlgItem(GetHwnd(), kList);
  if (list == nullptr) return;
  filling_ = true;
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  items_.clear();
  total_ = checked_ = 0;
  ZODMarkupManager* markups = Markups();
  IRedlineableDocument* host = owner_ != nullptr ? owner_->GetCheckviewHost() : nullptr;
  ZODRedlineElementManager* ordered = host != nullptr ? host->GetPositionOrderManager() : nullptr;
  int current = -1;
  if (markups != nullptr && ordered != nullptr) {
    const CRedlineElement* selected = markups->GetSelectedCheckview();
    ZODRedlineElementFilter filter;
    filter.AddElementTypes({kRedlineCheckview});
    filter.DeletedCondition = ZODRedlineElementFilter::kStateFalse;
    RedlineElementTour tour(ordered, &filter);
    const std::map<std::string, int> statuses = markups->GetCheckviewStatuses();
    std::vector<std::pair<const CRedlineCheckviewElement*, int>> shown;
    for (CRedlineElement* markup = tour.First(); markup != nullptr; markup = tour.Next()) {
      const auto* checkview = static_cast<const CRedlineCheckviewElement*>(markup);
      const auto status = statuses.find(ZODMarkupManager::ConversationKey(checkview->ConversationGuid));
      shown.emplace_back(checkview, status != statuses.end() ? status->second : 0);
    }
    if (sortColumn_ == 1)
      std::stable_partition(shown.begin(), shown.end(), [](const auto& entry) { return entry.second == 0; });
    total_ = static_cast<int>(shown.size());
    for (const auto& [checkview, status] : shown) {
      DLString text = ListText(*checkview);
      DLString state = ZODMarkupManager::CheckviewStatusText(status);
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = static_cast<int>(items_.size());
      item.pszText = text.GetData();
      const int index = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
      LVITEMW second{};
      second.iSubItem = 1;
      second.pszText = state.GetData();
      SendMessageW(list, LVM_SETITEMTEXTW, index, reinterpret_cast<LPARAM>(&second));
      items_.push_back(Item{checkview->GetGuid(), status});
      if (status != 0) ++checked_;
      if (checkview == selected) current = index;
    }
  }
  if (current >= 0) {
    SelectIndex(current);
    ShowDetails(FindCheckview(items_[current].guid));
  } else {
    ShowDetails(nullptr);
  }
  UpdateButtons();
  ShowCounts();
  filling_ = false;
}

void CCheckviewPanel::ShowCounts() {
  DLString line = ShellString(kChecked);
  line += checked_;
  line += u" / ";
  line += total_;
  SetDlgItemTextW(GetHwnd(), kStatus, line.GetData());
}

void CCheckviewPanel::OnMarkupClosed() {
  total_ = 0;
  Refresh();
}

void CCheckviewPanel::ResetCounts() {
  total_ = checked_ = 0;
  Refresh();
}

int CCheckviewPanel::SelectedIndex() const {
  HWND list = GetDlgItem(GetHwnd(), kList);
  return list != nullptr ? static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED))
                         : -1;
}

void CCheckviewPanel::SelectIndex(int index) {
  HWND list = GetDlgItem(GetHwnd(), kList);
  if (list == nullptr || index < 0 || index >= static_cast<int>(items_.size())) return;
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  // One item is answered at a time: the one selected before is let go first.
  const int before = SelectedIndex();
  if (before >= 0 && before != index) SendMessageW(list, LVM_SETITEMSTATE, before, reinterpret_cast<LPARAM>(&state));
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&state));
  SendMessageW(list, LVM_ENSUREVISIBLE, index, FALSE);
}

void CCheckviewPanel::SelectCheckview(const GUID& guid) {
  if (FindCheckview(guid) == nullptr) return;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (std::memcmp(&items_[i].guid, &guid, sizeof(GUID)) != 0) continue;
    filling_ = true;
    SelectIndex(static_cast<int>(i));
    filling_ = false;
    ShowDetails(FindCheckview(guid));
    UpdateButtons();
  }
}

bool CCheckviewPanel::GoToSelected() {
  const int index = SelectedIndex();
  ZODMarkupManager* markups = Markups();
  IRedlineableController* controller = owner_ != nullptr ? owner_->GetCheckviewController() : nullptr;
  CRedlineElement* checkview = index >= 0 ? FindCheckview(items_[index].guid) : nullptr;
  if (checkview == nullptr || markups == nullptr || controller == nullptr || !IsWindowVisible(GetHwnd())) return false;
  const GUID guid = checkview->GetGuid();
  markups->SelectCheckview(guid);
  // Another author's checkview is shown, never taken for editing. The control hears of it as
  // of any checkview the view goes to.
  controller->GotoCheckview(guid, markups->MayEditCheckview(checkview), false, false, false);
  ShowDetails(FindCheckview(guid));
  UpdateButtons();
  return true;
}

void CCheckviewPanel::ShowDetails(const CRedlineElement* checkview) {
  if (!details_) return;
  details_->Clear();
  ZODMarkupManager* markups = Markups();
  if (checkview == nullptr || markups == nullptr) return;
  const auto* shown = static_cast<const CRedlineCheckviewElement*>(checkview);
  details_->AddHeading(shown->GetText(), shown->GetHyperlink());
  for (const CRedlineCheckviewReplyElement* reply : markups->GetCheckviewReplies(checkview)) {
    DLString status(u" ");
    const int value = reply->CheckViewStatus;
    if (value >= 0 && value <= 2) status += ZODMarkupManager::CheckviewStatusText(value);
    details_->AddCheckviewEntry(reply->Reply, reply->ReplyAuthor, reply->GetModificationTime(), status, DLString());
  }
}

void CCheckviewPanel::UpdateButtons() {
  const bool usable = SelectedIndex() >= 0 && !(owner_ != nullptr && owner_->IsComparing());
  if (okButton_ != nullptr) okButton_->Enable(usable);
  if (notOkButton_ != nullptr) notOkButton_->Enable(usable);
  if (HWND list = GetDlgItem(GetHwnd(), kList)) EnableWindow(list, !(owner_ != nullptr && owner_->IsComparing()));
}

void CCheckviewPanel::Refresh() {
  LayoutBar();
  UpdateButtons();
  ShowCounts();
  SendDlgItemMessageW(GetHwnd(), kStatus, EM_SETSEL, static_cast<WPARAM>(-1), 0);
  InvalidateRect(GetHwnd(), nullptr, TRUE);
}

void CCheckviewPanel::Answer(int status) {
  const int index = SelectedIndex();
  ZODMarkupManager* markups = Markups();
  CRedlineElement* checkview = index >= 0 ? FindCheckview(items_[index].guid) : nullptr;
  if (checkview == nullptr || markups == nullptr || (owner_ != nullptr && owner_->IsComparing())) return;
  markups->SelectCheckview(checkview->GetGuid());
  const bool answered = markups->AddCheckviewReply(checkview, status, status == 2);
  if (status == 2) KeepKeysInList();
  if (!answered) return;
  RefillList();
  if (status != 0) SelectNextUnchecked(index);
}

void CCheckviewPanel::SelectNextUnchecked(int answered) {
  const int count = static_cast<int>(items_.size());
  const auto firstFrom = [&](int from) {
    for (int i = from; i < count; ++i)
      if (items_[i].status == 0) return i;
    return -1;
  };
  int next = answered > 0 && answered < count - 1 ? firstFrom(answered) : -1;
  if (next < 0) next = firstFrom(0);
  if (next < 0) return;
  SelectIndex(next);
  GoToSelected();
}

void CCheckviewPanel::EditSelected() {
  // Going to the checkview selects it only for its own author; the manager edits the selected one.
  if (!GoToSelected()) return;
  Markups()->EditCheckviewTitle();
  KeepKeysInList();
}

void CCheckviewPanel::KeepKeysInList() {
  // The dialog's end hands the focus to the view, where Ctrl+X would cut the selected markup
  // and Enter open it again: the keys that follow an answer belong to the list.
  HWND list = GetDlgItem(GetHwnd(), kList);
  if (list != nullptr && IsWindowVisible(GetHwnd())) SetFocus(list);
}

void CCheckviewPanel::OnKey(WORD key) {
  if (Markups() == nullptr) return;
  const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  if (key == VK_RETURN) {
    EditSelected();
  } else if (key == VK_DELETE) {
    if (GoToSelected()) Markups()->DeleteCheckview();
  } else if (ctrl && key == 'K') {
    Answer(1);
  } else if (ctrl && key == 'X') {
    Answer(2);
  } else if (ctrl && key == 'U') {
    Answer(0);
  } else if (ctrl && key == 'Z') {
    if (owner_ != nullptr) owner_->UndoMarkupChange();
    RefillList();
  } else if (ctrl && key == 'Y') {
    if (owner_ != nullptr) owner_->RedoMarkupChange();
    RefillList();
  }
}

void CCheckviewPanel::OnListNotify(const NMHDR& header) {
  switch (header.code) {
    case NM_CLICK: GoToSelected(); break;
    case NM_DBLCLK: EditSelected(); break;
    case LVN_ITEMCHANGED: {
      const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
      if (!filling_ && (change.uNewState & LVIS_SELECTED) != 0 && (change.uOldState & LVIS_SELECTED) == 0)
        GoToSelected();
      break;
    }
    case LVN_KEYDOWN: OnKey(reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey); break;
    case LVN_COLUMNCLICK:
      sortColumn_ = reinterpret_cast<const NMLISTVIEW&>(header).iSubItem == 1 ? 1 : 0;
      RefillList();
      break;
    default: break;
  }
}

void CCheckviewPanel::OnControlClicked(int32_t controlId) {
  if (controlId == kOk) Answer(1);
  else if (controlId == kNotOk) Answer(2);
  else if (controlId == kHelp && owner_ != nullptr) owner_->DisplayHelpTopic(kHelpTopic);
}

bool CCheckviewPanel::HandleBarMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_NOTIFY && lParam != 0) {
    const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
    if (details_ && details_->OnNotify(header)) {
      result = TRUE;
      return true;
    }
    if (header.idFrom == static_cast<UINT_PTR>(kList)) OnListNotify(header);
    return false;
  }
  if (message == WM_SHOWWINDOW) {
    if (wParam != 0) {
      RefillList();
      Refresh();
    } else if (IRedlineableController* controller = owner_ != nullptr ? owner_->GetCheckviewController() : nullptr) {
      controller->EndCheckviewHighlight();
    }
  }
  return false;
}

}  // namespace OXU
