// Counted start-up and shut-down of the drawing library. Objects need no global resources, so
// start-up only opens the door for the other calls.
#include "platform/gdiplus/Startup.h"

namespace oxu::gdiplus {
namespace {

int startCount = 0;
constexpr ULONG_PTR kToken = 0x600D;

}  // namespace

bool IsStarted() { return startCount > 0; }

}  // namespace oxu::gdiplus

GpStatus GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output) {
  if (!token || !input) return InvalidParameter;
  if (input->GdiplusVersion != 1) return UnsupportedGdiplusVersion;
  if (output) *output = GdiplusStartupOutput{};
  ++oxu::gdiplus::startCount;
  *token = oxu::gdiplus::kToken;
  return Ok;
}

void GdiplusShutdown(ULONG_PTR token) {
  if (token == oxu::gdiplus::kToken && oxu::gdiplus::startCount > 0) --oxu::gdiplus::startCount;
}
