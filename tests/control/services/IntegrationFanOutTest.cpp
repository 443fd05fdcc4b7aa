// The file-I/O connection point that hands every integration call to the advised sinks, and the
// proxy in front of it that the integration manager calls.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "IntegrationFixture.h"
#include "control/services/IntegrationFileIOProxy.h"
#include "support/RecordingIntegration.h"

namespace OXU::testing {
namespace {

using testsupport::RecordingIntegration;
using Text = IntegrationText;

const Text kId(u"D1");
const Text kVersion(u"3");

// One call of each kind of answer the point combines: truth values with out-arguments and texts.
struct Calls {
  explicit Calls(CIntegration& target) : target(target) {}
  bool DisplayName() { return target.Intg_GetDocDisplayName(kId, kVersion, name); }
  bool CloseDoc() { return target.Intg_CloseDoc(kId, kVersion); }
  bool Bookmarks() { return target.Intg_GetBookmarkCount(count); }
  bool NcsfKey() { return target.GetNcsfKey(name); }
  CIntegration& target;
  Text name;
  int32_t count = 0;
};

// Sinks outlive the control, whose point releases those still advised.
class IntegrationFanOutTest : public ::testing::Test {
 protected:
  RecordingIntegration first;
  RecordingIntegration second;
  IntegrationControl control;
};

TEST_F(IntegrationFanOutTest, WithoutSinksTruthOperationsAreFalseAndTextsEmpty) {
  Calls calls(control.fileIO);
  EXPECT_FALSE(calls.DisplayName());
  EXPECT_FALSE(calls.CloseDoc());
  EXPECT_FALSE(calls.Bookmarks());
  // The key of a secure document is asked of the sinks like everything else: none, no key.
  EXPECT_FALSE(calls.NcsfKey());
  IntegrationParameterMap params;
  EXPECT_FALSE(control.fileIO.Intg_GetServerParams(params));
  EXPECT_TRUE(control.fileIO.Intg_GetVersionInfo().View().empty());
  EXPECT_TRUE(control.fileIO.Intg_GetIntegrationDescr().View().empty());
  EXPECT_TRUE(control.fileIO.Intg_GetErrorMessage().View().empty());
  EXPECT_TRUE(control.fileIO.Intg_GetErrorMessageDetail().View().empty());
  control.fileIO.Intg_Shutdown();
}

// Every sink is called in connection order; the last one's answer stands, a failure as well as
// a success, and each is held by a reference while it is called.
TEST_F(IntegrationFanOutTest, EverySinkIsCalledAndTheLastAnswers) {
  struct Case {
    bool first;
    bool second;
  };
  for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
    RecordingIntegration first;
    RecordingIntegration second;
    IntegrationControl point;
    first.answer = c.first;
    second.answer = c.second;
    first.text = Text(u"first");
    second.text = Text(u"second");
    point.Advise(&first);
    point.Advise(&second);
    const long held = second.references;
    Calls calls(point.fileIO);
    EXPECT_EQ(calls.CloseDoc(), c.second);
    EXPECT_EQ(calls.NcsfKey(), c.second);
    EXPECT_EQ(first.CallCount("Intg_CloseDoc"), 1);
    EXPECT_EQ(second.CallCount("Intg_CloseDoc"), 1);
    EXPECT_EQ(second.referencesInCall, held + 1);
    EXPECT_EQ(second.references, held);
    EXPECT_EQ(point.fileIO.Intg_GetVersionInfo().View(), u"second");
  }
}

TEST_F(IntegrationFanOutTest, AnUnadvisedSinkLeavesAHoleThatIsSkipped) {
  first.answer = true;
  second.answer = false;
  const DWORD cookie = control.Advise(&first);
  control.Advise(&second);
  ASSERT_EQ(control.fileIO.Unadvise(cookie), S_OK);
  EXPECT_FALSE(Calls(control.fileIO).CloseDoc());
  EXPECT_EQ(first.CallCount("Intg_CloseDoc"), 0);
  EXPECT_EQ(second.CallCount("Intg_CloseDoc"), 1);
}

// A sink on the heap that its last release deletes, as a host's sink objects are.
class OwnedSink final : public RecordingIntegration {
 public:
  ULONG AddRef() override { return static_cast<ULONG>(++references); }
  ULONG Release() override {
    const long left = --references;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }
};

// A host advises and unadvises sinks on its own thread while the control fans calls out: a sink
// that leaves meanwhile is either called whole or skipped, never touched after its last release,
// and the sink that stays hears every call.
TEST_F(IntegrationFanOutTest, SinksMayComeAndGoOnAnotherThreadDuringAFanOut) {
  control.Advise(&first);
  std::atomic<bool> stop{false};
  std::thread host([&] {
    std::vector<DWORD> cookies;
    while (!stop) {
      for (int i = 0; i < 8; ++i) {
        DWORD cookie = 0;
        if (control.fileIO.Advise(new OwnedSink, &cookie) == S_OK) cookies.push_back(cookie);
      }
      for (const DWORD cookie : cookies) control.fileIO.Unadvise(cookie);
      cookies.clear();
    }
  });
  constexpr int kCalls = 3000;
  for (int i = 0; i < kCalls; ++i) Calls(control.fileIO).CloseDoc();
  stop = true;
  host.join();
  EXPECT_EQ(first.CallCount("Intg_CloseDoc"), kCalls);
  EXPECT_EQ(first.references, 1) << "only the point's own reference is left";
}

TEST_F(IntegrationFanOutTest, SignatureOperationsAreAnsweredFalseWithoutCallingSinks) {
  RecordingIntegration& sink = first;
  control.Advise(&sink);
  Text items[5];
  bool suppress = true;
  bool retrieved = true;
  EXPECT_FALSE(control.fileIO.Intg_RequestSignatureStrings(Text(u"user"), kId, kVersion, items[0], items[1], items[2],
                                                           items[3], items[4], suppress, retrieved));
  EXPECT_FALSE(control.fileIO.Intg_SignatureItemsCreated(Text(u"user"), kId, kVersion, items[0], items[1], items[2],
                                                         items[3], items[4]));
  EXPECT_TRUE(sink.Calls().empty());
}

// The proxy forwards to the control's point, except the loader question, which only a host
// asks of its own integration.
TEST_F(IntegrationFanOutTest, TheProxyForwardsAllButTheLoaderDependencies) {
  RecordingIntegration& sink = first;
  sink.text = Text(u"Test Integration");
  control.Advise(&sink);
  IntegrationFileIOProxy proxy(&control);
  Calls calls(proxy);
  EXPECT_TRUE(calls.CloseDoc());
  EXPECT_EQ(proxy.Intg_GetIntegrationDescr().View(), u"Test Integration");
  IntegrationTypeSet types;
  EXPECT_FALSE(proxy.Intg_GetIntegrationLoaderDependencies(kId, kVersion, types));
  EXPECT_EQ(sink.CallCount("Intg_GetIntegrationLoaderDependencies"), 0);
  EXPECT_EQ(sink.Calls(), (std::vector<std::string>{"Intg_CloseDoc", "Intg_GetIntegrationDescr"}));

  IntegrationFileIOProxy unbound(nullptr);
  EXPECT_FALSE(Calls(unbound).CloseDoc());
  EXPECT_TRUE(unbound.Intg_GetErrorMessage().View().empty());
  EXPECT_EQ(sink.Calls().size(), 2u);
}

}  // namespace
}  // namespace OXU::testing
