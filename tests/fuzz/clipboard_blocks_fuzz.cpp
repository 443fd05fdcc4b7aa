// Blocks another program put on the clipboard, as the viewer pastes them: the first byte picks
// the format (a device-independent bitmap, UTF-16 text, ANSI text, text of a named format), the
// rest is the block.
#include <cstdint>
#include <cstring>

#include "foundation/DLString.h"
#include "platform/win/clipboard.h"
#include "raster/ColorRasterImage.h"

namespace {

constexpr const char16_t* kNamedFormat = u"OXUMarkupClip";

void Offer(UINT format, const uint8_t* bytes, size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (block == nullptr) return;
  if (size > 0) std::memcpy(GlobalLock(block), bytes, size);
  GlobalUnlock(block);
  if (!OpenClipboard(nullptr)) {
    GlobalFree(block);
    return;
  }
  EmptyClipboard();
  if (!SetClipboardData(format, block)) GlobalFree(block);
  CloseClipboard();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t kind = data[0] % 4;
  const UINT formats[] = {CF_DIB, CF_UNICODETEXT, CF_TEXT, RegisterClipboardFormatW(kNamedFormat)};
  Offer(formats[kind], data + 1, size - 1);
  if (kind == 0) {
    OXU::CColorRasterImage image;
    image.PasteFromClipboard();
  } else {
    OXU::DLString text;
    text.GetFromClipboard(kind == 3 ? kNamedFormat : nullptr);
  }
  return 0;
}
