// The element factory: the single place where the record vocabulary is fixed.
#pragma once

#include <cstdint>

namespace OXU {

class ZODElement;

// A new, default-constructed element for the type code, owned by the caller; null for a code
// that names no record.
ZODElement* CreateDLElement(uint32_t typeCode);

}  // namespace OXU
