// "CSF Publish Options": the stored secure container settings edited before an interactive
// publish: paper, pages, layers, the on-screen watermark and banner, what the reader may do,
// when the file expires and its password. The expiry choice and date, the day count and the layer
// choice are written to the record as they are clicked or typed.
#pragma once

#include <cstdint>

#include "ui/tasks/PublishOptionsDialog.h"

namespace OXU {

class COXCSFExportSettings;

class CCSFExportOptionsDlg final : public PublishOptionsDialog {
 public:
  static constexpr int kTemplate = 3227;
  static constexpr int kHelp = 3213;
  static constexpr int kHelpContext = 79;
  static constexpr int kWatermark = 3234;
  static constexpr int kBanner = 3235;
  static constexpr int kBanners = 3216;
  static constexpr int kPermitPrintCopySave = 3200;
  static constexpr int kPermitMeasurement = 3201;
  static constexpr int kPermitMarkup = 3202;
  static constexpr int kUnredactedView = 3215;
  static constexpr int kNever = 3222;
  static constexpr int kOnDate = 3224;
  static constexpr int kInDays = 3225;
  static constexpr int kDate = 3223;
  static constexpr int kSetDate = 3203;
  static constexpr int kDays = 3226;
  static constexpr int kDaysLabel = 971;
  static constexpr PaperIds kPaper{3204, 3205, 3206, 3207};
  static constexpr PagesIds kPages{3208, 3209, 3210, 3211, 3212, 3217};
  static constexpr LayeringIds kLayering{3214, 3230, 3231};
  static constexpr PasswordIds kPassword{3218, 3228, 3229};
  static constexpr ChoiceIds kChoice{3877, 3878, 3879};
  // Longest watermark and banner texts read.
  static constexpr int kMarkTextLength = 256;

  CCSFExportOptionsDlg(IExportHost& host, COXCSFExportSettings& settings)
      : PublishOptionsDialog(host, kTemplate, {kHelp, kHelpContext, kBanners, true}), settings_(settings) {}

  // The expiry moment as the dialog shows it: "%m/%d/%y" in local time.
  static DLString FormatExpiryDate(int64_t moment);

 private:
  void OnInitDialog() override;
  bool OnCommand(int id, int notification) override;
  bool OnPublish() override;
  void FillPermissions();
  void FillExpiry();
  // The expiry controls as the checked choice asks.
  void ShowExpiryChoice();
  void OnDaysTyped();
  // The date picker on the stored expiry day; the day picked is stored at once.
  void PickExpiryDate();
  void FillMarkTexts();
  void OnBannersEdited() override { FillMarkTexts(); }
  // The unredacted view's password, asked for when it is offered.
  void ChooseRedactionTreatment();

  COXCSFExportSettings& settings_;
  bool fillingDays_ = false;
};

}  // namespace OXU
