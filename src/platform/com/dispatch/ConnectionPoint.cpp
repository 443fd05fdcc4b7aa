#include "platform/com/dispatch/ConnectionPoint.h"

#include <new>
#include <utility>
#include <vector>

namespace com {

ConnectionPoint::ConnectionPoint(IConnectionPointContainer* container, const IID& sinkIid, bool dispatchSinks)
    : container_(container), sinkIid_(sinkIid), dispatchSinks_(dispatchSinks) {}

ConnectionPoint::~ConnectionPoint() {
  for (IUnknown* sink : slots_) {
    if (sink) sink->Release();
  }
}

HRESULT ConnectionPoint::QueryInterface(REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (riid != IID_IUnknown && riid != IID_IConnectionPoint) return E_NOINTERFACE;
  *object = static_cast<IConnectionPoint*>(this);
  AddRef();
  return S_OK;
}

HRESULT ConnectionPoint::GetConnectionInterface(IID* iid) {
  if (iid == nullptr) return E_POINTER;
  *iid = sinkIid_;
  return S_OK;
}

HRESULT ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
  if (container == nullptr) return E_POINTER;
  container_->AddRef();
  *container = container_;
  return S_OK;
}

HRESULT ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
  if (cookie == nullptr) return E_POINTER;
  *cookie = 0;
  if (sink == nullptr) return E_POINTER;
  void* interface = nullptr;
  if (FAILED(sink->QueryInterface(sinkIid_, &interface)) &&
      (!dispatchSinks_ || FAILED(sink->QueryInterface(IID_IDispatch, &interface)))) {
    return CONNECT_E_CANNOTCONNECT;
  }
  std::unique_lock<std::mutex> hold(lock_);
  size_t slot = 0;
  while (slot < slots_.size() && slots_[slot] != nullptr) ++slot;
  try {
    if (slot == slots_.size()) slots_.push_back(nullptr);
  } catch (const std::bad_alloc&) {
    hold.unlock();
    static_cast<IUnknown*>(interface)->Release();
    return E_OUTOFMEMORY;
  }
  slots_[slot] = static_cast<IUnknown*>(interface);
  *cookie = static_cast<DWORD>(slot + 1);
  return S_OK;
}

HRESULT ConnectionPoint::Unadvise(DWORD cookie) {
  IUnknown* sink = nullptr;
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (cookie == 0 || cookie > slots_.size() || slots_[cookie - 1] == nullptr) return CONNECT_E_NOCONNECTION;
    sink = std::exchange(slots_[cookie - 1], nullptr);
  }
  // Released outside the lock: the sink's release may come back here.
  sink->Release();
  return S_OK;
}

size_t ConnectionPoint::SlotCount() const {
  std::lock_guard<std::mutex> hold(lock_);
  return slots_.size();
}

IUnknown* ConnectionPoint::SinkAt(size_t slot) const {
  std::lock_guard<std::mutex> hold(lock_);
  return slot < slots_.size() ? slots_[slot] : nullptr;
}

ComPtr<IUnknown> ConnectionPoint::HoldSinkAt(size_t slot) const {
  std::lock_guard<std::mutex> hold(lock_);
  return ComPtr<IUnknown>(slot < slots_.size() ? slots_[slot] : nullptr);
}

HRESULT ConnectionPoint::EnumConnections(IEnumConnections** connections) {
  if (connections) *connections = nullptr;
  return E_NOTIMPL;
}

HRESULT FindConnectionPointIn(std::initializer_list<ConnectionPoint*> points, REFIID riid, IConnectionPoint** point) {
  if (point == nullptr) return E_POINTER;
  *point = nullptr;
  for (ConnectionPoint* candidate : points) {
    if (candidate->SinkIid() == riid) {
      candidate->AddRef();
      *point = candidate;
      return S_OK;
    }
  }
  return CONNECT_E_NOCONNECTION;
}

namespace {

// Sinks of dispinterfaces were asked for that interface or for IDispatch: either way their
// pointer is an IDispatch.
IDispatch* AsDispatch(IUnknown* sink) { return static_cast<IDispatch*>(static_cast<void*>(sink)); }

VARIANT& Slot(std::vector<VARIANT>& variants, size_t argument) {
  return variants[variants.size() - 1 - argument];
}

void ClearAll(std::vector<VARIANT>& variants) {
  for (VARIANT& v : variants) VariantClear(&v);
}

// The kinds both forms pass alike: numbers and references to the caller's variables.
bool FillPlain(const EventArgument& argument, VARIANT& v) {
  switch (argument.kind) {
    case EventArgument::Kind::Long:
      v.vt = VT_I4;
      v.lVal = argument.number;
      return true;
    case EventArgument::Kind::Bool16:
      v.vt = VT_BOOL;
      v.boolVal = static_cast<VARIANT_BOOL>(argument.number);
      return true;
    case EventArgument::Kind::LongRef:
      v.vt = VT_BYREF | VT_I4;
      v.plVal = argument.numberRef;
      return true;
    case EventArgument::Kind::TextRef:
      v.vt = VT_BYREF | VT_BSTR;
      v.pbstrVal = argument.textRef;
      return true;
    default:
      return false;
  }
}

}  // namespace

void FireCounted(const ConnectionPoint& point, DISPID id, const EventArgument* arguments, size_t count) {
  VARIANT result;
  VariantInit(&result);
  std::vector<VARIANT> variants(count);  // raises std::bad_alloc before any sink is called
  for (VARIANT& v : variants) VariantInit(&v);
  const size_t slots = point.SlotCount();
  for (size_t slot = 0; slot < slots; ++slot) {
    const ComPtr<IUnknown> held = point.HoldSinkAt(slot);
    IUnknown* sink = held.Get();
    if (sink == nullptr) continue;
    VariantClear(&result);
    for (size_t a = 0; a < count; ++a) {
      const EventArgument& argument = arguments[a];
      VARIANT& v = Slot(variants, a);
      switch (argument.kind) {
        case EventArgument::Kind::Text:
          VariantClear(&v);
          v.vt = VT_BSTR;
          v.bstrVal = SysAllocString(argument.text);
          if (argument.text != nullptr && v.bstrVal == nullptr) {
            v.vt = VT_ERROR;
            v.scode = E_OUTOFMEMORY;
            ClearAll(variants);
            throw std::bad_alloc();
          }
          break;
        default:
          FillPlain(argument, v);
          break;
        case EventArgument::Kind::Dispatch:
          // One reference for the whole firing, taken for the first sink.
          if (v.vt != VT_DISPATCH) {
            v.vt = VT_DISPATCH;
            v.pdispVal = argument.dispatch;
            if (v.pdispVal) v.pdispVal->AddRef();
          }
          break;
        case EventArgument::Kind::Unknown: {
          void* identity = nullptr;
          if (argument.unknown) argument.unknown->QueryInterface(IID_IUnknown, &identity);
          v.vt = VT_UNKNOWN;
          v.punkVal = static_cast<IUnknown*>(identity);
          break;
        }
      }
    }
    DISPPARAMS params{variants.data(), nullptr, static_cast<UINT>(count), 0};
    AsDispatch(sink)->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
    for (size_t a = 0; a < count; ++a) {
      if (arguments[a].kind == EventArgument::Kind::Unknown) VariantClear(&Slot(variants, a));
    }
  }
  ClearAll(variants);
  VariantClear(&result);
}

void FireDirect(const ConnectionPoint& point, DISPID id, const EventArgument* arguments, size_t count) {
  std::vector<VARIANT> variants(count);
  for (VARIANT& v : variants) VariantInit(&v);
  const size_t slots = point.SlotCount();
  for (size_t slot = 0; slot < slots; ++slot) {
    IUnknown* sink = point.SinkAt(slot);
    if (sink == nullptr) continue;
    for (size_t a = 0; a < count; ++a) {
      const EventArgument& argument = arguments[a];
      VARIANT& v = Slot(variants, a);
      switch (argument.kind) {
        case EventArgument::Kind::Text:
          v.vt = VT_BSTR;
          v.bstrVal = const_cast<BSTR>(argument.text);  // the caller's own string
          break;
        default:
          FillPlain(argument, v);
          break;
        case EventArgument::Kind::Dispatch:
          v.vt = VT_DISPATCH;
          v.pdispVal = argument.dispatch;
          break;
        case EventArgument::Kind::Unknown:
          v.vt = VT_UNKNOWN;
          v.punkVal = argument.unknown;
          break;
      }
    }
    DISPPARAMS params{variants.data(), nullptr, static_cast<UINT>(count), 0};
    AsDispatch(sink)->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
  }
  // The variants own nothing: they go without being cleared.
}

}  // namespace com
