// The keys and values of one registry hive in memory, and their text form: the layout of
// registry export files ("[HIVE\path]" headers, then "name"=value lines), UTF-8 encoded.
// Key and value names compare without regard to case and keep the case they were made with.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/wintypes.h"

namespace registry {

constexpr DWORD REG_NONE_TYPE = 0;
constexpr DWORD REG_SZ_TYPE = 1;
constexpr DWORD REG_EXPAND_SZ_TYPE = 2;
constexpr DWORD REG_BINARY_TYPE = 3;
constexpr DWORD REG_DWORD_TYPE = 4;
constexpr DWORD REG_MULTI_SZ_TYPE = 7;
constexpr DWORD REG_QWORD_TYPE = 11;

// Limits of the stored form, as the platform's registry has them.
constexpr size_t kMaxKeyNameLength = 255;
constexpr size_t kMaxValueNameLength = 16383;
constexpr size_t kMaxDepth = 512;
constexpr size_t kMaxValueBytes = 1u << 20;

struct Value {
  std::u16string name;  // empty: the key's default value
  DWORD type = REG_SZ_TYPE;
  std::vector<BYTE> data;
};

class Key {
 public:
  explicit Key(std::u16string name = {}) : name_(std::move(name)) {}

  const std::u16string& Name() const { return name_; }
  const std::vector<std::unique_ptr<Key>>& Subkeys() const { return subkeys_; }
  const std::vector<Value>& Values() const { return values_; }

  Key* Find(std::u16string_view name) const;
  // The subkey of that name, made when missing; `created` tells which.
  Key& Ensure(std::u16string_view name, bool* created = nullptr);
  bool RemoveSubkey(std::u16string_view name);

  const Value* FindValue(std::u16string_view name) const;
  void SetValue(Value value);
  bool RemoveValue(std::u16string_view name);
  void Clear();

  std::unique_ptr<Key> Clone() const;

 private:
  std::u16string name_;
  std::vector<std::unique_ptr<Key>> subkeys_;  // in case-insensitive order of names
  std::vector<Value> values_;                  // in the order they were first set
};

// Splits "a\b\c" (also with '/') into its names; empty names are dropped.
std::vector<std::u16string> SplitPath(std::u16string_view path);
bool SameName(std::u16string_view a, std::u16string_view b);
// Names are single lines of printable text within their limit, as the hive files hold them.
bool IsStorableName(std::u16string_view name, size_t limit);

// The text of a hive whose root is `hiveName` (as "HKEY_CLASSES_ROOT").
std::string WriteText(const Key& root, std::u16string_view hiveName);
// The hive read back from its text; an empty optional and `error` naming the line when the
// text is not of that form, when a name or value exceeds its limit, or keys nest too deep.
std::optional<Key> ReadText(std::string_view text, std::u16string_view hiveName, std::string& error);

}  // namespace registry
