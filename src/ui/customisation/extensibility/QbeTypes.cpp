/*
 * Maps property value types and markup entity types between numbers and names, and reads and
 * writes the reference to one markup property. Two name tables are built on first use and shared
 * by the conversions; the Initialize functions fill their lookup maps. A reference can take its
 * element name from the caller, which lets a query term store it on the term's own element, while
 * XmlRead and XmlWrite derive a name from the type.
 */
#include "ui/customisation/extensibility/QbeTypes.h"

#include "platform/crt16/crt16.h"
#include "ui/customisation/extensibility/NameTable.h"

namespace OXU::Extensibility {

namespace {

// The QbeValue types pass these numbers as their kPropType, so both must change together:
// QbeValue<float> has 6, "float".
constexpr ValueName kPropTypes[] = {{0, u"unknown"}, {1, u"bool"},  {2, u"string"}, {3, u"guid"},
                                    {4, u"color"},   {5, u"int"},   {6, u"float"},  {7, u"type"}};

// Entity terms write these names and look them up again on reading, so a query written before an
// entry was renamed would read it as 0.
constexpr ValueName kMarkupEntities[] = {
    {0, u"Undefined"},         {1, u"Line"},            {2, u"PolyLine"},
    {3, u"ReadonlyPolyLine"},  {4, u"Arc"},             {5, u"Ellipse"},
    {6, u"Polygon"},           {7, u"ReadonlyPolygon"}, {8, u"GeometryGroup"},
    {9, u"HyperlinkChangemark"}, {10, u"Text"},         {11, u"Changemark"},
    {12, u"Cloud"},            {13, u"RasterImage"},    {14, u"Squiggle"},
    {15, u"ReadonlySquiggle"}, {16, u"Blockout"},       {17, u"Stamp"},
    {18, u"Arrowline"},        {19, u"ByzantineArrowline"}, {20, u"MeasureLine"},
    {21, u"MeasurePolyline"},  {22, u"MeasurePolygon"}, {23, u"MeasureRectagle"},
    {24, u"MeasureCircle"},    {25, u"MeasureCount"},   {26, u"ChangemarkReply"},
    {27, u"Highlight"},
};

NameTable& PropTypes() {
  static NameTable table(kPropTypes, u"OXU::Extensibility::InitializePropTypeLookupTables",
                         u"Prop Type");
  return table;
}

NameTable& MarkupEntities() {
  static NameTable table(kMarkupEntities, u"OXU::Extensibility::InitializeMarkupEntityLookupTables",
                         u"Markup Entity");
  return table;
}

}  // namespace

void InitializePropTypeLookupTables() { PropTypes().Initialize(); }
void InitializeMarkupEntityLookupTables() { MarkupEntities().Initialize(); }

PropType PropTypeFromString(const char16_t* text) {
  return PropTypes().FromString(text, u"OXU::Extensibility::PropTypeFromString");
}

MarkupEntity MarkupEntityFromString(const char16_t* text) {
  return MarkupEntities().FromString(text, u"OXU::Extensibility::MarkupEntityFromString");
}

std::u16string PropTypeToString(PropType value) { return PropTypes().ToString(value); }
std::u16string MarkupEntityToString(MarkupEntity value) { return MarkupEntities().ToString(value); }

PropertyRef::PropertyRef(PropType type, const char16_t* name) : m_type(type) {
  if (!name)
    throw System::ArgumentNullException(u"OXU::Extensibility::PropertyRef::PropertyRef",
                                        u"Property Name is null");
  m_name = name;
}

int PropertyRef::Compare(const PropertyRef& other) const {
  // The type outranks the name: "zoom" of type 1 comes before "author" of type 2.
  if (m_type != other.m_type) return m_type < other.m_type ? -1 : 1;
  const int order = _wcsicmp(m_name.c_str(), other.m_name.c_str());
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

void PropertyRef::XmlReadElement(const CXMLElement* element, const char16_t* elementName,
                                 PropType type) {
  const std::u16string where = u"OXU::Extensibility::PropertyRef::XmlReadElement";
  // Tested before the element, so a null name raises even when there is no element to read.
  if (!elementName) ThrowElementNameNull(where);
  if (!element) return;
  if (!element->GetName().EqualsNoCase(elementName))
    ThrowInvalidElement(where, element->GetName().GetData(), elementName);
  const PropType readType =
      type == 0 ? PropTypeFromString(RequiredAttributeText(where, element, u"type")) : type;
  const char16_t* name = RequiredAttributeText(where, element, u"name");
  // Assigned only once both texts are read, so a missing attribute leaves the reference as it was.
  m_type = readType;
  m_name = name;
}

void PropertyRef::XmlWriteElement(CXMLElement* element, const char16_t* elementName,
                                  PropType type) const {
  const std::u16string where = u"OXU::Extensibility::PropertyRef::XmlWriteElement";
  if (!elementName) ThrowElementNameNull(where);
  if (!element) ThrowElementNull(where);
  element->SetName(elementName);
  // A term's element name already tells the type, as "string-equal-to" does, so terms pass a
  // nonzero type and the attribute is left out.
  if (type == 0) element->SetAttribute(u"type", PropTypeToString(m_type).c_str());
  element->SetAttribute(u"name", m_name.c_str());
}

void PropertyRef::XmlRead(const CXMLElement* element) {
  // The type held before the read decides the expected name: a reference of type 2 accepts
  // "prop-string", a default one "prop-unknown". The temporary string lives until the call
  // returns, so the pointer into it stays valid.
  XmlReadElement(element, (u"prop-" + PropTypeToString(m_type)).c_str(), 0);
}

void PropertyRef::XmlWrite(CXMLElement* element) {
  XmlWriteElement(element, (u"prop-" + PropTypeToString(m_type)).c_str(), 0);
}

}  // namespace OXU::Extensibility
