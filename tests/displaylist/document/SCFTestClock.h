// A clock and a last-seen store that the date-check tests set by hand.
#pragma once

#include <optional>

#include "displaylist/document/SCFClock.h"
#include "displaylist/document/SCFLastSeenStore.h"

namespace testsupport {

class FakeClock : public OXU::CSCFClock {
 public:
  FakeClock(int64_t local, std::optional<int64_t> network) : local_(local), network_(network) {}
  int64_t LocalTime() override { return local_; }
  std::optional<int64_t> NetworkTime() override {
    ++networkQueries;
    return network_;
  }
  int networkQueries = 0;

 private:
  int64_t local_;
  std::optional<int64_t> network_;
};

class MemoryLastSeen : public OXU::CSCFLastSeenStore {
 public:
  explicit MemoryLastSeen(int64_t seconds = 0) : seconds(seconds) {}
  int64_t Load() override { return seconds; }
  void Save(int64_t value) override { seconds = value; }
  int64_t seconds;
};

}  // namespace testsupport
