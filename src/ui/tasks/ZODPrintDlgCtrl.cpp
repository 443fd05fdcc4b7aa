/*
 * Shows the print driver's settings and output sizes in a modal dialog, and starts the job after
 * the dialog has ended with Print. DoModal hands the object to the window procedure, which binds
 * it to the window and routes messages to the members. Two child pages change the driver's
 * settings in place and call back into the dialog to refresh the preview or switch the Print
 * button. The sizes shown are read from the driver, so its layout has to be updated before a
 * refresh. Either page pointer can be null, so it is tested before use.
 */
#include "ui/tasks/ZODPrintDlgCtrl.h"

#include <utility>

#include "platform/gdi/Gdi.h"
#include "platform/res/ResourceWindows.h"
#include "platform/win/Win.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"
#include "ui/tasks/IPrintDialogOwner.h"
#include "ui/tasks/ZODPrintCtrl.h"
#include "ui/tasks/ZODPrintDefaultsDlg.h"
#include "ui/tasks/ZODPrtGeneralOptsCtrl.h"
#include "ui/tasks/ZODPrtScaleOptsCtrl.h"

namespace OXU {
namespace {

constexpr unsigned kStringGeneral = 135;
constexpr unsigned kStringScale = 136;
constexpr unsigned kStringFitToPage = 140;
constexpr unsigned kStringFitWithinBanners = 141;
constexpr unsigned kStringUnits = 754;
constexpr unsigned kStringMillimetres = 757;
constexpr unsigned kStringInches = 758;
constexpr unsigned kStringTimes = 765;
constexpr COLORREF kCroppedColour = RGB(255, 0, 0);

// "W x H unit", two decimals each.
DLString SizeText(double width, double height, const DLString& unit) {
  DLString first, second;
  first.Format(u"%.2f", width);
  second.Format(u"%.2f", height);
  DLString text = first;
  text += ShellString(kStringTimes);
  text += second;
  text += u" ";
  text += unit;
  return text;
}

}  // namespace

ZODPrintDlgCtrl::ZODPrintDlgCtrl(ZODPrintCtrl& driver, IPrintDialogOwner* owner) : driver_(driver), owner_(owner) {}

ZODPrintDlgCtrl::~ZODPrintDlgCtrl() = default;

intptr_t ZODPrintDlgCtrl::DoModal(HWND parent) {
  const intptr_t result = DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure,
                                          reinterpret_cast<LPARAM>(this));
  // The job runs once the dialog is gone, under its own status dialog.
  if (result == IDOK) driver_.PrintWithStatus(true);
  return result;
}

INT_PTR ZODPrintDlgCtrl::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<ZODPrintDlgCtrl*>(BindDialogObject(dialog, message, lParam));
  // Messages such as WM_SETFONT can arrive before WM_INITDIALOG brings the object in lParam;
  // without an object they get the default handling.
  if (self == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      self->window_ = dialog;
      self->OnInitDialog();
      // Enter prints: the focus starts on Print rather than on the first button, Printer Setup.
      SetFocus(GetDlgItem(dialog, kPrint));
      // FALSE tells the dialog manager that the focus is already set; TRUE would let it move the
      // focus to its own default control.
      return FALSE;
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) self->OnCommand(LOWORD(wParam));
      return TRUE;
    case WM_CTLCOLORSTATIC:
      if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) != kCropped) return FALSE;
      SetTextColor(reinterpret_cast<HDC>(wParam), kCroppedColour);
      SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
      // With transparent text and a hollow brush, the dialog's own background stays visible behind
      // the red text.
      return HandledDialogMessage(dialog, message, reinterpret_cast<LRESULT>(GetStockObject(HOLLOW_BRUSH)));
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->idFrom != kTabs || header->code != TCN_SELCHANGE) return FALSE;
      const auto selected = SendDlgItemMessageW(dialog, kTabs, TCM_GETCURSEL, 0, 0);
      TCITEMW item{};
      // The page is found by the number stored with the tab at insertion, not by the tab's
      // position.
      item.mask = TCIF_PARAM;
      SendDlgItemMessageW(dialog, kTabs, TCM_GETITEMW, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(&item));
      self->ShowPage(static_cast<int>(item.lParam));
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item == nullptr || item->CtlID != kPreview) return FALSE;
      self->driver_.DrawPreview(item->rcItem, item->hDC);
      return TRUE;
    }
    case kPrinterChanged:
      self->OnPrinterChanged();
      return TRUE;
    case WM_WININICHANGE:
      // True means that the driver really went over to another printer; otherwise the display is
      // still right and is left alone.
      if (self->driver_.EnsureDefaultPrinter(false)) self->OnPrinterChanged();
      return TRUE;
    case WM_DESTROY:
      // A parent gets WM_DESTROY before its children are destroyed, so the pages take down their
      // own windows here. Clearing window_ afterwards turns a late RefreshPreview into a no-op.
      self->general_.reset();
      self->scale_.reset();
      self->window_ = nullptr;
      return TRUE;
    default:
      return FALSE;
  }
}

void ZODPrintDlgCtrl::OnInitDialog() {
  // This must come before BuildPages, because the pages fill their controls from the driver's
  // settings while they are being created.
  driver_.LoadPrintSettings();
  TCITEMW item{};
  item.mask = TCIF_TEXT | TCIF_PARAM;
  for (int tab : {0, 1}) {
    DLString text = ShellString(tab == 0 ? kStringGeneral : kStringScale);
    // The tab control copies the text during the insert message and does not write to it, so the
    // cast is harmless and the string may end with the loop pass.
    item.pszText = const_cast<LPWSTR>(reinterpret_cast<const char16_t*>(text.GetData()));
    item.lParam = tab;
    SendDlgItemMessageW(window_, kTabs, TCM_INSERTITEMW, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item));
  }
  BuildPages();
  driver_.EnsureDefaultPrinter(false);
  CentreOverWindow(window_, GetParent(window_));
  ShowPreviewTexts();
}

// Also runs after the defaults were cleared: the old pages are dropped and new ones created, so
// that their controls take up the reset settings through their normal initialisation. The copy
// count starts again at 1 with the new General page.
void ZODPrintDlgCtrl::BuildPages() {
  HWND tabs = GetDlgItem(window_, kTabs);
  // TCM_SETCURSEL sends no TCN_SELCHANGE, so the matching page has to be shown by the ShowPage
  // call below.
  SendMessageW(tabs, TCM_SETCURSEL, 0, 0);
  general_.reset();
  scale_.reset();
  // Each page fills the tab strip's display area, above the strip.
  RECT area{};
  GetClientRect(tabs, &area);
  SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  // The rectangle is in the tab control's coordinates, but the pages are children of the dialog;
  // its two corners are converted as two points.
  MapWindowPoints(tabs, window_, reinterpret_cast<POINT*>(&area), 2);
  const auto place = [&](HWND page) {
    SetWindowPos(page, HWND_TOP, area.left - 3, area.top + 1, area.right - area.left, area.bottom - area.top,
                 SWP_NOACTIVATE);
  };
  auto general = std::make_unique<ZODPrtGeneralOptsCtrl>(*this, driver_);
  // While this call runs, the page may already call RefreshPreview, with general_ still null; that
  // path uses only window_ and the driver. The page is kept only if its window exists, otherwise
  // general_ stays null and Print ends the dialog as cancelled.
  if (general->Create(window_)) {
    place(general->Window());
    general_ = std::move(general);
  }
  auto scale = std::make_unique<ZODPrtScaleOptsCtrl>(*this, driver_);
  if (scale->Create(window_)) {
    place(scale->Window());
    scale_ = std::move(scale);
  }
  ShowPage(0);
  if (owner_ != nullptr && owner_->PrintsComparedPages()) RestrictToGeneralPage();
  // Creating the pages can change settings, such as the range for a drawn region, so the layout is
  // computed once more before the preview is redrawn.
  driver_.UpdateLayout();
  driver_.InvalidatePreviewPage();
  RefreshPreview();
}

void ZODPrintDlgCtrl::ShowPage(int tab) {
  if (general_ != nullptr) ShowWindow(general_->Window(), tab == 0 ? SW_SHOW : SW_HIDE);
  if (scale_ != nullptr) ShowWindow(scale_->Window(), tab == 1 ? SW_SHOW : SW_HIDE);
}

// Compared documents shown together print as they are shown: their scale is the view's.
void ZODPrintDlgCtrl::RestrictToGeneralPage() {
  // When the pages are built a second time this tab is already gone; the message then fails
  // without effect, and only the new scale page is dropped.
  SendDlgItemMessageW(window_, kTabs, TCM_DELETEITEM, 1, 0);
  scale_.reset();
  if (general_ != nullptr) general_->RestrictForComparison();
}

void ZODPrintDlgCtrl::OnPrinterChanged() {
  SetDlgItemTextW(window_, kPrinterName, driver_.GetPrinterName().GetData());
  if (general_ != nullptr) {
    general_->ShowOptimize();
    // On a monochrome printer this can change the colour mode in the settings, so it comes before
    // the preview is redrawn.
    general_->FillColourList();
  }
  RefreshPreview();
}

void ZODPrintDlgCtrl::OnCommand(int id) {
  switch (id) {
    case kPrint:
      if (general_ != nullptr) {
        // The copy count lives in the General page until now. It is taken over before the dialog
        // ends, because the page is destroyed with the dialog and the job runs after that.
        driver_.Settings().copies = general_->GetCopies();
        EndDialog(window_, IDOK);
      } else {
        EndDialog(window_, IDCANCEL);
      }
      break;
    // kCancel has the value of IDCANCEL, which Escape and the close box send as well, so they end
    // the dialog here too.
    case kCancel:
      EndDialog(window_, IDCANCEL);
      break;
    case kPrinterSetup:
      driver_.ShowPrinterSetup(window_);
      // Runs whether or not a printer was chosen; after a cancelled set-up it shows the same
      // printer again.
      OnPrinterChanged();
      break;
    case kHelp:
      if (owner_ != nullptr) owner_->ShowHelpTopic(kHelpTopic);
      break;
    case kBanners:
      if (owner_ != nullptr) owner_->EditPrintBanners();
      // Banners take part in the page's layout, so the layout is redone first; the preview page is
      // dropped because the driver does not notice a banner change itself.
      driver_.UpdateLayout();
      driver_.InvalidatePreviewPage();
      RefreshPreview();
      break;
    case kDefaults:
      RunDefaultsDialog();
      break;
    default:
      break;
  }
}

void ZODPrintDlgCtrl::RunDefaultsDialog() {
  switch (ZODPrintDefaultsDlg::Run(GetActiveWindow(), window_)) {
    case ZODPrintDefaultsDlg::kSave:
      // Set before saving, so that the mark is already in the settings when they are written.
      driver_.Settings().defaultsSaved = true;
      driver_.SavePrintOptions();
      break;
    case ZODPrintDefaultsDlg::kClearDefaults:
      driver_.ResetToDefaults();
      BuildPages();
      break;
    case ZODPrintDefaultsDlg::kCancelled:
      break;
  }
}

void ZODPrintDlgCtrl::EnablePrint(bool on) { EnableItem(window_, kPrint, on); }

void ZODPrintDlgCtrl::RefreshPreview() {
  if (window_ == nullptr) return;
  // The preview is owner-drawn: invalidating it brings a WM_DRAWITEM, which the procedure passes
  // to the driver's DrawPreview.
  InvalidateRect(GetDlgItem(window_, kPreview), nullptr, TRUE);
  ShowPreviewTexts();
}

void ZODPrintDlgCtrl::ShowPreviewTexts() {
  const PrintJobSettings& settings = driver_.Settings();
  const PrintPaper& paper = driver_.Paper();
  const bool metric = settings.unitMillimetres;
  const DLString unit = ShellString(metric ? kStringMillimetres : kStringInches);
  // The paper's measures are held in inches and converted here: a width of 8.5 is shown as 8.5 *
  // 25.4 = 215.90 in millimetres. The scaled size already comes from the driver in the chosen unit
  // and must not be multiplied again.
  const double toUnit = metric ? 25.4 : 1.0;
  const bool rotated = driver_.Layout().rotated;
  SetDlgItemTextW(window_, kPrinterName, driver_.GetPrinterName().GetData());

  double actualWidth = 0, actualHeight = 0, scaledWidth = 0, scaledHeight = 0;
  driver_.GetActualSize(actualWidth, actualHeight);
  driver_.GetScaledSize(scaledWidth, scaledHeight);
  // A turned page is shown as it lies on the paper.
  if (rotated) {
    std::swap(actualWidth, actualHeight);
    std::swap(scaledWidth, scaledHeight);
  }
  // The actual size has a unit label of its own, since the driver can give it in document units
  // rather than in inches or millimetres.
  SetDlgItemTextW(window_, kActualSize, SizeText(actualWidth, actualHeight, ShellString(kStringUnits)).GetData());
  SetDlgItemTextW(window_, kScaledOutput, SizeText(scaledWidth, scaledHeight, unit).GetData());
  SetDlgItemTextW(window_, kPaperSize,
                  SizeText(paper.paperWidth * toUnit, paper.paperHeight * toUnit, unit).GetData());
  const double printableWidth = paper.printableWidth * toUnit;
  const double printableHeight = paper.printableHeight * toUnit;
  SetDlgItemTextW(window_, kPrintableArea, SizeText(printableWidth, printableHeight, unit).GetData());

  DLString scaling;
  if (settings.scaleMode == PrintScaleMode::kFitToPage) {
    scaling = ShellString(kStringFitToPage);
  } else if (settings.scaleMode == PrintScaleMode::kFitWithinBanners) {
    scaling = ShellString(kStringFitWithinBanners);
  } else {
    // A standard scale of 1 to 48 is shown as numerator, slash and denominator. A calibrated scale
    // has the denominator 1, so its factor stands alone.
    double numerator = 1, denominator = 1;
    driver_.GetScaleRatio(numerator, denominator);
    scaling = DLString(numerator, false);
    if (settings.scaleMode != PrintScaleMode::kCalibrated) {
      scaling += u"/";
      scaling += DLString(denominator, false);
    }
  }
  SetDlgItemTextW(window_, kCurrentScaling, scaling.GetData());
  // The sizes are compared after the swap above. With a printable area of 8 by 10.5, an output of
  // 10 by 8 that is turned counts as 8 by 10 and fits; unturned, its width of 10 would exceed 8.
  // An exact fit is not cropped.
  ShowWindow(GetDlgItem(window_, kCropped),
             scaledWidth > printableWidth || scaledHeight > printableHeight ? SW_SHOW : SW_HIDE);
  ShowWindow(GetDlgItem(window_, kRotated), rotated ? SW_SHOW : SW_HIDE);
  // The driver counts pages from 0, the user from 1.
  SetDlgItemInt(window_, kPageNumber, static_cast<UINT>(driver_.GetCurrentPage() + 1), FALSE);
}

}  // namespace OXU
