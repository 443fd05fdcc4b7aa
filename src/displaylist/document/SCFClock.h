// Where the date checks of a secure container take the time from: the local clock, and the
// time a network time server answers over SNTP. Tests put a clock of their own in its place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace OXU {

// The settings of the date checks.
struct SCFTimeSettings {
  std::string server = "pool.ntp.org";  // host name or address of the SNTP server
  uint16_t port = 123;
  int timeoutMilliseconds = 2000;       // for the name lookup and again for the answer
  int64_t toleranceSeconds = 3600;      // how far the local clock may lag behind
};

class CSCFClock {
 public:
  virtual ~CSCFClock() = default;
  // Seconds since 1970 (UTC) by the local clock.
  virtual int64_t LocalTime() = 0;
  // Seconds since 1970 (UTC) by the network; none when no server answered.
  virtual std::optional<int64_t> NetworkTime() = 0;
};

// The machine's clock and the SNTP server of the settings.
class CSCFSystemClock : public CSCFClock {
 public:
  explicit CSCFSystemClock(SCFTimeSettings settings) : settings_(std::move(settings)) {}
  int64_t LocalTime() override;
  std::optional<int64_t> NetworkTime() override;

 private:
  SCFTimeSettings settings_;
};

// One SNTP exchange: a client request with a random transmit time that the answer must echo;
// only a server answer (mode 4) of stratum 1 to 15 counts. Every wait is bounded by the
// settings' timeout.
std::optional<int64_t> QuerySntpTime(const SCFTimeSettings& settings);

}  // namespace OXU
