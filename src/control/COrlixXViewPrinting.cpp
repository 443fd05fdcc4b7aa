// The control's printing members: the Print dialog and the prints of the print driver, the
// printer list the host enumerates and addresses by printer IDs, and the driver's choices for
// the next print (scale, units, colours, orientation to best fit, page range).
#include <cmath>

#include "control/CDocumentDrawingWnd.h"
#include "control/COrlixXView.h"
#include "control/ControlPrintHost.h"
#include "control/MemberAnswers.h"
#include "control/services/ZODTriadManager.h"
#include "export/CAdvPrintSettings.h"
#include "export/CAdvPrinterInfo.h"
#include "foundation/Settings.h"
#include "generator/CDisplayListApp.h"
#include "platform/win/Win.h"
#include "ui/customisation/options/OptionLists.h"
#include "ui/tasks/ZODPrintCtrl.h"
#include "ui/tasks/ZODPrintDlgCtrl.h"
#include "view/DisplayOptionKeys.h"

namespace OXU {
namespace {

// The command whose state decides whether the user may print.
constexpr int kPrintCommand = 118;
// OXGetDefaultPrinterName gives this text to the host, with S_OK, as long as OXEnumeratePrinters
// has not built a list.
constexpr const char16_t* kNotEnumerated = u"Printers Not Enumerated";
// The smallest custom scale factor, and the smallest denominator a factor is read with.
constexpr double kSmallestScaleFactor = 0.0001;
// Keeps the division in OXGetPrintScaleFactor finite: a ratio of 2 to 0 is answered as 2 /
// 0.000001 = 2000000.
constexpr double kSmallestScaleDenominator = 0.000001;
// Inch and metric scales share one run of indices. Those below kFirstMetricScale are for inches,
// the rest up to kLastStandardScale are metric, and index 0 is accepted for both.
constexpr int kLastInchScale = kFirstMetricScale - 1;

// Turns each item into text with the given function, in the order of the list, and leaves the
// separator to OptionLists::Join, so number lists and name lists reach the host in the same form.
template <typename Item, typename Text>
DLString Joined(const std::vector<Item>& items, Text text) {
  std::vector<DLString> texts;
  texts.reserve(items.size());
  for (const Item& item : items) texts.push_back(text(item));
  return OptionLists::Join(texts);
}

DLString Decimal(int value) { return DLString(value); }

// The print options of the display-list application, where some choices are kept.
CSettings* PrintOptions(IPrintHost& host) {
  // Either the application or its settings may be absent; both cases come back as null, which
  // callers take as nowhere to keep the choice.
  CDisplayListApp* app = host.GetApp();
  return app != nullptr ? app->GetSettings() : nullptr;
}

// Without a settings store the value is dropped silently. The setters that call this also write
// the job settings of printCtrl, so the choice still holds there.
void StoreFlag(IPrintHost& host, int32_t key, bool value) {
  if (CSettings* store = PrintOptions(host)) store->SetBool(PrintOption::kSection, key, value);
}

// A standard scale index given as a double: whole numbers only.
bool WholeIndex(double value, int& index) {
  // The range is tested before the cast because converting a double that does not fit an int is
  // undefined. 3.5, -1.0 and NaN are all refused, and index then keeps its old value.
  if (!std::isfinite(value) || value != std::floor(value) || value < 0 || value > kLastStandardScale) return false;
  index = static_cast<int>(value);
  return true;
}

// A paper or paper source that the printer lists becomes its choice, merged with the driver's;
// any other code changes nothing.
void ChooseListed(CAdvPrinterInfo* printer, LONG code, int (CAdvPrinterInfo::*listed)(int16_t) const,
                  SHORT DEVMODEW::*setting) {
  DEVMODEW* mode = printer != nullptr ? printer->GetDevMode() : nullptr;
  // The 16-bit range is checked before narrowing: 65537 would otherwise become 1 and could pass as
  // a listed paper with that code.
  if (mode == nullptr || code < INT16_MIN || code > INT16_MAX || !(printer->*listed)(static_cast<int16_t>(code))) return;
  mode->*setting = static_cast<SHORT>(code);
  printer->UpdateDevMode();
}

// A listed printer's setting, or -1 when it has no settings; nothing for a printer not listed.
void AnswerSetting(const CAdvPrinterInfo* printer, SHORT DEVMODEW::*setting, LONG* answer) {
  // For an unlisted printer the host's variable stays untouched, so a host that must tell the
  // cases apart has to preset it.
  if (printer == nullptr || answer == nullptr) return;
  *answer = printer->GetDevMode() != nullptr ? printer->GetDevMode()->*setting : -1;
}

}  // namespace

// Answers S_OK whether or not a dialog was shown, so the host cannot read the outcome from the
// result.
HRESULT COrlixXView::Print() {
  if (documentOpen) ShowPrintDialog(false);
  return S_OK;
}

HRESULT COrlixXView::ShowPrintCtrl() { return Print(); }

// Runs the modal Print dialog on printCtrl, which holds the settings the dialog edits. With region
// set, the job is limited to a region for the length of this one dialog.
void COrlixXView::ShowPrintDialog(bool region) {
  if (!documentOpen || !IsCommandAvailable(kPrintCommand) || !printCtrl || triadManager == nullptr ||
      triadManager->GetController() == nullptr)
    return;
  HideSplash();
  // Loading comes before the name test, so the test sees the printer that the loaded settings
  // give. With no name the user is told and no dialog opens.
  printCtrl->LoadPrintSettings();
  if (printCtrl->GetPrinterName().GetLength() == 0) {
    printHost->ReportNoPrinter();
    return;
  }
  // A null rectangle is passed when the region is wanted but none has been set. This must be
  // undone after the dialog, or the next ordinary print would still be limited to the region.
  if (region) printCtrl->SetPrintRegion(true, printRegionSet ? printRegion.data() : nullptr);
  // GetActiveWindow is null when the calling thread has no active window; the control's own window
  // is then the parent.
  HWND parent = GetActiveWindow();
  ZODPrintDlgCtrl dialog(*printCtrl, printHost.get());
  dialog.DoModal(parent != nullptr ? parent : Window());
  if (region) printCtrl->SetPrintRegion(false, nullptr);
  if (CDocumentDrawingWnd* drawing = GetDocumentDrawingWindow()) InvalidateRect(drawing->GetHwnd(), nullptr, TRUE);
}

// Prints without the dialog, but under the same print command state that guards the dialog. The
// same test precedes the page range and page list prints below.
HRESULT COrlixXView::PrintCurrentView() {
  if (documentOpen && printCtrl && IsCommandAvailable(kPrintCommand)) printCtrl->PrintCurrentView();
  return S_OK;
}

HRESULT COrlixXView::PrintPageRange(LONG Start, LONG End) {
  if (documentOpen && printCtrl && IsCommandAvailable(kPrintCommand))
    printCtrl->PrintPageRange(static_cast<int>(Start), static_cast<int>(End));
  return S_OK;
}

HRESULT COrlixXView::PrintDesignatedPages(BSTR PageList) {
  if (documentOpen && printCtrl && IsCommandAvailable(kPrintCommand)) printCtrl->PrintDesignatedPages(FromBstr(PageList));
  return S_OK;
}

// Needs neither an open document nor the print command, since it chooses a printer and prints
// nothing.
HRESULT COrlixXView::UseCurrentWindowsDefaultPrinter() {
  if (printCtrl) printCtrl->EnsureDefaultPrinter(true);
  return S_OK;
}

// ---- the printer list

CAdvPrinterInfo* COrlixXView::FindListedPrinter(BSTR PrinterID) const {
  // Null stands for both no enumeration yet and an unknown ID, so callers need one test. They use
  // the pointer within the call and do not store it, because a new enumeration replaces the list.
  return printerList ? printerList->FindPrinterByID(FromBstr(PrinterID)) : nullptr;
}

// Builds the list that the other members look printers up in, so the host calls this first.
// Settings made on printer records of the earlier list go with it when it is called again.
HRESULT COrlixXView::OXEnumeratePrinters(LONG* NumPrinters) {
  if (NumPrinters != nullptr) *NumPrinters = -1;
  // Releases the old list before the new one is built; the assignment alone would keep both alive
  // until the new one exists.
  printerList.reset();
  printerList = std::make_unique<CAdvPrintSettings>();
  // The list gets the application before it enumerates.
  printerList->SetApp(printHost->GetApp());
  const int count = printerList->Enumerate();
  if (NumPrinters != nullptr) *NumPrinters = count;
  return S_OK;
}

HRESULT COrlixXView::OXGetPrinterIDs(BSTR* IDs) {
  // Before an enumeration the host's string is left as it was, and the result is still S_OK.
  if (!printerList) return S_OK;
  std::vector<DLString> ids;
  printerList->GetPrinterIDs(ids);
  return Answer(OptionLists::Join(ids), IDs);
}

HRESULT COrlixXView::OXGetPrinterNames(BSTR* Names) {
  if (!printerList) return S_OK;
  std::vector<DLString> names;
  printerList->GetPrinterNames(names);
  return Answer(OptionLists::Join(names), Names);
}

HRESULT COrlixXView::OXGetPrinterName(BSTR PrinterID, BSTR* Name) {
  if (CAdvPrinterInfo* printer = FindListedPrinter(PrinterID)) Answer(printer->GetPrinterName(), Name);
  return S_OK;
}

HRESULT COrlixXView::OXGetDefaultPrinterName(BSTR* Name) {
  return Answer(printerList ? printerList->GetDefaultPrinterName() : DLString(kNotEnumerated), Name);
}

HRESULT COrlixXView::OXGetPaperSizesName(BSTR PrinterID, BSTR* SizesName) {
  if (CAdvPrinterInfo* printer = FindListedPrinter(PrinterID)) Answer(OptionLists::Join(printer->GetPaperNames()), SizesName);
  return S_OK;
}

HRESULT COrlixXView::OXGetPaperSizesEnum(BSTR PrinterID, BSTR* SizesEnum) {
  if (CAdvPrinterInfo* printer = FindListedPrinter(PrinterID)) Answer(Joined(printer->GetPaperIds(), Decimal), SizesEnum);
  return S_OK;
}

HRESULT COrlixXView::OXGetPaperSizesValue(BSTR PrinterID, BSTR* SizesValue) {
  if (CAdvPrinterInfo* printer = FindListedPrinter(PrinterID))
    Answer(Joined(printer->GetPaperSizes(),
                  [](const std::pair<int32_t, int32_t>& size) {
                    // A pair of 2100 and 2970 reads "2100x2970".
                    DLString text(size.first);
                    text += u"x";
                    text += DLString(size.second);
                    return text;
                  }),
           SizesValue);
  return S_OK;
}

HRESULT COrlixXView::OXGetPaperSourcesName(BSTR PrinterID, BSTR* SourcesName) {
  if (CAdvPrinterInfo* printer = FindListedPrinter(PrinterID)) Answer(OptionLists::Join(printer->GetBinNames()), SourcesName);
  return S_OK;
}

HRESULT COrlixXView::OXGetPaperSourcesEnum(BSTR PrinterID, BSTR* SourcesEnum) {
  if (CAdvPrinterInfo* printer = FindListedPrinter(PrinterID)) Answer(Joined(printer->GetBinIds(), Decimal), SourcesEnum);
  return S_OK;
}

HRESULT COrlixXView::OXSetPaperSize(BSTR PrinterID, LONG PaperSize) {
  // The two member pointers pair the list to check with the field to set, so paper size and paper
  // source share one path.
  ChooseListed(FindListedPrinter(PrinterID), PaperSize, &CAdvPrinterInfo::IsPaperSupported, &DEVMODEW::dmPaperSize);
  return S_OK;
}

HRESULT COrlixXView::OXGetPaperSize(BSTR PrinterID, LONG* PaperSize) {
  AnswerSetting(FindListedPrinter(PrinterID), &DEVMODEW::dmPaperSize, PaperSize);
  return S_OK;
}

HRESULT COrlixXView::OXSetPaperSource(BSTR PrinterID, LONG PaperSource) {
  ChooseListed(FindListedPrinter(PrinterID), PaperSource, &CAdvPrinterInfo::IsBinSupported, &DEVMODEW::dmDefaultSource);
  return S_OK;
}

HRESULT COrlixXView::OXGetPaperSource(BSTR PrinterID, LONG* PaperSource) {
  AnswerSetting(FindListedPrinter(PrinterID), &DEVMODEW::dmDefaultSource, PaperSource);
  return S_OK;
}

// The record keeps whatever orientation the host gives; the spooler's driver takes portrait
// and landscape only, so nothing else ever reaches a job.
HRESULT COrlixXView::OXSetOrientation(BSTR PrinterID, LONG Orientation) {
  CAdvPrinterInfo* printer = FindListedPrinter(PrinterID);
  if (printer == nullptr || printer->GetDevMode() == nullptr) return S_OK;
  const auto asked = static_cast<SHORT>(Orientation);
  printer->GetDevMode()->dmOrientation = asked;
  // The flag marks dmOrientation as a valid member of the DEVMODE; without it a driver may ignore
  // the value.
  printer->GetDevMode()->dmFields |= DM_ORIENTATION;
  printer->UpdateDevMode();
  // The merge in UpdateDevMode may change the orientation, so the asked value is written again.
  // The settings are fetched and tested anew instead of reusing the earlier pointer.
  if (DEVMODEW* merged = printer->GetDevMode()) merged->dmOrientation = asked;
  return S_OK;
}

HRESULT COrlixXView::OXGetOrientation(BSTR PrinterID, LONG* Orientation) {
  AnswerSetting(FindListedPrinter(PrinterID), &DEVMODEW::dmOrientation, Orientation);
  return S_OK;
}

HRESULT COrlixXView::OXSetPrinter(BSTR PrinterID) {
  CAdvPrinterInfo* printer = FindListedPrinter(PrinterID);
  if (printer == nullptr || !printCtrl) return S_OK;
  // Selecting the printer and telling printCtrl that the host chose it belong together; an unknown
  // ID does neither.
  printer->SelectPrinter(printHost->GetApp());
  printCtrl->NoteHostChosePrinter();
  return S_OK;
}

HRESULT COrlixXView::OXSetDoRasterBanding(BSTR PrinterID, LONG DoRasterBanding) {
  if (CAdvPrinterInfo* printer = printCtrl ? FindListedPrinter(PrinterID) : nullptr)
    printer->SetRasterBanding(DoRasterBanding != 0 ? 1 : 0);
  return S_OK;
}

HRESULT COrlixXView::OXGetDoRasterBanding(BSTR PrinterID, LONG* DoRasterBanding) {
  CAdvPrinterInfo* printer = printCtrl ? FindListedPrinter(PrinterID) : nullptr;
  if (printer != nullptr && DoRasterBanding != nullptr) *DoRasterBanding = printer->GetRasterBanding();
  return S_OK;
}

// ---- the print driver's choices

HRESULT COrlixXView::OXSetPrintScaleType(LONG PrintScaleType) {
  // The bounds are checked before the cast, so a number beyond kCalibrated never reaches
  // scaleMode; the earlier mode then stays.
  if (!printCtrl || PrintScaleType < 0 || PrintScaleType > static_cast<LONG>(PrintScaleMode::kCalibrated)) return S_OK;
  const auto mode = static_cast<PrintScaleMode>(PrintScaleType);
  // Written for each accepted mode, not just for the banner one, so that choosing another mode
  // clears the stored flag.
  StoreFlag(*printHost, PrintOption::kPrintInsideBanners, mode == PrintScaleMode::kFitWithinBanners);
  printCtrl->Settings().scaleMode = mode;
  return S_OK;
}

HRESULT COrlixXView::OXGetPrintScaleType(LONG* PrintScaleType) {
  if (printCtrl && PrintScaleType != nullptr) *PrintScaleType = static_cast<LONG>(printCtrl->Settings().scaleMode);
  return S_OK;
}

HRESULT COrlixXView::OXSetPrintScaleFactor(double PrintScaleFactor) {
  if (!printCtrl) return S_OK;
  // What is no factor at all (not a number, endless) is the smallest one too.
  const bool usable = std::isfinite(PrintScaleFactor) && PrintScaleFactor >= kSmallestScaleFactor;
  printCtrl->Settings().ratioOriginal = usable ? PrintScaleFactor : kSmallestScaleFactor;
  // The factor is kept as a ratio to 1. If an earlier output of 4 were left here, a factor of 0.5
  // would read back as 0.125.
  printCtrl->Settings().ratioOutput = 1.0;
  return S_OK;
}

HRESULT COrlixXView::OXGetPrintScaleFactor(double* PrintScaleFactor) {
  if (!printCtrl || PrintScaleFactor == nullptr) return S_OK;
  const PrintJobSettings& settings = printCtrl->Settings();
  *PrintScaleFactor = settings.ratioOriginal / std::max(settings.ratioOutput, kSmallestScaleDenominator);
  return S_OK;
}

HRESULT COrlixXView::OXSetPrintUnitsType(LONG PrintUnitsType) {
  // 0 is inches and 1 is millimetres; other values leave both the stored option and the job
  // setting as they are.
  if (!printCtrl || (PrintUnitsType != 0 && PrintUnitsType != 1)) return S_OK;
  if (CSettings* store = PrintOptions(*printHost))
    store->SetInt(PrintOption::kSection, PrintOption::kUnitType, static_cast<int>(PrintUnitsType));
  printCtrl->Settings().unitMillimetres = PrintUnitsType == 1;
  return S_OK;
}

HRESULT COrlixXView::OXGetPrintUnitsType(LONG* PrintUnitsType) {
  if (printCtrl && PrintUnitsType != nullptr) *PrintUnitsType = printCtrl->Settings().unitMillimetres ? 1 : 0;
  return S_OK;
}

// Each unit has its own scale index, and PrintUnitsType names the one to set, whichever unit is
// current. An index from the other unit's part of the list is ignored: kFirstMetricScale given
// with units 0 changes nothing.
HRESULT COrlixXView::OXSetPrintScaleRatioValue(LONG PrintUnitsType, double RatioValue) {
  int index = 0;
  if (!printCtrl || !WholeIndex(RatioValue, index)) return S_OK;
  PrintJobSettings& settings = printCtrl->Settings();
  if (PrintUnitsType == 0 && index <= kLastInchScale) settings.inchScale = index;
  if (PrintUnitsType == 1 && (index == 0 || index >= kFirstMetricScale)) settings.metricScale = index;
  return S_OK;
}

HRESULT COrlixXView::OXGetPrintScaleRatioValue(LONG PrintUnitsType, double* RatioValue) {
  if (!printCtrl || RatioValue == nullptr) return S_OK;
  // A unit type other than 0 and 1 matches neither line and leaves RatioValue unwritten.
  if (PrintUnitsType == 0) *RatioValue = printCtrl->Settings().inchScale;
  if (PrintUnitsType == 1) *RatioValue = printCtrl->Settings().metricScale;
  return S_OK;
}

HRESULT COrlixXView::OXSetOrientToBestFit(LONG OrientToBestFit) {
  if (!printCtrl) return S_OK;
  // The choice goes both to the stored options and to the current job settings.
  // OXGetOrientToBestFit answers from the job settings, so it works without a store too.
  StoreFlag(*printHost, PrintOption::kAutoRotate, OrientToBestFit != 0);
  printCtrl->Settings().autoRotate = OrientToBestFit != 0;
  return S_OK;
}

HRESULT COrlixXView::OXGetOrientToBestFit(LONG* OrientToBestFit) {
  if (printCtrl && OrientToBestFit != nullptr) *OrientToBestFit = printCtrl->Settings().autoRotate ? 1 : 0;
  return S_OK;
}

HRESULT COrlixXView::OXSetPrintPageRange(LONG PageRangeType, BSTR) {
  if (printCtrl) printCtrl->SetStoredPrintRange(static_cast<int>(PageRangeType));
  return S_OK;
}

HRESULT COrlixXView::OXGetPrintPageRange(IOxStringAnswer*, LONG* PageRangeType) {
  if (printCtrl && PageRangeType != nullptr) *PageRangeType = static_cast<LONG>(printCtrl->Settings().range);
  return S_OK;
}

HRESULT COrlixXView::OXSetPrintColorMode(LONG ColorMode) {
  // Colour mode passes through printCtrl's own stored value members, where scale and units are
  // written to Settings() directly.
  if (printCtrl) printCtrl->SetStoredColourMode(static_cast<int>(ColorMode));
  return S_OK;
}

HRESULT COrlixXView::OXGetPrintColorMode(LONG* ColorMode) {
  if (printCtrl && ColorMode != nullptr) *ColorMode = printCtrl->GetStoredColourMode();
  return S_OK;
}

}  // namespace OXU
