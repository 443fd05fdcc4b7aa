// The OLE interfaces between a control and its container, as far as controls and hosts of
// this system use them: embedding (IOleObject, the client site), in-place activation (the
// in-place object and site), drawing (IViewObjectEx), persistence (property bags and
// streams) and errors. Operations this system never calls keep their slot and are answered
// E_NOTIMPL. The window and device-context handles are the window system's.
#pragma once

#include "platform/com/dispatch/Dispatch.h"
#include "platform/com/ole/Stream.h"
#include "platform/win/WinTypes.h"

using LPMSG = MSG*;

// These types appear here only behind pointers, so a declaration is enough; code that calls
// through one needs its full definition.
struct IMoniker;
struct IDataObject;
struct IAdviseSink;
struct IEnumOLEVERB;
struct IEnumSTATDATA;
struct IEnumUnknown;
struct IBindCtx;
struct IDropTarget;

using LPCRECT = const RECT*;
using LPRECT = RECT*;
using OLE_COLOR = DWORD;

// As an object's extent this is in HIMETRIC, 0.01 mm units with 2540 to the inch: pixels are units
// * dpi / 2540, so 5080 at 96 dpi is 192 pixels.
struct SIZEL {
  LONG cx;
  LONG cy;
};
// Has the same four fields as RECT but is a distinct type, which is why ControlWindow::Draw copies
// it edge by edge.
struct RECTL {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

// Negative verbs are predefined by OLE; zero and above belong to the object, with zero its default
// action.
constexpr LONG OLEIVERB_PRIMARY = 0;
constexpr LONG OLEIVERB_SHOW = -1;
constexpr LONG OLEIVERB_OPEN = -2;
constexpr LONG OLEIVERB_HIDE = -3;
constexpr LONG OLEIVERB_UIACTIVATE = -4;
constexpr LONG OLEIVERB_INPLACEACTIVATE = -5;

// Aspects are bit values; this one asks for the object's normal, full picture.
constexpr DWORD DVASPECT_CONTENT = 1;

// The status bits of a control that activates in place, draws inside out and wants its site
// before anything else (recompose on resize, cannot link inside, inside out, activate when
// visible, set client site first).
constexpr DWORD OLEMISC_RECOMPOSEONRESIZE = 0x1;
constexpr DWORD OLEMISC_CANTLINKINSIDE = 0x10;
constexpr DWORD OLEMISC_INSIDEOUT = 0x80;
constexpr DWORD OLEMISC_ACTIVATEWHENVISIBLE = 0x100;
// Tells the container to call SetClientSite before loading or initialising the object, so that the
// object can already ask its site for things while it loads. The bits are combined with OR: all
// five here give 0x20191.
constexpr DWORD OLEMISC_SETCLIENTSITEFIRST = 0x20000;

// With this option a changed object asks its client site to SaveObject before it closes;
// OLECLOSE_NOSAVE drops the changes.
constexpr DWORD OLECLOSE_SAVEIFDIRTY = 0;
constexpr DWORD OLECLOSE_NOSAVE = 1;

// The caller sets cb to the structure's size before GetWindowContext, as ActivateInPlace does. A
// null haccel goes with a cAccelEntries of 0.
struct OLEINPLACEFRAMEINFO {
  UINT cb;
  BOOL fMDIApp;
  HWND hwndFrame;
  HACCEL haccel;
  UINT cAccelEntries;
};

// Describes the control's mnemonics: hAccel holds cAccel entries, and the container matches keys
// against them before it calls OnMnemonic.
struct CONTROLINFO {
  ULONG cb;
  HACCEL hAccel;
  USHORT cAccel;
  DWORD dwFlags;
};

// Declaration order is the binary contract. IUnknown takes slots 0 to 2, GetWindow is 3 and
// ContextSensitiveHelp 4, so the first method of an interface derived from this one is slot 5.
// Inserting, removing or reordering a method in any interface here makes callers built to the
// standard layout call the wrong one.
struct IOleWindow : IUnknown {
  using Base = IUnknown;
  static constexpr IID iid = com::Guid(u"{00000114-0000-0000-C000-000000000046}");
  virtual HRESULT GetWindow(HWND* window) = 0;
  virtual HRESULT ContextSensitiveHelp(BOOL enter) = 0;
};

// Declared ahead because SetActiveObject names it before its definition further down.
struct IOleInPlaceActiveObject;

struct IOleInPlaceUIWindow : IOleWindow {
  using Base = IOleWindow;
  static constexpr IID iid = com::Guid(u"{00000115-0000-0000-C000-000000000046}");
  virtual HRESULT GetBorder(LPRECT border) = 0;
  // Asks whether the space is available without taking it; SetBorderSpace then claims it. The
  // rectangle holds the four edge widths, not a position.
  virtual HRESULT RequestBorderSpace(LPCRECT widths) = 0;
  virtual HRESULT SetBorderSpace(LPCRECT widths) = 0;
  virtual HRESULT SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR name) = 0;
};

struct IOleInPlaceFrame : IOleInPlaceUIWindow {
  using Base = IOleInPlaceUIWindow;
  static constexpr IID iid = com::Guid(u"{00000116-0000-0000-C000-000000000046}");
  // The frame and the object fill one shared menu in turn, and `widths` counts the items in each
  // of its six groups. RemoveMenus lets the frame take its items back before the object destroys
  // the menu.
  virtual HRESULT InsertMenus(HMENU shared, void* widths) = 0;
  virtual HRESULT SetMenu(HMENU shared, HGLOBAL descriptor, HWND activeObject) = 0;
  virtual HRESULT RemoveMenus(HMENU shared) = 0;
  virtual HRESULT SetStatusText(LPCOLESTR text) = 0;
  virtual HRESULT EnableModeless(BOOL enable) = 0;
  // S_OK means the frame used the key, S_FALSE that it did not.
  virtual HRESULT TranslateAcceleratorW(LPMSG message, WORD id) = 0;
};

struct IOleContainer;

struct IOleClientSite : IUnknown {
  using Base = IUnknown;
  static constexpr IID iid = com::Guid(u"{00000118-0000-0000-C000-000000000046}");
  virtual HRESULT SaveObject() = 0;
  virtual HRESULT GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) = 0;
  // The caller owns the returned reference. This is how a control gets from its site to the
  // container, and from there by QueryInterface to a page's IHTMLDocument2.
  virtual HRESULT GetContainer(IOleContainer** container) = 0;
  virtual HRESULT ShowObject() = 0;
  virtual HRESULT OnShowWindow(BOOL show) = 0;
  virtual HRESULT RequestNewObjectLayout() = 0;
};

struct IParseDisplayName : IUnknown {
  using Base = IUnknown;
  static constexpr IID iid = com::Guid(u"{0000011A-0000-0000-C000-000000000046}");
  // `eaten` receives how many characters of the name were understood, so that a caller can go on
  // parsing at the rest.
  virtual HRESULT ParseDisplayName(IBindCtx* context, LPOLESTR name, ULONG* eaten, IMoniker** moniker) = 0;
};

struct IOleContainer : IParseDisplayName {
  using Base = IParseDisplayName;
  static constexpr IID iid = com::Guid(u"{0000011B-0000-0000-C000-000000000046}");
  virtual HRESULT EnumObjects(DWORD flags, IEnumUnknown** objects) = 0;
  // Each TRUE must be paired with a later FALSE, since a lock keeps the container running.
  virtual HRESULT LockContainer(BOOL lock) = 0;
};

// ControlWindow calls these in a fixed order: CanInPlaceActivate, OnInPlaceActivate, GetWindow,
// GetWindowContext, then OnUIActivate if the verb asks for it. Leaving runs OnUIDeactivate before
// OnInPlaceDeactivate.
struct IOleInPlaceSite : IOleWindow {
  using Base = IOleWindow;
  static constexpr IID iid = com::Guid(u"{00000119-0000-0000-C000-000000000046}");
  virtual HRESULT CanInPlaceActivate() = 0;
  virtual HRESULT OnInPlaceActivate() = 0;
  virtual HRESULT OnUIActivate() = 0;
  // Both interface pointers are references the caller releases; `document` is null when the
  // document window is the frame itself. The rectangles are in client coordinates of the window
  // GetWindow returns.
  virtual HRESULT GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                   LPRECT clip, OLEINPLACEFRAMEINFO* info) = 0;
  virtual HRESULT Scroll(SIZE extent) = 0;
  virtual HRESULT OnUIDeactivate(BOOL undoable) = 0;
  virtual HRESULT OnInPlaceDeactivate() = 0;
  virtual HRESULT DiscardUndoState() = 0;
  virtual HRESULT DeactivateAndUndo() = 0;
  // The object requests a new rectangle here and does not move itself; the site answers through
  // IOleInPlaceObject::SetObjectRects.
  virtual HRESULT OnPosRectChange(LPCRECT position) = 0;
};

struct IOleObject : IUnknown {
  using Base = IUnknown;
  static constexpr IID iid = com::Guid(u"{00000112-0000-0000-C000-000000000046}");
  // Object and site hold references to each other, so a host passes null when it is done;
  // otherwise the cycle keeps both alive.
  virtual HRESULT SetClientSite(IOleClientSite* site) = 0;
  virtual HRESULT GetClientSite(IOleClientSite** site) = 0;
  virtual HRESULT SetHostNames(LPCOLESTR application, LPCOLESTR document) = 0;
  virtual HRESULT Close(DWORD saveOption) = 0;
  virtual HRESULT SetMoniker(DWORD which, IMoniker* moniker) = 0;
  virtual HRESULT GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) = 0;
  virtual HRESULT InitFromData(IDataObject* data, BOOL creation, DWORD reserved) = 0;
  virtual HRESULT GetClipboardData(DWORD reserved, IDataObject** data) = 0;
  // `message` is the event that caused the verb and may be null. `position` is in client
  // coordinates of `parent`; ControlWindow falls back to the site's rectangle when given none.
  virtual HRESULT DoVerb(LONG verb, LPMSG message, IOleClientSite* site, LONG index, HWND parent, LPCRECT position) = 0;
  virtual HRESULT EnumVerbs(IEnumOLEVERB** verbs) = 0;
  virtual HRESULT Update() = 0;
  virtual HRESULT IsUpToDate() = 0;
  virtual HRESULT GetUserClassID(CLSID* clsid) = 0;
  // The string is allocated with the COM task allocator, and the caller frees it.
  virtual HRESULT GetUserType(DWORD form, LPOLESTR* type) = 0;
  virtual HRESULT SetExtent(DWORD aspect, SIZEL* size) = 0;
  virtual HRESULT GetExtent(DWORD aspect, SIZEL* size) = 0;
  // `connection` receives the token that Unadvise needs to end this subscription.
  virtual HRESULT Advise(IAdviseSink* sink, DWORD* connection) = 0;
  virtual HRESULT Unadvise(DWORD connection) = 0;
  virtual HRESULT EnumAdvise(IEnumSTATDATA** advises) = 0;
  // A container reads this before siting the object, because the answer decides whether the site
  // or the data comes first.
  virtual HRESULT GetMiscStatus(DWORD aspect, DWORD* status) = 0;
  virtual HRESULT SetColorScheme(void* palette) = 0;
};

struct IOleInPlaceObject : IOleWindow {
  using Base = IOleWindow;
  static constexpr IID iid = com::Guid(u"{00000113-0000-0000-C000-000000000046}");
  virtual HRESULT InPlaceDeactivate() = 0;
  virtual HRESULT UIDeactivate() = 0;
  // `position` is the whole object and `clip` the part that may show: {0, 0, 200, 100} clipped to
  // {0, 0, 150, 100} stays 200 wide with 150 visible.
  virtual HRESULT SetObjectRects(LPCRECT position, LPCRECT clip) = 0;
  virtual HRESULT ReactivateAndUndo() = 0;
};

struct IOleInPlaceObjectWindowless : IOleInPlaceObject {
  using Base = IOleInPlaceObject;
  static constexpr IID iid = com::Guid(u"{1C2056CC-5EF4-101B-8BC8-00AA003E3B29}");
  // An object without a window gets its messages from the container this way. S_FALSE leaves the
  // default handling to the container.
  virtual HRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) = 0;
  virtual HRESULT GetDropTarget(IDropTarget** target) = 0;
};

struct IOleInPlaceActiveObject : IOleWindow {
  using Base = IOleWindow;
  static constexpr IID iid = com::Guid(u"{00000117-0000-0000-C000-000000000046}");
  // The message loop offers keys to the active object first; S_FALSE passes the key on.
  virtual HRESULT TranslateAcceleratorW(LPMSG message) = 0;
  virtual HRESULT OnFrameWindowActivate(BOOL activate) = 0;
  virtual HRESULT OnDocWindowActivate(BOOL activate) = 0;
  virtual HRESULT ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window, BOOL frameWindow) = 0;
  virtual HRESULT EnableModeless(BOOL enable) = 0;
};

struct IOleControl : IUnknown {
  using Base = IUnknown;
  static constexpr IID iid = com::Guid(u"{B196B288-BAB4-101A-B69C-00AA00341D07}");
  virtual HRESULT GetControlInfo(CONTROLINFO* info) = 0;
  virtual HRESULT OnMnemonic(LPMSG message) = 0;
  // DISPID_UNKNOWN (-1) means that several properties may have changed, so the control reads again
  // all it uses.
  virtual HRESULT OnAmbientPropertyChange(DISPID id) = 0;
  // Calls nest: events resume after as many FALSE calls as there were TRUE ones.
  virtual HRESULT FreezeEvents(BOOL freeze) = 0;
};

struct IViewObject : IUnknown {
  using Base = IUnknown;
  static constexpr IID iid = com::Guid(u"{0000010D-0000-0000-C000-000000000046}");
  // Works without in-place activation. `bounds` is in logical coordinates of `draw`, and `window`
  // matters only when that is a metafile. `cont`, when given, is called during long drawing, and
  // FALSE from it stops the drawing.
  virtual HRESULT Draw(DWORD aspect, LONG index, void* aspectInfo, void* targetDevice, HDC targetInfo, HDC draw,
                       const RECTL* bounds, const RECTL* window, BOOL (*cont)(ULONG_PTR), ULONG_PTR contArgument) = 0;
  virtual HRESULT GetColorSet(DWORD aspect, LONG index, void* aspectInfo, void* targetDevice, HDC targetInfo,
                              void** colors) = 0;
  virtual HRESULT Freeze(DWORD aspect, LONG index, void* aspectInfo, DWORD* freeze) = 0;
  virtual HRESULT Unfreeze(DWORD freeze) = 0;
  // A view object keeps one sink at a time: a new one replaces the last, and null ends the
  // notifications.
  virtual HRESULT SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) = 0;
  virtual HRESULT GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) = 0;
};

struct IViewObject2 : IViewObject {
  using Base = IViewObject;
  static constexpr IID iid = com::Guid(u"{00000127-0000-0000-C000-000000000046}");
  // Its parameters differ from those of IOleObject::GetExtent, so a class with both interfaces
  // overrides two overloads.
  virtual HRESULT GetExtent(DWORD aspect, LONG index, void* targetDevice, SIZEL* size) = 0;
};

struct IViewObjectEx : IViewObject2 {
  using Base = IViewObject2;
  static constexpr IID iid = com::Guid(u"{3AF24292-0C96-11CE-A0CF-00AA00600AB8}");
  virtual HRESULT GetRect(DWORD aspect, RECTL* rect) = 0;
  virtual HRESULT GetViewStatus(DWORD* status) = 0;
  // The outcome is in `hit`, where 0 is outside and 3 a hit; the HRESULT tells only whether the
  // test could be made.
  virtual HRESULT QueryHitPoint(DWORD aspect, LPCRECT bounds, POINT location, LONG closeHint, DWORD* hit) = 0;
  virtual HRESULT QueryHitRect(DWORD aspect, LPCRECT bounds, LPCRECT location, LONG closeHint, DWORD* hit) = 0;
  virtual HRESULT GetNaturalExtent(DWORD aspect, LONG index, void* targetDevice, HDC targetInfo, void* extentInfo,
                                   SIZEL* size) = 0;
};

struct IErrorLog : IUnknown {
  using Base = IUnknown;
  static constexpr IID iid = com::Guid(u"{3127CA40-446E-11CE-8135-00AA004BB851}");
  virtual HRESULT AddError(LPCOLESTR property, EXCEPINFO* error) = 0;
};

struct IPropertyBag : IUnknown {
  using Base = IUnknown;
  static constexpr IID iid = com::Guid(u"{55272A00-42CB-11CE-8135-00AA004BB851}");
  // `value` arrives with the type wanted (VT_EMPTY: any); E_INVALIDARG when the name is absent.
  virtual HRESULT Read(LPCOLESTR name, VARIANT* value, IErrorLog* log) = 0;
  virtual HRESULT Write(LPCOLESTR name, VARIANT* value) = 0;
};

struct IPersist : IUnknown {
  using Base = IUnknown;
  static constexpr IID iid = com::Guid(u"{0000010C-0000-0000-C000-000000000046}");
  virtual HRESULT GetClassID(CLSID* clsid) = 0;
};

struct IPersistPropertyBag : IPersist {
  using Base = IPersist;
  static constexpr IID iid = com::Guid(u"{37D84F60-42CB-11CE-8135-00AA004BB851}");
  // A new object gets either InitNew or Load, not both.
  virtual HRESULT InitNew() = 0;
  virtual HRESULT Load(IPropertyBag* bag, IErrorLog* log) = 0;
  virtual HRESULT Save(IPropertyBag* bag, BOOL clearDirty, BOOL saveAll) = 0;
};

struct IPersistStreamInit : IPersist {
  using Base = IPersist;
  static constexpr IID iid = com::Guid(u"{7FD52380-4E07-101B-AE2D-08002B2EC713}");
  // S_OK means changed and S_FALSE unchanged. Both are success codes, so SUCCEEDED cannot tell
  // them apart.
  virtual HRESULT IsDirty() = 0;
  virtual HRESULT Load(IStream* stream) = 0;
  virtual HRESULT Save(IStream* stream, BOOL clearDirty) = 0;
  virtual HRESULT GetSizeMax(ULARGE_INTEGER* size) = 0;
  // This is slot 8, while the InitNew of IPersistPropertyBag is slot 4. The signatures match, so
  // one override in a class with both interfaces serves both slots.
  virtual HRESULT InitNew() = 0;
};

struct ISupportErrorInfo : IUnknown {
  using Base = IUnknown;
  static constexpr IID iid = com::Guid(u"{DF0B3D60-548F-101B-8E65-08002B2BD119}");
  // S_OK says that the error object describes a failure of this interface; with S_FALSE a caller
  // should not rely on it.
  virtual HRESULT InterfaceSupportsErrorInfo(REFIID riid) = 0;
};

// The host page's document, reduced to what a control asks of it: where the page came from,
// and opening a link in one of its windows.
struct IHTMLDocument2 : IDispatch {
  using Base = IDispatch;
  static constexpr IID iid = com::Guid(u"{332C4425-26CB-11D0-B483-00C04FD90119}");
  // The caller owns the returned string and frees it with SysFreeString.
  virtual HRESULT get_URL(BSTR* url) = 0;
  virtual HRESULT open(BSTR url, VARIANT name, VARIANT features, VARIANT replace, IDispatch** window) = 0;
};

// Each name copies the interface's own iid, so the two spellings cannot drift apart, and `inline`
// gives all translation units one object.
inline constexpr IID IID_IOleObject = IOleObject::iid;
inline constexpr IID IID_IOleClientSite = IOleClientSite::iid;
inline constexpr IID IID_IOleInPlaceSite = IOleInPlaceSite::iid;
inline constexpr IID IID_IOleInPlaceObject = IOleInPlaceObject::iid;
inline constexpr IID IID_IOleInPlaceObjectWindowless = IOleInPlaceObjectWindowless::iid;
inline constexpr IID IID_IOleInPlaceActiveObject = IOleInPlaceActiveObject::iid;
inline constexpr IID IID_IOleControl = IOleControl::iid;
inline constexpr IID IID_IOleContainer = IOleContainer::iid;
inline constexpr IID IID_IViewObject = IViewObject::iid;
inline constexpr IID IID_IViewObject2 = IViewObject2::iid;
inline constexpr IID IID_IViewObjectEx = IViewObjectEx::iid;
inline constexpr IID IID_IPropertyBag = IPropertyBag::iid;
inline constexpr IID IID_IPersistPropertyBag = IPersistPropertyBag::iid;
inline constexpr IID IID_IPersistStreamInit = IPersistStreamInit::iid;
inline constexpr IID IID_ISupportErrorInfo = ISupportErrorInfo::iid;
inline constexpr IID IID_IHTMLDocument2 = IHTMLDocument2::iid;
