/*
 * Collects pen or mouse strokes on a window it is attached to and raises an event for each
 * finished one. put_hWnd puts WindowProc in front of the window's own procedure and stores the
 * overlay as a window property, through which WindowProc finds it again. While the overlay is
 * enabled, Collect gathers points between button down and button up, and FireStroke hands them to
 * the sinks as an InkStroke. Messages go on to the earlier procedure afterwards. Points are kept
 * as a flat list of x, y pairs in ink units.
 */
#include "platform/com/ink/InkOverlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/com/ComObject.h"
#include "platform/com/dispatch/ConnectionPoint.h"
#include "platform/win/Win.h"

namespace {

// Where the attached window keeps its overlay and the window procedure the overlay took over.
constexpr const char16_t* kOverlayProperty = u"OxuInkOverlay";
constexpr const char16_t* kNextProcProperty = u"OxuInkOverlayNextProc";

// Ink space counts 0.01 mm; the screen has 96 pixels an inch of 2540 units.
constexpr double kInkUnitsPerInch = 2540.0;
constexpr int kScreenDpi = 96;

// A stroke keeps at most this many points; later points replace its last one, so a very long
// stroke still ends where the pen left the surface.
constexpr size_t kMaxStrokePoints = 1u << 16;

// Assumes 96 pixels an inch whatever the screen: 96 pixels give 2540 units, and 10 give 264.58,
// rounded to 265.
LONG PixelToInk(LONG pixel) { return static_cast<LONG>(std::lround(pixel * kInkUnitsPerInch / kScreenDpi)); }

class InkStroke final : public com::Object<InkStroke, IInkStrokeDisp> {
 public:
  explicit InkStroke(std::vector<LONG> points) : points_(std::move(points)) {}

  HRESULT GetPoints(LONG index, LONG count, std::vector<LONG>* points) override {
    if (points == nullptr) return E_POINTER;
    const LONG total = static_cast<LONG>(points_.size() / 2);
    // -1 asks for all points from `index` on. Comparing with `total - index` rather than adding
    // `index + count` cannot overflow. `index` may equal `total`, which gives an empty result.
    if (index < 0 || index > total || count < -1 || (count >= 0 && count > total - index)) return E_INVALIDARG;
    const LONG taken = count < 0 ? total - index : count;
    // Two values a point: with 5 points, index 2 and count -1, 3 points are taken, the elements 4
    // to 9.
    points->assign(points_.begin() + 2 * index, points_.begin() + 2 * (index + taken));
    return S_OK;
  }

 private:
  std::vector<LONG> points_;
};

class InkOverlay final : public com::Object<InkOverlay, IInkOverlay, IConnectionPointContainer, IInkRenderer> {
 public:
  InkOverlay() : events_(this, DIID__IInkOverlayEvents, true) {}
  ~InkOverlay() { Detach(); }

  HRESULT put_hWnd(LONG_PTR value) override {
    HWND window = reinterpret_cast<HWND>(value);
    // An overlay attaches once at a time, and a window takes one overlay, since the property has
    // room for a single pointer.
    if (window_ != nullptr || !IsWindow(window) || GetPropW(window, kOverlayProperty) != nullptr) return E_INVALIDARG;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // A window procedure is an address in this process and would mean nothing in another.
    if (process != GetCurrentProcessId()) return E_INVALIDARG;
    window_ = window;
    // The window gets a plain pointer without a reference; the destructor takes it off again
    // through Detach.
    SetPropW(window, kOverlayProperty, this);
    // The property can still be there from an earlier overlay that was hooked over by someone
    // else. WindowProc is then still in the chain, and hooking again would make it call itself
    // without end.
    if (GetPropW(window, kNextProcProperty) == nullptr) {
      // Stored before the swap, so that the first message WindowProc gets already finds the
      // procedure to pass on to.
      SetPropW(window, kNextProcProperty, reinterpret_cast<HANDLE>(GetWindowLongPtrW(window, GWLP_WNDPROC)));
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&InkOverlay::WindowProc));
    }
    return S_OK;
  }
  HRESULT get_Enabled(VARIANT_BOOL* enabled) override {
    if (enabled == nullptr) return E_POINTER;
    *enabled = enabled_ ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT put_Enabled(VARIANT_BOOL enabled) override {
    // Turning on needs a window; turning off works without one and drops a stroke in progress.
    if (enabled != VARIANT_FALSE && window_ == nullptr) return E_UNEXPECTED;
    enabled_ = enabled != VARIANT_FALSE;
    if (!enabled_) EndStroke();
    return S_OK;
  }
  HRESULT put_EditingMode(LONG mode) override {
    if (mode < IOEM_Ink || mode > IOEM_Select) return E_INVALIDARG;
    return S_OK;
  }
  HRESULT put_CollectionMode(LONG mode) override { return mode == ICM_InkOnly ? S_OK : E_NOTIMPL; }
  // The overlay draws no ink of its own.
  HRESULT put_DynamicRendering(VARIANT_BOOL on) override { return on == VARIANT_FALSE ? S_OK : E_NOTIMPL; }
  HRESULT get_Renderer(IInkRenderer** renderer) override {
    if (renderer == nullptr) return E_POINTER;
    // The renderer is the overlay itself, so the caller's reference keeps the whole overlay alive.
    AddRef();
    *renderer = this;
    return S_OK;
  }

  HRESULT InkSpaceToPixel(HDC dc, LONG* x, LONG* y) override {
    if (x == nullptr || y == nullptr) return E_POINTER;
    // Converts in place. Without a device context, or when it reports no resolution, 96 is used:
    // 265 units then give 10 pixels, undoing PixelToInk, and 2540 units at 144 dpi give 144.
    const int dpiX = dc != nullptr ? GetDeviceCaps(dc, LOGPIXELSX) : 0;
    const int dpiY = dc != nullptr ? GetDeviceCaps(dc, LOGPIXELSY) : 0;
    *x = static_cast<LONG>(std::lround(*x * (dpiX > 0 ? dpiX : kScreenDpi) / kInkUnitsPerInch));
    *y = static_cast<LONG>(std::lround(*y * (dpiY > 0 ? dpiY : kScreenDpi) / kInkUnitsPerInch));
    return S_OK;
  }

  HRESULT EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override {
    return com::FindConnectionPointIn({&events_}, riid, point);
  }

 private:
  static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Read first, because Detach may remove this property and Release may delete the overlay; the
    // call at the end needs only this local.
    const auto next = reinterpret_cast<WNDPROC>(GetPropW(window, kNextProcProperty));
    if (auto* overlay = static_cast<InkOverlay*>(GetPropW(window, kOverlayProperty))) {
      if (message == WM_NCDESTROY) {
        overlay->Detach();
      } else {
        // The window may drop its host's last reference while it handles the message.
        overlay->AddRef();
        overlay->Collect(message, lParam);
        overlay->Release();
      }
    }
    return next != nullptr ? CallWindowProcW(next, window, message, wParam, lParam)
                           : DefWindowProcW(window, message, wParam, lParam);
  }

  void Collect(UINT message, LPARAM lParam) {
    if (!enabled_) return;
    switch (message) {
      case WM_LBUTTONDOWN:
        points_.clear();
        collecting_ = true;
        AddPoint(lParam);
        // The stroke goes on when the pen leaves the window.
        SetCapture(window_);
        capturing_ = true;
        break;
      case WM_MOUSEMOVE:
        if (collecting_) AddPoint(lParam);
        break;
      case WM_LBUTTONUP:
        // A button up without a collected button down, as when the overlay was enabled in between,
        // makes no stroke.
        if (!collecting_) break;
        AddPoint(lParam);
        FireStroke();
        break;
      case WM_CAPTURECHANGED:
        // Another window took the pointer: the stroke is dropped.
        if (lParam != 0 && reinterpret_cast<HWND>(lParam) != window_) EndStroke();
        break;
      case WM_CANCELMODE:
        EndStroke();
        break;
      default:
        break;
    }
  }

  // The point of a pointer message, held inside the window: a pen that leaves the surface
  // under capture draws along the edge.
  void AddPoint(LPARAM lParam) {
    RECT client{};
    GetClientRect(window_, &client);
    // right and bottom lie just outside the client area, hence the -1; max keeps the upper bound
    // from falling below the lower one in an empty window, where clamp would be undefined.
    // GET_X_LPARAM keeps the sign that positions left of the window have under capture.
    const LONG x = std::clamp<LONG>(GET_X_LPARAM(lParam), client.left, std::max(client.left, client.right - 1));
    const LONG y = std::clamp<LONG>(GET_Y_LPARAM(lParam), client.top, std::max(client.top, client.bottom - 1));
    const LONG inkX = PixelToInk(x), inkY = PixelToInk(y);
    const size_t count = points_.size() / 2;
    // Pointer messages can repeat a position, as button up often does after the last move; a
    // repeat adds no point.
    if (count > 0 && points_[points_.size() - 2] == inkX && points_.back() == inkY) return;
    if (count == kMaxStrokePoints) points_.resize(points_.size() - 2);
    points_.push_back(inkX);
    points_.push_back(inkY);
  }

  void FireStroke() {
    const com::ComPtr<InkStroke> stroke = com::Make<InkStroke>(nullptr, std::move(points_));
    // The stroke state is cleared before the event, so a handler that calls back into the overlay
    // finds no stroke in progress. This also resets the list that was just moved from.
    EndStroke();
    if (!stroke) return;
    LONG cancel = VARIANT_FALSE;
    const com::EventArgument arguments[] = {com::EventArgument::Unknown(nullptr),
                                            com::EventArgument::Unknown(stroke->GetUnknown()),
                                            com::EventArgument::LongRef(&cancel)};
    com::FireDirect(events_, DISPID_IOEStroke, arguments, 3);
  }

  void EndStroke() {
    collecting_ = false;
    points_.clear();
    // The flag is cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back into Collect
    // at once. Capture that has passed to another window is left alone.
    if (std::exchange(capturing_, false) && GetCapture() == window_) ReleaseCapture();
  }

  // Gives the window back its own procedure when no one took it over since.
  void Detach() {
    // Makes a second call harmless: the destructor still runs this after WM_NCDESTROY has.
    if (window_ == nullptr) return;
    RemovePropW(window_, kOverlayProperty);
    const auto next = GetPropW(window_, kNextProcProperty);
    // If another procedure was set on top, WindowProc must stay in the chain. The next-procedure
    // property then stays too, and WindowProc, finding no overlay, just passes messages on.
    if (GetWindowLongPtrW(window_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&InkOverlay::WindowProc)) {
      SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(next));
      RemovePropW(window_, kNextProcProperty);
    }
    window_ = nullptr;
    enabled_ = false;
    EndStroke();
  }

  com::ConnectionPoint events_;
  HWND window_ = nullptr;
  bool enabled_ = false;
  bool collecting_ = false;
  bool capturing_ = false;
  std::vector<LONG> points_;
};

}  // namespace

HRESULT CreateInkOverlay(IInkOverlay** overlay) {
  if (overlay == nullptr) return E_POINTER;
  *overlay = com::Make<InkOverlay>(nullptr).Detach();
  // The reference taken out of the smart pointer above now belongs to the caller; null means that
  // the object could not be made.
  return *overlay != nullptr ? S_OK : E_OUTOFMEMORY;
}
