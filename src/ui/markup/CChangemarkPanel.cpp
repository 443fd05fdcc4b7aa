/*
 * Runs a dialog bar that lists changemarks, shows the chosen one with its replies, and offers
 * search, sorting, replying and copying. The document's current changemark leads: a choice in the
 * list first moves the document, and the list's selection is then set to match. Most actions only
 * set bits in pending_ and call Refresh, which refills the list, shows the current changemark and
 * restores the selection until no bit is left. The search terms, the sort key and the option flags
 * are the shared state that each refill reads. List items carry plain pointers to changemark
 * elements, which the list box does not own.
 */
#include "ui/markup/CChangemarkPanel.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/TimeFormat.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/model/RedlineChangemarkElements.h"
#include "markup/model/ZODChangemarkReport.h"
#include "markup/model/ZODRedlineAuthor.h"
#include "markup/model/ZODRedlineElementManager.h"
#include "platform/crt16/wide_string.h"
#include "platform/win/controls/Controls.h"
#include "ui/markup/CChangemarkDetailsDlg.h"
#include "ui/markup/CChangemarkDetailsWnd.h"
#include "ui/markup/ChangemarkTermMatcher.h"
#include "ui/markup/ChangemarksCopyStatusDlg.h"
#include "ui/markup/IChangemarkPanelOwner.h"
#include "ui/shell/COXHyperlinkButton.h"
#include "ui/shell/COXTBButton.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"
#include "view/IRedlineableController.h"

namespace OXU {
namespace {

constexpr unsigned kAuthorString = 735, kLocalString = 736, kReplyAccString = 3576;
constexpr int32_t kNewMarkupCommand = 108, kTypeCommand = 292, kStateCommand = 293;
constexpr int32_t kUnavailable = 2;
constexpr int kMargin = 3, kWideEnough = 145;
constexpr COLORREF kLinkBackground = RGB(128, 128, 128), kLinkHot = RGB(128, 255, 255);

struct ButtonSpec {
  int32_t item, oxid;
  unsigned tooltip;
  // The pictures of the light and the dark look.
  int32_t light, dark;
};
// CreateControls makes one picture button for each row and passes over rows whose item the dialog
// does not have.
constexpr ButtonSpec kButtons[] = {
    {CChangemarkPanel::kNext, 601, 436, 2852, 2851},    {CChangemarkPanel::kPrevious, 602, 437, 2856, 2855},
    {CChangemarkPanel::kFind, 603, 232, 2976, 2288},    {CChangemarkPanel::kShowAll, 604, 196, 3294, 3029},
    {CChangemarkPanel::kCopy, 605, 1133, 3092, 2978},   {CChangemarkPanel::kHelp, 606, 2887, 2703, 2702},
    {CChangemarkPanel::kSort, 609, 234, 3091, 2977},
};
struct PlainSpec {
  int32_t item, oxid;
};
constexpr PlainSpec kPlain[] = {{CChangemarkPanel::kList, 610},   {CChangemarkPanel::kDetails, 611},
                                {CChangemarkPanel::kSearch, 612}, {CChangemarkPanel::kType, 613},
                                {CChangemarkPanel::kState, 614},  {CChangemarkPanel::kSeparator, 607}};

// A missing window measures 0, here and in Width, so LayoutBar can add up sizes without testing
// each item.
int Height(HWND window) {
  RECT box{};
  if (window != nullptr) GetWindowRect(window, &box);
  return box.bottom - box.top;
}

int Width(HWND window) {
  RECT box{};
  if (window != nullptr) GetWindowRect(window, &box);
  return box.right - box.left;
}

}  // namespace

CChangemarkPanel::CChangemarkPanel(HWND parent, IContainerOwner* containerOwner, IChangemarkPanelOwner* owner,
                                   IChangemarkDetailsOwner* detailsOwner)
    : COXDialogBar(parent, containerOwner, kTemplate), owner_(owner), detailsOwner_(detailsOwner) {
  // The brushes are made before the window because OnCtlColor hands them out once the controls
  // paint.
  linkBrush_ = CreateSolidBrush(kLinkBackground);
  stateBrush_ = CreateSolidBrush(stateColor_);
  CreateBarWindow(parent);
}

CChangemarkPanel::~CChangemarkPanel() {
  // The controls go first, as they may still be painted with the brushes deleted below.
  DestroyControls();
  DeleteObject(stateBrush_);
  DeleteObject(linkBrush_);
}

void CChangemarkPanel::DestroyControls() {
  COXDialogBar::DestroyControls();
  // ShowChangemark and HandleBarMessage test this pointer, so both can still run once the controls
  // are gone.
  details_.reset();
}

void CChangemarkPanel::CreateControls() {
  for (const ButtonSpec& spec : kButtons) {
    HWND item = Item(spec.item);
    if (item == nullptr) continue;
    auto button = std::make_unique<COXTBButton>(this, item, spec.item, spec.oxid);
    button->showLabel = false;
    button->SetImages(spec.light, spec.dark, DLString(u"png"));
    button->SetTooltipFromResource(static_cast<int32_t>(spec.tooltip), false, -1);
    // The button has two halves: a click on the main part reaches OnControlClicked and searches,
    // and the arrow reaches OnControlDropDown and opens the search options.
    if (spec.item == kFind) button->SetDropDownMode(COXTBButton::kSplit);
    AdoptControl(std::move(button));
  }
  if (HWND link = Item(kAddReply)) {
    auto reply = std::make_unique<COXHyperlinkButton>(this, link, kAddReply, 608);
    reply->SetTooltipFromResource(235, false, -1);
    reply->SetAccName(WindowText(link));
    reply->AppendAccName(ShellString(kReplyAccString));
    AdoptControl(std::move(reply));
  }
  for (const PlainSpec& spec : kPlain) AddControl(spec.item, spec.oxid);
  if (HWND rich = Item(kDetails)) details_ = std::make_unique<CChangemarkDetailsWnd>(rich, detailsOwner_);
  ApplyColors();
  ApplyTheme();
}

// --- The list ---

int CChangemarkPanel::ListCount() const {
  HWND list = Item(kList);
  return list != nullptr ? static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)) : 0;
}

int CChangemarkPanel::SelectedIndex() const {
  HWND list = Item(kList);
  // LB_GETCURSEL gives LB_ERR, which is -1, when nothing is selected, so callers have one value to
  // test for both no list and no selection.
  return list != nullptr ? static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)) : -1;
}

CRedlineChangemarkElement* CChangemarkPanel::ItemChangemark(int index) const {
  // Callers may pass -1 from SelectedIndex straight in. The range is checked first because
  // LB_GETITEMDATA answers a bad index with LB_ERR, which would be cast to a pointer that is not
  // null.
  if (index < 0 || index >= ListCount()) return nullptr;
  return reinterpret_cast<CRedlineChangemarkElement*>(SendMessageW(Item(kList), LB_GETITEMDATA, index, 0));
}

// Gives the changemark the document is on, which need not be the one selected in the list. The
// index is checked against the count, and the type id is checked before the cast, so any mismatch
// yields null.
CRedlineChangemarkElement* CChangemarkPanel::GetCurrentChangemark() const {
  CRedlineableDisplayListApp* app = owner_ != nullptr ? owner_->GetChangemarkApp() : nullptr;
  if (app == nullptr || app->GetChangemarkCount() == 0) return nullptr;
  const int current = app->GetCurrentChangemark();
  if (current < 0 || current >= app->GetChangemarkCount()) return nullptr;
  CRedlineElement* element = app->GetChangemarkElement(current);
  return element != nullptr && element->GetTypeId() == kRedlineChangemark ? static_cast<CRedlineChangemarkElement*>(element)
                                                                          : nullptr;
}

void CChangemarkPanel::GoToChangemark(CRedlineChangemarkElement* changemark) {
  IRedlineableController* controller = owner_ != nullptr ? owner_->GetChangemarkController() : nullptr;
  if (controller != nullptr && changemark != nullptr) controller->GotoChangemark(changemark, false, false, true);
}

TermMatcher CChangemarkPanel::Matcher() const {
  // Without a controller the result is a matcher that finds nothing, not an empty function, so it
  // can be called without a test.
  if (owner_ == nullptr || owner_->GetChangemarkController() == nullptr)
    return [](const DLString&, const DLString&) { return false; };
  return MakeChangemarkTermMatcher(owner_->GetChangemarkDocument(), owner_->GetChangemarkApp(), matchCase_, wholeWord_);
}

// Rebuilds the list from the markups. With reselect, a current changemark that is not among the
// entries is given up for the first entry. Without it the document stays where it is, and
// SyncSelection later drops the search if that is what hides the current one.
void CChangemarkPanel::RefillList(bool reselect) {
  HWND list = Item(kList);
  ZODRedlineElementManager* markups = owner_ != nullptr ? owner_->GetChangemarkMarkups() : nullptr;
  if (list == nullptr || owner_ == nullptr || owner_->GetChangemarkApp() == nullptr || markups == nullptr) return;
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  std::vector<ListedConversation> conversations = ChangemarkPanelList::Collect(*markups);
  // Markups moved since they were sorted can end a walk early: sorted afresh, all are found.
  if (static_cast<int>(conversations.size()) != owner_->GetChangemarkApp()->GetChangemarkCount()) {
    markups->RebuildPositionIndex();
    conversations = ChangemarkPanelList::Collect(*markups);
  }
  ChangemarkPanelList::Sort(conversations, sortKey_);
  const std::vector<ChangemarkListEntry> entries =
      ChangemarkPanelList::Label(conversations, sortKey_, terms_, owner_->GetDateFormat(), Matcher(),
                                 ShellString(ChangemarkPanelList::kBlankString));
  int widest = 0;
  HDC dc = GetDC(list);
  // A fresh device context holds the system font, so the list's own font is selected before the
  // labels are measured, and the old one is put back before the release.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0)));
  for (const ChangemarkListEntry& entry : entries) {
    const auto index = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.label.GetData()));
    // The item data goes to the index LB_ADDSTRING returned, which holds even if the list box
    // places the string somewhere other than at the end.
    SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(entry.changemark));
    SIZE size{};
    GetTextExtentPoint32W(dc, entry.label.GetData(), entry.label.GetLength(), &size);
    widest = std::max(widest, static_cast<int>(size.cx) + 5);
  }
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  RECT client{};
  GetClientRect(list, &client);
  // A list box does not work out its scroll width by itself. In a list 150 pixels wide, a longest
  // label of 180 gives an extent of 185 and can be scrolled, while one of 90 gives 150.
  SendMessageW(list, LB_SETHORIZONTALEXTENT, std::max(widest, static_cast<int>(client.right)), 0);
  if (!reselect) {
    pending_ |= kSyncSelection;
    return;
  }
  CRedlineChangemarkElement* current = GetCurrentChangemark();
  if (current == nullptr) {
    pending_ |= kSyncSelection;
    return;
  }
  const auto listed = std::find_if(entries.begin(), entries.end(),
                                   [&](const ChangemarkListEntry& entry) { return entry.changemark == current; });
  if (listed != entries.end()) {
    // LB_RESETCONTENT has cleared the selection, so it has to be set again even though the current
    // changemark has not changed.
    pending_ |= kSyncSelection;
  } else if (entries.empty()) {
    ShowChangemark(nullptr);
  } else {
    // The list's selection follows the changemark the panel went to, so that it can be answered.
    GoToChangemark(entries.front().changemark);
    ShowChangemark(entries.front().changemark);
    pending_ |= kSyncSelection;
  }
}

void CChangemarkPanel::SyncSelection() {
  HWND list = Item(kList);
  CRedlineChangemarkElement* current = list != nullptr && owner_ != nullptr ? GetCurrentChangemark() : nullptr;
  if (current == nullptr) return;
  for (int i = 0, n = ListCount(); i < n; ++i) {
    if (ItemChangemark(i) != current) continue;
    // LB_SETCURSEL sends no LBN_SELCHANGE, so this does not lead back into OnListSelChange.
    SendMessageW(list, LB_SETCURSEL, i, 0);
    return;
  }
  // The search hides the changemark the document is on: the next refresh lists everything.
  terms_.clear();
  pending_ |= kRefill;
}

void CChangemarkPanel::Refresh() {
  // The bits stay set while the panel is hidden. WM_SHOWWINDOW sets visible_ and calls Refresh,
  // which then does the waiting work.
  if (!visible_) return;
  // This is a loop because each step can ask for the other. If a search hides the current
  // changemark, the sync clears the terms and asks for a refill; the second pass lists everything,
  // asks for a sync again and then finds the changemark.
  while (owner_ != nullptr && pending_ != 0) {
    if ((pending_ & kRefill) != 0) {
      RefillList((pending_ & kReselect) != 0);
      ShowChangemark(GetCurrentChangemark());
      // Cleared only after the refill, and without touching kSyncSelection, which RefillList has
      // usually just set for the step below.
      pending_ &= static_cast<uint16_t>(~(kRefill | kReselect));
    }
    if ((pending_ & kSyncSelection) != 0) {
      pending_ &= static_cast<uint16_t>(~kSyncSelection);
      SyncSelection();
    }
  }
  // The states depend on the list's count and selection, so they follow the loop. They come before
  // the layout because they can hide the type and state boxes and the reply link, whose room
  // LayoutBar then gives to the details.
  UpdateControlStates();
  LayoutBar();
  InvalidateRect(GetHwnd(), nullptr, TRUE);
  UpdateWindow(GetHwnd());
}

// Only marks the work. Nothing is read from the markups until the next Refresh of a visible panel.
void CChangemarkPanel::OnMarkupClosed() { pending_ |= kSyncSelection | kRefill | kReselect; }

// --- Showing one changemark ---

void CChangemarkPanel::SetBoxes(const DLString& type, const DLString& state) {
  SetDlgItemTextW(GetHwnd(), kType, type.GetData());
  SetDlgItemTextW(GetHwnd(), kState, state.GetData());
  if (HWND box = Item(kState)) InvalidateRect(box, nullptr, TRUE);
}

// Fills the details, the two boxes and the state colour from one changemark. Null empties the
// details and the boxes and turns the colour white. Without a document or a details view only the
// boxes are emptied.
void CChangemarkPanel::ShowChangemark(CRedlineChangemarkElement* changemark) {
  if (owner_ == nullptr || owner_->GetChangemarkApp() == nullptr || !details_) {
    SetBoxes(DLString(), DLString());
    return;
  }
  details_->Clear();
  const bool highlight = !terms_.empty() && termHit_;
  // Only the newest term is marked, even when several narrow the list. It is set before the
  // entries are added, because marking happens as text is appended.
  details_->SetHighlightTerm(highlight ? terms_.back() : DLString(), matchCase_, wholeWord_);
  DLString type, state;
  COLORREF color = RGB(255, 255, 255);
  if (changemark != nullptr) {
    const ZODRedlineAuthor* author = changemark->GetAuthor();
    const DLString authorName = author != nullptr ? author->GetName() : DLString();
    details_->AddEntry(changemark->Comment, authorName, changemark->GetModificationTime(), changemark->Category,
                       changemark->State, changemark->GetHyperlink());
    type = changemark->Category;
    state = changemark->State;
    color = changemark->StateColor.ToColorRef();
    QIV::Markup::Conversation conversation(changemark);
    conversation.BindReplies();
    details_->AddReplySeparator(static_cast<int>(conversation.GetReplyCount()));
    for (unsigned i = 0; i < conversation.GetReplyCount(); ++i) {
      const CRedlineChangemarkReplyElement* reply = conversation.GetReply(i);
      if (reply == nullptr) continue;
      details_->AddEntry(reply->Reply, reply->ReplyAuthor, reply->GetModificationTime(), reply->CategoryOverride,
                         reply->StateOverride, DLString());
      // A reply later than the changemark sets what the changemark now is; the last one wins.
      if (reply->GetModificationTime() > changemark->GetModificationTime()) {
        // Each reply is compared with the changemark and not with the other replies. With a
        // changemark at time 100 and replies listed at 90, 130 and 120, the first is passed over
        // and the last one sets the boxes. An empty override counts too and leaves its box empty.
        state = reply->StateOverride;
        type = reply->CategoryOverride;
        color = reply->StateColorOverride.ToColorRef();
      }
    }
  }
  stateColor_ = color;
  // The panel owns the brush it returns for the state box, so the old one is deleted here.
  // SetBoxes comes last because it makes the box repaint, which then uses the new colour and
  // brush.
  DeleteObject(stateBrush_);
  stateBrush_ = CreateSolidBrush(stateColor_);
  SetBoxes(type, state);
}

LRESULT CChangemarkPanel::OnCtlColor(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  HDC dc = reinterpret_cast<HDC>(wParam);
  HWND control = reinterpret_cast<HWND>(lParam);
  // Item gives null for an item the dialog lacks, so a null control must be ruled out before the
  // two are compared.
  if (control != nullptr && control == Item(kState)) {
    handled = true;
    // The background colour fills behind the letters and the returned brush fills the rest of the
    // box, so both have to be the same colour.
    SetBkColor(dc, stateColor_);
    if (ChangemarkPanelList::NeedsWhiteText(stateColor_)) SetTextColor(dc, RGB(255, 255, 255));
    return reinterpret_cast<LRESULT>(stateBrush_);
  }
  if (control != nullptr && control == Item(kAddReply)) {
    handled = true;
    const auto* link = dynamic_cast<const COXHyperlinkButton*>(FindControlByDlgId(kAddReply));
    SetBkColor(dc, kLinkBackground);
    SetTextColor(dc, link != nullptr && link->IsUnderlined() ? kLinkHot : RGB(255, 255, 255));
    return reinterpret_cast<LRESULT>(linkBrush_);
  }
  return COXDialogBar::OnCtlColor(message, wParam, lParam, handled);
}

// --- Navigation and search ---

void CChangemarkPanel::GoToNext() { GoToListItem(ChangemarkPanelList::NextIndex(SelectedIndex(), ListCount())); }

void CChangemarkPanel::GoToPrevious() {
  GoToListItem(ChangemarkPanelList::PreviousIndex(SelectedIndex(), ListCount()));
}

// Moves the document and lets the list follow through the pending bits. An index without an item,
// as in an empty list, moves nothing but still refreshes the panel.
void CChangemarkPanel::GoToListItem(int index) {
  if (CRedlineChangemarkElement* changemark = ItemChangemark(index)) GoToChangemark(changemark);
  pending_ |= kSyncSelection | kRefill;
  Refresh();
}

void CChangemarkPanel::OnListSelChange() {
  if (owner_ != nullptr) {
    if (CRedlineChangemarkElement* changemark = ItemChangemark(SelectedIndex())) GoToChangemark(changemark);
    // The refill clears the selection just made and restores it from the document's current
    // changemark, which is why GoToChangemark has to run first.
    pending_ |= kRefill;
  }
  Refresh();
}

void CChangemarkPanel::ApplySearch() {
  HWND box = Item(kSearch);
  const DLString text = WindowText(box);
  ChangemarkPanelList::ApplySearchText(terms_, text, cumulative_);
  if (text.GetLength() > 0 && box != nullptr) {
    // The search starts at -1, that is before the first item, and ignores case. "Plan" therefore
    // finds an earlier "plan" and adds no second item; a new text goes to the top.
    auto found = SendMessageW(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.GetData()));
    if (found == CB_ERR) found = SendMessageW(box, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(text.GetData()));
    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
  }
  // kReselect moves the panel to the first hit when the current changemark is not among the hits.
  pending_ |= kRefill | kReselect;
  Refresh();
}

void CChangemarkPanel::ShowAll() {
  if (HWND box = Item(kSearch)) SetWindowTextW(box, u"");
  terms_.clear();
  pending_ |= kRefill;
  // The list is filled at once, not at the next Refresh, because ShowAllAndGoFirst reads its first
  // item straight afterwards. The bits stay set, so the selection and the details follow with the
  // next Refresh.
  RefillList(false);
}

void CChangemarkPanel::ShowAllAndGoFirst() {
  ShowAll();
  if (HWND list = Item(kList)) SendMessageW(list, LB_SETCURSEL, 0, 0);
  GoToChangemark(ItemChangemark(0));
  pending_ |= kSyncSelection | kRefill;
  Refresh();
}

void CChangemarkPanel::SetSortKey(int key) {
  // The key is also the index into the command table in TrackMenu, so values outside the range are
  // dropped here.
  if (key < kSortTitle || key > kSortReplies) return;
  sortKey_ = key;
  pending_ |= kRefill;
  Refresh();
}

// --- Replies ---

void CChangemarkPanel::AddReply() {
  // The reply goes to the changemark selected in the list, not to the document's current one.
  CRedlineChangemarkElement* changemark = owner_ != nullptr ? ItemChangemark(SelectedIndex()) : nullptr;
  if (changemark == nullptr) return;
  owner_->SetControlParameter(DLString(u"markuptoolbartype"), DLString(u"0"));
  if (!owner_->IsMarkupEditLoaded()) owner_->StartNewMarkup();
  // Tested a second time because StartNewMarkup may end with no markup loaded; the dialog is then
  // not shown.
  if (!owner_->IsMarkupEditLoaded()) return;
  CChangemarkDetailsDlg dialog(changemark, owner_);
  if (dialog.DoModal(GetActiveWindow()) != IDOK) return;
  // The boxes still show the type and state from before the reply. They matter only when the list
  // is sorted by them, since the changemark may then belong elsewhere in it. Sorted by type, a
  // change from "Open" to "Closed" refills the list, while "open" does not, as case is ignored.
  const bool typeMoved = sortKey_ == kSortType && _wcsicmp(dialog.GetType().GetData(), WindowText(Item(kType)).GetData()) != 0;
  const bool stateMoved =
      sortKey_ == kSortState && _wcsicmp(dialog.GetState().GetData(), WindowText(Item(kState)).GetData()) != 0;
  if (typeMoved || stateMoved) {
    pending_ |= kRefill;
    RefillList(false);
    Refresh();
  } else {
    ShowChangemark(changemark);
  }
}

// --- Copying to the clipboard ---

// The report carries the document's words and pictures of its pages out of the viewer.
bool CChangemarkPanel::MayCopy() const { return owner_ != nullptr && owner_->MayCopyDocument(); }

void CChangemarkPanel::CopyNotes() {
  CRedlineableDisplayListApp* app = owner_ != nullptr ? owner_->GetChangemarkApp() : nullptr;
  IRedlineableController* controller = app != nullptr ? owner_->GetChangemarkController() : nullptr;
  if (controller == nullptr || ListCount() == 0 || !MayCopy()) return;
  const CRedlineChangemarkElement* selected = ItemChangemark(SelectedIndex());
  const int selectedIndex = selected != nullptr ? app->FindChangemark(&selected->GetGuid()) : -1;
  // A reference into copyOptions_, so the assignment after the dialog also changes what the lines
  // below it read through this name.
  LOGFONTW& font = copyOptions_.font;
  if (font.lfFaceName[0] == 0) {
    // Leaves room for the terminating null: the face name field holds LF_FACESIZE units, so at
    // most LF_FACESIZE - 1 are copied.
    const int length = std::min(fontName_.GetLength(), LF_FACESIZE - 1);
    std::copy(fontName_.GetData(), fontName_.GetData() + length, font.lfFaceName);
    font.lfFaceName[length] = 0;
  }
  // A negative height asks for the height of the characters and not of the whole cell. A size of
  // 12 goes in as -12 and comes back as 12 through std::abs below.
  if (font.lfHeight == 0) font.lfHeight = -fontSize_;
  CChangemarksCopyDlg dialog(owner_, selectedIndex, copyOptions_);
  if (dialog.DoModal(GetActiveWindow()) != IDOK) return;
  const RECT area = owner_->GetDocumentArea();
  // The document area moved to the origin: from (100, 50) to (900, 650) it becomes (0, 0) to (800,
  // 600).
  const RECT view{0, 0, area.right - area.left, area.bottom - area.top};
  copyOptions_ = dialog.GetOptions();
  if (font.lfFaceName[0] != 0) fontName_ = DLString(font.lfFaceName);
  if (font.lfHeight != 0) fontSize_ = std::abs(font.lfHeight);
  charSet_ = font.lfCharSet;

  ChangemarkReportOptions report;
  // Adds one entry to each of the three vectors, which belong together by index and so must grow
  // together. A missing changemark is entered as -1.
  const auto request = [&](const CRedlineChangemarkElement* changemark) {
    report.changemarks.push_back(changemark != nullptr ? app->FindChangemark(&changemark->GetGuid()) : -1);
    report.sources.push_back(controller);
    report.viewRectangles.push_back(view);
  };
  if (copyOptions_.selectedOnly) {
    request(selected);
  } else {
    // Goes through the list box and not the markups, so the copy follows the shown order and
    // leaves out what a search hides.
    for (int i = 0, n = ListCount(); i < n; ++i) request(ItemChangemark(i));
  }
  report.snapshots = copyOptions_.images;
  report.links = copyOptions_.hyperlinks;
  report.list = copyOptions_.bookmarkPage;
  report.fontName = fontName_;
  report.fontSize = fontSize_;
  report.charSet = charSet_;
  report.maxSnapshotWidth = copyOptions_.imageWidth;
  report.maxSnapshotHeight = copyOptions_.imageHeight;
  if (!copyOptions_.selectedOnly && copyOptions_.images) {
    // The callback refers to report without copying it, so report has to outlive the modal call.
    ChangemarksCopyStatusDlg status(owner_, [&] { RunCopy(report); });
    status.DoModal(GetActiveWindow());
  } else {
    RunCopy(report);
  }
}

void CChangemarkPanel::RunCopy(const ChangemarkReportOptions& report) {
  // The application is asked for again here, and nothing is copied if there is none by now. owner_
  // must not be null, which CopyNotes has checked.
  if (CRedlineableDisplayListApp* app = owner_->GetChangemarkApp()) CopyChangemarkReport(*app, report);
}

// --- Widgets ---

void CChangemarkPanel::UpdateControl(int32_t controlId) {
  COXControl* control = FindControlByDlgId(controlId);
  if (control == nullptr) return;
  const bool empty = ListCount() == 0;
  int32_t typeState = 0, stateState = 0;
  switch (controlId) {
    case kPrevious:
    case kNext:
    case kSort:
      if (empty) control->Enable(0);
      break;
    case kCopy:
      if (empty || !MayCopy()) control->Enable(0);
      break;
    case kType:
    case kState:
      GetCommandState(kTypeCommand, typeState);
      GetCommandState(kStateCommand, stateState);
      // A state of 0 means the command is available. If both commands have another state, each box
      // is hidden; if only one has, its box is just disabled and the other stays usable.
      if (typeState != 0 && stateState != 0) control->SetVisible(0);
      else control->Enable((controlId == kType ? typeState : stateState) == 0 ? 1 : 0);
      break;
    case kAddReply: {
      if (SelectedIndex() < 0) control->Enable(0);
      int32_t newMarkup = 0;
      GetCommandState(kNewMarkupCommand, newMarkup);
      const bool loaded = owner_ != nullptr && owner_->IsMarkupEditLoaded();
      // The command state counts only while no markup is loaded for editing, as a reply then needs
      // a new one. State 2 hides the link and any other state but 0 disables it.
      if (newMarkup == kUnavailable && !loaded) control->SetVisible(0);
      else if (newMarkup != 0 && !loaded) control->Enable(0);
      break;
    }
    default: break;
  }
}

DLString CChangemarkPanel::GetTooltipText(int32_t index) const {
  const CRedlineChangemarkElement* changemark = ItemChangemark(index);
  if (changemark == nullptr) return DLString();
  DLString text = changemark->Title;
  const ZODRedlineAuthor* author = changemark->GetAuthor();
  const DLString name = author != nullptr ? author->GetName() : DLString();
  if (name.GetLength() > 0) {
    if (text.GetLength() > 0) text += u"\n";
    text += ShellString(kAuthorString);
    text += name;
  }
  // Without an owner there is no date format, so the time stays empty and its line is left out.
  const std::u16string time = owner_ != nullptr ? System::TimeFormatLocal(changemark->GetModificationTime(),
                                                                            owner_->GetDateFormat().GetData())
                                                : std::u16string();
  if (!time.empty()) {
    text += u"\n";
    text += ShellString(kLocalString);
    text += time.c_str();
  }
  return text;
}

void CChangemarkPanel::OnControlClicked(int32_t controlId) {
  if (FindControlByDlgId(controlId) == nullptr) return;
  switch (controlId) {
    case kPrevious: GoToPrevious(); break;
    case kNext: GoToNext(); break;
    case kFind: ApplySearch(); break;
    case kShowAll: ShowAll(); break;
    case kHelp:
      if (owner_ != nullptr) owner_->DisplayHelpTopic(kHelpTopic);
      break;
    case kSort: TrackMenu(kSortMenu, kSort); break;
    case kAddReply: AddReply(); break;
    case kCopy: CopyNotes(); break;
    default: break;
  }
}

void CChangemarkPanel::OnControlDropDown(int32_t controlId) {
  if (controlId == kFind) TrackMenu(kFindOptionsMenu, kFind);
}

void CChangemarkPanel::TrackMenu(int resourceId, int32_t buttonId) {
  const COXControl* button = FindControlByDlgId(buttonId);
  HMENU menu = button != nullptr && button->GetWindow() != nullptr ? LoadPopupMenu(resourceId) : nullptr;
  if (menu == nullptr) return;
  // Turns the sort key into its menu command. The table is needed because the last two commands do
  // not simply follow the first five; key 1 gives 42051.
  static constexpr UINT kSortCommands[] = {42050, 42051, 42052, 42053, 42054, kSortPositionCommand, kSortRepliesCommand};
  // Marks one command and clears the marks of the others in the range.
  CheckMenuRadioItem(menu, kSortTitleCommand, kSortRepliesCommand, kSortCommands[sortKey_], MF_BYCOMMAND);
  const std::pair<UINT, bool> checks[] = {{kCumulativeCommand, cumulative_},
                                          {kWholeWordCommand, wholeWord_},
                                          {kMatchCaseCommand, matchCase_},
                                          {kTermHitCommand, termHit_}};
  for (const auto& [command, on] : checks) CheckMenuItem(menu, command, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
  RECT place{};
  GetWindowRect(button->GetWindow(), &place);
  // The menu hangs from the button's lower right corner and opens to the left. The choice is not
  // returned here: it arrives as WM_COMMAND and goes through HandleBarMessage to OnMenuCommand.
  TrackPopupMenu(menu, TPM_RIGHTALIGN | TPM_RIGHTBUTTON, place.right, place.bottom, 0, GetHwnd(), nullptr);
  DestroyMenu(menu);
}

void CChangemarkPanel::OnMenuCommand(UINT command) {
  if (command >= kSortTitleCommand && command <= kSortTitleCommand + kSortState) {
    // The commands up to kSortState are consecutive, so the distance from the first one is the
    // sort key.
    SetSortKey(static_cast<int>(command - kSortTitleCommand));
  } else if (command == kSortPositionCommand) {
    SetSortKey(kSortPosition);
  } else if (command == kSortRepliesCommand) {
    SetSortKey(kSortReplies);
  } else if (command == kCumulativeCommand) {
    // This flag and the three below change nothing on screen by themselves. They count from the
    // next search, refill or display that reads them.
    cumulative_ = !cumulative_;
  } else if (command == kWholeWordCommand) {
    wholeWord_ = !wholeWord_;
  } else if (command == kMatchCaseCommand) {
    matchCase_ = !matchCase_;
  } else if (command == kTermHitCommand) {
    termHit_ = !termHit_;
  }
}

// Places the button row, the search row and the list from the top, then the boxes and the reply
// link from the bottom, and gives the details what is left between them.
void CChangemarkPanel::LayoutBar() {
  HWND window = GetHwnd();
  RECT client{};
  GetClientRect(window, &client);
  const int w = client.right, h = client.bottom;
  const auto place = [](HWND item, int x, int y, int width, int height) {
    if (item != nullptr) MoveWindow(item, x, y, std::max(0, width), std::max(0, height), TRUE);
  };
  HWND previous = Item(kPrevious), next = Item(kNext), sort = Item(kSort), help = Item(kHelp);
  HWND separator = Item(kSeparator), copy = Item(kCopy);
  const int rowHeight = Height(previous);
  place(previous, kMargin, kMargin, Width(previous), rowHeight);
  // In a narrower panel only Previous is placed in this row; the other buttons keep their
  // positions.
  if (w > kWideEnough) {
    place(next, kMargin * 2 + Width(previous), kMargin, Width(next), Height(next));
    place(sort, kMargin * 3 + Width(previous) + Width(next), kMargin, Width(sort), Height(sort));
    const int helpLeft = w - kMargin - Width(help);
    // Centres the button in the row: with a row of 24 and a button of 16, its top is 3 + 4 = 7.
    place(help, helpLeft, kMargin + (rowHeight - Height(help)) / 2, Width(help), Height(help));
    const int separatorLeft = helpLeft - kMargin - Width(separator);
    place(separator, separatorLeft, kMargin, Width(separator), rowHeight);
    place(copy, separatorLeft - kMargin - Width(copy), kMargin, Width(copy), Height(copy));
  }
  HWND showAll = Item(kShowAll), find = Item(kFind), search = Item(kSearch), list = Item(kList);
  const int searchTop = kMargin * 2 + rowHeight;
  const int showAllLeft = w - kMargin - Width(showAll), findLeft = showAllLeft - kMargin - Width(find);
  place(showAll, showAllLeft, searchTop, Width(showAll), Height(showAll));
  place(find, findLeft, searchTop, Width(find), Height(find));
  place(search, kMargin, searchTop, findLeft - kMargin * 2, Height(search));
  const int itemHeight = list != nullptr ? static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0)) : 0;
  const int listTop = searchTop + std::max(Height(search), Height(find)) + kMargin;
  // Room for seven items and 10 pixels more. With items of 16 and a top of 57, the list ends at 57
  // + 112 + 10 = 179.
  const int listBottom = listTop + itemHeight * 7 + 10;
  place(list, 0, listTop, w, listBottom - listTop);
  // The boxes and the link do not rise above this line, which keeps about three rows for the
  // details. Following the example it is 179 + 48 + 6 = 233; in a very low panel they run past the
  // lower edge instead.
  const int lowest = listBottom + itemHeight * 3 + 6;
  HWND type = Item(kType), state = Item(kState), link = Item(kAddReply);
  int bottom = h;
  if (HasVisibleStyle(type) || HasVisibleStyle(state)) {
    const int boxHeight = std::max(Height(type), Height(state));
    const int top = std::max(lowest, h - kMargin - boxHeight);
    const int half = (w - kMargin * 3) / 2;
    place(type, kMargin, top, half, boxHeight);
    // Takes the pixel lost in halving: at a width of 200 the type box gets 95 and the state box
    // 96.
    place(state, kMargin * 2 + half, top, w - kMargin * 3 - half, boxHeight);
    bottom = top - kMargin;
  }
  if (HasVisibleStyle(link)) {
    auto* reply = dynamic_cast<COXHyperlinkButton*>(FindControlByDlgId(kAddReply));
    const int linkHeight = reply != nullptr ? reply->GetTextHeight() : Height(link);
    const int top = std::max(lowest, bottom - linkHeight);
    place(link, 0, top, w, linkHeight);
    bottom = top;
  }
  // With the list ending at 179 and bottom at 357, the details start at 182 and are 172 high,
  // which leaves a margin of 3 at both ends.
  place(Item(kDetails), kMargin, listBottom + kMargin, w - kMargin * 2, bottom - listBottom - kMargin * 2);
}

bool CChangemarkPanel::HandleBarMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_NOTIFY:
      if (lParam != 0 && details_ && details_->OnNotify(*reinterpret_cast<const NMHDR*>(lParam))) {
        result = TRUE;
        return true;
      }
      return false;
    case WM_SHOWWINDOW:
      visible_ = wParam != 0;
      if (visible_) {
        // The markups may have changed while the panel was hidden, so showing it always refills
        // the list.
        pending_ |= kRefill;
        Refresh();
      }
      return false;
    case WM_SIZE:
      // A hidden panel needs no layout now, because Refresh does it when the panel is shown.
      if (visible_) LayoutBar();
      return false;
    case kSearchMessage: ApplySearch(); return true;
    case WM_COMMAND: {
      // Enter arrives as IDOK. The focus is then in the combo box or in its edit field, which is a
      // child window, so the parent of the focus is compared as well.
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      if (id == kList && code == LBN_SELCHANGE) {
        OnListSelChange();
      } else if (id == kSearch && code == CBN_SELCHANGE) {
        ApplySearch();
      } else if (id == IDOK && GetFocus() != nullptr && (GetFocus() == Item(kSearch) || GetParent(GetFocus()) == Item(kSearch))) {
        // Enter in the search box's field.
        ApplySearch();
      } else if (lParam == 0 && id >= static_cast<int>(kSortTitleCommand) && id <= static_cast<int>(kSortRepliesCommand)) {
        // An lParam of 0 tells a menu choice from a control's notice. Only ids from
        // kSortTitleCommand to kSortRepliesCommand get here, so a new menu command has to lie in
        // that range.
        OnMenuCommand(static_cast<UINT>(id));
      } else {
        return false;
      }
      return true;
    }
    default: return false;
  }
}

}  // namespace OXU
