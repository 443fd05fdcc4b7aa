/*
 * Asks a time server for the time over UDP and turns its answer into Unix seconds. QuerySntpTime
 * resolves the name through BoundedLookup, then runs Exchange on one address after another until
 * one yields a time. The lookup has a deadline of its own and the exchanges together share a
 * second one, so a call can wait for up to about twice the timeout.
 */
#include "displaylist/document/SCFClock.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <thread>

#include "displaylist/document/SCFCrypto.h"

namespace OXU {

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kPacketSize = 48;
constexpr uint8_t kVersion4ClientRequest = (4 << 3) | 3;
constexpr int kServerMode = 4;
constexpr int64_t kNtpToUnix = 2208988800;  // seconds from 1900 to 1970
constexpr int kMaxTimeoutMilliseconds = 10000;

// A name lookup that the caller stops waiting for at its deadline. The lookup runs on its own
// thread, which frees the answer itself when nobody waits for it any more.
class BoundedLookup {
 public:
  // Null stands for a failed lookup as well as a late one; a non-null list is the caller's to free
  // with freeaddrinfo. The thread holds copies of host and port and a share of the state, since it
  // can outlive this call.
  static addrinfo* Resolve(const std::string& host, const std::string& port, Clock::time_point deadline) {
    auto state = std::make_shared<BoundedLookup>();
    std::thread([state, host, port] {
      addrinfo hints{};
      hints.ai_socktype = SOCK_DGRAM;
      addrinfo* found = nullptr;
      if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) found = nullptr;
      // Whether the answer or the deadline came first is settled under this mutex, so exactly one
      // side ends up owning the list.
      std::lock_guard<std::mutex> lock(state->mutex_);
      if (state->abandoned_) {
        if (found) freeaddrinfo(found);
        return;
      }
      state->result_ = found;
      state->done_ = true;
      state->ready_.notify_all();
    }).detach();
    std::unique_lock<std::mutex> lock(state->mutex_);
    if (!state->ready_.wait_until(lock, deadline, [&] { return state->done_; })) {
      state->abandoned_ = true;
      return nullptr;
    }
    return state->result_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  bool done_ = false;
  bool abandoned_ = false;
  addrinfo* result_ = nullptr;
};

// Never negative, because poll takes a negative timeout as waiting forever.
int RemainingMilliseconds(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::max<int64_t>(0, left));
}

uint32_t BigEndian32(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
         static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}

// NTP seconds wrap in 2036; times in the first half of the range belong to the next era.
int64_t UnixSeconds(const uint8_t* timestamp) {
  const int64_t seconds = BigEndian32(timestamp);
  // Seconds of 0 thus give 4294967296 - 2208988800 = 2085978496, a time in 2036, while 2208988800
  // lies in the upper half and gives 0.
  const int64_t era = seconds < 0x80000000LL ? (int64_t{1} << 32) : 0;
  // The top byte of the fraction rounds to the nearest second: 0x80 is half a second.
  return seconds + era - kNtpToUnix + (timestamp[4] >= 0x80 ? 1 : 0);
}

// Bytes 24 to 31 of the answer must repeat the random bytes 40 to 47 of the request, which ties it
// to this one request. A first byte of 0x24 passes the mode test, since 0x24 & 7 is 4.
bool IsAnswerTo(const uint8_t* reply, size_t size, const uint8_t* request) {
  if (size < kPacketSize) return false;
  const int mode = reply[0] & 7;
  const int stratum = reply[1];
  return mode == kServerMode && stratum >= 1 && stratum <= 15 && std::memcmp(reply + 24, request + 40, 8) == 0;
}

std::optional<int64_t> Exchange(int socket, const sockaddr* address, socklen_t length, Clock::time_point deadline) {
  // Connecting a UDP socket exchanges no packets; it limits what recv delivers to datagrams from
  // this address.
  if (connect(socket, address, length) != 0) return std::nullopt;
  uint8_t request[kPacketSize] = {kVersion4ClientRequest};
  if (!scf::RandomBytes(request + 40, 8)) return std::nullopt;
  if (send(socket, request, sizeof request, 0) != static_cast<ssize_t>(sizeof request)) return std::nullopt;
  uint8_t reply[512];
  // A datagram that is no answer to the request is skipped, and the wait goes on with what is left
  // of the deadline.
  for (;;) {
    pollfd wait{socket, POLLIN, 0};
    if (poll(&wait, 1, RemainingMilliseconds(deadline)) <= 0) return std::nullopt;
    const ssize_t got = recv(socket, reply, sizeof reply, 0);
    if (got < 0) return std::nullopt;
    if (IsAnswerTo(reply, static_cast<size_t>(got), request)) return UnixSeconds(reply + 40);
  }
}

}  // namespace

int64_t CSCFSystemClock::LocalTime() { return static_cast<int64_t>(std::time(nullptr)); }

std::optional<int64_t> CSCFSystemClock::NetworkTime() { return QuerySntpTime(settings_); }

std::optional<int64_t> QuerySntpTime(const SCFTimeSettings& settings) {
  if (settings.server.empty()) return std::nullopt;
  const auto timeout = std::chrono::milliseconds(std::clamp(settings.timeoutMilliseconds, 1, kMaxTimeoutMilliseconds));
  addrinfo* found = BoundedLookup::Resolve(settings.server, std::to_string(settings.port), Clock::now() + timeout);
  if (!found) return std::nullopt;
  std::optional<int64_t> time;
  // One deadline for the whole list, so that a name with many addresses does not multiply the
  // wait.
  const Clock::time_point deadline = Clock::now() + timeout;
  for (const addrinfo* a = found; a && !time && Clock::now() < deadline; a = a->ai_next) {
    const int socket = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (socket < 0) continue;
    time = Exchange(socket, a->ai_addr, a->ai_addrlen, deadline);
    close(socket);
  }
  freeaddrinfo(found);
  return time;
}

}  // namespace OXU
