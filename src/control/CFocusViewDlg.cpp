#include "control/CFocusViewDlg.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <utility>

#include "control/COrlixXView.h"
#include "control/KeystrokeHandler.h"
#include "control/services/CControlParameters.h"
#include "control/services/ZODTriadManager.h"
#include "platform/res/ResourceWindows.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "render/ZODViewState.h"
#include "ui/customisation/extensibility/SystemExceptions.h"
#include "ui/customisation/options/ExecutableDirectory.h"
#include "ui/shell/CFocusInfoCtrl.h"
#include "ui/shell/CFocusScrollCtrl.h"
#include "ui/shell/CInfobarCtrl.h"
#include "ui/markup/CMrkPropsCtrl.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/tasks/CRedactionbarCtrl.h"
#include "view/ZODFocusController.h"
#include "view/ZODFocusView.h"

namespace OXU {
namespace {

// The string-table names of the pictures.
constexpr unsigned kCompletePicture = 2495;
constexpr unsigned kBandPicture = 2518;
constexpr unsigned kArrowPicture = 2519;
constexpr unsigned kStepPicture = 2520;
constexpr uint32_t kHintTime = 3000;
constexpr uint32_t kFadeTime = 1000;
// The tool key of Enter, for the text being typed.
constexpr int kEnterToolKey = 3;
// How far down the page the band's picture reaches (its bottom) or from where it starts (its
// top) when it stands at the page's end or start.
constexpr float kPageEnd = 0.995f;
constexpr float kPageStart = 0.005f;
// The window is never laid out smaller than this; the bars are cut off at its edges.
constexpr int kMinWidth = 600;
constexpr int kMinHeight = 300;
// The control's find bar, which stays hidden while the review runs.
constexpr LONG kFindBar = 1300;
// Placed over the control's window, the review is this much taller.
constexpr int kExtraHeight = 15;

constexpr int kMarkupDefaultsChanged = 1;
constexpr int kRedrawWanted = 6;
constexpr int kBarsChanged = 15;
// The engine events the review takes for itself without acting on them: page and view changes
// (2 to 5) are shown by its own painting, and 18, 28 and 32 are of no use to it.
constexpr int kOwnEvents[] = {2, 3, 4, 5, 18, 28, 32};

// The review's colours: a blue-grey tint outside the band, yellow fading into it over 7 rows
// next to the band, and a black and a navy edge line.
constexpr ZODFocusView::Appearance kAppearance{
    {{204, 202, 242}, 10}, {{255, 255, 0}, 10}, {{0, 0, 0}, 10}, {{0, 0, 128}, 2}, 7};

bool Exists(const DLString& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(std::u16string(path.GetData(), static_cast<size_t>(path.GetLength())), error);
}

}  // namespace

CFocusViewDlg::CFocusViewDlg(COrlixXView& control) : control_(control) {}

CFocusViewDlg::~CFocusViewDlg() {
  EndFocusTriad();
  if (window_ != nullptr) DestroyWindow(window_);
}

void CFocusViewDlg::DoModal(HWND parent) {
  DialogBoxParamW(ControlModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
}

void CFocusViewDlg::EndRun() {
  if (window_ == nullptr) return;
  EndFocusTriad();
  EndDialog(window_, -1);
}

bool CFocusViewDlg::FilterEngineEvent(int code, intptr_t) {
  if (window_ == nullptr || view_ == nullptr) return false;
  if (code == kMarkupDefaultsChanged) {
    OnMarkupDefaultsChanged();
    return true;
  }
  if (code == kRedrawWanted) {
    if (drawArea_ != nullptr) InvalidateRect(drawArea_, nullptr, FALSE);
    return true;
  }
  if (code == kBarsChanged) {
    if (infoBar_) infoBar_->Refresh();
    if (redactionBar_) redactionBar_->Refresh();
    return true;
  }
  return std::find(std::begin(kOwnEvents), std::end(kOwnEvents), code) != std::end(kOwnEvents);
}

INT_PTR CFocusViewDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    reinterpret_cast<CFocusViewDlg*>(lParam)->OnInitDialog(dialog);
    return FALSE;  // the focus went to the drawing area
  }
  auto* self = reinterpret_cast<CFocusViewDlg*>(GetWindowLongPtrW(dialog, DWLP_USER));
  return self != nullptr && self->HandleMessage(message, wParam) ? TRUE : FALSE;
}

bool CFocusViewDlg::HandleMessage(UINT message, WPARAM wParam) {
  switch (message) {
    case WM_SIZE:
      Layout();
      return true;
    case WM_CLOSE:
      Close();
      return true;
    case WM_COMMAND:
      if (HIWORD(wParam) != 0) return false;
      if (LOWORD(wParam) == IDCANCEL) {
        Close();
        return true;
      }
      if (LOWORD(wParam) == IDOK) {
        if (controller_ != nullptr && IsEditingMarkupText()) controller_->OnCommand(kEnterToolKey, 0);
        return true;
      }
      return false;
    case WM_MOUSEWHEEL:
      if (controller_ == nullptr) return true;
      Scroll(GET_WHEEL_DELTA_WPARAM(wParam) < 0, false);
      SetFocus(window_);
      return true;
    case WM_DESTROY:
      DestroyChildWindows();
      EndFocusTriad();
      window_ = nullptr;
      return false;
    default:
      return false;
  }
}

void CFocusViewDlg::OnInitDialog(HWND dialog) {
  window_ = dialog;
  if (!CreateFocusTriad()) {
    EndDialog(dialog, -1);
    return;
  }
  CreateChildWindows();
  PlaceWindow();
  // The reader scrolls from page to page, each shown across the band's width.
  controller_->GotoPage(0);
  controller_->SetPageScrollMode(true);
  view_->FinishAnimation();
  view_->GetViewState().SetFitFlags(false, true);
  HideFindBar();
  ChooseRedactionBar();
  SwapInFocusTriad();
  controller_->SetMouseTool(kBlockoutTool);
  if (viewState_.IsValid()) {
    viewState_.Restore(*controller_, *view_);
    drawWnd_.KeepViewport();
  }
  if (drawArea_ != nullptr) SetFocus(drawArea_);
}

bool CFocusViewDlg::CreateFocusTriad() {
  ZODTriadManager* triad = control_.GetTriadManager();
  CDLOXElaborateDocument* document = triad != nullptr ? triad->GetCurrentDocument() : nullptr;
  if (document == nullptr || triad->GetController() == nullptr) return false;
  controller_ = std::make_unique<ZODFocusController>();
  view_ = std::make_unique<ZODFocusView>();
  view_->CreateMagnifier();
  view_->SetOwner(&triad->GetApp());
  view_->AttachDocument(document);
  view_->AttachRedlineDocument(&document->GetMarkupHost());
  view_->SetAppearance(kAppearance);
  view_->SetReadingProgress(viewedFraction_);
  controller_->SetOwner(&triad->GetApp());
  controller_->AttachView(view_.get());
  controller_->AttachRedlineableView(view_.get());
  controller_->SetFocusView(view_.get());
  LoadGuideImages();
  SetFocusSize(focusSize_);
  return true;
}

void CFocusViewDlg::LoadGuideImages() {
  DLString folder;
  try {
    folder = System::GetExecutableDirectory(ControlModule());
  } catch (const System::BaseException&) {
    folder.Empty();
  }
  const auto beside = [&](unsigned name) {
    DLString path = folder;
    path += u"/";
    path += LoadResourceString(control_, name);
    return path;
  };
  if (folder.GetLength() > 0 && Exists(beside(kCompletePicture))) view_->SetCompletePicture(beside(kCompletePicture));
  view_->SetHintTimes(0, 0);
  if (viewState_.IsValid() || folder.GetLength() == 0) return;
  const DLString band = beside(kBandPicture);
  const DLString arrow = beside(kArrowPicture);
  const DLString step = beside(kStepPicture);
  if (!Exists(band) || !Exists(arrow) || !Exists(step)) return;
  view_->SetStepPicture(step);
  view_->SetBandPicture(band);
  view_->SetArrowPicture(arrow);
  view_->SetHintTimes(kHintTime, kFadeTime);
}

void CFocusViewDlg::CreateChildWindows() {
  drawArea_ = CreateWindowExW(0, u"LISTBOX", u"", WS_CHILD | WS_VISIBLE | LBS_NOREDRAW, 0, 0, 0, 0, window_, nullptr,
                              ControlModule(), nullptr);
  if (drawArea_ != nullptr) drawWnd_.Subclass(drawArea_);
  redactionBar_ = std::make_unique<CRedactionbarCtrl>(window_, &control_.containerOwner, &control_.redactionBarOwner);
  if (HWND bar = redactionBar_->GetHwnd()) {
    redactionBar_->SetBackgroundBitmap(kSideBarBackground);
    SetWindowLongPtrW(bar, GWL_STYLE, GetWindowLongPtrW(bar, GWL_STYLE) | DS_CONTROL);
    SetWindowLongPtrW(bar, GWL_EXSTYLE, GetWindowLongPtrW(bar, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
    ShowWindow(bar, SW_SHOW);
  }
  CreateInfoBar();
  focusScrollBar_ = std::make_unique<CFocusScrollCtrl>(window_, &control_.containerOwner, this);
  focusScrollBar_->SetBackgroundBitmap(kSideBarBackground);
  focusInfoBar_ = std::make_unique<CFocusInfoCtrl>(window_, &control_.containerOwner, this);
  focusInfoBar_->SetBackgroundBitmap(kBottomBarBackground);
  for (HWND bar : {focusScrollBar_->GetHwnd(), focusInfoBar_->GetHwnd()})
    if (bar != nullptr) ShowWindow(bar, SW_SHOW);
}

void CFocusViewDlg::CreateInfoBar() {
  infoBar_ = std::make_unique<CInfobarCtrl>(window_, &control_.containerOwner, &control_.infoAndSplashOwner);
  HWND bar = infoBar_->GetHwnd();
  if (bar == nullptr) return;
  SetWindowLongPtrW(bar, GWL_STYLE, GetWindowLongPtrW(bar, GWL_STYLE) | WS_TABSTOP);
  SetWindowLongPtrW(bar, GWL_EXSTYLE, GetWindowLongPtrW(bar, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
  markupPropsBar_ = std::make_unique<CMrkPropsCtrl>(bar, &control_.containerOwner, &control_.markupPropsOwner);
  if (markupPropsBar_->GetHwnd() == nullptr) {
    markupPropsBar_.reset();
  } else {
    ShowWindow(markupPropsBar_->GetHwnd(), SW_HIDE);
    infoBar_->SetChildBar(CInfobarCtrl::ChildBar::kMarkupProperties, markupPropsBar_.get());
    markupPropsBar_->UpdateChildren();
  }
  ShowWindow(bar, SW_SHOW);
  if (markupPropsBar_) markupPropsBar_->Refresh();
  infoBar_->Refresh();
}

void CFocusViewDlg::OnMarkupDefaultsChanged() {
  const ZODMarkupManager* markups = control_.markupManager.get();
  if (!control_.IsDocumentLoaded() || markups == nullptr ||
      (!markups->IsMarkupEditLoaded() && markups->GetReviewMarkupCount() == 0))
    return;
  if (!control_.markupManager->GetMarkupProperties().LoadFromController() || !infoBar_) return;
  infoBar_->OnMarkupModified();
}

void CFocusViewDlg::PlaceWindow() {
  RECT place = windowRect_;
  if (!viewState_.IsValid()) {
    GetWindowRect(control_.Window(), &place);
    place.bottom += kExtraHeight;
  }
  MoveWindow(window_, place.left, place.top, place.right - place.left, place.bottom - place.top, TRUE);
  Layout();
}

void CFocusViewDlg::Layout() {
  RECT client{};
  GetClientRect(window_, &client);
  const int width = std::max(static_cast<int>(client.right), kMinWidth);
  const int height = std::max(static_cast<int>(client.bottom), kMinHeight);
  const int top = infoBar_ ? infoBar_->GetThickness() : 0;
  const int bottom = CFocusInfoCtrl::kThickness;
  const int side = CFocusScrollCtrl::kThickness;
  const int left = redactionBar_ ? redactionBar_->GetThickness() : 0;
  const int middle = height - top - bottom;
  if (infoBar_ && infoBar_->GetHwnd() != nullptr) MoveWindow(infoBar_->GetHwnd(), 0, 0, width, top, TRUE);
  if (redactionBar_ && redactionBar_->GetHwnd() != nullptr) MoveWindow(redactionBar_->GetHwnd(), 0, top, left, middle, TRUE);
  if (drawArea_ != nullptr) MoveWindow(drawArea_, left, top, width - left - side, middle, TRUE);
  if (focusScrollBar_ && focusScrollBar_->GetHwnd() != nullptr)
    MoveWindow(focusScrollBar_->GetHwnd(), width - side, top, side, middle, TRUE);
  if (focusInfoBar_ && focusInfoBar_->GetHwnd() != nullptr)
    MoveWindow(focusInfoBar_->GetHwnd(), 0, height - bottom, width, bottom, TRUE);
}

void CFocusViewDlg::SwapInFocusTriad() {
  ZODTriadManager* triad = control_.GetTriadManager();
  if (triad != nullptr) triad->SetActiveTriad(view_.get(), controller_.get());
}

void CFocusViewDlg::ChooseRedactionBar() {
  savedToolBarType_ = control_.redactionBarOwner.GetToolBarType();
  toolBarChosen_ = savedToolBarType_ != CRedactionbarCtrl::kToolBarType && control_.parameters &&
                   control_.parameters->SetParameter(u"markuptoolbartype", u"1");
  if (redactionBar_) redactionBar_->Refresh();
}

void CFocusViewDlg::HideFindBar() {
  if (!control_.customization || control_.customization->IsCtrlHidden(kFindBar)) return;
  findBarHidden_ = true;
  control_.DisplayCtrl(kFindBar, FALSE);
}

void CFocusViewDlg::RestoreFindBar() {
  if (std::exchange(findBarHidden_, false)) control_.DisplayCtrl(kFindBar, TRUE);
}

void CFocusViewDlg::RestoreToolBarChoice() {
  if (!std::exchange(toolBarChosen_, false) || !control_.parameters) return;
  DLString text;
  text.Format(u"%d", savedToolBarType_);
  control_.parameters->SetParameter(u"markuptoolbartype", text);
}

void CFocusViewDlg::EndFocusTriad() {
  if (controller_ == nullptr || view_ == nullptr) return;
  RestoreToolBarChoice();
  RestoreFindBar();
  if (ZODTriadManager* triad = control_.GetTriadManager()) triad->SetActiveTriad(nullptr, nullptr);
  viewedFraction_ = view_->GetReadingProgress();
  controller_->ClearFocusView();
  controller_->DetachRedlineableView(view_.get());
  controller_->DetachView(view_.get());
  view_->OnRedlineDocumentClosed(view_->GetRedlineDocument());
  if (view_->GetDocument() != nullptr) view_->DetachDocument(view_->GetDocument());
  controller_.reset();
  view_.reset();
}

void CFocusViewDlg::DestroyChildWindows() {
  drawWnd_.Unsubclass();
  if (drawArea_ != nullptr && IsWindow(drawArea_)) DestroyWindow(drawArea_);
  drawArea_ = nullptr;
  focusInfoBar_.reset();
  focusScrollBar_.reset();
  if (infoBar_) infoBar_->SetChildBar(CInfobarCtrl::ChildBar::kMarkupProperties, nullptr);
  markupPropsBar_.reset();
  infoBar_.reset();
  redactionBar_.reset();
}

RECT CFocusViewDlg::DrawingAreaClient() const {
  RECT client{};
  if (drawArea_ != nullptr) GetClientRect(drawArea_, &client);
  return client;
}

void CFocusViewDlg::SetFocusSize(int64_t pixels) {
  focusSize_ = ClampFocusSize(pixels);
  if (controller_ != nullptr && view_ != nullptr && drawArea_ != nullptr) InvalidateRect(drawArea_, nullptr, TRUE);
}

void CFocusViewDlg::Scroll(bool down, bool byPage) {
  if (controller_ == nullptr || view_ == nullptr) return;
  // The reader goes on from the end of a page to the top of the next, and back up from the
  // top of a page to the end of the one before.
  const ZODViewState& state = view_->GetViewState();
  const int page = view_->GetCurrentPage();
  const bool atEnd = down ? state.GetScrollBottom() >= kPageEnd : state.GetScrollTop() <= kPageStart;
  const int next = down ? page + 1 : page - 1;
  if (atEnd && next >= 0 && next < view_->GetPageCount()) {
    ShowPage(next, down);
  } else if (byPage) {
    down ? controller_->PageDown() : controller_->PageUp();
  } else {
    down ? controller_->ScrollDown() : controller_->ScrollUp();
  }
  if (drawArea_ != nullptr) InvalidateRect(drawArea_, nullptr, FALSE);
}

void CFocusViewDlg::Close() {
  if (window_ == nullptr) return;
  if (view_ != nullptr) {
    viewState_.Capture(*view_);
    viewedFraction_ = view_->GetReadingProgress();
  }
  GetWindowRect(window_, &windowRect_);
  EndDialog(window_, -1);
}

void CFocusViewDlg::Restart() {
  if (controller_ == nullptr || view_ == nullptr) return;
  viewedFraction_ = 0.0f;
  view_->SetReadingProgress(0.0f);
  ShowPage(0, true);
  if (drawArea_ != nullptr) InvalidateRect(drawArea_, nullptr, TRUE);
}

void CFocusViewDlg::ShowPage(int page, bool top) {
  controller_->GotoPage(page);
  view_->FinishAnimation();
  view_->GetViewState().SetFitFlags(false, true);
  // The page's top or end is found over the band's size, known once the band was drawn.
  const RECT client = DrawingAreaClient();
  view_->FitToBand(client, FocusBand(client, focusSize_));
  top ? view_->ScrollToTop() : view_->ScrollToBottom();
}

void CFocusViewDlg::ShowHelp() { control_.DisplayHelpTopic(kHelpTopic); }

int CFocusViewDlg::GetCurrentPageNumber() const { return control_.GetCurrentPageNumber(); }

int CFocusViewDlg::GetTotalPages() const { return control_.GetTotalPages(); }

bool CFocusViewDlg::IsEditingMarkupText() const { return control_.editModeActive; }

int CFocusViewDlg::MapToolKey(UINT key) const {
  return KeystrokeHandler::MapToolKey(key, (GetKeyState(VK_CONTROL) & 0x8000) != 0, (GetKeyState(VK_SHIFT) & 0x8000) != 0);
}

void CFocusViewDlg::ForwardShortcutCharacter(WPARAM character) {
  if (control_.keystrokes) control_.keystrokes->HandleKey(WM_CHAR, character);
}

void CFocusViewDlg::ResumeReading() {
  if (drawArea_ != nullptr) SetFocus(drawArea_);
}

void CFocusViewDlg::OnDrawingAreaPainted() {
  if (focusInfoBar_) focusInfoBar_->Refresh();
}

}  // namespace OXU
