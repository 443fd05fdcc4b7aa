/*
 * Fills the fields of Atoms from a table of names, sending all the requests before it waits for a
 * reply.
 */
#include "platform/win/presenter/x11/X11Atoms.h"

#include <cstdlib>
#include <cstring>
#include <iterator>

namespace oxu::win::x11 {

bool Atoms::Intern(xcb_connection_t* connection) {
  struct Name {
    const char* text;
    // A pointer to member ties each name to its field, so a new atom needs only the field and a
    // row here.
    xcb_atom_t Atoms::*slot;
  };
  static constexpr Name kNames[] = {
      {"WM_PROTOCOLS", &Atoms::wmProtocols},
      {"WM_DELETE_WINDOW", &Atoms::wmDeleteWindow},
      {"_NET_WM_NAME", &Atoms::netWmName},
      {"UTF8_STRING", &Atoms::utf8String},
      {"_NET_WM_PID", &Atoms::netWmPid},
      {"_NET_WM_WINDOW_TYPE", &Atoms::netWmWindowType},
      {"_NET_WM_WINDOW_TYPE_NORMAL", &Atoms::typeNormal},
      {"_NET_WM_WINDOW_TYPE_DIALOG", &Atoms::typeDialog},
      {"_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", &Atoms::typeDropdownMenu},
      {"_NET_WM_WINDOW_TYPE_POPUP_MENU", &Atoms::typePopupMenu},
      {"_NET_WM_WINDOW_TYPE_TOOLTIP", &Atoms::typeTooltip},
      {"CLIPBOARD", &Atoms::clipboard},
      {"TARGETS", &Atoms::targets},
      {"INCR", &Atoms::incr},
      {"image/png", &Atoms::imagePng},
      {"text/rtf", &Atoms::textRtf},
      {"application/rtf", &Atoms::applicationRtf},
      {"TIMESTAMP", &Atoms::timestamp},
      {"_OXU_TRANSFER", &Atoms::transfer},
  };
  xcb_intern_atom_cookie_t cookies[std::size(kNames)];
  for (size_t i = 0; i < std::size(kNames); ++i) {
    // The 0 lets the server create a name it does not know yet, so an unknown name is no failure.
    cookies[i] = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(kNames[i].text)), kNames[i].text);
  }
  bool all = true;
  for (size_t i = 0; i < std::size(kNames); ++i) {
    // Waiting starts only now; waiting in the loop above would cost a round trip for each name.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
    // The loop goes on after a missing reply, so each field gets a value and each remaining reply
    // is collected and freed.
    all = all && reply;
    this->*kNames[i].slot = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(reply);
  }
  return all;
}

}  // namespace oxu::win::x11
