#include "platform/com/ole/ControlSite.h"

#include <mutex>

#include "platform/com/Runtime.h"
#include "platform/com/dispatch/UntypedDispatch.h"
#include "platform/com/ole/ControlWindow.h"
#include "platform/win/Win.h"
#include "platform/win/dialogs/Dialogs.h"

namespace com {

namespace {

constexpr char16_t kHostClass[] = u"OxuControlHost";

UINT GetHostMessage() {
  static const UINT message = RegisterWindowMessageW(u"WM_ATLGETHOST");
  return message;
}

// The page a control is shown in: its address, and the links the control opens in it.
class PageDocument final : public Object<PageDocument, UntypedDispatch<IHTMLDocument2>, IOleContainer> {
 public:
  PageDocument(std::u16string url, ControlSite::OpenLink opened) : url_(std::move(url)), opened_(std::move(opened)) {}

  HRESULT get_URL(BSTR* url) override {
    if (url == nullptr) return E_POINTER;
    *url = SysAllocStringLen(url_.data(), static_cast<UINT>(url_.size()));
    return S_OK;
  }
  HRESULT open(BSTR url, VARIANT name, VARIANT, VARIANT, IDispatch** window) override {
    if (window == nullptr) return E_POINTER;
    Variant target;
    VariantChangeType(&target, &name, 0, VT_BSTR);
    if (opened_) opened_(BstrView(url), target.vt == VT_BSTR ? BstrView(target.bstrVal) : u"");
    // The window the link opened in stands for itself.
    AddRef();
    *window = this;
    return S_OK;
  }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }
  HRESULT ParseDisplayName(IBindCtx*, LPOLESTR, ULONG*, IMoniker** moniker) override {
    if (moniker) *moniker = nullptr;
    return E_NOTIMPL;
  }
  HRESULT EnumObjects(DWORD, IEnumUnknown** objects) override {
    if (objects) *objects = nullptr;
    return E_NOTIMPL;
  }
  HRESULT LockContainer(BOOL) override { return S_OK; }

 private:
  std::u16string url_;
  ControlSite::OpenLink opened_;
};

}  // namespace

void RegisterHostClass(const char16_t* name, WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = PlatformInstance();
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  windowClass.lpszClassName = name;
  RegisterClassExW(&windowClass);
}

ComPtr<ControlSite> ControlSite::Create(int width, int height, std::u16string_view caption) {
  static std::once_flag registered;
  std::call_once(registered, [] { RegisterHostClass(kHostClass, &ControlSite::HostProcedure); });
  ComPtr<ControlSite> site = Make<ControlSite>(nullptr);
  if (!site) return {};
  RECT frame{0, 0, width, height};
  AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
  const std::u16string title(caption);
  site->host_ = CreateWindowExW(0, kHostClass, title.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                PlatformInstance(), site.Get());
  return site->host_ ? site : ComPtr<ControlSite>();
}

ComPtr<ControlSite> ControlSite::OverWindow(HWND window) {
  if (!IsWindow(window) || GetWindowLongPtrW(window, GWLP_USERDATA) != 0) return {};
  ComPtr<ControlSite> site = Make<ControlSite>(nullptr);
  if (!site) return {};
  site->host_ = window;
  site->ownedByWindow_ = true;
  site->AddRef();  // the window's reference, given back when it is destroyed
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(site.Get()));
  return site;
}

void RegisterActiveXItemClass() {
  static std::once_flag registered;
  std::call_once(registered, [] { RegisterHostClass(kActiveXItemClass, &ControlSite::HostProcedure); });
}

HRESULT CreateActiveXControls(HWND dialog) {
  HRESULT result = S_OK;
  for (HWND item = GetWindow(dialog, GW_CHILD); item != nullptr; item = GetWindow(item, GW_HWNDNEXT)) {
    char16_t className[32] = {};
    GetClassNameW(item, className, 32);
    if (std::u16string_view(className) != kActiveXItemClass) continue;
    char16_t name[260] = {};
    GetWindowTextW(item, name, 260);
    CLSID clsid{};
    HRESULT hr = CLSIDFromString(name, &clsid);
    ComPtr<IUnknown> control;
    if (SUCCEEDED(hr)) {
      hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                            reinterpret_cast<void**>(control.Receive()));
    }
    ComPtr<ControlSite> site;
    if (SUCCEEDED(hr)) {
      site = ControlSite::OverWindow(item);
      hr = site ? site->Attach(control.Get(), nullptr) : E_FAIL;
    }
    if (FAILED(hr)) result = hr;
  }
  return result;
}

HRESULT GetDlgControl(HWND dialog, int id, REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  HWND item = GetDlgItem(dialog, id);
  if (item == nullptr) return E_FAIL;
  auto* site = reinterpret_cast<IOleClientSite*>(SendMessageW(item, GetHostMessage(), 0, 0));
  if (site == nullptr) return E_FAIL;
  IUnknown* control = static_cast<ControlSite*>(site)->Control();
  const HRESULT hr = control ? control->QueryInterface(riid, object) : E_FAIL;
  site->Release();
  return hr;
}

ControlSite::~ControlSite() {
  if (host_) {
    SetWindowLongPtrW(host_, GWLP_USERDATA, 0);
    DestroyWindow(host_);
  }
}

void ControlSite::PlayPage(std::u16string url, OpenLink opened) {
  auto page = Make<PageDocument>(nullptr, std::move(url), std::move(opened));
  page_ = ComPtr<IDispatch>(page.Get());
}

HRESULT ControlSite::Attach(IUnknown* control, IPropertyBag* bag) {
  if (control == nullptr) return E_POINTER;
  auto object = ComPtr<IOleObject>::QueryFrom(control);
  if (!object) return E_NOINTERFACE;
  control_ = ComPtr<IUnknown>(control);
  object->SetClientSite(this);
  if (auto persist = ComPtr<IPersistPropertyBag>::QueryFrom(control)) {
    if (bag) persist->Load(bag, nullptr);
    else persist->InitNew();
  } else if (auto stream = ComPtr<IPersistStreamInit>::QueryFrom(control)) {
    stream->InitNew();
  }
  RECT client{};
  GetClientRect(host_, &client);
  const HRESULT hr = object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, this, 0, host_, &client);
  if (FAILED(hr)) {
    Detach();
    return hr;
  }
  inPlace_ = ComPtr<IOleInPlaceObject>::QueryFrom(control);
  return S_OK;
}

void ControlSite::Detach() {
  if (inPlace_) inPlace_->InPlaceDeactivate();
  inPlace_.Reset();
  if (auto object = ComPtr<IOleObject>::QueryFrom(control_.Get())) {
    object->Close(OLECLOSE_NOSAVE);
    object->SetClientSite(nullptr);
  }
  control_.Reset();
}

HWND ControlSite::ControlWindow() const {
  HWND window = nullptr;
  if (inPlace_) inPlace_->GetWindow(&window);
  return window;
}

HRESULT ControlSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
  if (moniker) *moniker = nullptr;
  return E_NOTIMPL;
}

HRESULT ControlSite::GetContainer(IOleContainer** container) {
  if (container == nullptr) return E_POINTER;
  if (page_) return page_->QueryInterface(IID_IOleContainer, reinterpret_cast<void**>(container));
  AddRef();
  *container = this;
  return S_OK;
}

HRESULT ControlSite::GetWindow(HWND* window) {
  if (window == nullptr) return E_POINTER;
  *window = host_;
  return S_OK;
}

HRESULT ControlSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                      LPRECT clip, OLEINPLACEFRAMEINFO* info) {
  if (frame) *frame = nullptr;  // the host has no frame of its own: menus and borders stay the control's
  if (document) *document = nullptr;
  RECT client{};
  GetClientRect(host_, &client);
  if (position) *position = client;
  if (clip) *clip = client;
  if (info) *info = OLEINPLACEFRAMEINFO{sizeof(OLEINPLACEFRAMEINFO), FALSE, host_, nullptr, 0};
  return S_OK;
}

HRESULT ControlSite::OnPosRectChange(LPCRECT position) {
  if (inPlace_ && position) inPlace_->SetObjectRects(position, position);
  return S_OK;
}

HRESULT ControlSite::ParseDisplayName(IBindCtx*, LPOLESTR, ULONG*, IMoniker** moniker) {
  if (moniker) *moniker = nullptr;
  return E_NOTIMPL;
}

HRESULT ControlSite::EnumObjects(DWORD, IEnumUnknown** objects) {
  if (objects) *objects = nullptr;
  return E_NOTIMPL;
}

LRESULT ControlSite::HostProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  auto* site = reinterpret_cast<ControlSite*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (site != nullptr) {
    if (message == GetHostMessage()) {
      site->AddRef();
      return reinterpret_cast<LRESULT>(static_cast<IOleClientSite*>(site));
    }
    switch (message) {
      case WM_SIZE:
        if (site->inPlace_) {
          const RECT client{0, 0, LOWORD(lParam), HIWORD(lParam)};
          site->inPlace_->SetObjectRects(&client, &client);
        }
        return 0;
      case WM_SETFOCUS:
        if (HWND control = site->ControlWindow()) SetFocus(control);
        return 0;
      case WM_NCDESTROY:
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        if (site->ownedByWindow_) {
          site->ownedByWindow_ = false;
          site->Detach();
          site->host_ = nullptr;
          site->Release();
        } else {
          site->host_ = nullptr;
        }
        break;
      default:
        break;
    }
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace com
