// The clipboard shared with the other programs of a display. The process keeps its own
// clipboard; a bridge offers what is put on it to the display and reads what another program
// put there, when the process asks for it. Text goes as UTF-16, rich text as the bytes of its
// RTF, pictures as top-down 32-bit BGRX pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace oxu::win {

struct ClipboardPicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // top-down, 0xXXRRGGBB
};

// What the clipboard holds, as it is offered to the display.
struct ClipboardOffer {
  std::optional<std::u16string> text;
  std::optional<std::string> richText;  // the "Rich Text Format" block, up to its first NUL
  std::optional<ClipboardPicture> picture;
};

class ClipboardBridge {
 public:
  virtual ~ClipboardBridge() = default;
  // Our clipboard changed: the display's clipboard becomes ours with these contents.
  virtual void Offer(ClipboardOffer offer) = 0;
  // What another program offers, each read with a bounded wait; nothing when it offers no such
  // thing, does not answer in time or offers more than the limit.
  virtual bool OffersText() = 0;
  virtual bool OffersPicture() = 0;
  virtual std::optional<std::u16string> ReadText() = 0;
  virtual std::optional<ClipboardPicture> ReadPicture() = 0;
};

// The bridge of the process's display; null detaches it.
void UseClipboardBridge(ClipboardBridge* bridge);

// Another program of the display took the clipboard: ours is emptied, reads go to the bridge
// from now on, and the viewer chain hears of the change. Any thread.
void ClipboardTakenOutside();

}  // namespace oxu::win
