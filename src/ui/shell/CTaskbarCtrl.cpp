/*
 * Builds the bar's controls, most of them from one table, and decides which of them show, which
 * are grey and what the menus offer. CreateControls turns each table row whose dialog item exists
 * into a button and hands it to the base bar, then adds the exit button. Refresh updates the
 * control states first, then lays the bar out and repaints it. UpdateControl only hides, disables
 * or checks a control and never shows one again. The choice between measure and takeoff is kept in
 * takeoffMode_, which the menu text and the drop-down position read.
 */
#include "ui/shell/CTaskbarCtrl.h"

#include <memory>

#include "ui/shell/COXBaseButton.h"
#include "ui/shell/COXTBButton.h"
#include "ui/shell/ShellModule.h"

namespace OXU {

// A button of the bar: its customisation id, zone, margins, drop-down part, whether it shows its
// dialog text, its pictures (none for 0), tooltip string (none for 0), command and mouse tool.
struct TaskButton {
  // The dialog item number finds the window in AddButton and is also what UpdateControl and
  // OnControlClicked switch on. Table rows are filled by position, so the order of these fields
  // must match the rows.
  int32_t item;
  int32_t oxid;
  int32_t zone;
  int32_t leading;
  int32_t trailing;
  int32_t dropDown;
  bool label;
  // Used only together with defaultPicture: AddButton tests that one alone, so an alternate
  // picture beside a default of 0 is ignored.
  int32_t alternatePicture;
  int32_t defaultPicture;
  int32_t tooltip;
  int32_t command;
  // The mouse tool that the button stands for, or -1 for none. Only the select row has one, and
  // UpdateControl checks that button while its tool is the current one.
  int32_t tool;
};

namespace {

using C = CTaskbarCtrl;
constexpr int32_t kNoDrop = COXTBButton::kNoDropDown, kSplit = COXTBButton::kSplit;

// A row has either a label or pictures, not both. Measure and takeoff share command 119 and both
// get a button; UpdateMeasureButtons hides one of them later. The rows use zones 0 and 1, and the
// exit button made in CreateControls takes zone 2.
constexpr TaskButton kButtons[] = {
    {C::kMarkup, 101, 0, 4, 1, kNoDrop, false, 2707, 2706, 32773, 106, -1},
    {C::kSaveMarkup, 102, 0, 1, 1, kNoDrop, false, 2704, 2705, 32903, 219, -1},
    {C::kDownloadOriginal, 111, 0, 1, 1, kNoDrop, false, 3156, 3155, 32836, 153, -1},
    {C::kPrint, 103, 0, 1, 1, kSplit, false, 2700, 2701, 32774, 118, -1},
    {C::kSelect, 104, 0, 1, 4, kNoDrop, false, 2683, 2682, 32776, 152, 1},
    {C::kSignAll, 116, 0, 5, 6, kSplit, true, 0, 0, 3697, 300, -1},
    {C::kAnnotate, 105, 1, 15, 1, kNoDrop, true, 0, 0, 0, 106, -1},
    {C::kReview, 106, 1, 1, 1, kSplit, true, 0, 0, 0, 114, -1},
    {C::kRedact, 107, 1, 1, 1, kSplit, true, 0, 0, 0, 243, -1},
    {C::kMeasure, 108, 1, 1, 1, kSplit, true, 0, 0, 0, 119, -1},
    {C::kTakeoff, 109, 1, 1, 1, kSplit, true, 0, 0, 0, 119, -1},
    {C::kPublish, 110, 1, 1, 9, kNoDrop, true, 0, 0, 0, 287, -1},
    {C::kBookmark, 114, 1, 1, 2, kNoDrop, false, 3285, 3282, 0, 239, -1},
};

constexpr int32_t kIndicatorOxid = 113, kIndicatorPicture = 3157, kIndicatorTooltip = 680;
constexpr int32_t kIndicatorCommand = 136;
constexpr int32_t kExitOxid = 115, kExitPicture = 3276, kExitHotPicture = 3277;
constexpr int32_t kNewMarkupCommand = 108, kSaveMarkupCommand = 219, kAnnotateCommand = 106, kMeasureCommand = 119;
constexpr int32_t kSignAllCommand = 300;
constexpr int32_t kMeasureText = 3010, kTakeoffText = 3011;
constexpr int kVerticalOffset = 1;

// The measure buttons treat states 1 and 2 alike, whereas UpdateTaskButton greys on 1 and hides on
// 2.
bool Removed(int32_t state) { return state == 1 || state == 2; }

}  // namespace

CTaskbarCtrl::CTaskbarCtrl(HWND parent, IContainerOwner* containerOwner, ITaskBarOwner* owner)
    : COXDialogBar(parent, containerOwner, kTemplate), owner_(owner) {
  // Called from this constructor's body, so owner_ is already set and virtual calls made on the
  // way reach this class's overrides, which they would not from the base constructor.
  CreateBarWindow(parent);
}

CTaskbarCtrl::~CTaskbarCtrl() { DestroyControls(); }

void CTaskbarCtrl::AddButton(const TaskButton& spec) {
  HWND window = GetDlgItem(GetHwnd(), spec.item);
  // An item that the dialog template lacks is skipped; later lookups by its number find nothing
  // and are ignored.
  if (window == nullptr) return;
  auto button = std::make_unique<COXTBButton>(this, window, spec.item, spec.oxid);
  button->showLabel = spec.label;
  // A picture button gets an empty label besides showLabel being off.
  if (!spec.label) button->SetLabel(DLString());
  button->SetDropDownMode(spec.dropDown);
  if (spec.defaultPicture != 0) button->SetImages(spec.alternatePicture, spec.defaultPicture, u"png");
  button->zone = spec.zone;
  button->leadingMargin = spec.leading;
  button->trailingMargin = spec.trailing;
  button->commandId = spec.command;
  button->toolId = spec.tool;
  if (spec.tooltip != 0) button->SetTooltipFromResource(spec.tooltip, false, -1);
  // Ownership moves to the bar here, so the button has to be fully set up before this line; the
  // local pointer is null afterwards.
  AdoptControl(std::move(button));
}

void CTaskbarCtrl::ArmMarkupIndicator(bool wanted) {
  // Worked out only here and in CreateControls. If the state of command 136 turns to 0 later, the
  // indicator stays unarmed until this is called again.
  markupIndicator_ = wanted && CommandState(kIndicatorCommand) == 0;
  if (!markupIndicator_) HideControl(kMarkupIndicator);
}

void CTaskbarCtrl::CreateControls() {
  if (COXControl* indicator = AddStaticImage(kMarkupIndicator, kIndicatorOxid, kIndicatorTooltip, kIndicatorPicture, true)) {
    indicator->zone = 0;
    indicator->leadingMargin = 6;
    markupIndicator_ = CommandState(kIndicatorCommand) == 0;
    if (!markupIndicator_) indicator->SetVisible(0);
  }
  for (const TaskButton& spec : kButtons) AddButton(spec);
  // The exit button is a COXBaseButton with a hot picture of its own, so it is made here and not
  // from the table.
  if (HWND window = GetDlgItem(GetHwnd(), kExit)) {
    auto exit = std::make_unique<COXBaseButton>(this, window, kExit, kExitOxid, kExitPicture, kExitHotPicture, kExitPicture);
    exit->zone = 2;
    exit->leadingMargin = 3;
    exit->trailingMargin = 2;
    AdoptControl(std::move(exit));
  }
  ApplyColors();
  ApplyTheme();
}

void CTaskbarCtrl::DestroyControls() { COXDialogBar::DestroyControls(); }

void CTaskbarCtrl::LayoutBar() { CenterControlsHorizontally(kVerticalOffset); }

bool CTaskbarCtrl::HandleBarMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  // Each WM_COMMAND is consumed, whatever notification code its high word holds. For example, a
  // wParam of 0x00010A83 gives 0x0A83, which is 2691, the annotate button.
  if (message != WM_COMMAND) return false;
  OnCommand(LOWORD(wParam));
  result = 0;
  return true;
}

void CTaskbarCtrl::Refresh() {
  // States come before layout so that the layout works with the current set of visible controls,
  // and the centring comes after LayoutControls so that it has the last word on positions.
  UpdateControlStates();
  LayoutControls();
  CenterControlsHorizontally(kVerticalOffset);
  // Without this test a null window would make InvalidateRect invalidate every window on the
  // screen.
  if (GetHwnd() == nullptr) return;
  InvalidateRect(GetHwnd(), nullptr, TRUE);
  UpdateWindow(GetHwnd());
}

void CTaskbarCtrl::OnMarkupModified() {
  UpdateControlStates();
  // Lighter than Refresh: nothing is laid out again, and the painting waits for the next paint
  // message.
  if (GetHwnd() != nullptr) InvalidateRect(GetHwnd(), nullptr, TRUE);
}

int32_t CTaskbarCtrl::CommandState(int32_t command) const {
  // Starts at 0, so a command for which GetCommandState writes nothing reads as available.
  int32_t state = 0;
  GetCommandState(command, state);
  return state;
}

void CTaskbarCtrl::HideControl(int32_t item) {
  // A control that was never made is ignored, so callers can name any button without testing for
  // it.
  if (COXControl* control = FindControlByDlgId(item)) control->SetVisible(0);
}

void CTaskbarCtrl::DisableControl(int32_t item) {
  if (COXControl* control = FindControlByDlgId(item)) control->Enable(0);
}

void CTaskbarCtrl::UpdateControl(int32_t controlId) {
  COXControl* control = FindControlByDlgId(controlId);
  if (control == nullptr || owner_ == nullptr) return;
  switch (controlId) {
    case kSelect:
      // Cleared first, so the button loses its check as soon as another tool is current.
      control->SetChecked(0);
      if (GetCurrentMouseTool() == control->toolId) control->SetChecked(1);
      break;
    case kSaveMarkup:
      // Only state 2 hides the save button; with state 1 it stays. The sign button below is
      // stricter and goes on any state but 0.
      if (CommandState(kSaveMarkupCommand) == 2) control->SetVisible(0);
      break;
    case kAnnotate:
      // A loaded stamp template keeps the annotate button usable too, while redaction below needs
      // an edit markup.
      UpdateTaskButton(controlId, owner_->IsMarkupEditLoaded() || owner_->IsStampTemplateLoaded());
      break;
    case kRedact:
      UpdateTaskButton(controlId, owner_->IsMarkupEditLoaded());
      break;
    case kMeasure:
    case kTakeoff:
      // Either id settles both buttons at once. The decision is taken afresh from the owner each
      // time, so running it for both ids gives the same mode.
      UpdateMeasureButtons();
      break;
    case kDownloadOriginal:
      if (!owner_->CanDownloadOriginal()) control->SetVisible(0);
      break;
    case kExit:
      if (!owner_->GetParameterFlag(u"showexitbutton")) control->SetVisible(0);
      break;
    case kMarkupIndicator:
      if (!markupIndicator_) control->SetVisible(0);
      break;
    case kBookmark:
      if (!owner_->IsDocumentLoaded()) control->SetVisible(0);
      break;
    case kSignAll:
      if (CommandState(kSignAllCommand) != 0) control->SetVisible(0);
      break;
    default:
      break;
  }
}

// Without a markup to draw in, a task whose new-markup command is removed has no button, and
// one whose command is only unavailable has a grey one.
void CTaskbarCtrl::UpdateTaskButton(int32_t item, bool editLoaded) {
  // With a markup already loaded there is nothing to create, so the state of the new-markup
  // command does not matter.
  if (editLoaded) return;
  const int32_t state = CommandState(kNewMarkupCommand);
  if (state == 2) HideControl(item);
  else if (state != 0) DisableControl(item);
}

// Only one of the measure and takeoff buttons shows at a time: the takeoff button where takeoff
// is allowed and the persisted choice asks for it.
void CTaskbarCtrl::UpdateMeasureButtons() {
  const bool editLoaded = owner_->IsMarkupEditLoaded();
  const bool displayList = owner_->IsDisplayListFile();
  // The two locks apply to display list files only; for other files the enabled flags are not even
  // asked.
  const bool markupLocked = displayList && !owner_->IsFileMarkupEnabled();
  const bool measurementLocked = displayList && !owner_->IsFileMeasurementEnabled();
  const bool loaded = owner_->IsDocumentLoaded();
  if (Removed(CommandState(kMeasureCommand))) {
    HideControl(kMeasure);
    HideControl(kTakeoff);
    return;
  }
  // Takeoff needs the annotate command, the panel parameter, a markup or the means to make one,
  // and no markup lock. For example, command 108 in state 2 rules takeoff out with no edit markup
  // loaded, but not with one.
  const bool takeoffAllowed = !Removed(CommandState(kAnnotateCommand)) && owner_->GetParameterFlag(u"enabletakeoffpanel") &&
                              !(CommandState(kNewMarkupCommand) == 2 && !editLoaded) && !markupLocked;
  takeoffMode_ = false;
  if (takeoffAllowed) {
    if (!owner_->GetTakeoffChoice()) {
      HideControl(kTakeoff);
    } else {
      HideControl(kMeasure);
      takeoffMode_ = true;
    }
    // Both are disabled, the hidden one included, so the choice need not be tested again.
    if (!loaded || measurementLocked) {
      DisableControl(kMeasure);
      DisableControl(kTakeoff);
    }
    return;
  }
  // Where takeoff is not allowed the stored choice is ignored but not changed, so it counts again
  // once takeoff is allowed.
  HideControl(kTakeoff);
  if (!loaded || measurementLocked) DisableControl(kMeasure);
}

// Item 0 answers 0 and an unlisted item answers -1, so the two can be told apart. For example,
// 42083 gives 101900.
int32_t CTaskbarCtrl::GetMenuItemOxid(int32_t item) const {
  switch (item) {
    case 3717: return 103300;
    case 32785: return 101901;
    case 32789: return 101902;
    case 32821: return 101700;
    case 32843: return 101600;
    case 32844: return 101601;
    case 32845: return 101602;
    case 32866: return 101812;
    case 32867: return 102003;
    case 32868: return 102002;
    case 32876: return 102004;
    case 42007: return 102300;
    case 42008: return 102301;
    case 42009: return 102302;
    case 42051: return 101000;
    case 42052: return 101001;
    case 42053: return 101002;
    case 42054: return 101003;
    case 42055: return 101004;
    case 42056: return 101005;
    case 42057: return 101006;
    case 42058: return 101007;
    case 42059: return 101008;
    case 42060: return 101009;
    case 42062: return 101011;
    case 42071: return 101010;
    case 42072: return 101804;
    case 42073: return 101805;
    case 42074: return 101806;
    case 42075: return 101807;
    case 42076: return 101809;
    case 42077: return 101810;
    case 42078: return 101811;
    case 42080: return 101800;
    case 42081: return 101803;
    case 42082: return 101808;
    case 42083: return 101900;
    case 42084: return 101701;
    case 42092: return 101702;
    case 42093: return 101703;
    case 0: return 0;
    default: return -1;
  }
}

// Items may share a command, as 32843 and 32844 share 118. An unlisted item gives 0, among them
// the measure and takeoff switch 42083, whose fate UpdateMenuItem decides.
int32_t CTaskbarCtrl::GetMenuItemCommand(int32_t item) const {
  switch (item) {
    case 3717: return 299;
    case 32785: return 120;
    case 32789: return 125;
    case 32821: return 115;
    case 32843:
    case 32844: return 118;
    case 32845: return 127;
    case 32866: return 135;
    case 32867: return 147;
    case 32868: return 138;
    case 32876: return 195;
    case 32897: return 211;
    case 42007: return 240;
    case 42008: return 241;
    case 42009: return 242;
    case 42051: return 108;
    case 42052: return 107;
    case 42053: return 109;
    case 42054: return 110;
    case 42055: return 113;
    case 42056: return 194;
    case 42057: return 212;
    case 42058: return 215;
    case 42059: return 213;
    case 42060: return 214;
    case 42062: return 111;
    case 42071: return 216;
    case 42072: return 285;
    case 42073: return 286;
    case 42074: return 107;
    case 42075: return 226;
    case 42076:
    case 42077:
    case 42078: return 113;
    case 42080:
    case 42081:
    case 42082: return 103;
    case 42084:
    case 42092:
    case 42093: return 246;
    default: return 0;
  }
}

// The switch names what it switches to, and goes where takeoff is off or no markup can be made.
void CTaskbarCtrl::UpdateMenuItem(int32_t item, HMENU menu, int position) {
  if (item != kMeasureTakeoffItem || owner_ == nullptr) return;
  // Kept in a local because info points into its buffer until SetMenuItemInfoW has returned. In
  // takeoff mode the text is 3010, for measure, else 3011.
  const DLString text = ShellString(takeoffMode_ ? kMeasureText : kTakeoffText);
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_STRING;
  info.dwTypeData = const_cast<char16_t*>(text.GetData());
  SetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
  // Deleting comes last, because afterwards the same position names the following item. Any state
  // of command 108 but 0 removes the switch here, unless an edit markup is loaded.
  if (!owner_->GetParameterFlag(u"enabletakeoffpanel") ||
      (CommandState(kNewMarkupCommand) != 0 && !owner_->IsMarkupEditLoaded()))
    DeleteMenu(menu, static_cast<UINT>(position), MF_BYPOSITION);
}

}  // namespace OXU
