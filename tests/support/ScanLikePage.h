// A one-bit page that looks scanned (lines of text, ruled boxes, scanner speckle), made by
// netpbm and ImageMagick as a TIFF: the picture the CCITT tests code and decode.
#pragma once

#include <cstdlib>
#include <string>

namespace testsupport {

// Writes the page to `page` (a TIFF path) using `pbm` as a scratch file; false when a tool is
// missing or fails.
inline bool MakeScanLikePage(const std::string& pbm, const std::string& page) {
  for (const char* tool : {"pbmtext", "pnmenlarge", "convert"}) {
    if (std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) != 0) return false;
  }
  const std::string text =
      "printf 'INVOICE 2291-A  Qty 14  Unit 3.75\\nShip to: 41 Harbour Road, Leith\\n"
      "Signed ____________  Date 12/03\\n' | pbmtext -builtin fixed | pnmenlarge 3 > '" + pbm + "'";
  const std::string picture = "convert '" + pbm +
                              "' -bordercolor white -border 60x90 -fill none -stroke black "
                              "-draw 'rectangle 20,20 700,260' -draw 'line 25,140 690,150' -seed 7 "
                              "-attenuate 0.15 +noise Impulse -threshold 50% -type Bilevel '" + page + "'";
  return std::system(text.c_str()) == 0 && std::system(picture.c_str()) == 0;
}

}  // namespace testsupport
