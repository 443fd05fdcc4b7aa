/*
 * Builds error objects and keeps one current error per thread. ReportError creates an object,
 * fills it through ICreateErrorInfo, then stores its IErrorInfo side with SetErrorInfo, from where
 * GetErrorInfo hands it to the caller and empties the slot. The slot owns one reference, which
 * these functions add, move or release.
 */
#include "platform/com/ErrorInfo.h"

#include <string>

#include "platform/com/ComObject.h"

namespace {

class ErrorObject final : public com::Object<ErrorObject, ICreateErrorInfo, IErrorInfo> {
 public:
  HRESULT SetGUID(REFGUID guid) override {
    guid_ = guid;
    return S_OK;
  }
  HRESULT SetSource(LPOLESTR source) override { return Keep(source_, source); }
  HRESULT SetDescription(LPOLESTR description) override { return Keep(description_, description); }
  HRESULT SetHelpFile(LPOLESTR helpFile) override { return Keep(helpFile_, helpFile); }
  HRESULT SetHelpContext(DWORD helpContext) override {
    helpContext_ = helpContext;
    return S_OK;
  }

  HRESULT GetGUID(GUID* guid) override {
    if (!guid) return E_INVALIDARG;
    *guid = guid_;
    return S_OK;
  }
  HRESULT GetSource(BSTR* source) override { return Give(source_, source); }
  HRESULT GetDescription(BSTR* description) override { return Give(description_, description); }
  HRESULT GetHelpFile(BSTR* helpFile) override { return Give(helpFile_, helpFile); }
  HRESULT GetHelpContext(DWORD* helpContext) override {
    if (!helpContext) return E_INVALIDARG;
    *helpContext = helpContext_;
    return S_OK;
  }

 private:
  // Copies the text, so the caller may free its own afterwards; null is kept as empty text.
  static HRESULT Keep(std::u16string& field, LPOLESTR text) {
    field = text ? text : u"";
    return S_OK;
  }
  // Hands out a new string that the caller must free. An empty field still gives an allocated
  // string, so null here means that memory ran out.
  static HRESULT Give(const std::u16string& field, BSTR* out) {
    if (!out) return E_INVALIDARG;
    *out = SysAllocStringLen(field.data(), static_cast<UINT>(field.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
  }

  GUID guid_{};
  std::u16string source_, description_, helpFile_;
  DWORD helpContext_ = 0;
};

// The thread's error: one reference held until it is taken or replaced, or the thread ends.
struct ThreadError {
  IErrorInfo* info = nullptr;
  ~ThreadError() {
    if (info) info->Release();
  }
};
thread_local ThreadError threadError;

}  // namespace

HRESULT CreateErrorInfo(ICreateErrorInfo** info) {
  if (!info) return E_INVALIDARG;
  *info = nullptr;
  com::ComPtr<ErrorObject> made = com::Make<ErrorObject>(nullptr);
  if (!made) return E_OUTOFMEMORY;
  // The query adds the caller's reference; the one in made goes on return, leaving the caller as
  // sole owner.
  return made->QueryInterface(IID_ICreateErrorInfo, reinterpret_cast<void**>(info));
}

HRESULT SetErrorInfo(DWORD, IErrorInfo* info) {
  // The new reference is taken before the old one goes, so setting the object that is already
  // current cannot destroy it.
  if (info) info->AddRef();
  if (threadError.info) threadError.info->Release();
  threadError.info = info;
  return S_OK;
}

HRESULT GetErrorInfo(DWORD, IErrorInfo** info) {
  if (!info) return E_INVALIDARG;
  *info = threadError.info;
  // The slot's reference moves to the caller, so there is no AddRef, and a second call answers
  // S_FALSE.
  threadError.info = nullptr;
  return *info ? S_OK : S_FALSE;
}

namespace com {

HRESULT ReportError(HRESULT hr, const char16_t* source, const char16_t* description) {
  com::ComPtr<ICreateErrorInfo> create;
  // If no object can be made, the thread's earlier error stays in place and hr is still returned.
  if (SUCCEEDED(CreateErrorInfo(create.Receive()))) {
    // The casts only satisfy the parameter type; the setters copy the text and do not write to it.
    create->SetSource(const_cast<LPOLESTR>(source));
    create->SetDescription(const_cast<LPOLESTR>(description));
    auto info = com::ComPtr<IErrorInfo>::QueryFrom(create.Get());
    SetErrorInfo(0, info.Get());
  }
  return hr;
}

}  // namespace com
