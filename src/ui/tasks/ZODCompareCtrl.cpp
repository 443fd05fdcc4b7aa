#include "ui/tasks/ZODCompareCtrl.h"

#include <memory>

#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/customisation/options/CCompareOptions.h"
#include "ui/shell/COXTBButton.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/tasks/CCompareSettingsDlg.h"

namespace OXU {
namespace {

// A button of the bar: its item, customisation id, tooltip, pictures, the command whose state
// shows or hides it, and the compare mode it chooses (0 for none).
struct CompareButton {
  int32_t item;
  int32_t oxid;
  int32_t tooltip;
  int32_t light;
  int32_t dark;
  int32_t command;
  int mode;
};

constexpr CompareButton kButtons[] = {
    {ZODCompareCtrl::kOverlay, 804, 841, 3025, 3005, 0, 1},
    {ZODCompareCtrl::kOverlayDifferences, 805, 852, 3024, 3006, 0, 2},
    {ZODCompareCtrl::kSideBySide, 806, 842, 3026, 3007, 0, 3},
    {ZODCompareCtrl::kTextCompare, 807, 247, 3027, 3008, 283, 10},
    {ZODCompareCtrl::kOpenFile, 808, 843, 3023, 3009, 0, 5},
    {ZODCompareCtrl::kCompareFile, 809, 844, 3020, 3010, 0, 6},
    {ZODCompareCtrl::kAdditions, 810, 850, 3019, 3011, 0, 7},
    {ZODCompareCtrl::kDeletions, 811, 849, 3021, 3012, 0, 8},
    {ZODCompareCtrl::kUnchanged, 812, 851, 3028, 3013, 0, 9},
    {ZODCompareCtrl::kSettings, 817, 3643, 3629, 3628, 295, 0},
    {ZODCompareCtrl::kReport, 816, 3404, 3401, 3400, 288, 0},
    {ZODCompareCtrl::kNudge, 813, 254, 3022, 3014, 190, 0},
    {ZODCompareCtrl::kAlign, 801, 861, 3015, 3001, 0, 0},
    {ZODCompareCtrl::kClearAlign, 802, 862, 3018, 3000, 274, 0},
    {ZODCompareCtrl::kHelp, 803, 438, 3017, 3016, 0, 0},
};

constexpr int32_t kAlignCommand = 273, kClearAlignCommand = 274, kNudgeCommand = 190;
constexpr int32_t kHintOxid = 814, kSliderOxid = 815, kSliderTooltip = 912;
constexpr int kHelpTopic = 90;
constexpr int kButtonHeight = 21, kSeparatorHeight = 16, kSliderHeight = 20;

const CompareButton* ButtonFor(int32_t item) {
  for (const CompareButton& button : kButtons)
    if (button.item == item) return &button;
  return nullptr;
}

}  // namespace

ZODCompareCtrl::ZODCompareCtrl(HWND parent, IContainerOwner* containerOwner, ICompareBarOwner* owner)
    : COXDialogBar(parent, containerOwner, kTemplate), owner_(owner) {
  CreateBarWindow(parent);
}

ZODCompareCtrl::~ZODCompareCtrl() { DestroyControls(); }

void ZODCompareCtrl::CreateControls() {
  for (const CompareButton& spec : kButtons) {
    HWND window = GetDlgItem(GetHwnd(), spec.item);
    if (window == nullptr) continue;
    auto button = std::make_unique<COXTBButton>(this, window, spec.item, spec.oxid);
    button->showLabel = false;
    button->SetLabel(DLString());
    button->SetDropDownMode(COXTBButton::kNoDropDown);
    button->SetImages(spec.light, spec.dark, u"png");
    button->commandId = spec.command;
    button->SetTooltipFromResource(spec.tooltip, false, -1);
    AdoptControl(std::move(button));
  }
  AddControl(kHint, kHintOxid);
  if (COXControl* slider = AddControl(kSlider, kSliderOxid)) {
    SendMessageW(slider->GetWindow(), TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
    slider->SetTooltipFromResource(kSliderTooltip, false, -1);
  }
  ApplyColors();
  ApplyTheme();
}

void ZODCompareCtrl::OnBarDestroyed() { DestroyControls(); }

COXTBButton* ZODCompareCtrl::Button(int32_t item) const {
  return ButtonFor(item) != nullptr ? static_cast<COXTBButton*>(FindControlByDlgId(item)) : nullptr;
}

bool ZODCompareCtrl::IsAvailable(int32_t command) const {
  int32_t state = 0;
  GetCommandState(command, state);
  return state == 0;
}

void ZODCompareCtrl::Refresh() {
  if (GetHwnd() == nullptr) return;
  if (owner_ == nullptr || !owner_->IsCompareShown()) {
    ShowWindow(GetHwnd(), SW_HIDE);
    return;
  }
  ShowWindow(GetHwnd(), SW_SHOWNA);
  UpdateControlStates();
  UpdateStates();
  LayoutBar();
  InvalidateRect(GetHwnd(), nullptr, TRUE);
}

// The rules of the bar after the customisation's: the mode's button checked, the slider only
// for the overlay modes, the alignment buttons and the hint by their commands.
void ZODCompareCtrl::UpdateStates() {
  const int mode = owner_->GetCompareMode();
  for (const CompareButton& spec : kButtons)
    if (spec.mode != 0)
      if (COXTBButton* button = Button(spec.item)) button->SetChecked(spec.mode == mode ? 1 : 0);
  if (COXTBButton* align = Button(kAlign)) align->SetVisible(IsAvailable(kAlignCommand) ? 1 : 0);
  if (COXTBButton* nudge = Button(kNudge)) nudge->SetVisible(IsAvailable(kNudgeCommand) ? 1 : 0);
  if (COXTBButton* clear = Button(kClearAlign)) clear->SetVisible(IsAvailable(kClearAlignCommand) ? 1 : 0);
  sliderShown_ = mode >= 1 && mode <= 4;
  if (COXControl* slider = FindControlByDlgId(kSlider)) {
    SendMessageW(slider->GetWindow(), TBM_SETPOS, TRUE, owner_->GetMixtureLevel());
    slider->Enable(sliderShown_ ? 1 : 0);
    slider->SetVisible(sliderShown_ ? 1 : 0);
  }
  if (COXControl* hint = FindControlByDlgId(kHint))
    hint->SetVisible(IsAvailable(kAlignCommand) && !IsAvailable(kClearAlignCommand) ? 1 : 0);
}

void ZODCompareCtrl::LayoutBar() {
  RECT client{};
  HWND bar = GetHwnd();
  if (bar == nullptr || !GetClientRect(bar, &client)) return;
  const int height = client.bottom;
  int x = 2;
  const auto shown = [&](int32_t item) {
    const COXControl* control = FindControlByDlgId(item);
    return control != nullptr ? control->IsShown() : IsWindowVisible(GetDlgItem(bar, item)) != FALSE;
  };
  const auto place = [&](int32_t item, int width, int itemHeight, int advance) {
    HWND window = GetDlgItem(bar, item);
    if (window == nullptr || !shown(item)) return;
    MoveWindow(window, x, (height - itemHeight) / 2, width, itemHeight, TRUE);
    x += advance;
  };
  const auto separator = [&](int32_t item, bool show, int advance) {
    HWND window = GetDlgItem(bar, item);
    if (window == nullptr) return;
    ShowWindow(window, show ? SW_SHOWNA : SW_HIDE);
    if (!show) return;
    MoveWindow(window, x, (height - kSeparatorHeight) / 2, 2, kSeparatorHeight, TRUE);
    x += advance;
  };
  place(kOverlay, 21, kButtonHeight, 22);
  place(kOverlayDifferences, 21, kButtonHeight, 32);
  place(kSideBySide, 27, kButtonHeight, 28);
  place(kTextCompare, 27, kButtonHeight, 38);
  place(kOpenFile, 21, kButtonHeight, 22);
  place(kCompareFile, 21, kButtonHeight, 32);
  place(kAdditions, 21, kButtonHeight, 22);
  place(kDeletions, 21, kButtonHeight, 22);
  place(kUnchanged, 21, kButtonHeight, 32);
  separator(kSettingsSeparator, true, 11);
  place(kSettings, 23, kButtonHeight, 34);
  separator(kSliderSeparator, sliderShown_, 13);
  if (HWND slider = GetDlgItem(bar, kSlider); slider != nullptr && sliderShown_) {
    RECT own{};
    GetWindowRect(slider, &own);
    place(kSlider, own.right - own.left, kSliderHeight, own.right - own.left + 11);
  }
  separator(kReportSeparator, true, 11);
  place(kReport, 25, kButtonHeight, 36);
  const bool nudge = shown(kNudge), align = shown(kAlign), clear = shown(kClearAlign);
  separator(kAlignSeparator, nudge || align || clear, 11);
  place(kNudge, 21, kButtonHeight, align || clear ? 22 : 32);
  place(kAlign, 21, kButtonHeight, clear ? 22 : 32);
  place(kClearAlign, 21, kButtonHeight, 32);
  const int helpX = client.right - 23;
  if (COXTBButton* help = Button(kHelp)) {
    const bool fits = x + 23 < client.right;
    help->SetVisible(fits ? 1 : 0);
    if (fits) MoveWindow(help->GetWindow(), helpX, (height - 22) / 2 + 1, 21, 22, TRUE);
  }
  if (HWND helpSeparator = GetDlgItem(bar, kHelpSeparator)) {
    const bool room = helpX - 9 > x + 11;
    ShowWindow(helpSeparator, room ? SW_SHOWNA : SW_HIDE);
    if (room) MoveWindow(helpSeparator, helpX - 9, (height - kSeparatorHeight) / 2, 2, kSeparatorHeight, TRUE);
  }
  if (COXControl* hint = FindControlByDlgId(kHint)) {
    RECT own{};
    GetWindowRect(hint->GetWindow(), &own);
    const int width = own.right - own.left;
    const bool fits = hint->IsShown() && align && !clear && x + width < helpX;
    ShowWindow(hint->GetWindow(), fits ? SW_SHOWNA : SW_HIDE);
    if (fits) MoveWindow(hint->GetWindow(), x, (height - (own.bottom - own.top)) / 2, width, own.bottom - own.top, TRUE);
  }
  for (COXControl* control : Controls()) control->UpdateLayout();
}

bool ZODCompareCtrl::HandleBarMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
  if (message != WM_HSCROLL) return false;
  const COXControl* slider = FindControlByDlgId(kSlider);
  if (owner_ == nullptr || slider == nullptr || reinterpret_cast<HWND>(lParam) != slider->GetWindow()) return false;
  owner_->SetMixtureLevel(static_cast<int>(SendMessageW(slider->GetWindow(), TBM_GETPOS, 0, 0)));
  result = 0;
  return true;
}

void ZODCompareCtrl::OnControlClicked(int32_t controlId) {
  const CompareButton* spec = ButtonFor(controlId);
  if (owner_ == nullptr || spec == nullptr) return;
  if (spec->mode != 0) {
    owner_->SetCompareMode(spec->mode);
  } else {
    switch (controlId) {
      case kAlign: owner_->StartAlignment(); break;
      case kClearAlign: owner_->ClearAlignment(); break;
      case kNudge: ShowNudgeMenu(); break;
      case kReport: owner_->ExportTextCompareReport(); break;
      case kSettings: RunSettings(); break;
      case kHelp: owner_->DisplayHelpTopic(kHelpTopic); break;
      default: break;
    }
  }
  Refresh();
}

void ZODCompareCtrl::ShowNudgeMenu() {
  COXTBButton* nudge = Button(kNudge);
  HMENU menu = nudge != nullptr ? LoadPopupMenu(kNudgeMenu) : nullptr;
  if (menu == nullptr) return;
  RECT button{};
  GetWindowRect(nudge->GetWindow(), &button);
  const int command = static_cast<int>(TrackPopupMenu(menu, TPM_BOTTOMALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, button.left,
                                                      button.top, 0, GetHwnd(), nullptr));
  DestroyMenu(menu);
  if (command >= kNudgeLeft && command <= kNudgeDown) owner_->Nudge(command);
}

void ZODCompareCtrl::RunSettings() {
  CCompareOptions* options = owner_ != nullptr ? owner_->GetCompareOptions() : nullptr;
  if (options == nullptr) return;
  CCompareSettingsDlg dialog(*options);
  if (dialog.DoModal(GetActiveWindow()) == IDOK) owner_->ApplyCompareOptions();
}

int32_t ZODCompareCtrl::GetMenuItemOxid(int32_t command) const {
  return command >= kNudgeLeft && command <= kNudgeDown ? 101300 + (command - kNudgeLeft) : -1;
}

}  // namespace OXU
