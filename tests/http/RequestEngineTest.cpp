// The request engine against the test document server: answers to 401 and 407, resends of
// dropped connections, redirects, chunked and trickled bodies, time-outs and the bounds of what
// a server may send.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "http/HttpManager.h"
#include "platform/net/Net.h"
#include "support/DocServer.h"
#include "support/TransferLimitsGuard.h"
#include "HttpTestSupport.h"

namespace {

using http::HttpLibrary;
using httptest::TestAgent;
using testsupport::DocServer;

// Drives single requests through agents of both libraries; the path asked for decides how the
// document server misbehaves. Each test then checks the response text, the owner's message, or the
// server's log of what was really sent. Tests with authentication put a PromptScript in place
// first, as the engine asks the process's one credential prompt.
size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Widens byte by byte, which is right for ASCII only.
std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Scripts the process's credential prompt for one test.
class PromptScript {
 public:
  // The prompt is registered by address for the whole process, so this object has to outlive the
  // requests that may ask it.
  PromptScript() { net::SetCredentialPrompt(&prompt); }
  // Sets null and not an earlier prompt, so two of these must not overlap. This body runs before
  // the member is destroyed, so no pointer to a dead prompt stays registered.
  ~PromptScript() { net::SetCredentialPrompt(nullptr); }
  net::ScriptedCredentialPrompt prompt;
};

TEST(RequestEngineTest, WinHttpAnswersADigestChallengeForTheRequestsHost) {
  DocServer server;
  PromptScript script;
  script.prompt.Answer(u"user", u"secret");
  TestAgent agent(HttpLibrary::kWinHttp);
  agent->SetUrl(server.Url("/digest"));
  std::u16string response;
  ASSERT_TRUE(agent->ExecuteGetRequest(&response)) << agent.Message();
  EXPECT_EQ(response, u"welcome");
  // The prompt is asked once, and its target is the host without the port.
  EXPECT_EQ(script.prompt.Targets(), std::vector<std::u16string>{u"127.0.0.1"});
  EXPECT_TRUE(Has(server.Requests(), "Authorization: Digest username=\"user\""));
}

TEST(RequestEngineTest, TwoRefusalsInARowFailWithTheRefusal) {
  DocServer server;
  PromptScript script;
  script.prompt.Answer(u"user", u"wrong");
  script.prompt.Answer(u"user", u"wrong again");
  TestAgent agent(HttpLibrary::kWinHttp);
  agent->SetUrl(server.Url("/digest"));
  std::u16string response;
  EXPECT_FALSE(agent->ExecuteGetRequest(&response));
  EXPECT_EQ(agent.Message(), "HTTP Response Code is 401, not 2XX.");
  // Both queued answers were used and no third question followed.
  EXPECT_EQ(script.prompt.Targets().size(), 2u);
}

TEST(RequestEngineTest, AProxyOfferingOnlyBasicGetsOneResendWithoutCredentials) {
  DocServer proxy(true);
  PromptScript script;
  TestAgent agent(HttpLibrary::kWinHttp);
  agent.options->SetProxy(Wide("127.0.0.1:" + std::to_string(proxy.Port())), u"");
  // Names under .invalid never resolve, so this request can get an answer only by way of the
  // proxy.
  agent->SetUrl(u"http://documents.invalid/doc.pdf");
  std::u16string response;
  EXPECT_FALSE(agent->ExecuteGetRequest(&response));
  EXPECT_EQ(agent.Message(), "HTTP Response Code is 407, not 2XX.");
  const std::string requests = proxy.Requests();
  // Two means the first request and one resend. The full URL in the request line shows that it was
  // sent in the form meant for a proxy.
  EXPECT_EQ(Count(requests, "REQUEST GET http://documents.invalid/doc.pdf"), 2u) << requests;
  EXPECT_FALSE(Has(requests, "Proxy-Authorization"));
  EXPECT_TRUE(script.prompt.Targets().empty());
}

TEST(RequestEngineTest, DroppedConnectionsAreResentFourTimes) {
  DocServer server;
  for (const HttpLibrary library : {HttpLibrary::kWinHttp, HttpLibrary::kWinInet}) {
    const std::string name = library == HttpLibrary::kWinHttp ? "wh" : "wi";
    TestAgent agent(library);
    // The library's short name keeps the two libraries on separate paths of the shared server.
    // Four drops are the most a request survives: one send and four resends make five tries.
    agent->SetUrl(server.Url("/drop/4/" + name));
    std::u16string response;
    ASSERT_TRUE(agent->ExecuteGetRequest(&response)) << agent.Message();
    EXPECT_EQ(response, u"answered on try 5");

    // With five drops the last resend fails too, and the error reaches the caller.
    agent->SetUrl(server.Url("/drop/5/" + name + "5"));
    EXPECT_FALSE(agent->ExecuteGetRequest(&response));
    // A drop may be noticed while sending or while waiting for the answer, so either step may be
    // named.
    if (library == HttpLibrary::kWinHttp) {
      EXPECT_TRUE(Has(agent.Message(), "in WinHttpSendRequest().") || Has(agent.Message(), "in WinHttpReceiveResponse()."))
          << agent.Message();
    } else {
      EXPECT_TRUE(Has(agent.Message(), "in HttpSendRequestW().") || Has(agent.Message(), "in HttpEndRequestW()."))
          << agent.Message();
    }
    // rfind with position 0 tests whether the message starts with this text.
    EXPECT_EQ(agent.Message().rfind("Error 12032 in ", 0), 0u) << agent.Message();
  }
}

TEST(RequestEngineTest, Redirects) {
  DocServer server;
  TestAgent agent(HttpLibrary::kWinHttp);
  std::u16string response;
  agent->SetUrl(server.Url("/redirect?to=/landing"));
  ASSERT_TRUE(agent->ExecuteGetRequest(&response)) << agent.Message();
  EXPECT_EQ(response, u"ok /landing");
  EXPECT_EQ(agent->GetStatusCode(), 200);
  // A redirect may not leave HTTP for a local file or for FTP; the request fails instead of
  // following it.
  for (const char* target : {"file:///etc/passwd", "ftp://127.0.0.1/x"}) {
    agent->SetUrl(server.Url(std::string("/redirect?to=") + target));
    EXPECT_FALSE(agent->ExecuteGetRequest(&response));
    EXPECT_TRUE(Has(agent.Message(), "Redirect refused")) << agent.Message();
  }

  // Switched off through the launch parameter, in any case.
  http::HttpManager manager;
  std::u16string error;
  ASSERT_TRUE(manager.Initialize({{u"integrationhttpenableredirects", u"FALSE"}}, error));
  httptest::RecordingOwner owner;
  auto impl = manager.Factory()->CreateHttpAgentImpl(manager.Options(), &owner);
  impl->SetUrl(server.Url("/redirect?to=/landing"));
  // With redirects off, the 302 is itself the final answer and fails like any other status outside
  // 2XX.
  EXPECT_FALSE(impl->ExecuteGetRequest(&response));
  EXPECT_EQ(impl->GetStatusCode(), 302);
  EXPECT_EQ(owner.message, u"HTTP Response Code is 302, not 2XX.");
}

TEST(RequestEngineTest, CredentialsDoNotFollowARedirectToAnotherHost) {
  DocServer server;
  TestAgent agent(HttpLibrary::kWinInet);
  const std::string other = "http://localhost:" + std::to_string(server.Port()) + "/elsewhere";
  agent->SetUrl(Wide("http://user:pw@127.0.0.1:" + std::to_string(server.Port()) + "/redirect?to=" + other));
  std::u16string response;
  ASSERT_TRUE(agent->ExecuteGetRequest(&response)) << agent.Message();
  EXPECT_EQ(response, u"ok /elsewhere");
  const std::string requests = server.Requests();
  const size_t second = requests.find("REQUEST GET /elsewhere");
  // This must stop the test, since substr with npos would throw. The position splits the log into
  // the first request, which carries the credentials from the URL, and the redirected one, which
  // must not.
  ASSERT_NE(second, std::string::npos);
  EXPECT_TRUE(Has(requests.substr(0, second), "Authorization: Basic"));
  EXPECT_FALSE(Has(requests.substr(second), "Authorization"));
}

TEST(RequestEngineTest, ChunkedAndTrickledBodiesArriveWhole) {
  DocServer server;
  TestAgent agent(HttpLibrary::kWinInet);
  std::u16string response;
  agent->SetUrl(server.Url("/chunked"));
  ASSERT_TRUE(agent->ExecuteGetRequest(&response)) << agent.Message();
  EXPECT_EQ(response, u"first second third");
  agent->SetUrl(server.Url("/trickle?pieces=6"));
  ASSERT_TRUE(agent->ExecuteGetRequest(&response)) << agent.Message();
  EXPECT_EQ(response, u"tttttt");
}

TEST(RequestEngineTest, SilenceBeyondTheReceiveTimeoutFailsThatStepAndBlocksOnlyItsThread) {
  DocServer server;
  for (const HttpLibrary library : {HttpLibrary::kWinHttp, HttpLibrary::kWinInet}) {
    TestAgent agent(library);
    // Key 6 is the receive time-out in milliseconds. One second against 20 seconds of silence
    // makes the time-out end the request.
    agent.options->GetOptions()[6] = 1000;
    agent->SetUrl(server.Url("/silent?seconds=20"));
    std::u16string response;
    bool otherDone = false;
    // A second agent works while the first one waits, which would show up any lock held across the
    // wait. The thread captures locals by reference, so it has to be joined within this pass of
    // the loop.
    std::thread other([&] {
      TestAgent quick(library);
      quick->SetUrl(server.Url("/quick"));
      std::u16string text;
      otherDone = quick->ExecuteGetRequest(&text);
    });
    const auto start = std::chrono::steady_clock::now();
    // An ASSERT here could leave the test before join, and destroying a thread that is still
    // joinable ends the process.
    EXPECT_FALSE(agent->ExecuteGetRequest(&response));
    other.join();
    EXPECT_TRUE(otherDone);
    // Ten seconds is well above the one-second time-out and well below the server's 20, so it
    // tells the time-out apart from waiting the silence out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(agent.Message(), library == HttpLibrary::kWinHttp ? "Error 12002 in WinHttpReceiveResponse()."
                                                                 : "Error 12002 in HttpEndRequestW().");
  }
}

// A server that never falls silent for long, never stops redirecting or sends a header line
// beyond bounds: each request ends with what was wrong, whichever library makes it.
TEST(RequestEngineTest, ADripALongTransferARedirectLoopAndAHugeHeaderLineAreNamed) {
  DocServer server;
  const struct {
    const char* path;
    // Each row keeps the other limits out of the way. The steady transfer has a window of 30
    // seconds, so its total of 2000 ms is reached first and is reported as 2 seconds; the drip
    // gets a window of one second to fail on speed.
    uint32_t lowSpeedWindow;  // seconds
    uint32_t total;           // milliseconds
    std::string message;
  } cases[] = {
      {"/drip?count=60&every=0.5", 1, 0, "Transfer too slow: less than 1024 bytes a second for 1 seconds."},
      {"/steady?pieces=40", 30, 2000, "Transfer too long: the request ran past its limit of 2 seconds."},
      {"/loop", 30, 0, "Too many redirects: the server redirected more than 10 times."},
      {"/longheader", 30, 0, "A response header line is larger than the limit of 102400 bytes."},
  };
  for (const HttpLibrary library : {HttpLibrary::kWinHttp, HttpLibrary::kWinInet}) {
    for (const auto& c : cases) {
      TestAgent agent(library);
      agent.options->SetLowSpeedWindow(c.lowSpeedWindow);
      agent.options->SetTotalTimeout(c.total);
      agent->SetUrl(server.Url(c.path));
      // The text set here must survive: a failed request leaves the caller's response as it was,
      // even if part of a body had arrived.
      std::u16string response = u"before";
      EXPECT_FALSE(agent->ExecuteGetRequest(&response)) << c.path;
      EXPECT_EQ(agent.Message(), c.message) << c.path;
      EXPECT_EQ(response, u"before");
    }
  }
}

TEST(RequestEngineTest, WhatAServerSendsIsBounded) {
  DocServer server;
  testsupport::TransferLimitsGuard guard;
  net::TransferLimits limits = net::GetTransferLimits();
  // 4 << 20 is 4194304, the number the message must show. The limits hold for the whole process,
  // so the guard stands before the change.
  limits.maxBytes = 4 << 20;
  net::SetTransferLimits(limits);
  TestAgent agent(HttpLibrary::kWinInet);
  std::u16string response;
  for (const char* path : {"/huge-length", "/endless"}) {
    agent->SetUrl(server.Url(path));
    EXPECT_FALSE(agent->ExecuteGetRequest(&response));
    EXPECT_EQ(agent.Message(), "The response is larger than the transfer limit of 4194304 bytes.") << path;
  }
  agent->SetUrl(server.Url("/bigheaders"));
  EXPECT_FALSE(agent->ExecuteGetRequest(&response));
  // This limit is on all headers together; the 102400 bytes in the test above apply to one line.
  EXPECT_EQ(agent.Message(), "The response headers are larger than the limit of 262144 bytes.");

  TestAgent fresh(HttpLibrary::kWinHttp);
  fresh->SetUrl(server.Url("/badstatus"));
  EXPECT_FALSE(fresh->ExecuteGetRequest(&response));
  // -1 stands for a status that could not be read.
  EXPECT_EQ(fresh->GetStatusCode(), -1);
  EXPECT_TRUE(Has(fresh.Message(), "WinHttpQueryHeaders(WINHTTP_QUERY_STATUS_CODE)")) << fresh.Message();

  fresh->SetUrl(server.Url("/zero"));
  EXPECT_TRUE(fresh->ExecuteGetRequest(&response));
  // The earlier requests in this test failed and nothing else assigned response, so this text is
  // what the last request read from the server.
  EXPECT_EQ(response, u"before");
}

}  // namespace
