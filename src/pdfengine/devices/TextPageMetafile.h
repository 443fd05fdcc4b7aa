// A metafile of a plain white page that says something in place of what a page would show: a
// heading line and a text broken into lines, black, in a monospaced face of twelve points, from
// an inch below the top.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pdfengine {

// The page is width by height points.
std::vector<uint8_t> TextPageMetafile(double width, double height, const std::u16string& heading,
                                      const std::u16string& text);

}  // namespace pdfengine
