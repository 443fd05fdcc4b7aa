// Any bytes as a server's answer to an agent's GET, on a loopback socket: the status line,
// the header block, challenges, redirects and bodies go through the request engine and the
// response check. The request must end (false or true), never crash.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>

#include "http/HttpLibFactory.h"

namespace {

class Owner : public http::IHTTPRequestOwnerWantsErrorMsgs {
 public:
  void SetErrorMessage(const std::u16string&) override {}
  void GetLastErrorMessageFromServer(std::u16string*) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 8) != 0 ||
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(listener);
    return 0;
  }
  const std::string answer(reinterpret_cast<const char*>(data), size);
  // Every connection (the agent resends after drops and challenges) gets the same answer.
  std::thread server([listener, &answer] {
    for (;;) {
      const int connection = ::accept(listener, nullptr, nullptr);
      if (connection < 0) return;
      char request[4096];
      (void)::recv(connection, request, sizeof request, 0);
      (void)::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
      ::close(connection);
    }
  });
  auto options = std::make_shared<http::HttpOptionsWH>();
  options->GetOptions()[6] = 300;
  Owner owner;
  auto agent = http::HttpLibFactoryWH().CreateHttpAgentImpl(options, &owner);
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/fuzz";
  agent->SetUrl(std::u16string(url.begin(), url.end()));
  agent->SetErrorResponseTag(u"ERROR:");
  std::u16string text;
  agent->ExecuteGetRequest(&text);
  ::shutdown(listener, SHUT_RDWR);
  ::close(listener);
  server.join();
  return 0;
}
