#include "ui/shell/ZODSplashCtrl.h"

#include <memory>

#include "platform/gdi/Gdi.h"
#include "ui/shell/COXBaseButton.h"
#include "ui/shell/COXTBButton.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/MakerSites.h"
#include "ui/shell/ShellModule.h"

namespace OXU {
namespace {

constexpr int32_t kCloseOxid = 2206;
constexpr int32_t kClosePicture = 3275, kCloseHotPicture = 3287;
constexpr int32_t kLogoOxid = 2205, kLogoPicture = 1006;
constexpr int32_t kBuildOxid = 2207, kTitleOxid = 2208, kPackageOxid = 2210;
constexpr int32_t kBuildLabel = 370;
constexpr int32_t kInfoLabel = 3272;
constexpr int kMaxBuildText = 260;
constexpr const char16_t* kNoDescription = u"No Description";
constexpr const char16_t* kNoVersionInfo = u"No Version Info";

// The links in their row, each with its page on the maker's sites and its query.
struct Link {
  int32_t item;
  int32_t oxid;
  const char16_t* site;
  const char16_t* page;
  int query;
};
constexpr Link kLinks[] = {
    {ZODSplashCtrl::kGettingStarted, 2200, kMakerCorporateSite, u"resources/orlix/default.asp?", 0},
    {ZODSplashCtrl::kFeatureVote, 2201, kMakerProductSite, u"Survey.asp?", -1},
    {ZODSplashCtrl::kVisit, 2203, kMakerProductSite, u"language.asp?", -1},
    {ZODSplashCtrl::kInfo, 2204, kMakerProductSite, u"csfinfo.asp?", -1},
};

void MoveItem(HWND item, int x, int y) {
  const SIZE size = ClientSize(item);
  MoveWindow(item, x, y, size.cx, size.cy, TRUE);
}

}  // namespace

ZODSplashCtrl::ZODSplashCtrl(HWND parent, IContainerOwner* containerOwner, ISplashOwner* owner)
    : COXDialogBar(parent, containerOwner, kTemplate), owner_(owner) {
  CreateBarWindow(parent);
}

ZODSplashCtrl::~ZODSplashCtrl() { DestroyControls(); }

void ZODSplashCtrl::DestroyControls() {
  COXDialogBar::DestroyControls();
  for (COXTBButton*& link : links_) link = nullptr;
}

void ZODSplashCtrl::CreateControls() {
  SetBackgroundColor(0);
  textColor = 0xFFFFFF;
  darkTheme = true;
  if (owner_ == nullptr) return;
  DLString build = ShellString(kBuildLabel);
  build += owner_->GetBuildNumberText();
  // Left answers nothing for a count past the end, so only a line that is too long is cut.
  if (build.GetLength() > kMaxBuildText) build = build.Left(kMaxBuildText);
  SetDlgItemTextW(GetHwnd(), kBuildText, build.GetData());
  for (size_t i = 0; i < std::size(kLinks); ++i) {
    HWND item = GetDlgItem(GetHwnd(), kLinks[i].item);
    if (item == nullptr) continue;
    auto button = std::make_unique<COXTBButton>(this, item, kLinks[i].item, kLinks[i].oxid);
    button->SetDropDownMode(COXTBButton::kNoDropDown);
    if (kLinks[i].item == kInfo) button->SetLabel(ShellString(kInfoLabel));
    button->UpdateLayout();
    links_[i] = button.get();
    AdoptControl(std::move(button));
  }
  if (HWND close = GetDlgItem(GetHwnd(), kClose))
    AdoptControl(std::make_unique<COXBaseButton>(this, close, kClose, kCloseOxid, kClosePicture, kCloseHotPicture,
                                                 kClosePicture));
  AddStaticImage(kLogo, kLogoOxid, 0, kLogoPicture, true);
  AddControl(kBuildText, kBuildOxid);
  AddControl(kProductTitle, kTitleOxid);
  AddControl(kPackageText, kPackageOxid);
  ApplyColors();
  ApplyTheme();
  UpdateProductTitle();
}

bool ZODSplashCtrl::HandleBarMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  switch (message) {
    case WM_COMMAND:
      OnControlClicked(LOWORD(wParam));
      result = 0;
      return true;
    default:
      return false;
  }
}

void ZODSplashCtrl::OnControlClicked(int32_t controlId) {
  if (owner_ == nullptr) return;
  if (controlId == kClose) {
    owner_->HideSplash();
    return;
  }
  for (const Link& link : kLinks) {
    if (link.item != controlId) continue;
    DLString address(link.site);
    address += link.page;
    address += owner_->BuildProductInfoQuery(link.query);
    owner_->LaunchHyperlink(address);
  }
}

void ZODSplashCtrl::Refresh() {
  if (owner_ == nullptr || GetHwnd() == nullptr) return;
  if (!owner_->IsSplashShowing()) ShowWindow(GetHwnd(), SW_HIDE);
  UpdateControlStates();
  UpdateProductTitle();
  UpdatePackageText();
  InvalidateRect(GetHwnd(), nullptr, TRUE);
  UpdateWindow(GetHwnd());
}

void ZODSplashCtrl::UpdateProductTitle() {
  if (owner_ != nullptr) SetDlgItemTextW(GetHwnd(), kProductTitle, owner_->GetProductTitle().GetData());
}

// Attaching a plug-in changes the line at the next refresh.
// Without a plug-in the line is empty and takes no width.
void ZODSplashCtrl::UpdatePackageText() {
  DLString text;
  const DLString description = owner_->GetIntegrationDescription();
  if (description.Compare(kNoDescription) != 0) {
    text = description;
    const DLString version = owner_->GetIntegrationVersionInfo();
    if (version.Compare(kNoVersionInfo) != 0) {
      text += u": ";
      text += version;
    }
  }
  SetDlgItemTextW(GetHwnd(), kPackageText, text.GetData());
  LayoutBar();
}

int ZODSplashCtrl::TextWidth(int32_t item) const {
  const DLString text = DialogItemText(GetHwnd(), item);
  if (text.GetLength() == 0) return 0;
  HDC dc = GetDC(GetHwnd());
  if (dc == nullptr) return 0;
  HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(GetHwnd(), WM_GETFONT, 0, 0));
  const HGDIOBJ old = font != nullptr ? SelectObject(dc, font) : nullptr;
  SIZE extent{};
  GetTextExtentPoint32W(dc, text.GetData(), text.GetLength(), &extent);
  if (old != nullptr) SelectObject(dc, old);
  ReleaseDC(GetHwnd(), dc);
  return static_cast<int>(extent.cx) + 10;
}

void ZODSplashCtrl::LayoutBar() {
  HWND window = GetHwnd();
  if (window == nullptr) return;
  const SIZE panel = ClientSize(window);
  const double W = panel.cx, H = panel.cy;
  if (HWND close = GetDlgItem(window, kClose)) MoveItem(close, panel.cx - ClientSize(close).cx - 2, 2);
  int logoTop = static_cast<int>(H * 0.5);
  if (HWND logo = GetDlgItem(window, kLogo)) {
    const SIZE size = ClientSize(logo);
    logoTop = static_cast<int>(H * 0.5 - size.cy * 0.5);
    MoveItem(logo, static_cast<int>(W * 0.5 - size.cx * 0.5), logoTop);
  }
  int widths[4] = {};
  int height = 0;
  for (size_t i = 0; i < std::size(links_); ++i) {
    if (links_[i] == nullptr) continue;
    widths[i] = ClientSize(links_[i]->GetWindow()).cx;
    if (i == 0) height = ClientSize(links_[i]->GetWindow()).cy;
  }
  const int y = logoTop - height - 4;
  const int x0 = static_cast<int>(W * 0.5 - (widths[0] + widths[1] + widths[2] + widths[3] + 20) * 0.5);
  const int xs[4] = {x0, x0 + widths[0] + 4, x0 + widths[0] + 4 + widths[1] + 4, x0 + widths[0] + widths[1] + widths[2] + 12};
  for (size_t i = 0; i < std::size(links_); ++i)
    if (links_[i] != nullptr) MoveItem(links_[i]->GetWindow(), xs[i], y);
  // The text column, bottom up, right-aligned 2 pixels from the right edge.
  int top = panel.cy;
  for (int32_t item : {kPackageText, kBuildText, kProductTitle}) {
    HWND text = GetDlgItem(window, item);
    if (text == nullptr) continue;
    const int width = TextWidth(item);
    const int itemHeight = ClientSize(text).cy;
    top = top - itemHeight - 2;
    MoveWindow(text, panel.cx - width - 2, top, width, itemHeight, TRUE);
  }
}

}  // namespace OXU
