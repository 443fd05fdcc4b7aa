// Two viewer controls of one process, each showing a sealed copy whose rights forbid copying:
// Print Screen, as the keyboard hook reports it, replaces the document by the notice in both
// drawing windows, and a click in one brings back only that one's document.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "control/CDocumentDrawingWnd.h"
#include "control/ViewerControlFixture.h"
#include "platform/kernel/utf16_path.h"
#include "support/ScratchFolder.h"
#include "ui/shell/ScreenCaptureGuard.h"

namespace OXU::testing {
namespace {

class TwoProtectedControlsTest : public ViewerControlTest {
 protected:
  // The demo package sealed by oxu-csf without the copy right, its key store in "state".
  std::string SealedDemo() {
    const std::string demo = folder.Native("demo");
    const std::string security = folder.Native("security.xml");
    std::ofstream(security) << "<CSFSecurity><RightFlags><CopyToClipboard enable=\"false\"/></RightFlags></CSFSecurity>\n";
    const std::string sealed = folder.Native("sample.csf");
    const std::string command = std::string("'") + OXU_GENERATE + "' '" OXU_DEMO_SOURCE "' '" + demo +
                                "' >/dev/null && XDG_STATE_HOME='" + folder.Native("state") + "' '" OXU_CSF +
                                "' seal '" + demo + "/Index.xdl' '" + security + "' '" + sealed + "' </dev/null >/dev/null";
    return std::system(command.c_str()) == 0 ? sealed : std::string();
  }
  // A second control of the same class, sited in its own host window.
  COrlixXView* SecondControl() {
    com::ComPtr<IClassFactory> factory;
    EXPECT_EQ(DllGetClassObject(CLSID_OrlixClientXView_1, IID_IClassFactory, factory.ReceiveVoid()), S_OK);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, secondUnknown.ReceiveVoid()), S_OK);
    secondSite = com::ControlSite::Create(640, 480, u"second viewer");
    EXPECT_EQ(secondSite->Attach(secondUnknown.Get(), nullptr), S_OK);
    driver.Advance(kOpeningAnimation);
    return static_cast<COrlixXView*>(com::ComPtr<IOrlixClientXView_1>::QueryFrom(secondUnknown.Get()).Get());
  }
  // Whether the drawing window shows the black notice box at its centre.
  bool ShowsNotice(COrlixXView& viewer) {
    const HWND drawing = viewer.GetDocumentDrawingWindow()->GetHwnd();
    RECT client{};
    GetClientRect(drawing, &client);
    driver.PaintPending();
    return driver.Pixel(drawing, POINT{client.right / 2 - 100, client.bottom / 2 - 20}) == 0x000000u;
  }
  ~TwoProtectedControlsTest() override {
    if (secondSite) secondSite->Detach();
  }

  testsupport::ScratchFolder folder;
  com::ComPtr<IUnknown> secondUnknown;
  com::ComPtr<com::ControlSite> secondSite;
};

TEST_F(TwoProtectedControlsTest, PrintScreenHidesBothAndAClickBringsBackOne) {
  const std::string sealed = SealedDemo();
  ASSERT_FALSE(sealed.empty());
  const com::Bstr name(kernel::FromUtf8(sealed));
  ::setenv("XDG_STATE_HOME", folder.Native("state").c_str(), 1);
  Activate();
  ASSERT_EQ(viewer->put_Filename(name.Get()), S_OK);
  driver.Advance(kOpeningAnimation);
  COrlixXView* second = SecondControl();
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(second->put_Filename(name.Get()), S_OK);
  driver.Advance(kOpeningAnimation);
  ::unsetenv("XDG_STATE_HOME");
  ASSERT_TRUE(control->IsDocumentLoaded());
  ASSERT_TRUE(second->IsDocumentLoaded());
  EXPECT_FALSE(ShowsNotice(*control));
  EXPECT_FALSE(ShowsNotice(*second));

  KBDLLHOOKSTRUCT key{};
  key.vkCode = VK_SNAPSHOT;
  ScreenCaptureGuard::Instance().OnKeyboardEvent(HC_ACTION, key);
  EXPECT_TRUE(ShowsNotice(*control));
  EXPECT_TRUE(ShowsNotice(*second));

  driver.Click(second->GetDocumentDrawingWindow()->GetHwnd(), POINT{10, 10});
  EXPECT_FALSE(ShowsNotice(*second));
  EXPECT_TRUE(ShowsNotice(*control)) << "the other control still hides its document";
}

}  // namespace
}  // namespace OXU::testing
