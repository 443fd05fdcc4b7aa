/*
 * Keeps three things in step: lines_, the rows of the list box and the controls that show one
 * phrase. A row's index is also its index in lines_, so inserts and removals are made in both.
 * Selecting a row loads it through ShowLine and marks it in edited_; moving to another row or
 * pressing OK writes the controls back through WriteBackEditedLine, which removes the line and
 * adds it anew. Add, Delete and Import drop edited_, because their changes can leave it pointing
 * to another line. UpdateStates then works out which buttons apply.
 */
#include "ui/tasks/CRedactScriptEditorDlg.h"

#include <algorithm>
#include <string>
#include <vector>

#include "markup/tools/RedactionScriptEntities.h"
#include "platform/res/ResourceWindows.h"
#include "platform/win/Win.h"
#include "platform/win/commdlg/CommDlg.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/customisation/options/CRedactionOptions.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/SearchPrefix.h"
#include "ui/shell/ShellModule.h"
#include "ui/tasks/ReasonBox.h"
#include "ui/tasks/WordListFile.h"

namespace OXU {

namespace {

constexpr unsigned kCannotOpenFile = 177;
constexpr unsigned kEnterAtLeastOnePhrase = 178;
constexpr unsigned kEnterPhrase = 179;
constexpr int kAdvancedHelpTopic = 222;
constexpr int kHelpTopic = 777;
}  // namespace

intptr_t CRedactScriptEditorDlg::DoModal(HWND parent) {
  const ComboStyleScope reasonStyle(ReasonBoxStyle(kReason, setup_.options));
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
}

INT_PTR CRedactScriptEditorDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CRedactScriptEditorDlg*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      self->window_ = dialog;
      self->OnInit();
      return TRUE;
    case WM_DESTROY:
      self->window_ = nullptr;
      return FALSE;
    case WM_VKEYTOITEM:
      // The Delete key in the phrase list deletes the selected line.
      if (LOWORD(wParam) != VK_DELETE) return -1;
      self->OnDelete();
      return -2;
    // A dialog procedure hands this result over in DWLP_MSGRESULT and returns TRUE. Example: Enter
    // after typing a phrase adds it; the phrase box is then empty and nothing is selected, so Add
    // is disabled and the next Enter presses OK.
    case DM_GETDEFID:
      // Enter adds a phrase while that is possible.
      SetWindowLongPtrW(dialog, DWLP_MSGRESULT,
                        MAKELONG(IsWindowEnabled(GetDlgItem(dialog, kAdd)) ? kAdd : IDOK, DC_HASDEFID));
      return TRUE;
    case WM_COMMAND:
      return self->OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    default:
      return FALSE;
  }
}

void CRedactScriptEditorDlg::OnInit() {
  CentreOverWindow(window_, setup_.centreOver);
  EnableWindow(GetDlgItem(window_, kColour), setup_.colourPalette ? TRUE : FALSE);
  colour_.Attach(window_, kColour, setup_.defaultColour);
  CheckItem(window_, kWholeWord, true);
  CheckItem(window_, kMatchCase, false);
  FillReasons();
  lines_.Load();
  for (int i = 0; i < lines_.GetCount(); ++i) InsertListItem(i);
  if (setup_.options != nullptr && setup_.options->GetAllowUserReasons())
    for (int i = 0; i < lines_.GetCount(); ++i) SelectReason(lines_.GetLine(i).term.reason, true);
  FillReasons();  // the current reason selected again after the lines' reasons were added
  UpdateStates();
}

void CRedactScriptEditorDlg::FillReasons() { FillReasonBox(window_, kReason, setup_.options); }

bool CRedactScriptEditorDlg::OnCommand(int id, int code) {
  switch (id) {
    case kPhrase:
      // In a single-line box SetDlgItemTextW raises EN_CHANGE too, so setting the phrase in code
      // runs UpdateStates before the other controls have followed; the handlers that do so call it
      // again at the end.
      if (code == EN_CHANGE) UpdateStates();
      return code == EN_CHANGE;
    case kReason:
      if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE) UpdateStates();
      return true;
    case kLines:
      if (code == LBN_SELCHANGE) OnSelectionChange();
      return true;
    default:
      break;
  }
  if (code != BN_CLICKED) return false;
  switch (id) {
    case kMatchCase:
    case kWholeWord:
    case kRegularExpression: UpdateStates(); return true;
    case kColour: UpdateStates(); return true;  // the button holds its new colour already
    case kAdd: OnAdd(); return true;
    case kDelete: OnDelete(); return true;
    case kImport: OnImport(); return true;
    case IDOK: OnOk(); return true;
    case IDCANCEL: EndDialog(window_, IDCANCEL); return true;
    case kHelp:
    case kAdvancedHelp:
      if (setup_.showHelp) setup_.showHelp(id == kHelp ? kHelpTopic : kAdvancedHelpTopic);
      return true;
    default: return false;
  }
}

DLString CRedactScriptEditorDlg::Phrase() const { return DialogItemText(window_, kPhrase); }

int CRedactScriptEditorDlg::Selected() const {
  const LRESULT selected = SendDlgItemMessageW(window_, kLines, LB_GETCURSEL, 0, 0);
  return selected == LB_ERR ? -1 : static_cast<int>(selected);
}

DLString CRedactScriptEditorDlg::ReasonText() const { return ReasonBoxText(window_, kReason); }

void CRedactScriptEditorDlg::SelectReason(const DLString& reason, bool addWhenAbsent) {
  HWND combo = GetDlgItem(window_, kReason);
  // The search compares whole strings without regard to case. If the reason is absent and may not
  // be added, index stays CB_ERR, which is -1 and clears the selection.
  LRESULT index =
      SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(reason.GetData()));
  if (index == CB_ERR && addWhenAbsent)
    index = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(reason.GetData()));
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void CRedactScriptEditorDlg::UpdateStates() {
  const DLString phrase = Phrase();
  const bool plainWords =
      !IsRegexSearchText(phrase) && !HasSearchPrefix(phrase) && !IsItemChecked(window_, kRegularExpression);
  EnableWindow(GetDlgItem(window_, kWholeWord), plainWords ? TRUE : FALSE);
  const int selected = Selected();
  EnableWindow(GetDlgItem(window_, kDelete), selected >= 0 ? TRUE : FALSE);
  bool addable = phrase.GetLength() > 0;
  if (selected >= 0) {
    const SearchTerm& line = lines_.GetLine(selected).term;
    // With a row selected, Add is offered only when the colour, the reason or the text differs
    // from the row. Reasons are compared without case, so "privacy" against "Privacy" is no
    // change.
    addable = colour_.GetColour() != line.colour || ReasonText().CompareNoCase(line.reason.GetData()) != 0 ||
              phrase.Compare(line.text.GetData()) != 0;
  }
  EnableWindow(GetDlgItem(window_, kAdd), addable ? TRUE : FALSE);
  EnableWindow(GetDlgItem(window_, IDOK), phrase.GetLength() > 0 || lines_.GetCount() > 0 ? TRUE : FALSE);
}

SearchTerm CRedactScriptEditorDlg::TermFromControls(const DLString& text) const {
  SearchTerm term;
  term.text = text;
  // The tick alone is not enough: UpdateStates disables the box without clearing it, so a ticked
  // but disabled box must count as false.
  term.wholeWord = IsWindowEnabled(GetDlgItem(window_, kWholeWord)) && IsItemChecked(window_, kWholeWord);
  term.matchCase = IsItemChecked(window_, kMatchCase);
  term.regularExpression = IsItemChecked(window_, kRegularExpression);
  term.colour = colour_.GetColour();
  term.reason = ReasonText();
  return term;
}

void CRedactScriptEditorDlg::InsertListItem(int index) {
  const RedactionScriptLines::Line& line = lines_.GetLine(index);
  // LB_INSERTSTRING puts the row exactly at index even in a sorted list box, which keeps rows and
  // lines_ aligned; LB_ADDSTRING could place it elsewhere.
  SendDlgItemMessageW(window_, kLines, LB_INSERTSTRING, static_cast<WPARAM>(index),
                      reinterpret_cast<LPARAM>(line.term.text.GetData()));
  SendDlgItemMessageW(window_, kLines, LB_SETITEMDATA, static_cast<WPARAM>(index),
                      reinterpret_cast<LPARAM>(line.command));
}

// What a phrase needs of the list's width: its text in the list's font and one average
// character more.
int CRedactScriptEditorDlg::ListWidthOf(const DLString& text) const {
  HWND list = GetDlgItem(window_, kLines);
  HDC dc = GetDC(list);
  if (dc == nullptr) return 0;
  // The text has to be measured in the list's own font, and the earlier font is selected back
  // before the DC is released. A text 120 pixels wide with an average character of 7 gives 127.
  HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0)));
  SIZE size{0, 0};
  GetTextExtentPoint32W(dc, text.GetData(), text.GetLength(), &size);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(list, dc);
  return static_cast<int>(size.cx + metrics.tmAveCharWidth);
}

int CRedactScriptEditorDlg::AddLine(const DLString& text) {
  const SearchTerm term = TermFromControls(text);
  const int index = lines_.Add(term);
  if (index >= 0) {
    InsertListItem(index);
    const int width = ListWidthOf(term.text);
    // A list box does not work out its scroll width from its strings, so the widest row is tracked
    // here. The extent only grows in this method; OnDelete recomputes it.
    if (width > SendDlgItemMessageW(window_, kLines, LB_GETHORIZONTALEXTENT, 0, 0))
      SendDlgItemMessageW(window_, kLines, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(width), 0);
  }
  if (term.reason.GetLength() > 0 &&
      SendDlgItemMessageW(window_, kReason, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>(term.reason.GetData())) == CB_ERR)
    SendDlgItemMessageW(window_, kReason, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(term.reason.GetData()));
  return index;
}

void CRedactScriptEditorDlg::RemoveLine(int index) {
  lines_.Remove(index);
  SendDlgItemMessageW(window_, kLines, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

// An edited phrase takes the place of its line (its entities move to the end of the script); an
// emptied phrase leaves the line as it was.
void CRedactScriptEditorDlg::WriteBackEditedLine() {
  const int edited = edited_;
  edited_ = -1;
  const DLString phrase = Phrase();
  if (edited < 0 || edited >= lines_.GetCount() || phrase.GetLength() == 0) return;
  // Removal comes first: lines_ refuses a line equal to one it holds, so an unchanged phrase would
  // otherwise clash with itself. If the edited phrase now equals a different line, nothing is
  // added and the list is one shorter.
  RemoveLine(edited);
  AddLine(phrase);
}

void CRedactScriptEditorDlg::ShowLine(int index) {
  const SearchTerm& line = lines_.GetLine(index).term;
  SetDlgItemTextW(window_, kPhrase, line.text.GetData());
  CheckItem(window_, kMatchCase, line.matchCase);
  CheckItem(window_, kWholeWord, line.wholeWord);
  CheckItem(window_, kRegularExpression, line.regularExpression);
  colour_.SetColour(line.colour);
  SelectReason(line.reason, true);
  // LB_SETCURSEL sends no LBN_SELCHANGE, so selecting the row here does not lead back into
  // OnSelectionChange.
  SendDlgItemMessageW(window_, kLines, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  edited_ = index;
}

void CRedactScriptEditorDlg::OnSelectionChange() {
  int selected = Selected();
  if (selected >= 0) {
    // Rows can shift during the write back, so the clicked line is remembered by its command
    // pointer. Example: row 0 was edited into a duplicate of another line and row 2 is clicked;
    // row 0 vanishes and the clicked line is found at 1. The write back must also come before
    // ShowLine, which overwrites the controls it reads.
    const CRedactionCommand* chosen = lines_.GetLine(selected).command;
    if (edited_ >= 0 && edited_ != selected) {
      WriteBackEditedLine();
      selected = lines_.IndexOf(chosen);
    }
    if (selected >= 0) ShowLine(selected);
  }
  UpdateStates();
}

void CRedactScriptEditorDlg::Tell(unsigned stringId, int focus) {
  MessageBoxW(window_, ShellString(stringId).GetData(), u"", MB_OK);
  SetFocus(GetDlgItem(window_, focus));
}

void CRedactScriptEditorDlg::OnAdd() {
  const DLString phrase = Phrase();
  if (phrase.GetLength() == 0) {
    Tell(kEnterPhrase, kPhrase);
    return;
  }
  AddLine(phrase);
  // Deselecting ends the editing of the old row; the new phrase was added beside it, not in its
  // place.
  SendDlgItemMessageW(window_, kLines, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  edited_ = -1;
  const DLString reason = ReasonText();
  SetDlgItemTextW(window_, kPhrase, u"");
  SetFocus(GetDlgItem(window_, kPhrase));
  if (setup_.options != nullptr && reason.GetLength() > 0) setup_.options->AddReason(reason, true);
  UpdateStates();
}

void CRedactScriptEditorDlg::OnDelete() {
  const int selected = Selected();
  if (selected < 0) return;
  RemoveLine(selected);
  int widest = 0;
  for (int i = 0; i < lines_.GetCount(); ++i) widest = std::max(widest, ListWidthOf(lines_.GetLine(i).term.text));
  SendDlgItemMessageW(window_, kLines, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest), 0);
  edited_ = -1;
  SetDlgItemTextW(window_, kPhrase, u"");
  SendDlgItemMessageW(window_, kReason, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  SetDlgItemTextW(window_, kReason, u"");
  if (lines_.GetCount() > 0) {
    // Selects the row that moved up, or the last one: deleting index 2 of three rows leaves two
    // and gives min(2, 1) = 1.
    ShowLine(std::min(selected, lines_.GetCount() - 1));
    SetFocus(GetDlgItem(window_, kLines));
  } else {
    SetFocus(GetDlgItem(window_, kPhrase));
  }
  UpdateStates();
}

void CRedactScriptEditorDlg::OnOk() {
  const DLString phrase = Phrase();
  if (lines_.GetCount() > 0) {
    // A selected row means the controls may hold an edit of it, so it is replaced; without a
    // selection a typed phrase is a new line. With no lines at all, OnAdd below does the work and
    // also records the reason in the options.
    if (Selected() >= 0) {
      WriteBackEditedLine();
    } else if (phrase.GetLength() > 0) {
      AddLine(phrase);
    }
    EndDialog(window_, IDOK);
    return;
  }
  if (phrase.GetLength() == 0) {
    Tell(kEnterAtLeastOnePhrase, kPhrase);
    return;
  }
  OnAdd();
  EndDialog(window_, IDOK);
}

void CRedactScriptEditorDlg::OnImport() {
  static constexpr char16_t kFilter[] = u"Text Files (*.txt)\0*.txt\0All files (*.*)\0*.*\0";
  std::u16string file(1024, u'\0');
  OPENFILENAMEW choice{};
  choice.lStructSize = sizeof(choice);
  choice.hwndOwner = window_;
  choice.lpstrFilter = kFilter;
  choice.nFilterIndex = 1;
  choice.lpstrFile = file.data();
  choice.nMaxFile = static_cast<DWORD>(file.size());
  choice.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
  if (!GetOpenFileNameW(&choice)) return;
  std::vector<DLString> words;
  if (!ReadWordListFile(DLString(file.c_str()), words)) {
    Tell(kCannotOpenFile, kPhrase);
    return;
  }
  std::vector<SearchTerm> terms;
  // Each word becomes a line with the options, colour and reason the controls show now.
  for (const DLString& word : words) terms.push_back(TermFromControls(word));
  lines_.AddAll(terms);
  // The list is filled again in one pass: a long word list would otherwise be placed line by line.
  SendDlgItemMessageW(window_, kLines, LB_RESETCONTENT, 0, 0);
  for (int i = 0; i < lines_.GetCount(); ++i) InsertListItem(i);
  edited_ = -1;
  UpdateStates();
}

}  // namespace OXU
