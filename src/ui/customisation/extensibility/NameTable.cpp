/*
 * Fills a two-way table from a fixed list of entries on first use and answers lookups in both
 * directions.
 */
#include "ui/customisation/extensibility/NameTable.h"

namespace OXU::Extensibility {

void NameTable::Initialize() {
  if (!m_names.empty() || !m_values.empty())
    throw System::InvalidOperationException(
        m_initializeWhere, std::u16string(m_what) +
                               u" lookup tables already intialized. Review synchronization strategy.");
  for (const ValueName& entry : m_entries) m_names.emplace(entry.value, entry.name);
  // Built from the first map, so a value listed twice keeps its first name in both directions.
  for (const auto& [value, name] : m_names) m_values.emplace(name, value);
}

void NameTable::EnsureFilled() {
  std::call_once(m_filled, [this] {
    // An explicit Initialize may have come first; filling again would throw.
    if (m_names.empty()) Initialize();
  });
}

std::u16string NameTable::ToString(int32_t value) {
  EnsureFilled();
  const auto found = m_names.find(value);
  return found == m_names.end() ? u"invalid" : found->second;
}

int32_t NameTable::FromString(const char16_t* text, const char16_t* where) {
  if (!text) throw System::ArgumentNullException(where, u"Value is null");
  EnsureFilled();
  const auto found = m_values.find(text);
  return found == m_values.end() ? 0 : found->second;
}

}  // namespace OXU::Extensibility
