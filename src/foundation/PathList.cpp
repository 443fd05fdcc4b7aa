/*
 * Packs paths into one text and rebuilds each on request from its end offset, the previous end
 * offset and, where the flag bit is set, the shared folder.
 */
#include "foundation/PathList.h"

#include <string_view>

namespace OXU {

// With "/a/1.x" first and "/a/2.x" next, folder_ is "/a/", text_ is "1.x2.x", and the ends are 3
// and 6, both flagged. A later "/b/3.x" is kept whole, unflagged.
bool PathList::push_back(const DLString& path) {
  const std::u16string_view text(path.GetData(), static_cast<size_t>(path.GetLength()));
  if (ends_.empty()) {
    const size_t separator = text.find_last_of(u"/\\");
    folder_ = separator == std::u16string_view::npos ? std::u16string() : std::u16string(text.substr(0, separator + 1));
  }
  const bool inFolder = !folder_.empty() && text.size() > folder_.size() && text.substr(0, folder_.size()) == folder_;
  const std::u16string_view kept = inFolder ? text.substr(folder_.size()) : text;
  // Offsets must stay below bit 31, which carries the folder flag.
  if (text_.size() + kept.size() >= kInFolder) return false;
  text_.append(kept);
  ends_.push_back(static_cast<uint32_t>(text_.size()) | (inFolder ? kInFolder : 0));
  return true;
}

DLString PathList::operator[](size_t index) const {
  const uint32_t begin = index == 0 ? 0 : ends_[index - 1] & ~kInFolder;
  const uint32_t end = ends_[index] & ~kInFolder;
  const bool inFolder = (ends_[index] & kInFolder) != 0;
  DLString path;
  path.Reserve(static_cast<int>((inFolder ? folder_.size() : 0) + end - begin));
  if (inFolder) path.Append(folder_.data(), static_cast<int>(folder_.size()));
  path.Append(text_.data() + begin, static_cast<int>(end - begin));
  return path;
}

}  // namespace OXU
