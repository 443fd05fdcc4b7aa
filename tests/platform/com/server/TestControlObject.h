// The test server's control: a windowed control with the interface, events, persistence,
// safety options and dialog of a real one, small enough to check each mechanism by.
#pragma once

#include <string>

#include "TestControl.h"
#include "platform/com/ole/ControlBase.h"

class TestControlObject final : public com::ControlBase<TestControlObject, ITestControl, &TestControlClassInfo> {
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
  HRESULT Ask(BSTR question, LONG* result) override;
  HRESULT OpenLink(BSTR url, LONG* result) override;

  // The control paints its caption on blue and tells its host where it was clicked.
  void OnDraw(HDC dc, const RECT& bounds) override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  HRESULT FindEventPoint(REFIID riid, IConnectionPoint** point);

  CProxyTestControlEvents& Events() { return events_; }

 private:
  std::u16string caption_;
  LONG count_ = 0;
  CProxyTestControlEvents events_;
};
