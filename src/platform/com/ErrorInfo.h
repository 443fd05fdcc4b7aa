// The error object of a failed call: where it came from and what went wrong, kept for the
// calling thread until the caller takes it (IDispatch::Invoke hands it on in its EXCEPINFO).
#pragma once

#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"

struct IErrorInfo : IUnknown {
  using Base = IUnknown;
  static constexpr IID iid = com::Guid(u"{1CF2B120-547D-101B-8E65-08002B2BD119}");
  virtual HRESULT GetGUID(GUID* guid) = 0;
  virtual HRESULT GetSource(BSTR* source) = 0;
  virtual HRESULT GetDescription(BSTR* description) = 0;
  virtual HRESULT GetHelpFile(BSTR* helpFile) = 0;
  virtual HRESULT GetHelpContext(DWORD* helpContext) = 0;
};

struct ICreateErrorInfo : IUnknown {
  using Base = IUnknown;
  static constexpr IID iid = com::Guid(u"{22F03340-547D-101B-8E65-08002B2BD119}");
  virtual HRESULT SetGUID(REFGUID guid) = 0;
  virtual HRESULT SetSource(LPOLESTR source) = 0;
  virtual HRESULT SetDescription(LPOLESTR description) = 0;
  virtual HRESULT SetHelpFile(LPOLESTR helpFile) = 0;
  virtual HRESULT SetHelpContext(DWORD helpContext) = 0;
};

inline constexpr IID IID_IErrorInfo = IErrorInfo::iid;
inline constexpr IID IID_ICreateErrorInfo = ICreateErrorInfo::iid;

// A new, empty error object.
HRESULT CreateErrorInfo(ICreateErrorInfo** info);
// Makes the object the calling thread's error (null clears it); `reserved` is 0.
HRESULT SetErrorInfo(DWORD reserved, IErrorInfo* info);
// Takes the calling thread's error: S_FALSE and null when there is none.
HRESULT GetErrorInfo(DWORD reserved, IErrorInfo** info);

namespace com {

// Sets the thread's error to a source and a description and answers `hr`, for a member's
// `return com::ReportError(...)`.
HRESULT ReportError(HRESULT hr, const char16_t* source, const char16_t* description);

}  // namespace com
