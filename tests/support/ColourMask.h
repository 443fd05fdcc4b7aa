// Pictures of the display measured by colour with ImageMagick: a mask that is white where a
// pixel has exactly the colour and black elsewhere, and the share of such pixels. Every other
// pixel is made transparent and the opacity left is the mask, so any colour is measured, black
// and white included.
#pragma once

#include <cstdio>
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

// Where pixels of exactly the colour lie: the smallest box around all of them, in the picture's
// coordinates; empty (width 0) when the part has none.
struct ColourBoxFound {
  int x = 0, y = 0, width = 0, height = 0;
  bool Empty() const { return width <= 0; }
  int Right() const { return x + width; }
  int Bottom() const { return y + height; }
};

// The part is WIDTHxHEIGHT+X+Y; a part one row high (or one column wide) gives the row's (the
// column's) first and last such pixel.
inline ColourBoxFound ColourBox(const std::string& picture, const std::string& part, const std::string& colour) {
  ColourBoxFound box;
  int partX = 0, partY = 0, partWidth = 0, partHeight = 0;
  if (std::sscanf(part.c_str(), "%dx%d+%d+%d", &partWidth, &partHeight, &partX, &partY) != 4) return box;
  // ImageMagick's bounding box of what is not black in the mask; a mask without white has none.
  const std::string found = CommandOutput(ColourMaskCommand(picture, part, colour) + "-format '%[fx:maxima] %@' info: 2>/dev/null");
  double brightest = 0;
  int width = 0, height = 0, x = 0, y = 0;
  if (std::sscanf(found.c_str(), "%lf %dx%d+%d+%d", &brightest, &width, &height, &x, &y) != 5 || brightest <= 0) return box;
  box.x = partX + x;
  box.y = partY + y;
  box.width = partWidth == 1 ? 1 : width;
  box.height = partHeight == 1 ? 1 : height;
  return box;
}

}  // namespace testsupport
