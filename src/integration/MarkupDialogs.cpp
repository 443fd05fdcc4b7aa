// The operations of the plug-in's dialogs, with the three small dialogs (naming, closing
// markups open for review, the publish option) and the message boxes.
#include "integration/MarkupDialogs.h"

#include "http/HttpStrings.h"
#include "http/Logger.h"
#include "integration/DMSDataAccessor.h"
#include "integration/DialogPlacement.h"
#include "integration/DocData.h"
#include "integration/MarkupOpenDialog.h"
#include "integration/PluginStrings.h"
#include "platform/res/ResourceWindows.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"

namespace integration {
namespace {

constexpr int kSaveAsTemplate = 109;
constexpr int kNameField = 205;
// Characters the name field accepts; the buffer that reads it is one unit longer, for the
// terminating zero.
constexpr int kMaxNameLength = 259;
constexpr int kCloseTemplate = 110;
constexpr int kCloseList = 203;
constexpr int kMaxClosed = 1024;
constexpr int kOptionTemplate = 201;
constexpr int kSaveToFile = 207;
constexpr int kEmail = 208;

void Trace(const std::u16string& text) { http::Logger::GetInstance().Log(http::kTrace, text); }

// The state a dialog procedure reaches through DWLP_USER.
template <class State>
State* StateOf(HWND dialog, UINT message, LPARAM lParam) {
  // The pointer arrives once, as the parameter of WM_INITDIALOG, and is kept in the dialog for
  // later messages. Messages sent before that one, such as WM_SETFONT, find null here, which is
  // why the procedures return FALSE on a null state.
  if (message == WM_INITDIALOG) SetWindowLongPtrW(dialog, DWLP_USER, lParam);
  return reinterpret_cast<State*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

// The state may live on the caller's stack because the call returns only after the dialog has
// ended. The active window is the parent; the owner held in the state serves only for centring.
template <class State>
INT_PTR Run(int templateId, DLGPROC procedure, State& state) {
  return DialogBoxParamW(http::OwnModule(), MAKEINTRESOURCEW(templateId), GetActiveWindow(), procedure,
                         reinterpret_cast<LPARAM>(&state));
}

// CMarkupSaveAsDialog: mode 0 names a markup or stamp template, mode 1 a DXF export.
struct CMarkupSaveAsDialog {
  HWND owner;
  int mode;
  std::u16string name;

  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = StateOf<CMarkupSaveAsDialog>(dialog, message, lParam);
    if (self == nullptr) return FALSE;
    if (message == WM_INITDIALOG) {
      SetWindowTextW(dialog, LoadPluginString(self->mode == 1 ? kSaveAsDxfCaption : kSaveAsCaption).c_str());
      SendDlgItemMessageW(dialog, kNameField, EM_LIMITTEXT, kMaxNameLength, 0);
      CenterOnOwner(dialog, self->owner);
      SetFocus(GetDlgItem(dialog, kNameField));
      // FALSE keeps the focus just given to the name field; TRUE would let the system choose the
      // first control.
      return FALSE;
    }
    if (message != WM_COMMAND) return FALSE;
    if (LOWORD(wParam) == IDOK) {
      char16_t text[kMaxNameLength + 1] = {};
      GetDlgItemTextW(dialog, kNameField, text, kMaxNameLength + 1);
      // The text is taken as typed, so OK on an empty field yields an empty name.
      self->name = text;
    } else if (LOWORD(wParam) == IDCANCEL) {
      self->name.clear();
    } else {
      return FALSE;
    }
    EndDialog(dialog, LOWORD(wParam));
    return TRUE;
  }
};

// CMarkupCloseForReviewDialog: the display names in a list box; the positions chosen in
// ascending order.
struct CMarkupCloseForReviewDialog {
  HWND owner;
  std::vector<std::u16string> names;
  std::vector<int> selected;

  // Turns the selected rows into indices of `names`. On an error the count is negative, the loop
  // does not run and the selection is empty.
  void Collect(HWND dialog) {
    int chosen[kMaxClosed];
    const auto count = SendDlgItemMessageW(dialog, kCloseList, LB_GETSELITEMS, kMaxClosed, reinterpret_cast<LPARAM>(chosen));
    selected.clear();
    for (LRESULT i = 0; i < count; ++i)
      selected.push_back(static_cast<int>(SendDlgItemMessageW(dialog, kCloseList, LB_GETITEMDATA, chosen[i], 0)));
  }

  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = StateOf<CMarkupCloseForReviewDialog>(dialog, message, lParam);
    if (self == nullptr) return FALSE;
    if (message == WM_INITDIALOG) {
      for (size_t i = 0; i < self->names.size(); ++i) {
        // The row a name lands in need not be its index when the list box sorts. With "b" and "a"
        // in a sorting box, "a" lands in row 0, yet its item data is 1, which is what Collect
        // reads back.
        const auto at = SendDlgItemMessageW(dialog, kCloseList, LB_ADDSTRING, 0,
                                            reinterpret_cast<LPARAM>(self->names[i].c_str()));
        SendDlgItemMessageW(dialog, kCloseList, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(i));
      }
      CenterOnOwner(dialog, self->owner);
      return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    // The list also sends WM_COMMAND, with its notification code in the high word; just the
    // double-click counts as OK.
    const bool doubleClick = LOWORD(wParam) == kCloseList && HIWORD(wParam) == LBN_DBLCLK;
    if (LOWORD(wParam) == IDOK || doubleClick) {
      self->Collect(dialog);
      EndDialog(dialog, IDOK);
      return TRUE;
    }
    if (LOWORD(wParam) == IDCANCEL) {
      self->selected.clear();
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    }
    return FALSE;
  }
};

// CExportOptionDialog: writes the pair of delivery parameters of its kind.
struct CExportOptionDialog {
  HWND owner;
  int kind;
  DocData* document;

  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Both tables are indexed by `kind`: 0 CSF, 1 PDF, 2 TIF, 3 text compare report. Their order
    // has to match each other and the numbers passed to RunExportOptionDialog.
    static const char16_t* const kToFile[] = {
        u"genericintegration_exportcsftofile", u"genericintegration_exportpdftofile",
        u"genericintegration_exporttiftofile", u"genericintegration_outputtextcomparereporttofile"};
    static const char16_t* const kByMail[] = {
        u"genericintegration_exportcsfthruemail", u"genericintegration_exportpdfthruemail",
        u"genericintegration_exporttifthruemail", u"genericintegration_outputtextcomparereportthruemail"};
    auto* self = StateOf<CExportOptionDialog>(dialog, message, lParam);
    if (self == nullptr) return FALSE;
    if (message == WM_INITDIALOG) {
      CheckDlgButton(dialog, kSaveToFile, BST_CHECKED);
      CenterOnOwner(dialog, self->owner);
      return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    if (LOWORD(wParam) == IDOK) {
      const bool toFile = IsDlgButtonChecked(dialog, kSaveToFile) == BST_CHECKED;
      // Both parameters are written, so a choice from an earlier run cannot leave the two set at
      // once. For kind 1 with the file button checked, "genericintegration_exportpdftofile"
      // becomes "true" and "genericintegration_exportpdfthruemail" becomes "false"; Cancel leaves
      // both as they were.
      self->document->SetParam(toFile ? kToFile[self->kind] : kByMail[self->kind], u"true");
      self->document->SetParam(toFile ? kByMail[self->kind] : kToFile[self->kind], u"false");
    } else if (LOWORD(wParam) != IDCANCEL) {
      return FALSE;
    }
    EndDialog(dialog, LOWORD(wParam));
    return TRUE;
  }
};

// Whatever is not IDOK counts as 1, a dialog that could not be opened included.
int Outcome(INT_PTR result) { return result == IDOK ? 0 : 1; }

}  // namespace

void MarkupDialogs::Message(unsigned text, unsigned caption) {
  MessageBoxW(owner_, LoadPluginString(text).c_str(), LoadPluginString(caption).c_str(), MB_OK);
}

void MarkupDialogs::ShowNameExistsMessage(DocData*) { Message(kNameExists, kNameExistsCaption); }
void MarkupDialogs::ShowNameInvalidMessage(DocData*) { Message(kNameInvalid, kNameInvalidCaption); }
void MarkupDialogs::ShowNoMoreMarkupsMessage(DocData*, bool forReview) {
  Message(forReview ? kNoMoreForReview : kNoMoreForEdit, kNoMoreCaption);
}

// Display names, authors and dates of the entries; an empty author or an unreadable date of
// any entry leaves that column out.
int MarkupDialogs::RunOpenDialog(DocData* document, const std::vector<std::u16string>& nativeNames, int mode,
                                 std::vector<int>& positions) {
  positions.clear();
  DMSDataAccessor& accessor = document->Accessor();
  std::vector<std::u16string> names, authors;
  std::vector<int64_t> dates;
  bool withAuthors = true, withDates = true;
  for (const std::u16string& nativeName : nativeNames) {
    std::u16string display, author;
    int64_t date = 0;
    // A missing display name ends the operation, while a missing author or date costs just its
    // column.
    if (!accessor.GetMarkupDisplayName(nativeName, &display)) {
      document->SetErrorMessage(LoadPluginString(kNoMarkupDisplayName));
      return -1;
    }
    names.push_back(display);
    // Once one author is missing, the flag stops further author queries; the dates below work the
    // same way, with 0 or less counting as unreadable.
    if (withAuthors && (!accessor.GetMarkupAuthor(nativeName, &author) || author.empty())) withAuthors = false;
    if (withDates && (!accessor.GetMarkupDate(nativeName, &date) || date < 1)) {
      Trace(u"invalid date");
      withDates = false;
    }
    // Added even when empty, so that index i means the same entry in all three vectors.
    authors.push_back(author);
    dates.push_back(date);
  }
  // An empty vector tells the dialog to leave the column out, so one gap drops the values already
  // gathered.
  if (!withAuthors) authors.clear();
  if (!withDates) dates.clear();
  CMarkupOpenDialog dialog(owner_, static_cast<CMarkupOpenDialog::Mode>(mode), std::move(names), std::move(authors),
                           std::move(dates), document->GetParam(u"dateformat"), document->GetParam(u"helpfile"));
  if (dialog.DoModal(GetActiveWindow()) != IDOK) return 1;
  positions = dialog.Selected();
  return 0;
}

int MarkupDialogs::ShowMarkupOpenDialog(DocData* document, const std::vector<std::u16string>& nativeNames,
                                        std::vector<std::u16string>& selected, bool forReview) {
  selected.clear();
  std::vector<int> positions;
  const int result = RunOpenDialog(document, nativeNames, forReview ? 1 : 0, positions);
  // Positions come in the order of the rows on screen, which may have been sorted: {2, 0} puts the
  // third native name before the first. After a cancel or a failure there are none.
  for (const int position : positions) selected.push_back(nativeNames[static_cast<size_t>(position)]);
  return result;
}

int MarkupDialogs::ShowOpenStampTemplateDialog(DocData* document, const std::vector<std::u16string>& nativeNames,
                                               std::u16string* selected, bool selectStampFile) {
  selected->clear();
  std::vector<int> positions;
  const int result = RunOpenDialog(document, nativeNames, selectStampFile ? 3 : 2, positions);
  // These modes allow a single selected row, so the loop runs at most once. OK with no row
  // selected returns 0 and leaves `selected` empty.
  for (const int position : positions) *selected = nativeNames[static_cast<size_t>(position)];
  return result;
}

// `selectedIndices` is written only on OK and otherwise keeps what the caller put there. Its
// values index `nativeNames`, because `dialog.names` is filled in the same order.
int MarkupDialogs::ShowCloseForReviewDialog(DocData* document, const std::vector<std::u16string>& nativeNames,
                                            std::vector<int>& selectedIndices) {
  CMarkupCloseForReviewDialog dialog{owner_, {}, {}};
  for (const std::u16string& nativeName : nativeNames) {
    std::u16string display;
    if (!document->Accessor().GetMarkupDisplayName(nativeName, &display)) return -1;
    dialog.names.push_back(display);
  }
  if (Run(kCloseTemplate, &CMarkupCloseForReviewDialog::Procedure, dialog) != IDOK) return 1;
  selectedIndices = dialog.selected;
  return 0;
}

// `name` changes only on OK; a cancel leaves the caller's text alone.
int MarkupDialogs::RunSaveAsDialog(int mode, std::u16string* name) {
  CMarkupSaveAsDialog dialog{owner_, mode, {}};
  if (Run(kSaveAsTemplate, &CMarkupSaveAsDialog::Procedure, dialog) != IDOK) return 1;
  *name = dialog.name;
  return 0;
}

int MarkupDialogs::ShowSaveAsDialog(DocData*, std::u16string* name) { return RunSaveAsDialog(0, name); }
int MarkupDialogs::ShowSaveAsDXFDialog(DocData*, std::u16string* name) { return RunSaveAsDialog(1, name); }
int MarkupDialogs::ShowStampTemplateSaveAsDialog(DocData*, std::u16string* name) {
  Trace(u"ShowStampTemplateSaveAsDialog called");
  return RunSaveAsDialog(0, name);
}

// The dialog writes the choice straight into `document`, so 0 means the delivery parameters are
// already set.
int MarkupDialogs::RunExportOptionDialog(DocData* document, int kind) {
  CExportOptionDialog dialog{owner_, kind, document};
  return Outcome(Run(kOptionTemplate, &CExportOptionDialog::Procedure, dialog));
}

int MarkupDialogs::ShowExportCSFOptionDialog(DocData* document) { return RunExportOptionDialog(document, 0); }
int MarkupDialogs::ShowExportPDFOptionDialog(DocData* document) { return RunExportOptionDialog(document, 1); }
int MarkupDialogs::ShowExportTIFOptionDialog(DocData* document) { return RunExportOptionDialog(document, 2); }
int MarkupDialogs::ShowTextCompareReportOptionDialog(DocData* document) { return RunExportOptionDialog(document, 3); }

}  // namespace integration
