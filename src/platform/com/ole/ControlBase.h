// The base of a control: one class gives a control everything a container asks of it.
//
//   class MyControl final : public com::ControlBase<MyControl, IMyControl, &MyControlClassInfo> { ... };
//
// It answers IDispatch over the interface's member table, IOleObject (the client site, verbs
// that activate in place, show and hide, the extent, the status bits 131473), the in-place
// object (windowed), the active object's accelerators, IOleControl, IViewObjectEx, persistence
// through property bags and streams over the persisted properties, IObjectSafety (honest; the
// guarded members refuse untrusted callers), IProvideClassInfo2, ISupportErrorInfo (S_OK for
// the interface alone) and a connection-point container with an IPropertyNotifySink point.
// The control draws in OnDraw, may answer window messages in OnMessage, and finds its own
// event points in FindEventPoint(riid, point). Operations no caller of this system makes
// answer E_NOTIMPL.
#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/dispatch/ConnectionPoint.h"
#include "platform/com/dispatch/DispatchImpl.h"
#include "platform/com/ole/ClassInfo.h"
#include "platform/com/ole/ControlWindow.h"
#include "platform/com/ole/ObjectSafety.h"
#include "platform/com/ole/PersistImpl.h"
#include "platform/win/Win.h"

namespace com {

// Recompose on resize, cannot link inside, inside out, activate when visible, set client site
// first.
constexpr DWORD kControlMiscStatus = OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE | OLEMISC_INSIDEOUT |
                                     OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST;
static_assert(kControlMiscStatus == 131473);

template <class Derived, class Interface, const InterfaceInfo& (*ClassInfo)()>
class ControlBase
    : public Object<Derived, DispatchImpl<Derived, Interface>, IOleObject, IOleInPlaceObjectWindowless,
                    IOleInPlaceActiveObject, IOleControl, IViewObjectEx, PersistPropertyBagImpl<Derived, Interface, ClassInfo>,
                    PersistStreamInitImpl<Derived, Interface, ClassInfo>, ObjectSafetyImpl<Derived>,
                    ProvideClassInfoImpl<Derived, ClassInfo>, ISupportErrorInfo, IConnectionPointContainer>,
      public ControlWindow {
 public:
  ControlBase() : propertyNotify_(this, IID_IPropertyNotifySink, false) {}

  // ---- IOleObject
  HRESULT SetClientSite(IOleClientSite* site) override { return SetSite(site); }
  HRESULT GetClientSite(IOleClientSite** site) override {
    if (site == nullptr) return E_POINTER;
    *site = Site();
    if (*site) (*site)->AddRef();
    return S_OK;
  }
  HRESULT SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
  HRESULT Close(DWORD) override { return DeactivateInPlace(); }
  HRESULT SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
  HRESULT GetMoniker(DWORD, DWORD, IMoniker** moniker) override { return Nothing(moniker); }
  HRESULT InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
  HRESULT GetClipboardData(DWORD, IDataObject** data) override { return Nothing(data); }
  HRESULT DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND, LPCRECT position) override {
    if (site && !Site()) SetSite(site);
    switch (verb) {
      case OLEIVERB_PRIMARY:
      case OLEIVERB_SHOW:
      case OLEIVERB_INPLACEACTIVATE:
      case OLEIVERB_UIACTIVATE:
        return ActivateInPlace(verb, position);
      case OLEIVERB_HIDE:
        if (Window()) ShowWindow(Window(), SW_HIDE);
        return S_OK;
      default:
        return OLEOBJ_S_INVALIDVERB;
    }
  }
  HRESULT EnumVerbs(IEnumOLEVERB** verbs) override { return Nothing(verbs); }
  HRESULT Update() override { return S_OK; }
  HRESULT IsUpToDate() override { return S_OK; }
  HRESULT GetUserClassID(CLSID* clsid) override {
    if (clsid == nullptr) return E_POINTER;
    *clsid = ClassInfo().iid;
    return S_OK;
  }
  HRESULT GetUserType(DWORD, LPOLESTR* type) override { return Nothing(type); }
  HRESULT SetExtent(DWORD aspect, SIZEL* size) override {
    if (size == nullptr) return E_POINTER;
    if (aspect != DVASPECT_CONTENT) return E_FAIL;
    Extent() = *size;
    return S_OK;
  }
  HRESULT GetExtent(DWORD aspect, SIZEL* size) override {
    if (size == nullptr) return E_POINTER;
    if (aspect != DVASPECT_CONTENT) return E_FAIL;
    *size = Extent();
    return S_OK;
  }
  HRESULT Advise(IAdviseSink*, DWORD* connection) override { return Nothing(connection); }
  HRESULT Unadvise(DWORD) override { return E_NOTIMPL; }
  HRESULT EnumAdvise(IEnumSTATDATA** advises) override { return Nothing(advises); }
  HRESULT GetMiscStatus(DWORD, DWORD* status) override {
    if (status == nullptr) return E_POINTER;
    *status = kControlMiscStatus;
    return S_OK;
  }
  HRESULT SetColorScheme(void*) override { return E_NOTIMPL; }

  // ---- IOleWindow, the in-place object and the active object
  HRESULT GetWindow(HWND* window) override {
    if (window == nullptr) return E_POINTER;
    *window = Window();
    return Window() ? S_OK : E_FAIL;
  }
  HRESULT ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  HRESULT InPlaceDeactivate() override { return DeactivateInPlace(); }
  HRESULT UIDeactivate() override { return S_OK; }
  HRESULT SetObjectRects(LPCRECT position, LPCRECT) override { return SetRects(position); }
  HRESULT ReactivateAndUndo() override { return E_NOTIMPL; }
  HRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (result == nullptr) return E_POINTER;
    return OnMessage(message, wParam, lParam, *result) ? S_OK : S_FALSE;
  }
  HRESULT GetDropTarget(IDropTarget** target) override { return Nothing(target); }
  // A control with keys of its own answers `bool TranslateAccelerator(MSG*)`.
  HRESULT TranslateAcceleratorW(LPMSG message) override {
    if constexpr (requires(Derived& d) { d.TranslateAccelerator(message); }) {
      return static_cast<Derived*>(this)->TranslateAccelerator(message) ? S_OK : S_FALSE;
    }
    return S_FALSE;
  }
  HRESULT OnFrameWindowActivate(BOOL) override { return S_OK; }
  HRESULT OnDocWindowActivate(BOOL) override { return S_OK; }
  HRESULT ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
  HRESULT EnableModeless(BOOL) override { return S_OK; }

  // ---- IOleControl
  HRESULT GetControlInfo(CONTROLINFO* info) override {
    if (info == nullptr) return E_POINTER;
    *info = CONTROLINFO{sizeof(CONTROLINFO), nullptr, 0, 0};
    return S_OK;
  }
  HRESULT OnMnemonic(LPMSG) override { return E_NOTIMPL; }
  HRESULT OnAmbientPropertyChange(DISPID) override { return S_OK; }
  HRESULT FreezeEvents(BOOL) override { return S_OK; }

  // ---- IViewObjectEx
  HRESULT Draw(DWORD aspect, LONG, void*, void*, HDC, HDC dc, const RECTL* bounds, const RECTL*, BOOL (*)(ULONG_PTR),
               ULONG_PTR) override {
    if (dc == nullptr) return E_INVALIDARG;
    if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    ControlWindow::Draw(dc, bounds);
    return S_OK;
  }
  HRESULT GetColorSet(DWORD, LONG, void*, void*, HDC, void** colors) override { return Nothing(colors); }
  HRESULT Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
  HRESULT Unfreeze(DWORD) override { return E_NOTIMPL; }
  HRESULT SetAdvise(DWORD, DWORD, IAdviseSink*) override { return E_NOTIMPL; }
  HRESULT GetAdvise(DWORD*, DWORD*, IAdviseSink** sink) override { return Nothing(sink); }
  HRESULT GetExtent(DWORD aspect, LONG, void*, SIZEL* size) override { return GetExtent(aspect, size); }
  HRESULT GetRect(DWORD, RECTL*) override { return E_NOTIMPL; }
  HRESULT GetViewStatus(DWORD* status) override {
    if (status == nullptr) return E_POINTER;
    *status = 1;  // VIEWSTATUS_OPAQUE: the control fills what it draws
    return S_OK;
  }
  HRESULT QueryHitPoint(DWORD, LPCRECT bounds, POINT location, LONG, DWORD* hit) override {
    if (bounds == nullptr || hit == nullptr) return E_POINTER;
    *hit = location.x >= bounds->left && location.x < bounds->right && location.y >= bounds->top &&
                   location.y < bounds->bottom
               ? 3   // HITRESULT_HIT
               : 0;  // HITRESULT_OUTSIDE
    return S_OK;
  }
  HRESULT QueryHitRect(DWORD, LPCRECT, LPCRECT, LONG, DWORD*) override { return E_NOTIMPL; }
  HRESULT GetNaturalExtent(DWORD, LONG, void*, HDC, void*, SIZEL*) override { return E_NOTIMPL; }

  // ---- ISupportErrorInfo
  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override { return riid == Interface::iid ? S_OK : S_FALSE; }

  // ---- IConnectionPointContainer
  HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override { return Nothing(points); }
  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override {
    if (FindConnectionPointIn({&propertyNotify_}, riid, point) == S_OK) return S_OK;
    return static_cast<Derived*>(this)->FindEventPoint(riid, point);
  }

  ConnectionPoint& PropertyNotify() { return propertyNotify_; }

 private:
  static constexpr HRESULT DV_E_DVASPECT = static_cast<HRESULT>(0x8004006Bu);

  template <class T>
  static HRESULT Nothing(T** out) {
    if (out) *out = nullptr;
    return E_NOTIMPL;
  }
  static HRESULT Nothing(DWORD* out) {
    if (out) *out = 0;
    return E_NOTIMPL;
  }

  ConnectionPoint propertyNotify_;
};

}  // namespace com
