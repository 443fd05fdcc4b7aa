/*
 * Runs a modal dialog that redacts the matches of one search text and stays open for the next
 * search. Procedure binds the window to its object and hands commands to OnCommand, which calls
 * Refresh for the state of the controls and OnRedact for the search. OnRedact reads the controls,
 * lets the owner search and redact, stores the text and reason, and then has the owner show the
 * count. history_ mirrors the entries of the search box index by index, so the two must change
 * together. setup_.options may be null, and then no search text is loaded or saved.
 */
#include "ui/tasks/CFindAndRedactDlg.h"

#include <string>

#include "foundation/LogEvents.h"
#include "foundation/LogManager.h"
#include "markup/tools/RedactionScriptEntities.h"
#include "platform/res/ResourceWindows.h"
#include "platform/win/Win.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/customisation/options/CRedactionOptions.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/SearchPrefix.h"
#include "ui/shell/ShellModule.h"
#include "ui/shell/WaitCursor.h"
#include "ui/tasks/FindAndRedactControls.h"
#include "ui/tasks/ReasonBox.h"

namespace OXU {

namespace {

constexpr int kHelpTopic = 98;
constexpr int kSearchHelpTopic = 222;
constexpr unsigned kSearchHelpName = 3601;
constexpr int kMaxSearchText = 32767;

// The check boxes of the last search, for every dialog of the process.
struct Choices {
  bool wholeWord = true;
  bool matchCase = false;
  bool regex = false;
};
// Written in OnRedact alone, so a dialog closed without a search leaves the values as they were.
Choices choices;

// The search's activity-log event: the events of the redactions made nest inside it.
class CUserFindAndRedact_LogEvent final : public CBaseLogEvent {
 public:
  CUserFindAndRedact_LogEvent() { LogBeginEvent(u"UserFindAndRedact"); }
};

}  // namespace

CFindAndRedactDlg::Search CFindAndRedactDlg::SearchFor(const DLString& typed, bool regex, bool wholeWord) {
  Search search;
  search.text = regex ? EnsureRegexPrefix(typed) : typed;
  // The tests look at search.text and not at typed, so that a prefix added on the line above
  // switches whole word off as well.
  search.wholeWord = wholeWord && !IsRegexSearchText(search.text) && !HasSearchPrefix(search.text);
  return search;
}

intptr_t CFindAndRedactDlg::DoModal(HWND parent) {
  // Stays alive across the modal call, because the template's combo boxes are created inside it.
  const ComboStyleScope reasonStyle(ExtendedReasonBoxStyle(kReason, setup_.options));
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
}

INT_PTR CFindAndRedactDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // DoModal's this pointer arrives as the lParam of WM_INITDIALOG. Messages sent before that one,
  // such as WM_SETFONT, have no object yet and are left to the dialog manager.
  auto* self = static_cast<CFindAndRedactDlg*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      self->window_ = dialog;
      self->OnInit();
      return TRUE;
    case WM_DESTROY:
      // WM_DESTROY reaches the dialog before its child windows are destroyed, so the edits still
      // exist when they are released.
      self->searchEdit_.Release();
      self->reasonEdit_.Release();
      self->window_ = nullptr;
      return FALSE;
    case WM_COMMAND:
      return self->OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    default:
      return FALSE;
  }
}

void CFindAndRedactDlg::OnInit() {
  CentreOverWindow(window_, setup_.centreOver);
  EnableItem(window_, kColour, setup_.colourPalette);
  colour_.Attach(window_, kColour, setup_.defaultColour);
  CheckItem(window_, kWholeWord, choices.wholeWord);
  CheckItem(window_, kMatchCase, choices.matchCase);
  CheckItem(window_, kRegex, choices.regex);
  // The history and the reasons tell texts apart by their case.
  for (int box : {kSearch, kReason})
    SendDlgItemMessageW(window_, box, CBEM_SETEXTENDEDSTYLE, 0, CBES_EX_CASESENSITIVE);
  searchEdit_.Attach(EnterKeyEdit::EditOfCombo(GetDlgItem(window_, kSearch)), [this] { OnRedact(); });
  FillReasonBox(window_, kReason, setup_.options);
  // Enter in the reason edit neither redacts nor closes the dialog.
  reasonEdit_.Attach(EnterKeyEdit::EditOfCombo(GetDlgItem(window_, kReason)), nullptr);
  SetAccessibleNames(window_, {{kSearchHelp, kSearchHelpName}});
  if (setup_.options != nullptr)
    for (const DLString& text : setup_.options->GetSearchStrings()) AddSearchHistory(text);
  Refresh();
}

bool CFindAndRedactDlg::OnCommand(int id, int code) {
  if (id == kSearch) {
    if (code == CBN_EDITCHANGE) Refresh();
    // The edit may still show the old text when these codes arrive. SearchText finds the new one
    // by its list index, and writing it into the box makes both agree before Refresh.
    if (code == CBN_SELCHANGE || code == CBN_CLOSEUP) {
      SetDlgItemTextW(window_, kSearch, SearchText().GetData());
      Refresh();
    }
    return true;
  }
  if (id == kReason) {
    if (code == CBN_DROPDOWN) SizeReasonDropDown(window_, kReason);
    return true;
  }
  // BN_CLICKED is 0, so the IDOK and IDCANCEL that the dialog manager sends for Enter and Escape
  // pass this test too.
  if (code != BN_CLICKED) return false;
  switch (id) {
    case kWholeWord:
    case kMatchCase:
    case kRegex: Refresh(); return true;
    case kRedact: OnRedact(); return true;
    case kHelp:
    case kSearchHelp:
      if (setup_.showHelp) setup_.showHelp(id == kHelp ? kHelpTopic : kSearchHelpTopic);
      return true;
    case IDOK:
      // OK keeps the text and the reason for later dialogs but runs no search.
      SaveOptions(SearchText());
      EndDialog(window_, IDOK);
      return true;
    case IDCANCEL:
    case kClose: EndDialog(window_, id); return true;
    default: return false;
  }
}

// A selected list entry wins over the edit's text. Without a selection CB_GETCURSEL returns -1,
// and the box's own text is read.
DLString CFindAndRedactDlg::SearchText() const {
  const LRESULT selected = SendDlgItemMessageW(window_, kSearch, CB_GETCURSEL, 0, 0);
  if (selected >= 0 && static_cast<size_t>(selected) < history_.size()) return history_[static_cast<size_t>(selected)];
  return DialogItemText(window_, kSearch, kMaxSearchText);
}

void CFindAndRedactDlg::Refresh() {
  const DLString text = SearchText();
  DLString prefix, rest;
  bool redact = false;
  if (SplitSearchPrefix(text, prefix, rest)) {
    // A prefix with nothing behind it gives no text to look for, so Redact stays off unless the
    // regular expression box is checked.
    redact = rest.GetLength() > 0 || IsItemChecked(window_, kRegex);
    EnableItem(window_, kWholeWord, false);
  } else {
    redact = text.GetLength() > 0;
    EnableItem(window_, kWholeWord, !IsRegexSearchText(text) && !IsItemChecked(window_, kRegex));
  }
  EnableItem(window_, kMatchCase, true);
  EnableItem(window_, kRedact, redact);
  if (redact) MakeDefaultButton(window_, kRedact, {kRedact, kClose});
}

// Moves a text to the end of the list and of history_, first dropping an entry that differs at
// most in case. With A, B, C stored, adding b leaves A, C, b. An empty text changes nothing.
void CFindAndRedactDlg::AddSearchHistory(const DLString& text) {
  if (text.GetLength() == 0) return;
  for (size_t i = 0; i < history_.size(); ++i) {
    if (!history_[i].EqualsNoCase(text)) continue;
    SendDlgItemMessageW(window_, kSearch, CB_DELETESTRING, i, 0);
    history_.erase(history_.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  SendDlgItemMessageW(window_, kSearch, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.GetData()));
  history_.push_back(text);
}

void CFindAndRedactDlg::OnRedact() {
  // Redact is disabled without a text; Enter in the search edit comes here all the same.
  if (!IsWindowEnabled(GetDlgItem(window_, kRedact))) return;
  // Read before AddSearchHistory, which may delete the very entry whose index SearchText goes by.
  const DLString typed = SearchText();
  if (typed.GetLength() == 0) return;
  const DLString reason = ReasonBoxText(window_, kReason);
  AddSearchHistory(typed);
  AddUniqueComboText(window_, kReason, reason);
  owner_.SetNewRedactionColour(colour_.GetColour());
  choices.wholeWord = IsItemChecked(window_, kWholeWord);
  choices.matchCase = IsItemChecked(window_, kMatchCase);
  choices.regex = IsItemChecked(window_, kRegex);
  const Search search = SearchFor(typed, choices.regex, choices.wholeWord);
  int created = 0;
  {
    // The wait cursor and the log event end with this block, before the result message waits for
    // the user.
    WaitCursor wait;
    CUserFindAndRedact_LogEvent event;
    created = owner_.FindAndRedactText(search.text, reason, choices.matchCase, search.wholeWord);
  }
  SaveOptions(typed);
  // The focus moves to Close before Redact is disabled, since a disabled button that holds the
  // focus leaves the keyboard without a target. Redact comes back when Refresh next runs with a
  // text to search.
  SetFocus(GetDlgItem(window_, kClose));
  MakeDefaultButton(window_, kClose, {kRedact, kClose});
  EnableItem(window_, kRedact, false);
  if (owner_.ShowResultMessage(created, 0) == IFindAndRedactOwner::kResultsSuppressed) {
    EndDialog(window_, -1);
    return;
  }
  SetDlgItemTextW(window_, kSearch, typed.GetData());
}

// Shared by Redact and OK. Empty texts are not stored, and the reason box is refilled last so that
// it is built from the options after the change.
void CFindAndRedactDlg::SaveOptions(const DLString& typed) {
  if (setup_.options == nullptr) return;
  const DLString reason = ReasonBoxText(window_, kReason);
  if (reason.GetLength() > 0) setup_.options->AddReason(reason, true);
  if (typed.GetLength() > 0) setup_.options->AddSearchString(typed);
  RefillReasonBox(window_, kReason, setup_.options);
}

}  // namespace OXU
