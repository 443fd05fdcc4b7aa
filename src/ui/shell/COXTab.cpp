/*
 * Keeps a row of owned tab buttons, lays them out and moves the selection among them. The
 * selection is not stored separately: it is the checked flag of the tabs, which SelectTab and
 * SelectTabByTool rewrite on every tab and GetSelectedTab reads back. Adding, selecting or
 * updating tabs ends in UpdateLayout, which places the tab windows and redraws the strip. Draw
 * paints the band first and then the tabs into the same device context.
 */
#include "ui/shell/COXTab.h"

#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "raster/RasterImageDC.h"
#include "ui/shell/COXControlContainer.h"
#include "ui/shell/GdiPlusHandles.h"
#include "ui/shell/ShellModule.h"

namespace OXU {
namespace {

constexpr int kBandHeight = 6;
constexpr int kFirstTabX = 5;
constexpr int kSelectedTabY = 6;
constexpr int kTabY = 4;

}  // namespace

COXTab::COXTab(COXControlContainer* container, HWND window) : COXControl(container, window, kControlId, kOxid) {
  paintedByContainer_ = 1;
  const SIZE size = ClientSize();
  Resize(size.cx, size.cy);
}

void COXTab::AddTab(int32_t controlId, int32_t oxid, int32_t iconPng, int32_t tooltipStringId, int32_t toolId,
                    int32_t commandId) {
  HWND tabWindow = CreateWindowExW(0, u"BUTTON", u"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, 0, 0, GetWindow(),
                                   nullptr, ShellModule(), nullptr);
  // When the window cannot be created, no tab is added and the caller is not told.
  if (tabWindow == nullptr) return;
  auto tab = std::make_unique<COXSimpleButton>(GetContainer(), tabWindow, controlId, oxid, kTabFramePng, iconPng);
  tab->toolId = toolId;
  tab->commandId = commandId;
  tab->focusFrame = 0;
  tab->SetTooltipFromResource(tooltipStringId, true, -1);
  // The vector owns the tab after the move below, so a plain pointer is kept for the sampling.
  COXSimpleButton* added = tab.get();
  tabs_.push_back(std::move(tab));
  // Zero means that no colour has been sampled yet. The tab is drawn checked into an off-screen
  // image and the middle pixel of its bottom row is read, (20, 23) for a 40 by 24 tab. The check
  // is not taken back, so the first tab starts out selected.
  if (stripColor_ == 0) {
    // The band takes the colour of a selected tab's bottom edge.
    added->SetChecked(1);
    const SIZE size = added->ClientSize();
    CColorRasterImageDC image;
    if (size.cx > 0 && size.cy > 0 && image.Create(size.cx, size.cy)) {
      added->Draw(image.GetMemoryDC());
      stripColor_ = GetPixel(image.GetMemoryDC(), size.cx / 2, size.cy - 1);
    }
  }
  UpdateLayout();
}

COXSimpleButton* COXTab::FindTab(int32_t controlId) const {
  for (const auto& tab : tabs_)
    if (tab->GetWindow() != nullptr && tab->GetControlId() == controlId) return tab.get();
  return nullptr;
}

COXSimpleButton* COXTab::GetSelectedTab() const {
  for (const auto& tab : tabs_)
    if (tab->IsChecked()) return tab.get();
  return nullptr;
}

void COXTab::SelectTab(int32_t controlId) {
  for (const auto& tab : tabs_) tab->SetChecked(tab->GetControlId() == controlId ? 1 : 0);
  UpdateLayout();
}

void COXTab::SelectTabByTool(int32_t toolId) {
  for (const auto& tab : tabs_) tab->SetChecked(tab->toolId == toolId ? 1 : 0);
  UpdateLayout();
}

void COXTab::Enable(int flag) {
  enabled_ = flag != 0;
  for (const auto& tab : tabs_) tab->Enable(flag);
}

void COXTab::UpdateState() {
  COXControlContainer* container = GetContainer();
  if (container == nullptr) return;
  int32_t stripBits = 0;
  container->GetCtrlCustomizationState(GetOxid(), stripBits);
  const bool stripDisabled = GetWindow() == nullptr || !IsWindowEnabled(GetWindow());
  for (const auto& tab : tabs_) {
    int32_t bits = 0;
    container->GetCtrlCustomizationState(tab->GetOxid(), bits);
    // A disabled bit on the strip, or a disabled strip window, disables every tab. Hiding depends
    // on the tab's own bits and its command state, not on the strip's bits.
    tab->Enable(((bits | stripBits) & kCtrlDisabledBit) == 0 && !stripDisabled ? 1 : 0);
    int32_t state = 0;
    container->GetCommandState(tab->commandId, state);
    tab->SetVisible((bits & kCtrlHiddenBit) == 0 && state != 1 && state != 2 ? SW_SHOW : 0);
  }
  UpdateLayout();
}

void COXTab::UpdateLayout() {
  int x = kFirstTabX;
  for (const auto& tab : tabs_) {
    // Tabs that are not shown take no room: with three 40-pixel tabs and the middle one hidden,
    // the others sit at x 5 and 45.
    if (!tab->IsShown() || tab->GetWindow() == nullptr) continue;
    const SIZE size = tab->ClientSize();
    SetWindowPos(tab->GetWindow(), nullptr, x, tab->IsChecked() ? kSelectedTabY : kTabY, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    x += size.cx;
  }
  Redraw();
}

bool COXTab::HasFocusWithin() const {
  HWND focus = GetFocus();
  if (focus == nullptr) return false;
  if (focus == GetWindow()) return true;
  for (const auto& tab : tabs_)
    if (tab->GetWindow() == focus) return true;
  return false;
}

void COXTab::Draw(HDC dc) {
  if (!shown_ || dc == nullptr || tabs_.empty()) return;
  const SIZE size = ClientSize();
  HBRUSH band = CreateSolidBrush(stripColor_);
  HGDIOBJ previous = SelectObject(dc, band);
  Rectangle(dc, 0, size.cy - kBandHeight, size.cx, size.cy);
  // The brush must leave the device context before it can be deleted.
  SelectObject(dc, previous);
  DeleteObject(band);
  for (const auto& tab : tabs_) tab->PaintInto(GetWindow(), dc);
  if (focusFrame == 0 || !HasFocusWithin()) return;
  GraphicsHandle graphics = WidgetGraphics(dc);
  if (!graphics) return;
  for (ARGB colour : {ARGB{0x96000000}, ARGB{0x96FFFFFF}})
    if (PenHandle pen = MakePen(colour, 3)) GdipDrawRectangleI(graphics.get(), pen.get(), 1, 0, size.cx - 1, size.cy - 1);
}

LRESULT COXTab::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  switch (message) {
    case WM_SIZE:
      UpdateLayout();
      InvalidateRect(GetWindow(), nullptr, TRUE);
      UpdateWindow(GetWindow());
      return 0;
    case WM_NCCALCSIZE:
      // The proposed rectangle is left unchanged, so the whole window becomes client area.
      return wParam ? WVR_REDRAW : 0;
    case WM_GETDLGCODE:
      // Without this answer a dialog would use the arrow keys to move the focus, and OnKey would
      // not see them.
      return DLGC_WANTARROWS;
    case WM_KEYDOWN:
      OnKey(static_cast<UINT>(wParam));
      return 0;
    default:
      return COXControl::ProcessMessage(message, wParam, lParam, handled);
  }
}

// With no tab selected nothing is selected and the focus stays where it is.
void COXTab::OnKey(UINT key) {
  COXControlContainer* container = GetContainer();
  if (key != VK_RIGHT && key != VK_LEFT) {
    if (container != nullptr) container->OnControlKey(GetControlId(), key);
    return;
  }
  COXSimpleButton* selected = GetSelectedTab();
  if (selected != nullptr) {
    const size_t count = tabs_.size();
    size_t at = 0;
    while (tabs_[at].get() != selected) ++at;
    // Visits the other tabs once, wrapping at the ends. With four tabs, Right from 3 gives (3 + 1)
    // % 4 = 0 and Left from 0 gives (0 + 4 - 1) % 4 = 3. The count is added before the step is
    // subtracted because size_t cannot go below zero.
    for (size_t step = 1; step < count; ++step) {
      const size_t next = key == VK_RIGHT ? (at + step) % count : (at + count - step) % count;
      if (tabs_[next]->IsShown() && tabs_[next]->IsEnabled()) {
        selected = tabs_[next].get();
        SelectTab(selected->GetControlId());
        break;
      }
    }
    // If no other tab qualifies, the current one stays selected but still gets the focus and is
    // reported as clicked.
    SetFocus(selected->GetWindow());
    if (container != nullptr) container->OnControlClicked(selected->GetControlId());
  }
  if (key == VK_RIGHT && container != nullptr) container->OnControlKey(GetControlId(), key);
}

}  // namespace OXU
