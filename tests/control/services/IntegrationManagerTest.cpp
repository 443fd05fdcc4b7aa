// The integration manager against the test integration, which fetches from a loopback HTTP
// server: activation with the server's parameters, the document fetch in its three deliveries,
// directly and on the worker behind the status dialog, the integration's error as control
// error 28, related files and missing parts, and the bookmark commands.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "IntegrationFixture.h"
#include "control/services/CIntegrationDoc.h"
#include "control/services/ZODIntegrationManager.h"
#include "control/services/ZODIntegrationStatusDlg.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScratchFolder.h"
#include "support/TestIntegration.h"

namespace OXU::testing {
namespace {

using testsupport::HttpRequest;
using testsupport::HttpResponse;
using testsupport::TestIntegration;
using namespace std::chrono_literals;

const std::string kDocument = "line 0 0 100 100\n";

class IntegrationManagerTest : public ::testing::Test {
 protected:
  IntegrationManagerTest() : integration(server.Url(""), scratch.path()) {
    server.Serve("/documents/D1", kDocument);
    server.Serve("/documents/D2", kDocument);
    control.hostDisplay = 0;  // the host keeps the error dialogs away
    control.Advise(&integration);
  }

  // The host's parameter block, then the manager the file manager would make.
  ZODIntegrationManager& Activate(const char16_t* block = u"docid=D1\ndocversion=3\nenablethreadedxdlload=false\n") {
    control.parameters.ParseParameterBlock(DLString(block));
    manager = std::make_unique<ZODIntegrationManager>(&control);
    return *manager;
  }

  struct Fetched {
    bool ok = false;
    DLString id;
    DLString extension;
    const uint8_t* data = nullptr;
    uint64_t size = 0;
    DLString key;
    bool byteRange = false;
  };
  Fetched Request(const char16_t* id = u"D1") {
    Fetched f;
    f.id = DLString(id);
    f.ok = manager->RequestDocument(f.id, f.extension, f.data, f.size, f.key, f.byteRange);
    return f;
  }

  testsupport::ScratchFolder scratch;
  testsupport::LoopbackHttpServer server;
  TestIntegration integration;
  IntegrationControl control;
  std::unique_ptr<ZODIntegrationManager> manager;
};

// The server's parameters join the host's block and the whole is applied from the reset: a key
// the host set on its own is gone, a key both give takes the server's value.
TEST_F(IntegrationManagerTest, ServerParametersApplyAsPartOfTheHostsBlock) {
  integration.serverParams = {{u"docversion", u"7"}, {u"suppresserrormessages", u"TRUE"}};
  control.parameters.ParseParameterBlock(DLString(u"docid=D1\ndocversion=3\nenablethreadedxdlload=false\n"));
  control.parameters.SetParameter(DLString(u"preloadmarkupname"), DLString(u"mine"));
  manager = std::make_unique<ZODIntegrationManager>(&control);
  ASSERT_TRUE(manager->IsActive());
  EXPECT_EQ(Narrow(control.parameters.GetValue(u"docid").text), "D1");
  EXPECT_EQ(Narrow(control.parameters.GetValue(u"docversion").text), "7");
  EXPECT_EQ(Narrow(control.parameters.GetValue(u"preloadmarkupname").text), "");
  EXPECT_TRUE(control.suppressInfoMessages);
  EXPECT_FALSE(manager->IsThreadedLoad());
  EXPECT_EQ(integration.Calls(), (std::vector<std::string>{"Intg_GetServerParams", "Intg_Initialize"}));
}

TEST_F(IntegrationManagerTest, AnIntegrationThatRefusesToStartIsReportedAndInactive) {
  integration.answer = false;
  EXPECT_FALSE(Activate().IsActive());
  EXPECT_EQ(integration.CallCount("Intg_Initialize"), 0);  // stopped at the server's parameters
}

// A fetch reports the file, the memory block or the byte-range document as each is delivered.
TEST_F(IntegrationManagerTest, DocumentsReportWhatTheirDeliveryGives) {
  Activate();
  integration.delivery = TestIntegration::Delivery::File;
  integration.fileName = "plan.oxt";
  const Fetched file = Request();
  ASSERT_TRUE(file.ok);
  EXPECT_EQ(Narrow(file.id), scratch.Native("plan.oxt"));
  EXPECT_EQ(testsupport::ReadBytes(scratch.Native("plan.oxt")), kDocument);
  EXPECT_EQ(Narrow(file.extension), "");
  EXPECT_EQ(file.data, nullptr);
  EXPECT_FALSE(file.byteRange);

  integration.delivery = TestIntegration::Delivery::Memory;
  const Fetched memory = Request();
  ASSERT_TRUE(memory.ok);
  EXPECT_EQ(Narrow(memory.id), "D1");
  EXPECT_EQ(Narrow(memory.extension), "oxt");
  ASSERT_NE(memory.data, nullptr);
  ASSERT_EQ(memory.size, kDocument.size());
  EXPECT_EQ(std::memcmp(memory.data, kDocument.data(), kDocument.size()), 0);

  integration.delivery = TestIntegration::Delivery::ByteRanges;
  const Fetched ranges = Request(u"D2");
  ASSERT_TRUE(ranges.ok);
  EXPECT_EQ(Narrow(ranges.id), "D2");
  EXPECT_EQ(Narrow(ranges.extension), "oxt");
  EXPECT_EQ(ranges.data, nullptr);
  EXPECT_EQ(ranges.size, 0u);
  EXPECT_TRUE(ranges.byteRange);

  // Threaded, the worker passes the extension back for an in-memory result only.
  Activate(u"docid=D1\ndocversion=3\n");
  ASSERT_TRUE(manager->IsThreadedLoad());
  const Fetched threaded = Request(u"D2");
  ASSERT_TRUE(threaded.ok);
  EXPECT_TRUE(threaded.byteRange);
  EXPECT_EQ(Narrow(threaded.extension), "");

  // Every document has a key of its own.
  EXPECT_NE(Narrow(file.key), Narrow(memory.key));
  EXPECT_NE(Narrow(memory.key), Narrow(ranges.key));
  EXPECT_NE(Narrow(ranges.key), Narrow(threaded.key));
  EXPECT_EQ(server.RequestCount("/documents/D1"), 2);
}

TEST_F(IntegrationManagerTest, AFailedFetchShowsTheIntegrationsMessageOnceAsError28) {
  Activate();
  server.Handle("/documents/D1", [](const HttpRequest&) { return HttpResponse::Failure(503); });
  const Fetched failed = Request();
  EXPECT_FALSE(failed.ok);
  ASSERT_EQ(IntegrationErrorsShown(control), 1);
  const std::string text = Narrow(control.requests.back().text);
  EXPECT_NE(text.find("The document server could not deliver the file."), std::string::npos) << text;
  EXPECT_NE(text.find("HTTP 503"), std::string::npos) << text;
  // The failed document stays listed.
  EXPECT_EQ(manager->GetDocumentCount(), 1u);
}

TEST_F(IntegrationManagerTest, AnEmptyErrorMessageShowsNothing) {
  Activate();
  integration.failureMessage.clear();
  server.Handle("/documents/D1", [](const HttpRequest&) { return HttpResponse::Drop(); });
  EXPECT_FALSE(Request().ok);
  EXPECT_FALSE(manager->ReportIntegrationError());
  EXPECT_EQ(IntegrationErrorsShown(control), 0);
}

// Threaded: the fetch runs on the worker while the window thread sits in the status dialog, whose
// window has no size; the control's window keeps painting meanwhile, and the request answers
// only once the worker is done.
TEST_F(IntegrationManagerTest, AThreadedFetchKeepsTheControlPaintingBehindAnInvisibleDialog) {
  const DWORD windowThread = GetCurrentThreadId();
  std::atomic<bool> fetchedOnWorker{false};
  server.Handle("/documents/D1", [&](const HttpRequest&) {
    fetchedOnWorker = manager->GetStatusDialog() != nullptr;
    return HttpResponse::Ok(kDocument).After(1500ms);
  });
  Activate(u"docid=D1\ndocversion=3\nenablethreadedxdlload=true\n");
  ASSERT_TRUE(manager->IsThreadedLoad());
  bool dialogWithoutSize = true;
  control.onPaint = [&] {
    ZODIntegrationStatusDlg* dialog = manager->GetStatusDialog();
    if (dialog == nullptr || dialog->GetHwnd() == nullptr) return;
    RECT rect{};
    GetWindowRect(dialog->GetHwnd(), &rect);
    dialogWithoutSize = dialogWithoutSize && rect.right == rect.left && rect.bottom == rect.top;
    EXPECT_EQ(GetCurrentThreadId(), windowThread);
  };
  SetTimer(control.window, 1, 50, nullptr);
  const auto start = std::chrono::steady_clock::now();
  const Fetched fetched = Request();
  KillTimer(control.window, 1);
  ASSERT_TRUE(fetched.ok);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 1500ms);
  EXPECT_TRUE(fetchedOnWorker);
  EXPECT_GE(control.paints, 10);
  EXPECT_TRUE(dialogWithoutSize);
  EXPECT_EQ(manager->GetStatusDialog(), nullptr);
  EXPECT_EQ(testsupport::ReadBytes(Narrow(fetched.id)), kDocument);
}

TEST_F(IntegrationManagerTest, AThreadedFailureIsShownAfterTheStatusDialogClosed) {
  server.Handle("/documents/D1", [](const HttpRequest&) { return HttpResponse::Failure(404); });
  Activate(u"docid=D1\ndocversion=3\nenablethreadedxdlload=true\n");
  bool dialogGone = false;
  control.onInfoMessage = [&] {
    ZODIntegrationStatusDlg* dialog = manager->GetStatusDialog();
    dialogGone = dialog != nullptr && dialog->GetHwnd() == nullptr;
  };
  EXPECT_FALSE(Request().ok);
  EXPECT_EQ(IntegrationErrorsShown(control), 1);
  EXPECT_TRUE(dialogGone);
}

TEST_F(IntegrationManagerTest, AServerThatSwitchesThreadedLoadingOnMakesTheFirstRequestThreaded) {
  integration.serverParams = {{u"enablethreadedxdlload", u"true"}};
  std::atomic<bool> behindDialog{false};
  server.Handle("/documents/D1", [&](const HttpRequest&) {
    behindDialog = manager->GetStatusDialog() != nullptr;
    return HttpResponse::Ok(kDocument);
  });
  Activate();
  EXPECT_TRUE(manager->IsThreadedLoad());
  EXPECT_TRUE(Request().ok);
  EXPECT_TRUE(behindDialog);
}

TEST_F(IntegrationManagerTest, RelatedFilesAndMissingPartsComeForTheirDocument) {
  server.Serve("/files/xref.oxt", "line 1 1 2 2\n");
  server.Serve("/parts/2", "<part/>");
  integration.fileName = "Index.txt";
  Activate();
  const Fetched fetched = Request();
  ASSERT_TRUE(fetched.ok);

  DLString name(u"xref.oxt");
  EXPECT_TRUE(manager->FetchRelatedFile(name, fetched.id, 4));
  EXPECT_EQ(Narrow(name), scratch.Native("xref.oxt"));
  DLString unknown(u"xref.oxt");
  EXPECT_FALSE(manager->FetchRelatedFile(unknown, DLString(u"/elsewhere/Index.txt"), 4));

  // The document goes on with the path the integration answers, in any letter case asked.
  DLString path = fetched.id;
  path.MakeLower();
  ASSERT_TRUE(manager->FetchMissingXDLPart(path, 2));
  EXPECT_EQ(Narrow(path), scratch.Native("part2.xdl"));
  EXPECT_EQ(manager->FindDocumentByPath(path)->GetFilePath().GetLength(), path.GetLength());
  EXPECT_EQ(manager->FindDocumentByPath(fetched.id), nullptr);
  EXPECT_EQ(IntegrationErrorsShown(control), 0);
}

// A sink that answers the bookmark commands with a page.
class BookmarkIntegration : public testsupport::RecordingIntegration {
 public:
  bool Intg_OpenBookmark(int16_t& pageOut, bool& cancelled) override {
    Record("Intg_OpenBookmark");
    pageOut = page;
    cancelled = cancel;
    return true;
  }
  int16_t page = 0;
  bool cancel = false;
};

class IntegrationBookmarkTest : public DriverTest {
 protected:
  IntegrationBookmarkTest() {
    control.Advise(&sink);
    control.parameters.ParseParameterBlock(DLString(u"docid=D1\n"));
    manager = std::make_unique<ZODIntegrationManager>(&control);
  }
  BookmarkIntegration sink;
  IntegrationControl control;
  std::unique_ptr<ZODIntegrationManager> manager;
};

TEST_F(IntegrationBookmarkTest, PageZeroIsAnInvalidPageNumber) {
  std::string shown;
  driver.Answer(oxu::win::testing::Match::Caption(u"Error"),
                {oxu::win::testing::Action::Run([&](HWND) { shown = driver.Tree(); }),
                 oxu::win::testing::Action::End(IDOK)});
  manager->OpenBookmark();
  EXPECT_NE(shown.find("Invalid Page Number"), std::string::npos) << shown;
  EXPECT_TRUE(control.currentPages.empty());

  sink.page = 3;
  sink.cancel = true;
  manager->OpenBookmark();
  EXPECT_TRUE(control.currentPages.empty());
  sink.cancel = false;
  manager->OpenBookmark();
  EXPECT_EQ(control.currentPages, std::vector<int>{3});
}

}  // namespace
}  // namespace OXU::testing
