#include "ui/shell/CInfobarCtrl.h"

#include <cmath>
#include <memory>

#include "platform/gdi/Gdi.h"
#include "platform/shell/shell.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/COXTBButton.h"
#include "ui/shell/GdiPlusHandles.h"
#include "ui/shell/MakerSites.h"
#include "ui/shell/ShellModule.h"
#include "ui/customisation/options/CUICustomizationManager.h"

namespace OXU {
namespace {

constexpr int32_t kHelpOxid = 1501;
constexpr int32_t kHelpLight = 2703, kHelpDark = 2702;
constexpr int32_t kHelpCommand = 156;
constexpr int32_t kHelpTooltip = 2887;
constexpr int32_t kHelpMenu = 683;
constexpr int kContents = 32837, kAbout = 32838, kSuggestFeature = 32839, kLegalNotices = 42101;
constexpr int32_t kErrorCaption = 934;
constexpr int32_t kCannotOpenFile = 3756;
constexpr int kBusyClip = 95;
// The busy clip's place: centred in the help area.
constexpr int kClipWidth = 23, kClipHeight = 10;
constexpr int kTitleIndent = 50;
constexpr int kSeparatorInset = 8;

}  // namespace

CInfobarCtrl::CInfobarCtrl(HWND parent, IContainerOwner* containerOwner, IInfoBarOwner* owner)
    : COXDialogBar(parent, containerOwner, kTemplate), owner_(owner) {
  CreateBarWindow(parent);
}

// The animation's windows hang in the bar's: it ends before the bar goes.
CInfobarCtrl::~CInfobarCtrl() {
  animation_.reset();
  DestroyControls();
}

void CInfobarCtrl::CreateControls() {
  if (HWND item = GetDlgItem(GetHwnd(), kHelpButton)) {
    auto button = std::make_unique<COXTBButton>(this, item, kHelpButton, kHelpOxid);
    button->showLabel = false;
    button->SetLabel(DLString());
    button->SetDropDownMode(COXTBButton::kNoDropDown);
    button->SetImages(kHelpLight, kHelpDark, u"png");
    button->zone = 0;
    button->leadingMargin = 6;
    button->commandId = kHelpCommand;
    button->SetTooltipFromResource(kHelpTooltip, false, -1);
    helpButton_ = button.get();
    AdoptControl(std::move(button));
  }
  ApplyColors();
  ApplyTheme();
  const int left = static_cast<int>(std::trunc(kHelpAreaWidth * 0.5 - 11.5));
  const int top = static_cast<int>(std::trunc(kThickness * 0.5 - 5));
  animation_ = std::make_unique<BusyAnimation>(GetHwnd(), RECT{left, top, left + kClipWidth, top + kClipHeight},
                                               ShellModule(), kBusyClip);
}

void CInfobarCtrl::OnBarDestroyed() {
  animation_.reset();
  DestroyControls();
  helpButton_ = nullptr;
  childBars_.fill(nullptr);
  childContainers_.clear();
}

bool CInfobarCtrl::HandleBarMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  switch (message) {
    case WM_SHOWWINDOW:
      visible_ = wParam != 0;
      if (visible_) Refresh();
      return false;
    case WM_COMMAND:
      OnCommand(LOWORD(wParam));
      result = 0;
      return true;
    default:
      return false;
  }
}

void CInfobarCtrl::LayoutBar() { LayoutChildren(); }

void CInfobarCtrl::SetChildBar(ChildBar which, COXControlContainer* bar) {
  COXControlContainer*& held = childBars_[static_cast<size_t>(which)];
  // A child bar is one of the bar's child containers too, so the information region's theme
  // reaches it through the bar.
  std::erase(childContainers_, held);
  held = bar;
  if (bar != nullptr) AddChildContainer(bar);
  LayoutChildren();
}

bool CInfobarCtrl::IsChildVisible(ChildBar which) const {
  const COXControlContainer* bar = childBars_[static_cast<size_t>(which)];
  return bar != nullptr && bar->GetHwnd() != nullptr && IsWindowVisible(bar->GetHwnd());
}

// The markup properties and measurement results bars follow the help area one after the other;
// the find bar keeps to the right edge while there is room, else follows them.
void CInfobarCtrl::LayoutChildren() {
  CenterControlsHorizontally(0);
  RECT client{};
  if (GetHwnd() == nullptr || !GetClientRect(GetHwnd(), &client)) return;
  int x = kHelpAreaWidth + kChildGap;
  for (ChildBar which : {ChildBar::kMarkupProperties, ChildBar::kMeasurementResults}) {
    COXControlContainer* bar = childBars_[static_cast<size_t>(which)];
    if (bar == nullptr || bar->GetHwnd() == nullptr) continue;
    const int width = bar->GetRequiredExtent();
    MoveWindow(bar->GetHwnd(), x, 0, width, client.bottom, TRUE);
    if (IsChildVisible(which)) x += width;
  }
  COXControlContainer* find = childBars_[static_cast<size_t>(ChildBar::kFind)];
  if (find == nullptr || find->GetHwnd() == nullptr) return;
  const int width = find->GetRequiredExtent();
  MoveWindow(find->GetHwnd(), x + width < client.right ? client.right - width : x, 0, width, client.bottom, TRUE);
}

void CInfobarCtrl::Refresh() {
  if (!visible_ || GetHwnd() == nullptr) return;
  if (owner_ != nullptr && !owner_->IsDocumentLoaded() && !busy_) ShowWindow(GetHwnd(), SW_HIDE);
  UpdateControlStates();
  LayoutControls();
  LayoutChildren();
  InvalidateRect(GetHwnd(), nullptr, TRUE);
  UpdateWindow(GetHwnd());
}

void CInfobarCtrl::OnMarkupModified() {
  if (childBars_[static_cast<size_t>(ChildBar::kMarkupProperties)] != nullptr) Refresh();
}

void CInfobarCtrl::UpdateControl(int32_t controlId) {
  if (controlId == kHelpButton && busy_ && helpButton_ != nullptr) helpButton_->SetVisible(0);
}

int32_t CInfobarCtrl::GetMenuItemOxid(int32_t command) const {
  switch (command) {
    case kContents: return 102100;
    case kAbout: return 102101;
    case kSuggestFeature: return 102102;
    case kLegalNotices: return 102103;
    case 0: return 0;
    default: return -1;
  }
}

bool CInfobarCtrl::ShowsTitle() const {
  int32_t bits = 0;
  GetCtrlCustomizationState(kTitleOxid, bits);
  return owner_ != nullptr && owner_->IsDocumentLoaded() && !IsChildVisible(ChildBar::kMarkupProperties) &&
         !IsChildVisible(ChildBar::kMeasurementResults) && (bits & kCtrlHiddenBit) == 0;
}

void CInfobarCtrl::PaintOverlay() {
  HDC dc = GetBackBufferDC();
  RECT client{};
  if (dc == nullptr || GetHwnd() == nullptr || !GetClientRect(GetHwnd(), &client)) return;
  if (ShowsTitle()) {
    const DLString title = owner_->GetDocumentTitle();
    const COLORREF oldColour = SetTextColor(dc, textColor);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(GetHwnd(), WM_GETFONT, 0, 0));
    const HGDIOBJ oldFont = font != nullptr ? SelectObject(dc, font) : nullptr;
    RECT area = client;
    area.left += kTitleIndent;
    DrawTextW(dc, title.GetData(), title.GetLength(), &area, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
    if (oldFont != nullptr) SelectObject(dc, oldFont);
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColour);
  }
  GraphicsHandle graphics = WidgetGraphics(dc);
  PenHandle pen = MakePen(ArgbOf(textColor, 0x5A), 2);
  if (graphics && pen)
    GdipDrawLineI(graphics.get(), pen.get(), GetRequiredExtent(), kSeparatorInset, GetRequiredExtent(),
                  client.bottom - kSeparatorInset);
}

void CInfobarCtrl::OnControlClicked(int32_t controlId) {
  if (controlId == kHelpButton) ShowHelpMenu();
}

void CInfobarCtrl::ShowHelpMenu() { TrackMenuUnder(kHelpMenu, helpButton_); }

void CInfobarCtrl::OnCommand(int command) {
  if (owner_ == nullptr) return;
  switch (command) {
    case kContents:
      owner_->DisplayHelpTopic(0);
      break;
    case kAbout:
      if (owner_->IsSplashShowing()) owner_->HideSplash();
      else owner_->ShowSplash();
      break;
    case kSuggestFeature: {
      DLString address(kMakerProductSite);
      address += u"Survey.asp?";
      address += owner_->BuildProductInfoQuery(-1);
      owner_->LaunchHyperlink(address);
      break;
    }
    case kLegalNotices:
      OpenLegalNotices();
      break;
    default:
      break;
  }
}

void CInfobarCtrl::OpenLegalNotices() {
  DLString path = owner_->GetModuleFolder();
  path += u"Licenses/LegalNotices.txt";
  if (oxu::shell::OpenFile(path.GetData())) return;
  DLString text = ShellString(kCannotOpenFile);
  text += u" ";
  text += path;
  text += u".";
  MessageBoxW(GetHwnd(), text.GetData(), ShellString(kErrorCaption).GetData(), MB_ICONWARNING);
}

bool CInfobarCtrl::StartBusyAnimation() {
  if (animation_ == nullptr || !animation_->Stop()) return false;
  if (helpButton_ != nullptr) helpButton_->SetVisible(0);
  return animation_->Start();
}

bool CInfobarCtrl::StopBusyAnimation() { return animation_ == nullptr || animation_->Stop(); }

}  // namespace OXU
