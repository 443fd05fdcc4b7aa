// Limits that readers of outside input keep, taken from the settings' load options: each kind of
// limits has one set for the process, which every reader starts with (the defaults until the
// application applies its settings). Readers run on several threads, so the set is guarded.
#pragma once

#include <cstdint>
#include <mutex>

namespace OXU {

class CSettings;

// The settings section of the load options.
constexpr int32_t kSettingsSectionLoadOptions = 4;

// The integer of the load options under the key; a value below 1 keeps the fallback.
int64_t LoadOptionLimit(CSettings& settings, int32_t key, int64_t fallback);

// Adds `amount` to `spent` when the sum stays within `limit`; otherwise nothing is added and the
// answer is false, so that the reader stops before it takes what was asked for.
inline bool ChargeWithin(int64_t& spent, int64_t amount, int64_t limit) {
  if (amount < 0 || amount > limit - spent) return false;
  spent += amount;
  return true;
}

// The process's set of limits of one kind.
template <class Limits>
class ProcessLimits {
 public:
  static Limits Get() {
    std::lock_guard<std::mutex> hold(Lock());
    return Value();
  }
  static void Set(const Limits& limits) {
    std::lock_guard<std::mutex> hold(Lock());
    Value() = limits;
  }

 private:
  static std::mutex& Lock() {
    static std::mutex lock;
    return lock;
  }
  static Limits& Value() {
    static Limits limits;
    return limits;
  }
};

}  // namespace OXU
