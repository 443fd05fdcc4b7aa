// The client site of the control's host: the control's own site when it sits straight in its
// host window, the outer host's when it is nested in another host's window, none before it is
// sited.
#include <gtest/gtest.h>

#include "ViewerControlFixture.h"
#include "control/ControlOwnOperations.h"
#include "platform/win/Win.h"

namespace OXU::testing {
namespace {

using HostClientSiteTest = ViewerControlTest;

// The site the operation answers, released again (the identity alone is compared).
IOleClientSite* HostSite(COrlixXView& control, HRESULT expected) {
  IOleClientSite* site = reinterpret_cast<IOleClientSite*>(1);
  EXPECT_EQ(GetHostClientSite(control, &site), expected);
  if (site != nullptr) site->Release();
  return site;
}

TEST_F(HostClientSiteTest, TheOwnSiteOrTheOuterHostsTwoWindowsUp) {
  EXPECT_EQ(HostSite(*control, E_FAIL), nullptr) << "not sited yet";
  EXPECT_EQ(GetHostClientSite(*control, nullptr), E_POINTER);

  Activate();
  EXPECT_EQ(HostSite(*control, S_OK), static_cast<IOleClientSite*>(site.Get())) << "straight in its host";
  ReplaceControl();

  // An outer host whose window holds a host window of its own, in which the control sits.
  com::ComPtr<com::ControlSite> outer = com::ControlSite::Create(640, 480, u"outer host");
  ASSERT_TRUE(outer);
  char16_t className[64] = {};
  GetClassNameW(outer->HostWindow(), className, 64);
  HWND item = CreateWindowExW(0, className, u"", WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, outer->HostWindow(), nullptr,
                              nullptr, nullptr);
  ASSERT_NE(item, nullptr);
  com::ComPtr<com::ControlSite> inner = com::ControlSite::OverWindow(item);
  ASSERT_TRUE(inner);
  ASSERT_EQ(inner->Attach(unknown.Get(), nullptr), S_OK);
  ASSERT_EQ(GetParent(GetParent(control->Window())), outer->HostWindow());
  EXPECT_EQ(HostSite(*control, S_OK), static_cast<IOleClientSite*>(outer.Get()));
  inner->Detach();
}

}  // namespace
}  // namespace OXU::testing
