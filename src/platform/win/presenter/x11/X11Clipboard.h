// The CLIPBOARD selection of an X display bridged to the process's clipboard: what the process
// puts on its clipboard is offered as UTF8_STRING, text/rtf (and application/rtf, the name some
// programs ask for) and image/png, what other programs offer is
// read when the process asks (INCR transfers included), and XFIXES tells when another program
// takes it. Everything another client sends is bounded, and an owner that stops answering is
// given up on after a while.
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/ClipboardBridge.h"

namespace oxu::win::x11 {

struct Atoms;

class X11Clipboard final : public ClipboardBridge {
 public:
  // The most bytes read from another program's clipboard, and how long its silence is borne.
  static constexpr size_t kMostBytes = size_t{64} << 20;
  static constexpr std::chrono::milliseconds kOwnerTimeout{2000};

  bool Open(xcb_connection_t* connection, xcb_window_t root, const Atoms* atoms, std::string* error);
  // An event of the selection protocol, handled on the presenter's reader thread; false when the
  // event is not one.
  bool Handle(const xcb_generic_event_t* event);

  void Offer(ClipboardOffer offer) override;
  bool OffersText() override;
  bool OffersPicture() override;
  std::optional<std::u16string> ReadText() override;
  std::optional<ClipboardPicture> ReadPicture() override;

 private:
  struct Transfer {
    bool active = false;
    xcb_atom_t target = 0;
    bool incremental = false;
    bool done = false;
    bool failed = false;
    std::vector<uint8_t> data;
    std::chrono::steady_clock::time_point progress;
  };

  void Serve(const xcb_selection_request_event_t* request);
  bool Answer(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t target);
  void Received(const xcb_selection_notify_event_t* notice);
  void ChunkArrived();
  // Reads and deletes our transfer property; false when it is missing or beyond the limit.
  bool TakeProperty(xcb_atom_t* type, std::vector<uint8_t>* bytes);
  std::optional<std::vector<uint8_t>> Fetch(xcb_atom_t target);
  std::vector<xcb_atom_t> OutsideTargets();

  xcb_connection_t* connection_ = nullptr;
  const Atoms* atoms_ = nullptr;
  xcb_window_t window_ = 0;
  uint8_t fixesBase_ = 0;
  size_t mostPropertyBytes_ = 0;
  std::mutex lock_;
  std::condition_variable changed_;
  bool owning_ = false;
  ClipboardOffer offer_;
  std::optional<std::vector<uint8_t>> png_;  // the offered picture, encoded when first asked for
  std::optional<std::vector<xcb_atom_t>> outsideTargets_;
  Transfer transfer_;
};

// A picture as PNG bytes, and PNG bytes as a picture (nothing when they are not a PNG or it is
// larger than the limits).
std::vector<uint8_t> EncodePng(const ClipboardPicture& picture);
std::optional<ClipboardPicture> DecodePng(const std::vector<uint8_t>& bytes);

}  // namespace oxu::win::x11
