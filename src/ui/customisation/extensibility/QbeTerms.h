// The terms of a query by example: one relation between a markup property and a value, made
// from its element name through a process-wide registry of relations.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "foundation/Guid.h"
#include "ui/customisation/extensibility/ColorDecl.h"
#include "ui/customisation/extensibility/QbeTypes.h"

namespace OXU::Extensibility {

class IQbeTerm {
 public:
  virtual ~IQbeTerm() = default;
  virtual const PropertyRef& GetProperty() const = 0;
};

class QbeTerm : public IQbeTerm,
                public System::IOrderable<QbeTerm>,
                public IXmlLegacySerializable {
 public:
  using Factory = std::function<std::shared_ptr<QbeTerm>()>;

  const PropertyRef& GetProperty() const override { return m_property; }
  // By the property reference.
  int Compare(const QbeTerm& other) const override { return m_property.Compare(other.m_property); }

  // The factory that makes terms of an element name; a name registered already keeps its first.
  static void Register(const std::u16string& elementName, Factory factory);
  // A term read from the element, or empty when no relation is registered under its name
  // (matched exactly, letter case included).
  static std::shared_ptr<QbeTerm> Fabricate(const CXMLElement* element);

 protected:
  PropertyRef m_property;
};

// The relation word of a relation type: its short name with '_' written '-' ("equal-to").
std::u16string QbeValueTypeName(const std::type_info& type);

// Registers the nine relations of markup queries under their element names ("string-equal-to",
// "string-less-equal", "string-greater-equal", "bool-equal-to", "guid-equal-to",
// "color-equal-to", "float-equal-to", "float-less", "type-equal-to").
void RegisterQbeRelations();

// How a value type reads and writes the "value" attribute and names itself.
template <typename T>
struct QbeValue;

template <typename T, typename Relation>
class QbeRelational : public QbeTerm {
 public:
  static const std::u16string& ElementName() {
    static const std::u16string name =
        std::u16string(QbeValue<T>::kWord) + u"-" + QbeValueTypeName(typeid(Relation));
    return name;
  }

  const T& GetValue() const { return m_value; }
  // Whether the relation holds between the term's value and the given one.
  bool Test(const T& value) const { return Relation()(m_value, value); }

  void XmlRead(const CXMLElement* element) override {
    if (!element) return;
    const std::u16string& name = ElementName();
    if (!element->GetName().EqualsNoCase(name.c_str()))
      ThrowInvalidElement(u"OXU::Extensibility::QbeRelational::XmlRead",
                          element->GetName().GetData(), name.c_str());
    m_property.XmlReadElement(element, name.c_str(), QbeValue<T>::kPropType);
    m_value = QbeValue<T>::Read(element);
  }

  void XmlWrite(CXMLElement* element) override {
    if (!element) ThrowElementNull(u"OXU::Extensibility::QbeRelational::XmlWrite");
    m_property.XmlWriteElement(element, ElementName().c_str(), QbeValue<T>::kPropType);
    QbeValue<T>::Write(element, m_value);
  }

 private:
  T m_value{};
};

template <>
struct QbeValue<std::u16string> {
  static constexpr const char16_t* kWord = u"string";
  static constexpr PropType kPropType = 2;
  static std::u16string Read(const CXMLElement* element);
  static void Write(CXMLElement* element, const std::u16string& value);
};

template <>
struct QbeValue<bool> {
  static constexpr const char16_t* kWord = u"bool";
  static constexpr PropType kPropType = 1;
  static bool Read(const CXMLElement* element);
  static void Write(CXMLElement* element, bool value);
};

// GUIDs compare by their 16 bytes.
struct QbeGuid {
  GUID value{};
  bool operator==(const QbeGuid& other) const { return System::SameGuid(value, other.value); }
};

template <>
struct QbeValue<QbeGuid> {
  static constexpr const char16_t* kWord = u"guid";
  static constexpr PropType kPropType = 3;
  static QbeGuid Read(const CXMLElement* element);
  static void Write(CXMLElement* element, const QbeGuid& value);
};

// Colours compare by their ARGB values.
struct QbeColor {
  ARGB value = 0;
  bool operator==(const QbeColor& other) const { return value == other.value; }
};

template <>
struct QbeValue<QbeColor> {
  static constexpr const char16_t* kWord = u"color";
  static constexpr PropType kPropType = 4;
  static QbeColor Read(const CXMLElement* element);
  static void Write(CXMLElement* element, const QbeColor& value);
};

template <>
struct QbeValue<float> {
  static constexpr const char16_t* kWord = u"float";
  static constexpr PropType kPropType = 6;
  static float Read(const CXMLElement* element);
  static void Write(CXMLElement* element, float value);
};

// A markup entity type, read and written by its name.
struct QbeEntity {
  MarkupEntity value = 0;
  bool operator==(const QbeEntity& other) const { return value == other.value; }
};

template <>
struct QbeValue<QbeEntity> {
  static constexpr const char16_t* kWord = u"type";
  static constexpr PropType kPropType = 7;
  static QbeEntity Read(const CXMLElement* element);
  static void Write(CXMLElement* element, const QbeEntity& value);
};

}  // namespace OXU::Extensibility
