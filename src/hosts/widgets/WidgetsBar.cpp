/*
 * Puts up a modeless dialog holding a row of the shell's widgets and writes what happens to them
 * on stdout, one line per event. Show builds the dialog template in memory and creates the window;
 * its WM_INITDIALOG makes the owner and bar pair, keeps it in the window's DWLP_USER slot and
 * fills the bar. Later messages reach the bar through that slot, and the widgets' callbacks end in
 * printed lines. Destroying the window deletes the pair and posts the quit message, so the caller
 * has to run a message loop.
 */
#include "hosts/widgets/WidgetsBar.h"

#include <cstdio>
#include <string>

#include "platform/kernel/utf16_path.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/DialogTemplate.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/customisation/options/CUICustomizationManager.h"
#include "ui/shell/COX2DControlContainer.h"
#include "ui/shell/COXBaseButton.h"
#include "ui/shell/COXCombo.h"
#include "ui/shell/COXSimpleButton.h"
#include "ui/shell/COXStaticImage.h"
#include "ui/shell/COXTBButton.h"
#include "ui/shell/COXTab.h"
#include "ui/shell/COXTextImage.h"
#include "ui/shell/ContainerCustomisation.h"

namespace oxu::hosts {
namespace {

using OXU::DLString;

// The widgets by dialog id; their OXIDs are the same numbers.
enum : DWORD { kOpen = 201, kFind, kZoom, kPicture, kSimple, kTabs, kPages, kLogo, kSignature };
// Tabs have ids but no dialog item of their own. The numbers lie clear of the items, which run
// from 201 (kOpen) to 209 (kSignature).
constexpr int32_t kPagesTab = 211, kMarkupsTab = 212;
// The bar stands for the control's task bar.
constexpr int32_t kTaskBarContainer = 1, kTaskRegion = 1;
// Pictures and strings of the shell's resources.
constexpr int32_t kPageLight = 3950, kPageDark = 3951, kFindLight = 3952, kFindDark = 3953, kTabPages = 3954,
                  kTabMarkups = 3955, kWideLogo = 2861, kDropHot = 2862, kPagesText = 2867, kMarkupsText = 2868;

// Positions and sizes are in dialog units, which scale with the font, not in pixels. An item's id
// must match the enum, as Populate finds each item's window by it.
std::vector<uint8_t> Template() {
  // Given to the items the Tab key should stop at; the tabs, the logo and the signature get
  // WS_VISIBLE alone and are passed over.
  constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
  return oxu::win::DialogTemplateWriter(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE, 20, 20, 470,
                                        40, u"oxu-widgets")
      .Font(8, u"MS Shell Dlg")
      .Item(0x80, kOpen, u"Open", kTab | BS_OWNERDRAW, 4, 10, 40, 14)
      .Item(0x80, kFind, u"Find", kTab | BS_OWNERDRAW, 48, 10, 40, 14)
      .Item(0x80, kZoom, u"Zoom", kTab | BS_OWNERDRAW, 92, 10, 40, 14)
      .Item(0x80, kPicture, u"", kTab | BS_OWNERDRAW, 136, 10, 16, 16)
      .Item(0x80, kSimple, u"", kTab | BS_OWNERDRAW, 156, 10, 22, 16)
      .Item(0x82, kTabs, u"", WS_VISIBLE, 182, 4, 70, 26)
      .Item(0x85, kPages, u"1", kTab | CBS_DROPDOWN, 256, 10, 64, 80)
      .Item(0x82, kLogo, u"", WS_VISIBLE, 324, 8, 40, 20)
      .Item(0x82, kSignature, u"", WS_VISIBLE, 368, 8, 96, 20)
      .Bytes();
}

// The control the bar belongs to, as far as a bar asks.
class BarOwner : public OXU::IContainerOwner {
 public:
  HWND GetOwnerWindow() const override { return window; }
  OXU::CUICustomizationManager* GetCustomizationManager() const override { return &manager_; }
  int32_t GetCurrentMouseTool() const override { return -1; }
  bool IsReady() const override { return true; }
  void SetFocusWindow(HWND focus) override;
  bool HasParameters() const override { return true; }
  bool AllowsStatusDialog() const override { return true; }
  bool AllowsStatusCancel() const override { return true; }
  void SetOperationContainer(OXU::COX2DControlContainer*, bool) override {}

  // Null until WM_INITDIALOG sets it, which must come before Populate: the bar's own GetHwnd and
  // item lookups read it.
  HWND window = nullptr;

 private:
  // Mutable because the const getter hands out a pointer through which it can be changed.
  mutable OXU::CUICustomizationManager manager_;
};

// Flushed line by line, since stdout into a pipe is otherwise held back until its buffer fills.
void Say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

// Reports the dialog id of the window asked for, such as "focus 202" for Find, and leaves the
// keyboard focus where it is.
void BarOwner::SetFocusWindow(HWND focus) {
  Say("focus " + std::to_string(GetWindowLongPtrW(focus, GWLP_ID)));
}

class Bar : public OXU::COX2DControlContainer {
 public:
  explicit Bar(BarOwner* owner) : COX2DControlContainer(nullptr, owner), owner_(owner) {}
  // The controls go here, while this class's overrides and members still exist; in the base
  // destructor virtual calls would no longer reach them.
  ~Bar() override { DestroyControls(); }

  HWND GetHwnd() const override { return owner_->window; }
  int32_t GetContainerId() const override { return kTaskBarContainer; }
  int32_t GetRegionType() const override { return kTaskRegion; }
  void OnControlHover(int32_t id) override { Say("hover " + std::to_string(id)); }
  void OnControlClicked(int32_t id) override { Say("click " + std::to_string(id)); }
  void OnControlDropDown(int32_t id) override { Say("dropdown " + std::to_string(id)); }
  void OnControlKey(int32_t id, UINT key) override { Say("key " + std::to_string(id) + " " + std::to_string(key)); }
  void OnControlEnter(int32_t oxid) override { Say("enter " + std::to_string(oxid)); }

  void Populate(BarCustomisation& customisation);
  // A click on the drop-down part of a declared button.
  void OnCustomDrop(int32_t xid);

 private:
  // Makes a widget and gives it to the container. The plain pointer is taken before the move,
  // which empties the unique_ptr, and it does not own the widget.
  template <class Widget, class... Args>
  Widget* Add(Args&&... args) {
    auto widget = std::make_unique<Widget>(std::forward<Args>(args)...);
    Widget* added = widget.get();
    AdoptControl(std::move(widget));
    return added;
  }
  HWND ItemOf(DWORD id) const { return GetDlgItem(GetHwnd(), static_cast<int>(id)); }

  BarOwner* owner_;
  // Taken over from the customisation, which does not outlive Show. Declared before delegates_, so
  // it is destroyed after it.
  std::unique_ptr<OXU::Extensibility::Extension> extension_;
  OXU::Extensibility::ControlDeclRegistry delegates_;
};

void Bar::Populate(BarCustomisation& customisation) {
  // Declared buttons post their clicks to the bar's window, as to the control's.
  parentWindow_ = owner_->window;
  auto* open = Add<OXU::COXTBButton>(this, ItemOf(kOpen), kOpen, kOpen);
  open->SetImages(kPageLight, kPageDark, u"png");
  open->SetTooltip(u"Open a document", false, -1);
  auto* find = Add<OXU::COXTBButton>(this, ItemOf(kFind), kFind, kFind);
  find->SetImages(kFindLight, kFindDark, u"png");
  find->SetDropDownMode(OXU::COXTBButton::kSplit);
  find->SetTooltip(u"Find text", false, -1);
  auto* zoom = Add<OXU::COXTBButton>(this, ItemOf(kZoom), kZoom, kZoom);
  zoom->SetDropDownMode(OXU::COXTBButton::kArrow);
  zoom->SetTooltip(u"Zoom", false, -1);
  Add<OXU::COXBaseButton>(this, ItemOf(kPicture), kPicture, kPicture, kPageLight, kFindLight, kPageDark)
      ->SetTooltip(u"Page", false, -1);
  Add<OXU::COXSimpleButton>(this, ItemOf(kSimple), kSimple, kSimple, 0, kFindLight)->SetTooltip(u"Search", false, -1);
  auto* tabs = Add<OXU::COXTab>(this, ItemOf(kTabs));
  tabs->AddTab(kPagesTab, kPagesTab, kTabPages, kPagesText, -1, 0);
  tabs->AddTab(kMarkupsTab, kMarkupsTab, kTabMarkups, kMarkupsText, -1, 0);
  tabs->SetAccName(u"Panels");
  auto* pages = Add<OXU::COXCombo>(this, ItemOf(kPages));
  pages->SetDropPicture(kDropHot, u"png");
  pages->borderColor = RGB(120, 120, 120);
  pages->SetAccName(u"Page number");
  Add<OXU::COXStaticImage>(this, ItemOf(kLogo), kLogo, kLogo, kWideLogo, false)->SetAccName(u"Logo");
  auto* signature = Add<OXU::COXTextImage>(this, ItemOf(kSignature));
  signature->text = u"Jo Smith";
  signature->textColor = 0xFF000000;
  signature->backgroundColor = 0xFFFFFFFF;
  signature->SetFont(u"Arial", 12);
  signature->SetAccName(u"Signature");
  ApplyColors();
  // Reaches only the controls added so far, and runs before the theme and the extension so that
  // their changes come last.
  for (OXU::COXControl* control : Controls()) {
    control->zone = 0;
    control->leadingMargin = control->trailingMargin = 3;
  }
  const OXU::Containers self{this};
  if (customisation.theme) OXU::ApplyThemeToContainers(*customisation.theme, self, OXU::Extensibility::ImageSources::kAny);
  if (customisation.extension) {
    extension_ = std::move(customisation.extension);
    // A failed extension is reported on stderr and goes no further, so the bar is still laid out
    // and listed.
    try {
      OXU::ApplyExtensionToContainers(*extension_, delegates_, self, OXU::Extensibility::ImageSources::kAny);
    } catch (const OXU::System::BaseException& error) {
      std::fprintf(stderr, "oxu-widgets: the extension was not applied: %s\n", kernel::ToUtf8(error.Message()).c_str());
    }
  }
  LayoutControls();
  CenterControlsHorizontally(0);
  // The whole window's rectangle, caption and frame included, is the origin of the printed places.
  // With the window at 100,50, a widget at 130,95 to 190,117 is printed as "30 45 60 22": left,
  // top, width, height.
  RECT bar{};
  GetWindowRect(GetHwnd(), &bar);
  auto sayName = [&](const OXU::COXControl& widget) {
    RECT place{};
    widget.GetRect(place);
    Say("widget " + std::to_string(widget.GetControlId()) + " " + std::to_string(place.left - bar.left) + " " +
        std::to_string(place.top - bar.top) + " " + std::to_string(place.right - place.left) + " " +
        std::to_string(place.bottom - place.top) + " " + kernel::ToUtf8(widget.GetAccName().GetData()));
  };
  for (const OXU::COXControl* control : Controls()) sayName(*control);
  // The tabs come from the tab control's own list, so they are named in a pass of their own after
  // the controls.
  for (const auto& tab : tabs->Tabs()) sayName(*tab);
}

// Looks xid up among the delegates the extension registered. Outcomes other than these two print
// nothing.
void Bar::OnCustomDrop(int32_t xid) {
  const OXU::CustomButtonDrop drop = OXU::RunCustomButtonDrop(delegates_, xid, owner_->GetCustomizationManager(), {this},
                                                              GetHwnd(), OXU::Extensibility::ImageSources::kAny);
  if (drop.outcome == OXU::CustomButtonDrop::Outcome::kDropInvoked) Say("drop " + std::to_string(drop.xid));
  if (drop.outcome == OXU::CustomButtonDrop::Outcome::kInvoked) Say("invoked " + std::to_string(drop.xid));
}

// The bar ends with its window.
struct BarWindow {
  // Must stay ahead of bar, which is built with its address and may still ask it for things while
  // being destroyed.
  BarOwner owner;
  Bar bar{&owner};
};

INT_PTR BarProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null before WM_INITDIALOG and again after WM_NCDESTROY; messages do arrive before the first,
  // hence the null checks below.
  auto* window = reinterpret_cast<BarWindow*>(GetWindowLongPtrW(dialog, DWLP_USER));
  bool handled = true;
  switch (message) {
    case WM_INITDIALOG:
      window = new BarWindow;
      // Stored before Populate runs, so that messages sent while the widgets are made already find
      // the bar.
      SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(window));
      window->owner.window = dialog;
      // lParam points at Show's own parameter, good only during this call; what must last is moved
      // out of it.
      window->bar.Populate(*reinterpret_cast<BarCustomisation*>(lParam));
      return TRUE;
    case OXU::kMessageCustomButtonInvoked:
      Say("invoked " + std::to_string(lParam));
      return TRUE;
    case OXU::kMessageContextMenu:
      if (window != nullptr) window->bar.OnCustomDrop(static_cast<int32_t>(lParam));
      return TRUE;
    case WM_ERASEBKGND:
      if (window == nullptr) return FALSE;
      // A dialog procedure's return value only says whether the message was handled; the actual
      // result travels in DWLP_MSGRESULT.
      SetWindowLongPtrW(dialog, DWLP_MSGRESULT, window->bar.OnEraseBkgnd(message, wParam, lParam, handled));
      return TRUE;
    case WM_PAINT:
      if (window == nullptr) return FALSE;
      window->bar.OnPaint(message, wParam, lParam, handled);
      return TRUE;
    case WM_CLOSE:
      // A modeless dialog is ended with DestroyWindow, not EndDialog; WM_NCDESTROY then does the
      // clearing up.
      DestroyWindow(dialog);
      return TRUE;
    case WM_NCDESTROY:
      // Cleared before the delete, so a message sent during it finds null and not a dying object.
      SetWindowLongPtrW(dialog, DWLP_USER, 0);
      delete window;
      PostQuitMessage(0);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

// WM_INITDIALOG is handled inside the create call, so the template and the customisation need last
// no longer, and the widget lines are out before this returns. The result is null when the window
// cannot be made.
HWND WidgetsBar::Show(BarCustomisation customisation) {
  const std::vector<uint8_t> bytes = Template();
  return CreateDialogIndirectParamW(nullptr, bytes.data(), nullptr, &BarProcedure,
                                    reinterpret_cast<LPARAM>(&customisation));
}

}  // namespace oxu::hosts
