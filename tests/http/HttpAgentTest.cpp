// Requests on the wire against the test document server: the query and header lines of both
// libraries, the status check, the error owner's texts and the error tag.
#include <gtest/gtest.h>

#include "http/HttpAgent.h"
#include "http/Logger.h"
#include "support/CommandOutput.h"
#include "support/DocServer.h"
#include "support/ScratchFolder.h"
#include "HttpTestSupport.h"

namespace {

using http::HttpLibrary;
using httptest::TestAgent;
using testsupport::DocServer;

// Widens byte by byte, which is right only for ASCII text such as the paths and URLs used here.
std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// The recorded request whose line contains `needle`, with its header lines and body.
std::string RequestWith(const DocServer& server, const std::string& needle) {
  // Finds the first occurrence of the needle, goes back to the start of that record and cuts it
  // before its end mark. An earlier request with the same text would win, so tests use a new path
  // for each request or reset the server. No match gives an empty string, which fails any check
  // for a part that must be there.
  const std::string log = server.Requests();
  const size_t at = log.find(needle);
  if (at == std::string::npos) return {};
  const size_t start = log.rfind("REQUEST ", at);
  return log.substr(start, log.find("\r\nEND\r\n", at) - start);
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(HttpAgentTest, QueryAndParameterLinesOfEitherLibrary) {
  DocServer server;
  for (const HttpLibrary library : {HttpLibrary::kWinInet, HttpLibrary::kWinHttp}) {
    // Both rounds ask for the same path, and RequestWith would otherwise return the first
    // library's request again.
    server.Reset();
    TestAgent agent(library);
    agent->SetUrl(server.Url("/docs/get?x=1"));
    // The names are set as b, a, e but expected in the query as a, b, e, after the URL's own x=1.
    // Each parameter ends with an ampersand, the last one too.
    agent->SetParameter(u"b", u"a b");
    // U+00E9 is C3 A9 in UTF-8, so it travels as %C3%A9 in both the query and the header line.
    agent->SetParameter(u"a", u"\u00e9");
    agent->SetParameter(u"e", u"");
    std::u16string response;
    ASSERT_TRUE(agent->ExecuteGetRequest(&response)) << agent.Message();
    EXPECT_EQ(response, u"ok /docs/get");
    const std::string request = RequestWith(server, "/docs/get");
    EXPECT_TRUE(Has(request, "GET /docs/get?x=1&a=%C3%A9&b=a%20b&e=& HTTP/1.1")) << request;
    EXPECT_TRUE(Has(request, "\r\na: %C3%A9\r\n"));
    EXPECT_TRUE(Has(request, "\r\nb: a%20b\r\n"));
    // Only WinHTTP sends the empty parameter as a line.
    EXPECT_EQ(Has(request, "\r\ne: \r\n") || Has(request, "\r\ne:\r\n"), library == HttpLibrary::kWinHttp) << request;
    EXPECT_TRUE(Has(request, "User-Agent: OrlixXClient"));
  }
}

TEST(HttpAgentTest, WithoutParametersThePathIsSentUnchanged) {
  DocServer server;
  TestAgent agent(HttpLibrary::kWinInet);
  agent->SetUrl(server.Url("/plain"));
  // The cast chooses between the overloads for text and bytes; the null pointer says that the body
  // is not wanted.
  ASSERT_TRUE(agent->ExecuteGetRequest(static_cast<http::Bytes*>(nullptr))) << agent.Message();
  EXPECT_TRUE(Has(RequestWith(server, "/plain"), "GET /plain HTTP/1.1"));
}

TEST(HttpAgentTest, CookiesRefererAndHeadersOfTheWinInetProfile) {
  DocServer server;
  TestAgent agent(HttpLibrary::kWinInet);
  agent->SetUrl(server.Url("/first"));
  agent->SetHeader(u"X-Custom", u"1");
  agent->SetParameter(u"p", u"v");
  ASSERT_TRUE(agent->ExecuteGetRequest(static_cast<http::Bytes*>(nullptr)));
  EXPECT_FALSE(Has(RequestWith(server, "/first"), "Cookie"));

  // Cookies and referer are set only after the first request, so that request shows that none are
  // sent unasked.
  agent.options->SetSessionCookies(u"JSESSIONID=abc");
  agent.options->SetRefererUrl(u"http://portal/page");
  // A new URL does not clear the agent: X-Custom and the parameter p set for the first request are
  // expected to carry over to the later ones.
  agent->SetUrl(server.Url("/second"));
  ASSERT_TRUE(agent->ExecuteGetRequest(static_cast<http::Bytes*>(nullptr)));
  const std::string second = RequestWith(server, "/second");
  EXPECT_TRUE(Has(second, "\r\nCookie: JSESSIONID=abc\r\n")) << second;
  EXPECT_TRUE(Has(second, "\r\nReferer: http://portal/page\r\n"));
  EXPECT_TRUE(Has(second, "\r\nX-Custom: 1\r\n"));

  agent->SetUrl(server.Url("/head"));
  std::u16string length;
  ASSERT_TRUE(agent->ExecuteHeadRequest(u"content-length", &length)) << agent.Message();
  EXPECT_EQ(length, u"8");  // "ok /head"
  const std::string head = RequestWith(server, "/head");
  // A HEAD request keeps the query and the cookie, but carries neither the caller's own headers
  // nor the parameters as header lines.
  EXPECT_TRUE(Has(head, "HEAD /head?p=v& HTTP/1.1")) << head;
  EXPECT_TRUE(Has(head, "Cookie: JSESSIONID=abc"));
  EXPECT_FALSE(Has(head, "X-Custom"));
  EXPECT_FALSE(Has(head, "\r\np: v"));
}

TEST(HttpAgentTest, PostKeepsTheCallersContentType) {
  DocServer server;
  TestAgent agent(HttpLibrary::kWinInet);
  agent->SetUrl(server.Url("/default"));
  std::u16string response;
  // The text body is sent as UTF-8, so U+00E9 must arrive as the two bytes C3 A9.
  ASSERT_TRUE(agent->ExecutePostRequest(std::u16string(u"b\u00e9"), &response)) << agent.Message();
  const std::string plain = RequestWith(server, "/default");
  EXPECT_TRUE(Has(plain, "POST /default HTTP/1.1"));
  EXPECT_TRUE(Has(plain, "Content-Type: text/html"));
  EXPECT_TRUE(Has(plain, "Content-Encoding: utf-8"));
  EXPECT_TRUE(Has(plain, "\r\nb\xC3\xA9"));

  // The odd spelling shows that the caller's header is recognised in any case and suppresses the
  // default type, yet goes out as it was written.
  agent->SetHeader(u"content-TYPE", u"application/xml");
  agent->SetUrl(server.Url("/typed"));
  ASSERT_TRUE(agent->ExecutePostRequest(std::u16string(u"<a/>"), &response));
  const std::string typed = RequestWith(server, "/typed");
  EXPECT_TRUE(Has(typed, "content-TYPE: application/xml")) << typed;
  EXPECT_FALSE(Has(typed, "text/html"));
}

TEST(HttpAgentTest, StatusCheckAndTheOwnersText) {
  DocServer server;
  TestAgent agent(HttpLibrary::kWinInet);
  // Before any request there is no status, and -1 says so.
  EXPECT_EQ(agent->GetStatusCode(), -1);
  // 299 and 300 are the two sides of the upper limit for success.
  agent->SetUrl(server.Url("/status/299"));
  std::u16string response = u"kept";
  EXPECT_TRUE(agent->ExecuteGetRequest(&response));
  EXPECT_EQ(agent->GetStatusCode(), 299);

  agent.owner.fromServer = u"the server's own words";
  agent->SetUrl(server.Url("/status/300"));
  // The text is set again so that the check below proves a refused answer leaves the caller's
  // string alone.
  response = u"kept";
  EXPECT_FALSE(agent->ExecuteGetRequest(&response));
  EXPECT_EQ(response, u"kept");
  EXPECT_EQ(agent->GetStatusCode(), 300);
  EXPECT_EQ(agent.owner.message, u"HTTP Response Code is 300, not 2XX.\r\nFrom Server: the server's own words");

  // WinINet answers no challenge: a 401 is a status like any other.
  net::ScriptedCredentialPrompt prompt;
  // The prompt is registered by pointer for the whole process and lives on this stack. It has to
  // be unregistered before the test returns, so the checks in between are EXPECTs, which do not
  // leave early.
  net::SetCredentialPrompt(&prompt);
  agent->SetUrl(server.Url("/digest"));
  EXPECT_FALSE(agent->ExecuteGetRequest(&response));
  EXPECT_EQ(agent.Message(), "HTTP Response Code is 401, not 2XX.\r\nFrom Server: the server's own words");
  // An empty list means that the credential prompt was never asked.
  EXPECT_TRUE(prompt.Targets().empty());
  net::SetCredentialPrompt(nullptr);
}

TEST(HttpAgentTest, ErrorTagAfterBlanksFails) {
  DocServer server;
  TestAgent agent(HttpLibrary::kWinInet);
  agent->SetErrorResponseTag(u"ERROR:");
  // The first body decodes to blanks and a line break before the tag: the request fails, and the
  // message is the rest of the text with its outer blanks trimmed. In the second the tag comes
  // after another word, so the answer is accepted.
  const struct {
    const char* body;
    bool ok;
    const char* message;
  } cases[] = {
      {"%20%0A%20ERROR:%20%20no%20such%20document%20", false, "no such document"},
      {"fine%20ERROR:%20inside", true, ""},
  };
  for (const auto& c : cases) {
    // Cleared so that the text of the case before cannot be taken for this one's.
    agent.owner.message.clear();
    agent->SetUrl(server.Url(std::string("/text?body=") + c.body));
    std::u16string response;
    EXPECT_EQ(agent->ExecuteGetRequest(&response), c.ok) << c.body;
    EXPECT_EQ(agent.Message(), c.message);
  }
}

// A download that brings no whole answer (no server, a connection dropped on every try)
// leaves the file that was there as it was, and nothing beside it; an answer, a refusal's page
// too, replaces it.
TEST(HttpAgentTest, GetToAFileReplacesTheFileOnlyWithAWholeAnswer) {
  DocServer server;
  testsupport::ScratchFolder scratch;
  TestAgent agent(HttpLibrary::kWinInet);
  testsupport::WriteBytes(scratch.Native("page.html"), "what was there");
  // The first URL names a port where no server is expected, the second a path on which the server
  // drops the connection.
  for (const std::u16string& url : {std::u16string(u"http://127.0.0.1:1/x"), server.Url("/drop/20/cut")}) {
    agent->SetUrl(url);
    EXPECT_FALSE(agent->ExecuteGetRequestToFile(Wide(scratch.Native("page.html"))));
    EXPECT_EQ(testsupport::ReadBytes(scratch.Native("page.html")), "what was there");
    // The -A option lists hidden files too, so a leftover partial download would show under any
    // name.
    EXPECT_EQ(testsupport::CommandOutput("ls -A " + scratch.Native("")), "page.html\n");
  }
  agent->SetUrl(server.Url("/status/404"));
  // The call reports failure for the 404, yet the file now holds the page that came with it.
  EXPECT_FALSE(agent->ExecuteGetRequestToFile(Wide(scratch.Native("page.html"))));
  EXPECT_EQ(testsupport::ReadBytes(scratch.Native("page.html")), "status 404");
  agent->SetUrl(server.Url("/bytes/70000"));
  EXPECT_TRUE(agent->ExecuteGetRequestToFile(Wide(scratch.Native("page.html")))) << agent.Message();
  EXPECT_EQ(testsupport::ReadBytes(scratch.Native("page.html")).size(), 70000u);
  EXPECT_FALSE(agent->ExecuteGetRequestToFile(Wide(scratch.Native("no/such/folder/x"))));
  EXPECT_EQ(agent.Message(), "Cannot Open Destination File: " + scratch.Native("no/such/folder/x"));
}

TEST(HttpAgentTest, PostFromAFile) {
  DocServer server;
  testsupport::ScratchFolder scratch;
  testsupport::WriteBytes(scratch.Native("up.bin"), std::string(2500, 'u'));
  TestAgent agent(HttpLibrary::kWinHttp);
  agent->SetUrl(server.Url("/upload"));
  std::u16string response;
  ASSERT_TRUE(agent->ExecutePostRequestFromFile(Wide(scratch.Native("up.bin")), &response)) << agent.Message();
  // The line break in front ties the run of 2500 bytes to the start of the body, so a body with
  // anything before the data would not match.
  EXPECT_TRUE(Has(RequestWith(server, "/upload"), "\r\n" + std::string(2500, 'u')));
  EXPECT_FALSE(agent->ExecutePostRequestFromFile(Wide(scratch.Native("missing.bin")), &response));
  EXPECT_EQ(agent.Message(), "Can't Open Upload File " + scratch.Native("missing.bin"));
  // A file whose length the system does not tell (it says 0) cannot go whole: the post fails
  // and names it, rather than report an empty body as sent.
  EXPECT_FALSE(agent->ExecutePostRequestFromFile(u"/proc/self/status", &response));
  EXPECT_EQ(agent.Message(), "Can't read upload file /proc/self/status whole.");
}

TEST(HttpAgentTest, TheLogHoldsNoSecrets) {
  DocServer server;
  testsupport::ScratchFolder scratch;
  // The logger is one object for the whole process. Its level is put back below so that later
  // tests do not log at this one, and the request is checked with EXPECT so that a failure still
  // reaches that line.
  http::Logger& logger = http::Logger::GetInstance();
  logger.SetLogFilePath(Wide(scratch.Native("client.log")));
  logger.SetLevel(0);
  TestAgent agent(HttpLibrary::kWinHttp);
  agent.options->SetSessionCookies(u"sid=cookie-value");
  agent->SetUrl(server.Url("/logged"));
  agent->SetParameter(u"userPassword", u"hunter2");
  agent->SetHeader(u"Authorization", u"Basic dXNlcjpodW50ZXIy");
  agent->SetParameter(u"docid", u"42");
  std::u16string response;
  EXPECT_TRUE(agent->ExecuteGetRequest(&response)) << agent.Message();
  logger.SetLevel(http::Logger::kDefaultLevel);
  std::string log;
  // Dropping zero bytes turns ASCII text stored in two-byte characters into plain characters.
  // Without this the narrow searches would find nothing, and the checks for secrets would pass for
  // the wrong reason.
  for (const char c : testsupport::ReadBytes(scratch.Native("client.log"))) {
    if (c != 0) log += c;
  }
  // These lines must be present, which proves that the log was written and read; only then does
  // the absence of the secrets below mean anything.
  EXPECT_TRUE(Has(log, "HttpAgent::SetParameter(\"docid\",\"42\") called."));
  EXPECT_TRUE(Has(log, "HttpAgent::SetParameter(\"userPassword\",\"***\") called."));
  EXPECT_TRUE(Has(log, "HTTP Response Status Code: 200"));
  for (const char* secret : {"hunter2", "dXNlcjpodW50ZXIy", "cookie-value"}) EXPECT_FALSE(Has(log, secret)) << secret;
}

TEST(HttpAgentTest, AnAgentWithoutAFactoryRefusesEverything) {
  testsupport::ScratchFolder scratch;
  httptest::RecordingOwner owner;
  // With a null factory the agent can still be built and given a URL. Each kind of request must
  // then return false, and the owner must hold the message about the factory, not one about the
  // connection or a file.
  http::HttpAgent agent(nullptr, std::make_shared<http::HttpOptionsWI>(), &owner);
  agent->SetUrl(u"http://127.0.0.1:1/x");
  std::u16string text;
  http::Bytes bytes;
  EXPECT_FALSE(agent->ExecuteGetRequest(&text));
  EXPECT_FALSE(agent->ExecuteGetRequestToFile(Wide(scratch.Native("never"))));
  EXPECT_FALSE(agent->ExecuteHeadRequest(u"Server", &text));
  EXPECT_FALSE(agent->ExecutePostRequest(bytes, &bytes));
  EXPECT_FALSE(agent->ExecutePostRequestFromFile(u"/etc/hostname", &text));
  EXPECT_EQ(owner.message, u"Failed to create Factory for HttpLib objects");
}

}  // namespace
