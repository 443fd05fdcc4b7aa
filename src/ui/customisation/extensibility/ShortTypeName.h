// The class name of a type without its namespaces or template arguments, as messages and the
// query element names use it.
#pragma once

#include <string>
#include <typeinfo>

namespace OXU::System {

// "class OXU::Extensibility::MenuTextDecl" gives "MenuTextDecl"; a template type gives its
// template's name.
std::u16string GetShortTypeName(const char* readableName);
// The same of a type's run-time information, from its readable (demangled) name.
std::u16string GetShortTypeName(const std::type_info& type);

}  // namespace OXU::System
