/*
 * Accepts or refuses a name as it stands, without altering it: length and dot names first, then
 * each UTF-16 unit.
 */
#include "foundation/PlainFileName.h"

namespace OXU {

bool IsPlainFileName(std::u16string_view name) {
  constexpr size_t kMaxNameLength = 255;
  if (name.empty() || name.size() > kMaxNameLength || name == u"." || name == u"..") {
    return false;
  }
  for (char16_t c : name) {
    if (c < 0x20 || c == 0x7F || c == u'/' || c == u'\\' || c == u':' || c == u'|') {
      return false;
    }
  }
  return true;
}

}  // namespace OXU
