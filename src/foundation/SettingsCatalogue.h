// The catalogue of typed settings: section numbers and names, key numbers with their names
// and default texts. Names match without regard to letter case.
#pragma once

#include <cstdint>

namespace OXU::SettingsCatalogue {

// Null for an id without a table name.
const char16_t* SectionName(int32_t sectionId);
// 0 for a name that is not in the table.
int32_t SectionId(const char16_t* name);

// Null for an id without a table name.
const char16_t* KeyName(int32_t keyId);
int32_t KeyId(const char16_t* name);
// "error" for ids outside the table.
const char16_t* KeyDefault(int32_t keyId);

}  // namespace OXU::SettingsCatalogue
