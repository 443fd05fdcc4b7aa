// Where a picture file shows in a screenshot, found by ImageMagick: the file is laid over the
// searched part's commonest colour (the face of the widget that draws it) and looked for
// anywhere in the part.
#pragma once

#include <cctype>
#include <cstdio>
#include <string>

#include "support/CommandOutput.h"

namespace testsupport {

struct PictureMatch {
  // Pixels differing by more than a few levels at the best place; -1 when no place is alike.
  long differing = -1;
  // The best place's top left corner within the part.
  int x = -1, y = -1;
};

// `part` is WIDTHxHEIGHT+X+Y of the screenshot; the part is kept beside it as `<screenshot>.part.png`.
inline PictureMatch FindPicture(const std::string& screenshot, const std::string& part, const std::string& picture) {
  const std::string region = screenshot + ".part.png";
  PictureMatch match;
  if (!SucceededCommandOutput("convert '" + screenshot + "' -crop " + part + " +repage '" + region + "' && echo done")
           .empty()) {
    // The histogram's lines end with the colour's name; the commonest comes first.
    std::string counts =
        CommandOutput("convert '" + region + "' -alpha off -format %c histogram:info:- | sort -rn | head -n 1");
    while (!counts.empty() && std::isspace(static_cast<unsigned char>(counts.back()))) counts.pop_back();
    const std::string background = counts.substr(counts.find_last_of(' ') + 1);
    // compare writes "N @ X,Y" for the best place, or that the images are too dissimilar.
    const std::string found = CommandOutput("convert -background '" + background + "' '" + picture +
                                            "' -flatten png:- | compare -metric AE -fuzz 3% -subimage-search '" +
                                            region + "' - null: 2>&1");
    if (std::sscanf(found.c_str(), "%ld @ %d,%d", &match.differing, &match.x, &match.y) != 3) match = PictureMatch{};
  }
  return match;
}

}  // namespace testsupport
