// The test control in a host's site: activation in place, drawing, the host window's answers.
#include <gtest/gtest.h>

#include "platform/com/ole/ControlSite.h"
#include "platform/com/ole/TextPropertyBag.h"
#include "platform/win/Win.h"
#include "platform/win/testing/Driver.h"
#include "server/TestControlObject.h"

namespace {

// Sets up what the tests here share: a message driver whose failures are reported as test
// failures, a host window of 300 by 200 with its control site, and a fresh control. The control is
// not attached yet, so a test can choose the property bag, or leave the control without a site.
class SitedControl : public ::testing::Test {
 protected:
  SitedControl() {
    driver.OnFailure([](const std::string& message) { ADD_FAILURE() << message; });
    site = com::ControlSite::Create(300, 200, u"host");
    control = com::Make<TestControlObject>(nullptr);
  }
  // The constructor cannot stop a test when no site was created, so the pointer is checked here.
  // One test has already detached by this point, so Detach must bear a second call.
  ~SitedControl() override {
    if (site) site->Detach();
  }

  // Declared first, so it is built before the host window exists and destroyed after the site and
  // control have gone.
  oxu::win::testing::Driver driver;
  com::ComPtr<com::ControlSite> site;
  com::ComPtr<TestControlObject> control;
};

TEST_F(SitedControl, ActivationMakesTheChildWindowOverTheHostsClientArea) {
  ASSERT_TRUE(site);
  com::ComPtr<IPropertyBag> bag;
  ASSERT_EQ(com::CreateTextPropertyBag(u"Caption=From the page", bag.Receive()), S_OK);
  ASSERT_EQ(site->Attach(control->GetUnknown(), bag.Get()), S_OK);
  HWND window = site->ControlWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window, control->Window());
  EXPECT_EQ(GetParent(window), site->HostWindow());
  // The low word of a window style belongs to the window's class, so only the upper sixteen bits
  // are compared. They must match exactly: an extra border style fails as surely as a missing
  // child style.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & 0xFFFF0000u, 0x56000000u);
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 300);
  EXPECT_EQ(client.bottom, 200);
  com::Bstr caption;
  control->get_Caption(caption.Receive());
  EXPECT_EQ(caption.View(), u"From the page");

  // The host window follows its size with the control, and answers who hosts it.
  MoveWindow(site->HostWindow(), 0, 0, 400, 250, TRUE);
  // The control's window is measured only after the messages caused by the resize have been
  // handled.
  driver.PumpUntilIdle();
  RECT host{}, moved{};
  GetClientRect(site->HostWindow(), &host);
  GetClientRect(window, &moved);
  // Compared with the host's client width and not with 400, because MoveWindow sets the outer size
  // and a frame would take its share.
  EXPECT_EQ(moved.right, host.right);
  auto* hostUnknown = reinterpret_cast<IUnknown*>(
      SendMessageW(site->HostWindow(), RegisterWindowMessageW(u"WM_ATLGETHOST"), 0, 0));
  ASSERT_NE(hostUnknown, nullptr);
  com::ComPtr<IOleClientSite> clientSite = com::ComPtr<IOleClientSite>::QueryFrom(hostUnknown);
  EXPECT_TRUE(clientSite);
  // The message hands back a reference that the receiver owns. clientSite holds its own through
  // the query, so this one is given up separately.
  hostUnknown->Release();

  site->Detach();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(control->Window(), nullptr);
  EXPECT_EQ(control->Site(), nullptr);
}

TEST_F(SitedControl, TheControlAnswersAsAControl) {
  auto object = com::ComPtr<IOleObject>::QueryFrom(control.Get());
  DWORD status = 0;
  ASSERT_EQ(object->GetMiscStatus(DVASPECT_CONTENT, &status), S_OK);
  EXPECT_EQ(status, 131473u);
  auto errors = com::ComPtr<ISupportErrorInfo>::QueryFrom(control.Get());
  EXPECT_EQ(errors->InterfaceSupportsErrorInfo(ITestControl::iid), S_OK);
  // The answer is for the exact interface asked about, so the general IDispatch gets S_FALSE even
  // though the question itself succeeds.
  EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);
  // Activation needs a site.
  EXPECT_EQ(object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, nullptr, 0, nullptr, nullptr), E_UNEXPECTED);
  auto container = com::ComPtr<IConnectionPointContainer>::QueryFrom(control.Get());
  com::ComPtr<IConnectionPoint> point;
  EXPECT_EQ(container->FindConnectionPoint(IID_IPropertyNotifySink, point.Receive()), S_OK);
  EXPECT_EQ(container->FindConnectionPoint(ITestControlEvents::iid, point.Receive()), S_OK);
  // The two sinks before it have connection points, while plain IDispatch has none and is refused
  // instead of being given the events point.
  EXPECT_EQ(container->FindConnectionPoint(IID_IDispatch, point.Receive()), CONNECT_E_NOCONNECTION);
}

TEST_F(SitedControl, DrawingIntoADeviceContextIsWhatTheWindowShows) {
  ASSERT_EQ(site->Attach(control->GetUnknown(), nullptr), S_OK);
  HDC memory = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = 40;
  info.bmiHeader.biHeight = 20;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // The old bitmap is kept because a bitmap still selected into a device context cannot be
  // deleted. It is put back before DeleteObject, and the context goes last.
  HGDIOBJ old = SelectObject(memory, bitmap);
  auto view = com::ComPtr<IViewObjectEx>::QueryFrom(control.Get());
  const RECTL bounds{0, 0, 40, 20};
  ASSERT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, memory, &bounds, nullptr, nullptr, 0), S_OK);
  // This is the fill colour in TestControlObject::OnDraw. A pixel near the corner is read because
  // the caption is drawn in white around the centre.
  EXPECT_EQ(GetPixel(memory, 2, 2), RGB(32, 96, 200));
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

}  // namespace
