// "TIFF Publish Options": the stored TIFF settings edited before an interactive TIFF publish,
// with the resolution (and the pixel size it gives a page) and the compression. One-bit
// compression draws everything as black lines.
#pragma once

#include "ui/tasks/PublishOptionsDialog.h"

namespace OXU {

class COXTIFFExportSettings;

class CTIFFExportOptionsDlg final : public PublishOptionsDialog {
 public:
  static constexpr int kTemplate = 481;
  static constexpr int kHelp = 1094;
  static constexpr int kHelpContext = 109;
  static constexpr int kBanners = 3152;
  static constexpr int kFitInsideBanners = 3138;
  static constexpr int kPixelSize = 1102;
  static constexpr int kDpi = 1093;
  static constexpr int kCompression = 2536;
  static constexpr int kColouringFrame = 3191;
  static constexpr int kDocumentLabel = 3190;
  static constexpr PaperIds kPaper{1090, 1091, 1092, 1097};
  static constexpr PagesIds kPages{1106, 1107, 2538, 1108, 1109, 1110};
  static constexpr RotationIds kRotation{1113, 1105, 1104};
  static constexpr ReportIds kReports{1182, 3136, 1183};
  static constexpr ColouringIds kColouring{2535, 3139, 3137};
  static constexpr ChoiceIds kChoice{3874, 3875, 3876};
  // Pages larger than this many inches either way have no default size to offer.
  static constexpr double kLargestPage = 60.0;

  CTIFFExportOptionsDlg(IExportHost& host, COXTIFFExportSettings& settings)
      : PublishOptionsDialog(host, kTemplate, {kHelp, kHelpContext, kBanners, false}), settings_(settings) {}

  // The compression code of a position of the list and the position of a code.
  static int32_t CompressionOfPosition(int position);
  static int PositionOfCompression(int32_t code);

 private:
  void OnInitDialog() override;
  bool OnCommand(int id, int notification) override;
  bool OnPublish() override;
  bool IsLargePage() const;
  void FillPaperOfTiff();
  void ApplyCompressionRule();
  void ShowPixelSize();
  bool ApplyResolution();

  COXTIFFExportSettings& settings_;
  // The DPI edit is being filled by the dialog itself, not typed in.
  bool settingDpi_ = false;
};

}  // namespace OXU
