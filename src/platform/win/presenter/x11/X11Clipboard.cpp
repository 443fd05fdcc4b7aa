/*
 * Carries the clipboard in both directions. Going out, Offer stores the data and claims the
 * selection, and Serve answers other programs' requests from what was stored. Coming in, Fetch
 * asks the owner to convert and then sleeps while Handle passes the answers to Received and
 * ChunkArrived, which fill transfer_ and wake it. The thread that feeds Handle must therefore
 * never be the one that reads. lock_ guards the offer, the cached target list and the transfer,
 * and Open must succeed before the rest is used.
 */
#include "platform/win/presenter/x11/X11Clipboard.h"

#include <xcb/xfixes.h>

#include <algorithm>
#include <cstdlib>

#include "platform/kernel/utf16_path.h"
#include "platform/win/presenter/x11/X11Atoms.h"

namespace oxu::win::x11 {
namespace {

// Another program's list of targets is cut here.
constexpr size_t kMostTargets = 1024;

}  // namespace

bool X11Clipboard::Open(xcb_connection_t* connection, xcb_window_t root, const Atoms* atoms, std::string* error) {
  connection_ = connection;
  atoms_ = atoms;
  // XFIXES requires a client to state its version before it makes other requests of the extension.
  xcb_xfixes_query_version_reply_t* version =
      xcb_xfixes_query_version_reply(connection, xcb_xfixes_query_version(connection, 5, 0), nullptr);
  // Asked by name: the extension's id is a data object of libxcb-xfixes, and that library is
  // loaded by its first call (platform/kernel/deferred_calls.cpp), which data cannot be.
  static constexpr char kFixes[] = "XFIXES";
  xcb_query_extension_reply_t* fixes = xcb_query_extension_reply(
      connection, xcb_query_extension(connection, sizeof kFixes - 1, kFixes), nullptr);
  if (!version || !fixes || !fixes->present) {
    free(version);
    free(fixes);
    *error = "the X display has no XFIXES extension for clipboard changes";
    return false;
  }
  free(version);
  // The server assigns an extension's event numbers at run time, so Handle compares against this
  // base.
  fixesBase_ = fixes->first_event;
  free(fixes);
  // The limit comes in units of four bytes; 64 bytes are left for the request's own header. A
  // limit of 65535 units gives 262,076 bytes.
  mostPropertyBytes_ = static_cast<size_t>(xcb_get_maximum_request_length(connection)) * 4 - 64;
  // An unseen window owns the selection and receives transfers.
  window_ = xcb_generate_id(connection);
  // The chunks of an INCR transfer are announced as property changes on this window; without this
  // mask ChunkArrived would never run.
  const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window_, root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  xcb_xfixes_select_selection_input(connection, window_, atoms->clipboard,
                                    XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                        XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                        XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
  UseClipboardBridge(this);
  // A program that held the clipboard before we came holds it still.
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atoms->clipboard), nullptr);
  // Changes were selected before the owner was asked for, so one that happens between the two is
  // still reported.
  if (owner && owner->owner != XCB_NONE) ClipboardTakenOutside();
  free(owner);
  return true;
}

bool X11Clipboard::Handle(const xcb_generic_event_t* event) {
  // The top bit marks events sent by another client, as selection answers are; it must go before
  // types are compared.
  const uint8_t type = event->response_type & 0x7F;
  if (type == fixesBase_ + XCB_XFIXES_SELECTION_NOTIFY) {
    const auto* e = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
    // Our own claim is reported here too. Taking it for another program's would erase the offer
    // just made.
    if (e->selection != atoms_->clipboard || e->owner == window_) return true;
    {
      std::lock_guard hold(lock_);
      owning_ = false;
      offer_ = ClipboardOffer{};
      png_.reset();
      outsideTargets_.reset();
    }
    // Called with the lock released: the mutex is not recursive, so a call back into this class
    // would otherwise deadlock.
    ClipboardTakenOutside();
    return true;
  }
  switch (type) {
    case XCB_SELECTION_REQUEST:
      Serve(reinterpret_cast<const xcb_selection_request_event_t*>(event));
      return true;
    case XCB_SELECTION_NOTIFY:
      Received(reinterpret_cast<const xcb_selection_notify_event_t*>(event));
      return true;
    case XCB_PROPERTY_NOTIFY: {
      const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(event);
      if (e->window != window_) return false;
      // TakeProperty's deletions are reported as well, with another state, and must not count as
      // chunks.
      if (e->atom == atoms_->transfer && e->state == XCB_PROPERTY_NEW_VALUE) ChunkArrived();
      return true;
    }
    case XCB_SELECTION_CLEAR:
      return true;  // XFIXES reports the new owner
    default:
      return false;
  }
}

void X11Clipboard::Offer(ClipboardOffer offer) {
  {
    std::lock_guard hold(lock_);
    // The offer is in place before the selection is claimed, so a request that follows the claim
    // at once finds the new data. The encoded PNG belonged to the previous offer.
    offer_ = std::move(offer);
    png_.reset();
    owning_ = true;
  }
  xcb_set_selection_owner(connection_, window_, atoms_->clipboard, XCB_CURRENT_TIME);
  xcb_flush(connection_);
}

void X11Clipboard::Serve(const xcb_selection_request_event_t* request) {
  // Old clients name no property: the target's name serves.
  const xcb_atom_t property = request->property ? request->property : request->target;
  bool given = false;
  if (request->selection == atoms_->clipboard) given = Answer(request->requestor, property, request->target);
  xcb_selection_notify_event_t notice{};
  notice.response_type = XCB_SELECTION_NOTIFY;
  notice.time = request->time;
  notice.requestor = request->requestor;
  notice.selection = request->selection;
  notice.target = request->target;
  // The requestor is told in either case, since it waits for this event; a property of None means
  // refusal.
  notice.property = given ? property : xcb_atom_t{XCB_ATOM_NONE};
  xcb_send_event(connection_, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notice));
  xcb_flush(connection_);
}

bool X11Clipboard::Answer(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t target) {
  std::lock_guard hold(lock_);
  if (!owning_) return false;
  // The format is the bits of one item: 100 atoms at format 32 are 400 bytes.
  auto put = [&](xcb_atom_t type, uint8_t format, size_t count, const void* data) {
    // What does not fit one request is refused rather than cut.
    if (count * format / 8 > mostPropertyBytes_) return false;
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, requestor, property, type, format,
                        static_cast<uint32_t>(count), data);
    return true;
  };
  // This list must match the branches below: a format served there but not named here would not be
  // found by programs that ask for the list first.
  if (target == atoms_->targets) {
    std::vector<xcb_atom_t> targets = {atoms_->targets};
    if (offer_.text) targets.insert(targets.end(), {atoms_->utf8String, XCB_ATOM_STRING});
    if (offer_.richText) targets.insert(targets.end(), {atoms_->textRtf, atoms_->applicationRtf});
    if (offer_.picture) targets.push_back(atoms_->imagePng);
    return put(XCB_ATOM_ATOM, 32, targets.size(), targets.data());
  }
  if ((target == atoms_->utf8String || target == XCB_ATOM_STRING) && offer_.text) {
    std::string bytes;
    if (target == atoms_->utf8String) {
      bytes = kernel::ToUtf8(*offer_.text);
    } else {
      // Latin-1 holds only code units below 0x100: U+00E9 goes out as the byte E9, U+20AC as a
      // question mark, and a surrogate pair as two.
      for (char16_t c : *offer_.text) bytes.push_back(c < 0x100 ? static_cast<char>(c) : '?');
    }
    return put(target, 8, bytes.size(), bytes.data());
  }
  if ((target == atoms_->textRtf || target == atoms_->applicationRtf) && offer_.richText) {
    return put(target, 8, offer_.richText->size(), offer_.richText->data());
  }
  if (target == atoms_->imagePng && offer_.picture) {
    // An empty result is kept as well, so a picture that cannot be encoded is refused without
    // another try until the next offer.
    if (!png_) png_ = EncodePng(*offer_.picture);
    return !png_->empty() && put(atoms_->imagePng, 8, png_->size(), png_->data());
  }
  return false;
}

bool X11Clipboard::TakeProperty(xcb_atom_t* type, std::vector<uint8_t>* bytes) {
  const uint32_t mostWords = static_cast<uint32_t>(kMostBytes / 4);
  // The 1 asks for deletion, which the server does only when the whole value was returned. In an
  // INCR transfer that deletion tells the owner to send the next chunk. The length counts
  // four-byte words, 16,777,216 for 64 MiB.
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection_, xcb_get_property(connection_, 1, window_, atoms_->transfer, XCB_GET_PROPERTY_TYPE_ANY, 0, mostWords),
      nullptr);
  if (!reply) return false;
  const bool whole = reply->bytes_after == 0;
  *type = reply->type;
  const auto* value = static_cast<const uint8_t*>(xcb_get_property_value(reply));
  const int length = xcb_get_property_value_length(reply);
  if (whole && length >= 0) bytes->assign(value, value + length);
  free(reply);
  return whole;
}

void X11Clipboard::Received(const xcb_selection_notify_event_t* notice) {
  std::lock_guard hold(lock_);
  // Drops an answer that comes after Fetch gave up, or that is for a target other than the one
  // awaited.
  if (notice->requestor != window_ || !transfer_.active || transfer_.done || notice->target != transfer_.target) return;
  xcb_atom_t type = 0;
  std::vector<uint8_t> bytes;
  if (notice->property == XCB_ATOM_NONE || !TakeProperty(&type, &bytes)) {
    transfer_.failed = transfer_.done = true;
  } else if (type == atoms_->incr) {
    // Deleting the INCR property asked for the first chunk.
    transfer_.incremental = true;
    transfer_.progress = std::chrono::steady_clock::now();
  } else {
    transfer_.data = std::move(bytes);
    transfer_.done = true;
  }
  changed_.notify_all();
}

void X11Clipboard::ChunkArrived() {
  std::lock_guard hold(lock_);
  if (!transfer_.active || !transfer_.incremental || transfer_.done) return;
  xcb_atom_t type = 0;
  std::vector<uint8_t> chunk;
  // The limit holds for the sum: with 60 MiB gathered, a chunk of 5 MiB fails the transfer.
  if (!TakeProperty(&type, &chunk) || transfer_.data.size() + chunk.size() > kMostBytes) {
    transfer_.failed = transfer_.done = true;
  } else if (chunk.empty()) {
    transfer_.done = true;  // an empty chunk ends the transfer
  } else {
    transfer_.data.insert(transfer_.data.end(), chunk.begin(), chunk.end());
    transfer_.progress = std::chrono::steady_clock::now();
  }
  changed_.notify_all();
}

std::optional<std::vector<uint8_t>> X11Clipboard::Fetch(xcb_atom_t target) {
  std::unique_lock hold(lock_);
  // There is one transfer_ and one transfer property, so a second reader waits here until the
  // first has finished.
  changed_.wait(hold, [this] { return !transfer_.active; });
  transfer_ = Transfer{};
  transfer_.active = true;
  transfer_.target = target;
  transfer_.progress = std::chrono::steady_clock::now();
  // Sent with the lock held, so no answer can be handled before the wait below releases it.
  xcb_convert_selection(connection_, window_, atoms_->clipboard, target, atoms_->transfer, XCB_CURRENT_TIME);
  xcb_flush(connection_);
  // Each chunk of an incremental transfer gives the owner time again.
  while (!transfer_.done) {
    const auto deadline = transfer_.progress + kOwnerTimeout;
    // A timeout counts only if no progress was made since the deadline was computed. A chunk that
    // lands just as the wait expires moves the limit, and the loop goes round again.
    if (changed_.wait_until(hold, deadline) == std::cv_status::timeout && transfer_.progress + kOwnerTimeout <= deadline) {
      break;
    }
  }
  std::optional<std::vector<uint8_t>> result;
  if (transfer_.done && !transfer_.failed) result = std::move(transfer_.data);
  // Clearing active lets the next reader in and makes late events of this transfer be ignored. All
  // are woken because readers and the transfer share one condition.
  transfer_ = Transfer{};
  changed_.notify_all();
  return result;
}

std::vector<xcb_atom_t> X11Clipboard::OutsideTargets() {
  {
    std::lock_guard hold(lock_);
    if (outsideTargets_) return *outsideTargets_;
  }
  std::vector<xcb_atom_t> targets;
  if (auto bytes = Fetch(atoms_->targets)) {
    // An atom takes four bytes and an incomplete one at the end is dropped: 10 bytes give two
    // atoms.
    const size_t count = std::min(bytes->size() / 4, kMostTargets);
    targets.resize(count);
    std::copy_n(bytes->data(), count * 4, reinterpret_cast<uint8_t*>(targets.data()));
  }
  std::lock_guard hold(lock_);
  // A failed fetch is cached as an empty list, so a silent owner costs the timeout once rather
  // than on each question. Handle drops the cache when another program takes the clipboard.
  outsideTargets_ = targets;
  return targets;
}

bool X11Clipboard::OffersText() {
  const std::vector<xcb_atom_t> targets = OutsideTargets();
  return std::find(targets.begin(), targets.end(), atoms_->utf8String) != targets.end() ||
         std::find(targets.begin(), targets.end(), xcb_atom_t{XCB_ATOM_STRING}) != targets.end();
}

bool X11Clipboard::OffersPicture() {
  const std::vector<xcb_atom_t> targets = OutsideTargets();
  return std::find(targets.begin(), targets.end(), atoms_->imagePng) != targets.end();
}

// Fetch does not tell refusal from silence, so with an owner that never answers both tries run
// out, about four seconds in all.
std::optional<std::u16string> X11Clipboard::ReadText() {
  if (auto utf8 = Fetch(atoms_->utf8String)) return kernel::FromUtf8(std::string(utf8->begin(), utf8->end()));
  // Latin-1 from owners that have nothing else.
  if (auto latin1 = Fetch(XCB_ATOM_STRING)) return std::u16string(latin1->begin(), latin1->end());
  return std::nullopt;
}

std::optional<ClipboardPicture> X11Clipboard::ReadPicture() {
  auto png = Fetch(atoms_->imagePng);
  return png ? DecodePng(*png) : std::nullopt;
}

}  // namespace oxu::win::x11
