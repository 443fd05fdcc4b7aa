#include "foundation/VirtualFileNames.h"

#include <atomic>
#include <string_view>

namespace vfile {

bool HasPrefix(const char16_t* name, const char16_t* prefix) {
  return name != nullptr && std::u16string_view(name).substr(0, kPrefixLength) == prefix;
}

bool IsDiskName(const char16_t* name) { return name != nullptr && name[0] != u':'; }

std::u16string ContainerPath(const char16_t* name) {
  std::u16string_view text(name != nullptr ? name : u"");
  if (HasPrefix(name, kContainerPrefix)) text.remove_prefix(kPrefixLength);
  const std::u16string_view path = text.substr(0, text.find(u'|'));
  return path.size() < kContainerPathLimit ? std::u16string(path) : std::u16string();
}

std::u16string MakeTempName(const char16_t* prefix) {
  static std::atomic<uint32_t> s_counter{0};
  const std::string number = std::to_string(s_counter.fetch_add(1) + 1);
  return prefix + std::u16string(number.begin(), number.end());
}

}  // namespace vfile
