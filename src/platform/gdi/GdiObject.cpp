#include "platform/gdi/GdiObject.h"

#include <mutex>
#include <unordered_map>

namespace oxu::gdi {
namespace {

// Handles are shared by every thread of the process, as the system's handles are.
struct HandleTable {
  std::mutex mutex;
  std::unordered_map<const void*, std::shared_ptr<GdiObject>> objects;
};

HandleTable& Table() {
  static HandleTable* table = new HandleTable;  // lives until exit: stock objects outlive statics
  return *table;
}

}  // namespace

void* RegisterObject(std::shared_ptr<GdiObject> object) {
  if (!object) return nullptr;
  void* handle = object.get();
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  table.objects[handle] = std::move(object);
  return handle;
}

std::shared_ptr<GdiObject> FindObject(const void* handle) {
  if (!handle) return nullptr;
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  auto it = table.objects.find(handle);
  return it == table.objects.end() ? nullptr : it->second;
}

bool ReleaseObject(const void* handle) {
  std::shared_ptr<GdiObject> doomed;  // destroyed after the lock is left
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  auto it = table.objects.find(handle);
  if (it == table.objects.end()) return false;
  doomed = std::move(it->second);
  table.objects.erase(it);
  return true;
}

}  // namespace oxu::gdi
