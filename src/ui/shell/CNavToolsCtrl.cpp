/*
 * Runs the navigation bar: page buttons and page list, rotate and fit buttons, zoom slider, mouse
 * tools, colour menu and layers button. CreateControls builds the widgets from the tables below;
 * HandleBarMessage then routes window messages to handlers, which pass the user's wish to owner_.
 * The other way, the page and document notifications bring the bar up to date, doing the full
 * Refresh only where the cheap path will not do. The raw widget pointers belong to controls in
 * controls_ and are null when the template lacks the item or after DestroyControls.
 */
#include "ui/shell/CNavToolsCtrl.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "platform/crt16/wide_numbers.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Accessibility.h"
#include "platform/win/controls/Controls.h"
#include "ui/shell/COXCombo.h"
#include "ui/shell/COXSpringSlider.h"
#include "ui/shell/COXTBButton.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"

namespace OXU {

// A button of the bar: its customisation id, zone, margins, command, tooltip, pictures and the
// mouse tool it stands for.
struct NavButton {
  int32_t item;
  int32_t oxid;
  int32_t zone;
  int32_t leading;
  int32_t trailing;
  int32_t command;
  int32_t tooltip;
  int32_t alternatePicture;
  int32_t defaultPicture;
  int32_t tool;
};

namespace {

// A tool of -1 marks a button that stands for no mouse tool.
constexpr NavButton kPreviousButton{CNavToolsCtrl::kPreviousPage, 1001, 2, 2, 0, 129, 32783, 2677, 2676, -1};
constexpr NavButton kNextButton{CNavToolsCtrl::kNextPage, 1002, 2, 0, 2, 128, 32784, 2673, 2672, -1};
constexpr NavButton kCentreButtons[] = {
    {CNavToolsCtrl::kRotate, 1004, 1, 1, 1, 130, 32779, 2681, 2680, -1},
    {CNavToolsCtrl::kFitAll, 1005, 1, 1, 1, 154, 32777, 2675, 2674, -1},
    {CNavToolsCtrl::kFitWidth, 1006, 1, 1, 1, 155, 32778, 2669, 2668, -1},
};
// The last number of each row must match what OnControlClicked passes to SetMouseTool for the same
// button.
constexpr NavButton kToolButtons[] = {
    {CNavToolsCtrl::kPanTool, 1008, 1, 1, 1, 148, 32768, 2679, 2678, 2},
    {CNavToolsCtrl::kZoomTool, 1009, 1, 1, 1, 149, 32769, 2687, 2686, 3},
    {CNavToolsCtrl::kMagnifierTool, 1010, 1, 1, 1, 151, 32771, 2685, 2684, 5},
};
constexpr NavButton kColourButton{CNavToolsCtrl::kColourOptions, 1011, 0, 4, 1, 262, 32782, 2667, 2666, -1};
constexpr NavButton kLayersButton{CNavToolsCtrl::kLayers, 1012, 0, 1, 4, 126, 32780, 2671, 2670, -1};

constexpr int32_t kPageCommand = 133;
constexpr int32_t kZoomCommand = 150;
constexpr int32_t kZoomTooltip = 32770;
constexpr int32_t kZoomAccNameString = 3579;
constexpr int32_t kDarkDropPicture = 2600;
constexpr int32_t kLightDropPicture = 2601;
// A COLORREF holds blue, green, red from the high byte down, so this is red 1F, green 20, blue 23.
constexpr COLORREF kDarkComboBorder = 0x23201F;
constexpr COLORREF kLightComboBorder = 0xBAAA87;
constexpr int kButtonHeight = 24;
constexpr int kPageButtonHeight = 17;
constexpr int kComboHeight = 25;
constexpr int kComboPadding = 15;
// The slider's dead band around its rest at 60: no zoom change there.
constexpr int kZoomOutBelow = 55;
constexpr int kZoomInAbove = 65;
constexpr float kZoomInStep = 1.1f;
constexpr float kZoomOutStep = 0.9f;

// Shifts a child window from where it now stands, so repeated calls add up. The rectangle comes in
// screen coordinates and is mapped to the parent's, which MoveWindow expects for a child.
void MoveBy(HWND window, int dy) {
  if (window == nullptr) return;
  RECT place{};
  GetWindowRect(window, &place);
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
  MoveWindow(window, place.left, place.top + dy, place.right - place.left, place.bottom - place.top, TRUE);
}

}  // namespace

CNavToolsCtrl::CNavToolsCtrl(HWND parent, IContainerOwner* containerOwner, INavigationBarOwner* owner)
    : COXDialogBar(parent, containerOwner, kTemplate), owner_(owner) {
  // The members are set before the window is created, since its creation can already run handlers
  // that use them.
  std::fill(std::begin(customColours_), std::end(customColours_), 0xFFFFFF);
  CreateBarWindow(parent);
}

CNavToolsCtrl::~CNavToolsCtrl() { DestroyControls(); }

// Null when the template lacks the item, and nothing is added then. The returned pointer is for
// use only: AdoptControl has taken ownership.
COXTBButton* CNavToolsCtrl::AddButton(int32_t item, const NavButton& spec) {
  HWND window = GetDlgItem(GetHwnd(), item);
  if (window == nullptr) return nullptr;
  auto button = std::make_unique<COXTBButton>(this, window, spec.item, spec.oxid);
  button->showLabel = false;
  button->SetLabel(DLString());
  button->SetDropDownMode(COXTBButton::kNoDropDown);
  button->SetImages(spec.alternatePicture, spec.defaultPicture, u"png");
  button->zone = spec.zone;
  button->leadingMargin = spec.leading;
  button->trailingMargin = spec.trailing;
  button->commandId = spec.command;
  button->toolId = spec.tool;
  button->SetTooltipFromResource(spec.tooltip, false, -1);
  COXTBButton* added = button.get();
  AdoptControl(std::move(button));
  return added;
}

// Each widget is adopted only if its dialog item exists. Theme, font and heights come last because
// they work on pageCombo_ and on the filled controls_.
void CNavToolsCtrl::CreateControls() {
  AddButton(kPreviousPage, kPreviousButton);
  if (HWND combo = GetDlgItem(GetHwnd(), kPageCombo)) {
    auto widget = std::make_unique<COXCombo>(this, combo);
    widget->zone = 2;
    widget->commandId = kPageCommand;
    pageCombo_ = widget.get();
    AdoptControl(std::move(widget));
  }
  AddButton(kNextPage, kNextButton);
  for (const NavButton& spec : kCentreButtons) AddButton(spec.item, spec);
  if (HWND item = GetDlgItem(GetHwnd(), kZoomSlider)) {
    auto slider = std::make_unique<COXSpringSlider>(this, item);
    slider->zone = 1;
    slider->commandId = kZoomCommand;
    slider->SetTooltipFromResource(kZoomTooltip, false, -1);
    slider->UpdateLayout();
    zoomSlider_ = slider.get();
    AdoptControl(std::move(slider));
  }
  for (const NavButton& spec : kToolButtons) AddButton(spec.item, spec);
  AddButton(kColourOptions, kColourButton);
  layersButton_ = AddButton(kLayers, kLayersButton);
  ApplyColors();
  ApplyTheme();
  CreatePageFont();
  ResetControls();
}

// Derives the page list's font from the one the combo already has, or from the default GUI font
// when it reports none, changing only size, precision and quality.
void CNavToolsCtrl::CreatePageFont() {
  if (pageCombo_ == nullptr) return;
  HWND combo = pageCombo_->GetWindow();
  LOGFONTW font{};
  HGDIOBJ current = reinterpret_cast<HGDIOBJ>(SendMessageW(combo, WM_GETFONT, 0, 0));
  if (GetObjectW(current != nullptr ? current : GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font) == 0) return;
  // A negative height asks for the character height, without the internal leading, rather than the
  // cell height.
  font.lfHeight = -9;
  font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  font.lfQuality = ANTIALIASED_QUALITY;
  pageFont_ = CreateFontIndirectW(&font);
  // WM_SETFONT does not hand the font over, so pageFont_ stays the bar's to delete.
  if (pageFont_ != nullptr) SendMessageW(combo, WM_SETFONT, reinterpret_cast<WPARAM>(pageFont_), TRUE);
}

void CNavToolsCtrl::OnBarDestroyed() {
  // The combo goes before the font it was given.
  DestroyControls();
  if (pageFont_ != nullptr) DeleteObject(pageFont_);
  pageFont_ = nullptr;
}

// The base class drops the controls, so the pointers into them are cleared here; the methods that
// use them test for null.
void CNavToolsCtrl::DestroyControls() {
  COXDialogBar::DestroyControls();
  pageCombo_ = nullptr;
  zoomSlider_ = nullptr;
  layersButton_ = nullptr;
}

bool CNavToolsCtrl::HandleBarMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == kPageCombo && HIWORD(wParam) == CBN_SELCHANGE) {
        OnPageSelected();
        return true;
      }
      // Buttons and menu items both arrive as WM_COMMAND. The id is offered to both handlers, and
      // each ignores those it does not know.
      OnControlClicked(LOWORD(wParam));
      OnMenuCommand(LOWORD(wParam));
      return true;
    case WM_MEASUREITEM:
      MeasureRasterColourItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
      result = 0;
      return true;
    case WM_DRAWITEM:
      DrawRasterColourItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      result = 0;
      return true;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      // The page list reads black on white in every theme.
      SetBkColor(reinterpret_cast<HDC>(wParam), 0xFFFFFF);
      SetTextColor(reinterpret_cast<HDC>(wParam), 0x000000);
      // A stock brush, so nobody has to delete it.
      result = reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
      return true;
    case kMessageSliderMoved:
      OnZoomSlider(wParam);
      result = 0;
      return true;
    default:
      return false;
  }
}

// Two passes: the first gives all but the page combo the common height of 24, and the second then
// lowers the two page buttons to 17. In the other order the first value would overwrite the
// second.
void CNavToolsCtrl::ResetControls() {
  for (COXControl* control : controls_) {
    if (control == pageCombo_) continue;
    control->standardHeight = kButtonHeight;
    control->UpdateLayout();
  }
  for (COXControl* control : controls_) {
    const int32_t id = control->GetControlId();
    if (id != kPreviousPage && id != kNextPage) continue;
    control->standardHeight = kPageButtonHeight;
    control->UpdateLayout();
  }
}

void CNavToolsCtrl::LayoutBar() { LayoutRow(); }

// The page combo sits 2 pixels lower and the page buttons 1, to line up with its text.
void CNavToolsCtrl::LayoutRow() {
  layoutStale_ = false;
  // Centring must come before the shifts below, which are relative to where the windows stand.
  CenterControlsHorizontally(0);
  if (pageCombo_ != nullptr) MoveBy(pageCombo_->GetWindow(), 2);
  for (COXControl* control : controls_) {
    const int32_t id = control->GetControlId();
    if (id == kPreviousPage || id == kNextPage) MoveBy(control->GetWindow(), 1);
  }
}

// States are settled before the layout and the page list is checked after it. When the list has to
// be refilled, the combo may change its width after the row was placed; FillPageList then leaves
// layoutStale_ set, and the next OnPageChanged lays the row out again.
void CNavToolsCtrl::Refresh() {
  UpdateControlStates();
  LayoutControls();
  LayoutRow();
  UpdateToolButtons();
  switch (PageListStateNow()) {
    case PageListState::kStale: FillPageList(); break;
    case PageListState::kOtherPage: SelectCurrentPage(); break;
    case PageListState::kCurrent: break;
  }
  if (GetHwnd() == nullptr) return;
  InvalidateRect(GetHwnd(), nullptr, TRUE);
  UpdateWindow(GetHwnd());
}

void CNavToolsCtrl::OnDocumentLoaded() {
  Refresh();
  FillPageList();
}

// The explicit fill is what empties the list: with no pages PageListStateNow reports kCurrent, so
// Refresh alone would leave the old labels.
void CNavToolsCtrl::OnDocumentClosed() {
  Refresh();
  FillPageList();
}

// Only the page buttons' states follow the page. The layers button follows the page's layers:
// a change of those, of the pages or of the box's size since the row was laid out refreshes
// the whole bar.
void CNavToolsCtrl::OnPageChanged() {
  // The same condition that UpdateControl applies, turned round: layers exist and no comparison
  // shows both documents.
  const bool layersWanted =
      owner_ != nullptr && owner_->GetNumberOfLayers() >= 1 && !owner_->IsComparingBothDocuments();
  const bool layersShown = layersButton_ != nullptr && layersButton_->IsShown();
  if (layoutStale_ || layersWanted != layersShown || PageListStateNow() == PageListState::kStale) {
    Refresh();
    return;
  }
  HWND window = GetHwnd();
  const bool windowDisabled = window != nullptr && !IsWindowEnabled(window);
  const bool windowHidden = window == nullptr || !IsWindowVisible(window);
  for (COXControl* control : controls_) {
    const int32_t id = control->GetControlId();
    if (id != kPreviousPage && id != kNextPage) continue;
    const bool enabled = control->IsEnabled(), shown = control->IsShown();
    UpdateControlState(control, windowDisabled, windowHidden);
    // A page button that appears or vanishes alters the row, which needs the full refresh; a mere
    // change of enabling only needs the button redrawn.
    if (control->IsShown() != shown) {
      Refresh();
      return;
    }
    if (control->IsEnabled() != enabled) control->Redraw();
  }
  SelectCurrentPage();
}

void CNavToolsCtrl::ApplyTheme() {
  COXDialogBar::ApplyTheme();
  if (pageCombo_ == nullptr) return;
  pageCombo_->SetDropPicture(darkTheme ? kDarkDropPicture : kLightDropPicture, u"png");
  pageCombo_->borderColor = darkTheme ? kDarkComboBorder : kLightComboBorder;
}

// Only ever hides the layers button; it never shows it.
void CNavToolsCtrl::UpdateControl(int32_t controlId) {
  if (controlId != kLayers || layersButton_ == nullptr || owner_ == nullptr) return;
  if (owner_->GetNumberOfLayers() < 1 || owner_->IsComparingBothDocuments()) layersButton_->SetVisible(0);
}

// Compares the list with the owner's pages. Without a combo, an owner or pages there is nothing to
// bring up to date, so the answer is kCurrent. The labels are checked before the selection, so a
// list that is both outdated and on another page is reported as kStale.
CNavToolsCtrl::PageListState CNavToolsCtrl::PageListStateNow() const {
  if (pageCombo_ == nullptr || owner_ == nullptr) return PageListState::kCurrent;
  const int pages = owner_->GetPageCount();
  if (pages <= 0) return PageListState::kCurrent;
  HWND combo = pageCombo_->GetWindow();
  if (SendMessageW(combo, CB_GETCOUNT, 0, 0) != pages || listedLabels_.size() != static_cast<size_t>(pages))
    return PageListState::kStale;
  // Labels can change while the page count stays the same, so each one is compared.
  for (int i = 0; i < pages; ++i)
    if (listedLabels_[static_cast<size_t>(i)].Compare(owner_->GetPageLabel(i).GetData()) != 0)
      return PageListState::kStale;
  if (SendMessageW(combo, CB_GETCURSEL, 0, 0) != owner_->GetCurrentPageNumber() - 1) return PageListState::kOtherPage;
  return PageListState::kCurrent;
}

// Rebuilds the list from the owner; with no pages it stays empty. Item i stands for page i + 1,
// which the selection code, OnPageSelected and ParsePageEntry rely on.
void CNavToolsCtrl::FillPageList() {
  if (pageCombo_ == nullptr) return;
  HWND combo = pageCombo_->GetWindow();
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  listedLabels_.clear();
  const int pages = owner_ != nullptr ? owner_->GetPageCount() : 0;
  if (pages <= 0) return;
  listedLabels_.reserve(static_cast<size_t>(pages));
  for (int i = 0; i < pages; ++i) {
    listedLabels_.push_back(owner_->GetPageLabel(i));
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(listedLabels_.back().GetData()));
  }
  const int widest = static_cast<int>(pageCombo_->MeasureWidest(listedLabels_).cx);
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(owner_->GetCurrentPageNumber() - 1), 0);
  SendMessageW(combo, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(widest), 0);
  RECT place{};
  GetWindowRect(combo, &place);
  MapWindowPoints(nullptr, GetHwnd(), reinterpret_cast<POINT*>(&place), 2);
  // The box is sized to the widest label plus padding, up to kMaxComboWidth: a widest label of 40
  // gives 55 if the limit allows it. The drop-down list gets the unpadded width.
  MoveWindow(combo, place.left, place.top, std::min(widest + kComboPadding, kMaxComboWidth), kComboHeight, TRUE);
  if (HWND edit = pageCombo_->EditWindow()) SendMessageW(edit, EM_SETSEL, 0, 0);
  layoutStale_ = true;
}

// The list's items stay; only the selection moves, and the edit shows it unselected.
void CNavToolsCtrl::SelectCurrentPage() {
  if (pageCombo_ == nullptr || owner_ == nullptr) return;
  // Windows sends no CBN_SELCHANGE for a selection set by message, so this does not come back
  // through OnPageSelected.
  SendMessageW(pageCombo_->GetWindow(), CB_SETCURSEL, static_cast<WPARAM>(owner_->GetCurrentPageNumber() - 1), 0);
  if (HWND edit = pageCombo_->EditWindow()) SendMessageW(edit, EM_SETSEL, 0, 0);
}

void CNavToolsCtrl::OnPageSelected() {
  if (owner_ == nullptr || pageCombo_ == nullptr) return;
  owner_->SetCurrentPageNumber(static_cast<int>(SendMessageW(pageCombo_->GetWindow(), CB_GETCURSEL, 0, 0)) + 1);
}

// Turns typed text into a page number counted from 1, or -1 if it names no page. Labels win over
// numbers: with the labels i, ii, 1, 2 the entry "1" is found at index 2 and means page 3.
int CNavToolsCtrl::ParsePageEntry(const DLString& text) const {
  if (pageCombo_ != nullptr) {
    // CB_FINDSTRING ignores case and matches beginnings, so the first label that starts with the
    // text is taken; -1 searches from the top.
    const LRESULT found = SendMessageW(pageCombo_->GetWindow(), CB_FINDSTRING, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(text.GetData()));
    if (found != CB_ERR) return static_cast<int>(found) + 1;
  }
  // Read wide, so that a number past what an int holds is refused rather than wrapped to a page.
  int64_t value = 0;
  const int length = text.GetLength();
  // A 0x prefix is read as hexadecimal, so "0x1F" is 31. Text that is no number yields 0 and is
  // refused below.
  if (length >= 2 && text.GetAt(0) == u'0' && (text.GetAt(1) == u'x' || text.GetAt(1) == u'X'))
    value = wcstol(text.GetData(), nullptr, 16);
  else if (length > 0)
    value = _wtoi64(text.GetData());
  const int total = owner_ != nullptr ? owner_->GetTotalPages() : 0;
  // For example "4294967297", which would wrap to 1 in 32 bits, is simply larger than the page
  // total here.
  if (value <= 0 || value > total) return -1;
  return static_cast<int>(value);
}

// Takes what was typed in the page box. An entry that names no page puts the current page back,
// and a valid one is replaced by that page's label.
void CNavToolsCtrl::OnControlEnter(int32_t) {
  if (owner_ == nullptr || pageCombo_ == nullptr) return;
  HWND combo = pageCombo_->GetWindow();
  const int page = ParsePageEntry(WindowText(combo));
  const int current = owner_->GetCurrentPageNumber();
  if (page == -1) {
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(current - 1), 0);
  } else {
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(page - 1), 0);
    // The owner is told explicitly, since setting the selection raises no notification, and only
    // when the page really changes.
    if (page != current) owner_->SetCurrentPageNumber(page);
  }
  if (SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0) SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
}

void CNavToolsCtrl::OnControlClicked(int32_t controlId) {
  // Menu item ids also come through here; without a control of that id the call ends before
  // anything is repainted.
  if (FindControlByDlgId(controlId) == nullptr) return;
  if (owner_ != nullptr) {
    switch (controlId) {
      case kNextPage: owner_->NextPage(); break;
      case kPreviousPage: owner_->PreviousPage(); break;
      case kFitAll: owner_->FitAll(); break;
      case kFitWidth: owner_->FitWidth(); break;
      case kPanTool: owner_->SetMouseTool(2); break;
      case kZoomTool: owner_->SetMouseTool(3); break;
      case kMagnifierTool: owner_->SetMouseTool(5); break;
      case kRotate: owner_->RotateCounterclockwise(); break;
      case kLayers: owner_->ShowLayers(); break;
      // A click from the slider ends the live zoom that OnZoomSlider's steps carried on.
      case kZoomSlider: owner_->EndLiveZoom(); break;
      case kColourOptions: ShowColorMenu(); break;
      default: break;
    }
  }
  if (GetHwnd() != nullptr) InvalidateRect(GetHwnd(), nullptr, TRUE);
}

// Held right of the dead band the view zooms in step after step, left of it out; inside it
// nothing changes, so the release, which sends its last report from the rest position, leaves
// the view as the release's click drew it.
void CNavToolsCtrl::OnZoomSlider(WPARAM sender) {
  // The message carries the sending control's address, and reports from any other control are
  // ignored.
  if (owner_ == nullptr || zoomSlider_ == nullptr || sender != reinterpret_cast<WPARAM>(zoomSlider_)) return;
  const REAL* thumb = zoomSlider_->ThumbRect();
  // Left edge plus half the width gives the thumb's centre. An edge of 62 and a width of 10 give
  // 67, past 65, so the view grows by 1.1; an edge of 56 gives 61 and changes nothing. Exactly 55
  // and 65 still belong to the dead band.
  const int x = static_cast<int>(thumb[0] + thumb[2] / 2);
  if (x > kZoomInAbove) owner_->ZoomBy(kZoomInStep);
  else if (x < kZoomOutBelow) owner_->ZoomBy(kZoomOutStep);
}

void CNavToolsCtrl::UpdateZoomAccName() {
  if (zoomSlider_ == nullptr || owner_ == nullptr) return;
  DLString name = ShellString(kZoomAccNameString);
  DLString scale;
  // A scale of 1.5 reads as "150.000 %".
  scale.Format(u"%.3f %%", owner_->GetScaleToDevice() * 100.0);
  name += scale;
  zoomSlider_->SetAccName(name);
  // Announced only after the new name is set, because a screen reader may ask for it as soon as
  // the event arrives.
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, zoomSlider_->GetWindow(), OBJID_WINDOW, CHILDID_SELF);
}

}  // namespace OXU
