/*
 * Moves the stored TIFF settings into the dialog's controls, keeps dependent controls in step
 * while the user edits, and writes the choices back on publishing. OnInitDialog fills the
 * controls, OnCommand answers changes of compression, paper and resolution, and OnPublish stores
 * the choices and returns false while the resolution or the pages are refused. The settings are
 * held by reference, so whatever was stored before a refusal stays in them. The pixel size is
 * worked out from what the controls show, not from the settings.
 */
#include "ui/tasks/CTIFFExportOptionsDlg.h"

#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/customisation/export/COXTIFFExportSettings.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"
#include "ui/tasks/IExportHost.h"

namespace OXU {

namespace {

// Runs parallel to the codes below: position 3 shows text 3142 and stores code 7, so reordering
// one array means reordering the other.
constexpr unsigned kCompressionTexts[] = {3140, 3141, 3143, 3142};
constexpr int32_t kCompressionCodes[] = {4, 32773, 5, 7};
constexpr int kOneBitPosition = 0;
constexpr unsigned kDpiRange = 1095;
constexpr unsigned kDpiRangeCaption = 1096;
constexpr unsigned kUnknownSize = 1103;
constexpr int kLinesAsBlack = 0;

}  // namespace

int32_t CTIFFExportOptionsDlg::CompressionOfPosition(int position) {
  // Position 2 needs no case because its code is the fallback, which also keeps a negative
  // position from indexing outside the array.
  return position == 0 || position == 1 || position == 3 ? kCompressionCodes[position] : 5;
}

int CTIFFExportOptionsDlg::PositionOfCompression(int32_t code) {
  for (int i = 0; i < 4; ++i)
    if (kCompressionCodes[i] == code) return i;
  // An unknown stored code shows as position 2, whose code is 5, so publishing replaces it with 5.
  return 2;
}

bool CTIFFExportOptionsDlg::IsLargePage() const {
  // One side over the limit is enough; a side of exactly 60 inches is not large.
  return page_.width * page_.toInches > kLargestPage || page_.height * page_.toInches > kLargestPage;
}

void CTIFFExportOptionsDlg::FillPaperOfTiff() {
  FillPaper(kPaper, settings_);
  const bool entries = !settings_.GetPageSizes().empty();
  // A large page forces the custom choice even if the settings do not ask for it, but without any
  // page sizes the default choice stays.
  const bool custom = entries && (settings_.UseCustomPageSize != 0 || IsLargePage());
  Enable({kPaper.list}, custom);
  Check(kPaper.fitTo, custom);
  Check(kPaper.useDefault, !custom);
  if (custom && IsLargePage()) Enable({kPaper.useDefault}, false);
}

void CTIFFExportOptionsDlg::OnInitDialog() {
  FillPaperOfTiff();
  FillReports(kReports, settings_);
  FillList(kCompression, {kCompressionTexts[0], kCompressionTexts[1], kCompressionTexts[2], kCompressionTexts[3]},
           PositionOfCompression(settings_.CompressionType));
  FillColouring(kColouring, settings_);
  // Must follow the filling of both the compression and the colouring lists, since it reads the
  // first and may override the second.
  ApplyCompressionRule();
  FillRotation(kRotation, settings_);
  Check(kFitInsideBanners, settings_.FitInsideBanners != 0);
  FillPages(kPages, settings_);
  // Writing the edit sends EN_CHANGE, which OnCommand would otherwise take for typing and answer
  // by clearing SingleRaster.
  settingDpi_ = true;
  if (page_.singleRaster) {
    SetDlgItemInt(window_, kDpi, static_cast<UINT>(page_.rasterDpi), FALSE);
    settings_.SingleRaster = 1;
  } else {
    SetDlgItemInt(window_, kDpi, static_cast<UINT>(settings_.Dpi), FALSE);
  }
  settingDpi_ = false;
  FillOutputChoice(kChoice, settings_);
  ShowPixelSize();
  ShowPageSize(kPaper, IsLargePage() ? ShellString(kUnknownSize) : PageSizeLabel());
  AddCaptionSuffix(settings_);
}

// Leaving one-bit compression only enables the lists again; the colouring chosen before it is not
// brought back.
void CTIFFExportOptionsDlg::ApplyCompressionRule() {
  const bool oneBit = Selection(kCompression) == kOneBitPosition;
  if (oneBit) {
    SendDlgItemMessageW(window_, kColouring.documentList, CB_SETCURSEL, kLinesAsBlack, 0);
    SendDlgItemMessageW(window_, kColouring.markupList, CB_SETCURSEL, kLinesAsBlack, 0);
    Enable({kColouringFrame, kDocumentLabel, kColouring.documentList, kColouring.markupLabel, kColouring.markupList},
           false);
    return;
  }
  Enable({kColouringFrame, kDocumentLabel, kColouring.documentList}, true);
  Enable({kColouring.markupLabel, kColouring.markupList}, host_.IsMarkupOpen());
}

void CTIFFExportOptionsDlg::ShowPixelSize() {
  // Cleared first, so that the early return below leaves no outdated size standing.
  SetDlgItemTextW(window_, kPixelSize, u"");
  BOOL read = FALSE;
  const int dpi = static_cast<int>(GetDlgItemInt(window_, kDpi, &read, FALSE));
  double width = page_.width * page_.toInches;
  double height = page_.height * page_.toInches;
  if (IsChecked(kPaper.fitTo)) {
    const int selected = Selection(kPaper.list);
    const auto& sizes = settings_.GetPageSizes();
    // Without a valid paper selection both sides become 0, which leaves the pixel size blank.
    const bool valid = selected >= 0 && selected < static_cast<int>(sizes.size());
    width = valid ? sizes[selected]->GetWidth() : 0.0;
    height = valid ? sizes[selected]->GetHeight() : 0.0;
  }
  // Fractions are cut off: 8.27 inches at 150 DPI is 1240.5 and shows as 1240.
  const int pixelWidth = static_cast<int>(dpi * width);
  const int pixelHeight = static_cast<int>(dpi * height);
  if (dpi <= 0 || pixelWidth <= 0 || pixelHeight <= 0) return;
  DLString text;
  text.Format(u"%s%d%s%d", u"Pixel size: ", pixelWidth, u" x ", pixelHeight);
  SetDlgItemTextW(window_, kPixelSize, text.GetData());
}

bool CTIFFExportOptionsDlg::OnCommand(int id, int notification) {
  if (id == kCompression && notification == CBN_SELCHANGE) {
    ApplyCompressionRule();
    return true;
  }
  if (id == kPaper.list && notification == CBN_SELCHANGE) {
    ShowPixelSize();
    return true;
  }
  if (id == kDpi && notification == EN_CHANGE) {
    ShowPixelSize();
    // A typed resolution replaces the single raster's own, so ApplyResolution then stores it in
    // Dpi and not in SingleRasterDpi.
    if (!settingDpi_) settings_.SingleRaster = 0;
    return true;
  }
  if (OnPaperOrPagesCommand(kPaper, kPages, id, notification)) {
    // The paper chosen gives the pixel size.
    if (id == kPaper.useDefault || id == kPaper.fitTo) ShowPixelSize();
    return true;
  }
  return false;
}

bool CTIFFExportOptionsDlg::ApplyResolution() {
  const DLString text = DialogItemText(window_, kDpi);
  const int dpi = text.ToInt();
  if (dpi < COXTIFFExportSettings::kMinDpi || dpi > COXTIFFExportSettings::kMaxDpi) {
    DLString message;
    message.Format(ShellString(kDpiRange).GetData(), COXTIFFExportSettings::kMinDpi, COXTIFFExportSettings::kMaxDpi);
    Warn(message, kDpiRangeCaption);
    // The nearest limit is put in the edit but not stored; the user has to publish again to accept
    // it.
    SetDlgItemInt(window_, kDpi,
                  dpi > COXTIFFExportSettings::kMaxDpi ? COXTIFFExportSettings::kMaxDpi : COXTIFFExportSettings::kMinDpi,
                  FALSE);
    return false;
  }
  if (settings_.SingleRaster != 0) settings_.SingleRasterDpi = dpi;
  else settings_.Dpi = dpi;
  return true;
}

bool CTIFFExportOptionsDlg::OnPublish() {
  ApplyPaper(kPaper, settings_);
  ApplyReports(kReports, settings_);
  settings_.CompressionType = CompressionOfPosition(Selection(kCompression));
  ApplyColouring(kColouring, settings_);
  ApplyRotation(kRotation, settings_);
  settings_.FitInsideBanners = IsChecked(kFitInsideBanners) ? 1 : 0;
  ApplyOutputChoice(kChoice, settings_);
  // Both checks run before either result is looked at, so one attempt examines both edits; if both
  // are refused, the pages edit gets the focus.
  const bool dpiGood = ApplyResolution();
  const bool pagesGood = ApplyPages(kPages, settings_);
  if (!pagesGood) {
    FocusAndSelect(kPages.edit);
  } else if (!dpiGood) {
    FocusAndSelect(kDpi);
  }
  return dpiGood && pagesGood;
}

}  // namespace OXU
