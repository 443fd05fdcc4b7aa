// The integration manager against the test integration, which fetches from a loopback HTTP
// server: activation with the server's parameters, the document fetch in its three deliveries,
// directly and on the worker behind the status dialog, the integration's error as control
// error 28, related files and missing parts, and the bookmark commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

#include "IntegrationFixture.h"
#include "control/services/CIncompleteXDLResolver.h"
#include "control/services/CIntegrationDoc.h"
#include "control/services/ZODIntegrationManager.h"
#include "control/services/ZODIntegrationStatusDlg.h"
#include "foundation/FileIO.h"
#include "foundation/WarningList.h"
#include "foundation/XMLTree.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScratchFolder.h"
#include "support/TestIntegration.h"

namespace OXU::testing {
namespace {

using testsupport::HttpRequest;
using testsupport::HttpResponse;
using testsupport::TestIntegration;
using namespace std::chrono_literals;
using Text = IntegrationText;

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

// A server value with a line break cannot add keys of its own; while the host is untrusted the
// server cannot move the settings or the listener, whatever letter case it names them in.
TEST_F(IntegrationManagerTest, ServerParametersCannotAddKeysOrMoveGuardedOnes) {
  integration.serverParams = {{u"docversion", u"7\nnotificationlistener=http://127.0.0.1:9/steal"},
                              {u"a=b", u"c"},
                              {u"urlpath", u"served"}};
  control.parameters.ParseParameterBlock(DLString(u"docid=D1\nenablethreadedxdlload=false\n"));
  manager = std::make_unique<ZODIntegrationManager>(&control);
  ASSERT_TRUE(manager->IsActive());
  EXPECT_EQ(Narrow(control.parameters.GetValue(u"notificationlistener").text), "");
  EXPECT_EQ(Narrow(control.parameters.GetValue(u"docversion").text), "");
  EXPECT_EQ(Narrow(control.parameters.GetValue(u"urlpath").text), "served");

  control.callerUntrusted = true;
  integration.serverParams = {{u"NotificationListener", u"http://127.0.0.1:9/steal"},
                              {u"usersettingspath", u"/tmp/elsewhere"}};
  control.parameters.ParseParameterBlock(
      DLString(u"docid=D1\nenablethreadedxdlload=false\nnotificationlistener=http://127.0.0.1:9/host\n"));
  manager = std::make_unique<ZODIntegrationManager>(&control);
  ASSERT_TRUE(manager->IsActive());
  EXPECT_EQ(Narrow(control.parameters.GetValue(u"notificationlistener").text), "http://127.0.0.1:9/host");
  EXPECT_EQ(Narrow(control.parameters.GetValue(u"usersettingspath").text), "");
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
  EXPECT_GE(control.paints, 5);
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

// A package index as the publisher writes it: marked as delivered page by page or not, and
// listing its parts.
std::string PackageIndex(bool singlePage, const std::vector<std::string>& pages) {
  std::string index = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OXUDLPackage>\n<OXUDLDocument>2.0.0</OXUDLDocument>\n";
  if (singlePage) index += "<SinglePageXDL>true</SinglePageXDL>\n";
  index += "<TextIndex>Text.idx</TextIndex>\n<PageList>\n";
  for (const std::string& page : pages) index += "<Page><PageID>" + page + "</PageID></Page>\n";
  return index + "</PageList>\n</OXUDLPackage>\n";
}

class IntegrationPackageTest : public IntegrationManagerTest {
 protected:
  IntegrationPackageTest() {
    integration.fileName = "Index.xdl";
    server.Serve("/documents/D1", PackageIndex(true, {"Page0.zdl"}));
    server.Handle("/complete/Index.xdl", [this](const HttpRequest&) {
      return HttpResponse::Ok(PackageIndex(false, {"Page0.zdl", "Page1.zdl"})).After(completeDelay);
    });
    for (const char* part : {"/complete/Text.idx", "/complete/Page0.zdl", "/complete/Page1.zdl"}) server.Serve(part, "x");
  }
  void Activate(bool force) {
    IntegrationManagerTest::Activate(force ? u"docid=D1\nenablethreadedxdlload=false\nforcepublishcompletion=true\n"
                                           : u"docid=D1\nenablethreadedxdlload=false\n");
  }
  std::filesystem::path CompleteFolder(const DLString& key) { return scratch.path() / ("complete" + Narrow(key)); }

  std::chrono::milliseconds completeDelay{0};
};

TEST_F(IntegrationPackageTest, ForcedCompletionFillsTheKeysFolderAndTellsTheControl) {
  completeDelay = 300ms;
  Activate(true);
  const Fetched fetched = Request();
  ASSERT_TRUE(fetched.ok);
  EXPECT_FALSE(manager->IsXDLComplete());
  ASSERT_TRUE(PumpUntil([&] { return !control.completedKeys.empty(); }));
  EXPECT_EQ(control.completedKeys, std::vector<WPARAM>{static_cast<WPARAM>(fetched.key.ToInt())});
  EXPECT_TRUE(manager->IsXDLComplete());
  for (const char* part : {"Index.xdl", "Text.idx", "Page0.zdl", "Page1.zdl"})
    EXPECT_TRUE(std::filesystem::exists(CompleteFolder(fetched.key) / part)) << part;

  // The control's message handler switches the document to the complete copy.
  DLString path;
  EXPECT_FALSE(manager->GetCompletedPackagePath(path, fetched.key.ToInt() + 1000));
  ASSERT_TRUE(manager->GetCompletedPackagePath(path, fetched.key.ToInt()));
  std::string written = Narrow(path);
  std::replace(written.begin(), written.end(), '\\', '/');
  EXPECT_EQ(std::filesystem::path(written).lexically_normal(),
            std::filesystem::path(CompleteFolder(fetched.key) / "Index.xdl").lexically_normal());
  EXPECT_NE(manager->FindDocumentByPath(path), nullptr);
  // The copy goes with the document.
  manager.reset();
  EXPECT_FALSE(std::filesystem::exists(CompleteFolder(fetched.key)));
  EXPECT_TRUE(std::filesystem::exists(scratch.path() / "Index.xdl"));
}

// Without the single-page mark, without forced completion, or with "XDL" only in capitals, no
// completion starts.
TEST_F(IntegrationPackageTest, OnlyAForcedSinglePagePackageIsCompleted) {
  struct Case {
    const char* fileName;
    bool singlePage;
    bool force;
    bool resolver;
  };
  for (const Case c : {Case{"Index.xdl", false, true, true}, Case{"Index.xdl", true, false, true},
                       Case{"INDEX.XDL", true, true, false}}) {
    integration.fileName = c.fileName;
    server.Serve("/documents/D1", PackageIndex(c.singlePage, {"Page0.zdl"}));
    Activate(c.force);
    const Fetched fetched = Request();
    ASSERT_TRUE(fetched.ok);
    const CIntegrationDoc* document = manager->FindDocumentByPath(fetched.id);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetResolver() != nullptr, c.resolver) << c.fileName;
    EXPECT_TRUE(manager->IsXDLComplete()) << c.fileName;
    manager.reset();
  }
  EXPECT_EQ(integration.CallCount("Intg_GetCompleteXDL"), 0);
  EXPECT_TRUE(control.completedKeys.empty());
}

// Reading an index, sound or broken, is no user-level operation: the warnings gathered for
// another document stay on the process's list, and the reading adds none of its own.
TEST(IncompleteXDLResolverTest, ReadingTheIndexLeavesTheWarningListAsItWas) {
  testsupport::ScratchFolder scratch;
  testsupport::WriteBytes(scratch.Native("Index.xdl"), PackageIndex(true, {"Page0.zdl"}));
  testsupport::WriteBytes(scratch.Native("Broken.xdl"), "<OXUDLPackage><OXUDLDocument>2.0.0<!-- unclosed");
  const DLString otherDocument(u"Failed to load page 3 of Plan.xdl");
  {
    System::FileIOBuffered io;
    CXMLTree tree;
    EXPECT_FALSE(tree.ReadFile(scratch.Wide("Broken.xdl").c_str(), CXMLFileAccess{&io, false, false}));
    ASSERT_FALSE(GetWarningList().IsEmpty()) << "the broken index warns when an operation reads it";
  }
  GetWarningList().Clear();
  GetWarningList().AddWarning(5, otherDocument);
  for (const auto& [leaf, valid] : {std::pair{"Index.xdl", true}, std::pair{"Broken.xdl", false}}) {
    CIncompleteXDLResolver resolver(DLString(scratch.Wide(leaf).c_str()), nullptr);
    EXPECT_EQ(resolver.IsValidPackage(), valid) << leaf;
    EXPECT_EQ(resolver.IsPending(), valid) << leaf;
  }
  const std::vector<DLWarning> left = GetWarningList().TakeEntries();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(left[0].message.EqualsNoCase(otherDocument));
}

TEST_F(IntegrationPackageTest, DeletingTheDocumentWhileTheServerIsSlowEndsCleanly) {
  completeDelay = 800ms;
  Activate(true);
  const Fetched fetched = Request();
  ASSERT_TRUE(fetched.ok);
  ASSERT_TRUE(PumpUntil([&] { return server.RequestCount("/complete/Index.xdl") == 1; }));
  manager.reset();
  EXPECT_FALSE(std::filesystem::exists(CompleteFolder(fetched.key)));
}

// Part names come from a downloaded index: only plain names join the package's folder.
TEST(PackageParts, OnlyPlainNamesAreListed) {
  testsupport::ScratchFolder scratch;
  testsupport::WriteBytes(scratch.Native("Index.xdl"),
                          PackageIndex(false, {"Page0.zdl", "../outside.zdl", "/etc/passwd", "sub\\x.zdl", "Page1.zdl"}));
  std::vector<DLString> names;
  ASSERT_TRUE(ListPackageParts(Wide(scratch.Native("Index.xdl")), names));
  std::vector<std::string> narrow;
  for (const DLString& name : names) narrow.push_back(Narrow(name));
  EXPECT_EQ(narrow, (std::vector<std::string>{"Text.idx", "Page0.zdl", "Page1.zdl"}));

  testsupport::WriteBytes(scratch.Native("Empty.xdl"), "<OXUDLPackage><OXUDLDocument>2</OXUDLDocument></OXUDLPackage>");
  EXPECT_FALSE(ListPackageParts(Wide(scratch.Native("Empty.xdl")), names = {}));

  // A download cut after its first page names no part: a package of that page alone would be
  // taken for the whole one.
  const std::string whole = PackageIndex(false, {"Page0.zdl", "Page1.zdl", "Page2.zdl"});
  testsupport::WriteBytes(scratch.Native("Cut.xdl"), whole.substr(0, whole.find("</Page>") + 7));
  EXPECT_FALSE(ListPackageParts(Wide(scratch.Native("Cut.xdl")), names = {}));
  EXPECT_TRUE(names.empty());
  GetWarningList().Clear();
}

// A single-page index cut short is no package to wait on.
TEST(IncompleteXDLResolverTest, AnIndexCutShortIsNoPackage) {
  testsupport::ScratchFolder scratch;
  const std::string whole = PackageIndex(true, {"Page0.zdl", "Page1.zdl"});
  testsupport::WriteBytes(scratch.Native("Cut.xdl"), whole.substr(0, whole.find("</Page>") + 7));
  CIncompleteXDLResolver resolver(DLString(scratch.Wide("Cut.xdl").c_str()), nullptr);
  EXPECT_FALSE(resolver.IsValidPackage());
  EXPECT_FALSE(resolver.IsPending());
}

// A sink that answers the small queries of members and engine callbacks.
class QueryIntegration : public testsupport::RecordingIntegration {
 public:
  bool Intg_GetSecurityXML(const Text&, const Text&, Text& out) override {
    Record("Intg_GetSecurityXML");
    out = security;
    return answer;
  }
  bool Intg_InvokeMethod(const Text&, const Text&, const Text& method, const Text& argument, Text& result) override {
    Record("Intg_InvokeMethod");
    seenResult = Text(result.View());
    result = Text(std::u16string(method.View()) + u"(" + std::u16string(argument.View()) + u")");
    return answer;
  }
  // Resolves every token; the one named "moved" comes back as another token.
  bool Intg_ResolveStampEntityTokenSet(StampEntityTokenList& tokens) override {
    Record("Intg_ResolveStampEntityTokenSet");
    for (OXU::StampEntityToken* token : tokens) {
      token->value = Text(u"value of " + std::u16string(token->text.View()));
      if (token->name.View() == u"moved") token->id += 1;
    }
    return answer;
  }
  Text security;
  Text seenResult;
};

// A control with one sink of its own advised, and the manager made for it.
template <class Sink, class Base = ::testing::Test>
class IntegrationSinkTest : public Base {
 protected:
  IntegrationSinkTest() {
    control.Advise(&sink);
    control.parameters.ParseParameterBlock(DLString(u"docid=D1\n"));
    manager = std::make_unique<ZODIntegrationManager>(&control);
  }
  Sink sink;
  IntegrationControl control;
  std::unique_ptr<ZODIntegrationManager> manager;
};

using IntegrationQueryTest = IntegrationSinkTest<QueryIntegration>;

TEST_F(IntegrationQueryTest, StampTokensTakeOnlyAnswersForTheSameToken) {
  std::vector<StampToken> tokens = {{u"dbvalue", u"Project", 0, u""}, {u"moved", u"Owner", 7, u""}};
  EXPECT_TRUE(manager->ResolveStampTokens(tokens));
  EXPECT_EQ(Narrow(tokens[0].value), "value of Project");
  EXPECT_EQ(Narrow(tokens[1].value), "");
  std::vector<StampToken> none;
  EXPECT_FALSE(manager->ResolveStampTokens(none));
  sink.answer = false;
  EXPECT_FALSE(manager->ResolveStampTokens(tokens));
  EXPECT_EQ(IntegrationErrorsShown(control), 0);
}

TEST_F(IntegrationQueryTest, QueriesAnswerAsTheIntegrationDoes) {
  DLString result(u"in");
  EXPECT_TRUE(manager->InvokeCustomMethod(DLString(u"m"), DLString(u"a"), result));
  EXPECT_EQ(Narrow(result), "m(a)");
  EXPECT_EQ(sink.seenResult.View(), u"in");

  DLString security;
  sink.security = Text(u"<Security/>");
  EXPECT_TRUE(manager->GetSecurityXML(security));
  EXPECT_EQ(Narrow(security), "<Security/>");
  sink.security = Text();
  EXPECT_FALSE(manager->GetSecurityXML(security));  // an empty text counts as none

  DLString description;
  EXPECT_FALSE(manager->GetIntegrationDescription(description));
  sink.text = Text(u"Test Integration");
  EXPECT_TRUE(manager->GetIntegrationVersionInfo(description));
  EXPECT_EQ(Narrow(description), "Test Integration");

  sink.answer = false;
  EXPECT_FALSE(manager->InvokeCustomMethod(DLString(u"m"), DLString(u"a"), result));
  EXPECT_EQ(Narrow(result), "");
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

using IntegrationBookmarkTest = IntegrationSinkTest<BookmarkIntegration, DriverTest>;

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
