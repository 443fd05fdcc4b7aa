// A server on 127.0.0.1 for fuzz targets of network answers: every request that reaches it,
// by TCP or by UDP, is answered with the bytes of the current run, so the code under test reads
// hostile answers through its real sockets without any traffic leaving the machine. Each run
// starts and stops the serving, so no thread of the server outlives the run that it served.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class LoopbackAnswer {
 public:
  // What the server sends for one request: the request's bytes in, the answer's pieces out
  // (sent one after another on a connection, each as a datagram of its own over UDP).
  using Answer = std::function<std::vector<std::string>(const std::string& request)>;

  // A TCP (SOCK_STREAM) or UDP (SOCK_DGRAM) server at a port the kernel picks, kept for the
  // process; it answers only between Start and Stop.
  explicit LoopbackAnswer(int type) : type_(type) {
    socket_ = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        (type == SOCK_STREAM && ::listen(socket_, 16) != 0) ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      std::abort();
    }
    port_ = ntohs(address.sin_port);
  }

  uint16_t Port() const { return port_; }
  // "http://127.0.0.1:PORT" and the path.
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // Every request answered 200 with the body, on a connection that then closes.
  static Answer HttpOk(const std::string& body) {
    return [body](const std::string&) {
      return std::vector<std::string>{"HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                                      "\r\nConnection: close\r\n\r\n" + body};
    };
  }

  // Answers every request with `answer` until Stop, which returns once every connection of the
  // run has ended, so that nothing of one run is still at work in the next.
  void Start(Answer answer) {
    answer_ = std::move(answer);
    serving_ = true;
    server_ = std::thread([this] { type_ == SOCK_STREAM ? ServeStreams() : ServeDatagrams(); });
  }
  void Stop() {
    serving_ = false;
    server_.join();
    for (std::thread& connection : connections_) connection.join();
    connections_.clear();
    answer_ = nullptr;
  }

 private:
  static constexpr size_t kMaxRequest = 65536;
  static constexpr int kLookMilliseconds = 10;

  bool Readable(int socket, int milliseconds) {
    pollfd wait{socket, POLLIN, 0};
    return ::poll(&wait, 1, milliseconds) > 0;
  }

  // Each connection on a thread of its own.
  void ServeStreams() {
    while (serving_) {
      if (!Readable(socket_, kLookMilliseconds)) continue;
      const int connection = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection >= 0) connections_.emplace_back([this, connection] { Serve(connection); });
    }
  }

  // The request's head is read, the answer sent and the writing side closed; the connection
  // ends when the client goes or stays silent for a second.
  void Serve(int connection) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequest) {
      if (!Readable(connection, 1000)) break;
      const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      request.append(buffer, static_cast<size_t>(got));
    }
    for (const std::string& piece : answer_(request)) {
      size_t sent = 0;
      while (sent < piece.size()) {
        const ssize_t wrote = ::send(connection, piece.data() + sent, piece.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0) break;
        sent += static_cast<size_t>(wrote);
      }
      if (sent < piece.size()) break;
    }
    ::shutdown(connection, SHUT_WR);
    while (Readable(connection, 1000) && ::recv(connection, buffer, sizeof buffer, 0) > 0) {
    }
    ::close(connection);
  }

  // Each datagram is answered with the answer's pieces, in order.
  void ServeDatagrams() {
    while (serving_) {
      if (!Readable(socket_, kLookMilliseconds)) continue;
      char buffer[2048];
      sockaddr_in from{};
      socklen_t length = sizeof from;
      const ssize_t got = ::recvfrom(socket_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
      if (got < 0) continue;
      for (const std::string& piece : answer_(std::string(buffer, static_cast<size_t>(got)))) {
        ::sendto(socket_, piece.data(), piece.size(), 0, reinterpret_cast<sockaddr*>(&from), length);
      }
    }
  }

  int type_;
  int socket_ = -1;
  uint16_t port_ = 0;
  Answer answer_;
  std::atomic<bool> serving_{false};
  std::thread server_;
  std::vector<std::thread> connections_;  // touched by the server thread, and by Stop after it
};
