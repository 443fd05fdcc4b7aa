// A process-wide table between the numbers of an enumeration and their names: filled once, by
// its first user on any thread, and kept until the process ends; names compare without regard
// to case.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <span>
#include <string>

#include "ui/customisation/extensibility/XmlFramework.h"

namespace OXU::Extensibility {

struct ValueName {
  int32_t value;
  const char16_t* name;
};

class NameTable {
 public:
  // `what` names the table in the message of a second fill, raised with `initializeWhere`.
  NameTable(std::span<const ValueName> entries, const char16_t* initializeWhere,
            const char16_t* what)
      : m_entries(entries), m_initializeWhere(initializeWhere), m_what(what) {}

  // Fills both maps; InvalidOperationException when they hold entries already.
  void Initialize();
  // "invalid" for a value not in the table.
  std::u16string ToString(int32_t value);
  // 0 for a name not in the table; ArgumentNullException (raised with `where`) for null.
  int32_t FromString(const char16_t* text, const char16_t* where);

 private:
  void EnsureFilled();

  std::span<const ValueName> m_entries;
  const char16_t* m_initializeWhere;
  const char16_t* m_what;
  std::once_flag m_filled;
  std::map<int32_t, std::u16string> m_names;
  std::map<std::u16string, int32_t, NoCaseLess> m_values;
};

}  // namespace OXU::Extensibility
