// A viewer control made by its module's class factory and sited in a window of the headless
// window system, as the control's benchmarks drive it.
#pragma once

#include "control/COrlixXView.h"
#include "platform/com/Runtime.h"
#include "platform/com/ole/ControlSite.h"
#include "platform/win/testing/Driver.h"

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object);

namespace bench {

class SitedViewer {
 public:
  SitedViewer() {
    com::ComPtr<IClassFactory> factory;
    if (FAILED(DllGetClassObject(CLSID_OrlixClientXView_1, IID_IClassFactory, factory.ReceiveVoid())) ||
        FAILED(factory->CreateInstance(nullptr, IID_IUnknown, unknown_.ReceiveVoid())))
      return;
    site_ = com::ControlSite::Create(1024, 768, u"bench");
    site_->Attach(unknown_.Get(), nullptr);
    driver.PumpUntilIdle();
    viewer = com::ComPtr<IOrlixClientXView_1>::QueryFrom(unknown_.Get());
    control = static_cast<OXU::COrlixXView*>(viewer.Get());
  }
  ~SitedViewer() {
    if (site_) site_->Detach();
  }
  SitedViewer(const SitedViewer&) = delete;
  SitedViewer& operator=(const SitedViewer&) = delete;

  oxu::win::testing::Driver driver;
  com::ComPtr<IOrlixClientXView_1> viewer;
  OXU::COrlixXView* control = nullptr;  // null when the control could not be made

 private:
  com::ComPtr<IUnknown> unknown_;
  com::ComPtr<com::ControlSite> site_;
};

}  // namespace bench
