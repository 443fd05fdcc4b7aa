// The viewer control with an integration sink advised on its file-I/O connection point: where its
// file requests go, the integration's texts and custom calls, and what the listener address and
// the integration hear of its documents.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "control/ViewerControlFixture.h"
#include "platform/net/Net.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScratchFolder.h"
#include "support/TestIntegration.h"
#include "support/TransferLimitsGuard.h"
#include "ui/shell/CTaskbarCtrl.h"

namespace OXU::testing {
namespace {

using testsupport::HttpResponse;

// The event carries two arguments, a number and a text. DISPPARAMS holds arguments last first, so
// the text is rgvarg[0].
constexpr DISPID kFileIOIntegrationEvent = 101;

// The demo package sealed into one file, as a document server keeps it.
const std::string& SealedDemo() {
  // Both statics are made on the first call, in this order, because the initialiser of the bytes
  // writes into the folder. Later calls return the same bytes, so the package is sealed once per
  // run.
  static testsupport::ScratchFolder folder;
  static const std::string bytes = [] {
    std::ifstream in(SealDemoPackage(folder.path().string(), "demo", ""), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  return bytes;
}

// Joins three parties: a loopback server that holds the documents and hears the listener's
// requests, an integration that fetches from that server, and the control that is told to use it.
// Tests serve their paths first, then activate, advise and switch the routing on.
class ViewerIntegrationTest : public ViewerControlTest {
 protected:
  // The control goes while the integration it holds, the server and the recorder still exist.
  ~ViewerIntegrationTest() override {
    // This body runs before the members declared below are destroyed, so the control's last calls
    // still find them. The site is null when a test has already taken the control down itself. The
    // recorder's reply captures this fixture and therefore goes last, after any event the ending
    // control may fire.
    if (site) site->Detach();
    site.Reset();
    viewer.Reset();
    control = nullptr;
    unknown.Reset();
    log->reply = nullptr;
  }
  void AdviseIntegration() {
    // Recording starts before the sink is advised, so the first integration event is already
    // caught.
    RecordIntegrationEventData();
    integration.fileName = "fetched.csf";
    integration.extension = u"csf";
    auto container = com::ComPtr<IConnectionPointContainer>::QueryFrom(unknown.Get());
    com::ComPtr<IConnectionPoint> point;
    ASSERT_EQ(container->FindConnectionPoint(IID_IOrlixClientXIntegrationFileIOEvents, point.Receive()), S_OK);
    // The cookie is not kept, as no test unadvises: the connection lasts until the control goes.
    // The sink is a plain member of the fixture, which is why the destructor must release the
    // control first.
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(static_cast<IOrlixClientXIntegrationFileIOEvents*>(&integration), &cookie), S_OK);
  }
  LONG Flag(HRESULT (IOrlixClientXView_1::*getter)(LONG*)) {
    // Starts at -1, which is neither answer a flag can give, so a getter that returns S_OK without
    // writing fails the comparison.
    LONG value = -1;
    EXPECT_EQ((viewer.Get()->*getter)(&value), S_OK);
    return value;
  }
  LONG Registered(LONG kind) {
    LONG value = -1;
    EXPECT_EQ(viewer->FileIOEventRegistered(kind, &value), S_OK);
    return value;
  }
  std::u16string Invoke(const char16_t* first, const char16_t* second) {
    BSTR response = nullptr;
    EXPECT_EQ(viewer->InvokeCustomIntegrationMethod(com::Bstr(first).Get(), com::Bstr(second).Get(), &response), S_OK);
    // The caller owns the returned BSTR, so its text is copied before the string is freed.
    std::u16string text(com::BstrView(response));
    SysFreeString(response);
    return text;
  }
  // The block is a list of name=value entries, each ended by a line feed.
  void SetParams(const std::u16string& block) { EXPECT_EQ(viewer->put_OrlixXParams(com::Bstr(block).Get()), S_OK); }
  // Waits for the listener's requests, which travel on a thread of their own.
  bool TargetsArrive(size_t count) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // True means at least this many requests have arrived; tests that want an exact number compare
    // the whole list afterwards. Messages are pumped between looks so that the control goes on
    // working, and after ten seconds the wait gives up.
    while (server.Targets().size() < count) {
      if (std::chrono::steady_clock::now() > until) return false;
      driver.PumpUntilIdle();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  std::string Listener() const { return server.Url("/listen"); }
  // The number and the data of the last FileIOIntegrationEvent.
  std::pair<long, std::u16string> Arguments(DISPID id) {
    std::pair<long, std::u16string> found;
    for (const EventLog::Event& event : log->events) {
      // Later matches overwrite earlier ones, which leaves the last event's number; with no match
      // it stays 0. The text comes from the recorder below, whatever id is asked for.
      if (event.id == id) found.first = event.number;
    }
    found.second = integrationEventData;
    return found;
  }
  void RecordIntegrationEventData() {
    // The text is copied inside the callback, since the argument belongs to whoever fires the
    // event. A test that sets its own reply replaces this one, and the text is then no longer
    // recorded.
    log->reply = [this](DISPID id, DISPPARAMS& params) {
      if (id == kFileIOIntegrationEvent && params.cArgs == 2 && params.rgvarg[0].vt == VT_BSTR)
        integrationEventData = com::BstrView(params.rgvarg[0].bstrVal);
    };
  }

  std::u16string integrationEventData;
  testsupport::ScratchFolder folder;
  // The server and the folder stand before the integration because its initialiser uses the
  // address of one and the path of the other.
  testsupport::LoopbackHttpServer server;
  testsupport::TestIntegration integration{server.Url(""), folder.path()};
};

TEST_F(ViewerIntegrationTest, TheIntegrationFetchesTheDocumentTheHostNames) {
  server.Serve("/documents/doc-4711", SealedDemo());
  Activate();
  AdviseIntegration();
  EXPECT_EQ(viewer->put_RequestFileIOIntegration(1), S_OK);
  EXPECT_EQ(Flag(&IOrlixClientXView_1::get_RequestFileIOIntegration), 1);
  PutFilename("doc-4711");
  // The host gave a bare name; the request for it under /documents/ shows that the integration
  // turned it into an address, and that it did so once.
  EXPECT_EQ(server.RequestCount("/documents/doc-4711"), 1);
  EXPECT_GT(control->GetTotalPages(), 0);
  EXPECT_EQ(log->Count(kFileLoaded), 1);
  EXPECT_EQ(log->Count(kFileLoadFailure), 0);
}

// The task bar's bookmark items reach the integration that keeps the bookmarks: Open asks it
// for a bookmark (this one answers page 0, which the user is told is no page), Add gives it the
// current page and Delete has it delete the current one.
TEST_F(ViewerIntegrationTest, TheTaskBarsBookmarkItemsReachTheIntegration) {
  server.Serve("/documents/doc-4711", SealedDemo());
  Activate();
  AdviseIntegration();
  EXPECT_EQ(viewer->put_RequestFileIOIntegration(1), S_OK);
  PutFilename("doc-4711");
  ASSERT_GT(control->GetTotalPages(), 0);
  for (const auto& [item, call] : {std::pair{42007, "Intg_OpenBookmark"}, std::pair{42008, "Intg_AddBookmark"},
                                   std::pair{42009, "Intg_DeleteBookmark"}}) {
    const int before = integration.CallCount(call);
    // The answer is queued before the command because the message box opens inside OnCommand and
    // would otherwise find none. Only the Open item leads to a box.
    if (item == 42007)
      driver.Answer(oxu::win::testing::Match::Caption(u"Error"), {oxu::win::testing::Action::End(IDOK)});
    control->taskBar->OnCommand(item);
    EXPECT_EQ(integration.CallCount(call), before + 1) << item;
  }
  EXPECT_EQ(driver.PendingAnswers(), 0u) << "no page 0 was refused";
}

TEST_F(ViewerIntegrationTest, TextsComeFromTheIntegrationOrTheControl) {
  Activate();
  // With no integration advised, the control answers with its own placeholder texts.
  EXPECT_EQ(Get(&IOrlixClientXView_1::get_IntegrationDescription), u"No Description");
  EXPECT_EQ(Get(&IOrlixClientXView_1::get_IntegrationVersionInfoOld), u"No Version Info");
  EXPECT_EQ(viewer->put_RequestFileIOEvents(1), S_OK);
  EXPECT_EQ(Invoke(u"GetState", u"1"), u"No Response") << "routed to the host, no integration answers";

  integration.text = OXU::IntegrationText(u"Documents of the test server");
  AdviseIntegration();
  EXPECT_EQ(viewer->put_RequestFileIOIntegration(1), S_OK);
  EXPECT_EQ(Get(&IOrlixClientXView_1::get_IntegrationDescription), u"Documents of the test server");
  EXPECT_EQ(Get(&IOrlixClientXView_1::get_IntegrationVersionInfo), u"Documents of the test server");
  EXPECT_EQ(Invoke(u"GetState", u"1"), u"") << "the integration answered with an empty text";
  // An integration that declines gives the same text as having none, unlike one that answers with
  // an empty text.
  integration.answer = false;
  EXPECT_EQ(Invoke(u"GetState", u"1"), u"No Response");

  // The host's own text is set while the integration is still in charge, and is read back once
  // routing to it is off.
  EXPECT_EQ(viewer->put_IntegrationDescription(com::Bstr(u"Own words").Get()), S_OK);
  EXPECT_EQ(viewer->put_RequestFileIOIntegration(0), S_OK);
  EXPECT_EQ(Get(&IOrlixClientXView_1::get_IntegrationDescriptionOld), u"Own words");
}

TEST_F(ViewerIntegrationTest, RoutingFlagsAndHostHandledKinds) {
  Activate();
  EXPECT_EQ(viewer->put_RequestFileIOIntegration(1), S_OK);
  EXPECT_EQ(viewer->put_RequestFileIOEvents(0), S_OK);
  EXPECT_EQ(Flag(&IOrlixClientXView_1::get_RequestFileIOIntegration), 0) << "events off clears the integration";
  EXPECT_EQ(Registered(9), 0);

  EXPECT_EQ(viewer->put_RequestFileIOEvents(1), S_OK);
  EXPECT_EQ(Registered(9), 1);
  // While file events as a whole are on, taking one kind out succeeds but changes nothing.
  EXPECT_EQ(viewer->RegisterFileIOEvent(9, 0), S_OK);
  EXPECT_EQ(Registered(9), 1) << "every kind stays handled by the host";

  // With file events off, the register of single kinds decides: kind 9 answers 1 after it is
  // added, its neighbour 8 stays 0, and removing 9 now takes effect.
  EXPECT_EQ(viewer->put_RequestFileIOEvents(0), S_OK);
  EXPECT_EQ(viewer->RegisterFileIOEvent(9, 1), S_OK);
  EXPECT_EQ(Registered(9), 1);
  EXPECT_EQ(Registered(8), 0);
  EXPECT_EQ(viewer->RegisterFileIOEvent(9, 0), S_OK);
  EXPECT_EQ(Registered(9), 0);
}

// The block's docid is fetched by the integration; the listener hears of the load once.
TEST_F(ViewerIntegrationTest, TheListenerAndTheIntegrationHearOfTheLoadedDocument) {
  server.Serve("/documents/4711", SealedDemo());
  server.Serve("/listen", "");
  Activate();
  AdviseIntegration();
  EXPECT_EQ(viewer->put_RequestFileIOIntegration(1), S_OK);
  SetParams(u"notificationlistener=" + std::u16string(Wide(Listener()).GetData()) + u"\ndocid=4711\nusername=user1\n");
  driver.Advance(kOpeningAnimation);
  ASSERT_GT(control->GetTotalPages(), 0);
  // Two requests are awaited: the document's fetch and the listener's notice. The comparison below
  // also fixes their order and shows that no third had come.
  ASSERT_TRUE(TargetsArrive(2));
  EXPECT_EQ(server.Targets(), (std::vector<std::string>{"/documents/4711", "/listen?Event=DOC_LOADED&Data=4711&User=user1"}));
  ASSERT_EQ(log->Count(kFileIOIntegrationEvent), 1);
  EXPECT_EQ(Arguments(kFileIOIntegrationEvent), (std::pair<long, std::u16string>{1, u"&DocID=4711&MarkupInfo=&User=user1"}));
}

// Values that would add parameters of their own arrive encoded; the host's own parameters are
// joined with "&".
TEST_F(ViewerIntegrationTest, TheListenersValuesArePercentEncoded) {
  server.Serve("/documents/4711&x=1", SealedDemo());
  server.Serve("/listen", "");
  Activate();
  AdviseIntegration();
  EXPECT_EQ(viewer->put_RequestFileIOIntegration(1), S_OK);
  // The custom parameter is given without a leading "&", so the joining one must be added for it.
  SetParams(u"notificationlistener=" + std::u16string(Wide(Listener()).GetData()) +
            u"\ndocid=4711&x=1\nusername=user 1\nnotificationlistenercustomparams=a=1\n");
  driver.Advance(kOpeningAnimation);
  ASSERT_TRUE(TargetsArrive(2));
  // In the values "&" becomes %26, "=" becomes %3D and a space becomes %20, while the host's own
  // a=1 keeps its equals sign.
  EXPECT_EQ(server.Targets().back(), "/listen?Event=DOC_LOADED&Data=4711%26x%3D1&User=user%201&a=1");
  EXPECT_EQ(Arguments(kFileIOIntegrationEvent).second, u"&DocID=4711%26x%3D1&MarkupInfo=&User=user%201&a=1");
}

TEST_F(ViewerIntegrationTest, WithoutAListenerAddressOnlyTheIntegrationHears) {
  server.Serve("/documents/4711", SealedDemo());
  Activate();
  AdviseIntegration();
  EXPECT_EQ(viewer->put_RequestFileIOIntegration(1), S_OK);
  // These custom parameters already begin with "&"; the expected text has a single one before b=2,
  // so no second is put in front.
  SetParams(u"docid=4711\nusername=user1\nnotificationlistenercustomparams=&b=2\n");
  driver.Advance(kOpeningAnimation);
  ASSERT_GT(control->GetTotalPages(), 0);
  EXPECT_EQ(server.Targets(), std::vector<std::string>{"/documents/4711"});
  EXPECT_EQ(Arguments(kFileIOIntegrationEvent), (std::pair<long, std::u16string>{1, u"&DocID=4711&MarkupInfo=&User=user1&b=2"}));
}

// Closing does not wait for the listener, and the control's end waits only as long as the
// requests' time limit.
TEST_F(ViewerIntegrationTest, AListenerThatNeverAnswersHoldsNoWindow) {
  // The answer comes after 60 seconds, far beyond every bound checked below.
  server.Handle("/listen", [](const testsupport::HttpRequest&) {
    return HttpResponse::Ok("").After(std::chrono::milliseconds(60000));
  });
  Activate();
  PutFilename(DemoPackage());
  ASSERT_EQ(log->Count(kFileLoaded), 1);
  // Opening a document sets the transfer limits from the control's settings, so the short ones are
  // set after PutFilename; set earlier, they would be overwritten.
  testsupport::TransferLimitsGuard limits;
  net::TransferLimits quick = net::GetTransferLimits();
  quick.connectSeconds = 1;
  quick.slowSeconds = 1;
  quick.totalSeconds = 2;
  net::SetTransferLimits(quick);
  // The listener is named only after the document has loaded, so the close is the first thing it
  // hears of.
  EXPECT_EQ(viewer->SetOrlixXParam(com::Bstr(u"notificationlistener").Get(), com::Bstr(Wide(Listener()).GetData()).Get(), 0),
            S_OK);
  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(viewer->CloseFile(), S_OK);
  EXPECT_EQ(log->Count(kFileClosed), 1);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2)) << "the close waited for the listener";
  // Waits until the request has reached the server, so that one is surely outstanding when the
  // control is released.
  ASSERT_TRUE(TargetsArrive(1));
  // Same order as in the destructor, done by hand so that the last release can be timed alone.
  site->Detach();
  site.Reset();
  viewer.Reset();
  control = nullptr;
  const auto released = std::chrono::steady_clock::now();
  unknown.Reset();
  // Twenty seconds lies between the 2-second limit of a request and the listener's 60-second
  // answer: an end that waited for the answer would fail here.
  EXPECT_LT(std::chrono::steady_clock::now() - released, std::chrono::seconds(20));
}

}  // namespace
}  // namespace OXU::testing
