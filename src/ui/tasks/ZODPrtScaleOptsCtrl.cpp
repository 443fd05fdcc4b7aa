/*
 * Shows the page's controls from the driver's print settings and writes each choice back into
 * them. Procedure binds the window to its object and sends notifications to OnCommand, whose
 * handlers store the new value first and then call Relayout, which takes no arguments and works
 * from those settings. The unit type decides which of two stored scales is in force, so list and
 * labels are rebuilt when it changes. A typed ratio is only filtered while typing: it reaches the
 * settings through Apply, or through Enter, which the subclassed ratio boxes post to the page.
 */
#include "ui/tasks/ZODPrtScaleOptsCtrl.h"

#include <string>

#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"
#include "ui/tasks/PrintOptionLists.h"
#include "ui/tasks/ZODPrintCtrl.h"
#include "ui/tasks/ZODPrintDlgCtrl.h"

namespace OXU {
namespace {

constexpr unsigned kStringUnit = 753;
constexpr unsigned kStringMillimetres = 757;
constexpr unsigned kStringInch = 759;
constexpr unsigned kStringMetric = 763;
constexpr unsigned kStringUsCustomary = 764;
// The window property in which each ratio box carries its page object, since the static box
// procedure is given only a window handle.
constexpr char16_t kRatioBoxProperty[] = u"OxuScalePageRatioBox";
// A ratio's numbers must be above this to be applied.
constexpr double kSmallestRatioUnit = 1e-6;

// The radio of each scale mode, in the modes' order.
constexpr int kModeRadios[] = {ZODPrtScaleOptsCtrl::kFitToPage, ZODPrtScaleOptsCtrl::kFitWithinBanners,
                               ZODPrtScaleOptsCtrl::kStandardScale, ZODPrtScaleOptsCtrl::kCustomRatio,
                               ZODPrtScaleOptsCtrl::kCalibrated};

// What a ratio box keeps of a typed text: digits and the first decimal point, at most the
// number of characters the box takes.
DLString RatioText(const DLString& typed) {
  // A comma counts as the decimal point but is kept as typed. "1a.2,5" becomes "1.25": the letter
  // goes, and so does the comma, because a point was already taken.
  std::u16string kept;
  bool point = false;
  for (int i = 0; i < typed.GetLength() && kept.size() < ZODPrtScaleOptsCtrl::kRatioCharacters; ++i) {
    const char16_t c = typed.GetData()[i];
    const bool isPoint = c == u'.' || c == u',';
    if (!(c >= u'0' && c <= u'9') && !(isPoint && !point)) continue;
    point = point || isPoint;
    kept.push_back(c);
  }
  return DLString(kept.c_str());
}

// Empty text is refused before it is converted, and a plain "0" fails the comparison.
bool IsRatioUnit(const DLString& text) { return text.GetLength() > 0 && text.ToDouble() > kSmallestRatioUnit; }

}  // namespace

ZODPrtScaleOptsCtrl::~ZODPrtScaleOptsCtrl() {
  // DestroyWindow sends WM_DESTROY while the object still exists, so Procedure can unhook the
  // ratio boxes and clear window_. If the parent took the page down earlier, window_ is already
  // null here.
  if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
}

bool ZODPrtScaleOptsCtrl::Create(HWND parent) {
  CreateShellChildDialog(kTemplate, parent, &Procedure, reinterpret_cast<LPARAM>(this), window_);
  return window_ != nullptr;
}

INT_PTR ZODPrtScaleOptsCtrl::Procedure(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<ZODPrtScaleOptsCtrl*>(BindDialogObject(page, message, lParam));
  if (self == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      // Set before OnInitDialog, which reaches every control through window_ while Create is still
      // waiting for its call to return.
      self->window_ = page;
      self->OnInitDialog();
      return TRUE;
    case WM_COMMAND:
      self->OnCommand(LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case kEnterInRatio:
      // Enter obeys the same condition as the button, so a ratio that leaves Apply disabled cannot
      // get in this way.
      if (IsWindowEnabled(GetDlgItem(page, kApply))) self->ApplyRatio();
      return TRUE;
    case WM_DESTROY:
      // A parent gets WM_DESTROY before its children are destroyed, so both boxes still exist and
      // can have their own procedures back.
      self->SubclassRatioBoxes(false);
      self->window_ = nullptr;
      return TRUE;
    default:
      return FALSE;
  }
}

// Slot 0 belongs to the original units and slot 1 to the output units; RatioBoxProcedure picks by
// the same order. Hook only once before unhooking: a second hook would save RatioBoxProcedure as
// its own predecessor and make it call itself without end.
void ZODPrtScaleOptsCtrl::SubclassRatioBoxes(bool on) {
  const int boxes[2] = {kOriginalUnits, kOutputUnits};
  for (int i = 0; i < 2; ++i) {
    HWND box = GetDlgItem(window_, boxes[i]);
    if (box == nullptr) continue;
    if (on) {
      // The property goes on before the procedure is swapped and comes off after it is restored,
      // because RatioBoxProcedure finds the page, and through it the previous procedure, by this
      // property.
      SetPropW(box, kRatioBoxProperty, this);
      ratioBoxPrevious_[i] = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RatioBoxProcedure)));
    } else if (ratioBoxPrevious_[i] != nullptr) {
      SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ratioBoxPrevious_[i]));
      RemovePropW(box, kRatioBoxProperty);
      ratioBoxPrevious_[i] = nullptr;
    }
  }
}

LRESULT ZODPrtScaleOptsCtrl::RatioBoxProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<ZODPrtScaleOptsCtrl*>(GetPropW(edit, kRatioBoxProperty));
  if (self == nullptr) return DefWindowProcW(edit, message, wParam, lParam);
  // The dialog manager asks this before it handles Enter. Claiming the key brings it here as
  // WM_CHAR instead of pressing the dialog's default button.
  if (message == WM_GETDLGCODE && wParam == VK_RETURN) return DLGC_WANTALLKEYS;
  if (message == WM_CHAR && wParam == VK_RETURN) {
    // Posted, not sent, so that the box is done with its key before the layout and preview work
    // starts.
    PostMessageW(self->window_, kEnterInRatio, 0, 0);
    return 0;
  }
  const WNDPROC previous = self->ratioBoxPrevious_[GetDlgCtrlID(edit) == kOriginalUnits ? 0 : 1];
  return CallWindowProcW(previous, edit, message, wParam, lParam);
}

void ZODPrtScaleOptsCtrl::OnInitDialog() {
  SubclassRatioBoxes(true);
  const PrintJobSettings& settings = driver_.Settings();
  SetDlgItemTextW(window_, kOriginalUnits, DLString(settings.ratioOriginal, false).GetData());
  SetDlgItemTextW(window_, kOutputUnits, DLString(settings.ratioOutput, false).GetData());
  // Must follow the two texts: setting an edit's text can raise EN_CHANGE, and FilterRatio would
  // then enable Apply for a ratio nobody has edited yet.
  EnableItem(window_, kApply, false);
  FillScaleList();
  FillUnitList();
  ShowLabels();
  DLString factor(u"1.0");
  if (driver_.HasCalibratedScale()) factor.Format(u"%.3f", driver_.GetCalibratedFactor());
  SetDlgItemTextW(window_, kCalibratedFactor, factor.GetData());
  CheckItem(window_, kNonPaperspaceUnits, settings.nonPaperspaceUnits);
  for (int id : {kScaleList, kOriginalUnits, kOutputUnits}) EnableItem(window_, id, false);
  for (int radio : kModeRadios) CheckItem(window_, radio, false);
  const int mode = static_cast<int>(settings.scaleMode);
  // A stored mode outside the five leaves no radio checked and the scale list and ratio boxes
  // disabled.
  if (mode < 0 || mode > 4) return;
  CheckItem(window_, kModeRadios[mode], true);
  EnableItem(window_, kScaleList, settings.scaleMode == PrintScaleMode::kStandardScale);
  EnableItem(window_, kOriginalUnits, settings.scaleMode == PrintScaleMode::kCustomRatio);
  EnableItem(window_, kOutputUnits, settings.scaleMode == PrintScaleMode::kCustomRatio);
  EnableItem(window_, kCalibratedFactor, settings.scaleMode == PrintScaleMode::kCalibrated);
}

void ZODPrtScaleOptsCtrl::OnCommand(int id, int code) {
  PrintJobSettings& settings = driver_.Settings();
  switch (id) {
    case kFitToPage:
    case kFitWithinBanners:
    case kStandardScale:
    case kCustomRatio:
    case kCalibrated:
      if (code == BN_CLICKED) SelectMode(id);
      break;
    case kScaleList:
      if (code != CBN_SELCHANGE) break;
      (settings.unitMillimetres ? settings.metricScale : settings.inchScale) =
          SelectedListData(GetDlgItem(window_, kScaleList));
      Relayout();
      ShowLabels();
      break;
    case kUnitType: {
      if (code != CBN_SELCHANGE) break;
      // The entries carry 1 for metric and 0 for US customary, as FillUnitList adds them.
      const bool metric = SelectedListData(GetDlgItem(window_, kUnitType)) == 1;
      // Choosing the same type again must stop here. With metric in force, metricScale 5 and
      // inchScale 12, the copy below would replace the 5 with 12.
      if (metric == settings.unitMillimetres) break;
      // The scale chosen goes with the switch: one of the other unit type selects nothing until
      // one of this type is chosen, and prints at full size meanwhile.
      (metric ? settings.metricScale : settings.inchScale) = metric ? settings.inchScale : settings.metricScale;
      settings.unitMillimetres = metric;
      // Reads the unit flag, so it follows the assignment; ShowLabels in turn reads the selection
      // made here.
      FillScaleList();
      ShowLabels();
      Relayout();
      break;
    }
    case kNonPaperspaceUnits:
      if (code != BN_CLICKED) break;
      settings.nonPaperspaceUnits = IsItemChecked(window_, kNonPaperspaceUnits);
      Relayout();
      ShowLabels();
      break;
    case kOriginalUnits:
    case kOutputUnits:
      if (code == EN_CHANGE) FilterRatio(id);
      break;
    case kApply:
      if (code == BN_CLICKED) ApplyRatio();
      break;
    default:
      break;
  }
}

void ZODPrtScaleOptsCtrl::SelectMode(int radio) {
  // The position in kModeRadios is the mode: kStandardScale stands at index 2 and gives mode 2.
  // The search stops at 4, so the last mode needs no match.
  int mode = 0;
  while (mode < 4 && kModeRadios[mode] != radio) ++mode;
  const auto scaleMode = static_cast<PrintScaleMode>(mode);
  driver_.Settings().scaleMode = scaleMode;
  EnableItem(window_, kScaleList, scaleMode == PrintScaleMode::kStandardScale);
  const bool ratio = scaleMode == PrintScaleMode::kCustomRatio;
  EnableItem(window_, kOriginalUnits, ratio);
  EnableItem(window_, kOutputUnits, ratio);
  // The ratio's Apply keeps its state while the ratio is chosen.
  if (!ratio) EnableItem(window_, kApply, false);
  EnableItem(window_, kCalibratedFactor, scaleMode == PrintScaleMode::kCalibrated);
  Relayout();
}

void ZODPrtScaleOptsCtrl::FillScaleList() {
  HWND list = GetDlgItem(window_, kScaleList);
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  const PrintJobSettings& settings = driver_.Settings();
  const bool metric = settings.unitMillimetres;
  for (int index = 0; index <= kLastStandardScale; ++index) {
    // Indexes without an entry in this unit type are skipped, so a row's position can differ from
    // its index. If index 3 is empty, index 4 sits in row 3 but still carries 4 as its data, which
    // is what the settings store.
    const DLString entry = StandardScaleEntry(index, metric);
    if (entry.GetLength() > 0) AddListEntry(list, entry, index);
  }
  SelectListData(list, metric ? settings.metricScale : settings.inchScale);
}

void ZODPrtScaleOptsCtrl::FillUnitList() {
  HWND list = GetDlgItem(window_, kUnitType);
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  AddListEntry(list, kStringUsCustomary, 0);
  AddListEntry(list, kStringMetric, 1);
  SelectListData(list, driver_.Settings().unitMillimetres ? 1 : 0);
}

void ZODPrtScaleOptsCtrl::ShowLabels() {
  const bool metric = driver_.Settings().unitMillimetres;
  DLString unit(u"1 ");
  unit += ShellString(kStringUnit);
  unit += u" = 1 ";
  unit += ShellString(metric ? kStringMillimetres : kStringInch);
  SetDlgItemTextW(window_, kUnitLabel, unit.GetData());
  // Negative when nothing is selected, which blanks the label. The temporary label string lives
  // until the call below ends, so its pointer must not be kept beyond that.
  const int selected = SelectedListData(GetDlgItem(window_, kScaleList));
  SetDlgItemTextW(window_, kScaleLabel, selected < 0 ? u"" : StandardScaleLabel(selected, metric).GetData());
}

// Whatever the box may not hold is taken out at once; the caret stays where the typing was.
void ZODPrtScaleOptsCtrl::FilterRatio(int id) {
  const DLString typed = DialogItemText(window_, id);
  const DLString kept = RatioText(typed);
  // RatioText only drops characters, so equal lengths mean equal texts. The test also ends the
  // recursion: setting the text raises EN_CHANGE again, and that second pass finds nothing to
  // remove.
  if (kept.GetLength() != typed.GetLength()) {
    DWORD end = 0;
    SendDlgItemMessageW(window_, id, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&end));
    SetDlgItemTextW(window_, id, kept.GetData());
    // The caret was read before the new text reset it, and steps back over one removed character:
    // in "12x3" with the caret at 3, the text becomes "123" and the caret 2.
    const auto caret = static_cast<LPARAM>(end > 0 ? end - 1 : 0);
    SendDlgItemMessageW(window_, id, EM_SETSEL, static_cast<WPARAM>(caret), caret);
  }
  EnableApply();
}

void ZODPrtScaleOptsCtrl::EnableApply() {
  EnableItem(window_, kApply,
             IsRatioUnit(DialogItemText(window_, kOriginalUnits)) && IsRatioUnit(DialogItemText(window_, kOutputUnits)));
}

// Does not test the numbers again; both ways in depend on Apply being enabled.
void ZODPrtScaleOptsCtrl::ApplyRatio() {
  PrintJobSettings& settings = driver_.Settings();
  settings.ratioOriginal = DialogItemText(window_, kOriginalUnits, kRatioReadCharacters).ToDouble();
  settings.ratioOutput = DialogItemText(window_, kOutputUnits, kRatioReadCharacters).ToDouble();
  Relayout();
}

void ZODPrtScaleOptsCtrl::Relayout() {
  // The layout comes first, so that the preview is redrawn from the new one.
  driver_.UpdateLayout();
  dialog_.RefreshPreview();
}

}  // namespace OXU
