/*
 * Fills the General page from the driver's settings and writes accepted changes straight back, so
 * there is no apply step; only the copy count stays in the page until the dialog fetches it.
 * Control messages reach OnCommand, which stores the value and, where the output is affected,
 * calls Relayout to update the driver and then the dialog's preview. The chosen range and the page
 * list in the settings go together: choosing a range rebuilds the list, and a valid typed list
 * replaces it. The first range is set by a simulated click, so it takes the same path as the
 * user's.
 */
#include "ui/tasks/ZODPrtGeneralOptsCtrl.h"

#include <vector>

#include "platform/win/Win.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/PageRanges.h"
#include "ui/shell/ShellModule.h"
#include "ui/tasks/PrintOptionLists.h"
#include "ui/tasks/ZODPrintCtrl.h"
#include "ui/tasks/ZODPrintDlgCtrl.h"

namespace OXU {
namespace {

constexpr unsigned kStringLinesAsBlack = 137;
constexpr unsigned kStringGrayscale = 138;
constexpr unsigned kStringOriginalColours = 139;
constexpr unsigned kStringCurrentRegion = 173;
constexpr unsigned kStringCurrentView = 174;
constexpr unsigned kStringMillimetres = 757;
constexpr unsigned kStringPoints = 761;
constexpr unsigned kStringInvalidRangeCaption = 1088;
constexpr unsigned kStringInvalidRange = 1089;

// The units the thickness is shown in, per inch. Typed values are converted back by the same
// factors, so that 254 mm is exactly the 10 inches refused below.
constexpr double kMillimetresPerInch = 25.4;
constexpr double kPointsPerInch = 72.27;
// The thickest minimum line the page takes, in inches (exclusive).
constexpr double kThickestLineWeight = 10.0;

}  // namespace

ZODPrtGeneralOptsCtrl::~ZODPrtGeneralOptsCtrl() {
  // If the window was already destroyed with its parent, WM_DESTROY has cleared window_ and
  // nothing is left to do.
  if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
}

bool ZODPrtGeneralOptsCtrl::Create(HWND parent) {
  CreateShellChildDialog(kTemplate, parent, &Procedure, reinterpret_cast<LPARAM>(this), window_);
  return window_ != nullptr;
}

INT_PTR ZODPrtGeneralOptsCtrl::Procedure(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<ZODPrtGeneralOptsCtrl*>(BindDialogObject(page, message, lParam));
  if (self == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      // Initialisation runs inside the creation call, before Create gets its result, so the handle
      // is stored here for OnInitDialog to use.
      self->window_ = page;
      self->OnInitDialog();
      return TRUE;
    case WM_COMMAND:
      self->OnCommand(LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->idFrom != kCopiesSpin || header->code != UDN_DELTAPOS) return FALSE;
      self->StepCopies(reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta);
      // The page keeps the count; the arrows' own position is not used.
      return HandledDialogMessage(page, message, TRUE);
    }
    case WM_DESTROY:
      self->window_ = nullptr;
      return TRUE;
    default:
      return FALSE;
  }
}

void ZODPrtGeneralOptsCtrl::OnInitDialog() {
  copies_ = 1;
  SetDlgItemInt(window_, kCopies, 1, FALSE);
  // Comes before the check boxes are filled, because for a drawn region it changes the range and
  // clears the changemark and reason settings.
  InitRangeRadios();
  ShowLineWeight();
  FillLineUnitList();
  FillColourList();
  const PrintJobSettings& settings = driver_.Settings();
  CheckItem(window_, kAutoRotate, settings.autoRotate);
  const bool pages = !driver_.IsRegionMode();
  EnableItem(window_, kChangemarks, pages && driver_.DocumentHasChangemarks());
  // The check mark follows the stored choice even when the document has no changemarks; the box is
  // then disabled but can still be checked. The reasons box works the same way.
  CheckItem(window_, kChangemarks, pages && settings.printChangemarks);
  EnableItem(window_, kReasons, pages && driver_.DocumentHasRedactions());
  CheckItem(window_, kReasons, pages && settings.printReasons);
  ShowOptimize();
}

void ZODPrtGeneralOptsCtrl::ShowOptimize() { CheckItem(window_, kOptimize, driver_.Settings().optimizeForPdf); }

void ZODPrtGeneralOptsCtrl::InitRangeRadios() {
  PrintJobSettings& settings = driver_.Settings();
  if (driver_.IsRegionMode()) {
    // A drawn region prints only itself, without the notes and reasons of whole pages.
    for (int id : {kAllPages, kCurrentPage, kDesignatedPages, kPageList, kPageListExample}) EnableItem(window_, id, false);
    // No radio button is clicked on this path, so the range and the page list are set directly
    // instead of through SelectRange.
    settings.range = PrintRange::kCurrentView;
    SetDlgItemTextW(window_, kCurrentView, ShellString(kStringCurrentRegion).GetData());
    CheckItem(window_, kCurrentView, true);
    RebuildPageList();
    // Cleared in the driver's settings and not only in the boxes, since the job is run from the
    // settings.
    settings.printChangemarks = false;
    settings.printReasons = false;
  } else {
    for (int id : {kAllPages, kCurrentPage, kDesignatedPages}) EnableItem(window_, id, true);
    SetDlgItemTextW(window_, kCurrentView, ShellString(kStringCurrentView).GetData());
    for (int id : {kAllPages, kCurrentPage, kDesignatedPages, kCurrentView}) CheckItem(window_, id, false);
    // The radio buttons' ids run in the order of PrintRange: range 1 clicks kAllPages + 1, and
    // OnCommand subtracts kAllPages to get 1 back. Both places depend on this numbering.
    const int radio = kAllPages + static_cast<int>(settings.range);
    SendDlgItemMessageW(window_, radio, BM_CLICK, 0, 0);
  }
  // From here on, SelectRange redoes the layout only when needed and also controls the Print
  // button.
  rangesReady_ = true;
}

void ZODPrtGeneralOptsCtrl::OnCommand(int id, int code) {
  switch (id) {
    case kAllPages:
    case kCurrentPage:
    case kDesignatedPages:
    case kCurrentView:
      if (code == BN_CLICKED) SelectRange(static_cast<PrintRange>(id - kAllPages));
      break;
    case kPageList:
      // Read only when the field loses the focus: a refused list brings a message box and empties
      // the field, which would interrupt typing if it were done on each change.
      if (code == EN_KILLFOCUS) ReadPageList();
      break;
    case kCopies:
      if (code == EN_CHANGE) ReadCopies();
      break;
    case kLineWeight:
      if (code == EN_KILLFOCUS) ReadLineWeight();
      break;
    case kLineUnit:
      if (code == CBN_SELCHANGE) {
        // Only the shown number changes, as the weight itself is kept in inches: 0.01 inch is
        // shown as about 0.254 millimetres or 0.7227 points.
        driver_.Settings().lineUnitPoints = SelectedListData(GetDlgItem(window_, kLineUnit)) == 1;
        ShowLineWeight();
      }
      break;
    case kColours:
      if (code == CBN_SELCHANGE) {
        const int mode = SelectedListData(GetDlgItem(window_, kColours));
        // A negative value stands for no usable selection and leaves the colour mode as it was.
        if (mode >= 0) driver_.Settings().colourMode = static_cast<PrintColourMode>(mode);
        Relayout();
      }
      break;
    case kOptimize:
      if (code == BN_CLICKED) {
        driver_.Settings().optimizeForPdf = IsItemChecked(window_, kOptimize);
        Relayout();
      }
      break;
    case kAutoRotate:
      if (code == BN_CLICKED) {
        driver_.Settings().autoRotate = IsItemChecked(window_, kAutoRotate);
        Relayout();
      }
      break;
    case kChangemarks:
      if (code == BN_CLICKED) {
        driver_.Settings().printChangemarks = IsItemChecked(window_, kChangemarks);
        // Without changemarks in the document the choice is still stored, but the output stays the
        // same and no new layout is needed.
        if (driver_.DocumentHasChangemarks()) Relayout();
      }
      break;
    case kReasons:
      if (code == BN_CLICKED) {
        driver_.Settings().printReasons = IsItemChecked(window_, kReasons);
        if (driver_.DocumentHasRedactions()) Relayout();
      }
      break;
    default:
      break;
  }
}

void ZODPrtGeneralOptsCtrl::SelectRange(PrintRange range) {
  PrintJobSettings& settings = driver_.Settings();
  const bool designated = range == PrintRange::kDesignatedPages;
  EnableItem(window_, kPageList, designated);
  EnableItem(window_, kPageListExample, designated);
  const PrintRange previous = settings.range;
  settings.range = range;
  // The current view lays out a region, the others whole pages.
  const bool layoutChanges = (previous == PrintRange::kCurrentView) != (range == PrintRange::kCurrentView);
  // The click made during initialisation repeats the stored range, so previous and new are equal;
  // the test of rangesReady_ makes sure that a layout is computed then as well.
  if (layoutChanges || !rangesReady_) Relayout();
  RebuildPageList();
  // Designated pages wait for a valid list before the job may start.
  if (rangesReady_) dialog_.EnablePrint(!designated);
}

// Replaces the list in the settings with the pages of the chosen range, counted from 0: all pages
// of a three-page document give 0, 1, 2. For designated pages the list stays empty until
// ReadPageList accepts a text.
void ZODPrtGeneralOptsCtrl::RebuildPageList() {
  PrintJobSettings& settings = driver_.Settings();
  settings.pages.clear();
  switch (settings.range) {
    case PrintRange::kAllPages:
      for (int page = 0; page < driver_.GetPageCount(); ++page) settings.pages.push_back(page);
      break;
    case PrintRange::kDesignatedPages:
      break;
    case PrintRange::kCurrentPage:
    case PrintRange::kCurrentView:
      settings.pages.push_back(driver_.GetCurrentPage());
      break;
  }
}

void ZODPrtGeneralOptsCtrl::ReadPageList() {
  PrintJobSettings& settings = driver_.Settings();
  // Cleared before parsing, so that a refused text does not leave an earlier list in force while
  // Print is disabled.
  settings.pages.clear();
  const DLString text = DialogItemText(window_, kPageList, kPageListCharacters);
  std::vector<int> pages;
  if (text.GetLength() > 0 && ParsePageRange(text, driver_.GetPageCount(), pages)) {
    settings.pages = std::move(pages);
    dialog_.EnablePrint(true);
    return;
  }
  MessageBoxW(window_, ShellString(kStringInvalidRange).GetData(), ShellString(kStringInvalidRangeCaption).GetData(),
              MB_OK | MB_ICONWARNING);
  SetDlgItemTextW(window_, kPageList, u"");
  dialog_.EnablePrint(false);
}

void ZODPrtGeneralOptsCtrl::ReadCopies() {
  BOOL read = FALSE;
  // Read as signed, so that a typed -2 arrives as a negative number and is refused instead of
  // becoming a huge count. Empty or overflowing text makes the read fail.
  const int count = static_cast<int>(GetDlgItemInt(window_, kCopies, &read, TRUE));
  if (read && count > 0) {
    copies_ = count;
    return;
  }
  copies_ = 1;
  // Writing the text sends EN_CHANGE and enters this method again; it then reads a valid 1 and
  // returns, so the calls end there.
  SetDlgItemInt(window_, kCopies, 1, FALSE);
}

void ZODPrtGeneralOptsCtrl::StepCopies(int delta) {
  // Only the sign of the delta counts: -5 from a held arrow still adds one copy. Going down stops
  // at 1.
  if (delta < 0) {
    ++copies_;
  } else if (delta > 0 && copies_ > 1) {
    --copies_;
  } else {
    return;
  }
  SetDlgItemInt(window_, kCopies, static_cast<UINT>(copies_), FALSE);
}

void ZODPrtGeneralOptsCtrl::ShowLineWeight() {
  const PrintJobSettings& settings = driver_.Settings();
  const double shown = settings.minimumLineWeight * (settings.lineUnitPoints ? kPointsPerInch : kMillimetresPerInch);
  SetDlgItemTextW(window_, kLineWeight, DLString(shown, false).GetData());
}

void ZODPrtGeneralOptsCtrl::ReadLineWeight() {
  DLString text = DialogItemText(window_, kLineWeight, kLineWeightCharacters);
  // Either decimal separator is taken.
  text.Replace(u',', u'.');
  const double value = text.ToDouble();
  PrintJobSettings& settings = driver_.Settings();
  // The typed number is taken in the unit now shown: 0.254 in millimetres becomes 0.01 inch. The
  // negated test below also refuses a value that is not a number, because comparisons with it are
  // false.
  const double inches = value / (settings.lineUnitPoints ? kPointsPerInch : kMillimetresPerInch);
  // Anything else keeps the weight and leaves the text as typed.
  if (!(inches > 0.0 && inches < kThickestLineWeight)) return;
  settings.minimumLineWeight = static_cast<float>(inches);
  Relayout();
}

void ZODPrtGeneralOptsCtrl::FillLineUnitList() {
  HWND list = GetDlgItem(window_, kLineUnit);
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  // The values 0 and 1 stored with the entries are what OnCommand compares to tell points from
  // millimetres.
  AddListEntry(list, kStringMillimetres, 0);
  AddListEntry(list, kStringPoints, 1);
  SelectListData(list, driver_.Settings().lineUnitPoints ? 1 : 0);
}

void ZODPrtGeneralOptsCtrl::FillColourList() {
  if (window_ == nullptr) return;
  HWND list = GetDlgItem(window_, kColours);
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  PrintJobSettings& settings = driver_.Settings();
  AddListEntry(list, kStringLinesAsBlack, static_cast<int>(PrintColourMode::kLinesAsBlack));
  AddListEntry(list, kStringGrayscale, static_cast<int>(PrintColourMode::kGrayscale));
  // A monochrome printer is not offered the original colours. If they were the stored choice, the
  // setting falls back to grayscale so that the selection below finds its entry; it stays
  // grayscale when a colour printer is chosen later.
  if (!driver_.IsPrinterMonochrome()) {
    AddListEntry(list, kStringOriginalColours, static_cast<int>(PrintColourMode::kOriginal));
  } else if (settings.colourMode == PrintColourMode::kOriginal) {
    settings.colourMode = PrintColourMode::kGrayscale;
  }
  SelectListData(list, static_cast<int>(settings.colourMode));
}

void ZODPrtGeneralOptsCtrl::RestrictForComparison() {
  // The click runs SelectRange as if the user had chosen the current page. For a drawn region that
  // button is disabled and the region remains the range. Afterwards only the current page and
  // current view buttons can still be enabled, and neither turns the page list on again.
  if (!driver_.IsRegionMode()) SendDlgItemMessageW(window_, kCurrentPage, BM_CLICK, 0, 0);
  for (int id : {kChangemarks, kReasons, kLineWeight, kLineUnit, kAllPages, kDesignatedPages, kPageList,
                 kPageListExample})
    EnableItem(window_, id, false);
}

void ZODPrtGeneralOptsCtrl::Relayout() {
  // The layout has to come first, because the refresh reads the sizes and the rotation from the
  // driver.
  driver_.UpdateLayout();
  dialog_.RefreshPreview();
}

}  // namespace OXU
