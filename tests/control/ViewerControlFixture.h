// The viewer control as a host meets it: made by the module's class factory, sited in a host
// window of the headless window system, with a sink that records the events it fires.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "control/COrlixXView.h"
#include "control/automation/AnswerClassesFixture.h"
#include "control/services/ControlFixture.h"
#include "platform/com/Bstr.h"
#include "platform/com/dispatch/UntypedDispatch.h"
#include "platform/com/ole/ControlSite.h"
#include "platform/kernel/clock.h"
#include "platform/win/commdlg/CommDlg.h"

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object);
extern "C" HRESULT DllCanUnloadNow();

namespace OXU::testing {

constexpr DISPID kFileLoaded = 1;
constexpr DISPID kFileClosed = 2;
constexpr DISPID kFileLoadFailure = 5;
constexpr DISPID kControlInitialized = 50;

// The events a host hears, in order, with the first argument of each.
class EventLog final : public com::Object<EventLog, com::UntypedDispatch<>> {
 public:
  struct Event {
    DISPID id;
    std::u16string text;  // a BSTR argument
    long number = 0;      // an integer argument
  };
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    Event event{id, {}, 0};
    if (params->cArgs > 0) {
      const VARIANT& first = params->rgvarg[params->cArgs - 1];
      if (first.vt == VT_BSTR) event.text = com::BstrView(first.bstrVal);
      if (first.vt == VT_I4) event.number = first.lVal;
    }
    events.push_back(event);
    if (reply) reply(id, *params);
    if (onEvent) onEvent(event);
    return S_OK;
  }
  // The events in order, without the engine's QivEvent notices.
  std::vector<DISPID> Ids() const {
    constexpr DISPID kQivEvent = 3;
    std::vector<DISPID> ids;
    for (const Event& event : events) {
      if (event.id != kQivEvent) ids.push_back(event.id);
    }
    return ids;
  }

  // How many of the events had the identifier.
  int Count(DISPID id) const {
    int count = 0;
    for (const Event& event : events) count += event.id == id;
    return count;
  }

  std::vector<Event> events;
  // The host's answer: it may change the by-reference arguments and the answer objects
  // (arguments in reverse order, as Invoke gets them).
  std::function<void(DISPID, DISPPARAMS&)> reply;
  std::function<void(const Event&)> onEvent;
};

// Where a window lies in another's client area.
inline RECT PlaceIn(HWND window, HWND parent) {
  RECT place{};
  GetWindowRect(window, &place);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

class ViewerControlTest : public AnswerClassesRegistered {
 protected:
  ViewerControlTest() {
    // Time moves only when a test moves it: the view's opening animation runs as the test
    // advances the clock.
    kernel::UseVirtualClock();
    driver.OnFailure([](const std::string& message) { ADD_FAILURE() << message; });
    CreateControl();
  }
  ~ViewerControlTest() override {
    // A test's answers capture its own locals, which are gone by now; the control still fires
    // events while it closes.
    log->reply = nullptr;
    log->onEvent = nullptr;
    if (site) site->Detach();
  }

  // A new control in place of the one there was, with its events in the same log; its window is
  // made by the next Activate.
  void ReplaceControl() {
    if (site) site->Detach();
    site.Reset();
    viewer.Reset();
    control = nullptr;
    unknown.Reset();
    CreateControl();
  }
  void CreateControl() {
    com::ComPtr<IClassFactory> factory;
    EXPECT_EQ(DllGetClassObject(CLSID_OrlixClientXView_1, IID_IClassFactory, factory.ReceiveVoid()), S_OK);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, unknown.ReceiveVoid()), S_OK);
    viewer = com::ComPtr<IOrlixClientXView_1>::QueryFrom(unknown.Get());
    control = static_cast<COrlixXView*>(viewer.Get());
    auto container = com::ComPtr<IConnectionPointContainer>::QueryFrom(unknown.Get());
    com::ComPtr<IConnectionPoint> point;
    EXPECT_EQ(container->FindConnectionPoint(_IOrlixClientXViewEvents_1::iid, point.Receive()), S_OK);
    DWORD cookie = 0;
    EXPECT_EQ(point->Advise(log->GetUnknown(), &cookie), S_OK);
  }

  void Activate() {
    if (!site) site = com::ControlSite::Create(640, 480, u"viewer test");
    ASSERT_EQ(site->Attach(unknown.Get(), nullptr), S_OK);
    driver.Advance(kOpeningAnimation);
  }
  void PutFilename(const std::string& name) {
    com::Bstr value(std::u16string(name.begin(), name.end()));
    EXPECT_EQ(viewer->put_Filename(value.Get()), S_OK);
    driver.Advance(kOpeningAnimation);
  }
  // The window made and the document open, the demo package unless another is named.
  void Open(const std::string& path = DemoPackage()) {
    Activate();
    PutFilename(path);
    ASSERT_TRUE(control->IsDocumentLoaded());
  }
  // The next file dialog is answered with the path, as a user types it and presses OK.
  void AnswerFileDialog(const std::string& path) {
    driver.Answer(oxu::win::testing::Match::Kind(oxu::win::ModalKind::FileDialog),
                  {oxu::win::testing::Action::SetText(oxu::win::kFileNameControl, std::u16string(path.begin(), path.end())),
                   oxu::win::testing::Action::Click(IDOK)});
  }
  // Long enough for the view's opening animation of a first page (500 ms by default).
  static constexpr ULONGLONG kOpeningAnimation = 600;
  std::u16string Get(HRESULT (IOrlixClientXView_1::*getter)(BSTR*)) {
    BSTR text = nullptr;
    EXPECT_EQ((viewer.Get()->*getter)(&text), S_OK);
    std::u16string result(com::BstrView(text));
    SysFreeString(text);
    return result;
  }

  oxu::win::testing::Driver driver;
  com::ComPtr<EventLog> log = com::Make<EventLog>(nullptr);
  com::ComPtr<IUnknown> unknown;
  com::ComPtr<IOrlixClientXView_1> viewer;
  COrlixXView* control = nullptr;
  com::ComPtr<com::ControlSite> site;
};

}  // namespace OXU::testing
