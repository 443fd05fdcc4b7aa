/*
 * Builds a row of icons, value fields, buttons and check boxes from one table and fills it with
 * the measurement the owner reports. Refresh decides from the mouse tool and the default property
 * mask whether the bar shows, then settles, lays out and rewrites its controls. Values come in
 * through UpdateValues, which stores them in values_, and go out through WriteValues, which
 * formats whatever values_ holds, so a change of units needs no new measurement. Check boxes work
 * the other way, from a click to the owner, and of their states only snapping is remembered here.
 */
#include "ui/tasks/CMeasureResultsCtrl.h"

#include <memory>

#include "markup/model/CMeasureCategoryRecord.h"
#include "markup/model/RedlineElementProperties.h"
#include "platform/win/controls/Controls.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/COXSimpleControl.h"
#include "ui/shell/COXStaticImage.h"
#include "ui/shell/COXTBButton.h"
#include "ui/tasks/MeasureResultTexts.h"
#include "ui/tasks/MeasureTools.h"
#include "ui/tasks/MeasurementManager.h"

namespace OXU {
namespace {

namespace F = MeasureResultFields;
namespace T = MeasureTools;

// Fields and check boxes get the same wrapper in AddControls. They are told apart because
// SetFieldText treats a field as the end of a group of icons.
enum class Kind { kIcon, kField, kButton, kCheckBox };

// A control of the row, in the order it is laid out: its kind, customisation id, tooltip string
// and pictures (a button has two; an icon one, and a few a second for dark bars).
struct ResultControl {
  int32_t item;
  Kind kind;
  int32_t oxid;
  int32_t tooltip;
  int32_t picture;
  int32_t darkPicture;
};

// The order carries meaning beyond layout: the icons between two fields belong to the later one,
// and SetFieldText relies on this. The five icons from kTotalIcon to kPerimeterIcon, for example,
// are the candidates for kSecondValue. A tooltip or dark picture of 0 means there is none.
constexpr ResultControl kControls[] = {
    {F::kLengthIcon, Kind::kIcon, 1601, 690, 3063, 3064},
    {F::kRadiusIcon, Kind::kIcon, 1602, 1123, 3069, 0},
    {F::kCountIcon, Kind::kIcon, 1603, 693, 3073, 0},
    {F::kFirstValue, Kind::kField, 1604, 0, 0, 0},
    {F::kTotalIcon, Kind::kIcon, 1609, 904, 3085, 3086},
    {F::kHeightIcon, Kind::kIcon, 1610, 697, 3077, 0},
    {F::kCircumferenceIcon, Kind::kIcon, 1611, 1120, 3071, 0},
    {F::kAngleIcon, Kind::kIcon, 1612, 692, 3065, 0},
    {F::kPerimeterIcon, Kind::kIcon, 1608, 694, 3079, 0},
    {F::kSecondValue, Kind::kField, 1605, 0, 0, 0},
    {F::kRectangleAreaIcon, Kind::kIcon, 1613, 696, 3083, 3084},
    {F::kPolygonAreaIcon, Kind::kIcon, 1614, 695, 3081, 0},
    {F::kCircleAreaIcon, Kind::kIcon, 1615, 1117, 3067, 0},
    {F::kThirdValue, Kind::kField, 1606, 0, 0, 0},
    {F::kRemoveLastCount, Kind::kButton, 1616, 728, 2968, 2967},
    {F::kRemoveAllCounts, Kind::kButton, 1617, 727, 2966, 2965},
    {F::kCursorIcon, Kind::kIcon, 1618, 689, 3075, 0},
    {F::kCursor, Kind::kField, 1607, 0, 0, 0},
    {F::kSnap, Kind::kCheckBox, 1619, 698, 0, 0},
    {F::kNegativeArea, Kind::kCheckBox, 1620, 3027, 0, 0},
    {F::kShowLeader, Kind::kCheckBox, 1621, 3029, 0, 0},
};

// Tooltip strings for the length icon; Refresh picks between them by tool.
constexpr int32_t kSegmentDistance = 690, kWidth = 691;
// Refresh empties these, OnCtlColor colours them and PaintOverlay outlines them, so a further
// field has to be listed here as well as in kControls.
constexpr int32_t kFields[] = {F::kFirstValue, F::kSecondValue, F::kThirdValue, F::kCursor};
constexpr int32_t kCheckBoxes[] = {F::kSnap, F::kNegativeArea, F::kShowLeader};
constexpr COLORREF kFieldOutline = RGB(128, 128, 128);
// The check boxes' text on a dark bar and on a light one.
constexpr COLORREF kDarkBarCheckText = RGB(0xE8, 0xE8, 0xE8);
constexpr COLORREF kLightBarCheckText = RGB(0, 0, 0);
// The gap before each control of the row.
constexpr int kGap = 3;

}  // namespace

CMeasureResultsCtrl::CMeasureResultsCtrl(HWND parent, IContainerOwner* containerOwner, IMeasureBarsOwner* owner)
    : COXDialogBar(parent, containerOwner, kTemplate), owner_(owner) {
  // Called from this body, not from the base constructor, so that a virtual call made during
  // creation would reach this class's overrides and find owner_ set.
  CreateBarWindow(parent);
}

// The controls were made with a pointer to this bar, so they go while it is still a whole object
// and before the base destructor runs.
CMeasureResultsCtrl::~CMeasureResultsCtrl() { DestroyControls(); }

void CMeasureResultsCtrl::CreateControls() {
  AddControls();
  ResetControls();
  ApplyColors();
  ApplyTheme();
}

void CMeasureResultsCtrl::AddControls() {
  for (const ResultControl& spec : kControls) {
    COXControl* added = nullptr;
    HWND item = GetDlgItem(GetHwnd(), spec.item);
    if (item == nullptr) continue;
    switch (spec.kind) {
      // Icons start with the light picture, in step with darkIcons_ starting false; on a dark bar
      // ShowIconSet swaps them at the next Refresh.
      case Kind::kIcon: added = AddStaticImage(spec.item, spec.oxid, spec.tooltip, spec.picture, true); break;
      case Kind::kButton: {
        auto button = std::make_unique<COXTBButton>(this, item, spec.item, spec.oxid);
        button->showLabel = false;
        button->SetLabel(DLString());
        button->SetImages(spec.picture, spec.darkPicture, u"png");
        button->SetTooltipFromResource(spec.tooltip, false, -1);
        // The plain pointer is taken before the move empties the unique_ptr; the margin and zone
        // are set through it below.
        added = button.get();
        AdoptControl(std::move(button));
        break;
      }
      case Kind::kField:
      case Kind::kCheckBox: {
        auto control = std::make_unique<COXSimpleControl>(this, item, spec.item, spec.oxid);
        if (spec.tooltip != 0) control->SetTooltipFromResource(spec.tooltip, false, -1);
        added = control.get();
        AdoptControl(std::move(control));
        break;
      }
    }
    if (added == nullptr) continue;
    added->zone = 0;
    added->leadingMargin = kGap;
  }
}

void CMeasureResultsCtrl::LayoutBar() {
  LayoutControls();
  CenterControlsHorizontally(0);
}

// Reads the bar's own style bit. IsWindowVisible would also answer false while a parent is hidden,
// and the values would then stop being written.
bool CMeasureResultsCtrl::IsShown() const {
  return GetHwnd() != nullptr && (GetWindowLongPtrW(GetHwnd(), GWL_STYLE) & WS_VISIBLE) != 0;
}

// Gathers what decides, besides the tool, which controls are of use; UpdateControl hands it to
// F::IsShown. Without a category the two category flags keep their defaults.
MeasureResultFields::Offers CMeasureResultsCtrl::CurrentOffers() const {
  F::Offers offers;
  if (owner_ == nullptr) return offers;
  offers.snapping = owner_->OffersSnapping();
  offers.subtractiveAreas = (owner_->GetDefaultPropertyMask() & RedlineMask::kInvertMeasurements) != 0;
  if (const CMeasureCategoryRecord* category = owner_->GetCurrentTakeoffCategory()) {
    offers.hasCategory = true;
    offers.areaCategory = category->GetType() == 1;
  }
  return offers;
}

int CMeasureResultsCtrl::EffectiveTool(SelectedTakeoff* selected) const {
  if (owner_ == nullptr) return 0;
  const int tool = owner_->GetMouseTool();
  SelectedTakeoff found;
  // The owner is asked for a selection only under the select tool. On this return `selected` is
  // left untouched, so a caller that passed a fresh one can tell from its null category that no
  // measurement was selected.
  if (tool != T::kSelect || !owner_->GetSelectedTakeoff(found)) return tool;
  if (selected != nullptr) *selected = found;
  return found.tool;
}

void CMeasureResultsCtrl::Refresh() {
  if (GetHwnd() == nullptr || owner_ == nullptr) return;
  // The mouse tool itself decides whether the bar shows; the effective tool matters only for what
  // it shows.
  const int tool = owner_->GetMouseTool();
  const bool wanted =
      T::IsMeasureTool(tool) || (owner_->GetDefaultPropertyMask() & RedlineMask::kMeasureCategoryGuid) != 0;
  if (!wanted) {
    ShowWindow(GetHwnd(), SW_HIDE);
    return;
  }
  // SW_SHOWNA shows the bar without activating it, so the keyboard focus stays where the user is
  // working.
  ShowWindow(GetHwnd(), SW_SHOWNA);
  ShowIconSet();
  UpdateControlStates();
  LayoutBar();
  // UpdateValues writes nothing when the owner has no measurement, and without this step the
  // numbers of the previous tool would then remain.
  for (int32_t field : kFields) SetFieldText(field, DLString());
  const int shape = EffectiveTool();
  // Set before UpdateValues, because SetFieldText copies the icon's tooltip into the accessible
  // name of the field behind it.
  SetIconTooltip(F::kLengthIcon, shape == T::kRectangle || shape == T::kTakeoffRectangle ? kWidth : kSegmentDistance);
  UpdateValues();
  ShowCheckStates();
  InvalidateRect(GetHwnd(), nullptr, TRUE);
  UpdateWindow(GetHwnd());
}

// The customisation pass asks for each control it shows: those the tool has no use for go.
void CMeasureResultsCtrl::UpdateControl(int32_t controlId) {
  COXControl* control = FindControlByDlgId(controlId);
  if (control == nullptr || owner_ == nullptr) return;
  if (!F::IsShown(controlId, EffectiveTool(), CurrentOffers())) {
    control->SetVisible(0);
    return;
  }
  // The remembered choice is handed to the owner again whenever the Snap box is of use to the
  // tool.
  if (controlId == F::kSnap) owner_->SetSnapping(snapOn_);
}

// Only the two remove buttons act here, and the fields are written again because the count has
// changed. Check box clicks arrive through HandleBarMessage.
void CMeasureResultsCtrl::OnControlClicked(int32_t controlId) {
  if (owner_ == nullptr) return;
  if (controlId == F::kRemoveLastCount) owner_->RemoveLastCountPoint();
  else if (controlId == F::kRemoveAllCounts) owner_->RemoveAllCountPoints();
  else return;
  UpdateValues();
}

bool CMeasureResultsCtrl::HandleBarMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return false;
  const int32_t item = LOWORD(wParam);
  if (item != F::kSnap && item != F::kNegativeArea && item != F::kShowLeader) return false;
  ApplyCheckBox(item);
  result = 0;
  return true;
}

void CMeasureResultsCtrl::ApplyCheckBox(int32_t controlId) {
  if (owner_ == nullptr) return;
  // The state is read back from the box, so the owner gets what the user sees.
  const bool on = SendDlgItemMessageW(GetHwnd(), controlId, BM_GETCHECK, 0, 0) == BST_CHECKED;
  switch (controlId) {
    case F::kSnap:
      snapOn_ = on;
      owner_->SetSnapping(on);
      break;
    case F::kNegativeArea: owner_->SetDefaultTakeoffFlag(RedlineMask::kInvertMeasurements, on); break;
    case F::kShowLeader: owner_->SetDefaultTakeoffFlag(RedlineMask::kLeaderVisible, on); break;
    default: break;
  }
}

// Uses owner_ unchecked, as Refresh has already returned when it is null. BM_SETCHECK sends no
// BN_CLICKED, so showing a state does not come back through ApplyCheckBox.
void CMeasureResultsCtrl::ShowCheckStates() {
  auto show = [this](int32_t item, bool on) {
    SendDlgItemMessageW(GetHwnd(), item, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
  };
  show(F::kSnap, snapOn_);
  show(F::kNegativeArea, owner_->GetDefaultTakeoffFlag(RedlineMask::kInvertMeasurements));
  show(F::kShowLeader, owner_->GetDefaultTakeoffFlag(RedlineMask::kLeaderVisible));
}

// Nothing is lost by skipping a hidden bar, since Refresh asks for the values again when it shows
// it.
void CMeasureResultsCtrl::OnMeasurementChanged() {
  if (IsShown()) UpdateValues();
}

void CMeasureResultsCtrl::UpdateValues() {
  if (owner_ != nullptr && owner_->GetMeasuredValues(values_)) WriteValues();
}

void CMeasureResultsCtrl::ReformatValues() {
  if (IsShown()) WriteValues();
}

void CMeasureResultsCtrl::WriteValues() {
  const MeasurementManager* manager = owner_ != nullptr ? owner_->GetMeasurementManager() : nullptr;
  if (manager == nullptr) return;
  SelectedTakeoff selected;
  const int tool = EffectiveTool(&selected);
  const int page = manager->GetCurrentPageIndex();
  MeasureResultTexts texts;
  if (T::IsTakeoffTool(tool)) {
    // A selected measurement shows at its own scale, a takeoff tool's at the page's.
    const CMeasureCategoryRecord* category =
        selected.category != nullptr ? selected.category : owner_->GetCurrentTakeoffCategory();
    // A named local, because the formatter is given its address.
    const MeasureUnitSettings units = category != nullptr ? category->GetUnitSettings() : MeasureUnitSettings{};
    // The factor follows the category chosen above: a selected measurement brings its own, the
    // current category takes that of the page. With neither, the factor is 1.0 and the formatter
    // gets a null units pointer.
    const double factor = selected.category != nullptr ? selected.factor
                          : category != nullptr        ? manager->GetPageScaleFactor(page)
                                                       : 1.0;
    texts = FormatTakeoffResults(tool, values_, *manager, category != nullptr ? &units : nullptr, factor);
  } else {
    texts = FormatPlainResults(tool, values_, *manager, page);
  }
  SetFieldText(F::kFirstValue, texts.first);
  SetFieldText(F::kSecondValue, texts.second);
  SetFieldText(F::kThirdValue, texts.third);
  SetFieldText(F::kCursor, texts.cursor);
}

// A field is named for assistive tools by the icon shown in front of it.
void CMeasureResultsCtrl::SetFieldText(int32_t controlId, const DLString& text) {
  HWND item = GetDlgItem(GetHwnd(), controlId);
  if (item == nullptr) return;
  SetWindowTextW(item, text.GetData());
  COXControl* field = FindControlByDlgId(controlId);
  if (field == nullptr) return;
  const COXControl* icon = nullptr;
  // Walks the row up to the field and keeps the last icon shown, starting afresh at each earlier
  // field. For kThirdValue, passing kSecondValue drops the icons before it, so a shown
  // kPolygonAreaIcon gives the name. With no icon shown the field keeps the name it had.
  for (const ResultControl& spec : kControls) {
    if (spec.item == controlId) break;
    if (spec.kind == Kind::kField) icon = nullptr;
    const COXControl* control = FindControlByDlgId(spec.item);
    if (spec.kind == Kind::kIcon && control != nullptr && control->IsShown()) icon = control;
  }
  if (icon != nullptr) field->SetAccName(icon->TooltipText());
}

// A theme may have made the bar dark since the icons were last chosen.
void CMeasureResultsCtrl::ShowIconSet() {
  if (darkIcons_ == darkTheme) return;
  darkIcons_ = darkTheme;
  for (const ResultControl& spec : kControls) {
    // The length icon changes between 3063 and 3064, while the radius icon has no dark picture and
    // keeps 3069 on both bars.
    if (spec.kind != Kind::kIcon || spec.darkPicture == 0) continue;
    // The downcast relies on AddControls making each kIcon entry through AddStaticImage.
    if (auto* icon = static_cast<COXStaticImage*>(FindControlByDlgId(spec.item)))
      icon->LoadImage(darkIcons_ ? spec.darkPicture : spec.picture);
  }
}

void CMeasureResultsCtrl::SetIconTooltip(int32_t controlId, int32_t stringId) {
  if (COXControl* icon = FindControlByDlgId(controlId)) icon->SetTooltipFromResource(stringId, false, -1);
}

LRESULT CMeasureResultsCtrl::OnCtlColor(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  const int32_t item = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
  HDC dc = reinterpret_cast<HDC>(wParam);
  for (int32_t field : kFields) {
    if (field != item) continue;
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    handled = true;
    // A stock brush belongs to the system, so nobody has to delete it.
    return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
  }
  // The base goes first, because it may set a text colour that the check boxes then override.
  const LRESULT brush = COXDialogBar::OnCtlColor(message, wParam, lParam, handled);
  // The check boxes keep to light grey or black whatever text colour the theme gives the bar.
  for (int32_t box : kCheckBoxes)
    if (box == item) SetTextColor(dc, darkTheme ? kDarkBarCheckText : kLightBarCheckText);
  return brush;
}

void CMeasureResultsCtrl::PaintOverlay() {
  HDC dc = GetBackBufferDC();
  if (dc == nullptr) return;
  HPEN pen = CreatePen(PS_SOLID, 1, kFieldOutline);
  const HGDIOBJ oldPen = SelectObject(dc, pen);
  const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
  for (int32_t field : kFields) {
    const COXControl* control = FindControlByDlgId(field);
    if (control == nullptr || !control->IsShown()) continue;
    RECT place{};
    GetWindowRect(control->GetWindow(), &place);
    // Turns screen coordinates into the bar's own; a RECT is passed as its two corner points.
    MapWindowPoints(nullptr, GetHwnd(), reinterpret_cast<POINT*>(&place), 2);
    // Rectangle leaves out its right and bottom edges. A field from 10 to 60 is drawn from 9 to
    // 61, which puts the lines at 9 and 60, just outside the field's pixels 10 to 59.
    Rectangle(dc, place.left - 1, place.top - 1, place.right + 1, place.bottom + 1);
  }
  // The old objects go back first, since a pen must not be deleted while it is selected into a
  // device context.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

// Returns at most 127 characters, the last place being for the terminator, and an empty text while
// there is no window.
DLString CMeasureResultsCtrl::FieldText(int32_t controlId) const {
  char16_t text[128] = {};
  if (GetHwnd() != nullptr) GetDlgItemTextW(GetHwnd(), controlId, text, 128);
  return DLString(text);
}

}  // namespace OXU
