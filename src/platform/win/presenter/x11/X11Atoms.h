// The X atoms the presenter and the clipboard bridge use, interned once per connection.
#pragma once

#include <xcb/xcb.h>

namespace oxu::win::x11 {

struct Atoms {
  xcb_atom_t wmProtocols, wmDeleteWindow, netWmName, utf8String, netWmPid, netWmWindowType, typeNormal, typeDialog,
      typeDropdownMenu, typePopupMenu, typeTooltip, clipboard, targets, incr, imagePng, textRtf, applicationRtf, timestamp, transfer;

  // Interns every name with one round trip; false when the display does not answer.
  bool Intern(xcb_connection_t* connection);
};

}  // namespace oxu::win::x11
