// The property value types and markup entity types that queries by example name, and the
// reference to one markup property.
#pragma once

#include <cstdint>
#include <string>

#include "ui/customisation/extensibility/XmlFramework.h"

namespace OXU::Extensibility {

// 0 "unknown", 1 "bool", 2 "string", 3 "guid", 4 "color", 5 "int", 6 "float", 7 "type".
using PropType = int32_t;
// 0 "Undefined" to 27 "Highlight" (23 is spelled "MeasureRectagle").
using MarkupEntity = int32_t;

// Fill the two maps of their table; raise InvalidOperationException when filled already.
void InitializePropTypeLookupTables();
void InitializeMarkupEntityLookupTables();

// Without regard to case; 0 for a name not in the table, ArgumentNullException for null.
PropType PropTypeFromString(const char16_t* text);
MarkupEntity MarkupEntityFromString(const char16_t* text);
// "invalid" for a value not in the table.
std::u16string PropTypeToString(PropType value);
std::u16string MarkupEntityToString(MarkupEntity value);

class PropertyRef : public System::IOrderable<PropertyRef>, public IXmlLegacySerializable {
 public:
  PropertyRef() = default;
  PropertyRef(PropType type, const char16_t* name);

  PropType GetType() const { return m_type; }
  const std::u16string& GetName() const { return m_name; }

  // Value type first, then names without regard to case.
  int Compare(const PropertyRef& other) const override;

  // With `type` 0 the type comes from the required "type" attribute, else it is `type`.
  void XmlReadElement(const CXMLElement* element, const char16_t* elementName, PropType type);
  // Writes "type" only when `type` is 0.
  void XmlWriteElement(CXMLElement* element, const char16_t* elementName, PropType type) const;
  // On its own: an element "prop-TYPE" with "type" and "name".
  void XmlRead(const CXMLElement* element) override;
  void XmlWrite(CXMLElement* element) override;

 private:
  PropType m_type = 0;
  std::u16string m_name;
};

}  // namespace OXU::Extensibility
