// A small HTTP/1.1 server for tests, on 127.0.0.1 only, at a free port the kernel picks. A test
// gives a handler per path (the target without its query); each answer may be delayed, may
// drip its body a byte at a time, may redirect, may fail with a status, or may drop the
// connection without a word. Every request is recorded. Each connection is served on its own
// thread and closed after one answer, so a delayed answer holds up no other request; the server
// stops (ending delays and drips early) when it goes.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

struct HttpRequest {
  std::string method;
  std::string target;  // as sent, with the query
  std::string path;    // the target without its query
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

struct HttpResponse {
  int status = 200;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  std::chrono::milliseconds delay{0};  // before the answer is sent
  bool drop = false;                   // closes the connection without an answer
  std::chrono::milliseconds drip{0};   // when set, the pause before each byte of the body

  static HttpResponse Ok(std::string body) { return HttpResponse{200, std::move(body), {}, {}, false, {}}; }
  static HttpResponse Redirect(const std::string& location, int status = 302) {
    return HttpResponse{status, "", {{"Location", location}}, {}, false, {}};
  }
  static HttpResponse Failure(int status = 500, std::string body = "failed") {
    return HttpResponse{status, std::move(body), {}, {}, false, {}};
  }
  static HttpResponse Drop() { return HttpResponse{0, "", {}, {}, true, {}}; }
  HttpResponse After(std::chrono::milliseconds wait) && {
    delay = wait;
    return std::move(*this);
  }
  // The headers at once, then the body one byte per `pause`, until the client goes.
  HttpResponse Dripping(std::chrono::milliseconds pause) && {
    drip = pause;
    return std::move(*this);
  }
};

class LoopbackHttpServer {
 public:
  using Handler = std::function<HttpResponse(const HttpRequest&)>;

  LoopbackHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 64) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      if (listener_ >= 0) ::close(listener_);
      throw std::runtime_error("loopback HTTP server: cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
  }

  ~LoopbackHttpServer() {
    stopping_ = true;
    acceptor_.join();
    ::close(listener_);
    std::vector<std::thread> connections;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      connections.swap(connections_);
    }
    for (std::thread& connection : connections) connection.join();
  }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  uint16_t Port() const { return port_; }
  // "http://127.0.0.1:<port>" followed by the path.
  std::string Url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // Paths without a handler answer 404.
  void Handle(const std::string& path, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    handlers_[path] = std::move(handler);
  }
  void Serve(const std::string& path, std::string body) {
    Handle(path, [body = std::move(body)](const HttpRequest&) { return HttpResponse::Ok(body); });
  }
  // Every file of `folder` (not its subfolders) at `prefix` + its name, read when asked for.
  void ServeFolder(const std::string& prefix, const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      const std::filesystem::path file = entry.path();
      Handle(prefix + file.filename().string(), [file](const HttpRequest&) {
        std::ifstream in(file, std::ios::binary);
        return HttpResponse::Ok({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
      });
    }
  }

  // The paths asked for, in the order the requests arrived.
  std::vector<std::string> Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }
  // The targets asked for, with their queries, in the same order.
  std::vector<std::string> Targets() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return targets_;
  }
  int RequestCount(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(std::count(requests_.begin(), requests_.end(), path));
  }

 private:
  static constexpr size_t kMaxHeader = 64 * 1024;
  static constexpr size_t kMaxBody = 64 * 1024 * 1024;

  void AcceptLoop() {
    while (!stopping_) {
      pollfd waiting{listener_, POLLIN, 0};
      if (::poll(&waiting, 1, 20) <= 0) continue;
      const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) continue;
      std::lock_guard<std::mutex> lock(mutex_);
      connections_.emplace_back([this, connection] {
        Serve(connection);
        ::close(connection);
      });
    }
  }

  // Reads up to `limit` more bytes into `data` until `done` says so; false on end or error.
  bool ReadUntil(int connection, std::string& data, size_t limit, const std::function<bool()>& done) {
    char buffer[16384];
    while (!done()) {
      if (data.size() >= limit || stopping_) return false;
      pollfd waiting{connection, POLLIN, 0};
      if (::poll(&waiting, 1, 20) <= 0) continue;
      const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
      if (got <= 0) return false;
      data.append(buffer, static_cast<size_t>(got));
    }
    return true;
  }

  void Serve(int connection) {
    std::string data;
    if (!ReadUntil(connection, data, kMaxHeader, [&] { return data.find("\r\n\r\n") != std::string::npos; })) return;
    HttpRequest request;
    const size_t headerEnd = data.find("\r\n\r\n");
    std::string head = data.substr(0, headerEnd);
    request.body = data.substr(headerEnd + 4);
    size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const size_t space1 = requestLine.find(' ');
    const size_t space2 = requestLine.find(' ', space1 + 1);
    if (space1 == std::string::npos || space2 == std::string::npos) return;
    request.method = requestLine.substr(0, space1);
    request.target = requestLine.substr(space1 + 1, space2 - space1 - 1);
    request.path = request.target.substr(0, request.target.find('?'));
    while (lineEnd != std::string::npos) {
      const size_t start = lineEnd + 2;
      lineEnd = head.find("\r\n", start);
      const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
      const size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      std::string name = line.substr(0, colon);
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      request.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
    }
    if (auto length = request.headers.find("content-length"); length != request.headers.end()) {
      const size_t wanted = std::strtoull(length->second.c_str(), nullptr, 10);
      if (wanted > kMaxBody || !ReadUntil(connection, request.body, kMaxBody, [&] { return request.body.size() >= wanted; }))
        return;
    }

    Handler handler;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      requests_.push_back(request.path);
      targets_.push_back(request.target);
      if (auto found = handlers_.find(request.path); found != handlers_.end()) handler = found->second;
    }
    const HttpResponse response = handler ? handler(request) : HttpResponse::Failure(404, "not found");
    if (!Pause(response.delay) || response.drop) return;

    std::string answer = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) +
                         "\r\nContent-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n";
    for (const auto& [name, value] : response.headers) answer += name + ": " + value + "\r\n";
    answer += "\r\n";
    const std::string body = request.method != "HEAD" ? response.body : std::string();
    if (response.drip.count() == 0) {
      SendAll(connection, answer + body);
      return;
    }
    if (!SendAll(connection, answer)) return;
    for (const char byte : body) {
      if (!Pause(response.drip) || !SendAll(connection, std::string(1, byte))) return;
    }
  }

  // Waits `wait` unless the server stops first; false when it stops.
  bool Pause(std::chrono::milliseconds wait) const {
    for (auto until = std::chrono::steady_clock::now() + wait;
         !stopping_ && std::chrono::steady_clock::now() < until;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return !stopping_;
  }

  static bool SendAll(int connection, const std::string& data) {
    for (size_t sent = 0; sent < data.size();) {
      const ssize_t wrote = ::send(connection, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (wrote <= 0) return false;
      sent += static_cast<size_t>(wrote);
    }
    return true;
  }

  static const char* Reason(int status) {
    switch (status) {
      case 200: return "OK";
      case 301: return "Moved Permanently";
      case 302: return "Found";
      case 404: return "Not Found";
      case 500: return "Internal Server Error";
      default: return status < 400 ? "OK" : "Failed";
    }
  }

  int listener_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread acceptor_;
  mutable std::mutex mutex_;
  std::map<std::string, Handler> handlers_;
  std::vector<std::string> requests_;
  std::vector<std::string> targets_;
  std::vector<std::thread> connections_;
};

}  // namespace testsupport
