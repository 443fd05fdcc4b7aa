/*
 * Turns cursor handles into X cursors and keeps each result by its handle. Open comes first, as it
 * sets the connection, the root window and the cursor font that the rest depends on. CursorOf
 * looks in made_ and on a miss takes one of two ways: a system cursor becomes a glyph of the font,
 * while another is uploaded as a picture and made into a cursor by RENDER.
 */
#include "platform/win/presenter/x11/X11Cursors.h"

#include <xcb/render.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/win/Cursors.h"

namespace oxu::win::x11 {
namespace {

// The cursor font's glyph of each system cursor (its mask is the glyph after it).
uint16_t GlyphOf(WORD id) {
  // Shapes have even numbers because each is followed by its mask; an odd number here would show a
  // mask as the cursor.
  switch (id) {
    case 32513: return 152;  // IDC_IBEAM: xterm
    case 32514: case 32650: return 150;  // IDC_WAIT, IDC_APPSTARTING: watch
    case 32515: return 34;   // IDC_CROSS: crosshair
    case 32516: return 114;  // IDC_UPARROW: sb_up_arrow
    case 32642: return 14;   // IDC_SIZENWSE: bottom_right_corner
    case 32643: return 12;   // IDC_SIZENESW: bottom_left_corner
    case 32644: return 108;  // IDC_SIZEWE: sb_h_double_arrow
    case 32645: return 116;  // IDC_SIZENS: sb_v_double_arrow
    case 32640: case 32646: return 52;  // IDC_SIZE, IDC_SIZEALL: fleur
    case 32648: return 24;   // IDC_NO: circle
    case 32649: return 60;   // IDC_HAND: hand2
    case 32651: return 92;   // IDC_HELP: question_arrow
    default: return 68;      // IDC_ARROW and the rest: left_ptr
  }
}

// The RENDER picture format of 32-bit premultiplied ARGB pixels; 0 when the display has none.
xcb_render_pictformat_t ArgbFormat(xcb_connection_t* connection) {
  xcb_render_query_pict_formats_reply_t* reply =
      xcb_render_query_pict_formats_reply(connection, xcb_render_query_pict_formats(connection), nullptr);
  if (!reply) return 0;
  xcb_render_pictformat_t found = 0;
  for (auto it = xcb_render_query_pict_formats_formats_iterator(reply); it.rem; xcb_render_pictforminfo_next(&it)) {
    const xcb_render_directformat_t& d = it.data->direct;
    // The direct fields mean something only for a format of the direct type. The shifts must match
    // the way FromPicture packs its pixels, or the colours would change places.
    if (it.data->type == XCB_RENDER_PICT_TYPE_DIRECT && it.data->depth == 32 && d.alpha_shift == 24 &&
        d.alpha_mask == 0xFF && d.red_shift == 16 && d.red_mask == 0xFF && d.green_shift == 8 && d.blue_shift == 0) {
      found = it.data->id;
      break;
    }
  }
  free(reply);
  return found;
}

}  // namespace

void X11Cursors::Open(xcb_connection_t* connection, xcb_window_t root) {
  connection_ = connection;
  root_ = root;
  font_ = xcb_generate_id(connection);
  // The 6 is the length of the name, which X takes without a terminator.
  xcb_open_font(connection, font_, 6, "cursor");
}

xcb_cursor_t X11Cursors::CursorOf(HCURSOR cursor) {
  if (!cursor) return 0;
  // Held while the cursor is made too, so two threads asking for one handle do not both create it.
  std::lock_guard hold(lock_);
  auto it = made_.find(cursor);
  if (it != made_.end()) return it->second;
  xcb_cursor_t made = SystemCursorId(cursor) ? FromFont(GlyphOf(SystemCursorId(cursor))) : FromPicture(cursor);
  // A failure is stored as 0 as well, so a handle whose picture could not be had is not tried
  // again.
  made_[cursor] = made;
  return made;
}

xcb_cursor_t X11Cursors::FromFont(uint16_t glyph) {
  xcb_cursor_t cursor = xcb_generate_id(connection_);
  // One font gives both shape and mask. The three zeros are a black foreground, the three 0xFFFF a
  // white background.
  xcb_create_glyph_cursor(connection_, cursor, font_, font_, glyph, static_cast<uint16_t>(glyph + 1), 0, 0, 0,
                          0xFFFF, 0xFFFF, 0xFFFF);
  return cursor;
}

xcb_cursor_t X11Cursors::FromPicture(HCURSOR handle) {
  CursorPicture picture;
  if (!GetCursorPicture(handle, &picture)) return 0;
  const xcb_render_pictformat_t format = ArgbFormat(connection_);
  if (!format) return 0;
  // RENDER takes premultiplied alpha.
  std::vector<uint32_t> pixels(picture.pixels.size());
  for (size_t i = 0; i < pixels.size(); ++i) {
    const uint32_t p = picture.pixels[i];
    const uint32_t a = p >> 24;
    // Adding 127 rounds to the nearest value: a colour of 3 at alpha 128 gives 511 / 255 = 2,
    // where plain division would give 1.
    auto scaled = [a](uint32_t c) { return (c * a + 127) / 255; };
    pixels[i] = (a << 24) | (scaled((p >> 16) & 0xFF) << 16) | (scaled((p >> 8) & 0xFF) << 8) | scaled(p & 0xFF);
  }
  const auto width = static_cast<uint16_t>(picture.width);
  const auto height = static_cast<uint16_t>(picture.height);
  xcb_pixmap_t pixmap = xcb_generate_id(connection_);
  xcb_create_pixmap(connection_, 32, pixmap, root_, width, height);
  xcb_gcontext_t gc = xcb_generate_id(connection_);
  // A graphics context works only with drawables of its own depth, so it is made for the 32-bit
  // pixmap and not for the root window.
  xcb_create_gc(connection_, gc, pixmap, 0, nullptr);
  // Rows of 32-bit pixels need no padding, so the packed vector is sent as it is.
  xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, width, height, 0, 0, 0, 32,
                static_cast<uint32_t>(pixels.size() * 4), reinterpret_cast<const uint8_t*>(pixels.data()));
  xcb_render_picture_t source = xcb_generate_id(connection_);
  xcb_render_create_picture(connection_, source, pixmap, format, 0, nullptr);
  xcb_cursor_t cursor = xcb_generate_id(connection_);
  xcb_render_create_cursor(connection_, cursor, source, static_cast<uint16_t>(picture.hotspot.x),
                           static_cast<uint16_t>(picture.hotspot.y));
  // The server carries out requests in order and the cursor does not depend on its source
  // afterwards, so the helpers can go at once.
  xcb_render_free_picture(connection_, source);
  xcb_free_gc(connection_, gc);
  xcb_free_pixmap(connection_, pixmap);
  return cursor;
}

}  // namespace oxu::win::x11
