// What the host may hide, disable and switch off on the live control, the command states it
// reads with and without the demo package, the rights of sealed containers joined with the
// host's restrictions, and the view pins and history through the control's members.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "control/CDocumentDrawingWnd.h"
#include "control/ViewerControlFixture.h"
#include "control/services/CControlParameters.h"
#include "support/ScratchFolder.h"

namespace OXU::testing {
namespace {

class ViewerCustomisationTest : public ViewerControlTest {
 protected:
  LONG UIState(LONG id) {
    LONG enabled = -1;
    EXPECT_EQ(viewer->UIStateEnabled(id, &enabled), S_OK);
    return enabled;
  }
  int State(int id) { return control->GetCustomization()->GetCommandState(id); }
  void SetParam(const std::u16string& name, const std::u16string& value) {
    EXPECT_EQ(viewer->SetOrlixXParam(com::Bstr(name).Get(), com::Bstr(value).Get(), 0), S_OK);
  }
  int CurrentPage() {
    INT page = 0;
    EXPECT_EQ(viewer->get_CurrentPageNumber(&page), S_OK);
    return page;
  }
  std::u16string RightsText() {
    DLString text;
    control->GetRightsInfo()->BuildRightsText(text);
    return std::u16string(text.GetData(), static_cast<size_t>(text.GetLength()));
  }
};

// Every command from 100 to 307 without a document, then with the demo package: the states
// the package's three pages and the control's defaults give.
TEST_F(ViewerCustomisationTest, CommandStatesWithAndWithoutTheDemoPackage) {
  Activate();
  SetParam(u"enableprinting", u"false");
  const std::set<int> withoutDocument{102, 136, 156, 188, 205, 219, 229, 230, 257, 260, 265};
  for (int id = 100; id <= 307; ++id) {
    if (withoutDocument.count(id) == 0) {
      EXPECT_EQ(State(id), kCommandNoDocument) << id;
    }
  }
  EXPECT_EQ(State(102), kCommandAvailable);
  EXPECT_EQ(State(205), kCommandNotOffered);
  SetParam(u"enablefileopen", u"false");
  EXPECT_EQ(State(102), kCommandSwitchedOff);
  EXPECT_EQ(UIState(102), 0);
  SetParam(u"enablefileopen", u"true");
  EXPECT_EQ(UIState(102), 1);

  PutFilename(DemoPackage());
  ASSERT_TRUE(control->IsDocumentLoaded());
  const struct {
    int id, state;
  } withPackage[] = {
      {99, 0},   {308, 0},  {102, 0}, {118, 2}, {128, 0}, {129, 4}, {133, 0}, {191, 0},
      {192, 4},  {197, 0},  {198, 4}, {201, 4}, {202, 4}, {205, 1}, {208, 0}, {224, 4},
      {257, 0},  {261, 4},  {109, 4}, {142, 4}, {186, 0}, {187, 0}, {185, 4},
  };
  for (const auto& c : withPackage) EXPECT_EQ(State(c.id), c.state) << c.id;
  SetParam(u"enableprinting", u"true");
  EXPECT_EQ(State(118), kCommandAvailable);
  EXPECT_EQ(UIState(118), 1);
  // States below 100 are the controller's: a shape tool needs an edit markup, the zoom tool
  // does not.
  LONG tool = -1;
  EXPECT_EQ(viewer->UIStateEnabled(12, &tool), S_OK);
  EXPECT_EQ(tool, 0);
  EXPECT_EQ(viewer->UIStateEnabled(3, &tool), S_OK);
  EXPECT_EQ(tool, 1);
}

TEST_F(ViewerCustomisationTest, TheHostsSetsAndAdjustments) {
  Activate();
  LONG value = -1;
  EXPECT_EQ(viewer->DisplayCtrl(0, 0), S_OK);
  EXPECT_EQ(viewer->CtrlDisplayed(0, &value), S_OK);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(viewer->DisplayCtrl(300, 1), S_OK);  // not hidden: nothing to show
  EXPECT_FALSE(control->GetCustomization()->IsCtrlHidden(300));
  EXPECT_EQ(viewer->DisplayCtrl(300, 0), S_OK);
  EXPECT_EQ(viewer->CtrlDisplayed(300, &value), S_OK);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(viewer->EnableCtrl(401, 0), S_OK);
  EXPECT_EQ(viewer->CtrlEnabled(401, &value), S_OK);
  EXPECT_EQ(value, 0);

  EXPECT_EQ(viewer->EnableAcceleratorKey(0x43 + kAcceleratorCtrl, 1, 0), S_OK);
  EXPECT_FALSE(control->GetCustomization()->IsAcceleratorKeyEnabled(0x101043));
  EXPECT_EQ(viewer->AcceleratorKeyEnabled(0x43 + kAcceleratorCtrl, 0, &value), S_OK);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(viewer->AcceleratorKeyEnabled(0x43 + kAcceleratorCtrl, 1, &value), S_OK);
  EXPECT_EQ(value, 0);

  const com::Bstr adjustment(
      u"<ApplyUIAdjustment><Enabled><ControlID>401</ControlID><ControlID>402</ControlID></Enabled>"
      u"<Shown><ControlID>300</ControlID></Shown></ApplyUIAdjustment>");
  EXPECT_EQ(viewer->ApplyUIAdjustment(adjustment.Get(), 0), S_OK);
  EXPECT_FALSE(control->GetCustomization()->IsCtrlDisabled(401));
  EXPECT_FALSE(control->GetCustomization()->IsCtrlDisabled(402));
  EXPECT_FALSE(control->GetCustomization()->IsCtrlHidden(300));
  EXPECT_EQ(viewer->ApplyUIAdjustment(com::Bstr(u"<not-an-adjustment").Get(), 0), E_INVALIDARG);
  EXPECT_EQ(viewer->ApplyUIAdjustment(com::Bstr(u"/no/such/adjustment.xml").Get(), 1), E_INVALIDARG);
}

// Members that run a command do nothing, and answer S_OK, while the command is not available;
// a file named while opening is switched off stays unopened.
TEST_F(ViewerCustomisationTest, MembersRunOnlyAvailableCommands) {
  Activate();
  driver.Answer(oxu::win::testing::Match::Caption(u"Open File"), {oxu::win::testing::Action::End(IDCANCEL)});
  SetParam(u"enablefileopen", u"false");
  EXPECT_EQ(viewer->RequestIntegrationFileIO(0), S_OK);
  EXPECT_EQ(driver.PendingAnswers(), 1u) << "no file dialog while opening files is switched off";
  // Nor does a file named open: the host hears that the load failed, and the about panel gives
  // way all the same.
  ASSERT_EQ(viewer->put_ShowAbout(1), S_OK);
  PutFilename(DemoPackage());
  EXPECT_FALSE(control->IsDocumentLoaded());
  EXPECT_EQ(log->Count(kFileLoaded), 0);
  EXPECT_EQ(log->Count(kFileLoadFailure), 1);
  LONG about = -1;
  ASSERT_EQ(viewer->get_ShowAbout(&about), S_OK);
  EXPECT_EQ(about, 0);
  SetParam(u"enablefileopen", u"true");
  EXPECT_EQ(viewer->RequestIntegrationFileIO(0), S_OK);
  EXPECT_EQ(driver.PendingAnswers(), 0u);

  PutFilename(DemoPackage());
  ASSERT_TRUE(control->IsDocumentLoaded());
  SHORT tool = 0;
  EXPECT_EQ(viewer->put_MouseTool(4), S_OK);
  EXPECT_EQ(viewer->get_MouseTool(&tool), S_OK);
  EXPECT_EQ(tool, 4);
  SetParam(u"enablezoomwindow", u"false");
  EXPECT_EQ(viewer->put_MouseTool(3), S_OK);  // the zoom window, switched off
  EXPECT_EQ(viewer->put_MouseTool(18), S_OK);  // a markup tool, with no markup open for editing
  EXPECT_EQ(viewer->get_MouseTool(&tool), S_OK);
  EXPECT_EQ(tool, 4);
}

// A switched-off shortcut does nothing; with Shift it is another shortcut.
TEST_F(ViewerCustomisationTest, SwitchedOffKeysDoNothing) {
  Activate();
  PutFilename(DemoPackage());
  ASSERT_EQ(GetFocus(), control->GetDocumentDrawingWindow()->GetHwnd());
  EXPECT_EQ(viewer->EnableAcceleratorKey(VK_NEXT, 1, 0), S_OK);
  driver.Key(VK_NEXT, 1);
  EXPECT_EQ(CurrentPage(), 1);
  driver.Key(VK_NEXT);
  EXPECT_EQ(CurrentPage(), 2);
  EXPECT_EQ(viewer->EnableAcceleratorKey(VK_PRIOR, 0, 0), S_OK);
  driver.Key(VK_PRIOR);
  EXPECT_EQ(CurrentPage(), 2);
  // A member whose command is switched off does nothing.
  SetParam(u"enableuserplacekeepers", u"false");
  EXPECT_EQ(viewer->AddViewPin(), S_OK);
  INT pins = -1, position = 0;
  EXPECT_EQ(viewer->GetViewPinsInfo(&pins, &position), S_OK);
  EXPECT_EQ(pins, 0) << "a switched-off command does nothing and answers S_OK";
}

TEST_F(ViewerCustomisationTest, ViewPinsAndHistoryThroughTheMembers) {
  Activate();
  PutFilename(DemoPackage());
  EXPECT_EQ(viewer->AddViewPin(), S_OK);
  driver.Key(VK_NEXT);
  driver.Advance(kOpeningAnimation);
  ASSERT_EQ(CurrentPage(), 2);
  EXPECT_EQ(viewer->AddViewPin(), S_OK);
  INT pins = 0, position = 0;
  EXPECT_EQ(viewer->GetViewPinsInfo(&pins, &position), S_OK);
  EXPECT_EQ(pins, 2);
  EXPECT_EQ(position, -1);
  EXPECT_EQ(viewer->GoToViewPin(0), S_OK);
  driver.Advance(kOpeningAnimation);
  EXPECT_EQ(CurrentPage(), 1);
  EXPECT_EQ(viewer->PreviousViewPin(), S_OK);
  driver.Advance(kOpeningAnimation);
  EXPECT_EQ(CurrentPage(), 2);

  // The page changes were recorded: back to the first page and forward again.
  EXPECT_GE(control->viewStates->GetHistoryCount(), 2);
  EXPECT_EQ(viewer->BackView(), S_OK);
  driver.Advance(kOpeningAnimation);
  EXPECT_EQ(CurrentPage(), 1);
  EXPECT_EQ(viewer->ForwardView(), S_OK);
  driver.Advance(kOpeningAnimation);
  EXPECT_EQ(CurrentPage(), 2);

  // A new document empties both lists.
  PutFilename(DemoPackage());
  EXPECT_EQ(viewer->GetViewPinsInfo(&pins, &position), S_OK);
  EXPECT_EQ(pins, 0);
  EXPECT_LE(control->viewStates->GetHistoryCount(), 1);
}

// Containers sealed with print and copy withheld, an expiry and a banner; the plain package.
TEST_F(ViewerCustomisationTest, RightsOfSealedContainersAndTheHostsRestrictions) {
  testsupport::ScratchFolder folder;
  const std::string withheld = SealDemoPackage(
      folder.path().string(), "withheld",
      R"(<RightFlags><Printing enable="false"/><CopyToClipboard enable="false"/></RightFlags>)");
  const std::string expiring =
      SealDemoPackage(folder.path().string(), "expiring", R"(<DateExpired enable="true" relativedays="30"/>)");
  const std::string bannered = SealDemoPackage(folder.path().string(), "bannered",
                                               "<IsoBanners><BottomCenter>CONFIDENTIAL</BottomCenter></IsoBanners>");
  const std::string open = SealDemoPackage(folder.path().string(), "open", "");
  Activate();
  CKestrolinInfo& rights = *control->GetRightsInfo();

  PutFilename(withheld);
  ASSERT_TRUE(control->IsDocumentLoaded());
  EXPECT_FALSE(rights.IsPrintingPermitted());
  EXPECT_FALSE(rights.IsCopyTextPermitted());
  EXPECT_TRUE(rights.IsMeasurementPermitted());
  EXPECT_FALSE(rights.IsFullyPermitted());
  EXPECT_EQ(State(118), kCommandNotPermitted);
  EXPECT_EQ(State(206), kCommandNotPermitted);
  EXPECT_EQ(State(147), kCommandNotPermitted);
  const std::u16string text = RightsText();
  EXPECT_EQ(text.substr(0, 23), u"Permitted Kestrolin\r\n\r\n");
  EXPECT_NE(text.find(u"Printing" + std::u16string(30, u' ') + u"\t\tNo\r\n"), std::u16string::npos) << text.size();
  EXPECT_NE(text.find(u"File Expires" + std::u16string(22, u' ') + u"\t\tNever\r\n"), std::u16string::npos);
  EXPECT_NE(text.find(u"File Password Protected\t\tNo"), std::u16string::npos);
  EXPECT_EQ(text.substr(text.size() - 2), u"No");
  driver.Answer(oxu::win::testing::Match::Caption(u"Kestrolin Settings"), {oxu::win::testing::Action::End(IDOK)});
  EXPECT_EQ(viewer->ShowKestrolinSettings(), S_OK);
  EXPECT_EQ(driver.PendingAnswers(), 0u) << "the rights were shown";

  PutFilename(expiring);
  ASSERT_TRUE(control->IsDocumentLoaded());
  EXPECT_TRUE(rights.IsDateExpiring());
  EXPECT_GT(rights.GetExpiryDate(), 0);
  EXPECT_FALSE(rights.IsFullyPermitted());
  EXPECT_EQ(RightsText().find(u"\t\tNever"), std::u16string::npos);

  PutFilename(bannered);
  ASSERT_TRUE(control->IsDocumentLoaded());
  EXPECT_TRUE(rights.IsPrintingPermitted());
  EXPECT_FALSE(rights.IsFullyPermitted()) << "every right granted, but a banner set";

  PutFilename(open);
  ASSERT_TRUE(control->IsDocumentLoaded());
  EXPECT_TRUE(rights.IsFullyPermitted());
  EXPECT_EQ(State(147), kCommandAvailable);
  // The host withdraws printing: it stays withdrawn for the next document, until lifted.
  EXPECT_EQ(viewer->put_KLPrintingEnabled(0), S_OK);
  EXPECT_EQ(State(118), kCommandNotPermitted);
  EXPECT_FALSE(rights.IsFullyPermitted());
  PutFilename(DemoPackage());
  EXPECT_FALSE(rights.IsPrintingPermitted());
  EXPECT_TRUE(rights.IsFullyPermitted()) << "a package that is no container";
  EXPECT_EQ(viewer->ShowKestrolinSettings(), S_OK);  // nothing to show: no dialog
  PutFilename(open);
  EXPECT_EQ(State(118), kCommandNotPermitted);
  EXPECT_EQ(viewer->put_KLPrintingEnabled(1), S_OK);
  EXPECT_EQ(State(118), kCommandAvailable);
  EXPECT_EQ(viewer->put_KLRepublishingEnabled(0), S_OK);
  EXPECT_EQ(State(147), kCommandNotPermitted);
}

}  // namespace
}  // namespace OXU::testing
