// Packages of numbered letter pages; the one of 30 pages has three bookmarks (on pages 5, 12
// and 20) for the side-panel tests.
#pragma once

#include <string>

#include "control/OxtPackage.h"

namespace OXU::testing {

// The script of `count` letter pages, each named and written in large text with the word and
// its number ("Page 1", "Page 2"...), with a line between two corners `margin` units inside the
// page's (0 makes the drawing span the whole page).
inline std::string NumberedPages(int count, const std::string& word = "Page", int margin = 100) {
  std::string pages;
  for (int page = 1; page <= count; ++page) {
    const std::string label = word + " " + std::to_string(page);
    pages += "page \"" + label + "\"\n";
    pages += "0x8001 [f32 0 0 850 1100] f32 0.01 text \"in\" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0\n";
    pages += "0x2002 u8 0 0 160\n0x2003 f32 8\n0x1001 f32 " + std::to_string(margin) + " " + std::to_string(margin) +
             " " + std::to_string(850 - margin) + " " + std::to_string(1100 - margin) + "\n";
    pages += "0x2013 chars \"Arial\"\n0x200E f32 120\n";
    pages += "0x1027 i32 " + std::to_string(label.size()) + " text \"" + label + "\" f32 150 600 0 u8 0 255 255 255 0 null\n";
  }
  return pages;
}

inline std::string ThirtyPagePackage(const testsupport::ScratchFolder& folder) {
  std::string pages = NumberedPages(30);
  pages += "bookmarks\n";
  for (const auto& [name, index] : {std::pair{"Foundations", 4}, std::pair{"Framing", 11}, std::pair{"Roofing", 19}})
    pages += std::string("0x800F text \"") + name + "\" null null null i32 0 " + std::to_string(index) +
             " 1 null u32 0 i32 0 f32 0 0 0 0 0 i32 0\n";
  return PackageFrom(folder, "thirty", pages);
}

}  // namespace OXU::testing
