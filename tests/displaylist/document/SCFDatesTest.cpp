// The date checks of secure containers: their rules under a fake clock, the last-seen file,
// and the SNTP query against a responder on the loopback interface.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <thread>

#include "SCFTestClock.h"
#include "displaylist/document/SCFDateCheck.h"
#include "displaylist/document/SCFManager.h"
#include "support/ScratchFolder.h"

namespace {

using OXU::CSCFDataSecurity;
using OXU::SCFDateCheck;
using testsupport::FakeClock;
using testsupport::MemoryLastSeen;

constexpr int64_t kNow = 1900000000;  // 2030-03-17
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 86400;

TEST(SCFDates, ResultsFollowTheRecordAndTheClocks) {
  constexpr uint32_t kPlain = OXU::kSCFDefaultRights;
  constexpr uint32_t kExpires = kPlain | OXU::kSCFRightExpires;
  constexpr uint32_t kOnline = kPlain | OXU::kSCFRightOnlineForExpireCheck;
  const std::optional<int64_t> none;
  struct Case {
    const char* name;
    uint32_t rights;
    int64_t start, expiry;
    int64_t local;
    std::optional<int64_t> network;
    int64_t lastSeen;
    SCFDateCheck result;
    int64_t lastSeenAfter;
  } cases[] = {
      {"no dates", kPlain, 0, 0, kNow, none, 0, SCFDateCheck::kPassed, 0},
      {"started", kPlain, kNow - kDay, 0, kNow, none, 0, SCFDateCheck::kPassed, kNow},
      {"start ahead", kPlain, kNow + kDay, 0, kNow, none, 0, SCFDateCheck::kNotYetViewable, 0},
      {"start ahead by the network", kPlain, kNow + kHour / 2, 0, kNow + kHour, kNow, 0,
       SCFDateCheck::kNotYetViewable, 0},
      {"not yet expired", kExpires, 0, kNow + kDay, kNow, none, kNow - kDay, SCFDateCheck::kPassed, kNow},
      {"expired", kExpires, 0, kNow - 1, kNow, none, 0, SCFDateCheck::kExpired, 0},
      {"expired by the network", kExpires, 0, kNow + kDay, kNow + 2 * kDay, kNow + 2 * kDay, 0,
       SCFDateCheck::kExpired, 0},
      {"clock set back", kExpires, 0, kNow + kDay, kNow, none, kNow + 2 * kHour, SCFDateCheck::kClockAdjusted,
       kNow + 2 * kHour},
      {"clock a little behind", kExpires, 0, kNow + kDay, kNow, none, kNow + kHour / 2, SCFDateCheck::kPassed,
       kNow + kHour / 2},
      {"clock behind the network", kExpires, 0, kNow + kDay, kNow - 2 * kHour, kNow, 0,
       SCFDateCheck::kClockAdjusted, 0},
      {"online check answered", kOnline, 0, 0, kNow, kNow, 0, SCFDateCheck::kPassed, kNow},
      {"online check unanswered", kOnline, 0, 0, kNow, none, 0, SCFDateCheck::kClockAdjusted, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSCFDataSecurity record;
    record.SetRightFlags(c.rights);
    record.SetStartTime(c.start);
    record.SetExpirationTime(c.expiry);
    FakeClock clock(c.local, c.network);
    MemoryLastSeen lastSeen(c.lastSeen);
    EXPECT_EQ(CheckContainerDates(record, clock, lastSeen, kHour), c.result);
    EXPECT_EQ(lastSeen.seconds, c.lastSeenAfter);
    if (c.rights == kPlain && c.start == 0) {
      EXPECT_EQ(clock.networkQueries, 0);
    }
  }
}

TEST(SCFDates, LastSeenFileLivesInTheUserStateFolder) {
  testsupport::ScratchFolder folder;
  const char* before = std::getenv("XDG_STATE_HOME");
  const std::string saved = before ? before : "";
  setenv("XDG_STATE_HOME", folder.Native("state").c_str(), 1);
  const std::filesystem::path path = OXU::CSCFLastSeenFile::DefaultPath();
  before ? setenv("XDG_STATE_HOME", saved.c_str(), 1) : unsetenv("XDG_STATE_HOME");
  EXPECT_EQ(path, std::filesystem::path(folder.Native("state")) / "oxu" / "csf-last-seen");

  OXU::CSCFLastSeenFile file(path);
  EXPECT_EQ(file.Load(), 0);
  file.Save(kNow);
  EXPECT_EQ(file.Load(), kNow);
  EXPECT_EQ(testsupport::ReadBytes(path.string()), std::to_string(kNow) + "\n");
  testsupport::WriteBytes(path.string(), "soon\n");
  EXPECT_EQ(file.Load(), 0);
}

// A UDP socket on the loopback interface that answers one request as `shape` makes it.
class SntpResponder {
 public:
  using Shape = std::function<void(const uint8_t* request, uint8_t* reply)>;

  explicit SntpResponder(Shape shape) : shape_(std::move(shape)) {
    socket_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(socket_, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    const timeval patience{2, 0};  // a client that never asks does not hold the test up
    setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    thread_ = std::thread([this] { Answer(); });
  }
  ~SntpResponder() {
    thread_.join();
    close(socket_);
  }
  OXU::SCFTimeSettings Settings() const {
    OXU::SCFTimeSettings settings;
    settings.server = "127.0.0.1";
    settings.port = port_;
    settings.timeoutMilliseconds = 300;
    return settings;
  }

  // A server answer of stratum 2 that echoes the request and gives `unix` as its time.
  static void Answer(const uint8_t* request, uint8_t* reply, int64_t seconds) {
    reply[0] = (4 << 3) | 4;
    reply[1] = 2;
    std::memcpy(reply + 24, request + 40, 8);
    const uint32_t ntp = static_cast<uint32_t>(seconds + 2208988800LL);
    for (int i = 0; i < 4; ++i) reply[40 + i] = static_cast<uint8_t>(ntp >> (24 - 8 * i));
  }

 private:
  void Answer() {
    uint8_t request[48];
    sockaddr_in from{};
    socklen_t length = sizeof from;
    if (recvfrom(socket_, request, sizeof request, 0, reinterpret_cast<sockaddr*>(&from), &length) != 48) return;
    uint8_t reply[48] = {};
    if (!shape_) return;
    shape_(request, reply);
    sendto(socket_, reply, sizeof reply, 0, reinterpret_cast<sockaddr*>(&from), length);
  }

  Shape shape_;
  int socket_ = -1;
  uint16_t port_ = 0;
  std::thread thread_;
};

TEST(SCFDates, SntpTakesOnlyAServerAnswerToItsOwnRequest) {
  struct Case {
    const char* name;
    SntpResponder::Shape shape;
    std::optional<int64_t> time;
  } cases[] = {
      {"answer", [](const uint8_t* q, uint8_t* r) { SntpResponder::Answer(q, r, kNow); }, kNow},
      {"unsynchronised server",
       [](const uint8_t* q, uint8_t* r) {
         SntpResponder::Answer(q, r, kNow);
         r[1] = 0;
       },
       std::nullopt},
      {"client mode",
       [](const uint8_t* q, uint8_t* r) {
         SntpResponder::Answer(q, r, kNow);
         r[0] = (4 << 3) | 3;
       },
       std::nullopt},
      {"not our request",
       [](const uint8_t* q, uint8_t* r) {
         SntpResponder::Answer(q, r, kNow);
         r[31] ^= 1;
       },
       std::nullopt},
      {"silence", nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SntpResponder responder(c.shape);
    EXPECT_EQ(OXU::QuerySntpTime(responder.Settings()), c.time);
  }
  OXU::SCFTimeSettings noServer;
  noServer.server.clear();
  EXPECT_EQ(OXU::QuerySntpTime(noServer), std::nullopt);
}

// The manager's own clock asks the time server of its settings: a server 40 minutes ahead of
// the local clock makes a container that expires in half an hour expired.
TEST(SCFDates, ExpiryIsJudgedByTheTimeServerOfTheSettings) {
  testsupport::ScratchFolder folder;
  const int64_t today = static_cast<int64_t>(std::time(nullptr));
  OXU::COXUSCFManager writer;
  auto security = writer.CreateSecurityRecord(4);
  security->SetRightFlags(OXU::kSCFDefaultRights | OXU::kSCFRightExpires);
  security->SetExpirationTime(today + kHour / 2);
  writer.AddDocument(u"Index.xdl");
  writer.AddEntryToDocument(writer.CreateFileEntry(7, u"index.xdl", {'<', 'X', '/', '>'}), -1);
  const std::u16string path = folder.Wide("dated.csf");
  ASSERT_TRUE(writer.Save(OXU::CSCFString(path.c_str())));

  for (const auto& [offset, result] : {std::pair{kHour * 2 / 3, OXU::kSCFExpired}, std::pair{int64_t{0}, OXU::kSCFOpened}}) {
    SntpResponder responder([&, offset = offset](const uint8_t* q, uint8_t* r) { SntpResponder::Answer(q, r, today + offset); });
    OXU::COXUSCFManager reader;
    reader.SetTimeSettings(responder.Settings());
    auto lastSeen = std::make_shared<MemoryLastSeen>();
    reader.SetLastSeenStore(lastSeen);
    EXPECT_EQ(reader.Open(path.c_str(), nullptr, nullptr), result);
  }
}

}  // namespace
