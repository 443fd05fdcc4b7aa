#include "ui/tasks/CRedactPatternDlg.h"

#include <string>

#include "markup/tools/RedactionScriptEntities.h"
#include "platform/res/ResourceWindows.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/customisation/options/CRedactionOptions.h"
#include "ui/shell/ColourButton.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"
#include "ui/tasks/ReasonBox.h"

namespace OXU {

namespace {

constexpr int kHelpTopic = 1130;
constexpr int kNameParts[] = {CRedactPatternDlg::kPrefix, CRedactPatternDlg::kFirstName, CRedactPatternDlg::kMiddleName,
                              CRedactPatternDlg::kLastName, CRedactPatternDlg::kSuffix};
// The labels above the name parts.
constexpr int kNameLabels[] = {1223, 1224, 1225, 1226, 1227};

// A part of a name as the name search reads it: each alternative of "Jon|John" followed by a
// blank, quoted when it holds one, the whole trimmed. Reading stops at an empty alternative.
std::u16string NamePart(const DLString& part) {
  const std::u16string text(part.GetData());
  std::u16string out;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t bar = text.find(u'|', start);
    const std::u16string alternative = text.substr(start, bar == std::u16string::npos ? std::u16string::npos : bar - start);
    if (alternative.empty()) break;
    if (alternative.find(u' ') != std::u16string::npos) out += u"\"" + alternative + u"\"";
    else out += alternative;
    out += u' ';
    if (bar == std::u16string::npos) break;
    start = bar + 1;
  }
  DLString trimmed(out.c_str());
  trimmed.Trim();
  return std::u16string(trimmed.GetData());
}

}  // namespace

DLString CRedactPatternDlg::NameSearchText(const DLString& prefix, const DLString& first, const DLString& middle,
                                           const DLString& last, const DLString& suffix) {
  if (prefix.GetLength() == 0 && first.GetLength() == 0 && middle.GetLength() == 0 && last.GetLength() == 0 &&
      suffix.GetLength() == 0)
    return DLString();
  std::u16string text = u"name:a:";
  const std::u16string p = NamePart(prefix), f = NamePart(first), m = NamePart(middle), l = NamePart(last),
                       s = NamePart(suffix);
  if (!p.empty()) text += p + u",";
  else if (!s.empty()) text += u",";
  if (!f.empty()) text += f + u" ";
  if (!m.empty()) text += m + u" ";
  text += l;
  if (!s.empty()) text += u"," + s;
  return DLString(text.c_str());
}

intptr_t CRedactPatternDlg::DoModal(HWND parent) {
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
}

INT_PTR CRedactPatternDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CRedactPatternDlg*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      self->window_ = dialog;
      self->OnInit();
      return TRUE;
    case WM_DESTROY:
      self->window_ = nullptr;
      return FALSE;
    case WM_DRAWITEM:
      if (wParam != static_cast<WPARAM>(kColour)) return FALSE;
      DrawColourButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), self->colour_);
      return TRUE;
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
  const DLString* parts[] = {&choices_.prefix, &choices_.first, &choices_.middle, &choices_.last, &choices_.suffix};
  for (int i = 0; i < 5; ++i) SetDlgItemTextW(window_, kNameParts[i], parts[i]->GetData());
  EnableItem(window_, kColour, setup_.colourPalette);
  UpdateControls();
}

bool CRedactPatternDlg::OnCommand(int id, int code) {
  if (code != BN_CLICKED) return false;
  switch (id) {
    case kSsn:
    case kPhone:
    case kEmail:
    case kDateOfBirth:
    case kName: UpdateControls(); return true;
    case kColour:
      if (ChooseButtonColour(window_, colour_)) InvalidateRect(GetDlgItem(window_, kColour), nullptr, TRUE);
      return true;
    case kHelp:
      if (setup_.showHelp) setup_.showHelp(kHelpTopic);
      return true;
    case IDOK: OnRedact(); return true;
    case IDCANCEL: EndDialog(window_, IDCANCEL); return true;
    default: return false;
  }
}

void CRedactPatternDlg::UpdateControls() {
  EnableItem(window_, kRevealLastFour, IsItemChecked(window_, kSsn));
  const bool name = IsItemChecked(window_, kName);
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
  BuildScript(reason);
  if (setup_.options != nullptr && reason.GetLength() > 0) setup_.options->AddReason(reason, true);
  choices_.ssn = IsItemChecked(window_, kSsn);
  choices_.revealLastFour = IsItemChecked(window_, kRevealLastFour);
  choices_.phone = IsItemChecked(window_, kPhone);
  choices_.email = IsItemChecked(window_, kEmail);
  choices_.dateOfBirth = IsItemChecked(window_, kDateOfBirth);
  choices_.name = IsItemChecked(window_, kName);
  DLString* parts[] = {&choices_.prefix, &choices_.first, &choices_.middle, &choices_.last, &choices_.suffix};
  for (int i = 0; i < 5; ++i) *parts[i] = DialogItemText(window_, kNameParts[i]);
  EndDialog(window_, IDOK);
}

void CRedactPatternDlg::BuildScript(const DLString& reason) {
  auto* colour = static_cast<CRedactionColor*>(script_.CreateEntity(kRedactionColorType));
  colour->red = static_cast<uint8_t>(colour_ & 0xFF);
  colour->green = static_cast<uint8_t>((colour_ >> 8) & 0xFF);
  colour->blue = static_cast<uint8_t>((colour_ >> 16) & 0xFF);
  // The revealing form is read only while social security numbers are chosen.
  if (IsItemChecked(window_, kSsn))
    AddSearch(IsItemChecked(window_, kRevealLastFour) ? u"\\[ssn_reveal4]" : u"\\[ssn]", reason);
  if (IsItemChecked(window_, kPhone)) AddSearch(u"\\[usphone]", reason);
  if (IsItemChecked(window_, kEmail)) AddSearch(u"\\[email]", reason);
  if (IsItemChecked(window_, kDateOfBirth)) AddSearch(u"\\[dob]", reason);
  if (IsItemChecked(window_, kName)) {
    const DLString name = NameSearchText(DialogItemText(window_, kPrefix), DialogItemText(window_, kFirstName),
                                         DialogItemText(window_, kMiddleName), DialogItemText(window_, kLastName),
                                         DialogItemText(window_, kSuffix));
    if (name.GetLength() > 0) AddSearch(name, reason);
  }
}

void CRedactPatternDlg::AddSearch(const DLString& term, const DLString& reason) {
  auto* command = static_cast<CRedactionCommand*>(script_.CreateEntity(kRedactionCommandType));
  command->AddTerm(term, false, false, false);
  command->SetComment(reason);
}

}  // namespace OXU
