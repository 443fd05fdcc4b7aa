/*
 * Feeds pen strokes into the control's mouse path. Init creates the overlay, advises the sink held
 * in events_ and only at the end gives the sink its overlay pointer. From then on an event enters
 * at Invoke, which unpacks its arguments for Stroke; Stroke turns the ink coordinates into window
 * pixels and calls the active controller's button and move handlers. The sink borrows the overlay,
 * so Shutdown clears that pointer before it releases the overlay.
 */
#include "control/CInkOverlayHost.h"

#include "control/COrlixXView.h"
#include "control/services/ZODTriadManager.h"
#include "platform/win/Win.h"
#include "view/ZODController.h"

namespace OXU {

namespace {

// The stroke's object, offered as an IUnknown or an IDispatch.
IInkStrokeDisp* StrokeOf(const VARIANT& value) {
  IUnknown* object = value.vt == VT_UNKNOWN ? value.punkVal : value.vt == VT_DISPATCH ? value.pdispVal : nullptr;
  IInkStrokeDisp* stroke = nullptr;
  if (object != nullptr) object->QueryInterface(IID_IInkStrokeDisp, reinterpret_cast<void**>(&stroke));
  return stroke;
}

}  // namespace

CInkCollectorEvents::~CInkCollectorEvents() { Unadvise(); }

// The pointer goes out without a count, since AddRef and Release do nothing here; the sink must
// outlive its connection. The overlay's event interface is served by the same IDispatch, because
// its events arrive through Invoke.
HRESULT CInkCollectorEvents::QueryInterface(REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IDispatch || riid == DIID__IInkOverlayEvents) {
    *object = static_cast<IDispatch*>(this);
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT CInkCollectorEvents::Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                    UINT*) {
  if (member != DISPID_IOEStroke || params == nullptr || params->cArgs < 3 || params->rgvarg == nullptr) return S_OK;
  const VARIANT* arguments = params->rgvarg;
  // With the arguments stored last first, Stroke(cursor, stroke, cancel) has the cursor at index
  // 2, the stroke at 1 and the cancel flag at 0.
  IUnknown* cursor = arguments[2].vt == VT_UNKNOWN ? arguments[2].punkVal : nullptr;
  LONG* cancel = arguments[0].vt == (VT_BYREF | VT_I4) ? arguments[0].plVal : nullptr;
  if (IInkStrokeDisp* stroke = StrokeOf(arguments[1])) {
    Stroke(cursor, stroke, cancel);
    // Balances the reference that QueryInterface took in StrokeOf; a handler that keeps the stroke
    // needs its own.
    stroke->Release();
  }
  return S_OK;
}

HRESULT CInkCollectorEvents::AdviseInkOverlay(IInkOverlay* inkOverlay) {
  if (connectionPoint_ != nullptr) return E_FAIL;
  IConnectionPointContainer* container = nullptr;
  HRESULT hr = inkOverlay->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
  if (FAILED(hr)) return hr;
  hr = container->FindConnectionPoint(DIID__IInkOverlayEvents, &connectionPoint_);
  container->Release();
  if (FAILED(hr)) return hr;
  hr = connectionPoint_->Advise(static_cast<IDispatch*>(this), &cookie_);
  if (FAILED(hr)) {
    // A non-null connection point means "advised", so a failed Advise must clear it or a later
    // attempt would answer E_FAIL.
    connectionPoint_->Release();
    connectionPoint_ = nullptr;
  }
  return hr;
}

void CInkCollectorEvents::Unadvise() {
  if (connectionPoint_ == nullptr) return;
  connectionPoint_->Unadvise(cookie_);
  connectionPoint_->Release();
  connectionPoint_ = nullptr;
  cookie_ = 0;
}

void CMyInkEvents::Stroke(IUnknown*, IInkStrokeDisp* stroke, LONG*) {
  VARIANT_BOOL enabled = VARIANT_FALSE;
  if (overlay == nullptr || FAILED(overlay->get_Enabled(&enabled)) || enabled != VARIANT_TRUE) return;
  // These two settings change before the checks below, so they hold even when the stroke is not
  // replayed.
  overlay->put_DynamicRendering(VARIANT_FALSE);
  overlay->put_EditingMode(IOEM_Select);
  std::vector<LONG> points;
  if (FAILED(stroke->GetPoints(0, -1, &points)) || points.size() < 2) return;
  IInkRenderer* renderer = nullptr;
  if (FAILED(overlay->get_Renderer(&renderer))) return;
  const size_t count = points.size() / 2;
  HDC dc = GetDC(window);
  for (size_t i = 0; i < count; ++i) renderer->InkSpaceToPixel(dc, &points[2 * i], &points[2 * i + 1]);
  ReleaseDC(window, dc);
  renderer->Release();
  if (!owner->IsDocumentLoaded() || !owner->triadManager) return;
  ZODController* controller = owner->triadManager->GetActiveController();
  if (controller == nullptr) return;
  // The points lie flat as x, y pairs. Six values make count 3: press at values 0 and 1, one move
  // at 2 and 3, release at 4 and 5. A single point gives a press and a release at the same place.
  controller->OnLButtonDown(points[0], points[1]);
  for (size_t i = 1; i + 1 < count; ++i) controller->OnMouseMove(points[2 * i], points[2 * i + 1]);
  controller->OnLButtonUp(points[2 * (count - 1)], points[2 * count - 1]);
}

HRESULT CInkOverlayHost::Init(HWND window) {
  if (overlay_ != nullptr) return E_FAIL;
  events_.owner = owner_;
  events_.window = window;
  IInkOverlay* created = nullptr;
  HRESULT hr = CreateInkOverlay(&created);
  if (FAILED(hr)) return hr;
  // Stored before the steps that can still fail, so that Shutdown can release it after any of
  // them.
  overlay_ = created;
  if (FAILED(hr = events_.AdviseInkOverlay(overlay_))) return hr;
  if (FAILED(hr = overlay_->put_hWnd(reinterpret_cast<LONG_PTR>(window)))) return hr;
  if (FAILED(hr = overlay_->put_Enabled(VARIANT_TRUE))) return hr;
  overlay_->put_EditingMode(IOEM_Select);
  if (FAILED(hr = overlay_->put_CollectionMode(ICM_InkOnly))) return hr;
  if (FAILED(hr = overlay_->put_DynamicRendering(VARIANT_FALSE))) return hr;
  // Stroke returns at once while this is null, so no stroke is replayed before the set-up is
  // complete.
  events_.overlay = overlay_;
  return S_OK;
}

void CInkOverlayHost::Shutdown() {
  if (overlay_ == nullptr) return;
  events_.Unadvise();
  overlay_->put_Enabled(VARIANT_FALSE);
  events_.overlay = nullptr;
  overlay_->Release();
  overlay_ = nullptr;
}

bool CInkOverlayHost::IsEnabled() const {
  VARIANT_BOOL enabled = VARIANT_FALSE;
  return overlay_ != nullptr && SUCCEEDED(overlay_->get_Enabled(&enabled)) && enabled == VARIANT_TRUE;
}

void CInkOverlayHost::SetEnabled(bool enabled) {
  if (overlay_ != nullptr) overlay_->put_Enabled(enabled ? VARIANT_TRUE : VARIANT_FALSE);
}

}  // namespace OXU
