// The tablet ink overlay: attached to a window, it collects each left-button stroke drawn on it
// while enabled (the pen's, which arrive as pointer messages marked with the pen signature, and
// the mouse's alike) and tells the sinks of its `_IInkOverlayEvents` point of the finished
// stroke. Points are kept in ink space (0.01 mm); the overlay's renderer turns them back into
// pixels. Strokes are taken only from the window the overlay is attached to, on its thread.
//
// Only what a host needs to turn strokes into its own drawing is offered: no ink is kept,
// rendered, selected or erased by the overlay itself.
#pragma once

#include <vector>

#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Input.h"

// GetMessageExtraInfo of a pointer message that a pen produced, with its low byte cleared.
constexpr ULONG_PTR MI_WP_SIGNATURE = oxu::win::input::kPenSignature;
constexpr ULONG_PTR SIGNATURE_MASK = 0xFFFFFF00;

// The overlay's editing modes and collection modes.
constexpr LONG IOEM_Ink = 0;
constexpr LONG IOEM_Delete = 1;
constexpr LONG IOEM_Select = 2;
constexpr LONG ICM_InkOnly = 0;

// The events of `_IInkOverlayEvents` the overlay fires.
constexpr DISPID DISPID_IOEStroke = 1;

struct IInkRenderer : IUnknown {
  static constexpr IID iid = com::Guid(u"{C55A406D-16E5-4DF5-A0D2-74F94AB71C3D}");
  // Turns a point in ink space into the device's pixels, in place.
  virtual HRESULT InkSpaceToPixel(HDC dc, LONG* x, LONG* y) = 0;
};
inline constexpr IID IID_IInkRenderer = IInkRenderer::iid;

struct IInkStrokeDisp : IUnknown {
  static constexpr IID iid = com::Guid(u"{07299042-74B8-4D06-9760-3F507B25598E}");
  // The stroke's points from `index`, `count` of them (-1: to the end), as x0, y0, x1, y1, ...
  // in ink space; E_INVALIDARG for a range outside the stroke.
  virtual HRESULT GetPoints(LONG index, LONG count, std::vector<LONG>* points) = 0;
};
inline constexpr IID IID_IInkStrokeDisp = IInkStrokeDisp::iid;

struct IInkOverlay : IUnknown {
  static constexpr IID iid = com::Guid(u"{F1AEADF2-FD5C-405B-91E4-E396552B9A60}");
  // Attaches the overlay to a window of this process (once; E_INVALIDARG for anything else).
  virtual HRESULT put_hWnd(LONG_PTR window) = 0;
  virtual HRESULT get_Enabled(VARIANT_BOOL* enabled) = 0;
  // Enabling needs a window; a stroke under way when the overlay is disabled is dropped.
  virtual HRESULT put_Enabled(VARIANT_BOOL enabled) = 0;
  virtual HRESULT put_EditingMode(LONG mode) = 0;
  virtual HRESULT put_CollectionMode(LONG mode) = 0;
  virtual HRESULT put_DynamicRendering(VARIANT_BOOL on) = 0;
  virtual HRESULT get_Renderer(IInkRenderer** renderer) = 0;
};
inline constexpr IID IID_IInkOverlay = IInkOverlay::iid;

// The overlay's outgoing interface: an IDispatch interface called with Invoke, the arguments of
// Stroke being the cursor (none here), the stroke (an IUnknown answering IInkStrokeDisp) and the
// cancel flag (a VARIANT_BOOL by reference, as a 32-bit value).
inline constexpr IID DIID__IInkOverlayEvents = com::Guid(u"{FCC839EE-705A-49C8-8777-FBB963142EE6}");

// A new overlay, attached to no window and disabled.
HRESULT CreateInkOverlay(IInkOverlay** overlay);
