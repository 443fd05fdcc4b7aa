// Tablet ink on the document drawing window: while the sketch tool is current and a pen moves
// over the window, an ink overlay collects the pen's strokes, and each finished stroke reaches
// the active controller as a left-button drag (a press at its first point, moves through the
// inner points, a release at its last), so a pen draws what the mouse would.
#pragma once

#include "platform/com/dispatch/ConnectionPoint.h"
#include "platform/com/ink/InkOverlay.h"

namespace OXU {

class COrlixXView;

// The sink of the overlay's events, owned by its host (no reference counting). Events other
// than the stroke are not used and are ignored.
class CInkCollectorEvents : public IDispatch {
 public:
  virtual ~CInkCollectorEvents();

  HRESULT QueryInterface(REFIID riid, void** object) override;
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  // Hands an event to its handler, the arguments taken last first; unknown events are ignored.
  HRESULT Invoke(DISPID member, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* argumentError) override;

  virtual void Stroke(IUnknown* cursor, IInkStrokeDisp* stroke, LONG* cancel) = 0;

  // Advises this sink on the overlay's event point; E_FAIL when already advised.
  HRESULT AdviseInkOverlay(IInkOverlay* overlay);
  void Unadvise();

  HWND window = nullptr;
  COrlixXView* owner = nullptr;
  IInkOverlay* overlay = nullptr;  // not owned

 private:
  IConnectionPoint* connectionPoint_ = nullptr;
  DWORD cookie_ = 0;
};

// Replays a finished stroke to the control's active controller.
class CMyInkEvents final : public CInkCollectorEvents {
 public:
  void Stroke(IUnknown* cursor, IInkStrokeDisp* stroke, LONG* cancel) override;
};

class CInkOverlayHost {
 public:
  explicit CInkOverlayHost(COrlixXView* control) : owner_(control) {}
  ~CInkOverlayHost() { Shutdown(); }
  CInkOverlayHost(const CInkOverlayHost&) = delete;
  CInkOverlayHost& operator=(const CInkOverlayHost&) = delete;

  // Attaches an enabled overlay to the window with the sink advised; E_FAIL when one exists,
  // otherwise the failing step's result.
  HRESULT Init(HWND window);
  // Unadvises the sink, disables the overlay and lets it go.
  void Shutdown();
  // The overlay, null before a successful set-up.
  IInkOverlay* Overlay() const { return overlay_; }
  bool IsEnabled() const;
  void SetEnabled(bool enabled);

 private:
  COrlixXView* owner_;
  IInkOverlay* overlay_ = nullptr;
  CMyInkEvents events_;
};

}  // namespace OXU
