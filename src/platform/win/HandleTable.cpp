/*
 * Gives out numbers that stand for shared objects and turns them back into the objects. Removed
 * slots are used again under a new generation, so an old number for the same slot no longer
 * matches. One lock guards the whole table, and a lookup returns a shared pointer, so an object
 * found stays alive even if its handle is removed meanwhile.
 */
#include "platform/win/HandleTable.h"

#include <mutex>
#include <vector>

namespace oxu::win {
namespace {

constexpr uint32_t kIndexBits = 16;
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr uint32_t kGenerationMask = 0x7FFF;

struct Slot {
  HandleKind kind{};
  uint16_t generation = 0;
  std::shared_ptr<void> object;
};

struct Table {
  std::mutex lock;
  std::vector<Slot> slots = std::vector<Slot>(1);  // index 0 is never used: no handle is 0
  std::vector<uint32_t> free;
};

Table& TheTable() {
  static Table* table = new Table;
  return *table;
}

}  // namespace

uint32_t AddHandle(HandleKind kind, std::shared_ptr<void> object) {
  Table& t = TheTable();
  std::lock_guard hold(t.lock);
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    // The last usable index is 0xFFFF; one more would spill into the generation bits.
    if (t.slots.size() > kIndexMask) return 0;
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  Slot& slot = t.slots[index];
  // Generations run from 1 to 0x7FFF and then start at 1 again. The first handle is 0x00010001;
  // once removed, its slot next gives 0x00020001.
  slot.generation = static_cast<uint16_t>(slot.generation == kGenerationMask ? 1 : slot.generation + 1);
  slot.kind = kind;
  slot.object = std::move(object);
  return (static_cast<uint32_t>(slot.generation) << kIndexBits) | index;
}

std::shared_ptr<void> FindHandle(uint32_t handle, HandleKind kind) {
  Table& t = TheTable();
  std::lock_guard hold(t.lock);
  uint32_t index = handle & kIndexMask;
  if (index == 0 || index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[index];
  if (!slot.object || slot.kind != kind || slot.generation != ((handle >> kIndexBits) & kGenerationMask)) {
    return nullptr;
  }
  return slot.object;
}

bool RemoveHandle(uint32_t handle, HandleKind kind) {
  std::shared_ptr<void> dropped;  // released outside the lock
  Table& t = TheTable();
  std::lock_guard hold(t.lock);
  uint32_t index = handle & kIndexMask;
  if (index == 0 || index >= t.slots.size()) return false;
  Slot& slot = t.slots[index];
  if (!slot.object || slot.kind != kind || slot.generation != ((handle >> kIndexBits) & kGenerationMask)) {
    return false;
  }
  // The emptied slot makes later lookups fail at once, while its generation stays for AddHandle to
  // count on from.
  dropped = std::move(slot.object);
  t.free.push_back(index);
  return true;
}

}  // namespace oxu::win
