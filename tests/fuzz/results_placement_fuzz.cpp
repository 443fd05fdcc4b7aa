// The search results window's placement as the settings file gives it: any bytes as the text
// (Latin-1, one character a byte). A text that reads as a placement is written out again and
// must read back as the same placement.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ui/tasks/ResultsPlacement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text(data, data + size);
  OXU::ResultsPlacement placement;
  if (!OXU::ResultsPlacement::Parse(OXU::DLString(text.c_str(), static_cast<int>(text.size())), placement)) return 0;
  OXU::ResultsPlacement again;
  if (!OXU::ResultsPlacement::Parse(placement.Format(), again)) std::abort();
  const RECT& a = placement.normal;
  const RECT& b = again.normal;
  if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom ||
      placement.maximized != again.maximized)
    std::abort();
  return 0;
}
