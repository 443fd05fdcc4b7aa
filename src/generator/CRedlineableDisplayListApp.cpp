#include "generator/CRedlineableDisplayListApp.h"

#include <algorithm>
#include <cstring>

namespace OXU {

std::vector<CRedlineableDisplayListApp::ChangemarkEntry>::iterator CRedlineableDisplayListApp::FindChangemark(
    const GUID& guid) {
  return std::find_if(changemarks_.begin(), changemarks_.end(), [&guid](const ChangemarkEntry& entry) {
    return std::memcmp(&entry.guid, &guid, sizeof(GUID)) == 0;
  });
}

void CRedlineableDisplayListApp::AddChangemark(ZODRedlineDocument* document, const GUID* guid, int32_t value) {
  const GUID key = guid != nullptr ? *guid : GUID{};
  if (FindChangemark(key) != changemarks_.end()) return;
  changemarks_.push_back(ChangemarkEntry{document, key, value});
}

void CRedlineableDisplayListApp::RemoveChangemark(const GUID* guid) {
  if (guid == nullptr) return;
  const auto found = FindChangemark(*guid);
  if (found != changemarks_.end()) changemarks_.erase(found);
}

}  // namespace OXU
