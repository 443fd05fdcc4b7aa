// "PDF Publish Options": the stored PDF settings edited before an interactive PDF publish. The
// archive type (PDF/A-1b) takes away password protection and layers at once.
#pragma once

#include "ui/tasks/PublishOptionsDialog.h"

namespace OXU {

class COXPDFExportSettings;

class CPDFExportOptionsDlg final : public PublishOptionsDialog {
 public:
  static constexpr int kTemplate = 480;
  static constexpr int kHelp = 1067;
  static constexpr int kHelpContext = 104;
  static constexpr int kBurnIn = 1066;
  static constexpr int kAsComments = 1068;
  static constexpr int kBannersFrame = 3100;
  static constexpr int kBanners = 3151;
  static constexpr int kFitInsideBanners = 3108;
  static constexpr int kBookmarks = 1065;
  static constexpr int kBlockAttributes = 1063;
  static constexpr int kHyperlinks = 1062;
  static constexpr int kRemoveHiddenText = 3102;
  static constexpr int kType = 3101;
  static constexpr int kFastWebView = 3186;
  static constexpr int kMarkupFrame = 3144;
  static constexpr PaperIds kPaper{1057, 1058, 1056, 1074};
  static constexpr PagesIds kPages{1075, 1076, 2537, 1077, 1078, 1079};
  static constexpr RotationIds kRotation{1084, 1085, 1086};
  static constexpr ReportIds kReports{kMarkupFrame, 1087, 1181};
  static constexpr LayeringIds kLayering{1064, 3103, 3099};
  static constexpr ColouringIds kColouring{3104, 3147, 3105};
  static constexpr PasswordIds kPassword{1059, 1060, 1061};
  static constexpr ChoiceIds kChoice{3865, 3863, 3864};
  // Positions of the "Type:" list: the compatibility values.
  static constexpr int kArchive = 1;

  CPDFExportOptionsDlg(IExportHost& host, COXPDFExportSettings& settings)
      : PublishOptionsDialog(host, kTemplate, {kHelp, kHelpContext, kBanners, false}), settings_(settings) {}

 private:
  void OnInitDialog() override;
  bool OnCommand(int id, int notification) override;
  bool OnPublish() override;
  bool IsArchive() const { return Selection(kType) == kArchive; }
  // Password protection is not offered for an archive; the record loses it at once.
  void ApplyArchiveRuleToPassword();
  // The layer choice written through to the record.
  void OnLayering();
  void OnTypeChange();

  COXPDFExportSettings& settings_;
};

}  // namespace OXU
