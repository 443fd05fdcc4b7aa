// Image paths of the customisation documents loaded into pictures: expansion, local files,
// "file://", and http URLs served on the loopback interface by Python's http.server (for what a
// real server sends) and by the test server (for the answers a real one will not give).
#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kernel/environment.h"
#include "platform/kernel/utf16_path.h"
#include "support/CommandOutput.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScratchFolder.h"
#include "support/WaitFor.h"
#include "support/XServer.h"
#include "ui/customisation/extensibility/HttpClient.h"
#include "ui/customisation/extensibility/ImagePath.h"
#include "ui/customisation/extensibility/SystemExceptions.h"
#include "ui/shell/COXGdiPlusBitmap.h"

namespace OXU::test {
namespace {

using namespace OXU::Extensibility;
using Clock = std::chrono::steady_clock;

void Chunk(std::string& png, const char* type, const std::string& data) {
  const uint32_t length = static_cast<uint32_t>(data.size());
  for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((length >> shift) & 0xFF);
  const std::string typed = std::string(type, 4) + data;
  png += typed;
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
  for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((crc >> shift) & 0xFF);
}

// A 2 by 1 RGBA picture: an opaque red pixel, then a half transparent blue one.
std::string TwoPixelPng() {
  std::string png = "\x89PNG\r\n\x1a\n";
  Chunk(png, "IHDR", std::string("\0\0\0\2\0\0\0\1\x08\x06\0\0\0", 13));
  const std::string row("\0\xff\0\0\xff\0\0\xff\x80", 9);
  std::vector<Bytef> packed(compressBound(row.size()));
  uLongf size = packed.size();
  compress(packed.data(), &size, reinterpret_cast<const Bytef*>(row.data()), row.size());
  Chunk(png, "IDAT", std::string(reinterpret_cast<char*>(packed.data()), size));
  Chunk(png, "IEND", "");
  return png;
}

void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::u16string Wide(const std::string& text) { return kernel::FromUtf8(text); }

class ImagePath : public ::testing::Test {
 protected:
  void SetUp() override {
    GdiplusStartupInput input;
    ASSERT_EQ(GdiplusStartup(&token_, &input, nullptr), Ok);
    Write(folder.Native("a.png"), TwoPixelPng());
    Write(folder.Native("page.html"), "<html><body>Not found</body></html>");
  }
  void TearDown() override { GdiplusShutdown(token_); }

  static bool IsTheTwoPixels(const COXGdiPlusBitmap& picture) {
    ARGB left = 0, right = 0;
    return picture.Width() == 2 && picture.Height() == 1 && GdipBitmapGetPixel(picture.Get(), 0, 0, &left) == Ok &&
           GdipBitmapGetPixel(picture.Get(), 1, 0, &right) == Ok && left == 0xFFFF0000u && right == 0x800000FFu;
  }

  testsupport::ScratchFolder folder;

 private:
  ULONG_PTR token_ = 0;
};

TEST_F(ImagePath, EmptyPathsLeaveThePictureAlone) {
  COXGdiPlusBitmap picture;
  ASSERT_TRUE(LoadBitmapFromPath(folder.Wide("a.png").c_str(), picture));
  EXPECT_FALSE(LoadBitmapFromPath(nullptr, picture));
  EXPECT_FALSE(LoadBitmapFromPath(u"", picture));
  EXPECT_TRUE(IsTheTwoPixels(picture));
  // A path that names no picture empties it.
  EXPECT_FALSE(LoadBitmapFromPath(folder.Wide("page.html").c_str(), picture));
  EXPECT_TRUE(picture.IsEmpty());
}

TEST_F(ImagePath, ThePlaceholderNamesTheControlFolderAndAVariableWins) {
  const std::u16string control = ControlFolder();
  ASSERT_FALSE(control.empty());
  std::u16string expanded;
  ExpandPathImpl(u"%DEZUDARE%\\a.png", expanded);
  EXPECT_EQ(expanded, control + u"\\a.png");
  ExpandPathImpl(u"%DEZUDARE%a.png", expanded);
  EXPECT_EQ(expanded, control + u"a.png");
  // A picture beside the program loads through the placeholder.
  const std::string name = "oxu-image-path-" + std::to_string(::getpid()) + ".png";
  const std::string beside = kernel::ToUtf8(control) + "/" + name;
  Write(beside, TwoPixelPng());
  COXGdiPlusBitmap picture;
  EXPECT_TRUE(LoadBitmapFromPath(Wide("%DEZUDARE%\\" + name).c_str(), picture));
  EXPECT_TRUE(IsTheTwoPixels(picture));
  std::filesystem::remove(beside);

  ASSERT_TRUE(SetEnvironmentVariableW(u"DEZUDARE", Wide(folder.path().string()).c_str()));
  ExpandPathImpl(u"%DEZUDARE%/a.png", expanded);
  EXPECT_EQ(expanded, Wide(folder.Native("a.png")));
  EXPECT_TRUE(LoadBitmapFromPath(u"%DEZUDARE%\\a.png", picture));
  SetEnvironmentVariableW(u"DEZUDARE", nullptr);
}

TEST_F(ImagePath, FileUrlsInAnyCaseNameLocalFiles) {
  COXGdiPlusBitmap picture;
  // The path begins with its own slash, so this is the three-slash form of a local file.
  EXPECT_TRUE(LoadBitmapFromPath(Wide("FILE://" + folder.Native("a.png")).c_str(), picture));
  EXPECT_TRUE(IsTheTwoPixels(picture));
  EXPECT_FALSE(LoadBitmapFromPath(Wide("file://" + folder.Native("missing.png")).c_str(), picture));
}

TEST_F(ImagePath, AnExpansionBeyondTheBufferIsRefused) {
  const std::u16string longPath = Wide(folder.path().string()) + u"/" + std::u16string(16400, u'x') + u".png";
  std::u16string expanded;
  try {
    ExpandPathImpl(longPath.c_str(), expanded);
    ADD_FAILURE() << "expanded";
  } catch (const System::InvalidOperationException& error) {
    EXPECT_EQ(kernel::ToUtf8(error.Message()).rfind("Expanded path length '", 0), 0u);
    EXPECT_EQ(error.Where(), u"OXU::Extensibility::ExpandPathImpl");
  }
  COXGdiPlusBitmap picture;
  EXPECT_FALSE(LoadBitmapFromPath(longPath.c_str(), picture));
}

TEST_F(ImagePath, UrlsAreHttpOrHttpsOnTheirOwnPort) {
  struct Case {
    const char16_t* url;
    bool parses;
    const char16_t* scheme;
    uint16_t port;
    const char16_t* path;
  } cases[] = {
      {u"http://example.org:443/a.png?x=1#f", true, u"http", 443, u"/a.png"},
      {u"HTTPS://example.org:80", true, u"https", 80, u"/"},
      {u"https://example.org/p/q.png", true, u"https", 443, u"/p/q.png"},
      {u"http://[::1]:8080/a.png", true, u"http", 8080, u"/a.png"},
      {u"ftp://example.org/a.png", false, u"", 0, u""},
      {u"file:///tmp/a.png", false, u"", 0, u""},
      {u"http://user:secret@example.org/a.png", false, u"", 0, u""},
      {u"http://example.org:0/a.png", false, u"", 0, u""},
      {u"http://example.org:99999/a.png", false, u"", 0, u""},
      {u"http://exa mple.org/a.png", false, u"", 0, u""},
      {u"example.org/a.png", false, u"", 0, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kernel::ToUtf8(c.url));
    HttpClient::UrlComponents parts;
    ASSERT_EQ(HttpClient::TryParseUrl(c.url, parts), c.parses);
    if (!c.parses) continue;
    EXPECT_EQ(parts.scheme, c.scheme);
    EXPECT_EQ(parts.port, c.port);
    EXPECT_EQ(parts.path, c.path);
  }
  HttpClient::UrlComponents parts;
  try {
    HttpClient::ParseUrl(u"ftp://x/a.png", parts);
    ADD_FAILURE() << "parsed";
  } catch (const System::SystemException& error) {
    EXPECT_EQ(kernel::ToUtf8(error.Message()).rfind("Failed to crack url 'ftp://x/a.png'", 0), 0u);
  }
}

// Python's own server, on a free loopback port, its request log on the program's output.
class PythonHttpServer {
 public:
  explicit PythonHttpServer(const std::filesystem::path& folder)
      : program_({"python3", "-u", "-c",
                  "import runpy, sys\nsys.stderr = sys.stdout\n"
                  "sys.argv = ['http.server', '0', '--bind', '127.0.0.1', '--directory', sys.argv[1]]\n"
                  "runpy.run_module('http.server', run_name='__main__')",
                  folder.string()}) {
    testsupport::WaitFor([&] {
      const std::string output = program_.Output();
      const size_t at = output.find(" port ");
      if (at != std::string::npos && output.find(' ', at + 6) != std::string::npos)
        port_ = output.substr(at + 6, output.find(' ', at + 6) - at - 6);
      return !port_.empty() || program_.Finished();
    });
  }
  bool Running() const { return !port_.empty(); }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + port_ + path; }
  std::string Log() const { return program_.Output(); }

 private:
  testsupport::ChildProgram program_;
  std::string port_;
};

TEST_F(ImagePath, APictureServedByHttpLoadsWithoutItsQuery) {
  OXU_NEED_PROGRAM("python3", "python3");
  PythonHttpServer server(folder.path());
  ASSERT_TRUE(server.Running()) << server.Log();
  COXGdiPlusBitmap picture;
  EXPECT_TRUE(LoadBitmapFromPath(Wide(server.Url("/a.png?secret=1#part")).c_str(), picture));
  EXPECT_TRUE(IsTheTwoPixels(picture));
  EXPECT_NE(server.Log().find("\"GET /a.png HTTP/1.1\" 200"), std::string::npos) << server.Log();
  EXPECT_EQ(server.Log().find("secret"), std::string::npos) << server.Log();
  // A missing picture answers 404 with an HTML page, which is no picture.
  EXPECT_FALSE(LoadBitmapFromPath(Wide(server.Url("/missing.png")).c_str(), picture));
  EXPECT_NE(server.Log().find("\"GET /missing.png HTTP/1.1\" 404"), std::string::npos) << server.Log();
  // A page served with status 200 is fetched and does not decode.
  EXPECT_FALSE(LoadBitmapFromPath(Wide(server.Url("/page.html")).c_str(), picture));
}

TEST_F(ImagePath, WhatIsNoHttpUrlIsNeverFetched) {
  testsupport::LoopbackHttpServer server;
  server.Serve("/a.png", TwoPixelPng());
  const std::string hostAndPort = "127.0.0.1:" + std::to_string(server.Port());
  COXGdiPlusBitmap picture;
  for (const std::string& path : {hostAndPort + "/a.png", "ftp://" + hostAndPort + "/a.png",
                                  "gopher://" + hostAndPort + "/a.png", folder.Native("missing.png")})
    EXPECT_FALSE(LoadBitmapFromPath(Wide(path).c_str(), picture)) << path;
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_TRUE(LoadBitmapFromPath(Wide(server.Url("/a.png")).c_str(), picture));
}

TEST_F(ImagePath, HostileServersEndInFalseWithinTheLimits) {
  testsupport::LoopbackHttpServer server;
  for (int i = 0; i < 10; ++i)
    server.Handle("/r" + std::to_string(i), [&server, i](const testsupport::HttpRequest&) {
      return testsupport::HttpResponse::Redirect(server.Url("/r" + std::to_string(i + 1)));
    });
  server.Serve("/r10", TwoPixelPng());
  server.Handle("/huge", [](const testsupport::HttpRequest&) {
    testsupport::HttpResponse response = testsupport::HttpResponse::Ok("");
    response.headers.push_back({"Content-Length", "2147483648"});
    return response;
  });
  server.Handle("/stall", [](const testsupport::HttpRequest&) {
    return testsupport::HttpResponse::Ok(TwoPixelPng()).Dripping(std::chrono::milliseconds(400));
  });
  COXGdiPlusBitmap picture;
  EXPECT_FALSE(LoadBitmapFromPath(Wide(server.Url("/r0")).c_str(), picture)) << "ten redirects";
  EXPECT_TRUE(LoadBitmapFromPath(Wide(server.Url("/r6")).c_str(), picture)) << "four redirects";
  EXPECT_FALSE(LoadBitmapFromPath(Wide(server.Url("/huge")).c_str(), picture));
  EXPECT_FALSE(LoadBitmapFromPath(u"http://no-such-host.invalid/a.png", picture));
  // The whole transfer is bounded; a short bound shows it without the half-minute wait.
  HttpClient::DownloadLimits limits;
  EXPECT_EQ(limits.connectSeconds, 10);
  EXPECT_EQ(limits.transferSeconds, 30);
  EXPECT_EQ(limits.maxBytes, int64_t{32} << 20);
  limits.transferSeconds = 1;
  std::vector<uint8_t> body;
  const auto start = Clock::now();
  EXPECT_THROW(HttpClient::ReadImageFromUrl(Wide(server.Url("/stall")).c_str(), &body, limits),
               System::SystemException);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
  limits = HttpClient::DownloadLimits();
  limits.maxBytes = 10;
  EXPECT_THROW(HttpClient::ReadImageFromUrl(Wide(server.Url("/r10")).c_str(), &body, limits),
               System::SystemException);
}

// A TLS peer whose certificate nobody vouches for is not talked to.
TEST_F(ImagePath, HttpsPeersAreVerified) {
  const std::string key = folder.Native("key.pem"), certificate = folder.Native("cert.pem");
  testsupport::CommandOutput("openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout '" + key +
                             "' -out '" + certificate + "' 2>/dev/null");
  if (!std::filesystem::exists(certificate)) GTEST_SKIP() << "openssl is missing";
  FILE* server = popen(("timeout 20 openssl s_server -accept 0 -naccept 1 -www -key '" + key + "' -cert '" +
                        certificate + "' 2>&1")
                           .c_str(),
                       "r");
  ASSERT_NE(server, nullptr);
  std::string port;
  for (char line[256]; port.empty() && fgets(line, sizeof line, server) != nullptr;) {
    const std::string text(line);
    if (text.rfind("ACCEPT", 0) == 0) port = text.substr(text.rfind(':') + 1, text.find_last_not_of("\r\n") - text.rfind(':'));
  }
  ASSERT_FALSE(port.empty());
  // The server would answer its status page; the download must end before anything is fetched.
  std::vector<uint8_t> body;
  EXPECT_THROW(HttpClient::ReadImageFromUrl(Wide("https://127.0.0.1:" + port + "/a.png").c_str(), &body),
               System::SystemException);
  EXPECT_TRUE(body.empty());
  pclose(server);
}

TEST_F(ImagePath, UntrustedDocumentsReachOnlyUrlsAndTheControlFolder) {
  testsupport::LoopbackHttpServer server;
  server.Serve("/a.png", TwoPixelPng());
  const std::string name = "oxu-image-trust-" + std::to_string(::getpid()) + ".png";
  const std::string beside = kernel::ToUtf8(ControlFolder()) + "/" + name;
  Write(beside, TwoPixelPng());
  COXGdiPlusBitmap picture;
  const auto untrusted = ImageSources::kUrlsAndControlFolder;
  EXPECT_FALSE(LoadBitmapFromPath(folder.Wide("a.png").c_str(), picture, untrusted));
  std::string climb;
  for (int i = 0; i < 30; ++i) climb += "../";
  const std::string outside = "%DEZUDARE%/" + climb + folder.Native("a.png").substr(1);
  EXPECT_TRUE(LoadBitmapFromPath(Wide(outside).c_str(), picture)) << "the climbing path names the picture";
  EXPECT_FALSE(LoadBitmapFromPath(Wide(outside).c_str(), picture, untrusted));
  EXPECT_TRUE(LoadBitmapFromPath(Wide("%DEZUDARE%/" + name).c_str(), picture, untrusted));
  EXPECT_TRUE(LoadBitmapFromPath(Wide(server.Url("/a.png")).c_str(), picture, untrusted));
  std::filesystem::remove(beside);
}

}  // namespace
}  // namespace OXU::test
