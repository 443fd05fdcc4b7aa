// What the control answers about the open document and how it shows it: the title, the expiry
// of a secured container, the background modes and monochrome drawing.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "control/CDocumentDrawingWnd.h"
#include "control/ViewerControlFixture.h"
#include "control/services/CControlParameters.h"
#include "control/services/ZODTriadManager.h"
#include "support/ScratchFolder.h"

namespace OXU::testing {
namespace {

class ViewerAccessorsTest : public ViewerControlTest {
 protected:
  void PutParams(const char16_t* block) {
    com::Bstr text(block);
    ASSERT_EQ(viewer->put_OrlixXParams(text.Get()), S_OK);
  }
  bool BackgroundSet() {
    DLColor background, contrast;
    return control->triadManager->GetController()->GetBackgroundColor(background, contrast);
  }
};

TEST_F(ViewerAccessorsTest, TheTitleIsTheHostsDisplayNameWithTheAppendedMark) {
  Open();
  EXPECT_EQ(std::u16string(control->GetDocumentTitle(false).GetData()), std::u16string(Wide(DemoPackage()).GetData()));
  control->GetParameters()->SetParameter(u"displayname", u"Site%20plan");
  EXPECT_EQ(std::u16string(control->GetDocumentTitle(false).GetData()), u"Site plan");
  control->appendedFlag = true;
  EXPECT_EQ(std::u16string(control->GetDocumentTitle(false).GetData()), u"Site plan - Appended");
}

TEST_F(ViewerAccessorsTest, ASecuredContainerExpiresNeverOrOnItsDateInTheHostsFormat) {
  testsupport::ScratchFolder folder;
  const std::string open = SealDemoPackage(folder.path().string(), "open", "");
  const std::string expiring =
      SealDemoPackage(folder.path().string(), "expiring", R"(<DateExpired enable="true" relativedays="30"/>)");
  Open(open);
  EXPECT_EQ(std::u16string(control->GetExpiryText().GetData()), u"Never");
  control->GetParameters()->SetParameter(u"dateformat", u"%Y-%m-%d");
  PutFilename(expiring);
  ASSERT_TRUE(control->IsDocumentLoaded());
  const std::time_t in30 = std::time(nullptr) + 30 * 86400;
  std::tm parts{};
  localtime_r(&in30, &parts);
  char expected[16];
  std::strftime(expected, sizeof(expected), "%Y-%m-%d", &parts);
  const std::string text = Narrow(control->GetExpiryText());
  EXPECT_EQ(text.size(), 10u) << text;
  EXPECT_EQ(text.substr(0, 7), std::string(expected).substr(0, 7)) << text;
}

TEST_F(ViewerAccessorsTest, BackgroundModesCycleAndGreyIsMode3) {
  Open();
  SHORT mode = 9;
  EXPECT_EQ(viewer->get_BackgroundColor(&mode), S_OK);
  EXPECT_EQ(mode, 0);
  EXPECT_FALSE(BackgroundSet());
  ASSERT_EQ(GetFocus(), control->GetDocumentDrawingWindow()->GetHwnd());
  for (int press = 1; press <= 4; ++press) {
    driver.Key('B', oxu::win::testing::kAlt);
    EXPECT_EQ(control->GetBackgroundMode(), press % 4);
    EXPECT_EQ(BackgroundSet(), press % 4 != 0) << press;
  }
  EXPECT_EQ(viewer->put_BackgroundColor(4), S_OK);
  EXPECT_EQ(control->GetBackgroundMode(), 0) << "no fifth mode";
  // Named in the host's block, the mode is taken at the open.
  PutParams(u"defaultbackgroundcolor=GREY");
  PutFilename(DemoPackage());
  EXPECT_EQ(control->GetBackgroundMode(), 3);
  DLColor background, contrast;
  ASSERT_TRUE(control->triadManager->GetController()->GetBackgroundColor(background, contrast));
  EXPECT_EQ(background.red, 0x7F);
}

TEST_F(ViewerAccessorsTest, ADefaultBackgroundGivenSinglyChangesNothingAtTheOpen) {
  Activate();
  com::Bstr name(u"defaultbackgroundcolor");
  com::Bstr value(u"black");
  EXPECT_EQ(viewer->SetOrlixXParam(name.Get(), value.Get(), 0), S_OK);
  PutFilename(DemoPackage());
  EXPECT_EQ(control->GetBackgroundMode(), 0);
  EXPECT_FALSE(BackgroundSet());
}

TEST_F(ViewerAccessorsTest, MonochromeIsStoredBeforeAnOpenAndDrawnAfter) {
  Activate();
  EXPECT_EQ(viewer->put_Monochrome(1), S_OK);
  LONG mono = 0;
  EXPECT_EQ(viewer->get_Monochrome(&mono), S_OK);
  EXPECT_EQ(mono, 1);
  PutFilename(DemoPackage());
  EXPECT_EQ(viewer->put_Monochrome(0), S_OK);
  EXPECT_EQ(viewer->get_Monochrome(&mono), S_OK);
  EXPECT_EQ(mono, 0);
  EXPECT_EQ(viewer->put_Monochrome(1), S_OK);
  EXPECT_TRUE(control->triadManager->GetController()->GetDrawMonochrome());
}

}  // namespace
}  // namespace OXU::testing
