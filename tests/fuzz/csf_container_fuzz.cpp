// The secure container: any bytes are opened as a container handed out by byte ranges, with
// a fixed clock and last-seen time so that no run asks a time server or the user's files.
#include <algorithm>
#include <memory>
#include <optional>

#include "displaylist/document/SCFClock.h"
#include "displaylist/document/SCFLastSeenStore.h"
#include "displaylist/document/SCFManager.h"
#include "displaylist/document/SCFReadingCallback.h"
#include "foundation/WarningList.h"

namespace {

class Bytes : public OXU::CSCFReadingCallback {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool GetByteRange(uint8_t* buffer, uint32_t offset, uint32_t length) override {
    if (offset > size_ || length > size_ - offset) return false;
    std::copy(data_ + offset, data_ + offset + length, buffer);
    return true;
  }

 private:
  const uint8_t* data_;
  size_t size_;
};

class FixedClock : public OXU::CSCFClock {
 public:
  int64_t LocalTime() override { return 1800000000; }
  std::optional<int64_t> NetworkTime() override { return std::nullopt; }
};

class NoLastSeen : public OXU::CSCFLastSeenStore {
 public:
  int64_t Load() override { return 0; }
  void Save(int64_t) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes source(data, size);
  {
    OXU::COXUSCFManager manager;
    manager.SetClock(std::make_shared<FixedClock>());
    manager.SetLastSeenStore(std::make_shared<NoLastSeen>());
    manager.Open(&source, u"fuzz.csf", u"password", u"network");
  }
  GetWarningList().Clear();
  return 0;
}
