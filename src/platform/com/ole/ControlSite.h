// The host half of OLE: a site that holds one control in a host window. It is the control's
// client site and in-place site, and its container; when the host plays a web page, the
// container is also the page's document (IHTMLDocument2: its address, and opening links in one
// of its windows, which the host is told of).
//
// The host window answers the registered message "WM_ATLGETHOST" with the site's IUnknown
// (a reference the caller releases), follows the window's size with the control, and gives
// the control the focus when it takes it.
#pragma once

#include <functional>
#include <string>

#include "platform/com/ComObject.h"
#include "platform/com/ole/OleInterfaces.h"
#include "platform/win/WinTypes.h"

namespace com {

class ControlSite final : public Object<ControlSite, IOleClientSite, IOleInPlaceSite, IOleContainer> {
 public:
  // Links the control asks the page to open: the address and the target window's name.
  using OpenLink = std::function<void(std::u16string_view url, std::u16string_view target)>;

  // A top-level host window of that client size, with the caption given.
  static ComPtr<ControlSite> Create(int width, int height, std::u16string_view caption);
  // A site over an existing child window of the host class (an ActiveX item of a dialog); the
  // window keeps the site until it is destroyed, and then detaches its control.
  static ComPtr<ControlSite> OverWindow(HWND window);
  ~ControlSite();

  // Plays a web page at `url` (before Attach): the container then answers IHTMLDocument2.
  void PlayPage(std::u16string url, OpenLink opened);

  // Sites the control (its client site first), loads its properties from `bag` (or starts it
  // new) and activates it in place over the host window's client area.
  HRESULT Attach(IUnknown* control, IPropertyBag* bag);
  // Deactivates and closes the control and takes the site back from it.
  void Detach();

  HWND HostWindow() const { return host_; }
  HWND ControlWindow() const;
  IUnknown* Control() const { return control_.Get(); }

  // IOleClientSite
  HRESULT SaveObject() override { return S_OK; }
  HRESULT GetMoniker(DWORD, DWORD, IMoniker** moniker) override;
  HRESULT GetContainer(IOleContainer** container) override;
  HRESULT ShowObject() override { return S_OK; }
  HRESULT OnShowWindow(BOOL) override { return S_OK; }
  HRESULT RequestNewObjectLayout() override { return E_NOTIMPL; }
  // IOleWindow and IOleInPlaceSite
  HRESULT GetWindow(HWND* window) override;
  HRESULT ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  HRESULT CanInPlaceActivate() override { return S_OK; }
  HRESULT OnInPlaceActivate() override { return S_OK; }
  HRESULT OnUIActivate() override { return S_OK; }
  HRESULT GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position, LPRECT clip,
                           OLEINPLACEFRAMEINFO* info) override;
  HRESULT Scroll(SIZE) override { return E_NOTIMPL; }
  HRESULT OnUIDeactivate(BOOL) override { return S_OK; }
  HRESULT OnInPlaceDeactivate() override { return S_OK; }
  HRESULT DiscardUndoState() override { return E_NOTIMPL; }
  HRESULT DeactivateAndUndo() override { return E_NOTIMPL; }
  HRESULT OnPosRectChange(LPCRECT position) override;
  // IParseDisplayName and IOleContainer
  HRESULT ParseDisplayName(IBindCtx*, LPOLESTR, ULONG*, IMoniker** moniker) override;
  HRESULT EnumObjects(DWORD, IEnumUnknown** objects) override;
  HRESULT LockContainer(BOOL) override { return S_OK; }

 private:
  friend void RegisterActiveXItemClass();
  static LRESULT HostProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND host_ = nullptr;
  bool ownedByWindow_ = false;
  ComPtr<IUnknown> control_;
  ComPtr<IOleInPlaceObject> inPlace_;
  ComPtr<IDispatch> page_;  // the web page's document, when one is played
};

// ActiveX items of dialog templates: a `control` item of class kActiveXItemClass whose text names
// the control's class ("{CLSID}" or a ProgID). The class is registered before such a dialog is
// made; CreateActiveXControls then creates each item's control through the registry and sites
// it in the item's window, and GetDlgControl answers an item's control.
inline constexpr char16_t kActiveXItemClass[] = u"OxuAxHost";
void RegisterActiveXItemClass();
HRESULT CreateActiveXControls(HWND dialog);
HRESULT GetDlgControl(HWND dialog, int id, REFIID riid, void** object);

}  // namespace com
