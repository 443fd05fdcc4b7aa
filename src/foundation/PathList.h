// A list of paths kept end to end in one text, those in the folder of the first path without
// that folder. A long print names a metafile of the same folder for each of its pages: a string
// apiece would cost several times the name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/DLString.h"

namespace OXU {

class PathList {
 public:
  size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  void reserve(size_t paths) { ends_.reserve(paths); }
  // False, with the list unchanged, past the most text the list holds.
  bool push_back(const DLString& path);
  DLString operator[](size_t index) const;
  // Gives back the room the text grew into beyond its paths, once the list is complete.
  void shrink_to_fit() { text_.shrink_to_fit(); }

 private:
  static constexpr uint32_t kInFolder = 1u << 31;
  std::u16string folder_;       // the first path's folder, with its separator
  std::u16string text_;
  std::vector<uint32_t> ends_;  // where each path ends in text_, with kInFolder for one in folder_
};

}  // namespace OXU
