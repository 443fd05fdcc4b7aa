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
#include "control/COrlixXView.h"
#include "control/automation/AnswerClassesFixture.h"
#include "control/services/CDLOXErrorManager.h"
#include "control/services/COXErrorDlg.h"
#include "control/services/ControlFixture.h"
#include "platform/com/Bstr.h"
#include "platform/com/ole/ControlSite.h"
#include "platform/kernel/clock.h"
#include "support/ScratchFolder.h"

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object);
extern "C" HRESULT DllCanUnloadNow();

namespace OXU::testing {
namespace {

constexpr DISPID kFileLoaded = 1;
constexpr DISPID kFileClosed = 2;
constexpr DISPID kFileLoadFailure = 5;
constexpr DISPID kControlInitialized = 50;
constexpr DISPID kRequestInfoMessageDisplay = 49;
constexpr DISPID kRequestInfoMessageDisplayEx = 113;
// The OK button of the error dialog.
constexpr int kErrorOk = 925;

// The events a host hears, in order, with the first argument of each.
class EventLog final : public com::Object<EventLog, IDispatch> {
 public:
  struct Event {
    DISPID id;
    std::u16string text;  // a BSTR argument
    long number = 0;      // an integer argument
  };
  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    Event event{id, {}, 0};
    if (params->cArgs > 0) {
      const VARIANT& first = params->rgvarg[params->cArgs - 1];
      if (first.vt == VT_BSTR) event.text = com::BstrView(first.bstrVal);
      if (first.vt == VT_I4) event.number = first.lVal;
    }
    events.push_back(event);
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

  std::vector<Event> events;
  std::function<void(const Event&)> onEvent;
};

class ViewerControlTest : public AnswerClassesRegistered {
 protected:
  ViewerControlTest() {
    // The view animates its first page in real time, as on a display.
    kernel::UseRealClock();
    driver.OnFailure([](const std::string& message) { ADD_FAILURE() << message; });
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
  ~ViewerControlTest() override {
    if (site) site->Detach();
  }

  void Activate() {
    if (!site) site = com::ControlSite::Create(640, 480, u"viewer test");
    ASSERT_EQ(site->Attach(unknown.Get(), nullptr), S_OK);
    driver.PumpUntilIdle();
  }
  void PutFilename(const std::string& name) {
    com::Bstr value(std::u16string(name.begin(), name.end()));
    EXPECT_EQ(viewer->put_Filename(value.Get()), S_OK);
    driver.PumpUntilIdle();
  }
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

}  // namespace
}  // namespace OXU::testing
