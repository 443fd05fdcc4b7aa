// Pictures of the display measured by colour with ImageMagick: a mask that is white where a
// pixel has exactly the colour and black elsewhere, and the share of such pixels. Every other
// pixel is made transparent and the opacity left is the mask, so any colour is measured, black
// and white included.
#pragma once

#include <cstdlib>
#include <string>

#include "support/CommandOutput.h"

namespace testsupport {

// The convert command line up to its output: the picture, or the part WIDTHxHEIGHT+X+Y of it
// when one is given, as that mask.
inline std::string ColourMaskCommand(const std::string& picture, const std::string& part, const std::string& colour) {
  return "convert '" + picture + "'" + (part.empty() ? std::string() : " -crop " + part + " +repage") +
         " -alpha off -alpha opaque -channel RGBA -fill none +opaque '" + colour + "' -alpha extract ";
}

// From 0 to 1; -1 when ImageMagick could not say.
inline double ColourShare(const std::string& picture, const std::string& part, const std::string& colour) {
  const std::string share = CommandOutput(ColourMaskCommand(picture, part, colour) + "-format '%[fx:mean]' info:");
  return share.empty() ? -1 : std::atof(share.c_str());
}

}  // namespace testsupport
