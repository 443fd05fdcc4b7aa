/*
 * Implements the clipboard calls over one process-wide state and exchanges text and pictures with
 * the display's other programs through a bridge. A thread opens the clipboard, empties or fills
 * it, and closing publishes the change to the bridge and the viewer. When another program takes
 * over, the own blocks are dropped and its data is read in on request. Formats come in pairs (the
 * two text forms, bitmap and DIB), with the missing one made from the other when asked for.
 * Messages and bridge calls are made after the lock is released, as the mutex is not recursive and
 * a window's handler may call back in here.
 */
#include "platform/win/clipboard.h"

#include <cstring>
#include <map>
#include <optional>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "platform/crt16/code_pages.h"
#include "platform/crt16/wide_string.h"
#include "platform/win/Atoms.h"
#include "platform/win/ClipboardBridge.h"
#include "platform/win/Win.h"

namespace {

struct Clipboard {
  std::mutex lock;
  bool open = false;
  // Ownership of the open state is by thread, not by window.
  std::thread::id opener;
  HWND openedBy = nullptr;
  HWND owner = nullptr;
  bool changed = false;  // while open
  DWORD sequence = 1;
  // The clipboard owns these handles: they are freed when replaced, emptied or lost to another
  // program.
  std::map<UINT, HANDLE> blocks;
  // A subset of the keys of `blocks`. Setting the source format anew throws these away, while a
  // block the program supplied itself is kept.
  std::set<UINT> derived;  // formats made from another one on request
  HWND viewer = nullptr;   // head of the viewer chain
  // Another program of the display holds the clipboard; what it offers is read on request.
  oxu::win::ClipboardBridge* bridge = nullptr;
  // While set, `blocks` holds what was read from the other program, with any conversions of it.
  bool outside = false;
  bool takenWhileOpen = false;   // another program took it while a thread of ours had it open
  std::set<UINT> readOutside;    // the native formats read from the other program so far

  ~Clipboard() { FreeBlocks(); }

  void FreeBlocks() {
    for (auto& [format, block] : blocks) {
      // A bitmap is a GDI object; the other blocks are global memory and need the other release
      // call.
      if (format == CF_BITMAP) DeleteObject(block);
      else GlobalFree(block);
    }
    blocks.clear();
    derived.clear();
  }
};

Clipboard& TheClipboard() {
  static auto* clipboard = new Clipboard;
  return *clipboard;
}

bool OpenedByThisThread(const Clipboard& c) {
  return c.open && c.opener == std::this_thread::get_id();
}

HANDLE CopyToBlock(const void* data, size_t bytes) {
  HANDLE block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!block) return nullptr;
  std::memcpy(GlobalLock(block), data, bytes);
  GlobalUnlock(block);
  return block;
}

// The format another one is offered as; 0 for none.
UINT Partner(UINT format) {
  switch (format) {
    case CF_TEXT: return CF_UNICODETEXT;
    case CF_UNICODETEXT: return CF_TEXT;
    case CF_DIB: return CF_BITMAP;
    case CF_BITMAP: return CF_DIB;
    default: return 0;
  }
}

// Makes CF_TEXT from Unicode text, or the reverse for the other format. The length is limited by
// the block's size, so a source without a terminator is read no further than its end. The first
// conversion call measures and the second fills: u"Hi" measures 2 and gives a 3-byte block with
// its terminator, and "Hi" the other way gives 6 bytes.
HANDLE ConvertedText(HANDLE source, UINT format) {
  const void* data = GlobalLock(source);
  size_t bytes = GlobalSize(source);
  HANDLE converted = nullptr;
  if (format == CF_TEXT) {
    auto* text = static_cast<const char16_t*>(data);
    int length = static_cast<int>(wcsnlen(text, bytes / 2));
    int n = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<size_t>(n) + 1, '\0');
    if (n > 0) WideCharToMultiByte(CP_ACP, 0, text, length, ansi.data(), n, nullptr, nullptr);
    converted = CopyToBlock(ansi.data(), ansi.size());
  } else {
    auto* text = static_cast<const char*>(data);
    int length = static_cast<int>(strnlen(text, bytes));
    int n = MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
    std::u16string wide(static_cast<size_t>(n) + 1, u'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, text, length, wide.data(), n);
    converted = CopyToBlock(wide.data(), wide.size() * 2);
  }
  GlobalUnlock(source);
  return converted;
}

// A bitmap of a packed device-independent bitmap (header, colours, rows), read within its size.
HANDLE BitmapFromDib(HANDLE dib) {
  const auto* bytes = static_cast<const uint8_t*>(GlobalLock(dib));
  const size_t size = GlobalSize(dib);
  HANDLE bitmap = nullptr;
  BITMAPINFOHEADER header{};
  if (bytes && size >= sizeof header) {
    std::memcpy(&header, bytes, sizeof header);
    const int bits = header.biBitCount;
    // Up to 8 bits the rows follow a colour table, and a count of 0 means the full one: 8 bits
    // give 256 entries of 4 bytes, so with a 40-byte header the rows start at 1064.
    const size_t colours = bits <= 8 ? (header.biClrUsed ? header.biClrUsed : size_t{1} << bits) : 0;
    // Negated in 64 bits, since the lowest 32-bit height has no positive counterpart.
    const size_t height = static_cast<size_t>(header.biHeight < 0 ? -static_cast<int64_t>(header.biHeight) : header.biHeight);
    // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, rounded up to 96, or 12 bytes.
    const size_t stride = ((static_cast<size_t>(header.biWidth) * bits + 31) / 32) * 4;
    const size_t offset = header.biSize + colours * sizeof(RGBQUAD);
    // The order matters: `offset <= size` comes before the subtraction, which would otherwise
    // wrap, and the stride is checked before dividing by it. Dividing the remaining bytes avoids a
    // product of height and stride that could overflow.
    const bool valid = header.biSize >= sizeof header && header.biWidth > 0 && height > 0 && header.biCompression == BI_RGB &&
                       (bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32) && header.biSize <= size &&
                       colours <= 256 && offset <= size && stride != 0 && height <= (size - offset) / stride;
    if (valid) {
      void* pixels = nullptr;
      HBITMAP made = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(bytes), DIB_RGB_COLORS, &pixels, nullptr, 0);
      if (made && pixels) {
        // The section was made from the same header, so rows are copied as they lie, bottom-up or
        // top-down.
        std::memcpy(pixels, bytes + offset, stride * height);
        bitmap = made;
      } else if (made) {
        DeleteObject(made);
      }
    }
  }
  GlobalUnlock(dib);
  return bitmap;
}

// A packed 24- or 32-bit device-independent bitmap of a bitmap.
HANDLE DibFromBitmap(HANDLE bitmap) {
  BITMAP picture{};
  if (!GetObjectW(bitmap, sizeof picture, &picture) || picture.bmWidth <= 0 || picture.bmHeight <= 0) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = picture.bmWidth;
  // A positive height means rows are stored bottom-up. A 32-bit source keeps its depth and any
  // other becomes 24-bit, so no colour table is needed. A 3 by 2 picture at 24 bits has a stride
  // of 12 and fills 40 + 24 = 64 bytes.
  info.bmiHeader.biHeight = picture.bmHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = picture.bmBitsPixel == 32 ? 32 : 24;
  const size_t stride = ((static_cast<size_t>(picture.bmWidth) * info.bmiHeader.biBitCount + 31) / 32) * 4;
  const size_t image = stride * static_cast<size_t>(picture.bmHeight);
  info.bmiHeader.biSizeImage = static_cast<uint32_t>(image);
  HANDLE block = GlobalAlloc(GMEM_MOVEABLE, sizeof(BITMAPINFOHEADER) + image);
  auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
  if (!bytes) return nullptr;
  std::memcpy(bytes, &info.bmiHeader, sizeof(BITMAPINFOHEADER));
  HDC screen = GetDC(nullptr);
  int rows = GetDIBits(screen, static_cast<HBITMAP>(bitmap), 0, static_cast<UINT>(picture.bmHeight),
                       bytes + sizeof(BITMAPINFOHEADER), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  GlobalUnlock(block);
  // A partial read is thrown away instead of being offered as a whole picture.
  if (rows != picture.bmHeight) {
    GlobalFree(block);
    return nullptr;
  }
  return block;
}

// The layout of 32-bit pixels, rows top-down, that pictures cross the display in.
BITMAPINFO TopDown32(int width, int height) {
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  format.bmiHeader.biWidth = width;
  // The minus sign is what makes the rows top-down.
  format.bmiHeader.biHeight = -height;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  return format;
}

// The pixels of a bitmap, top-down, for the display's other programs.
std::optional<oxu::win::ClipboardPicture> PictureOf(HANDLE bitmap) {
  BITMAP picture{};
  if (!GetObjectW(bitmap, sizeof picture, &picture) || picture.bmWidth <= 0 || picture.bmHeight <= 0) return std::nullopt;
  oxu::win::ClipboardPicture out;
  out.width = picture.bmWidth;
  out.height = picture.bmHeight;
  out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  BITMAPINFO format = TopDown32(out.width, out.height);
  HDC screen = GetDC(nullptr);
  const int rows = GetDIBits(screen, static_cast<HBITMAP>(bitmap), 0, static_cast<UINT>(out.height), out.pixels.data(),
                             &format, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (rows != out.height) return std::nullopt;
  return out;
}

// A packed device-independent bitmap of pixels another program offered.
HANDLE DibOfPicture(const oxu::win::ClipboardPicture& picture) {
  const BITMAPINFO format = TopDown32(picture.width, picture.height);
  void* bits = nullptr;
  // The pixels go through a temporary bitmap so that DibFromBitmap does the packing; the result is
  // therefore bottom-up, unlike the picture. The temporary is deleted whether or not packing
  // succeeds.
  HBITMAP bitmap = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) {
    if (bitmap) DeleteObject(bitmap);
    return nullptr;
  }
  std::memcpy(bits, picture.pixels.data(), picture.pixels.size() * 4);
  HANDLE dib = DibFromBitmap(bitmap);
  DeleteObject(bitmap);
  return dib;
}

// The terminator is included: two characters take 6 bytes.
HANDLE TextBlock(const std::u16string& text) { return CopyToBlock(text.c_str(), (text.size() + 1) * 2); }

HANDLE Converted(HANDLE source, UINT format) {
  switch (format) {
    case CF_TEXT: case CF_UNICODETEXT: return ConvertedText(source, format);
    case CF_BITMAP: return BitmapFromDib(source);
    case CF_DIB: return DibFromBitmap(source);
    default: return nullptr;
  }
}

void Release(UINT format, HANDLE block) {
  if (format == CF_BITMAP) DeleteObject(block);
  else GlobalFree(block);
}

// With the lock held: what the clipboard holds, as the display's other programs are offered it.
oxu::win::ClipboardOffer OfferOf(Clipboard& c) {
  oxu::win::ClipboardOffer offer;
  HANDLE text = c.blocks.count(CF_UNICODETEXT) ? c.blocks[CF_UNICODETEXT] : nullptr;
  // A text or picture stored in just the partner format is converted for the offer. The copy is
  // freed here and not entered in `blocks`, so making an offer leaves the clipboard's contents
  // unchanged.
  HANDLE madeText = !text && c.blocks.count(CF_TEXT) ? ConvertedText(c.blocks[CF_TEXT], CF_UNICODETEXT) : nullptr;
  if (HANDLE block = text ? text : madeText) {
    auto* chars = static_cast<const char16_t*>(GlobalLock(block));
    if (chars) offer.text = std::u16string(chars, wcsnlen(chars, GlobalSize(block) / 2));
    GlobalUnlock(block);
  }
  if (madeText) GlobalFree(madeText);
  // Registered formats are atoms; the rich text block is found by its registered name.
  const UINT richFormat = oxu::win::FindAtom(u"Rich Text Format");
  if (auto rich = richFormat ? c.blocks.find(richFormat) : c.blocks.end(); rich != c.blocks.end()) {
    auto* bytes = static_cast<const char*>(GlobalLock(rich->second));
    if (bytes) offer.richText = std::string(bytes, strnlen(bytes, GlobalSize(rich->second)));
    GlobalUnlock(rich->second);
  }
  HANDLE bitmap = c.blocks.count(CF_BITMAP) ? c.blocks[CF_BITMAP] : nullptr;
  HANDLE madeBitmap = !bitmap && c.blocks.count(CF_DIB) ? BitmapFromDib(c.blocks[CF_DIB]) : nullptr;
  if (HANDLE picture = bitmap ? bitmap : madeBitmap) offer.picture = PictureOf(picture);
  if (madeBitmap) DeleteObject(madeBitmap);
  return offer;
}

// With the lock held: what another program took the clipboard from us with leaves ours empty.
void BecomeOutside(Clipboard& c) {
  c.FreeBlocks();
  c.owner = nullptr;
  c.outside = true;
  // Forgetting what was read lets the new holder's text and picture be fetched afresh.
  c.readOutside.clear();
  ++c.sequence;
}

bool IsText(UINT format) { return format == CF_TEXT || format == CF_UNICODETEXT; }
bool IsPicture(UINT format) { return format == CF_DIB || format == CF_BITMAP; }

// What the other program holding the clipboard offers in a format's family.
bool OffersOutside(oxu::win::ClipboardBridge* bridge, UINT format) {
  if (IsText(format)) return bridge->OffersText();
  if (IsPicture(format)) return bridge->OffersPicture();
  return false;
}

}  // namespace

BOOL OpenClipboard(HWND owner) {
  Clipboard& c = TheClipboard();
  std::lock_guard<std::mutex> hold(c.lock);
  // Another thread fails at once and does not wait. The same thread may open again, which replaces
  // the window, but opens are not counted: one CloseClipboard ends them.
  if (c.open && c.opener != std::this_thread::get_id()) return FALSE;
  c.open = true;
  c.opener = std::this_thread::get_id();
  c.openedBy = owner;
  return TRUE;
}

BOOL CloseClipboard() {
  HWND viewer;
  oxu::win::ClipboardBridge* offerTo = nullptr;
  oxu::win::ClipboardOffer offer;
  {
    Clipboard& c = TheClipboard();
    std::lock_guard<std::mutex> hold(c.lock);
    if (!OpenedByThisThread(c)) return FALSE;
    c.open = false;
    // The viewer hears of the close if the contents changed, through this program or another;
    // opening just to read sends nothing.
    viewer = c.changed || c.takenWhileOpen ? c.viewer : nullptr;
    // A change made here is offered to the other programs and takes precedence over a takeover
    // noted meanwhile. Without such an offer, the takeover that was put off is carried out now.
    if (c.changed && c.bridge) {
      offerTo = c.bridge;
      offer = OfferOf(c);
    } else if (c.takenWhileOpen) {
      BecomeOutside(c);
    }
    c.changed = false;
    c.takenWhileOpen = false;
  }
  // The offer was built under the lock as a copy, so it can be sent without holding it.
  if (offerTo) offerTo->Offer(std::move(offer));
  if (viewer) SendMessageW(viewer, WM_DRAWCLIPBOARD, 0, 0);
  return TRUE;
}

BOOL EmptyClipboard() {
  Clipboard& c = TheClipboard();
  std::lock_guard<std::mutex> hold(c.lock);
  if (!OpenedByThisThread(c)) return FALSE;
  c.FreeBlocks();
  // Emptying is what makes a window the owner: the one passed to OpenClipboard, possibly null. It
  // also ends another program's hold.
  c.owner = c.openedBy;
  c.outside = false;
  c.changed = true;
  ++c.sequence;
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE memory) {
  Clipboard& c = TheClipboard();
  std::lock_guard<std::mutex> hold(c.lock);
  if (!OpenedByThisThread(c) || format == 0) return nullptr;
  HANDLE& slot = c.blocks[format];
  // From here the clipboard owns the block. Setting the same handle again must not free it, hence
  // the comparison.
  if (slot && slot != memory) Release(format, slot);
  slot = memory;
  // Supplied by the program now, so a later change of the partner format no longer discards it.
  c.derived.erase(format);
  // A new block makes what was made from the old one in the partner format stale.
  UINT other = Partner(format);
  if (other && c.derived.erase(other)) {
    Release(other, c.blocks[other]);
    c.blocks.erase(other);
  }
  c.changed = true;
  ++c.sequence;
  return memory;
}

// The returned handle still belongs to the clipboard, so the caller must not free it. The search
// goes from the other program's data to a stored block, then to a conversion from the partner
// format.
HANDLE GetClipboardData(UINT format) {
  Clipboard& c = TheClipboard();
  std::unique_lock<std::mutex> hold(c.lock);
  if (!OpenedByThisThread(c)) return nullptr;
  // From another program: its text or picture is read once, when first asked for, without the
  // lock (the clipboard stays open for this thread meanwhile).
  const UINT native = IsText(format) ? CF_UNICODETEXT : IsPicture(format) ? CF_DIB : 0;
  // The format is marked as read before the attempt, so a failed read is not repeated until the
  // clipboard changes hands again. Asking for CF_TEXT reads CF_UNICODETEXT here, and the
  // conversion below makes the rest.
  if (c.outside && c.bridge && native && c.readOutside.insert(native).second) {
    oxu::win::ClipboardBridge* bridge = c.bridge;
    hold.unlock();
    HANDLE read = nullptr;
    if (native == CF_UNICODETEXT) {
      if (auto text = bridge->OffersText() ? bridge->ReadText() : std::nullopt) read = TextBlock(*text);
    } else if (auto picture = bridge->OffersPicture() ? bridge->ReadPicture() : std::nullopt) {
      read = DibOfPicture(*picture);
    }
    hold.lock();
    // `outside` is tested again because the lock was released during the read. If the clipboard is
    // no longer the other program's, the block is freed.
    if (read && c.outside) c.blocks[native] = read;
    else if (read) GlobalFree(read);
  }
  auto it = c.blocks.find(format);
  if (it != c.blocks.end()) return it->second;
  UINT source = Partner(format);
  auto from = source ? c.blocks.find(source) : c.blocks.end();
  if (from == c.blocks.end()) return nullptr;
  HANDLE converted = Converted(from->second, format);
  if (converted) {
    // Stored so that the clipboard owns the converted block and later requests get the same
    // handle.
    c.blocks[format] = converted;
    c.derived.insert(format);
  }
  return converted;
}

// Needs no open clipboard. A format also counts as available if its partner is present, as
// GetClipboardData would convert it; conversion itself is not tried here.
BOOL IsClipboardFormatAvailable(UINT format) {
  Clipboard& c = TheClipboard();
  std::unique_lock<std::mutex> hold(c.lock);
  if (c.outside && c.bridge) {
    oxu::win::ClipboardBridge* bridge = c.bridge;
    hold.unlock();
    return OffersOutside(bridge, format) ? TRUE : FALSE;
  }
  if (c.blocks.count(format)) return TRUE;
  UINT other = Partner(format);
  return other && c.blocks.count(other) ? TRUE : FALSE;
}

int CountClipboardFormats() {
  Clipboard& c = TheClipboard();
  std::unique_lock<std::mutex> hold(c.lock);
  if (c.outside && c.bridge) {
    oxu::win::ClipboardBridge* bridge = c.bridge;
    hold.unlock();
    // Each family counts as two formats, since either member can be asked for.
    return (OffersOutside(bridge, CF_UNICODETEXT) ? 2 : 0) + (OffersOutside(bridge, CF_DIB) ? 2 : 0);
  }
  // A set, so a pair stored in both forms is counted once: CF_UNICODETEXT with one registered
  // format gives 3.
  std::set<UINT> formats;
  for (auto& [format, block] : c.blocks) {
    formats.insert(format);
    if (UINT other = Partner(format)) formats.insert(other);
  }
  return static_cast<int>(formats.size());
}

HWND GetClipboardOwner() {
  std::lock_guard<std::mutex> hold(TheClipboard().lock);
  return TheClipboard().owner;
}

DWORD GetClipboardSequenceNumber() {
  std::lock_guard<std::mutex> hold(TheClipboard().lock);
  return TheClipboard().sequence;
}

// Format numbers are atoms, so registering a name again gives the same number, and OfferOf can
// find rich text by name.
UINT RegisterClipboardFormatW(LPCWSTR name) { return name ? oxu::win::AddAtom(name) : 0; }

// The new viewer becomes the head and gets the former one back, to which it has to pass messages
// on; just the head is known here. It is told of the current contents at once, after the lock is
// released.
HWND SetClipboardViewer(HWND viewer) {
  HWND next;
  {
    std::lock_guard<std::mutex> hold(TheClipboard().lock);
    next = TheClipboard().viewer;
    TheClipboard().viewer = viewer;
  }
  SendMessageW(viewer, WM_DRAWCLIPBOARD, 0, 0);
  return next;
}

HWND GetClipboardViewer() {
  std::lock_guard<std::mutex> hold(TheClipboard().lock);
  return TheClipboard().viewer;
}

BOOL ChangeClipboardChain(HWND removed, HWND next) {
  HWND head;
  {
    std::lock_guard<std::mutex> hold(TheClipboard().lock);
    head = TheClipboard().viewer;
    if (head == removed) {
      TheClipboard().viewer = next;
      return TRUE;
    }
  }
  // The removed window is further down the chain, which the viewers themselves link, so the head
  // is told and the message travels on from there.
  if (head) SendMessageW(head, WM_CHANGECBCHAIN, reinterpret_cast<WPARAM>(removed), reinterpret_cast<LPARAM>(next));
  return TRUE;
}

namespace oxu::win {

// The bridge is not owned. Other calls copy the pointer and use it after unlocking, so it has to
// outlive them; null leaves the clipboard to this process.
void UseClipboardBridge(ClipboardBridge* bridge) {
  std::lock_guard<std::mutex> hold(TheClipboard().lock);
  TheClipboard().bridge = bridge;
}

void ClipboardTakenOutside() {
  HWND viewer = nullptr;
  {
    Clipboard& c = TheClipboard();
    std::lock_guard<std::mutex> hold(c.lock);
    // Blocks handed to a thread that has it open stay valid until it closes it.
    if (c.open) {
      // Just noted for now: the owner, the sequence number and the viewer's notice wait for
      // CloseClipboard.
      c.takenWhileOpen = true;
      return;
    }
    BecomeOutside(c);
    viewer = c.viewer;
  }
  // Not waited for: the display's reader thread must not wait on a window's thread.
  if (viewer) SendNotifyMessageW(viewer, WM_DRAWCLIPBOARD, 0, 0);
}

}  // namespace oxu::win
