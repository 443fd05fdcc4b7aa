// The answer objects: small COM objects that carry one value (a text, a flag, a number) between
// the control and its host. The control presets them, passes them with events and reads back
// what the host left; a host passes them to members that answer several values at once.
//
// They carry values only, so they report themselves safe for untrusted callers and data. Their
// accessors never fail: a null out pointer is answered S_OK and left alone.
#pragma once

#include "IOxBoolAnswer.h"
#include "IOxRealAnswer.h"
#include "IOxStringAnswer.h"
#include "foundation/DLString.h"
#include "foundation/SecretWipe.h"
#include "platform/com/ComObject.h"
#include "platform/com/dispatch/DispatchImpl.h"
#include "platform/com/ole/ObjectSafety.h"

namespace OXU {

inline constexpr CLSID CLSID_OxStringAnswer = com::Guid(u"{25C16CBB-BF2C-4741-96EB-2B0FF73BB6ED}");
inline constexpr CLSID CLSID_OxBoolAnswer = com::Guid(u"{8DD2CCD6-9024-49C9-9DF9-C6A768A4623C}");
inline constexpr CLSID CLSID_OxRealAnswer = com::Guid(u"{51EEAFD9-234D-4378-87E7-8C2471ED6402}");

// The control's application identifier, which the module's registration scripts name as %APPID%.
inline constexpr char16_t kControlAppId[] = u"{3A595FD9-BEDC-4025-AD23-55CA840859C8}";

// Safe for untrusted callers and data on every interface, whatever a host sets.
template <class Derived>
class AlwaysSafe : public IObjectSafety {
 public:
  using Base = IObjectSafety;
  static constexpr IID iid = IObjectSafety::iid;
  static constexpr DWORD kSafe = INTERFACESAFE_FOR_UNTRUSTED_CALLER | INTERFACESAFE_FOR_UNTRUSTED_DATA;

  HRESULT GetInterfaceSafetyOptions(REFIID, DWORD* supported, DWORD* enabled) override {
    if (supported == nullptr || enabled == nullptr) return E_POINTER;
    *supported = *enabled = kSafe;
    return S_OK;
  }
  HRESULT SetInterfaceSafetyOptions(REFIID, DWORD, DWORD) override { return S_OK; }
};

class COxStringAnswer final : public com::Object<COxStringAnswer, com::DispatchImpl<COxStringAnswer, IOxStringAnswer>,
                                                 AlwaysSafe<COxStringAnswer>> {
 public:
  ~COxStringAnswer() { WipeSecret(answer_); }  // it may have carried a password
  HRESULT get_Answer(BSTR* result) override;
  HRESULT put_Answer(BSTR value) override;

 private:
  DLString answer_;
};

class COxBoolAnswer final
    : public com::Object<COxBoolAnswer, com::DispatchImpl<COxBoolAnswer, IOxBoolAnswer>, AlwaysSafe<COxBoolAnswer>> {
 public:
  HRESULT get_Answer(VARIANT_BOOL* result) override;
  HRESULT put_Answer(VARIANT_BOOL value) override;

 private:
  bool answer_ = false;
};

class COxRealAnswer final
    : public com::Object<COxRealAnswer, com::DispatchImpl<COxRealAnswer, IOxRealAnswer>, AlwaysSafe<COxRealAnswer>> {
 public:
  HRESULT get_Answer(double* result) override;
  HRESULT put_Answer(double value) override;

 private:
  double answer_ = 0.0;
};

// The module entries of the three classes, registered by the control's REGISTRY scripts 102 to
// 104 ("Both": usable from any apartment).
com::ClassEntry StringAnswerClass();
com::ClassEntry BoolAnswerClass();
com::ClassEntry RealAnswerClass();

// An answer object made as the control makes them: through the COM runtime by class, so that
// an unregistered class gives null (and the event that would carry it is not fired).
com::ComPtr<IOxStringAnswer> NewStringAnswer();
com::ComPtr<IOxBoolAnswer> NewBoolAnswer();
com::ComPtr<IOxRealAnswer> NewRealAnswer();

// What a string answer holds, read back after an event ("" when it cannot be read).
DLString ReadAnswer(IOxStringAnswer* answer);
bool ReadAnswer(IOxBoolAnswer* answer);

}  // namespace OXU
