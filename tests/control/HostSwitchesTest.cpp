// The host's switches as a host sets them: the Allow properties over the parameter flags that
// the configuration keys set, and the KL rights over what a sealed container grants.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "control/ViewerControlFixture.h"
#include "control/services/CDLOXErrorManager.h"
#include "platform/win/dialogs/Dialogs.h"
#include "support/ScratchFolder.h"
#include "ui/shell/ZODSimpleMessageCtrl.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;

constexpr int kPrintCommand = 118;

class HostSwitchesTest : public ViewerControlTest {
 protected:
  LONG Allow(HRESULT (IOrlixClientXView_1::*getter)(LONG*)) {
    LONG value = -7;
    EXPECT_EQ((viewer.Get()->*getter)(&value), S_OK);
    return value;
  }
  void Parameters(const char16_t* block) {
    com::Bstr text{std::u16string_view(block)};
    ASSERT_EQ(viewer->put_OrlixXParams(text.Get()), S_OK);
  }
  testsupport::ScratchFolder folder;
};

TEST_F(HostSwitchesTest, AllowPropertiesShareTheKeysValues) {
  // Before the window exists nothing is refreshed, whatever is stored.
  EXPECT_EQ(viewer->put_AllowPrinting(1), S_OK);
  EXPECT_EQ(control->visibilityUpdates, 0);
  EXPECT_EQ(viewer->put_AllowPrinting(0), S_OK);
  EXPECT_EQ(Allow(&IOrlixClientXView_1::get_AllowPrinting), 0);
  Parameters(u"enableprinting=true");
  EXPECT_EQ(Allow(&IOrlixClientXView_1::get_AllowPrinting), 1);

  Open();
  const int updates = control->visibilityUpdates;
  EXPECT_EQ(viewer->put_AllowPrinting(1), S_OK);
  EXPECT_EQ(control->visibilityUpdates, updates) << "an equal value refreshes nothing";
  EXPECT_TRUE(control->IsCommandAvailable(kPrintCommand));
  EXPECT_EQ(viewer->put_AllowPrinting(0), S_OK);
  EXPECT_EQ(control->visibilityUpdates, updates + 1);
  EXPECT_FALSE(control->IsCommandAvailable(kPrintCommand));
  // -1 differs from a stored 1: it stores 1 again and refreshes.
  EXPECT_EQ(viewer->put_AllowPrinting(1), S_OK);
  EXPECT_EQ(viewer->put_AllowPrinting(-1), S_OK);
  EXPECT_EQ(control->visibilityUpdates, updates + 3);
  EXPECT_EQ(Allow(&IOrlixClientXView_1::get_AllowPrinting), 1);

  // Page control is a value no key reaches.
  EXPECT_EQ(viewer->put_AllowPageControl(0), S_OK);
  Parameters(u"allowpagecontrol=true\nenablepagecontrol=true");
  EXPECT_EQ(Allow(&IOrlixClientXView_1::get_AllowPageControl), 0);
  EXPECT_EQ(Allow(&IOrlixClientXView_1::get_AllowFind), 1);
}

class HostRightsTest : public HostSwitchesTest {
 protected:
  LONG Right(HRESULT (IOrlixClientXView_1::*getter)(LONG*)) { return Allow(getter); }
};

TEST_F(HostRightsTest, KLRightsJoinTheDocumentsGrantWithTheHostsFlag) {
  const std::string open = SealDemoPackage(folder.path().string(), "open", "");
  const std::string withheld =
      SealDemoPackage(folder.path().string(), "withheld",
                      R"(<RightFlags><Printing enable="false"/><CopyToClipboard enable="false"/></RightFlags>)");
  const std::string expiring =
      SealDemoPackage(folder.path().string(), "expiring", R"(<DateExpired enable="true" relativedays="30"/>)");

  // Before initialisation a host flag stays as it was.
  EXPECT_EQ(viewer->put_KLPrintingEnabled(0), S_OK);
  Activate();
  for (auto getter : {&IOrlixClientXView_1::get_KLPrintingEnabled, &IOrlixClientXView_1::get_KLCopyTextEnabled,
                      &IOrlixClientXView_1::get_KLDateExpiredEnabled, &IOrlixClientXView_1::get_KLRepublishingEnabled,
                      &IOrlixClientXView_1::get_KLDownloadOriginalEnabled})
    EXPECT_EQ(Right(getter), 0) << "no document, no right";
  // Without a document the rights box does not open (an unanswered box would fail the test).
  EXPECT_EQ(viewer->ShowKestrolinSettings(), S_OK);

  PutFilename(open);
  ASSERT_TRUE(control->IsDocumentLoaded());
  EXPECT_EQ(Right(&IOrlixClientXView_1::get_KLPrintingEnabled), 1);
  EXPECT_EQ(viewer->put_KLPrintingEnabled(0), S_OK);
  EXPECT_EQ(Right(&IOrlixClientXView_1::get_KLPrintingEnabled), 0);
  EXPECT_EQ(viewer->put_KLPrintingEnabled(1), S_OK);
  EXPECT_EQ(Right(&IOrlixClientXView_1::get_KLPrintingEnabled), 1);
  EXPECT_EQ(Right(&IOrlixClientXView_1::get_KLDateExpiredEnabled), 0);
  EXPECT_EQ(Right(&IOrlixClientXView_1::get_KLRepublishingEnabled), 1);

  // A page's text is refused where copying is: an empty answer and the control's error.
  const auto pageText = [&] {
    BSTR text = SysAllocString(u"stale");
    EXPECT_EQ(viewer->TextSel_GetPageText(1, &text), S_OK);
    std::u16string result(com::BstrView(text));
    SysFreeString(text);
    return result;
  };
  EXPECT_NE(pageText().find(u"Visitor record"), std::u16string::npos);
  PutFilename(withheld);
  EXPECT_EQ(Right(&IOrlixClientXView_1::get_KLPrintingEnabled), 0);
  EXPECT_EQ(Right(&IOrlixClientXView_1::get_KLCopyTextEnabled), 0);
  EXPECT_EQ(Right(&IOrlixClientXView_1::get_KLMarkupEnabled), 1);
  const int errors = control->GetErrorManager()->CountUnshownErrors();
  EXPECT_EQ(pageText(), u"");
  EXPECT_EQ(control->GetErrorManager()->CountUnshownErrors(), errors + 1);

  PutFilename(expiring);
  EXPECT_EQ(Right(&IOrlixClientXView_1::get_KLDateExpiredEnabled), 1) << "the host has no setter to refuse it";

  // The rights box lists the document's rights; its picture is a valid PNG.
  const std::string picture = folder.Native("rights.png");
  std::u16string shown;
  driver.Answer(Match::Dialog(ZODSimpleMessageCtrl::kTemplate),
                {Action::Run([&](HWND dialog) {
                   char16_t text[2048] = {};
                   GetDlgItemTextW(dialog, ZODSimpleMessageCtrl::kText, text, 2048);
                   shown = text;
                   EXPECT_TRUE(driver.RenderToPng(dialog, picture));
                 }),
                 Action::Click(ZODSimpleMessageCtrl::kClose)});
  EXPECT_EQ(viewer->ShowKestrolinSettings(), S_OK);
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_NE(shown.find(u"Printing"), std::u16string::npos);
  EXPECT_NE(shown.find(u"Password"), std::u16string::npos);
  EXPECT_EQ(std::system(("pngcheck -q " + picture + " >/dev/null").c_str()), 0);
}

}  // namespace
}  // namespace OXU::testing
