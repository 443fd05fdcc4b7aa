/*
 * Keeps a container's widgets and nested containers in raw-pointer lists, and composes their
 * picture in a back buffer before it reaches the screen. OnPaint has PrepareBackBuffer draw
 * background, visible child containers, container-drawn widgets and overlay in that order, then
 * copies the result around the windows that paint themselves. Children go through the same
 * preparation recursively, each copying its finished buffer into its parent's. Calls that need a
 * window return early when GetHwnd answers null, as the base version does. Widgets are freed by
 * DestroyControls and child containers by DestroyChildContainers, which are separate calls.
 */
#include "ui/shell/COXControlContainer.h"

#include <algorithm>
#include <string>

#include "platform/kernel/debug_output.h"
#include "platform/kernel/utf16_path.h"
#include "platform/win/Accessibility.h"
#include "platform/win/VisualStyle.h"
#include "ui/shell/COXControl.h"
#include "ui/shell/COXGdiPlusBitmap.h"
#include "ui/shell/COXSimpleControl.h"
#include "ui/shell/COXStaticImage.h"
#include "ui/shell/ScreenBoundedSize.h"
#include "ui/shell/ShellModule.h"
#include "ui/shell/ToolRecord.h"

namespace OXU {

// The two system colours are read once, here. The brush belongs to the container, while the window
// handle is only borrowed as the target of posted messages and the base for child coordinates.
COXControlContainer::COXControlContainer(HWND parentWindow)
    : textColor(GetSysColor(COLOR_WINDOWTEXT)),
      parentWindow_(parentWindow),
      backgroundBrush_(CreateSolidBrush(GetSysColor(COLOR_BTNFACE))) {}

// Virtual dispatch has already narrowed to this class here, so the base DestroyControls runs even
// if a subclass overrides it. Child containers are not deleted by this destructor.
COXControlContainer::~COXControlContainer() {
  if (backgroundBrush_ != nullptr) DeleteObject(backgroundBrush_);
  DestroyControls();
}

LRESULT COXControlContainer::OnPaint(UINT, WPARAM, LPARAM, bool&) {
  HWND window = GetHwnd();
  if (window == nullptr) return 0;
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window, &paint);
  PrepareBackBuffer();
  if (dc != nullptr) {
    // The exclusions must be in the clip before the BitBlt, or the copy would paint over child
    // windows that draw themselves.
    ExcludeChildContainerRects(dc);
    ExcludeControlRects(dc);
  }
  if (dc != nullptr && GetBackBufferDC() != nullptr)
    BitBlt(dc, 0, 0, backBuffer_.GetWidth(), backBuffer_.GetHeight(), GetBackBufferDC(), 0, 0, SRCCOPY);
  EndPaint(window, &paint);
  return 0;
}

void COXControlContainer::PrepareBackBuffer() {
  HWND window = GetHwnd();
  if (window == nullptr) return;
  RECT client{};
  GetClientRect(window, &client);
  const SIZE size = ScreenBoundedSize(client.right - client.left, client.bottom - client.top);
  const int width = size.cx;
  const int height = size.cy;
  if (width < 1 || height < 1) return;
  // Both buffers are remade only when the bounded client size changes, so an ordinary repaint
  // reuses them. A failed creation ends the pass before anything is drawn.
  if (backBuffer_.GetWidth() != width || backBuffer_.GetHeight() != height) {
    if (!backBuffer_.Create(width, height) || !backgroundCopy_.Create(width, height)) return;
  }
  PaintBackground(width, height);
  // Taken before any child or widget is drawn, so GetImageDC offers the bare background while
  // GetBackBufferDC goes on to collect the full picture.
  BitBlt(GetImageDC(), 0, 0, width, height, GetBackBufferDC(), 0, 0, SRCCOPY);
  for (COXControlContainer* child : childContainers_) {
    HWND childWindow = child->GetHwnd();
    if (childWindow == nullptr || !IsWindowVisible(childWindow)) continue;
    // The child's buffer has to be complete first, because PaintIntoParent merely copies what it
    // holds.
    child->PrepareBackBuffer();
    child->PaintIntoParent(GetBackBufferDC());
  }
  if (IsReady())
    for (COXControl* control : controls_)
      if (control->IsPaintedByContainer()) control->PaintInto(window, GetBackBufferDC());
  PaintOverlay();
}

void COXControlContainer::PaintIntoParent(HDC parentBackBuffer) {
  HWND window = GetHwnd();
  if (window == nullptr || parentBackBuffer == nullptr || GetBackBufferDC() == nullptr) return;
  RECT place{};
  GetWindowRect(window, &place);
  // A null source window means screen coordinates, and the count of 2 converts both corners of the
  // rectangle.
  MapWindowPoints(nullptr, parentWindow_, reinterpret_cast<POINT*>(&place), 2);
  BitBlt(parentBackBuffer, place.left, place.top, backBuffer_.GetWidth(), backBuffer_.GetHeight(), GetBackBufferDC(), 0,
         0, SRCCOPY);
}

LRESULT COXControlContainer::OnCtlColor(UINT, WPARAM wParam, LPARAM lParam, bool&) {
  HDC dc = reinterpret_cast<HDC>(wParam);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, textColor);
  HWND child = reinterpret_cast<HWND>(lParam);
  if (HWND window = GetHwnd(); window != nullptr && child != nullptr) {
    RECT place{};
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 1);
    // The brush origin is shifted by the child's offset so that the pattern runs on unbroken. For
    // a child at (30, 12) the origin becomes (-30, -12), and its top left pixel shows the pattern
    // pixel that the container has at (30, 12). Only the first corner was mapped, so right and
    // bottom are still screen values.
    SetBrushOrgEx(dc, -place.left, -place.top, nullptr);
  }
  // The container keeps ownership of the brush; the system does not delete one returned from this
  // message.
  return reinterpret_cast<LRESULT>(backgroundBrush_);
}

void COXControlContainer::OnAllCreated() {
  const DLString name = GetWindowName();
  if (HWND window = GetHwnd(); window != nullptr && name.GetLength() > 0)
    oxu::win::SetAccessibleProperty(window, u"Name", std::u16string(name.GetData()));
  for (COXControlContainer* child : childContainers_) child->OnAllCreated();
}

void COXControlContainer::PostCustomButtonInvoked(int32_t oxid) {
  // Posting returns at once, so the receiver handles the click after the widget's own handler has
  // had the chance to finish. The id travels in the last parameter.
  PostMessageW(parentWindow_, kMessageCustomButtonInvoked, 0, oxid);
}

void COXControlContainer::PostContextMenu(int32_t value) {
  PostMessageW(parentWindow_, kMessageContextMenu, 0, value);
}

int COXControlContainer::HasActiveControl() const {
  HWND window = GetHwnd();
  if (window != nullptr && IsWindowVisible(window) && IsWindowEnabled(window) &&
      std::any_of(controls_.begin(), controls_.end(), [](const COXControl* c) { return c->IsEnabled() && c->IsShown(); }))
    return 1;
  // Children are asked even when this container's own window is hidden or disabled. An override
  // must answer exactly 1 to count.
  return std::any_of(childContainers_.begin(), childContainers_.end(),
                     [](const COXControlContainer* child) { return child->HasActiveControl() == 1; })
             ? 1
             : 0;
}

void COXControlContainer::ResetControls() {
  for (COXControl* control : controls_) {
    control->standardHeight = 25;
    control->UpdateLayout();
  }
}

void COXControlContainer::EnableAll(int flag) {
  if (HWND window = GetHwnd()) EnableWindow(window, flag ? TRUE : FALSE);
  // Disabling reaches down to every widget and child, but enabling stops at this window. Widgets
  // are enabled again one by one in UpdateControlState, which knows which of them must stay grey.
  if (flag) return;
  for (COXControl* control : controls_) control->Enable(0);
  for (COXControlContainer* child : childContainers_) child->EnableAll(0);
}

void COXControlContainer::UpdateChildren() {
  for (COXControlContainer* child : childContainers_) child->UpdateChildren();
}

// Own widgets come before those of child containers, and the children are searched depth first, so
// the first match wins if an id occurs twice.
COXControl* COXControlContainer::FindControl(int32_t oxid, bool searchChildren) const {
  for (COXControl* control : controls_)
    if (control->GetOxid() == oxid) return control;
  if (!searchChildren) return nullptr;
  for (COXControlContainer* child : childContainers_)
    if (COXControl* found = child->FindControl(oxid, true)) return found;
  return nullptr;
}

// Looks no deeper than the direct children. The base GetCtrlId answers -1, so a search for -1
// finds this container itself unless it has an id of its own.
COXControlContainer* COXControlContainer::FindContainer(int32_t oxid) {
  if (GetCtrlId() == oxid) return this;
  for (COXControlContainer* child : childContainers_)
    if (child->GetCtrlId() == oxid) return child;
  return nullptr;
}

COXControl* COXControlContainer::FindControlByDlgId(int32_t controlId) const {
  for (COXControl* control : controls_)
    if (control->GetWindow() != nullptr && control->GetControlId() == controlId) return control;
  return nullptr;
}

COXControl* COXControlContainer::AddControl(int32_t controlId, int32_t oxid) {
  HWND window = GetHwnd();
  if (window == nullptr) return nullptr;
  HWND item = GetDlgItem(window, controlId);
  if (item == nullptr) return nullptr;
  auto control = std::make_unique<COXSimpleControl>(this, item, controlId, oxid);
  // The plain pointer is taken before the move empties the unique_ptr. It stays the container's
  // property, so callers must not delete it.
  COXControl* added = control.get();
  AdoptControl(std::move(control));
  return added;
}

COXControl* COXControlContainer::AddStaticImage(int32_t controlId, int32_t oxid, int32_t tooltipString, int32_t png,
                                                bool sizeToImage) {
  HWND item = GetHwnd() != nullptr ? GetDlgItem(GetHwnd(), controlId) : nullptr;
  if (item == nullptr) return nullptr;
  auto image = std::make_unique<COXStaticImage>(this, item, controlId, oxid, png, sizeToImage);
  if (tooltipString != 0) image->SetTooltipFromResource(tooltipString, false, -1);
  COXControl* added = image.get();
  AdoptControl(std::move(image));
  return added;
}

// Ownership passes from the unique_ptr to the list, whose entries DestroyControls deletes.
void COXControlContainer::AdoptControl(std::unique_ptr<COXControl> control) { controls_.push_back(control.release()); }

void COXControlContainer::ApplyTheme() {
  for (HWND window : themedWindows_) {
    if (darkTheme) SetWindowTheme(window, u"", u"");
    else SetWindowTheme(window, u"Explorer", nullptr);
  }
}

void COXControlContainer::ApplyColors() {
  for (COXControl* control : controls_) control->SetColors(textColor, darkTheme);
}

// Can be called repeatedly: the lists are left empty and the tooltip handle null, and AddTooltip
// makes a new tooltip window when next needed. The themed windows are only forgotten, not
// destroyed.
void COXControlContainer::DestroyControls() {
  themedWindows_.clear();
  for (COXControl* control : controls_) delete control;
  controls_.clear();
  if (tooltipWindow_ != nullptr) SendMessageW(tooltipWindow_, WM_CLOSE, 0, 0);
  tooltipWindow_ = nullptr;
}

int COXControlContainer::AddTooltip(HWND widget, const DLString& text, int maxWidth) {
  HWND window = GetHwnd();
  if (window == nullptr || widget == nullptr) return 0;
  if (tooltipWindow_ == nullptr) {
    tooltipWindow_ = CreateWindowExW(0, TOOLTIPS_CLASSW, u"", WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                     CW_USEDEFAULT, nullptr, nullptr, ShellModule(), nullptr);
    if (tooltipWindow_ == nullptr) return 0;
  }
  // The tool record wants a writable text pointer, so it points into this copy, which must live
  // until the messages below have been sent.
  DLString copy = text;
  TOOLINFOW record = WindowToolRecord(TTTOOLINFOW_V1_SIZE, window, widget, const_cast<LPWSTR>(copy.GetData()));
  GetClientRect(widget, &record.rect);
  // Removing an earlier registration first lets a repeated call for the same widget replace its
  // text; for a new widget the removal has no effect.
  SendMessageW(tooltipWindow_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&record));
  if (!SendMessageW(tooltipWindow_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&record))) return 0;
  // The width belongs to the shared tooltip window, so the latest call sets it for all widgets
  // registered there.
  SendMessageW(tooltipWindow_, TTM_SETMAXTIPWIDTH, 0, maxWidth);
  return 1;
}

void COXControlContainer::ReportMissingPicture(int32_t id) {
  // The insertion fails for an id already in the set, which ends the call. DestroyControls does
  // not clear the set, so widgets made anew do not log the same id again.
  if (!missingPictures_.insert(id).second) return;
  const std::u16string line = u"A widget picture (resource " + kernel::FromUtf8(std::to_string(id)) + u") could not be loaded\n";
  OutputDebugStringW(line.c_str());
}

void COXControlContainer::DestroyChildContainers() {
  // Deletes with plain delete, so whatever AddChildContainer was given must come from new and have
  // no other owner by now.
  for (COXControlContainer* child : childContainers_) delete child;
  childContainers_.clear();
}

void COXControlContainer::UpdateToolButtons() {
  int32_t tool = GetCurrentMouseTool();
  for (COXControl* control : controls_) {
    // Each widget is cleared before the comparison, so the previous tool's button is released and
    // every widget with the current tool id ends up checked.
    control->SetChecked(0);
    if (control->toolId == tool) control->SetChecked(1);
  }
}

}  // namespace OXU
