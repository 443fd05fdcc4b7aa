#include "foundation/SystemGradientFill.h"

#include <atomic>
#include <mutex>

namespace OXU::System {

namespace {

std::once_flag gDecided;
std::atomic<GradientFillFunction> gEntry{nullptr};

}  // namespace

bool LoadGradientFill() {
  // The gdi area is linked into every program: its fill is the process's from the start, and
  // the decision only takes its address, once, where threads may meet.
  std::call_once(gDecided, [] { gEntry.store(&::GradientFill); });
  return gEntry.load() != nullptr;
}

GradientFillFunction GradientFillEntry() { return gEntry.load(); }

}  // namespace OXU::System
