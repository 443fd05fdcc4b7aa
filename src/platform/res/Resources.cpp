/*
 * Looks up entries in the resource table a module exports and reads strings out of them.
 * FindResourceW checks the table, turns type and name into keys and runs a binary search, so the
 * entries must be sorted exactly as Compare orders them. The handle it answers is a pointer to the
 * table entry itself, which is why the later calls ignore their module argument and nothing is
 * copied or allocated. String loading builds on the same search and then walks the block it finds.
 */
#include "platform/res/Resources.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstring>

#include "platform/crt16/wide_ctype.h"
#include "platform/kernel/last_error.h"
#include "platform/res/ResourceTable.h"

namespace {

constexpr DWORD ERROR_RESOURCE_DATA_NOT_FOUND = 1812;
constexpr DWORD ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;
constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;
constexpr uint32_t kMaxEntries = 1u << 20;

// The program's own handle, for a null module.
void* ProgramHandle() {
  static void* const program = ::dlopen(nullptr, RTLD_NOW);
  return program;
}

// The module's table; null when it exports none, or only one that belongs to another module
// it depends on, or one that is not of this layout.
const OxuResourceTable* TableOf(HMODULE module) {
  void* handle = module ? module : ProgramHandle();
  void* symbol = ::dlsym(handle, "OxuResourceTable");
  if (symbol == nullptr) return nullptr;
  // dlsym also searches the libraries a handle depends on, so a module without a table could
  // answer with a dependency's. The handle from dlopen is the module's link_map, and comparing it
  // with the symbol's owner rejects that case.
  if (module != nullptr) {
    Dl_info info{};
    link_map* owner = nullptr;
    if (::dladdr1(symbol, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) == 0 ||
        owner != static_cast<link_map*>(module)) {
      return nullptr;
    }
  }
  const auto* table = static_cast<const OxuResourceTable*>(symbol);
  if (table->magic != kOxuResourceTableMagic || table->version != kOxuResourceTableVersion ||
      table->count > kMaxEntries || (table->count && table->entries == nullptr)) {
    return nullptr;
  }
  return table;
}

// A type or resource name as the table orders it: numbers first, then upper-case names.
struct Key {
  uint16_t number = 0;
  std::u16string text;

  static bool From(LPCWSTR name, Key& key) {
    if (name == nullptr) return false;
    if (IS_INTRESOURCE(name)) {
      key.number = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(name));
      return key.number != 0;
    }
    if (name[0] == u'#') {
      uint32_t value = 0;
      const char16_t* digit = name + 1;
      // Stops once the value exceeds 0xFFFF, so a long run of digits cannot overflow: "#70000"
      // ends at 70000 and is refused below, as are "#", "#0" and "#12a".
      for (; *digit >= u'0' && *digit <= u'9' && value <= 0xFFFF; ++digit) value = value * 10 + (*digit - u'0');
      if (*digit != u'\0' || digit == name + 1 || value == 0 || value > 0xFFFF) return false;
      key.number = static_cast<uint16_t>(value);
      return true;
    }
    for (const char16_t* c = name; *c; ++c) key.text.push_back(towupper(*c));
    return !key.text.empty();
  }
};

int Compare(uint16_t number, const char16_t* text, const Key& key) {
  const bool named = text != nullptr;
  const bool keyNamed = !key.text.empty();
  if (named != keyNamed) return named ? 1 : -1;
  if (!named) return number < key.number ? -1 : (number > key.number ? 1 : 0);
  return std::u16string_view(text).compare(key.text);
}

const OxuResourceEntry* Find(const OxuResourceTable& table, const Key& type, const Key& name,
                             bool& typeFound) {
  const OxuResourceEntry* begin = table.entries;
  const OxuResourceEntry* end = begin + table.count;
  // The searched value 0 is a dummy, because lower_bound requires one; the real keys are captured
  // by the lambda. Names are compared only within equal types.
  const OxuResourceEntry* at = std::lower_bound(begin, end, 0, [&](const OxuResourceEntry& e, int) {
    const int byType = Compare(e.type, e.typeName, type);
    return byType < 0 || (byType == 0 && Compare(e.id, e.name, name) < 0);
  });
  typeFound = at != end && Compare(at->type, at->typeName, type) == 0;
  // When the name sorts after all others of its type, the search lands just past that type's run,
  // so the entry before it must be asked too. With ids 1 and 3 of type 6, a search for 9 stops
  // after 3, yet the type exists.
  if (!typeFound && at != begin) typeFound = Compare(at[-1].type, at[-1].typeName, type) == 0;
  if (at != end && Compare(at->type, at->typeName, type) == 0 && Compare(at->id, at->name, name) == 0) {
    return at;
  }
  return nullptr;
}

// The `index`th string of a block of 16 counted strings.
bool StringInBlock(const OxuResourceEntry& block, UINT index, const char16_t*& text, size_t& length) {
  size_t at = 0;
  for (UINT i = 0;; ++i) {
    // Both the count and its text must fit in the block. With counts 2, 0 and 3, string 2 has its
    // count at byte 8 and its text at byte 10.
    if (at + 2 > block.size) return false;
    uint16_t count;
    std::memcpy(&count, block.data + at, 2);
    at += 2;
    if (at + size_t{count} * 2 > block.size) return false;
    if (i == index) {
      text = reinterpret_cast<const char16_t*>(block.data + at);
      length = count;
      return true;
    }
    at += size_t{count} * 2;
  }
}

}  // namespace

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
  Key typeKey, nameKey;
  const OxuResourceTable* table = TableOf(module);
  if (table == nullptr || !Key::From(type, typeKey)) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
  }
  if (!Key::From(name, nameKey)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  bool typeFound = false;
  const OxuResourceEntry* entry = Find(*table, typeKey, nameKey, typeFound);
  if (entry == nullptr) {
    // Tells a missing type from a missing name within a type that exists.
    SetLastError(typeFound ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<HRSRC>(const_cast<OxuResourceEntry*>(entry));
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
  if (resource == nullptr) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  const auto* entry = reinterpret_cast<const OxuResourceEntry*>(resource);
  return const_cast<unsigned char*>(entry->data);
}

LPVOID LockResource(HGLOBAL loaded) { return loaded; }

DWORD SizeofResource(HMODULE, HRSRC resource) {
  return resource ? reinterpret_cast<const OxuResourceEntry*>(resource)->size : 0;
}

BOOL FreeResource(HGLOBAL) { return FALSE; }

int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int size) {
  if (buffer == nullptr || size < 0) return 0;
  const char16_t* text = nullptr;
  size_t length = 0;
  // String 100 is entry 4 of block 7 (100 / 16 + 1, 100 % 16). An id above 0xFFFF skips the search
  // and leaves the last error as it was.
  const HRSRC block = id <= 0xFFFF ? FindResourceW(module, MAKEINTRESOURCEW(static_cast<WORD>(id / 16 + 1)), RT_STRING) : nullptr;
  const bool found = block && StringInBlock(*reinterpret_cast<const OxuResourceEntry*>(block), id % 16, text, length);
  // With size 0 the buffer argument is really the address of a pointer, so no character may be
  // written through it.
  if (size == 0) {
    *reinterpret_cast<const char16_t**>(buffer) = found ? text : nullptr;
    return static_cast<int>(length);
  }
  // One place is kept for the terminator; size 1 therefore yields an empty string and answer 0.
  const size_t copied = std::min(length, static_cast<size_t>(size - 1));
  if (copied) std::memcpy(buffer, text, copied * sizeof(char16_t));
  buffer[copied] = u'\0';
  return static_cast<int>(copied);
}

namespace res {

std::u16string LoadString(HMODULE module, UINT id) {
  const char16_t* text = nullptr;
  // Size 0 gives the text in place, so the string is copied once at its full length, without a
  // guessed buffer size.
  const int length = LoadStringW(module, id, reinterpret_cast<LPWSTR>(&text), 0);
  return text ? std::u16string(text, static_cast<size_t>(length)) : std::u16string();
}

}  // namespace res
