// The host's theme and extension on the live control: built-in themes by name, documents that
// do not read leaving the current ones, failures reported, files refused to untrusted hosts, and
// the drop-down part of a button without a delegate reported to the host.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "control/ViewerControlFixture.h"
#include "support/CommandOutput.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScratchFolder.h"
#include "support/TransferLimitsGuard.h"
#include "support/VariableScope.h"
#include "support/XServer.h"
#include "foundation/WarningList.h"
#include "platform/com/Bstr.h"
#include "platform/kernel/utf16_path.h"
#include "ui/shell/COXControlContainer.h"
#include "ui/shell/COXTBButton.h"
#include "ui/shell/CPanelContainerCtrl.h"
#include "ui/shell/CTaskbarCtrl.h"
#include "ui/markup/CMrkbarCtrl.h"

namespace OXU::testing {
namespace {

constexpr DISPID kCustomButtonInvoked = 92;
constexpr DISPID kCustomButtonDropInvoked = 93;

class ViewerThemeTest : public ViewerControlTest {
 protected:
  HRESULT ApplyTheme(const std::u16string& data, LONG kind) {
    return viewer->ApplyColorCustomization(com::Bstr(data).Get(), kind);
  }
  HRESULT ApplyExtension(const std::u16string& data) {
    return viewer->ApplyCustomButtons(com::Bstr(data).Get(), 0);
  }
  static std::u16string ExtensionWithDelegate(const char* delegate) {
    return kernel::FromUtf8(
        std::string("<extension schema-version=\"7.0.0\" locale=\"en-US\"><controls><button xid=\"40\"/>"
                    "<drop-down-button xid=\"41\" arrow-direction=\"down\" delegate-xid=\"") +
        delegate +
        "\"/></controls><layout><container name=\"TaskBar\"><placement-relative xid=\"41\" alignment=\"left\"/>"
        "</container></layout></extension>");
  }
};

TEST_F(ViewerThemeTest, BuiltInThemesByNameAndThemesThatDoNotReadKeepTheCurrentOne) {
  Activate();
  BSTR names = nullptr;
  ASSERT_EQ(viewer->EnumerateSkinNames(&names), S_OK);
  const std::string listed = kernel::ToUtf8(com::BstrView(names));
  SysFreeString(names);
  EXPECT_EQ(listed.rfind("Black<|>Black Light<|>Black Dark<|>", 0), 0u) << listed;
  size_t count = 1;
  for (size_t at = listed.find("<|>"); at != std::string::npos; at = listed.find("<|>", at + 3)) ++count;
  EXPECT_EQ(count, 24u);

  EXPECT_EQ(ApplyTheme(u"black dark", 2), S_OK);
  EXPECT_EQ(control->theme.name, u"Black Dark");
  // A theme that does not read changes nothing, and the member ends quietly.
  for (const auto& [data, source] : std::vector<std::pair<std::u16string, LONG>>{
           {u"No Such Theme", 2}, {u"<theme name=\"x\"><regions><region/></regions></theme>", 1},
           {u"/no/such/theme.xml", 0}, {u"black", 7}, {u"<bad", 1}})
    EXPECT_EQ(ApplyTheme(data, source), S_OK) << kernel::ToUtf8(data);
  EXPECT_EQ(control->theme.name, u"Black Dark");
  EXPECT_EQ(control->theme.regions.size(), 13u);
  EXPECT_EQ(ApplyTheme(u"<theme name=\"Plain\" schema-version=\"7.0.0\" locale=\"en-US\"/>", 1), S_OK);
  EXPECT_EQ(control->theme.name, u"Plain");
}

// A user's theme file that is cut short, of another kind or hostile (nested without end, or
// entities that would grow a billion-fold) leaves the built-in Black in place, and the control
// opens the document as usual.
std::string DamagedTheme(int kind) {
  switch (kind) {
    case 0: return "<theme name=\"Mine\" schema-version=\"7.0.0\"><regions><region";
    case 1: return std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    case 2: {
      std::string deep = "<theme name=\"Mine\" schema-version=\"7.0.0\">";
      for (int level = 0; level < 100000; ++level) deep += "<regions>";
      return deep + "</theme>";
    }
    default: {
      std::string bomb = "<!DOCTYPE theme [<!ENTITY e0 \"laugh\">";
      for (int level = 1; level < 10; ++level) {
        bomb += "<!ENTITY e" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i) bomb += "&e" + std::to_string(level - 1) + ";";
        bomb += "\">";
      }
      return bomb + "]><theme name=\"&e9;\" schema-version=\"7.0.0\"/>";
    }
  }
}

// The control opened with the text as OrlixClientTheme.xml in the user's settings folder.
class UserThemeTest : public ViewerControlTest {
 protected:
  void OpenWithUserTheme(const std::string& text) {
    const std::string settings = profile.Native("OXU/Orlix! Client 1");
    ASSERT_EQ(std::system(("mkdir -p '" + settings + "'").c_str()), 0);
    std::ofstream(settings + "/OrlixClientTheme.xml", std::ios::binary) << text;
    // The control chooses its settings folder when it is made.
    const testsupport::VariableScope folder("XDG_CONFIG_HOME", profile.path().string());
    ReplaceControl();
    Open();
  }
  testsupport::ScratchFolder profile;
};

TEST_F(UserThemeTest, AnIntactFileReplacesTheBuiltInTheme) {
  OpenWithUserTheme("<theme name=\"Mine\" schema-version=\"7.0.0\" locale=\"en-US\"/>");
  EXPECT_EQ(control->theme.name, u"Mine");
}

class DamagedUserThemeTest : public UserThemeTest, public ::testing::WithParamInterface<int> {};

TEST_P(DamagedUserThemeTest, LeavesTheBuiltInTheme) {
  OpenWithUserTheme(DamagedTheme(GetParam()));
  EXPECT_EQ(control->theme.name, u"Black");
  EXPECT_EQ(control->theme.regions.size(), 13u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedUserThemeTest, ::testing::Range(0, 4));

// The warning goes to the debugger's output, which reaches standard error while a tracer is
// attached: oxu-host under strace names the damaged file there once, and opens the document.
TEST(UserThemeWarningTest, NamesTheDamagedFileOnce) {
  OXU_NEED_PROGRAM("strace", "strace");
  if (std::system("strace -o /dev/null true 2>/dev/null") != 0) GTEST_SKIP() << "processes cannot be traced here";
  testsupport::ScratchFolder folder;
  const std::string settings = folder.Native("profile/OXU/Orlix! Client 1");
  ASSERT_EQ(std::system(("mkdir -p '" + settings + "'").c_str()), 0);
  const std::string theme = settings + "/OrlixClientTheme.xml";
  std::ofstream(theme, std::ios::binary) << DamagedTheme(0);
  std::ofstream(folder.Native("open.txt"))
      << "create OrlixClientX.OrlixClientXView_1 640 480\nput Filename \"demo/Index.xdl\"\npump 600\nget TotalPages\n";
  const std::string host = std::string("'") + OXU_HOST + "' --registry registry ";
  const std::string command = "cd '" + folder.Native("") + "' && '" + OXU_GENERATE + "' '" OXU_DEMO_SOURCE "' demo >/dev/null && " +
                              host + "--register '" + OXU_CONTROL + "' >/dev/null && XDG_CONFIG_HOME='" +
                              folder.Native("profile") + "' strace -f -o /dev/null " + host +
                              "open.txt 2>errors.txt";
  const std::string printed = testsupport::CommandOutput(command);
  EXPECT_NE(printed.find("TotalPages = 3"), std::string::npos) << printed;
  const std::string errors = testsupport::CommandOutput("cat '" + folder.Native("errors.txt") + "'");
  const std::string warning = "The theme file " + theme + " was not applied";
  const size_t first = errors.find(warning);
  EXPECT_NE(first, std::string::npos) << errors;
  EXPECT_EQ(errors.find(warning, first + 1), std::string::npos) << errors;
}

TEST_F(ViewerThemeTest, AnExtensionWhoseDelegateFailsIsReportedAndRegistersNothing) {
  Activate();
  EXPECT_EQ(ApplyExtension(ExtensionWithDelegate("40")), S_OK);
  EXPECT_TRUE(control->delegates.Contains(41));
  for (const char* delegate : {"-1", "99"}) {
    EXPECT_EQ(ApplyExtension(ExtensionWithDelegate(delegate)), S_OK) << delegate;
    EXPECT_EQ(control->delegates.Size(), 0u);
  }
  // A document that does not read leaves the extension it would have replaced.
  ASSERT_EQ(ApplyExtension(ExtensionWithDelegate("40")), S_OK);
  for (const char16_t* text : {u"<extension><toolbar/></extension>", u"<bad"})
    EXPECT_EQ(ApplyExtension(text), S_OK) << kernel::ToUtf8(text);
  ASSERT_TRUE(control->extension);
  EXPECT_EQ(control->extension->controls.size(), 2u);
}

TEST_F(ViewerThemeTest, TheDropDownPartReachesTheHost) {
  Activate();
  ASSERT_EQ(ApplyExtension(ExtensionWithDelegate("40")), S_OK);
  SendMessageW(control->Window(), kMessageContextMenu, 0, 41);
  SendMessageW(control->Window(), kMessageContextMenu, 0, 77);
  const std::vector<DISPID> ids = log->Ids();
  ASSERT_GE(ids.size(), 2u);
  EXPECT_EQ(ids[ids.size() - 2], kCustomButtonInvoked);
  EXPECT_EQ(log->events[log->events.size() - 2].number, 40) << "the delegate button is invoked";
  EXPECT_EQ(ids.back(), kCustomButtonDropInvoked);
  EXPECT_EQ(log->events.back().number, 77) << "a button without a delegate reports its drop";
}

// Delegation is one step: a drop-down button that delegates to itself, and two that delegate to
// each other, each raise their delegate's xid once for a click on the arrow, and nothing loops.
TEST_F(ViewerThemeTest, DelegatesThatLoopRaiseTheirDelegateOnce) {
  Activate();
  ASSERT_EQ(ApplyExtension(
                u"<extension schema-version=\"7.0.0\" locale=\"en-US\"><controls>"
                u"<drop-down-button xid=\"41\" arrow-direction=\"down\" delegate-xid=\"41\"/>"
                u"<drop-down-button xid=\"42\" arrow-direction=\"down\" delegate-xid=\"43\"/>"
                u"<drop-down-button xid=\"43\" arrow-direction=\"down\" delegate-xid=\"42\"/></controls><layout>"
                u"<container name=\"TaskBar\"><placement-relative xid=\"41\" alignment=\"left\"/>"
                u"<placement-relative xid=\"42\" alignment=\"left\"/><placement-relative xid=\"43\" alignment=\"left\"/>"
                u"</container></layout></extension>"),
            S_OK);
  EXPECT_EQ(control->delegates.Size(), 3u);
  for (const auto& [button, delegate] : {std::pair{41, 41}, {42, 43}, {43, 42}}) {
    const size_t before = log->events.size();
    SendMessageW(control->Window(), kMessageContextMenu, 0, button);
    ASSERT_EQ(log->events.size(), before + 1) << button;
    EXPECT_EQ(log->events.back().id, kCustomButtonInvoked) << button;
    EXPECT_EQ(log->events.back().number, delegate) << button;
  }
}

// Buttons placed on the side panels and a picture that names no file: the task bar's button is
// applied without a picture, each panel opens with what it can hold, and a second extension
// leaves no button of the first anywhere.
TEST_F(ViewerThemeTest, ButtonsOnThePanelsAndAMissingPictureLeaveTheRestApplied) {
  Open();
  std::string controls, panels;
  int xid = 9300;
  for (const char* panel : {"VerifyPanel", "ThumbnailPanel", "ChangemarkPanel", "MeasurePanel", "BookmarkPanel",
                            "PanelTabBackground", "PanelOpenCloseBar"}) {
    controls += "<button xid=\"" + std::to_string(++xid) + "\" label=\"On panel\"/>";
    panels += std::string("<container name=\"") + panel + "\"><placement-relative xid=\"" + std::to_string(xid) +
              "\" alignment=\"left\"/></container>";
  }
  testsupport::ScratchFolder pictures;
  const std::string missing = pictures.Native("no-such-picture.png");
  GetWarningList().Clear();
  ASSERT_EQ(ApplyExtension(kernel::FromUtf8(
                "<extension schema-version=\"7.0.0\" locale=\"en-US\"><controls><button xid=\"9200\" label=\"Stamp\">"
                "<image-light>" + missing + "</image-light><image-dark>" + missing + "</image-dark></button>" +
                controls + "</controls><layout><container name=\"TaskBar\"><placement-relative xid=\"9200\" "
                "alignment=\"left\"/></container>" + panels + "</layout></extension>")),
            S_OK);
  auto* stamp = dynamic_cast<COXTBButton*>(control->taskBar->FindControl(9200, false));
  ASSERT_NE(stamp, nullptr);
  EXPECT_TRUE(stamp->PictureForDarkRegion().IsEmpty());
  // Named once for both pictures, with the button and the reason.
  const std::vector<DLWarning> warnings = GetWarningList().TakeEntries();
  ASSERT_EQ(warnings.size(), 1u);
  const std::u16string warning = warnings[0].message.GetData();
  EXPECT_NE(warning.find(kernel::FromUtf8(missing)), std::u16string::npos);
  EXPECT_NE(warning.find(u"9200"), std::u16string::npos);
  EXPECT_NE(warning.find(u"there is no such file"), std::u16string::npos);
  EXPECT_TRUE(IsWindowVisible(stamp->GetWindow()));
  for (LONG panel = 0; panel < CPanelContainerCtrl::kPanelCount; ++panel) {
    EXPECT_EQ(viewer->SetDisplayPanel(panel, 1), S_OK) << panel;
    driver.PumpUntilIdle();
  }
  const auto placed = [&](int id) {
    for (COXControlContainer* container : control->containers)
      if (const COXControl* button = container->FindControl(id, true); button != nullptr && button->external) return true;
    return false;
  };
  const auto anyFirstButton = [&] {
    for (int id = 9200; id <= xid; ++id)
      if (placed(id)) return true;
    return false;
  };
  // The thumbnail and bookmark panels hold their buttons; a panel that holds no buttons drops its own.
  EXPECT_TRUE(placed(9302));
  EXPECT_TRUE(placed(9305));
  ASSERT_EQ(ApplyExtension(u"<extension schema-version=\"7.0.0\" locale=\"en-US\"><controls><button xid=\"9060\"/>"
                           u"</controls><layout><container name=\"TaskBar\"><placement-relative xid=\"9060\" "
                           u"alignment=\"left\"/></container></layout></extension>"),
            S_OK);
  EXPECT_FALSE(anyFirstButton());
  EXPECT_TRUE(placed(9060));
}

// Twenty buttons whose pictures come from a server that takes each connection and never
// answers: the first download waits out its bound, the others are not asked for, every button is
// placed, and one warning names the picture and the reason. The next apply asks again.
TEST_F(ViewerThemeTest, PicturesFromAStallingServerHoldTheApplyUpOnce) {
  Activate();
  testsupport::LoopbackHttpServer server;
  constexpr int kButtons = 20;
  std::string controls, placements;
  for (int i = 0; i < kButtons; ++i) {
    const std::string path = "/p" + std::to_string(i) + ".png";
    server.Handle(path, [](const testsupport::HttpRequest&) {
      return testsupport::HttpResponse::Ok("").After(std::chrono::minutes(10));
    });
    const std::string xid = std::to_string(9400 + i);
    controls += "<button xid=\"" + xid + "\" label=\"B\"><image-light>" + server.Url(path) + "</image-light></button>";
    placements += "<placement-relative xid=\"" + xid + "\" alignment=\"left\"/>";
  }
  const std::u16string extension = kernel::FromUtf8(
      "<extension schema-version=\"7.0.0\" locale=\"en-US\"><controls>" + controls +
      "</controls><layout><container name=\"TaskBar\">" + placements + "</container></layout></extension>");
  // A stalled transfer ends after one second without a byte instead of the usual half minute.
  const testsupport::TransferLimitsGuard limitsGuard;
  net::TransferLimits limits = net::GetTransferLimits();
  limits.slowSeconds = 1;
  net::SetTransferLimits(limits);
  GetWarningList().Clear();
  ASSERT_EQ(ApplyExtension(extension), S_OK);
  EXPECT_EQ(server.Requests().size(), 1u);
  for (int i = 0; i < kButtons; ++i) EXPECT_NE(control->taskBar->FindControl(9400 + i, false), nullptr) << i;
  const std::vector<DLWarning> warnings = GetWarningList().TakeEntries();
  ASSERT_EQ(warnings.size(), 1u);
  const std::u16string warning = warnings[0].message.GetData();
  EXPECT_NE(warning.find(kernel::FromUtf8(server.Url("/p"))), std::u16string::npos) << kernel::ToUtf8(warning);
  EXPECT_NE(warning.find(u"Nothing more is asked of"), std::u16string::npos) << kernel::ToUtf8(warning);
  ASSERT_EQ(ApplyExtension(extension), S_OK);
  EXPECT_EQ(server.Requests().size(), 2u) << "the next apply forgot the failure";
}

// A custom-button file whose button names a picture that is missing, damaged or far too wide for
// a button: the button comes without it, the built-in buttons keep theirs, and one warning names
// the picture and why.
TEST_F(ViewerThemeTest, APictureThatCannotBeShownLeavesTheBuiltInPicturesAndIsNamedOnce) {
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  driver.PumpUntilIdle();
  testsupport::ScratchFolder folder;
  const std::string damaged = folder.Native("damaged.png");
  testsupport::WriteBytes(damaged, std::string("\x89PNG\r\n\x1a\n", 8) + "not the rest of a picture");
  const std::string wide = folder.Native("wide.png");
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 20000, 1);
  ASSERT_EQ(cairo_surface_write_to_png(surface, wide.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(surface);
  struct Case {
    std::string picture;
    const char16_t* reason;
  };
  int xid = 9400;
  for (const Case& c : {Case{folder.Native("missing.png"), u"there is no such file"},
                        Case{damaged, u"the file is no picture this viewer reads"},
                        Case{wide, u"the file is no picture this viewer reads"}}) {
    SCOPED_TRACE(c.picture);
    ++xid;
    const std::string buttons = folder.Native("buttons" + std::to_string(xid) + ".xml");
    std::ofstream(buttons) << "<extension schema-version=\"7.0.0\" locale=\"en-US\"><controls><button xid=\"" << xid
                           << "\" label=\"Stamp\"><image-light>" << c.picture << "</image-light><image-dark>" << c.picture
                           << "</image-dark></button></controls><layout><container name=\"MarkupTools\">"
                           << "<placement-relative xid=\"" << xid << "\" alignment=\"left\"/></container></layout></extension>";
    GetWarningList().Clear();
    ASSERT_EQ(viewer->ApplyCustomButtons(com::Bstr(kernel::FromUtf8(buttons)).Get(), 1), S_OK);
    auto* button = dynamic_cast<COXTBButton*>(control->markupToolsBar->FindControl(xid, false));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->PictureForDarkRegion().IsEmpty());
    EXPECT_TRUE(button->PictureForLightRegion().IsEmpty());
    const std::vector<DLWarning> warnings = GetWarningList().TakeEntries();
    ASSERT_EQ(warnings.size(), 1u);
    const std::u16string warning = warnings[0].message.GetData();
    EXPECT_NE(warning.find(kernel::FromUtf8(c.picture)), std::u16string::npos) << kernel::ToUtf8(warning);
    EXPECT_NE(warning.find(c.reason), std::u16string::npos) << kernel::ToUtf8(warning);
    EXPECT_TRUE(control->markupToolsBar->MissingPictures().empty());
    EXPECT_TRUE(control->taskBar->MissingPictures().empty());
  }
}

TEST_F(ViewerThemeTest, UntrustedHostsMayNotNameFiles) {
  auto safety = com::ComPtr<IObjectSafety>::QueryFrom(unknown.Get());
  ASSERT_TRUE(safety);
  ASSERT_EQ(safety->SetInterfaceSafetyOptions(IOrlixClientXView_1::iid, INTERFACESAFE_FOR_UNTRUSTED_CALLER,
                                              INTERFACESAFE_FOR_UNTRUSTED_CALLER),
            S_OK);
  Activate();
  EXPECT_EQ(ApplyTheme(u"/etc/passwd", 0), E_ACCESSDENIED);
  EXPECT_EQ(viewer->ApplyCustomButtons(com::Bstr(u"/etc/passwd").Get(), 1), E_ACCESSDENIED);
  EXPECT_EQ(control->CustomisationImageSources(), Extensibility::ImageSources::kUrlsAndControlFolder);
  EXPECT_EQ(ApplyTheme(u"Black", 2), S_OK);
}

}  // namespace
}  // namespace OXU::testing
