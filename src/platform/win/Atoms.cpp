/*
 * Gives names numbers and finds either from the other, with one mutex guarding both containers.
 * Adding a name fills the map and the list together, and the global functions at the end check for
 * null before they pass a name on. No numbered entry is removed, which keeps an atom valid as an
 * index into the list.
 */
#include "platform/win/Atoms.h"

#include <map>
#include <mutex>
#include <vector>

#include "platform/crt16/wide_string.h"
#include "platform/win/Win.h"

namespace oxu::win {
namespace {

struct AtomTable {
  std::mutex lock;
  std::map<std::u16string, ATOM> byName;  // upper case
  std::vector<std::u16string> names;      // as first given, index = atom - kFirstAtom
};

AtomTable& Table() {
  static AtomTable* table = new AtomTable;
  return *table;
}

std::u16string Key(std::u16string_view name) {
  std::u16string key(name);
  // The extra one counts the terminating NUL, which data() includes.
  _wcsupr_s(key.data(), key.size() + 1);
  return key;
}

}  // namespace

ATOM AddAtom(std::u16string_view name) {
  if (name.empty() || name.size() > 255) return 0;
  AtomTable& t = Table();
  std::lock_guard hold(t.lock);
  auto [it, added] = t.byName.try_emplace(Key(name), 0);
  if (added) {
    // The entry just inserted has to go again, or the map would keep a name without a number. The
    // last number given out is 0xC000 + 0x3FFE = 0xFFFE.
    if (t.names.size() >= 0x3FFF) {
      t.byName.erase(it);
      return 0;
    }
    it->second = static_cast<ATOM>(kFirstAtom + t.names.size());
    t.names.emplace_back(name);
  }
  return it->second;
}

ATOM FindAtom(std::u16string_view name) {
  AtomTable& t = Table();
  std::lock_guard hold(t.lock);
  auto it = t.byName.find(Key(name));
  return it == t.byName.end() ? 0 : it->second;
}

std::u16string AtomName(ATOM atom) {
  AtomTable& t = Table();
  std::lock_guard hold(t.lock);
  if (atom < kFirstAtom || atom - kFirstAtom >= static_cast<int>(t.names.size())) return {};
  return t.names[atom - kFirstAtom];
}

bool IsIntegerName(LPCWSTR name) { return (reinterpret_cast<uintptr_t>(name) >> 16) == 0; }

}  // namespace oxu::win

UINT RegisterWindowMessageW(LPCWSTR name) { return name ? oxu::win::AddAtom(name) : 0; }

ATOM GlobalAddAtomW(LPCWSTR name) { return name ? oxu::win::AddAtom(name) : 0; }

ATOM GlobalFindAtomW(LPCWSTR name) { return name ? oxu::win::FindAtom(name) : 0; }

UINT GlobalGetAtomNameW(ATOM atom, LPWSTR buffer, int size) {
  std::u16string name = oxu::win::AtomName(atom);
  if (name.empty() || !buffer || size <= 0) return 0;
  // One place is kept for the NUL: with size 4, "Button" is cut to "But" and 3 is returned.
  size_t n = std::min(name.size(), static_cast<size_t>(size - 1));
  name.copy(buffer, n);
  buffer[n] = u'\0';
  return static_cast<UINT>(n);
}
