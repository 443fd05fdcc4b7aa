/*
 * Moves the publish settings between the stored record and the dialog's controls. Opening fills
 * the controls from the record, and publishing writes them back and checks the password and the
 * pages. Changes of type or layering go into the record at once, before any publish. The archive
 * rules read the type list's selection, so that list must be filled before they are applied.
 */
#include "ui/tasks/CPDFExportOptionsDlg.h"

#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "ui/customisation/export/COXPDFExportSettings.h"
#include "ui/tasks/IExportHost.h"

namespace OXU {

namespace {

// The order is stored data: the selected position is saved as PDFCompatibility and position 1 is
// tested as kArchive, so moving an entry changes what saved settings mean.
constexpr unsigned kTypeTexts[] = {3183, 3184, 3185};

}  // namespace

void CPDFExportOptionsDlg::OnInitDialog() {
  FillPaper(kPaper, settings_);
  Check(kBurnIn, settings_.MrkAsPDFAnnotations == 0);
  Check(kAsComments, settings_.MrkAsPDFAnnotations == 1);
  if (!FillReports(kReports, settings_)) Enable({kBurnIn, kAsComments}, false);
  Check(kBookmarks, settings_.DoBookmarks != 0);
  Check(kBlockAttributes, settings_.DoBlockAttributes != 0);
  Check(kHyperlinks, settings_.DoHyperlinks != 0);
  FillList(kType, {kTypeTexts[0], kTypeTexts[1], kTypeTexts[2]}, settings_.PDFCompatibility);
  Check(kRemoveHiddenText, settings_.RemoveHiddenText != 0);
  Check(kFitInsideBanners, settings_.FitInsideBanners != 0);
  Check(kFastWebView, settings_.PDFFastWebView != 0);
  FillPassword(kPassword, settings_.PasswordProtected);
  if (IsArchive()) ApplyArchiveRuleToPassword();
  // Layering is passed as chosen only when switch and mode agree: DoLayers 1 with LayeringMode 0
  // counts as off.
  FillLayering(kLayering, settings_.DoLayers != 0 && (settings_.LayeringMode == 2 || settings_.LayeringMode == 3),
               settings_.LayeringMode);
  FillRotation(kRotation, settings_);
  FillPages(kPages, settings_);
  FillColouring(kColouring, settings_);
  FillOutputChoice(kChoice, settings_);
  ShowPageSize(kPaper, PageSizeLabel());
  AddCaptionSuffix(settings_);
}

void CPDFExportOptionsDlg::ApplyArchiveRuleToPassword() {
  Enable({kPassword.protect, kPassword.password, kPassword.confirm}, false);
  settings_.PasswordProtected = 0;
}

// Without available layers the record keeps its values. Choosing no layering clears DoLayers but
// leaves the last LayeringMode in place.
void CPDFExportOptionsDlg::OnLayering() {
  if (IsArchive()) {
    Enable({kLayering.layering, kLayering.all, kLayering.visible}, false);
    settings_.DoLayers = 0;
    return;
  }
  if (!LayersAvailable()) return;
  Enable({kLayering.layering}, true);
  const int32_t mode = LayeringFromControls(kLayering);
  settings_.DoLayers = mode != 0 ? 1 : 0;
  if (mode != 0) settings_.LayeringMode = mode;
}

// Stored passwords are dropped even between two non-archive types. Protect is enabled before the
// archive test, so leaving the archive type gives it back.
void CPDFExportOptionsDlg::OnTypeChange() {
  OnLayering();
  settings_.PasswordProtected = 0;
  settings_.SetOwnerPassword(DLString());
  settings_.SetUserPassword(DLString());
  Enable({kPassword.protect}, true);
  if (IsArchive()) {
    ApplyArchiveRuleToPassword();
  } else if (IsChecked(kPassword.protect)) {
    Enable({kPassword.password, kPassword.confirm}, true);
  }
}

bool CPDFExportOptionsDlg::OnCommand(int id, int notification) {
  if (id == kType && notification == CBN_SELCHANGE) {
    OnTypeChange();
    return true;
  }
  // Comes before the BN_CLICKED filter, which would swallow other notifications from these
  // controls.
  if (OnPaperOrPagesCommand(kPaper, kPages, id, notification)) return true;
  if (notification != BN_CLICKED) return false;
  if (id == kPassword.protect) {
    OnPasswordProtect(kPassword);
  } else if (id == kLayering.layering) {
    OnLayering();
  } else {
    return false;
  }
  return true;
}

bool CPDFExportOptionsDlg::OnPublish() {
  ApplyPaper(kPaper, settings_);
  settings_.MrkAsPDFAnnotations = IsChecked(kAsComments) ? 1 : 0;
  ApplyReports(kReports, settings_);
  settings_.DoBlockAttributes = IsChecked(kBlockAttributes) ? 1 : 0;
  settings_.DoHyperlinks = IsChecked(kHyperlinks) ? 1 : 0;
  settings_.DoBookmarks = IsChecked(kBookmarks) ? 1 : 0;
  settings_.FitInsideBanners = IsChecked(kFitInsideBanners) ? 1 : 0;
  settings_.RemoveHiddenText = IsChecked(kRemoveHiddenText) ? 1 : 0;
  settings_.PDFCompatibility = Selection(kType);
  settings_.PDFFastWebView = IsChecked(kFastWebView) ? 1 : 0;
  ApplyRotation(kRotation, settings_);
  ApplyColouring(kColouring, settings_);
  OnLayering();
  ApplyOutputChoice(kChoice, settings_);

  // Cleared first and set again only for an accepted, non-empty password, so an old one cannot
  // survive a rejected or blank entry.
  settings_.PasswordProtected = 0;
  settings_.SetOwnerPassword(DLString());
  settings_.SetUserPassword(DLString());
  if (IsArchive()) ApplyArchiveRuleToPassword();
  DLString password;
  const bool passwordGood = ReadPassword(kPassword, password);
  if (passwordGood && password.GetLength() > 0) {
    settings_.PasswordProtected = 1;
    settings_.SetOwnerPassword(password);
    settings_.SetUserPassword(password);
  }
  // Read even after a bad password, so that the page field gets the focus when both are wrong.
  // Settings written above stay in the record when false is returned.
  const bool pagesGood = ApplyPages(kPages, settings_);
  if (!pagesGood) {
    FocusAndSelect(kPages.edit);
  } else if (!passwordGood) {
    FocusAndSelect(kPassword.password);
  }
  return passwordGood && pagesGood;
}

}  // namespace OXU
