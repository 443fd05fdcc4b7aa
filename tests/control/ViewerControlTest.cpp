// The viewer control as a host meets it: made by the module's class factory, sited in a host
// window, told a file name before or after its window exists, and taken down with a document
// open; and the names of files that documents refer to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "control/CDocumentDrawingWnd.h"
#include "control/services/CDLOXErrorManager.h"
#include "control/services/COXErrorDlg.h"
#include "control/ViewerControlFixture.h"
#include "platform/win/Win.h"
#include "platform/win/dialogs/Dialogs.h"
#include "support/ScratchFolder.h"
#include "ui/shell/CInfobarCtrl.h"

namespace OXU::testing {
namespace {

constexpr DISPID kRequestInfoMessageDisplay = 49;
constexpr DISPID kRequestInfoMessageDisplayEx = 113;
// The OK button of the error dialog.
constexpr int kErrorOk = 925;

TEST_F(ViewerControlTest, StartsWithoutDocument) {
  EXPECT_EQ(Get(&IOrlixClientXView_1::get_Filename), u"No File Loaded");
  EXPECT_EQ(Get(&IOrlixClientXView_1::get_CompareFilename), u"No File Loaded");
  EXPECT_EQ(Get(&IOrlixClientXView_1::get_ErrorMessage), u"No Error");
  EXPECT_TRUE(log->events.empty());
}

TEST_F(ViewerControlTest, NameGivenBeforeTheWindowOpensOnceChildWindowsExist) {
  PutFilename(DemoPackage());
  EXPECT_TRUE(log->events.empty());
  bool drawingWindowAtLoad = false;
  log->onEvent = [&](const EventLog::Event& event) {
    if (event.id == kFileLoaded) drawingWindowAtLoad = control->GetDocumentDrawingWindow() != nullptr;
  };
  Activate();
  ASSERT_EQ(log->Ids(), (std::vector<DISPID>{kControlInitialized, kFileLoaded}));
  EXPECT_TRUE(drawingWindowAtLoad);
  EXPECT_EQ(log->events[1].text, Wide(DemoPackage()).GetData());
  EXPECT_EQ(Get(&IOrlixClientXView_1::get_Filename), Wide(DemoPackage()).GetData());

  // The view shows the page: dark ink inside the document area.
  const HWND drawing = control->GetDocumentDrawingWindow()->GetHwnd();
  RECT area{};
  GetClientRect(drawing, &area);
  int dark = 0;
  for (int y = 0; y < area.bottom; y += 2) {
    for (int x = 0; x < area.right; x += 2) {
      const COLORREF c = driver.Pixel(drawing, POINT{x, y});
      if (GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80) ++dark;
    }
  }
  EXPECT_GT(dark, 20);
}

TEST_F(ViewerControlTest, EachWindowCreationFiresControlInitializedWithANewIdentifier) {
  std::set<long> ids;
  constexpr int kCreations = 12;
  for (int i = 0; i < kCreations; ++i) {
    Activate();
    site->Detach();
  }
  ASSERT_EQ(log->Ids().size(), static_cast<size_t>(kCreations));
  for (const auto& event : log->events) {
    EXPECT_EQ(event.id, kControlInitialized);
    EXPECT_GE(event.number, 32);
    EXPECT_LE(event.number, 126);
    ids.insert(event.number);
  }
  EXPECT_GT(ids.size(), 1u);  // drawn anew each time
}

TEST_F(ViewerControlTest, ClosingTheWindowClosesTheDocumentWithoutAskingAndResetsTheTimeZone) {
  Activate();
  PutFilename(DemoPackage());
  ASSERT_TRUE(control->IsDocumentLoaded());
  setenv("TZ", "Pacific/Auckland", 1);
  site->Detach();
  driver.PumpUntilIdle();
  EXPECT_EQ(log->Ids(), (std::vector<DISPID>{kControlInitialized, kFileLoaded, kFileClosed}));
  EXPECT_FALSE(control->IsDocumentLoaded());
  EXPECT_EQ(std::getenv("TZ"), nullptr);
}

TEST_F(ViewerControlTest, UnsupportedKindFailsWithError15) {
  Activate();
  testsupport::ScratchFolder folder;
  const std::string path = folder.Native("notes.qqq");
  std::ofstream(path) << "not a document";
  driver.Answer(oxu::win::testing::Match::Dialog(COXErrorDlg::kTemplate), {oxu::win::testing::Action::Click(kErrorOk)});
  PutFilename(path);
  // The host hears of the failure, then is offered the error before the dialog shows it.
  EXPECT_EQ(log->Ids(), (std::vector<DISPID>{kControlInitialized, kFileLoadFailure, kRequestInfoMessageDisplay,
                                             kRequestInfoMessageDisplayEx}));
  EXPECT_EQ(log->events[1].text, Wide(path).GetData());
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_FALSE(control->IsDocumentLoaded());
  EXPECT_EQ(Get(&IOrlixClientXView_1::get_Filename), u"No File Loaded");
}

// oxu-open opens files as the control does. For each kind both open it (with as many pages),
// or both refuse it with the same dialogs; a refusal leaves its error in ErrorMessage.
TEST_F(ViewerControlTest, OpensAndRefusesEachKindAsOxuOpenDoes) {
  Activate();
  testsupport::ScratchFolder folder;
  const std::string demo = DemoPackage().substr(0, DemoPackage().rfind('/'));
  const std::string plain = folder.Native("plain");
  ASSERT_EQ(std::system(("'" OXU_GENERATE "' '" OXU_DEMO_SOURCE "' '" + plain + "' --plain >/dev/null").c_str()), 0);
  std::ofstream{folder.Native("empty.bin")};
  std::ofstream(folder.Native("broken.xdl")) << "not an index";
  std::ofstream(folder.Native("broken.zdl")) << "not a page";
  const struct {
    const char* kind;
    std::string path;
    bool opens;
  } cases[] = {
      {"package", DemoPackage(), true},
      {"compressed page file", demo + "/Page0.zdl", true},
      {"plain page file", plain + "/Page2.dl", true},
      {"container", SealDemoPackage(folder.path().string(), "open", ""), true},
      {"the test loader's source", OXU_DEMO_SOURCE, true},
      {"empty file", folder.Native("empty.bin"), false},
      {"broken index", folder.Native("broken.xdl"), false},
      {"broken page file", folder.Native("broken.zdl"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + ": " + c.path);
    const std::string printed = folder.Native("open.txt");
    const int status = std::system(("'" OXU_OPEN "' '" + c.path + "' >'" + printed + "'").c_str());
    std::ifstream in(printed);
    std::string line;
    int pages = 0;
    int dialogs = 0;
    while (std::getline(in, line)) {
      if (line.rfind("opened: ", 0) == 0) pages = std::atoi(line.c_str() + line.rfind(", ", line.find(" pages")) + 2);
      if (line.rfind("dialog ", 0) != 0) continue;
      // The control shows the same dialog: OK answers it.
      const std::string caption = line.substr(line.find(": ") + 2);
      ++dialogs;
      driver.Answer(oxu::win::testing::Match::Caption(std::u16string(caption.begin(), caption.end())),
                    {oxu::win::testing::Action::Run([](HWND dialog) {
                      EndDialog(dialog, GetDlgItem(dialog, kErrorOk) != nullptr ? kErrorOk : IDOK);
                    })});
    }
    EXPECT_EQ(status == 0, c.opens) << "oxu-open";
    PutFilename(c.path);
    EXPECT_EQ(driver.PendingAnswers(), 0u) << "the control showed fewer dialogs than oxu-open's " << dialogs;
    INT total = 0;
    EXPECT_EQ(viewer->get_TotalPages(&total), S_OK);
    EXPECT_EQ(control->IsDocumentLoaded(), c.opens);
    EXPECT_EQ(total, pages);
    const std::u16string error = Get(&IOrlixClientXView_1::get_ErrorMessage);
    if (c.opens) {
      EXPECT_EQ(error, u"No Error");
    } else {
      EXPECT_NE(error, u"No Error");
      EXPECT_FALSE(error.empty());
    }
  }
}

TEST_F(ViewerControlTest, HostMarkingTheControlSafeForUntrustedCallersKeepsLocalFilesAway) {
  auto safety = com::ComPtr<IObjectSafety>::QueryFrom(unknown.Get());
  ASSERT_TRUE(safety);
  EXPECT_EQ(safety->SetInterfaceSafetyOptions(IOrlixClientXView_1::iid, INTERFACESAFE_FOR_UNTRUSTED_CALLER,
                                              INTERFACESAFE_FOR_UNTRUSTED_CALLER),
            S_OK);
  DWORD supported = 0, enabled = 0;
  EXPECT_EQ(safety->GetInterfaceSafetyOptions(IOrlixClientXView_1::iid, &supported, &enabled), S_OK);
  EXPECT_EQ(enabled, static_cast<DWORD>(INTERFACESAFE_FOR_UNTRUSTED_CALLER));
  Activate();
  PutFilename(DemoPackage());
  EXPECT_EQ(log->Ids(), (std::vector<DISPID>{kControlInitialized, kFileLoadFailure}));
  EXPECT_FALSE(control->IsDocumentLoaded());
}

TEST_F(ViewerControlTest, ModuleStaysWhileAControlLives) {
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
  viewer.Reset();
  unknown.Reset();
  control = nullptr;
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

// Names that documents give for the files they refer to join the document's folder only when
// they stay inside it.
TEST_F(ViewerControlTest, ReferencedFilesStayInsideTheDocumentFolder) {
  Activate();
  testsupport::ScratchFolder folder;
  std::ofstream(folder.Native("part.dl")) << "x";
  std::filesystem::create_directories(folder.Native("sub"));
  std::ofstream(folder.Native("sub/part.dl")) << "x";
  const std::string document = folder.Native("Index.xdl");
  const struct {
    const char* name;
    bool found;
  } cases[] = {
      {"part.dl", true},         {"sub/part.dl", true},   {"sub\\..\\part.dl", false}, {"../part.dl", false},
      {"/etc/passwd", false},    {"\\etc\\passwd", false}, {"c:part.dl", false},        {"http://host/part.dl", false},
      {"file:///etc/passwd", false}, {"missing.dl", false},
  };
  for (const auto& c : cases) {
    char16_t buffer[512] = u"untouched";
    const bool found =
        control->FindReferencedFile(Wide(document).GetData(), Wide(c.name).GetData(), buffer, 512, false);
    EXPECT_EQ(found, c.found) << c.name;
    if (found) EXPECT_EQ(std::u16string(buffer), Wide(folder.Native(c.name)).GetData()) << c.name;
    else EXPECT_EQ(buffer[0], u'\0') << c.name;
  }
  // A refused name is reported as warning 17.
  bool reported = false;
  for (const CDLOXError& error : control->GetErrorManager()->GetErrors()) reported |= error.GetCode() == 17;
  EXPECT_TRUE(reported);
}

// In integration mode a busy animation of an open document stops while a referenced file is
// fetched, and plays on only when the file came.
TEST_F(ViewerControlTest, AReferencedFileFetchPausesTheBusyAnimation) {
  Open();
  testsupport::ScratchFolder folder;
  std::ofstream(folder.Native("part.dl")) << "x";
  const DLString document = Wide(folder.Native("Index.xdl"));
  control->integrationMode = true;
  const struct {
    const char* name;
    bool playsOn;
  } cases[] = {{"part.dl", true}, {"missing.dl", false}};
  for (const auto& c : cases) {
    control->StartBusyAnimation();
    ASSERT_TRUE(control->infoBar->IsAnimating());
    char16_t buffer[512] = u"";
    EXPECT_EQ(control->FindReferencedFile(document.GetData(), Wide(c.name).GetData(), buffer, 512, false), c.playsOn);
    EXPECT_EQ(control->infoBar->IsAnimating(), c.playsOn) << c.name;
  }
  control->StopBusyAnimation();
  control->integrationMode = false;
}

}  // namespace
}  // namespace OXU::testing
