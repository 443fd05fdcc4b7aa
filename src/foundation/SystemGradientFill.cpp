#include "foundation/SystemGradientFill.h"

#include <mutex>

namespace OXU::System {

namespace {

// Renderers on several threads may ask at once, and the owner of the drawing code may reset
// the binding while they do.
std::mutex gLock;
bool gTried = false;
GradientFillFunction gEntry = nullptr;

}  // namespace

bool LoadGradientFill() {
  std::lock_guard<std::mutex> lock(gLock);
  // The gdi area is linked into every program: binding the fill takes its address.
  if (!gTried) {
    gTried = true;
    gEntry = &::GradientFill;
  }
  return gEntry != nullptr;
}

GradientFillFunction GradientFillEntry() {
  std::lock_guard<std::mutex> lock(gLock);
  return gEntry;
}

void ResetGradientFill() {
  std::lock_guard<std::mutex> lock(gLock);
  gTried = false;
  gEntry = nullptr;
}

}  // namespace OXU::System
