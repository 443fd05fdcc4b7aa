// A cairo picture written as a PNG file whole or not at all (through a temporary file renamed
// into place), for the hosts that draw through the PDF engine.
#pragma once

#include <cairo.h>

#include <string>

#include "foundation/DLString.h"
#include "hosts/io/HostOutput.h"
#include "raster/PicturePng.h"

namespace hosts {

// False with the reason ("OUT: ...") when the file cannot be written. The surface is RGB24.
inline bool WriteSurfacePng(cairo_surface_t* surface, const char* target, std::string* why) {
  hostio::OutputFile out(target);
  if (out.IsReady()) {
    cairo_surface_flush(surface);
    OXU::DLString path;
    path.AppendMultiByte(out.Path().c_str(), static_cast<int>(out.Path().size()), OXU::DLString::EncUTF8);
    if (OXU::SaveBgrxPngFile(path.GetData(), cairo_image_surface_get_data(surface),
                             cairo_image_surface_get_stride(surface), cairo_image_surface_get_width(surface),
                             cairo_image_surface_get_height(surface)) &&
        out.Commit())
      return true;
  }
  *why = std::string(target) + ": " + (out.Problem().empty() ? "cannot be written" : out.Problem());
  return false;
}

}  // namespace hosts
