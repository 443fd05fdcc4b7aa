/*
 * Runs a modal dialog that redacts ranges of text between a start and an end text. The buttons
 * reach OnRedact through OnCommand, and Enter in an edit reaches it through OnEnter. OnRedact
 * joins the two texts into one search, gives it to the owner, stores what was used in the options
 * and then has the owner show the count. The enabled state of the Redact button doubles as the
 * check that both texts are there, and it is switched off after a search until an input changes.
 */
#include "ui/tasks/CFindAndRedactFromToDlg.h"

#include "foundation/LogEvents.h"
#include "foundation/LogManager.h"
#include "platform/res/ResourceWindows.h"
#include "platform/win/Win.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/customisation/options/CRedactionOptions.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"
#include "ui/shell/WaitCursor.h"
#include "ui/tasks/FindAndRedactControls.h"
#include "ui/tasks/ReasonBox.h"

namespace OXU {

namespace {

constexpr int kHelpTopic = 1001;
constexpr int kSearchHelpTopic = 222;
constexpr unsigned kSearchHelpName = 3601;

// Match case of the last search, for every dialog of the process.
bool matchCaseChosen = false;

class CUserFindAndRedactFromTo_LogEvent final : public CBaseLogEvent {
 public:
  CUserFindAndRedactFromTo_LogEvent() { LogBeginEvent(u"UserFindAndRedactFromTo"); }
};

}  // namespace

// The texts are joined as they are, without escaping. "Name" and "Date" give Name\^Date with the
// end text included and Name\~Date without it.
DLString CFindAndRedactFromToDlg::RangeSearchText(const DLString& from, const DLString& to, bool includeEnd) {
  DLString text = from;
  text += includeEnd ? u"\\^" : u"\\~";
  text += to;
  return text;
}

bool CFindAndRedactFromToDlg::StartsWithSearchPrefix(const DLString& text) {
  // The comparison uses a lowered copy, so "Regex:a" counts like "regex:a". The prefix must be the
  // very first characters: a leading blank makes the answer false.
  DLString lower = text;
  lower.MakeLower();
  for (const char16_t* prefix : {u"phrase:", u"anyof:", u"oxu:", u"regex:", u"macro:"})
    if (lower.StartsWith(prefix) != nullptr) return true;
  return false;
}

intptr_t CFindAndRedactFromToDlg::DoModal(HWND parent) {
  const ComboStyleScope reasonStyle(ExtendedReasonBoxStyle(kReason, setup_.options));
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
}

INT_PTR CFindAndRedactFromToDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CFindAndRedactFromToDlg*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      self->window_ = dialog;
      self->OnInit();
      return TRUE;
    case WM_DESTROY:
      // The child edits still exist during WM_DESTROY, so they are released here and not later.
      self->fromEdit_.Release();
      self->toEdit_.Release();
      self->reasonEdit_.Release();
      self->window_ = nullptr;
      return FALSE;
    case WM_COMMAND:
      return self->OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    default:
      return FALSE;
  }
}

void CFindAndRedactFromToDlg::OnInit() {
  CentreOverWindow(window_, setup_.centreOver);
  EnableItem(window_, kColour, setup_.colourPalette);
  colour_.Attach(window_, kColour, setup_.defaultColour);
  FillReasonBox(window_, kReason, setup_.options);
  fromEdit_.Attach(EnterKeyEdit::EditOfCombo(GetDlgItem(window_, kFrom)), [this] { OnEnter(); });
  toEdit_.Attach(EnterKeyEdit::EditOfCombo(GetDlgItem(window_, kTo)), [this] { OnEnter(); });
  reasonEdit_.Attach(EnterKeyEdit::EditOfCombo(GetDlgItem(window_, kReason)), [this] { OnEnter(); });
  // Without options the end text is included by default.
  CheckItem(window_, kIncludeEnd, setup_.options == nullptr || setup_.options->GetIncludeEndText());
  CheckItem(window_, kMatchCase, matchCaseChosen);
  SetAccessibleNames(window_, {{kSearchHelp, kSearchHelpName}});
  // The histories tell texts apart by their case.
  for (int box : {kFrom, kTo}) SendDlgItemMessageW(window_, box, CBEM_SETEXTENDEDSTYLE, 0, CBES_EX_CASESENSITIVE);
  if (setup_.options != nullptr) {
    for (const DLString& text : setup_.options->GetFromPhrases()) MoveComboTextLast(window_, kFrom, text);
    for (const DLString& text : setup_.options->GetToPhrases()) MoveComboTextLast(window_, kTo, text);
  }
  UpdateRedactButton();
}

bool CFindAndRedactFromToDlg::OnCommand(int id, int code) {
  if (id == kFrom || id == kTo) {
    if (code == CBN_EDITCHANGE || code == CBN_SELCHANGE) UpdateRedactButton();
    return true;
  }
  if (id == kReason) {
    if (code == CBN_DROPDOWN) SizeReasonDropDown(window_, kReason);
    return true;
  }
  if (code != BN_CLICKED) return false;
  switch (id) {
    // After a search Redact is disabled. Clicking either check box enables it again, so the same
    // two texts can be searched with other settings.
    case kIncludeEnd:
    case kMatchCase: UpdateRedactButton(); return true;
    case kRedact: OnRedact(); return true;
    case kHelp:
    case kSearchHelp:
      if (setup_.showHelp) setup_.showHelp(id == kHelp ? kHelpTopic : kSearchHelpTopic);
      return true;
    // Closing saves nothing, with OK as with Cancel: phrases and reason are stored by OnRedact
    // after a search.
    case IDOK:
    case IDCANCEL:
    case kClose: EndDialog(window_, id); return true;
    default: return false;
  }
}

void CFindAndRedactFromToDlg::UpdateRedactButton() {
  // A text chosen from the list is the box's text only once the selection is made; read both.
  const bool from = DialogItemText(window_, kFrom).GetLength() > 0;
  const bool to = DialogItemText(window_, kTo).GetLength() > 0;
  EnableItem(window_, kRedact, from && to);
}

// Enter redacts while Redact is enabled and otherwise presses the default button. After a search
// that is Close, so a second Enter closes the dialog.
void CFindAndRedactFromToDlg::OnEnter() {
  if (IsWindowEnabled(GetDlgItem(window_, kRedact))) {
    OnRedact();
    return;
  }
  // DM_GETDEFID returns the button's id in the low word and DC_HASDEFID in the high word. Without
  // a default button Enter does nothing.
  const LRESULT id = SendMessageW(window_, DM_GETDEFID, 0, 0);
  if (HIWORD(id) == DC_HASDEFID) SendMessageW(window_, WM_COMMAND, MAKEWPARAM(LOWORD(id), BN_CLICKED), 0);
}

void CFindAndRedactFromToDlg::OnRedact() {
  // UpdateRedactButton enables the button for two non-empty texts, so their lengths are not tested
  // again below.
  if (!IsWindowEnabled(GetDlgItem(window_, kRedact))) return;
  // The texts are read before the lists are reordered, as moving an entry can disturb what the box
  // shows.
  const DLString from = DialogItemText(window_, kFrom);
  const DLString to = DialogItemText(window_, kTo);
  const DLString reason = ReasonBoxText(window_, kReason);
  MoveComboTextLast(window_, kFrom, from);
  MoveComboTextLast(window_, kTo, to);
  MoveComboTextLast(window_, kReason, reason);
  // A prefix in either text needs the user's consent. On refusal the dialog stays open with Redact
  // off until an input changes, and neither the colour nor the options have been touched.
  if ((StartsWithSearchPrefix(from) || StartsWithSearchPrefix(to)) && !owner_.ConfirmFromToPrefixes()) {
    EnableItem(window_, kRedact, false);
    return;
  }
  owner_.SetNewRedactionColour(colour_.GetColour());
  const bool includeEnd = IsItemChecked(window_, kIncludeEnd);
  matchCaseChosen = IsItemChecked(window_, kMatchCase);
  int created = 0;
  {
    WaitCursor wait;
    CUserFindAndRedactFromTo_LogEvent event;
    // Whole word is off for a range, as the joined text is not a single word.
    created = owner_.FindAndRedactText(RangeSearchText(from, to, includeEnd), reason, matchCaseChosen, false);
  }
  // The phrases are stored whatever the count was, even when nothing was redacted.
  if (setup_.options != nullptr) {
    setup_.options->AddFromPhrase(from);
    setup_.options->AddToPhrase(to);
    if (reason.GetLength() > 0) setup_.options->AddReason(reason, true);
    setup_.options->SetIncludeEndText(includeEnd);
  }
  // The focus must leave Redact before it is disabled, or the keyboard would have no target.
  SetFocus(GetDlgItem(window_, kClose));
  MakeDefaultButton(window_, kClose, {kRedact, kClose, kHelp, kSearchHelp});
  EnableItem(window_, kRedact, false);
  if (owner_.ShowResultMessage(created, 0) == IFindAndRedactOwner::kResultsSuppressed) EndDialog(window_, -1);
}

}  // namespace OXU
