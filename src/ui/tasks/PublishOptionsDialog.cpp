/*
 * Runs a publish options dialog and moves values between a COXExportSettings record and the
 * dialog's controls. DoModal passes the object to Procedure, which sets window_ and page_, calls
 * the derived OnInitDialog, and afterwards offers it each command before handling OK, Cancel, help
 * and banners itself. The Fill methods carry the record into the controls and the Apply methods
 * carry the controls back, which is work for OnPublish while the window still exists. The control
 * helpers work through window_, so they are of use only from WM_INITDIALOG until DoModal returns.
 */
#include "ui/tasks/PublishOptionsDialog.h"

#include <vector>

#include "platform/res/ResourceWindows.h"
#include "platform/win/Accessibility.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/customisation/export/COXExportSettings.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/PageRanges.h"
#include "ui/shell/ShellModule.h"
#include "ui/tasks/IExportHost.h"

namespace OXU {

namespace {

constexpr unsigned kInvalidPasswordCaption = 1069;
constexpr unsigned kBlankPassword = 1071;
constexpr unsigned kPasswordMismatch = 1072;
constexpr unsigned kInvalidRangeCaption = 1088;
constexpr unsigned kInvalidRange = 1089;
constexpr unsigned kFinalizeSuffix = 3279;
constexpr unsigned kDraftSuffix = 3280;
// The position in this array is the colour mode kept in the settings: mode 1 shows string 138.
// ApplyColouring stores the list index, so reordering would change what stored modes mean.
constexpr unsigned kColourModes[] = {137, 138, 139};

}  // namespace

intptr_t PublishOptionsDialog::DoModal(HWND parent) {
  parent_ = parent != nullptr ? parent : host_.GetDialogParent();
  const intptr_t result = DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(templateId_), parent_, &Procedure,
                                          reinterpret_cast<LPARAM>(this));
  window_ = nullptr;
  return result;
}

INT_PTR PublishOptionsDialog::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<PublishOptionsDialog*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  if (message == WM_INITDIALOG) {
    // window_ and page_ have to be ready before OnInitDialog, because the Fill methods use them.
    // Filling the page range edit even sends EN_CHANGE back through here to OnCommand while
    // OnInitDialog is still running.
    self->window_ = dialog;
    self->page_ = COXPageInfo();
    self->host_.GetCurrentPageInfo(self->page_);
    self->OnInitDialog();
    CentreOverWindow(dialog, self->parent_);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  const int notification = HIWORD(wParam);
  // The derived dialog is asked first and can take over even OK or Cancel. What it leaves goes on
  // only as BN_CLICKED, so other notifications never reach the branches below.
  if (self->OnCommand(id, notification)) return TRUE;
  if (notification != BN_CLICKED) return FALSE;
  if (id == IDOK) {
    if (self->OnPublish()) EndDialog(dialog, IDOK);
    return TRUE;
  }
  if (id == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  if (id == self->buttons_.help) {
    self->host_.ShowHelp(self->buttons_.helpContext);
    return TRUE;
  }
  if (self->buttons_.banners != 0 && id == self->buttons_.banners) {
    self->host_.EditBanners(self->buttons_.printBanners);
    self->OnBannersEdited();
    return TRUE;
  }
  return FALSE;
}

void PublishOptionsDialog::Check(int id, bool on) { CheckDlgButton(window_, id, on ? BST_CHECKED : BST_UNCHECKED); }

bool PublishOptionsDialog::IsChecked(int id) const { return IsDlgButtonChecked(window_, id) == BST_CHECKED; }

bool PublishOptionsDialog::IsEnabled(int id) const { return IsWindowEnabled(GetDlgItem(window_, id)) != FALSE; }

void PublishOptionsDialog::Enable(std::initializer_list<int> ids, bool on) {
  for (int id : ids) EnableWindow(GetDlgItem(window_, id), on ? TRUE : FALSE);
}

void PublishOptionsDialog::Show(std::initializer_list<int> ids, bool on) {
  for (int id : ids) ShowWindow(GetDlgItem(window_, id), on ? SW_SHOW : SW_HIDE);
}

void PublishOptionsDialog::Warn(unsigned textId, unsigned captionId) { Warn(ShellString(textId), captionId); }

void PublishOptionsDialog::Warn(const DLString& text, unsigned captionId) {
  MessageBoxW(window_, text.GetData(), ShellString(captionId).GetData(), MB_OK | MB_ICONWARNING);
}

void PublishOptionsDialog::FocusAndSelect(int id) {
  HWND edit = GetDlgItem(window_, id);
  SetFocus(edit);
  SendMessageW(edit, EM_SETSEL, 0, -1);
}

void PublishOptionsDialog::FillList(int id, std::initializer_list<unsigned> stringIds, int selected) {
  HWND list = GetDlgItem(window_, id);
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  for (unsigned stringId : stringIds)
    SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ShellString(stringId).GetData()));
  SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

int PublishOptionsDialog::Selection(int id) const {
  return static_cast<int>(SendDlgItemMessageW(window_, id, CB_GETCURSEL, 0, 0));
}

bool PublishOptionsDialog::OnPaperOrPagesCommand(const PaperIds& paper, const PagesIds& pages, int id,
                                                 int notification) {
  if (id == pages.edit && notification == EN_CHANGE) {
    OnPageRangeTyped(pages);
    return true;
  }
  if (notification != BN_CLICKED) return false;
  if (id == paper.useDefault || id == paper.fitTo) {
    OnPaperChoice(paper);
    return true;
  }
  if (id == pages.all || id == pages.current || id == pages.designated) {
    OnPagesChoice(pages, id);
    return true;
  }
  return false;
}

// ---- paper

void PublishOptionsDialog::FillPaper(const PaperIds& ids, const COXExportSettings& settings) {
  // Index n of the list stands for entry n of GetPageSizes, which ApplyPaper relies on, so the
  // combo box must not sort its entries.
  HWND list = GetDlgItem(window_, ids.list);
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  const auto& sizes = settings.GetPageSizes();
  for (const auto& size : sizes) SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(size->GetName().GetData()));
  const int count = static_cast<int>(sizes.size());
  // The first size is the fallback. CustomPageSizeIndex counts from 1, so 3 selects list index 2,
  // while 0 or a number beyond the list leaves the fallback selected.
  SendMessageW(list, CB_SETCURSEL, 0, 0);
  if (settings.CustomPageSizeIndex >= 1 && settings.CustomPageSizeIndex <= count)
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(settings.CustomPageSizeIndex - 1), 0);
  const bool custom = count > 0 && settings.UseCustomPageSize != 0;
  Check(ids.fitTo, custom);
  Check(ids.useDefault, !custom);
  Enable({ids.list}, custom);
  Enable({ids.fitTo}, count > 0);
}

void PublishOptionsDialog::OnPaperChoice(const PaperIds& ids) { Enable({ids.list}, IsChecked(ids.fitTo)); }

// Clears the custom size first, so the early return leaves the default paper. CustomPageSizeIndex
// is not touched then, and the next FillPaper can preselect the earlier size. Choosing the third
// entry gives selected 2, copies the measures of sizes[2] and stores index 3.
void PublishOptionsDialog::ApplyPaper(const PaperIds& ids, COXExportSettings& settings) {
  settings.UseCustomPageSize = 0;
  settings.CustomPageWidth = settings.CustomPageHeight = 0.0;
  const int selected = Selection(ids.list);
  const auto& sizes = settings.GetPageSizes();
  if (!IsChecked(ids.fitTo) || selected < 0 || selected >= static_cast<int>(sizes.size())) return;
  settings.CustomPageWidth = sizes[selected]->GetWidth();
  settings.CustomPageHeight = sizes[selected]->GetHeight();
  settings.UseCustomPageSize = 1;
  settings.CustomPageSizeIndex = selected + 1;
}

// Converts with the page's own toInches factor: 210 by 297 at 0.03937 gives "8.27 x 11.69 in".
DLString PublishOptionsDialog::PageSizeLabel() const {
  DLString label;
  label.Format(u"%.2f%s%.2f%s", page_.width * page_.toInches, u" x ", page_.height * page_.toInches, u" in");
  return label;
}

void PublishOptionsDialog::ShowPageSize(const PaperIds& ids, const DLString& label) {
  SetDlgItemTextW(window_, ids.label, label.GetData());
  HWND choice = GetDlgItem(window_, ids.useDefault);
  DLString name = DialogItemText(window_, ids.useDefault);
  name += label;
  oxu::win::SetAccessibleProperty(choice, u"Name", std::u16string(name.GetData()));
  // Sent after the new name is set, because accessibility clients that react to the event read the
  // name again.
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, choice, OBJID_CLIENT, CHILDID_SELF);
}

// ---- output pages

void PublishOptionsDialog::FillPages(const PagesIds& ids, const COXExportSettings& settings) {
  const std::initializer_list<int> group = {ids.frame, ids.all, ids.current, ids.designated, ids.edit, ids.example};
  DLString range;
  const bool designated = page_.pageCount >= 2 && !settings.GetSelectedPages().empty() && settings.FormatPageList(range);
  Check(ids.all, !designated);
  Check(ids.current, false);
  Check(ids.designated, designated);
  // This switches the edit and the example on along with the group, so the narrower Enable at the
  // end has to follow it. With fewer than two pages the whole group stays disabled and All
  // checked.
  Enable(group, page_.pageCount >= 2);
  if (page_.pageCount < 2) return;
  if (designated) SetDlgItemTextW(window_, ids.edit, range.GetData());
  Enable({ids.edit, ids.example}, designated);
}

void PublishOptionsDialog::OnPagesChoice(const PagesIds& ids, int clicked) {
  const bool designated = clicked == ids.designated;
  Enable({ids.edit, ids.example}, designated);
  if (designated) FocusAndSelect(ids.edit);
}

void PublishOptionsDialog::OnPageRangeTyped(const PagesIds& ids) {
  DLString clean = DialogItemText(window_, ids.edit);
  // Setting the cleaned text below raises EN_CHANGE again; that nested call ends here, since the
  // filter then has nothing to change.
  if (!FilterPageRangeText(clean)) return;
  DWORD end = 0;
  // Read before the text is replaced, because SetDlgItemTextW puts the caret back at the start.
  // The step back by one fits a single refused character: typed third, it leaves end at 3 and the
  // caret goes to 2.
  SendDlgItemMessageW(window_, ids.edit, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&end));
  SetDlgItemTextW(window_, ids.edit, clean.GetData());
  const WPARAM caret = end > 0 ? end - 1 : 0;
  SendDlgItemMessageW(window_, ids.edit, EM_SETSEL, caret, static_cast<LPARAM>(caret));
}

// The stored selection is emptied and written before the choice is looked at, so All, or a current
// page that is not known, leaves it empty. So does a range that fails to parse; the user is warned
// and the false result lets OnPublish keep the dialog open.
bool PublishOptionsDialog::ApplyPages(const PagesIds& ids, COXExportSettings& settings) {
  std::vector<int> pages;
  settings.SetSelectedPages(pages);
  settings.WriteXml();
  bool good = true;
  if (IsChecked(ids.designated)) {
    // A text set without typing keeps what the filter would have dropped.
    DLString typed = DialogItemText(window_, ids.edit, kPageRangeLength);
    FilterPageRangeText(typed);
    good = ParsePageRange(typed, page_.pageCount, pages);
    if (good) {
      settings.SetSelectedPages(pages);
    } else {
      Warn(kInvalidRange, kInvalidRangeCaption);
    }
  } else if (IsChecked(ids.current) && page_.pageNumber > 0) {
    // The current page is stored counting from 0 while pageNumber counts from 1: page 5 is stored
    // as 4.
    settings.SetSelectedPages({page_.pageNumber - 1});
  }
  settings.WriteXml();
  return good;
}

// ---- password

void PublishOptionsDialog::FillPassword(const PasswordIds& ids, int32_t passwordProtected) {
  Check(ids.protect, passwordProtected != 0);
  Enable({ids.password, ids.confirm}, passwordProtected != 0);
}

void PublishOptionsDialog::OnPasswordProtect(const PasswordIds& ids) {
  Enable({ids.password, ids.confirm}, IsChecked(ids.protect));
}

// The password is emptied at once and set only after both checks have passed, so a failure never
// leaves an old one with the caller. A protect box that is checked but disabled counts as no
// protection and gives true.
bool PublishOptionsDialog::ReadPassword(const PasswordIds& ids, DLString& password) {
  password.Empty();
  if (!IsChecked(ids.protect) || !IsEnabled(ids.protect)) return true;
  const DLString typed = DialogItemText(window_, ids.password, kPasswordLength);
  const DLString confirmed = DialogItemText(window_, ids.confirm, kPasswordLength);
  if (typed.GetLength() == 0) {
    Warn(kBlankPassword, kInvalidPasswordCaption);
    return false;
  }
  if (typed.Compare(confirmed.GetData()) != 0) {
    Warn(kPasswordMismatch, kInvalidPasswordCaption);
    return false;
  }
  password = typed;
  return true;
}

// ---- layering

bool PublishOptionsDialog::LayersAvailable() const {
  IExportHost::Parameter enabled;
  return host_.GetLayerCount() > 0 && host_.GetParameter(u"enablelayers", enabled) && enabled.flag;
}

// Mode 3 checks Visible and any other value All, so a record with layering off still shows a
// choice. It is set before the early return and thus shows in a disabled group too.
void PublishOptionsDialog::FillLayering(const LayeringIds& ids, bool on, int32_t mode) {
  Check(ids.visible, mode == 3);
  Check(ids.all, mode != 3);
  if (!LayersAvailable()) {
    Enable({ids.layering, ids.all, ids.visible}, false);
    return;
  }
  Check(ids.layering, on);
  Enable({ids.all, ids.visible}, on);
}

// Besides reading the mode it enables or disables the two choices to match the layering box, so it
// can serve a click on that box as well as the final reading.
int32_t PublishOptionsDialog::LayeringFromControls(const LayeringIds& ids) {
  const bool on = IsChecked(ids.layering);
  Enable({ids.all, ids.visible}, on);
  if (!on) return 0;
  return IsChecked(ids.visible) ? 3 : 2;
}

// ---- colouring

void PublishOptionsDialog::FillColouring(const ColouringIds& ids, const COXExportSettings& settings) {
  FillList(ids.documentList, {kColourModes[0], kColourModes[1], kColourModes[2]}, settings.VectorColorMode);
  FillList(ids.markupList, {kColourModes[0], kColourModes[1], kColourModes[2]}, settings.MarkupColorMode);
  Enable({ids.markupLabel, ids.markupList}, host_.IsMarkupOpen());
}

void PublishOptionsDialog::ApplyColouring(const ColouringIds& ids, COXExportSettings& settings) {
  // One list sets both vector and raster colour. The markup list is read even while disabled,
  // which writes back the mode it was filled with.
  settings.VectorColorMode = settings.RasterColorMode = Selection(ids.documentList);
  settings.MarkupColorMode = Selection(ids.markupList);
}

// ---- rotation

void PublishOptionsDialog::FillRotation(const RotationIds& ids, const COXExportSettings& settings) {
  Check(ids.check, (settings.ViewStateExports & 1) != 0);
  if (!host_.HasRotatedPages()) Enable({ids.check, ids.label, ids.frame}, false);
}

void PublishOptionsDialog::ApplyRotation(const RotationIds& ids, COXExportSettings& settings) {
  // Only bit 0 of ViewStateExports belongs to this group: checking the box turns 6 into 7 and
  // clearing it turns 7 into 6, with the other bits kept.
  settings.ViewStateExports = IsChecked(ids.check) ? settings.ViewStateExports | 1 : settings.ViewStateExports & ~1;
}

// ---- markup reports

bool PublishOptionsDialog::FillReports(const ReportIds& ids, const COXExportSettings& settings) {
  // The boxes take the stored values before any is disabled. ApplyReports looks at the check and
  // not at the enabled state, so a setting the current document cannot use survives publishing.
  Check(ids.changemarks, settings.OutputChangemarks != 0);
  Check(ids.redactions, settings.OutputRedactionInfo != 0);
  if (!host_.IsMarkupOpen()) {
    Enable({ids.frame, ids.changemarks, ids.redactions}, false);
    return false;
  }
  const ExportDocumentFacts facts = host_.GetDocumentFacts();
  if (!facts.hasChangemarks) Enable({ids.changemarks}, false);
  if (!host_.HasActiveDocument() || !facts.hasPendingRedactions) Enable({ids.redactions}, false);
  return true;
}

void PublishOptionsDialog::ApplyReports(const ReportIds& ids, COXExportSettings& settings) {
  settings.OutputChangemarks = IsChecked(ids.changemarks) ? 1 : 0;
  settings.OutputRedactionInfo = IsChecked(ids.redactions) ? 1 : 0;
}

// ---- output choice

void PublishOptionsDialog::FillOutputChoice(const ChoiceIds& ids, const COXExportSettings& settings) {
  // Without the offer the group is neither shown nor filled, and ApplyOutputChoice likewise leaves
  // OutputDestination as stored.
  if (!outputChoice_) return;
  Show({ids.frame, ids.fileOnly, ids.email}, true);
  Check(ids.email, settings.OutputDestination == 1);
  Check(ids.fileOnly, settings.OutputDestination != 1);
}

void PublishOptionsDialog::ApplyOutputChoice(const ChoiceIds& ids, COXExportSettings& settings) {
  if (!outputChoice_) return;
  if (IsChecked(ids.email)) settings.OutputDestination = 1;
  else if (IsChecked(ids.fileOnly)) settings.OutputDestination = 0;
}

// Appends to the caption the window has now, so it should run once per opening; a second call
// would add a second suffix.
void PublishOptionsDialog::AddCaptionSuffix(const COXExportSettings& settings) {
  if (!host_.GetDocumentFacts().hasPendingRedactions) return;
  const int length = GetWindowTextLengthW(window_);
  std::vector<char16_t> text(static_cast<size_t>(length) + 1, u'\0');
  GetWindowTextW(window_, text.data(), length + 1);
  DLString caption(text.data());
  caption += ShellString(settings.FinalizeRedactions != 0 ? kFinalizeSuffix : kDraftSuffix);
  SetWindowTextW(window_, caption.GetData());
}

}  // namespace OXU
