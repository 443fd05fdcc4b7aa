/*
 * Carries the caller's record through the controls and into a finished script. DoModal hands the
 * object to Procedure, which fills the controls from choices_ in OnInit and routes clicks through
 * OnCommand. UpdateControls keeps dependent controls in step with the ticked kinds. OnRedact reads
 * the controls back into choices_, narrows a copy to what applies and builds script_ from that
 * copy before it ends the dialog. The list links write to choices_ at once, so their edits stay
 * even when the dialog is then cancelled.
 */
#include "ui/tasks/CRedactPatternDlg.h"

#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/res/ResourceWindows.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/customisation/options/CRedactionOptions.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"
#include "ui/tasks/PrivacyRedactionScript.h"
#include "ui/tasks/ReasonBox.h"

namespace OXU {

namespace {

constexpr int kHelpTopic = 1130;
// The order prefix, first, middle, last, suffix is shared with kNameLabels and with the parts
// arrays in OnInit and ReadChoices; the loops pair them by index, so all four have to change
// together.
constexpr int kNameParts[] = {CRedactPatternDlg::kPrefix, CRedactPatternDlg::kFirstName, CRedactPatternDlg::kMiddleName,
                              CRedactPatternDlg::kLastName, CRedactPatternDlg::kSuffix};
// The labels above the name parts.
constexpr int kNameLabels[] = {1223, 1224, 1225, 1226, 1227};

}  // namespace

intptr_t CRedactPatternDlg::DoModal(HWND parent) {
  // Lives through the whole modal run, so it is in force while the template's controls are
  // created; a combo box takes its drop-down style at creation.
  const ComboStyleScope reasonStyle(ReasonBoxStyle(kReason, setup_.options));
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
}

INT_PTR CRedactPatternDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CRedactPatternDlg*>(BindDialogObject(dialog, message, lParam));
  // Windows sends messages such as WM_SETFONT before WM_INITDIALOG brings the this pointer, so a
  // missing object means default handling.
  if (self == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      self->window_ = dialog;
      self->OnInit();
      return TRUE;
    case WM_DESTROY:
      self->window_ = nullptr;
      return FALSE;
    case WM_CTLCOLORSTATIC: {
      // The list links read as links: blue on the dialog's own background.
      const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
      if (id != kPhoneListLink && id != kEmailListLink && id != kNamesListLink) return FALSE;
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, RGB(0, 0, 255));
      SetBkMode(dc, TRANSPARENT);
      // For this message a dialog procedure returns the brush itself as its result. A system
      // colour brush belongs to Windows and is not deleted.
      return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_COMMAND:
      return self->OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    default:
      return FALSE;
  }
}

void CRedactPatternDlg::OnInit() {
  CentreOverWindow(window_, setup_.centreOver);
  FillReasonBox(window_, kReason, setup_.options);
  CheckItem(window_, kSsn, choices_.ssn);
  CheckItem(window_, kRevealLastFour, choices_.revealLastFour);
  CheckItem(window_, kPhone, choices_.phone);
  CheckItem(window_, kEmail, choices_.email);
  CheckItem(window_, kDateOfBirth, choices_.dateOfBirth);
  CheckItem(window_, kName, choices_.name);
  CheckItem(window_, kUsePhoneExceptions, choices_.usePhoneExceptions);
  CheckItem(window_, kUseEmailExceptions, choices_.useEmailExceptions);
  CheckItem(window_, kUseNamesList, choices_.useNamesList);
  const DLString* parts[] = {&choices_.prefix, &choices_.first, &choices_.middle, &choices_.last, &choices_.suffix};
  for (int i = 0; i < 5; ++i) SetDlgItemTextW(window_, kNameParts[i], parts[i]->GetData());
  EnableItem(window_, kColour, setup_.colourPalette);
  colour_.Attach(window_, kColour, setup_.defaultColour);
  // Last, because it reads the ticks set above to decide what is enabled.
  UpdateControls();
}

bool CRedactPatternDlg::OnCommand(int id, int code) {
  // Enter and Esc arrive as IDOK and IDCANCEL with a code of 0, which equals BN_CLICKED, so they
  // pass here as well.
  if (code != BN_CLICKED) return false;
  switch (id) {
    case kSsn:
    case kPhone:
    case kEmail:
    case kDateOfBirth:
    case kName:
    case kUseNamesList: UpdateControls(); return true;
    case kHelp:
      if (setup_.showHelp) setup_.showHelp(kHelpTopic);
      return true;
    case kPhoneListLink:
    case kEmailListLink:
    case kNamesListLink: EditPrivacyList(id); return true;
    case IDOK: OnRedact(); return true;
    case IDCANCEL: EndDialog(window_, IDCANCEL); return true;
    default: return false;
  }
}

// Disabling a box leaves its tick in place, so unticking a kind and ticking it again brings its
// sub-options back as they were.
void CRedactPatternDlg::UpdateControls() {
  EnableItem(window_, kRevealLastFour, IsItemChecked(window_, kSsn));
  for (int id : {kUsePhoneExceptions, kPhoneListLink}) EnableItem(window_, id, IsItemChecked(window_, kPhone));
  for (int id : {kUseEmailExceptions, kEmailListLink}) EnableItem(window_, id, IsItemChecked(window_, kEmail));
  const bool name = IsItemChecked(window_, kName);
  for (int id : {kUseNamesList, kNamesListLink}) EnableItem(window_, id, name);
  for (int i = 0; i < 5; ++i) {
    EnableItem(window_, kNameParts[i], name);
    EnableItem(window_, kNameLabels[i], name);
  }
  bool any = false;
  for (int kind : {kSsn, kPhone, kEmail, kDateOfBirth, kName}) any = any || IsItemChecked(window_, kind);
  EnableItem(window_, IDOK, any);
}

void CRedactPatternDlg::OnRedact() {
  // Redact is disabled while nothing is chosen; a message sent to it anyway builds nothing.
  if (!IsWindowEnabled(GetDlgItem(window_, IDOK))) return;
  const DLString reason = ReasonBoxText(window_, kReason);
  ReadChoices(choices_);
  // A choice whose box is disabled is kept for the next dialog but not searched for.
  PrivacyRedactionSettings searched = choices_;
  // With kSsn unticked and the last-four box still ticked, choices_ keeps true while searched gets
  // false && true, which is false.
  searched.revealLastFour = searched.ssn && searched.revealLastFour;
  searched.usePhoneExceptions = searched.phone && searched.usePhoneExceptions;
  searched.useEmailExceptions = searched.email && searched.useEmailExceptions;
  searched.useNamesList = searched.name && searched.useNamesList;
  BuildPrivacyRedactionScript(searched, colour_.GetColour(), reason, script_);
  if (setup_.options != nullptr && reason.GetLength() > 0) setup_.options->AddReason(reason, true);
  EndDialog(window_, IDOK);
}

void CRedactPatternDlg::EditPrivacyList(int link) {
  struct Target {
    IRedactionListItemManager& list;
    DLString& file;
    unsigned title, text;
  };
  // The references lead into choices_, so the assignments after OK change the kept record itself.
  // Any link but the first two means the names list; OnCommand passes in only the three links.
  Target target = link == kPhoneListLink   ? Target{choices_.phoneExceptions, choices_.phoneFile, 204, 204}
                  : link == kEmailListLink ? Target{choices_.emailExceptions, choices_.emailFile, 207, 2437}
                                           : Target{choices_.names, choices_.namesFile, 2438, 2439};
  std::unique_ptr<IRedactionListItemManager> copy = target.list.MakeEmpty();
  copy->AssignFrom(target.list);
  CRedactionListItemDlg window(target.title, target.text, *copy, listFiles_, setup_.showHelp);
  window.filePath = target.file;
  if (window.DoModal(window_) != IDOK) return;
  target.list.AssignFrom(*copy);
  target.file = window.filePath;
}

// Leaves the exception lists, the names list and their file paths alone, since EditPrivacyList has
// already stored those.
void CRedactPatternDlg::ReadChoices(PrivacyRedactionSettings& choices) const {
  choices.ssn = IsItemChecked(window_, kSsn);
  choices.revealLastFour = IsItemChecked(window_, kRevealLastFour);
  choices.phone = IsItemChecked(window_, kPhone);
  choices.email = IsItemChecked(window_, kEmail);
  choices.dateOfBirth = IsItemChecked(window_, kDateOfBirth);
  choices.name = IsItemChecked(window_, kName);
  choices.usePhoneExceptions = IsItemChecked(window_, kUsePhoneExceptions);
  choices.useEmailExceptions = IsItemChecked(window_, kUseEmailExceptions);
  choices.useNamesList = IsItemChecked(window_, kUseNamesList);
  DLString* parts[] = {&choices.prefix, &choices.first, &choices.middle, &choices.last, &choices.suffix};
  for (int i = 0; i < 5; ++i) *parts[i] = DialogItemText(window_, kNameParts[i]);
}

}  // namespace OXU
