// The net area against a loopback server: downloads to files (redirects, failures, schemes,
// limits, links), URL requests whose answers are not read, and URL canonicalisation.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/kernel/last_error.h"
#include "platform/net/Net.h"
#include "support/CommandOutput.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScratchFolder.h"
#include "support/TransferLimitsGuard.h"

namespace {

namespace fs = std::filesystem;
using testsupport::HttpRequest;
using testsupport::HttpResponse;

// Each byte becomes one UTF-16 unit with no decoding, so the text has to be ASCII: a UTF-8 byte
// above 0x7F would not come out as its character.
std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// A file that cannot be opened reads as an empty string, just as an empty file does. A comparison
// with "" therefore also holds when there is no file.
std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using LimitsGuard = testsupport::TransferLimitsGuard;

class NetTest : public ::testing::Test {
 protected:
  // Tests that give no leaf share out.bin in the scratch folder, so a second download in the same
  // test meets the file the first one left.
  HRESULT Download(const std::string& url, const std::string& leaf = "out.bin") {
    return URLDownloadToFileW(nullptr, Wide(url).c_str(), scratch.Wide(leaf).c_str(), 0, nullptr);
  }

  testsupport::LoopbackHttpServer server;
  testsupport::ScratchFolder scratch;
};

TEST_F(NetTest, DownloadWritesTheWholeAnswerOverAnyEarlierFile) {
  std::string body(300000, '\0');
  // 7 is odd, so the pattern runs through all 256 byte values before it repeats: i = 37 gives 259,
  // stored as 3. NUL, CR and LF are among them, so a transfer that treated the body as text would
  // show.
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7);
  server.Serve("/doc.pdf", body);
  server.Handle("/moved", [&](const HttpRequest&) { return HttpResponse::Redirect(server.Url("/doc.pdf")); });
  // The earlier file is 100000 bytes longer than the body; writing over it without cutting it off
  // would leave a tail of x. The temporary stream closes at the end of this statement, before the
  // download starts.
  std::ofstream(scratch.Native("out.bin")) << std::string(400000, 'x');

  EXPECT_EQ(Download(server.Url("/doc.pdf")), S_OK);
  EXPECT_EQ(Contents(scratch.Native("out.bin")), body);
  EXPECT_EQ(Download(server.Url("/moved"), "moved.bin"), S_OK);
  EXPECT_EQ(Contents(scratch.Native("moved.bin")), body);
  EXPECT_TRUE(DeleteUrlCacheEntryW(Wide(server.Url("/doc.pdf")).c_str()));
}

TEST_F(NetTest, DownloadFailsForErrorsOtherSchemesAndRedirectsAway) {
  server.Handle("/gone", [](const HttpRequest&) { return HttpResponse::Failure(404); });
  server.Handle("/broken", [](const HttpRequest&) { return HttpResponse::Failure(500); });
  server.Handle("/dropped", [](const HttpRequest&) { return HttpResponse::Drop(); });
  // This URL starts as plain http, so a scheme check on the first address alone would let it
  // through; the target of a redirect has to be checked as well.
  server.Handle("/to-file", [](const HttpRequest&) { return HttpResponse::Redirect("file:///etc/hostname"); });
  server.Handle("/loop", [&](const HttpRequest&) { return HttpResponse::Redirect(server.Url("/loop")); });
  struct Case {
    std::string url;
    HRESULT result;
  };
  // All cases run in turn against the same out.bin. The connection case counts on nothing
  // listening on loopback port 1.
  const Case cases[] = {
      {server.Url("/gone"), INET_E_RESOURCE_NOT_FOUND},
      {server.Url("/broken"), INET_E_DOWNLOAD_FAILURE},
      {server.Url("/dropped"), INET_E_DOWNLOAD_FAILURE},
      {server.Url("/to-file"), INET_E_UNKNOWN_PROTOCOL},
      {server.Url("/loop"), INET_E_DOWNLOAD_FAILURE},
      {"file:///etc/hostname", INET_E_UNKNOWN_PROTOCOL},
      {"ftp://127.0.0.1/x", INET_E_UNKNOWN_PROTOCOL},
      {"http://127.0.0.1:1/closed", INET_E_CANNOT_CONNECT},
      {"no scheme at all", INET_E_INVALID_URL},
  };
  // A file already there stays as it was, and nothing is left beside it.
  std::ofstream(scratch.Native("out.bin")) << "what was there";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(Download(c.url), c.result);
    EXPECT_EQ(Contents(scratch.Native("out.bin")), "what was there");
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 1);
  }
  // The first request and at most ten redirects.
  EXPECT_LE(server.RequestCount("/loop"), 11);
}

TEST_F(NetTest, DownloadNeverFollowsALinkAtTheTarget) {
  server.Serve("/doc", "payload");
  std::ofstream(scratch.Native("victim")) << "keep me";
  // The link leads to an existing, writable file, so a download that followed it would succeed and
  // replace "keep me".
  fs::create_symlink(scratch.path() / "victim", scratch.path() / "link");
  EXPECT_TRUE(FAILED(Download(server.Url("/doc"), "link")));
  EXPECT_EQ(Contents(scratch.Native("victim")), "keep me");
}

TEST_F(NetTest, TransfersStopAtTheirLimits) {
  // Limits are set by a free function and belong to no single download, so the guard is in place
  // before the first SetTransferLimits.
  LimitsGuard guard;
  server.Serve("/big", std::string(5000, 'b'));
  server.Handle("/slow", [](const HttpRequest&) { return HttpResponse::Ok("late").After(std::chrono::seconds(20)); });
  net::TransferLimits limits;
  // The body of /big is 904 bytes over this limit, and /slow answers 19 seconds after the total
  // time is up.
  limits.maxBytes = 4096;
  limits.totalSeconds = 1;
  net::SetTransferLimits(limits);
  EXPECT_TRUE(FAILED(Download(server.Url("/big"))));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(FAILED(Download(server.Url("/slow"))));
  // Ten seconds leaves a slow machine ample room above the one-second limit, yet stays below the
  // 20 seconds that waiting for the answer would take.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));

  // A body of exactly the limit passes: 5000 bytes against 5000. The one-second total still
  // applies, since the same struct is handed over again.
  limits.maxBytes = 5000;
  net::SetTransferLimits(limits);
  EXPECT_EQ(Download(server.Url("/big")), S_OK);
}

// A server that answers at once and then sends a byte a second would hold the caller for as
// long as its body lasts: the download ends once it has stayed below the slowest speed for the
// window, long before the total time is up.
TEST_F(NetTest, DripFedDownloadEndsAtTheSpeedLimit) {
  LimitsGuard guard;
  // At one byte a second this body would take ten minutes.
  const std::string body(600, 'd');
  server.Handle("/drip", [&](const HttpRequest&) { return HttpResponse::Ok(body).Dripping(std::chrono::seconds(1)); });
  net::TransferLimits limits;
  limits.slowSeconds = 2;
  net::SetTransferLimits(limits);
  EXPECT_EQ(Download(server.Url("/drip")), INET_E_CONNECTION_TIMEOUT);
  // Fewer than 60 of the 600 bytes may be there; no file at all counts as 0.
  EXPECT_LT(Contents(scratch.Native("out.bin")).size(), body.size() / 10);
}

TEST_F(NetTest, OpenUrlSendsTheAgentAndHeadersAndAnswersAnyStatus) {
  HttpRequest seen;
  server.Handle("/listen", [&](const HttpRequest& request) {
    seen = request;
    return HttpResponse::Failure(404);
  });
  HINTERNET session = InternetOpenW(u"OrlixXHTTPRequest", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  ASSERT_NE(session, nullptr);
  // A length of -1 has the header text measured up to its terminator. The two headers are parted
  // by CRLF, with none after the last.
  HINTERNET request = InternetOpenUrlW(session, Wide(server.Url("/listen?x=1")).c_str(), u"X-One: 1\r\nX-Two: 2",
                                       static_cast<DWORD>(-1), INTERNET_FLAG_RELOAD, 0);
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(seen.method, "GET");
  EXPECT_EQ(seen.target, "/listen?x=1");
  // Header names are looked up in lower case although X-One was sent with capitals. A header that
  // never arrived reads as an empty string and fails the comparison.
  EXPECT_EQ(seen.headers["user-agent"], "OrlixXHTTPRequest");
  EXPECT_EQ(seen.headers["x-one"], "1");
  EXPECT_EQ(seen.headers["x-two"], "2");
  EXPECT_TRUE(InternetCloseHandle(request));
  EXPECT_FALSE(InternetCloseHandle(request));

  // Each refusal's error code is read straight after the call, before another call can replace it.
  EXPECT_EQ(InternetOpenUrlW(session, u"http://127.0.0.1:1/", nullptr, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_CANNOT_CONNECT);
  EXPECT_EQ(InternetOpenUrlW(session, u"file:///etc/hostname", nullptr, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_UNRECOGNIZED_SCHEME);
  // A request handle is no session.
  EXPECT_EQ(InternetOpenUrlW(reinterpret_cast<HINTERNET>(&seen), Wide(server.Url("/listen")).c_str(), nullptr, 0, 0, 0),
            nullptr);
  // The value passed was the address of a live object, so a handle has to be recognised as one,
  // not merely be a readable pointer.
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_TRUE(InternetCloseHandle(session));
}

// A TLS server whose certificate no authority signed: OpenSSL's test server, answering one
// connection on a port of its choice. Nothing may be fetched from it.
TEST_F(NetTest, HttpsPeersMustProveWhoTheyAre) {
  const std::string key = scratch.Native("key.pem"), certificate = scratch.Native("cert.pem");
  testsupport::CommandOutput("openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout '" + key +
                             "' -out '" + certificate + "' 2>/dev/null");
  if (!fs::exists(certificate)) GTEST_SKIP() << "openssl is missing";
  // Port 0 lets the system choose. Two connections are allowed, one for the download and one for
  // InternetOpenUrlW; the timeout ends the server if they are not both used, as pclose would
  // otherwise go on waiting.
  const std::string command = "timeout 20 openssl s_server -accept 0 -naccept 2 -www -key '" + key + "' -cert '" +
                              certificate + "' 2>&1";
  // This pipe hides the fixture's loopback server for the rest of the test.
  FILE* server = popen(command.c_str(), "r");
  ASSERT_NE(server, nullptr);
  std::string port;
  // Reading blocks until the server names its port. If it ends first, fgets returns null and the
  // port stays empty, which the assertion below reports.
  for (char line[256]; port.empty() && fgets(line, sizeof line, server) != nullptr;) {
    const std::string text(line);
    if (text.rfind("ACCEPT", 0) == 0) port = text.substr(text.rfind(':') + 1, text.find_last_not_of("\r\n") - text.rfind(':'));
  }
  ASSERT_FALSE(port.empty());
  const std::string url = "https://127.0.0.1:" + port + "/";
  EXPECT_TRUE(FAILED(Download(url)));
  EXPECT_EQ(Contents(scratch.Native("out.bin")), "");
  HINTERNET session = InternetOpenW(u"OrlixXHTTPRequest", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
  EXPECT_EQ(InternetOpenUrlW(session, Wide(url).c_str(), nullptr, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_SEC_CERT_ERRORS);
  InternetCloseHandle(session);
  pclose(server);
}

TEST(CanonicalUrlTest, NormalisesAbsoluteUrlsAndReportsTheLengthNeeded) {
  struct Case {
    const char16_t* url;
    const char16_t* canonical;  // null: not a URL
  };
  // The scheme is put in lower case while the host keeps its capitals, dot segments are resolved,
  // and a space becomes %20 in the path but + in the query.
  const Case cases[] = {
      {u"HTTP://Example.COM/a/./b/../c", u"http://Example.COM/a/c"},
      {u"http://host/a b?q=1 2", u"http://host/a%20b?q=1+2"},
      {u"https://host:8443/x#frag", u"https://host:8443/x#frag"},
      {u"ftp://Host/dir/../f.txt", u"ftp://Host/f.txt"},
      {u"not a url", nullptr},
      {u"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.url, c.url + std::char_traits<char16_t>::length(c.url)));
    // Two units are too few for any URL in the table, so the first call fails for every case and
    // the error code tells why.
    char16_t small[2];
    DWORD needed = 2;
    EXPECT_FALSE(InternetCanonicalizeUrlW(c.url, small, &needed, 0));
    if (c.canonical == nullptr) {
      // A length of 0 sets a text that is no URL apart from a buffer that is too small.
      EXPECT_EQ(needed, 0u);
      EXPECT_EQ(GetLastError(), ERROR_INTERNET_INVALID_URL);
      continue;
    }
    const std::u16string expected(c.canonical);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(needed, expected.size() + 1);
    std::u16string buffer(needed, u'?');
    DWORD length = needed;
    ASSERT_TRUE(InternetCanonicalizeUrlW(c.url, buffer.data(), &length, 0));
    EXPECT_EQ(length, expected.size());
    EXPECT_EQ(buffer.substr(0, length), expected);
  }
}

}  // namespace
