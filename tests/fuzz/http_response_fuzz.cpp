// Answers of HTTP servers: any bytes are the answer to every request, to a download into a file
// and to a request whose body is not read. The transfers go to a server on 127.0.0.1 that is
// also every transfer's proxy, so redirects to other hosts reach it too and nothing leaves the
// machine. The first byte splits the rest into two pieces sent one after the other, as a server
// sends its head and then its body.
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "LoopbackAnswer.h"
#include "platform/net/Net.h"

namespace {

LoopbackAnswer& Server() {
  static LoopbackAnswer server(SOCK_STREAM);
  return server;
}

const std::u16string& DownloadPath() {
  static const std::u16string path = [] {
    char name[] = "/tmp/http-response-fuzz-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) std::abort();
    close(fd);
    return std::u16string(name, name + sizeof name - 1);
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string proxy = "http://127.0.0.1:" + std::to_string(Server().Port());
  for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"}) {
    setenv(name, proxy.c_str(), 1);
  }
  unsetenv("NO_PROXY");
  unsetenv("no_proxy");
  net::TransferLimits limits;
  limits.maxBytes = 16384;
  limits.connectSeconds = 2;
  limits.totalSeconds = 3;
  limits.maxRedirects = 3;
  net::SetTransferLimits(limits);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string answer(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t split = answer.size() * data[0] / 256;
  Server().Start([answer, split](const std::string&) {
    return std::vector<std::string>{answer.substr(0, split), answer.substr(split)};
  });
  URLDownloadToFileW(nullptr, u"http://documents.invalid/folder/drawing.pdf?v=1", DownloadPath().c_str(), 0, nullptr);
  if (HINTERNET session = InternetOpenW(u"OrlixXHTTPRequest", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0)) {
    if (HINTERNET request = InternetOpenUrlW(session, u"http://documents.invalid/notify", u"X-One: 1", static_cast<DWORD>(-1), 0, 0)) {
      InternetCloseHandle(request);
    }
    InternetCloseHandle(session);
  }
  Server().Stop();
  return 0;
}
