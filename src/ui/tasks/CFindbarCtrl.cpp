/*
 * Runs the text search of a bar with a search box and buttons to clear, find and list results.
 * Search drops the old search when the text has changed, then RunStep moves to a hit, directly or
 * through RunOperation when pages must be loaded. A first hit starts a timer, and CollectStep then
 * gathers hits page by page until the collection is complete or the search ends. The hits and the
 * page reached live in the owner's store, on which short-lived FindBarSearch objects work. The
 * owner, its controller and its store may be null, so they are looked up and tested on use.
 */
#include "ui/tasks/CFindbarCtrl.h"

#include <algorithm>

#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/customisation/options/CPersistedSettings.h"
#include "ui/shell/COXSimpleControl.h"
#include "ui/shell/COXTBButton.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/GdiPlusHandles.h"
#include "ui/shell/ShellModule.h"
#include "ui/shell/TextSearchResults.h"
#include "ui/shell/WaitCursor.h"
#include "ui/tasks/CFindEdit.h"
#include "ui/tasks/CSearchResultsDlg.h"
#include "view/ZODRedlineableController.h"

namespace OXU {
namespace {

constexpr int32_t kComboOxid = 1301, kFindOxid = 1302, kClearOxid = 1303, kResultsOxid = 1304;
constexpr int32_t kClearCommand = 301, kResultsCommand = 302;
constexpr int32_t kNotFoundText = 164, kNotFoundCaption = 165, kContinueAtBeginning = 166, kContinueAtEnd = 167;
constexpr int32_t kBarThickness = 28;
constexpr int kComboWidth = 170, kComboHeight = 22;
constexpr int kButtonSize = 22;
constexpr int kGap = 3;
constexpr int kLeft = 1;

// A text no longer than the box takes.
DLString Bounded(const DLString& text) {
  // Cuts at the limit that the edit also gets through EM_LIMITTEXT, so texts set by code obey the
  // same bound as typed ones.
  return text.GetLength() > CFindbarCtrl::kMaxSearchText ? text.Left(CFindbarCtrl::kMaxSearchText) : text;
}

int FindButtonWidth() { return kButtonSize + COXTBButton::kArrowWidth; }

void PlaceCentred(HWND window, int x, int width, int height, int barHeight) {
  // Half the spare height goes above the control: 22 high in a bar of 28 gives y = 3.
  if (window != nullptr) MoveWindow(window, x, (barHeight - height) / 2, width, height, TRUE);
}

}  // namespace

// Highlight terms count as already searched. Search(false) with the same text in the box therefore
// goes on with them instead of resetting, and term highlighting starts switched on.
CFindbarCtrl::CFindbarCtrl(HWND parent, IContainerOwner* containerOwner, IFindBarOwner* owner,
                           const DLString& highlightTerms)
    : COXDialogBar(parent, containerOwner, kTemplate),
      owner_(owner),
      termHit_(highlightTerms.GetLength() > 0),
      lastSearchedText_(highlightTerms) {
  CreateBarWindow(parent);
}

// The results dialog runs modally inside one of the bar's calls and is gone before the bar.
CFindbarCtrl::~CFindbarCtrl() {
  // edit_ holds a reference to the bar and works on the combo's inner edit, so it goes before the
  // controls.
  edit_.reset();
  DestroyControls();
}

int32_t CFindbarCtrl::GetThickness() const { return kBarThickness; }

// Repeats the steps of LayoutBar and must change with them. The sum is 1 + 170 + 3 + 22 + 3 + 22 +
// 3 + 22 + 3 = 249, plus the arrow width of the Find button.
int32_t CFindbarCtrl::GetRequiredExtent() const {
  return kLeft + kComboWidth + kGap + kButtonSize + kGap + FindButtonWidth() + kGap + kButtonSize + kGap;
}

// Wraps a button of the dialog template in a control that the bar then owns. The returned pointer
// is borrowed, and is null when the template has no such item.
COXTBButton* CFindbarCtrl::AddButton(int32_t item, int32_t oxid, int32_t command, int32_t light, int32_t dark,
                                     int32_t tooltip) {
  HWND window = GetDlgItem(GetHwnd(), item);
  if (window == nullptr) return nullptr;
  auto button = std::make_unique<COXTBButton>(this, window, item, oxid);
  button->showLabel = false;
  button->SetLabel(DLString());
  button->SetDropDownMode(COXTBButton::kNoDropDown);
  button->SetImages(light, dark, u"png");
  button->commandId = command;
  button->SetTooltipFromResource(tooltip, false, -1);
  // Taken before the move below, which leaves button empty.
  COXTBButton* added = button.get();
  AdoptControl(std::move(button));
  return added;
}

void CFindbarCtrl::CreateControls() {
  if (HWND combo = ComboWindow()) {
    SendMessageW(combo, CBEM_SETEXTENDEDSTYLE, CBES_EX_CASESENSITIVE, CBES_EX_CASESENSITIVE);
    // The combo is a ComboBoxEx, whose inner edit has to be asked for by message. The length limit
    // and the key handling both belong to that edit.
    if (HWND edit = reinterpret_cast<HWND>(SendMessageW(combo, CBEM_GETEDITCONTROL, 0, 0))) {
      SendMessageW(edit, EM_LIMITTEXT, kMaxSearchText, 0);
      edit_ = std::make_unique<CFindEdit>(*this, edit);
    }
    auto widget = std::make_unique<COXSimpleControl>(this, combo, kSearchCombo, kComboOxid);
    widget->commandId = kCommand;
    AdoptControl(std::move(widget));
  }
  AddButton(kClearButton, kClearOxid, kClearCommand, 3822, 3823, 3821);
  findButton_ = AddButton(kFindButton, kFindOxid, kCommand, 2886, 2885, 32800);
  if (findButton_ != nullptr) findButton_->SetDropDownMode(COXTBButton::kSplit);
  AddButton(kResultsButton, kResultsOxid, kResultsCommand, 3840, 3839, 3842);
  ApplyColors();
  ApplyTheme();
}

void CFindbarCtrl::OnBarDestroyed() {
  // The timer is stopped first, while the bar may still have its window handle. findButton_ is
  // cleared last because it pointed at a control that DestroyControls has just ended.
  StopCollecting();
  edit_.reset();
  DestroyControls();
  findButton_ = nullptr;
}

void CFindbarCtrl::LayoutBar() {
  RECT client{};
  if (GetHwnd() == nullptr || !GetClientRect(GetHwnd(), &client)) return;
  const int height = client.bottom;
  int x = kLeft;
  PlaceCentred(ComboWindow(), x, kComboWidth, kComboHeight, height);
  x += kComboWidth + kGap;
  PlaceCentred(GetDlgItem(GetHwnd(), kClearButton), x, kButtonSize, kButtonSize, height);
  x += kButtonSize + kGap;
  PlaceCentred(GetDlgItem(GetHwnd(), kFindButton), x, FindButtonWidth(), kButtonSize, height);
  x += FindButtonWidth() + kGap;
  PlaceCentred(GetDlgItem(GetHwnd(), kResultsButton), x, kButtonSize, kButtonSize, height);
  for (COXControl* control : Controls()) control->UpdateLayout();
}

bool CFindbarCtrl::HandleBarMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  switch (message) {
    case WM_TIMER:
      // Other timers are reported as not handled, so that they can be dealt with elsewhere.
      if (wParam != kCollectTimer) return false;
      CollectStep();
      result = 0;
      return true;
    case WM_COMMAND:
      if (LOWORD(wParam) == kSearchCombo && HIWORD(wParam) == CBN_SELENDOK) {
        OnHistoryChosen();
        result = 0;
        return true;
      }
      return false;
    default:
      return false;
  }
}

HWND CFindbarCtrl::ComboWindow() const { return GetHwnd() != nullptr ? GetDlgItem(GetHwnd(), kSearchCombo) : nullptr; }

HWND CFindbarCtrl::SearchEditWindow() const {
  HWND combo = ComboWindow();
  return combo != nullptr ? reinterpret_cast<HWND>(SendMessageW(combo, CBEM_GETEDITCONTROL, 0, 0)) : nullptr;
}

// Returns false without moving the focus when the edit is missing, hidden or disabled. The
// selection 0 to -1 covers the whole text, so typing replaces it.
bool CFindbarCtrl::FocusSearchBox() {
  HWND edit = SearchEditWindow();
  if (edit == nullptr || !IsWindowVisible(edit) || !IsWindowEnabled(edit)) return false;
  SetFocus(edit);
  SendMessageW(edit, EM_SETSEL, 0, -1);
  return true;
}

bool CFindbarCtrl::HasSearchFocus() const {
  HWND edit = SearchEditWindow();
  return edit != nullptr && GetFocus() == edit;
}

DLString CFindbarCtrl::GetSearchText() const {
  HWND combo = ComboWindow();
  return combo != nullptr ? WindowText(combo, kMaxSearchText) : DLString();
}

bool CFindbarCtrl::HasSearchText() const { return GetSearchText().GetLength() > 0; }

void CFindbarCtrl::Refresh() {
  if (GetHwnd() == nullptr) return;
  const bool open = owner_ != nullptr && owner_->IsDocumentOpen();
  // SW_SHOWNA shows the bar without activating it, so the focus stays where the user is working.
  ShowWindow(GetHwnd(), open ? SW_SHOWNA : SW_HIDE);
  if (!open) return;
  // The host's settings are read after the bar is made: the history comes with the first document.
  if (!historyLoaded_) LoadHistory();
  UpdateControlStates();
  LayoutBar();
  InvalidateRect(GetHwnd(), nullptr, TRUE);
}

// With restart false, an unchanged text continues from the selection, and a difference in case
// alone counts as unchanged. Any other text, or restart true, first drops the hits held.
void CFindbarCtrl::Search(bool restart) {
  const DLString text = GetSearchText();
  if (restart || text.CompareNoCase(lastSearchedText_.GetData()) != 0) ResetSearch();
  BeginOperation();
  if (!NeedsPageLoading(text)) {
    DoSearch();
    return;
  }
  // kSearchOperation is the code by which RunOperation picks DoSearch, so both paths end in the
  // same step.
  RunModal(kSearchOperation, true, true, false);
  // A search cancelled while its pages loaded holds only part of the document's hits.
  if (WasOperationCancelled()) ResetSearch();
}

// A search's first step finds every hit of the document, which loads the pages not loaded yet:
// that runs under the wait dialog. A search whose hits are held needs no page.
bool CFindbarCtrl::NeedsPageLoading(const DLString& text) const {
  ZODRedlineableController* controller = owner_ != nullptr ? owner_->GetSearchController() : nullptr;
  TextSearchResults* store = owner_ != nullptr ? owner_->GetSearchResultStore() : nullptr;
  if (controller == nullptr || store == nullptr || text.GetLength() == 0 || !owner_->SearchNeedsPageLoading())
    return false;
  return !FindBarSearch(*controller, *store).HoldsSearch(text, options_);
}

void CFindbarCtrl::RunOperation(int32_t operation) {
  if (operation == kSearchOperation) DoSearch();
}

void CFindbarCtrl::DoSearch() { RunStep(FindFrom::kSelection); }

// Makes one search step and reacts to its result. The user's searches start at the selection; a
// search continued past the end starts at the document's edge. Nothing happens without a
// controller, store or text, when finding is not allowed, or after a cancel.
void CFindbarCtrl::RunStep(FindFrom from) {
  ZODRedlineableController* controller = owner_ != nullptr ? owner_->GetSearchController() : nullptr;
  TextSearchResults* store = owner_ != nullptr ? owner_->GetSearchResultStore() : nullptr;
  if (controller == nullptr || store == nullptr || !owner_->IsFindAllowed() || WasOperationCancelled()) return;
  const DLString text = GetSearchText();
  if (text.GetLength() == 0) return;
  WaitCursor wait;
  AddToHistory(text);
  // Set before HighlightAll, which marks nothing while this text is empty, and compared by the
  // next Search to tell a continued search from a new one.
  lastSearchedText_ = text;
  FindBarSearch search(*controller, *store);
  DLString error;
  const FindStep result = search.Step(text, options_, from, error);
  if (termHit_) HighlightAll();
  // A failed search ends the collection. Reaching the end of the document does not while
  // collecting_ is set, because pages elsewhere may still have to be gathered.
  if (result == FindStep::kNotFound || result == FindStep::kInvalid ||
      (result == FindStep::kEndOfDocument && !collecting_)) {
    Refresh();
    StopCollecting();
  }
  // A page loading the user cancelled says nothing more.
  const bool aborted = WasOperationCancelled();
  switch (result) {
    case FindStep::kNotFound:
    case FindStep::kInvalid:
      if (!aborted) ShowNotFound(text, error);
      searchState_ = kFresh;
      break;
    case FindStep::kEndOfDocument:
      if (!aborted && AskToContinue()) {
        searchState_ = options_.forward ? kContinuedDown : kContinuedUp;
        // Runs the whole step again from the other end, with its own messages. The focus then
        // returns to the edit, since the question box took it away.
        RunStep(FindFrom::kDocumentEdge);
        if (edit_ != nullptr && edit_->GetWindow() != nullptr) SetFocus(edit_->GetWindow());
      }
      break;
    case FindStep::kFirstHit:
      // The flag is set here because StartCollecting just arms the timer. The page -1 lies outside
      // the document, which makes CollectStep begin at the page shown.
      collecting_ = true;
      store->searchPage = -1;
      searchState_ = kFresh;
      Refresh();
      StartCollecting();
      break;
    case FindStep::kFound:
      break;
  }
  owner_->ShowSelectionInTextCompare();
}

// The text is quoted after the message, and a reason, if there is one, follows on a line of its
// own.
void CFindbarCtrl::ShowNotFound(const DLString& text, const DLString& reason) {
  DLString message = ShellString(kNotFoundText);
  message += u" \"";
  message += text;
  message += u"\"";
  if (reason.GetLength() > 0) {
    message += u"\r\n";
    message += reason;
  }
  MessageBoxW(GetHwnd(), message.GetData(), ShellString(kNotFoundCaption).GetData(), MB_OK);
}

bool CFindbarCtrl::AskToContinue() {
  const DLString question = ShellString(options_.forward ? kContinueAtBeginning : kContinueAtEnd);
  return MessageBoxW(GetHwnd(), question.GetData(), ShellString(kNotFoundCaption).GetData(),
                     MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Leaves the text in the box alone. Emptying lastSearchedText_ makes the next non-empty text count
// as new and keeps HighlightAll from marking hits that are gone.
void CFindbarCtrl::ResetSearch() {
  StopCollecting();
  ZODRedlineableController* controller = owner_ != nullptr ? owner_->GetSearchController() : nullptr;
  TextSearchResults* store = owner_ != nullptr ? owner_->GetSearchResultStore() : nullptr;
  if (controller != nullptr && store != nullptr) FindBarSearch(*controller, *store).Clear();
  lastSearchedText_.Empty();
  searchState_ = kFresh;
  Refresh();
}

// Unlike ResetSearch this also empties the box. With an empty box it returns early and leaves the
// present search as it is.
void CFindbarCtrl::ClearSearch() {
  if (owner_ == nullptr || owner_->GetSearchController() == nullptr || !owner_->IsFindAllowed() || !HasSearchText())
    return;
  if (HWND combo = ComboWindow()) SetWindowTextW(combo, u"");
  ResetSearch();
}

void CFindbarCtrl::SetSearchText(const DLString& text) {
  if (HWND combo = ComboWindow()) SetWindowTextW(combo, Bounded(text).GetData());
  // Reads the text back from the box, so without a window the text is empty and the history stays
  // unchanged. No search is started.
  AddToHistory(GetSearchText());
}

// Appends a text to history_ and to the combo, and returns whether it was added. A text already
// there, compared without case, keeps its old place.
bool CFindbarCtrl::AddToHistory(const DLString& text) {
  if (text.GetLength() == 0) return false;
  for (const DLString& entry : history_)
    if (entry.CompareNoCase(text.GetData()) == 0) return false;
  HWND combo = ComboWindow();
  // The oldest entry sits at index 0 and leaves both lists together, since OnHistoryChosen uses
  // the combo's index to read history_.
  if (history_.size() >= CPersistedSettings::kMaxSearchHistory) {
    history_.erase(history_.begin());
    if (combo != nullptr) SendMessageW(combo, CBEM_DELETEITEM, 0, 0);
  }
  history_.push_back(text);
  if (combo != nullptr) {
    COMBOBOXEXITEMW item{};
    item.mask = CBEIF_TEXT;
    item.iItem = static_cast<INT_PTR>(history_.size() - 1);
    // The field is not const because the same structure also serves for reading items; an insert
    // does not write through it.
    item.pszText = const_cast<char16_t*>(text.GetData());
    SendMessageW(combo, CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  SaveHistory();
  return true;
}

void CFindbarCtrl::LoadHistory() {
  CPersistedSettings* settings = owner_ != nullptr ? owner_->GetSearchSettingsStore() : nullptr;
  if (settings == nullptr) return;
  // Set once a settings store is there, so that without one the next Refresh tries again.
  historyLoaded_ = true;
  // A copy is needed: each text added makes AddToHistory write the still growing history_ back to
  // the same settings.
  const std::vector<DLString> stored = settings->GetSearchHistory();
  for (const DLString& text : stored) AddToHistory(Bounded(text));
}

// The settings store writes the history with the viewer's other settings, through a temporary
// file that replaces the old one.
void CFindbarCtrl::SaveHistory() {
  if (CPersistedSettings* settings = owner_ != nullptr ? owner_->GetSearchSettingsStore() : nullptr)
    settings->SetSearchHistory(history_);
}

void CFindbarCtrl::OnHistoryChosen() {
  HWND combo = ComboWindow();
  if (combo == nullptr) return;
  const LRESULT index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (index < 0 || static_cast<size_t>(index) >= history_.size()) return;
  // The chosen text is written into the box first, because Search reads it from there.
  // Search(true) starts afresh even when the same text is chosen again.
  SetWindowTextW(combo, history_[static_cast<size_t>(index)].GetData());
  Search(true);
}

void CFindbarCtrl::HighlightAll() {
  ZODRedlineableController* controller = owner_ != nullptr ? owner_->GetSearchController() : nullptr;
  TextSearchResults* store = owner_ != nullptr ? owner_->GetSearchResultStore() : nullptr;
  if (controller == nullptr || store == nullptr) return;
  WaitCursor wait;
  // Also removes the marks: with term highlighting off, or no text searched, the argument is
  // false.
  FindBarSearch(*controller, *store).MarkAll(termHit_ && lastSearchedText_.GetLength() > 0);
}

// Returns false when Prepare rejects the terms, with the cause in reason. A missing controller or
// store counts as success. The old marks go first, so empty terms simply clear them.
bool CFindbarCtrl::ShowTerms(const DLString& terms, DLString& reason) {
  reason.Empty();
  ZODRedlineableController* controller = owner_ != nullptr ? owner_->GetSearchController() : nullptr;
  TextSearchResults* store = owner_ != nullptr ? owner_->GetSearchResultStore() : nullptr;
  if (controller == nullptr || store == nullptr) return true;
  FindBarSearch search(*controller, *store);
  search.MarkAll(false);
  if (terms.GetLength() == 0) return true;
  StopCollecting();
  lastSearchedText_ = Bounded(terms);
  termHit_ = true;
  if (!search.Prepare(lastSearchedText_, options_, reason)) return false;
  search.MarkAll(true);
  return true;
}

void CFindbarCtrl::StartCollecting() {
  // Setting a timer with an id already in use replaces its interval, which is how ShowResults
  // changes the pace of a running collection.
  if (GetHwnd() != nullptr) SetTimer(GetHwnd(), kCollectTimer, collectInterval_, nullptr);
}

// Serves a finished collection and an abandoned one alike; an open results dialog is set to 100 in
// both cases.
void CFindbarCtrl::StopCollecting() {
  if (GetHwnd() != nullptr) KillTimer(GetHwnd(), kCollectTimer);
  collecting_ = false;
  if (resultsDialog_ != nullptr) resultsDialog_->SetProgress(100);
}

// Gathers at most one page per timer tick, so the window can handle input between pages.
void CFindbarCtrl::CollectStep() {
  ZODRedlineableController* controller = owner_ != nullptr ? owner_->GetSearchController() : nullptr;
  TextSearchResults* store = owner_ != nullptr ? owner_->GetSearchResultStore() : nullptr;
  const int32_t pages = controller != nullptr ? controller->GetPageCount() : 0;
  // Without a controller pages is 0, so this test also guards the uses of controller below and the
  // divisions by pages.
  if (store == nullptr || pages <= 0) {
    StopCollecting();
    return;
  }
  FindBarSearch search(*controller, *store);
  if (search.IsCollectionComplete()) {
    StopCollecting();
    return;
  }
  int32_t page = store->searchPage;
  // A page of -1, or one beyond a document that has become shorter, restarts at the page shown.
  if (page < 0 || page >= pages) page = std::clamp(controller->GetCurrentPage(), 0, pages - 1);
  // Steps one page on in the search direction and wraps round. With 5 pages, forward from 4 gives
  // 5 % 5 = 0, and backward from 0 gives 4 % 5 = 4; adding pages keeps the remainder from going
  // negative.
  if (store->IsPageSearched(page)) page = options_.forward ? (page + 1) % pages : (page + pages - 1) % pages;
  store->searchPage = page;
  search.CollectPage(page);
  if (resultsDialog_ != nullptr) resultsDialog_->SetProgress(search.CollectedPercent());
}

void CFindbarCtrl::ShowResults() {
  ZODRedlineableController* controller = owner_ != nullptr ? owner_->GetSearchController() : nullptr;
  TextSearchResults* store = owner_ != nullptr ? owner_->GetSearchResultStore() : nullptr;
  // A dialog already open blocks a second one, as the modal loop still delivers messages to the
  // bar.
  if (controller == nullptr || store == nullptr || resultsDialog_ != nullptr) return;
  FindBarSearch search(*controller, *store);
  const bool partial = !search.IsCollectionComplete();
  CSearchResultsDlg dialog(*owner_, search.CollectedPercent());
  if (partial && collecting_) {
    // Windows raises an interval of 0 to its shortest one, so pages are gathered as fast as the
    // timer allows while the user looks at the results.
    collectInterval_ = 0;
    StartCollecting();
  }
  // Points at a local object and must be null again before this method returns. While DoModal runs
  // its message loop, timer ticks still reach CollectStep, which reports progress through this
  // pointer.
  resultsDialog_ = &dialog;
  dialog.DoModal(GetActiveWindow());
  resultsDialog_ = nullptr;
  collectInterval_ = kSlowCollectInterval;
  // collecting_ is tested again because the collection may have ended while the dialog was open.
  // If it goes on, the timer is set back to the slow interval.
  if (partial && collecting_) StartCollecting();
}

void CFindbarCtrl::OnControlClicked(int32_t controlId) {
  switch (controlId) {
    case kFindButton: Search(false); break;
    case kClearButton: ClearSearch(); break;
    case kResultsButton: ShowResults(); break;
    default: break;
  }
}

void CFindbarCtrl::OnControlDropDown(int32_t controlId) {
  if (controlId == kFindButton) ShowOptionsMenu();
}

// True for a text in square brackets, such as "[ab]", or one with exactly one backslash escape:
// "a\b" counts 1, "a\b\c" counts 2 and gives false. The character after a backslash is skipped, so
// a doubled backslash is one escape, and a backslash at the very end is not counted.
bool CFindbarCtrl::IsPatternText(const DLString& text) {
  const int length = text.GetLength();
  if (length >= 2 && text.GetData()[0] == u'[' && text.GetData()[length - 1] == u']') return true;
  int escapes = 0;
  for (int i = 0; i + 1 < length; ++i) {
    if (text.GetData()[i] == u'\\') {
      ++escapes;
      ++i;
    }
  }
  return escapes == 1;
}

void CFindbarCtrl::UpdateOptionsMenu(HMENU menu) const {
  CheckMenuRadioItem(menu, kDown, kUp, options_.forward ? kDown : kUp, MF_BYCOMMAND);
  CheckMenuItem(menu, kMatchCase, MF_BYCOMMAND | (options_.matchCase ? MF_CHECKED : MF_UNCHECKED));
  CheckMenuItem(menu, kRegularExpression, MF_BYCOMMAND | (options_.regularExpression ? MF_CHECKED : MF_UNCHECKED));
  CheckMenuItem(menu, kTermHit, MF_BYCOMMAND | (termHit_ ? MF_CHECKED : MF_UNCHECKED));
  // When whole word does not apply, its item is greyed and shown unchecked, but options_.wholeWord
  // keeps its value and shows again once it applies.
  const bool wholeWordApplies = !options_.regularExpression && !IsPatternText(GetSearchText());
  EnableMenuItem(menu, kWholeWord, MF_BYCOMMAND | (wholeWordApplies ? MF_ENABLED : MF_GRAYED));
  CheckMenuItem(menu, kWholeWord, MF_BYCOMMAND | (wholeWordApplies && options_.wholeWord ? MF_CHECKED : MF_UNCHECKED));
}

void CFindbarCtrl::ShowOptionsMenu() {
  if (findButton_ == nullptr) return;
  HMENU menu = LoadPopupMenu(kOptionsMenu);
  if (menu == nullptr) return;
  UpdateOptionsMenu(menu);
  RECT button{};
  GetWindowRect(findButton_->GetWindow(), &button);
  // TPM_RETURNCMD hands back the chosen id instead of sending WM_COMMAND, and 0 when the menu is
  // dismissed. The id is a plain number, so the menu can be destroyed before OnOption acts on it.
  const int command = static_cast<int>(
      TrackPopupMenu(menu, TPM_RIGHTALIGN | TPM_RETURNCMD, button.right, button.bottom, 0, GetHwnd(), nullptr));
  DestroyMenu(menu);
  OnOption(command);
}

// Match case, whole word and regular expression change what counts as a hit, so they search again
// at once. A new direction keeps the hits and takes effect at the next step, and term highlighting
// just redraws the marks.
void CFindbarCtrl::OnOption(int command) {
  switch (command) {
    case kDown: options_.forward = true; break;
    case kUp:
      options_.forward = false;
      // The collection goes on from the page shown now.
      if (TextSearchResults* store = owner_ != nullptr ? owner_->GetSearchResultStore() : nullptr) store->searchPage = -1;
      break;
    case kMatchCase:
      options_.matchCase = !options_.matchCase;
      Search(true);
      break;
    case kWholeWord:
      options_.wholeWord = !options_.wholeWord;
      Search(true);
      break;
    case kRegularExpression:
      options_.regularExpression = !options_.regularExpression;
      Search(true);
      break;
    case kTermHit:
      termHit_ = !termHit_;
      HighlightAll();
      break;
    default: break;
  }
}

int32_t CFindbarCtrl::GetMenuItemOxid(int32_t command) const {
  switch (command) {
    case kDown: return 101400;
    case kUp: return 101401;
    case kMatchCase: return 101402;
    case kWholeWord: return 101403;
    case kRegularExpression: return 101404;
    case kTermHit: return 101405;
    default: return -1;
  }
}

// A frame in the bar's colour holds the search text and the Find button together.
void CFindbarCtrl::PaintOverlay() {
  HDC dc = GetBackBufferDC();
  HWND combo = ComboWindow();
  HWND find = findButton_ != nullptr ? findButton_->GetWindow() : nullptr;
  if (dc == nullptr || combo == nullptr || find == nullptr) return;
  RECT left{}, right{};
  GetWindowRect(combo, &left);
  GetWindowRect(find, &right);
  // A null source window means screen coordinates, and the count of 2 converts both corners of the
  // rectangle.
  MapWindowPoints(nullptr, GetHwnd(), reinterpret_cast<POINT*>(&left), 2);
  MapWindowPoints(nullptr, GetHwnd(), reinterpret_cast<POINT*>(&right), 2);
  GraphicsHandle graphics = WidgetGraphics(dc);
  PenHandle pen = MakePen(ArgbOf(textColor, 0xFF), 1);
  if (!graphics || !pen) return;
  const int top = std::min(left.top, right.top) - 1;
  const int bottom = std::max(left.bottom, right.bottom);
  // The frame lies one pixel outside the controls. The combo starts at x = 1, so the left edge
  // falls on 0, the pixel that kLeft keeps free; the added 1 in the width puts the right edge just
  // past the Find button.
  GdipDrawRectangleI(graphics.get(), pen.get(), left.left - 1, top, right.right - left.left + 1, bottom - top);
}

}  // namespace OXU
