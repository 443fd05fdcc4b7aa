#include "ui/tasks/CCSFExportOptionsDlg.h"

#include <ctime>

#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/customisation/export/COXCSFExportSettings.h"
#include "ui/customisation/export/ExpiryDays.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/tasks/CCSFExportChoiceDlgs.h"
#include "ui/tasks/IExportHost.h"
#include "ui/tasks/ZODDateSelectionDlg.h"

namespace OXU {

DLString CCSFExportOptionsDlg::FormatExpiryDate(int64_t moment) {
  const std::time_t time = static_cast<std::time_t>(moment);
  std::tm local{};
  localtime_r(&time, &local);
  char text[16] = {};
  std::strftime(text, sizeof text, "%m/%d/%y", &local);
  DLString date;
  for (const char* c = text; *c != 0; ++c) {
    const char16_t wide = static_cast<char16_t>(*c);
    date.Append(&wide, 1);
  }
  return date;
}

void CCSFExportOptionsDlg::OnInitDialog() {
  FillPaper(kPaper, settings_);
  FillPassword(kPassword, settings_.PasswordProtected);
  FillPermissions();
  FillLayering(kLayering, settings_.LayerSetting == 2 || settings_.LayerSetting == 3, settings_.LayerSetting);
  FillExpiry();
  FillPages(kPages, settings_);
  FillMarkTexts();
  FillOutputChoice(kChoice, settings_);
  ShowPageSize(kPaper, PageSizeLabel());
}

void CCSFExportOptionsDlg::FillPermissions() {
  Check(kPermitPrintCopySave, settings_.PermitPrintCopySave == 1);
  Check(kPermitMeasurement, settings_.PermitMeasurement == 1);
  Check(kPermitMarkup, settings_.PermitMarkup == 1);
  const bool offered = host_.CountRedactions(false) >= 1 && host_.RedactionsNotBurnedIn();
  Enable({kUnredactedView}, offered);
  if (offered) Check(kUnredactedView, settings_.PermitUnredactedView != 0);
}

void CCSFExportOptionsDlg::FillExpiry() {
  Check(kNever, settings_.ExpireDateChoice == 0);
  Check(kOnDate, settings_.ExpireDateChoice == 1);
  Check(kInDays, settings_.ExpireDateChoice == 2);
  fillingDays_ = true;
  SetDlgItemInt(window_, kDays, static_cast<UINT>(settings_.DaysToExpiration), TRUE);
  fillingDays_ = false;
  ShowExpiryChoice();
}

void CCSFExportOptionsDlg::ShowExpiryChoice() {
  const bool onDate = IsChecked(kOnDate);
  const bool inDays = IsChecked(kInDays);
  Enable({kDate, kSetDate}, onDate);
  Enable({kDays, kDaysLabel}, inDays);
  if (!onDate) return;
  if (settings_.ExpirationDate < static_cast<int64_t>(std::time(nullptr)))
    settings_.ExpirationDate = ExpiryDays::ToExpirationTime(1);
  SetDlgItemTextW(window_, kDate, FormatExpiryDate(settings_.ExpirationDate).GetData());
}

void CCSFExportOptionsDlg::PickExpiryDate() {
  SYSTEMTIME date = ZODDateSelectionDlg::LocalDate(static_cast<std::time_t>(settings_.ExpirationDate));
  ZODDateSelectionDlg picker(date);
  if (picker.DoModal(window_) != ZODDateSelectionDlg::kOk) return;
  settings_.ExpirationDate = ExpiryDays::ToExpirationTime(date.wYear, date.wMonth, date.wDay);
  ShowExpiryChoice();
}

void CCSFExportOptionsDlg::OnDaysTyped() {
  if (fillingDays_) return;
  BOOL read = FALSE;
  const int days = static_cast<int>(GetDlgItemInt(window_, kDays, &read, TRUE));
  settings_.DaysToExpiration = days;
  if (days > 0) return;
  settings_.DaysToExpiration = 1;
  fillingDays_ = true;
  SetDlgItemInt(window_, kDays, 1, TRUE);
  fillingDays_ = false;
}

void CCSFExportOptionsDlg::FillMarkTexts() {
  bool editable = false;
  SetDlgItemTextW(window_, kBanner, host_.GetViewBanner(editable).GetData());
  Enable({kBanner}, editable);
  SetDlgItemTextW(window_, kWatermark, host_.GetViewWatermark(editable).GetData());
  Enable({kWatermark}, editable);
}

bool CCSFExportOptionsDlg::OnCommand(int id, int notification) {
  if (id == kDays && notification == EN_CHANGE) {
    OnDaysTyped();
    return true;
  }
  if (OnPaperOrPagesCommand(kPaper, kPages, id, notification)) return true;
  if (notification != BN_CLICKED) return false;
  if (id == kPassword.protect) {
    OnPasswordProtect(kPassword);
  } else if (id == kLayering.layering) {
    if (LayersAvailable()) settings_.LayerSetting = LayeringFromControls(kLayering);
  } else if (id == kNever || id == kOnDate || id == kInDays) {
    settings_.ExpireDateChoice = id == kNever ? 0 : id == kOnDate ? 1 : 2;
    ShowExpiryChoice();
  } else if (id == kSetDate) {
    PickExpiryDate();
  } else {
    return false;
  }
  return true;
}

void CCSFExportOptionsDlg::ChooseRedactionTreatment() {
  settings_.RedactionPasswordProtected = 0;
  settings_.SetRedactionPassword(DLString());
  if (!IsChecked(kUnredactedView) || !IsEnabled(kUnredactedView)) return;
  CCSFExportRedactionOptionsDlg choice(host_);
  if (choice.DoModal(window_) != IDOK || choice.finalize) return;
  settings_.RedactionPasswordProtected = 1;
  settings_.SetRedactionPassword(choice.password);
}

bool CCSFExportOptionsDlg::OnPublish() {
  ApplyPaper(kPaper, settings_);
  settings_.LayerSetting = IsChecked(kLayering.layering) ? (IsChecked(kLayering.visible) ? 3 : 2) : 0;
  Enable({kLayering.all, kLayering.visible}, IsChecked(kLayering.layering));
  settings_.PermitPrintCopySave = IsChecked(kPermitPrintCopySave) ? 1 : 0;
  settings_.PermitMeasurement = IsChecked(kPermitMeasurement) ? 1 : 0;
  settings_.PermitMarkup = IsChecked(kPermitMarkup) ? 1 : 0;
  settings_.PermitUnredactedView = IsChecked(kUnredactedView) ? 1 : 0;
  settings_.ExpireDateChoice = IsChecked(kOnDate) ? 1 : IsChecked(kInDays) ? 2 : 0;
  host_.SetViewWatermark(DialogItemText(window_, kWatermark, kMarkTextLength));
  host_.SetViewBanner(DialogItemText(window_, kBanner, kMarkTextLength));
  ApplyOutputChoice(kChoice, settings_);
  DLString password;
  const bool passwordGood = ReadPassword(kPassword, password);
  if (passwordGood) {
    settings_.PasswordProtected = password.GetLength() > 0 ? 1 : 0;
    settings_.SetPassword(password);
  }
  const bool pagesGood = ApplyPages(kPages, settings_);
  if (!pagesGood) {
    FocusAndSelect(kPages.edit);
  } else if (!passwordGood) {
    FocusAndSelect(kPassword.password);
  }
  ChooseRedactionTreatment();
  return passwordGood && pagesGood;
}

}  // namespace OXU
