// A cairo picture written as a PNG file whole or not at all (through a temporary file renamed
// into place), for the hosts that draw through the PDF engine.
#pragma once

#include <cairo.h>

#include <string>

#include "hosts/io/HostOutput.h"

namespace hosts {

// False with the reason ("OUT: ...") when the file cannot be written.
inline bool WriteSurfacePng(cairo_surface_t* surface, const char* target, std::string* why) {
  hostio::OutputFile out(target);
  if (out.IsReady() && cairo_surface_write_to_png(surface, out.Path().c_str()) == CAIRO_STATUS_SUCCESS && out.Commit())
    return true;
  *why = std::string(target) + ": " + (out.Problem().empty() ? "cannot be written" : out.Problem());
  return false;
}

}  // namespace hosts
