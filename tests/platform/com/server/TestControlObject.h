// The test server's control: an object with the interface, events and safety options of a
// real control, small enough to check each mechanism by.
#pragma once

#include <string>

#include "TestControl.h"
#include "platform/com/ComObject.h"
#include "platform/com/dispatch/DispatchImpl.h"
#include "platform/com/ole/ClassInfo.h"
#include "platform/com/ole/ObjectSafety.h"
#include "platform/com/ole/PersistImpl.h"

class TestControlObject final
    : public com::Object<TestControlObject, com::DispatchImpl<TestControlObject, ITestControl>,
                         IConnectionPointContainer,
                         com::ProvideClassInfoImpl<TestControlObject, &TestControlClassInfo>,
                         com::ObjectSafetyImpl<TestControlObject>,
                         com::PersistPropertyBagImpl<TestControlObject, ITestControl, &TestControlClassInfo>,
                         com::PersistStreamInitImpl<TestControlObject, ITestControl, &TestControlClassInfo>> {
 public:
  TestControlObject() : events_(this) {}

  HRESULT get_Caption(BSTR* result) override;
  HRESULT put_Caption(BSTR value) override;
  HRESULT get_Count(LONG* result) override;
  HRESULT put_Count(LONG value) override;
  HRESULT Add(LONG a, LONG b, LONG* result) override;
  HRESULT Concat(BSTR first, BSTR second, LONG count, BSTR* result) override;
  HRESULT Split(LONG value, LONG* high, VARIANT* low) override;
  HRESULT Greet(BSTR name, BSTR* result) override;
  HRESULT RaiseNamed(BSTR text) override;
  HRESULT RaiseBeforeChange(LONG* result) override;
  HRESULT RaiseChanging(BSTR text, BSTR* result) override;
  HRESULT OpenPath(BSTR path, LONG* result) override;
  HRESULT get_Version(BSTR* result) override;

  HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override;
  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;

  CProxyTestControlEvents& Events() { return events_; }
  SIZEL& Extent() { return extent_; }

 private:
  std::u16string caption_;
  LONG count_ = 0;
  SIZEL extent_{2540, 2540};
  CProxyTestControlEvents events_;
};
