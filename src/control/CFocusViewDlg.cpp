#include "control/CFocusViewDlg.h"

#include <filesystem>

#include "control/COrlixXView.h"
#include "control/PointerMessages.h"
#include "control/services/ZODTriadManager.h"
#include "platform/gdi/Gdi.h"
#include "platform/res/ResourceWindows.h"
#include "platform/win/dialogs/Dialogs.h"
#include "render/ZODViewState.h"
#include "ui/customisation/extensibility/SystemExceptions.h"
#include "ui/customisation/options/ExecutableDirectory.h"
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
constexpr int kRedrawWanted = 6;
// How far down the page the band's picture reaches (its bottom) or from where it starts (its
// top) when it stands at the page's end or start.
constexpr float kPageEnd = 0.995f;
constexpr float kPageStart = 0.005f;

bool Exists(const DLString& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(std::u16string(path.GetData(), static_cast<size_t>(path.GetLength())), error);
}

}  // namespace

CFocusViewDlg::CFocusViewDlg(COrlixXView& control) : control_(control) {}

CFocusViewDlg::~CFocusViewDlg() {
  if (window_ != nullptr) DestroyWindow(window_);
}

void CFocusViewDlg::DoModal(HWND parent) {
  DialogBoxParamW(ControlModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
}

bool CFocusViewDlg::FilterEngineEvent(int code, intptr_t parameter) {
  if (window_ == nullptr || code != kRedrawWanted || parameter != reinterpret_cast<intptr_t>(view_.get())) return false;
  InvalidateRect(window_, nullptr, FALSE);
  return true;
}

INT_PTR CFocusViewDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    reinterpret_cast<CFocusViewDlg*>(lParam)->OnInitDialog(dialog);
    return TRUE;
  }
  auto* self = reinterpret_cast<CFocusViewDlg*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (self == nullptr || self->view_ == nullptr) return FALSE;
  switch (message) {
    case WM_PAINT:
      self->OnPaint();
      return TRUE;
    case WM_ERASEBKGND:
      return TRUE;  // the view fills the window
    case WM_SIZE:
      InvalidateRect(dialog, nullptr, FALSE);
      return TRUE;
    case WM_CLOSE:
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) != IDCANCEL && LOWORD(wParam) != IDOK) return FALSE;
      EndDialog(dialog, LOWORD(wParam));
      return TRUE;
    case WM_DESTROY:
      self->OnDestroy();
      return FALSE;
    default:
      return self->OnInput(message, wParam, lParam) ? TRUE : FALSE;
  }
}

void CFocusViewDlg::OnInitDialog(HWND dialog) {
  window_ = dialog;
  ZODTriadManager* triad = control_.GetTriadManager();
  CDLOXElaborateDocument* document = triad != nullptr ? triad->GetCurrentDocument() : nullptr;
  if (document == nullptr || triad->GetController() == nullptr) {
    EndDialog(dialog, IDCANCEL);
    return;
  }
  // The controller first, then the view, as the triad makes its own.
  controller_ = std::make_unique<ZODFocusController>();
  view_ = std::make_unique<ZODFocusView>();
  view_->CreateMagnifier();
  view_->SetOwner(&triad->GetApp());
  view_->AttachDocument(document);
  view_->AttachRedlineDocument(&document->GetMarkupHost());
  view_->SetReadingProgress(readingProgress_);
  controller_->SetOwner(&triad->GetApp());
  controller_->AttachView(view_.get());
  controller_->AttachRedlineableView(view_.get());
  controller_->SetFocusView(view_.get());
  // The reader scrolls from page to page, each shown across the band's width.
  controller_->SetPageScrollMode(true);
  controller_->GotoPage(triad->GetController()->GetCurrentPage());
  view_->FinishAnimation();
  view_->GetViewState().SetFitFlags(false, true);
  firstPaint_ = true;
  LoadPictures();
  SetFocus(dialog);
}

void CFocusViewDlg::LoadPictures() {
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
  const DLString band = beside(kBandPicture);
  const DLString arrow = beside(kArrowPicture);
  const DLString step = beside(kStepPicture);
  if (folder.GetLength() > 0 && Exists(band) && Exists(arrow) && Exists(step)) {
    view_->SetBandPicture(band);
    view_->SetArrowPicture(arrow);
    view_->SetStepPicture(step);
    view_->SetHintTimes(kHintTime, kFadeTime);
  } else {
    view_->SetHintTimes(0, 0);
  }
}

void CFocusViewDlg::SetFocusSize(int64_t pixels) {
  focusSize_ = ClampFocusSize(pixels);
  if (window_ != nullptr && view_ != nullptr) InvalidateRect(window_, nullptr, TRUE);
}

void CFocusViewDlg::OnPaint() {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window_, &paint);
  RECT client{};
  GetClientRect(window_, &client);
  if (firstPaint_) {
    // Reading starts at the top of the page: the band's size is known once it was drawn.
    firstPaint_ = false;
    view_->DrawFocused(nullptr, client, FocusBand(client, focusSize_));
    view_->ScrollToTop();
  }
  view_->DrawFocused(dc, client, FocusBand(client, focusSize_));
  EndPaint(window_, &paint);
}

bool CFocusViewDlg::OnInput(UINT message, WPARAM wParam, LPARAM lParam) {
  if (SendPointerMessage(*controller_, message, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) {
    InvalidateRect(window_, nullptr, FALSE);
    return true;
  }
  switch (message) {
    case WM_MOUSEWHEEL:
      Scroll(GET_WHEEL_DELTA_WPARAM(wParam) < 0, false);
      break;
    case WM_KEYDOWN:
      switch (static_cast<int>(wParam)) {
        case VK_DOWN: Scroll(true, false); break;
        case VK_UP: Scroll(false, false); break;
        case VK_NEXT: Scroll(true, true); break;
        case VK_PRIOR: Scroll(false, true); break;
        default: return false;
      }
      break;
    default:
      return false;
  }
  InvalidateRect(window_, nullptr, FALSE);
  return true;
}

void CFocusViewDlg::Scroll(bool down, bool byPage) {
  // The reader goes on from the end of a page to the top of the next, and back up from the
  // top of a page to the end of the one before.
  const ZODViewState& state = view_->GetViewState();
  const int page = view_->GetCurrentPage();
  const bool atEnd = down ? state.GetScrollBottom() >= kPageEnd : state.GetScrollTop() <= kPageStart;
  const int next = down ? page + 1 : page - 1;
  if (atEnd && next >= 0 && next < view_->GetPageCount()) {
    controller_->GotoPage(next);
    view_->FinishAnimation();
    view_->GetViewState().SetFitFlags(false, true);
    RECT client{};
    GetClientRect(window_, &client);
    view_->DrawFocused(nullptr, client, FocusBand(client, focusSize_));
    if (down) {
      view_->ScrollToTop();
    } else {
      view_->ScrollToBottom();
    }
  } else if (byPage) {
    down ? controller_->PageDown() : controller_->PageUp();
  } else {
    down ? controller_->ScrollDown() : controller_->ScrollUp();
  }
}

void CFocusViewDlg::OnDestroy() {
  readingProgress_ = view_->GetReadingProgress();
  controller_->ClearFocusView();
  controller_->DetachRedlineableView(view_.get());
  controller_->DetachView(view_.get());
  view_->OnRedlineDocumentClosed(view_->GetRedlineDocument());
  if (view_->GetDocument() != nullptr) view_->DetachDocument(view_->GetDocument());
  controller_.reset();
  view_.reset();
  window_ = nullptr;
}

}  // namespace OXU
