// Answers of time servers: any bytes are the datagrams a server on 127.0.0.1 answers an SNTP
// request with. The first byte says how many datagrams the rest is cut into (1 to 4) and, in its
// high bit, whether each echoes the request's transmit time where an answer must (so the reading
// past that check is reached too). A last, well-formed answer follows, so a run whose datagrams
// are all refused ends at once instead of at the timeout.
#include <sys/socket.h>

#include <cstdint>
#include <string>
#include <vector>

#include "LoopbackAnswer.h"
#include "displaylist/document/SCFClock.h"

namespace {

constexpr size_t kPacketSize = 48;

LoopbackAnswer& Server() {
  static LoopbackAnswer server(SOCK_DGRAM);
  return server;
}

std::string Echoing(std::string datagram, const std::string& request) {
  if (datagram.size() >= kPacketSize && request.size() >= kPacketSize) datagram.replace(24, 8, request, 40, 8);
  return datagram;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t count = 1 + (data[0] & 3);
  const bool echo = (data[0] & 0x80) != 0;
  Server().Start([rest, count, echo](const std::string& request) {
    std::vector<std::string> datagrams;
    const size_t piece = (rest.size() + count - 1) / count;
    for (size_t start = 0; start < rest.size() || datagrams.empty(); start += piece) {
      const std::string datagram = rest.substr(start, piece);
      datagrams.push_back(echo ? Echoing(datagram, request) : datagram);
      if (piece == 0) break;
    }
    std::string last(kPacketSize, '\0');
    last[0] = 0x24;  // version 4, server
    last[1] = 1;     // stratum 1
    datagrams.push_back(Echoing(last, request));
    return datagrams;
  });
  OXU::SCFTimeSettings settings;
  settings.server = "127.0.0.1";
  settings.port = Server().Port();
  settings.timeoutMilliseconds = 500;
  OXU::QuerySntpTime(settings);
  Server().Stop();
  return 0;
}
